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
#include "QuoteBenchSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Wnd.h"
#include "QuietDataHandler.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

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
    StartQuietDataLib();
    id = QuoteBench::AddListedStock(1, "2330")->GetCommodityID();
    notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  }
  ~SLibrary() {
    StopQuietDataLib();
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
