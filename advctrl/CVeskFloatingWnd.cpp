#include "CVeskFloatingWnd.h"

#include <string>

#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CodePage.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CVeskFloatingWnd, CWnd)

BEGIN_MESSAGE_MAP(CVeskFloatingWnd, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

BOOL CVeskFloatingWnd::Create() {
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "VeskFloatingWnd",
                  WS_POPUP | WS_BORDER | WS_DISABLED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  nullptr, nullptr);
}

LRESULT CVeskFloatingWnd::OnSetText(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  if (!result) return 0;
  const char* text = reinterpret_cast<const char*>(lParam);
  std::string all = text ? text : "";
  size_t lines = 0, widest = 0, start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    // A line's width counts its bytes in Big5, two for a Chinese character, as the unit width assumes.
    const size_t length = Platform::Big5Width(std::string_view(all).substr(start, end - start));
    if (length) {
      ++lines;
      if (length > widest) widest = length;
    }
    start = end + 1;
  }
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  const long unitW = holder ? holder->GetSysUnitWidth() : 0;
  const long unitH = holder ? holder->GetSysUnitHeight() : 0;
  const int width = static_cast<int>(widest * (unitW + 1)) + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = static_cast<int>(lines * (unitH + 1)) + 2 * GetSystemMetrics(SM_CYBORDER);
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(FALSE);
  return result;
}

void CVeskFloatingWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.SetBkColor(GetSysColor(COLOR_INFOBK));
  dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  CFont* font = holder ? holder->GetSysFont() : nullptr;
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF oldColor = dc.SetTextColor(palette ? palette->GetColor(178) : GetSysColor(COLOR_INFOTEXT));
  CRect text = client;
  text.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  CString caption;
  GetWindowText(caption);
  dc.DrawText(caption, &text, DT_NOPREFIX);
  dc.SetTextColor(oldColor);
  if (oldFont) dc.SelectObject(oldFont);
}

void CVeskFloatingWnd::OnWindowPosChanging(WINDOWPOS* pos) {
  if (!(pos->flags & SWP_NOMOVE)) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect r;
    GetClientRect(&r);
    const int cxCursor = GetSystemMetrics(SM_CXCURSOR), cyCursor = GetSystemMetrics(SM_CYCURSOR);
    r.OffsetRect(cursor.x + cxCursor, cursor.y + cyCursor);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    if (r.right > desktop.right) r.OffsetRect(-(r.Width() + cxCursor), 0);
    if (r.bottom > desktop.bottom) r.OffsetRect(0, -(r.Height() + cyCursor));
    pos->x = r.left;
    pos->y = r.top;
  }
  CWnd::OnWindowPosChanging(pos);
}
