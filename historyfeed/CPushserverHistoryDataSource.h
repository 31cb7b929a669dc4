// The history source of the system: fetches the history of every registered (commodity, type)
// from the technical-analysis query server through the feed's query engine, decodes each answer
// into the pair's store, keeps today's bars of the bar periods current from the data library's
// live triggers, and tells the registered windows. UI thread only (the engine's workers touch
// only their own requests); created by the manager from the "PushServer" address, finalised and
// deleted by it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CBaseHistoryDataSource.h"
#include "HistoryRecords.h"
#include "TodayBars.h"
#include "platform/CString.h"

class CPSCAsyncTAQueryData;
class CTAHistoryDataMemory;
class CVeskCommodity;

class CPushserverHistoryDataSource : public CBaseHistoryDataSource {
  DECLARE_DYNCREATE(CPushserverHistoryDataSource)

 public:
  // Hidden sink of the query answers, the data triggers and the retry timer; owned by the
  // source, made in Initialize and destroyed in Finalize.
  class CNotifyWnd : public CWnd {
   public:
    explicit CNotifyWnd(CPushserverHistoryDataSource* owner) : m_pOwner(owner) {}
    ~CNotifyWnd() override;
    virtual BOOL Create();
    using CWnd::Create;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CPushserverHistoryDataSource* m_pOwner;
  };

  struct SFuturesInfo {
    long basis = 0;
    long openInterest = 0;
  };

  CPushserverHistoryDataSource();
  ~CPushserverHistoryDataSource() override;

  int Initialize(const char* url) override;
  void Finalize() override;
  void NotifyClearINTData(unsigned long exchange) override;
  void NotifyClearData() override;
  void RequestHistory(uint32_t commodity, EStdHistory type) override;
  void CancelRequest(uint32_t commodity, EStdHistory type) override;
  void NotifyWindows(uint32_t commodity, EStdHistory type) override;

  void SubmitHistoryQuery(EStdHistory period, uint32_t commodity);
  int OnQueryAnswer(CPSCAsyncTAQueryData* query, EStdHistory period);
  int DeliverBars(uint32_t commodity, const _StTa* bars, long count, EStdHistory period, EnMergeType merge,
                  const sRealTimeInfo* summary);
  int DeliverStatRows(uint32_t commodity, const _MarSt* rows, long count, EStdHistory period, int rowKind);
  int DeliverDividends(uint32_t commodity, const _Divids* events, long count, EStdHistory period);

  void RegisterRealTime(EStdHistory period, uint32_t commodity);
  void UnregisterRealTime(EStdHistory period, uint32_t commodity);
  LRESULT OnDataTrigger(uint32_t commodity, LPARAM lParam);

  HWND GetNotifyHwnd() const;
  const CString& GetHost() const { return m_strHost; }
  int GetPort() const { return m_nPort; }
  // Stores given up by the daily clear; freed with the source.
  size_t GetAbandonedStoreCount() const { return m_abandonedStores.size(); }

 protected:
  // Live bars (PushserverRealTimeBars.cpp).
  struct STickLists {
    std::vector<LONG> times;
    std::vector<int32_t> prices;
    std::vector<int64_t> volumes;
  };
  int ForwardToAfterHoursTwin(uint32_t commodity, int group, uint32_t mask);
  void OnPassiveData(bool present, int32_t refPrice, int32_t openPrice, uint32_t mask, uint32_t commodity);
  void OnPriceVolumeData(bool present, int32_t trade, int64_t volume, int32_t high, int32_t low, int64_t value,
                         uint32_t mask, uint32_t commodity);
  void OnFuturesData(bool present, int32_t basis, int32_t openInterest, uint32_t mask, uint32_t commodity,
                     bool touchSummary);
  // Reads the commodity's whole tick list (under the record's lock); false when there is no record.
  bool ReadTickList(uint32_t commodity);
  void OnTickList(uint32_t mask, uint32_t commodity, uint32_t target);
  sRealTimeInfo UpdateRealTimeInfo(uint32_t commodity, bool tradeValid, int32_t trade, int64_t volume,
                                   bool highValid, int32_t high, bool lowValid, int32_t low, int64_t value);
  void UpdateOpenAndReference(uint32_t commodity, int32_t refPrice, int32_t openPrice);
  void AppendTodayBar(const CVeskCommodity* c, uint32_t mask, uint32_t receiver, bool dayPeriodsOnly,
                      const sRealTimeInfo& summary);
  int ApplyTwinRealTimeInfo(uint32_t commodity, CBaseDataMemory* store);
  void NotifyRealTimeInfo(uint32_t commodity);
  bool IsTwinNoLongerNeeded(uint32_t twin, uint32_t commodity) const;
  const sRealTimeInfo* FindSummary(uint32_t commodity) const;

  void SubmitOneQuery(EStdHistory period, uint32_t commodity);

  std::unique_ptr<CNotifyWnd> m_pNotifyWnd;
  std::map<uint32_t, long> m_mapRefPrice;
  std::map<uint32_t, sRealTimeInfo> m_mapRealTimeInfo;
  std::map<uint32_t, SFuturesInfo> m_mapFuturesInfo;
  std::map<uint32_t, uint32_t> m_mapAfterHoursTwin;
  CString m_strHost;
  CString m_strUser;
  CString m_strPassword;
  int m_nPort = 0;
  bool m_bOwnsEngine = false;

  std::map<uint32_t, STickLists> m_tickLists;
  std::map<std::pair<uint32_t, EStdHistory>, CTodayBarBuilder> m_todayBuilders;
  std::vector<std::unique_ptr<CBaseDataMemory>> m_abandonedStores;
};
