// links: VeskDataLib
// The road of one update to the screen: WM_VESK_DATA_ARRIVED handled by the fan-out, which
// sends WM_VESK_DATA_TRIGGER to 1, 10 and 100 registered windows, each reading the record as a
// display does (GetCommodityGroupData_, pin, lock, read, release); and that read cycle alone.
// Reference: the same number of plain SendMessage calls to windows that do nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Wnd.h"

using namespace VeskDataGroup;

namespace {

// The quote-server side does nothing here: the updates are made by the benchmark.
class CQuietHandler : public IVeskDataHandler {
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
  int AddSubscribe(uint32_t, EDataGroupType) override { return 1; }
  int CancelSubscribe(uint32_t, EDataGroupType) override { return 1; }
  int AddSubscribeEx(uint32_t, EDataGroupType, int) override { return 1; }
  int CancelSubscribeEx(uint32_t, EDataGroupType, int) override { return 1; }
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
};

// A display: reads the trade price of the record it is told about.
class CDisplayWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_DATA_TRIGGER) {
      CBaseData* record = VeskDataLib::GetCommodityGroupData_(static_cast<uint32_t>(wParam),
                                                              static_cast<EDataGroupType>(DataTriggerGroup(lParam)));
      if (record) {
        record->IncRefCount();
        record->Lock();
        sum += static_cast<CCommonPriceVolumeData*>(record)->TradePrice;
        record->Unlock();
        record->DecRefCount();
      }
      return 0;
    }
    if (message == WM_USER) return 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int64_t sum = 0;
};

struct SLibrary {
  SLibrary() {
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory([]() -> IVeskDataHandler* { return new CQuietHandler(); });
    VeskDataLib::InitializeMDLib();
    VeskDataLib::StartMDLib();
    CVeskCommodity* stock = nullptr;
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), "2330", "2330",
                                                              "2330", "", 2, &stock);
    id = stock->GetCommodityID();
    notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  }
  ~SLibrary() {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
  }
  uint32_t id = 0;
  HWND notify = nullptr;
};

std::vector<std::unique_ptr<CDisplayWnd>> MakeWindows(int count) {
  std::vector<std::unique_ptr<CDisplayWnd>> windows;
  for (int i = 0; i < count; ++i) {
    windows.push_back(std::make_unique<CDisplayWnd>());
    windows.back()->CreateEx(0, AfxRegisterWndClass(0), "display", 0, 0, 0, 0, 0, nullptr, nullptr);
  }
  return windows;
}

void BM_FanOutOneUpdate(benchmark::State& state) {
  SLibrary lib;
  auto windows = MakeWindows(static_cast<int>(state.range(0)));
  for (auto& w : windows) VeskDataLib::RegisterTrigger(w->GetSafeHwnd(), lib.id, eCommonPriceVolumeData);
  const LPARAM param = MakeDataTriggerParam(eCommonPriceVolumeData, 0x5);
  for (auto _ : state) ::SendMessage(lib.notify, WM_VESK_DATA_ARRIVED, lib.id, param);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["windows"] = static_cast<double>(state.range(0));
  for (auto& w : windows) {
    VeskDataLib::UnregisterTrigger(w->GetSafeHwnd(), lib.id, eCommonPriceVolumeData);
    w->DestroyWindow();
  }
}
BENCHMARK(BM_FanOutOneUpdate)->Arg(1)->Arg(10)->Arg(100);

// Reference: plain sends to the same number of windows, no lookup and no record.
void BM_ReferencePlainSends(benchmark::State& state) {
  auto windows = MakeWindows(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (auto& w : windows) ::SendMessage(w->GetSafeHwnd(), WM_USER, 0, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (auto& w : windows) w->DestroyWindow();
}
BENCHMARK(BM_ReferencePlainSends)->Arg(1)->Arg(10)->Arg(100);

void BM_GroupDataReadCycle(benchmark::State& state) {
  SLibrary lib;
  auto windows = MakeWindows(1);
  VeskDataLib::RegisterTrigger(windows[0]->GetSafeHwnd(), lib.id, eCommonPriceVolumeData);
  int64_t sum = 0;
  for (auto _ : state) {
    CBaseData* record = VeskDataLib::GetCommodityGroupData_(lib.id, eCommonPriceVolumeData);
    record->IncRefCount();
    record->Lock();
    sum += static_cast<CCommonPriceVolumeData*>(record)->TradePrice;
    record->Unlock();
    record->DecRefCount();
  }
  benchmark::DoNotOptimize(sum);
  VeskDataLib::UnregisterTrigger(windows[0]->GetSafeHwnd(), lib.id, eCommonPriceVolumeData);
  windows[0]->DestroyWindow();
}
BENCHMARK(BM_GroupDataReadCycle);

}  // namespace

BENCHMARK_MAIN();
