// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The stock change-order report holding 5,000 orders loaded from the report host's answer: one
// pushed trade applied (linear search, filter, stable sort) and the visible page repainted on the
// recording surface (argument 0; argument 1 repaints the report's page alone); beside it, in the same
// run, the list base (CVeskListCtrl) repainting the same page over 5,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "CKorvixChangeOrderRpt.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"
#include "platform/Wnd.h"

namespace {

using namespace OTRBench;

void BM_ChangeOrderReportPushedTrade(benchmark::State& state) {
  StockOrdersReport<CKorvixChangeOrderRpt> run(9000000, [](CKorvixChangeOrderRpt& r) { r.SetSortEnable(1); });
  CKorvixChangeOrderRpt& report = run.report;
  report.SortListdata(12, 2);  // by the remaining quantity, so each trade moves its order
  const CString push("RS0\r\nRS" + StockLine('T', kOrders / 2, 1) + "\r\n");
  if (state.range(0) == 1) {
    for (auto _ : state) report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else {
    for (auto _ : state) KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(push);
  }
  state.counters["orders"] = static_cast<double>(report.GetAllRows().size());
  state.counters["shown"] = static_cast<double>(report.GetCountPerPage());
}
BENCHMARK(BM_ChangeOrderReportPushedTrade)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the list base with the same columns repainting its page over 5,000 rows.
void BM_ReferenceListBasePagePaint(benchmark::State& state) { ReferenceListPagePaint(state, 16, 55, kOrders); }
BENCHMARK(BM_ReferenceListBasePagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
