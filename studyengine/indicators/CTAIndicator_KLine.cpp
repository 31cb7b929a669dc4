#include "CTAIndicator_KLine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAWindowMeans.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "platform/GdiPlus.h"

namespace {

// Half away from zero of the simple average (TA-Lib's SMA, rounded that way). The average of
// 32-bit closes is far inside the range where truncating v ± 0.5 is RoundWhole's floor above
// zero and ceiling below it.
int32_t RoundedAverage(int64_t total, long period) {
  const double average = static_cast<double>(total) / period;
  return static_cast<int32_t>(static_cast<long>(average >= 0 ? average + 0.5 : average - 0.5));
}

CVeskPalette* KLineColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }


Gdiplus::Color OpaqueColour(COLORREF c) {
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(c);
  return colour;
}

// The axis step for a raw step: the first row whose limit the raw step is below.
int AxisStepFor(long raw) {
  static const struct {
    long below;
    int step;
  } kSteps[] = {{10, 5},       {20, 10},      {30, 20},      {70, 50},      {125, 100},     {250, 200},
                {750, 500},    {1500, 1000},  {2250, 2000},  {4000, 3000},  {7500, 5000},   {12500, 10000},
                {22500, 15000}, {45000, 30000}, {135000, 50000}};
  for (const auto& row : kSteps)
    if (raw < row.below) return row.step;
  return 150000;
}

}  // namespace

CTAIndicator_KLine::CTAIndicator_KLine() { m_nValueDot = m_nPriceDot; }

int CTAIndicator_KLine::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("K線");
  LoadParameter();
  return 1;
}

void CTAIndicator_KLine::LoadParameter() {
  m_bPageKept = false;
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = KLineColours();
  m_crRise = palette->GetLayoutColor(34);
  m_crFall = palette->GetLayoutColor(32);
  m_crUnChg = palette->GetLayoutColor(33);
  m_vecShowAvg.clear();
  for (int j = 1; j <= kAverageCount; ++j) {
    CString key;
    key.Format("ShowAvg%d", j);
    m_vecShowAvg.push_back(setting.QueryInteger("K", key, 1));
  }
  LoadAveragePeriods(setting, "K", kAverageCount, 35, m_vecPeriod, m_vecAvgColor, m_vecShowAvg);
  m_crHighLabel = palette->GetLayoutColor(41);
  m_crLowLabel = palette->GetLayoutColor(42);
  m_nPartitionCount = setting.QueryInteger("K", "PricePartition", 15);
  m_mapCloseColor[kCloseLineName] = palette->GetColor(308);
  m_mapCloseColor["Close+"] = palette->GetLayoutColor(193);
  m_mapCloseColor["Close-"] = palette->GetLayoutColor(192);
  LoadOverlayParameters(setting);
}

void CTAIndicator_KLine::ResetParameter() {
  m_bPageKept = false;
  CTAPriceIndicatorBase::ResetParameter();
  m_bAxisValid = 0;
}

void CTAIndicator_KLine::ClearDataContainer() {
  m_bPageKept = false;
  m_mapData.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

int CTAIndicator_KLine::GetFlagPoint(long index, CPoint& point) {
  return TAPriceLayers::GetClosePoint(*this, index, point);
}

void CTAIndicator_KLine::Calculate() {
  // Extremes from an earlier whole page would not hold the newest record's changes.
  m_sTraded.given = false;
  UpdateDotByProduct();
  const long stale = TakeFirstStaleRecord();
  const long n = static_cast<long>(m_vecPriceData.size());
  if (n == 0) {
    m_bPageKept = false;
    m_mapData.clear();
    return;
  }
  // The close line is kept: only the records of a live tick are written again.
  TAValueSeries& closes = m_mapCloseLine[kCloseLineName];
  const size_t keptCloses = static_cast<size_t>(std::clamp<long>(stale, 0, static_cast<long>(closes.size())));
  closes.resize(m_vecPriceData.size());
  for (size_t k = keptCloses; k < m_vecPriceData.size(); ++k) closes[k] = m_vecPriceData[k].close;
  const SPageShape shape = CurrentPageShape();
  if (m_bPageKept && stale >= n - 1 && shape == m_sKeptShape &&
      m_mapData.size() == static_cast<size_t>(kAverageCount)) {
    UpdateNewestSlot();
    return;
  }
  m_bPageKept = false;
  // The averages' storage is reused: each is written whole below.
  m_mapData.erase(m_mapData.lower_bound(kAverageCount), m_mapData.end());
  const std::vector<int64_t>& sums = CloseSums();
  const long records = static_cast<long>(m_vecPriceData.size());
  const long slots = std::max(m_nPerPageNum, 0);
  const bool inRange = TAWindowMeans::SumsOf32BitsInExactRange(sums.data(), m_vecPriceData.size());
  for (int j = 0; j < kAverageCount; ++j) {
    const long period = PeriodOf(j);
    TAValueSeries& line = m_mapData[j];
    line.resize(static_cast<size_t>(slots));
    int32_t* const values = line.data();
    // The slots whose windows lie on records, the means rounded as RoundedAverage rounds them.
    const long from = std::clamp(period - 1 - m_nPosStart, 0L, slots);
    const long to = std::clamp(records - m_nPosStart, from, slots);
    std::fill(values, values + from, TAValue::kNoValue);
    std::fill(values + to, values + slots, TAValue::kNoValue);
    if (from < to)
      TAWindowMeans::WindowMeans(sums.data(), period, static_cast<size_t>(m_nPosStart + from) + 1,
                                 static_cast<size_t>(to - from), true, inRange, values + from);
  }
  m_bBandsKept = false;
  if (m_eKMode != KM_AVERAGE) CalcBands();
  CalcTurningPoints();
  m_sKeptShape = shape;
  m_bPageKept = true;
}

long CTAIndicator_KLine::PeriodOf(int j) const {
  return m_vecPeriod.size() > static_cast<size_t>(j) ? m_vecPeriod[static_cast<size_t>(j)] : 5;
}

int32_t CTAIndicator_KLine::AverageOf(int j, long r, const std::vector<int64_t>& sums) const {
  const long period = PeriodOf(j);
  if (r - period + 1 < 0 || r >= static_cast<long>(m_vecPriceData.size())) return TAValue::kNoValue;
  return RoundedAverage(sums[static_cast<size_t>(r) + 1] - sums[static_cast<size_t>(r - period + 1)], period);
}

// A live tick changed only the newest record and the page is as it was: the averages and bands
// of its slot, the turning points its windows reach and the band extremes are found again.
void CTAIndicator_KLine::UpdateNewestSlot() {
  const long slot = NewestRecordSlot();
  if (slot < 0) return;
  const long r = m_nPosStart + slot;
  const std::vector<int64_t>& sums = CloseSums();
  for (auto& [j, series] : m_mapData)
    if (static_cast<size_t>(slot) < series.size()) series[static_cast<size_t>(slot)] = AverageOf(j, r, sums);
  // Bands not found for this page are found whole when a mode that shows them asks.
  int32_t values[3];
  if (m_bBandsKept) {
    m_nBandMax = m_nBandMaxBefore;
    m_nBandMin = m_nBandMinBefore;
  }
  if (m_bBandsKept && TAPriceLayers::CalcBollingerSlot(*this, sums, m_nBandPeriod, m_fBandUp, m_fBandDown, r, values)) {
    for (int b = 0; b < 3; ++b) {
      const auto it = m_mapBandData.find(b);
      if (it != m_mapBandData.end() && static_cast<size_t>(slot) < it->second.size())
        it->second[static_cast<size_t>(slot)] = values[b];
    }
    m_nBandMax = std::max<long>(m_nBandMax, values[1]);
    m_nBandMin = std::min<long>(m_nBandMin, values[2]);
  }
  TAPriceLayers::UpdateTurningPointsForNewest(*this, m_sTurning, slot, false);
}

void CTAIndicator_KLine::CalcRangerLimit() {
  const long n = static_cast<long>(m_vecPriceData.size());
  long high = LONG_MIN, low = LONG_MAX;
  const long first = std::max<long>(m_nPosStart, 0), last = std::min(m_nPosEnd, n - 1);
  bool found = false;
  if (m_sTraded.given && m_sTraded.from == first && m_sTraded.to == last) {
    found = m_sTraded.found;
    high = m_sTraded.high;
    low = m_sTraded.low;
  } else if (first <= last) {
    found = TAPriceLayers::WidenByTradedBars(m_vecPriceData.data() + first, static_cast<size_t>(last - first + 1), high,
                                             low);
  }
  m_sTraded.given = false;
  if (!found) {
    m_mapData.clear();
    high = 100;
    low = 0;
  } else if (high == low) {
    high += 10;
    low -= 10;
  }
  m_nRangeMax = high;
  m_nRangeMin = low;
  CalcAxisStep();
  m_bAxisValid = 1;
  if (m_eKMode != KM_AVERAGE) {
    EnsureBands();
    m_nRangeMax = std::max(m_nRangeMax, m_nBandMax);
    m_nRangeMin = std::min(m_nRangeMin, m_nBandMin);
  }
  CalcAxisStep();
  if (m_bPressureSupportMode) CalcPartition();
}

void CTAIndicator_KLine::CalcAxisStep() {
  long maximum = m_nRangeMax, minimum = m_nRangeMin;
  const long yTop = PriceY(maximum), yBottom = PriceY(minimum);
  if (yBottom < 0) {
    m_nAxisStep = 1;
    return;
  }
  const long rows = std::max<long>(1, (yBottom - yTop) / 25);
  long step = AxisStepFor((maximum - minimum) / rows);
  if (minimum >= step) minimum = minimum / step * step;
  long n = std::max<long>(1, (maximum - minimum) / step);
  if (minimum + n * step != maximum) {
    ++n;
    maximum = minimum + n * step;
  }
  while (n >= 12) {
    if (n % 2 != 0) {
      ++n;
      maximum = minimum + n * step;
    }
    n /= 2;
    step = (maximum - minimum) / n;
  }
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
  const long g = step;
  while (PriceY(minimum) - PriceY(minimum + g) < 11 && n >= 6) {
    n -= n % 2 != 0 ? 1 : 2;
    step = (maximum - minimum) / n;
    maximum = minimum + n * step;
    m_nRangeMax = maximum;
  }
  m_nValueDivisions = static_cast<int>(n);
  m_nAxisStep = static_cast<int>(step);
}

void CTAIndicator_KLine::DrawIndicator(CDC* dc) {
  SetPressureSupportButtonName(m_nPartitionCount);
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  const bool leftRows = m_eTAMode == OrderType::ETA_MODE_MAIN && m_bLeftKBarInfo;
  if (m_mapData.empty()) {
    if (!leftRows) DrawCaptionLine(dc);
    return;
  }
  if (m_eTAMode == OrderType::ETA_MODE_MAIN) DrawDeductionMarks(dc);
  DrawPriceData(dc);
  if (m_bPressureSupportMode) DrawPartitionBars(dc);
  if (m_bKCloseShow)
    DrawCloseLine(dc);
  else
    DrawCandles(dc);
  if (leftRows)
    DrawLeftRows(dc);
  else
    DrawCaptionLine(dc);
  TAPriceLayers::DrawExDividendMarks(*this, dc, true);
  if (!m_bKAvgHide) {
    DrawAverageLines(dc);
    DrawBandLines(dc);
  }
  DrawOverlayLabels(dc);
}

void CTAIndicator_KLine::DrawCandles(CDC* dc) {
  const COLORREF colours[3] = {m_crRise, m_crFall, m_crUnChg};
  TAPriceLayers::DrawCandles(*this, dc, colours, m_bDrawKeepSpace, m_bHalfLog);
}

void CTAIndicator_KLine::DrawCloseLine(CDC* dc) {
  const TAValueSeries& closes = m_mapCloseLine[kCloseLineName];
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const double w = m_dTickPixels;
  COLORREF colour = 0;
  for (long i = 0; i < m_nPerPageNum; ++i) {
    const long r = m_nPosStart + i;
    if (r <= 0 || r >= static_cast<long>(closes.size())) continue;
    const int32_t before = closes[static_cast<size_t>(r - 1)], now = closes[static_cast<size_t>(r)];
    if (before == TAValue::kNoValue || now == TAValue::kNoValue) continue;
    if (before >= 0) colour = before < now ? m_mapCloseColor["Close+"] : m_mapCloseColor["Close-"];
    Gdiplus::Pen pen(OpaqueColour(colour), 1);
    graphics.DrawLine(&pen, static_cast<int>(SlotX((i - 1) * w + w / 2)), static_cast<int>(PriceY(before)),
                      static_cast<int>(SlotX(i * w + w / 2)), static_cast<int>(PriceY(now)));
  }
}

void CTAIndicator_KLine::DrawAverageLines(CDC* dc) {
  if (m_eKMode == KM_BBAND) return;
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const double w = m_dTickPixels;
  int drawn = 0;
  for (const auto& [j, series] : m_mapData) {
    if (GetIsAdvanceTA() && drawn >= 2) break;
    if (GetIsSimpleKLineTA() && j >= 3) break;
    if (j >= static_cast<int>(m_vecShowAvg.size()) || !m_vecShowAvg[static_cast<size_t>(j)]) continue;
    ++drawn;
    Gdiplus::Pen pen(OpaqueColour(m_vecAvgColor[static_cast<size_t>(j)]), static_cast<Gdiplus::REAL>(m_nAvgLinePixel));
    for (long s = static_cast<long>(series.size()) - 1; s >= 1; --s) {
      const long p = s - 1;
      const int32_t vp = series[static_cast<size_t>(p)], vs = series[static_cast<size_t>(s)];
      if (vp == TAValue::kNoValue || vp < m_nRangeMin || vp > m_nRangeMax) break;
      if (vs == TAValue::kNoValue) continue;
      graphics.DrawLine(&pen, static_cast<int>(SlotX(p * w + w / 2)), static_cast<int>(PriceY(vp)),
                        static_cast<int>(SlotX(s * w + w / 2)), static_cast<int>(PriceY(vs)));
    }
  }
}

STACaptionItem CTAIndicator_KLine::AverageItem(int j, const TAValueSeries& series, long q) const {
  STACaptionItem item;
  item.color = m_vecAvgColor[static_cast<size_t>(j)];
  const int32_t v = series[static_cast<size_t>(q)];
  TAValue::FormatNumber(item.value, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
  if (q > 0 && TAValue::Has(series, q - 1)) item.sign = v < series[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
  return item;
}

void CTAIndicator_KLine::DrawCaptionLine(CDC* dc) {
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  for (const auto& [j, series] : m_mapData) {
    if (GetIsSimpleKLineTA() && j >= 3) break;
    if (!TAValue::Has(series, q)) continue;
    STACaptionItem item = AverageItem(j, series, q);
    item.label.Format("[MA%d]", m_vecPeriod[static_cast<size_t>(j)]);
    items.push_back(item);
  }
  if (m_bKCloseShow && GetIsQueryLineValiad()) {
    const long r = m_nPosStart + q;
    if (const _StTa* bar = GetPriceRecord(r)) {
      STACaptionItem item;
      item.color = m_mapCloseColor[kCloseLineName];
      item.label = kCloseLineName;
      VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(bar->close), m_nValueDot,
                                       VeskUtility::DotToDivisor(m_nValueDot), 1);
      if (const _StTa* before = GetPriceRecord(r - 1)) item.sign = bar->close < before->close ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  // each text takes its width and 10; then 1 more after a label, 5 after a value, 10 after an item
  DrawCaptionItems(dc, items, GetIsSimpleKLineTA() ? 0 : 1, 10 + 1, 10 + 5, 10);
}

void CTAIndicator_KLine::DrawLeftRows(CDC* dc) {
  if (!GetIsQueryLineValiad()) return;
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (m_eKMode != KM_BBAND) {
    for (const auto& [j, series] : m_mapData) {
      if (j >= static_cast<int>(m_vecShowAvg.size()) || !m_vecShowAvg[static_cast<size_t>(j)]) continue;
      if (!TAValue::Has(series, q)) continue;
      STACaptionItem item = AverageItem(j, series, q);
      item.label.Format("MA%3d", m_vecPeriod[static_cast<size_t>(j)]);
      items.push_back(item);
    }
  }
  if (m_eKMode != KM_AVERAGE) {
    EnsureBands();
    AppendBandRows(items);
  }
  if (m_bKCloseShow) {
    const long r = m_nPosStart + q;
    if (const _StTa* bar = GetPriceRecord(r)) {
      STACaptionItem item;
      item.label = kCloseLineName;
      item.color = m_mapCloseColor[kCloseLineName];
      item.valueColor = 0;
      VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(bar->close), m_nValueDot,
                                       VeskUtility::DotToDivisor(m_nValueDot), 1);
      CVeskPalette* palette = KLineColours();
      if (const _StTa* before = GetPriceRecord(r - 1)) {
        if (bar->close > before->close) {
          item.valueColor = palette->GetLayoutColor(34);
          item.sign = SC_RISE;
        } else if (bar->close < before->close) {
          item.valueColor = palette->GetLayoutColor(32);
          item.sign = SC_FALL;
        } else {
          item.valueColor = palette->GetLayoutColor(33);
          item.sign = STACaptionItem::kUnchangedSign;
        }
      }
      items.push_back(item);
    }
  }
  DrawLeftInfoItems(dc, items, m_nTopOffset + m_nTextHeight + 2);
}

void CTAIndicator_KLine::DrawQueryHLine(CDC* dc) {
  if (m_nHQueryValue != static_cast<long>(INT32_MIN)) {
    CTAPriceIndicatorBase::DrawQueryHLine(dc);
    return;
  }
  const _StTa* bar = GetPriceRecord(m_nPosStart + m_nQueryLinePos);
  if (!bar || bar->close == 0) return;
  const int32_t prices[] = {bar->low, bar->open, bar->close, bar->high};
  const long v = prices[m_nQueryPriceKind & 3];
  const long y = PriceY(v);
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, KLineColours()->GetLayoutColor(30)));
  dc->MoveTo(m_rcData.left, y);
  dc->LineTo(m_rcData.right, y);
  dc->SelectObject(oldPen);
  CRect tag(m_rcData.right + 5, y - m_nTextHeight / 2, m_rcPane.right - 5, y + m_nTextHeight / 2);
  dc->FillSolidRect(&tag, RGB(221, 221, 0));
  VeskUtility::DrawColorEdge(dc, tag, KLineColours()->GetColor(300), 1, VeskUtility::EDGE_ALL);
  CString text;
  TAValue::FormatNumber(text, v, m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
  VeskUtility::TrimStringToDotNum(text, m_nValueDot == 4 ? 4 : 2);
  VeskUtility::TrimDecimalRightZero(text, 0);
  CFont* oldFont = dc->SelectObject(&m_fontQueryValue);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(KLineColours()->GetColor(304));
  dc->DrawText(text, &tag, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SelectObject(oldFont);
}

void CTAIndicator_KLine::DrawGrid(CDC* dc) {
  DrawVGridLine(dc);
  if (!m_bAxisValid) return;
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_DOT, 0, m_crGrid));
  const long left = m_rcPane.left + m_nLeftInfoWidth, right = left + m_nDataWidth;
  for (int k = 0; k <= m_nValueDivisions; ++k) {
    const long y = PriceY(m_nRangeMin + k * static_cast<long>(m_nAxisStep));
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
  }
  dc->SelectObject(oldPen);
}

void CTAIndicator_KLine::DrawPriceData(CDC* dc) {
  const int n = m_nValueDivisions;
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  bool wholeHundreds = true;
  for (int k = n; k >= 0; --k)
    if ((m_nRangeMin + k * static_cast<long>(m_nAxisStep)) % 100 != 0) wholeHundreds = false;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId);
  const int market = commodity ? static_cast<int>(commodity->GetType()) : 0;
  const bool stockMarket = market == 5 || market == 6 || market == 7;
  int offset = 0;
  for (int k = n; k >= 0; --k) {
    long v = m_nRangeMin + k * static_cast<long>(m_nAxisStep);
    const long y = PriceY(v);
    if (m_bHalfLog) v = ConvertPointToPrice(CPoint(0, y));
    CString text;
    if (v == 0)
      text.Format("%d", 0);
    else
      TAValue::FormatNumber(text, v, m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
    if (wholeHundreds) {
      if (stockMarket) {
        if (text.GetLength() >= 3 && text.Right(3) == ".00") text = text.Left(text.GetLength() - 1);
      } else {
        VeskUtility::TrimDecimalRightZero(text, 0);
      }
    }
    CRect r(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 3, y - m_nTextHeight, m_rcPane.right - 3,
            y + m_nTextHeight);
    CenterPriceString(dc, k, text, r, offset);
    dc->DrawText(text, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
}

void CTAIndicator_KLine::DrawName(CDC* dc) {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) {
    m_eKMode = KM_AVERAGE;
    return;
  }
  CVeskPalette* palette = KLineColours();
  const bool otherLayout = palette->GetLayoutGroupIndex() != 0;
  CRect r = GetDrawNameRect();
  dc->FillSolidRect(&r, otherLayout ? palette->GetColor(326) : m_crNameBack);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(otherLayout ? palette->GetColor(322) : m_crFrame);
  r = TextBoxHoldingCell(dc, r);
  dc->DrawText(CString("K線"), &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
