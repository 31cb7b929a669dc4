// The tool tip: tools are rectangles of windows (or whole windows, TTF_IDISHWND); the mouse
// messages relayed to it (TTM_RELAYEVENT) start the initial delay over a tool, after which the
// tip pops up under the pointer with the tool's text (asked of the tool's window with
// TTN_GETDISPINFO when the text is LPSTR_TEXTCALLBACK) and pops down after the auto-pop delay,
// on a click or when the pointer leaves the tool. Delays run on the layer's clock.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"
#include "platform/Wnd.h"

namespace Platform::Ctl {

namespace {

constexpr UINT_PTR kTipShowTimer = 0xFFFF5C03u;
constexpr UINT_PTR kTipHideTimer = 0xFFFF5C04u;
const char kTipOldProc[] = "Korvix.TipOldProc";
const char kTipWindow[] = "Korvix.TipWindow";

// A tool window added with TTF_SUBCLASS: its mouse messages go to its tool tip first.
LRESULT TipToolSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kTipOldProc));
  // The tip is looked up for mouse messages alone: a tool window's paints and notices pass by.
  const bool mouse = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE;
  if (auto tip = mouse ? static_cast<HWND>(GetProp(hwnd, kTipWindow)) : nullptr; tip && IsWindow(tip)) {
    MSG msg{hwnd, message, wParam, lParam, 0, {}};
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  if (message == WM_NCDESTROY) {
    RemoveProp(hwnd, kTipOldProc);
    RemoveProp(hwnd, kTipWindow);
    if (old && reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)) == TipToolSubclassProc)
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return old ? CallWindowProc(old, hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

// The inside of one tool tip window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class ToolTipControl : public Control {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override {
    FillColor(dc, client, bk_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : bk_);
    FrameColor(dc, client, GetSysColor(COLOR_INFOTEXT));
    RECT r = client;
    InflateRect(&r, -4, -2);
    DrawLabel(dc, shown_, r, DT_WORDBREAK | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0u),
              fg_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : fg_);
  }

 private:
  struct Tool {
    TOOLINFOA info{};
    std::string text;
  };
  std::vector<Tool> tools_;
  bool active_ = true;
  int current_ = -1;  // the tool under the pointer
  bool visible_ = false;
  bool appeared_ = false;  // the tip showed since the pointer came onto the current tool
  std::string shown_;
  POINT cursor_{};
  int initial_ = 500, autopop_ = 5000, reshow_ = 100;
  int maxWidth_ = -1;
  COLORREF bk_ = CLR_DEFAULT, fg_ = CLR_DEFAULT;

  int Find(const TOOLINFOA* ti) const {
    if (!ti) return -1;
    for (size_t i = 0; i < tools_.size(); ++i)
      if (tools_[i].info.hwnd == ti->hwnd && tools_[i].info.uId == ti->uId) return static_cast<int>(i);
    return -1;
  }
  void Store(Tool& tool, const TOOLINFOA* ti) {
    tool.info = *ti;
    if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK) tool.text = ti->lpszText;
    if (ti->uFlags & TTF_SUBCLASS) Subclass(ToolWindow(tool.info));
  }
  static HWND ToolWindow(const TOOLINFOA& ti) {
    return (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : ti.hwnd;
  }
  void Subclass(HWND window) {
    if (!window || !IsWindow(window)) return;
    SetProp(window, kTipWindow, hwnd);
    if (GetProp(window, kTipOldProc)) return;  // already relaying
    const auto old = GetWindowLongPtr(window, GWLP_WNDPROC);
    SetProp(window, kTipOldProc, reinterpret_cast<HANDLE>(old));
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TipToolSubclassProc));
  }
  // Stops relaying to this tip; the procedure stays in the chain when another was put over it.
  void Unsubclass(HWND window) {
    if (!window || !IsWindow(window) || GetProp(window, kTipWindow) != hwnd) return;
    RemoveProp(window, kTipWindow);
    auto old = reinterpret_cast<LONG_PTR>(GetProp(window, kTipOldProc));
    if (old && reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC)) == TipToolSubclassProc) {
      SetWindowLongPtr(window, GWLP_WNDPROC, old);
      RemoveProp(window, kTipOldProc);
    }
  }
  // The tool at a point of `window`'s client area.
  int ToolAt(HWND window, POINT p) const {
    for (size_t i = 0; i < tools_.size(); ++i) {
      const TOOLINFOA& ti = tools_[i].info;
      if (ti.uFlags & TTF_IDISHWND) {
        if (reinterpret_cast<HWND>(ti.uId) == window) return static_cast<int>(i);
      } else if (ti.hwnd == window && PtInRect(&ti.rect, p)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  std::string TextOf(int i) {
    Tool& tool = tools_[static_cast<size_t>(i)];
    if (tool.info.lpszText != LPSTR_TEXTCALLBACK) return tool.text;
    NMTTDISPINFOA di{};
    di.hdr.hwndFrom = hwnd;
    di.hdr.idFrom = tool.info.uId;
    di.hdr.code = TTN_GETDISPINFO;
    di.uFlags = tool.info.uFlags;
    di.lParam = tool.info.lParam;
    HWND to = tool.info.hwnd ? tool.info.hwnd : Parent();
    if (to) SendMessage(to, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&di));
    std::string text = di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK ? di.lpszText : di.szText;
    if (di.uFlags & TTF_DI_SETITEM) {
      tool.text = text;
      tool.info.lpszText = nullptr;
    }
    return text;
  }
  void Show(int i) {
    if (!active_ || i < 0 || static_cast<size_t>(i) >= tools_.size()) return;
    shown_ = TextOf(i);
    if (shown_.empty()) return;
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    RECT calc{0, 0, maxWidth_ > 0 ? maxWidth_ : 2000, 0};
    DrawText(dc, shown_.c_str(), static_cast<int>(shown_.size()), &calc, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    const Tool& tool = tools_[static_cast<size_t>(i)];
    NMHDR hdr{hwnd, tool.info.uId, TTN_SHOW};
    HWND to = tool.info.hwnd ? tool.info.hwnd : Parent();
    const bool placed = to && SendMessage(to, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&hdr)) != 0;
    if (!placed)
      SetWindowPos(hwnd, HWND_TOPMOST, cursor_.x, cursor_.y + 20, calc.right + 10, calc.bottom + 6, SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNA);
    visible_ = true;
    appeared_ = true;
    Redraw();
    SetTimer(hwnd, kTipHideTimer, static_cast<UINT>(autopop_), nullptr);
  }
  // A tip shows over the window the user works in: without TTS_ALWAYSTIP only while its owner's
  // window is the active one.
  bool OwnerActive() const {
    if (Style() & TTS_ALWAYSTIP) return true;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (!owner) owner = Parent();
    HWND active = GetActiveWindow();
    return !owner || (active && GetAncestor(owner, GA_ROOT) == active);
  }
  void Hide() {
    KillTimer(hwnd, kTipShowTimer);
    KillTimer(hwnd, kTipHideTimer);
    if (!visible_) return;
    visible_ = false;
    ShowWindow(hwnd, SW_HIDE);
    if (current_ >= 0 && static_cast<size_t>(current_) < tools_.size()) {
      const Tool& tool = tools_[static_cast<size_t>(current_)];
      NMHDR hdr{hwnd, tool.info.uId, TTN_POP};
      HWND to = tool.info.hwnd ? tool.info.hwnd : Parent();
      if (to) SendMessage(to, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&hdr));
    }
  }
  void Relay(const MSG& msg) {
    if (msg.message == WM_MOUSEMOVE) {
      POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      cursor_ = p;
      ClientToScreen(msg.hwnd, &cursor_);
      const int tool = ToolAt(msg.hwnd, p);
      if (tool == current_) {
        // The pointer must rest on the tool for the initial delay: a move starts it again, until
        // the tip has shown once for this visit.
        if (tool >= 0 && active_ && !visible_ && !appeared_)
          SetTimer(hwnd, kTipShowTimer, static_cast<UINT>(initial_), nullptr);
        return;
      }
      const bool wasVisible = visible_;
      Hide();
      current_ = tool;
      appeared_ = false;
      if (tool >= 0 && active_) SetTimer(hwnd, kTipShowTimer, static_cast<UINT>(wasVisible ? reshow_ : initial_), nullptr);
      return;
    }
    if ((msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) || msg.message == WM_MOUSELEAVE) {
      Hide();
      current_ = -1;
    }
  }
};

LRESULT ToolTipControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      for (const auto& tool : tools_)
        if (tool.info.uFlags & TTF_SUBCLASS) Unsubclass(ToolWindow(tool.info));
      return 0;
    case WM_TIMER:
      if (wParam == kTipShowTimer) {
        KillTimer(hwnd, kTipShowTimer);
        if (OwnerActive()) Show(current_);
        return 0;
      }
      if (wParam == kTipHideTimer) {
        Hide();
        return 0;
      }
      return Control::Handle(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      Hide();  // a click on the tip itself puts it away
      return 0;
    case TTM_ACTIVATE:
      active_ = wParam != 0;
      // An inactive tip follows no tool: once active again, the next move onto a tool is an arrival.
      if (!active_) Hide(), current_ = -1;
      return 0;
    case TTM_ADDTOOLA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!ti) return FALSE;
      const int at = Find(ti);
      Tool& tool = at >= 0 ? tools_[static_cast<size_t>(at)] : tools_.emplace_back();
      Store(tool, ti);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const int at = Find(reinterpret_cast<const TOOLINFOA*>(lParam));
      if (at < 0) return 0;
      if (at == current_) Hide(), current_ = -1;
      else if (at < current_) --current_;
      if (tools_[static_cast<size_t>(at)].info.uFlags & TTF_SUBCLASS) Unsubclass(ToolWindow(tools_[static_cast<size_t>(at)].info));
      tools_.erase(tools_.begin() + at);
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      const int at = Find(ti);
      if (at >= 0) tools_[static_cast<size_t>(at)].info.rect = ti->rect;
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(tools_.size());
    case TTM_GETTOOLINFOA:
    case TTM_SETTOOLINFOA:
    case TTM_UPDATETIPTEXTA:
    case TTM_GETTEXTA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      const int at = Find(ti);
      if (at < 0) return FALSE;
      Tool& tool = tools_[static_cast<size_t>(at)];
      if (message == TTM_SETTOOLINFOA) {
        Store(tool, ti);
      } else if (message == TTM_UPDATETIPTEXTA) {
        tool.info.lpszText = ti->lpszText;
        if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK) tool.text = ti->lpszText;
        if (visible_ && at == current_) {
          shown_ = TextOf(at);
          Redraw();
        }
      } else if (message == TTM_GETTEXTA) {
        if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK) {
          const size_t max = wParam ? static_cast<size_t>(wParam) : 80;
          const size_t n = std::min(tool.text.size(), max - 1);
          std::memcpy(ti->lpszText, tool.text.data(), n);
          ti->lpszText[n] = 0;
        }
      } else {
        LPSTR buffer = ti->lpszText;
        *ti = tool.info;
        if (buffer && buffer != LPSTR_TEXTCALLBACK && tool.info.lpszText != LPSTR_TEXTCALLBACK) {
          std::memcpy(buffer, tool.text.c_str(), std::min<size_t>(tool.text.size() + 1, 80));
          buffer[std::min<size_t>(tool.text.size(), 79)] = 0;
          ti->lpszText = buffer;
        }
      }
      return TRUE;
    }
    case TTM_RELAYEVENT:
      if (lParam) Relay(*reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_POP:
      Hide();
      return 0;
    case TTM_POPUP:
      Show(current_ >= 0 ? current_ : (tools_.empty() ? -1 : 0));
      return 0;
    case TTM_UPDATE:
      if (visible_ && current_ >= 0) {
        shown_ = TextOf(current_);
        Redraw();
      }
      return 0;
    case TTM_TRACKACTIVATE: {
      const int at = Find(reinterpret_cast<const TOOLINFOA*>(lParam));
      if (wParam && at >= 0) {
        current_ = at;
        Show(at);
        KillTimer(hwnd, kTipHideTimer);  // a tracked tip stays until told
      } else {
        Hide();
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      cursor_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) - 20};
      if (visible_) SetWindowPos(hwnd, nullptr, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case TTM_SETDELAYTIME: {
      const int value = static_cast<short>(LOWORD(lParam));
      switch (wParam) {
        case TTDT_AUTOMATIC:
          initial_ = value < 0 ? 500 : value;
          autopop_ = initial_ * 10;
          reshow_ = initial_ / 5;
          break;
        case TTDT_INITIAL: initial_ = value < 0 ? 500 : value; break;
        case TTDT_AUTOPOP: autopop_ = value < 0 ? 5000 : value; break;
        case TTDT_RESHOW: reshow_ = value < 0 ? 100 : value; break;
        default: break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return wParam == TTDT_INITIAL ? initial_ : wParam == TTDT_AUTOPOP ? autopop_ : reshow_;
    case TTM_SETMAXTIPWIDTH: { const int old = maxWidth_; maxWidth_ = static_cast<int>(lParam); return old; }
    case TTM_GETMAXTIPWIDTH: return maxWidth_;
    case TTM_SETTIPBKCOLOR: bk_ = static_cast<COLORREF>(wParam); Redraw(); return 0;
    case TTM_SETTIPTEXTCOLOR: fg_ = static_cast<COLORREF>(wParam); Redraw(); return 0;
    case TTM_HITTESTA:
      return FALSE;
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewToolTip() { return new ToolTipControl; }

}  // namespace Platform::Ctl

// ---- CWnd's automatic tool tips -------------------------------------------------------------------

namespace {

const char kToolTipsEnabled[] = "Korvix.ToolTipsOn";

// The thread's tip for windows with EnableToolTips, and the tool it shows now.
struct AutoTipState {
  HWND tip = nullptr;
  HWND owner = nullptr;
  INT_PTR hit = -1;
  TOOLINFOA tool{};
  int enabledWindows = 0;
};
thread_local AutoTipState t_autoTip;

void DropAutoTool() {
  auto& s = t_autoTip;
  if (s.hit != -1 && s.tip && IsWindow(s.tip)) SendMessage(s.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&s.tool));
  s.hit = -1;
  s.tool = TOOLINFOA{};
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  const BOOL was = GetProp(m_hWnd, kToolTipsEnabled) != nullptr;
  if (!m_hWnd || was == (bEnable != FALSE)) return was;
  auto& s = t_autoTip;
  if (bEnable) {
    SetProp(m_hWnd, kToolTipsEnabled, reinterpret_cast<HANDLE>(1));
    ++s.enabledWindows;
  } else {
    RemoveProp(m_hWnd, kToolTipsEnabled);
    --s.enabledWindows;
    if (s.owner == m_hWnd) {
      DropAutoTool();
      s.owner = nullptr;
    }
  }
  return was;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  HWND child = ::ChildWindowFromPoint(m_hWnd, point);
  if (!child || child == m_hWnd || !::IsWindowVisible(child)) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(child);
    pTI->uFlags |= TTF_IDISHWND;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  const int id = ::GetDlgCtrlID(child);
  return id ? id : -1;
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
  auto& s = t_autoTip;
  if (s.enabledWindows <= 0 || !pMsg || !m_hWnd) return;
  const UINT m = pMsg->message;
  if (m < WM_MOUSEFIRST || m > WM_MOUSELAST) return;
  if (!GetProp(m_hWnd, kToolTipsEnabled)) return;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return;
  if (!s.tip || !::IsWindow(s.tip)) {
    s.tip = ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0,
                             ::GetAncestor(m_hWnd, GA_ROOT), nullptr, nullptr, nullptr);
    s.hit = -1;
    if (!s.tip) return;
  }
  if (s.owner != m_hWnd) {
    DropAutoTool();
    s.owner = m_hWnd;
  }
  if (m != WM_MOUSEMOVE) {
    ::SendMessage(s.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return;
  }
  POINT here{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
  ::MapWindowPoints(pMsg->hwnd, m_hWnd, &here, 1);
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  const INT_PTR hit = OnToolHitTest(CPoint(here), &ti);
  if (hit != s.hit || ti.hwnd != s.tool.hwnd || ti.uId != s.tool.uId) {
    DropAutoTool();
    if (hit != -1) {
      ti.uFlags &= ~static_cast<UINT>(TTF_SUBCLASS);
      ::SendMessage(s.tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
      if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK) {
        std::free(ti.lpszText);  // the tip keeps its own copy
        ti.lpszText = nullptr;
      }
      s.hit = hit;
      s.tool = ti;
    }
  }
  // Relay in the coordinates of the window the tool belongs to.
  MSG relay = *pMsg;
  relay.hwnd = (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : m_hWnd;
  POINT at = here;
  ::MapWindowPoints(m_hWnd, relay.hwnd, &at, 1);
  relay.lParam = MAKELPARAM(at.x, at.y);
  ::SendMessage(s.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}
