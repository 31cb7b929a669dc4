#include "ProductTestSupport.h"

BEGIN_MESSAGE_MAP(ButtonOwnerWnd, CWnd)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_DBLCLK, OnBtnDblClk)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_WM_PAINT()
END_MESSAGE_MAP()

LRESULT ButtonOwnerWnd::OnBtnClick(WPARAM w, LPARAM l) {
  notices.push_back({WM_KORVIX_BTN_CLICK, w, l});
  return 1;
}

LRESULT ButtonOwnerWnd::OnBtnDblClk(WPARAM w, LPARAM l) {
  notices.push_back({WM_KORVIX_BTN_DBLCLK, w, l});
  return 1;
}

LRESULT ButtonOwnerWnd::OnBtnReDraw(WPARAM w, LPARAM l) {
  notices.push_back({WM_KORVIX_BTN_REDRAW, w, l});
  if (!l) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(l), TRUE);
  return 1;
}

void ButtonOwnerWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC mem(dc, &client);
  mem.FillSolidRect(client, RGB(10, 20, 30));
  for (auto* button : buttons) button->PaintBtn(mem);
}
