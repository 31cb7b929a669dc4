#include "CTAIndicator_MACD.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <emmintrin.h>
#endif

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "VeskDataInterface.h"

namespace {

CVeskPalette* MACDColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

bool MACDHas(double v) { return v != CTAIndicator_MACD::kNoValue; }

#if VESK_TA_WIDE
// Where a value is no value or a skip mark, `fill` in its place.
inline __m128d Usable(__m128d mask, __m128d v, __m128d fill) { return _mm_or_pd(_mm_and_pd(mask, v), _mm_andnot_pd(mask, fill)); }
#endif

// Widens the extremes of DIF and MACD (a) and of their difference (b) by records [from, to) of
// both lines, passing over the marks, two records to an instruction.
void ScanLines(const double* a, const double* b, long from, long to, double& lineMax, double& lineMin, double& rangeMax,
               double& rangeMin) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  long t = from;
#if VESK_TA_WIDE
  const __m128d none = _mm_set1_pd(CTAIndicator_MACD::kNoValue), skip = _mm_set1_pd(2147483647.0);
  const __m128d high = _mm_set1_pd(kInf), low = _mm_set1_pd(-kInf);
  __m128d lmax = _mm_set1_pd(lineMax), lmin = _mm_set1_pd(lineMin), rmax = _mm_set1_pd(rangeMax), rmin = _mm_set1_pd(rangeMin);
  for (; t + 2 <= to; t += 2) {
    const __m128d x = _mm_loadu_pd(a + t), y = _mm_loadu_pd(b + t), d = _mm_sub_pd(x, y);
    const __m128d hasX = _mm_cmpneq_pd(x, none), hasY = _mm_cmpneq_pd(y, none);
    const __m128d ux = _mm_and_pd(hasX, _mm_cmpneq_pd(x, skip)), uy = _mm_and_pd(hasY, _mm_cmpneq_pd(y, skip));
    const __m128d ud = _mm_and_pd(_mm_and_pd(hasX, hasY), _mm_and_pd(_mm_cmpneq_pd(d, none), _mm_cmpneq_pd(d, skip)));
    lmax = _mm_max_pd(lmax, _mm_max_pd(Usable(ux, x, low), Usable(uy, y, low)));
    lmin = _mm_min_pd(lmin, _mm_min_pd(Usable(ux, x, high), Usable(uy, y, high)));
    rmax = _mm_max_pd(rmax, Usable(ud, d, low));
    rmin = _mm_min_pd(rmin, Usable(ud, d, high));
  }
  lineMax = std::max(_mm_cvtsd_f64(lmax), _mm_cvtsd_f64(_mm_unpackhi_pd(lmax, lmax)));
  lineMin = std::min(_mm_cvtsd_f64(lmin), _mm_cvtsd_f64(_mm_unpackhi_pd(lmin, lmin)));
  rangeMax = std::max(_mm_cvtsd_f64(rmax), _mm_cvtsd_f64(_mm_unpackhi_pd(rmax, rmax)));
  rangeMin = std::min(_mm_cvtsd_f64(rmin), _mm_cvtsd_f64(_mm_unpackhi_pd(rmin, rmin)));
#endif
  auto usable = [](double v) { return v != CTAIndicator_MACD::kNoValue && v != 2147483647.0; };
  for (; t < to; ++t) {
    const double x = a[t], y = b[t], d = x - y;
    const bool ux = usable(x), uy = usable(y), ud = MACDHas(x) && MACDHas(y) && usable(d);
    lineMax = std::max(lineMax, std::max(ux ? x : -kInf, uy ? y : -kInf));
    lineMin = std::min(lineMin, std::min(ux ? x : kInf, uy ? y : kInf));
    rangeMax = std::max(rangeMax, ud ? d : -kInf);
    rangeMin = std::min(rangeMin, ud ? d : kInf);
  }
}

}  // namespace

int CTAIndicator_MACD::Initialize() {
  InitializePane("MACD", false);
  SetIsDrawVGridOnlyZero(1);
  m_nValueDivisions = 1;
  return 1;
}

void CTAIndicator_MACD::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  // An edited period below 1 gives a weight of 2 / 0 or a negative one: the key's default instead.
  const auto period = [&setting](const char* key, int fallback) {
    const int value = setting.QueryInteger("MACD", key, fallback);
    return value < 1 ? fallback : value;
  };
  m_vecPeriod = {period("a1", 12), period("a2", 26), period("amacd", 9)};
  CVeskPalette* palette = MACDColours();
  m_mapColor["DIF"] = palette->GetLayoutColor(101);
  m_mapColor["D-M+"] = palette->GetLayoutColor(103);
  m_mapColor["D-M-"] = palette->GetLayoutColor(102);
  m_mapColor["EMA1"] = palette->GetLayoutColor(104);
  m_mapColor["EMA2"] = palette->GetLayoutColor(105);
  m_mapColor["MACD"] = palette->GetLayoutColor(106);
}

void CTAIndicator_MACD::Calculate() {
  UpdateDotByProduct();
  const long count = static_cast<long>(m_vecPriceData.size());
  // A back page keeps the series computed with the newest bar on screen, unless they were
  // computed with other periods: their values would stand under the new labels.
  if (m_nPosEnd < count - 1 && m_vecCalcPeriod == m_vecPeriod) return;
  long stale = TakeFirstStaleRecord();
  if (m_vecCalcPeriod != m_vecPeriod) stale = 0;
  m_vecCalcPeriod = m_vecPeriod;
  const long last = std::min(m_nPosEnd, count - 1);
  if (last < 0) {
    m_mapData.clear();
    return;
  }
  // Tells CalcRangerLimit whether the page's other records kept their values.
  PageHoldsForTick(stale, m_vecPeriod, m_mapData.size() == 4);
  // The series run from record 0 to the page end and are kept with the exponential averages
  // before scaling: a live tick redoes them from the first record it changed.
  Series& ema1 = m_mapData["EMA1"];
  Series& ema2 = m_mapData["EMA2"];
  Series& dif = m_mapData["DIF"];
  Series& macd = m_mapData["MACD"];
  size_t from = std::min(static_cast<size_t>(stale), static_cast<size_t>(last) + 1);
  for (const Series* kept : {&ema1, &ema2, &dif, &macd, &m_dqRawEMA1, &m_dqRawEMA2}) from = std::min(from, kept->size());
  for (Series* kept : {&ema1, &ema2, &dif, &macd, &m_dqRawEMA1, &m_dqRawEMA2}) kept->resize(static_cast<size_t>(last) + 1);
  const int a1 = m_vecPeriod[0], a2 = m_vecPeriod[1], a3 = m_vecPeriod[2];
  const long first = std::max(a1, a2) - 1;
  const double alpha1 = 2.0 / (a1 + 1), alpha2 = 2.0 / (a2 + 1), alpha3 = 2.0 / (a3 + 1);
  // One exponential average step from the value before: 0 on the first record that has a value,
  // then E + (P - E) * a.
  auto step = [](double e, double price, double alpha) { return !MACDHas(e) ? 0.0 : e + (price - e) * alpha; };
  double* const raw1 = m_dqRawEMA1.data();
  double* const raw2 = m_dqRawEMA2.data();
  double* const e1Out = ema1.data();
  double* const e2Out = ema2.data();
  double* const difOut = dif.data();
  double* const macdOut = macd.data();
  double e1 = from > 0 ? raw1[from - 1] : kNoValue, e2 = from > 0 ? raw2[from - 1] : kNoValue;
  double m = from > 0 ? macdOut[from - 1] : kNoValue;
  const _StTa* const bars = m_vecPriceData.data();
  for (long t = static_cast<long>(from); t <= last; ++t) {
    const _StTa& b = bars[t];
    const double price = (2 * (b.close / 100.0) + b.high / 100.0 + b.low / 100.0) / 4;
    e1 = t < first ? kNoValue : step(e1, price, alpha1);
    e2 = t < first ? kNoValue : step(e2, price, alpha2);
    raw1[t] = e1;
    raw2[t] = e2;
    const double d = !MACDHas(e1) || !MACDHas(e2) ? kNoValue : (e1 - e2) * 100;
    difOut[t] = d;
    e1Out[t] = MACDHas(e1) ? e1 * 100 : e1;
    e2Out[t] = MACDHas(e2) ? e2 * 100 : e2;
    m = !MACDHas(d) ? kNoValue : step(m, d, alpha3);
    macdOut[t] = m;
  }
}

double CTAIndicator_MACD::At(const char* name, long r) const {
  auto it = m_mapData.find(name);
  if (it == m_mapData.end() || r < 0 || r >= static_cast<long>(it->second.size())) return kNoValue;
  return it->second[static_cast<size_t>(r)];
}

void CTAIndicator_MACD::CalcRangerLimit() {
  SExtremes e;
  auto usable = [](double v) { return v != -2147483648.0 && v != 2147483647.0; };
  auto widen = [&e, &usable](double a, double b) {
    for (double v : {a, b}) {
      if (!usable(v)) continue;
      e.lineMax = std::max(e.lineMax, static_cast<long>(v));
      e.lineMin = std::min(e.lineMin, static_cast<long>(v));
    }
    if (!MACDHas(a) || !MACDHas(b)) return;
    const double d = a - b;
    if (!usable(d)) return;
    e.rangeMax = std::max(e.rangeMax, static_cast<long>(d));
    e.rangeMin = std::min(e.rangeMin, static_cast<long>(d));
  };
  const bool tick = TakeTickPass();
  if (!m_mapData.empty()) {
    const Series& dif = m_mapData["DIF"];
    const Series& macd = m_mapData["MACD"];
    const long first = std::max<long>(m_nPosStart, 0);
    const long end = std::min<long>(m_nPosEnd, static_cast<long>(dif.size()) - 1);
    const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
    // After a live tick of the newest record only its values are read, against the extremes of
    // the page's other records at the last whole scan of the same page.
    if (tick && m_nOthersSerial == WholePageSerial() && m_sOthersShape == CurrentPageShape()) {
      e = m_sOthers;
    } else {
      // In doubles without a branch per value, converted once: truncation keeps the order, so
      // the extreme of the truncated values is the truncated extreme.
      constexpr double kInf = std::numeric_limits<double>::infinity();
      double lineMax = -kInf, lineMin = kInf, rangeMax = -kInf, rangeMin = kInf;
      auto scan = [&](long from, long to) { ScanLines(dif.data(), macd.data(), from, to, lineMax, lineMin, rangeMax, rangeMin); };
      scan(first, std::min(newest, end + 1));
      scan(std::max(first, newest + 1), end + 1);
      if (lineMax > -kInf) e.lineMax = std::max(e.lineMax, static_cast<long>(lineMax));
      if (lineMin < kInf) e.lineMin = std::min(e.lineMin, static_cast<long>(lineMin));
      if (rangeMax > -kInf) e.rangeMax = std::max(e.rangeMax, static_cast<long>(rangeMax));
      if (rangeMin < kInf) e.rangeMin = std::min(e.rangeMin, static_cast<long>(rangeMin));
      m_sOthers = e;
      m_nOthersSerial = WholePageSerial();
      m_sOthersShape = CurrentPageShape();
    }
    if (newest >= first && newest <= end) widen(dif[static_cast<size_t>(newest)], macd[static_cast<size_t>(newest)]);
  }
  long lineMax = e.lineMax, lineMin = e.lineMin, rangeMax = e.rangeMax, rangeMin = e.rangeMin;
  if (rangeMax == INT32_MIN || rangeMin == INT32_MAX || lineMax == INT32_MIN || lineMin == INT32_MAX) {
    m_mapData.clear();
    m_nRangeMax = 100;
    m_nRangeMin = 0;
    m_nScale = 1;
    SetPriceDataExpand(1);
    return;
  }
  const long a = std::max(std::labs(lineMax), std::labs(lineMin));
  m_nLineMax = a == 0 ? 10 : a;
  m_nLineMin = -m_nLineMax;
  const long b = std::max(std::labs(rangeMax), std::labs(rangeMin));
  m_nRangeMax = b == 0 ? 10 : b;
  m_nRangeMin = -m_nRangeMax;
  m_nRangeMax = std::max(m_nRangeMax, m_nLineMax);
  m_nRangeMin = std::min(m_nRangeMin, m_nLineMin);
  // Small ranges are stretched so that the axis has room for its labels; the labels divide again.
  m_nScale = m_nRangeMax > 19 ? 1 : (m_nRangeMax >= 10 ? 10 : 15);
  m_nRangeMax *= m_nScale;
  m_nRangeMin *= m_nScale;
  m_nLineMax *= m_nScale;
  m_nLineMin *= m_nScale;
  SetPriceDataExpand(m_nScale);
}

void CTAIndicator_MACD::DrawHistogram(CDC* dc) {
  const double w = m_dTickPixels;
  long unit = static_cast<long>(w) / 8;
  if (unit == 0) unit = 1;
  const long q = 3 * unit;
  const long zero = LineY(0);
  for (long i = 0; i < m_nPerPageNum; ++i) {
    const long r = m_nPosStart + i;
    if (r < 1) continue;
    const double dif = At("DIF", r), macd = At("MACD", r);
    if (!MACDHas(dif) || !MACDHas(macd)) continue;
    const double h = 2 * dif - 2 * macd;
    const COLORREF colour = m_mapColor[h >= 0 ? "D-M+" : "D-M-"];
    TAPaneKit::DrawZeroLineBar(dc, ScratchPen(PS_SOLID, 1, colour), ScratchBrush(colour), GetInRectX(i * w + w / 2 - q),
                               GetInRectX(i * w + w / 2 + q), zero, LineY(h));
  }
}

void CTAIndicator_MACD::DrawLine(CDC* dc, const Series& series, COLORREF colour) {
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, colour));
  const double f = m_nScale;
  for (long i = 1; i < m_nPerPageNum; ++i) {
    const long r = m_nPosStart + i;
    if (r - 1 < 0 || r >= static_cast<long>(series.size())) continue;
    const double a = f * series[static_cast<size_t>(r - 1)], b = f * series[static_cast<size_t>(r)];
    if (!(a > kNoValue) || !(b > kNoValue)) continue;
    dc->MoveTo(GetSlotCenterX(i - 1), LineY(a));
    dc->LineTo(GetSlotCenterX(i), LineY(b));
  }
  dc->SelectObject(oldPen);
}

void CTAIndicator_MACD::DrawCaptionLine(CDC* dc) {
  const int box = CaptionBox();
  long x = 2;
  DrawIndicatorParameterName(dc, box, x);
  if (!GetIsQueryLineValiad()) return;
  const long stop = m_nDataWidth - 100;
  CString text;
  for (int e = 0; e < 2; ++e) {
    const char* name = e == 0 ? "EMA1" : "EMA2";
    dc->SetTextColor(m_mapColor[name]);
    DrawIndicatorParameterInfo(dc, name, box, x);
    text.Format("%3d", m_vecPeriod[static_cast<size_t>(e)]);
    DrawIndicatorParameterInfo(dc, text, box, x);
  }
  x += 10;
  if (x >= stop) return;
  const long t = m_nPosStart + m_nQueryLinePos;
  for (const char* name : {"DIF", "MACD"}) {
    const double v = At(name, t);
    if (!MACDHas(v)) continue;
    dc->SetTextColor(m_mapColor[name]);
    DrawIndicatorParameterInfo(dc, name, box, x);
    DrawIndicatorParameterInfo(dc, ValueText(static_cast<long>(v)), box, x);
    if (t >= 1) DrawIndicatorParameterSign(dc, box, x, At(name, t - 1) > v ? SC_FALL : SC_RISE);
    x += 10;
    if (x >= stop) return;
  }
  const double dif = At("DIF", t), macd = At("MACD", t);
  if (!MACDHas(dif) || !MACDHas(macd)) return;
  const double d = dif - macd;
  dc->SetTextColor(m_mapColor[d > 0 ? "D-M+" : "D-M-"]);
  DrawIndicatorParameterInfo(dc, "D-M", box, x);
  text.Format("%.2f", static_cast<float>(d / VeskUtility::DotToDivisor(m_nValueDot)));
  DrawIndicatorParameterInfo(dc, text, box, x);
  if (t >= 1) DrawIndicatorParameterSign(dc, box, x, At("DIF", t - 1) - At("MACD", t - 1) > d ? SC_FALL : SC_RISE);
  x += 10;
}

void CTAIndicator_MACD::DrawLeftRows(CDC* dc) {
  if (!GetIsQueryLineValiad()) return;
  const long t = m_nPosStart + m_nQueryLinePos;
  std::vector<STACaptionItem> items;
  auto add = [&](const CString& label, COLORREF colour, double v, double before, const CString& value) {
    STACaptionItem item;
    item.label = label;
    item.color = colour;
    item.value = value;
    if (t >= 1) item.sign = before > v ? SC_FALL : SC_RISE;
    items.push_back(item);
  };
  CString label;
  const double macd = At("MACD", t), dif = At("DIF", t);
  if (MACDHas(macd)) {
    label.Format("MACD%3d", m_vecPeriod[2]);
    add(label, m_mapColor["MACD"], macd, At("MACD", t - 1), ValueText(static_cast<long>(macd)));
  }
  if (MACDHas(dif)) add("DIF", m_mapColor["DIF"], dif, At("DIF", t - 1), ValueText(static_cast<long>(dif)));
  if (MACDHas(dif) && MACDHas(macd)) {
    const double d = dif - macd;
    CString value;
    value.Format("%.2f", static_cast<float>(d / VeskUtility::DotToDivisor(m_nValueDot)));
    add("D-M", m_mapColor[d > 0 ? "D-M+" : "D-M-"], d, At("DIF", t - 1) - At("MACD", t - 1), value);
  }
  for (int e = 0; e < 2; ++e) {
    const char* name = e == 0 ? "EMA1" : "EMA2";
    const double v = At(name, t);
    if (!MACDHas(v)) continue;
    label.Format("EMA%3d", m_vecPeriod[static_cast<size_t>(e)]);
    add(label, m_mapColor[name], v, At(name, t - 1), ValueText(static_cast<long>(v)));
  }
  DrawLeftInfoItems(dc, items, LeftRowsTop());
}

void CTAIndicator_MACD::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (m_mapData.empty()) {
    if (!ShowsLeftRows()) DrawCaptionLine(dc);
    return;
  }
  DrawPriceData(dc);
  DrawHistogram(dc);
  DrawLine(dc, m_mapData["DIF"], m_mapColor["DIF"]);
  DrawLine(dc, m_mapData["MACD"], m_mapColor["MACD"]);
  if (ShowsLeftRows())
    DrawLeftRows(dc);
  else
    DrawCaptionLine(dc);
}
