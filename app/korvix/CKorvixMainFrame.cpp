#include "CKorvixMainFrame.h"

#include <algorithm>
#include <random>

#include "CAlarmDlg.h"
#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixOTRDM.h"
#include "CUserSetting.h"
#include "KorvixFrameBroadcast.h"
#include "KorvixOrderReportCommands.h"
#include "KorvixSettingsSheet.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "TradingMessages.h"
#include "CVeskDataSetting.h"
#include "QuoteServerLink.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CKorvixMainFrame, CFrameWnd)

const char* const CKorvixMainFrame::kLoginReplacedText = "此帳號已在其他地方登入，程式即將結束。";
const char* const CKorvixMainFrame::kProfileFailedText = "商品基本資料取得失敗，程式即將結束。";

BEGIN_MESSAGE_MAP(CKorvixMainFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_RECONNECT, OnReconnect)
  ON_MESSAGE(WM_VESK_RESTART_REQUEST, OnReconnect)
  ON_MESSAGE(WM_VESK_SYS_EVENT, OnLinkEvent)
  ON_MESSAGE(WM_VESK_LOGIN_REPLACED, OnLoginReplaced)
  ON_MESSAGE(WM_VESK_PROFILE_FAILED, OnProfileFailed)
  ON_MESSAGE(kSecondStartMessage, OnSecondStart)
  ON_MESSAGE(WM_VESK_PANEL_TABLE_CHANGED, OnPanelTableChanged)
  ON_WM_TIMER()
  ON_COMMAND_EX_RANGE(ID_KORVIX_MENU_PANEL_FIRST, ID_KORVIX_MENU_PANEL_LAST, OnFunctionKeyCommand)
  // ---- the daily clear, the relays and the settings broadcasts (CKorvixMainFrameClear.cpp) ----
  ON_MESSAGE(WM_KORVIX_CLEAR_BEGIN, OnClearBegin)
  ON_MESSAGE(WM_KORVIX_CLEAR_PROGRESS, OnClearProgress)
  ON_MESSAGE(WM_KORVIX_CLEAR_DONE, OnClearDone)
  ON_MESSAGE(WM_VESK_REGET_MARKET_DATA, OnRegetMarketData)
  ON_MESSAGE(WM_VESK_CLEAR_INT_DATA, OnClearIntData)
  ON_MESSAGE(WM_KORVIX_PANEL_LOG, OnPanelLogRelay)
  ON_MESSAGE(WM_KORVIX_PSC_LOG, OnPSCLogRelay)
  ON_MESSAGE(WM_VESK_OTR_NEW_DAY, OnOTRNewDay)
  ON_MESSAGE(WM_KORVIX_REGET_MARKET, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_CLEAR_INT_DATA, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_STATUS_TEXT, OnRelayToViews)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnRelayToViews)
  ON_MESSAGE(WM_KORVIX_OTR_STATE, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_ORDER_MODE_CHANGED, OnOrderModeChanged)
  ON_MESSAGE(WM_VESK_SET_FONT, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnRelayToDescendants)
  ON_MESSAGE(WM_KORVIX_CUSTOMER_FONT_CHANGED, OnRelayToDescendants)
  ON_MESSAGE(WM_VESK_F7_FIELD_CHANGED, OnRelayToDescendants)
  ON_MESSAGE(WM_VESK_F7W_FIELD_CHANGED, OnRelayToDescendants)
  ON_MESSAGE(WM_VESK_USER_SETTING_CHANGED, OnRelayToDescendants)
  ON_WM_CLOSE()
  // ---- end of the daily clear block ----
  ON_MESSAGE(kLowerAreaMessage, OnLowerArea)
  ON_MESSAGE(kActivatePaneMessage, OnActivatePane)
  ON_MESSAGE(kShowCommodityMessage, OnShowCommodity)
  ON_MESSAGE(kOpenPVChartMessage, OnOpenPVChart)
  // ---- the screen print and the small frame commands (CKorvixMainFramePrint.cpp) ----
  ON_COMMAND(ID_KORVIX_PRINT_SCREEN, OnPrintScreen)
  ON_MESSAGE(WM_KORVIX_ALARM_HINT, OnAlarmHint)
  ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnOrderLogReload)
  ON_MESSAGE(WM_KORVIX_ORDER_FROM_REPORT, OnOrderFromReport)
  // ---- end of the screen print block ----
  // ---- command box ----
  ON_COMMAND_RANGE(kPhoneticSearchCommand, kAssistedSearchCommand, OnCommandBoxSearchMode)
  ON_MESSAGE(WM_KORVIX_COMMAND_TEXT, OnCommandBoxText)
  ON_MESSAGE(WM_KORVIX_SWITCH_INPUT_TYPE, OnSwitchInputType)
  ON_MESSAGE(WM_KORVIX_INPUT_MODE, OnInputModeRelay)
  ON_MESSAGE(WM_KORVIX_ADD_SELF_SELECT, OnAddSelfSelectRelay)
  // ---- end of command box ----
  // ---- tool bar and menus ----
  ON_MESSAGE(WM_KORVIX_TOOLBAR_CHANGED, OnToolBarChanged)
  ON_COMMAND_RANGE(ID_KORVIX_PAGE_FIRST, ID_KORVIX_PAGE_LAST, OnPageCommand)
  ON_COMMAND(ID_KORVIX_HOME_PANEL, OnHomePanel)
  ON_COMMAND(ID_KORVIX_GO_BACK_PANEL, OnGoBackCommand)
  ON_COMMAND(ID_KORVIX_NEW_FRAME, OnNewFrameCommand)
  ON_UPDATE_COMMAND_UI(ID_KORVIX_APP_EXIT, OnUpdateExitCommand)
  // ---- end of tool bar and menus ----
  // ---- order-report login and logout ----
  ON_COMMAND(ID_KORVIX_OTR_LOGIN, OnOrderReportLogin)
  ON_COMMAND(ID_KORVIX_SYSTEM_INFO, OnSystemInfo)
  ON_COMMAND(ID_KORVIX_SYSTEM_INFO_OTHER, OnSystemInfo)
  ON_COMMAND(ID_KORVIX_DDE_LINK, OnDDELink)
  ON_COMMAND(ID_KORVIX_OTR_AUTO_LOGIN, OnOrderReportAutoLogin)
  ON_COMMAND(ID_KORVIX_OTR_LOGOUT, OnOrderReportLogout)
  // ---- end of order-report login and logout ----
  // The settings sheet: last, so that the commands of the range taken above keep their handlers.
  ON_COMMAND_EX_RANGE(ID_KORVIX_SETTINGS_COLOR, ID_KORVIX_SETTINGS_F7W_FIELD, OnSettingsCommand)
  ON_COMMAND_EX_RANGE(ID_KORVIX_SETTINGS_FIRST_PAGE, ID_KORVIX_SETTINGS_FIRST_PAGE, OnSettingsCommand)
END_MESSAGE_MAP()

CKorvixMainFrame::CKorvixMainFrame(Sink sink) : m_sink(std::move(sink)), m_document(nullptr) {}

CKorvixMainFrame::~CKorvixMainFrame() {
  if (m_alarmDlg && m_alarmDlg->GetSafeHwnd()) m_alarmDlg->DestroyWindow();
  if (m_linkEventsWindow) {
    for (int event : {1, 6, 7, 8}) VeskDataLib::UnregisterSysEvent(m_linkEventsWindow, event);
  }
}

BOOL CKorvixMainFrame::CreateFrame(const CString& title, const RECT& rect, bool visible) {
  const DWORD style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
  // A window that fails while it is made is destroyed at once; the object stays the caller's to
  // delete, not deleted under its hand.
  m_frameNumber = FreeKorvixFrameNumber();
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  const BOOL made = Create(nullptr, title, style, rect);
  m_bAutoDelete = autoDelete;
  if (!made) return FALSE;
  CreateCommandBox();
  CreateAlarmPopup();
  CreateMenusAndToolBar();
  RegisterTypedCommands();
  // A registration while the link is in one of these states answers with it at once.
  m_linkEventsWindow = m_hWnd;
  for (int event : {1, 6, 7, 8}) VeskDataLib::RegisterSysEvent(m_hWnd, event);
  return TRUE;
}

namespace {

void MainFrameLogOpening(CKorvixMainFrame& frame, PanelId panel) {
  if (const PanelRegistration* row = GetPanelRegistry()->FindPanel(panel)) {
    CString line;
    line.Format(" 開啟[ %s ]", row->title.GetString());
    frame.WritePanelLog(line);
  }
}

}  // namespace

int CKorvixMainFrame::OpenPanelByQuickCode(int quickCode) {
  const PanelId panel = PanelCommandTable::Instance().FindPanelByQuickCode(quickCode);
  if (panel == static_cast<PanelId>(-1)) return 0;
  MainFrameLogOpening(*this, panel);
  return OpenPanel(AFX_IDW_PANE_FIRST, panel, &m_params);
}

void CKorvixMainFrame::RegisterTypedCommands() {
  for (const auto& [code, panel] : PanelCommandTable::Instance().GetQuickCodes()) m_typedCommands.emplace(code, panel);
}

int CKorvixMainFrame::RunTypedCommand(const CString& text) {
  const auto command = m_typedCommands.find(text);
  if (command == m_typedCommands.end()) return 0;
  // The key of the code's group starts from this page next time.
  PanelCommandTable::Instance().RememberTypedPanel(text, command->second);
  MainFrameLogOpening(*this, command->second);
  OpenPanel(AFX_IDW_PANE_FIRST, command->second, &m_params);
  return 1;
}

BOOL CKorvixMainFrame::OnFunctionKeyCommand(UINT id) {
  // A panel resolved the command already, and a second resolution would step its rotation twice.
  if (dynamic_cast<CKorvixBaseView*>(GetActiveView())) return FALSE;
  PanelId panel = 0;
  if (!PanelCommandTable::Instance().ResolveMenuCommand(static_cast<int>(id), panel)) return FALSE;
  MainFrameLogOpening(*this, panel);
  OpenPanel(AFX_IDW_PANE_FIRST, panel, &m_params);
  return TRUE;
}

int CKorvixMainFrame::FunctionKeyCommand(UINT virtualKey, bool shift, bool ctrl, bool alt) {
  if (virtualKey < VK_F1 || virtualKey > VK_F12) return 0;
  if (int(shift) + int(ctrl) + int(alt) > 1) return 0;
  const int group = static_cast<int>(virtualKey - VK_F1) + 1;
  const int modifier = shift ? 1 : ctrl ? 2 : alt ? 3 : 0;
  return FunctionKeyGroupCommand(group) + modifier;
}

void CKorvixMainFrame::WritePanelLog(const CString& text) {
  if (text.IsEmpty() || !m_sink.panelLog) return;
  // With more than one frame open the line names its frame, so that their lines can be told apart.
  if (KorvixMainFrameWindows().size() > 1) {
    CString line;
    line.Format("[視窗%d]%s", m_frameNumber, text.GetString());
    m_sink.panelLog(line);
    return;
  }
  m_sink.panelLog(text);
}

void CKorvixMainFrame::CountPanelUse(PanelId panel) {
  if (m_sink.countUse) m_sink.countUse(panel);
}

unsigned CKorvixMainFrame::ReconnectDelay(unsigned baseMs, unsigned seedMs) {
  if (seedMs == 0) return baseMs;
  static std::mt19937 generator{std::random_device{}()};
  return baseMs + std::uniform_int_distribution<unsigned>(0, seedMs - 1)(generator);
}

LRESULT CKorvixMainFrame::OnReconnect(WPARAM, LPARAM) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  // Many lost-connection events in a row give one restart.
  const unsigned delay = ReconnectDelay(settings.GetReconnectBaseTime(), settings.GetReconnectRandomSeed());
  SetTimer(kReconnectTimer, delay, nullptr);
  SetLinkState(EKorvixLinkState::Reconnecting, 0, delay);
  return 0;
}

void CKorvixMainFrame::SetLinkState(EKorvixLinkState state, LONG serverTime, unsigned delayMs) {
  const bool changed = m_linkState.Set(state, serverTime, delayMs);
  SetMessageText(m_linkState.GetText());
  if (!changed) return;
  if (m_sink.pscLog) m_sink.pscLog(m_linkState.GetText());
  // The frame draws no status line of its own: a change is shown on the message line of the
  // panel in view (the ticking server time is not, so headlines there are not pushed out).
  if (auto* view = dynamic_cast<CKorvixBaseView*>(GetPaneView())) view->ShowStatusMessage(0, m_linkState.GetText());
}

namespace {

// States shown while the link is up; a restart of the library shows its own steps.
bool LinkClaimsUp(EKorvixLinkState state) {
  return state == EKorvixLinkState::Connected || state == EKorvixLinkState::Receiving ||
         state == EKorvixLinkState::Stalled;
}

}  // namespace

LRESULT CKorvixMainFrame::OnLinkEvent(WPARAM event, LPARAM value) {
  switch (event) {
    case 1: SetLinkState(EKorvixLinkState::Receiving, static_cast<LONG>(value)); break;
    case 6:
      // The time stopped. A link that went down is repaired by the data library's own reconnect
      // timer, which tells nobody (its connected flag stays set meanwhile): the frame shows the
      // wait the library takes at least. A link still up is stalled.
      if (VeskDataLib::IsQuoteReconnectPending()) {
        const CVeskDataHolder* holder = CVeskDataHolder::Instance();
        if (holder && holder->GetDataSetting() && LinkClaimsUp(m_linkState.Get())) {
          // The library waits half a second at least.
          const int interval = holder->GetDataSetting()->GetReconnectTimerInterval();
          const int wait = interval > 0 && interval < 500 ? 500 : std::max(interval, 0);
          SetLinkState(EKorvixLinkState::Reconnecting, 0, static_cast<unsigned>(wait));
        }
      } else if (VeskDataLib::IsPushConnected()) {
        SetLinkState(EKorvixLinkState::Stalled);
      }
      break;
    case 7: SetLinkState(EKorvixLinkState::Receiving); break;
    case 8: SetLinkState(EKorvixLinkState::Stalled); break;
    default: break;
  }
  return 1;
}

void CKorvixMainFrame::OnTimer(UINT_PTR id) {
  if (id != kReconnectTimer) {
    CFrameWnd::OnTimer(id);
    return;
  }
  KillTimer(kReconnectTimer);
  if (!m_sink.restartData) return;
  // The restart handles messages while it runs, so the frame may be closed (and deleted) by the
  // time it returns: a copy is called, and only a frame still there waits again.
  const std::function<bool()> restart = m_sink.restartData;
  const HWND self = m_hWnd;
  SetLinkState(EKorvixLinkState::LoggingIn);
  const bool restarted = restart();
  if (CWnd::FromHandlePermanent(self) != this) return;
  if (!restarted) {
    OnReconnect(0, 0);
  } else {
    // A restarted library knows no window yet.
    for (int event : {1, 6, 7, 8}) VeskDataLib::RegisterSysEvent(m_hWnd, event);
    if (m_linkState.Get() == EKorvixLinkState::LoggingIn) SetLinkState(EKorvixLinkState::Connected);
  }
}

BOOL CKorvixMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kExitCommand) {
    PostMessage(WM_CLOSE, 0, 0);
    return TRUE;
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CKorvixMainFrame::OnLoginReplaced(WPARAM, LPARAM) {
  SetLinkState(EKorvixLinkState::Refused);
  MessageBox(kLoginReplacedText, AfxGetAppName(), MB_OK | MB_ICONSTOP);
  PostMessage(WM_CLOSE, 0, 0);
  return 0;
}

LRESULT CKorvixMainFrame::OnProfileFailed(WPARAM, LPARAM) {
  MessageBox(kProfileFailedText, AfxGetAppName(), MB_OK | MB_ICONSTOP);
  PostMessage(WM_CLOSE, 0, 0);
  return 0;
}

LRESULT CKorvixMainFrame::OnSecondStart(WPARAM, LPARAM) {
  if (IsIconic()) ShowWindow(SW_RESTORE);
  SetForegroundWindow();
  if (m_sink.secondStart) m_sink.secondStart();
  return 0;
}

LRESULT CKorvixMainFrame::OnPanelTableChanged(WPARAM, LPARAM) {
  PanelCommandTable& table = PanelCommandTable::Instance();
  table.RebuildSubCommands();
  table.RebuildQuickCodes();
  table.RebuildFunctionKeyPanels();
  const CKorvixOTRDM* reports = CKorvixOTRDM::Instance();
  table.RefreshOrderFunctionKeyPanels(reports && reports->IsLogin() != 0);
  RegisterTypedCommands();
  RebuildMenus();
  GetPanelRegistry()->LoadToolBarMenu();
  return 0;
}

BOOL CKorvixMainFrame::PreTranslateMessage(MSG* msg) {
  // The frame is disabled while the clear runs, but the waiting page keeps the keyboard: its keys
  // would open pages and frames beside the clear.
  if ((m_clearRunning || IsFramesClearRunning()) &&
      ((msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) || msg->message == WM_IME_COMPOSITION ||
       msg->message == WM_IME_CHAR))
    return TRUE;
  if (PreTranslateCommandBoxKeys(msg)) return TRUE;
  if (PreTranslateFrameShortcuts(msg)) return TRUE;
  if (PreTranslatePanelAccelerators(msg)) return TRUE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    const int command = FunctionKeyCommand(static_cast<UINT>(msg->wParam), (::GetKeyState(VK_SHIFT) & 0x8000) != 0,
                                           (::GetKeyState(VK_CONTROL) & 0x8000) != 0,
                                           (::GetKeyState(VK_MENU) & 0x8000) != 0);
    if (command != 0) {
      // The active panel resolves the key through the command table and opens its page.
      SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
      return TRUE;
    }
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == 'N' && (::GetKeyState(VK_CONTROL) & 0x8000) &&
      !(::GetKeyState(VK_SHIFT) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000) && m_sink.newFrame) {
    m_sink.newFrame();
    return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(msg);
}
