// links: VeskLib
// Palette look-ups as paint code makes them: per cell a colour by entry, a layout colour and a
// brush and pen by entry. Reference: the same number of reads from a plain array.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "CVeskPalette.h"

namespace {

CVeskPalette& Palette() {
  static CVeskPalette* p = [] {
    auto* palette = new CVeskPalette;
    palette->Initialize();
    return palette;
  }();
  return *p;
}

constexpr uint32_t kEntries = 342;

// One read per iteration, stepping seven entries at a time through the whole palette.
template <class Read>
void ReadAcrossEntries(benchmark::State& state, Read read) {
  uint32_t i = 0;
  for (auto _ : state) {
    read(i);
    i = (i + 7) % kEntries;
  }
}

void BM_PlainArrayRead(benchmark::State& state) {
  static COLORREF table[kEntries];
  for (uint32_t i = 0; i < kEntries; ++i) table[i] = i * 2654435761u;
  ReadAcrossEntries(state, [](uint32_t i) { benchmark::DoNotOptimize(table[i]); });
}
BENCHMARK(BM_PlainArrayRead);

void BM_GetColor(benchmark::State& state) {
  CVeskPalette& p = Palette();
  ReadAcrossEntries(state, [&p](uint32_t i) { benchmark::DoNotOptimize(p.GetColor(i)); });
}
BENCHMARK(BM_GetColor);

void BM_GetLayoutColor(benchmark::State& state) {
  CVeskPalette& p = Palette();
  p.SetLayoutGroupIndex(static_cast<uint32_t>(state.range(0)));
  uint32_t item = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.GetLayoutColor(item));
    item = item % 199 + 1;
  }
  p.SetLayoutGroupIndex(0);
}
BENCHMARK(BM_GetLayoutColor)->Arg(0)->Arg(2);

void BM_GetPriceStatusFgColor(benchmark::State& state) {
  CVeskPalette& p = Palette();
  uint32_t s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.GetPriceStatusFgColor(s));
    s = (s + 1) % 8;
  }
}
BENCHMARK(BM_GetPriceStatusFgColor);

void BM_GetBrushAndPenByIndex(benchmark::State& state) {
  CVeskPalette& p = Palette();
  ReadAcrossEntries(state, [&p](uint32_t i) {
    benchmark::DoNotOptimize(p.GetBrushByIndex(i));
    benchmark::DoNotOptimize(p.GetPenByIndex(i));
  });
}
BENCHMARK(BM_GetBrushAndPenByIndex);

void BM_GetGPBrushByIndex(benchmark::State& state) {
  CVeskPalette& p = Palette();
  ReadAcrossEntries(state, [&p](uint32_t i) { benchmark::DoNotOptimize(p.GetGPBrushByIndex(i)); });
}
BENCHMARK(BM_GetGPBrushByIndex);

// The colour-keyed path (no slot): one hash look-up per request.
void BM_GetBrushByColour(benchmark::State& state) {
  CVeskPalette& p = Palette();
  ReadAcrossEntries(state, [&p](uint32_t i) { benchmark::DoNotOptimize(p.GetBrush(p.GetColor(i))); });
}
BENCHMARK(BM_GetBrushByColour);

}  // namespace

BENCHMARK_MAIN();
