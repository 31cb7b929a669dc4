// links: KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskUtilityLib
// The warrant report's hot path: one trade on an underlying with 40 of its warrants on the page
// (the trigger passes the report's gates and the whole page is repainted with the same columns as
// the warrant list), beside the warrant list of the field library repainting the same 40 rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "CCommodityProperty.h"
#include "CKorvixWarrantReport.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskWTReport.h"
#include "QuietDataHandler.h"
#include "QuoteBenchSupport.h"
#include "QuoteReportBench.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

namespace {

constexpr int kWarrantBenchRows = 40;

struct SWarrantBenchMarket : QuoteBench::SReportMarket {
  SWarrantBenchMarket() {
    uint32_t serial = 0;
    auto add = [&](const char* symbol) { return QuoteBench::AddListedStock(++serial, symbol); };
    CVeskCommodity* target = add("2330");
    targetId = target->GetCommodityID();
    Trade(targetId, 50000);
    for (int i = 0; i < kWarrantBenchRows; ++i) {
      CString symbol;
      symbol.Format("03%04d", i);
      CVeskCommodity* w = add(symbol);
      w->SetProperty(eCPStockType, LONG(9));
      w->SetProperty(eCPTargetSymbol, "2330");
      w->SetProperty(eCPWarrantStrikePrice, LONG(45000 + 250 * i));
      w->SetProperty(eCPExchangeRatio, LONG(100));
      w->SetProperty(eCPDayRemain, LONG(30 + i));
      Trade(w->GetCommodityID(), 100 + 5 * i);
      warrants.push_back(w->GetCommodityID());
    }
    MakeHost(1200);
  }
  static void Trade(uint32_t id, int32_t price) {
    auto* record = QuoteBench::PriceVolumeRecord(id);
    record->TradePrice = price;
    record->PriceStatus = 2;
  }
  uint32_t targetId = 0;
  std::vector<UINT> warrants;
};

void BM_WarrantReportUnderlyingTrade(benchmark::State& state) {
  SWarrantBenchMarket market;
  CVeskWTReport columns;
  columns.Create(CRect(0, 0, 10, 10), &market.host, 2);
  columns.Initialize();
  const std::vector<uint32_t> fields = columns.GetColumnFields();
  CKorvixWarrantQuotaReportT report;
  report.Create(CRect(0, 0, 1100, 1300), &market.host, 1);
  std::vector<uint32_t> floating(fields.begin() + 1, fields.end());
  report.SetDefaultField({fields.front()}, floating, {15}, std::vector<int>(floating.size(), 6), 0);
  report.ReArrangeReportFields();
  report.SetCommodityByList(market.warrants);
  report.SortListdata(VeskFieldId::PriceVolume::TradePrice, CKorvixQuotaReport::eSortDescending, 0xFFFFFFFF);
  Platform::PumpUntilIdle();
  if (report.GetItemsPerPage() < kWarrantBenchRows) state.SkipWithError("the page holds fewer than 40 rows");
  int i = 0;
  for (auto _ : state) {
    SWarrantBenchMarket::Trade(market.targetId, 50000 + (++i % 20) * 50);
    report.SendMessage(WM_VESK_DATA_TRIGGER, market.targetId,
                       MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2)));
    report.UpdateWindow();
  }
  state.SetItemsProcessed(state.iterations() * kWarrantBenchRows);
  report.DestroyWindow();
  columns.DestroyWindow();
}
BENCHMARK(BM_WarrantReportUnderlyingTrade)->Unit(benchmark::kMicrosecond);

void BM_WarrantListRepaintSameRows(benchmark::State& state) {
  SWarrantBenchMarket market;
  CVeskWTReport list;
  list.Create(CRect(0, 0, 1100, 1300), &market.host, 2);
  list.Initialize();
  list.SetCommodityList(std::vector<unsigned>(market.warrants.begin(), market.warrants.end()));
  Platform::PumpUntilIdle();
  if (list.GetCountPerPage() < kWarrantBenchRows) state.SkipWithError("the list shows fewer than 40 rows");
  int i = 0;
  for (auto _ : state) {
    SWarrantBenchMarket::Trade(market.targetId, 50000 + (++i % 20) * 50);
    list.RedrawList();
    list.UpdateWindow();
  }
  state.SetItemsProcessed(state.iterations() * kWarrantBenchRows);
  list.DestroyWindow();
}
BENCHMARK(BM_WarrantListRepaintSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
