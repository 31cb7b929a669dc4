// The main frame's side of its command box: making it, showing it over the lower right corner of
// the panes, the two search commands, the typed characters that open it and the messages the box
// and the panels send the frame about it.
#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixMainFrame.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelViewMessages.h"
#include "TypedInputInterpreter.h"
#include "VeskInputHelper.h"

namespace {

int FrameCommandBoxInputType() { return static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetInputType()); }

void FrameCommandBoxSetInputType(int type) {
  VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(type));
}

bool FrameCommandBoxKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The window or one of its descendants.
bool FrameCommandBoxOwns(HWND box, HWND hwnd) { return hwnd && (hwnd == box || ::IsChild(box, hwnd)); }

}  // namespace

bool CKorvixMainFrame::CreateCommandBox() {
  m_commandBox = std::make_unique<CCommandDialog>(this);
  if (!m_commandBox->Create(CCommandDialog::IDD, this)) {
    m_commandBox.reset();
    return false;
  }
  CRect box;
  m_commandBox->GetWindowRect(&box);
  m_commandBox->SetWindowPos(nullptr, 0, 0, CCommandDialog::CommandBoxWidth(), box.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// The frame shows no lower section below its panes yet.
int CKorvixMainFrame::CommandBoxLowerSectionHeight() const {
  return m_splitter.IsLowerRowShown() ? m_splitter.GetLowerRowHeight() : 0;
}

bool CKorvixMainFrame::IsTypedCommand(const CString& text) const { return m_typedCommands.count(text) != 0; }

void CKorvixMainFrame::ShowCommandBox() {
  if (!m_commandBox || !m_commandBox->GetSafeHwnd()) return;
  if (!m_commandBox->IsWindowVisible()) {
    // The panes' area: the window that holds the main pane when it is not the frame itself.
    CRect area;
    CView* pane = GetPaneView();
    CWnd* holder = pane ? pane->GetParent() : nullptr;
    if (holder && holder != this)
      holder->GetWindowRect(&area);
    else if (pane)
      pane->GetWindowRect(&area);
    else {
      GetClientRect(&area);
      ClientToScreen(&area);
    }
    const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    const int barFontSize = fonts ? fonts->GetBarFontSize() : 12;
    const int lower = CommandBoxLowerSectionHeight();
    const int above = ::GetSystemMetrics(SM_CYFRAME) + barFontSize + (lower > 0 ? 5 + lower : 4);
    CRect box;
    m_commandBox->GetWindowRect(&box);
    const int right = area.right - ::GetSystemMetrics(SM_CXFRAME);
    const int bottom = area.bottom - above;
    m_commandBox->SetWindowPos(nullptr, right - box.Width(), bottom - box.Height(), 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_commandBox->ShowWindow(SW_SHOW);
  }
  if (CView* pane = GetPaneView())
    pane->SendMessage(WM_KORVIX_INPUT_MODE, static_cast<WPARAM>(FrameCommandBoxInputType()), 0);
}

void CKorvixMainFrame::HideCommandBox() {
  if (!m_commandBox || !m_commandBox->GetSafeHwnd()) return;
  const bool wasActive = ::GetActiveWindow() == m_commandBox->GetSafeHwnd();
  m_commandBox->ShowWindow(SW_HIDE);
  // A hidden active window passes the activation to its owner, and the box learns it is gone.
  if (wasActive) SetActiveWindow();
  if (CView* pane = GetPaneView()) pane->SendMessage(WM_KORVIX_INPUT_MODE, 0, 0);
}

void CKorvixMainFrame::SuspendCommandBoxSearch() {
  if (m_commandBox && m_commandBox->GetSafeHwnd()) m_commandBox->SuspendSearch();
}

void CKorvixMainFrame::ResumeCommandBoxSearch() {
  if (m_commandBox && m_commandBox->GetSafeHwnd()) m_commandBox->ResumeSearch();
}

void CKorvixMainFrame::OnCommandBoxSearchMode(UINT id) {
  if (!m_commandBox || !m_commandBox->GetSafeHwnd()) return;
  const int type = id == kPhoneticSearchCommand ? 2 : 1;
  const bool shown = m_commandBox->IsWindowVisible() != FALSE;
  if (shown && FrameCommandBoxInputType() == type) return;
  if (shown) HideCommandBox();
  FrameCommandBoxSetInputType(type);
  CRect client;
  m_commandBox->GetClientRect(&client);
  m_commandBox->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  ShowCommandBox();
}

LRESULT CKorvixMainFrame::OnSwitchInputType(WPARAM type, LPARAM) {
  if (type == 1) OnCommandBoxSearchMode(kAssistedSearchCommand);
  if (type == 2) OnCommandBoxSearchMode(kPhoneticSearchCommand);
  return 0;
}

LRESULT CKorvixMainFrame::OnCommandBoxText(WPARAM text, LPARAM) {
  if (!text) return 1;
  CString typed(reinterpret_cast<const char*>(text));
  // Typed input belongs to the main pane, not to the lower area.
  if (CView* pane = GetPaneView(); pane && GetActiveView() != pane) SetActiveView(pane);
  auto* view = dynamic_cast<CKorvixBaseView*>(GetActiveView());
  if (view && view->OnInputCommand(&typed) != 0) return 1;
  // A view that is no panel, or a panel that keeps its own meanings only: the frame's codes and
  // the common meanings. Nothing ran yet, so nothing opens twice.
  if (RunTypedCommand(typed) != 0) return 1;
  if (view && ExecuteInput(GetInputCommandMap(), view, view->GetPanelIdentity(), typed) == 0)
    view->ShowTypedTextUnanswered(typed);
  return 1;
}

void CKorvixMainFrame::ShowTypedTextUnanswered(const CString& text) {
  if (auto* view = dynamic_cast<CKorvixBaseView*>(GetPaneView())) view->ShowTypedTextUnanswered(text);
}

LRESULT CKorvixMainFrame::OnInputModeRelay(WPARAM mode, LPARAM) {
  if (CView* pane = GetPaneView()) pane->SendMessage(WM_KORVIX_INPUT_MODE, mode, 0);
  return 1;
}

LRESULT CKorvixMainFrame::OnAddSelfSelectRelay(WPARAM symbol, LPARAM lParam) {
  CView* view = GetActiveView();
  return view ? view->SendMessage(WM_KORVIX_ADD_SELF_SELECT, symbol, lParam) : 0;
}

BOOL CKorvixMainFrame::PreTranslateCommandBoxKeys(MSG* msg) {
  if (!m_commandBox || !m_commandBox->GetSafeHwnd()) return FALSE;
  const HWND box = m_commandBox->GetSafeHwnd();
  // The box's own keys are its own.
  if (FrameCommandBoxOwns(box, msg->hwnd)) return FALSE;
  // The main window also sees what the windows of other frames leave; their keys are theirs.
  if (::GetAncestor(msg->hwnd, GA_ROOTOWNER) != GetSafeHwnd()) return FALSE;
  if ((msg->message == WM_SYSKEYDOWN || msg->message == WM_KEYDOWN) && msg->wParam == 'H' &&
      (msg->message == WM_SYSKEYDOWN || FrameCommandBoxKeyDown(VK_MENU)) && !FrameCommandBoxKeyDown(VK_SHIFT)) {
    SendMessage(WM_COMMAND, FrameCommandBoxKeyDown(VK_CONTROL) ? kPhoneticSearchCommand : kAssistedSearchCommand, 0);
    return TRUE;
  }
  CWnd& edit = m_commandBox->GetCommandEdit();
  if (m_commandBox->IsWindowVisible()) {
    // What was typed after the key that opened the box was already on its way to the panel.
    if (msg->message == WM_CHAR || msg->message == WM_UNICHAR || msg->message == WM_IME_CHAR ||
        msg->message == WM_IME_COMPOSITION) {
      edit.SendMessage(msg->message, msg->wParam, msg->lParam);
      return TRUE;
    }
    return FALSE;
  }
  if (!VeskInputHelper::IsMsgShowCommandDialog(msg)) return FALSE;
  int answer = 0;
  if (CView* view = GetActiveView()) view->SendMessage(WM_KORVIX_QUERY_TYPED_INPUT, 0, reinterpret_cast<LPARAM>(&answer));
  if (answer == 2) return FALSE;
  if (FrameCommandBoxInputType() == 0) FrameCommandBoxSetInputType(1);
  ShowCommandBox();
  edit.SendMessage(msg->message, msg->wParam, msg->lParam);
  return TRUE;
}
