#include "CTAIndicator_VolumeFlow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAMoneyFlows.h"
#include "TAPaneKit.h"
#include "TAWindowMeans.h"
#include "TAWindowSums.h"
#include "platform/GdiPlus.h"

namespace {

int32_t MoneyFlowIndexOf(double up, double down) {
  return up == 0 || down == 0 ? 0 : static_cast<int32_t>(up * 100 / (up + down) * 100);
}

struct SFlowLineRow {
  const char* line;
  const char* caption;
  unsigned colour;
  long decimals;
};

const SFlowLineRow kFlowRows[] = {
    {"PVI", "正量指標(PVI)", 173, 2},
    {"NVI", "負量指標(NVI)", 174, 2},
    {"OBP", "OBP", 175, 0},
    {"MFI", "現金流量指標(MFI)", 176, 2},
};

const TAValueSeries kNoSeries;

CVeskPalette* FlowPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

void FlowSegment(Gdiplus::Graphics& graphics, Gdiplus::Pen& pen, long x1, long y1, long x2, long y2) {
  graphics.DrawLine(&pen, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One-line panes

CTAFlowLinePane::CTAFlowLinePane(EFlowKind kind) : m_eKind(kind) {
  m_nValueDot = kFlowRows[kind].decimals;
}

int CTAFlowLinePane::Initialize() { return InitializePane(kFlowRows[m_eKind].caption); }

void CTAFlowLinePane::LoadParameter() {
  if (m_eKind == FK_MFI) {
    CVeskSetting setting(0);
    LoadSettings(setting);
    m_nPeriod = setting.QueryInteger("MFI", "MFI", 14);
  }
  m_mapColor.clear();
  m_mapColor[kFlowRows[m_eKind].line] = FlowPalette()->GetLayoutColor(kFlowRows[m_eKind].colour);
}

void CTAFlowLinePane::ClearDataContainer() {
  m_vecUpFlow.clear();
  m_vecDownFlow.clear();
  TAResultMapPane::ClearDataContainer();
}

const TAValueSeries& CTAFlowLinePane::GetSeries() const {
  const auto it = m_mapData.find(kFlowRows[m_eKind].line);
  return it == m_mapData.end() ? kNoSeries : it->second;
}

COLORREF CTAFlowLinePane::GetLineColor() const {
  const auto it = m_mapColor.find(kFlowRows[m_eKind].line);
  return it == m_mapColor.end() ? 0 : it->second;
}

void CTAFlowLinePane::Calculate() {
  // The money flow index keeps its page across live ticks.
  if (m_eKind != FK_MFI) m_mapData.clear();
  switch (m_eKind) {
    case FK_PVI:
    case FK_NVI:
      CalcVolumeIndex();
      break;
    case FK_OBP:
      CalcOBP();
      break;
    case FK_MFI:
      CalcMFI();
      break;
  }
}

void CTAFlowLinePane::CalcVolumeIndex() {
  TAValueSeries series;
  const long n = static_cast<long>(m_vecPriceData.size());
  const long first = std::max(n - 1000, 0L);
  double x = 100.0;
  bool undefined = false;  // a ratio against a previous close of 0: no value from there on
  for (long i = 0; i < n; ++i) {
    if (i <= first) {
      x = 100.0;
      series.push_back(i < first ? TAValue::kNoValue : 10000);
      continue;
    }
    const _StTa& bar = m_vecPriceData[static_cast<size_t>(i)];
    const _StTa& before = m_vecPriceData[static_cast<size_t>(i - 1)];
    const uint64_t volume = static_cast<uint64_t>(bar.volume), previous = static_cast<uint64_t>(before.volume);
    const bool moves = m_eKind == FK_NVI ? volume < previous : volume > previous;
    if (moves) {
      if (before.close == 0)
        undefined = true;
      else
        x = x + x * (static_cast<double>(bar.close) - before.close) / before.close;
    }
    const double scaled = std::trunc(x * 100);
    if (undefined || !(scaled >= INT32_MIN + 1.0 && scaled <= INT32_MAX))
      series.push_back(TAValue::kNoValue);
    else
      series.push_back(static_cast<int32_t>(scaled));
  }
  m_mapData[kFlowRows[m_eKind].line] = std::move(series);
}

void CTAFlowLinePane::CalcOBP() {
  TAValueSeries series;
  int32_t p = 0;
  for (const _StTa& bar : m_vecPriceData) {
    if (bar.change > 0)
      ++p;
    else if (bar.change < 0)
      --p;
    series.push_back(p);
  }
  m_mapData["OBP"] = std::move(series);
}

void CTAFlowLinePane::CalcMFI() {
  const long count = static_cast<long>(m_vecPriceData.size());
  // Each record's money flow and direction, kept across live ticks and redone from the first
  // record a tick changed (a record's direction reads the record before it).
  const size_t from = FirstRewrittenRecord(TakeFirstStaleRecord(), std::min(m_vecUpFlow.size(), m_vecDownFlow.size()));
  m_vecUpFlow.resize(static_cast<size_t>(count));
  m_vecDownFlow.resize(static_cast<size_t>(count));
  const double reference = from == 0 ? 0 : TAMoneyFlows::TypicalPrice(m_vecPriceData[from - 1]);
  TAMoneyFlows::SplitFlows(m_vecPriceData.data(), from, static_cast<size_t>(count), reference, m_vecUpFlow.data(),
                           m_vecDownFlow.data());
  bool whole = m_mapData.size() == 1;
  for (const auto& [name, line] : m_mapData) whole = whole && line.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(static_cast<long>(from), {m_nPeriod}, whole)) {
    const long slot = NewestRecordSlot();
    if (slot >= 0) m_mapData["MFI"][static_cast<size_t>(slot)] = MoneyFlowIndexAt(m_nPosStart + slot);
    return;
  }
  // The line's storage is reused: every slot is written below.
  TAValueSeries kept;
  if (const auto it = m_mapData.find("MFI"); it != m_mapData.end()) kept = std::move(it->second);
  m_mapData.clear();
  TAValueSeries& series = m_mapData["MFI"] = std::move(kept);
  series.resize(static_cast<size_t>(std::max(m_nPerPageNum, 0)));
  // The windows lying whole on records many at a time, each summed afresh in record order as one
  // window alone sums it; the others by the rule itself.
  const long n = m_nPeriod, page = static_cast<long>(series.size());
  int32_t* const out = series.data();
  long first = page, to = page;
  if (n >= 1) {
    first = std::clamp(n - 1 - m_nPosStart, 0L, page);
    to = std::clamp(count - m_nPosStart, first, page);
  }
  for (long k = 0; k < first; ++k) out[k] = MoneyFlowIndexAt(m_nPosStart + k);
  if (first < to)
    TAWindowSums::WindowShares(m_vecUpFlow.data(), m_vecDownFlow.data(), n, static_cast<size_t>(m_nPosStart + first - n + 1),
                               static_cast<size_t>(to - first), out + first);
  for (long k = to; k < page; ++k) out[k] = MoneyFlowIndexAt(m_nPosStart + k);
}

int32_t CTAFlowLinePane::MoneyFlowIndexAt(long b) const {
  const long count = static_cast<long>(m_vecUpFlow.size()), w = b - m_nPeriod + 1;
  if (w < 0) return TAValue::kNoValue;
  // A period of 0 or less leaves the window empty: both flows 0, the value 0. The flows are
  // added in record order, as a window's own sum; a record adds +0 to the side it is not on,
  // which leaves a sum that starts at +0 as it is (and spares a branch the prices mispredict).
  double up = 0, down = 0;
  for (long i = w, e = std::min(b, count - 1); i <= e; ++i) {
    up += m_vecUpFlow[static_cast<size_t>(i)];
    down += m_vecDownFlow[static_cast<size_t>(i)];
  }
  return MoneyFlowIndexOf(up, down);
}

void CTAFlowLinePane::CalcRangerLimit() {
  std::vector<int32_t> values;
  const auto it = m_mapData.find(kFlowRows[m_eKind].line);
  if (it != m_mapData.end()) {
    const TAValueSeries& s = it->second;
    const long length = static_cast<long>(s.size());
    if (m_eKind == FK_MFI) {
      // One value per slot: the range reads the series itself (only the newest slot after a tick).
      if (!CommonRange({&s})) m_mapData.clear();
      return;
    }
    if (m_eKind == FK_OBP) {
      for (long b = std::max(0L, m_nPosStart); b <= m_nPosEnd && b < length; ++b)
        values.push_back(s[static_cast<size_t>(b)]);
    } else {
      for (long k = 0; k < m_nPerPageNum; ++k) {
        const long b = m_nPosStart + k;
        if (b >= 0 && b < length) values.push_back(s[static_cast<size_t>(b)]);
      }
    }
  }
  TAValueSeries scanned(values.begin(), values.end());
  if (!CommonRange({&scanned})) m_mapData.clear();
}

void CTAFlowLinePane::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_mapData.empty())) return;
  DrawPriceData(dc);
  const TAValueSeries& s = GetSeries();
  const COLORREF colour = GetLineColor();
  const long length = static_cast<long>(s.size());
  {
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Color c;
    c.SetFromCOLORREF(colour);
    Gdiplus::Pen pen(c, 1.0f);
    // PVI and NVI enter the page from the bar before it; OBP and MFI start at slot 1.
    const long firstSlot = (m_eKind == FK_PVI || m_eKind == FK_NVI) ? 0 : 1;
    for (long i = firstSlot; i < m_nPerPageNum; ++i) {
      const long at = ByBar() ? m_nPosStart + i : i;
      if (at < 1 || at >= length) continue;
      if (!TAValue::Has(s, at - 1) || !TAValue::Has(s, at)) continue;
      FlowSegment(graphics, pen, GetSlotCenterX(i - 1), GetInRectY(s[static_cast<size_t>(at - 1)], 1, 0),
                  GetSlotCenterX(i), GetInRectY(s[static_cast<size_t>(at)], 1, 0));
    }
  }
  std::vector<STAPaneText> items;
  const long q = (ByBar() ? m_nPosStart : 0) + m_nQueryLinePos;
  if (m_nPosStart + m_nQueryLinePos >= 0 && TAValue::Has(s, q)) {
    STAPaneText item;
    item.label = kFlowRows[m_eKind].line;
    item.labelColor = item.valueColor = colour;
    const int32_t v = s[static_cast<size_t>(q)];
    VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(v), static_cast<LONG>(m_nValueDot),
                                     static_cast<LONG>(VeskUtility::DotToDivisor(m_nValueDot)), 1);
    // A missing previous value is the smallest integer: the rising sign.
    if (q - 1 >= 0) item.sign = TAPaneKit::RuleA(v, s[static_cast<size_t>(q - 1)]);
    items.push_back(item);
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + m_nQueryLinePos >= 0);
}

// ---------------------------------------------------------------------------------------------
// On-balance volume

int CTAIndicator_OBV::Initialize() { return InitializePane("能量潮(OBV)", false); }

void CTAIndicator_OBV::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_vecPeriod.clear();
  m_vecColor.clear();
  const char* keys[] = {"OBV", "a2", "a3"};
  for (unsigned k = 0; k < 3; ++k) {
    const int value = setting.QueryInteger("OBV", keys[k], 5);
    // "OBV" is a switch; "a2" and "a3" are average lengths, and a negative one is dropped as 0.
    if (value == 0 || (k > 0 && value < 0)) continue;
    m_vecPeriod.push_back(value);
    m_vecColor.push_back(FlowPalette()->GetLayoutColor(107 + k));
  }
}

void CTAIndicator_OBV::ClearDataContainer() {
  m_bOthersKept = false;
  TAResultMapPane::ClearDataContainer();
}

void CTAIndicator_OBV::Calculate() {
  // The lines' buffers are kept and only their slots without a value refilled.
  while (m_mapData.size() > m_vecPeriod.size()) m_mapData.erase(std::prev(m_mapData.end()));
  const long count = static_cast<long>(m_vecPriceData.size());
  // The running total and its prefix sums, in 64 bits, kept across live ticks and redone from the
  // first record a tick changed.
  std::vector<int64_t>& total = m_vecTotal;
  std::vector<int64_t>& prefix = m_vecTotalSums;
  const size_t held = std::min(total.size(), prefix.empty() ? size_t{0} : prefix.size() - 1);
  const size_t from = FirstRewrittenRecord(TakeFirstStaleRecord(), held);
  total.resize(static_cast<size_t>(count));
  prefix.resize(static_cast<size_t>(count) + 1);
  // The total and its sum run in registers: read back through the two vectors, which may
  // overlap as far as the compiler knows, each record would wait on the previous one's stores.
  int64_t q = from == 0 ? 0 : total[from - 1];
  int64_t running = prefix[from];
  const _StTa* const bars = m_vecPriceData.data();
  int64_t* const totals = total.data();
  int64_t* const sums = prefix.data();
  for (size_t i = from; i < static_cast<size_t>(count); ++i) {
    const _StTa& bar = bars[i];
    if (i > 0) q += bar.change > 0 ? bar.volume : (bar.change < 0 ? -bar.volume : 0);
    totals[i] = q;
    running += q;
    sums[i + 1] = running;
  }
  const long page = std::max(m_nPerPageNum, 0);
  // The average of line k (k > 0) on slot j, a slot its first value's slot or later.
  auto average = [&](long m, long j) {
    const long b = m_nPosStart + j;
    const long last = std::min(b, count - 1), first = b - m + 1;
    const int64_t sum = first <= last ? prefix[static_cast<size_t>(last) + 1] - prefix[static_cast<size_t>(first)] : 0;
    return TAValue::TruncatedQuotient(sum, m);
  };
  bool whole = m_bOthersKept && m_mapData.size() == m_vecPeriod.size();
  for (const auto& [k, series] : m_mapData) whole = whole && series.size() == static_cast<size_t>(page);
  if (PageHoldsForTick(static_cast<long>(from), m_vecPeriod, whole)) {
    // A live tick: the newest record's slot of each line.
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    for (auto& [k, series] : m_mapData) {
      const long m = m_vecPeriod[k];
      series[static_cast<size_t>(slot)] =
          k == 0 ? total[static_cast<size_t>(m_nPosStart + slot)]
                 : (slot >= std::clamp(m + 1 - m_nPosStart, 0L, page) ? average(m, slot) : kNoValue);
    }
    return;
  }
  // The running sums the averages' windows lying whole on records read, checked once for all the
  // lines (the range each line reads lies inside); a line checks its own only when that fails.
  size_t readFrom = prefix.size(), readTo = 0;
  for (size_t k = 1; k < m_vecPeriod.size(); ++k) {
    const long m = m_vecPeriod[k];
    const long first = std::clamp(m + 1 - m_nPosStart, 0L, page), last = std::clamp(count - m_nPosStart, first, page);
    if (first >= last) continue;
    readFrom = std::min(readFrom, static_cast<size_t>(m_nPosStart + first + 1 - m));
    readTo = std::max(readTo, static_cast<size_t>(m_nPosStart + last) + 1);
  }
  const bool allInRange = readFrom < readTo && TAWindowMeans::SumsInExactRange(prefix.data(), readFrom, readTo);
  const long apart = NewestRecordSlot();
  // Per line, the slots [bounded[k].first, bounded[k].second) whose averages lie between the
  // least and the largest of the totals their windows read, all on the page's other slots: their
  // window sums are exact, so they cannot widen the extremes the totals give.
  std::vector<std::pair<long, long>> bounded(m_vecPeriod.size(), {0, 0});
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    std::vector<int64_t>& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    int64_t* const out = series.data();
    const long m = m_vecPeriod[k];
    if (k == 0) {
      const long first = std::clamp(-m_nPosStart, 0L, page), last = std::max(first, std::clamp(count - m_nPosStart, 0L, page));
      std::fill(out, out + first, kNoValue);
      std::fill(out + last, out + page, kNoValue);
      // One copy: stored slot by slot, each store might be the page's start, read again.
      std::copy(total.begin() + (m_nPosStart + first), total.begin() + (m_nPosStart + last), out + first);
      continue;
    }
    const long first = std::clamp(m + 1 - m_nPosStart, 0L, page);
    std::fill(out, out + first, kNoValue);
    // The windows lying whole on records many at a time, those cut at the last record alone.
    const long last = std::clamp(count - m_nPosStart, first, page);
    if (first < last) {
      const size_t firstEnd = static_cast<size_t>(m_nPosStart + first) + 1, lastEnd = static_cast<size_t>(m_nPosStart + last);
      const bool inRange =
          allInRange || TAWindowMeans::SumsInExactRange(prefix.data(), firstEnd - static_cast<size_t>(m), lastEnd + 1);
      TAWindowMeans::WindowMeans(prefix.data(), m, firstEnd, static_cast<size_t>(last - first), false, inRange, out + first);
      // Windows from slot m - 1 on start on the page; the newest record's slot and those after
      // read the record kept apart.
      if (inRange) bounded[k] = {std::max(first, m - 1), apart >= 0 ? std::min(last, apart) : last};
    }
    for (long j = last; j < page; ++j) out[j] = average(m, j);
  }
  // The extremes of every slot but the newest record's, which a live tick rewrites. The no-value
  // mark is already the least value, so passing over it leaves them as they were.
  int64_t maximum = INT64_MIN, minimum = INT64_MAX;
  for (const auto& [k, series] : m_mapData) {
    const long size = static_cast<long>(series.size());
    // Slots [from, to) but the newest record's.
    auto widen = [&, &line = series](long from, long to) {
      to = std::min(to, size);
      const long cut = apart >= from && apart < to ? apart : to;
      if (from < cut) TAWindowMeans::WidenByValues64(line.data() + from, static_cast<size_t>(cut - from), maximum, minimum);
      if (cut + 1 < to)
        TAWindowMeans::WidenByValues64(line.data() + cut + 1, static_cast<size_t>(to - cut - 1), maximum, minimum);
    };
    const auto [skipFrom, skipTo] = bounded[k];
    if (skipFrom < skipTo) {
      widen(0, skipFrom);
      widen(skipTo, size);
    } else {
      widen(0, size);
    }
  }
  m_nOthersHigh = maximum;
  m_nOthersLow = minimum;
  m_nOthersApart = apart;
  m_bOthersKept = true;
}

void CTAIndicator_OBV::CalcRangerLimit() {
  int64_t maximum = INT64_MIN, minimum = INT64_MAX;
  // The no-value mark is already the least value; each side turns the other mark. The slots
  // other than the newest record's are those the last whole page gathered.
  const long apart = m_bOthersKept ? m_nOthersApart : -1;
  if (m_bOthersKept) {
    maximum = m_nOthersHigh;
    minimum = m_nOthersLow;
  }
  for (const auto& [k, series] : m_mapData) {
    const long from = m_bOthersKept ? std::max(apart, 0L) : 0;
    const long to = m_bOthersKept ? std::min(apart + 1, static_cast<long>(series.size())) : static_cast<long>(series.size());
    for (long j = from; j < to; ++j) {
      const int64_t v = series[static_cast<size_t>(j)];
      maximum = std::max(maximum, v == INT64_MAX ? INT64_MIN : v);
      minimum = std::min(minimum, v == kNoValue ? INT64_MAX : v);
    }
  }
  if (!TAPaneKit::SetRange64(*this, maximum, minimum)) m_mapData.clear();
}

void CTAIndicator_OBV::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_mapData.empty())) return;
  DrawPriceData(dc);
  {
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const auto& [k, series] : m_mapData) {
      Gdiplus::Color c;
      c.SetFromCOLORREF(m_vecColor[k]);
      Gdiplus::Pen pen(c, 1.0f);
      for (long i = 1; i < m_nPerPageNum && i < static_cast<long>(series.size()); ++i) {
        const int64_t a = series[static_cast<size_t>(i - 1)], b = series[static_cast<size_t>(i)];
        if (a == kNoValue || b == kNoValue) continue;
        FlowSegment(graphics, pen, GetSlotCenterX(i - 1), GetInRectY(static_cast<long>(a), m_bDrawKeepSpace, 0),
                    GetSlotCenterX(i), GetInRectY(static_cast<long>(b), m_bDrawKeepSpace, 0));
      }
    }
  }
  std::vector<STAPaneText> items;
  const long q = m_nQueryLinePos;
  if (m_nPosStart + q >= 0) {
    for (const auto& [k, series] : m_mapData) {
      STAPaneText item;
      item.labelColor = item.valueColor = m_vecColor[k];
      if (k == 0)
        item.label = "OBV";
      else
        item.label.Format("MA%3d", m_vecPeriod[k]);
      const bool has = q >= 0 && q < static_cast<long>(series.size()) && series[static_cast<size_t>(q)] != kNoValue;
      if (has)
        VeskUtility::CommaFormatWithDotA(item.value, series[static_cast<size_t>(q)], 0, static_cast<int64_t>(1), 1);
      else
        item.value = "0";
      if (has && q > 0 && series[static_cast<size_t>(q - 1)] != kNoValue)
        item.sign = TAPaneKit::RuleA(series[static_cast<size_t>(q)], series[static_cast<size_t>(q - 1)]);
      items.push_back(item);
    }
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + q >= 0);
}
