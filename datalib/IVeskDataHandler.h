// What the data library asks of its quote-server data handler: the life-cycle steps, the
// subscriptions behind the triggers, the market profiles and the connection counters. The
// quote-server side implements it; the library owns the one instance it makes through the
// installed factory (see SetMDLibDataHandlerFactory). Called on the UI thread.
#pragma once

#include <cstdint>

#include "BaseData.h"
#include "CCommodityProperty.h"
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
};

// Makes the data handler of handler type 1. Installed by the quote-server side (tests install
// their own); without one no data handler can be made and InitializeMDLib fails.
typedef IVeskDataHandler* (*PFN_CREATE_DATA_HANDLER)();
void SetMDLibDataHandlerFactory(PFN_CREATE_DATA_HANDLER factory);
