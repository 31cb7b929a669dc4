// The quote displays' paint: one off-screen context the size of the client area, copied onto the
// window when `paint` has drawn into it, so that a display never flickers through its layers.
#pragma once

#include "CVeskMemDC.h"
#include "platform/PaintDC.h"

template <class Paint>
void PaintOffScreen(CWnd& wnd, Paint paint) {
  CPaintDC window(&wnd);
  CRect client;
  wnd.GetClientRect(&client);
  CVeskMemDC dc(window, &client);
  paint(dc, client);
}
