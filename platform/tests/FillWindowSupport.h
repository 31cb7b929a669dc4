// Test windows that fill what they paint with the colour kept in their user data, erasing nothing
// first: the one way the paint tests see on the surface's pixels what each window drew.
#pragma once

#include "platform/Gdi.h"
#include "platform/WindowApi.h"

// A fill window's procedure: it fills its whole client area on each paint, or only the paint's
// rectangle, and tells `Seen` (where there is one) of each paint it is given.
template <bool kWholeClient, void (*Seen)(HWND, const PAINTSTRUCT&) = nullptr>
LRESULT FillWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if constexpr (Seen != nullptr) Seen(hwnd, ps);
  RECT area = ps.rcPaint;
  if constexpr (kWholeClient) GetClientRect(hwnd, &area);
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  return 0;
}

// The class of that procedure under `name`, registered on first use (nullptr where it could not be).
template <WNDPROC Proc>
const char* FillWindowClass(const char* name) {
  static const bool registered = [name] {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
  }();
  return registered ? name : nullptr;
}

// A fill window of that class in `colour` over `r`: a child of `parent`, or a popup where it is none.
inline HWND CreateFillWindow(const char* windowClass, HWND parent, DWORD style, RECT r, COLORREF colour) {
  HWND hwnd = CreateWindowEx(0, windowClass, "", style | (parent ? WS_CHILD : WS_POPUP), r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  return hwnd;
}
