// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The stock order and trade report holding 5,000 records loaded from the report host's answer: one
// pushed fill through the batching to the repainted page (argument 1), and a burst of ten pushed
// fills with the one batched repaint (argument 10), the batched refresh without a fill (argument 0)
// and the page repainted alone (argument -1); beside it, in the same run, the list base
// (CVeskListCtrl) repainting the same page over 5,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "CKorvixOTRReport.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"
#include "platform/Wnd.h"

namespace {

using namespace OTRBench;

void BM_StockReportPushedFills(benchmark::State& state) {
  StockOrdersReport<CKorvixOTRReport> run(1000, [](CKorvixOTRReport& r) {
    r.SetALL(0, 0, 0, 0);
    r.CreateColumns(0, 0);
  });
  CKorvixOTRReport& report = run.report;
  const CString push("RS0\r\nRS" + StockLine('T', kOrders - 1, 1) + "\r\n");
  const int burst = static_cast<int>(state.range(0));
  if (burst < 0) {
    // The report's page repainted alone.
    for (auto _ : state) report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else {
    for (auto _ : state) {
    for (int i = 0; i < burst; ++i) KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(push);
    // The batching timer's refresh, whether or not the first fill was shown at once.
    report.SendMessage(WM_TIMER, CKorvixOTRReport::kBatchTimer, 0);
    }
  }
  state.counters["records"] = static_cast<double>(report.GetRowCount());
  state.counters["shown"] = static_cast<double>(report.GetCountPerPage());
}
BENCHMARK(BM_StockReportPushedFills)->Arg(-1)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The reference: the list base with the same columns repainting its page over 5,000 rows.
void BM_ReferenceListBasePagePaint(benchmark::State& state) { ReferenceListPagePaint(state, 16, 55, kOrders); }
BENCHMARK(BM_ReferenceListBasePagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
