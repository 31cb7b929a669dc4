#include "CKorvixApp.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixOrderReportCommands.h"

BOOL CKorvixApp::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) m_autoLogout.CountKeyDown();
  return CWinApp::PreTranslateMessage(msg);
}

void CKorvixApp::RequestOrderReportLogin() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (!m_pMainWnd || !settings.IsEnableAPOTR()) return;
  if (settings.GetOTRAutoLogin())
    m_pMainWnd->SendMessage(WM_COMMAND, ID_KORVIX_OTR_AUTO_LOGIN, 0);
  else if (settings.GetOTRShowLoginDlg())
    m_pMainWnd->SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGIN, 0);
}

void CKorvixApp::RestartAutoLogoutWatch() {
  m_autoLogout.Stop();
  const CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (dm && dm->IsLogin() && VeskConfig::CGlobalSetting::Instance().GetOTRAutoLogout()) m_autoLogout.Start();
}
