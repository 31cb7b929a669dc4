// The geometry that the product's two skinned scroll bars share: a bar is worked along its
// length and transposed for a horizontal bar, its two arrows split a bar too short for them, and
// its parts follow one another along the length. Pure functions; any thread.
#pragma once

#include "platform/Geometry.h"

namespace KorvixScrollGeometry {

// The length (along the bar) and thickness (across it) of a rectangle.
int LengthOf(const CRect& rect, bool horizontal);
int ThicknessOf(const CRect& rect, bool horizontal);
// A point's coordinate along the bar.
int AlongOf(const CPoint& point, bool horizontal);
// The part of `client` from `start` to `end` along the bar, over its full thickness.
CRect Span(const CRect& client, bool horizontal, int start, int end);
// Rounds to the nearest integer; an exact half goes toward zero (2.5 -> 2, -2.51 -> -3).
int Nearest(double x);
// Each arrow's length: the preferred one, or half the bar when the bar is shorter than two.
int ArrowLength(int length, int preferred);

}  // namespace KorvixScrollGeometry
