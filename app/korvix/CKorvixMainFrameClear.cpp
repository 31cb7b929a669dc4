// The main frame's side of the daily clear (the restart of the market data library), the market
// notices it passes on and the settings broadcasts it relays to the windows it holds.
#include "CAlarmDlg.h"
#include "CClearDataDialog.h"
#include "CHistoryDataMgr.h"
#include "CKorvixClearPanel.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "PanelViewMessages.h"
#include "KorvixConstants.h"
#include "KorvixFrameBroadcast.h"
#include "RefreshClearDataDialog.h"
#include "VeskDataInterface.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

const char* const CKorvixMainFrame::kClearText = "清盤中。";
const char* const CKorvixMainFrame::kReconnectClearText = "資料與Server端不一致，重新取得中...";

LRESULT CKorvixMainFrame::OnClearBegin(WPARAM, LPARAM) {
  // A second announcement while the clear runs would save the waiting page over the panel's state.
  if (m_clearRunning) return 0;
  m_clearRunning = true;
  SuspendCommandBoxSearch();
  const HWND self = GetSafeHwnd();
  if (!m_clearDialog) {
    auto* dialog = new CClearDataDialog(this);
    if (!dialog->CreateHidden(this)) {
      delete dialog;
    } else {
      m_clearDialog = dialog;
      dialog->SetWindowText(KorvixConstants::kProductName);
      dialog->LoadBackground(AfxGetResourceHandle());
      CRect client;
      GetClientRect(&client);
      ClientToScreen(&client);
      CRect box;
      dialog->GetWindowRect(&box);
      dialog->SetWindowPos(nullptr, client.left + (client.Width() - box.Width()) / 2,
                           client.top + (client.Height() - box.Height()) / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      CRect inner;
      dialog->GetClientRect(&inner);
      inner.DeflateRect(1, 1);
      dialog->SetTextRect(inner);
      dialog->stepText = m_restartAfterReconnect ? kReconnectClearText : kClearText;
      RefreshClearDataDialog(dialog, true);
      // What the pump ran may have closed the frame.
      if (!::IsWindow(self)) return 0;
    }
  }
  EnableWindow(FALSE);
  if (CAlarmDlg* popup = m_alarmDlg.get(); popup && popup->GetSafeHwnd()) {
    if (popup->IsWindowVisible()) popup->ShowWindow(SW_HIDE);
    popup->UnRegisterAlarmMsgByClearDeta();
  }
  m_clearState.Clear();
  if (CView* active = GetActiveView()) {
    active->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&m_clearState));
  }
  SendMessageToDescendants(WM_KORVIX_SAVE_BEFORE_CLEAR, 0, 0, TRUE, TRUE);
  m_panelBeforeClear = GetPaneView() != nullptr;
  CreatePanelView(AFX_IDW_PANE_FIRST, CKorvixClearPanel::RegisteredPanelId());
  return 0;
}

LRESULT CKorvixMainFrame::OnClearProgress(WPARAM, LPARAM lParam) {
  const auto* text = reinterpret_cast<const char*>(lParam);
  if (!m_clearDialog || !text) return 0;
  m_clearDialog->stepText = text;
  RefreshClearDataDialog(m_clearDialog, true);
  return 0;
}

LRESULT CKorvixMainFrame::OnClearDone(WPARAM, LPARAM) {
  EnableWindow(TRUE);
  if (CClearDataDialog* dialog = m_clearDialog) {
    m_clearDialog = nullptr;
    dialog->DestroyWindow();
  }
  if (!m_clearRunning) return 0;
  m_clearRunning = false;
  ResumeCommandBoxSearch();
  if (CAlarmDlg* popup = m_alarmDlg.get(); popup && popup->GetSafeHwnd()) popup->RegisterAlarmMsgByClearDeta();
  SendMessageToDescendants(WM_KORVIX_REGISTER_AFTER_CLEAR, 0, 0, TRUE, TRUE);
  if (m_panelBeforeClear) {
    // The panel comes back in a new view that knows where it comes from; the waiting page does
    // not stay in the pane's history.
    m_params.Clear();
    m_params.AddInteger("FromClearPanel", 1);
    GoBackInPane(AFX_IDW_PANE_FIRST);
    m_params.Clear();
  }
  m_panelBeforeClear = false;
  if (CView* active = GetActiveView(); active && !m_clearState.IsEmpty()) {
    active->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&m_clearState));
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (m_closeAfterClear) {
    m_closeAfterClear = false;
    PostMessage(WM_CLOSE, 0, 0);
  }
  return 0;
}

void CKorvixMainFrame::OnClose() {
  // The restart runs inside a handler of this frame; the frame must outlive it.
  if (m_clearRunning) {
    m_closeAfterClear = true;
    return;
  }
  CFrameWnd::OnClose();
}

LRESULT CKorvixMainFrame::OnRegetMarketData(WPARAM wParam, LPARAM lParam) {
  VeskDataLib::ReGetMarketData(static_cast<int>(wParam), static_cast<int>(lParam));
  // The data library tells only the main window; every frame's panels show the market.
  BroadcastToFrames(WM_KORVIX_REGET_MARKET, wParam, lParam);
  return 0;
}

LRESULT CKorvixMainFrame::OnClearIntData(WPARAM wParam, LPARAM) {
  VeskDataLib::ReGetMarketINTData(static_cast<int>(wParam));
  // The exchange's history no longer matches its data: the feed empties it and tells its windows.
  CHistoryDataMgr::Instance().NotifyClearINTData(static_cast<unsigned long>(wParam));
  BroadcastToFrames(WM_KORVIX_CLEAR_INT_DATA, wParam, 0);
  return 0;
}

LRESULT CKorvixMainFrame::OnPanelLogRelay(WPARAM, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  if (!text || !*text || !m_sink.panelLog) return 0;
  m_sink.panelLog(text);
  return 1;
}

LRESULT CKorvixMainFrame::OnPSCLogRelay(WPARAM, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text && m_sink.pscLog ? m_sink.pscLog(text) : 0;
}

// A new trading date starts the warning-report day store afresh under that date.
LRESULT CKorvixMainFrame::OnOTRNewDay(WPARAM wParam, LPARAM) {
  CKorvixOTRBank* bank = KorvixOTR::GetOTRBank();
  if (!bank) return 0;
  bank->SetSDate(static_cast<long>(wParam));
  bank->NotifyClearDataMsg();
  return 1;
}

LRESULT CKorvixMainFrame::OnRelayToViews(WPARAM wParam, LPARAM lParam) {
  RelayCurrentMessage(true, wParam, lParam);
  return 0;
}

LRESULT CKorvixMainFrame::OnRelayToDescendants(WPARAM wParam, LPARAM lParam) {
  RelayCurrentMessage(false, wParam, lParam);
  return 1;
}

void CKorvixMainFrame::RelayCurrentMessage(bool viewsOnly, WPARAM wParam, LPARAM lParam) {
  const UINT message = GetCurrentMessage()->message;
  if (!viewsOnly) {
    SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
    return;
  }
  SendToFrameViews(GetSafeHwnd(), message, wParam, lParam);
}
