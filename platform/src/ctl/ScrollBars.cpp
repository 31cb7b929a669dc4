// Scroll bars: a window's own bars (kept here by window, drawn in its non-client area) and the
// scroll bar control, with one tracker for the mouse protocol of both: a press on an arrow or a
// page area sends the line or page code at once and again while the button stays down (after a
// delay, then quickly), a press on the thumb sends SB_THUMBTRACK as it moves and
// SB_THUMBPOSITION where it is let go; every press ends with SB_ENDSCROLL. The bar never moves
// its position itself: the owner answers with SetScrollPos / SetScrollInfo.
#include <algorithm>
#include <map>
#include <mutex>

#include "ctl/ControlCore.h"
#include "platform/Controls.h"

namespace Platform::Ctl {

namespace {

constexpr UINT_PTR kScrollRepeatTimer = 0xFFFF5C01u;
constexpr UINT kScrollFirstDelayMs = 400;
constexpr UINT kScrollRepeatMs = 50;

struct BarState {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  bool enabled = true;
  ScrollPart pressed = kPartNone;
};

struct WindowBars {
  BarState horz, vert;
};

std::mutex& BarsMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::map<HWND, WindowBars>& BarsMap() {
  static auto* map = new std::map<HWND, WindowBars>;
  return *map;
}

void ForgetWindowBars(HWND hwnd, void*) {
  std::lock_guard lock(BarsMutex());
  BarsMap().erase(hwnd);
}

BarState& WindowBar(HWND hwnd, int bar) {
  static const int hooked = Platform::AddWindowDestroyedCallback(ForgetWindowBars, nullptr);
  (void)hooked;
  std::lock_guard lock(BarsMutex());
  WindowBars& bars = BarsMap()[hwnd];
  return bar == SB_VERT ? bars.vert : bars.horz;
}

class ScrollBarControl;
BarState* StateOf(HWND hwnd, int bar);
bool FillScrollBarInfo(HWND hwnd, int bar, SCROLLBARINFO* out);

POINT ClientOriginInWindow(HWND hwnd) {
  POINT p{0, 0};
  ClientToScreen(hwnd, &p);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return POINT{p.x - wr.left, p.y - wr.top};
}

// The bar's rectangle in the coordinates its layout uses (window coordinates for a window's bars).
RECT BarRect(HWND hwnd, int bar) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (bar == SB_CTL) return client;
  const POINT o = ClientOriginInWindow(hwnd);
  if (bar == SB_VERT) {
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const int left = (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) ? o.x - width : o.x + client.right;
    return RECT{left, o.y, left + width, o.y + client.bottom};
  }
  return RECT{o.x, o.y + client.bottom, o.x + client.right, o.y + client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

bool BarVertical(HWND hwnd, int bar) {
  if (bar == SB_CTL) return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
  return bar == SB_VERT;
}

ScrollLayout LayoutOf(HWND hwnd, int bar) {
  BarState* s = StateOf(hwnd, bar);
  SCROLLINFO info = s ? s->info : SCROLLINFO{};
  return LayoutScrollBar(BarRect(hwnd, bar), BarVertical(hwnd, bar), info, s && s->enabled && IsWindowEnabled(hwnd));
}

void SendScrollCode(HWND hwnd, int bar, UINT code, int pos) {
  const bool vertical = BarVertical(hwnd, bar);
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
  if (bar == SB_CTL) {
    if (HWND parent = GetParent(hwnd)) SendMessage(parent, message, wParam, reinterpret_cast<LPARAM>(hwnd));
  } else {
    SendMessage(hwnd, message, wParam, 0);
  }
}

void RedrawBar(HWND hwnd, int bar) {
  if (bar == SB_CTL)
    InvalidateRect(hwnd, nullptr, TRUE);
  else
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// One press at a time on a thread, as the mouse allows.
struct ScrollTracking {
  bool active = false;
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  ScrollPart part = kPartNone;
  int grab = 0;   // pointer offset within the thumb
  POINT point{};  // layout coordinates
};
thread_local ScrollTracking t_scrollTrack;

UINT CodeOf(ScrollPart part) {
  switch (part) {
    case kPartLineUp: return SB_LINEUP;
    case kPartLineDown: return SB_LINEDOWN;
    case kPartPageUp: return SB_PAGEUP;
    case kPartPageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

void StartTracking(HWND hwnd, int bar, POINT p) {
  BarState* s = StateOf(hwnd, bar);
  if (!s || !s->enabled || !IsWindowEnabled(hwnd)) return;
  const ScrollLayout layout = LayoutOf(hwnd, bar);
  const ScrollPart part = HitScrollBar(layout, p);
  if (part == kPartNone) return;
  auto& t = t_scrollTrack;
  t = ScrollTracking{true, hwnd, bar, part, 0, p};
  s->pressed = part;
  SetCapture(hwnd);
  if (part == kPartThumb) {
    t.grab = (layout.vertical ? p.y - layout.thumb.top : p.x - layout.thumb.left);
    s->info.nTrackPos = s->info.nPos;
  } else {
    SendScrollCode(hwnd, bar, CodeOf(part), 0);
    if (IsWindow(hwnd)) SetTimer(hwnd, kScrollRepeatTimer, kScrollFirstDelayMs, nullptr);
  }
  if (IsWindow(hwnd)) RedrawBar(hwnd, bar);
}

void TrackMove(POINT p) {
  auto& t = t_scrollTrack;
  t.point = p;
  if (t.part != kPartThumb) return;
  BarState* s = StateOf(t.hwnd, t.bar);
  if (!s) return;
  const ScrollLayout layout = LayoutOf(t.hwnd, t.bar);
  const int start = (layout.vertical ? p.y - layout.bar.top : p.x - layout.bar.left) - t.grab - layout.trackStart;
  const int pos = ScrollPosFromThumb(layout, s->info, start);
  if (pos == s->info.nTrackPos) return;
  s->info.nTrackPos = pos;
  SendScrollCode(t.hwnd, t.bar, SB_THUMBTRACK, pos);
}

void TrackRepeat() {
  auto& t = t_scrollTrack;
  if (t.part == kPartThumb || t.part == kPartNone) return;
  // A page press repeats only while the pointer stays on that side of the thumb.
  if (t.part == kPartPageUp || t.part == kPartPageDown) {
    const ScrollPart now = HitScrollBar(LayoutOf(t.hwnd, t.bar), t.point);
    if (now != t.part) return;
  }
  SendScrollCode(t.hwnd, t.bar, CodeOf(t.part), 0);
  if (IsWindow(t.hwnd)) SetTimer(t.hwnd, kScrollRepeatTimer, kScrollRepeatMs, nullptr);
}

void EndTracking() {
  auto t = t_scrollTrack;
  t_scrollTrack = ScrollTracking{};
  if (!IsWindow(t.hwnd)) return;
  KillTimer(t.hwnd, kScrollRepeatTimer);
  if (GetCapture() == t.hwnd) ReleaseCapture();
  BarState* s = StateOf(t.hwnd, t.bar);
  if (s) s->pressed = kPartNone;
  if (t.part == kPartThumb && s) SendScrollCode(t.hwnd, t.bar, SB_THUMBPOSITION, s->info.nTrackPos);
  if (IsWindow(t.hwnd)) SendScrollCode(t.hwnd, t.bar, SB_ENDSCROLL, 0);
  if (IsWindow(t.hwnd)) RedrawBar(t.hwnd, t.bar);
}

// Handles the tracker's messages for `hwnd`; false when the message is not the tracker's.
bool TrackerMessage(HWND hwnd, UINT message, WPARAM wParam, POINT layoutPoint) {
  auto& t = t_scrollTrack;
  if (!t.active || t.hwnd != hwnd) return false;
  switch (message) {
    case WM_MOUSEMOVE:
      TrackMove(layoutPoint);
      return true;
    case WM_LBUTTONUP:
      TrackMove(layoutPoint);
      EndTracking();
      return true;
    case WM_TIMER:
      if (wParam != kScrollRepeatTimer) return false;
      TrackRepeat();
      return true;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      EndTracking();
      return true;
    default:
      return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  }
}

// ---- the scroll bar control --------------------------------------------------------------------

// The inside of one scroll bar window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ScrollBarControl : public Control {
 public:
  ScrollBarControl() : Control(DLGC_WANTARROWS) {}
  BarState state;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_TIMER || message == WM_CAPTURECHANGED || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
      if (TrackerMessage(hwnd, message, wParam, p)) return 0;
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        StartTracking(hwnd, SB_CTL, p);
        return 0;
      case SBM_SETSCROLLINFO:
        return Apply(reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
      case SBM_GETSCROLLINFO: {
        auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!out) return FALSE;
        CopyOut(state.info, out);
        return TRUE;
      }
      case SBM_SETPOS: {
        const int old = state.info.nPos;
        SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        Apply(&si, lParam != 0);
        return old;
      }
      case SBM_GETPOS:
        return state.info.nPos;
      case SBM_SETRANGE:
      case SBM_SETRANGEREDRAW: {
        SCROLLINFO si{sizeof(si), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        Apply(&si, message == SBM_SETRANGEREDRAW);
        return state.info.nPos;
      }
      case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int*>(wParam) = state.info.nMin;
        if (lParam) *reinterpret_cast<int*>(lParam) = state.info.nMax;
        return 0;
      case SBM_GETSCROLLBARINFO:
        return FillScrollBarInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLBARINFO*>(lParam));
      case SBM_ENABLE_ARROWS:
        state.enabled = wParam != ESB_DISABLE_BOTH;
        Redraw();
        return TRUE;
      case WM_KEYDOWN:
        return Key(static_cast<UINT>(wParam));
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

  static void CopyOut(const SCROLLINFO& info, SCROLLINFO* out) {
    if (out->fMask & SIF_RANGE) out->nMin = info.nMin, out->nMax = info.nMax;
    if (out->fMask & SIF_PAGE) out->nPage = info.nPage;
    if (out->fMask & SIF_POS) out->nPos = info.nPos;
    if (out->fMask & SIF_TRACKPOS) out->nTrackPos = info.nTrackPos;
  }

 protected:

  void Paint(HDC dc, const RECT& client) override {
    const bool enabled = state.enabled && Enabled();
    PaintScrollBar(dc, LayoutScrollBar(client, BarVertical(hwnd, SB_CTL), state.info, enabled), enabled, state.pressed);
  }

 private:
  int Apply(const SCROLLINFO* si, bool redraw) {
    if (!si) return state.info.nPos;
    if (si->fMask & SIF_RANGE) state.info.nMin = si->nMin, state.info.nMax = si->nMax;
    if (si->fMask & SIF_PAGE) state.info.nPage = si->nPage;
    if (si->fMask & SIF_POS) state.info.nPos = si->nPos;
    ClampScrollInfo(state.info);
    if (redraw) Redraw();
    return state.info.nPos;
  }

  LRESULT Key(UINT vk) {
    const bool vertical = BarVertical(hwnd, SB_CTL);
    UINT code;
    switch (vk) {
      case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
      case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
      case VK_PRIOR: code = SB_PAGEUP; break;
      case VK_NEXT: code = SB_PAGEDOWN; break;
      case VK_HOME: code = SB_TOP; break;
      case VK_END: code = SB_BOTTOM; break;
      default: return 0;
    }
    (void)vertical;
    SendScrollCode(hwnd, SB_CTL, code, 0);
    SendScrollCode(hwnd, SB_CTL, SB_ENDSCROLL, 0);
    return 0;
  }
};

BarState* StateOf(HWND hwnd, int bar) {
  if (bar == SB_CTL) {
    auto* c = dynamic_cast<ScrollBarControl*>(ControlOf(hwnd));
    return c ? &c->state : nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  return &WindowBar(hwnd, bar);
}

void SetBarShown(HWND hwnd, int bar, bool show) {
  const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (((style & bit) != 0) == show) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(show ? (style | bit) : (style & ~bit)));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Fills `out` for the bar as laid out now; false for a bad size or pointer.
bool FillScrollBarInfo(HWND hwnd, int bar, SCROLLBARINFO* out) {
  if (!out || out->cbSize != sizeof(SCROLLBARINFO)) return false;
  BarState* s = StateOf(hwnd, bar);
  if (!s) return false;
  const ScrollLayout l = LayoutOf(hwnd, bar);
  RECT r = l.bar;
  if (bar == SB_CTL) {
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  } else {
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    OffsetRect(&r, wr.left, wr.top);
  }
  out->rcScrollBar = r;
  out->dxyLineButton = l.vertical ? l.up.bottom - l.up.top : l.up.right - l.up.left;
  const int origin = l.vertical ? l.bar.top : l.bar.left;
  out->xyThumbTop = l.thumbLength ? (l.vertical ? l.thumb.top : l.thumb.left) - origin : 0;
  out->xyThumbBottom = l.thumbLength ? (l.vertical ? l.thumb.bottom : l.thumb.right) - origin : 0;
  out->reserved = 0;
  const DWORD base = (s->enabled && IsWindowEnabled(hwnd)) ? 0u : static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE);
  const ScrollPart parts[] = {kPartNone, kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown};
  for (int i = 0; i <= CCHILDREN_SCROLLBAR; ++i) {
    DWORD state = base;
    if (i > 0 && s->pressed == parts[i]) state |= STATE_SYSTEM_PRESSED;
    if ((i == 2 || i == 3 || i == 4) && !l.thumbLength) state |= STATE_SYSTEM_INVISIBLE;
    out->rgstate[i] = state;
  }
  return true;
}

}  // namespace

Control* NewScrollBar() { return new ScrollBarControl; }

void PaintWindowScrollBars(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  const bool enabledWindow = IsWindowEnabled(hwnd) != FALSE;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
    BarState& s = WindowBar(hwnd, bar);
    const bool enabled = s.enabled && enabledWindow;
    PaintScrollBar(dc, LayoutScrollBar(BarRect(hwnd, bar), bar == SB_VERT, s.info, enabled), enabled, s.pressed);
  }
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    const RECT v = BarRect(hwnd, SB_VERT), h = BarRect(hwnd, SB_HORZ);
    FillColor(dc, RECT{v.left, h.top, v.right, h.bottom}, GetSysColor(COLOR_BTNFACE));
  }
  ReleaseDC(hwnd, dc);
}

void BeginWindowScrollTracking(HWND hwnd, int hitTest, POINT screen) {
  const int bar = hitTest == HTVSCROLL ? SB_VERT : SB_HORZ;
  POINT p = screen;
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  p.x -= wr.left, p.y -= wr.top;
  StartTracking(hwnd, bar, p);
}

bool FilterScrollTracking(const MSG& msg) {
  auto& t = t_scrollTrack;
  if (!t.active || t.bar == SB_CTL || msg.hwnd != t.hwnd) return false;
  if (!IsWindow(t.hwnd)) {
    t_scrollTrack = ScrollTracking{};
    return false;
  }
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  const POINT o = ClientOriginInWindow(t.hwnd);
  p.x += o.x, p.y += o.y;
  return TrackerMessage(t.hwnd, msg.message, msg.wParam, p);
}

}  // namespace Platform::Ctl

using namespace Platform::Ctl;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
  if (!si || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  BarState& s = WindowBar(hwnd, bar);
  if (si->fMask & SIF_RANGE) s.info.nMin = si->nMin, s.info.nMax = si->nMax;
  if (si->fMask & SIF_PAGE) s.info.nPage = si->nPage;
  if (si->fMask & SIF_POS) s.info.nPos = si->nPos;
  ClampScrollInfo(s.info);
  const int pos = s.info.nPos;
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    const long long range = static_cast<long long>(s.info.nMax) - s.info.nMin + 1;
    const bool needed = s.info.nMax > s.info.nMin && (s.info.nPage == 0 || static_cast<long long>(s.info.nPage) < range);
    s.enabled = needed;
    SetBarShown(hwnd, bar, needed || (si->fMask & SIF_DISABLENOSCROLL));
  }
  if (redraw) RedrawBar(hwnd, bar);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
  if (!si || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  ScrollBarControl::CopyOut(WindowBar(hwnd, bar).info, si);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof(old), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &old);
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  const BOOL ok = GetScrollInfo(hwnd, bar, &si);
  if (minPos) *minPos = si.nMin;
  if (maxPos) *maxPos = si.nMax;
  return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
  if (bar == SB_VERT || bar == SB_BOTH) SetBarShown(hwnd, SB_VERT, show != FALSE);
  if (bar == SB_HORZ || bar == SB_BOTH) SetBarShown(hwnd, SB_HORZ, show != FALSE);
  return TRUE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi) {
  if (!IsWindow(hwnd)) return FALSE;
  if (idObject == OBJID_CLIENT) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(psbi)));
  const int bar = idObject == OBJID_VSCROLL ? SB_VERT : idObject == OBJID_HSCROLL ? SB_HORZ : -1;
  if (bar < 0) return FALSE;
  if (!FillScrollBarInfo(hwnd, bar, psbi)) return FALSE;
  const DWORD shown = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
  if (!shown) psbi->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  for (int b : {SB_VERT, SB_HORZ})
    if (static_cast<int>(bar) == b || bar == SB_BOTH) WindowBar(hwnd, b).enabled = arrows != ESB_DISABLE_BOTH;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  return TRUE;
}

// ---- the class library's side ------------------------------------------------------------------

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

namespace {
HWND ScrollTarget(const CWnd* wnd, int& bar) {
  if (CScrollBar* ctl = wnd->GetScrollBarCtrl(bar)) {
    bar = SB_CTL;
    return ctl->GetSafeHwnd();
  }
  return wnd->GetSafeHwnd();
}
}  // namespace

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  HWND target = ScrollTarget(this, nBar);
  ::SetScrollInfo(target, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->fMask = nMask;
  HWND target = ScrollTarget(this, nBar);
  return ::GetScrollInfo(target, nBar, lpScrollInfo);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  HWND target = ScrollTarget(this, nBar);
  return ::SetScrollPos(target, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const {
  HWND target = ScrollTarget(this, nBar);
  return ::GetScrollPos(target, nBar);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  HWND target = ScrollTarget(this, nBar);
  ::SetScrollRange(target, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  HWND target = ScrollTarget(this, nBar);
  ::GetScrollRange(target, nBar, lpMinPos, lpMaxPos);
}
int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  HWND target = ScrollTarget(this, nBar);
  ::GetScrollInfo(target, nBar, &si);
  return si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// ---- CScrollBar ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const { return static_cast<int>(::SendMessage(m_hWnd, SBM_GETPOS, 0, 0)); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
  return static_cast<int>(::SendMessage(m_hWnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  ::SendMessage(m_hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SendMessage(m_hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
  return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
int CScrollBar::GetScrollLimit() {
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(&si, SIF_RANGE | SIF_PAGE);
  return si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0);
}
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
