#include "CTAOscillatorPane.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAWindowMeans.h"
#include "platform/GdiPlus.h"

bool CTAOscillatorPane::BeginLines(CDC* dc, bool empty) {
  if (empty) {
    if (!ShowsLeftRows()) DrawCaptionItems(dc, {}, CaptionBox());
    return false;
  }
  DrawPriceData(dc);
  return true;
}

void CTAOscillatorPane::DrawItems(CDC* dc, const std::vector<STACaptionItem>& items, int rowCount) {
  if (ShowsLeftRows())
    DrawLeftInfoItems(dc, items, LeftRowsTop(), rowCount);
  else
    DrawCaptionItems(dc, items, CaptionBox());
}

void CTAOscillatorPane::DrawValueLines(CDC* dc, const std::map<unsigned, TAValueSeries>& lines,
                                       const std::vector<COLORREF>& colours) {
  for (const auto& [k, series] : lines) DrawValueLine(dc, series, 0, colours[k]);
}

void CTAOscillatorPane::DrawValueLines(CDC* dc, const std::map<CString, TAValueSeries>& lines,
                                       std::map<CString, COLORREF>& colours) {
  for (const auto& [name, series] : lines) DrawValueLine(dc, series, 0, colours[name]);
}

void CTAOscillatorPane::RangeOrClear(std::map<unsigned, TAValueSeries>& lines) {
  std::vector<const TAValueSeries*> all;
  for (const auto& [k, series] : lines) all.push_back(&series);
  if (!CommonRange(all)) lines.clear();
}

void CTAOscillatorPane::RangeOrClear(std::map<CString, TAValueSeries>& lines) {
  std::vector<const TAValueSeries*> all;
  for (const auto& [name, series] : lines) all.push_back(&series);
  if (!CommonRange(all)) lines.clear();
}

bool CTAPeriodLinesPane::UpdateNewestSlotOnTick(long stale) {
  bool whole = m_mapData.size() == m_vecPeriod.size();
  for (const auto& [k, series] : m_mapData) whole = whole && series.size() == static_cast<size_t>(m_nPerPageNum);
  if (!PageHoldsForTick(stale, m_vecPeriod, whole)) return false;
  const long slot = NewestRecordSlot();
  if (slot < 0) return true;
  for (auto& [k, series] : m_mapData) series[static_cast<size_t>(slot)] = LineValueAt(k, m_nPosStart + slot);
  return true;
}

void CTAPeriodLinesPane::ClearDataContainer() {
  m_mapData.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAPeriodLinesPane::LoadPeriodLines(const char* section, unsigned firstColour) {
  CVeskSetting setting(0);
  LoadSettings(setting);
  LoadPeriodSet(setting, section, 5, firstColour, m_vecPeriod, m_vecColor);
}

bool CTANamedLinesPane::NewestSlotOnTick(long stale, const std::vector<int>& parameters, size_t lines, long& slot) {
  bool whole = m_mapData.size() == lines;
  for (const auto& [name, series] : m_mapData) whole = whole && series.size() == static_cast<size_t>(m_nPerPageNum);
  if (!PageHoldsForTick(stale, parameters, whole)) return false;
  slot = NewestRecordSlot();
  return true;
}

void CTANamedLinesPane::ClearDataContainer() {
  m_mapData.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAOscillatorPane::DrawLineFromRight(Gdiplus::Graphics& graphics, Gdiplus::Pen& pen, const TAValueSeries& series) {
  for (long s = static_cast<long>(series.size()) - 1; s >= 1; --s) {
    const int32_t u = series[static_cast<size_t>(s - 1)], v = series[static_cast<size_t>(s)];
    if (u > m_nRangeMax || u < m_nRangeMin) break;
    if (v == TAValue::kNoValue) continue;
    graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(s - 1)), static_cast<int>(ValueY(u)),
                      static_cast<int>(GetSlotCenterX(s)), static_cast<int>(ValueY(v)));
  }
}

template <class Y>
void CTAOscillatorPane::DrawSegments(CDC* dc, const TAValueSeries& series, long first, COLORREF colour, Y y) {
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Color c;
  c.SetFromCOLORREF(colour);
  Gdiplus::Pen pen(c, 1.0f);
  for (long i = 1; i < m_nPerPageNum; ++i) {
    const long a = first + i - 1, b = first + i;
    if (!TAValue::Has(series, a) || !TAValue::Has(series, b)) continue;
    graphics.DrawLine(&pen, static_cast<int>(GetSlotCenterX(i - 1)), static_cast<int>(y(series[static_cast<size_t>(a)])),
                      static_cast<int>(GetSlotCenterX(i)), static_cast<int>(y(series[static_cast<size_t>(b)])));
  }
}

void CTAOscillatorPane::DrawValueLine(CDC* dc, const TAValueSeries& series, long first, COLORREF colour) {
  DrawSegments(dc, series, first, colour, [this](int32_t v) { return ValueY(v); });
}

void CTAOscillatorPane::DrawValueLineOnRange(CDC* dc, const TAValueSeries& series, COLORREF colour, long maximum,
                                             long minimum) {
  DrawSegments(dc, series, 0, colour,
               [this, maximum, minimum](int32_t v) { return GetInRectY(maximum, minimum, v, 1); });
}

void CTAOscillatorPane::DrawLevelLines(CDC* dc, const std::vector<long>& levels) {
  CPen* oldPen = dc->SelectObject(ScratchPen(PS_DOT, 0, m_crGrid));
  const long left = m_rcPane.left + m_nLeftInfoWidth, right = left + m_nDataWidth;
  for (long level : levels) {
    const long y = ValueY(level);
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
  }
  dc->SelectObject(oldPen);
}

void CTAOscillatorPane::DrawLevelLabels(CDC* dc, const std::vector<long>& levels) {
  if (levels.empty()) return;
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  // A low pane moves the labels apart so that they do not overlap.
  const bool low = ValueY(m_nRangeMin) - ValueY(m_nRangeMax) < static_cast<long>(3.5 * m_nTextHeight);
  for (size_t i = 0; i < levels.size(); ++i) {
    const long y = ValueY(levels[i]);
    CRect r(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 3, y - m_nTextHeight, m_rcPane.left + m_nPaneWidth - 3,
            y + m_nTextHeight);
    if (low) {
      const long height = r.Height();
      if (i == 0)
        r.top = ValueY(m_nRangeMin) - 15;
      else if (i + 1 == levels.size())
        r.top = ValueY(m_nRangeMax) - 10;
      else
        r.top += 8;
      r.bottom = r.top + height;
    }
    CString text;
    TAValue::FormatNumber(text, levels[i], m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
    dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
}

CString CTAOscillatorPane::ValueText(long value) const {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(value), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                                   1);
  return text;
}

bool CTAOscillatorPane::PageExtremes(const std::vector<const TAValueSeries*>& series, long& high, long& low) {
  return PageExtremes(series, m_sRangeKept, TakeTickPass(), high, low);
}

bool CTAOscillatorPane::PageExtremes(const std::vector<const TAValueSeries*>& series, SKeptExtremes& kept, bool tick,
                                     long& high, long& low) {
  const long newest = NewestRecordSlot();
  // Empty while low > high; the markers are passed over without a branch per value.
  int64_t most = INT64_MIN, least = INT64_MAX;
  auto widen = [&most, &least](int32_t v) {
    const bool value = v != TAValue::kNoValue && v != TAValue::kRangeSkip;
    most = std::max<int64_t>(most, value ? v : INT64_MIN);
    least = std::min<int64_t>(least, value ? v : INT64_MAX);
  };
  if (tick && series.size() == kept.seriesCount && kept.serial == WholePageSerial()) {
    most = kept.found ? kept.high : INT64_MIN;
    least = kept.found ? kept.low : INT64_MAX;
  } else {
    // The slots before and after the newest are scanned apart.
    int32_t high32 = INT32_MIN, low32 = INT32_MAX;
    for (const TAValueSeries* s : series) {
      if (!s) continue;
      const size_t size = s->size();
      const size_t cut = newest >= 0 ? std::min(static_cast<size_t>(newest), size) : size;
      TAWindowMeans::WidenByValues(s->data(), cut, high32, low32);
      if (cut < size) TAWindowMeans::WidenByValues(s->data() + cut + 1, size - cut - 1, high32, low32);
    }
    if (high32 != INT32_MIN) {  // else only marks: nothing found
      most = high32;
      least = low32;
    }
    kept.seriesCount = series.size();
    kept.serial = WholePageSerial();
    kept.found = least <= most;
    kept.high = static_cast<long>(most);
    kept.low = static_cast<long>(least);
  }
  for (const TAValueSeries* s : series)
    if (s && newest >= 0 && static_cast<size_t>(newest) < s->size()) widen((*s)[static_cast<size_t>(newest)]);
  if (least > most) return false;
  high = static_cast<long>(most);
  low = static_cast<long>(least);
  return true;
}

bool CTAOscillatorPane::CommonRange(const std::vector<const TAValueSeries*>& series) {
  long high = 0, low = 0;
  if (!PageExtremes(series, high, low)) {
    m_nRangeMax = 100;
    m_nRangeMin = 0;
    return false;
  }
  if (high == low) {
    high += 10;
    low -= 10;
  }
  m_nRangeMax = high;
  m_nRangeMin = low;
  return true;
}
