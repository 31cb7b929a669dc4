// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The stock order list holding 5,000 orders loaded from the report host's answer: one live trade
// record of an order already listed, re-merged with its group, totals recounted, rows copied and
// the page repainted (argument 1), and the page repainted alone (argument 0); beside it, in the
// same run, the list base (CVeskListCtrl) repainting the same page over 5,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "CKorvixOTRReportOrder.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "VeskFieldsClass.h"
#include "platform/Wnd.h"

namespace {

using namespace OTRBench;

void BM_StockListLiveRecord(benchmark::State& state) {
  Session session;
  CKorvixOTRReportOrder list;
  list.Create(CRect(0, 0, 880, 620), &session.parent, 1);
  list.CreateColumns(0, 0);
  list.UserEnter("123456");
  std::string load = "SO0";
  for (int i = 0; i < kOrders; ++i) load += "\r\nSO" + StockLine('O', i, 1000);
  KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(load + "\r\n"));
  if (state.range(0) == 0) {
    for (auto _ : state) list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else {
    int order = 0;
    for (auto _ : state) {
      // One fill of a different listed order each time, so no group grows out of its size.
      const CString push("RS0\r\nRS" + StockLine('T', order, 1) + "\r\n");
      order = (order + 1) % kOrders;
      KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(push);
    }
  }
  state.counters["rows"] = static_cast<double>(list.GetRowCount());
  state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
  list.DestroyWindow();
}
BENCHMARK(BM_StockListLiveRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the list base with as many columns repainting its page over 5,000 rows.
class StockListReference : public CVeskListCtrl {
 public:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%u", row, column);
    cell.strText = text;
  }
};

void BM_ReferenceListBasePagePaint(benchmark::State& state) {
  Session session;
  StockListReference list;
  list.Create(CRect(0, 0, 880, 620), &session.parent, 2);
  for (int c = 0; c < 17; ++c) list.InsertColumn(c, "col", LVCFMT_RIGHT, 52);
  list.SetItemCountEx(kOrders, 0);
  for (auto _ : state) list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
  list.DestroyWindow();
}
BENCHMARK(BM_ReferenceListBasePagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
