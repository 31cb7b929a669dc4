// links: KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskUtilityLib
// The quote displays' hot paths: (1) one best-five update and the five-level display's paint
// (both sides rebuilt, header and level grids into the off-screen context, 400 x 200), beside
// the best-five report repainting the same ten levels; (2) the daily price table's re-sum of a
// 50,000-tick day over 300 prices, beside the price-volume map built from the same record;
// (3) 5,000 trades spread over 1,800 stocks watched by the large-trade board, beside the same
// triggers sent to a window that only returns (paints per burst are counted).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchHostWindow.h"
#include "CKorvix5PVData.h"
#include "CKorvixPriceDisplay.h"
#include "CKorvixStockAutoDisplay.h"
#include "CVeskBest5Report.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "QuietDataHandler.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskTickListCore.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

struct SLibrary {
  explicit SLibrary(int stocks) {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    groups->AddMarketGroup(eMarketTSE, "TSE", "TSE");
    for (int i = 0; i < stocks; ++i) {
      CVeskCommodity* stock = nullptr;
      CString symbol;
      symbol.Format("%d", 1000 + i);
      const uint32_t id = eMarketTSE | (static_cast<uint32_t>(i + 1) << 16);
      CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, id, symbol, symbol, symbol, "", 2, &stock);
      groups->GetMarketGroup(eMarketTSE)->Add(id);
      ids.push_back(id);
    }
    notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  }
  ~SLibrary() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  template <class Record>
  Record& Data(uint32_t id) {
    CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    CBaseData* data = c->GetData(Record::sm_tType);
    if (!data) data = c->CreateData(Record::sm_tType);
    return *dynamic_cast<Record*>(data);
  }
  std::vector<uint32_t> ids;
  HWND notify = nullptr;
};

using CHost = CBenchHostWindow<800, 600>;

void FillBook(CBest5AskBidPriceVolumeData& r, int i) {
  int32_t* bids[5] = {&r.BestBidPrice1, &r.BestBidPrice2, &r.BestBidPrice3, &r.BestBidPrice4, &r.BestBidPrice5};
  int32_t* bidVolumes[5] = {&r.BestBidVolume1, &r.BestBidVolume2, &r.BestBidVolume3, &r.BestBidVolume4,
                            &r.BestBidVolume5};
  int32_t* asks[5] = {&r.BestAskPrice1, &r.BestAskPrice2, &r.BestAskPrice3, &r.BestAskPrice4, &r.BestAskPrice5};
  int32_t* askVolumes[5] = {&r.BestAskVolume1, &r.BestAskVolume2, &r.BestAskVolume3, &r.BestAskVolume4,
                            &r.BestAskVolume5};
  for (int k = 0; k < 5; ++k) {
    *bids[k] = 9990 - 10 * k;
    *asks[k] = 10000 + 10 * k;
    *bidVolumes[k] = 100 + (i + k) % 50;
    *askVolumes[k] = 120 + (i * 3 + k) % 70;
  }
}

void BM_FiveLevelUpdateAndPaint(benchmark::State& state) {
  SLibrary lib(1);
  CHost host;
  CKorvix5PVData display;
  display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 1);
  display.SetCommodityID(lib.ids[0]);
  auto& book = lib.Data<CBest5AskBidPriceVolumeData>(lib.ids[0]);
  int i = 0;
  for (auto _ : state) {
    FillBook(book, ++i);
    display.SendMessage(WM_VESK_DATA_TRIGGER, lib.ids[0], MakeDataTriggerParam(eBest5AskBidPriceVolumeData, 0xFFFFFF));
    display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}
BENCHMARK(BM_FiveLevelUpdateAndPaint);

void BM_Best5ReportUpdateAndPaint(benchmark::State& state) {
  SLibrary lib(1);
  CHost host;
  CVeskBest5Report report;
  report.Create(CRect(0, 0, 400, 200), &host, 2);
  report.Initialize();
  CBest5AskBidPriceVolumeData book;
  int i = 0;
  for (auto _ : state) {
    FillBook(book, ++i);
    report.UpdateBest5AskBidPriceVolumeData(&book, 0xFFFFFF);
    report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}
BENCHMARK(BM_Best5ReportUpdateAndPaint);

std::unique_ptr<CCommonAskBidPriceVolumeData> MakeDay(int ticks, int prices) {
  auto day = std::make_unique<CCommonAskBidPriceVolumeData>();
  day->ReserveElements(ticks + 1);
  for (int i = 0; i < ticks; ++i) {
    auto& e = day->Element[i];
    e = CCommonAskBidPriceVolumeData::SElement();
    e.TradePrice = 9000 + 5 * (i * 7919 % prices);
    e.TickVolume = 1 + i % 17;
  }
  day->Size = ticks;
  return day;
}

void BM_DailyTableResum(benchmark::State& state) {
  SLibrary lib(1);
  // Without a window the update is the re-sum and the cells, no paint.
  CKorvixPriceDisplay table;
  const auto day = MakeDay(50000, 300);
  for (auto _ : state) table.UpdateCommonAskBidPriceVolumeData(day.get(), 0xFFFFFF);
  state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_DailyTableResum);

void BM_PriceVolumeMapBuild(benchmark::State& state) {
  const auto day = MakeDay(50000, 300);
  VeskTickList::SPriceVolumeMap map;
  for (auto _ : state) {
    map.Build(*day);
    benchmark::DoNotOptimize(map.volumes.size());
  }
  state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_PriceVolumeMapBuild);

class CBoardCounter : public CKorvixStockAutoDisplay {
 public:
  int paints = 0;

 protected:
  void PaintDisplay(CDC& dc, const CRect& client) override {
    ++paints;
    CKorvixStockAutoDisplay::PaintDisplay(dc, client);
  }
};

class CReturnsWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_DATA_TRIGGER) return 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void PostTrades(SLibrary& lib, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t id = lib.ids[static_cast<size_t>(i * 7) % lib.ids.size()];
    auto& quote = lib.Data<CCommonPriceVolumeData>(id);
    quote.TradePrice = 1000 + i % 50;
    quote.TickVolume = 50 + i % 200;
    ::PostMessage(lib.notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(eCommonPriceVolumeData, (1u << 2) | (1u << 5)));
  }
  Platform::PumpUntilIdle();
}

void BM_LargeTradeBoardBurst(benchmark::State& state) {
  SLibrary lib(1800);
  CHost host;
  CBoardCounter board;
  board.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 320), &host, 3);
  Platform::PumpUntilIdle();
  int bursts = 0;
  const int before = board.paints;
  for (auto _ : state) {
    PostTrades(lib, 5000);
    ++bursts;
  }
  state.counters["paints_per_burst"] = static_cast<double>(board.paints - before) / bursts;
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LargeTradeBoardBurst)->Unit(benchmark::kMillisecond);

void BM_TriggersToAWindowThatOnlyReturns(benchmark::State& state) {
  SLibrary lib(1800);
  CReturnsWnd window;
  window.CreateEx(0, AfxRegisterWndClass(0), "returns", 0, 0, 0, 0, 0, nullptr, nullptr);
  for (uint32_t id : lib.ids) VeskDataLib::RegisterTrigger(window.GetSafeHwnd(), id, eCommonPriceVolumeData);
  for (auto _ : state) PostTrades(lib, 5000);
  state.SetItemsProcessed(state.iterations() * 5000);
  for (uint32_t id : lib.ids) VeskDataLib::UnregisterTrigger(window.GetSafeHwnd(), id, eCommonPriceVolumeData);
  window.DestroyWindow();
}
BENCHMARK(BM_TriggersToAWindowThatOnlyReturns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
