// Tick volume and value lines of the bar element: one vertical line per tick period, placed by
// the time of the tick.
#include <algorithm>
#include <cstdlib>

#include "CVeskBaseBar.h"
#include "ValueParsing.h"

namespace {

bool TickRangeDrawable(const CVeskBaseBar::SDrawRange& range, bool haveTicks) {
  return range.llMaxValue > range.llMinValue && range.lEndTime > range.lStartTime && haveTicks;
}

}  // namespace

int CVeskBaseBar::TickX(const CRect& rc, const SDrawRange& range, LONG time, ETickType tick) {
  const LONG t = time > range.lEndTime && m_lOffsetMinTick == 0 ? range.lClampTime : time;
  return GetXPosByTime(rc, range.lEndTime, range.lStartTime, t, tick, 0);
}

void CVeskBaseBar::DrawTickVolume(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                  ETickType tick) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const STickVolume& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = static_cast<int>((t.llVolume - range.llMinValue) * scale);
    g.DrawLine(&m_penVolume, x, rc.bottom, x, rc.bottom - y);
  }
}

void CVeskBaseBar::DrawTickVolumeWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                           ETickType tick) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const STickVolume& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = static_cast<int>((t.llVolume - range.llMinValue) * scale);
    const Gdiplus::Pen* pen = t.nState == 0 ? &m_penOuter : t.nState == 1 ? &m_penInner : &m_penNonConfirm;
    g.DrawLine(pen, x, rc.bottom, x, rc.bottom - y);
  }
}

void CVeskBaseBar::DrawTickValue(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks,
                                 ETickType tick) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const STickValue& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = static_cast<int>((t.llValue - range.llMinValue) * scale);
    g.DrawLine(&m_penValue, x, rc.bottom, x, rc.bottom - y);
  }
}

void CVeskBaseBar::DrawTickValueWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks,
                                          ETickType tick) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const STickValue& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = static_cast<int>((t.llValue - range.llMinValue) * scale);
    const Gdiplus::Pen* pen = t.nState == 0 ? &m_penOuter : t.nState == 1 ? &m_penInner : &m_penNonConfirm;
    g.DrawLine(pen, x, rc.bottom, x, rc.bottom - y);
  }
}

int CVeskBaseBar::GetDrawTickVolumeByRatioIsCorrect(int64_t llMax, SDrawRange range,
                                                    const std::vector<STickVolume>& ticks) {
  std::vector<LONG> scale;
  VeskUtility::FindFitScale(static_cast<double>(llMax), scale);
  return !scale.empty() && TickRangeDrawable(range, !ticks.empty()) ? 1 : 0;
}

namespace {

// y of a volume on the fit scale over the first `n` break values.
int TickFitHeight(int64_t v, const std::vector<LONG>& s, int n, double segment) {
  int j = 0;
  while (j < n && !(v < s[j])) ++j;
  if (j == 0) return static_cast<int>(v * segment / s[0]);
  return static_cast<int>((v - s[j - 1]) * segment / (s[j] - s[j - 1]) + j * segment);
}

}  // namespace

int CVeskBaseBar::DrawTickVolumeByRatio(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range,
                                        std::vector<STickVolume> ticks, ETickType tick) {
  if (!GetDrawTickVolumeByRatioIsCorrect(llMax, range, ticks)) return 0;
  std::vector<LONG> s;
  VeskUtility::FindFitScale(static_cast<double>(llMax), s);
  const int n = std::min(VeskUtility::GetFitScaleCount(), static_cast<int>(s.size()) - 1);
  if (n <= 0) return 0;
  const double segment = static_cast<double>(rc.bottom - rc.top - m_nHorizontalLineOffSet) / n;
  Gdiplus::Graphics g(pDC->m_hDC);
  for (const STickVolume& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = TickFitHeight(t.llVolume, s, n, segment);
    g.DrawLine(&m_penVolume, x, rc.bottom, x, rc.bottom - y);
  }
  return 1;
}

int CVeskBaseBar::DrawTickVolumeByRatioWithState(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range,
                                                 std::vector<STickVolume> ticks, ETickType tick) {
  if (!GetDrawTickVolumeByRatioIsCorrect(llMax, range, ticks)) return 0;
  std::vector<LONG> s;
  VeskUtility::FindFitScale(static_cast<double>(llMax), s);
  const int n = std::min(VeskUtility::GetFitScaleCount(), static_cast<int>(s.size()) - 1);
  if (n <= 0) return 0;
  const double segment = static_cast<double>(rc.bottom - rc.top - m_nHorizontalLineOffSet) / n;
  Gdiplus::Graphics g(pDC->m_hDC);
  for (const STickVolume& t : ticks) {
    const int x = TickX(rc, range, t.lTime, tick);
    const int y = TickFitHeight(t.llVolume, s, n, segment);
    g.DrawLine(t.nState == 0 ? &m_penOuter : &m_penInner, x, rc.bottom, x, rc.bottom - y);
  }
  return 1;
}

void CVeskBaseBar::DrawTickInnerOuterChart(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                           int nMode) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - m_nHorizontalLineOffSet;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const STickVolume& t : ticks) {
    const int x = TickX(rc, range, t.lTime, TICK_MINUTE);
    const int64_t a = nMode == 0 ? t.llInnerVolume : t.nInnerCount;
    const int64_t b = nMode == 0 ? t.llOuterVolume : t.nOuterCount;
    const int ya = rc.bottom - static_cast<int>((a - range.llMinValue) * scale);
    const int yb = rc.bottom - static_cast<int>((b - range.llMinValue) * scale);
    g.DrawLine(&m_penInner, x, rc.bottom, x, ya);
    g.DrawLine(&m_penOuter, x, rc.bottom, x, yb);
    g.DrawLine(&m_penNonConfirm, x, rc.bottom, x, std::max(ya, yb));
  }
}

void CVeskBaseBar::DrawTickInnerOuterUpDownChart(CDC* pDC, const CRect& rc, SDrawRange range,
                                                 std::vector<STickVolume> ticks, int nMode, int nFirstLineStart,
                                                 int nSecondLineStart) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const double h = rc.bottom - rc.top;
  const int64_t m = std::max(std::llabs(range.llMaxValue), std::llabs(range.llMinValue));
  if (m == 0) return;
  const double scale = h / (2.0 * m);
  const int middle = static_cast<int>(rc.bottom - h * 0.5);
  auto lineY = [&](int64_t f) {
    if (f > 0) return static_cast<int>(f * scale) > 1 ? static_cast<int>(middle - f * scale) : middle;
    if (f == 0) return middle;
    return static_cast<int>(middle - f * scale);
  };
  int prevX = 0, prevFirst = middle, prevSecond = middle;
  for (size_t i = 0; i < ticks.size(); ++i) {
    const STickVolume& t = ticks[i];
    const int x = TickX(rc, range, t.lTime, TICK_MINUTE);
    const int64_t u = nMode == 0 ? t.llUpDownValue : t.nUpDownValue;
    const int64_t f = nMode == 0 ? t.llFirstLineValue : t.nFirstLineValue;
    const int64_t s = nMode == 0 ? t.llSecondLineValue : t.nSecondLineValue;
    if (u > 0) {
      const double k = u * scale;
      g.DrawLine(&m_penUp, x, middle, x, static_cast<int>(k) > 1 ? static_cast<int>(middle - k) : middle);
    } else if (u < 0) {
      g.DrawLine(&m_penDown, x, middle, x, static_cast<int>(middle - u * scale));
    }
    // a polyline starting at the first tick begins there: it has no earlier point to join
    const int yf = lineY(f);
    if (static_cast<int>(i) >= nFirstLineStart && static_cast<int>(i) > 0)
      g.DrawLine(&m_penFirstLine, prevX, prevFirst, x, yf);
    prevFirst = yf;
    const int ys = lineY(s);
    if (static_cast<int>(i) >= nSecondLineStart && static_cast<int>(i) > 0)
      g.DrawLine(&m_penSecondLine, prevX, prevSecond, x, ys);
    prevSecond = ys;
    prevX = x;
  }
  g.DrawLine(&m_penNonConfirm, rc.left, middle, rc.right, middle);
}
