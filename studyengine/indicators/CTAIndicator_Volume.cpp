#include "CTAIndicator_Volume.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TAWindowMeans.h"
#include "TAWindowSums.h"
#include "CommodityReferenceHelper.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "platform/GdiPlus.h"

namespace {

int64_t VolumeUnitOf(int64_t v) {
  int64_t u = 1;
  for (int64_t rest = v / 10; rest != 0; rest /= 10) u *= 10;
  return u;
}

// A text of the short volume format: its fraction underlined in `colour`, `lift` pixels up.
void ShortVolumeEdge(STAPaneText& text, int64_t volume, COLORREF colour, int lift) {
  text.underlineFraction = true;
  text.volume = volume;
  text.edgeColor = colour;
  text.edgeLift = lift;
}

}  // namespace

CTAIndicator_Volume::CTAIndicator_Volume() {
  m_nValueDot = 0;
  m_nLargeValue = VeskUtility::NumberConvert_GetDivisor(VeskUtility::NC_MEGA);
}

int CTAIndicator_Volume::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("成交量(VOLUME)");
  m_nShownAmountMode = 0;
  LoadParameter();
  return 1;
}

void CTAIndicator_Volume::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecBarColor = {palette->GetLayoutColor(46), palette->GetLayoutColor(48), palette->GetLayoutColor(47)};
  const char* shows[] = {"ShowAvg1", "ShowAvg2", "ShowAvg3"};
  for (int i = 0; i < 3; ++i)
    m_nShowAvg[i] = m_eTAMode == OrderType::ETA_MODE_MAIN ? setting.QueryInteger("VOL", shows[i], 0) : 0;
  m_vecPeriod.clear();
  m_vecColor.clear();
  for (int i = 0; i < 3; ++i) {
    CString key;
    key.Format("a%d", i + 1);
    const int period = setting.QueryInteger("VOL", key, 5);
    // Every line exists: a 0 stands for the default length.
    m_vecPeriod.push_back(period == 0 ? 5 : period);
    m_vecColor.push_back(palette->GetLayoutColor(43 + static_cast<unsigned>(i)));
  }
}

int64_t CTAIndicator_Volume::RoundLeadingDown(int64_t v) {
  const int64_t u = VolumeUnitOf(v);
  return v - v % u;
}

int64_t CTAIndicator_Volume::RoundLeadingUp(int64_t v) {
  const int64_t u = VolumeUnitOf(v);
  return v % u != 0 ? (v / u + 1) * u : v;
}

void CTAIndicator_Volume::Calculate() {
  const long stale = TakeFirstStaleRecord();
  const size_t kept = KeepRecordsBefore(m_vecVolumeSums, stale, 1);
  m_vecVolumeSums.resize(m_vecPriceData.size() + 1);
  for (size_t k = kept; k < m_vecPriceData.size(); ++k)
    m_vecVolumeSums[k + 1] = m_vecVolumeSums[k] + m_vecPriceData[k].volume;
  bool whole = m_mapData.size() == m_vecPeriod.size();
  for (const auto& [k, series] : m_mapData) whole = whole && series.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, m_vecPeriod, whole)) {
    // A live tick of the newest bar: only the averages ending on it change.
    if (const long slot = NewestRecordSlot(); slot >= 0)
      for (auto& [k, series] : m_mapData) series[static_cast<size_t>(slot)] = AverageAt(m_vecPeriod[k], m_nPosStart + slot);
    return;
  }
  if (m_nPerPageNum <= 0) {
    m_mapData.clear();
    return;
  }
  // The series' storage is reused: every slot is written below.
  m_mapData.erase(m_mapData.lower_bound(static_cast<unsigned>(m_vecPeriod.size())), m_mapData.end());
  const long count = static_cast<long>(m_vecPriceData.size());
  const int64_t* const sums = m_vecVolumeSums.data();
  const int64_t* const idle = IdleCounts().data();
  const bool inRange = TAWindowMeans::SumsInExactRange(sums, 0, m_vecVolumeSums.size());
  m_vecMeanExtremes.assign(m_vecPeriod.size(), SMeanExtremes{});
  m_nExtremesStart = m_nPosStart;
  const long newest = NewestRecordSlot();
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    std::vector<int64_t>& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(m_nPerPageNum));
    // The slots whose whole window lies on records go through one plain loop; the others (a
    // window starting before the first record or ending past the last) by the rule itself.
    const long from = std::max(0L, std::max(n - 1, 0L) - m_nPosStart);
    const long to = n > 0 ? std::min<long>(m_nPerPageNum, count - m_nPosStart) : 0;
    for (long j = 0; j < std::min<long>(from, m_nPerPageNum); ++j) series[static_cast<size_t>(j)] = AverageAt(n, m_nPosStart + j);
    if (from < to) {
      const size_t first = static_cast<size_t>(m_nPosStart + from) + 1, last = static_cast<size_t>(m_nPosStart + to);
      // The slots before the newest record's with their extremes, for the range scan (the means
      // are written either way); the newest (which a live tick rewrites) and any after it apart.
      const long cut = newest >= from && newest < to ? newest : to;
      SMeanExtremes& extremes = m_vecMeanExtremes[k];
      extremes.begin = from;
      extremes.end = cut;
      const bool carry = TAWindowMeans::MeansCarryExtremes();
      extremes.valid = carry && cut > from &&
                       TAWindowMeans::WindowMeansWithExtremes(sums, n, first, static_cast<size_t>(cut - from), inRange,
                                                              series.data() + from, extremes.high, extremes.low);
      if (!carry)
        TAWindowMeans::WindowMeans(sums, n, first, static_cast<size_t>(to - from), false, inRange, series.data() + from);
      else if (cut < to)
        TAWindowMeans::WindowMeans(sums, n, first + static_cast<size_t>(cut - from), static_cast<size_t>(to - cut), false,
                                   inRange, series.data() + cut);
      // The windows holding a record without a close have none (nor do the extremes stand).
      if (idle[last] != idle[first - static_cast<size_t>(n)]) {
        extremes.valid = false;
        for (long j = from; j < to; ++j) {
          const size_t hi = static_cast<size_t>(m_nPosStart + j) + 1, lo = hi - static_cast<size_t>(n);
          if (idle[hi] != idle[lo]) series[static_cast<size_t>(j)] = kNoValue;
        }
      }
    }
    for (long j = std::max(from, to); j < m_nPerPageNum; ++j) series[static_cast<size_t>(j)] = AverageAt(n, m_nPosStart + j);
  }
}

int64_t CTAIndicator_Volume::AverageAt(long n, long b) const {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long first = b - n + 1;
  if (first < 0) return kNoValue;
  if (n <= 0) return 0;
  const long end = std::min(b, count - 1);
  if (end < first) return 0;
  // The kept running sums of the volumes and counts of records without a close.
  const size_t lo = static_cast<size_t>(first), hi = static_cast<size_t>(end) + 1;
  if (IdleCounts()[hi] != IdleCounts()[lo]) return kNoValue;
  return TAValue::TruncatedQuotient(m_vecVolumeSums[hi] - m_vecVolumeSums[lo], n);
}

void CTAIndicator_Volume::CalcRangerLimit() {
  int64_t maximum = INT64_MIN, minimum = INT64_MAX;
  bool found = false;
  auto widen = [&](int64_t v) {
    maximum = std::max(maximum, v);
    minimum = std::min(minimum, v);
    found = true;
  };
  auto widenBar = [&](long j) {
    if (const _StTa* bar = j < m_nPerPageNum ? GetPriceRecord(m_nPosStart + j) : nullptr; bar && bar->volume != 0)
      widen(bar->volume);
  };
  auto widenValue = [&](int64_t v) {
    if (v != kNoValue && v != INT64_MAX) widen(v);
  };
  // After a live tick only the newest bar's slot is read, against the other slots' extremes.
  const long newest = NewestRecordSlot();
  if (TakeTickPass() && m_nRangeSerial == WholePageSerial()) {
    found = m_bOthersFound;
    maximum = m_nOthersMax;
    minimum = m_nOthersMin;
  } else {
    // Left-out values take the extremes' starting points, so the scans run without branches;
    // a found value is never either of them.
    // The slots before and after the newest are scanned apart.
    // The volumes from their running sums where those are the records' (many at a time).
    const bool sumsHeld = m_vecVolumeSums.size() == m_vecPriceData.size() + 1;
    auto scanBars = [&](long from, long to) {
      if (sumsHeld) {
        if (from < to)
          TAWindowSums::WidenByParts(m_vecVolumeSums.data() + m_nPosStart + from, static_cast<size_t>(to - from), maximum,
                                     minimum);
        return;
      }
      int64_t most = maximum, least = minimum;
      for (long j = from; j < to; ++j) {
        const int64_t v = m_vecPriceData[static_cast<size_t>(m_nPosStart + j)].volume;
        const int64_t high = v == 0 ? INT64_MIN : v, low = v == 0 ? INT64_MAX : v;
        most = high > most ? high : most;
        least = low < least ? low : least;
      }
      maximum = most;
      minimum = least;
    };
    // The no-value mark is INT64_MIN; INT64_MAX is passed over too.
    auto scanValues = [&](const int64_t* values, long from, long to) {
      if (from < to) TAWindowMeans::WidenByValues64(values + from, static_cast<size_t>(to - from), maximum, minimum);
    };
    const long first = std::max(0L, -m_nPosStart);
    const long last = std::min<long>(m_nPerPageNum, static_cast<long>(m_vecPriceData.size()) - m_nPosStart);
    const long cut = newest >= 0 ? newest : last;
    scanBars(first, std::min(cut, last));
    scanBars(std::max(first, cut + 1), last);
    for (const auto& [k, series] : m_mapData) {
      const long size = static_cast<long>(series.size());
      const long at = newest >= 0 ? std::min(newest, size) : size;
      // The means' extremes the whole pass found with them, where they still stand for the slots.
      const SMeanExtremes* kept =
          m_nExtremesStart == m_nPosStart && k < m_vecMeanExtremes.size() ? &m_vecMeanExtremes[k] : nullptr;
      if (kept && kept->valid && kept->begin >= 0 && kept->begin < kept->end && kept->end <= at) {
        scanValues(series.data(), 0, kept->begin);
        maximum = std::max(maximum, kept->high);
        minimum = std::min(minimum, kept->low);
        scanValues(series.data(), kept->end, at);
      } else {
        scanValues(series.data(), 0, at);
      }
      scanValues(series.data(), std::min(at + 1, size), size);
    }
    found = maximum != INT64_MIN;
    m_nRangeSerial = WholePageSerial();
    m_bOthersFound = found;
    m_nOthersMax = maximum;
    m_nOthersMin = minimum;
  }
  if (newest >= 0) {
    widenBar(newest);
    for (const auto& [k, series] : m_mapData)
      if (newest < static_cast<long>(series.size())) widenValue(series[static_cast<size_t>(newest)]);
  }
  m_nScaleIntervals = std::max(1, m_nValueDivisions);
  if (!found) {
    m_mapData.clear();
    m_nScaleMax = m_nRangeMax = 100;
    m_nScaleMin = m_nRangeMin = 0;
    return;
  }
  if (maximum == minimum) {
    if (maximum == 0) {
      m_nScaleMax = m_nRangeMax = 100;
      m_nScaleMin = m_nRangeMin = 0;
      return;
    }
    minimum = 0;
  }
  int n = m_nScaleIntervals;
  minimum = RoundLeadingDown(minimum);
  const int64_t step = std::max<int64_t>(1, RoundLeadingUp((maximum - minimum) / n));
  int64_t top = minimum + n * step;
  if (top < maximum) {
    ++n;
    top = minimum + n * step;
  }
  m_nScaleIntervals = n;
  m_nScaleMax = top;
  m_nScaleMin = minimum;
  m_nRangeMax = static_cast<long>(top);
  m_nRangeMin = static_cast<long>(minimum);
}

int CTAIndicator_Volume::GetFlagPoint(long index, CPoint& point) {
  const _StTa* bar = GetPriceRecord(index);
  if (!bar) return 0;
  const double w = m_dTickPixels;
  point.x = m_rcPane.left + m_nLeftInfoWidth + static_cast<long>(w + ((index - m_nPosStart) * w + w / 2));
  point.y = VolumeY(bar->volume);
  return 1;
}

CString CTAIndicator_Volume::VolumeText(int64_t v) const {
  CString text;
  const bool amount = GetIsVolumnShowAmountFlag() != 0;
  if (v < 0) {
    text = "NA";
  } else if (v == 0) {
    text = "0";
  } else if (v < m_nLargeValue) {
    if (amount)
      VeskUtility::CommaFormatWithDotA(text, v, 2, static_cast<int64_t>(100), 1);
    else
      VeskUtility::CommaFormatWithDotA(text, v, static_cast<LONG>(m_nValueDot),
                                       VeskUtility::DotToDivisor64(m_nValueDot), 1);
  } else {
    VeskUtility::NumberConvertA(amount ? v / 100 : v, text, VeskUtility::NC_KILO, VeskUtility::NCF_VOLUME, 1);
  }
  return text;
}

bool CTAIndicator_Volume::ShortVolumeText(CDC* dc, const CRect& box, int64_t v, CString& text, CRect& edge) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId);
  if (!commodity || !CommodityHelper::IsNeedShortVolumeFormat(commodity)) return false;
  return GetShortVolumeFormateString(dc, box, v, text, edge, 1) != 0;
}

void CTAIndicator_Volume::DrawPriceData(CDC* dc) {
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  const int n = m_nScaleIntervals;
  const int64_t step = (m_nScaleMax - m_nScaleMin) / n;
  const bool amount = GetIsVolumnShowAmountFlag() != 0;
  bool wholeHundreds = amount;
  for (int e = 0; e <= n && wholeHundreds; ++e)
    if ((m_nScaleMin + e * step) % 100 != 0) wholeHundreds = false;
  for (int e = n; e >= 0; --e) {
    if (m_eTAMode != OrderType::ETA_MODE_MAIN && e % 2 == 0) continue;
    const int64_t s = m_nScaleMin + e * step;
    const long y = VolumeY(s);
    CRect box(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 3, y - m_nTextHeight + 2,
              m_rcPane.left + m_nPaneWidth - 3, y + m_nTextHeight + 2);
    CString text;
    CRect edge(0, 0, 0, 0);
    if (s == 0) {
      text = "0";
    } else if (ShortVolumeText(dc, box, s, text, edge)) {
      edge.OffsetRect(0, (box.bottom - m_nTextHeight - box.top) / -2 - 3);
    } else if (s < m_nLargeValue) {
      VeskUtility::CommaAutoShortenFormatWithDot(text, s, amount ? 2 : static_cast<LONG>(m_nValueDot),
                                                 amount ? 100 : VeskUtility::DotToDivisor64(m_nValueDot), 1,
                                                 m_eTAMode != OrderType::ETA_MODE_MAIN);
    } else {
      VeskUtility::NumberConvertA(amount ? s / 100 : s, text, VeskUtility::NC_KILO, VeskUtility::NCF_COMMA, 1);
    }
    if (wholeHundreds) text.Replace(".00", "");
    int offset = 0;
    CenterPriceString(dc, 0, text, box, offset);
    // Up 3 left a thousands comma (below the baseline) of the lowest figure on the frame's bottom
    // line, 2 above the pane's bottom: 2 more keep it a pixel clear.
    if (box.bottom >= m_nTopOffset + m_rcPane.top + m_nDataHeight) box.OffsetRect(0, -5);
    dc->DrawText(text, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!edge.IsRectEmpty()) VeskUtility::DrawColorEdge(dc, edge, m_crAxisText, 1, VeskUtility::EDGE_BOTTOM);
  }
  dc->SelectObject(oldFont);
}

void CTAIndicator_Volume::DrawBars(CDC* dc) {
  const double w = m_dTickPixels;
  const double eighth = w / 8;
  const double q = eighth == 0 ? 1 : eighth;
  const long x0 = m_rcPane.left + m_nLeftInfoWidth;
  const long bottom = VolumeY(m_nScaleMin);
  for (long i = 0; i < m_nPerPageNum; ++i) {
    const _StTa* bar = GetPriceRecord(m_nPosStart + i);
    if (!bar || bar->close == 0 || bar->volume == 0) continue;
    const COLORREF colour =
        bar->open < bar->close ? m_vecBarColor[0] : (bar->close < bar->open ? m_vecBarColor[1] : m_vecBarColor[2]);
    CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, colour));
    CBrush* oldBrush = dc->SelectObject(ScratchBrush(colour));
    const long left = x0 + static_cast<long>(w + (w * i + w / 2 - 3 * q));
    long right = x0 + static_cast<long>(w + (w * i + w / 2 + 3 * q));
    if (right <= left) right = left + 1;
    dc->Rectangle(left, VolumeY(bar->volume), right, bottom);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
}

void CTAIndicator_Volume::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_mapData.empty())) return;
  const bool left = GetIsDrawLeftInfo();
  const int amount = GetIsVolumnShowAmountFlag() ? 1 : 0;
  if (amount != m_nShownAmountMode) {
    SetIndicatorName(amount ? "成交金額(億)" : "成交量(VOLUME)");
    m_nShownAmountMode = amount;
  }
  DrawPriceData(dc);
  DrawBars(dc);
  {
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const auto& [k, series] : m_mapData) {
      if (k >= 3 || !m_nShowAvg[k]) continue;
      Gdiplus::Color c;
      c.SetFromCOLORREF(m_vecColor[k]);
      Gdiplus::Pen pen(c, 1.0f);
      for (long j = 1; j < m_nPerPageNum && j < static_cast<long>(series.size()); ++j) {
        const int64_t a = series[static_cast<size_t>(j - 1)], b = series[static_cast<size_t>(j)];
        if (a == kNoValue || b == kNoValue) continue;
        graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(j - 1)), static_cast<int>(VolumeY(a)),
                          static_cast<int>(GetSlotCenterX(j)), static_cast<int>(VolumeY(b)));
      }
    }
  }
  const long q = m_nQueryLinePos;
  if (m_nPosStart + q < 0) return;
  if (left) {
    std::vector<STAPaneText> rows;
    for (const auto& [k, series] : m_mapData) {
      if (k >= 3 || !m_nShowAvg[k]) continue;
      if (q < 0 || q >= static_cast<long>(series.size()) || series[static_cast<size_t>(q)] == kNoValue) continue;
      STAPaneText row;
      row.label.Format("MV%3d", m_vecPeriod[k]);
      row.labelColor = row.valueColor = m_vecColor[k];
      const int64_t v = series[static_cast<size_t>(q)];
      if (amount) {
        VeskUtility::CommaFormatWithDotA(row.value, v, 2, static_cast<int64_t>(100), 1);
      } else {
        CRect edge;
        if (ShortVolumeText(dc, CRect(), v, row.value, edge))
          ShortVolumeEdge(row, v, m_vecColor[k], 3);
        else
          row.value = VolumeText(v);
      }
      if (q > 0 && series[static_cast<size_t>(q - 1)] != kNoValue)
        row.sign = TAPaneKit::RuleA(v, series[static_cast<size_t>(q - 1)]);
      rows.push_back(row);
    }
    TAPaneKit::DrawLeftRows(*this, dc, rows);
    return;
  }
  std::vector<STAPaneText> items;
  if (const _StTa* bar = GetPriceRecord(m_nPosStart + q)) {
    STAPaneText item;
    item.label.Format("%s", amount ? "[ 金額 ]" : "[ 單位 ]");
    item.labelColor = item.valueColor = m_crAxisText;
    CRect edge;
    if (ShortVolumeText(dc, CRect(), bar->volume, item.value, edge))
      ShortVolumeEdge(item, bar->volume,
                      CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(324), 1);
    else
      item.value = VolumeText(bar->volume);
    items.push_back(item);
  }
  TAPaneKit::DrawCaption(*this, dc, items);
}

void CTAIndicator_Volume::DrawQueryHLine(CDC* dc) {
  const _StTa* bar = GetPriceRecord(m_nPosStart + m_nQueryLinePos);
  if (!bar) return;
  int64_t v = bar->volume;
  if (m_nHQueryValue != static_cast<long>(INT32_MIN)) {
    const long y = static_cast<long>(static_cast<uint32_t>(m_nHQueryValue) >> 16);
    const long span = m_nDataHeight - 2 * m_nKeepSpace;
    const int64_t p = span != 0 ? (m_nTopOffset / 2 + y - m_nKeepSpace - m_rcData.top) * 100 / span : 0;
    v = m_nScaleMax - (m_nScaleMax - m_nScaleMin) * p / 100;
  }
  CPen* oldPen = dc->SelectObject(
      ScratchPen(PS_SOLID, 0, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(30)));
  const long y = VolumeY(v);
  dc->MoveTo(m_rcData.left, y);
  dc->LineTo(m_rcData.right, y);
  dc->SelectObject(oldPen);
  CRect tag(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 5, y - m_nTextHeight / 2,
            m_rcPane.left + m_nPaneWidth - 5, y + m_nTextHeight / 2);
  dc->FillSolidRect(&tag, m_crQueryTag);
  CString text;
  CRect edge(0, 0, 0, 0);
  if (!ShortVolumeText(dc, tag, v, text, edge)) {
    if (GetIsVolumnShowAmountFlag())
      VeskUtility::CommaFormatWithDotA(text, v, 2, static_cast<int64_t>(100), 1);
    else
      text = VolumeText(v);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_crAxisText);
  dc->DrawText(text, &tag, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (!edge.IsRectEmpty()) VeskUtility::DrawColorEdge(dc, edge, m_crAxisText, 1, VeskUtility::EDGE_BOTTOM);
}
