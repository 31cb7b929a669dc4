#include "TAPanelLayout.h"

namespace TAPanelLayout {

bool Place(int width, int height, bool showNews, bool showIndicatorMenu, STAPanelPlacement& placement) {
  if (width == 0 || height == 0) return false;
  const int chartBottom = height - (showNews ? kScrollBarHeight + kNewsHeight : kScrollBarHeight);
  if (chartBottom < 0) return false;
  const int left = showIndicatorMenu ? kMenuWidth : 0;
  placement.mainWnd = CRect(left, kChartTop, width, chartBottom);
  placement.display = CRect(left, kToolBarHeight, width, kChartTop);
  placement.scrollBar = CRect(left, chartBottom, width, showNews ? chartBottom + kScrollBarHeight : height);
  placement.menuBar = CRect(0, kToolBarHeight, left, height);
  placement.toolBar = CRect(0, 0, width, kToolBarHeight);
  placement.news = showNews ? CRect(left, chartBottom + kScrollBarHeight, width, height) : CRect(0, 0, 0, 0);
  return true;
}

}  // namespace TAPanelLayout
