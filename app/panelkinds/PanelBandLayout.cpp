#include "PanelBandLayout.h"

bool TakeSettledClientSize(CWnd& view, AutoLayout& layout, int cx, int cy) {
  CRect client;
  view.GetClientRect(&client);
  if (client.IsRectEmpty() || client.Width() != cx || client.Height() != cy) return false;
  layout.designWidth = cx;
  layout.designHeight = cy;
  return true;
}

bool TakeClientSize(CWnd& view, AutoLayout& layout) {
  CRect client;
  view.GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return false;
  layout.designWidth = client.Width();
  layout.designHeight = client.Height();
  return true;
}

void StackPanelBands(AutoLayout& layout, int cx, int cy, const std::vector<PanelBand>& bands) {
  int top = 0;
  int below = 0;
  for (const PanelBand& band : bands) below += band.height;
  for (const PanelBand& band : bands) {
    below -= band.height;
    const int bottom = band.height == 0 ? cy - below : top + band.height;
    const CPoint topLeft(0, top), bottomRight(cx, bottom);
    layout.SetItemRect(band.controlId, &topLeft, &bottomRight);
    top = bottom;
  }
}
