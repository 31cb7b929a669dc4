// Where the volume-price chart panel (7_1_1) puts its six controls: the info bar and the chart on
// the left, the detail, CDP values, five levels and tendency analysis on the right, in one of six
// placement families chosen by the market of the commodity shown.
#pragma once

#include "platform/Geometry.h"

struct SVolumePriceChartPlacement {
  CRect info;
  CRect chart;
  CRect detail;
  CRect cdp;
  CRect fiveLevels;
  CRect tendency;
};

namespace VolumePriceChartLayout {

constexpr int kNoLayoutKind = -1;

// The placement family 0..5 of a market type; 0 for a type outside 1..24.
int LayoutKindOfMarket(int marketType);
// Rows of the info bar: 3 while its link-group line is hidden, else 4.
int InfoRows(bool linkGroupHidden);
// The left part's width for the panel kind's display mode: half, 60 % (mode 1) or 65 % (mode 2),
// divided before it is multiplied as the panel always did.
int LeftWidth(int width, int displayMode);
// The rectangles of `layoutKind` for a client of width x height and the F7 font size `fontSize`;
// false, leaving `placement` as it was, for a kind outside 0..5.
bool Place(int layoutKind, int width, int height, int displayMode, int fontSize, bool linkGroupHidden,
           SVolumePriceChartPlacement& placement);

}  // namespace VolumePriceChartLayout
