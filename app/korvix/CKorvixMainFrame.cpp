#include "CKorvixMainFrame.h"

#include <random>

#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRDM.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "VeskDataMessages.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CKorvixMainFrame, CFrameWnd)

const char* const CKorvixMainFrame::kLoginReplacedText = "此帳號已在其他地方登入，程式即將結束。";
const char* const CKorvixMainFrame::kProfileFailedText = "商品基本資料取得失敗，程式即將結束。";

BEGIN_MESSAGE_MAP(CKorvixMainFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_RECONNECT, OnReconnect)
  ON_MESSAGE(WM_VESK_RESTART_REQUEST, OnReconnect)
  ON_MESSAGE(WM_VESK_LOGIN_REPLACED, OnLoginReplaced)
  ON_MESSAGE(WM_VESK_PROFILE_FAILED, OnProfileFailed)
  ON_MESSAGE(kSecondStartMessage, OnSecondStart)
  ON_MESSAGE(WM_VESK_PANEL_TABLE_CHANGED, OnPanelTableChanged)
  ON_WM_TIMER()
  ON_COMMAND_EX_RANGE(ID_KORVIX_MENU_PANEL_FIRST, ID_KORVIX_MENU_PANEL_LAST, OnFunctionKeyCommand)
  // ---- command box ----
  ON_COMMAND_RANGE(kPhoneticSearchCommand, kAssistedSearchCommand, OnCommandBoxSearchMode)
  ON_MESSAGE(WM_KORVIX_COMMAND_TEXT, OnCommandBoxText)
  ON_MESSAGE(WM_KORVIX_SWITCH_INPUT_TYPE, OnSwitchInputType)
  ON_MESSAGE(WM_KORVIX_INPUT_MODE, OnInputModeRelay)
  ON_MESSAGE(WM_KORVIX_ADD_SELF_SELECT, OnAddSelfSelectRelay)
  // ---- end of command box ----
END_MESSAGE_MAP()

CKorvixMainFrame::CKorvixMainFrame(Sink sink) : m_sink(std::move(sink)), m_document(nullptr) {}

CKorvixMainFrame::~CKorvixMainFrame() = default;

BOOL CKorvixMainFrame::CreateFrame(const CString& title, const RECT& rect, bool visible) {
  const DWORD style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
  if (!Create(nullptr, title, style, rect)) return FALSE;
  CreateCommandBox();
  RegisterTypedCommands();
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

int CKorvixMainFrame::OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap* params) {
  // The panel already shown keeps its view and what the user set in it; with parameters it redraws.
  if (m_view && panel == m_panel && paneId == AFX_IDW_PANE_FIRST) {
    if (params) {
      params->Clear();
      m_view->Invalidate();
    }
    return 1;
  }
  // A panel counts its own use when it closes.
  if (!GetPanelRegistry()->FindPanel(panel)) {
    if (params) params->Clear();
    return 0;
  }
  const int made = CreatePanelView(paneId, panel);
  if (params) params->Clear();
  return made;
}

int CKorvixMainFrame::CreatePanelView(UINT paneId, PanelId panel) {
  if (paneId != AFX_IDW_PANE_FIRST) return 0;
  const PanelId previous = m_panel;
  const bool hadView = m_view != nullptr;
  if (!ShowPanel(panel)) return 0;
  if (hadView && previous != panel) m_history.push_back(previous);
  return 1;
}

bool CKorvixMainFrame::ShowPanel(PanelId panel) {
  CRuntimeClass* viewClass = GetPanelRegistry()->GetViewClass(panel);
  if (!viewClass) return false;
  auto* view = dynamic_cast<CView*>(viewClass->CreateObject());
  if (!view) return false;
  if (m_view) {
    SetActiveView(nullptr, FALSE);
    // The old view owns its window and deletes itself with it.
    m_view->DestroyWindow();
    m_view = nullptr;
  }
  CRect client;
  GetClientRect(&client);
  const PanelRegistration* row = GetPanelRegistry()->FindPanel(panel);
  if (!view->Create(nullptr, row ? row->title.GetString() : "", WS_CHILD | WS_VISIBLE, client, this,
                    AFX_IDW_PANE_FIRST, nullptr)) {
    return false;
  }
  m_view = view;
  m_panel = panel;
  SetActiveView(view);
  view->OnInitialUpdate();
  RecalcLayout();
  if (row) SetWindowText(row->title);
  return true;
}

void CKorvixMainFrame::GoBackPanel() { GoBackInPane(AFX_IDW_PANE_FIRST); }

int CKorvixMainFrame::GoBackInPane(UINT paneId) {
  if (paneId != AFX_IDW_PANE_FIRST || m_history.empty()) return 0;
  const PanelId earlier = m_history.back();
  if (!ShowPanel(earlier)) return 0;
  m_history.pop_back();
  return 1;
}

void CKorvixMainFrame::WritePanelLog(const CString& text) {
  if (text.IsEmpty() || !m_sink.panelLog) return;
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
  SetTimer(kReconnectTimer, ReconnectDelay(settings.GetReconnectBaseTime(), settings.GetReconnectRandomSeed()), nullptr);
  return 0;
}

void CKorvixMainFrame::OnTimer(UINT_PTR id) {
  if (id != kReconnectTimer) {
    CFrameWnd::OnTimer(id);
    return;
  }
  KillTimer(kReconnectTimer);
  if (m_sink.restartData && !m_sink.restartData()) OnReconnect(0, 0);
}

BOOL CKorvixMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kExitCommand) {
    PostMessage(WM_CLOSE, 0, 0);
    return TRUE;
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CKorvixMainFrame::OnLoginReplaced(WPARAM, LPARAM) {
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
  GetPanelRegistry()->LoadToolBarMenu();
  return 0;
}

BOOL CKorvixMainFrame::PreTranslateMessage(MSG* msg) {
  if (PreTranslateCommandBoxKeys(msg)) return TRUE;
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
