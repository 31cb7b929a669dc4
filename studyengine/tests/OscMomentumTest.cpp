// The momentum panes: period keys, stored and shown values, the average's start, flat pages,
// edited lengths, and TA-Lib's MOM.
#include <set>

#include "CTAIndicator_Momentum.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscMomentumTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, const std::string& file,
            long first, long last) {
    ShowRecords(p, type, bars, "TaConfig/MTM.ini", file, first, last, 2);
  }
  static std::vector<_StTa> Closes(const std::vector<int32_t>& closes) { return ClosingBars(closes); }
};

TEST_F(OscMomentumTest, DefaultLinesAndShownValue) {
  CTAIndicator_Momentum p;
  Show(p, IT_MOMENTUM, Closes({10000, 10010, 10020, 10030, 10040, 10150, 10150}), "", 0, 6);
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{5, 5, 5}));
  ASSERT_EQ(p.GetSeries().size(), 3u);
  const TAValueSeries& line = p.GetSeries().at(0);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(line[j], TAValue::kNoValue) << j;
  EXPECT_EQ(line[5], 150) << "101.50 - 100.00";
  EXPECT_EQ(line[6], 140);
  p.SetQueryLinePos(5);
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_EQ(rec.TextsContaining("MTM  5").size(), 3u);
  EXPECT_NE(rec.FindText("1.50"), nullptr);
  std::set<COLORREF> colours;
  for (const auto& l : rec.lines) colours.insert(l.color);
  for (unsigned c : {58u, 59u, 60u}) EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(c))) << c;
  // A zero key drops its line; the colour stays with the key.
  CTAIndicator_Momentum one;
  Show(one, IT_MOMENTUM, Closes({1, 2, 3}), "[MTM]\na1=0\na2=10\na3=-1\n", 0, 2);
  EXPECT_EQ(one.GetPeriods(), (std::vector<int>{10}));
  EXPECT_EQ(one.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(59)}));
}

TEST_F(OscMomentumTest, FlatPageReadsDash) {
  CTAIndicator_Momentum p;
  Show(p, IT_MOMENTUM, Closes(std::vector<int32_t>(12, 500)), "[MTM]\na1=2\na2=0\na3=0\n", 0, 11);
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10);
  EXPECT_EQ(minimum, -10);
  p.SetQueryLinePos(8);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("-"), nullptr);
  EXPECT_EQ(Recorded().FindText("0.00"), nullptr);
}

TEST_F(OscMomentumTest, AverageStartsAfterBothWindows) {
  std::vector<int32_t> closes;
  for (int k = 0; k < 30; ++k) closes.push_back(1000 + 5 * k);
  CTAIndicator_MTM1 p;
  Show(p, IT_MTM1, Closes(closes), "", 0, 29);
  ASSERT_EQ(p.GetMomentum().size(), 30u);
  EXPECT_EQ(p.GetMomentum()[9], TAValue::kNoValue);
  EXPECT_EQ(p.GetMomentum()[10], 50);
  EXPECT_EQ(p.GetAverage()[18], TAValue::kNoValue);
  EXPECT_EQ(p.GetAverage()[19], 50);
  // A zero close makes every momentum and every average that uses it missing.
  closes[20] = 0;
  CTAIndicator_MTM1 gap;
  Show(gap, IT_MTM1, Closes(closes), "", 0, 29);
  EXPECT_EQ(gap.GetMomentum()[20], TAValue::kNoValue);
  EXPECT_EQ(gap.GetAverage()[29], TAValue::kNoValue);
  EXPECT_EQ(gap.GetAverage()[19], 50);
}

// The caption of the momentum and its average: the momentum read at the queried bar, the average
// at the queried slot, each labelled with its own length; on integer prices the decimals stay 2.
TEST_F(OscMomentumTest, MomentumAndAverageItemsOfTheQueriedBar) {
  CTAIndicator_MTM1 p;
  ShowRecords(p, IT_MTM1, Closes({100, 150, 250, 400, 600}), "TaConfig/MTM.ini", "[MTM1]\nParam=1\nAvg=2\n", 2, 4,
              0);
  ASSERT_EQ(p.GetPosStart(), 2);
  ASSERT_EQ(p.GetAverage()[1], 125) << "(100 + 150) / 2 at bar 3";
  p.SetQueryLinePos(1);
  Reset();
  p.DrawIndicator(&dc);
  const Platform::RecordedText* momentum = Recorded().FindText("1.50");
  ASSERT_NE(momentum, nullptr) << "the momentum of bar 3, 400 - 250, in hundredths";
  EXPECT_EQ(momentum->color, Palette()->GetLayoutColor(61));
  const Platform::RecordedText* average = Recorded().FindText("1.25");
  ASSERT_NE(average, nullptr);
  EXPECT_EQ(average->color, Palette()->GetLayoutColor(62));
  EXPECT_NE(Recorded().FindText("MTM  1"), nullptr);
  EXPECT_NE(Recorded().FindText("MTM  2"), nullptr);
  EXPECT_EQ(Signs(true), 2) << "150 over bar 2's 100, 125 over slot 0's 75";
}

TEST_F(OscMomentumTest, EditedLengths) {
  const struct {
    const char* file;
    int param, avg;
  } cases[] = {{"[MTM1]\nParam=0\nAvg=0\n", 0, 10}, {"[MTM1]\nParam=-4\nAvg=-1\n", 10, 10}, {"[MTM1]\nParam=3\nAvg=2\n", 3, 2}};
  for (const auto& c : cases) {
    CTAIndicator_MTM1 p;
    Show(p, IT_MTM1, Closes({100, 101, 103, 106, 110, 115, 121, 128, 136, 145, 155, 166}), c.file, 0, 11);
    EXPECT_EQ(p.GetParam(), c.param) << c.file;
    EXPECT_EQ(p.GetAvg(), c.avg) << c.file;
  }
  CTAIndicator_MTM1 zero;
  Show(zero, IT_MTM1, Closes(std::vector<int32_t>(12, 100)), "[MTM1]\nParam=0\nAvg=2\n", 0, 11);
  EXPECT_EQ(zero.GetMomentum()[0], 0) << "a length of 0 compares a close with itself";
}

// Long histories, whose momenta the pane takes many records at a time where no close they read
// is 0: every momentum and average equals the one-record rule - around scattered zero closes and
// a stretch of them, with momenta past 32 bits (whose 32-bit cut the sums follow), a length of 0
// and one past the history (which leaves nothing to show).
TEST_F(OscMomentumTest, MomentaAndAveragesFollowTheRuleOverLongHistories) {
  std::vector<int32_t> walk;
  uint32_t seed = 9;
  int32_t close = 20000;
  for (int k = 0; k < 1100; ++k) {
    seed = seed * 1103515245u + 12345u;
    close += static_cast<int32_t>((seed >> 16) % 81) - 40;
    walk.push_back(close);
  }
  std::vector<int32_t> scattered = walk, stretch = walk, wide = walk;
  for (size_t k = 0; k < scattered.size(); ++k)
    if (k % 131 == 60) scattered[k] = 0;
  for (size_t k = 500; k < 540; ++k) stretch[k] = 0;
  for (size_t k = 700; k < 760; ++k) wide[k] = k % 2 ? INT32_MAX - 7 : INT32_MIN + 9;
  const struct {
    const char* name;
    const std::vector<int32_t>& closes;
  } histories[] = {{"walk", walk}, {"scattered zeros", scattered}, {"a stretch of zeros", stretch}, {"wide swings", wide}};
  for (const auto& history : histories) {
    for (const auto& [param, avg] : {std::pair{10, 10}, std::pair{1, 3}, std::pair{0, 2}, std::pair{37, 1},
                                     std::pair{1200, 5}}) {
      SCOPED_TRACE(std::string(history.name) + ", length " + std::to_string(param) + ", average " + std::to_string(avg));
      const std::vector<int32_t>& c = history.closes;
      const long count = static_cast<long>(c.size());
      CTAIndicator_MTM1 p;
      Show(p, IT_MTM1, Closes(c), "[MTM1]\nParam=" + std::to_string(param) + "\nAvg=" + std::to_string(avg) + "\n", 0,
           count - 1);
      std::vector<int32_t> want(c.size(), TAValue::kNoValue);
      for (long i = param; i < count; ++i)
        if (c[i] != 0 && c[i - param] != 0)
          want[i] = static_cast<int32_t>(static_cast<uint32_t>(c[i]) - static_cast<uint32_t>(c[i - param]));
      if (param >= count) {
        // Nothing to show: the pane holds no series.
        EXPECT_TRUE(p.GetMomentum().empty());
        continue;
      }
      ASSERT_EQ(p.GetMomentum(), TAValueSeries(want.begin(), want.end()));
      ASSERT_EQ(p.GetAverage().size(), c.size());
      for (long b = 0; b < count; ++b) {
        int32_t average = TAValue::kNoValue;
        int64_t sum = 0;
        bool whole = b >= avg - 1;
        for (long j = b - avg + 1; whole && j <= b; ++j) {
          whole = want[j] != TAValue::kNoValue;
          sum += want[j];
        }
        const int32_t cut = static_cast<int32_t>(static_cast<uint32_t>(sum));
        if (whole && cut != INT32_MIN) average = cut / avg;
        ASSERT_EQ(p.GetAverage()[b], average) << b;
      }
    }
  }
}

TEST_F(OscMomentumTest, AgreesWithTaLibMom) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_Momentum p;
  Show(p, IT_MOMENTUM, bars, "[MTM]\na1=1\na2=5\na3=12\n", 0, 399);
  for (size_t k = 0; k < 3; ++k) {
    const int n = p.GetPeriods()[k];
    const STaLibSeries mom = TaLib(Dir(), "MOM:" + std::to_string(n));
    ASSERT_EQ(mom.begin, n);
    const TAValueSeries& ours = p.GetSeries().at(static_cast<unsigned>(k));
    for (size_t j = 0; j < mom.outputs[0].size(); ++j) EXPECT_EQ(ours[n + j], mom.outputs[0][j]) << n << "@" << n + j;
  }
  CTAIndicator_MTM1 m;
  Show(m, IT_MTM1, bars, "", 0, 399);
  const STaLibSeries mom = TaLib(Dir(), "MOM:10");
  for (size_t r = 19; r < 400; ++r) {
    double sum = 0;
    for (size_t j = r - 9; j <= r; ++j) sum += mom.outputs[0][j - 10];
    EXPECT_EQ(m.GetAverage()[r], static_cast<int32_t>(sum / 10)) << r;
  }
}

}  // namespace
