#include "CKorvixSplitterWnd.h"

#include <algorithm>
#include <climits>

#include "PanelRegistry.h"
#include "PanelViewMessages.h"

IMPLEMENT_DYNAMIC(CKorvixSplitterWnd, CSplitterWnd)

std::deque<CKorvixSplitterWnd::HistoryEntry>& CKorvixSplitterWnd::HistoryOf(int row, int col) {
  const size_t size = static_cast<size_t>(std::max(1, GetRowCount() * GetColumnCount()));
  if (m_history.size() < size) m_history.resize(size);
  return m_history[static_cast<size_t>(row * GetColumnCount() + col)];
}

const std::deque<CKorvixSplitterWnd::HistoryEntry>* CKorvixSplitterWnd::GetHistory(int row, int col) const {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return nullptr;
  const size_t index = static_cast<size_t>(row * GetColumnCount() + col);
  static const std::deque<HistoryEntry> kNoHistory;
  return index < m_history.size() ? &m_history[index] : &kNoHistory;
}

PanelId CKorvixSplitterWnd::GetPanePanel(int row, int col) const {
  const std::deque<HistoryEntry>* history = GetHistory(row, col);
  return history && !history->empty() ? history->back().panel : 0;
}

CWnd* CKorvixSplitterWnd::ReplacePaneView(int row, int col, CRuntimeClass* viewClass) {
  if (!GetSafeHwnd() || !viewClass || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount())
    return nullptr;
  CWnd* old = GetPane(row, col);
  CFrameWnd* frame = GetParentFrame();
  const bool activate = !frame || !frame->GetActiveView() || static_cast<CWnd*>(frame->GetActiveView()) == old;
  // The old view steps aside under another number until the new one exists, so that a view that
  // cannot be made leaves the pane as it was.
  if (old) old->SetDlgCtrlID(AFX_IDW_PANE_LAST);
  // The row and column keep their sizes.
  const CSize ideal(m_pColInfo[static_cast<size_t>(col)].nIdealSize, m_pRowInfo[static_cast<size_t>(row)].nIdealSize);
  if (!CreateView(row, col, viewClass, ideal, nullptr)) {
    if (old) old->SetDlgCtrlID(IdFromRowCol(row, col));
    RecalcLayout();
    return nullptr;
  }
  if (old) {
    if (frame && static_cast<CWnd*>(frame->GetActiveView()) == old) frame->SetActiveView(nullptr, FALSE);
    old->DestroyWindow();
  }
  CWnd* view = GetPane(row, col);
  RecalcLayout();
  if (view) {
    view->SendMessage(WM_INITIALUPDATE, 0, 0);
    if (activate) SetActivePane(row, col);
  }
  return view;
}

int CKorvixSplitterWnd::ShowPanel(int row, int col, PanelId panel, CRuntimeClass* viewClass,
                                  const CVeskSerializableMap* params) {
  if (!GetSafeHwnd() || !viewClass || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return 0;
  std::deque<HistoryEntry>& history = HistoryOf(row, col);
  if (CWnd* old = GetPane(row, col); old && !history.empty()) {
    history.back().state.Clear();
    old->SendMessage(WM_KORVIX_SAVE_HISTORY_STATE, 0, reinterpret_cast<LPARAM>(&history.back().state));
  }
  CWnd* view = ReplacePaneView(row, col, viewClass);
  if (!view) return 0;
  history.push_back(HistoryEntry{panel, CVeskSerializableMap()});
  CVeskSerializableMap state = params ? *params : CVeskSerializableMap();
  state.AddInteger("PanelID", static_cast<int32_t>(panel));
  view->SendMessage(WM_KORVIX_LOAD_PANEL_STATE, 0, reinterpret_cast<LPARAM>(&state));
  return 1;
}

int CKorvixSplitterWnd::GoBack(int row, int col) {
  if (!GetSafeHwnd() || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return 0;
  std::deque<HistoryEntry>& history = HistoryOf(row, col);
  if (history.size() < 2) return 0;
  const PanelId earlier = history[history.size() - 2].panel;
  CWnd* view = ReplacePaneView(row, col, GetPanelRegistry()->GetViewClass(earlier));
  if (!view) return 0;
  history.pop_back();
  view->SendMessage(WM_KORVIX_LOAD_PANEL_STATE, 0, reinterpret_cast<LPARAM>(&history.back().state));
  return 1;
}

BOOL CKorvixSplitterWnd::PutView(int row, int col, CRuntimeClass* viewClass) {
  return ReplacePaneView(row, col, viewClass) != nullptr;
}

void CKorvixSplitterWnd::ShowLowerRow(int height) {
  m_lowerHeight = std::max(1, height);
  RecalcLayout();
}

void CKorvixSplitterWnd::HideLowerRow() {
  m_lowerHeight = 0;
  RecalcLayout();
}

void CKorvixSplitterWnd::RecalcLayout() {
  // The upper row gives way to the lower one at its height; hidden, the upper row takes it all.
  if (!m_applyingDrag && GetSafeHwnd() && GetRowCount() >= 2) {
    CRect client;
    GetClientRect(&client);
    if (m_lowerHeight > 0) {
      SetRowInfo(0, std::max(1, client.Height() - m_lowerHeight - m_cySplitterGap), 0);
      SetRowInfo(1, m_lowerHeight, 0);
    } else {
      SetRowInfo(0, INT_MAX / 4, 0);
    }
  }
  CSplitterWnd::RecalcLayout();
}

void CKorvixSplitterWnd::StopTracking(BOOL bAccept) {
  // The drag sets the rows' sizes itself; the lower height is read back from them. (Releasing the
  // capture comes back here, with nothing to apply.)
  const bool outer = m_applyingDrag;
  m_applyingDrag = true;
  CSplitterWnd::StopTracking(bAccept);
  m_applyingDrag = outer;
  if (bAccept && GetRowCount() >= 2) {
    int cur = 0, min = 0;
    GetRowInfo(1, cur, min);
    m_lowerHeight = cur;
  }
}
