#include "CTAIndicator_DMI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TABarRanges.h"
#include "TALaneVectors.h"
#include "TAWindowMeans.h"

namespace {

CVeskPalette* DMIColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// One bar's true range and directional moves (all 0 for a bar past the last record).
struct SDirectionalMove {
  double tr = 0, pdm = 0, mdm = 0;
};

[[gnu::always_inline]] inline SDirectionalMove MoveAt(const std::vector<_StTa>& bars, long i) {
  SDirectionalMove m;
  if (i >= static_cast<long>(bars.size())) return m;
  const _StTa& b = bars[static_cast<size_t>(i)];
  const _StTa& p = bars[static_cast<size_t>(i - 1)];
  // The span |H - L|: the true range of the high and low in order (exact as a double).
  m.tr = static_cast<double>(TABarRanges::TrueRange(std::max(b.high, b.low), std::min(b.high, b.low), p.close));
  // The moves in 64 bits, exact, and their doubles selected by masks: the compares follow the
  // prices, and branches on them mispredict about every other bar, each time holding up the
  // smoothing chains behind them.
  const int64_t rise = static_cast<int64_t>(b.high) - p.high, fall = static_cast<int64_t>(p.low) - b.low;
  const int64_t up = rise & ~(rise >> 63), down = fall & ~(fall >> 63);
  // Equal moves count as a down move.
  const int64_t plus = -static_cast<int64_t>(down < up);
  m.pdm = static_cast<double>(up & plus);
  m.mdm = static_cast<double>(down & ~plus);
  return m;
}

// The DX of smoothed values; flat prices leave the smoothed range 0: no direction, DX 0 (rather
// than 0 / 0).
[[gnu::always_inline]] inline double DirectionalIndex(double str, double spdm, double smdm) {
  if (str == 0) return 0;
  const double pp = spdm / str, mm = smdm / str;
  return std::fabs(pp + mm) == 0 ? 0 : std::fabs(pp - mm) / std::fabs(pp + mm);
}

// One step past the first 2N bars, the rule: each smoothing keeps (N - 1) / N of itself and adds
// the bar's move, and the ADX takes 1 / N of the step's DX.
[[gnu::always_inline]] inline STADirectionalStep DirectionalStep(const STADirectionalStep& before,
                                                                 const SDirectionalMove& m, double n) {
  STADirectionalStep now;
  now.str = before.str * (n - 1) / n + m.tr;
  now.spdm = before.spdm * (n - 1) / n + m.pdm;
  now.smdm = before.smdm * (n - 1) / n + m.mdm;
  now.adx = ((n - 1) * before.adx + DirectionalIndex(now.str, now.spdm, now.smdm)) / n;
  return now;
}

void SmoothDirectionalPlain(const std::vector<_StTa>& bars, long held, long end, double n, STADirectionalStep* out) {
  // The chain in a local, not through the store of the step before.
  STADirectionalStep s = out[held - 1];
  for (long i = held; i <= end; ++i) out[i] = s = DirectionalStep(s, MoveAt(bars, i), n);
}

// The same steps with the two moves' smoothings in one vector, so that they divide in one
// instruction and their shares of the smoothed range in another (each lane rounds as one division
// of doubles); the range's smoothing beside them alone. With the range in the vector too (three
// smoothings to one register of four) its shares wait on lanes gathered from two halves, which
// the baseline's registers take longer to do than the divide they save.
[[gnu::always_inline]] inline void SmoothDirectionalLanes(const std::vector<_StTa>& bars, long held, long end,
                                                          double n, STADirectionalStep* out) {
  using Lanes = double __attribute__((vector_size(16)));
  const STADirectionalStep before = out[held - 1];
  Lanes moves{before.spdm, before.smdm};
  double str = before.str, adx = before.adx;
  const Lanes keep{n - 1, n - 1}, all{n, n};
  for (long i = held; i <= end; ++i) {
    const SDirectionalMove m = MoveAt(bars, i);
    str = str * (n - 1) / n + m.tr;
    moves = moves * keep / all + Lanes{m.pdm, m.mdm};
    const Lanes shares = moves / Lanes{str, str};
    const double pp = shares[0], mm = shares[1];
    // Flat prices: DX 0, as DirectionalIndex gives.
    const double dx = str == 0 || std::fabs(pp + mm) == 0 ? 0 : std::fabs(pp - mm) / std::fabs(pp + mm);
    adx = ((n - 1) * adx + dx) / n;
    out[i] = STADirectionalStep{str, moves[0], moves[1], adx};
  }
}

#if VESK_TA_WIDE
void SmoothDirectionalSse2(const std::vector<_StTa>& bars, long held, long end, double n, STADirectionalStep* out) {
  SmoothDirectionalLanes(bars, held, end, n, out);
}

[[gnu::target("avx")]] void SmoothDirectionalAvx(const std::vector<_StTa>& bars, long held, long end, double n,
                                                 STADirectionalStep* out) {
  SmoothDirectionalLanes(bars, held, end, n, out);
}
#endif

void SmoothDirectional(const std::vector<_StTa>& bars, long held, long end, double n, STADirectionalStep* out) {
#if VESK_TA_WIDE
  if (TAAvx2Lanes() || TAWideLanes()) return SmoothDirectionalAvx(bars, held, end, n, out);
  if (TAAnyLanes()) return SmoothDirectionalSse2(bars, held, end, n, out);
#endif
  SmoothDirectionalPlain(bars, held, end, n, out);
}

// Wilder's smoothings and the ADX from bar 1 to the end position, kept per bar (step 0 all zero)
// and redone from the first record a live tick changed; a step beyond the last record counts that
// bar as empty. The window sums that start the smoothings cover the first 2N bars only, so a
// change among those redoes every step.
void ExtendDirectional(const std::vector<_StTa>& bars, long end, int period, STADirectionalSteps& kept, long stale) {
  if (end < 0) return;
  const double n = period;
  const long warm = 2L * period;
  long held = static_cast<long>(std::min(kept.held, static_cast<size_t>(std::max(stale, 0L))));
  // The vector only grows: steps are written over, not cleared and zeroed again.
  std::vector<STADirectionalStep>& steps = kept.steps;
  if (steps.size() <= static_cast<size_t>(end)) steps.resize(static_cast<size_t>(end) + 1);
  STADirectionalStep* out = steps.data();
  if (held <= warm) {
    out[0] = STADirectionalStep{};
    const long last = std::min(end, warm);
    std::vector<SDirectionalMove> moves(static_cast<size_t>(last) + 1);
    std::vector<double> dx(static_cast<size_t>(last) + 1);
    double sumTR = 0, sumP = 0, sumM = 0, sumDX = 0;
    for (long i = 1; i <= last; ++i) {
      const STADirectionalStep& before = out[i - 1];
      STADirectionalStep now;
      const SDirectionalMove m = moves[static_cast<size_t>(i)] = MoveAt(bars, i);
      sumTR += m.tr;
      sumP += m.pdm;
      sumM += m.mdm;
      if (i > period) {
        const SDirectionalMove& out = moves[static_cast<size_t>(i - period)];
        sumTR -= out.tr;
        sumP -= out.pdm;
        sumM -= out.mdm;
      }
      if (i == period) {
        now.str = sumTR / n;
        now.spdm = sumP / n;
        now.smdm = sumM / n;
      } else if (i > period) {
        now.str = before.str * (n - 1) / n + m.tr;
        now.spdm = before.spdm * (n - 1) / n + m.pdm;
        now.smdm = before.smdm * (n - 1) / n + m.mdm;
      }
      const double d = dx[static_cast<size_t>(i)] = i >= period ? DirectionalIndex(now.str, now.spdm, now.smdm) : 0;
      sumDX += d;
      if (i > period) sumDX -= dx[static_cast<size_t>(i - period)];
      if (i == warm) now.adx = sumDX / n;
      out[i] = now;
    }
    held = last + 1;
  }
  kept.held = static_cast<size_t>(std::max(held, end + 1));
  if (held > end) return;
  // Past the first 2N bars each step reads only the step before it.
  SmoothDirectional(bars, held, end, n, out);
}

// The published values of record k (missing before the period, before the first record and
// without a range); +DI and -DI only when `lines` asks for them. ADX reads 0 before 2N bars and
// ADXR before 3N - 1.
enum : unsigned { kPlusDI = 1, kMinusDI = 2, kADX = 4, kADXR = 8 };
struct SDirectionalValues {
  int32_t plusDI = TAValue::kNoValue, minusDI = TAValue::kNoValue, adx = TAValue::kNoValue, adxr = TAValue::kNoValue;
};

[[gnu::always_inline]] inline SDirectionalValues DirectionalValuesAt(const std::vector<STADirectionalStep>& steps,
                                                                    long k, int period, unsigned lines) {
  SDirectionalValues v;
  if (k < period) return v;
  const STADirectionalStep& s = steps[static_cast<size_t>(k)];
  if (s.str == 0) return v;
  if (lines & kPlusDI) v.plusDI = static_cast<int32_t>(s.spdm / s.str * 100 * 100);
  if (lines & kMinusDI) v.minusDI = static_cast<int32_t>(s.smdm / s.str * 100 * 100);
  v.adx = static_cast<int32_t>(s.adx * 10000);
  if (lines & kADXR) {
    const double earlier = period == 1 ? s.adx : steps[static_cast<size_t>(k - period + 1)].adx;
    const double adxr = k < 3L * period - 1 ? 0 : (s.adx + earlier) / 2;
    v.adxr = static_cast<int32_t>(adxr * 10000);
  }
  return v;
}

// A period below 1 from an edited file takes the key's default.
int DMIPeriod(CVeskSetting& setting, const char* section, const char* key, int fallback) {
  const int v = setting.QueryInteger(section, key, fallback);
  return v < 1 ? fallback : v;
}

}  // namespace

// ---- DMI ----

CTAIndicator_DMI::CTAIndicator_DMI() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_DMI::Initialize() { return InitializePane("趨勢指標(DMI)", false); }

void CTAIndicator_DMI::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nPeriod = DMIPeriod(setting, "DMI", "a1", 3);
  m_bShowADX = setting.QueryInteger("DMI", "ShowADX", 1);
  m_bShowADXR = setting.QueryInteger("DMI", "ShowADXR", 1);
  m_vecColor.clear();
  for (unsigned c : {80u, 79u, 81u, 82u}) m_vecColor.push_back(DMIColours()->GetLayoutColor(c));
}

void CTAIndicator_DMI::Calculate() {
  long stale = TakeFirstStaleRecord();
  if (m_nKeptPeriod != m_nPeriod) stale = 0;
  m_nKeptPeriod = m_nPeriod;
  ExtendDirectional(m_vecPriceData, m_nPosEnd, m_nPeriod, m_sSteps, stale);
  const unsigned all = kPlusDI | kMinusDI | kADX | kADXR;
  long slot = -1;
  if (NewestSlotOnTick(stale, {m_nPeriod}, 4, slot)) {
    if (slot < 0) return;
    const SDirectionalValues v = DirectionalValuesAt(m_sSteps.steps, m_nPosStart + slot, m_nPeriod, all);
    m_mapData["+DI"][static_cast<size_t>(slot)] = v.plusDI;
    m_mapData["-DI"][static_cast<size_t>(slot)] = v.minusDI;
    m_mapData["ADX"][static_cast<size_t>(slot)] = v.adx;
    m_mapData["ADXR"][static_cast<size_t>(slot)] = v.adxr;
    return;
  }
  m_mapData.clear();
  const size_t slots = m_nPosEnd < 0 ? 0 : static_cast<size_t>(m_nPosEnd - m_nPosStart + 1);
  std::vector<int32_t> lines[4];
  for (std::vector<int32_t>& line : lines) line.resize(slots);
  for (size_t j = 0; j < slots; ++j) {
    const long k = m_nPosStart + static_cast<long>(j);
    const SDirectionalValues v = DirectionalValuesAt(m_sSteps.steps, k, m_nPeriod, all);
    lines[0][j] = v.plusDI;
    lines[1][j] = v.minusDI;
    lines[2][j] = v.adx;
    lines[3][j] = v.adxr;
  }
  const char* const names[4] = {"+DI", "-DI", "ADX", "ADXR"};
  for (int i = 0; i < 4; ++i) m_mapData[names[i]].assign(lines[i].begin(), lines[i].end());
}

std::vector<std::pair<CString, COLORREF>> CTAIndicator_DMI::ShownLines() const {
  std::vector<std::pair<CString, COLORREF>> lines;
  for (const auto& [name, series] : m_mapData) {
    if (name == "ADX" && !m_bShowADX) continue;
    if (name == "ADXR" && !m_bShowADXR) continue;
    lines.emplace_back(name, m_vecColor[std::min(lines.size(), m_vecColor.size() - 1)]);
  }
  return lines;
}

void CTAIndicator_DMI::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = ShowsLeftRows();
  if (!BeginLines(dc, m_mapData.empty())) return;
  const auto lines = ShownLines();
  for (const auto& [name, colour] : lines) DrawValueLine(dc, m_mapData[name], 0, colour);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [name, colour] : lines) {
      const TAValueSeries& s = m_mapData[name];
      // A missing value is listed as 0 ("-").
      const int32_t v = TAValue::Has(s, q) ? s[static_cast<size_t>(q)] : 0;
      STACaptionItem item;
      item.color = colour;
      if (left)
        item.label.Format("%s %d", static_cast<const char*>(name), m_nPeriod);
      else
        item.label = name;
      item.value = ValueText(v);
      if (q >= 1 && TAValue::Has(s, q - 1)) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  // The column holds every shown line, however low the pane.
  DrawItems(dc, items, kRowsAsGiven);
}

// ---- ADX ----

CTAIndicator_ADX::CTAIndicator_ADX() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_ADX::Initialize() { return InitializePane("平均趨勢指標(ADX)"); }

int CTAIndicator_ADX::Finalize() {
  m_mapColor.clear();
  m_mapData.clear();
  return 1;
}

void CTAIndicator_ADX::LoadParameter() { LoadLine("ADX", 169); }

void CTAIndicator_ADX::LoadLine(const char* name, unsigned colour) {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nPeriod = DMIPeriod(setting, name, name, 14);
  m_mapColor.clear();
  m_mapColor[name] = DMIColours()->GetLayoutColor(colour);
}

void CTAIndicator_ADX::Calculate() {
  long stale = TakeFirstStaleRecord();
  if (m_nKeptPeriod != m_nPeriod) stale = 0;
  m_nKeptPeriod = m_nPeriod;
  ExtendDirectional(m_vecPriceData, m_nPosEnd, m_nPeriod, m_sSteps, stale);
  long slot = -1;
  if (NewestSlotOnTick(stale, {m_nPeriod}, 1, slot)) {
    if (slot >= 0)
      m_mapData["ADX"][static_cast<size_t>(slot)] =
          DirectionalValuesAt(m_sSteps.steps, m_nPosStart + slot, m_nPeriod, kADX).adx;
    return;
  }
  m_mapData.clear();
  if (m_nPosEnd < 0) return;
  std::vector<int32_t> adx(static_cast<size_t>(m_nPosEnd - m_nPosStart + 1));
  for (size_t j = 0; j < adx.size(); ++j)
    adx[j] = DirectionalValuesAt(m_sSteps.steps, m_nPosStart + static_cast<long>(j), m_nPeriod, kADX).adx;
  m_mapData["ADX"].assign(adx.begin(), adx.end());
}

void CTAIndicator_ADX::DrawIndicator(CDC* dc) {
  DrawLinesWithItems(dc, m_mapData, m_mapColor, [&](const CString& name, const TAValueSeries& s, long q, STACaptionItem& item) {
    if (!TAValue::Has(s, q)) return false;
    const int32_t v = s[static_cast<size_t>(q)];
    item.color = m_mapColor[name];
    item.label = name;
    item.value = ValueText(v);
    if (q >= 1) item.sign = TAValue::Has(s, q - 1) && v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    return true;
  });
}

// ---- average true range ----

CTAIndicator_AvgTR::CTAIndicator_AvgTR() { m_nPeriod = 14; }

int CTAIndicator_AvgTR::Initialize() { return InitializePane("平均波幅指標(TR)"); }

void CTAIndicator_AvgTR::LoadParameter() { LoadLine("ATR", 172); }

void CTAIndicator_AvgTR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long n = m_nPeriod;
  const long stale = TakeFirstStaleRecord();
  // Kept running sums of each bar's range (0 for a bar without a previous bar or without
  // prices), redone from the first record a tick changed.
  std::vector<int64_t>& sums = m_vecRangeSums;
  const size_t kept = KeepRecordsBefore(sums, stale, 1);
  sums.resize(m_vecPriceData.size() + 1);
  TABarRanges::RangeSums(m_vecPriceData.data(), kept, m_vecPriceData.size(), sums.data());
  auto valueAt = [&](long b) {
    if (b < 0) return TAValue::kNoValue;
    const long hi = std::min(b, count - 1), lo = std::max<long>(b - n + 1, 0);
    const int64_t sum = hi < lo ? 0 : sums[static_cast<size_t>(hi) + 1] - sums[static_cast<size_t>(lo)];
    // A window of zero ranges has no value rather than 0.
    return sum != 0 ? static_cast<int32_t>(TAValue::TruncatedQuotient(sum, n)) : TAValue::kNoValue;
  };
  long slot = -1;
  if (NewestSlotOnTick(stale, {m_nPeriod}, 1, slot)) {
    // A live tick of the newest bar: only the average ending on it changes.
    if (slot >= 0) m_mapData["ATR"][static_cast<size_t>(slot)] = valueAt(m_nPosStart + slot);
    return;
  }
  m_mapData.clear();
  const long page = std::max(m_nPerPageNum, 0);
  TAValueSeries& line = m_mapData["ATR"];
  line.resize(static_cast<size_t>(page));
  int32_t* const out = line.data();
  // The windows lying whole on records many at a time, the others by the rule itself. The ranges
  // are never negative, so the newest sum bounds them all.
  const long from = std::clamp(n - 1 - m_nPosStart, 0L, page), to = std::clamp(count - m_nPosStart, from, page);
  for (long k = 0; k < from; ++k) out[k] = valueAt(m_nPosStart + k);
  if (from < to) {
    const size_t firstEnd = static_cast<size_t>(m_nPosStart + from) + 1;
    TAWindowMeans::WindowMeans(sums.data(), n, firstEnd, static_cast<size_t>(to - from), false,
                               sums.back() < TAWindowMeans::kExactSums, out + from);
    // Only a window whose mean is 0 can be one of zero ranges: the slots are looked at one by one
    // only when the page has such a mean.
    int32_t high = INT32_MIN, low = INT32_MAX;
    TAWindowMeans::WidenByValues(out + from, static_cast<size_t>(to - from), high, low);
    if (low <= 0)
      for (long k = from; k < to; ++k) {
        const size_t hi = firstEnd + static_cast<size_t>(k - from);
        if (out[k] == 0 && sums[hi] == sums[hi - static_cast<size_t>(n)]) out[k] = TAValue::kNoValue;
      }
  }
  for (long k = to; k < page; ++k) out[k] = valueAt(m_nPosStart + k);
}

void CTAIndicator_AvgTR::DrawIndicator(CDC* dc) {
  m_nValueDot = m_nPriceDot;
  CTAIndicator_ADX::DrawIndicator(dc);
}

