#include "CTAIndicator_VR.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TALaneVectors.h"
#include "TAPageLanes.h"

// ---- VR ----

CTAIndicator_VR::CTAIndicator_VR() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_VR::Initialize() { return InitializePane("VR"); }

void CTAIndicator_VR::LoadParameter() { LoadPeriodLines("VR", 116); }

namespace {

// The ratio of a window lying whole on records, by its sums' entries: start s, end e.
inline int32_t VolumeRatioOfEntries(const int64_t* up, const int64_t* down, const int64_t* flat, const int64_t* idle,
                                    size_t s, size_t e) {
  if (idle[e] != idle[s]) return TAValue::kNoValue;
  const int64_t h = (flat[e] - flat[s]) / 2, dv = down[e] - down[s] + h;
  return dv != 0 ? static_cast<int32_t>(TAValue::TruncatedQuotient((up[e] - up[s] + h) * 10000, dv)) : 0;
}

// The ratio of the n bars ending at bar b, from the running sums (bars past the last record are
// left out of the window). Internal, so the page's loop inlines it.
inline int32_t VolumeRatioAt(const int64_t* up, const int64_t* down, const int64_t* flat, const int64_t* idle, long count,
                             long n, long b) {
  const long w = b - n + 1;
  if (w < 0) return TAValue::kNoValue;
  const size_t hi = static_cast<size_t>(std::min(b, count - 1) + 1), lo = static_cast<size_t>(std::min(w, count));
  if (hi <= lo) return 0;
  return VolumeRatioOfEntries(up, down, flat, idle, lo, hi);
}

// The windows p < count of n records whose sums' entries are lo + p and lo + p + n.
struct SVolumeWindows {
  const int64_t* up;
  const int64_t* down;
  const int64_t* flat;
  const int64_t* idle;
  size_t lo;
  size_t n;
  // False when no volume is negative and all of them sum below 2^39: every window is in range.
  bool checkRange;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// L windows to an instruction; a group holding an idle bar, a negative unchanged volume, sums too
// large for exact doubles or a quotient outside 32 bits goes window by window. In range, the
// 64-bit sums are exact doubles by their bits (the processor lacks that conversion), and the
// quotient is the one TruncatedQuotient divides.
template <int L>
[[gnu::always_inline]] inline size_t VolumeRatioLanes(const SVolumeWindows& w, size_t count, int32_t* out) {
  using D = typename TALaneVectors<L>::D;
  using I = typename TALaneVectors<L>::I;
  using U = typename TALaneVectors<L>::U;
  using W = typename TALaneVectors<L>::W;
  auto load = [](const int64_t* at) {
    U v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  // 2^52 + 2^51: its bits plus a value below 2^51 in magnitude are the double of their sum.
  constexpr double kShift = 6755399441055744.0;
  constexpr uint64_t kShiftBits = 0x4338000000000000;
  const U shiftBits = U{} + kShiftBits;
  const D shift = D{} + kShift, scale = D{} + 10000.0;
  const W none = W{} + TAValue::kNoValue;
  size_t p = 0;
  for (; p + L <= count; p += L) {
    const size_t s = w.lo + p, e = s + w.n;
    const U f = load(w.flat + e) - load(w.flat + s);
    const U h = f >> 1;
    const U a = load(w.up + e) - load(w.up + s) + h, b = load(w.down + e) - load(w.down + s) + h;
    // Each test is zero where it holds: no idle bar, 0 <= F < 2^51, |a| < 2^39 (a * 10000 exact),
    // |b| < 2^51.
    U off = load(w.idle + e) ^ load(w.idle + s);
    if (w.checkRange)
      off |= (f >> 51) | ((a + (U{} + (uint64_t{1} << 39))) >> 40) | ((b + (U{} + (uint64_t{1} << 51))) >> 52);
    // Out of range lanes give values the test below then throws away (one branch a group).
    const D ad = reinterpret_cast<D>(a + shiftBits) - shift, bd = reinterpret_cast<D>(b + shiftBits) - shift;
    const I zero = reinterpret_cast<I>(bd == D{});
    const D q = reinterpret_cast<D>(reinterpret_cast<I>(ad * scale / bd) & ~zero);
    const W v = __builtin_convertvector(q, W);
    std::memcpy(out + p, &v, sizeof v);
    if (TAAnyLane(off) | TAAnyLane(v == none)) [[unlikely]]
      for (size_t k = 0; k < L; ++k)
        out[p + k] = VolumeRatioOfEntries(w.up, w.down, w.flat, w.idle, s + k, e + k);
  }
  return p;
}
#pragma GCC diagnostic pop

#if VESK_TA_WIDE
[[gnu::target("avx512f")]] size_t WideVolumeRatioWindows(const SVolumeWindows& w, size_t count, int32_t* out) {
  return VolumeRatioLanes<8>(w, count, out);
}

[[gnu::target("avx2")]] size_t Avx2VolumeRatioWindows(const SVolumeWindows& w, size_t count, int32_t* out) {
  return VolumeRatioLanes<4>(w, count, out);
}
#endif

// out[p] for the windows p < count: the wider lanes where the processor has them, else two
// windows to a step in generic vectors (any processor family), whose paired divides the
// one-window loop, a divide a window, cannot match.
void VolumeRatioWindows(const SVolumeWindows& w, size_t count, int32_t* out) {
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideVolumeRatioWindows(w, count, out); break;
    case kTAAvx2Lanes: p = Avx2VolumeRatioWindows(w, count, out); break;
    case kTASse2Lanes:
    case kTAPlainLanes: p = VolumeRatioLanes<2>(w, count, out); break;
  }
#else
  p = VolumeRatioLanes<2>(w, count, out);
#endif
  if (!w.checkRange) {
    // In range, the unchanged volume is not negative and the quotient is the doubles' one.
    for (; p < count; ++p) {
      const size_t s = w.lo + p, e = s + w.n;
      const int64_t h = (w.flat[e] - w.flat[s]) >> 1, a = w.up[e] - w.up[s] + h, b = w.down[e] - w.down[s] + h;
      const int32_t v = b != 0 ? static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(a * 10000) /
                                                                            static_cast<double>(b)))
                               : 0;
      out[p] = w.idle[e] != w.idle[s] ? TAValue::kNoValue : v;
    }
  }
  for (; p < count; ++p) out[p] = VolumeRatioOfEntries(w.up, w.down, w.flat, w.idle, w.lo + p, w.lo + p + w.n);
}

}  // namespace

void CTAIndicator_VR::Calculate() {
  // Kept running volume sums of rising, falling and unchanged bars (redone from the first
  // record a tick changed, every entry after the kept ones written again), and the counts of
  // idle bars.
  const long stale = TakeFirstStaleRecord();
  const size_t from = FirstRewrittenRecord(stale, m_vecUpSums.size() - 1);
  const size_t records = m_vecPriceData.size();
  for (std::vector<int64_t>* sums : {&m_vecUpSums, &m_vecDownSums, &m_vecFlatSums}) sums->resize(records + 1);
  int64_t* const up = m_vecUpSums.data();
  int64_t* const down = m_vecDownSums.data();
  int64_t* const flat = m_vecFlatSums.data();
  // The sums carried in registers, not read back from the entry just written.
  int64_t u = up[from], d = down[from], f = flat[from], signs = 0;
  for (size_t k = from; k < records; ++k) {
    const _StTa& bar = m_vecPriceData[k];
    signs |= bar.volume;
    // Selected, not branched: the direction of a bar follows the prices.
    const int64_t rising = -static_cast<int64_t>(bar.change > 0), falling = -static_cast<int64_t>(bar.change < 0);
    u += bar.volume & rising;
    d += bar.volume & falling;
    f += bar.volume & ~(rising | falling);
    up[k + 1] = u;
    down[k + 1] = d;
    flat[k + 1] = f;
  }
  if (UpdateNewestSlotOnTick(stale)) return;
  // With no negative volume, a window's sums are at most the whole sums.
  bool checkRange = true;
  if (from == 0 && signs >= 0) {
    const int64_t most = int64_t{1} << 39;
    checkRange = !(u < most && d < most && f < most && u + d + f < most);
  }
  // The lines' buffers are kept and overwritten.
  while (m_mapData.size() > m_vecPeriod.size()) m_mapData.erase(std::prev(m_mapData.end()));
  const int64_t* const idle = IdleCounts().data();
  const long count = static_cast<long>(records);
  const long page = std::max(m_nPerPageNum, 0);
  for (size_t line = 0; line < m_vecPeriod.size(); ++line) {
    TAValueSeries& series = m_mapData[static_cast<unsigned>(line)];
    series.resize(static_cast<size_t>(page));
    int32_t* const out = series.data();
    const long n = m_vecPeriod[line];
    auto ratio = [&](long j) { return VolumeRatioAt(up, down, flat, idle, count, n, m_nPosStart + j); };
    // The slots whose window lies whole on records by their sums' entries; the others the
    // defined way.
    const long whole = std::clamp(n - 1 - m_nPosStart, 0L, page), past = std::clamp(count - m_nPosStart, whole, page);
    for (long j = 0; j < whole; ++j) out[j] = ratio(j);
    if (n >= 1 && whole < past)
      VolumeRatioWindows({up, down, flat, idle, static_cast<size_t>(m_nPosStart + whole + 1 - n), static_cast<size_t>(n), checkRange},
                         static_cast<size_t>(past - whole), out + whole);
    else
      for (long j = whole; j < past; ++j) out[j] = ratio(j);
    for (long j = past; j < page; ++j) out[j] = ratio(j);
  }
}

int32_t CTAIndicator_VR::LineValueAt(size_t line, long b) const {
  return VolumeRatioAt(m_vecUpSums.data(), m_vecDownSums.data(), m_vecFlatSums.data(), IdleCounts().data(),
                       static_cast<long>(m_vecPriceData.size()), m_vecPeriod[line], b);
}

CString CTAIndicator_VR::QueryText(int32_t value) const {
  if (value == 0) return "0.00";
  return ValueText(value);
}

void CTAIndicator_VR::DrawLinesAndCaption(CDC* dc, const char* labelFormat) {
  DrawLinesWithItems(dc, m_mapData, m_vecColor, [&](unsigned k, const TAValueSeries& series, long q, STACaptionItem& item) {
    if (!TAValue::Has(series, q)) return false;
    const int32_t v = series[static_cast<size_t>(q)];
    item.color = m_vecColor[k];
    item.label.Format(labelFormat, m_vecPeriod[k]);
    item.value = QueryText(v);
    if (q > 0 && TAValue::Has(series, q - 1))
      item.sign = Shown(v) < Shown(series[static_cast<size_t>(q - 1)]) ? SC_FALL : SC_RISE;
    return true;
  });
}

void CTAIndicator_VR::DrawIndicator(CDC* dc) {
  DrawLinesAndCaption(dc, "VR%3d");
}

// ---- Williams %R ----

CTAIndicator_WMSR::CTAIndicator_WMSR() { SetIsPointToPriceNeedReverse(1); }

int CTAIndicator_WMSR::Initialize() { return InitializePane("威廉指標(WMSR)"); }

void CTAIndicator_WMSR::LoadParameter() { LoadPeriodLines("WMS", 126); }

namespace {

// The %R of a close against its window's extremes (missing in a flat window).
int32_t WilliamsValue(int64_t h, int64_t l, int64_t c) {
  return h == l ? TAValue::kNoValue : static_cast<int32_t>(-TAValue::TruncatedQuotient((h - c) * 10000, h - l));
}

}  // namespace

int32_t CTAIndicator_WMSR::LineValueAt(size_t line, long b) const {
  const long count = static_cast<long>(m_vecPriceData.size());
  const std::vector<int64_t>& idle = IdleCounts();
  const long w = b - m_vecPeriod[line] + 1;
  // The close of bar b is needed: a slot past the last record has no value.
  if (w < 0 || b >= count || idle[static_cast<size_t>(b) + 1] != idle[static_cast<size_t>(w)]) return TAValue::kNoValue;
  int32_t h = m_vecPriceData[static_cast<size_t>(w)].high, l = m_vecPriceData[static_cast<size_t>(w)].low;
  for (long k = w + 1; k <= b; ++k) {
    h = std::max(h, m_vecPriceData[static_cast<size_t>(k)].high);
    l = std::min(l, m_vecPriceData[static_cast<size_t>(k)].low);
  }
  return WilliamsValue(h, l, m_vecPriceData[static_cast<size_t>(b)].close);
}

void CTAIndicator_WMSR::Calculate() {
  if (UpdateNewestSlotOnTick(TakeFirstStaleRecord())) return;
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  const std::vector<int64_t>& idle = IdleCounts();
  std::vector<int32_t> values(static_cast<size_t>(std::max(m_nPerPageNum, 0)));
  std::vector<int32_t> highsBefore, highsAfter, lowsBefore, lowsAfter;
  // The page's records' prices laid flat once for the lines' windows, eight to an instruction
  // where the machine can; kept between calls.
  thread_local std::vector<int32_t> flat[3];
  long laidFrom = -1;
  for (size_t line = 0; line < m_vecPeriod.size(); ++line) {
    const long n = m_vecPeriod[line];
    const long jFirst = std::max(0L, n - 1 - m_nPosStart);
    const long jEnd = std::min<long>(m_nPerPageNum, count - m_nPosStart);
    if (jFirst < jEnd && n >= 1 && n <= TAPageLanes::kWilliamsLanesMost) {
      if (laidFrom < 0) {
        laidFrom = std::max(0L, m_nPosStart - TAPageLanes::kWilliamsLanesMost + 1);
        const size_t laid = static_cast<size_t>(m_nPosStart + jEnd - laidFrom);
        for (auto& f : flat) f.resize(laid);
        const _StTa* bars = &m_vecPriceData[static_cast<size_t>(laidFrom)];
        for (size_t k = 0; k < laid; ++k) {
          flat[0][k] = bars[k].high;
          flat[1][k] = bars[k].low;
          flat[2][k] = bars[k].close;
        }
      }
      // Indexed from record laidFrom: the idle counts from their entry for it.
      const size_t taken = TAPageLanes::WilliamsValues(
          flat[0].data(), flat[1].data(), flat[2].data(), idle.data() + laidFrom,
          static_cast<size_t>(m_nPosStart + jFirst - laidFrom), static_cast<size_t>(jEnd - jFirst), n,
          TAValue::kNoValue, values.data() + jFirst);
      if (taken > 0) {
        // The slots before and after those taken one window at a time.
        for (long j = 0; j < m_nPerPageNum; ++j) {
          if (j == jFirst) j += static_cast<long>(taken);
          if (j >= m_nPerPageNum) break;
          values[static_cast<size_t>(j)] = LineValueAt(line, m_nPosStart + j);
        }
        m_mapData[static_cast<unsigned>(line)].assign(values.begin(), values.end());
        continue;
      }
    }
    // The windows of the page's bars with a value lie in records from..last. Cut into blocks of n
    // records from `from`, a window is the end of one block and the start of the next: the
    // extremes from each record to its block's end and from its block's start to it give every
    // window's extremes in two passes.
    const long first = std::max(m_nPosStart, n - 1), last = std::min<long>(m_nPosStart + m_nPerPageNum, count) - 1;
    const long from = first - n + 1;
    const size_t span = last >= first ? static_cast<size_t>(last - from + 1) : 0;
    highsBefore.resize(span);
    highsAfter.resize(span);
    lowsBefore.resize(span);
    lowsAfter.resize(span);
    const _StTa* bars = span ? &m_vecPriceData[static_cast<size_t>(from)] : nullptr;
    const size_t block = static_cast<size_t>(n);
    for (size_t k = 0, at = 0; k < span; ++k, at = at + 1 == block ? 0 : at + 1) {
      highsBefore[k] = at == 0 ? bars[k].high : std::max(highsBefore[k - 1], bars[k].high);
      lowsBefore[k] = at == 0 ? bars[k].low : std::min(lowsBefore[k - 1], bars[k].low);
    }
    for (size_t k = span, at = span ? (span - 1) % block : 0; k-- > 0; at = at == 0 ? block - 1 : at - 1) {
      const bool end = k + 1 == span || at + 1 == block;
      highsAfter[k] = end ? bars[k].high : std::max(highsAfter[k + 1], bars[k].high);
      lowsAfter[k] = end ? bars[k].low : std::min(lowsAfter[k + 1], bars[k].low);
    }
    for (long j = 0; j < m_nPerPageNum; ++j) {
      const long b = m_nPosStart + j, w = b - n + 1;
      int32_t& v = values[static_cast<size_t>(j)];
      // The close of bar b is needed: a slot past the last record has no value.
      if (w < 0 || b >= count || idle[static_cast<size_t>(b) + 1] != idle[static_cast<size_t>(w)]) {
        v = TAValue::kNoValue;
        continue;
      }
      const size_t kw = static_cast<size_t>(w - from), kb = static_cast<size_t>(b - from);
      v = WilliamsValue(std::max(highsAfter[kw], highsBefore[kb]), std::min(lowsAfter[kw], lowsBefore[kb]),
                        m_vecPriceData[static_cast<size_t>(b)].close);
    }
    m_mapData[static_cast<unsigned>(line)].assign(values.begin(), values.end());
  }
}

CString CTAIndicator_WMSR::QueryText(int32_t value) const { return ValueText(-static_cast<long>(value)); }

void CTAIndicator_WMSR::DrawPriceData(CDC* dc) {
  const int n = m_nValueDivisions;
  if (n <= 0) return;
  CFont* oldFont = dc->SelectObject(&m_fontAxis);
  dc->SetTextColor(m_crAxisText);
  dc->SetBkMode(TRANSPARENT);
  for (int k = 0; k <= n; ++k) {
    const long v = m_nRangeMin + k * (m_nRangeMax - m_nRangeMin) / n;
    const long y = GetInRectY(v, 1, 0);
    CString text;
    if (v == 0)
      text.Format("%d", 0);
    else
      TAValue::FormatNumber(text, -v, m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot), 1);
    CRect r(m_rcPane.left + m_nLeftInfoWidth + m_nDataWidth + 3, y - m_nTextHeight + 4, m_rcPane.left + m_nPaneWidth - 3,
            y + m_nTextHeight);
    dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
}

void CTAIndicator_WMSR::DrawIndicator(CDC* dc) {
  DrawLinesAndCaption(dc, "WMS%3d");
}
