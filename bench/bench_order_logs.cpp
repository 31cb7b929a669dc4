// links: KorvixAccountPanels KorvixPanelKinds KorvixProgramCore KorvixDataCtrl KorvixTradingLib VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib platform
// The stock order record panel's reload after an order result, over a day log of 10,000 lines
// (5,000 orders and their results, as the stock order handler writes them): the log read and
// parsed, the records built, pushed into the trading-log grid and one page repainted on the
// recording surface. Beside it, in the same run, the reference: the same file read and split line
// by line plus the list base (CVeskListCtrl) repainting one page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CKorvixTradingLog.h"
#include "CVeskListCtrl.h"
#include "OTRBenchSupport.h"
#include "OrderRecordLogs.h"
#include "platform/Wnd.h"

namespace {

constexpr int kOrderLogLines = 10000;

// The day log in a folder of its own, written once per run.
const std::string& OrderLogFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/bench-order-logs-XXXXXX";
    const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    const std::string file = dir + "/Trade_20261218.log";
    std::ofstream out(file, std::ios::trunc);
    char line[512];
    for (int i = 0; i < kOrderLogLines / 2; ++i) {
      char orderNo[16];
      std::snprintf(orderNo, sizeof orderNo, "A%04d", i);
      std::snprintf(line, sizeof line,
                    "Order ,20261218,%02d%02d%02d,09:30:15_100,%10s,%10s,%10s,%c,%10s,%c,%c,%c,%10.2f,%6d,%c,%c\r\n",
                    9 + i / 3600 % 4, i / 60 % 60, i % 60, "9A95", "1", "1234567", '0', i % 2 ? "2330" : "2303",
                    i % 2 ? 'B' : 'S', '0', '2', 50.0 + i % 100, 1 + i % 9, '0', 'R');
      out << line;
      std::snprintf(line, sizeof line, "_Result,20261218,093016,09:30:16_200(12),%20s,%15s,%8s,%10s,%s\r\n", "成功",
                    "127.0.0.1", "00000", orderNo, "委託成功");
      out << line;
    }
    return file;
  }();
  return path;
}

void BM_OrderRecordReload(benchmark::State& state) {
  OTRBench::Session session;
  CKorvixTradingLog grid;
  grid.Create(CRect(0, 0, 880, 620), &session.parent, 1);
  grid.SetSortEnable(1);
  grid.CreateColumns();
  const CString path(OrderLogFile().c_str());
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<CString> lines;
    bool exists = false;
    OrderRecordLogs::ReadLines(path, lines, exists);
    OrderRecordLogs::StockRecords records;
    OrderRecordLogs::ReadStockTradeLog(lines, records);
    grid.SetDMItemCount(0);
    grid.PushData(records.orders);
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    rows = records.orders.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["shown"] = static_cast<double>(grid.GetCountPerPage());
  grid.DestroyWindow();
}
BENCHMARK(BM_OrderRecordReload)->Unit(benchmark::kMillisecond);

// The reference: the list base with nine columns, its page over the same number of rows.
void BM_ReferenceReadSplitAndPagePaint(benchmark::State& state) {
  OTRBench::Session session;
  OTRBench::ReferenceList list;
  list.Create(CRect(0, 0, 880, 620), &session.parent, 2);
  for (int c = 0; c < 9; ++c) list.InsertColumn(c, "col", LVCFMT_RIGHT, 95);
  size_t fields = 0;
  for (auto _ : state) {
    std::ifstream in(OrderLogFile());
    std::vector<std::vector<std::string>> split;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> row;
      size_t start = 0;
      for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        row.push_back(line.substr(start, comma - start));
      row.push_back(line.substr(start));
      fields += row.size();
      split.push_back(std::move(row));
    }
    list.SetItemCountEx(static_cast<int>(split.size() / 2), 0);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  benchmark::DoNotOptimize(fields);
  state.counters["shown"] = static_cast<double>(list.GetCountPerPage());
  list.DestroyWindow();
}
BENCHMARK(BM_ReferenceReadSplitAndPagePaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
