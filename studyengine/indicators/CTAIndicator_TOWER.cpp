#include "CTAIndicator_TOWER.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TALaneVectors.h"
#include "TAPriceLayers.h"
#include "TAPriorWindows.h"
#include "VeskDataInterface.h"

namespace {

constexpr int kTowerDefaultDays = 3;
// Look-backs up to this many bars are scanned bar by bar by the plain loops; longer ones are
// widened by doubling.
constexpr int kTowerScannedDays = 16;

}  // namespace

int32_t CTowerRecordValues::at(long record) const {
  if (!count(record)) throw std::out_of_range("no value for the record");
  return m_vecValues[static_cast<size_t>(record - m_nFirst)];
}

bool CTowerRecordValues::Find(long record, int32_t& value) const {
  if (!count(record)) return false;
  value = m_vecValues[static_cast<size_t>(record - m_nFirst)];
  return true;
}

int32_t* CTowerRecordValues::Extend(size_t count) {
  const size_t at = m_vecValues.size();
  m_vecValues.resize(at + count);
  return m_vecValues.data() + at;
}

long CTowerRecordValues::KeepBefore(long first, long stale) {
  if (first != m_nFirst) {
    m_nFirst = first;
    m_vecValues.clear();
  }
  const long keep = std::clamp(stale - first, 0L, Size());
  m_vecValues.resize(static_cast<size_t>(keep));
  return first + keep;
}

CTAIndicator_TOWER::CTAIndicator_TOWER() {
  m_crNeutral = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetDefaultLayoutColor(19);
}

int CTAIndicator_TOWER::Initialize() { return InitializePane("寶塔線(TOWER)"); }

void CTAIndicator_TOWER::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nDay = setting.QueryInteger("TOWER", "TOWER_Day", kTowerDefaultDays);
  // A look-back below 1 from an edited file would compare with an empty window: the default.
  if (m_nDay < 1) m_nDay = kTowerDefaultDays;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecStateColor = {palette->GetLayoutColor(120), palette->GetLayoutColor(119)};
}

void CTAIndicator_TOWER::ClearDataContainer() {
  m_sClose.Clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_TOWER::Calculate() {
  UpdateDotByProduct();
  const long count = static_cast<long>(m_vecPriceData.size());
  // The states are kept across live ticks and redone from the first record a tick changed, with
  // the state carried in from the record before it and the window of the N records before each.
  long stale = TakeFirstStaleRecord();
  if (m_nDay != m_nStatesDay) {
    stale = 0;
    m_nStatesDay = m_nDay;
  }
  const long from = m_sState.KeepBefore(m_nDay, stale);
  int state = m_sState.empty() ? 0 : m_sState.Last();
  m_nStateCloses = -1;
  if (from < count) Advance(from, state);
  CopyPageCloses(stale);
}

void CTAIndicator_TOWER::Advance(long from, int state) {
  const long count = static_cast<long>(m_vecPriceData.size());
  const _StTa* bars = m_vecPriceData.data();
  if (!TAAnyLanes() && m_nDay <= kTowerScannedDays) {
    // The plain loops: the few bars before each read where they lie, in one pass (the page's
    // closes are then read from the bars).
    int32_t* const states = m_sState.Extend(static_cast<size_t>(count - from));
    for (long i = from; i < count; ++i) {
      int32_t high = bars[i - m_nDay].high, low = bars[i - m_nDay].low;
      for (long j = i - m_nDay + 1; j < i; ++j) {
        high = std::max(high, bars[j].high);
        low = std::min(low, bars[j].low);
      }
      const int32_t close = bars[i].close;
      const int up = close > high, down = close < low;
      const int breakout = up - (down & (up ^ 1));
      state = breakout != 0 ? breakout : state;
      states[i - from] = state;
    }
    return;
  }
  // Each window's extremes first, many to an instruction; then the state, which carries on.
  const size_t added = static_cast<size_t>(count - from);
  m_vecWindows.resize(3 * added);
  int32_t* const highs = m_vecWindows.data();
  int32_t* const lows = highs + added;
  int32_t* const closes = lows + added;
  TAPriorWindows::HighsAndLowsBefore(bars, from, count, m_nDay, highs, lows, closes, m_vecWindowScratch);
  int32_t* const states = m_sState.Extend(added);
  for (size_t k = 0; k < added; ++k) {
    // Selected, not branched: whether a close breaks out of its window follows the prices. The
    // break-out is found apart from the state, so that only one select carries it on.
    const int32_t close = closes[k];
    const int up = close > highs[k], down = close < lows[k];
    const int breakout = up - (down & (up ^ 1));
    state = breakout != 0 ? breakout : state;
    states[k] = state;
  }
  m_nStateCloses = from;
}

namespace {

// A close as the page keeps it: none for a bar without trades.
inline int32_t PageClose(int32_t close) { return close == 0 ? TAValue::kNoValue : close; }

// out[k] = v[k], or the no-value mark where v[k] is 0 (no trade), a vector V at a time; returns
// where it stopped.
template <class V>
[[gnu::always_inline]] inline long MarkUntradedLanes(const int32_t* v, long n, int32_t* out) {
  constexpr long kN = static_cast<long>(sizeof(V) / sizeof(int32_t));
  const V zero = {}, none = zero + TAValue::kNoValue;
  long k = 0;
  for (; k + kN <= n; k += kN) {
    V c;
    std::memcpy(&c, v + k, sizeof c);
    const V m = c == zero ? none : c;
    std::memcpy(out + k, &m, sizeof m);
  }
  return k;
}

#if VESK_TA_WIDE
[[gnu::target("avx512f")]] long WideMarkUntraded(const int32_t* v, long n, int32_t* out) {
  return MarkUntradedLanes<TALaneVectors<8>::W4>(v, n, out);
}

[[gnu::target("avx2")]] long Avx2MarkUntraded(const int32_t* v, long n, int32_t* out) {
  return MarkUntradedLanes<TALaneVectors<4>::W4>(v, n, out);
}
#endif

long MarkUntraded(const int32_t* v, long n, int32_t* out) {
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: return WideMarkUntraded(v, n, out);
    case kTAAvx2Lanes: return Avx2MarkUntraded(v, n, out);
    case kTASse2Lanes: return MarkUntradedLanes<TALaneVectors<2>::W4>(v, n, out);
    case kTAPlainLanes: break;
  }
#endif
  return 0;
}

}  // namespace

void CTAIndicator_TOWER::CopyPageCloses(long stale) {
  // After a live tick only the newest record's close changes on the page; else the page's closes
  // are copied again (and their range scanned whole), from the closes the states just read where
  // they cover the page.
  const long count = static_cast<long>(m_vecPriceData.size());
  const _StTa* bars = m_vecPriceData.data();
  const long closesFirst = std::max(m_nPosStart - 1, 0L);
  const long closesEnd = std::min(m_nPosStart + m_nPerPageNum + 1, count);
  const bool closesWhole = !m_sClose.empty() && m_sClose.First() == closesFirst &&
                           static_cast<long>(m_sClose.ValueCount()) == std::max(closesEnd - closesFirst, 0L);
  if (PageHoldsForTick(stale, {m_nDay}, closesWhole && m_bClosesRangeKept)) {
    const long newest = count - 1;
    if (newest >= closesFirst && newest < closesEnd) {
      m_sClose.Set(newest, PageClose(bars[newest].close));
    }
    return;
  }
  m_sClose.KeepBefore(closesFirst, 0);
  int32_t* const closes = m_sClose.Extend(static_cast<size_t>(std::max(closesEnd - closesFirst, 0L)));
  // The records before those the states read (the first few of a whole page) from the bars.
  const long read = m_nStateCloses;
  const bool covered = read >= 0 && closesEnd <= count && m_vecWindows.size() == 3 * static_cast<size_t>(count - read);
  const long fromBars = covered ? std::clamp(read, closesFirst, closesEnd) : closesEnd;
  for (long i = closesFirst; i < fromBars; ++i) closes[i - closesFirst] = PageClose(bars[i].close);
  if (fromBars < closesEnd) {
    const int32_t* const from = m_vecWindows.data() + 2 * (count - read) + (fromBars - read);
    int32_t* const to = closes + (fromBars - closesFirst);
    const long n = closesEnd - fromBars;
    for (long k = MarkUntraded(from, n, to); k < n; ++k) to[k] = PageClose(from[k]);
  }
}

void CTAIndicator_TOWER::CalcRangerLimit() {
  // The closes but the newest record's are scanned only for a whole page; after a live tick their
  // extremes are kept and only the newest close is read.
  const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
  const long at = newest - m_sClose.First();
  const bool apart = at >= 0 && at < static_cast<long>(m_sClose.ValueCount());
  int32_t high = TAValue::kNoValue, low = TAValue::kRangeSkip;
  if (TakeTickPass() && m_nClosesRangeSerial == WholePageSerial()) {
    high = m_nClosesOthersHigh;
    low = m_nClosesOthersLow;
  } else {
    const int32_t* const closes = m_sClose.Values();
    const size_t size = m_sClose.ValueCount(), cut = apart ? static_cast<size_t>(at) : size;
    TAValue::WidenByValues(closes, cut, high, low);
    if (cut < size) TAValue::WidenByValues(closes + cut + 1, size - cut - 1, high, low);
    m_nClosesRangeSerial = WholePageSerial();
    m_nClosesOthersHigh = high;
    m_nClosesOthersLow = low;
  }
  if (apart) TAValue::WidenByValues(m_sClose.Values() + at, 1, high, low);
  const bool found = high != TAValue::kNoValue;
  m_bClosesRangeKept = found;
  long maximum = high, minimum = low;
  if (found && maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  if (!found) {
    m_sClose.Clear();
    maximum = 100;
    minimum = 0;
  }
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
}

int CTAIndicator_TOWER::StateOf(long e) const {
  int32_t state = 0;
  return m_sState.Find(e, state) ? state : 0;
}

COLORREF CTAIndicator_TOWER::GetStateColour(long e) const {
  const int s = StateOf(e);
  if (s == 1) return m_vecStateColor[0];
  if (s == -1) return m_vecStateColor[1];
  return m_crNeutral;
}

CString CTAIndicator_TOWER::GetStateWords(long e) const {
  if (e < 1) return "-";
  const int c = StateOf(e), d = StateOf(e - 1);
  if (c == -1) return d == -1 ? "續黑" : "翻黑";
  if (c == 1) return d == 1 ? "續紅" : "翻紅";
  return "-";
}

void CTAIndicator_TOWER::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const int box = CaptionBox();
  const bool leftRows = ShowsLeftRows();
  long x = 2;
  if (!leftRows) DrawIndicatorParameterName(dc, box, x);
  if (m_sClose.empty()) return;
  DrawPriceData(dc);
  const double w = m_dTickPixels;
  double q = w / 8;
  if (static_cast<long>(q) == 0) q = 1;
  const long offset = m_rcPane.left + m_nLeftInfoWidth;
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const long b = m_nPosStart + k;
    if (b <= 0) continue;
    int32_t before = 0, now = 0;
    if (!m_sClose.Find(b - 1, before) || !m_sClose.Find(b, now) || before == TAValue::kNoValue ||
        now == TAValue::kNoValue)
      continue;
    const COLORREF colour = GetStateColour(b);
    CPen pen(PS_SOLID, 1, colour);
    // A red tower is hollow: filled with the pane's background.
    CBrush brush(StateOf(b) == 1 ? GetBackColor() : colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const double c = k * w + w / 2;
    long left = static_cast<long>(c - 3 * q + w) + offset, right = static_cast<long>(w + 3 * q + c) + offset;
    if (right - left < 1) right = left + 1;
    TAPriceLayers::DrawBody(dc, left, right, GetInRectY(before, 1, m_bHalfLog), GetInRectY(now, 1, m_bHalfLog));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
  const long e = m_nPosStart + m_nQueryLinePos;
  CString label;
  label.Format("寶塔線 %d", m_nDay);
  if (leftRows) {
    if (e < 1) return;
    CRect r = GetLeftDataDrawRect(1, 0, LeftRowsTop(), 8, 1);
    dc->SetTextColor(GetStateColour(e));
    dc->DrawText(label, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->DrawText(GetStateWords(e), &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  x = 2;
  DrawIndicatorParameterName(dc, box, x);
  if (e < 0 || IsCalcResultEmpty()) return;
  dc->SetTextColor(GetStateColour(e));
  DrawIndicatorParameterInfo(dc, label, box, x);
  DrawIndicatorParameterInfo(dc, GetStateWords(e), box, x);
}
