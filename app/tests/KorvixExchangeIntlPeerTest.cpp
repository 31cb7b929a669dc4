// The foreign-exchange and international chart panels opened by their quick codes in a frame of
// the program over the quote-server peer playing the simulated trading day: the Taipei spot
// dollar's ticks and quote in 10_3_2's lists and chart, the day's international indices in
// 10_0_1's index panel, and the day's indices charted and paged by 10_4_1, a chart title opening
// the trend panel on its index.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "IntradayChartMessages.h"
#include "KorvixExchangeRatePanels.h"
#include "KorvixIntlChartPanels.h"
#include "KorvixPeerFrameFixture.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

bool ExchangeIntlPeerPainted(CWnd& window) {
  Platform::ResetRecording(window.GetSafeHwnd());
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Platform::PumpUntilIdle();
  return !Platform::GetRecording(window.GetSafeHwnd()).Empty();
}

class ExchangeRatePanelsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    extraMarketArgs = {"--foreign", "1"};
    extraPeerArgs = {"--day", "7", "--start", "09:30:00", "--speed", "60", "--foreign"};
    KorvixTest::PeerFrameFixture::SetUp();
  }
  void BeforeDataLibraryStart() override {
    VeskTest::WriteFile(PathIn("App/etc/ProfileINT.cfg"),
                        "XAF,90000,133000,,,20240305\nXBF,90000,133000,,,20240305\nXCF,91500,130000,,,20240305\n");
    VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(0);
  }
  // A key as the pane's panel gets it from the message loop.
  bool KeyDown(UINT key) {
    CKorvixBaseView* view = Shown();
    if (!view) return false;
    MSG msg{view->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
    const bool taken = view->PreTranslateMessage(&msg) != FALSE;
    Platform::PumpUntilIdle();
    return taken;
  }
  bool MarketLoaded() {
    return Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("XCF") != 0xFFFFFFFFu; }, 30000);
  }
};

using IntlChartPanelsWithPeer = ExchangeRatePanelsWithPeer;

TEST_F(ExchangeRatePanelsWithPeer, TheSpotMarketShowsTheDaysDollarTicksQuoteAndCurve) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("11032"));
  auto* panel = dynamic_cast<CKorvix_10_3_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixExchangeRateListctrl& morning = panel->GetList(0);
  CKorvixExchangeRateListctrl& summary = panel->GetList(2);
  CKorvixExchangeRateListctrl& reference = panel->GetList(3);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        // Before the day's records the rate cells are empty or "-".
        return !morning.GetCellText(0, 1).IsEmpty() && !summary.GetCellText(0, 1).IsEmpty() &&
               summary.GetCellText(0, 1) != "-" && !reference.GetCellText(0, 1).IsEmpty() &&
               reference.GetCellText(0, 1)[0] != '-';
      },
      60000))
      << "first tick " << morning.GetCellText(0, 1) << ", open " << summary.GetCellText(0, 1) << ", buy/sell "
      << reference.GetCellText(0, 1);
  EXPECT_EQ(summary.GetCellText(0, 0), CString("開盤"));
  EXPECT_EQ(reference.GetCellText(1, 0), CString("成   交   價"));
  EXPECT_TRUE(ExchangeIntlPeerPainted(morning));

  // Space: the rate curve in the summary's place, drawn from the same ticks.
  ASSERT_TRUE(KeyDown(VK_SPACE));
  ASSERT_EQ(panel->IsShowingChart(), 1);
  EXPECT_TRUE(panel->GetChart().IsWindowVisible());
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        panel->GetChart().RebuildScaleAndPoints();
        return !panel->GetChart().GetPricePoints().empty();
      },
      60000));
  EXPECT_TRUE(ExchangeIntlPeerPainted(panel->GetChart()));
}

TEST_F(ExchangeRatePanelsWithPeer, TheOverviewListsTheDaysInternationalIndicesWithLiveRows) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("11001"));
  auto* panel = dynamic_cast<CKorvix_10_0_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixINTReport& report = panel->GetIndexPanel().GetReport();
  std::vector<UINT> expected;
  for (const char* symbol : {"XAF", "XBF", "XCF"}) expected.push_back(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  EXPECT_EQ(report.GetDisplayList(), expected);
  const auto& fields = report.GetColumnFields();
  const auto lastColumn = std::find(fields.begin(), fields.end(), 0x00020000u);
  ASSERT_NE(lastColumn, fields.end());
  auto lastText = [&](UINT item) {
    _FIELDINDIRECT cell;
    report.OnGetDisplayInfo(item, static_cast<UINT>(lastColumn - fields.begin()), cell);
    CString text = cell.strText;
    text.Trim();
    return text;
  };
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (UINT item = 0; item < 3; ++item)
          if (lastText(item).IsEmpty() || lastText(item) == "-") return false;
        return true;
      },
      60000))
      << "every index has traded";
  EXPECT_TRUE(ExchangeIntlPeerPainted(report));

  // The index panel's current row is the process's last commodity and the typed text.
  ASSERT_TRUE(KeyDown(VK_DOWN));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), expected[1]);
  EXPECT_EQ(panel->GetInputText(), CString("XBF"));
}

TEST_F(IntlChartPanelsWithPeer, TheNineChartsPageTheDaysIndicesAndATitleOpensTheTrendPanel) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("11041"));
  auto* panel = dynamic_cast<CKorvix_10_4_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixPVIntChart& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetChartCount() >= 5; }, 60000)) << "loaded after the timer";
  const UINT listed = VeskDataLib::GetMarketIndexCommodityID(1);
  ASSERT_GE(chart.GetShownList().size(), 5u);
  EXPECT_EQ(chart.GetShownList()[0], listed);
  EXPECT_EQ(chart.GetTotalPage(), 1);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/1頁");
  CKorvixGlobalSmallChart* first = chart.GetSmallChart(0);
  CKorvixGlobalSmallChart* international = chart.GetSmallChart(2);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] { return first->GetItem().vecPrice.size() >= 2 && international->GetItem().vecPrice.size() >= 2; }, 60000))
      << first->GetItem().vecPrice.size() << " and " << international->GetItem().vecPrice.size() << " minutes";
  EXPECT_TRUE(ExchangeIntlPeerPainted(chart));

  // A click on the international chart's title: the trend panel on that index.
  const UINT shown = international->GetCurCommodity();
  const CRect title = international->GetTitleCellRect(0);
  international->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y));
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x10107u);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), shown);
}

}  // namespace
