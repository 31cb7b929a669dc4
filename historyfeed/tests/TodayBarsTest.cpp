#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "CommodityHelper.h"
#include "DataHandlerDouble.h"
#include "TodayBars.h"

// Fields of the packed records are checked as values (unary +): no reference may bind to them.
namespace {

using HistoryTodayBars::STickList;

struct STicks {
  std::vector<LONG> times;
  std::vector<int32_t> prices;
  std::vector<int64_t> volumes;
  void Add(int h, int m, int s, int32_t price, int64_t cumulative) {
    times.push_back(CDataLibSession::PackedTime(h, m, s));
    prices.push_back(price);
    volumes.push_back(cumulative);
  }
  STickList List(size_t count = SIZE_MAX) const {
    return {times.data(), prices.data(), volumes.data(), std::min(count, times.size())};
  }
};

std::string Describe(const _StTa& b) {
  return std::to_string(b.hour) + ":" + std::to_string(b.minute) + " " + std::to_string(b.open) + "/" +
         std::to_string(b.high) + "/" + std::to_string(b.low) + "/" + std::to_string(b.close) + " v" +
         std::to_string(b.volume);
}

std::vector<std::string> Describe(const std::vector<_StTa>& bars) {
  std::vector<std::string> out;
  for (const auto& b : bars) out.push_back(Describe(b));
  return out;
}

class TodayBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 0}] = CDataLibSession::PackedDate(2021, 7, 26);
    profiles[{eMarketTSE, 1}] = CDataLibSession::PackedTime(9, 0, 0);
    profiles[{eMarketTSE, 2}] = CDataLibSession::PackedTime(13, 30, 0);
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
  }
  void TearDown() override { session.Stop(); }
  std::vector<_StTa> Build(uint32_t id, EStdHistory type, EMarketType market, const STicks& ticks,
                           int32_t reference = 95) {
    std::vector<_StTa> out;
    EXPECT_EQ(HistoryTodayBars::BuildBarsFromTicks(id, type, market, ticks.List(), reference, out), 1);
    return out;
  }

  CDataLibSession session;
  uint32_t stock = 0;
};

TEST_F(TodayBarsTest, FiveMinuteBarsUpToTheCurrentOne) {
  STicks ticks;
  ticks.Add(9, 0, 30, 100, 10);
  ticks.Add(9, 3, 0, 102, 15);
  ticks.Add(9, 6, 0, 99, 20);
  ticks.Add(9, 7, 10, 101, 30);
  const auto bars = Build(stock, Std5Min, eMarketTSE, ticks);
  EXPECT_EQ(Describe(bars), (std::vector<std::string>{"9:5 100/102/100/102 v15", "9:10 99/101/99/101 v15"}));
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(+bars[0].year, 110);
  EXPECT_EQ(+bars[0].month, 7);
  EXPECT_EQ(+bars[0].day, 26);
}

TEST_F(TodayBarsTest, DayBarAndEmptyIntervals) {
  STicks ticks;
  ticks.Add(9, 1, 0, 100, 10);
  ticks.Add(9, 12, 0, 105, 25);
  EXPECT_EQ(Describe(Build(stock, StdDay, eMarketTSE, ticks)), (std::vector<std::string>{"0:0 100/105/100/105 v25"}));
  EXPECT_EQ(Describe(Build(stock, Std5Min, eMarketTSE, ticks)),
            (std::vector<std::string>{"9:5 100/100/100/100 v10", "9:10 100/100/100/100 v0", "9:15 105/105/105/105 v15"}));
  // No trade yet: the reference price, no volume.
  EXPECT_EQ(Describe(Build(stock, Std1Min, eMarketTSE, STicks(), 95)), (std::vector<std::string>{"9:1 95/95/95/95 v0"}));
  std::vector<_StTa> out(3);
  EXPECT_EQ(HistoryTodayBars::BuildBarsFromTicks(0x7FFFFFF0u, Std1Min, eMarketTSE, ticks.List(), 95, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(TodayBarsTest, NonTradingIntervalFoldsIntoTheNextBar) {
  session.Handler().marketNonTrade[eMarketTSE] = {720, 750};  // 12:00 - 12:30
  STicks ticks;
  ticks.Add(11, 58, 0, 100, 10);
  ticks.Add(12, 10, 0, 101, 20);
  ticks.Add(12, 31, 0, 103, 35);
  std::vector<std::string> tail;
  for (const auto& text : Describe(Build(stock, Std15Min, eMarketTSE, ticks))) tail.push_back(text);
  ASSERT_GE(tail.size(), 2u);
  // 12:15 and 12:30 end inside the break; 12:45 takes their ticks.
  EXPECT_EQ(tail[tail.size() - 2], "12:0 100/100/100/100 v10");
  EXPECT_EQ(tail.back(), "12:45 101/103/101/103 v25");
}

TEST_F(TodayBarsTest, OvernightSessionAndAfterHoursMark) {
  auto& profiles = session.Handler().marketProfiles;
  profiles[{eMarketFUT2, 0}] = CDataLibSession::PackedDate(2021, 7, 27);
  profiles[{eMarketFUT2, 1}] = CDataLibSession::PackedTime(15, 0, 0);
  profiles[{eMarketFUT2, 2}] = CDataLibSession::PackedTime(5, 0, 0);
  profiles[{eMarketFUT, 0}] = CDataLibSession::PackedDate(2021, 7, 26);
  session.Add(eMarketFUT, "TXF1", 0);
  const CVeskCommodity* night = session.Add(eMarketFUT2, "TXF1.T2", 0);
  const int delta = CommodityHelper::GetT2T1DeltaDay(night);
  ASSERT_NE(delta, 0);
  STicks ticks;
  ticks.Add(15, 10, 0, 17000, 5);
  ticks.Add(23, 58, 0, 17010, 9);
  ticks.Add(0, 2, 0, 17020, 12);
  const auto bars = Build(night->GetCommodityID(), Std60Min, eMarketFUT2, ticks);
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_EQ(Describe(bars.front()), "16:0 17000/17000/17000/17000 v5");
  EXPECT_EQ(Describe(bars[8]), "0:0 17010/17010/17010/17010 v4");  // the bar ending at midnight
  EXPECT_EQ(Describe(bars[9]), "1:0 17020/17020/17020/17020 v3");
  EXPECT_EQ(+bars.front().tail, static_cast<uint8_t>(delta));
  EXPECT_EQ(+bars[9].tail, 0);
}

TEST_F(TodayBarsTest, InternationalSessionAndBreakFromItsProfile) {
  const uint32_t oil = session.Add(eMarketINT, "CL")->GetCommodityID();
  auto& handler = session.Handler();
  handler.intProfiles[{oil, 1}] = CDataLibSession::PackedTime(21, 0, 0);
  handler.intProfiles[{oil, 2}] = CDataLibSession::PackedTime(4, 0, 0);
  handler.intNonTrade[oil] = {CDataLibSession::PackedTime(0, 0, 0), CDataLibSession::PackedTime(1, 0, 0)};
  int32_t open = 0, close = 0;
  EXPECT_EQ(HistoryTodayBars::GetSessionMinutes(eMarketINT, oil, open, close), 1);
  EXPECT_EQ(open, 21 * 60);
  EXPECT_EQ(close, 4 * 60);
  EXPECT_EQ(HistoryTodayBars::IsTradingMinute(eMarketINT, oil, 30), 0);
  EXPECT_EQ(HistoryTodayBars::IsTradingMinute(eMarketINT, oil, 1440 + 30), 0);
  EXPECT_EQ(HistoryTodayBars::IsTradingMinute(eMarketINT, oil, 1440 + 90), 1);
  EXPECT_EQ(HistoryTodayBars::IsTradingMinute(eMarketTSE, stock, 30), 1);  // no break known
  STicks ticks;
  ticks.Add(21, 10, 0, 7000, 1);
  ticks.Add(0, 20, 0, 7010, 3);
  ticks.Add(1, 5, 0, 7020, 6);
  const auto bars = Build(oil, Std30Min, eMarketINT, ticks);
  ASSERT_FALSE(bars.empty());
  // 00:30 and 01:00 end inside the break: the 01:30 bar takes their ticks.
  EXPECT_EQ(Describe(bars.back()), "1:30 7010/7020/7010/7020 v5");
  EXPECT_EQ(Describe(bars[bars.size() - 2]), "0:0 7000/7000/7000/7000 v0");
  EXPECT_EQ(+bars.back().year, 0);  // no trading day known for it
}

TEST_F(TodayBarsTest, IndexMarketValueInMillions) {
  session.Handler().marketProfiles[{eMarketHKI, 0}] = CDataLibSession::PackedDate(2021, 7, 26);
  session.Handler().marketProfiles[{eMarketHKI, 1}] = CDataLibSession::PackedTime(9, 30, 0);
  session.Handler().marketProfiles[{eMarketHKI, 2}] = CDataLibSession::PackedTime(16, 0, 0);
  const uint32_t hsi = session.Add(eMarketHKI, "HSI")->GetCommodityID();
  STicks ticks;
  ticks.Add(9, 31, 0, 2500000, 7000000000LL);
  EXPECT_EQ(+Build(hsi, StdDay, eMarketHKI, ticks).front().volume, 7000);
}

TEST_F(TodayBarsTest, IncrementalUpdatesEqualAFullBuild) {
  session.Handler().marketNonTrade[eMarketTSE] = {720, 750};
  std::mt19937 random(7);
  STicks ticks;
  int32_t price = 1000;
  int64_t volume = 0;
  for (int second = 9 * 3600; second < 13 * 3600 + 1800; second += 1 + static_cast<int>(random() % 90)) {
    price += static_cast<int32_t>(random() % 11) - 5;
    volume += 1 + random() % 20;
    ticks.Add(second / 3600, second / 60 % 60, second % 60, price, volume);
  }
  for (EStdHistory type : {Std1Min, Std5Min, Std60Min, StdDay}) {
    CTodayBarBuilder builder;
    size_t count = 0;
    while (count < ticks.times.size()) {
      count = std::min(ticks.times.size(), count + 1 + random() % 4);
      ASSERT_EQ(builder.Update(stock, type, eMarketTSE, ticks.List(count), 95), 1);
      std::vector<_StTa> full;
      ASSERT_EQ(HistoryTodayBars::BuildBarsFromTicks(stock, type, eMarketTSE, ticks.List(count), 95, full), 1);
      ASSERT_EQ(Describe(builder.GetBars()), Describe(full)) << "type " << type << " ticks " << count;
    }
    // A shorter list (a new day) starts over.
    ASSERT_EQ(builder.Update(stock, type, eMarketTSE, ticks.List(3), 95), 1);
    std::vector<_StTa> full;
    HistoryTodayBars::BuildBarsFromTicks(stock, type, eMarketTSE, ticks.List(3), 95, full);
    EXPECT_EQ(Describe(builder.GetBars()), Describe(full));
  }
}

TEST_F(TodayBarsTest, StatisticsAlignWithBars) {
  class CBars : public CTAHistoryDataMemory {
   public:
    CBars(uint32_t id) {
      SetRegisterType(StdDay);
      SetCommodityKey(id);
    }
  } prices(stock);
  std::vector<_StTa> bars;
  std::vector<_MarSt> margin, legal;
  for (int i = 0; i < 250; ++i) {
    _StTa bar{};
    bar.year = static_cast<uint8_t>(100 + i / 28);
    bar.month = static_cast<uint8_t>(1 + i % 12);
    bar.day = static_cast<uint8_t>(1 + i % 28);
    bar.close = i;
    bars.push_back(bar);
    if (i % 5 != 0) {  // 200 rows
      _MarSt row{};
      row.year = bar.year;
      row.month = bar.month;
      row.day = bar.day;
      row.marginBalance = 1000 + i;
      margin.push_back(row);
    }
    if (i % 2 == 0) {
      _MarSt row{};
      row.year = bar.year;
      row.month = bar.month;
      row.day = bar.day;
      row.legalForeignBuy = i;
      row.legalDealerNet = -i;
      legal.push_back(row);
    }
  }
  ASSERT_EQ(margin.size(), 200u);
  prices.InsertDataToStack(reinterpret_cast<const unsigned char*>(bars.data()), 250, MergeHistory, 0, 0);
  ASSERT_EQ(prices.GetDataCount(), 250u);
  CMarStockHistoryDataMemory statistics;
  statistics.InsertDataToStack(reinterpret_cast<const unsigned char*>(margin.data()), 200, MergeHistory, 0);
  statistics.InsertDataToStack3Legal(reinterpret_cast<const unsigned char*>(legal.data()),
                                     static_cast<unsigned>(legal.size()), MergeHistory);
  HistoryTodayBars::AlignStatisticsWithBars(statistics, prices, 0);
  ASSERT_EQ(statistics.GetDataCount(), 250u);
  EXPECT_EQ(statistics.GetDataCount3Legal(), 125u);  // mode 0 leaves the institutional rows
  int zero = 0;
  for (unsigned i = 0; i < 250; ++i) {
    const _MarSt* row = statistics.GetHistoryData(i);
    EXPECT_EQ(+row->day, +bars[i].day);
    EXPECT_EQ(+row->month, +bars[i].month);
    if (row->marginBalance == 0) {
      ++zero;
    } else {
      EXPECT_EQ(+row->marginBalance, static_cast<int32_t>(1000 + i));
    }
  }
  EXPECT_EQ(zero, 50);

  HistoryTodayBars::AlignStatisticsWithBars(statistics, prices, 2);
  ASSERT_EQ(statistics.GetDataCount3Legal(), 250u);
  EXPECT_EQ(+statistics.GetHistoryData3Legal(4)->legalForeignBuy, 4);
  EXPECT_EQ(+statistics.GetHistoryData3Legal(5)->legalForeignBuy, 0);

  HistoryTodayBars::MergeInstitutionalRows(statistics);
  ASSERT_EQ(statistics.GetDataCount(), 250u);
  EXPECT_EQ(+statistics.GetHistoryData(6)->legalForeignBuy, 6);
  EXPECT_EQ(+statistics.GetHistoryData(6)->legalDealerNet, -6);
  EXPECT_EQ(+statistics.GetHistoryData(6)->marginBalance, 1006);
  EXPECT_EQ(+statistics.GetHistoryData(6)->foreignBuy, 0);
}

}  // namespace
