// The history containers: copies of the records, times and positions, the queried bar, local
// time, the CSV rows, dividends, and the price-and-statistic pane's wait for both series.
#include "EngineTestSupport.h"
#include <cstring>

#include "CTAStatIndicatorBase.h"

namespace {

class EngineHistoryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetUpPane(pane, IT_KD, CRect(0, 0, 600, 200));
  }
  PlainPricePane pane;
};

TEST_F(EngineHistoryTest, TheQueriedFirstBarIsComparedWithItself) {
  Deliver(pane, {MakeBar(2024, 5, 2, 0, 0, 10, 12, 9, 11, 500), MakeBar(2024, 5, 3, 0, 0, 11, 15, 8, 11, 600)}, StdDay, 2);
  pane.SetQueryLinePos(98);  // record 0
  sRealTimeInfo info{};
  ASSERT_EQ(pane.GetQueryLineOHDCData(info), 1);
  EXPECT_EQ(std::vector<int>({info.openState, info.highState, info.lowState, info.closeState}),
            std::vector<int>({2, 2, 2, 2}));
  EXPECT_EQ(info.reference, 11);
  pane.SetQueryLinePos(99);  // record 1 against record 0
  ASSERT_EQ(pane.GetQueryLineOHDCData(info), 1);
  EXPECT_EQ(std::vector<int>({info.openState, info.highState, info.lowState, info.closeState}),
            std::vector<int>({0, 0, 1, 2}));
  EXPECT_EQ(info.volume, 600);
  EXPECT_EQ(info.auxAmount, 2) << "price decimals";
  EXPECT_EQ(info.commodityId, stock);
  pane.SetQueryLinePos(50);  // an empty slot
  EXPECT_EQ(pane.GetQueryLineOHDCData(info), 0);
  EXPECT_EQ(info.open, HistoryRecord::kNoValue);
}

TEST_F(EngineHistoryTest, IndexAmountsTravelAsAmounts) {
  TestBarStore store(index, {MakeBar(2024, 5, 2, 0, 0, 10, 12, 9, 11, 3000000000LL)});
  pane.SetHistoryData(&store, StdDay);
  EXPECT_EQ(pane.GetIsVolumnShowAmountFlag(), 1);
  sRealTimeInfo info{};
  ASSERT_EQ(pane.GetQueryLineOHDCData(info), 1);
  EXPECT_EQ(info.volume, 0);
  EXPECT_EQ((static_cast<uint64_t>(info.tradeValueHigh) << 32) | info.tradeValueLow, 3000000000ULL);
}

TEST_F(EngineHistoryTest, LocalTimeOfAForeignCommodity) {
  const struct {
    int hour, minute;
    const char* shown;
  } cases[] = {{9, 0, "2024-05-01(三) 20:00"}, {13, 30, "2024-05-02(四) 00:30"}, {23, 59, "2024-05-02(四) 10:59"}};
  for (const auto& c : cases) {
    PlainPricePane p;
    SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
    p.SetTimeRegion(OrderType::ETR_LOCAL);
    p.SetShiftMin(780);
    Deliver(p, {MakeBar(2024, 5, 2, c.hour, c.minute, 1, 1, 1, 1)}, Std5Min);
    CString text;
    ASSERT_EQ(p.GetQueryLineDateString(text, 0), 1);
    EXPECT_EQ(text, c.shown) << c.hour;
  }
}

TEST_F(EngineHistoryTest, DayArithmeticIsOnTheCalendarWhateverTheHostZone) {
  UseTimeZone("Europe/Berlin");  // 2024-03-31 has 23 hours there
  PlainPricePane p;
  SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
  p.SetTimeRegion(OrderType::ETR_LOCAL);
  p.SetShiftMin(60);
  p.SetHistoryData(nullptr, Std5Min);
  _StTa local{};
  p.GetLocalTickTime(MakeBar(2024, 4, 1, 0, 30, 1, 1, 1, 1), local);
  EXPECT_EQ(std::vector<int>({local.year + 1911, local.month, local.day, local.hour, local.minute}),
            std::vector<int>({2024, 3, 31, 23, 30}));
  // A bar stored 2024-04-01 with a day offset of 1 shows 2024-03-31 (Taiwan time).
  PlainPricePane q;
  SetUpPane(q, IT_KD, CRect(0, 0, 600, 200));
  _StTa bar = MakeBar(2024, 4, 1, 0, 0, 1, 1, 1, 1);
  bar.tail = 1;
  Deliver(q, {bar}, StdDay);
  EXPECT_EQ(q.GetHistoryDataTime(0), PackRecordTime(2024 - 1911, 3, 31, 0, 0));
}

TEST_F(EngineHistoryTest, NextDayHoursAndDayOffsets) {
  _StTa bar = MakeBar(2024, 5, 2, 29, 30, 1, 1, 1, 1);
  bar.tail = 1;
  Deliver(pane, {bar}, Std1Min);
  EXPECT_EQ(pane.GetHistoryDataTime(0), PackRecordTime(2024 - 1911, 5, 1, 5, 30)) << "05:30 of the day before";
  EXPECT_EQ(pane.GetHistoryDataTime(1), 0u);
  EXPECT_EQ(pane.GetHistoryDataTime(-1), 0u);
}

TEST_F(EngineHistoryTest, PositionsByTime) {
  Deliver(pane, MinuteBars(2024, 5, 2, 9, 0, 10, 5), Std5Min);
  EXPECT_EQ(pane.QueryHisDataPosition(PackRecordTime(113, 5, 2, 9, 15)), 3);
  EXPECT_EQ(pane.QueryHisDataPosition(PackRecordTime(113, 5, 2, 9, 17)), -1) << "between two records";
  EXPECT_EQ(pane.QueryHisDataPosition(PackRecordTime(113, 5, 3, 9, 0)), -1) << "after the last";
  EXPECT_EQ(pane.QueryHisDataPosition(PackRecordTime(113, 5, 2, 9, 0)), 0);
}

TEST_F(EngineHistoryTest, RangeAveragesInEitherOrder) {
  auto bars = DailyBars(2024, 1, 2, 12, 100);
  for (size_t k = 0; k < bars.size(); ++k) bars[k].volume = static_cast<int64_t>(10 * (k + 1));
  Deliver(pane, bars, StdDay);
  CString r1, v1, p1, r2, v2, p2;
  ASSERT_EQ(pane.CalcRangeAVGVolPrice(10, 3, r1, v1, p1), 1);
  ASSERT_EQ(pane.CalcRangeAVGVolPrice(3, 10, r2, v2, p2), 1);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(r1, "2024-01-05 ~ 2024-01-12");
  EXPECT_EQ(v1, "75.00") << "mean of 40 ... 110";
  EXPECT_EQ(p1, "1.06") << "mean close 106.5 truncated, in the stock's 2 decimals";
  EXPECT_EQ(pane.CalcRangeAVGVolPrice(-1, 3, r1, v1, p1), 0);
  EXPECT_EQ(pane.CalcRangeAVGVolPrice(3, 12, r1, v1, p1), 0);
}

TEST_F(EngineHistoryTest, PriceCsvNewestFirstWithTheWholeVolume) {
  std::vector<_StTa> bars = {MakeBar(2024, 5, 2, 0, 0, 1000, 1050, 990, 1020, 3000000000LL),
                             MakeBar(2024, 5, 3, 0, 0, 1020, 1030, 1000, 1010, 5),
                             MakeBar(2024, 5, 6, 9, 5, 1010, 1011, 1009, 1010, 7)};
  Deliver(pane, bars, StdDay, 2);
  std::vector<CString> rows;
  ASSERT_EQ(pane.GetExPortTAData(rows), 1);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "交易日期,開盤價,最高價,最低價,收盤價,成交量\n");
  EXPECT_EQ(rows[1], "2024-05-06 09:05:00,10.10,10.11,10.09,10.10,7\n");
  EXPECT_EQ(rows[3], "2024-05-02,10.00,10.50,9.90,10.20,3000000000\n");
}

TEST_F(EngineHistoryTest, StatisticCsvNewestFirst) {
  class StatPane : public CTAStatIndicatorBase {
   public:
    int IsCalcResultEmpty() override { return 0; }
    void DrawIndicator(CDC*) override {}
    void Calculate() override {}
    void LoadParameter() override {}
  } stat;
  _MarSt a{}, b{};
  a.year = b.year = 113;
  a.month = b.month = 5;
  a.day = 2;
  b.day = 3;
  b.marginBalance = 11, b.marginBuy = 12, b.marginSell = 13, b.shortBalance = 29, b.shortBuy = 33, b.shortSell = 37;
  b.foreignNet = -69, b.trustNet = 73, b.dealerNet = 77;
  TestStatStore store(stock, {a, b});
  stat.SetHistoryData(&store, StdMarDay);
  EXPECT_EQ(stat.GetDataCount(), 2);
  std::vector<CString> rows;
  ASSERT_EQ(stat.GetExPortMarData(rows), 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "2024-05-03,11,12,13,29,33,37,-69,73,77 \n");
  EXPECT_EQ(rows[2], "2024-05-02,0,0,0,0,0,0,0,0,0 \n");
}

TEST_F(EngineHistoryTest, ExDividendBars) {
  session.Handler().marketProfiles[{5, 0}] = CDataLibSession::PackedDate(2024, 6, 28);
  pane.SetRecoveryDividend(1);
  const auto bars = DailyBars(2024, 6, 1, 20);
  Deliver(pane, bars, StdDay);
  TestDividendStore dividends({20240601, 20240605, 20240610, 20240630});
  pane.SetDividendData(&dividends);
  // 06-01 is the first record's date and is ignored; 06-30 lies after the last bar (06-20).
  EXPECT_EQ(std::vector<long>(pane.GetExDividendBars().begin(), pane.GetExDividendBars().end()),
            (std::vector<long>{4, 9}));
}

TEST_F(EngineHistoryTest, ExDividendBarsOfWeeksMonthsAndADateAhead) {
  std::vector<_StTa> weeks, months;
  _StTa monday = MakeDay(2024, 6, 3, 100);
  for (int k = 0; k < 5; ++k, HistoryRecord::StepRecordDate(monday, 7)) weeks.push_back(monday);
  for (int m = 1; m <= 6; ++m) months.push_back(MakeDay(2024, m, 1, 100));
  const struct {
    const char* what;
    std::vector<_StTa> bars;
    EStdHistory period;
    std::vector<int32_t> dividends;
    int tradeDay;  // of June 2024
    std::vector<long> marked;
  } cases[] = {
      // Thursday 06-13 lies in the week of Monday 06-10; weeks run Sunday to Saturday, so Sunday
      // 06-23 lies in the week of Monday 06-24.
      {"weeks", weeks, StdWeek, {20240613, 20240623}, 28, {1, 3}},
      {"months", months, StdMonth, {20240315, 20240520}, 28, {2, 4}},
      {"a minute chart marks nothing", MinuteBars(2024, 6, 3, 9, 0, 10, 5), Std5Min, {20240603}, 28, {}},
      // The newest bar's date as the last dividend: kept only once the market has reached it.
      {"ahead of the trade date", DailyBars(2024, 6, 1, 20), StdDay, {20240605, 20240620}, 19, {4}},
      {"on the trade date", DailyBars(2024, 6, 1, 20), StdDay, {20240605, 20240620}, 20, {4, 19}},
  };
  for (const auto& c : cases) {
    session.Handler().marketProfiles[{5, 0}] = CDataLibSession::PackedDate(2024, 6, c.tradeDay);
    PlainPricePane p;
    SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
    p.SetRecoveryDividend(1);
    Deliver(p, c.bars, c.period);
    TestDividendStore dividends(c.dividends);
    p.SetDividendData(&dividends);
    EXPECT_EQ(std::vector<long>(p.GetExDividendBars().begin(), p.GetExDividendBars().end()), c.marked) << c.what;
  }
}

TEST_F(EngineHistoryTest, PriceAndStatisticPaneWaitsForEqualCounts) {
  PlainPriceStatPane both;
  SetUpPane(both, IT_MARGIN_VOLUME_RATIO, CRect(0, 0, 600, 200));
  EXPECT_EQ(both.GetIndicatorDataType(), IDT_PRICE_STATISTIC);
  const auto bars = DailyBars(2024, 1, 1, 100);
  std::vector<_MarSt> rows(99);
  for (size_t k = 0; k < rows.size(); ++k) std::memcpy(&rows[k], &bars[k], 5);
  TestBarStore price(stock, bars);
  TestStatStore stats(stock, rows);
  both.SetHistoryData(&price, StdDay);
  both.SetHistoryData(&stats, StdMarDay);
  EXPECT_EQ(both.GetDataCount(), 0) << "100 bars and 99 statistic records";
  rows.push_back(rows.back());
  TestStatStore all(stock, rows);
  both.SetHistoryData(&all, StdMarDay);
  EXPECT_EQ(both.GetDataCount(), 100);
  EXPECT_EQ(both.GetPosStart(), 0);
  // The first trade of a new day adds a bar the statistics do not have yet: the pane keeps what
  // it showed until they do.
  auto more = bars;
  more.push_back(MakeDay(2024, 4, 10, 5));
  TestBarStore newer(stock, more);
  both.SetHistoryData(&newer, StdDay);
  EXPECT_EQ(both.GetDataCount(), 100);
  EXPECT_EQ(both.GetPosStart(), 0);
  rows.push_back(rows.back());
  std::memcpy(&rows.back(), &more.back(), 5);
  TestStatStore allNewer(stock, rows);
  both.SetHistoryData(&allNewer, StdMarDay);
  EXPECT_EQ(both.GetDataCount(), 101);
  EXPECT_EQ(both.GetPosStart(), 1) << "at the newest edge the page follows";
}

TEST_F(EngineHistoryTest, HorizontalQueryLineAndItsKeyboardMoves) {
  Deliver(pane, DailyBars(2024, 1, 1, 200), StdDay);
  pane.SetShowQueryLine(1);
  Reset();
  pane.DrawQueryHLine(&dc);
  EXPECT_TRUE(Recorded().Empty()) << "0x80000000: no line, no tag";
  pane.SetHQueryLinePos((2 << 16) | 300);
  EXPECT_EQ(pane.HQueryLineSmoothUp(), 0) << "2 pixels below the top";
  EXPECT_EQ(pane.GetHQueryLinePos(), (2 << 16) | 300);
  pane.SetHQueryLinePos((100 << 16) | 300);
  EXPECT_EQ(pane.HQueryLineSmoothUp(), 1);
  EXPECT_EQ(pane.GetHQueryLinePos(), (97 << 16) | 300);
  Reset();
  pane.DrawQueryHLine(&dc);
  const auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 1u);
  bool tag = false;
  for (const auto& r : rec.rects) tag |= r.color == 0x00DDDD;
  EXPECT_TRUE(tag);
}

}  // namespace
