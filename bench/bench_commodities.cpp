// links: VeskDataLib
// Commodity look-ups as the decoders (per update) and the displays (per cell) make them, over a
// market of 40,000 commodities: by identifier (behind QueryCommodity), by symbol, by a Hong
// Kong symbol written with five digits, and one property read. The reference is a plain
// std::unordered_map find over the same identifiers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "CommodityReferenceHelper.h"

namespace {

constexpr int kCommodities = 40000;

struct SMarket {
  CVeskCommodityRepository repository;
  std::vector<uint32_t> ids;
  std::vector<std::string> symbols;
  std::vector<std::string> hongKongFive;
  std::unordered_map<uint32_t, CVeskCommodity*> plain;

  SMarket() {
    // Spread over stocks, warrants, futures, options and Hong Kong securities.
    const EMarketType types[] = {eMarketTSE, eMarketOTC, eMarketFUT, eMarketTFO, eMarketHKS};
    for (int i = 0; i < kCommodities; ++i) {
      EMarketType type = types[i % 5];
      uint32_t id = static_cast<uint32_t>(type) | (static_cast<uint32_t>(i / 5 + 1) << 16);
      char symbol[32];
      if (type == eMarketHKS) std::snprintf(symbol, sizeof symbol, "%d.HK", i / 5 + 1);
      else std::snprintf(symbol, sizeof symbol, "%c%05d", "SOFT"[i % 5], i);
      CVeskCommodity* commodity = nullptr;
      repository.AddCommodity(type, id, symbol, symbol, symbol, "", 2, &commodity);
      commodity->SetProperty(eCPRefPrice, static_cast<LONG>(1000 + i));
      ids.push_back(id);
      symbols.push_back(symbol);
      plain.emplace(id, commodity);
      if (type == eMarketHKS) {
        char five[32];
        std::snprintf(five, sizeof five, "%05d.HK", i / 5 + 1);
        hongKongFive.push_back(five);
      }
    }
    std::mt19937 random(7);
    std::shuffle(ids.begin(), ids.end(), random);
    std::shuffle(symbols.begin(), symbols.end(), random);
  }
};

SMarket& Market() {
  static SMarket market;
  return market;
}

void BM_FindCommodityById(benchmark::State& state) {
  SMarket& m = Market();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.repository.FindCommodity(m.ids[i]));
    if (++i == m.ids.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindCommodityById);

void BM_ReferencePlainHashMapFind(benchmark::State& state) {
  SMarket& m = Market();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.plain.find(m.ids[i]));
    if (++i == m.ids.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferencePlainHashMapFind);

void BM_QueryCommodityIDBySymbol(benchmark::State& state) {
  SMarket& m = Market();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.repository.QueryCommodityIDBySymbol(m.symbols[i].c_str()));
    if (++i == m.symbols.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueryCommodityIDBySymbol);

void BM_QueryHongKongFiveDigitSymbol(benchmark::State& state) {
  SMarket& m = Market();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.repository.QueryCommodityIDBySymbol(m.hongKongFive[i].c_str()));
    if (++i == m.hongKongFive.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueryHongKongFiveDigitSymbol);

void BM_FindAndReadRefPrice(benchmark::State& state) {
  SMarket& m = Market();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CommodityHelper::GetRefPrice(m.repository.FindCommodity(m.ids[i])));
    if (++i == m.ids.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindAndReadRefPrice);

// The property bag's own cost (lock and search) on a commodity already in cache.
void BM_ReadRefPriceSameCommodity(benchmark::State& state) {
  SMarket& m = Market();
  const CVeskCommodity* commodity = m.repository.FindCommodity(m.ids[0]);
  for (auto _ : state) benchmark::DoNotOptimize(CommodityHelper::GetRefPrice(commodity));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRefPriceSameCommodity);

}  // namespace

BENCHMARK_MAIN();
