// The window-sum kernels many windows to an instruction give every value the panes' one-at-a-time
// rules give: the money-flow shares (zero sides, flows summed in record order). Lengths leave a
// tail for the narrow lanes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LaneSets.h"
#include "TALaneVectors.h"
#include "TAWindowSums.h"

namespace {

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// The share of the window of n records from `from` as one window alone takes it.
int32_t RuleShare(const std::vector<double>& ups, const std::vector<double>& downs, size_t from, long n) {
  double up = 0, down = 0;
  for (long i = 0; i < n; ++i) {
    up += ups[from + static_cast<size_t>(i)];
    down += downs[from + static_cast<size_t>(i)];
  }
  return up == 0 || down == 0 ? 0 : static_cast<int32_t>(up * 100 / (up + down) * 100);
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
    LaneSetLimit limit(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (long n : {2L, 5L, 14L, 30L}) {
      SCOPED_TRACE("n " + std::to_string(n));
      const size_t first = 2, count = ups.size() - first - static_cast<size_t>(n) + 1;
      std::vector<int32_t> out(count, 12345);
      TAWindowSums::WindowShares(ups.data(), downs.data(), n, first, count, out.data());
      size_t zeros = 0, values = 0;
      for (size_t p = 0; p < count; ++p) {
        const int32_t want = RuleShare(ups, downs, first + p, n);
        ASSERT_EQ(out[p], want) << "window from " << first + p;
        (want == 0 ? zeros : values)++;
      }
      EXPECT_GT(zeros, 0u);
      EXPECT_GT(values, 0u);
    }
  }
}

// Long runs of windows take their sums from the window before (each block checked against the
// sums' error bound, else summed afresh): every share is still the fresh sums' own, where a huge
// record leaves its rounding in the running sums, where a record is below 0, where windows have no
// falling flow, where a block starts on records without trades and where shares lie on an edge.
TEST(WindowSumsTest, RunningSumsGiveTheFreshSumsShares) {
  using Flows = std::vector<double>;
  struct SCase {
    const char* what;
    void (*edit)(Flows& ups, Flows& downs);
  };
  const SCase cases[] = {
      {"plain flows", [](Flows&, Flows&) {}},
      {"a huge record", [](Flows& ups, Flows& downs) {
         ups[300] = 1e22;
         downs[300] = 0;
       }},
      {"a record below 0", [](Flows& ups, Flows& downs) {
         ups[420] = -5e8;
         downs[420] = 0;
       }},
      {"windows with no falling flow",
       [](Flows& ups, Flows& downs) {
         for (size_t k = 600; k < 640; ++k) {
           ups[k] += downs[k];
           downs[k] = 0;
         }
       }},
      // From where a block of windows starts: sums of nothing.
      {"records without trades",
       [](Flows& ups, Flows& downs) {
         for (size_t k = 259; k < 300; ++k) ups[k] = downs[k] = 0;
       }},
      // Each rising flow falls back at the next record: the windows from an even record with an
      // even length have their shares on the edge at 5000.
      {"as much falling as rising flow",
       [](Flows& ups, Flows& downs) {
         for (size_t k = 700; k < 900; k += 2) {
           ups[k] += downs[k];
           downs[k] = 0;
           downs[k + 1] = ups[k];
           ups[k + 1] = 0;
         }
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t seed = 11;
    Flows ups, downs;
    for (int k = 0; k < 1000; ++k) {
      const double flow = (static_cast<double>(Next(seed) % 90000) + 10000) / 3 * static_cast<double>(Next(seed) % 5000 + 1);
      const bool up = Next(seed) % 2 != 0;
      ups.push_back(up ? flow : 0.0);
      downs.push_back(up ? 0.0 : flow);
    }
    c.edit(ups, downs);
    for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes}) {
      LaneSetLimit limit(set);
      for (long n : {8L, 14L, 31L}) {
        SCOPED_TRACE("lanes " + std::to_string(set) + ", n " + std::to_string(n));
        const size_t first = 3, count = ups.size() - first - static_cast<size_t>(n) + 1;
        std::vector<int32_t> out(count, 12345);
        TAWindowSums::WindowShares(ups.data(), downs.data(), n, first, count, out.data());
        for (size_t p = 0; p < count; ++p) {
          const int32_t want = RuleShare(ups, downs, first + p, n);
          ASSERT_EQ(out[p], want) << "window from " << first + p;
        }
      }
    }
  }
}

}  // namespace
