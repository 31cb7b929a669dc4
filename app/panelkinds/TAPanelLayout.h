// Where the technical-analysis panel kind puts its six controls for a client size: the tool bar
// across the top, the period and value strip, the chart, its scroll bar, the indicator menu on the
// left and the optional stock-news strip at the bottom.
#pragma once

#include "platform/Geometry.h"

struct STAPanelPlacement {
  CRect toolBar;
  CRect display;
  CRect mainWnd;
  CRect scrollBar;
  CRect menuBar;
  CRect news;
};

namespace TAPanelLayout {

constexpr int kToolBarHeight = 36;
constexpr int kChartTop = 86;
constexpr int kScrollBarHeight = 20;
constexpr int kNewsHeight = 150;
constexpr int kMenuWidth = 220;

// False, leaving `placement` as it was, when the client is empty or too low for the chart (under
// 20 px, or under 170 px with the news strip).
bool Place(int width, int height, bool showNews, bool showIndicatorMenu, STAPanelPlacement& placement);

}  // namespace TAPanelLayout
