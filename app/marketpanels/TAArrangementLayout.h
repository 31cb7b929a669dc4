// The arrangements of the four charts of the multi-period (7_4_2) and multi-stock (7_4_3)
// technical-analysis panels: 0 "二圖上下", 1 "二圖左右", 2 "四分割圖". Both put the info bar over
// the charts; the multi-stock panel keeps a shared scroll bar under them, so its charts end 20 px
// higher, while the four-way split is still taken from the full height.
#pragma once

#include "platform/Geometry.h"

namespace TAArrangementLayout {

constexpr int kInfoBarHeight = 34;
constexpr int kArrangementCount = 3;
constexpr int kWindowCount = 4;

// The four windows' rectangles for a client `height` high whose charts end at `chartsBottom`
// (the height, or the height less the shared scroll bar); a window of the arrangement that is not
// shown gets the empty rectangle. False, leaving `windows` as they were, for another arrangement.
bool Place(int arrangement, int width, int height, int chartsBottom, CRect (&windows)[kWindowCount]);
// Indicator panes per window after an arrangement change: two side by side, else one.
int AssignedIndicatorCount(int arrangement);

}  // namespace TAArrangementLayout
