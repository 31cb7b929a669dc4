// CSplitterWnd: the static splitter, its layout and the dragging of its bars.
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/SplitterWnd.h"

namespace {

// Rows and columns keep their sizes alike; an index outside the pane count reads as 0 and writes nothing.
template <class Info>
void ReadSizes(const std::vector<Info>& infos, int count, int at, int& current, int& minimum) {
  current = minimum = 0;
  if (at < 0 || at >= count) return;
  current = infos[static_cast<size_t>(at)].nCurSize;
  minimum = infos[static_cast<size_t>(at)].nMinSize;
}
template <class Info>
void WriteSizes(std::vector<Info>& infos, int count, int at, int ideal, int minimum) {
  if (at < 0 || at >= count) return;
  infos[static_cast<size_t>(at)].nIdealSize = std::max(0, ideal);
  infos[static_cast<size_t>(at)].nMinSize = std::max(0, minimum);
}

// Lays out one direction: each row (or column) but the last gets its ideal size, none when that
// is below its minimum; the last takes the rest. A bar lies between two shown ones. A row that
// finds less room than its minimum (or none) is not shown and its room goes to the one before.
template <typename Info>
void SplitterLayOutLine(std::vector<Info>& items, int total, int gap) {
  int remaining = std::max(0, total);
  int previous = -1;
  int pos = 0;
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    Info& item = items[static_cast<size_t>(i)];
    item.nCurSize = 0;
    item.nPos = pos;
    const bool last = i == count - 1;
    const int wanted = last ? INT_MAX : (item.nIdealSize < item.nMinSize ? 0 : item.nIdealSize);
    if (wanted <= 0 || remaining <= 0) continue;
    const int room = remaining - (previous >= 0 ? gap : 0);
    if (room <= 0 || (previous >= 0 && room < item.nMinSize)) {
      if (previous >= 0) items[static_cast<size_t>(previous)].nCurSize += remaining;
      pos += remaining;
      remaining = 0;
      continue;
    }
    if (previous >= 0) pos += gap;
    item.nPos = pos;
    item.nCurSize = std::min(wanted, room);
    pos += item.nCurSize;
    remaining = room - item.nCurSize;
    previous = i;
  }
  if (remaining > 0 && previous >= 0) items[static_cast<size_t>(previous)].nCurSize += remaining;
}

// The next shown row (or column) after index i, -1 when none.
template <typename Info>
int SplitterNextShown(const std::vector<Info>& items, int i) {
  for (int j = i + 1; j < static_cast<int>(items.size()); ++j)
    if (items[static_cast<size_t>(j)].nCurSize > 0) return j;
  return -1;
}

}  // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_CAPTURECHANGED()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || m_hWnd || nRows < 1 || nCols < 1 || nRows > kMaxRowsOrColumns || nCols > kMaxRowsOrColumns ||
      nRows * nCols < 2) {
    return FALSE;
  }
  m_nRows = nRows;
  m_nCols = nCols;
  m_pRowInfo.assign(static_cast<size_t>(nRows), CRowColInfo{});
  m_pColInfo.assign(static_cast<size_t>(nCols), CRowColInfo{});
  CRect client;
  pParentWnd->GetClientRect(&client);
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                   reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  if (!CreateEx(0, cls, "", (dwStyle & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL)) | WS_CHILD | WS_CLIPCHILDREN,
                client.left, client.top, client.Width(), client.Height(), pParentWnd->GetSafeHwnd(),
                reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID)), nullptr)) {
    m_nRows = m_nCols = 0;
    m_pRowInfo.clear();
    m_pColInfo.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass) return FALSE;
  if (GetPane(row, col)) return FALSE;
  m_pColInfo[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
  m_pRowInfo[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
  CObject* object = pViewClass->CreateObject();
  CWnd* pane = object ? DYNAMIC_DOWNCAST(CWnd, object) : nullptr;
  if (!pane) {
    delete object;
    return FALSE;
  }
  // A pane starts with no room; the layout below gives it its place.
  if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                    static_cast<UINT>(IdFromRowCol(row, col)), pContext)) {
    return FALSE;  // a window that failed to be made has deleted itself
  }
  RecalcLayout();
  return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col) {
  CWnd* pane = GetPane(row, col);
  if (!pane) return;
  if (CFrameWnd* frame = GetParentFrame(); frame && static_cast<CWnd*>(frame->GetActiveView()) == pane)
    frame->SetActiveView(nullptr);
  pane->DestroyWindow();
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols) return nullptr;
  HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  return pane ? CWnd::FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const {
  if (!pWnd || !m_hWnd || !pWnd->GetSafeHwnd() || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd) return FALSE;
  const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
  const int row = id / 16, col = id % 16;
  if (id < 0 || row >= m_nRows || col >= m_nCols) return FALSE;
  if (pRow) *pRow = row;
  if (pCol) *pCol = col;
  return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const { ReadSizes(m_pRowInfo, m_nRows, row, cyCur, cyMin); }
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) { WriteSizes(m_pRowInfo, m_nRows, row, cyIdeal, cyMin); }
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  ReadSizes(m_pColInfo, m_nCols, col, cxCur, cxMin);
}
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) { WriteSizes(m_pColInfo, m_nCols, col, cxIdeal, cxMin); }

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
  CWnd* candidate = nullptr;
  if (CFrameWnd* frame = GetParentFrame()) candidate = frame->GetActiveView();
  if (!IsChildPane(candidate, pRow, pCol)) {
    // No active view among the panes: the pane that holds the focus, if any.
    candidate = nullptr;
    for (HWND h = ::GetFocus(); h && h != m_hWnd; h = ::GetParent(h)) {
      if (::GetParent(h) == m_hWnd) {
        CWnd* pane = CWnd::FromHandlePermanent(h);
        if (pane && IsChildPane(pane, pRow, pCol)) candidate = pane;
        break;
      }
    }
  }
  return candidate;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
  CWnd* pane = pWnd ? pWnd : GetPane(row, col);
  if (!pane) return;
  CView* view = DYNAMIC_DOWNCAST(CView, pane);
  CFrameWnd* frame = GetParentFrame();
  if (view && frame) {
    frame->SetActiveView(view);
  } else {
    pane->SetFocus();
  }
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd || m_nRows == 0) return;
  CRect client;
  GetClientRect(&client);
  SplitterLayOutLine(m_pRowInfo, client.Height(), m_cySplitterGap);
  SplitterLayOutLine(m_pColInfo, client.Width(), m_cxSplitterGap);
  for (int row = 0; row < m_nRows; ++row) {
    const CRowColInfo& r = m_pRowInfo[static_cast<size_t>(row)];
    for (int col = 0; col < m_nCols; ++col) {
      CWnd* pane = GetPane(row, col);
      if (!pane) continue;
      const CRowColInfo& c = m_pColInfo[static_cast<size_t>(col)];
      if (r.nCurSize <= 0 || c.nCurSize <= 0) {
        // A pane with no room is hidden so that it neither paints nor takes the mouse.
        pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        continue;
      }
      pane->SetWindowPos(nullptr, client.left + c.nPos, client.top + r.nPos, c.nCurSize, r.nCurSize,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
  }
  Invalidate();
}

std::vector<std::pair<int, CRect>> CSplitterWnd::BarRects() const {
  std::vector<std::pair<int, CRect>> bars;
  if (!m_hWnd) return bars;
  CRect client;
  GetClientRect(&client);
  for (int row = 0; row < m_nRows; ++row) {
    const CRowColInfo& r = m_pRowInfo[static_cast<size_t>(row)];
    if (r.nCurSize <= 0 || SplitterNextShown(m_pRowInfo, row) < 0) continue;
    const int top = client.top + r.nPos + r.nCurSize;
    bars.emplace_back(kRowBar + row, CRect(client.left, top, client.right, top + m_cySplitterGap));
  }
  for (int col = 0; col < m_nCols; ++col) {
    const CRowColInfo& c = m_pColInfo[static_cast<size_t>(col)];
    if (c.nCurSize <= 0 || SplitterNextShown(m_pColInfo, col) < 0) continue;
    const int left = client.left + c.nPos + c.nCurSize;
    bars.emplace_back(kColumnBar + col, CRect(left, client.top, left + m_cxSplitterGap, client.bottom));
  }
  return bars;
}

int CSplitterWnd::HitTest(CPoint pt) const {
  int rowHit = kNoHit, colHit = kNoHit;
  for (const auto& [hit, rect] : BarRects()) {
    if (!rect.PtInRect(pt)) continue;
    (hit >= kColumnBar ? colHit : rowHit) = hit;
  }
  if (rowHit && colHit) return kIntersection + (rowHit - kRowBar) * 16 + (colHit - kColumnBar);
  return rowHit ? rowHit : colHit;
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, const CRect& rect) {
  CRect bar = rect;
  pDC->FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&bar, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  for (const auto& [hit, rect] : BarRects()) OnDrawSplitter(&dc, rect);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this && nHitTest == HTCLIENT) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const int hit = m_bTracking ? m_htTrack : HitTest(pt);
    if (hit >= kIntersection) {
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
      return TRUE;
    }
    if (hit >= kColumnBar) {
      ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(AFX_IDC_HSPLITBAR)));
      return TRUE;
    }
    if (hit >= kRowBar) {
      ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(AFX_IDC_VSPLITBAR)));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint pt) {
  const int hit = HitTest(pt);
  if (hit == kNoHit || m_bTracking) {
    CWnd::OnLButtonDown(nFlags, pt);
    return;
  }
  m_ptTrackStart = m_ptTrackLast = pt;
  StartTracking(hit);
}

void CSplitterWnd::StartTracking(int ht) {
  m_htTrack = ht;
  m_bTracking = TRUE;
  SetCapture();
  // The keyboard can cancel the drag (Esc) while it lasts.
  SetFocus();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint pt) {
  if (!m_bTracking) {
    CWnd::OnMouseMove(nFlags, pt);
    return;
  }
  CRect client;
  GetClientRect(&client);
  m_ptTrackLast = CPoint(std::clamp<LONG>(pt.x, client.left, client.right), std::clamp<LONG>(pt.y, client.top, client.bottom));
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint pt) {
  if (!m_bTracking) {
    CWnd::OnLButtonUp(nFlags, pt);
    return;
  }
  OnMouseMove(nFlags, pt);
  StopTracking(TRUE);
}

void CSplitterWnd::StopTracking(BOOL bAccept) {
  if (!m_bTracking) return;
  m_bTracking = FALSE;  // first: releasing the capture below reports a change of capture
  const int ht = m_htTrack;
  m_htTrack = kNoHit;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  if (bAccept) ApplyTrackedBar(ht, m_ptTrackLast);
}

void CSplitterWnd::ApplyTrackedBar(int ht, CPoint pt) {
  const CPoint moved = pt - m_ptTrackStart;
  int row = -1, col = -1;
  if (ht >= kIntersection) {
    row = (ht - kIntersection) / 16;
    col = (ht - kIntersection) % 16;
  } else if (ht >= kColumnBar) {
    col = ht - kColumnBar;
  } else if (ht >= kRowBar) {
    row = ht - kRowBar;
  }
  // The row above (column left of) the bar takes the new size; one made smaller than its minimum
  // is no longer shown.
  if (row >= 0 && row < m_nRows) {
    CRowColInfo& r = m_pRowInfo[static_cast<size_t>(row)];
    r.nIdealSize = std::max(0, r.nCurSize + static_cast<int>(moved.y));
    if (r.nIdealSize < r.nMinSize) r.nIdealSize = 0;
  }
  if (col >= 0 && col < m_nCols) {
    CRowColInfo& c = m_pColInfo[static_cast<size_t>(col)];
    c.nIdealSize = std::max(0, c.nCurSize + static_cast<int>(moved.x));
    if (c.nIdealSize < c.nMinSize) c.nIdealSize = 0;
  }
  RecalcLayout();
}

void CSplitterWnd::OnCancelMode() {
  StopTracking(FALSE);
  CWnd::OnCancelMode();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this) StopTracking(FALSE);
  CWnd::OnCaptureChanged(pWnd);
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_bTracking && nChar == VK_ESCAPE) {
    StopTracking(FALSE);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Commands and notices of the panes go on to the frame, as if the panes were its own children.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  CWnd* up = GetParentFrame();
  if (!up) up = GetParent();
  if (!up) return FALSE;
  up->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CWnd* up = GetParentFrame();
  if (!up) up = GetParent();
  if (!up) return FALSE;
  const LRESULT result = up->SendMessage(WM_NOTIFY, wParam, lParam);
  if (pResult) *pResult = result;
  return TRUE;
}
