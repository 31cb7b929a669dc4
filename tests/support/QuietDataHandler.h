// A data handler that does nothing, for the benchmarks and fuzz targets that drive the data
// library's records themselves: the library starts over it and nothing reaches a quote server.
#pragma once

#include "IVeskDataHandler.h"

class CQuietDataHandler : public IVeskDataHandler {
 public:
  int Initialize() override { return 1; }
  int Finalize() override { return 1; }
  int LoadData(int) override { return 1; }
  void FreeData() override {}
  int Start() override { return 1; }
  int Stop() override { return 1; }
  int ImplInitializeStockData() override { return 1; }
  int NotifyConnectionLost() override { return 1; }
  int ReGetMarketINTData(int) override { return 1; }
  int ReGetMarketData(int, int) override { return 1; }
  LONG GetPushTime() override { return -1; }
  uint64_t GetNetworkFlowReceiveInBytes() override { return 0; }
  uint64_t GetNetworkFlowSendInBytes() override { return 0; }
  int IsPushConnected() override { return 0; }
  int AddSubscribe(uint32_t, VeskDataGroup::EDataGroupType) override { return 1; }
  int CancelSubscribe(uint32_t, VeskDataGroup::EDataGroupType) override { return 1; }
  int AddSubscribeEx(uint32_t, VeskDataGroup::EDataGroupType, int) override { return 1; }
  int CancelSubscribeEx(uint32_t, VeskDataGroup::EDataGroupType, int) override { return 1; }
  int AddMsgTypeSubscribe(int, int) override { return 1; }
  int CancelMsgTypeSubscribe(int, int) override { return 1; }
  void SetCommodityProperty(uint32_t, LONG, ECommodityProperty) override {}
  BOOL QueryMarketProfile(int, int, LONG*) override { return FALSE; }
  BOOL QueryMarketNonTradeTime(int, int*, int*) override { return FALSE; }
  BOOL QueryINTProfile(uint32_t, int, int*) override { return FALSE; }
  BOOL QueryINTNonTradeTime(uint32_t, int*, int*) override { return FALSE; }
  BOOL QueryINTTradeDay(int, WORD*, BYTE*, BYTE*) override { return FALSE; }
  int SendQueryINTDataInfoToPSC(int) override { return 0; }
  uint32_t GetINTCommodityIdByExchID(int, int) override { return 0xFFFFFFFFu; }
  uint32_t QueryCommodityIDByMarketAndSysId(int, int) override { return 0xFFFFFFFFu; }
  int AddAlarmGroup(int32_t, const SAlarmGroupInfo&) override { return 1; }
  int RemoveAlarmGroup(int32_t) override { return 1; }
  int AddAlarmCommodityID(int32_t, const SAlarmCommodityInfo&) override { return 1; }
  int UpdateAlarmCommodityID(SAlarmCommodityMap) override { return 1; }
  int RemoveAlarmCommodityID(int32_t) override { return 1; }
  int RegisterAlarmTriggerNotify(HWND) override { return 1; }
  int UnregisterAlarmTriggerNotify(HWND) override { return 1; }
  int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) override {
    groups.clear();
    order.clear();
    return 1;
  }
  int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) override {
    alarms.clear();
    return 1;
  }
  int GetRegisterAlarmInfo(int32_t, SAlarmCommodityInfo&) override { return 0; }
  int AlarmStockMediaChange() override { return 1; }
  int GenerateAlarmGroupIndex() override { return 0; }
  int GenerateAlarmIndex() override { return 0; }
  int SaveAlarmToFile() override { return 0; }
  void SendWriteAPInfo(const char*, int32_t, int32_t, const char*, const char*, const char*) override {}
  // A warrant query is taken (and answered by nobody).
  int WarrantQueryRegistered(uint32_t, bool) override { return 1; }
};
