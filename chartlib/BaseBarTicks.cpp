// Tick volume and value lines of the bar element: one vertical line per tick period, placed by
// the time of the tick.
#include <algorithm>
#include <cstdlib>

#include "BarFitScale.h"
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

namespace {

// One vertical line per tick from the bottom edge, its height linear in the tick's value over the range;
// `valueOf` and `penOf` carry what differs between the volume/value and plain/state variants.
template <class TTick, class TValueOf, class TPenOf, class TXOf>
void BarTicksDrawLinear(CDC* pDC, const CRect& rc, const CVeskBaseBar::SDrawRange& range, int lineOffset,
                        const std::vector<TTick>& ticks, TXOf xOf, TValueOf valueOf, TPenOf penOf) {
  if (!TickRangeDrawable(range, !ticks.empty())) return;
  const double h = rc.bottom - rc.top - lineOffset;
  const double scale = h / static_cast<double>(range.llMaxValue - range.llMinValue);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const TTick& t : ticks) {
    const int x = xOf(t.lTime);
    const int y = static_cast<int>((valueOf(t) - range.llMinValue) * scale);
    g.DrawLine(penOf(t), x, rc.bottom, x, rc.bottom - y);
  }
}

}  // namespace

void CVeskBaseBar::DrawTickVolume(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                  ETickType tick) {
  BarTicksDrawLinear(
      pDC, rc, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [](const STickVolume& t) { return t.llVolume; }, [&](const STickVolume&) { return &m_penVolume; });
}

void CVeskBaseBar::DrawTickVolumeWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickVolume> ticks,
                                           ETickType tick) {
  BarTicksDrawLinear(
      pDC, rc, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [](const STickVolume& t) { return t.llVolume; }, [&](const STickVolume& t) { return StatePen(t.nState); });
}

void CVeskBaseBar::DrawTickValue(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks,
                                 ETickType tick) {
  BarTicksDrawLinear(
      pDC, rc, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [](const STickValue& t) { return t.llValue; }, [&](const STickValue&) { return &m_penValue; });
}

void CVeskBaseBar::DrawTickValueWithState(CDC* pDC, const CRect& rc, SDrawRange range, std::vector<STickValue> ticks,
                                          ETickType tick) {
  BarTicksDrawLinear(
      pDC, rc, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [](const STickValue& t) { return t.llValue; }, [&](const STickValue& t) { return StatePen(t.nState); });
}

int CVeskBaseBar::GetDrawTickVolumeByRatioIsCorrect(int64_t llMax, SDrawRange range,
                                                    const std::vector<STickVolume>& ticks) {
  std::vector<LONG> scale;
  VeskUtility::FindFitScale(static_cast<double>(llMax), scale);
  return !scale.empty() && TickRangeDrawable(range, !ticks.empty()) ? 1 : 0;
}

namespace {

// The fit-scale variant of the volume lines: heights follow the break values of the scale that fits llMax.
// Returns 0 when nothing could be drawn.
template <class TPenOf, class TXOf>
int BarTicksDrawFitScale(CDC* pDC, const CRect& rc, int64_t llMax, const CVeskBaseBar::SDrawRange& range,
                         int lineOffset, const std::vector<CVeskBaseBar::STickVolume>& ticks, TXOf xOf, TPenOf penOf) {
  std::vector<LONG> s;
  VeskUtility::FindFitScale(static_cast<double>(llMax), s);
  if (s.empty() || !TickRangeDrawable(range, !ticks.empty())) return 0;
  const int n = std::min(VeskUtility::GetFitScaleCount(), static_cast<int>(s.size()) - 1);
  if (n <= 0) return 0;
  const double segment = static_cast<double>(rc.bottom - rc.top - lineOffset) / n;
  Gdiplus::Graphics g(pDC->m_hDC);
  for (const CVeskBaseBar::STickVolume& t : ticks) {
    const int x = xOf(t.lTime);
    int y = 0;
    FitScaleHeight(t.llVolume, s, static_cast<size_t>(n), segment, y);  // n < s.size(): always a height
    g.DrawLine(penOf(t), x, rc.bottom, x, rc.bottom - y);
  }
  return 1;
}

}  // namespace

int CVeskBaseBar::DrawTickVolumeByRatio(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range,
                                        std::vector<STickVolume> ticks, ETickType tick) {
  return BarTicksDrawFitScale(
      pDC, rc, llMax, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [&](const STickVolume&) { return &m_penVolume; });
}

int CVeskBaseBar::DrawTickVolumeByRatioWithState(CDC* pDC, const CRect& rc, int64_t llMax, SDrawRange range,
                                                 std::vector<STickVolume> ticks, ETickType tick) {
  // two sides only here: anything but outer is drawn as inner
  return BarTicksDrawFitScale(
      pDC, rc, llMax, range, m_nHorizontalLineOffSet, ticks, [&](LONG time) { return TickX(rc, range, time, tick); },
      [&](const STickVolume& t) { return t.nState == 0 ? &m_penOuter : &m_penInner; });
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
