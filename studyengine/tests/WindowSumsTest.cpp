// The window-sum kernels many windows to an instruction give every value the panes' one-at-a-time
// rules give: the money-flow shares (zero sides, flows summed in record order). Lengths leave a
// tail for the narrow lanes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TALaneVectors.h"
#include "TAWindowSums.h"

namespace {

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

TEST(WindowSumsTest, SharesSumEachWindowInRecordOrder) {
  uint32_t seed = 5;
  std::vector<double> ups, downs;
  for (int k = 0; k < 157; ++k) {
    // Typical prices times volumes: fractions whose sums round differently in another order.
    const double flow = (static_cast<double>(Next(seed) % 90000) + 10000) / 3 * static_cast<double>(Next(seed) % 5000);
    // Records 60 to 99 all rise: windows there have no falling flow.
    const bool up = (k >= 60 && k < 100) || Next(seed) % 3 != 0;
    ups.push_back(up ? flow : 0.0);
    downs.push_back(up ? 0.0 : flow);
  }
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (long n : {2L, 5L, 14L, 30L}) {
      SCOPED_TRACE("n " + std::to_string(n));
      const size_t first = 2, count = ups.size() - first - static_cast<size_t>(n) + 1;
      std::vector<int32_t> out(count, 12345);
      TAWindowSums::WindowShares(ups.data(), downs.data(), n, first, count, out.data());
      size_t zeros = 0, values = 0;
      for (size_t p = 0; p < count; ++p) {
        double up = 0, down = 0;
        for (long i = 0; i < n; ++i) {
          up += ups[first + p + static_cast<size_t>(i)];
          down += downs[first + p + static_cast<size_t>(i)];
        }
        const int32_t want = up == 0 || down == 0 ? 0 : static_cast<int32_t>(up * 100 / (up + down) * 100);
        ASSERT_EQ(out[p], want) << "window from " << first + p;
        (want == 0 ? zeros : values)++;
      }
      EXPECT_GT(zeros, 0u);
      EXPECT_GT(values, 0u);
    }
  }
  TALimitLanes(kTAAvx512Lanes);
}

}  // namespace
