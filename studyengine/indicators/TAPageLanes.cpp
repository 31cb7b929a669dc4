#include "TAPageLanes.h"

#include <cstddef>
#include <cstring>

#include "HistoryRecords.h"
#include "TAWindowMeans.h"

namespace TAPageLanes {

namespace {

typedef int32_t PageLanes __attribute__((vector_size(16)));
typedef uint32_t PageUnsignedLanes __attribute__((vector_size(16)));

[[gnu::always_inline]] inline bool AnyPageLane(PageLanes mask) {
  uint64_t words[2];
  std::memcpy(words, &mask, sizeof words);
  return (words[0] | words[1]) != 0;
}

// Four bars at a time: each bar's high, low and close lie side by side, so one load a bar and a
// transposition give the three as lanes. Where the high is not below the low the largest of the
// three differences is the span from the lower of the low and the close before to the higher of
// the high and that close.
[[gnu::always_inline]] inline long TrueRangeLanes(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
  const PageLanes zero = {}, empty = zero + none;
  PageLanes before = zero + bars[from - 1].close;
  long j = from;
  for (; j + 4 <= to; j += 4) {
    PageLanes rows[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&rows[k], reinterpret_cast<const char*>(bars + j + k) + offsetof(_StTa, high), sizeof rows[k]);
    const PageLanes pairs01 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
    const PageLanes pairs23 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
    const PageLanes rest01 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
    const PageLanes rest23 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
    const PageLanes h = __builtin_shufflevector(pairs01, pairs23, 0, 1, 4, 5);
    const PageLanes l = __builtin_shufflevector(pairs01, pairs23, 2, 3, 6, 7);
    const PageLanes c = __builtin_shufflevector(rest01, rest23, 0, 1, 4, 5);
    const PageLanes p = __builtin_shufflevector(before, c, 3, 4, 5, 6);
    if (AnyPageLane(h < l)) break;
    const PageLanes top = h > p ? h : p, bottom = l < p ? l : p;
    const PageLanes range = reinterpret_cast<PageLanes>(reinterpret_cast<PageUnsignedLanes>(top) - reinterpret_cast<PageUnsignedLanes>(bottom));
    const PageLanes v = (h == zero) | (l == zero) ? empty : range;
    std::memcpy(out + j, &v, sizeof v);
    before = c;
  }
  return j;
}

[[gnu::target("sse4.1")]] long TrueRangesSse41(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
  return TrueRangeLanes(bars, from, to, none, out);
}

bool Sse41() {
  static const bool has = __builtin_cpu_supports("sse4.1");
  return has;
}

}  // namespace

void AddSlots(TALineLanes::CPageExtremes& extremes, const int32_t* v, long count) {
  const long apart = extremes.Apart();
  const long cut = apart >= 0 && apart < count ? apart : count;
  int32_t found[2] = {INT32_MIN, INT32_MAX};
  if (cut > 0) TAWindowMeans::WidenByValues(v, static_cast<size_t>(cut), found[0], found[1]);
  if (cut + 1 < count) TAWindowMeans::WidenByValues(v + cut + 1, static_cast<size_t>(count - cut - 1), found[0], found[1]);
  // The highest and lowest value found (or the two marks, which every scan passes over) taken in
  // as two slots of a page of their own.
  TALineLanes::CPageExtremes gathered;
  gathered.Begin(-1);
  gathered.AddSlots(found, 2);
  extremes.Merge(gathered);
}

long TrueRanges(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
  return Sse41() ? TrueRangesSse41(bars, from, to, none, out) : TrueRangeLanes(bars, from, to, none, out);
}

}  // namespace TAPageLanes
