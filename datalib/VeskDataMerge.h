// Mergers: turn the element array of a tick or market-history record into bars of a fixed length
// for one time range and optional start time. A record creates and caches its mergers
// (GetMergeData) and brings them up to date when it has changed; the result is read on the
// user-interface thread under the record's pin and lock and stays valid until the next call that
// re-merges the same merger. The merge resumes from the start of the last bar when the elements
// before it are unchanged, so a repaint after a new tick does not merge the whole day again.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "BaseData.h"

namespace VeskDataGroup {

class CCommonAskBidPriceVolumeData;
class CMarketPriceVolumeHistoryData;
class CMarketPriceStatusCountHistoryData;

class CVeskDataMerge {
 public:
  struct SPriceData {
    int32_t Open = kNoPrice;
    int32_t High = kNoPrice;
    int32_t Low = kNoPrice;
    int32_t Close = kNoPrice;
    int32_t PreOpenFlag = 0;
    int32_t HighTime = 0;
    int32_t LowTime = 0;
  };
  struct STickData {
    int32_t Time;
    int32_t Price;
    int64_t Volume;
  };
  struct SMergeData {
    int32_t Time = 0;
    SPriceData Price;
    std::deque<STickData> Ticks;
    int64_t TradeVolume = 0;
    int64_t InnerVolume = 0;
    int64_t OuterVolume = 0;
    int64_t NonConfirmVolume = 0;
    int64_t TradeValue = 0;
    int32_t InnerCount = 0;
    int32_t OuterCount = 0;
  };
  typedef std::deque<SMergeData> MergeDataList;

  virtual ~CVeskDataMerge();
  CVeskDataMerge(const CVeskDataMerge&) = default;
  CVeskDataMerge& operator=(const CVeskDataMerge&) = default;

  int32_t GetMergeRangeBegin() const { return m_lRangeBegin; }
  int32_t GetMergeRangeEnd() const { return m_lRangeEnd; }
  int32_t GetMergeIntervalUnit() const { return m_lInterval; }
  int32_t GetMergeIntervalStart() const { return m_lMergeStart; }
  int GetIsRawData() const { return m_bIsRawData; }
  __timeb64 GetTimeStamp() const { return m_tTimeStamp; }
  virtual const MergeDataList& GetMergeData() const = 0;
  // The merge that made the result as it is (unique in the process; 0: none that tells), the merge
  // before it on this merger, and how many bars at the front of the result that merge left as the
  // one before had made them: a reader of the result as it was then reads again from there on.
  uint64_t GetMergeStamp() const { return m_nMergeStamp; }
  uint64_t GetPreviousMergeStamp() const { return m_nPreviousMergeStamp; }
  size_t GetKeptBars() const { return m_nKeptBars; }

 protected:
  friend class CVeskDataMergeCache;
  CVeskDataMerge();
  void SetTimeStamp(const __timeb64& stamp) { m_tTimeStamp = stamp; }
  int SetMergeRange(int32_t start, int32_t end);
  int SetMergeInterval(int32_t interval, int32_t mergeStart);
  void SetIsRawData(int raw) { m_bIsRawData = raw; }
  virtual int Merge(const CBaseData* record);
  // True when the record changed since the last merge.
  bool IsBehind(const CBaseData& record) const { return record.GetChangeCount() != m_nChangeCount; }
  void NoteMerged(const CBaseData& record);
  // After a merge that may have changed the result: `kept` bars at its front it did not touch.
  void NoteBarsKept(size_t kept);

  __timeb64 m_tTimeStamp{};
  int32_t m_lRangeBegin = 0;
  int32_t m_lRangeEnd = 0;
  int32_t m_lInterval = 60;
  int32_t m_lMergeStart = -1;
  int m_bIsRawData = 1;
  uint64_t m_nChangeCount = 0;
  uint64_t m_nMergeStamp = 0;
  uint64_t m_nPreviousMergeStamp = 0;
  size_t m_nKeptBars = 0;
};

// State of one merge scan; kept at the start of the last bar so the next merge can resume there.
struct SMergeScanState {
  int64_t previous[5] = {};
  int64_t current[5] = {};
  int64_t boundary = 0;  // seconds since midnight
  CVeskDataMerge::SMergeData bar;
  bool barTaken = false;
  bool barHasPrice = false;
  int32_t lastPrice = kNoPrice;
  bool haveLastTime = false;
  uint32_t lastTime = 0;
  bool openedPreOpen = false;
  bool firstTradeDone = false;
};

// Order-sensitive fingerprint of the element fields a merge reads, to tell whether the elements
// before a checkpoint are still the ones that were merged. Four lanes taken in turn, so
// consecutive elements do not wait on each other's multiply.
struct SMergeFingerprint {
  uint64_t h[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  uint32_t count = 0;
  void Add(uint64_t a, uint64_t b, uint64_t c, uint64_t d);
  bool operator==(const SMergeFingerprint& o) const {
    return count == o.count && h[0] == o.h[0] && h[1] == o.h[1] && h[2] == o.h[2] && h[3] == o.h[3];
  }
};

struct SMergeCheckpoint {
  bool valid = false;
  int32_t index = 0;        // first element not yet covered by `hash`
  SMergeFingerprint hash;   // of the elements before `index`
  size_t finalBars = 0;    // bars of the result that no later element can change
  bool crossed = false;    // element `index` has already moved the bar on (resume takes it in only)
  SMergeFingerprint crossing;  // of element `index` when `crossed`: the state was made from it
  SMergeScanState state;   // right after the boundary crossing of element `index`
};

class CVeskDataMergeCommonAskBidPriceVolumeData : public CVeskDataMerge {
 public:
  static const EDataGroupType AllowDataGroupType;
  CVeskDataMergeCommonAskBidPriceVolumeData() = default;
  CVeskDataMergeCommonAskBidPriceVolumeData(const CVeskDataMergeCommonAskBidPriceVolumeData&) = default;
  CVeskDataMergeCommonAskBidPriceVolumeData& operator=(const CVeskDataMergeCommonAskBidPriceVolumeData&) = default;
  const MergeDataList& GetMergeData() const override { return m_result; }

 protected:
  int Merge(const CBaseData* record) override;
  void Clear() { m_result.clear(); }

 private:
  static int IsIgnoreType(char type);
  void MergeData(const CCommonAskBidPriceVolumeData& record);
  MergeDataList m_result;
  SMergeCheckpoint m_checkpoint;
};

class CVeskDataMergeMarketPriceVolumeHistoryData : public CVeskDataMerge {
 public:
  static const EDataGroupType AllowDataGroupType;
  CVeskDataMergeMarketPriceVolumeHistoryData() = default;
  CVeskDataMergeMarketPriceVolumeHistoryData(const CVeskDataMergeMarketPriceVolumeHistoryData&) = default;
  CVeskDataMergeMarketPriceVolumeHistoryData& operator=(const CVeskDataMergeMarketPriceVolumeHistoryData&) = default;
  const MergeDataList& GetMergeData() const override { return m_result; }

 protected:
  int Merge(const CBaseData* record) override;
  void Clear() { m_result.clear(); }

 private:
  void MergeData(const CMarketPriceVolumeHistoryData& record);
  MergeDataList m_result;
  SMergeCheckpoint m_checkpoint;
};

class CVeskDataMergeMarketPriceStatusCountHistoryData : public CVeskDataMerge {
 public:
  static const EDataGroupType AllowDataGroupType;
  CVeskDataMergeMarketPriceStatusCountHistoryData() = default;
  const MergeDataList& GetMergeData() const override { return m_result; }

 protected:
  int Merge(const CBaseData* record) override;
  void Clear() { m_result.clear(); }

 private:
  void MergeData(const CMarketPriceStatusCountHistoryData& record);
  MergeDataList m_result;
};

// A record's mergers by (range start, range end, interval, merge start). Bounded: beyond
// kMaxEntries the least recently used merger is destroyed, so a caller may hold up to
// kMaxEntries - 1 results from earlier calls while it asks for another. Guarded by the record lock.
class CVeskDataMergeCache {
 public:
  static constexpr size_t kMaxEntries = 16;
  struct SKey {
    int32_t rangeStart, rangeEnd, interval, mergeStart;
    bool operator<(const SKey& o) const {
      if (rangeStart != o.rangeStart) return rangeStart < o.rangeStart;
      if (rangeEnd != o.rangeEnd) return rangeEnd < o.rangeEnd;
      if (interval != o.interval) return interval < o.interval;
      return mergeStart < o.mergeStart;
    }
  };

  // The cached merger of the key, brought up to date, or a new one; null for bad parameters.
  template <class Merger>
  Merger* Get(const CBaseData& record, const SKey& key, int raw) {
    return static_cast<Merger*>(GetOrCreate(record, key, raw, [] { return std::unique_ptr<CVeskDataMerge>(new Merger); }));
  }
  void Clear() { m_entries.clear(); }
  size_t Count() const { return m_entries.size(); }

 private:
  template <class Factory>
  CVeskDataMerge* GetOrCreate(const CBaseData& record, const SKey& key, int raw, Factory make) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
      it->second.lastUse = ++m_nUse;
      CVeskDataMerge* merger = it->second.merger.get();
      if (merger->IsBehind(record)) merger->Merge(&record);
      return merger;
    }
    if (key.rangeEnd < key.rangeStart) return nullptr;
    std::unique_ptr<CVeskDataMerge> merger = make();
    if (!merger->SetMergeRange(key.rangeStart, key.rangeEnd) ||
        !merger->SetMergeInterval(key.interval, key.mergeStart))
      return nullptr;
    merger->SetIsRawData(raw);
    if (!merger->Merge(&record)) return nullptr;
    Evict();
    CVeskDataMerge* result = merger.get();
    m_entries[key] = SEntry{std::move(merger), ++m_nUse};
    return result;
  }
  void Evict();

  struct SEntry {
    std::unique_ptr<CVeskDataMerge> merger;
    uint64_t lastUse = 0;
  };
  std::map<SKey, SEntry> m_entries;
  uint64_t m_nUse = 0;
};

}  // namespace VeskDataGroup
