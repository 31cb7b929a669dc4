// The one-series statistic panes of the table: each member's value rule, gaps, drawing, ranges,
// texts and signs, and the page guard and the wait for both kinds of records.
#include "CTAIndicatorMgr.h"
#include "CTAStatSeriesPanes.h"
#include "NumberDisplayFormat.h"
#include "StatTestSupport.h"

namespace {

constexpr int32_t kStatSeriesNone = TAValue::kNoValue;

class StatSeriesTest : public StatPaneTest {};

TEST_F(StatSeriesTest, ValueRulesOfTheMembers) {
  // clang-format off
  const struct {
    EIndicatorType type;
    std::function<void(int, _MarSt&)> fill;
    std::vector<int64_t> volumes;  // price bars for the price-and-statistic kinds
    TAValueSeries expected;
  } cases[] = {
      // Record 0 has no increment; a zero balance none; a negative increment is a value.
      {IT_MARGIN_INCREASE, [](int k, _MarSt& r) { r.marginBalance = std::vector<int>{100, 150, 0, 120, 90}[k]; }, {},
       {kStatSeriesNone, 50, kStatSeriesNone, 120, -30}},
      {IT_SHORT_INCREASE, [](int k, _MarSt& r) { r.shortBalance = std::vector<int>{100, 150, 0, 120, 90}[k]; }, {},
       {kStatSeriesNone, 50, kStatSeriesNone, 120, -30}},
      {IT_MARGIN_SHORT_BALANCE, [](int k, _MarSt& r) { r.marginBalance = k; r.shortBalance = k == 0 ? 0 : 10; }, {},
       {kStatSeriesNone, 11, 12, 13, 14}},
      // A zero short balance has no ratio; a zero margin balance gives 0.
      {IT_MARGIN_SHORT_RATIO, [](int k, _MarSt& r) { r.marginBalance = std::vector<int>{300, 0, 1, 200, 5}[k]; r.shortBalance = std::vector<int>{0, 100, 3, 100, 2}[k]; }, {},
       {kStatSeriesNone, 0, 3333, 20000, 25000}},
      {IT_SHORT_MARGIN_RATIO, [](int k, _MarSt& r) { r.shortBalance = 100; r.marginBalance = k * 100; }, {},
       {kStatSeriesNone, 10000, 5000, 3333, 2500}},
      // A net of 0 is a value.
      {IT_MARGIN_NET, [](int k, _MarSt& r) { r.marginBuy = 100; r.marginSell = 60; r.marginCashRepay = 40 - k; }, {},
       {0, 1, 2, 3, 4}},
      {IT_SHORT_NET, [](int k, _MarSt& r) { r.shortSell = 50; r.shortStockRepay = 5; r.shortBuy = 60 + k; }, {},
       {-15, -16, -17, -18, -19}},
      // 219: an amount below 1000 has nothing left after the division.
      {IT_MARKET_MARGIN_AMOUNT, [](int k, _MarSt& r) { r.marketMargin17 = k == 1 ? 999 : 123456 + k * 1000; }, {},
       {123, kStatSeriesNone, 125, 126, 127}},
      {IT_MARGIN_USAGE, [](int k, _MarSt& r) { r.marginUsage = static_cast<uint16_t>(k * 100); }, {},
       {kStatSeriesNone, 100, 200, 300, 400}},
      {IT_SHORT_USAGE, [](int k, _MarSt& r) { r.shortUsage = static_cast<uint16_t>(k == 2 ? 0 : 1250); }, {},
       {1250, 1250, kStatSeriesNone, 1250, 1250}},
      {IT_MARKET_MARGIN_MAINTENANCE, [](int k, _MarSt& r) { r.marginMaintenance = static_cast<uint16_t>(16523 + k); }, {},
       {16523, 16524, 16525, 16526, 16527}},
      {IT_MAIN_FORCE, [](int k, _MarSt& r) { r.stockStat85 = k - 2; }, {}, {-2, -1, kStatSeriesNone, 1, 2}},
      {IT_TRUST_NETBUY, [](int k, _MarSt& r) { r.trustNet = k * 10; r.legalTrustNet = 999; }, {},
       {kStatSeriesNone, 10, 20, 30, 40}},
      {IT_DEALER_NETBUY, [](int k, _MarSt& r) { r.dealerNet = -k; }, {}, {kStatSeriesNone, -1, -2, -3, -4}},
      // 212 and 214: no value on a bar without volume or a day without margin purchases.
      {IT_MARGIN_VOLUME_RATIO, [](int k, _MarSt& r) { r.marginBuy = k == 3 ? 0 : 500; }, {10000, 0, 20000, 10000, 1000},
       {500, kStatSeriesNone, 250, kStatSeriesNone, 5000}},
      {IT_BULL_RATE, [](int, _MarSt& r) { r.marginBuy = 500; r.shortBuy = 300; r.shortStockRepay = 200; }, {10000, 10000, 5000, 0, 1000},
       {1000, 1000, 2000, kStatSeriesNone, 10000}},
      {IT_SHORT_VOLUME_RATIO, [](int, _MarSt& r) { r.marginBuy = 1; r.shortSell = 250; }, {10000, 5000, 0, 2500, 1000},
       {250, 500, kStatSeriesNone, 1000, 2500}},
      {IT_BEAR_RATE, [](int, _MarSt& r) { r.marginBuy = 1; r.marginSell = 100; r.shortSell = 100; r.shortStockRepay = 50; }, {10000, 5000, 2500, 1000, 0},
       {250, 500, 1000, 2500, kStatSeriesNone}},
      // 217: 1,234 of 10,000 is 12.34; no margin purchases, no value.
      {IT_DAYTRADE_RATE, [](int k, _MarSt& r) { r.dayTradeVolume = 1234; r.marginBuy = k == 1 ? 0 : 1; }, {10000, 10000, 20000, 0, 1234},
       {1234, kStatSeriesNone, 617, kStatSeriesNone, 10000}},
      {IT_DAYTRADE_VOLUME, [](int k, _MarSt& r) { r.dayTradeVolume = k == 2 ? 0 : 100 * k; }, {1, 1, 1, 1, 1},
       {kStatSeriesNone, 100, kStatSeriesNone, 300, 400}},
  };
  // clang-format on
  for (const auto& c : cases) {
    CTAIndicatorBaseClass* p = CTAIndicatorMgr::Instance().CreateIndicator(c.type);
    ASSERT_NE(p, nullptr) << c.type;
    ShowStat(*p, c.type, StatRows(5, c.fill), 0, 5, 0, c.volumes.empty() ? std::vector<_StTa>{} : StatBars(c.volumes));
    const TAValueSeries& s = c.volumes.empty() ? static_cast<CTAStatSeriesPane*>(p)->GetSeries()
                                               : static_cast<CTAPriceStatSeriesPane*>(p)->GetSeries();
    EXPECT_EQ(s, c.expected) << c.type;
    CTAIndicatorMgr::Instance().DestoryIndicator(p);
  }
}

TEST_F(StatSeriesTest, RangesOfThePage) {
  long maximum = 0, minimum = 0;
  CTAIndicator_ShortNet net;  // symmetric
  ShowStat(net, IT_SHORT_NET,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.shortSell = std::vector<int>{-5, 20, 0, 3, 1}[k];
                    }),
           0, 5);
  Range(net, maximum, minimum);
  EXPECT_EQ(maximum, 20);
  EXPECT_EQ(minimum, -20);
  CTAIndicator_MainForce force;
  ShowStat(force, IT_MAIN_FORCE, StatRows(5, [](int k, _MarSt& r) { r.stockStat85 = k == 0 ? -30 : 50; }), 0, 5);
  Range(force, maximum, minimum);
  EXPECT_EQ(maximum, 50);
  EXPECT_EQ(minimum, -50);
  ShowStat(force, IT_MAIN_FORCE, StatRows(5, [](int, _MarSt& r) { r.stockStat85 = 7; }), 0, 5);
  Range(force, maximum, minimum);
  EXPECT_EQ(maximum, 17);
  EXPECT_EQ(minimum, -17);
  CTAIndicator_MarginShortBalance balance;  // min/max
  ShowStat(balance, IT_MARGIN_SHORT_BALANCE, StatRows(5, [](int, _MarSt& r) { r.marginBalance = 7; }), 0, 5);
  Range(balance, maximum, minimum);
  EXPECT_EQ(maximum, 17);
  EXPECT_EQ(minimum, -3);
  // A page without values: empty, 100 to 0, only the caption.
  ShowStat(balance, IT_MARGIN_SHORT_BALANCE, StatRows(5, [](int, _MarSt&) {}), 0, 5);
  EXPECT_EQ(balance.IsCalcResultEmpty(), 1);
  Range(balance, maximum, minimum);
  EXPECT_EQ(maximum, 100);
  EXPECT_EQ(minimum, 0);
  Paint(balance, 2);
  EXPECT_TRUE(Drew("融資券餘額"));
  EXPECT_FALSE(Drew("餘額"));
}

TEST_F(StatSeriesTest, TextsColoursAndSigns) {
  // 206: a short balance of 0 shows "0"; a margin balance of 0 gives the value 0, shown "-".
  CTAIndicator_MarginShortRatio ratio;
  ShowStat(ratio, IT_MARGIN_SHORT_RATIO,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.marginBalance = k == 3 ? 0 : 500;
                      r.shortBalance = k == 1 ? 0 : 100;
                    }),
           0, 5);
  Paint(ratio, 1);
  EXPECT_TRUE(Drew("資券比"));
  EXPECT_TRUE(Drew("0"));
  Paint(ratio, 3);
  EXPECT_TRUE(Drew("-"));
  // Rule A: equal values give the rising sign.
  Paint(ratio, 4);
  EXPECT_TRUE(Drew("500.00"));
  EXPECT_EQ(Signs(true), 1);
  EXPECT_EQ(Signs(false), 0);

  // 306: a figure of 0 draws no bar and reads 0 in the rising colour.
  CTAIndicator_MainForce force;
  ShowStat(force, IT_MAIN_FORCE,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.stockStat85 = std::vector<int>{40, -20, 0, 10, 30}[k];
                    }),
           0, 5);
  Paint(force, 2);
  const COLORREF rising = Palette()->GetLayoutColor(161), falling = Palette()->GetLayoutColor(160);
  EXPECT_EQ(RectsOf(rising), 3);
  EXPECT_EQ(RectsOf(falling), 1);
  const auto* zero = Recorded().FindText("0");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->color, rising);
  Paint(force, 1);
  const auto* minus = Recorded().FindText("-20");
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(minus->color, falling);
  EXPECT_EQ(Recorded().FindText("買賣超")->color, falling);
  EXPECT_EQ(Signs(false), 1);

  // 208: a net of 0 is a bar of no height on the zero line; the label in the text colour.
  CTAIndicator_MarginNet marginNet;
  ShowStat(marginNet, IT_MARGIN_NET,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.marginBuy = 100;
                      r.marginSell = 100 - 10 * k;
                    }),
           0, 5);
  Paint(marginNet, 0);
  EXPECT_EQ(Recorded().FindText("淨額")->color, Palette()->GetColor(298));
  int flat = 0;
  for (const auto& r : Recorded().rects)
    flat += r.color == Palette()->GetLayoutColor(84) && r.rect.top == r.rect.bottom;
  for (const auto& l : Recorded().lines) flat += l.color == Palette()->GetLayoutColor(84) && l.from.y == l.to.y;
  EXPECT_GE(flat, 1) << "the zero line of the 0 bar";

  // 203: a zero increment draws no bar.
  CTAIndicator_MarginIncrease increase;
  ShowStat(increase, IT_MARGIN_INCREASE, StatRows(5, [](int k, _MarSt& r) { r.marginBalance = k < 3 ? 100 : 100 + k; }),
           0, 5);
  Paint(increase, 4);
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(143)), 2) << "slots 1 and 2 are 0, slot 0 none";

  // 216: a day-trade volume of 0 is a gap and reads 0; bars stand on the floor, coloured by change.
  CTAIndicator_DayTradeVolume qty;
  ShowStat(qty, IT_DAYTRADE_VOLUME, StatRows(5, [](int k, _MarSt& r) { r.dayTradeVolume = k == 2 ? 0 : 100 + k; }), 0,
           5, 0, StatBars({1000, 1000, 1000, 1000, 1000}, {5, -5, 0, 0, 3}));
  Paint(qty, 2);
  EXPECT_TRUE(Drew("0"));
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(77)), 2);
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(75)), 1);
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(76)), 1);
  Paint(qty, 1);
  EXPECT_EQ(Recorded().FindText("101")->color, Palette()->GetLayoutColor(75)) << "the value in the bar's colour";

  // 217: 1,234 of 10,000 reads 12.34.
  CTAIndicator_DayTradeRate rate;
  ShowStat(rate, IT_DAYTRADE_RATE,
           StatRows(5,
                    [](int, _MarSt& r) {
                      r.dayTradeVolume = 1234;
                      r.marginBuy = 1;
                    }),
           0, 5, 0, StatBars({10000, 10000, 10000, 10000, 10000}));
  Paint(rate, 0);
  EXPECT_TRUE(Drew("12.34"));

  // 219, 220, 222 list the value and its sign only when the slot has one.
  CTAIndicator_MarginUsage usage;
  ShowStat(usage, IT_MARGIN_USAGE,
           StatRows(5, [](int k, _MarSt& r) { r.marginUsage = static_cast<uint16_t>(k == 3 ? 0 : 1250); }), 0, 5);
  Paint(usage, 3);
  EXPECT_TRUE(Drew("使用率"));
  EXPECT_EQ(Signs(true) + Signs(false), 0);
  EXPECT_FALSE(Drew("0"));
  Paint(usage, 4);
  EXPECT_TRUE(Drew("12.50"));
}

TEST_F(StatSeriesTest, GuardsAndWaits) {
  // 219-222 and 221 stay empty unless the page is full.
  for (EIndicatorType type : {IT_MARKET_MARGIN_AMOUNT, IT_MARGIN_USAGE, IT_SHORT_USAGE, IT_MARKET_MARGIN_MAINTENANCE}) {
    CTAIndicatorBaseClass* p = CTAIndicatorMgr::Instance().CreateIndicator(type);
    ShowStat(*p, type,
             StatRows(3,
                      [](int, _MarSt& r) {
                        r.marginUsage = r.shortUsage = r.marginMaintenance = 100;
                        r.marketMargin17 = 5000;
                      }),
             0, 5);
    p->SetDataRange(0, 2);
    EXPECT_EQ(p->IsCalcResultEmpty(), 1) << type;
    Paint(*p, 0);
    EXPECT_TRUE(Drew(static_cast<const char*>(p->GetIndicatorName()))) << type;
    CTAIndicatorMgr::Instance().DestoryIndicator(p);
  }
  // A price-and-statistic pane waits for equal counts.
  CTAIndicator_MarginVolumeRatio wait;
  ShowStat(wait, IT_MARGIN_VOLUME_RATIO, StatRows(5, [](int, _MarSt& r) { r.marginBuy = 10; }), 0, 5, 0,
           StatBars({100, 100, 100, 100}));
  EXPECT_EQ(wait.GetDataCount(), 0);
  EXPECT_EQ(wait.IsCalcResultEmpty(), 1);
  TestBarStore five(stock, StatBars({100, 100, 100, 100, 100}));
  wait.SetHistoryData(&five, StdDay);
  wait.SetDataRange(0, 4);
  EXPECT_EQ(wait.GetSeries(), (TAValueSeries{1000, 1000, 1000, 1000, 1000}));
}

TEST_F(StatSeriesTest, IndexModeOfTheInstitutionalNets) {
  CTAIndicator_TrustNetBuy onIndex;
  ShowStat(onIndex, IT_TRUST_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.trustNet = 7;
                      r.legalTrustNet = k == 0 ? 50 : 12345;
                    }),
           0, 5, index);
  EXPECT_EQ(onIndex.GetIndexMode(), 1);
  EXPECT_EQ(onIndex.GetSeries()[1], 12345);
  Paint(onIndex, 1);
  EXPECT_TRUE(Drew("123億"));
  Paint(onIndex, 0);
  EXPECT_TRUE(Drew("<1億"));
  CTAIndicator_TrustNetBuy onStock;
  ShowStat(onStock, IT_TRUST_NETBUY,
           StatRows(5,
                    [](int, _MarSt& r) {
                      r.trustNet = 12345;
                      r.legalTrustNet = 7;
                    }),
           0, 5);
  Paint(onStock, 1);
  EXPECT_TRUE(Drew("12345張"));
  // A commodity the data library does not know keeps the bars of the last calculation.
  CTAIndicator_DealerNetBuy unknown;
  ShowStat(unknown, IT_DEALER_NETBUY, StatRows(5, [](int k, _MarSt& r) { r.dealerNet = k + 1; }), 0, 5);
  TestStatStore other(0x7FFF0001u, StatRows(5, [](int, _MarSt& r) { r.dealerNet = 99; }));
  unknown.SetHistoryData(&other, StdMarDay);
  unknown.SetDataRange(0, 4);
  EXPECT_EQ(unknown.GetSeries(), (TAValueSeries{1, 2, 3, 4, 5}));
}

}  // namespace
