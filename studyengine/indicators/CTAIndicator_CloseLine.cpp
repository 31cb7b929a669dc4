#include "CTAIndicator_CloseLine.h"

#include <algorithm>

#include <vector>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "TAPaneKit.h"
#include "TAWindowMeans.h"
#include "VeskDataInterface.h"
#include "platform/GdiPlus.h"

namespace {

const char kCloseLineKey[] = "收價線";

Gdiplus::Color CloseLineOpaque(COLORREF c) {
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(c);
  return colour;
}

}  // namespace

int CTAIndicator_CloseLine::Initialize() { return InitializePane("收價線"); }

void CTAIndicator_CloseLine::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_mapColor.clear();
  m_mapColor[kCloseLineKey] = palette->GetColor(308);
  m_mapColor["Close+"] = palette->GetLayoutColor(193);
  m_mapColor["Close-"] = palette->GetLayoutColor(192);
  m_vecShow = {1, 1, 0, 0, 0, 0};
  if (setting.IsExist("CloseLine")) {
    for (int j = 0; j < kAverageCount; ++j) {
      CString key;
      key.Format("ShowAvg%d", j + 1);
      m_vecShow[static_cast<size_t>(j)] = setting.QueryInteger("CloseLine", key, 1);
    }
  }
  LoadAveragePeriods(setting, "CloseLine", kAverageCount, 194, m_vecPeriod, m_vecAvgColor, m_vecShow);
}

void CTAIndicator_CloseLine::ClearDataContainer() {
  m_mapAvg.clear();
  TAResultMapPane::ClearDataContainer();
}

void CTAIndicator_CloseLine::Calculate() {
  UpdateDotByProduct();
  const long count = static_cast<long>(m_vecPriceData.size());
  // The close line covers every record and is kept across live ticks from the first record a
  // tick changed on; the window sums come from the closes' running sums the base keeps.
  const long stale = TakeFirstStaleRecord();
  TAValueSeries& closes = m_mapData[kCloseLineKey];
  const size_t kept = FirstRewrittenRecord(stale, closes.size());
  closes.resize(static_cast<size_t>(count));
  for (size_t i = kept; i < static_cast<size_t>(count); ++i) closes[i] = m_vecPriceData[i].close;
  const int64_t* const sums = CloseSums().data();
  bool whole = m_mapAvg.size() == static_cast<size_t>(kAverageCount);
  for (const auto& [j, average] : m_mapAvg) whole = whole && average.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, m_vecPeriod, whole)) {
    // A live tick changed only the newest record: the averages of its slot alone.
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    const long r = m_nPosStart + slot;
    for (auto& [j, average] : m_mapAvg) {
      const long n = m_vecPeriod[static_cast<size_t>(j)];
      int32_t& value = average[static_cast<size_t>(slot)];
      value = TAValue::kNoValue;
      if (r - n + 1 < 0) continue;
      // Rounded half away from zero as WindowMeans rounds.
      const double mean = static_cast<double>(sums[r + 1] - sums[r - n + 1]) / static_cast<double>(n);
      value = static_cast<int32_t>(static_cast<long>(mean >= 0 ? mean + 0.5 : mean - 0.5));
    }
    return;
  }
  // A line ends with the records; its slots before the first whole window have no value. The
  // lines' storage is reused: every slot is written, the blank ones here, the others by the means.
  const long end = std::clamp(count - m_nPosStart, 0L, static_cast<long>(std::max(m_nPerPageNum, 0)));
  const bool inRange = TAWindowMeans::SumsOf32BitsInExactRange(sums, static_cast<size_t>(count));
  for (int j = 0; j < kAverageCount; ++j) {
    const long n = m_vecPeriod[static_cast<size_t>(j)];
    TAValueSeries& average = m_mapAvg[j];
    average.resize(static_cast<size_t>(end));
    // The means rounded half away from zero as truncating them ± 0.5 does.
    const long from = std::clamp(n - 1 - m_nPosStart, 0L, end);
    std::fill(average.begin(), average.begin() + from, TAValue::kNoValue);
    if (from < end)
      TAWindowMeans::WindowMeans(sums, n, static_cast<size_t>(m_nPosStart + from) + 1, static_cast<size_t>(end - from),
                                 true, inRange, average.data() + from);
  }
}

void CTAIndicator_CloseLine::CalcRangerLimit() {
  int32_t high = TAValue::kNoValue, low = TAValue::kRangeSkip;
  // The page's closes but the newest record's are kept from the last whole page: after a live
  // tick only that record is read.
  const bool tick = TakeTickPass() && m_nRangeSerial == WholePageSerial();
  m_nRangeSerial = WholePageSerial();
  const auto it = m_mapData.find(kCloseLineKey);
  if (!tick) {
    m_nOthersHigh = TAValue::kNoValue;
    m_nOthersLow = TAValue::kRangeSkip;
  }
  if (it != m_mapData.end()) {
    const TAValueSeries& line = it->second;
    const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
    const long first = std::max(m_nPosStart, 0L);
    const long last = std::min(m_nPosStart + static_cast<long>(m_nPerPageNum), static_cast<long>(line.size()));
    const long cut = newest >= first && newest < last ? newest : last;
    if (tick) {
      high = m_nOthersHigh;
      low = m_nOthersLow;
    } else {
      if (first < cut) TAWindowMeans::WidenByValues(line.data() + first, static_cast<size_t>(cut - first), high, low);
      if (cut + 1 < last)
        TAWindowMeans::WidenByValues(line.data() + cut + 1, static_cast<size_t>(last - cut - 1), high, low);
      m_nOthersHigh = high;
      m_nOthersLow = low;
    }
    if (cut < last) TAWindowMeans::WidenByValues(line.data() + cut, 1, high, low);
  }
  if (!TAPaneKit::SetRange(*this, high != TAValue::kNoValue, high, low)) m_mapData.clear();
}

void CTAIndicator_CloseLine::DrawCloseLine(CDC* dc) {
  const TAValueSeries& closes = m_mapData[kCloseLineKey];
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen pen(Gdiplus::Color(0xFF000000u), 1.0f);
  for (long i = 0; i < m_nPerPageNum; ++i) {
    const long b = m_nPosStart + i;
    if (b < 1 || b >= static_cast<long>(closes.size())) continue;
    const int32_t u = closes[static_cast<size_t>(b - 1)], w = closes[static_cast<size_t>(b)];
    if (u == TAValue::kNoValue || w == TAValue::kNoValue) continue;
    // A negative close before keeps the colour of the segment before.
    if (u >= 0) pen.SetColor(CloseLineOpaque(m_mapColor[w > u ? "Close+" : "Close-"]));
    graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(i - 1)), static_cast<int>(ValueY(u)),
                      static_cast<int>(GetSlotCenterX(i)), static_cast<int>(ValueY(w)));
  }
}

void CTAIndicator_CloseLine::DrawAverages(CDC* dc) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen pen(Gdiplus::Color(0xFF000000u), static_cast<Gdiplus::REAL>(m_nAvgLinePixel));
  const int considered = GetIsAdvanceTA() ? 2 : kAverageCount;
  for (int j = 0; j < considered; ++j) {
    if (!m_vecShow[static_cast<size_t>(j)]) continue;
    const auto it = m_mapAvg.find(j);
    if (it == m_mapAvg.end()) continue;
    const TAValueSeries& line = it->second;
    pen.SetColor(CloseLineOpaque(m_vecAvgColor[static_cast<size_t>(j)]));
    DrawLineFromRight(graphics, pen, line);
  }
}

bool CTAIndicator_CloseLine::QueryClose(int32_t& close, int32_t& before, bool& hasBefore) {
  const auto it = m_mapData.find(kCloseLineKey);
  const long r = m_nPosStart + m_nQueryLinePos;
  if (it == m_mapData.end() || r < 0 || r >= static_cast<long>(it->second.size())) return false;
  close = it->second[static_cast<size_t>(r)];
  if (close == TAValue::kNoValue) return false;
  hasBefore = r >= 1;
  before = hasBefore ? it->second[static_cast<size_t>(r - 1)] : 0;
  return true;
}

void CTAIndicator_CloseLine::DrawCaptionLine(CDC* dc) {
  const int box = CaptionBox();
  long x = 2;
  DrawIndicatorParameterName(dc, box, x);
  if (!GetIsQueryLineValiad()) return;
  int32_t v = 0, before = 0;
  bool hasBefore = false;
  if (QueryClose(v, before, hasBefore)) {
    dc->SetTextColor(m_mapColor[kCloseLineKey]);
    DrawIndicatorParameterInfo(dc, kCloseLineKey, box, x);
    CString text;
    VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                                     1);
    DrawIndicatorParameterInfo(dc, text, box, x);
    if (hasBefore) DrawIndicatorParameterSign(dc, box, x, v < before ? SC_FALL : SC_RISE);
    x += 10;
  }
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  const long q = m_nQueryLinePos;
  for (int j = 0; j < kAverageCount && x < m_nDataWidth - 100; ++j) {
    const auto it = m_mapAvg.find(j);
    if (!m_vecShow[static_cast<size_t>(j)] || it == m_mapAvg.end() || !TAValue::Has(it->second, q)) continue;
    const int32_t a = it->second[static_cast<size_t>(q)];
    dc->SetTextColor(m_vecAvgColor[static_cast<size_t>(j)]);
    CString label;
    label.Format("[MA%d]", m_vecPeriod[static_cast<size_t>(j)]);
    DrawIndicatorParameterInfo(dc, label, box, x);
    x += 1;
    CString text;
    VeskUtility::NumberFormatA(text, static_cast<LONG>(a), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
    DrawIndicatorParameterInfo(dc, text, box, x);
    x += 5;
    if (q >= 1 && TAValue::Has(it->second, q - 1))
      DrawIndicatorParameterSign(dc, box, x, a < it->second[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE);
    x += 10;
  }
  dc->SelectObject(oldFont);
}

void CTAIndicator_CloseLine::DrawLeftRows(CDC* dc) {
  if (!GetIsQueryLineValiad() || !m_bLeftKBarInfo) return;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  long y = LeftRowsTop();
  dc->SetBkMode(TRANSPARENT);
  int32_t v = 0, before = 0;
  bool hasBefore = false;
  const int closeRows = m_eLeftInfoType == LKS_NARROW ? GetCanShowTextNum(1) : 1;
  if (closeRows > 0 && QueryClose(v, before, hasBefore)) {
    CRect r = GetLeftDataDrawRect(1, 0, static_cast<int>(y), 8, 1);
    CRect signBox = r;
    signBox.OffsetRect(2, 0);
    signBox.right += 11;
    dc->SetTextColor(m_mapColor[kCloseLineKey]);
    dc->DrawText(kCloseLineKey, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    COLORREF colour = 0;
    if (hasBefore) {
      if (v > before) {
        colour = palette->GetLayoutColor(34);
        DrawScSign(dc, signBox, SC_RISE, static_cast<COLORREF>(-1));
      } else if (v == before) {
        colour = palette->GetLayoutColor(33);
        dc->SetTextColor(colour);
        dc->DrawText("-", &signBox, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      } else {
        colour = palette->GetLayoutColor(32);
        DrawScSign(dc, signBox, SC_FALL, static_cast<COLORREF>(-1));
      }
    }
    CString text;
    VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                                     1);
    dc->SetTextColor(colour);
    dc->DrawText(text, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (m_eLeftInfoType != LKS_WIDE) y += m_nTextHeight + m_nCaptionAdjust;
  }
  y += 2;
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  for (int j = 0; j < kAverageCount; ++j) {
    const auto it = m_mapAvg.find(j);
    if (!m_vecShow[static_cast<size_t>(j)] || it == m_mapAvg.end() || !TAValue::Has(it->second, q)) continue;
    const int32_t a = it->second[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = m_vecAvgColor[static_cast<size_t>(j)];
    item.label.Format("MA%3d", m_vecPeriod[static_cast<size_t>(j)]);
    VeskUtility::NumberFormatA(item.value, static_cast<LONG>(a), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                               1);
    if (q >= 1 && TAValue::Has(it->second, q - 1))
      item.sign = a < it->second[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawLeftInfoItems(dc, items, static_cast<int>(y));
}

void CTAIndicator_CloseLine::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (m_mapData.empty()) {
    if (!GetIsDrawLeftInfo()) DrawCaptionLine(dc);
    return;
  }
  DrawPriceData(dc);
  DrawCloseLine(dc);
  if (GetIsDrawLeftInfo())
    DrawLeftRows(dc);
  else
    DrawCaptionLine(dc);
  if (!m_mapAvg.empty()) DrawAverages(dc);
}
