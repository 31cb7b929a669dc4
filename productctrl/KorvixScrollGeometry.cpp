#include "KorvixScrollGeometry.h"

#include <cmath>

namespace KorvixScrollGeometry {

int LengthOf(const CRect& rect, bool horizontal) { return horizontal ? rect.Width() : rect.Height(); }

int ThicknessOf(const CRect& rect, bool horizontal) { return horizontal ? rect.Height() : rect.Width(); }

int AlongOf(const CPoint& point, bool horizontal) { return horizontal ? point.x : point.y; }

CRect Span(const CRect& client, bool horizontal, int start, int end) {
  if (horizontal) return CRect(client.left + start, client.top, client.left + end, client.bottom);
  return CRect(client.left, client.top + start, client.right, client.top + end);
}

int Nearest(double x) {
  double whole = std::trunc(x);
  const double fraction = x - whole;
  if (fraction > 0.5)
    whole += 1.0;
  else if (fraction < -0.5)
    whole -= 1.0;
  return static_cast<int>(whole);
}

int ArrowLength(int length, int preferred) { return length < 2 * preferred ? length / 2 : preferred; }

}  // namespace KorvixScrollGeometry
