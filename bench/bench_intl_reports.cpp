// links: KorvixDataCtrl VeskFieldsLib VeskDataLib VeskLib VeskUtilityLib
// The international index report's update path: 1,000 updates spread over 60 international
// indices on a two-block page with the hint on (each update queued for its hint and its item
// redrawn and painted), beside the list base of the reports repainting the same item with the
// same columns for the same updates.
#include <benchmark/benchmark.h>

#include <vector>

#include "CKorvixINTReport.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskFieldFactory.h"
#include "CVeskUIObjectSingletonPool.h"
#include "QuietDataHandler.h"
#include "QuoteBenchSupport.h"
#include "QuoteReportBench.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldsClass.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

namespace {

constexpr int kIntlBenchIndices = 60;
constexpr int kIntlBenchUpdates = 1000;

struct SIntlBenchMarket : QuoteBench::SReportMarket {
  SIntlBenchMarket() {
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    for (int i = 0; i < kIntlBenchIndices; ++i) {
      CString symbol;
      symbol.Format("IDX%02d", i);
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(eMarketINT, eMarketINT | ((i + 1) << 16), symbol, symbol, symbol, "", 2, &c);
      ids.push_back(c->GetCommodityID());
      Trade(ids.back(), 1000000 + 100 * i);
    }
    MakeHost(1000);
  }
  static void Trade(uint32_t id, int32_t price) {
    auto* record = QuoteBench::PriceVolumeRecord(id);
    record->TradePrice = price;
    record->DiffPrice = price % 997 - 400;
    record->PriceStatus = 2;
  }
  std::vector<UINT> ids;
};

// The list base with the report's two-block columns, cells straight from the field objects.
class BenchIntPlainList : public CKorvixListCtrl {
 public:
  ~BenchIntPlainList() override {
    for (CVeskFieldsClass* object : objects) CVeskFieldFactory::DestroyFieldClass(object);
  }
  void Columns(const std::vector<uint32_t>& fields) {
    const size_t perBlock = fields.size() / 2;
    SetDMLayout(2, static_cast<uint16_t>(perBlock));
    for (size_t i = 0; i < fields.size(); ++i) {
      objects.push_back(CVeskFieldFactory::CreateFieldClass(fields[i]));
      objects.back()->SetFieldWidth(9);
      if (i < perBlock) SetDMInitFieldWidth(static_cast<uint16_t>(i), 9);
      InsertColumn(static_cast<int>(i), objects.back()->GetColumnName(), LVCFMT_CENTER, 90);
    }
  }
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override {
    if (item < rows.size() && field < objects.size()) objects[field]->GetFieldIndirect(rows[item], &cell);
  }
  std::vector<CVeskFieldsClass*> objects;
  std::vector<UINT> rows;
};

void BM_IntlReportHintedUpdates(benchmark::State& state) {
  SIntlBenchMarket market;
  CKorvixINTReport report;
  report.Create(CRect(0, 0, 960, 1300), &market.host, 1);
  report.SetDisplyStyle(CKorvixINTReport::eStyle0);
  report.SetDisplayType(CKorvixINTReportBase::eDisplay1, eMarketINT);
  report.SetCommodityByList(market.ids);
  report.EnableUpdateHint(TRUE);
  Platform::PumpUntilIdle();
  if (report.GetItemsPerPage() < kIntlBenchIndices) state.SkipWithError("the page holds fewer than 60 indices");
  const LPARAM trigger = MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData,
                                              VeskDataGroup::OrderToMask(2) | VeskDataGroup::OrderToMask(5));
  int n = 0;
  for (auto _ : state) {
    for (int u = 0; u < kIntlBenchUpdates; ++u, ++n) {
      const UINT id = market.ids[static_cast<size_t>(n * 7 % kIntlBenchIndices)];
      SIntlBenchMarket::Trade(id, 1000000 + n % 500);
      report.SendMessage(WM_VESK_DATA_TRIGGER, id, trigger);
      report.UpdateWindow();
    }
  }
  state.SetItemsProcessed(state.iterations() * kIntlBenchUpdates);
  report.DestroyWindow();
}
BENCHMARK(BM_IntlReportHintedUpdates)->Unit(benchmark::kMillisecond);

void BM_IntlListBaseRepaintSameItems(benchmark::State& state) {
  SIntlBenchMarket market;
  CKorvixINTReport columns;  // only to take the report's columns for the type
  columns.Create(CRect(0, 0, 10, 10), &market.host, 3);
  columns.SetDisplayType(CKorvixINTReportBase::eDisplay1, eMarketINT);
  const std::vector<uint32_t> fields = columns.GetColumnFields();
  columns.DestroyWindow();
  BenchIntPlainList list;
  list.Create(CRect(0, 0, 960, 1300), &market.host, 2);
  list.Columns(fields);
  list.rows = market.ids;
  list.SetDMItemCount(kIntlBenchIndices);
  list.MoveToFirstPage();
  Platform::PumpUntilIdle();
  if (list.GetItemsPerPage() < kIntlBenchIndices) state.SkipWithError("the page holds fewer than 60 indices");
  int n = 0;
  for (auto _ : state) {
    for (int u = 0; u < kIntlBenchUpdates; ++u, ++n) {
      const int item = n * 7 % kIntlBenchIndices;
      SIntlBenchMarket::Trade(market.ids[static_cast<size_t>(item)], 1000000 + n % 500);
      list.RedrawDMItems(item);
      list.UpdateWindow();
    }
  }
  state.SetItemsProcessed(state.iterations() * kIntlBenchUpdates);
  list.DestroyWindow();
}
BENCHMARK(BM_IntlListBaseRepaintSameItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
