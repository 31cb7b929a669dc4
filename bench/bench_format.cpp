// links: VeskUtilityLib
// Cell formatters of the quote grids: ns per call of the price, volume and trade-value formats
// over a million mixed values (prices of every status and dot, volumes and values of every size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"

namespace {

struct Cell {
  int32_t price;
  uint32_t status;
  int32_t dot;
  int32_t volume;
  int64_t value;
};

const std::vector<Cell>& Cells() {
  static const std::vector<Cell> cells = [] {
    std::mt19937_64 rng(20261216);
    std::vector<Cell> v(1000000);
    for (Cell& c : v) {
      uint64_t r = rng();
      c.status = static_cast<uint32_t>(r % 8);
      c.dot = static_cast<int32_t>((r >> 3) % 5);
      int magnitude = static_cast<int>((r >> 6) % 7);  // 10^0 .. 10^6 scale of the price
      int32_t p = static_cast<int32_t>((r >> 9) % 1000000);
      for (int i = 6; i > magnitude; --i) p /= 10;
      c.price = (r >> 30) % 10 == 0 ? -p : ((r >> 30) % 10 == 1 ? 0 : p);
      c.volume = static_cast<int32_t>((r >> 34) % 100000000) >> ((r >> 60) % 16);
      c.value = static_cast<int64_t>(rng() % 100000000000000LL) >> (rng() % 40);
      if (r % 13 == 0) c.value = -c.value;
    }
    return v;
  }();
  return cells;
}

// One cell per iteration, round all the cells.
template <class Format>
void FormatEachCell(benchmark::State& state, Format format) {
  const auto& cells = Cells();
  size_t i = 0;
  for (auto _ : state) {
    format(cells[i]);
    if (++i == cells.size()) i = 0;
  }
}

void BM_PriceFormatA(benchmark::State& state) {
  CString out;
  FormatEachCell(state, [&out](const Cell& c) {
    VeskUtility::PriceFormatA(out, c.price, c.status, c.dot, 0, 1);
    benchmark::DoNotOptimize(out.GetString());
  });
}
BENCHMARK(BM_PriceFormatA);

void BM_VolumeFormatA(benchmark::State& state) {
  CString out;
  FormatEachCell(state, [&out](const Cell& c) {
    VeskUtility::VolumeFormatA(out, c.volume, 1);
    benchmark::DoNotOptimize(out.GetString());
  });
}
BENCHMARK(BM_VolumeFormatA);

void BM_CommaFormatWithDotA(benchmark::State& state) {
  CString out;
  FormatEachCell(state, [&out](const Cell& c) {
    VeskUtility::CommaFormatWithDotA(out, c.value, c.dot, int64_t{0}, 1);
    benchmark::DoNotOptimize(out.GetString());
  });
}
BENCHMARK(BM_CommaFormatWithDotA);

// Reference in the same run: snprintf of the bare number, what a naive formatter would cost.
void BM_SnprintfReference(benchmark::State& state) {
  char buffer[32];
  FormatEachCell(state, [&buffer](const Cell& c) {
    benchmark::DoNotOptimize(snprintf(buffer, sizeof(buffer), "%d.%02d", c.price / 100, (c.price < 0 ? -c.price : c.price) % 100));
  });
}
BENCHMARK(BM_SnprintfReference);

}  // namespace

BENCHMARK_MAIN();
