// The main frame's screen print and its small commands: the alarm notice for the first pane, the
// order-log reload for the order record panels, the order entry asked for from a report row, and
// the frame's own shortcuts (Ctrl+P, the order-report pages on Ctrl+1 to Ctrl+8, the order-report
// login on Ctrl+L).
#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CScreenImage.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixFrameBroadcast.h"
#include "KorvixOrderReportCommands.h"
#include "KorvixSettingsSheet.h"
#include "PanelViewMessages.h"
#include "TradingMessages.h"
#include "platform/Printing.h"
#include "platform/WindowApi.h"

const char* const CKorvixMainFrame::kPrintScreenFileName = "PrintScreen.bmp";

namespace {

bool FramePrintKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void CKorvixMainFrame::OnPrintScreen() {
  CString path;
  // Without the user's folder there is no file to print from: the capture alone is taken.
  if (!VeskConfig::GetPrivateTemplateFilePath(path, kPrintScreenFileName)) path.Empty();
  CScreenImage image(path, static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetPrintMethod()));
  const auto* view = dynamic_cast<const CKorvixBaseView*>(GetActiveView());
  image.SetIsTAPanel(view && view->IsTAPanel() ? 1 : 0);
  const uint64_t before = Platform::LastPrintedFile(nullptr);
  image.CaptureWindow(GetSafeHwnd(), 1);
  // The paper is a file here: the user is told which one, or that nothing was printed.
  std::string file;
  const bool printed = Platform::LastPrintedFile(&file) != before;
  auto* pane = dynamic_cast<CKorvixBaseView*>(GetPaneView());
  if (!pane) return;
  CString text;
  if (printed)
    text.Format("畫面已列印至 %s", file.c_str());
  else
    text = "畫面未列印";
  pane->ShowStatusMessage(1, text);
}

void CKorvixMainFrame::CreateAlarmPopup() {
  auto popup = std::make_unique<CAlarmDlg>(this);
  if (!popup->Create(CAlarmDlg::IDD, this)) return;
  CRect box;
  popup->GetWindowRect(&box);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  const int width = user.GetInt("AlarmWidth", box.Width(), "AP");
  const int height = user.GetInt("AlarmHeight", box.Height(), "AP");
  popup->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  m_alarmDlg = std::move(popup);
  VeskConfig::CGlobalSetting::Instance().SetMenuID_WARNINGSETUP(ID_KORVIX_SETTINGS_ALARM);
}

LRESULT CKorvixMainFrame::OnAlarmHint(WPARAM wParam, LPARAM) {
  CAlarmDlg* popup = m_alarmDlg.get();
  if (popup && popup->GetSafeHwnd() && popup->IsWindowVisible()) return 1;
  if (popup && popup->GetSafeHwnd() &&
      (wParam != 0 || VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg())) {
    popup->UpdateIsCheckDlg();
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect box;
    popup->GetWindowRect(&box);
    popup->SetWindowPos(nullptr, client.right - box.Width(), client.bottom - box.Height(), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return 1;
  }
  if (CView* view = GetPaneView()) view->SendMessage(WM_KORVIX_ALARM_BLINK, 0, 0);
  return 0;
}

LRESULT CKorvixMainFrame::OnOrderLogReload(WPARAM wParam, LPARAM lParam) {
  // The order handlers tell the first frame only; an order record panel may show in any frame.
  BroadcastToFrameViews(WM_KORVIX_ORDER_LOG_RELOAD, wParam, lParam);
  return 0;
}

LRESULT CKorvixMainFrame::OnOrderFromReport(WPARAM, LPARAM) {
  // The order entry already shown stays: asking the strip for its mode again would hide it.
  const LRESULT shown = (IsLowerAreaShown() && m_lowerMode == 1) ? 1 : OnLowerArea(1, 0);
  // The strip takes the row's commodity, which the report stored as the last one.
  if (shown && m_lowerMode == 1)
    if (CKorvixExtraInfo* strip = GetExtraInfo()) strip->GetOrderDisplay().FillFromLastCommodity();
  return shown;
}

BOOL CKorvixMainFrame::PreTranslateFrameShortcuts(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  if (!FramePrintKeyDown(VK_CONTROL) || FramePrintKeyDown(VK_SHIFT) || FramePrintKeyDown(VK_MENU)) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == 'P') {
    // The active panel hands the print back to the frame as the screen print.
    SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    return TRUE;
  }
  if (key == 'A') {
    SendMessage(WM_COMMAND, ID_KORVIX_SYSTEM_INFO, 0);
    return TRUE;
  }
  if (key == 'L' && VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR()) {
    SendMessage(WM_COMMAND, ID_KORVIX_OTR_LOGIN, 0);
    return TRUE;
  }
  if (key >= '1' && key <= '8' && VeskConfig::CGlobalSetting::Instance().IsEnableCTI()) {
    if (CView* view = GetPaneView()) view->SendMessage(WM_KORVIX_ORDER_REPORT_PAGE, 0, static_cast<LPARAM>(key - '0'));
    return TRUE;
  }
  return FALSE;
}
