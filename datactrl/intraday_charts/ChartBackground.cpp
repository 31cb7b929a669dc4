#include "ChartBackground.h"

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/PaintDC.h"

void IntradayChart::PaintChartBackground(CWnd& wnd) {
  CPaintDC paint(&wnd);
  CRect client;
  wnd.GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc.FillSolidRect(&client, palette ? palette->GetColor(177) : RGB(0, 0, 0));
}
