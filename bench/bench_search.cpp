// links: VeskDataLib
// The commodity search as a user types: each keystroke of "2", "23", "233", "2330" and of a name
// runs one search with the exact switch off ("*text*" over symbols, easy codes and names) over a
// market of 50,000 commodities. The reference is a plain std::string_view::find over the same
// texts in the same order.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "services/CVeskCommoditySearch.h"

namespace {

constexpr int kSearchBenchCommodities = 50000;
const HWND kSearchBenchWnd = reinterpret_cast<HWND>(0x10);

struct SSearchBenchMarket {
  CVeskCommodityRepository repository;
  CVeskCommodityGroupRepository groups;
  std::vector<std::string> texts;  // symbols, then easy codes, then names, as the search scans them
  std::unique_ptr<CVeskCommoditySearch> search;

  SSearchBenchMarket() {
    // Made-up names from a fixed syllable list, as the simulated market's generator makes them.
    const char* syllables[] = {"宏", "泰", "豐", "華", "興", "源", "盛", "達", "隆", "昌", "益", "信", "鴻", "聯"};
    const char* suffixes[] = {"電", "工", "材", "化", "紡", "食", "航", "建", "通", "能"};
    std::mt19937 rng(7);
    groups.SetCommodityRepository(&repository);
    const EMarketType types[] = {eMarketTSE, eMarketOTC, eMarketFUT, eMarketTFO, eMarketREG};
    for (EMarketType type : types) groups.AddMarketGroup(type, "M", "M");
    std::vector<std::string> symbols, easy, names;
    for (int i = 0; i < kSearchBenchCommodities; ++i) {
      const EMarketType type = types[i % 5];
      const uint32_t id = static_cast<uint32_t>(type) | (static_cast<uint32_t>(i / 5 + 1) << 16);
      char symbol[16], easyCode[16];
      std::snprintf(symbol, sizeof symbol, "%d", 1000 + i);
      std::snprintf(easyCode, sizeof easyCode, i % 4 == 0 ? ".E%d" : "", i);
      std::string name = std::string(syllables[rng() % 14]) + syllables[rng() % 14] + suffixes[rng() % 10];
      CVeskCommodity* commodity = nullptr;
      repository.AddCommodity(type, id, symbol, name.c_str(), symbol, easyCode, 2, &commodity);
      groups.GetMarketGroup(type)->Add(id);
      symbols.push_back(symbol);
      if (easyCode[0]) easy.push_back(easyCode);
      names.push_back(name);
    }
    texts = symbols;
    texts.insert(texts.end(), easy.begin(), easy.end());
    texts.insert(texts.end(), names.begin(), names.end());
    search = std::make_unique<CVeskCommoditySearch>("/nonexistent-key-maps", &repository, &groups);
    search->Start();
    search->RegisterWindow(kSearchBenchWnd);
  }
};

SSearchBenchMarket& SearchBenchMarket() {
  static SSearchBenchMarket market;
  return market;
}

const char* const kSearchBenchKeystrokes[] = {"2", "23", "233", "2330", "宏", "宏泰"};

void BM_SearchKeystroke(benchmark::State& state) {
  SSearchBenchMarket& market = SearchBenchMarket();
  const char* text = kSearchBenchKeystrokes[state.range(0)];
  int count = 0;
  for (auto _ : state) {
    const uint32_t* ids = market.search->GetMatchedSymbols(kSearchBenchWnd, text, &count, 0, 0, 0);
    benchmark::DoNotOptimize(ids);
  }
  state.SetLabel(std::string(text) + " matches " + std::to_string(count));
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_StringViewFindReference(benchmark::State& state) {
  SSearchBenchMarket& market = SearchBenchMarket();
  const std::string_view text = kSearchBenchKeystrokes[state.range(0)];
  std::vector<uint32_t> found;
  for (auto _ : state) {
    found.clear();
    for (size_t i = 0; i < market.texts.size(); ++i)
      if (std::string_view(market.texts[i]).find(text) != std::string_view::npos) found.push_back(static_cast<uint32_t>(i));
    benchmark::DoNotOptimize(found.data());
  }
  state.SetLabel(std::string(text) + " matches " + std::to_string(found.size()));
}
BENCHMARK(BM_StringViewFindReference)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
