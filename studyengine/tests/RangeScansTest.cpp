// The range scans in several chains give the extremes a one-value-at-a-time scan gives: the marks
// passed over wherever they fall (at each chain's place, at the tails), values beside the marks
// kept, starting extremes at the marks or inside the values, in every lane set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TALaneVectors.h"
#include "TAValueSeries.h"
#include "TAWindowMeans.h"
#include "TAWindowSums.h"

namespace {

uint32_t NextScanDraw(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// Values of T with the two marks spread at `markEvery` (0: none) and the largest and least
// values a mark may neighbour; an all-marks row too.
template <class T>
std::vector<std::vector<T>> ScanRows(T scale) {
  constexpr T kLeast = std::numeric_limits<T>::min(), kMost = std::numeric_limits<T>::max();
  std::vector<std::vector<T>> rows;
  uint32_t seed = 17;
  for (int markEvery : {0, 2, 3, 7}) {
    std::vector<T> row;
    for (int k = 0; k < 203; ++k) {
      const T v = static_cast<T>(static_cast<T>(NextScanDraw(seed) % 2001) - 1000) * scale;
      row.push_back(markEvery && k % markEvery == 1 ? kLeast : (markEvery && k % markEvery == 0 ? kMost : v));
    }
    rows.push_back(row);
  }
  // The highest and lowest values in the last places, where the tail is scanned.
  rows.back()[201] = kMost - 1;
  rows.back()[202] = kLeast + 1;
  rows.push_back(std::vector<T>(37, kMost));
  rows.push_back(std::vector<T>(37, kLeast));
  std::vector<T> alternating;
  for (int k = 0; k < 41; ++k) alternating.push_back(k % 2 ? kMost : kLeast);
  rows.push_back(alternating);
  return rows;
}

template <class T>
void WantExtremes(const std::vector<T>& row, size_t count, T& high, T& low) {
  for (size_t k = 0; k < count; ++k) {
    if (row[k] != std::numeric_limits<T>::max()) high = std::max(high, row[k]);
    if (row[k] != std::numeric_limits<T>::min()) low = std::min(low, row[k]);
  }
}

template <class T, class Scan>
void CheckScan(T scale, Scan scan) {
  constexpr T kLeast = std::numeric_limits<T>::min(), kMost = std::numeric_limits<T>::max();
  const std::vector<std::pair<T, T>> starts = {{kLeast, kMost}, {0, 0}, {kMost, kLeast}, {kMost - 1, kLeast + 1}};
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (const std::vector<T>& row : ScanRows<T>(scale))
      for (size_t count = 0; count <= row.size(); count += count < 40 ? 1 : 27)
        for (const auto& [startHigh, startLow] : starts)
          for (size_t from : {size_t{0}, size_t{1}, size_t{3}}) {
            if (from > count) continue;
            T high = startHigh, low = startLow, wantHigh = startHigh, wantLow = startLow;
            const std::vector<T> part(row.begin() + static_cast<long>(from), row.end());
            scan(part.data(), count - from, high, low);
            WantExtremes(part, count - from, wantHigh, wantLow);
            ASSERT_EQ(high, wantHigh) << "count " << count << " from " << from << " start " << startHigh;
            ASSERT_EQ(low, wantLow) << "count " << count << " from " << from << " start " << startLow;
          }
  }
  TALimitLanes(kTAAvx512Lanes);
}

TEST(RangeScansTest, ScansPassOverTheMarksAlone) {
  CheckScan<int32_t>(997, [](const int32_t* v, size_t n, int32_t& h, int32_t& l) { TAValue::WidenByValues(v, n, h, l); });
  CheckScan<int32_t>(997, [](const int32_t* v, size_t n, int32_t& h, int32_t& l) { TAWindowMeans::WidenByValues(v, n, h, l); });
  CheckScan<int64_t>(int64_t{1} << 40,
                     [](const int64_t* v, size_t n, int64_t& h, int64_t& l) { TAWindowMeans::WidenByValues64(v, n, h, l); });
}

// The parts of running sums: zero parts (records without trades) passed over, in runs and alone,
// negative and huge parts kept.
TEST(RangeScansTest, PartsPassOverZeroParts) {
  uint32_t seed = 3;
  std::vector<int64_t> parts;
  for (int k = 0; k < 211; ++k) {
    const int64_t v = static_cast<int64_t>(NextScanDraw(seed) % 50000);
    parts.push_back((k / 20) % 3 == 1 || k % 5 == 2 ? 0 : (k % 13 == 4 ? -v : v));
  }
  parts[209] = int64_t{1} << 61;
  parts[210] = -(int64_t{1} << 61);
  std::vector<int64_t> sums{0};
  for (int64_t v : parts) sums.push_back(sums.back() + v);
  const std::vector<int64_t> zerosSums(51, 1234);
  const std::vector<std::pair<int64_t, int64_t>> starts = {
      {INT64_MIN, INT64_MAX}, {0, 0}, {20000, 20000}, {INT64_MAX, INT64_MIN}};
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (const std::vector<int64_t>* s : {static_cast<const std::vector<int64_t>*>(&sums), &zerosSums})
      for (size_t count = 0; count < s->size(); count += count < 40 ? 1 : 23)
        for (size_t from : {size_t{0}, size_t{1}, size_t{2}, size_t{5}}) {
          if (from > count) continue;
          for (const auto& [startHigh, startLow] : starts) {
            int64_t high = startHigh, low = startLow, wantHigh = startHigh, wantLow = startLow;
            TAWindowSums::WidenByParts(s->data() + from, count - from, high, low);
            for (size_t k = from; k < count; ++k) {
              const int64_t v = (*s)[k + 1] - (*s)[k];
              if (v == 0) continue;
              wantHigh = std::max(wantHigh, v);
              wantLow = std::min(wantLow, v);
            }
            ASSERT_EQ(high, wantHigh) << "count " << count << " from " << from << " start " << startHigh;
            ASSERT_EQ(low, wantLow) << "count " << count << " from " << from << " start " << startLow;
          }
        }
  }
  TALimitLanes(kTAAvx512Lanes);
}

}  // namespace
