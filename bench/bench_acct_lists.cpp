// links: KorvixOTRLib VeskConfig platform
// The futures order list: a fill of 10,000 records and 1,000 single pushed records into a list
// of that size, beside a bare std::sort of the same records by precomputed key texts. The stock
// order list: a fill of 10,000 records, then 1,000 pushes each rebuilding the views or batched
// behind one addCal, beside a std::sort of the same records by precomputed keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CFOList.h"
#include "CSOList.h"

namespace {

std::vector<KorvixOTRProtocol::TFutureOT> AcctBenchRecords(int count, int offset) {
  std::vector<KorvixOTRProtocol::TFutureOT> out;
  out.reserve(static_cast<size_t>(count));
  char text[32];
  for (int i = 0; i < count; ++i) {
    const int n = i + offset;
    KorvixOTRProtocol::TFutureOT r;
    r.BrokerId = "F001000";
    r.Account = "1234567";
    r.RecKind = n % 3 ? 'T' : 'O';
    std::snprintf(text, sizeof text, "Q%04d", n / 3);
    r.OrderNo = text;
    r.OrderStatus = n % 7 == 0 ? '2' : '1';
    r.Symbol = n % 2 ? "TXF" : "MXF";
    r.Month = "202412";
    r.BSType = n % 5 ? 'B' : 'S';
    r.OpenClose = '0';
    r.Price = 22000 + n % 50;
    r.Qty = 1 + n % 4;
    r.Num63 = 1;
    std::snprintf(text, sizeof text, "09%02d%02d", (n / 60) % 60, n % 60);
    r.Time = text;
    out.push_back(r);
  }
  return out;
}

void BM_FutureOrderListFill(benchmark::State& state) {
  const auto records = AcctBenchRecords(10000, 0);
  for (auto _ : state) {
    CFOList list;
    list.SetALL(2, 1, 1, 0);
    auto batch = records;
    list.fill(batch.data(), static_cast<int>(batch.size()), CFOList::FutureOT_All);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_FutureOrderListFill)->Unit(benchmark::kMillisecond);

void BM_FutureOrderListAdds(benchmark::State& state) {
  const auto records = AcctBenchRecords(10000, 0);
  const auto pushed = AcctBenchRecords(100, 10000);
  for (auto _ : state) {
    state.PauseTiming();
    CFOList list;
    list.SetALL(2, 1, 1, 0);
    auto batch = records;
    list.fill(batch.data(), static_cast<int>(batch.size()), CFOList::FutureOT_All);
    state.ResumeTiming();
    for (const auto& r : pushed) list.add(r, CFOList::FutureOT_All);
    benchmark::DoNotOptimize(list.size());
  }
}
// Each add rebuilds the whole list, so 100 adds already take seconds.
BENCHMARK(BM_FutureOrderListAdds)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: sort the same records once by key texts made beforehand.
void BM_SortByPrecomputedKeys(benchmark::State& state) {
  const auto records = AcctBenchRecords(10000, 0);
  std::vector<std::pair<std::string, size_t>> keyed;
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    keyed.emplace_back(std::string(r.Symbol.view()) + std::string(r.Month.view()) + r.BSType + r.OpenClose +
                           std::string(r.OrderNo.view()) + r.RecKind + std::string(r.Time.view()),
                       i);
  }
  for (auto _ : state) {
    auto copy = keyed;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortByPrecomputedKeys)->Unit(benchmark::kMillisecond);

std::vector<KorvixOTRProtocol::TStockOT> AcctBenchStockRecords(int count, int offset) {
  std::vector<KorvixOTRProtocol::TStockOT> out;
  out.reserve(static_cast<size_t>(count));
  char text[32];
  for (int i = 0; i < count; ++i) {
    const int n = i + offset;
    KorvixOTRProtocol::TStockOT r;
    r.BrokerId = "9A00";
    r.Account = "123456";
    r.RecKind = n % 3 ? 'T' : 'O';
    std::snprintf(text, sizeof text, "S%04d", n / 3);
    r.OrderNo = text;
    r.OrderStatus = n % 11 == 0 ? '2' : '1';
    std::snprintf(text, sizeof text, "%04d", 1101 + n % 40);
    r.Symbol = text;
    r.OrderType = '0';
    r.BSType = n % 5 ? 'B' : 'S';
    r.Qty = 1 + n % 4;
    r.Num39 = r.Qty * 1000;
    r.Price = 50 + n % 20;
    r.UnitKind = '0';
    std::snprintf(text, sizeof text, "09%02d%02d%03d", (n / 60) % 60, n % 60, n % 1000);
    r.Time = text;
    out.push_back(r);
  }
  return out;
}

void AcctBenchFillStock(CSOList& list, const std::vector<KorvixOTRProtocol::TStockOT>& records) {
  list.SetALL(2, 1, 0, 0);
  auto batch = records;
  list.fill(batch.data(), static_cast<int>(batch.size()));
}

void BM_StockOrderListFill(benchmark::State& state) {
  const auto records = AcctBenchStockRecords(10000, 0);
  for (auto _ : state) {
    CSOList list;
    AcctBenchFillStock(list, records);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_StockOrderListFill)->Unit(benchmark::kMillisecond);

// Every push rebuilds the views over the whole list.
void BM_StockOrderListPushesRebuilt(benchmark::State& state) {
  const auto records = AcctBenchStockRecords(10000, 0);
  const auto pushed = AcctBenchStockRecords(100, 10000);
  for (auto _ : state) {
    state.PauseTiming();
    CSOList list;
    AcctBenchFillStock(list, records);
    state.ResumeTiming();
    for (const auto& r : pushed) list.add(r, 1);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_StockOrderListPushesRebuilt)->Unit(benchmark::kMillisecond)->Iterations(1);

// The windows' way: pushes without a rebuild, then one addCal from the refresh timer.
void BM_StockOrderListPushesBatched(benchmark::State& state) {
  const auto records = AcctBenchStockRecords(10000, 0);
  const auto pushed = AcctBenchStockRecords(1000, 10000);
  for (auto _ : state) {
    state.PauseTiming();
    CSOList list;
    AcctBenchFillStock(list, records);
    state.ResumeTiming();
    for (const auto& r : pushed) list.add(r, 0);
    list.addCal();
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_StockOrderListPushesBatched)->Unit(benchmark::kMillisecond)->Iterations(3);

// One batched push: a single add without rebuild and the addCal that follows it.
void BM_StockOrderListOneBatchedPush(benchmark::State& state) {
  const auto records = AcctBenchStockRecords(10000, 0);
  const auto pushed = AcctBenchStockRecords(1, 10000);
  CSOList list;
  AcctBenchFillStock(list, records);
  for (auto _ : state) {
    list.add(pushed.front(), 0);
    list.addCal();
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_StockOrderListOneBatchedPush)->Unit(benchmark::kMillisecond);

// Reference: sort the same stock records once by key texts made beforehand.
void BM_StockSortByPrecomputedKeys(benchmark::State& state) {
  const auto records = AcctBenchStockRecords(10000, 0);
  std::vector<std::pair<std::string, size_t>> keyed;
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    keyed.emplace_back(std::string(r.OrderNo.view()) + r.RecKind + std::string(r.Time.view()) + r.OrderStatus, i);
  }
  for (auto _ : state) {
    auto copy = keyed;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_StockSortByPrecomputedKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
