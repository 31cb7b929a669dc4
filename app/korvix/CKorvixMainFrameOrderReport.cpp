// The main frame's part in the order/trade-report login: the login dialog's commands (the menu
// item, Ctrl+L, the end of start-up) and the logout command of the automatic-logout watch.
#include "CKorvixMainFrame.h"

#include "CGlobalSetting.h"
#include "KorvixOrderReportCommands.h"
#include "OTRLoginDlg.h"

namespace {

void MainFrameRunOrderReportLogin(CKorvixMainFrame* frame, bool automatic) {
  if (!VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR()) return;
  OTRLoginDlg dialog(frame);
  dialog.m_nAutoLogin = automatic ? 1 : 0;
  dialog.DoModal();
}

}  // namespace

void CKorvixMainFrame::OnOrderReportLogin() { MainFrameRunOrderReportLogin(this, false); }

void CKorvixMainFrame::OnOrderReportAutoLogin() { MainFrameRunOrderReportLogin(this, true); }

void CKorvixMainFrame::OnOrderReportLogout() { OTRLoginDlg::LogoutReportHost(this); }
