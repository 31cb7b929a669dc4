// links: VeskFieldsLib VeskDataLib VeskUtilityLib
// The reports' two heavy paths. Sorting 20,000 warrants by their premium over the target
// (every key derived from two records and four properties), against std::stable_sort of the
// same 20,000 premiums already computed. Building the three commodity search indexes over
// 50,000 commodities, and a prefix query on them, against a linear scan of the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskCommoditySearchIndexes.h"
#include "QuietDataLibSession.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "platform/Utf.h"

namespace {

constexpr int kReportBenchWarrants = 20000;
constexpr int kReportBenchTargets = 400;
constexpr int kReportBenchCommodities = 50000;
constexpr uint32_t kReportBenchOverPrice = VeskFieldId::Ungrouped::WTOverPrice;

struct SReportBenchMarket {
  std::vector<unsigned> warrants;
  std::vector<double> premiums;  // the same keys, computed once
  std::vector<UINT> searchIds;
  std::vector<std::u16string> symbolKeys;

  ~SReportBenchMarket() { StopQuietDataLib(); }
  SReportBenchMarket() {
    StartQuietDataLib();
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    uint32_t serial = 0;
    auto add = [&](EMarketType type, const char* symbol, const char* name, const char* easy) {
      CVeskCommodity* c = nullptr;
      repo->AddCommodity(type, static_cast<uint32_t>(type) | (++serial << 16), symbol, name, symbol, easy, 2, &c);
      return c;
    };
    std::vector<int32_t> targetPrices;
    for (int t = 0; t < kReportBenchTargets; ++t) {
      char symbol[16];
      std::snprintf(symbol, sizeof symbol, "T%03d", t);
      CVeskCommodity* c = add(eMarketTSE, symbol, symbol, "");
      const int32_t price = 5000 + (t * 7919) % 90000;
      static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData))->TradePrice = price;
      targetPrices.push_back(price);
    }
    for (int w = 0; w < kReportBenchWarrants; ++w) {
      char symbol[16], target[16];
      std::snprintf(symbol, sizeof symbol, "0%05d", w);
      const int t = (w * 31) % kReportBenchTargets;
      std::snprintf(target, sizeof target, "T%03d", t);
      CVeskCommodity* c = add(eMarketOTC, symbol, symbol, "");
      const LONG ratio = 100 + (w % 9) * 50, strike = targetPrices[static_cast<size_t>(t)] + (w % 21 - 10) * 100;
      const int32_t price = 10 + (w * 13) % 500;
      c->SetProperty(eCPStockType, LONG(9));
      c->SetProperty(eCPTargetSymbol, target);
      c->SetProperty(eCPExchangeRatio, ratio);
      c->SetProperty(eCPWarrantStrikePrice, strike);
      static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData))->TradePrice = price;
      warrants.push_back(c->GetCommodityID());
      const double p = targetPrices[static_cast<size_t>(t)];
      premiums.push_back(((price / static_cast<double>(ratio) * 1000 + strike) / p - 1) * 100);
    }
    const char* syllables[] = {"宏", "泰", "豐", "華", "興", "源", "盛", "達", "隆", "昌", "益", "信"};
    for (int i = 0; i < kReportBenchCommodities; ++i) {
      char symbol[16], easy[16];
      std::snprintf(symbol, sizeof symbol, "%d", 100000 + (i * 7) % 900000);
      std::snprintf(easy, sizeof easy, ".E%d", i);
      const std::string name = std::string(syllables[i % 12]) + " " + syllables[(i / 12) % 12] + syllables[(i / 144) % 12];
      if (CVeskCommodity* c = add(eMarketREG, symbol, name.c_str(), easy)) {
        searchIds.push_back(c->GetCommodityID());
        symbolKeys.push_back(Platform::Utf8ToUtf16(symbol));
      }
    }
  }
};

SReportBenchMarket& ReportBenchMarket() {
  static SReportBenchMarket market;
  return market;
}

void BM_SortWarrantsByOverPrice(benchmark::State& state) {
  SReportBenchMarket& market = ReportBenchMarket();
  for (auto _ : state) {
    std::vector<unsigned> ids = market.warrants;
    SortCommodityIDsByField(ids, kReportBenchOverPrice, TRUE);
    benchmark::DoNotOptimize(ids.data());
  }
  state.SetItemsProcessed(state.iterations() * kReportBenchWarrants);
}
BENCHMARK(BM_SortWarrantsByOverPrice)->Unit(benchmark::kMillisecond);

void BM_StableSortPrecomputedPremiums(benchmark::State& state) {
  SReportBenchMarket& market = ReportBenchMarket();
  for (auto _ : state) {
    std::vector<double> keys = market.premiums;
    std::stable_sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetItemsProcessed(state.iterations() * kReportBenchWarrants);
}
BENCHMARK(BM_StableSortPrecomputedPremiums)->Unit(benchmark::kMillisecond);

void BM_BuildSearchIndexes(benchmark::State& state) {
  SReportBenchMarket& market = ReportBenchMarket();
  for (auto _ : state) {
    CVeskCommoditySearchIndexes indexes;
    indexes.InsertCommodityID(market.searchIds.data(), static_cast<UINT>(market.searchIds.size()));
    benchmark::DoNotOptimize(&indexes);
  }
  state.SetItemsProcessed(state.iterations() * kReportBenchCommodities);
}
BENCHMARK(BM_BuildSearchIndexes)->Unit(benchmark::kMillisecond);

void BM_SearchPrefixQuery(benchmark::State& state) {
  SReportBenchMarket& market = ReportBenchMarket();
  CVeskCommoditySearchIndexes indexes;
  indexes.InsertCommodityID(market.searchIds.data(), static_cast<UINT>(market.searchIds.size()));
  std::vector<unsigned> found;
  for (auto _ : state) {
    indexes.Symbols().QueryValues("23", found);
    benchmark::DoNotOptimize(found.data());
  }
  state.SetLabel("matches " + std::to_string(found.size()));
}
BENCHMARK(BM_SearchPrefixQuery)->Unit(benchmark::kMicrosecond);

void BM_LinearScanPrefix(benchmark::State& state) {
  SReportBenchMarket& market = ReportBenchMarket();
  const std::u16string prefix = u"23";
  std::vector<unsigned> found;
  for (auto _ : state) {
    found.clear();
    for (size_t i = 0; i < market.symbolKeys.size(); ++i)
      if (market.symbolKeys[i].compare(0, prefix.size(), prefix) == 0) found.push_back(market.searchIds[i]);
    benchmark::DoNotOptimize(found.data());
  }
  state.SetLabel("matches " + std::to_string(found.size()));
}
BENCHMARK(BM_LinearScanPrefix)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
