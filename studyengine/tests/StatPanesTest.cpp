// The statistic panes with bodies of their own: margin and short balance, the buy/sell lines,
// net volume, foreign holdings and net buy, the three institutions, the trust and dealer
// holdings and the broker counts.
#include "CTAIndicator_BalancePanes.h"
#include "CTAIndicator_BuySellLines.h"
#include "CTAIndicator_InstitutionalPanes.h"
#include "CTAIndicator_NetVolume.h"
#include "CVeskFontHolder.h"
#include "StatTestSupport.h"
#include "VeskDataInterface.h"

namespace {

constexpr int32_t kStatPanesNone = TAValue::kNoValue;

class StatPanesTest : public StatPaneTest {
 protected:
  void WriteChartTypes(const std::string& text) { WriteParameterFile("TaConfig/TaChartTypeConfig.ini", text); }
};

TEST_F(StatPanesTest, MarginBalanceFromTheThirdRecord) {
  CTAIndicator_MarginBalance p;
  ShowStat(p, IT_MARGIN_BALANCE,
           StatRows(6,
                    [](int k, _MarSt& r) {
                      r.marginBalance = 1000 + 100 * k;
                      r.marginUsage = static_cast<uint16_t>(k == 4 ? 0 : 1250);
                    }),
           0, 6);
  EXPECT_EQ(p.GetChartType(), 0);
  EXPECT_EQ(p.GetBalance(), (TAValueSeries{kStatPanesNone, kStatPanesNone, 1200, 1300, 1400, 1500}));
  EXPECT_EQ(p.GetIncrement(), (TAValueSeries{kStatPanesNone, kStatPanesNone, 100, 100, 100, 100}));
  EXPECT_EQ(p.GetUsage()[0], 1250) << "the usage rate from slot 0";
  EXPECT_EQ(p.GetUsage()[4], kStatPanesNone);
  Paint(p, 3);
  for (const char* t : {"資餘額", "1300", "資增量", "100", "使用率", "12.5%"}) EXPECT_TRUE(Drew(t)) << t;
  // Signs by rule B: the balance rose, the increment and the usage stayed.
  EXPECT_EQ(Signs(true), 1);
  EXPECT_EQ(Signs(false), 0);
  Paint(p, 5);
  EXPECT_EQ(Signs(true) + Signs(false), 0) << "no sign on the newest record";
  Paint(p, 4);
  EXPECT_TRUE(Drew("0%"));
}

TEST_F(StatPanesTest, MarginBalanceChartTypeAndIndex) {
  CTAIndicator_MarginBalance key;
  EXPECT_EQ(CTABalancePane::GetChartTypeKey(147), CString("TAMSHR_Avg1_ChartType"));
  WriteChartTypes("[MSHR]\nTAMSHR_Avg1_ChartType=1\n");
  CTAIndicator_MarginBalance bars;
  ShowStat(bars, IT_MARGIN_BALANCE, StatRows(5, [](int k, _MarSt& r) { r.marginBalance = 100 + k; }), 0, 5);
  EXPECT_EQ(bars.GetChartType(), 1);
  Paint(bars, 4);
  int floorBars = 0;
  for (const auto& r : Recorded().rects)
    if (r.color == bars.GetLineColor()) {
      ++floorBars;
      EXPECT_EQ(std::max(r.rect.top, r.rect.bottom),
                bars.GetIndicatorFrameRect().top + bars.GetTopOFFSET() + bars.GetDataHeight());
    }
  EXPECT_EQ(floorBars, 3);
  // The listed-market index: an amount in 億 with two decimals.
  const uint32_t listedIndex = VeskDataLib::GetMarketIndexCommodityID(1);
  CTAIndicator_MarginBalance amount;
  ShowStat(amount, IT_MARGIN_BALANCE, StatRows(5, [](int, _MarSt& r) { r.marginBalance = 123456; }), 0, 5, listedIndex);
  EXPECT_EQ(amount.GetIndexSwitch(), 1);
  EXPECT_EQ(amount.GetValueDot(), 2);
  Paint(amount, 3);
  EXPECT_TRUE(Drew("1234.56億"));
  CTAIndicator_MarginBalance lots;
  ShowStat(lots, IT_MARGIN_BALANCE, StatRows(5, [](int, _MarSt& r) { r.marginBalance = 123456; }), 0, 5);
  Paint(lots, 3);
  EXPECT_TRUE(Drew("123456"));
}

TEST_F(StatPanesTest, ShortBalanceForms) {
  long maximum = 0, minimum = 0;
  CTAIndicator_ShortBalance p;
  ShowStat(p, IT_SHORT_BALANCE,
           StatRows(8,
                    [](int k, _MarSt& r) {
                      r.shortBalance = std::vector<int>{5, 6, 1000, 2000, 1500, 1200, 1800, 1900}[k];
                      r.shortUsage = static_cast<uint16_t>(1250);
                    }),
           2, 5);
  EXPECT_EQ(p.GetKeepSpaceMargin(), 0);
  Range(p, maximum, minimum);
  EXPECT_EQ(maximum, 2100);
  EXPECT_EQ(minimum, 0);
  // Query on slot 0 of a page starting at record 5: signs against record 4, the increment
  // against record 4's change (1500 - 2000).
  p.SetDataRange(5, 9);
  EXPECT_EQ(p.GetBalance(), (TAValueSeries{1200, 1800, 1900, 0, 0})) << "slots without record get 0";
  Paint(p, 0);
  for (const char* t : {"券餘額", "1200", "券增量", "-300", "使用率", "12.5%"}) EXPECT_TRUE(Drew(t)) << t;
  EXPECT_EQ(Signs(false), 1) << "the balance fell from 1500";
  EXPECT_EQ(Signs(true), 1) << "the change rose from -500 to -300; the usage stayed";
  // All balances 0: -10 to 10, a gap on the end of the data range only.
  CTAIndicator_ShortBalance zero;
  ShowStat(zero, IT_SHORT_BALANCE, StatRows(6, [](int, _MarSt&) {}), 0, 6);
  EXPECT_EQ(zero.GetBalance(), (TAValueSeries{0, 0, 0, 0, 0, kStatPanesNone}));
  Range(zero, maximum, minimum);
  EXPECT_EQ(maximum, 10);
  EXPECT_EQ(minimum, -10);
  EXPECT_EQ(CTABalancePane::GetChartTypeKey(134), CString("TASSHR_Avg1_ChartType"));
}

// Chart type 1 draws the short balance as bars in the line colour on the whole data height,
// from the scale minimum up to each balance; a gap (a zero balance on the range's end) has none.
TEST_F(StatPanesTest, ShortBalanceBarsStandOnTheScaleMinimum) {
  WriteChartTypes("[SSHR]\nTASSHR_Avg1_ChartType=1\n");
  CTAIndicator_ShortBalance p;
  ShowStat(p, IT_SHORT_BALANCE,
           StatRows(6, [](int k, _MarSt& r) { r.shortBalance = std::vector<int>{5, 6, 1000, 2000, 1500, 0}[k]; }), 0,
           6);
  ASSERT_EQ(p.GetChartType(), 1);
  EXPECT_EQ(p.GetBalance(), (TAValueSeries{0, 0, 1000, 2000, 1500, kStatPanesNone}));
  Paint(p, 3);
  const long floor = p.GetInRectY(0, 0, 0);
  EXPECT_GT(floor, p.GetInRectY(0, 1, 0)) << "the whole data height, below the margin";
  int bars = 0;
  for (const auto& r : Recorded().rects) {
    if (r.color != p.GetLineColor()) continue;
    ++bars;
    EXPECT_EQ(r.rect.bottom, floor);
  }
  EXPECT_EQ(bars, 3) << "slots 2-4; the zero balances of slots 0 and 1 are bars of no height";
  bool top = false;
  for (const auto& r : Recorded().rects)
    top = top || (r.color == p.GetLineColor() && r.rect.top == p.GetInRectY(2000, 0, 0));
  EXPECT_TRUE(top) << "the 2000 bar reaches its balance";
}

TEST_F(StatPanesTest, BuySellLines) {
  CTAIndicator_MarginNetBuy margin;
  ShowStat(margin, IT_MARGIN_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.marginBuy = 300;
                      r.marginSell = k == 2 ? 300 : 100;
                    }),
           0, 5);
  EXPECT_EQ(margin.GetSeries().at("B-S"), (TAValueSeries{200, 200, kStatPanesNone, 200, 200}));
  Paint(margin, 2);
  for (const char* t : {"資買", "資賣", "買-賣"}) EXPECT_TRUE(Drew(t)) << t;
  EXPECT_EQ(Recorded().FindText("資買")->color, Palette()->GetLayoutColor(72));
  CTAIndicator_ShortNetBuy shortSale;
  ShowStat(shortSale, IT_SHORT_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.shortBuy = std::vector<int>{300, 100, 0, 50, 50}[k];
                      r.shortSell = std::vector<int>{300, 400, 70, 0, 50}[k];
                    }),
           0, 5);
  EXPECT_EQ(shortSale.GetSeries().at("B-S"), (TAValueSeries{kStatPanesNone, -300, -70, 50, kStatPanesNone}));
  EXPECT_EQ(shortSale.GetSeries().at("B")[2], kStatPanesNone);
  long maximum = 0, minimum = 0;
  Range(shortSale, maximum, minimum);
  EXPECT_EQ(minimum, -300);
  Paint(shortSale, 2);
  EXPECT_TRUE(Drew("0")) << "no short covering reads 0";
  const struct {
    const char* label;
    unsigned colour;
  } shortItems[] = {{"券買", 144}, {"券賣", 145}, {"買-賣", 146}};
  for (const auto& item : shortItems) {
    ASSERT_TRUE(Drew(item.label)) << item.label;
    EXPECT_EQ(Recorded().FindText(item.label)->color, Palette()->GetLayoutColor(item.colour)) << item.label;
    int segments = 0;
    for (const auto& l : Recorded().lines) segments += l.color == Palette()->GetLayoutColor(item.colour);
    EXPECT_GE(segments, 1) << item.label << "'s line";
  }
  EXPECT_TRUE(Drew("-70")) << "買-賣 at slot 2";
}

TEST_F(StatPanesTest, NetVolumeAverages) {
  const std::string file = WriteParameterFile("TaConfig/QTYN.ini", "[QTYN]\na1=5\na2=0\na3=20\n");
  CTAIndicator_NetVolume p;
  p.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(p, IT_NET_VOLUME, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, file);
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{5, 20}));
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(66), Palette()->GetLayoutColor(68)}));
  // Net volumes 7, 8, 9, 10, 11, then 12 in place of 11.
  const std::vector<int64_t> volumes = {107, 108, 109, 110, 111, 112, 100};
  p.SetPerPageNum(7);
  TestBarStore bars(stock, StatBars(volumes));
  p.SetHistoryData(&bars, StdDay);
  TestStatStore stats(stock,
                      StatRows(7, [](int k, _MarSt& r) { r.dayTradeVolume = k == 5 ? 100 : (k == 6 ? 100 : 100); }));
  p.SetHistoryData(&stats, StdMarDay);
  p.SetDataRange(0, 6);
  EXPECT_EQ(p.GetNetVolume(), (TAValueSeries{7, 8, 9, 10, 11, 12, kStatPanesNone})) << "all day-traded: a gap";
  const TAValueSeries& five = p.GetSeries().at(0);
  EXPECT_EQ(five[2], kStatPanesNone) << "the window would start before bar 0";
  EXPECT_EQ(five[4], 9);
  EXPECT_EQ(five[5], (8 + 9 + 10 + 11 + 12) / 5);
  EXPECT_EQ(five[6], kStatPanesNone) << "a window holding an all day-traded bar";
  EXPECT_EQ(p.GetSeries().at(1)[6], kStatPanesNone);
  // 7, 8, 9, 10, 12: 46 / 5 truncated.
  TestStatStore other(stock, StatRows(7, [](int k, _MarSt& r) { r.dayTradeVolume = k == 4 ? 99 : 100; }));
  p.SetHistoryData(&other, StdMarDay);
  p.SetDataRange(0, 6);
  EXPECT_EQ(p.GetSeries().at(0)[4], 9);
  // All keys 0: no line, the name alone.
  CTAIndicator_NetVolume none;
  none.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(none, IT_NET_VOLUME, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/QTYN0.ini", "[QTYN]\na1=0\na2=-4\na3=0\n"));
  EXPECT_TRUE(none.GetPeriods().empty()) << "a negative period drops its line as 0 does";
}

// The net volumes as bars on the data area's floor coloured by the bar's change, and the averages
// as lines; with no average line the pane draws the name alone although the net volumes exist.
TEST_F(StatPanesTest, NetVolumeBarsByChangeAndNoLineNoBars) {
  for (const char* keys : {"[QTYN]\na1=3\na2=0\na3=0\n", "[QTYN]\na1=0\na2=0\na3=0\n"}) {
    SCOPED_TRACE(keys);
    CTAIndicator_NetVolume p;
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, IT_NET_VOLUME, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/QTYNb.ini", keys));
    p.SetPerPageNum(5);
    TestBarStore bars(stock, StatBars({150, 160, 170, 180, 100}, {5, -5, 0, 3, 2}));
    p.SetHistoryData(&bars, StdDay);
    TestStatStore stats(stock, StatRows(5, [](int, _MarSt& r) { r.dayTradeVolume = 100; }));
    p.SetHistoryData(&stats, StdMarDay);
    p.SetDataRange(0, 4);
    EXPECT_EQ(p.GetNetVolume(), (TAValueSeries{50, 60, 70, 80, kStatPanesNone}));
    p.SetQueryLinePos(3);
    Reset();
    p.DrawIndicator(&dc);
    const bool lines = !p.GetPeriods().empty();
    EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(65)), lines ? 2 : 0);
    EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(63)), lines ? 1 : 0);
    EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(64)), lines ? 1 : 0);
    EXPECT_TRUE(Drew("淨成交量"));
    EXPECT_EQ(Drew("MV  3"), lines);
    if (!lines) continue;
    for (const auto& r : Recorded().rects)
      if (r.color == Palette()->GetLayoutColor(65)) {
        EXPECT_EQ(r.rect.bottom, p.GetIndicatorFrameRect().top + p.GetTopOFFSET() + p.GetDataHeight());
      }
    bool average = false;
    for (const auto& t : Recorded().texts)
      average = average || (t.text == "70" && t.color == Palette()->GetLayoutColor(66));
    EXPECT_TRUE(average) << "(60 + 70 + 80) / 3 in the line's colour";
  }
}

TEST_F(StatPanesTest, ForeignNetBuyIndexAndLots) {
  CTAIndicator_ForeignNetBuy onIndex;
  ShowStat(onIndex, IT_FOREIGN_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.legalForeignNet = k == 1 ? 50 : 12345;
                      r.legalForeignBuy = 20000;
                      r.legalForeignSell = 7655;
                      r.foreignNet = 1;
                    }),
           0, 5, index);
  EXPECT_EQ(onIndex.GetIndexMode(), 1);
  Paint(onIndex, 2);
  for (const char* t : {"買進", "賣出", "買賣超", "123億"}) EXPECT_TRUE(Drew(t)) << t;
  Paint(onIndex, 1);
  EXPECT_TRUE(Drew("<1億"));
  CTAIndicator_ForeignNetBuy onStock;
  ShowStat(onStock, IT_FOREIGN_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.foreignNet = k == 3 ? -300 : 12345;
                      r.foreignBuy = 100;
                      r.foreignSell = 400;
                    }),
           0, 5);
  Paint(onStock, 0);
  EXPECT_TRUE(Drew("12345張"));
  EXPECT_EQ(Signs(true) + Signs(false), 0) << "no previous values on slot 0";
  Paint(onStock, 3);
  const auto* net = Recorded().FindText("-300張");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->color, Palette()->GetLayoutColor(152));
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(152)), 1) << "one bar below the zero line";
}

TEST_F(StatPanesTest, InstitutionalTotal) {
  CTAIndicator_InstitutionalNetBuy p;
  ShowStat(p, IT_INSTITUTIONAL_NETBUY,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.foreignNet = 1200;
                      r.trustNet = -300;
                      r.dealerNet = 0;
                      r.institutionalNet = std::vector<int>{900, 900, -50, 200, 900}[k];
                    }),
           0, 5);
  Paint(p, 1);
  for (const char* t : {"總計", "900張", "外資", "1200張", "投信", "-300張", "自營", "0張"}) EXPECT_TRUE(Drew(t)) << t;
  EXPECT_EQ(Recorded().FindText("1200張")->color, Palette()->GetLayoutColor(159));
  EXPECT_EQ(Recorded().FindText("-300張")->color, Palette()->GetLayoutColor(158));
  // Equal totals: the falling sign; the foreign and trust figures equal too; the dealer's 0 none.
  EXPECT_EQ(Signs(false), 3);
  EXPECT_EQ(Signs(true), 0);
  Paint(p, 0);
  EXPECT_EQ(Signs(true) + Signs(false), 0);
  long maximum = 0, minimum = 0;
  p.SetDataRange(1, 5);
  Range(p, maximum, minimum);
  EXPECT_EQ(maximum, 900);
  p.SetDataRange(2, 6);
  Range(p, maximum, minimum);
  EXPECT_EQ(maximum, 900);
  CTAIndicator_InstitutionalNetBuy small;
  ShowStat(small, IT_INSTITUTIONAL_NETBUY,
           StatRows(5, [](int k, _MarSt& r) { r.institutionalNet = k == 0 ? -50 : 200; }), 0, 5);
  Range(small, maximum, minimum);
  EXPECT_EQ(maximum, 200);
  EXPECT_EQ(minimum, -200);
  // On an index the total is the sum of the three amounts.
  CTAIndicator_InstitutionalNetBuy amounts;
  ShowStat(amounts, IT_INSTITUTIONAL_NETBUY,
           StatRows(5,
                    [](int, _MarSt& r) {
                      r.legalForeignNet = 300;
                      r.legalTrustNet = -100;
                      r.legalDealerNet = 0;
                      r.institutionalNet = 7;
                    }),
           0, 5, index);
  EXPECT_EQ(amounts.GetAmountMode(), 1);
  EXPECT_EQ(amounts.GetTotal()[0], 200);
  EXPECT_EQ(amounts.GetForeign()[0], 300);
  // Its texts, scale and query tag in 億 (the amounts are in millions), none in lots.
  Paint(amounts, 1);
  for (const char* t : {"2億", "3億", "- 1億"}) EXPECT_TRUE(Drew(t)) << t;
  EXPECT_EQ(Recorded().FindText("- 1億")->color, Palette()->GetLayoutColor(158)) << "a text starting with -";
  EXPECT_TRUE(Recorded().TextsContaining("張").empty());
  const size_t captionTexts = Recorded().TextsContaining("億").size();
  Reset();
  amounts.DrawPriceData(&dc);
  EXPECT_FALSE(Recorded().TextsContaining("億").empty()) << "the scale labels";
  EXPECT_GE(captionTexts, 3u);
  amounts.SetHQueryLinePos(static_cast<long>(INT32_MIN));
  amounts.SetShowQueryLine(1);
  Reset();
  amounts.DrawQueryHLine(&dc);
  EXPECT_EQ(Recorded().texts.size(), 0u) << "no tag without a line position";
  amounts.SetHQueryLinePos((100 << 16) | 300);
  Reset();
  amounts.DrawQueryHLine(&dc);
  ASSERT_EQ(Recorded().texts.size(), 1u);
  EXPECT_NE(Recorded().texts[0].text.find("億"), std::string::npos) << Recorded().texts[0].text;
}

TEST_F(StatPanesTest, TrustAndDealerHoldings) {
  auto rows = StatRows(5, [](int k, _MarSt& r) {
    r.trustHolding = r.dealerHolding = std::vector<int>{1000, 1100, 1200, 1200, 1300}[k];
    r.rowFlag = k == 4 ? 1 : 0;
  });
  CTAIndicator_TrustHolding trust;
  ShowStat(trust, IT_TRUST_HOLDING, rows, 0, 5, 0, {}, true);
  EXPECT_EQ(trust.GetCorrected(), (std::vector<int>{0, 0, 0, 0, 1}));
  Paint(trust, 4);
  EXPECT_TRUE(Drew("※本日庫存數已校正")) << "the note in the left rows";
  for (const auto& t : Texts()) EXPECT_EQ(t.find("◆"), std::string::npos) << "the last slot is never marked";
  Paint(trust, 0);
  EXPECT_TRUE(Drew("庫    存"));
  EXPECT_FALSE(Drew("買賣超")) << "no change on slot 0";
  Paint(trust, 1);
  EXPECT_TRUE(Drew("100"));
  // Two equal changes (100, 100 on slots 1 and 2) give no sign for the change.
  CTAIndicator_DealerHolding dealer;
  ShowStat(dealer, IT_DEALER_HOLDING, rows, 0, 5);
  Paint(dealer, 2);
  EXPECT_EQ(Signs(true), 1) << "the holdings rose; the change stayed";
  EXPECT_EQ(Signs(false), 0);
  Paint(dealer, 3);
  EXPECT_TRUE(Drew("0")) << "no change";
  EXPECT_EQ(Signs(false), 1) << "the change fell from 100 to 0; the holdings stayed";
  // A page whose end lies before its last slot: only the caption.
  dealer.SetDataRange(0, 3);
  EXPECT_EQ(dealer.IsCalcResultEmpty(), 1);
  // A corrected day inside the page is marked (in the chart font the program loads at start-up).
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  CFont chartFont;
  chartFont.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "新細明體");
  fonts->SetChartFont(chartFont);
  auto marked = rows;
  marked[2].rowFlag = 1;
  CTAIndicator_TrustHolding mark;
  ShowStat(mark, IT_TRUST_HOLDING, marked, 0, 5);
  Paint(mark, 0);
  ASSERT_NE(fonts->GetChartGPFont(), nullptr);
  ASSERT_NE(Palette()->GetGPBrushByIndex(318), nullptr);
  const auto marks = Recorded().TextsContaining("◆");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->color, Palette()->GetColor(318));
  EXPECT_LT(marks[0]->position.y, mark.GetInRectY(1200, 1, 0) - 10) << "above the holdings point";
}

TEST_F(StatPanesTest, BrokerCounts) {
  CTAIndicator_BrokerCount p;
  ShowStat(p, IT_BROKER_COUNT,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.brokerBuyCount = static_cast<uint16_t>(std::vector<int>{30, 40, 25, 25, 10}[k]);
                      r.brokerSellCount = static_cast<uint16_t>(std::vector<int>{20, 10, 25, 30, 0}[k]);
                    }),
           0, 5);
  EXPECT_EQ(p.GetDifference(), (TAValueSeries{10, 30, kStatPanesNone, -5, 10}));
  EXPECT_EQ(p.GetSellers()[4], kStatPanesNone);
  long maximum = 0, minimum = 0;
  Range(p, maximum, minimum);
  EXPECT_EQ(maximum, 40);
  EXPECT_EQ(minimum, -40);
  Paint(p, 2);
  for (const char* t : {"買家(B)", "賣家(S)", "差值(B-S)"}) EXPECT_TRUE(Drew(t)) << t;
  EXPECT_EQ(Recorded().FindText("0")->color, Palette()->GetLayoutColor(188)) << "equal counts: the difference reads 0";
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(188)), 3);
  EXPECT_EQ(RectsOf(Palette()->GetLayoutColor(189)), 1);
  EXPECT_FALSE(Drew("40")) << "no value axis";
  Paint(p, 0);
  EXPECT_EQ(Signs(true) + Signs(false), 0);
}

TEST_F(StatPanesTest, ForeignHoldingNeedsAFullPage) {
  CTAIndicator_ForeignHolding p;
  ShowStat(p, IT_FOREIGN_HOLDING,
           StatRows(3,
                    [](int k, _MarSt& r) {
                      r.foreignHolding = 100 + k;
                      r.foreignNet = 5;
                    }),
           0, 5);
  p.SetDataRange(0, 2);
  EXPECT_EQ(p.IsCalcResultEmpty(), 1) << "a history shorter than the page";
  ShowStat(p, IT_FOREIGN_HOLDING,
           StatRows(5,
                    [](int k, _MarSt& r) {
                      r.foreignHolding = 100 + k;
                      r.foreignNet = k == 3 ? 0 : 5;
                    }),
           0, 5);
  EXPECT_EQ(p.GetHolding(), (TAValueSeries{100, 101, 102, 103, 104}));
  Paint(p, 4);
  EXPECT_TRUE(Drew("庫    存"));
  EXPECT_TRUE(Drew("104"));
  EXPECT_EQ(Signs(true), 1) << "the holdings grew; the net of the day before is missing";
}

}  // namespace
