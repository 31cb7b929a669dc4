#include "CVeskFieldDisplayWnd.h"

#include "CVeskMemDC.h"
#include "platform/PaintDC.h"

BEGIN_MESSAGE_MAP(CVeskFieldDisplayWnd, CWnd)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CVeskFieldDisplayWnd::OnLayoutColorChanged(WPARAM, LPARAM) {
  ChangeFieldColor();
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

void CVeskFieldDisplayWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC memory(paint, &client);
  m_display.DrawDC(&memory, &client);
}

void CVeskFieldDisplayWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx == 0) return;
  CRect client;
  GetClientRect(&client);
  AdjustField(client);
}

void CVeskFieldDisplayWnd::OnDestroy() {
  CWnd::OnDestroy();
  Unsubscribe();
  m_uCommodity = 0xFFFFFFFFu;
}
