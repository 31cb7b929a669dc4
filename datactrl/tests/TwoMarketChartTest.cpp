// The two-market container and its index charts on the recording surface: loading the pair on
// one common axis, query lines kept in step through the container, the strip's readout, the
// panel's key moves, the market check, the status counts and the quote pane's font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "CKorvixTwoMarketChart.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

using IntradayChart::kNoPrice;

using ChartTest::PackedTime;

class TwoMarketFixture : public ChartTest::Fixture {
 protected:
  void SetUp() override {
    ChartTest::Fixture::SetUp();
    for (EMarketType market : {eMarketTSEI, eMarketOTCI, eMarketTSE}) MarketDay(market);
    listed = Index(eMarketTSEI, "^TSEWEI");
    otc = Index(eMarketOTCI, "^OTCWEI");
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 1300, 900, nullptr,
                                nullptr));
    container = std::make_unique<CKorvixTwoMarketChart>();
    ASSERT_TRUE(container->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &parent, 41));
  }
  void TearDown() override {
    container.reset();
    parent.DestroyWindow();
    ChartTest::Fixture::TearDown();
  }
  void Load() {
    container->SetCommodityIdx(listed->GetCommodityID(), otc->GetCommodityID());
    container->LoadCommodity();
    ASSERT_EQ(container->GetChartCount(), 2u);
    Ticks(listed, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 30, 5), 1705000, 20}});
    Ticks(otc, {{PackedTime(9, 0, 5), 1699000, 3}, {PackedTime(9, 30, 5), 1698000, 4}});
  }
  std::string Title(int c) { return container->GetTitleCell(c).GetString(); }

  CVeskCommodity* listed = nullptr;
  CVeskCommodity* otc = nullptr;
  CWnd parent;
  std::unique_ptr<CKorvixTwoMarketChart> container;
};

TEST_F(TwoMarketFixture, BeforeLoadingOnlyTheStripAndQueryMovesDoNothing) {
  EXPECT_EQ(container->GetChartCount(), 0u);
  EXPECT_EQ(Title(0), "加權指數與成交值");
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(Title(c), "-") << c;
  container->QueryLineHome();
  container->QueryLineLeft(1);
  container->CancelQueryLine();
  EXPECT_EQ(container->GetChartCount(), 0u);
  container->SetCommodityIdx(listed->GetCommodityID(), otc->GetCommodityID());
  EXPECT_EQ(container->GetChartCount(), 0u) << "the pair is only stored";
  EXPECT_FALSE(container->IsLoaded());
}

// The strip is written in the level-26 line font, and its texts fit their cells at the page's size.
TEST_F(TwoMarketFixture, TheStripInItsOwnFont) {
  Load();
  container->Chart(1)->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(container->Chart(1)->GetBeginStep() + 40, 100));
  Platform::ResetRecording(container->GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { container->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  EXPECT_EQ(lines, "");
  const auto shown = Platform::GetRecording(container->GetSafeHwnd());
  for (const char* text : {"加權指數與成交值", "17010.00"}) {
    const auto* drawn = shown.FindText(text);
    ASSERT_NE(drawn, nullptr) << text;
    EXPECT_EQ(std::abs(drawn->height), 26) << text;
  }
}

TEST_F(TwoMarketFixture, AxesInTheMarketChartsColours) {
  Load();
  for (size_t i = 0; i < 2; ++i) {
    CKorvixTwoMarketChartCtrl* chart = container->Chart(i);
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
    EXPECT_GE(ChartTest::LinesInPalette(base, 326, 3), 2u) << i << ": the left and bottom axes";
    EXPECT_EQ(ChartTest::LinesInPalette(base, 300), 0u) << i << ": the stock chart's axis colour";
  }
}

// The day's high and low are written on their own lines above and below the curve, in level 20,
// and the line across the chart runs under the low's line.
TEST_F(TwoMarketFixture, TheDaysHighAndLowAboveAndBelowTheCurve) {
  Load();
  CKorvixTwoMarketChartCtrl* top = container->Chart(0);
  top->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect area = top->GetPriceArea();
  ASSERT_FALSE(area.IsRectEmpty());
  const auto data = Platform::GetBitmapRecording(top->GetDataLayer());
  const auto texts = data.TextsContaining(" = ");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "09:30:00 = ") << "the high first, at its minute";
  EXPECT_EQ(texts[0]->position.y, area.top - 20);
  EXPECT_EQ(texts[1]->text, "09:00:00 = ");
  EXPECT_EQ(texts[1]->position.y, area.bottom);
  EXPECT_EQ(std::abs(texts[0]->height), 20);
  EXPECT_NE(data.FindText("17050.00 ▲ 50.00"), nullptr);
  size_t at = 0, under = 0;
  for (const auto& line : Platform::GetBitmapRecording(top->GetBaseLayer()).lines) {
    if (line.from.y != line.to.y || line.width != 2) continue;
    if (line.from.y == area.bottom) ++at;
    if (line.from.y == area.bottom + 21) ++under;
  }
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(under, 1u) << "the line under the low's text";
}

TEST_F(TwoMarketFixture, AMoveInTheLowerChartMovesTheUpperOneAndTheStrip) {
  Load();
  CKorvixTwoMarketChartCtrl* top = container->Chart(0);
  CKorvixTwoMarketChartCtrl* bottom = container->Chart(1);
  EXPECT_EQ(top->GetAxisEndX(), bottom->GetAxisEndX()) << "one axis for both";
  const int x = bottom->GetBeginStep() + static_cast<int>(30.5 * bottom->GetStepWidth());
  bottom->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, 100));
  ASSERT_TRUE(bottom->IsQueryLineShowing());
  EXPECT_TRUE(top->IsQueryLineShowing());
  EXPECT_EQ(top->GetQueryXPos(), x);
  EXPECT_EQ(Title(1), "09:30");
  EXPECT_EQ(Title(2), "17050.00");
  EXPECT_EQ(Title(4), "16980.00");
  EXPECT_NE(Title(3), "-");
  EXPECT_NE(Title(5), "-");

  // A click left of the axis start shows no line.
  bottom->CancelQueryLine();
  EXPECT_FALSE(top->IsQueryLineShowing()) << "a cancel in either hides both";
  bottom->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(bottom->GetAxisStartX() - 1, 100));
  EXPECT_FALSE(bottom->IsQueryLineShowing());

  // The panel's keys move the upper chart's line; with minutes narrower than a pixel by one pixel.
  container->QueryLineHome();
  ASSERT_TRUE(top->IsQueryLineShowing());
  EXPECT_EQ(top->GetQueryXPos(), top->GetBeginStep());
  container->QueryLineRight(5);
  const int before = top->GetQueryXPos();
  container->QueryLineLeft(1);
  const int step = static_cast<int>(top->GetStepWidth());
  EXPECT_EQ(top->GetQueryXPos(), before - (step == 0 ? 1 : step));
  EXPECT_EQ(bottom->GetQueryXPos(), top->GetQueryXPos());
}

// A cancel in either chart hides both lines, and the strip goes back to the latest values.
TEST_F(TwoMarketFixture, ACancelBringsTheStripBackToTheLatestValues) {
  Load();
  CKorvixTwoMarketChartCtrl* top = container->Chart(0);
  CKorvixTwoMarketChartCtrl* bottom = container->Chart(1);
  top->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(top->GetBeginStep() + 2, 100));
  ASSERT_TRUE(bottom->IsQueryLineShowing());
  EXPECT_EQ(Title(1), "09:00");
  EXPECT_EQ(Title(2), "17010.00");
  EXPECT_EQ(Title(4), "16990.00");
  bottom->CancelQueryLine();
  EXPECT_FALSE(top->IsQueryLineShowing());
  EXPECT_FALSE(bottom->IsQueryLineShowing());
  EXPECT_EQ(Title(1), "09:30") << "the latest minute";
  EXPECT_EQ(Title(2), "17050.00");
  EXPECT_EQ(Title(4), "16980.00");
}

// A move past the axis' right end keeps the line where it was, and the other chart still hears
// of it; left of the start the line keeps its x and reads the first minute.
TEST_F(TwoMarketFixture, AMovePastTheAxisEndsKeepsTheLine) {
  Load();
  CKorvixTwoMarketChartCtrl* top = container->Chart(0);
  CKorvixTwoMarketChartCtrl* bottom = container->Chart(1);
  const int x = top->GetBeginStep() + static_cast<int>(30.5 * top->GetStepWidth());
  top->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, 100));
  ASSERT_TRUE(bottom->IsQueryLineShowing());
  top->MoveQueryLine(CPoint(top->GetAxisEndX() + 5, 100));
  EXPECT_EQ(top->GetQueryXPos(), x);
  EXPECT_EQ(bottom->GetQueryXPos(), x);
  EXPECT_EQ(Title(1), "09:30");
  top->MoveQueryLine(CPoint(top->GetAxisStartX() - 5, 100));
  EXPECT_EQ(top->GetQueryXPos(), x) << "the x is kept";
  EXPECT_EQ(Title(1), top->GetsTime().GetString());
  EXPECT_NE(Title(1), "09:30") << "the first minute is read";
}

TEST_F(TwoMarketFixture, NarrowMinutesMoveOnePixel) {
  container->MoveWindow(0, 0, 450, 400, TRUE);
  Load();
  CKorvixTwoMarketChartCtrl* top = container->Chart(0);
  ASSERT_LT(top->GetStepWidth(), 1.0);
  container->QueryLineEnd();
  const int before = top->GetQueryXPos();
  container->QueryLineLeft(1);
  EXPECT_EQ(top->GetQueryXPos(), before - 1);
}

TEST_F(TwoMarketFixture, ALaterCloseOfTheSecondExtendsBothAxes) {
  CVeskCommodity* late = session.Add(eMarketOTCI, "LATE");
  session.Handler().marketProfiles[{eMarketOTCI, 2}] = PackedTime(14, 30);
  container->SetCommodityIdx(listed->GetCommodityID(), late->GetCommodityID());
  container->LoadCommodity();
  ASSERT_EQ(container->GetChartCount(), 2u);
  EXPECT_EQ(container->Chart(0)->GetEndTime(), container->Chart(1)->GetEndTime());
  EXPECT_GE(container->Chart(0)->GetEndTime(), PackedTime(14, 30));
}

TEST_F(TwoMarketFixture, OnlyIndexMarketsStatusCountsAndTheQuoteFont) {
  CKorvixTwoMarketChartCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 300), &parent, 42));
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  EXPECT_FALSE(chart.SetDataSource(stock->GetCommodityID())) << "market 5";
  EXPECT_FALSE(chart.IsReady());
  EXPECT_TRUE(chart.SetDataSource(listed->GetCommodityID()));

  auto& counts = Data<VeskDataGroup::CMarketPriceStatusCount>(listed);
  counts.CeilingCount = 3, counts.RisesCount = 400, counts.UnChgCount = 5;
  counts.FloorCount = 1, counts.FallsCount = 300, counts.NonDealCount = 0;
  Arrive(listed, VeskDataGroup::eMarketPriceStatusCount, 1u << 2);
  const std::tuple<int, int, const char*> cells[] = {{0, 1, "3 "}, {0, 4, "400 "}, {0, 7, "5 "},
                                                     {1, 1, "1 "}, {1, 4, "300 "}, {1, 7, "0 "}};
  for (const auto& [r, c, text] : cells) EXPECT_EQ(std::string(chart.GetStatusCell(r, c).GetString()), text);

  auto& book = Data<VeskDataGroup::CMarketEntrustData>(listed);
  book.DealOrders = 4, book.DealVolumes = 10, book.BidOrders = 0, book.BidVolume = 9;
  Arrive(listed, VeskDataGroup::eMarketEntrustData, 1u << 0);
  EXPECT_EQ(std::string(chart.GetEntrustCell(2, 5).GetString()), "2.50");
  EXPECT_EQ(std::string(chart.GetEntrustCell(0, 5).GetString()), " ") << "only the deal average";

  // A 300 px window: the largest quote font at most 30 px high.
  EXPECT_LE(chart.GetQuoteFontHeight(), 30);
  EXPECT_GT(chart.GetQuoteFontHeight(), 0);
}


// A chart as the page lays it out at 1280x800 (289 px high) and on the small screen of 1024x768
// (1015 px wide): the listed index's scale labels of eight characters, three-digit counts, the
// captions and the quote pane's rows are written whole into their boxes, as the text-fit log sees
// them, with the quote font still a tenth of the height.
TEST_F(TwoMarketFixture, ThePanesAndTheScaleHoldTheirTextsAtThePagesSize) {
  for (auto [width, height] : {std::pair{1268, 289}, {1015, 280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    CKorvixTwoMarketChartCtrl chart;
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 43));
    ASSERT_TRUE(chart.SetCommodityID(listed->GetCommodityID()));
    auto& counts = Data<VeskDataGroup::CMarketPriceStatusCount>(listed);
    counts.CeilingCount = 12, counts.RisesCount = 512, counts.UnChgCount = 103;
    counts.FloorCount = 2, counts.FallsCount = 398, counts.NonDealCount = 87;
    Arrive(listed, VeskDataGroup::eMarketPriceStatusCount, 1u << 2);
    auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(listed);
    quote.PriceStatus = 2, quote.TradePrice = 1737542, quote.DiffPrice = 8622, quote.DiffPercent = 50;
    quote.TradeValue = 77863;
    Arrive(listed, VeskDataGroup::eCommonPriceVolumeData, (1u << 2) | (1u << 4) | (1u << 17) | (1u << 18));
    Ticks(listed, {{PackedTime(9, 0, 5), 1728920, 10}, {PackedTime(9, 30, 5), 1737542, 20}});
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] { chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    EXPECT_EQ(lines, "");
    // The scale's labels start inside the window, their first digit shown.
    size_t labels = 0;
    for (const auto& text : Platform::GetBitmapRecording(chart.GetDataLayer()).texts)
      if (text.text.find('.') != std::string::npos && text.position.x < 100) {
        ++labels;
        EXPECT_GE(text.bounds.left, 0) << text.text;
      }
    EXPECT_GT(labels, 0u) << "the scale is drawn";
    EXPECT_EQ(chart.GetQuoteFontHeight(), 28) << "the font the height gives, not a smaller one";
    EXPECT_EQ(std::string(chart.GetStatusCell(0, 4).GetString()), "512 ");
    const auto shown = Platform::GetRecording(chart.GetSafeHwnd());
    for (const char* caption : {"買張", "成筆", "漲停", "未成"}) EXPECT_NE(shown.FindText(caption), nullptr) << caption;
  }
}

// Before the index's reference comes its range is laid about zero: no scale is drawn then, whose
// lower half would read as negative index levels cut by the left margin; it comes with the reference.
TEST_F(TwoMarketFixture, NoScaleIsDrawnBeforeTheReferenceIsKnown) {
  CVeskCommodity* early = Index(eMarketTSEI, "IDX0");
  Reference(early, 0);
  CKorvixTwoMarketChartCtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1268, 289), &parent, 44));
  ASSERT_TRUE(chart.SetCommodityID(early->GetCommodityID()));
  Ticks(early, {{PackedTime(9, 0, 5), 1804651, 10}, {PackedTime(9, 1, 5), 1805000, 20}});
  auto prices = [&] {
    std::vector<std::string> shown;
    for (const auto& text : Platform::GetBitmapRecording(chart.GetDataLayer()).texts)
      if (text.text.find('.') != std::string::npos && text.position.x < 100) shown.push_back(text.text);
    return shown;
  };
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  EXPECT_EQ(lines, "");
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  EXPECT_TRUE(prices().empty()) << prices().front();

  Reference(early, 1800000);
  Arrive(early, VeskDataGroup::eCommonPassivatePriceVolumeData);
  Ticks(early, {{PackedTime(9, 0, 5), 1804651, 10}, {PackedTime(9, 1, 5), 1805000, 20}});
  chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(prices().empty()) << "the scale once the reference is known";
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
}

}  // namespace
