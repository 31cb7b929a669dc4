// What the volume, futures and statistic panes share beyond the base: text items whose label and
// value may differ in colour and whose value may be absent (the label still listed), drawn on
// the caption line or in the pane's rows of the left information column; the 64-bit value axis;
// the extremes of a page. UI thread.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

struct STAPaneText {
  CString label;
  COLORREF labelColor = 0;
  CString value;
  COLORREF valueColor = 0;
  bool hasValue = true;
  int sign = -1;      // EScSign, or -1 for none
  int gapAfter = 10;  // caption line: how far x moves on after the item
  // A value in the short volume format, whose last digits are the fraction without a point: they
  // are underlined in `edgeColor`, the line `edgeLift` pixels above the foot of the value's box.
  bool underlineFraction = false;
  int64_t volume = 0;
  COLORREF edgeColor = 0;
  int edgeLift = 0;
};

namespace TAPaneKit {

// The caption line: the name box, then each item; the listing stops once x reaches the data
// width - 100. Only the name when `items` is empty.
void DrawCaption(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items);
// The rows of the left information column, row r for item r, the value right-aligned in the row
// (narrowed on the right by `valueInset`) and the sign just right of it.
void DrawLeftRows(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items, int valueInset = 0);
// The start of a pane's drawing, false when `empty`: then only the name on the caption line
// (nothing in the left column).
bool BeginPane(CTAIndicatorBaseClass& pane, CDC* dc, bool empty);
// The query items in the left column when the pane shows it (and only while `listed`), else on
// the caption line.
void DrawItems(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items, bool listed);
// The sign of `current` against `previous`: falling when below, rising otherwise.
inline int RuleA(long long current, long long previous) { return current < previous ? SC_FALL : SC_RISE; }
// Rising when above, falling when below, none when equal.
inline int RuleB(long long current, long long previous) {
  return current > previous ? SC_RISE : (current < previous ? SC_FALL : -1);
}
// A histogram bar between `left` and `right` (widened to a pixel when they meet) from the zero
// line at `zero` to `top`, outlined with `pen` and filled with `brush`, over a stroke of the zero
// line across it.
void DrawZeroLineBar(CDC* dc, CPen* pen, CBrush* brush, long left, long right, long zero, long top);
// The 64-bit value axis: the labels of the pane's range at its value divisions, as the base's.
void DrawValueAxis64(CTAIndicatorBaseClass& pane, CDC* dc, CFont* font, COLORREF color);
// The pane's range from extremes `found` on its values, a flat one widened by 10 each side;
// false, and 100 to 0, when none was found.
bool SetRange(CTAIndicatorBaseClass& pane, bool found, long maximum, long minimum);
// The pane's range from the extremes of its 64-bit values, a flat one widened by 10 each side;
// false, and 100 to 0, when there was none (`maximum` still INT64_MIN).
bool SetRange64(CTAIndicatorBaseClass& pane, int64_t maximum, int64_t minimum);
// The largest and smallest value of the series, passing over the no-value marks; false when
// there is none.
bool ScanExtremes(const std::vector<const TAValueSeries*>& series, long& maximum, long& minimum);

}  // namespace TAPaneKit
