#include "VeskDataMerge.h"

#include <atomic>
#include <climits>

#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"

namespace VeskDataGroup {

namespace {

constexpr int kVolumes = 5;  // TradeVolume, InnerVolume, OuterVolume, NonConfirmVolume, TradeValue

bool IsValidPrice(int32_t price) { return price != kNoPrice && price != kSpecialPrice; }

int64_t SecondsOf(int32_t packed) {
  LONG seconds = 0;
  VeskUtility::TimeToSecTick(packed, seconds);
  return seconds;
}

int32_t PackedOf(int64_t seconds) {
  LONG packed = 0;
  VeskUtility::SecTickToTime(packed, static_cast<LONG>(seconds));
  return packed;
}

// Element times compare as unsigned packed values, so a missing time (-1) is later than all.
bool TimeBefore(int32_t a, int32_t b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); }

using SFingerprint = SMergeFingerprint;

using Tick = CCommonAskBidPriceVolumeData::SElement;
using Minute = CMarketPriceVolumeHistoryData::SElement;

void Fingerprint(SFingerprint& f, const Tick& e) {
  f.Add(static_cast<uint32_t>(e.Time) | static_cast<uint64_t>(static_cast<uint32_t>(e.TradePrice)) << 32,
        static_cast<uint32_t>(e.BidPrice) | static_cast<uint64_t>(static_cast<uint32_t>(e.AskPrice)) << 32,
        static_cast<uint64_t>(e.TickVolume) ^ static_cast<uint64_t>(e.TradeVolume) << 1 ^
            static_cast<uint64_t>(e.InnerVolume) << 2 ^ static_cast<uint64_t>(e.OuterVolume) << 3 ^
            static_cast<uint64_t>(e.NonConfirmVolume) << 4,
        (static_cast<uint32_t>(e.DiffPrice) | static_cast<uint64_t>(static_cast<uint32_t>(e.PriceStatus)) << 32) ^
            (static_cast<uint64_t>(static_cast<uint8_t>(e.TradeFlag)) << 56));
}

void Fingerprint(SFingerprint& f, const Minute& e) {
  f.Add(static_cast<uint32_t>(e.Time) | static_cast<uint64_t>(static_cast<uint32_t>(e.Index)) << 32,
        static_cast<uint64_t>(e.TradeValue),
        static_cast<uint32_t>(e.TradeVolume) | static_cast<uint64_t>(static_cast<uint32_t>(e.InnerVolume)) << 32,
        (static_cast<uint32_t>(e.OuterVolume) | static_cast<uint64_t>(static_cast<uint32_t>(e.NonConfirmVolume)) << 32) ^
            (static_cast<uint64_t>(static_cast<uint32_t>(e.InnerCount)) * 31 + static_cast<uint32_t>(e.OuterCount)) << 7);
}

void FreshBar(SMergeScanState& s) {
  s.bar = CVeskDataMerge::SMergeData();
  s.bar.Price.High = INT32_MIN;
  s.bar.Price.Low = INT32_MAX;
  s.barTaken = false;
  s.barHasPrice = false;
  s.lastPrice = kNoPrice;
}

// Closes the open bar into `out`. A high or low that no price reached becomes "no value".
void CloseBar(SMergeScanState& s, CVeskDataMerge::MergeDataList& out, bool atBoundary, int32_t rangeStart,
              bool ticks) {
  CVeskDataMerge::SMergeData& bar = s.bar;
  for (int k = 0; k < kVolumes; ++k)
    if (s.current[k] < s.previous[k]) s.current[k] = s.previous[k];
  if (!s.barHasPrice) {
    bar.Price = CVeskDataMerge::SPriceData();
    bar.Ticks.clear();
  } else {
    bar.Price.Close = s.lastPrice;
    if (bar.Price.High == INT32_MIN) bar.Price.High = kNoPrice, bar.Price.HighTime = 0;
    if (bar.Price.Low == INT32_MAX) bar.Price.Low = kNoPrice, bar.Price.LowTime = 0;
    if (ticks && atBoundary && bar.Time == rangeStart && s.openedPreOpen) bar.Price.PreOpenFlag = 1;
  }
  bar.TradeVolume = s.current[0] - s.previous[0];
  bar.InnerVolume = s.current[1] - s.previous[1];
  bar.OuterVolume = s.current[2] - s.previous[2];
  bar.NonConfirmVolume = s.current[3] - s.previous[3];
  bar.TradeValue = ticks ? 0 : s.current[4] - s.previous[4];
  out.push_back(std::move(bar));
  for (int k = 0; k < kVolumes; ++k) s.previous[k] = s.current[k];
  FreshBar(s);
}

// Moves the bar time and boundary on to the interval that holds `t`.
void Advance(SMergeScanState& s, int64_t t, int64_t interval) {
  if (s.boundary > t) return;
  const int64_t steps = (t - s.boundary) / interval;
  s.bar.Time = PackedOf(s.boundary + steps * interval);
  s.boundary += (steps + 1) * interval;
}

void TakeVolumes(SMergeScanState& s, const Tick& e) {
  s.current[0] = e.TradeVolume;
  s.current[1] = e.InnerVolume;
  s.current[2] = e.OuterVolume;
  s.current[3] = e.NonConfirmVolume;
}

void TakeVolumes(SMergeScanState& s, const Minute& e) {
  s.current[0] = e.TradeVolume;
  s.current[1] = e.InnerVolume;
  s.current[2] = e.OuterVolume;
  s.current[3] = e.NonConfirmVolume;
  s.current[4] = e.TradeValue;
}

// A merger takes only records of its own group.
template <class Merger, class Record>
int MergeIfAllowed(Merger& merger, void (Merger::*mergeData)(const Record&), const CBaseData* record) {
  if (!record || record->GetType() != Merger::AllowDataGroupType) return 0;
  (merger.*mergeData)(*static_cast<const Record*>(record));
  return 1;
}

// First element at or after the merge start (-1 when there is none).
template <class E>
int32_t FindStart(const E* elements, int32_t size, int32_t mergeStart) {
  for (int32_t i = 0; i < size; ++i)
    if (!TimeBefore(elements[i].Time, mergeStart)) return i;
  return -1;
}

void SetCheckpoint(SMergeCheckpoint& cp, int32_t index, const SFingerprint& fp, size_t finalBars,
                   const SMergeScanState& s) {
  cp.valid = true;
  cp.index = index;
  cp.hash = fp;
  cp.finalBars = finalBars;
  cp.state = s;
}

// Opens the first bar at `barTime`: the volumes so far are those of the last counted element
// before `start`, and the fingerprint covers the elements before it.
template <class E, class Counted>
void BeginScan(SMergeScanState& s, SFingerprint& fp, const E* e, int32_t start, int32_t barTime, int64_t interval,
               Counted counted) {
  for (int32_t i = start - 1; i >= 0; --i) {
    if (!counted(e[i])) continue;
    TakeVolumes(s, e[i]);
    for (int k = 0; k < kVolumes; ++k) s.previous[k] = s.current[k];
    break;
  }
  FreshBar(s);
  s.bar.Time = barTime;
  s.boundary = SecondsOf(s.bar.Time) + interval;
  for (int32_t i = 0; i < start; ++i) Fingerprint(fp, e[i]);
}

// Takes the scan up where the checkpoint left it when the elements it covers are unchanged: the
// result cut back to the bars no later element can change, the scan state and fingerprint restored.
template <class E>
bool ResumeFromCheckpoint(const SMergeCheckpoint& cp, const E* e, int32_t n, CVeskDataMerge::MergeDataList& result,
                          SMergeScanState& s, SFingerprint& fp, int32_t& from, bool& skipCross) {
  if (!cp.valid || cp.index > n || cp.finalBars > result.size()) return false;
  // A list rewritten behind the same first elements (a day's history after the first live ticks)
  // may hold another element where the one that opened the checkpoint's bar stood.
  if (cp.crossed) {
    if (cp.index >= n) return false;
    SFingerprint crossing;
    Fingerprint(crossing, e[cp.index]);
    if (!(crossing == cp.crossing)) return false;
  }
  SFingerprint check;
  for (int32_t i = 0; i < cp.index; ++i) Fingerprint(check, e[i]);
  if (!(check == cp.hash)) return false;
  result.resize(cp.finalBars);
  s = cp.state;
  fp = check;
  from = cp.index;
  skipCross = cp.crossed;
  return true;
}

// Ends a scan: the open bar is closed on a copy of the state, so a resumed scan still finds it open.
void FinishScan(SMergeCheckpoint& cp, bool keepCheckpoints, const SMergeScanState& s,
                CVeskDataMerge::MergeDataList& result, int32_t rangeStart, bool ticks) {
  if (!keepCheckpoints) cp.valid = false;
  if (s.barTaken) {
    SMergeScanState last = s;
    CloseBar(last, result, false, rangeStart, ticks);
  }
}

}  // namespace

// ---- base ----------------------------------------------------------------------------------

void SMergeFingerprint::Add(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
  const uint64_t x = a * 0xFF51AFD7ED558CCDull ^ b * 0xC4CEB9FE1A85EC53ull ^ c * 0x9E3779B97F4A7C15ull ^
                     d * 0xD6E8FEB86659FD93ull;
  uint64_t& lane = h[count++ & 3];
  lane = (lane ^ x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ull;
}

CVeskDataMerge::CVeskDataMerge() = default;
CVeskDataMerge::~CVeskDataMerge() = default;

int CVeskDataMerge::SetMergeRange(int32_t start, int32_t end) {
  if (end < start) return 0;
  m_lRangeBegin = start;
  m_lRangeEnd = end;
  return 1;
}

int CVeskDataMerge::SetMergeInterval(int32_t interval, int32_t mergeStart) {
  if (mergeStart > 0 && mergeStart < m_lRangeBegin) return 0;
  if (mergeStart > m_lRangeEnd) return 0;
  if (interval < 1 || interval > 600) return 0;
  m_lInterval = interval;
  m_lMergeStart = mergeStart;
  return 1;
}

int CVeskDataMerge::Merge(const CBaseData*) { return 0; }

void CVeskDataMerge::NoteMerged(const CBaseData& record) {
  m_tTimeStamp = record.GetTimeStamp();
  m_nChangeCount = record.GetChangeCount();
}

void CVeskDataMerge::NoteBarsKept(size_t kept) {
  static std::atomic<uint64_t> stamps{0};
  m_nPreviousMergeStamp = m_nMergeStamp;
  m_nMergeStamp = ++stamps;
  m_nKeptBars = m_nPreviousMergeStamp ? kept : 0;
}

void CVeskDataMergeCache::Evict() {
  while (m_entries.size() >= kMaxEntries) {
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    m_entries.erase(oldest);
  }
}

// ---- ticks ---------------------------------------------------------------------------------

const EDataGroupType CVeskDataMergeCommonAskBidPriceVolumeData::AllowDataGroupType = eCommonAskBidPriceVolumeData;

int CVeskDataMergeCommonAskBidPriceVolumeData::IsIgnoreType(char type) {
  return type == 'D' || type == 'M' || type == 'P' || type == 'X' || type == 'Y' ? 1 : 0;
}

int CVeskDataMergeCommonAskBidPriceVolumeData::Merge(const CBaseData* record) {
  return MergeIfAllowed(*this, &CVeskDataMergeCommonAskBidPriceVolumeData::MergeData, record);
}

void CVeskDataMergeCommonAskBidPriceVolumeData::MergeData(const CCommonAskBidPriceVolumeData& record) {
  const int32_t n = record.Size;
  const Tick* e = record.Element;
  if (n <= 0 || !e) return;
  const bool raw = m_bIsRawData != 0;
  const int64_t interval = m_lInterval;
  const int32_t rangeStart = m_lRangeBegin;

  SMergeScanState s;
  SFingerprint fp;
  int32_t from = 0;
  bool resumed = false;
  bool skipCross = false;
  SMergeCheckpoint& cp = m_checkpoint;
  size_t kept = 0;  // bars at the front the resumed merge leaves as they were

  // Written out in both scans: as a shared helper it made the repaint merge 5-10% slower.
  if (ResumeFromCheckpoint(cp, e, n, m_result, s, fp, from, skipCross)) {
    kept = cp.finalBars;
    resumed = true;
  }

  if (!resumed) {
    cp = SMergeCheckpoint();
    MergeDataList result;
    int32_t start = 0;
    bool startFixed = true;
    if (m_lMergeStart > 0) {
      start = FindStart(e, n, m_lMergeStart);
      if (start < 0) start = n - 1, startFixed = false;
      // The bar of everything before the start: totals, not differences.
      SMergeData pre;
      pre.Time = rangeStart;
      pre.Price.High = INT32_MIN;
      pre.Price.Low = INT32_MAX;
      bool any = false;
      for (int32_t i = 0; i < start; ++i) {
        const Tick& t = e[i];
        if (IsIgnoreType(t.TradeFlag) || !IsValidPrice(t.TradePrice)) continue;
        if (!any) {
          pre.Price.Open = t.TradePrice;
          pre.Ticks.push_back({t.Time, t.TradePrice, t.TickVolume});
        }
        if (raw) {
          if (t.TradePrice > pre.Price.High) pre.Price.High = t.TradePrice, pre.Price.HighTime = t.Time;
          if (t.TradePrice < pre.Price.Low) pre.Price.Low = t.TradePrice, pre.Price.LowTime = t.Time;
        } else {
          const bool pair = t.BidPrice != 0 && t.AskPrice != 0;
          pre.Price.High = pair ? t.BidPrice : t.TradePrice;
          pre.Price.Low = pair ? t.AskPrice : t.TradePrice;
          pre.Price.HighTime = pre.Price.LowTime = t.Time;
        }
        pre.Price.Close = t.TradePrice;
        pre.TradeVolume = t.TradeVolume;
        pre.InnerVolume = t.InnerVolume;
        pre.OuterVolume = t.OuterVolume;
        pre.NonConfirmVolume = t.NonConfirmVolume;
        if (t.TradeVolume != 0 || t.DiffPrice != 0) s.firstTradeDone = true;
        any = true;
      }
      if (pre.Price.High == INT32_MIN) pre.Price.High = kNoPrice, pre.Price.HighTime = 0;
      if (pre.Price.Low == INT32_MAX) pre.Price.Low = kNoPrice, pre.Price.LowTime = 0;
      result.push_back(std::move(pre));
    }
    BeginScan(s, fp, e, start, m_lMergeStart > 0 ? m_lMergeStart : rangeStart, interval,
              [](const Tick& t) { return !IsIgnoreType(t.TradeFlag) && IsValidPrice(t.TradePrice); });
    m_result.swap(result);
    from = start;
    // Without a matching start element the start moves as elements arrive: no checkpoint.
    cp.valid = false;
    if (startFixed) SetCheckpoint(cp, start, fp, m_result.size(), s);
    if (!startFixed) cp.index = -1;
  }

  const bool keepCheckpoints = cp.index >= 0;
  for (int32_t i = from; i < n; ++i) {
    const Tick& t = e[i];
    if (!IsIgnoreType(t.TradeFlag) && !(skipCross && i == from)) {
      if (s.haveLastTime && TimeBefore(t.Time, static_cast<int32_t>(s.lastTime))) s.boundary = 0;
      const int64_t sec = SecondsOf(t.Time);
      if (sec >= s.boundary) {
        const bool closed = s.barTaken;
        if (closed) CloseBar(s, m_result, true, rangeStart, true);
        Advance(s, sec, interval);
        if (closed && keepCheckpoints) {
          SetCheckpoint(cp, i, fp, m_result.size(), s);
          cp.crossed = true;
          cp.crossing = SFingerprint();
          Fingerprint(cp.crossing, t);
        }
      }
    }
    if (!IsIgnoreType(t.TradeFlag)) {
      SMergeData& bar = s.bar;
      s.barTaken = true;
      bar.Ticks.push_back({t.Time, t.TradePrice, t.TickVolume});
      if (t.Time == rangeStart && t.PriceStatus == 3 && t.TradeVolume == 0) {
        bar.Price.PreOpenFlag = 1;
        s.openedPreOpen = true;
      } else if (bar.Price.PreOpenFlag && bar.Time == rangeStart) {
        bar.Price.PreOpenFlag = 0;
        if (t.PriceStatus == 3) s.openedPreOpen = false;
      }
      const int32_t p = t.TradePrice;
      if (IsValidPrice(p)) {
        const bool opening = !s.barHasPrice;
        const bool held = bar.Price.PreOpenFlag != 0;
        if (raw) {
          if (opening) bar.Price.Open = p;
          if (!held) {
            if (p > bar.Price.High) bar.Price.High = p, bar.Price.HighTime = t.Time;
            if (p < bar.Price.Low) bar.Price.Low = p, bar.Price.LowTime = t.Time;
          }
        } else {
          if (opening) bar.Price.Open = p;
          const bool pair = !opening || (t.BidPrice != 0 && t.AskPrice != 0);
          bar.Price.High = pair ? t.BidPrice : p;
          bar.Price.Low = pair ? t.AskPrice : p;
          bar.Price.HighTime = bar.Price.LowTime = t.Time;
        }
        // The day's first trade replaces a high and low that only the opening reference set.
        if (!s.firstTradeDone && (t.TradeVolume != 0 || t.DiffPrice != 0)) {
          s.firstTradeDone = true;
          if (raw && !opening) {
            bar.Price.High = bar.Price.Low = p;
            bar.Price.HighTime = bar.Price.LowTime = t.Time;
          }
        }
        s.barHasPrice = true;
        s.lastPrice = p;
      }
      TakeVolumes(s, t);
      s.haveLastTime = true;
      s.lastTime = static_cast<uint32_t>(t.Time);
    }
    Fingerprint(fp, t);
  }
  FinishScan(cp, keepCheckpoints, s, m_result, rangeStart, true);
  NoteBarsKept(kept);
  NoteMerged(record);
}

// ---- market history ------------------------------------------------------------------------

const EDataGroupType CVeskDataMergeMarketPriceVolumeHistoryData::AllowDataGroupType = eMarketPriceVolumeHistoryData;

int CVeskDataMergeMarketPriceVolumeHistoryData::Merge(const CBaseData* record) {
  return MergeIfAllowed(*this, &CVeskDataMergeMarketPriceVolumeHistoryData::MergeData, record);
}

void CVeskDataMergeMarketPriceVolumeHistoryData::MergeData(const CMarketPriceVolumeHistoryData& record) {
  const int32_t n = record.Size;
  const Minute* e = record.Element;
  if (n <= 0 || !e) return;
  const int64_t interval = m_lInterval;
  const int32_t rangeStart = m_lRangeBegin;
  const int64_t rangeEndSeconds = SecondsOf(m_lRangeEnd);

  SMergeScanState s;
  SFingerprint fp;
  int32_t from = 0;
  bool resumed = false;
  bool skipCross = false;
  SMergeCheckpoint& cp = m_checkpoint;

  resumed = ResumeFromCheckpoint(cp, e, n, m_result, s, fp, from, skipCross);

  bool keepCheckpoints = true;
  if (!resumed) {
    cp = SMergeCheckpoint();
    MergeDataList result;
    int32_t start = 0;
    if (m_lMergeStart > 0) {
      start = FindStart(e, n, m_lMergeStart);
      if (start < 0) start = n - 1, keepCheckpoints = false;
      SMergeData pre;
      pre.Time = rangeStart;
      bool any = false;
      for (int32_t i = 0; i < start; ++i) {
        const Minute& m = e[i];
        if (!IsValidPrice(m.Index)) continue;
        if (!any) pre.Price.Open = pre.Price.High = pre.Price.Low = m.Index, pre.Price.HighTime = pre.Price.LowTime = m.Time;
        if (m.Index > pre.Price.High) pre.Price.High = m.Index, pre.Price.HighTime = m.Time;
        if (m.Index < pre.Price.Low) pre.Price.Low = m.Index, pre.Price.LowTime = m.Time;
        pre.Price.Close = m.Index;
        pre.TradeVolume = m.TradeVolume;
        pre.InnerVolume = m.InnerVolume;
        pre.OuterVolume = m.OuterVolume;
        pre.NonConfirmVolume = m.NonConfirmVolume;
        pre.TradeValue = m.TradeValue;
        if (m.TradeVolume != 0) s.firstTradeDone = true;
        any = true;
      }
      result.push_back(std::move(pre));
    }
    BeginScan(s, fp, e, start, m_lMergeStart > 0 ? m_lMergeStart : rangeStart, interval,
              [](const Minute& m) { return IsValidPrice(m.Index); });
    m_result.swap(result);
    from = start;
    if (keepCheckpoints) SetCheckpoint(cp, start, fp, m_result.size(), s);
  }

  for (int32_t i = from; i < n; ++i) {
    const Minute& m = e[i];
    if (!(skipCross && i == from)) {
      const int64_t sec = SecondsOf(m.Time);
      if (sec >= s.boundary) {
        if (s.boundary > rangeEndSeconds) break;  // past the range: the open bar is the last
        const bool closed = s.barTaken;
        if (closed) CloseBar(s, m_result, true, rangeStart, false);
        Advance(s, sec, interval);
        if (closed) {
          s.bar.InnerCount = m.InnerCount;
          s.bar.OuterCount = m.OuterCount;
          if (keepCheckpoints) {
            SetCheckpoint(cp, i, fp, m_result.size(), s);
            cp.crossed = true;
            cp.crossing = SFingerprint();
            Fingerprint(cp.crossing, m);
          }
        }
      }
    }
    SMergeData& bar = s.bar;
    s.barTaken = true;
    const int32_t p = m.Index;
    const bool atOpen = m.Time == rangeStart;
    if (IsValidPrice(p)) {
      const bool opening = !s.barHasPrice;
      if (opening) bar.Price.Open = p;
      if (!atOpen) {
        if (p > bar.Price.High) bar.Price.High = p;
        if (p < bar.Price.Low) bar.Price.Low = p;
      }
      if (!s.firstTradeDone && m.TradeVolume != 0) {
        s.firstTradeDone = true;
        if (!opening && !atOpen) bar.Price.High = bar.Price.Low = p;
      }
      s.barHasPrice = true;
      s.lastPrice = p;
    }
    TakeVolumes(s, m);
    Fingerprint(fp, m);
  }
  FinishScan(cp, keepCheckpoints, s, m_result, rangeStart, false);
  NoteMerged(record);
}

// ---- status counts -------------------------------------------------------------------------

const EDataGroupType CVeskDataMergeMarketPriceStatusCountHistoryData::AllowDataGroupType =
    eMarketPriceStatusCountHistoryData;

int CVeskDataMergeMarketPriceStatusCountHistoryData::Merge(const CBaseData* record) {
  return MergeIfAllowed(*this, &CVeskDataMergeMarketPriceStatusCountHistoryData::MergeData, record);
}

void CVeskDataMergeMarketPriceStatusCountHistoryData::MergeData(const CMarketPriceStatusCountHistoryData& record) {
  if (record.Size <= 0) return;
  MergeDataList result;
  if (m_lMergeStart > 0) {
    SMergeData bar;
    bar.Time = m_lRangeBegin;
    result.push_back(std::move(bar));
  }
  m_result.swap(result);
  NoteMerged(record);
}

}  // namespace VeskDataGroup
