// What the data library asks of its quote-server data handler: the life-cycle steps, the
// subscriptions behind the triggers, the market profiles and the connection counters. The
// quote-server side implements it; the library owns the one instance it makes through the
// installed factory (see SetMDLibDataHandlerFactory). Called on the UI thread.
#pragma once

#include <cstdint>

#include "AlarmRecords.h"
#include "BaseData.h"
#include "CCommodityProperty.h"
#include "QuoteServerLink.h"
#include "platform/WinTypes.h"

class IVeskDataHandler {
 public:
  virtual ~IVeskDataHandler() = default;

  // Life cycle, in the order the library calls them; 1 on success, 0 having set the last error.
  virtual int Initialize() = 0;
  virtual int Finalize() = 0;
  // reloadKind: 0 at start and after the daily clear, 1 after a lost connection.
  virtual int LoadData(int reloadKind) = 0;
  virtual void FreeData() = 0;
  virtual int Start() = 0;
  virtual int Stop() = 0;
  virtual int ImplInitializeStockData() = 0;

  // Connection.
  virtual int NotifyConnectionLost() = 0;
  virtual int ReGetMarketINTData(int value) = 0;
  virtual int ReGetMarketData(int market, int extra) = 0;
  // Packed time of the last push; 0 or negative before the first.
  virtual LONG GetPushTime() = 0;
  virtual uint64_t GetNetworkFlowReceiveInBytes() = 0;
  virtual uint64_t GetNetworkFlowSendInBytes() = 0;
  virtual int IsPushConnected() = 0;
  // Handlers without a login at the quote server keep the default.
  virtual EQuoteLoginState GetQuoteLoginState() const { return EQuoteLoginState::eNotSent; }

  // Subscriptions at the quote server.
  virtual int AddSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) = 0;
  virtual int CancelSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) = 0;
  // Groups 19 and 20 with the caller's selector.
  virtual int AddSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) = 0;
  virtual int CancelSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) = 0;
  virtual int AddMsgTypeSubscribe(int kind, int type) = 0;
  virtual int CancelMsgTypeSubscribe(int kind, int type) = 0;
  virtual void SetCommodityProperty(uint32_t commodityId, LONG value, ECommodityProperty property) = 0;

  // Market and international profiles; results handed back unchanged.
  virtual BOOL QueryMarketProfile(int marketType, int item, LONG* value) = 0;
  virtual BOOL QueryMarketNonTradeTime(int market, int* start, int* end) = 0;
  virtual BOOL QueryINTProfile(uint32_t commodityId, int item, int* value) = 0;
  virtual BOOL QueryINTNonTradeTime(uint32_t commodityId, int* start, int* end) = 0;
  virtual BOOL QueryINTTradeDay(int value, WORD* year, BYTE* month, BYTE* day) = 0;
  virtual int SendQueryINTDataInfoToPSC(int value) = 0;
  virtual uint32_t GetINTCommodityIdByExchID(int exchange, int item) = 0;
  virtual uint32_t QueryCommodityIDByMarketAndSysId(int market, int systemNumber) = 0;

  // Price alerts, kept by the alert service behind the handler; results handed back unchanged.
  virtual int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) = 0;
  virtual int RemoveAlarmGroup(int32_t groupIndex) = 0;
  virtual int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) = 0;
  // The complete new set of alerts.
  virtual int UpdateAlarmCommodityID(SAlarmCommodityMap alarms) = 0;
  virtual int RemoveAlarmCommodityID(int32_t alarmIndex) = 0;
  virtual int RegisterAlarmTriggerNotify(HWND window) = 0;
  virtual int UnregisterAlarmTriggerNotify(HWND window) = 0;
  virtual int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) = 0;
  virtual int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) = 0;
  virtual int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) = 0;
  virtual int AlarmStockMediaChange() = 0;
  // A free group index, resp. alert index, in 0..9999.
  virtual int GenerateAlarmGroupIndex() = 0;
  virtual int GenerateAlarmIndex() = 0;
  virtual int SaveAlarmToFile() = 0;

  // The queries and subscriptions behind the stream registrations, sent right after a window
  // registered (the registration stands whatever the send gives). Handlers that serve no streams
  // keep the defaults, which send nothing.
  virtual void SendNewsContentQuery(int /*kind*/, int /*number*/) {}
  virtual void SendMarDataQuery(uint32_t /*commodityId*/) {}
  virtual void SendStockAnalysisQuery(uint32_t /*commodityId*/) {}
  virtual void SendPublicNewsQuery(int /*number*/) {}
  virtual void SendREGBrokerQuery(uint32_t /*commodityId*/) {}
  virtual void SendF9DataQuery(int /*marketType*/, int /*item*/, int /*range*/) {}
  virtual void SendRegionPriceQuery(const char* /*key*/) {}
  virtual void SendPriceDataAfterClearQuery(uint32_t /*commodityId*/) {}
  virtual void SendBrokerInvestItemQuery(const char* /*key*/) {}
  virtual void SendInvestReportQuery(int /*a*/, int /*b*/, int /*c*/, const char* /*text*/) {}
  virtual void SubscribeTaipeiExchangeTick() {}
  virtual void SubscribeTaipeiExchange() {}
  // The side-session streams: a window joined (added) or left a key of the stream registry. The
  // first window of a key subscribes or queries, the last one leaving cancels. 0 when a window
  // that joined cannot be served (the session does not connect): it is not kept.
  virtual int StockNewsWindowChanged(uint32_t /*commodityId*/, bool /*added*/) { return 1; }
  virtual int StockNewsContentWindowChanged(const char* /*key*/, bool /*added*/) { return 1; }
  // How many news items older than today a stock-news window wants (the first count it gives stays).
  virtual void SetStockNewsWindowCount(HWND /*window*/, int /*count*/) {}
  // A window asks for a warrant's exercise information or a stock's related warrants: the warrant
  // session connects when needed and sends the query. 0 when it cannot (no session, no connection).
  virtual int WarrantQueryRegistered(uint32_t /*commodityId*/, bool /*group*/) { return 0; }

  // Sends the host's usage report to the quote server.
  virtual void SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e,
                               const char* f) = 0;
};

// Makes the data handler of handler type 1. Installed by the quote-server side (tests install
// their own); without one no data handler can be made and InitializeMDLib fails.
typedef IVeskDataHandler* (*PFN_CREATE_DATA_HANDLER)();
void SetMDLibDataHandlerFactory(PFN_CREATE_DATA_HANDLER factory);
