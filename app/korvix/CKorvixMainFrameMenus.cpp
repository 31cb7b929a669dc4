// The main frame's tool bar and menu bar: building them from the panel registry and the commands
// they send.
#include <utility>

#include "CKorvixMainFrame.h"
#include "CKorvixMainMenu.h"
#include "CKorvixMainPanel.h"
#include "PanelRegistry.h"

namespace {

// The frame's home page, opened by "回主畫面".
constexpr PanelId kMainFrameHomePanel = MakePanelId(9, 9, 0);

// The catalogue names the shell pages' classes; handing the classes to their rows here also keeps
// them in every program that has a frame.
void MainFrameRegisterShellPages() {
  PanelRegistry* registry = GetPanelRegistry();
  const std::pair<PanelId, CRuntimeClass*> pages[] = {{CKorvixMainMenu::kPanelId, RUNTIME_CLASS(CKorvixMainMenu)},
                                                      {CKorvixMainPanel::kPanelId, RUNTIME_CLASS(CKorvixMainPanel)}};
  for (const auto& [id, viewClass] : pages) {
    const PanelRegistration* row = registry->FindPanel(id);
    if (row && !registry->HasOwnViewClass(id)) {
      const CString code = row->code, title = row->title;
      registry->Register(id, code, title, viewClass);
    }
  }
}

}  // namespace

void CKorvixMainFrame::CreateMenusAndToolBar() {
  MainFrameRegisterShellPages();
  if (m_toolBar.CreateIn(this)) RebuildToolBar();
  RebuildMenus();
}

void CKorvixMainFrame::RebuildMenus() {
  m_menuBar.Build(*this, *GetPanelRegistry());
  RecalcLayout();
}

void CKorvixMainFrame::RebuildToolBar() {
  if (!m_toolBar.GetSafeHwnd()) return;
  m_toolBar.LoadItems(GetPanelRegistry()->GetToolBarItems());
  RecalcLayout();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CKorvixMainFrame::OnToolBarChanged(WPARAM, LPARAM) {
  RebuildToolBar();
  return 0;
}

void CKorvixMainFrame::OnPageCommand(UINT id) { OpenPanelByQuickCode(static_cast<int>(id)); }

void CKorvixMainFrame::OnHomePanel() { OpenPanel(AFX_IDW_PANE_FIRST, kMainFrameHomePanel, GetParamMap()); }

void CKorvixMainFrame::OnGoBackCommand() { GoBackPanel(); }

void CKorvixMainFrame::OnNewFrameCommand() {
  if (m_sink.newFrame) m_sink.newFrame();
}

void CKorvixMainFrame::OnUpdateExitCommand(CCmdUI* ui) { ui->Enable(TRUE); }
