// The main frame's part in the order/trade-report login: the login dialog's commands, the logout
// command of the automatic-logout watch, and the status text and host state it hands its panels.
#include "CKorvixMainFrame.h"

#include <vector>

#include "CGlobalSetting.h"
#include "KorvixOrderReportCommands.h"
#include "OTRLoginDlg.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"

namespace {

void MainFrameRunOrderReportLogin(CKorvixMainFrame* frame, bool automatic) {
  if (!VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR()) return;
  OTRLoginDlg dialog(frame);
  dialog.m_nAutoLogin = automatic ? 1 : 0;
  dialog.DoModal();
}

void MainFrameCollectPanels(CWnd* parent, std::vector<HWND>& panels) {
  for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (dynamic_cast<CKorvixBaseView*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())))
      panels.push_back(child->GetSafeHwnd());
    MainFrameCollectPanels(child, panels);
  }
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

void CKorvixMainFrame::SendToPanels(UINT message, WPARAM wParam, LPARAM lParam) {
  // Collected first: a panel may change the frame's windows while it handles the message.
  std::vector<HWND> panels;
  MainFrameCollectPanels(this, panels);
  for (HWND panel : panels)
    if (::IsWindow(panel)) ::SendMessage(panel, message, wParam, lParam);
}

LRESULT CKorvixMainFrame::OnOrderReportStatusText(WPARAM level, LPARAM text) {
  if (text) SendToPanels(WM_KORVIX_STATUS_TEXT, level, text);
  return 1;
}

LRESULT CKorvixMainFrame::OnOrderReportState(WPARAM state, LPARAM lParam) {
  const bool loggedIn = state == 2;
  // Order panels cannot stay without a login: the pane goes back to what it showed before.
  if (!loggedIn && GetPanelRegistry()->IsOrderLoginPanel(GetPanePanel())) GoBackInPane(AFX_IDW_PANE_FIRST);
  PanelCommandTable::Instance().EnableOrderFunctionKeyPanels(loggedIn);
  SendToPanels(WM_KORVIX_OTR_STATE, state, lParam);
  return 1;
}
