// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The futures and options order report holding 5,000 futures records from the report host's
// answer: one pushed futures record merged (its order's rows rebuilt: filter, merge, sort, totals)
// and the visible page repainted on the recording surface (argument 0 pushes the same trade again,
// argument 2 a new trade of another order each time, so the list grows by a row; argument 1 repaints
// the report's page alone); beside it, in the same run, the list base (CVeskListCtrl) repainting
// the same page over 5,000 rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "CKorvixOTRFutOptReport.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "OTRTestLines.h"
#include "platform/Wnd.h"

namespace {

using namespace OTRBench;

std::string FuturesBenchLine(char kind, int order) {
  char number[16];
  std::snprintf(number, sizeof number, "%05d", order % 100000);
  return OTRTest::FutureLine("F001000", "123456", kind, number, order % 2 ? "TXF" : "MXF", "202401", order % 3 ? 'B' : 'S',
                             17000 + order % 500, 1 + order % 5, '0', '1', "09:30:00");
}

void BM_FutOptReportPushedFuture(benchmark::State& state) {
  Session session;
  CKorvixOTRFutOptReport report;
  report.Create(CRect(0, 0, 880, 620), &session.parent, 1);
  report.CreateColumns();
  report.SetDataGroup(2);
  report.SetDataType(1, 0, 0, 0);
  report.UserEnter("123456");
  std::string load = "FS0";
  for (int i = 0; i < kOrders; ++i) load += "\r\nFS" + FuturesBenchLine(i % 4 ? 'T' : 'O', i / 2);
  KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(load + "\r\n"));
  KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString("OO0\r\n"));
  const CString push("RF0\r\nRF" + FuturesBenchLine('T', kOrders / 4) + "\r\n");
  if (state.range(0) == 1) {
    for (auto _ : state) report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else if (state.range(0) == 2) {
    int pushed = 0;
    for (auto _ : state) {
      state.PauseTiming();
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", 10 + pushed / 3600 % 3, pushed / 60 % 60, pushed % 60);
      char number[16];
      std::snprintf(number, sizeof number, "%05d", pushed * 7 % (kOrders / 2));
      ++pushed;
      const CString fill(
          "RF0\r\nRF" +
          OTRTest::FutureLine("F001000", "123456", 'T', number, "TXF", "202401", 'B', 17100, 1, '0', '1', time) +
          "\r\n");
      state.ResumeTiming();
      KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(fill);
    }
  } else {
    for (auto _ : state) KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(push);
  }
  state.counters["rows"] = static_cast<double>(report.RowCount());
  state.counters["shown"] = static_cast<double>(report.GetCountPerPage());
  report.DestroyWindow();
}
BENCHMARK(BM_FutOptReportPushedFuture)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the list base with as many columns repainting its page over 5,000 rows.
void BM_ReferenceListBasePagePaint(benchmark::State& state) { ReferenceListPagePaint(state, 10, 88, kOrders); }
BENCHMARK(BM_ReferenceListBasePagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
