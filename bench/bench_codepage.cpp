// links: platform
// Big5 -> UTF-8 of a quote-sized list of commodity names (as a quote list or a stored file
// brings them in), next to a plain copy of the same bytes as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Utf.h"

namespace {

// 2,000 names of 4 to 8 characters drawn from common name characters, made in UTF-8 and
// converted to Big5 once.
struct NameList {
  std::vector<std::string> utf8;
  std::vector<std::string> big5;
  size_t big5Bytes = 0;

  NameList() {
    const std::u16string pool =
        Platform::Utf8ToUtf16("台積電鴻海聯發科中華電信富邦金國泰玉山兆豐元大灣五十統一超商立光碩廣達和仁寶緯創長榮"
                              "陽明萬塑南亞化鋼泥遠傳哥日月光華邦友群彩晶期貨指數選擇權股份有限公司");
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return seed >> 16;
    };
    for (int i = 0; i < 2000; ++i) {
      std::u16string name;
      const size_t length = 4 + next() % 5;
      for (size_t k = 0; k < length; ++k) name += pool[next() % pool.size()];
      utf8.push_back(Platform::Utf16ToUtf8(name));
      big5.push_back(Platform::Utf8ToBig5(utf8.back()));
      big5Bytes += big5.back().size();
    }
  }
};

const NameList& Names() {
  static const NameList names;
  return names;
}

void BM_Big5ToUtf8Names(benchmark::State& state) {
  const NameList& names = Names();
  for (auto _ : state) {
    for (const std::string& name : names.big5) {
      std::string out = Platform::Big5ToUtf8(name);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.big5.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(names.big5Bytes));
}
BENCHMARK(BM_Big5ToUtf8Names);

// Reference: the same names copied byte for byte into a string of their own.
void BM_MemcpyNames(benchmark::State& state) {
  const NameList& names = Names();
  for (auto _ : state) {
    for (const std::string& name : names.big5) {
      std::string out(name.size(), '\0');
      std::memcpy(out.data(), name.data(), name.size());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.big5.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(names.big5Bytes));
}
BENCHMARK(BM_MemcpyNames);

void BM_Utf8ToBig5Names(benchmark::State& state) {
  const NameList& names = Names();
  for (auto _ : state) {
    for (const std::string& name : names.utf8) {
      std::string out = Platform::Utf8ToBig5(name);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.utf8.size()));
}
BENCHMARK(BM_Utf8ToBig5Names);

void BM_Big5WidthNames(benchmark::State& state) {
  const NameList& names = Names();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& name : names.utf8) total += Platform::Big5Width(name);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.utf8.size()));
}
BENCHMARK(BM_Big5WidthNames);

}  // namespace

BENCHMARK_MAIN();
