// links: KorvixDataCtrl KorvixOTRLib VeskFieldsLib VeskLib VeskConfig VeskUtilityLib platform
// The stock order and trade report holding 5,000 records loaded from the report host's answer: one
// pushed fill through the batching to the repainted page (argument 1), and a burst of ten pushed
// fills with the one batched repaint (argument 10), the batched refresh without a fill (argument 0)
// and the page repainted alone (argument -1); beside it, in the same run, the list base
// (CVeskListCtrl) repainting the same page over 5,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "CKorvixOTRReport.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskListCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"
#include "platform/Wnd.h"

namespace {

constexpr int kOrders = 5000;

void PutAt(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// One stock order/trade line by the host's columns, after its two-character prefix.
std::string StockLine(char kind, int order, int qty) {
  char text[32];
  std::string l;
  PutAt(l, 0, "9A95   123456");
  PutAt(l, 13, "5");
  PutAt(l, 14, std::string(1, kind));
  PutAt(l, 15, "1");
  std::snprintf(text, sizeof text, "A%07d", order);
  PutAt(l, 16, text);
  PutAt(l, 24, order % 2 ? "2330  0B" : "2303  0S");
  std::snprintf(text, sizeof text, "%07d%07d%10.2f", qty, qty, 50.0 + order % 100);
  PutAt(l, 32, text);
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.000", 9 + order / 3600 % 4, order / 60 % 60, order % 60);
  PutAt(l, 88, text);
  PutAt(l, 100, "T01   0");
  std::snprintf(text, sizeof text, "%07d%07d", 1, qty);
  PutAt(l, 107, text);
  PutAt(l, 121, "N          02 00000");
  return l;
}

std::string LoginReply() {
  std::string block(82, ' ');  // the account block: stock and futures accounts enabled
  PutAt(block, 0, "1T9A95");
  PutAt(block, 9, "123456");
  PutAt(block, 27, "TF001000123456");
  PutAt(block, 53, "000");
  return "LO0\r\nLO" + block + "\r\n";
}

struct Session {
  CWnd parent;
  Session() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(LoginReply()));
    parent.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr);
  }
  ~Session() {
    parent.DestroyWindow();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    CVeskUIObjectSingletonPool::Instance().Finalize();
  }
};

void BM_StockReportPushedFills(benchmark::State& state) {
  Session session;
  CKorvixOTRReport report;
  report.Create(CRect(0, 0, 880, 620), &session.parent, 1);
  report.SetALL(0, 0, 0, 0);
  report.CreateColumns(0, 0);
  report.UserEnter("123456");
  std::string load = "SO0";
  for (int i = 0; i < kOrders; ++i) load += "\r\nSO" + StockLine('O', i, 1000);
  KorvixOTR::GetOTRComm()->GetDM()->FSocketTalk(CString(load + "\r\n"));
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
  report.DestroyWindow();
}
BENCHMARK(BM_StockReportPushedFills)->Arg(-1)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The reference: the list base with the same columns repainting its page over 5,000 rows.
class ReferenceList : public CVeskListCtrl {
 public:
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%u", row, column);
    cell.strText = text;
  }
};

void BM_ReferenceListBasePagePaint(benchmark::State& state) {
  Session session;
  ReferenceList list;
  list.Create(CRect(0, 0, 880, 620), &session.parent, 2);
  for (int c = 0; c < 16; ++c) list.InsertColumn(c, "col", LVCFMT_RIGHT, 55);
  list.SetItemCountEx(kOrders, 0);
  for (auto _ : state) list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
  list.DestroyWindow();
}
BENCHMARK(BM_ReferenceListBasePagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
