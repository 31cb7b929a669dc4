// The default handling of every message a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "ctl/ScrollHooks.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/Menu.h"
#include "platform/Utf.h"
#include "wnd/Caption.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

using namespace Platform;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

namespace {

LRESULT ToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = nullptr;
  {
    std::lock_guard lock(System().mutex);
    if (WindowRecord* w = FindQuiet(hwnd); w && (w->style & WS_CHILD)) parent = w->parent;
  }
  return parent ? SendMessage(parent, message, wParam, lParam) : 0;
}

LRESULT HitTest(HWND hwnd, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  if (!w) return HTNOWHERE;
  const POINT wo = WindowScreenOrigin(*w);
  const RECT win{wo.x, wo.y, wo.x + (w->window.right - w->window.left), wo.y + (w->window.bottom - w->window.top)};
  if (!::PtInRect(&win, p)) return HTNOWHERE;
  const POINT co = ClientScreenOrigin(*w);
  RECT client = ClientRectLocal(*w);
  ::OffsetRect(&client, co.x, co.y);
  if (::PtInRect(&client, p)) return HTCLIENT;
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < client.top && p.y >= win.top + 3) return HTCAPTION;
  if ((w->style & WS_VSCROLL) && p.y >= client.top && p.y < client.bottom &&
      ((w->exStyle & WS_EX_LEFTSCROLLBAR) ? p.x < client.left && p.x >= client.left - GetSystemMetrics(SM_CXVSCROLL)
                                          : p.x >= client.right))
    return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && p.y >= client.bottom && p.x >= client.left && p.x < client.right) return HTHSCROLL;
  return HTBORDER;
}

HWND TopLevelOf(HWND hwnd) {
  HWND root = ::GetAncestor(hwnd, GA_ROOT);
  return root ? root : hwnd;
}

// The system menu, its items enabled as the window's state allows, dropped under the window's
// top-left corner; the chosen command comes back as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd) {
  HMENU menu = ::GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  const bool zoomed = ::IsZoomed(hwnd), iconic = ::IsIconic(hwnd), plain = !zoomed && !iconic;
  auto enable = [&](UINT command, bool on) { ::EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(SC_RESTORE, !plain);
  enable(SC_MOVE, plain);
  enable(SC_SIZE, plain && (style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  POINT client{0, 0};
  ::ClientToScreen(hwnd, &client);
  const int below = (style & WS_CAPTION) == WS_CAPTION ? window.top + GetSystemMetrics(SM_CYCAPTION) + 3 : client.y;
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, window.left + 3, below, 0, hwnd, nullptr));
  if (command) ::PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      std::lock_guard lock(System().mutex);
      if (WindowRecord* w = FindQuiet(hwnd); w && cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* rect = reinterpret_cast<RECT*>(lParam);  // rgrc[0] for both forms
      if (!rect) return 0;
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      if (!w) return 0;
      const RECT in = ComputeInsets(w->style, w->exStyle);
      rect->left += in.left, rect->top += in.top, rect->right -= in.right, rect->bottom -= in.bottom;
      if (rect->right < rect->left) rect->right = rect->left;
      if (rect->bottom < rect->top) rect->bottom = rect->top;
      return 0;
    }
    case WM_SETTEXT: {
      bool caption = false, topLevel = false;
      std::string text;
      {
        std::lock_guard lock(System().mutex);
        WindowRecord* w = FindQuiet(hwnd);
        if (!w) return FALSE;
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        text = w->text;
        topLevel = !(w->style & WS_CHILD);
        caption = topLevel && (w->style & WS_CAPTION) == WS_CAPTION;
      }
      if (topLevel) CurrentDisplayBackend().SetTopLevelTitle(hwnd, text);
      if (caption) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const int max = static_cast<int>(wParam);
      if (!buffer || max <= 0) return 0;
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      const std::string text = w ? w->text : std::string();
      const int n = std::min<int>(static_cast<int>(text.size()), max - 1);
      std::memcpy(buffer, text.data(), static_cast<size_t>(n));
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = nullptr;
      RECT client{};
      {
        std::lock_guard lock(System().mutex);
        WindowRecord* w = FindQuiet(hwnd);
        if (!w || !w->cls) return 0;
        brush = w->cls->background;
        client = ClientRectLocal(*w);
      }
      if (!brush || !wParam) return 0;
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp) return 0;
      RECT client{};
      POINT origin{};
      DWORD style = 0;
      {
        std::lock_guard lock(System().mutex);
        WindowRecord* w = FindQuiet(hwnd);
        if (!w) return 0;
        client = ClientRectLocal(*w);
        origin = POINT{w->window.left + w->insets.left, w->window.top + w->insets.top};
        style = w->style;
      }
      if (!(wp->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      if (!(wp->flags & SWP_NOSIZE)) {
        const WPARAM type = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_NCACTIVATE:
      RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      return TRUE;
    case WM_NCDESTROY:
      Platform::ForgetCaption(hwnd);
      return 0;
    case WM_SETREDRAW: {
      std::lock_guard lock(System().mutex);
      if (WindowRecord* w = FindQuiet(hwnd)) {
        w->redrawOff = !wParam;
        if (!wParam) ClearUpdateLocked(*w);
      }
      return 0;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = HitTest(hwnd, lParam);
      return hit == HTCAPTION ? Platform::CaptionHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, hit)
                              : hit;
    }
    case WM_NCPAINT:  // the frame, the caption and the window's own scroll bars
      Platform::PaintCaption(hwnd);
      Platform::PaintChildBorder(hwnd);
      Platform::Ctl::PaintWindowScrollBars(hwnd);
      return 0;
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      Platform::CaptionMouse(hwnd, message, wParam, lParam);
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (Platform::CaptionMouse(hwnd, message, wParam, lParam)) return 0;
      if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        Platform::Ctl::BeginWindowScrollTracking(hwnd, static_cast<int>(wParam),
                                                 POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NOTIFYFORMAT:
      return lParam == NF_QUERY ? NFR_ANSI : 0;
    case WM_IME_COMPOSITION: {
      // The committed text comes to the window a character at a time.
      if (!(lParam & GCS_RESULTSTR)) return 0;
      const HIMC context = ImmGetContext(hwnd);
      const LONG size = ImmGetCompositionString(context, GCS_RESULTSTR, nullptr, 0);
      if (size <= 0) return 0;
      std::string text(static_cast<size_t>(size), '\0');
      text.resize(static_cast<size_t>(std::max<LONG>(0, ImmGetCompositionString(context, GCS_RESULTSTR, text.data(), size))));
      for (char32_t c : Platform::Utf8ToCodePoints(text)) SendMessage(hwnd, WM_IME_CHAR, c, 1);
      return 0;
    }
    case WM_IME_CHAR: {
      // wParam is the code point the input method committed; a window that does not take it
      // whole gets its UTF-8 bytes as WM_CHAR, as typed text arrives.
      const auto c = static_cast<uint32_t>(wParam);
      std::string bytes;
      if (c < 0x110000) Platform::AppendUtf8(bytes, c);
      for (char b : bytes) SendMessage(hwnd, WM_CHAR, static_cast<BYTE>(b), lParam);
      return 0;
    }
    case WM_SETCURSOR:
      if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) Platform::CaptionPointerAt(hwnd, LOWORD(lParam));
      return ToParent(hwnd, message, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
      return ToParent(hwnd, message, wParam, lParam);
    case WM_MOUSEACTIVATE: {
      LRESULT r = ToParent(hwnd, message, wParam, lParam);
      return r ? r : MA_ACTIVATE;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Alt pressed and let go with no other key or button between opens the menu bar.
      if (wParam == VK_MENU || wParam == VK_LMENU || wParam == VK_RMENU) {
        auto queue = CurrentQueue();
        if (queue && queue->altAlone) {
          queue->altAlone = false;
          SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
      }
      return 0;
    case WM_SYSCHAR:
      if (wParam == ' ') SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
          if (lParam == ' ')
            TrackSystemMenu(hwnd);
          else if (lParam == 0 && ::GetMenu(hwnd))
            Platform::TrackMenuBarItem(hwnd, 0, true);
          break;
        case SC_CLOSE:
          SendMessage(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_SETICON: {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      if (!w) return 0;
      HICON& slot = wParam ? w->iconBig : w->iconSmall;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      if (!w) return 0;
      return reinterpret_cast<LRESULT>(wParam ? w->iconBig : w->iconSmall);
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      if (!IsCtlColorMessage(message)) return 0;
      HDC dc = reinterpret_cast<HDC>(wParam);
      const bool edit = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      if (dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  }
}
