#include "CTAIndicator_AR.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"

namespace {

CVeskPalette* ARColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// Running totals of the bars, from which a window's sums are two subtractions. The window
// functions below are marked inline: the compiler left them as a call per page value.
using SARTotals = std::vector<STAARSums>;

// Brings the kept sums to the bars, from the first record a tick changed.
const SARTotals& ExtendARSums(SARTotals& sums, const std::vector<_StTa>& bars, long stale) {
  const size_t kept = KeepRecordsBefore(sums, stale, 1);
  sums.reserve(bars.size() + 1);
  for (size_t i = kept; i < bars.size(); ++i) {
    const _StTa& b = bars[i];
    STAARSums next = sums[i];
    next.up += static_cast<int64_t>(b.high) - b.open;
    next.down += static_cast<int64_t>(b.open) - b.low;
    const int64_t pc = i > 0 ? bars[i - 1].close : 0;
    next.brUp += i > 0 ? b.high - pc : 0;
    next.brDown += i > 0 ? pc - b.low : 0;
    // A bar counts as idle for BR also when its previous close is 0.
    next.idle += b.close == 0 ? 1 : 0;
    sums.push_back(next);
  }
  return sums;
}

// The window's sum as 32-bit arithmetic would leave it.
inline int32_t ARWindow(const SARTotals& totals, int64_t STAARSums::*field, long start, long end) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(totals[static_cast<size_t>(end) + 1].*field - totals[static_cast<size_t>(start)].*field));
}

enum class EARSign { kAbsolute, kAsComputed };

// The ratio of a window's sums: missing when up is the no-value pattern or down is 0. The product
// is formed in 64 bits so that a large up sum does not wrap.
inline int32_t ARRatio(int32_t up, int32_t down, EARSign sign) {
  if (up == TAValue::kNoValue || down == 0) return TAValue::kNoValue;
  const int64_t v = TAValue::TruncatedQuotient(static_cast<int64_t>(up) * 10000, down);
  return static_cast<int32_t>(sign == EARSign::kAbsolute ? std::llabs(v) : v);
}

// The AR of the p bars ending at bar b (bars past the last record left out).
inline int32_t ARValue(const SARTotals& t, long count, long b, long p, bool idleMisses, EARSign sign) {
  const long start = b - p + 1;
  if (start < 0 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  if (idleMisses && t[static_cast<size_t>(end) + 1].idle != t[static_cast<size_t>(start)].idle) return TAValue::kNoValue;
  return ARRatio(ARWindow(t, &STAARSums::up, start, end), ARWindow(t, &STAARSums::down, start, end), sign);
}

// The BR of the p bars ending at bar b: against each bar's previous close.
inline int32_t BRValue(const SARTotals& t, long count, long b, long p) {
  const long start = b - p + 1;
  if (start < 1 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  // The closes of the window and of the bar before it.
  if (t[static_cast<size_t>(end) + 1].idle != t[static_cast<size_t>(start) - 1].idle) return TAValue::kNoValue;
  return ARRatio(ARWindow(t, &STAARSums::brUp, start, end), ARWindow(t, &STAARSums::brDown, start, end),
                 EARSign::kAbsolute);
}

// The caption or left-column item of one value; null value text when it is missing.
bool ARItem(const TAValueSeries& s, long q, const CString& label, COLORREF colour, const CString& value,
            STACaptionItem& item) {
  if (!TAValue::Has(s, q)) return false;
  const int32_t v = s[static_cast<size_t>(q)];
  item.label = label;
  item.color = colour;
  item.value = value;
  if (q > 0 && TAValue::Has(s, q - 1)) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
  return true;
}

}  // namespace

// ---- AR ----

CTAIndicator_AR::CTAIndicator_AR() { SetIndicatorDataType(IDT_PRICE); }

CTAIndicator_AR::~CTAIndicator_AR() = default;

int CTAIndicator_AR::Initialize() { return InitializePane("AR"); }

void CTAIndicator_AR::LoadParameter() { LoadPeriodLines("AR", 55); }

void CTAIndicator_AR::Calculate() {
  const long stale = TakeFirstStaleRecord();
  ExtendARSums(m_vecARSums, m_vecPriceData, stale);
  if (UpdateNewestSlotOnTick(stale)) return;
  m_mapData.clear();
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(std::max(m_nPerPageNum, 0)));
    const long count = static_cast<long>(m_vecPriceData.size()), n = m_vecPeriod[k];
    for (long j = 0; j < m_nPerPageNum; ++j)
      series[static_cast<size_t>(j)] = ARValue(m_vecARSums, count, m_nPosStart + j, n, true, EARSign::kAbsolute);
  }
}

int32_t CTAIndicator_AR::LineValueAt(size_t line, long record) const {
  return ARValue(m_vecARSums, static_cast<long>(m_vecPriceData.size()), record, m_vecPeriod[line], true,
                 EARSign::kAbsolute);
}

void CTAIndicator_AR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  DrawValueLines(dc, m_mapData, m_vecColor);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [k, series] : m_mapData) {
      CString label;
      label.Format("AR%3d", m_vecPeriod[k]);
      STACaptionItem item;
      if (ARItem(series, q, label, m_vecColor[k], TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "",
                 item))
        items.push_back(item);
    }
  }
  DrawItems(dc, items);
}

// ---- AR/BR ----

CTAIndicator_ARBR::CTAIndicator_ARBR() { SetIndicatorDataType(IDT_PRICE); }

CTAIndicator_ARBR::~CTAIndicator_ARBR() = default;

int CTAIndicator_ARBR::Initialize() { return InitializePane("AR/BR"); }

void CTAIndicator_ARBR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_mapParam.clear();
  // A period of 0 gives a line without values; a negative one is taken as 0.
  m_mapParam["AR"] = std::max(setting.QueryInteger("ARBR", "a1", 10), 0);
  m_mapParam["BR"] = std::max(setting.QueryInteger("ARBR", "a2", 10), 0);
  m_mapColor.clear();
  m_mapColor["AR"] = ARColours()->GetLayoutColor(135);
  m_mapColor["BR"] = ARColours()->GetLayoutColor(136);
}

void CTAIndicator_ARBR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long stale = TakeFirstStaleRecord();
  const SARTotals& totals = ExtendARSums(m_vecARSums, m_vecPriceData, stale);
  const int arPeriod = m_mapParam["AR"], brPeriod = m_mapParam["BR"];
  long slot = -1;
  if (NewestSlotOnTick(stale, {arPeriod, brPeriod}, 2, slot)) {
    if (slot < 0) return;
    const long b = m_nPosStart + slot;
    m_mapData["AR"][static_cast<size_t>(slot)] = ARValue(totals, count, b, arPeriod, true, EARSign::kAsComputed);
    m_mapData["BR"][static_cast<size_t>(slot)] = BRValue(totals, count, b, brPeriod);
    return;
  }
  m_mapData.clear();
  std::vector<int32_t> ar(static_cast<size_t>(std::max(m_nPerPageNum, 0))), br(ar.size());
  for (long j = 0; j < m_nPerPageNum; ++j) {
    const long b = m_nPosStart + j;
    ar[static_cast<size_t>(j)] = ARValue(totals, count, b, arPeriod, true, EARSign::kAsComputed);
    br[static_cast<size_t>(j)] = BRValue(totals, count, b, brPeriod);
  }
  m_mapData["AR"].assign(ar.begin(), ar.end());
  m_mapData["BR"].assign(br.begin(), br.end());
}

void CTAIndicator_ARBR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  DrawValueLines(dc, m_mapData, m_mapColor);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [name, series] : m_mapData) {
      STACaptionItem item;
      item.label.Format("%s%3d", static_cast<const char*>(name), m_mapParam[name]);
      item.color = m_mapColor[name];
      // The label is listed even without a value.
      if (!ARItem(series, q, item.label, item.color,
                  TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", item))
        item.value = "";
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}

// ---- AR and its averages ----

CTAIndicator_ARMAR::CTAIndicator_ARMAR() { SetIndicatorDataType(IDT_PRICE); }

CTAIndicator_ARMAR::~CTAIndicator_ARMAR() = default;

int CTAIndicator_ARMAR::Initialize() { return InitializePane("AR/MAR"); }

void CTAIndicator_ARMAR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nARPeriod = setting.QueryInteger("ARMAR", "ar", 26);
  if (m_nARPeriod < 1) m_nARPeriod = 26;
  std::vector<int> periods;
  std::vector<COLORREF> colours;
  LoadPeriodSet(setting, "ARMAR", 5, 123, periods, colours);
  m_deqMARPeriod.assign(periods.begin(), periods.end());
  m_deqMARColor.assign(colours.begin(), colours.end());
  m_clrAR = ARColours()->GetLayoutColor(121);
}

void CTAIndicator_ARMAR::ClearDataContainer() {
  m_mapMAR.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_ARMAR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long stale = TakeFirstStaleRecord();
  const SARTotals& totals = ExtendARSums(m_vecARSums, m_vecPriceData, stale);
  std::vector<int> parameters{m_nARPeriod};
  parameters.insert(parameters.end(), m_deqMARPeriod.begin(), m_deqMARPeriod.end());
  bool whole = m_deqAR.size() == static_cast<size_t>(m_nPerPageNum) && m_mapMAR.size() == m_deqMARPeriod.size();
  for (const auto& [k, series] : m_mapMAR) whole = whole && series.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, parameters, whole)) {
    // A live tick of the newest bar: its AR and the averages of the ARs ending there.
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    const long r = m_nPosStart + slot;
    m_deqAR[static_cast<size_t>(slot)] = ARValue(totals, count, r, m_nARPeriod, false, EARSign::kAbsolute);
    for (auto& [k, series] : m_mapMAR) {
      const long m = m_deqMARPeriod[k];
      uint32_t sum = 0;
      bool missing = false;
      for (long b = r - m + 1; b <= r && !missing; ++b) {
        const int32_t v = ARValue(totals, count, b, m_nARPeriod, false, EARSign::kAbsolute);
        if (v == TAValue::kNoValue)
          missing = true;
        else
          sum += static_cast<uint32_t>(v);
      }
      series[static_cast<size_t>(slot)] = missing ? TAValue::kNoValue : static_cast<int32_t>(static_cast<int32_t>(sum) / m);
    }
    return;
  }
  m_mapMAR.clear();
  // The AR values the page and the averages need, from `lead` - 1 bars before the page; each
  // follows the AR line's own rule, and the page's line is the last of them.
  long lead = 1;
  for (int m : m_deqMARPeriod) lead = std::max<long>(lead, m);
  const long page = std::max(m_nPerPageNum, 0);
  const long first = m_nPosStart - lead + 1;
  std::vector<int32_t> ar(static_cast<size_t>(page + lead - 1));
  for (long i = 0; i < static_cast<long>(ar.size()); ++i)
    ar[static_cast<size_t>(i)] = ARValue(totals, count, first + i, m_nARPeriod, false, EARSign::kAbsolute);
  m_deqAR.assign(ar.begin() + (lead - 1), ar.end());
  // Each average slides its window: the 32-bit sum wraps the same whichever order it adds in, and
  // a window holding a missing AR has no value.
  for (size_t k = 0; k < m_deqMARPeriod.size(); ++k) {
    const long m = m_deqMARPeriod[k];
    TAValueSeries& series = m_mapMAR[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    uint32_t sum = 0;
    long missing = 0;
    auto add = [&](long i, int sign) {
      const int32_t v = ar[static_cast<size_t>(i)];
      missing += v == TAValue::kNoValue ? sign : 0;
      const uint32_t part = v == TAValue::kNoValue ? 0u : static_cast<uint32_t>(v);
      sum = sign > 0 ? sum + part : sum - part;
    };
    for (long i = lead - m; i < lead - 1; ++i) add(i, 1);
    for (long j = 0; j < page; ++j) {
      const long last = j + lead - 1;
      add(last, 1);
      if (last - m >= 0 && j > 0) add(last - m, -1);
      series[static_cast<size_t>(j)] =
          missing ? TAValue::kNoValue
                  : static_cast<int32_t>(TAValue::TruncatedQuotient(static_cast<int32_t>(sum), m));
    }
  }
}

void CTAIndicator_ARMAR::CalcRangerLimit() {
  std::vector<const TAValueSeries*> all{&m_deqAR};
  for (const auto& [k, series] : m_mapMAR) all.push_back(&series);
  if (!CommonRange(all)) m_mapMAR.clear();
}

void CTAIndicator_ARMAR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = ShowsLeftRows();
  if (!BeginLines(dc, m_mapMAR.empty())) return;
  DrawValueLine(dc, m_deqAR, 0, m_clrAR);
  for (const auto& [k, series] : m_mapMAR) DrawValueLine(dc, series, 0, m_deqMARColor[k]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    CString label;
    label.Format("AR%3d", m_nARPeriod);
    STACaptionItem item;
    const bool haveAR =
        ARItem(m_deqAR, q, label, m_clrAR, TAValue::Has(m_deqAR, q) ? ValueText(m_deqAR[static_cast<size_t>(q)]) : "", item);
    if (haveAR) items.push_back(item);
    // The left column ends with a missing AR; the caption line goes on with the averages.
    if (haveAR || !left) {
      for (const auto& [k, series] : m_mapMAR) {
        label.Format("MAR%3d", m_deqMARPeriod[k]);
        STACaptionItem average;
        if (ARItem(series, q, label, m_deqMARColor[k],
                   TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", average))
          items.push_back(average);
      }
    }
  }
  DrawItems(dc, items);
}
