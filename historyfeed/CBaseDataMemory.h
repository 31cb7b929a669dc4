// The base of the history feed's memory stores: one store per (commodity, history type), made
// by the history source when the first window registers the pair, filled by it from server
// replies and live data, and handed to the windows in WM_HISTORY_DATA_IN. It holds what every
// store shares: the commodity, the kind, readiness, the real-time summaries and the regular-hours
// twin's bars per period. UI thread only; owned by the source, destroyed when the last window goes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "HistoryPeriods.h"
#include "HistoryRecords.h"
#include "platform/Wnd.h"

class CBaseHistoryDataSource;

class CBaseDataMemory : public CObject {
  DECLARE_DYNAMIC(CBaseDataMemory)

 public:
  CBaseDataMemory();
  ~CBaseDataMemory() override;
  // Stores alive in the process (for leak checks).
  static long GetLiveCount();

  virtual void InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType type, long param);
  virtual void InsertDataToStack3Legal(const unsigned char* data, unsigned count, EnMergeType type);
  virtual unsigned GetDataCount() const = 0;
  virtual int IsDataAlreadyPrepared() const = 0;
  virtual void ClearContainer();

  int SetCommodityKey(uint32_t key) {
    m_nCommodityKey = key;
    return 1;
  }
  uint32_t GetCommodityKey() const { return m_nCommodityKey; }
  EStdHistory GetRegisterType() const { return m_eRegisterType; }
  int GetHistoryType() const { return m_nHistoryType; }
  void SetHistoryType(int type) { m_nHistoryType = type; }
  int GetHistoryDataReady() const { return m_bHistoryDataReady; }
  void SetHistoryDataReady(int ready) { m_bHistoryDataReady = ready; }
  // Leading records that live merging treats as settled; the source sets it before a delivery.
  int GetBaseKCount() const { return m_nBaseKCount; }
  void SetBaseKCount(int count) { m_nBaseKCount = count; }
  int GetHistoryKCount() const { return m_nHistoryKCount; }
  const _StTa& GetLastHistoryK() const { return m_stLastHistoryK; }
  sRealTimeInfo GetRealTimeInfo() const { return m_sRealTimeInfo; }
  void SetRealTimeInfo(sRealTimeInfo info) { m_sRealTimeInfo = info; }
  sRealTimeInfo GetT1RealTimeInfo() const { return m_sT1RealTimeInfo; }
  void SetT1RealTimeInfo(sRealTimeInfo info) { m_sT1RealTimeInfo = info; }
  void SetHistoryKCount(std::vector<_StTa> bars);
  // Files the regular-hours twin's bars of the current day under a period.
  void SetPeriod2TickMAP(EStdHistory period, std::vector<_StTa> bars);
  const std::map<EStdHistory, std::vector<_StTa>>& GetPeriod2TickMAP() const { return m_mapPeriod2Tick; }

 protected:
  friend class CBaseHistoryDataSource;
  void SetRegisterType(EStdHistory type) { m_eRegisterType = type; }

  uint32_t m_nCommodityKey = HistoryRecord::kNoCommodity;
  EStdHistory m_eRegisterType = StdHistoryNone;
  int m_bHistoryDataReady = 0;
  int m_nBaseKCount = 0;
  int m_nHistoryKCount = 0;
  sRealTimeInfo m_sRealTimeInfo = HistoryRecord::MakeRealTimeInfo();
  sRealTimeInfo m_sT1RealTimeInfo = HistoryRecord::MakeRealTimeInfo();
  std::map<EStdHistory, std::vector<_StTa>> m_mapPeriod2Tick;
  int m_nHistoryType = 0;
  _StTa m_stLastHistoryK{};
};
