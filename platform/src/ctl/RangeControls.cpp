// Controls over a range of integers: the progress bar, the slider (track bar), which moves its
// thumb itself and tells the parent with WM_HSCROLL / WM_VSCROLL and the TB_ codes, and the
// up-down (spin) control, which asks the parent with UDN_DELTAPOS, writes its buddy's number and
// sends SB_THUMBPOSITION. Held buttons repeat on the layer's clock.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

namespace {

constexpr UINT_PTR kRangeRepeatTimer = 0xFFFF5C02u;

// ---- progress -----------------------------------------------------------------------------------

// The inside of one progress bar window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ProgressControl : public Control {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case PBM_SETRANGE: return SetRange(LOWORD(lParam), HIWORD(lParam));
      case PBM_SETRANGE32: return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
      case PBM_GETRANGE: {
        if (auto* out = reinterpret_cast<PBRANGE*>(lParam)) *out = PBRANGE{low_, high_};
        return wParam ? low_ : high_;
      }
      case PBM_SETPOS: return Set(static_cast<int>(wParam));
      case PBM_GETPOS: return pos_;
      case PBM_DELTAPOS: return Set(pos_ + static_cast<int>(wParam));
      case PBM_SETSTEP: { const int old = step_; step_ = static_cast<int>(wParam); return old; }
      case PBM_STEPIT: {
        const int old = pos_;
        int next = pos_ + step_;
        if (next > high_) next = low_ + (next - high_);  // stepping past the end wraps, as the control does
        Set(next);
        return old;
      }
      case PBM_SETBARCOLOR: { const COLORREF old = bar_; bar_ = static_cast<COLORREF>(lParam); Redraw(); return old; }
      case PBM_SETBKCOLOR: { const COLORREF old = bk_; bk_ = static_cast<COLORREF>(lParam); Redraw(); return old; }
      default: return Control::Handle(message, wParam, lParam);
    }
  }

 protected:
  void Paint(HDC dc, const RECT& client) override {
    FillColor(dc, client, bk_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : bk_);
    const long long span = static_cast<long long>(high_) - low_;
    if (span <= 0) return;
    const bool vertical = (Style() & PBS_VERTICAL) != 0;
    const int length = vertical ? client.bottom : client.right;
    const int filled = static_cast<int>(length * (static_cast<long long>(pos_) - low_) / span);
    RECT r = vertical ? RECT{0, client.bottom - filled, client.right, client.bottom} : RECT{0, 0, filled, client.bottom};
    if (filled > 0) FillColor(dc, r, bar_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_);
  }

 private:
  int low_ = 0, high_ = 100, pos_ = 0, step_ = 10;
  COLORREF bar_ = CLR_DEFAULT, bk_ = CLR_DEFAULT;

  LRESULT SetRange(int low, int high) {
    const LRESULT old = MAKELONG(static_cast<WORD>(low_), static_cast<WORD>(high_));
    low_ = low;
    high_ = high;
    pos_ = std::clamp(pos_, std::min(low_, high_), std::max(low_, high_));
    Redraw();
    return old;
  }
  LRESULT Set(int pos) {
    const int old = pos_;
    pos_ = std::clamp(pos, std::min(low_, high_), std::max(low_, high_));
    if (pos_ != old) Redraw();
    return old;
  }
};

// ---- slider (track bar) --------------------------------------------------------------------------

// The inside of one slider window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class TrackbarControl : public Control {
 public:
  TrackbarControl() : Control(DLGC_WANTARROWS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  int min_ = 0, max_ = 100, pos_ = 0;
  int line_ = 1, page_ = 20, freq_ = 1;
  int selStart_ = 0, selEnd_ = 0;
  std::vector<int> tics_;
  bool dragging_ = false;
  int grab_ = 0;
  UINT repeatCode_ = 0;
  POINT point_{};

  bool Vertical() const { return (Style() & TBS_VERT) != 0; }
  RECT Channel() const {
    const RECT c = Client();
    const int thumb = 10;
    if (Vertical()) return RECT{c.right / 2 - 2, c.top + thumb / 2 + 2, c.right / 2 + 2, c.bottom - thumb / 2 - 2};
    return RECT{c.left + thumb / 2 + 2, c.bottom / 2 - 2, c.right - thumb / 2 - 2, c.bottom / 2 + 2};
  }
  int Along(POINT p) const { return Vertical() ? p.y : p.x; }
  int CoordOf(int pos) const {
    const RECT ch = Channel();
    const int a = Vertical() ? ch.top : ch.left, b = Vertical() ? ch.bottom : ch.right;
    if (max_ <= min_) return a;
    return a + static_cast<int>(static_cast<long long>(b - a) * (pos - min_) / (max_ - min_));
  }
  int PosAt(int coord) const {
    const RECT ch = Channel();
    const int a = Vertical() ? ch.top : ch.left, b = Vertical() ? ch.bottom : ch.right;
    if (b <= a) return min_;
    return std::clamp(static_cast<int>(min_ + (static_cast<long long>(coord - a) * (max_ - min_) + (b - a) / 2) / (b - a)),
                      min_, max_);
  }
  RECT Thumb() const {
    const RECT c = Client();
    const int at = CoordOf(pos_);
    return Vertical() ? RECT{c.left + 2, at - 5, c.right - 2, at + 5} : RECT{at - 5, c.top + 2, at + 5, c.bottom - 2};
  }
  void Notify(UINT code, int pos) const {
    if (HWND parent = Parent())
      SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                  reinterpret_cast<LPARAM>(hwnd));
  }
  bool Set(int pos) {
    pos = std::clamp(pos, min_, max_);
    if (pos == pos_) return false;
    pos_ = pos;
    Redraw();
    return true;
  }
  void Step(UINT code) {
    int next = pos_;
    switch (code) {
      case TB_LINEUP: next -= line_; break;
      case TB_LINEDOWN: next += line_; break;
      case TB_PAGEUP: next -= page_; break;
      case TB_PAGEDOWN: next += page_; break;
      case TB_TOP: next = min_; break;
      case TB_BOTTOM: next = max_; break;
      default: break;
    }
    Set(next);
    Notify(code, 0);
  }
};

void TrackbarControl::Paint(HDC dc, const RECT& client) {
  HBRUSH brush = CtlColor(dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  RECT channel = Channel();
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  if ((Style() & TBS_ENABLESELRANGE) && selEnd_ > selStart_) {
    RECT sel = channel;
    if (Vertical()) sel.top = CoordOf(selStart_), sel.bottom = CoordOf(selEnd_);
    else sel.left = CoordOf(selStart_), sel.right = CoordOf(selEnd_);
    FillColor(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
  }
  if (!(Style() & TBS_NOTICKS)) {
    std::vector<int> marks{min_, max_};
    if ((Style() & TBS_AUTOTICKS) && freq_ > 0)
      for (int v = min_ + freq_; v < max_; v += freq_) marks.push_back(v);
    marks.insert(marks.end(), tics_.begin(), tics_.end());
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    // Below (right of) the channel by default, above (left of) it with TBS_TOP, on both sides with TBS_BOTH.
    const bool near = (Style() & (TBS_TOP | TBS_BOTH)) != 0, far = !(Style() & TBS_TOP) || (Style() & TBS_BOTH);
    for (int v : marks) {
      const int at = CoordOf(v);
      if (Vertical()) {
        if (far) MoveToEx(dc, client.right - 5, at, nullptr), LineTo(dc, client.right - 1, at);
        if (near) MoveToEx(dc, client.left + 1, at, nullptr), LineTo(dc, client.left + 5, at);
      } else {
        if (far) MoveToEx(dc, at, client.bottom - 5, nullptr), LineTo(dc, at, client.bottom - 1);
        if (near) MoveToEx(dc, at, client.top + 1, nullptr), LineTo(dc, at, client.top + 5);
      }
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (!(Style() & TBS_NOTHUMB)) DrawButtonFrame(dc, Thumb(), dragging_);
  if (HasFocus()) {
    RECT focus = client;
    DrawFocusRect(dc, &focus);
  }
}

LRESULT TrackbarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN: {
      if (!HasFocus()) SetFocus(hwnd);
      const RECT thumb = Thumb();
      SetCapture(hwnd);
      point_ = p;
      if (PtInRect(&thumb, p)) {
        dragging_ = true;
        grab_ = Along(p) - CoordOf(pos_);
        Redraw();
        return 0;
      }
      repeatCode_ = Along(p) < CoordOf(pos_) ? TB_PAGEUP : TB_PAGEDOWN;
      Step(repeatCode_);
      SetTimer(hwnd, kRangeRepeatTimer, 400, nullptr);
      return 0;
    }
    case WM_MOUSEMOVE:
      point_ = p;
      if (dragging_ && Set(PosAt(Along(p) - grab_))) Notify(TB_THUMBTRACK, pos_);
      return 0;
    case WM_TIMER:
      if (wParam != kRangeRepeatTimer) return Control::Handle(message, wParam, lParam);
      if (repeatCode_ && ((repeatCode_ == TB_PAGEUP) == (Along(point_) < CoordOf(pos_))) && Along(point_) != CoordOf(pos_)) {
        Step(repeatCode_);
        SetTimer(hwnd, kRangeRepeatTimer, 100, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      const bool was = dragging_ || repeatCode_;
      const bool drag = dragging_;
      dragging_ = false;
      repeatCode_ = 0;
      KillTimer(hwnd, kRangeRepeatTimer);
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      if (!was) return 0;
      if (drag) Notify(TB_THUMBPOSITION, pos_);
      Notify(TB_ENDTRACK, 0);
      Redraw();
      return 0;
    }
    case WM_KEYDOWN: {
      // Down is right (and Page Down a page to the right) unless a level slider says down is left.
      const bool downIsLeft = !Vertical() && (Style() & TBS_DOWNISLEFT);
      switch (wParam) {
        case VK_LEFT: Step(TB_LINEUP); break;
        case VK_RIGHT: Step(TB_LINEDOWN); break;
        case VK_UP: Step(downIsLeft ? TB_LINEDOWN : TB_LINEUP); break;
        case VK_DOWN: Step(downIsLeft ? TB_LINEUP : TB_LINEDOWN); break;
        case VK_PRIOR: Step(downIsLeft ? TB_PAGEDOWN : TB_PAGEUP); break;
        case VK_NEXT: Step(downIsLeft ? TB_PAGEUP : TB_PAGEDOWN); break;
        case VK_HOME: Step(TB_TOP); break;
        case VK_END: Step(TB_BOTTOM); break;
        default: break;
      }
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_PRIOR ||
          wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
        Notify(TB_ENDTRACK, 0);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      return 0;
    case TBM_GETPOS: return pos_;
    case TBM_SETPOS: {
      pos_ = std::clamp(static_cast<int>(lParam), min_, max_);
      if (wParam) Redraw();
      return 0;
    }
    case TBM_GETRANGEMIN: return min_;
    case TBM_GETRANGEMAX: return max_;
    case TBM_SETRANGE:
      min_ = static_cast<short>(LOWORD(lParam));
      max_ = static_cast<short>(HIWORD(lParam));
      pos_ = std::clamp(pos_, min_, std::max(min_, max_));
      page_ = std::max(1, (max_ - min_) / 5);
      if (wParam) Redraw();
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (message == TBM_SETRANGEMIN ? min_ : max_) = static_cast<int>(lParam);
      pos_ = std::clamp(pos_, min_, std::max(min_, max_));
      if (wParam) Redraw();
      return 0;
    case TBM_SETTICFREQ: freq_ = std::max(1, static_cast<int>(wParam)); Redraw(); return 0;
    case TBM_SETTIC: if (lParam < min_ || lParam > max_) return FALSE; tics_.push_back(static_cast<int>(lParam)); Redraw(); return TRUE;
    case TBM_CLEARTICS: tics_.clear(); if (wParam) Redraw(); return 0;
    case TBM_GETNUMTICS:
      if (Style() & TBS_NOTICKS) return 0;
      return 2 + static_cast<LRESULT>(tics_.size()) + ((Style() & TBS_AUTOTICKS) && freq_ > 0 ? std::max(0, (max_ - min_ - 1) / freq_) : 0);
    case TBM_SETPAGESIZE: { const int old = page_; page_ = static_cast<int>(lParam); return old; }
    case TBM_GETPAGESIZE: return page_;
    case TBM_SETLINESIZE: { const int old = line_; line_ = static_cast<int>(lParam); return old; }
    case TBM_GETLINESIZE: return line_;
    case TBM_SETSEL: selStart_ = LOWORD(lParam); selEnd_ = HIWORD(lParam); if (wParam) Redraw(); return 0;
    case TBM_SETSELSTART: selStart_ = static_cast<int>(lParam); if (wParam) Redraw(); return 0;
    case TBM_SETSELEND: selEnd_ = static_cast<int>(lParam); if (wParam) Redraw(); return 0;
    case TBM_GETSELSTART: return selStart_;
    case TBM_GETSELEND: return selEnd_;
    case TBM_CLEARSEL: selStart_ = selEnd_ = 0; if (wParam) Redraw(); return 0;
    case TBM_GETTHUMBRECT: if (lParam) *reinterpret_cast<RECT*>(lParam) = Thumb(); return 0;
    case TBM_GETCHANNELRECT: if (lParam) *reinterpret_cast<RECT*>(lParam) = Channel(); return 0;
    default: return Control::Handle(message, wParam, lParam);
  }
}

// ---- up-down (spin) ----------------------------------------------------------------------------------

// The inside of one spin button window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class UpDownControl : public Control {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override {
    const bool horz = (Style() & UDS_HORZ) != 0;
    RECT a = client, b = client;
    if (horz) a.right = b.left = client.right / 2;
    else a.bottom = b.top = client.bottom / 2;
    DrawButtonFrame(dc, a, pressed_ == 1);
    DrawButtonFrame(dc, b, pressed_ == -1);
    const COLORREF color = Enabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    DrawArrow(dc, a, horz ? 2 : 0, color);
    DrawArrow(dc, b, horz ? 3 : 1, color);
  }

 private:
  int lower_ = 100, upper_ = 0, pos_ = 0, base_ = 10;
  HWND buddy_ = nullptr;
  std::vector<UDACCEL> accel_{{0, 1}};
  int pressed_ = 0;  // 1 up (or left), -1 down (or right)

  void AttachBuddy(HWND buddy) {
    buddy_ = buddy;
    if (!buddy_ || !(Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
    // Sit beside the buddy, taking the width from it.
    RECT b{}, me{};
    GetWindowRect(buddy_, &b);
    GetWindowRect(hwnd, &me);
    POINT tl{b.left, b.top};
    ScreenToClient(Parent(), &tl);
    const int width = me.right - me.left, height = b.bottom - b.top, bw = b.right - b.left;
    if (Style() & UDS_ALIGNRIGHT) {
      MoveWindow(buddy_, tl.x, tl.y, std::max(0, bw - width), height, TRUE);
      MoveWindow(hwnd, tl.x + std::max(0, bw - width), tl.y, width, height, TRUE);
    } else {
      MoveWindow(hwnd, tl.x, tl.y, width, height, TRUE);
      MoveWindow(buddy_, tl.x + width, tl.y, std::max(0, bw - width), height, TRUE);
    }
  }
  void WriteBuddy() const {
    if (!buddy_ || !(Style() & UDS_SETBUDDYINT)) return;
    char text[32];
    if (base_ == 16) {
      std::snprintf(text, sizeof(text), "0x%X", static_cast<unsigned>(pos_));
    } else {
      const std::string plain = std::to_string(std::abs(static_cast<long long>(pos_)));
      std::string digits;
      for (size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0 && !(Style() & UDS_NOTHOUSANDS)) digits += ',';
        digits += plain[i];
      }
      std::snprintf(text, sizeof(text), "%s%s", pos_ < 0 ? "-" : "", digits.c_str());
    }
    SetWindowText(buddy_, text);
  }
  // The buddy's number, when it has one; false when its text is no number.
  bool ReadBuddy() {
    if (!buddy_ || !(Style() & UDS_SETBUDDYINT)) return true;
    char text[64] = {};
    GetWindowText(buddy_, text, sizeof(text));
    std::string digits;
    for (const char* c = text; *c; ++c)
      if (*c != ',') digits += *c;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, base_ == 16 ? 16 : 10);
    if (digits.empty() || (end && *end)) return false;
    pos_ = static_cast<int>(value);
    return true;
  }
  void Nudge(int direction) {
    ReadBuddy();
    const int step = accel_.empty() ? 1 : static_cast<int>(accel_.front().nInc);
    const int toward = upper_ >= lower_ ? 1 : -1;
    NMUPDOWN nm{};
    nm.iPos = pos_;
    nm.iDelta = direction * toward * step;
    if (Control::Notify(UDN_DELTAPOS, &nm.hdr)) return;  // the parent refused
    const int lo = std::min(lower_, upper_), hi = std::max(lower_, upper_);
    int next = pos_ + nm.iDelta;
    if (next < lo || next > hi) next = (Style() & UDS_WRAP) ? (next < lo ? hi : lo) : std::clamp(next, lo, hi);
    if (next == pos_) return;
    pos_ = next;
    WriteBuddy();
    if (HWND parent = Parent())
      SendMessage(parent, (Style() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos_)),
                  reinterpret_cast<LPARAM>(hwnd));
  }
};

LRESULT UpDownControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      if (Style() & UDS_AUTOBUDDY) AttachBuddy(GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!Enabled()) return 0;
      const RECT c = Client();
      pressed_ = (Style() & UDS_HORZ) ? (p.x < c.right / 2 ? -1 : 1) : (p.y < c.bottom / 2 ? 1 : -1);
      SetCapture(hwnd);
      Redraw();
      Nudge(pressed_);
      SetTimer(hwnd, kRangeRepeatTimer, 500, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kRangeRepeatTimer) return Control::Handle(message, wParam, lParam);
      if (pressed_) {
        Nudge(pressed_);
        SetTimer(hwnd, kRangeRepeatTimer, 100, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      if (!pressed_) return 0;
      pressed_ = 0;
      KillTimer(hwnd, kRangeRepeatTimer);
      if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      Redraw();
      if (HWND parent = Parent())
        SendMessage(parent, (Style() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(pos_)),
                    reinterpret_cast<LPARAM>(hwnd));
      return 0;
    case UDM_SETRANGE:
      upper_ = static_cast<short>(LOWORD(lParam));
      lower_ = static_cast<short>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(upper_), static_cast<WORD>(lower_));
    case UDM_SETRANGE32:
      lower_ = static_cast<int>(wParam);
      upper_ = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = lower_;
      if (lParam) *reinterpret_cast<int*>(lParam) = upper_;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = pos_;
      const int want = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
      pos_ = std::clamp(want, std::min(lower_, upper_), std::max(lower_, upper_));
      WriteBuddy();
      return old;
    }
    case UDM_GETPOS: {
      const bool ok = ReadBuddy();
      return MAKELONG(static_cast<WORD>(pos_), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = ReadBuddy();
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
      return pos_;
    }
    case UDM_SETBUDDY: {
      HWND old = buddy_;
      AttachBuddy(reinterpret_cast<HWND>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(buddy_);
    case UDM_SETBASE: {
      const int old = base_;
      if (wParam != 10 && wParam != 16) return 0;
      base_ = static_cast<int>(wParam);
      WriteBuddy();
      return old;
    }
    case UDM_GETBASE:
      return base_;
    case UDM_SETACCEL: {
      auto* in = reinterpret_cast<const UDACCEL*>(lParam);
      if (!in || !wParam) return FALSE;
      accel_.assign(in, in + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lParam);
      const size_t n = std::min<size_t>(accel_.size(), wParam);
      if (out) std::copy(accel_.begin(), accel_.begin() + static_cast<long>(n), out);
      return static_cast<LRESULT>(accel_.size());
    }
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewProgress() { return new ProgressControl; }
Control* NewTrackbar() { return new TrackbarControl; }
Control* NewUpDown() { return new UpDownControl; }

}  // namespace Platform::Ctl
