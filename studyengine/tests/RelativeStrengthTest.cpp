// The RSI's smoothed gains and losses of the vector form (taken in every lane set and build)
// equal, bit for bit, those of the plain form: over the bundled bars, a history shorter than the periods, periods of one bar, more
// lines than one vector pass takes, closes that never move and bars without prices, continued
// from a kept record at the seeding edge and past it. The plain form itself is held to Wilder's
// rule on a short series.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TARelativeStrength.h"
#include "TestSupport.h"

namespace {

using TARelativeStrength::SGainLoss;

class RelativeStrengthTest : public VeskTest::TempDirTest {};

std::vector<_StTa> WalkBars(size_t count, int step) {
  std::vector<_StTa> bars(count);
  uint32_t seed = 21;
  int32_t close = 7000;
  for (size_t k = 0; k < count; ++k) {
    seed = seed * 1103515245u + 12345u;
    close += static_cast<int32_t>((seed >> 16) % 41) - 20 + step;
    bars[k].close = close;
    bars[k].change = static_cast<int32_t>((seed >> 8) % 31) - 15;
  }
  return bars;
}

// Every line from record 0 by the plain form, then from `from` on by `smooth` over that prefix.
template <class Smooth>
std::vector<std::vector<SGainLoss>> SmoothedLines(const std::vector<_StTa>& bars, const std::vector<int>& periods, size_t from,
                                                  Smooth smooth) {
  std::vector<std::vector<SGainLoss>> lines(periods.size(), std::vector<SGainLoss>(bars.size()));
  std::vector<SGainLoss*> out;
  for (std::vector<SGainLoss>& line : lines) out.push_back(line.data());
  TARelativeStrength::SmoothPlain(bars.data(), 0, from, periods.data(), periods.size(), out.data());
  smooth(bars.data(), from, bars.size(), periods.data(), periods.size(), out.data());
  return lines;
}

TEST_F(RelativeStrengthTest, VectorFormSmoothsAsThePlainForm) {
  std::vector<std::pair<std::string, std::vector<_StTa>>> histories;
  histories.emplace_back("bundled bars", ReferenceBars(Dir()));
  ASSERT_GT(histories.back().second.size(), 300u);
  histories.emplace_back("rising walk", WalkBars(300, 3));
  histories.emplace_back("shorter than the periods", WalkBars(9, 0));
  std::vector<_StTa> still = WalkBars(120, 0);
  for (_StTa& bar : still) bar.close = 5000, bar.change = 0;
  histories.emplace_back("closes that never move", still);
  std::vector<_StTa> gaps = WalkBars(200, 0);
  for (size_t k = 0; k < gaps.size(); ++k)
    if (k % 5 == 2 || (k >= 60 && k < 90)) gaps[k].close = 0;
  histories.emplace_back("bars without prices", gaps);
  const std::vector<std::vector<int>> periodSets = {{6, 12, 24}, {1, 1, 1}, {1}, {14, 2}, {3, 7, 2, 9, 30}};
  for (const auto& [what, bars] : histories) {
    for (const std::vector<int>& periods : periodSets) {
      for (size_t from : {size_t{0}, size_t{1}, size_t{5}, size_t{23}, size_t{24}, size_t{31}, bars.size() - 1}) {
        if (from >= bars.size()) continue;
        SCOPED_TRACE(what + ", " + std::to_string(periods.size()) + " lines, first period " +
                     std::to_string(periods[0]) + ", from " + std::to_string(from));
        const auto plain = SmoothedLines(bars, periods, from, TARelativeStrength::SmoothPlain);
        const auto wide = SmoothedLines(bars, periods, from, TARelativeStrength::Smooth);
        for (size_t k = 0; k < periods.size(); ++k)
          for (size_t i = 0; i < bars.size(); ++i)
            ASSERT_EQ(std::memcmp(&wide[k][i], &plain[k][i], sizeof(SGainLoss)), 0)
                << "line " << k << ", record " << i << ": " << wide[k][i].up << " / " << wide[k][i].down
                << " against " << plain[k][i].up << " / " << plain[k][i].down;
      }
    }
  }
}

// Period 3: 50 and 50 before the seed, the mean move of records 0 to 2 (record 0's change), then
// two thirds of the record before plus a third of the move; the index is the gains' share.
TEST(RelativeStrengthRule, PlainFormSeedsAndSmoothsAsWilder) {
  std::vector<_StTa> bars(5);
  const int32_t closes[] = {1000, 1300, 1300, 1000, 1600};
  for (size_t k = 0; k < bars.size(); ++k) bars[k].close = closes[k];
  bars[0].change = -600;
  std::vector<SGainLoss> line(bars.size());
  SGainLoss* out[] = {line.data()};
  const int period = 3;
  TARelativeStrength::SmoothPlain(bars.data(), 0, bars.size(), &period, 1, out);
  EXPECT_EQ(line[0].up, 50);
  EXPECT_EQ(line[1].down, 50);
  EXPECT_DOUBLE_EQ(line[2].up, 1.0);   // 3 of the closes' +3 over 3
  EXPECT_DOUBLE_EQ(line[2].down, 2.0);  // record 0's -6 over 3
  EXPECT_DOUBLE_EQ(line[3].up, 2.0 / 3);
  EXPECT_DOUBLE_EQ(line[3].down, (2 * 2.0 + 3) / 3);
  EXPECT_DOUBLE_EQ(line[4].up, (2 * (2.0 / 3) + 6) / 3);
  EXPECT_EQ(TARelativeStrength::Strength(line[2]), 3333);
  EXPECT_EQ(TARelativeStrength::Strength(SGainLoss{}), 0);
}

}  // namespace
