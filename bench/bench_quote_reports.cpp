// links: KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskUtilityLib
// The quote report's hot paths over 2,000 listed commodities, each beside its reference in the
// same run: (1) 5,000 trade updates spread over the list into a 40-row page with update hints on,
// against the field library's quotation report taking the same updates over the same list; (2) a
// full repaint of a 2-block x 20-row page of 12 columns, against the field library's base report
// repainting 40 rows of the same 12 columns; (3) the timed re-sort of the 2,000 rows by trade price
// and by name, against sorting the same identifiers by the field alone; (4) registering and
// unregistering the 2,000 commodities' four data groups, against the same calls in a loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "CKorvixQuotaReport.h"
#include "CVeskBaseReport.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskQuotationReport.h"
#include "CVeskUIObjectSingletonPool.h"
#include "QuietDataLibSession.h"
#include "QuoteBenchSupport.h"
#include "QuoteReportBench.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

using namespace VeskFieldId;

constexpr int kQuoteBenchCommodities = 2000;
constexpr int kQuoteBenchUpdates = 5000;
constexpr uint32_t kQuoteBenchName = Ungrouped::StockName, kQuoteBenchSymbol = Ungrouped::StockSymbol,
kQuoteBenchPrice = PriceVolume::TradePrice;
// Symbol, then name, trade price, volume, change, change %, bid, ask, high, low, open, reference.
const std::vector<uint32_t> kQuoteBenchFloating = {
    kQuoteBenchName, kQuoteBenchPrice, PriceVolume::TradeVolume, PriceVolume::DiffPrice,
    PriceVolume::DiffPercent, PriceVolume::BidPrice, PriceVolume::AskPrice, PriceVolume::HighPrice,
    PriceVolume::LowPrice, PassivatePriceVolume::OpenPrice, PassivatePriceVolume::RefPrice};

struct SQuoteBenchMarket : QuoteBench::SReportMarket {
  SQuoteBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    for (int i = 0; i < kQuoteBenchCommodities; ++i) {
      char symbol[16], name[16];
      std::snprintf(symbol, sizeof symbol, "%04d", 1000 + i);
      std::snprintf(name, sizeof name, "N%05d", (i * 7919) % 100000);
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(eMarketTSE, eMarketTSE | (uint32_t(i + 1) << 16), symbol, name, symbol, "", 2, &c);
      c->SetProperty(eCPRefPrice, LONG(10000));
      c->SetProperty(eCPCeilingPrice, LONG(11000));
      c->SetProperty(eCPFloorPrice, LONG(9000));
      Trade(c->GetCommodityID(), 9000 + (i * 37) % 2000);
      ids.push_back(c->GetCommodityID());
    }
    MakeHost(1500);
  }
  static void Trade(uint32_t id, int32_t price) {
    auto* record = QuoteBench::PriceVolumeRecord(id);
    record->TradePrice = price;
    record->TickVolume = 1 + price % 50;
    record->PriceStatus = 2;
  }
  // One update of the run: the `n`th commodity of the spread trades and its window hears of it.
  void Update(CWnd& window, int n) const {
    const uint32_t id = ids[static_cast<size_t>((n * 13) % kQuoteBenchCommodities)];
    Trade(id, 9000 + (n * 31) % 2000);
    window.SendMessage(WM_VESK_DATA_TRIGGER, id,
                       MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2)));
  }
  std::vector<UINT> ids;
};

// A field library report, 1300 tall, with the same columns as the quote report over the first
// `rows` commodities.
void QuoteBenchFieldReport(SQuoteBenchMarket& market, CVeskBaseReport& report, UINT id, size_t rows) {
  report.Create(CRect(0, 0, 1450, 1300), &market.host, id);
  std::vector<uint32_t> columns{kQuoteBenchSymbol};
  columns.insert(columns.end(), kQuoteBenchFloating.begin(), kQuoteBenchFloating.end());
  report.SetTotalColumns(columns);
  report.SetColumns({columns[0]}, kQuoteBenchFloating);
  report.SetCommodityGroup(std::vector<unsigned>(market.ids.begin(), market.ids.begin() + rows), FALSE);
}

// The report with the benchmark's columns, `height` tall, in display type `type`.
void QuoteBenchReport(SQuoteBenchMarket& market, CKorvixQuotaReport& report, int height, int type) {
  report.Create(CRect(0, 0, 1450, height), &market.host, 1);
  report.SetDefaultField({kQuoteBenchSymbol}, kQuoteBenchFloating, {6},
                         std::vector<int>(kQuoteBenchFloating.size(), 6), 0);
  report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(type));
  report.ReArrangeReportFields();
  report.SetCommodityByList(market.ids, TRUE);
  Platform::PumpUntilIdle();
}

// The run's updates into `window`, then its one repaint.
void QuoteBenchUpdates(benchmark::State& state, const SQuoteBenchMarket& market, CWnd& window) {
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < kQuoteBenchUpdates; ++i) market.Update(window, n++);
    window.UpdateWindow();
  }
  state.SetItemsProcessed(state.iterations() * kQuoteBenchUpdates);
}

void BM_QuoteReportUpdates(benchmark::State& state) {
  SQuoteBenchMarket market;
  CKorvixQuotaReport report;
  QuoteBenchReport(market, report, 1300, 0);
  report.EnableUpdateHint(TRUE);
  if (report.GetItemsPerPage() < 40) state.SkipWithError("the page holds fewer than 40 rows");
  QuoteBenchUpdates(state, market, report);
  report.DestroyWindow();
}
BENCHMARK(BM_QuoteReportUpdates)->Unit(benchmark::kMillisecond);

void BM_ReferenceQuotationReportUpdates(benchmark::State& state) {
  SQuoteBenchMarket market;
  CVeskQuotationReport report;
  QuoteBenchFieldReport(market, report, 2, market.ids.size());
  report.EnableUpdateHint(TRUE);
  Platform::PumpUntilIdle();
  QuoteBenchUpdates(state, market, report);
  report.DestroyWindow();
}
BENCHMARK(BM_ReferenceQuotationReportUpdates)->Unit(benchmark::kMillisecond);

void BM_QuoteReportTwoBlockRepaint(benchmark::State& state) {
  SQuoteBenchMarket market;
  CKorvixQuotaReport report;
  QuoteBenchReport(market, report, 100, 1);
  // As tall as 20 rows need.
  for (int height = 100; height < 1400 && report.GetRowsPerPage() < 20; height += 4) {
    report.MoveWindow(0, 0, 1450, height);
    Platform::PumpUntilIdle();
  }
  if (report.GetDMPerPageBlockCount() != 2 || report.GetRowsPerPage() != 20)
    state.SkipWithError("the page is not two blocks of 20 rows");
  for (auto _ : state) report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.counters["rows"] = report.GetRowsPerPage();
  state.counters["columns"] = report.GetColumnCount();
  report.DestroyWindow();
}
BENCHMARK(BM_QuoteReportTwoBlockRepaint)->Unit(benchmark::kMicrosecond);

void BM_ReferenceBaseReportRepaint(benchmark::State& state) {
  SQuoteBenchMarket market;
  CVeskBaseReport report;
  QuoteBenchFieldReport(market, report, 3, 40);
  Platform::PumpUntilIdle();
  for (auto _ : state) report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.counters["columns"] = report.GetColumnCount();
  report.DestroyWindow();
}
BENCHMARK(BM_ReferenceBaseReportRepaint)->Unit(benchmark::kMicrosecond);

// Argument: the field, 0 trade price, 1 name.
void BM_QuoteReportTimedResort(benchmark::State& state) {
  SQuoteBenchMarket market;
  CKorvixQuotaReport report;
  QuoteBenchReport(market, report, 1300, 0);
  report.SetIsSortableReport(TRUE);
  report.SortListdata(state.range(0) == 0 ? kQuoteBenchPrice : kQuoteBenchName, CKorvixQuotaReport::eSortDescending,
                      CKorvixQuotaReport::kNoField);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) market.Update(report, n++);  // something to re-sort
    state.ResumeTiming();
    report.SendMessage(WM_TIMER, CKorvixQuotaReport::kResortTimer, 0);
  }
  report.DestroyWindow();
}
BENCHMARK(BM_QuoteReportTimedResort)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSortByFieldAlone(benchmark::State& state) {
  SQuoteBenchMarket market;
  const uint32_t field = state.range(0) == 0 ? kQuoteBenchPrice : kQuoteBenchName;
  std::vector<unsigned> ids(market.ids.begin(), market.ids.end());
  SortCommodityIDsByField(ids, field, FALSE);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The same trades as the report's run; the order sorted last time is sorted again.
    for (int i = 0; i < 50; ++i, ++n)
      SQuoteBenchMarket::Trade(market.ids[static_cast<size_t>((n * 13) % kQuoteBenchCommodities)], 9000 + (n * 31) % 2000);
    state.ResumeTiming();
    SortCommodityIDsByField(ids, field, FALSE);
  }
}
BENCHMARK(BM_ReferenceSortByFieldAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_QuoteReportRegisterAndUnregister(benchmark::State& state) {
  SQuoteBenchMarket market;
  CKorvixQuotaReport report;
  QuoteBenchReport(market, report, 1300, 0);
  report.UnRegisterCommodityData();
  for (auto _ : state) {
    report.RegisterCommodityData(market.ids);
    report.UnRegisterCommodityData();
  }
  state.SetItemsProcessed(state.iterations() * kQuoteBenchCommodities * 4);
  report.DestroyWindow();
}
BENCHMARK(BM_QuoteReportRegisterAndUnregister)->Unit(benchmark::kMillisecond);

void BM_ReferenceRegisterTriggerLoop(benchmark::State& state) {
  SQuoteBenchMarket market;
  static constexpr VeskDataGroup::EDataGroupType kGroups[] = {
      VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
      VeskDataGroup::eOddLotSpecialLotData, VeskDataGroup::eCommodityWarningData};
  const HWND window = market.host.GetSafeHwnd();
  for (auto _ : state) {
    for (UINT id : market.ids)
      for (auto group : kGroups) VeskDataLib::RegisterTrigger(window, id, group);
    for (UINT id : market.ids)
      for (auto group : kGroups) VeskDataLib::UnregisterTrigger(window, id, group);
  }
  state.SetItemsProcessed(state.iterations() * kQuoteBenchCommodities * 4);
}
BENCHMARK(BM_ReferenceRegisterTriggerLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
