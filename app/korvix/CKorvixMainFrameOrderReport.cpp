// The main frame's part in the order/trade-report login: Ctrl+L and the login dialog's commands,
// and the logout command of the automatic-logout watch.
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

bool CKorvixMainFrame::TranslateOrderReportKey(const MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != 'L' || !VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR())
    return false;
  if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_SHIFT) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000))
    return false;
  SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGIN, 0);
  return true;
}

void CKorvixMainFrame::OnOrderReportLogin() { MainFrameRunOrderReportLogin(this, false); }

void CKorvixMainFrame::OnOrderReportAutoLogin() { MainFrameRunOrderReportLogin(this, true); }

void CKorvixMainFrame::OnOrderReportLogout() { OTRLoginDlg::LogoutReportHost(this); }
