#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "DataHandlerDouble.h"
#include "HistoryVolatility.h"
#include "TestSupport.h"

namespace {

std::deque<_StTa> BarsOf(const std::vector<int32_t>& closes) {
  std::deque<_StTa> bars;
  for (int32_t close : closes) {
    _StTa bar{};
    bar.close = close;
    bars.push_back(bar);
  }
  return bars;
}

std::vector<int32_t> Alternating() {
  std::vector<int32_t> closes;
  for (int i = 0; i < 21; ++i) closes.push_back(i % 2 ? 1010 : 1000);
  return closes;
}

std::vector<int32_t> Rising() {
  std::vector<int32_t> closes;
  for (int i = 0; i <= 20; ++i) closes.push_back(1000 + 10 * i);
  return closes;
}

// int(statistics.stdev(simple returns of the last 21 closes) * sqrt(252) * 100 * divisor).
int32_t PythonVolatility(const std::vector<int32_t>& closes, int32_t divisor) {
  std::string list;
  for (int32_t c : closes) list += std::to_string(c) + ",";
  const std::string script = "import statistics, math\nc=[" + list +
                             "][-21:]\nr=[(c[i]-c[i-1])/c[i-1] for i in range(1,21)]\n"
                             "print(int(math.sqrt(252)*statistics.stdev(r)*" +
                             std::to_string(divisor) + "*100))\n";
  std::string out;
  EXPECT_EQ(VeskTest::RunTool({"python3", "-c", script}, &out), 0);
  return static_cast<int32_t>(std::strtol(out.c_str(), nullptr, 10));
}

TEST(HistoryVolatility, AgainstPythonStatistics) {
  struct SCase {
    const char* name;
    std::vector<int32_t> closes;
    int32_t divisor;
    int32_t expected;
  } cases[] = {
      {"alternating dot 2", Alternating(), 100, 1620},
      {"alternating dot 1", Alternating(), 10, 162},
      {"alternating dot 0", Alternating(), 1, 16},
      {"rising dot 2", Rising(), 100, 78},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(c.closes), c.divisor), c.expected) << c.name;
    EXPECT_EQ(PythonVolatility(c.closes, c.divisor), c.expected) << c.name;
  }
}

TEST(HistoryVolatility, WindowAndUnusableCloses) {
  std::vector<int32_t> closes = Alternating();
  closes.pop_back();
  EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(closes), 100), 0);  // 20 bars
  EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(std::vector<int32_t>(30, 1000)), 100), 0);

  // Only the newest 21 closes count.
  std::vector<int32_t> longer = {5, 900, 3000, 7, 1, 2, 40, 80, 9};
  for (int32_t c : Alternating()) longer.push_back(c);
  EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(longer), 100), 1620);

  // A close of 0 or without value is left out instead of being divided by.
  for (int32_t bad : {0, static_cast<int32_t>(0x80000001u)}) {
    std::vector<int32_t> withGap = Alternating();
    withGap.insert(withGap.begin() + 10, bad);
    EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(withGap), 100),
              HistoryVolatility::CalculateFromBars(BarsOf(Alternating()), 100));
    withGap.erase(withGap.begin());
    EXPECT_EQ(HistoryVolatility::CalculateFromBars(BarsOf(withGap), 100), 0);  // 20 usable closes
  }
}

TEST(HistoryVolatility, ScalesByTheCommoditysDivisor) {
  CDataLibSession session;
  session.Start();
  const std::deque<_StTa> bars = BarsOf(Alternating());
  const uint32_t dot2 = session.Add(eMarketTSE, "2330", 2)->GetCommodityID();
  const uint32_t dot1 = session.Add(eMarketTSE, "2331", 1)->GetCommodityID();
  const uint32_t dot12 = session.Add(eMarketTSE, "2332", 12)->GetCommodityID();
  EXPECT_EQ(CalculateHistoryVolatility(dot2, &bars), 1620);
  EXPECT_EQ(CalculateHistoryVolatility(dot1, &bars), 162);
  EXPECT_EQ(CalculateHistoryVolatility(dot12, &bars), 16);  // a dot outside 1-9: divisor 1
  EXPECT_EQ(CalculateHistoryVolatility(dot2, nullptr), 0);
  EXPECT_EQ(CalculateHistoryVolatility(0x7FFFFFF0u, &bars), 0);
  session.Stop();
}

}  // namespace
