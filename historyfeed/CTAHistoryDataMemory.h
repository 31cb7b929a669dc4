// The store of K bars of one commodity and one bar kind (minute periods, day, week, month and
// their restored-price forms): the server's history followed by the live bars of the current
// day, week or month. The history source delivers both through InsertDataToStack; minute kinds
// rebuild today's part from the complete live list, day kinds keep one bar per trading day, week
// and month kinds merge today's bar into the period's bar, and an after-hours contract's store
// takes in its regular-hours twin's trading. UI thread only; owned by the history source.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "CBaseDataMemory.h"
#include "EMarketType.h"

class CVeskCommodity;

class CTAHistoryDataMemory : public CBaseDataMemory {
  DECLARE_DYNAMIC(CTAHistoryDataMemory)

 public:
  enum EnTraceTAMode : int32_t { TraceLastThree = 0 };

  CTAHistoryDataMemory();
  ~CTAHistoryDataMemory() override = default;

  using CBaseDataMemory::InsertDataToStack;
  unsigned GetDataCount() const override { return static_cast<unsigned>(m_dqHistoryData.size()); }
  int IsDataAlreadyPrepared() const override { return m_bHistoryDataReady; }
  // Empties the bars, the counts, the dates and the twin's bars for a fresh start; readiness,
  // the settled count and the summaries stay.
  void ClearContainer() override;
  // `count` bars at `data`; timeShift minutes are added to minute bars; otherCommodity: the
  // live data is the regular-hours twin's.
  virtual void InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType type, long timeShift,
                                 int otherCommodity);

  const _StTa* GetHistoryData(unsigned index) const;
  // Appends the bars from `from` on to `out`, a block at a time: a pane copies the whole store
  // on every recalculation.
  void AppendHistoryData(unsigned from, std::vector<_StTa>& out) const;
  unsigned GetHistoryDataCount() const { return m_nHistoryCount; }
  int IsAlreadyPrepareHistoryData() const { return m_bHistoryDataReady; }
  int IsAlreadyPrepareRealTimeData() const { return m_nRealTimeCount != 0 ? 1 : 0; }
  uint8_t GetLastUpdateSecond() const { return m_byLastUpdateSecond; }
  int SetLastUpdateSecond(uint8_t second) {
    m_byLastUpdateSecond = second;
    return 1;
  }
  // 1 when the server sends no history for this market and period, so live data alone makes
  // the store complete.
  int IsOriginalNotSendHistoryData(EMarketType market, EStdHistory period, const CVeskCommodity* commodity) const;
  void TraceTAData(EnTraceTAMode mode) const;
  // Changes (to a number no store has had) whenever a record other than the newest one is
  // rewritten or removed, or the records are reloaded or cleared; a live update of the newest
  // record and appended records leave it. A reader holding a copy taken at the same number
  // re-reads from the newest record it holds on.
  uint64_t GetSettledRecordsSerial() const { return m_nSettledSerial; }

 protected:
  void MergeData(const std::vector<_StTa>& data, EnMergeType type, long timeShift, int otherCommodity);
  void MergeDataDailyBase(const std::vector<_StTa>& data, EnMergeType type, int otherCommodity);
  void MergeDataDailyOver(const std::vector<_StTa>& data, EnMergeType type);
  void MergeDataMinBase(const std::vector<_StTa>& data, EnMergeType type, long timeShift);
  std::vector<_StTa> GetAfterHandleDataDQ(const std::vector<_StTa>& data, EnMergeType type, long timeShift);
  void MergeMinToHistoryData(const std::vector<_StTa>& bars, EnMergeType type);
  void MergeMinToHistoryData_RealTime(const std::vector<_StTa>& bars);
  void MergeMinToHistoryData_History(const std::vector<_StTa>& bars);
  int FillInvaliadRealK(const std::vector<_StTa>& bars) const;
  int64_t GetConvertVolCheckIsREG(int64_t volume) const;
  void RecordDataDate(bool live, const std::vector<_StTa>& data);
  int GetLastHistoryTick(const _StTa& unused, _StTa& out) const;
  int GetLastHistoryIndex(const _StTa& bar, int& index) const;
  int IsAddNewTick(uint8_t year, uint8_t month, uint8_t day) const;
  void AddNewTick(_StTa bar, int dayKind);
  void MergeToLastTick(_StTa today, _StTa period);
  void AppendT2Data_DailyWeekMonth(const CVeskCommodity* commodity);
  void AppendT2Data_MinBase(const CVeskCommodity* commodity);
  int CheckIsT1RealtimeRepeat(const CVeskCommodity* commodity) const;
  static int GetMonthFirstDay(int year, uint8_t month);
  static int GetMonthDays(int year, uint8_t month);
  static int GetWeekNo(int year, uint8_t month, uint8_t day);
  // The merges report the lowest record they rewrite (appending rewrites nothing); MergeData
  // turns a rewrite below the newest record into a new settled serial.
  void NoteRecordRewritten(size_t index) { m_nFirstRewritten = index < m_nFirstRewritten ? index : m_nFirstRewritten; }
  // Replaces the records by `rebuilt`, whose first `kept` records are the current ones, noting
  // the first record that differs.
  void SwapInRebuilt(std::deque<_StTa>& rebuilt, size_t kept);
  void NoteSettledRecordsChanged();

  std::deque<_StTa> m_dqHistoryData;
  uint32_t m_nHistoryCount = 0;
  uint32_t m_nRealTimeCount = 0;
  uint8_t m_byLastUpdateSecond = 99;
  int32_t m_nRealTimeDate = 0;
  int32_t m_nHistoryDate = 0;
  int64_t m_nLastHistoryVolume = 0;
  uint64_t m_nSettledSerial = 0;
  size_t m_nFirstRewritten = SIZE_MAX;
};
