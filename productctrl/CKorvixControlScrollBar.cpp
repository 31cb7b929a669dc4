#include "CKorvixControlScrollBar.h"

#include <algorithm>

#include "KorvixScrollGeometry.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixControlScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CKorvixControlScrollBar, CScrollBar)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_MOUSELEAVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CKorvixControlScrollBar::IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

void CKorvixControlScrollBar::SetBitmap(HBITMAP bitmap) {
  m_hBmp = bitmap;
  BITMAP info{};
  if (bitmap && ::GetObject(bitmap, sizeof info, &info)) m_nCellSize = info.bmWidth / 9;
  if (!::IsWindow(m_hWnd)) return;
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
  if (IsVertical())
    rect.right = rect.left + m_nCellSize;
  else
    rect.bottom = rect.top + m_nCellSize;
  MoveWindow(rect, TRUE);
}

CKorvixControlScrollBar::SThumbLayout CKorvixControlScrollBar::Layout() const {
  SThumbLayout l{};
  l.interior = std::max(m_nLength - 2 * m_nCellSize, 0);
  l.arrow = KorvixScrollGeometry::ArrowLength(m_nLength, m_nCellSize);
  const int span = m_si.nMax - m_si.nMin + 1;
  const int scrollable = m_si.nMax - m_si.nMin - static_cast<int>(m_si.nPage) + 1;
  if (scrollable == 0) {
    l.thumb = l.interior;
  } else if (l.interior < 6) {
    l.thumb = 0;
  } else {
    l.thumb = span > 0 ? static_cast<int>(static_cast<long long>(m_si.nPage) * l.interior / span) : 0;
    l.thumb = std::max(l.thumb, 6);
  }
  const int pos = m_si.nTrackPos != -1 ? m_si.nTrackPos : m_si.nPos;
  l.offset = scrollable == 0 ? (l.interior - l.thumb) / 2
                             : static_cast<int>(static_cast<long long>(l.interior - l.thumb) * pos / scrollable);
  return l;
}

CRect CKorvixControlScrollBar::AlongRect(int start, int end) const {
  CRect client(0, 0, 0, 0);
  if (::IsWindow(m_hWnd)) GetClientRect(&client);
  return KorvixScrollGeometry::Span(client, !IsVertical(), start, end);
}

RECT CKorvixControlScrollBar::GetRect(UINT part) const {
  const SThumbLayout l = Layout();
  const int thumbStart = l.arrow + l.offset;
  switch (static_cast<int>(part)) {
    case ePartFirstArrow: return AlongRect(0, l.arrow);
    case ePartTrackBefore: return AlongRect(l.arrow, thumbStart);
    case ePartThumb: return AlongRect(thumbStart, thumbStart + l.thumb);
    case ePartTrackAfter: return AlongRect(thumbStart + l.thumb, m_nLength - l.arrow);
    case ePartSecondArrow: return AlongRect(m_nLength - l.arrow, m_nLength);
    default: return RECT{0, 0, 0, 0};
  }
}

UINT CKorvixControlScrollBar::HitTest(CPoint point) const {
  const int along = KorvixScrollGeometry::AlongOf(point, !IsVertical());
  if (along < 0) return static_cast<UINT>(ePartNone);
  for (int part : {ePartFirstArrow, ePartTrackBefore, ePartThumb, ePartTrackAfter, ePartSecondArrow}) {
    const CRect r = GetRect(static_cast<UINT>(part));
    const int end = IsVertical() ? r.bottom : r.right;
    if (end > along) return static_cast<UINT>(part);
  }
  return static_cast<UINT>(ePartSecondArrow);
}

RECT CKorvixControlScrollBar::GetImageRect(UINT part, int state) const {
  int column = 3;
  switch (static_cast<int>(part)) {
    case ePartFirstArrow: column = 0; break;
    case ePartSecondArrow: column = 1; break;
    case ePartThumb: column = 2; break;
    default: column = 3; break;
  }
  if (!IsVertical()) column += 4;
  const int c = m_nCellSize;
  return RECT{column * c, state * c, column * c + c, state * c + c};
}

// ---- painting ----------------------------------------------------------------------------------

int CKorvixControlScrollBar::RowOf(UINT part) const {
  const int p = static_cast<int>(part);
  if (p == ePartThumb && m_bDragging) return 2;
  if (p == m_nPressedPart && !m_bPressedOutside && (p == ePartFirstArrow || p == ePartSecondArrow)) return 2;
  if (p == m_nHotPart && (p == ePartFirstArrow || p == ePartSecondArrow || p == ePartThumb)) return 1;
  return 0;
}

void CKorvixControlScrollBar::TileBlt(CDC* dc, RECT* dest, CDC* src, RECT* srcRect) {
  const int cellW = srcRect->right - srcRect->left, cellH = srcRect->bottom - srcRect->top;
  if (cellW <= 0 || cellH <= 0) return;
  for (int y = dest->top; y < dest->bottom; y += cellH)
    for (int x = dest->left; x < dest->right; x += cellW)
      dc->BitBlt(x, y, std::min(cellW, static_cast<int>(dest->right) - x), std::min(cellH, static_cast<int>(dest->bottom) - y),
                 src, srcRect->left, srcRect->top, SRCCOPY);
}

void CKorvixControlScrollBar::DrawThumb(CDC* dc, RECT* dest, CDC* src, RECT* srcRect) {
  const CRect d(*dest), s(*srcRect);
  if (d.IsRectEmpty()) return;
  const bool vertical = IsVertical() != FALSE;
  const int length = vertical ? d.Height() : d.Width();
  const int cap = std::min(3, length / 2);
  if (vertical) {
    dc->BitBlt(d.left, d.top, d.Width(), cap, src, s.left, s.top, SRCCOPY);
    dc->BitBlt(d.left, d.bottom - cap, d.Width(), cap, src, s.left, s.bottom - 3, SRCCOPY);
    RECT middle{d.left, d.top + cap, d.right, d.bottom - cap};
    RECT cell{s.left, s.top + 3, s.right, s.bottom - 3};
    TileBlt(dc, &middle, src, &cell);
  } else {
    dc->BitBlt(d.left, d.top, cap, d.Height(), src, s.left, s.top, SRCCOPY);
    dc->BitBlt(d.right - cap, d.top, cap, d.Height(), src, s.right - 3, s.top, SRCCOPY);
    RECT middle{d.left + cap, d.top, d.right - cap, d.bottom};
    RECT cell{s.left + 3, s.top, s.right - 3, s.bottom};
    TileBlt(dc, &middle, src, &cell);
  }
}

void CKorvixControlScrollBar::DrawArrow(UINT, int) {
  // Arrows are redrawn with the whole bar: the state rows are chosen at paint time.
  Invalidate(FALSE);
}

void CKorvixControlScrollBar::OnPaint() {
  CPaintDC paint(this);
  if (!m_hBmp || m_nCellSize <= 0) return;
  CDC skin;
  skin.CreateCompatibleDC(&paint);
  HGDIOBJ old = ::SelectObject(skin.GetSafeHdc(), m_hBmp);
  for (UINT part : {0u, 1u}) {
    CRect dest = GetRect(part);
    RECT src = GetImageRect(part, RowOf(part));
    if (dest.Width() == m_nCellSize && dest.Height() == m_nCellSize)
      paint.BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), &skin, src.left, src.top, SRCCOPY);
    else
      paint.StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &skin, src.left, src.top, m_nCellSize,
                       m_nCellSize, SRCCOPY);
  }
  RECT thumb = GetRect(ePartThumb);
  RECT thumbSrc = GetImageRect(ePartThumb, RowOf(ePartThumb));
  DrawThumb(&paint, &thumb, &skin, &thumbSrc);
  for (UINT part : {2u, 3u}) {
    RECT dest = GetRect(part);
    RECT src = GetImageRect(part, 0);
    TileBlt(&paint, &dest, &skin, &src);
  }
  ::SelectObject(skin.GetSafeHdc(), old);
}

BOOL CKorvixControlScrollBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixControlScrollBar::OnSize(UINT type, int cx, int cy) {
  CScrollBar::OnSize(type, cx, cy);
  m_nLength = IsVertical() ? cy : cx;
}

// ---- mouse -------------------------------------------------------------------------------------

void CKorvixControlScrollBar::SendScroll(UINT code, int position) {
  CWnd* parent = GetParent();
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

void CKorvixControlScrollBar::StopRepeat() {
  KillTimer(kFirstRepeatTimer);
  KillTimer(kRepeatTimer);
  m_bRepeating = FALSE;
}

void CKorvixControlScrollBar::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  const int part = static_cast<int>(HitTest(point));
  if (part == ePartThumb) {
    m_bDragging = TRUE;
    m_ptDrag = point;
    m_si.nTrackPos = m_nDragStartPos = m_si.nPos;
    Invalidate(FALSE);
    return;
  }
  if (part == ePartNone) return;
  m_nPressedPart = part;
  SendScroll(static_cast<UINT>(part), 0);
  SetTimer(kFirstRepeatTimer, 500);
  m_bPressedOutside = FALSE;
  if (part == ePartFirstArrow || part == ePartSecondArrow) DrawArrow(static_cast<UINT>(part), 2);
}

void CKorvixControlScrollBar::Repeat() {
  if (m_bPressedOutside) return;
  switch (m_nPressedPart) {
    case ePartFirstArrow:
    case ePartSecondArrow: {
      // An arrow repeats until its end of the range.
      const bool first = m_nPressedPart == ePartFirstArrow;
      if (m_si.nPos == (first ? m_si.nMin : m_si.nMax)) {
        StopRepeat();
        return;
      }
      SendScroll(first ? SB_LINEUP : SB_LINEDOWN, 0);
      break;
    }
    case ePartTrackBefore:
    case ePartTrackAfter: {
      CPoint cursor;
      ::GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      if (CRect(GetRect(ePartThumb)).PtInRect(cursor)) {
        StopRepeat();
        return;
      }
      SendScroll(static_cast<UINT>(m_nPressedPart), 0);
      break;
    }
    default:
      break;
  }
}

void CKorvixControlScrollBar::OnTimer(UINT_PTR id) {
  if (id == kFirstRepeatTimer) {
    KillTimer(kFirstRepeatTimer);
    m_bRepeating = TRUE;
    SetTimer(kRepeatTimer, 100);
    Repeat();
  } else if (id == kRepeatTimer) {
    Repeat();
  }
}

void CKorvixControlScrollBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bMouseTracked) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 1};
    m_bMouseTracked = ::TrackMouseEvent(&track);
  }
  if (m_bDragging) {
    const SThumbLayout l = Layout();
    const int free = l.interior - l.thumb;
    const int d = KorvixScrollGeometry::AlongOf(point, !IsVertical()) - KorvixScrollGeometry::AlongOf(m_ptDrag, !IsVertical());
    const int scrollable = m_si.nMax - m_si.nMin - static_cast<int>(m_si.nPage) + 1;
    int position = m_nDragStartPos + (free == 0 ? 0 : static_cast<int>(static_cast<long long>(scrollable) * d / free));
    position = std::max(m_si.nMin, std::min(position, scrollable));
    if (position != m_si.nTrackPos) {
      m_si.nTrackPos = position;
      Invalidate(FALSE);
      UpdateWindow();
      SendScroll(SB_THUMBTRACK, position);
    }
    return;
  }
  if (m_nPressedPart != ePartNone) {
    const bool inside = CRect(GetRect(static_cast<UINT>(m_nPressedPart))).PtInRect(point) != FALSE;
    if (m_bPressedOutside != !inside) {
      m_bPressedOutside = !inside;
      if (m_nPressedPart == ePartFirstArrow || m_nPressedPart == ePartSecondArrow)
        DrawArrow(static_cast<UINT>(m_nPressedPart), inside ? 2 : 0);
    }
    return;
  }
  CRect client;
  GetClientRect(&client);
  const int hot = client.PtInRect(point) ? static_cast<int>(HitTest(point)) : ePartNone;
  if (hot != m_nHotPart) {
    m_nHotPart = hot;
    Invalidate(FALSE);
  }
}

void CKorvixControlScrollBar::OnMouseLeave() {
  m_bMouseTracked = FALSE;
  OnMouseMove(0, CPoint(-10000, -10000));
}

void CKorvixControlScrollBar::OnLButtonUp(UINT, CPoint) {
  ::ReleaseCapture();
  if (m_bDragging) {
    m_bDragging = FALSE;
    SendScroll(SB_THUMBPOSITION, m_si.nTrackPos);
    m_si.nTrackPos = -1;
    Invalidate(FALSE);
    return;
  }
  if (m_nPressedPart != ePartNone) {
    StopRepeat();
    if (m_nPressedPart == ePartFirstArrow || m_nPressedPart == ePartSecondArrow)
      DrawArrow(static_cast<UINT>(m_nPressedPart), 0);
    m_nPressedPart = ePartNone;
  }
}

LRESULT CKorvixControlScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SBM_SETSCROLLINFO) {
    const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
    if (info) {
      if (info->fMask & SIF_PAGE) m_si.nPage = info->nPage;
      if (info->fMask & SIF_POS) m_si.nPos = info->nPos;
      if (info->fMask & SIF_RANGE) m_si.nMin = info->nMin, m_si.nMax = info->nMax;
    }
    if (wParam && ::IsWindow(m_hWnd)) {
      Invalidate(FALSE);
      UpdateWindow();
    }
    return 1;
  }
  if (message == SBM_GETSCROLLINFO) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    if (info) {
      if (info->fMask & SIF_PAGE) info->nPage = m_si.nPage;
      if (info->fMask & SIF_POS) info->nPos = m_si.nPos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = m_si.nTrackPos;
      if (info->fMask & SIF_RANGE) info->nMin = m_si.nMin, info->nMax = m_si.nMax;
    }
    return 1;
  }
  if (message == WM_LBUTTONDBLCLK) return 1;
  return CScrollBar::WindowProc(message, wParam, lParam);
}
