// A caption drawn as the classic desktop draws one, for windows whose display shows no decoration.
#include "wnd/Caption.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/Gdi.h"
#include "platform/Image.h"
#include "platform/Menu.h"

namespace Platform {
namespace {

struct CaptionState {
  UINT hot = HTNOWHERE;      // the button under the pointer
  UINT pressed = HTNOWHERE;  // the button the left button went down on (while held)
  bool pressedInside = false;
};

std::map<HWND, CaptionState>& CaptionStates() {
  thread_local std::map<HWND, CaptionState> states;
  return states;
}

bool HasCaption(HWND hwnd) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  return !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION;
}

struct CaptionLayout {
  RECT band{};  // window coordinates
  RECT icon{}, minimize{}, maximize{}, close{};
  bool hasIcon = false, hasMinMax = false, hasClose = false;
};

CaptionLayout CaptionLayoutOf(HWND hwnd) {
  CaptionLayout l;
  const auto style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  const int width = window.right - window.left;
  const int frame = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                    : (style & WS_DLGFRAME) ? GetSystemMetrics(SM_CXDLGFRAME)
                                            : GetSystemMetrics(SM_CXBORDER);
  const int height = GetSystemMetrics(SM_CYCAPTION);
  l.band = RECT{frame, frame, width - frame, frame + height};
  const int side = height - 4, top = l.band.top + 2, buttonWidth = side + 2;
  int right = l.band.right - 2;
  l.hasClose = (style & WS_SYSMENU) != 0;
  if (l.hasClose) {
    l.close = RECT{right - buttonWidth, top, right, top + side};
    right = l.close.left - 2;
    l.hasMinMax = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    if (l.hasMinMax) {
      l.maximize = RECT{right - buttonWidth, top, right, top + side};
      l.minimize = RECT{l.maximize.left - buttonWidth, top, l.maximize.left, top + side};
    }
    l.hasIcon = true;
    l.icon = RECT{l.band.left + 2, top, l.band.left + 2 + side, top + side};
  }
  return l;
}

UINT CaptionButtonAt(const CaptionLayout& l, POINT windowPoint) {
  if (l.hasClose && ::PtInRect(&l.close, windowPoint)) return HTCLOSE;
  if (l.hasMinMax && ::PtInRect(&l.maximize, windowPoint)) return HTMAXBUTTON;
  if (l.hasMinMax && ::PtInRect(&l.minimize, windowPoint)) return HTMINBUTTON;
  if (l.hasIcon && ::PtInRect(&l.icon, windowPoint)) return HTSYSMENU;
  return HTNOWHERE;
}

void CaptionLine(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

void PaintButton(HDC dc, HWND hwnd, UINT which, RECT r, const CaptionState& state, bool enabled) {
  const bool pressed = state.pressed == which && state.pressedInside;
  const bool hot = state.hot == which && state.pressed == HTNOWHERE;
  if (which == HTCLOSE && (hot || pressed)) {
    // The close button turns red under the pointer, as users know it.
    HBRUSH red = ::CreateSolidBrush(pressed ? RGB(0xF1, 0x70, 0x7A) : RGB(0xE8, 0x11, 0x23));
    ::FillRect(dc, &r, red);
    ::DeleteObject(red);
    ::DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else {
    ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (hot) {
      RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      ::FillRect(dc, &inner, ::GetSysColorBrush(COLOR_3DLIGHT));
    }
  }
  const COLORREF ink = !enabled ? ::GetSysColor(COLOR_GRAYTEXT)
                       : (which == HTCLOSE && (hot || pressed)) ? RGB(255, 255, 255)
                                                                : ::GetSysColor(COLOR_BTNTEXT);
  HPEN pen = ::CreatePen(PS_SOLID, 2, ink);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  const int shift = pressed ? 1 : 0;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int left = r.left + w / 4 + shift, right = r.right - w / 4 + shift;
  const int top = r.top + h / 4 + shift, bottom = r.bottom - h / 4 + shift;
  switch (which) {
    case HTCLOSE:
      CaptionLine(dc, left, top, right, bottom);
      CaptionLine(dc, left, bottom, right, top);
      break;
    case HTMINBUTTON:
      CaptionLine(dc, left, bottom - 1, right, bottom - 1);
      break;
    case HTMAXBUTTON:
      if (::IsZoomed(hwnd)) {  // restore: two overlapping windows
        const int d = std::max(2, w / 6);
        ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, left + d, top, right, bottom - d);
        ::SelectObject(dc, ::GetSysColorBrush(COLOR_BTNFACE));
        ::Rectangle(dc, left, top + d, right - d, bottom);
      } else {
        ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, left, top, right, bottom);
        CaptionLine(dc, left, top + 1, right, top + 1);
      }
      break;
    default:
      break;
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
}

void RepaintCaption(HWND hwnd) { ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }

void PostButtonCommand(HWND hwnd, UINT which) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  switch (which) {
    case HTCLOSE: ::PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case HTMINBUTTON:
      if (style & WS_MINIMIZEBOX) ::PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case HTMAXBUTTON:
      if (style & WS_MAXIMIZEBOX) ::PostMessage(hwnd, WM_SYSCOMMAND, ::IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      break;
    default: break;
  }
}

}  // namespace

LRESULT CaptionHitTest(HWND hwnd, POINT screen, LRESULT otherwise) {
  if (!HasCaption(hwnd)) return otherwise;
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  const POINT p{screen.x - window.left, screen.y - window.top};
  const CaptionLayout l = CaptionLayoutOf(hwnd);
  if (!::PtInRect(&l.band, p)) return otherwise;
  const UINT button = CaptionButtonAt(l, p);
  return button != HTNOWHERE ? button : HTCAPTION;
}

void PaintChildBorder(HWND hwnd) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_EXSTYLE));
  if (!(style & WS_CHILD)) return;
  const bool border = (style & WS_BORDER) && !(style & (WS_DLGFRAME | WS_THICKFRAME));
  if (!border && !(exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) return;
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  HDC dc = ::GetWindowDC(hwnd);
  if (!dc) return;
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  if (border) {
    ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    ::InflateRect(&r, -1, -1);
  }
  if (exStyle & WS_EX_CLIENTEDGE)
    ::DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  else if (exStyle & WS_EX_STATICEDGE)
    ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  ::ReleaseDC(hwnd, dc);
}

void PaintCaption(HWND hwnd) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE));
  // Thin borders (menus, tips, drop-downs) are their windows' own business.
  if ((style & WS_CHILD) || ((style & WS_CAPTION) != WS_CAPTION && !(style & WS_THICKFRAME))) return;
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  HDC dc = ::GetWindowDC(hwnd);
  if (!dc) return;
  // The border ring: face colour with a dark outer line.
  const CaptionLayout l = CaptionLayoutOf(hwnd);
  const int frame = l.band.left;
  if (frame > 0) {
    RECT all{0, 0, width, height};
    const RECT parts[] = {{0, 0, width, frame}, {0, height - frame, width, height}, {0, 0, frame, height},
                          {width - frame, 0, width, height}};
    for (const RECT& part : parts) ::FillRect(dc, &part, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FrameRect(dc, &all, ::GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const bool active = ::GetActiveWindow() == hwnd;
    const CaptionState state = CaptionStates()[hwnd];
    ::FillRect(dc, &l.band, ::GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    char title[512] = {};
    ::GetWindowText(hwnd, title, sizeof title);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = l.band;
    text.left = (l.hasIcon ? l.icon.right : l.band.left) + 4;
    text.right = (l.hasMinMax ? l.minimize.left : l.hasClose ? l.close.left : l.band.right) - 4;
    ::DrawText(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, oldFont);
    if (l.hasIcon) {
      if (HICON icon = reinterpret_cast<HICON>(::SendMessage(hwnd, WM_GETICON, 0, 0)))
        ::DrawIconEx(dc, l.icon.left, l.icon.top, icon, l.icon.right - l.icon.left, l.icon.bottom - l.icon.top, 0,
                     nullptr, DI_NORMAL);
    }
    if (l.hasMinMax) {
      PaintButton(dc, hwnd, HTMINBUTTON, l.minimize, state, (style & WS_MINIMIZEBOX) != 0);
      PaintButton(dc, hwnd, HTMAXBUTTON, l.maximize, state, (style & WS_MAXIMIZEBOX) != 0);
    }
    if (l.hasClose) PaintButton(dc, hwnd, HTCLOSE, l.close, state, true);
  }
  ::ReleaseDC(hwnd, dc);
}

bool CaptionMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!HasCaption(hwnd)) return false;
  CaptionState& state = CaptionStates()[hwnd];
  const auto isButton = [](UINT hit) { return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON; };
  switch (message) {
    case WM_NCMOUSEMOVE: {
      if (state.pressed != HTNOWHERE) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(hwnd, &p);
        return CaptionMouse(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
      }
      const UINT hit = isButton(static_cast<UINT>(wParam)) ? static_cast<UINT>(wParam) : HTNOWHERE;
      if (hit == state.hot) return false;
      state.hot = hit;
      RepaintCaption(hwnd);
      return false;
    }
    case WM_NCLBUTTONDOWN:
      if (isButton(static_cast<UINT>(wParam))) {
        state.pressed = static_cast<UINT>(wParam);
        state.pressedInside = true;
        ::SetCapture(hwnd);
        RepaintCaption(hwnd);
        return true;
      }
      if (wParam == HTSYSMENU) {
        ::SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return true;
      }
      return false;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX)) {
        ::PostMessage(hwnd, WM_SYSCOMMAND, ::IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
        return true;
      }
      if (wParam == HTSYSMENU) {
        ::PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
      }
      return isButton(static_cast<UINT>(wParam)) && CaptionMouse(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
      if (state.pressed == HTNOWHERE) return false;
      // While the button is held the capture brings the pointer here in client coordinates.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (message != WM_NCLBUTTONUP) ::ClientToScreen(hwnd, &p);
      if (message == WM_NCLBUTTONUP) message = WM_LBUTTONUP;
      const bool inside = CaptionHitTest(hwnd, p, HTNOWHERE) == static_cast<LRESULT>(state.pressed);
      if (message == WM_LBUTTONUP) {
        const UINT which = state.pressed;
        state.pressed = HTNOWHERE;
        state.hot = inside ? which : HTNOWHERE;
        ::ReleaseCapture();
        RepaintCaption(hwnd);
        if (inside) PostButtonCommand(hwnd, which);
      } else if (inside != state.pressedInside) {
        state.pressedInside = inside;
        RepaintCaption(hwnd);
      }
      return true;
    }
    default:
      return false;
  }
}

void CaptionPointerAt(HWND hwnd, UINT hit) {
  auto it = CaptionStates().find(hwnd);
  if (it == CaptionStates().end() || it->second.hot == HTNOWHERE || it->second.hot == hit) return;
  it->second.hot = HTNOWHERE;
  RepaintCaption(hwnd);
}

void ForgetCaption(HWND hwnd) { CaptionStates().erase(hwnd); }

}  // namespace Platform
