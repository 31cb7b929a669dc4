#include "TAArrangementLayout.h"

namespace TAArrangementLayout {

bool Place(int arrangement, int width, int height, int chartsBottom, CRect (&windows)[kWindowCount]) {
  const CRect none(0, 0, 0, 0);
  const int top = kInfoBarHeight;
  const int half = width / 2;
  switch (arrangement) {
    case 0: {
      const int split = chartsBottom / 2;
      windows[0] = CRect(0, top, width, split);
      windows[1] = CRect(0, split, width, chartsBottom);
      windows[2] = none;
      windows[3] = none;
      return true;
    }
    case 1:
      windows[0] = CRect(0, top, half, chartsBottom);
      windows[1] = CRect(half, top, width, chartsBottom);
      windows[2] = none;
      windows[3] = none;
      return true;
    case 2: {
      const int middle = (height - top) / 2 + top;
      windows[0] = CRect(0, top, half, middle);
      windows[1] = CRect(half, top, width, middle);
      windows[2] = CRect(0, middle, half, chartsBottom);
      windows[3] = CRect(half, middle, width, chartsBottom);
      return true;
    }
    default:
      return false;
  }
}

int AssignedIndicatorCount(int arrangement) { return arrangement == 1 ? 2 : 1; }

}  // namespace TAArrangementLayout
