#include "TAStatPageKit.h"

#include <algorithm>
#include <cstdlib>

#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "platform/GdiPlus.h"

namespace TAStatPage {

bool FullPage(const CTAIndicatorBaseClass& pane) {
  return pane.GetPosEnd() >= pane.GetPosStart() + pane.GetPerPageNum() - 1;
}

void DrawLine(CTAIndicatorBaseClass& pane, CDC* dc, const TAValueSeries& series, COLORREF colour, int keepSpace) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Color c;
  c.SetFromCOLORREF(colour);
  Gdiplus::Pen pen(c, 1.0f);
  for (long k = 1; k < pane.GetPerPageNum(); ++k) {
    const int32_t a = At(series, k - 1), b = At(series, k);
    if (a == TAValue::kNoValue || b == TAValue::kNoValue) continue;
    graphics.DrawLine(&pen, static_cast<int>(pane.GetSlotCenterX(k - 1)),
                      static_cast<int>(pane.GetInRectY(a, keepSpace, 0)), static_cast<int>(pane.GetSlotCenterX(k)),
                      static_cast<int>(pane.GetInRectY(b, keepSpace, 0)));
  }
}

void BarSpan(const CTAIndicatorBaseClass& pane, long k, long& left, long& right) {
  const double w = pane.GetTickIntervalPixels();
  const double h = w / 8 == 0 ? 3 : 3 * (w / 8);
  const long x0 = pane.GetIndicatorFrameRect().left + pane.GetLeftOffsetWidth();
  const double centre = w + w * k + w / 2;
  left = x0 + static_cast<long>(centre - h);
  right = x0 + static_cast<long>(centre + h);
  if (right == left) right = left + 1;
}

void DrawBar(CDC* dc, long left, long top, long right, long bottom, COLORREF colour) {
  CPen pen(PS_SOLID, 1, colour);
  CBrush brush;
  brush.CreateSolidBrush(colour);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Rectangle(left, top, right, bottom);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void DrawZeroBars(CTAIndicatorBaseClass& pane, CDC* dc, const TAValueSeries& series, COLORREF rising, COLORREF falling,
                  bool skipZero) {
  const long y0 = pane.GetInRectY(0, 1, 0);
  for (long k = 0; k < static_cast<long>(series.size()); ++k) {
    const int32_t v = series[static_cast<size_t>(k)];
    if (v == TAValue::kNoValue || (skipZero && v == 0)) continue;
    const COLORREF colour = v < 0 ? falling : rising;
    long left = 0, right = 0;
    BarSpan(pane, k, left, right);
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(left, y0);
    dc->LineTo(right, y0);
    dc->SelectObject(oldPen);
    DrawBar(dc, left, y0, right, pane.GetInRectY(v, 1, 0), colour);
  }
}

long FloorY(const CTAIndicatorBaseClass& pane) {
  return pane.GetIndicatorFrameRect().top + pane.GetTopOFFSET() + pane.GetDataHeight();
}

namespace {

bool StatPageExtremes(const std::vector<TAValueSeries*>& series, long& high, long& low) {
  std::vector<const TAValueSeries*> all(series.begin(), series.end());
  return TAPaneKit::ScanExtremes(all, high, low);
}

void StatPageEmpty(CTAIndicatorBaseClass& pane, const std::vector<TAValueSeries*>& series) {
  for (TAValueSeries* s : series) s->clear();
  pane.SetPriceRange(100, 0);
}

}  // namespace

bool MinMaxRange(CTAIndicatorBaseClass& pane, const std::vector<TAValueSeries*>& series) {
  long high = 0, low = 0;
  if (!StatPageExtremes(series, high, low)) {
    StatPageEmpty(pane, series);
    return false;
  }
  if (high == low)
    pane.SetPriceRange(high + 10, low - 10);
  else
    pane.SetPriceRange(high, low);
  return true;
}

bool SymmetricRange(CTAIndicatorBaseClass& pane, const std::vector<TAValueSeries*>& series) {
  long high = 0, low = 0;
  if (!StatPageExtremes(series, high, low)) {
    StatPageEmpty(pane, series);
    return false;
  }
  const long m = std::max(std::labs(high), std::labs(low));
  const long top = high == low ? m + 10 : m;
  pane.SetPriceRange(top, -top);
  return true;
}

int SignA(const TAValueSeries& s, long q) {
  if (q < 1 || At(s, q - 1) == TAValue::kNoValue) return -1;
  return TAPaneKit::RuleA(At(s, q), At(s, q - 1));
}

CString IndexOrLotsText(int32_t v, int indexMode, long dot) {
  CString text;
  if (indexMode)
    VeskUtility::NumberConvertT(static_cast<int64_t>(v) * 1000000, static_cast<LONG>(dot),
                                VeskUtility::DotToDivisor64(dot), text, VeskUtility::NC_HUNDRED_MEGA,
                                VeskUtility::NCF_NUMBER, 1);
  else
    text.Format("%d張", v);
  return text;
}

}  // namespace TAStatPage
