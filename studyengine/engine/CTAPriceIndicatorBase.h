// CTAPriceIndicatorBase: the pane base of the indicators that read price bars. It keeps its own
// copy of the bars of the last delivered block, answers the time and position questions of the
// paging code, shows the queried bar, writes the price CSV rows and finds the ex-dividend bars.
// UI thread; owned with its pane.
#pragma once

#include <algorithm>
#include <vector>

#include "CTAIndicatorBaseClass.h"

class CTAHistoryDataMemory;

class CTAPriceIndicatorBase : public CTAIndicatorBaseClass {
 public:
  CTAPriceIndicatorBase();

  void SetHistoryData(CBaseDataMemory* memory, EStdHistory period) override;
  void ShowMouseMoveTag_Date(CDC* dc, CPoint point) override;
  long QueryHisDataPosition(uint64_t packedTime) override;
  int CalcRangeAVGVolPrice(long first, long last, CString& range, CString& averageVolume,
                           CString& averagePrice) override;
  int GetQueryLineDateString(CString& text, int shortForm) override;
  int GetQueryLineOHDCData(sRealTimeInfo& info) override;
  int GetExPortTAData(std::vector<CString>& rows) override;
  void DrawDateScale(CDC* dc) override;
  void DrawQueryOHDC(CDC* dc) override;
  void DrawQueryBarInfo(CDC* dc) override;
  uint64_t GetHistoryDataTime(long index) override;
  void ClearDataContainer() override;
  void CalcRecoveryDividend() override;
  bool DateTagsStillHold() override;

  // The bar of record `index`, or null outside the records.
  const _StTa* GetPriceRecord(long index) const;
  // The bar as the pane shows it: hours past 23 wrapped and the day offset applied (Taiwan
  // time), or converted to the commodity's local time (time region 2).
  _StTa GetDisplayRecord(const _StTa& stored) const;

 protected:
  // What a pane's page results rest on besides the records: the page, its pitch, the bar count,
  // the commodity and its decimals, the period and the time region. Results kept for the page
  // hold only while it stays the same.
  struct SPageShape {
    long start = -1;
    long end = -1;
    int perPage = 0;
    int count = 0;
    double pixels = 0;
    long valueDot = 0;
    uint32_t commodity = 0;
    int period = -1;
    int region = -1;
    long shift = 0;
    bool operator==(const SPageShape&) const = default;
  };
  SPageShape CurrentPageShape() const;
  // The page slot of the newest record, or -1 when the page does not show it.
  long NewestRecordSlot() const;
  // For a pane that keeps its page results across live ticks; called once by its Calculate with
  // the stale record it took and the parameters its results rest on. True when since the last
  // call only the newest record changed, the page and the parameters are the same and no slot
  // lies past the newest record: only the newest record's slot (if shown) then changes. After a
  // call that gave true, TakeTickPass() gives true once (for the range that follows).
  // `resultsWhole`: the pane's kept results are those of its last whole page (not emptied).
  bool PageHoldsForTick(long stale, const std::vector<int>& parameters, bool resultsWhole);
  // Counts the calls of PageHoldsForTick that gave false (whole pages calculated).
  unsigned WholePageSerial() const { return m_nWholePageSerial; }
  bool TakeTickPass() {
    const bool tick = m_bTickPass;
    m_bTickPass = false;
    return tick;
  }

  // The first record the pane's kept calculation state (running sums, averages, extremes) no
  // longer covers, and from now on every record counts as covered. A live tick that changed
  // only the newest record gives that record; a reload, another store or a cleared pane gives 0.
  long TakeFirstStaleRecord();
  // Kept with the records, count + 1 entries each (entry k covers records 0..k-1): the sums of
  // the closes and the counts of records without a close.
  const std::vector<int64_t>& CloseSums() const { return m_vecCloseSums; }
  const std::vector<int64_t>& IdleCounts() const { return m_vecIdleCounts; }
  // The closes of records [lo, hi) laid side by side in `out` (resized to hi - lo), taken as the
  // differences of the kept running sums, which lie packed where the records' closes lie a
  // record apart.
  void LayCloses(long lo, long hi, std::vector<int32_t>& out) const;

  std::vector<_StTa> m_vecPriceData;

 private:
  // Brings the kept sums to the records from record `from` on.
  void ExtendRecordSums(size_t from);

  std::vector<int64_t> m_vecCloseSums{0};
  std::vector<int64_t> m_vecIdleCounts{0};
  long m_nFirstStaleRecord = 0;
  // The same for the date tags: the first record changed since they were found, the page they
  // were found for and the newest record's time then.
  long m_nFirstRecordSinceTags = 0;
  // What PageHoldsForTick compares.
  bool m_bPageKept = false;
  bool m_bTickPass = false;
  unsigned m_nWholePageSerial = 0;
  SPageShape m_sKeptPageShape;
  std::vector<int> m_vecKeptParameters;
  SPageShape m_sTagsShape;
  uint64_t m_nTagsNewestTime = 0;
  // The store the records were copied from and its settled serial at that time.
  const CTAHistoryDataMemory* m_pCopiedStore = nullptr;
  uint64_t m_nCopiedSerial = 0;
};

// Cuts values kept per record back to those of the records before `stale` (a running-sum array
// holds `lead` = 1 leading entry, and is never cut below it) and returns the record to go on from.
template <class Values>
size_t KeepRecordsBefore(Values& values, long stale, size_t lead = 0) {
  const size_t held = values.size() >= lead ? values.size() - lead : 0;
  const size_t keep = stale < 0 ? 0 : std::min(static_cast<size_t>(stale), held);
  values.resize(keep + lead);
  return keep;
}

// The record to go on from where values kept per record are all written again from there on, so
// that they need not be cut first: `stale` (0 when negative), at most the `held` records kept.
inline size_t FirstRewrittenRecord(long stale, size_t held) {
  return stale < 0 ? 0 : std::min(static_cast<size_t>(stale), held);
}

// The packed time of a record's five date bytes: (full year << 16 | month << 8 | day) << 32 |
// hour << 24 | minute << 16.
uint64_t PackRecordTime(int rocYear, int month, int day, int hour, int minute);
