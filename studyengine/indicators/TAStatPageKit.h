// The shared forms of the statistic panes (margin, short-sale, day-trade, institutional and
// broker figures): the page guard, the line, the bars on the zero line and on the floor of the
// data area, and the min/max and symmetric ranges of a page. Free functions over the pane's
// public geometry, so both statistic bases use them. UI thread.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

namespace TAStatPage {

// Whether the page ends at or after its last slot (E >= S + P - 1).
bool FullPage(const CTAIndicatorBaseClass& pane);
// The anti-aliased line through neighbouring slots that both have values.
void DrawLine(CTAIndicatorBaseClass& pane, CDC* dc, const TAValueSeries& series, COLORREF colour, int keepSpace = 1);
// The left and right of slot k's bar: three quarters of the pitch, at least one pixel.
void BarSpan(const CTAIndicatorBaseClass& pane, long k, long& left, long& right);
// A bar outlined and filled in one colour.
void DrawBar(CDC* dc, long left, long top, long right, long bottom, COLORREF colour);
// Bars from the zero line, falling colour below zero; `skipZero` leaves a 0 without a bar.
void DrawZeroBars(CTAIndicatorBaseClass& pane, CDC* dc, const TAValueSeries& series, COLORREF rising, COLORREF falling,
                  bool skipZero = false);
// The bottom of the data area.
long FloorY(const CTAIndicatorBaseClass& pane);
// The min/max range of the page over every series: a flat range widened by 10 each side; no
// value empties the series and gives 100 to 0. Returns whether a value was found.
bool MinMaxRange(CTAIndicatorBaseClass& pane, const std::vector<TAValueSeries*>& series);
// Zero in the middle: -M to M for M the larger magnitude, M + 10 when flat.
bool SymmetricRange(CTAIndicatorBaseClass& pane, const std::vector<TAValueSeries*>& series);
// The element at slot k, or the no-value mark.
inline int32_t At(const TAValueSeries& s, long k) {
  return k >= 0 && k < static_cast<long>(s.size()) ? s[static_cast<size_t>(k)] : TAValue::kNoValue;
}
// Rule A between slot q and q - 1: only when q >= 1 and slot q - 1 has a value (a missing
// current value, the smallest integer, falls).
int SignA(const TAValueSeries& s, long q);

// An institutional figure: for a Taiwan index an amount shown in 億 after multiplying by
// 1,000,000 ("<1億" below one, "-" for 0), otherwise lots ("%d張").
CString IndexOrLotsText(int32_t v, int indexMode, long dot);

}  // namespace TAStatPage
