// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The stock order list holding 5,000 orders loaded from the report host's answer: one live trade
// record of an order already listed, re-merged with its group, totals recounted, rows copied and
// the page repainted (argument 1), and the page repainted alone (argument 0); the warning-account
// notice list rebuilding after one new notice in a store of 10,000 and repainting its page; beside
// them, in the same run, the list base (CVeskListCtrl) repainting the same page over 5,000 and
// 10,000 rows.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CKorvixOTRBank.h"
#include "CKorvixOTRReportOrder.h"
#include "CKorvixOTRWarnStockReport.h"
#include "ConfigPaths.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "VeskFieldsClass.h"
#include "platform/Wnd.h"

namespace {

using namespace OTRBench;

void BM_StockListLiveRecord(benchmark::State& state) {
  StockOrdersReport<CKorvixOTRReportOrder> run(1000, [](CKorvixOTRReportOrder& r) { r.CreateColumns(0, 0); });
  CKorvixOTRReportOrder& list = run.report;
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
}
BENCHMARK(BM_StockListLiveRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr int kNotices = 10000;

// The notice store's day file goes to a private folder of the run.
struct NoticeBenchFolder {
  std::string dir;
  NoticeBenchFolder() {
    char pattern[] = "/tmp/bench-notices-XXXXXX";
    dir = mkdtemp(pattern) ? pattern : "/tmp";
    std::filesystem::create_directories(dir + "/App/etc");
    VeskConfig::SetProductFolderName("Vesk");
    VeskConfig::SetPublicDir((dir + "/App").c_str());
    VeskConfig::SetPrivateMAC("001122AABBCC");
    VeskConfig::SetPrivateLoginID("A123456789");
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
  }
  ~NoticeBenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// One pushed stock record of the warning account.
CString NoticePush(int n) {
  std::string line = StockLine(n % 2 ? 'T' : 'O', n, 1000);
  PutAt(line, 7, "654321");
  return CString("RS0\r\nRS" + line + "\r\n");
}

void BM_NoticeListRebuildAfterOneNotice(benchmark::State& state) {
  NoticeBenchFolder folder;
  CKorvixOTRBank::CreateInstance();
  {
    Session session;
    // The host names the warning account in its login reply.
    KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(
        CString(LoginReply().substr(0, LoginReply().size() - 2) + "\r\nLWS019A95   654321WARNPW    \r\n"));
    for (int n = 0; n < kNotices; ++n) KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(NoticePush(n));
    CKorvixOTRWarnStockReport list;
    list.Create(CRect(0, 0, 880, 620), &session.parent, 3);
    list.SetDataType(0, 2, 0);
    // The list hears of nothing while the client files each new item; then it rebuilds.
    KorvixOTR::UnRegisterOTRTrigger(list.GetSafeHwnd());
    int n = kNotices;
    for (auto _ : state) {
      state.PauseTiming();
      KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(NoticePush(n++));
      state.ResumeTiming();
      list.UpdateWarnStockOD();
    }
    state.counters["rows"] = static_cast<double>(list.GetRowCount());
    state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
    list.DestroyWindow();
  }
  CKorvixOTRBank::DestroyInstance();
}
BENCHMARK(BM_NoticeListRebuildAfterOneNotice)->Unit(benchmark::kMicrosecond);

// The reference: the list base with as many columns repainting its page over 5,000 rows.
void BM_ReferenceListBasePagePaint(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  ReferenceListPagePaint(state, columns, 880 / columns, static_cast<int>(state.range(1)));
}
// 17 columns over the orders; the notice list's 11 columns over the notices.
BENCHMARK(BM_ReferenceListBasePagePaint)->Args({17, kOrders})->Args({11, kNotices})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
