#include "CKorvixSkinScrollBar.h"

#include <cstdlib>

#include "KorvixResources.h"
#include "KorvixScrollGeometry.h"
#include "platform/Cursor.h"
#include "platform/Exceptions.h"
#include "platform/Image.h"
#include "platform/Messages.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNCREATE(CKorvixSkinScrollBar, CScrollBar)

int CKorvixSkinScrollBar::s_nRefCounter = 0;
CDC** CKorvixSkinScrollBar::s_pdcMemPtrArr = nullptr;
CSize* CKorvixSkinScrollBar::s_psizeArrBitmap = nullptr;

namespace {

const char kSkinScrollClass[] = "KorvixSkinScroll";
// Strip index (orientation and state) -> bitmap resource.
const unsigned kSkinStripResources[CKorvixSkinScrollBar::kStripCount] = {1006, 1003, 1004, 1005,
                                                                          1010, 1007, 1008, 1009};
// The bitmaps selected into the shared strip DCs, freed with them.
HBITMAP g_skinStripBitmaps[CKorvixSkinScrollBar::kStripCount] = {};

// Pieces along a strip: offset and length.
struct SkinStripPiece {
  int offset;
  int length;
};
const SkinStripPiece kSkinFirstArrow{0, 17}, kSkinSecondArrow{61, 17}, kSkinPageUp{17, 10}, kSkinPageDown{51, 10},
    kSkinThumb{27, 24};

int SkinNearest(double x) { return KorvixScrollGeometry::Nearest(x); }

}  // namespace

CKorvixSkinScrollBar::CKorvixSkinScrollBar() {
  ++s_nRefCounter;
  if (s_pdcMemPtrArr) return;
  s_pdcMemPtrArr = new CDC*[kStripCount]();
  s_psizeArrBitmap = new CSize[kStripCount];
  for (int i = 0; i < kStripCount; ++i) {
    HBITMAP bitmap = Platform::LoadBitmapFile(KorvixResources::BitmapPath(kSkinStripResources[i]));
    if (!bitmap) continue;  // the slot stays empty: areas drawn from it copy nothing
    BITMAP info{};
    ::GetObject(bitmap, sizeof(info), &info);
    auto* dc = new CDC;
    dc->CreateCompatibleDC(nullptr);
    ::SelectObject(dc->GetSafeHdc(), bitmap);
    g_skinStripBitmaps[i] = bitmap;
    s_pdcMemPtrArr[i] = dc;
    s_psizeArrBitmap[i] = CSize(info.bmWidth, info.bmHeight);
  }
}

CKorvixSkinScrollBar::~CKorvixSkinScrollBar() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  if (--s_nRefCounter >= 1 || !s_pdcMemPtrArr) return;
  for (int i = 0; i < kStripCount; ++i) {
    if (s_pdcMemPtrArr[i]) {
      s_pdcMemPtrArr[i]->DeleteDC();
      delete s_pdcMemPtrArr[i];
    }
    if (g_skinStripBitmaps[i]) ::DeleteObject(g_skinStripBitmaps[i]);
    g_skinStripBitmaps[i] = nullptr;
  }
  delete[] s_pdcMemPtrArr;
  delete[] s_psizeArrBitmap;
  s_pdcMemPtrArr = nullptr;
  s_psizeArrBitmap = nullptr;
}

BOOL CKorvixSkinScrollBar::RegisterWindowClass() {
  WNDCLASS existing{};
  if (::GetClassInfo(AfxGetInstanceHandle(), kSkinScrollClass, &existing)) return TRUE;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kSkinScrollClass;
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  return TRUE;
}

BOOL CKorvixSkinScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!RegisterWindowClass()) return FALSE;
  m_bHorizontal = (dwStyle & SBS_VERT) == 0;
  m_bEnabled = (dwStyle & WS_DISABLED) == 0;
  m_pNotifyWnd = pParentWnd;
  if (!CWnd::Create(kSkinScrollClass, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  RecalcRects();
  return TRUE;
}

BOOL CKorvixSkinScrollBar::CreateFromExisting(CWnd* pParentWnd, UINT nID, BOOL bUseDefaultWH) {
  if (!pParentWnd || !::IsWindow(pParentWnd->m_hWnd)) return FALSE;
  HWND old = ::GetDlgItem(pParentWnd->m_hWnd, static_cast<int>(nID));
  if (!old) return FALSE;
  const DWORD style = static_cast<DWORD>(::GetWindowLong(old, GWL_STYLE));
  CRect rect;
  ::GetWindowRect(old, &rect);
  pParentWnd->ScreenToClient(&rect);
  if (bUseDefaultWH) {
    if (style & SBS_VERT)
      rect.right = rect.left + ::GetSystemMetrics(SM_CXVSCROLL);
    else
      rect.bottom = rect.top + ::GetSystemMetrics(SM_CYHSCROLL);
  }
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::SendMessage(old, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (!Create(style, rect, pParentWnd, 0)) return FALSE;
  ::SetWindowPos(m_hWnd, old, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  ::DestroyWindow(old);
  SetDlgCtrlID(static_cast<int>(nID));
  info.fMask = SIF_ALL;
  SetScrollInfo(&info, TRUE);
  return TRUE;
}

CRect CKorvixSkinScrollBar::GetAreaRect(tagXSB_EAREA area) const {
  switch (area) {
    case XSB_AREA_LINEUP: return m_rcLineUp;
    case XSB_AREA_LINEDOWN: return m_rcLineDown;
    case XSB_AREA_PAGEUP: return m_rcPageUp;
    case XSB_AREA_PAGEDOWN: return m_rcPageDown;
    case XSB_AREA_THUMB: return m_rcThumb;
    default: return CRect();
  }
}

// ---- state -------------------------------------------------------------------------------------

void CKorvixSkinScrollBar::NormaliseState() {
  if (m_nMax < m_nMin) m_nMax = m_nMin;
  const unsigned range = static_cast<unsigned>(std::abs(m_nMax - m_nMin)) + 1u;
  if (m_nPage > range) m_nPage = range;
  m_nMaxPos = m_nPage == 0 ? m_nMax : m_nMax - static_cast<int>(m_nPage) + 1;
  if (m_nPos < m_nMin)
    m_nPos = m_nMin;
  else if (m_nPos > m_nMaxPos)
    m_nPos = m_nMaxPos;
}

void CKorvixSkinScrollBar::ReenableAfterAutoDisable() {
  if (m_bAutoDisabled && !IsWindowEnabled()) {
    m_bAutoDisabled = FALSE;
    EnableWindow(TRUE);
  }
}

LRESULT CKorvixSkinScrollBar::OnSetScrollInfo(WPARAM redraw, SCROLLINFO* info) {
  if (!info || info->cbSize != sizeof(SCROLLINFO)) return 0;
  if (info->fMask & SIF_PAGE) m_nPage = info->nPage;
  if (info->fMask & SIF_RANGE) m_nMin = info->nMin, m_nMax = info->nMax;
  if (info->fMask & SIF_POS) m_nPos = info->nPos;
  if (info->fMask & SIF_DISABLENOSCROLL) {
    const bool canScroll = static_cast<int>(m_nPage) < m_nMax - m_nMin;
    m_bAutoDisabled = !canScroll;
    EnableWindow(canScroll);
  }
  NormaliseState();
  RecalcRects();
  if (redraw && !m_pParentCtrl) Invalidate();
  return m_nPos;
}

LRESULT CKorvixSkinScrollBar::OnGetScrollBarInfo(SCROLLBARINFO* info) {
  if (!info || info->cbSize != sizeof(SCROLLBARINFO)) return 0;
  CRect screen = m_rcClient;
  ClientToScreen(&screen);
  info->rcScrollBar = screen;
  info->dxyLineButton = m_bHorizontal ? m_rcLineUp.Width() : m_rcLineUp.Height();
  info->xyThumbTop = m_bHorizontal ? m_rcThumb.left : m_rcThumb.top;
  info->xyThumbBottom = m_bHorizontal ? m_rcThumb.right : m_rcThumb.bottom;
  const DWORD base = m_bEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE;
  for (auto& state : info->rgstate) state = base;
  if (m_ePressedArea == XSB_AREA_LINEUP) info->rgstate[1] |= STATE_SYSTEM_PRESSED;
  if (m_ePressedArea == XSB_AREA_LINEDOWN) info->rgstate[5] |= STATE_SYSTEM_PRESSED;
  const struct {
    int slot;
    const CRect* rect;
    tagXSB_EAREA area;
  } middle[] = {{2, &m_rcPageUp, XSB_AREA_PAGEUP}, {3, &m_rcThumb, XSB_AREA_THUMB}, {4, &m_rcPageDown, XSB_AREA_PAGEDOWN}};
  for (const auto& m : middle) {
    if (m.rect->IsRectEmpty()) info->rgstate[m.slot] |= STATE_SYSTEM_INVISIBLE;
    if (m_ePressedArea == m.area) info->rgstate[m.slot] |= STATE_SYSTEM_PRESSED;
  }
  return 1;
}

// ---- geometry ----------------------------------------------------------------------------------

UINT CKorvixSkinScrollBar::GetCXYarrow() const {
  if (m_nArrowSize) return static_cast<UINT>(m_nArrowSize);
  return static_cast<UINT>(m_bHorizontal ? m_rcClient.Height() : m_rcClient.Width());
}

BOOL CKorvixSkinScrollBar::CalcThumb(int nInterior, int& nThumbPos, int& nThumbSize) {
  const unsigned range = static_cast<unsigned>(std::abs(m_nMax - m_nMin)) + 1u;
  if (range == 0 || nInterior <= m_nMinThumb || !m_bEnabled) return FALSE;
  m_dPixelsPerUnit = static_cast<double>(nInterior) / static_cast<double>(range);
  nThumbPos = SkinNearest((m_nPos - m_nMin) * m_dPixelsPerUnit);
  nThumbSize = SkinNearest(static_cast<double>(m_nPage) * m_dPixelsPerUnit);
  if (nThumbSize < m_nMinThumb) {
    const int grow = m_nMinThumb - nThumbSize;
    nThumbSize = m_nMinThumb;
    nThumbPos -= SkinNearest(static_cast<double>(nThumbPos) * grow / nInterior);
  }
  if (nThumbPos > nInterior - nThumbSize) nThumbPos = nInterior - nThumbSize;
  if (nThumbPos < 0) nThumbPos = 0;
  if (nThumbPos + nThumbSize > nInterior) nThumbSize = nInterior - nThumbPos;
  return TRUE;
}

void CKorvixSkinScrollBar::RecalcRects() {
  if (!::IsWindow(m_hWnd)) return;
  namespace G = KorvixScrollGeometry;
  GetClientRect(&m_rcClient);
  m_rcThumb.SetRectEmpty();
  const int length = G::LengthOf(m_rcClient, m_bHorizontal);
  const int arrow = G::ArrowLength(length, m_nArrowSize ? m_nArrowSize : G::ThicknessOf(m_rcClient, m_bHorizontal));
  m_rcLineUp = G::Span(m_rcClient, m_bHorizontal, 0, arrow);
  m_rcLineDown = G::Span(m_rcClient, m_bHorizontal, length - arrow, length);
  int pos = 0, size = 0;
  if (CalcThumb(length - 2 * arrow, pos, size)) {
    m_rcThumb = G::Span(m_rcClient, m_bHorizontal, arrow + pos, arrow + pos + size);
    m_rcPageUp = G::Span(m_rcClient, m_bHorizontal, arrow, arrow + pos);
    m_rcPageDown = G::Span(m_rcClient, m_bHorizontal, arrow + pos + size, length - arrow);
  } else {
    m_rcPageUp = G::Span(m_rcClient, m_bHorizontal, arrow, length - arrow);
    m_rcPageDown.SetRectEmpty();
  }
}

BOOL CKorvixSkinScrollBar::RecalcRectsThumbTrack(CPoint point) {
  namespace G = KorvixScrollGeometry;
  const int arrowEnd = m_bHorizontal ? m_rcLineUp.right : m_rcLineUp.bottom;
  const int secondStart = m_bHorizontal ? m_rcLineDown.left : m_rcLineDown.top;
  const int size = G::LengthOf(m_rcThumb, m_bHorizontal);
  const int oldStart = m_bHorizontal ? m_rcThumb.left : m_rcThumb.top;
  int start = G::AlongOf(point, m_bHorizontal) - m_nDragOffset;
  if (start > secondStart - size) start = secondStart - size;
  if (start < arrowEnd) start = arrowEnd;
  if (start == oldStart) return FALSE;
  const int origin = m_bHorizontal ? m_rcClient.left : m_rcClient.top;
  m_rcThumb = G::Span(m_rcClient, m_bHorizontal, start - origin, start - origin + size);
  m_rcPageUp = G::Span(m_rcClient, m_bHorizontal, arrowEnd - origin, start - origin);
  m_rcPageDown = G::Span(m_rcClient, m_bHorizontal, start - origin + size, secondStart - origin);
  return TRUE;
}

tagXSB_EAREA CKorvixSkinScrollBar::GetAreaFromPoint(CPoint point) const {
  if (!m_rcClient.PtInRect(point)) return XSB_AREA_NONE;
  if (m_rcThumb.PtInRect(point)) return XSB_AREA_THUMB;
  if (m_rcLineUp.PtInRect(point)) return XSB_AREA_LINEUP;
  if (m_rcLineDown.PtInRect(point)) return XSB_AREA_LINEDOWN;
  if (m_rcPageUp.PtInRect(point)) return XSB_AREA_PAGEUP;
  if (m_rcPageDown.PtInRect(point)) return XSB_AREA_PAGEDOWN;
  return XSB_AREA_NONE;
}

const CRect* CKorvixSkinScrollBar::GetUIelementDrawState(tagXSB_EAREA area, tagXSB_EDRAWELEM& state) const {
  const CRect* rect = nullptr;
  switch (area) {
    case XSB_AREA_LINEUP: rect = &m_rcLineUp; break;
    case XSB_AREA_LINEDOWN: rect = &m_rcLineDown; break;
    case XSB_AREA_PAGEUP: rect = &m_rcPageUp; break;
    case XSB_AREA_PAGEDOWN: rect = &m_rcPageDown; break;
    case XSB_AREA_THUMB: rect = &m_rcThumb; break;
    default: return nullptr;
  }
  if (!m_bEnabled)
    state = XSB_DRAW_DISABLED;
  else if (area == m_ePressedArea)
    state = XSB_DRAW_PRESSED;
  else if (area == m_eHotArea)
    state = XSB_DRAW_HOT;
  else
    state = XSB_DRAW_NORMAL;
  return rect;
}

// ---- painting ----------------------------------------------------------------------------------

void CKorvixSkinScrollBar::UpdateScrollBarPos() {
  if (!m_pParentCtrl || !::IsWindow(m_pParentCtrl->m_hWnd)) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_pParentCtrl->m_hWnd, m_bHorizontal ? SB_HORZ : SB_VERT, &info)) return;
  info.fMask = SIF_ALL;
  SetScrollInfo(&info, TRUE);
}

void CKorvixSkinScrollBar::DrawArea(CDC& dc, tagXSB_EAREA area) {
  tagXSB_EDRAWELEM state = XSB_DRAW_NONE;
  const CRect* rect = GetUIelementDrawState(area, state);
  if (!rect || state == XSB_DRAW_NONE || rect->IsRectEmpty()) return;
  int strip = 0;
  switch (state) {
    case XSB_DRAW_HOT: strip = 1; break;
    case XSB_DRAW_PRESSED: strip = 2; break;
    case XSB_DRAW_DISABLED: strip = 3; break;
    default: strip = 0; break;
  }
  if (!m_bHorizontal) strip += 4;
  CDC* source = s_pdcMemPtrArr ? s_pdcMemPtrArr[strip] : nullptr;
  if (!source) return;
  const bool h = m_bHorizontal != FALSE;
  const int thickness = KorvixScrollGeometry::ThicknessOf(*rect, h);
  const int length = KorvixScrollGeometry::LengthOf(*rect, h);
  const int start = h ? rect->left : rect->top;
  const int across = h ? rect->top : rect->left;
  // One copy of `count` pixels along the strip from `from` to `at` along the bar.
  auto copy = [&](int at, int count, int from, int fromCount) {
    if (count <= 0) return;
    if (h)
      dc.StretchBlt(at, across, count, thickness, source, from, 0, fromCount, 17, SRCCOPY);
    else
      dc.StretchBlt(across, at, thickness, count, source, 0, from, 17, fromCount, SRCCOPY);
  };
  // Fills `count` pixels along the bar with 1:1 copies of at most `piece` pixels.
  auto tile = [&](int at, int count, int from, int piece) {
    for (int done = 0; done < count; done += piece) {
      const int n = count - done < piece ? count - done : piece;
      copy(at + done, n, from, n);
    }
  };
  switch (area) {
    case XSB_AREA_LINEUP: copy(start, length, kSkinFirstArrow.offset, kSkinFirstArrow.length); break;
    case XSB_AREA_LINEDOWN: copy(start, length, kSkinSecondArrow.offset, kSkinSecondArrow.length); break;
    case XSB_AREA_PAGEUP: tile(start, length, kSkinPageUp.offset, kSkinPageUp.length); break;
    case XSB_AREA_PAGEDOWN: tile(start, length, kSkinPageDown.offset, kSkinPageDown.length); break;
    case XSB_AREA_THUMB: {
      int firstCap = 4, secondCap = 4;
      if (length / 2 < 4) firstCap = length / 2, secondCap = length - length / 2;
      const int grip = (length / 2 - 4 >= firstCap && m_bShowGrip) ? 8 : 0;
      const int fill = length - firstCap - secondCap - grip;
      const int firstFill = grip ? fill / 2 : (fill > 0 ? fill : 0);
      const int secondFill = grip ? fill - firstFill : 0;
      const int base = kSkinThumb.offset;
      int at = start;
      copy(at, firstCap, base, firstCap);
      at += firstCap;
      tile(at, firstFill, base + 4, 4);
      at += firstFill;
      copy(at, grip, base + 8, grip);
      at += grip;
      tile(at, secondFill, base + 16, 4);
      at += secondFill;
      copy(at, secondCap, base + 20, secondCap);
      break;
    }
    default:
      break;
  }
}

void CKorvixSkinScrollBar::DrawScrollBar(CDC* pDC) {
  UpdateScrollBarPos();
  if (!pDC) return;
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(pDC, m_rcClient.Width(), m_rcClient.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  for (tagXSB_EAREA area : {XSB_AREA_LINEUP, XSB_AREA_LINEDOWN, XSB_AREA_PAGEUP, XSB_AREA_PAGEDOWN, XSB_AREA_THUMB})
    DrawArea(memory, area);
  pDC->BitBlt(0, 0, m_rcClient.Width(), m_rcClient.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

// ---- messages ----------------------------------------------------------------------------------

void CKorvixSkinScrollBar::SendScrollMsg(WORD nSBCode, WORD nPos) {
  if (!m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->m_hWnd)) return;
  m_pNotifyWnd->SendMessage(m_bHorizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nSBCode, nPos),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void CKorvixSkinScrollBar::StopLineTimers() {
  KillTimer(kLineUpTimer);
  KillTimer(kLineDownTimer);
}

void CKorvixSkinScrollBar::OnButtonDown(CPoint point) {
  SetCapture();
  if (GetStyle() & WS_TABSTOP) SetFocus();
  m_ePressedArea = GetAreaFromPoint(point);
  WORD code = 0xFFFF;
  switch (m_ePressedArea) {
    case XSB_AREA_LINEUP: code = SB_LINEUP; break;
    case XSB_AREA_LINEDOWN: code = SB_LINEDOWN; break;
    case XSB_AREA_PAGEUP: code = SB_PAGEUP; break;
    case XSB_AREA_PAGEDOWN: code = SB_PAGEDOWN; break;
    case XSB_AREA_THUMB:
      m_nDragOffset = KorvixScrollGeometry::AlongOf(point, m_bHorizontal) - (m_bHorizontal ? m_rcThumb.left : m_rcThumb.top);
      break;
    default: break;
  }
  if (code != 0xFFFF) {
    SendScrollMsg(code);
    m_bEndScrollPending = TRUE;
    StopLineTimers();
    if (m_ePressedArea == XSB_AREA_LINEUP) SetTimer(kLineUpTimer, 100);
    if (m_ePressedArea == XSB_AREA_LINEDOWN) SetTimer(kLineDownTimer, 100);
  }
  Invalidate();
}

void CKorvixSkinScrollBar::OnButtonUp() {
  StopLineTimers();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_ePressedArea = XSB_AREA_NONE;
  if (m_bThumbTracking) {
    SendScrollMsg(SB_THUMBPOSITION, static_cast<WORD>(m_nTrackPos));
    m_bThumbTracking = FALSE;
    RecalcRects();
  }
  if (m_bEndScrollPending) {
    SendScrollMsg(SB_ENDSCROLL);
    m_bEndScrollPending = FALSE;
  }
  Invalidate();
}

void CKorvixSkinScrollBar::OnMove(CPoint point) {
  if (!m_bMouseTracked) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    m_bMouseTracked = ::TrackMouseEvent(&track);
  }
  const tagXSB_EAREA hot = GetAreaFromPoint(point);
  const bool hotChanged = hot != m_eHotArea;
  m_eHotArea = hot;
  if (m_ePressedArea == XSB_AREA_THUMB && m_dPixelsPerUnit > 0) {
    const bool first = !m_bThumbTracking;
    m_bThumbTracking = TRUE;
    const int arrowEnd = m_bHorizontal ? m_rcLineUp.right : m_rcLineUp.bottom;
    const int offset = KorvixScrollGeometry::AlongOf(point, m_bHorizontal) - m_nDragOffset - arrowEnd;
    int position = m_nMin + SkinNearest(offset / m_dPixelsPerUnit);
    if (position < m_nMin) position = m_nMin;
    if (position > m_nMaxPos) position = m_nMaxPos;
    if (first || position != m_nTrackPos) {
      m_nTrackPos = position;
      SendScrollMsg(SB_THUMBTRACK, static_cast<WORD>(position));
      m_bEndScrollPending = TRUE;
    }
    if (RecalcRectsThumbTrack(point)) Invalidate();
  }
  if (hotChanged) Invalidate();
}

LRESULT CKorvixSkinScrollBar::OnWheel(short delta) {
  if (m_bHorizontal) return 1;
  if (delta > -120 && delta < 120) return 0;
  const WORD code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = std::abs(delta) / 120; i > 0; --i) SendScrollMsg(code);
  SendScrollMsg(SB_ENDSCROLL);
  return 0;
}

void CKorvixSkinScrollBar::OnKey(UINT key) {
  WORD code = 0xFFFF;
  switch (key) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
  }
  SendScrollMsg(code);
  m_bEndScrollPending = TRUE;
}

LRESULT CKorvixSkinScrollBar::OnGetDlgCode(LRESULT base, const MSG* msg) const {
  const bool tabStop = (GetStyle() & WS_TABSTOP) != 0;
  if (msg) {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam != VK_TAB) {
      const UINT key = static_cast<UINT>(msg->wParam);
      const bool own = m_bHorizontal ? (key == VK_LEFT || key == VK_RIGHT) : (key == VK_UP || key == VK_DOWN);
      if (tabStop || own) base |= DLGC_WANTMESSAGE;
    }
    return base;
  }
  return base | (tabStop ? DLGC_WANTTAB : DLGC_STATIC);
}

void CKorvixSkinScrollBar::OnScrollCommand(UINT id) {
  WORD code = 0xFFFF;
  switch (id) {
    case 4096: code = SB_LINEUP; break;
    case 4097: code = SB_LINEDOWN; break;
    case 4098: code = SB_PAGEUP; break;
    case 4099: code = SB_PAGEDOWN; break;
    case 4102: code = SB_TOP; break;
    case 4103: code = SB_BOTTOM; break;
    case 4100: {
      const int arrowEnd = m_bHorizontal ? m_rcLineUp.right : m_rcLineUp.bottom;
      int offset = KorvixScrollGeometry::AlongOf(m_ptMenu, m_bHorizontal) - arrowEnd;
      if (offset < 0) offset = 0;
      if (m_rcThumb.IsRectEmpty() || m_dPixelsPerUnit <= 0) return;
      int position = m_nMin + SkinNearest(offset / m_dPixelsPerUnit);
      if (position < m_nMin) position = m_nMin;
      if (position > m_nMaxPos) position = m_nMaxPos;
      m_nTrackPos = position;
      SendScrollMsg(SB_THUMBPOSITION, static_cast<WORD>(position));
      SendScrollMsg(SB_ENDSCROLL);
      return;
    }
    default: return;
  }
  SendScrollMsg(code);
  SendScrollMsg(SB_ENDSCROLL);
}

LRESULT CKorvixSkinScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETPOS: {
      const int old = m_nPos;
      m_nPos = static_cast<int>(wParam);
      if (m_nPos < m_nMin) m_nPos = m_nMin;
      else if (m_nPos > m_nMaxPos) m_nPos = m_nMaxPos;
      ReenableAfterAutoDisable();
      RecalcRects();
      if (lParam) Invalidate();
      return old;
    }
    case SBM_GETPOS:
      return m_nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = m_nPos;
      m_nMin = static_cast<int>(wParam);
      m_nMax = static_cast<int>(lParam);
      NormaliseState();
      ReenableAfterAutoDisable();
      RecalcRects();
      if (message == SBM_SETRANGEREDRAW) Invalidate();
      return m_nPos != old ? old : 0;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = m_nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = m_nMax;
      return 0;
    case SBM_SETSCROLLINFO:
      return OnSetScrollInfo(wParam, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info || info->cbSize != sizeof(SCROLLINFO)) return 0;
      info->nMin = m_nMin, info->nMax = m_nMax, info->nPage = m_nPage, info->nPos = m_nPos;
      info->nTrackPos = m_nTrackPos;
      return 1;
    }
    case SBM_ENABLE_ARROWS:
      EnableWindow((wParam & 3) == 0);
      return 1;
    case SBM_GETSCROLLBARINFO:
      return OnGetScrollBarInfo(reinterpret_cast<SCROLLBARINFO*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(m_hWnd, &paint);
      DrawScrollBar(CDC::FromHandle(dc));
      ::EndPaint(m_hWnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      RecalcRects();
      return result;
    }
    case WM_ENABLE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_bEnabled = wParam != 0;
      RecalcRects();
      Invalidate();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_bFocused = message == WM_SETFOCUS;
      m_bShowGrip = !m_bFocused;
      Invalidate();
      return result;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
      OnButtonUp();
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_CANCELMODE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (m_ePressedArea != XSB_AREA_NONE) OnButtonUp();
      return result;
    }
    case WM_MOUSEMOVE:
      OnMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSELEAVE:
      m_bMouseTracked = FALSE;
      m_eHotArea = XSB_AREA_NONE;
      Invalidate();
      return 0;
    case WM_MOUSEWHEEL:
      return OnWheel(static_cast<short>(HIWORD(wParam)));
    case WM_TIMER:
      if (wParam == kLineUpTimer) SendScrollMsg(SB_LINEUP);
      if (wParam == kLineDownTimer) SendScrollMsg(SB_LINEDOWN);
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
      OnKey(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYUP:
      if (m_bEndScrollPending) {
        SendScrollMsg(SB_ENDSCROLL);
        m_bEndScrollPending = FALSE;
      }
      return 0;
    case WM_GETDLGCODE:
      return OnGetDlgCode(CWnd::WindowProc(message, wParam, lParam), reinterpret_cast<const MSG*>(lParam));
    case WM_COMMAND:
      if (LOWORD(wParam) >= 4096 && LOWORD(wParam) <= 4103) {
        OnScrollCommand(LOWORD(wParam));
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
