// The foreign-exchange and international chart panels opened by their quick codes in a frame of
// the program over the quote-server peer playing the simulated trading day: the Taipei spot
// dollar's quarter-hour records and day quote in 10_3_2's lists and chart, the day's exchange
// rates in 10_0_1's rate reports and 10_3_1's cross table, its spot products and international
// indices in 10_0_1's panels, its international, Hong Kong, Shanghai and Shenzhen indices in 10_1_1
// to 10_1_4, its listed, OTC and new indices in 5_3_1, the day's indices charted and paged by
// 10_4_1 (a chart title opening the trend panel on its index; with the generated market's hours
// each international chart draws its curve under the day's date) and compared by 10_4_2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AskedAtMostEvery.h"
#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixExchangeCross.h"
#include "CKorvixExchangeRateListctrl.h"
#include "CKorvixExchangeRateRpt.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixINTReport.h"
#include "CKorvixIntChart.h"
#include "CKorvixIntPanels.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixExchangeRatePanels.h"
#include "KorvixIndexReportPanels.h"
#include "KorvixIntlChartPanels.h"
#include "KorvixPagePicture.h"
#include "KorvixPeerFrameFixture.h"
#include "PriceHelpers.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

// "key=value key=value" of the peer's day-state and day-fx answers.
std::map<std::string, std::string> ExchangeIntlPeerFields(const std::vector<std::string>& answer) {
  std::map<std::string, std::string> fields;
  std::istringstream words(answer.empty() ? std::string() : answer[0]);
  for (std::string word; words >> word;) {
    const size_t equal = word.find('=');
    if (equal != std::string::npos) fields[word.substr(0, equal)] = word.substr(equal + 1);
  }
  return fields;
}

// A rate in thousandths as the spot lists write it.
CString ExchangeIntlPeerRate(const std::string& thousandths) {
  const long value = std::atol(thousandths.c_str());
  CString text;
  text.Format("%ld.%03ld", value / 1000, value % 1000);
  return text;
}

// The trimmed last-price cell of a report row ("" without a last-price column).
CString ExchangeIntlPeerLastText(CKorvixINTReportBase& report, UINT item) {
  const auto& fields = report.GetColumnFields();
  const auto lastColumn = std::find(fields.begin(), fields.end(), 0x00020000u);
  if (lastColumn == fields.end()) return CString();
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(item, static_cast<UINT>(lastColumn - fields.begin()), cell);
  CString text = cell.strText;
  text.Trim();
  return text;
}

// Every one of the report's first `count` rows shows a last price: each has traded.
bool ExchangeIntlPeerRowsTraded(CKorvixINTReportBase& report, size_t count) {
  return Platform::PumpUntil(
      [&] {
        for (UINT item = 0; item < count; ++item) {
          const CString text = ExchangeIntlPeerLastText(report, item);
          if (text.IsEmpty() || text == "-") return false;
        }
        return true;
      },
      60000);
}

bool ExchangeIntlPeerPainted(CWnd& window) {
  Platform::ResetRecording(window.GetSafeHwnd());
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Platform::PumpUntilIdle();
  return !Platform::GetRecording(window.GetSafeHwnd()).Empty();
}

class ExchangeRatePanelsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  ExchangeRatePanelsWithPeer() { PlayDaySeven(true); }
  void BeforeDataLibraryStart() override {
    WriteInternationalHours();
    VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(0);
  }
  bool MarketLoaded() {
    return Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("XCF") != 0xFFFFFFFFu; }, 30000);
  }
  // The day stopped after the second being sent (or before its first, when the subscriptions
  // were answered from its start); "day-resume" goes on.
  std::map<std::string, std::string> PausedState(const std::string& query) {
    EXPECT_FALSE(Control("day-pause").empty());
    return ExchangeIntlPeerFields(Control(query));
  }
  // 10_0_1 opened by its quick code once the day's market is loaded.
  void OpenOverview(CKorvix_10_0_1_Panel*& panel) {
    ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
    ASSERT_TRUE(Type("11001"));
    panel = dynamic_cast<CKorvix_10_0_1_Panel*>(Shown());
    ASSERT_NE(panel, nullptr);
  }
  // 10_4_2 opened on the common screen (1280x800), its three charts made.
  void OpenCompareCharts(CKorvixIntChart*& chart) {
    ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
    frame->MoveWindow(0, 0, 1280, 800);
    Platform::PumpUntilIdle();
    ASSERT_TRUE(Type("11042"));
    auto* panel = dynamic_cast<CKorvix_10_4_2_Panel*>(Shown());
    ASSERT_NE(panel, nullptr);
    chart = &panel->GetChart();
    ASSERT_TRUE(Platform::PumpUntil([&] { return chart->GetChartCount() == 3u; }, 60000));
  }
};

using IntlChartPanelsWithPeer = ExchangeRatePanelsWithPeer;

// The regional index pages need their switches on (as the settings of such a user give them).
class IndexReportPanelsWithPeer : public ExchangeRatePanelsWithPeer {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ExchangeRatePanelsWithPeer::SetUp());
    EnableRegionalPages();
  }
};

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

  // With the day held, the lists show its quarter-hour records from 09:00 and its quote.
  const auto fx = PausedState("day-fx");
  ASSERT_EQ(fx.count("ticks"), 1u);
  const int ticks = std::atoi(fx.at("ticks").c_str());
  ASSERT_GE(ticks, 2) << "09:00 and 09:15 before the start";
  EXPECT_EQ(fx.at("first"), "09:00");
  // Sixteen records a page: the morning's, then the afternoon's.
  CKorvixExchangeRateListctrl& latest = ticks <= 16 ? morning : panel->GetList(1);
  const int latestRow = ticks <= 16 ? ticks - 1 : ticks - 17;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return latest.GetCellText(latestRow, 1) == ExchangeIntlPeerRate(fx.at("rate")) &&
               summary.GetCellText(0, 1) == ExchangeIntlPeerRate(fx.at("open")) &&
               summary.GetCellText(1, 2) == ExchangeIntlPeerRate(fx.at("previous")) &&
               reference.GetCellText(1, 1) == ExchangeIntlPeerRate(fx.at("rate"));
      },
      60000))
      << "last record " << latest.GetCellText(latestRow, 1) << ", open " << summary.GetCellText(0, 1)
      << ", previous close " << summary.GetCellText(1, 2) << ", trade " << reference.GetCellText(1, 1);
  EXPECT_EQ(morning.GetCellText(0, 0), CString("09:00"));
  EXPECT_EQ(morning.GetCellText(1, 0), CString("09:15"));
  EXPECT_FALSE(morning.GetCellText(0, 2).IsEmpty()) << "the quarter's range";
  EXPECT_FALSE(morning.GetCellText(0, 3).IsEmpty()) << "the quarter's amount";
  ASSERT_EQ(Control("day-resume").at(0), "ok");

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

// The day played from 10:00, the morning session well under way and the afternoon's not begun.
class SpotMarketInTheMorningWithPeer : public ExchangeRatePanelsWithPeer {
 protected:
  SpotMarketInTheMorningWithPeer() { extraPeerArgs = {"--day", "7", "--start", "10:00:00", "--speed", "60", "--foreign"}; }
};

// The texts a window drew at its last paint (its header, a child window, aside).
std::vector<std::string> SpotListDrawn(CWnd& list) {
  std::vector<std::string> texts;
  for (const Platform::RecordedText& text : Platform::GetRecording(list.GetSafeHwnd()).texts) texts.push_back(text.text);
  return texts;
}

// At 10:00 both price lists stand as the day's table of quarter hours: the morning's with the
// figures of the quarters gone by and the rest of its times, the afternoon's with its times and no
// figure yet.
TEST_F(SpotMarketInTheMorningWithPeer, BothPriceListsShowTheDaysQuarterHoursBeforeTheyTrade) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  frame->MoveWindow(0, 0, 1280, 800);
  Platform::PumpUntilIdle();
  ASSERT_TRUE(Type("11032"));
  auto* panel = dynamic_cast<CKorvix_10_3_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixExchangeRateListctrl& morning = panel->GetList(0);
  CKorvixExchangeRateListctrl& afternoon = panel->GetList(1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !morning.GetCellText(4, 1).IsEmpty(); }, 60000))
      << "the 10:00 quarter's rate; drawn:" << ::testing::PrintToString(SpotListDrawn(morning));
  const std::vector<std::string> morningTimes = {"09:00", "09:15", "09:30", "09:45", "10:00", "10:15", "10:30", "10:45",
                                                 "11:00", "11:15", "11:30", "11:45", "12:00", "12:15", "12:30", "14:15"};
  const std::vector<std::string> afternoonTimes = {"14:30", "14:45", "15:00", "15:15", "15:30", "15:45", "16:00"};
  const auto drawsEvery = [](CWnd& list, const std::vector<std::string>& times) {
    const std::vector<std::string> drawn = SpotListDrawn(list);
    return std::all_of(times.begin(), times.end(),
                       [&](const std::string& time) { return std::count(drawn.begin(), drawn.end(), time) == 1; });
  };
  // As the user sees them, painted by the lists themselves.
  EXPECT_TRUE(Platform::PumpUntil([&] { return drawsEvery(morning, morningTimes); }, 60000))
      << ::testing::PrintToString(SpotListDrawn(morning));
  EXPECT_TRUE(Platform::PumpUntil([&] { return drawsEvery(afternoon, afternoonTimes); }, 60000))
      << ::testing::PrintToString(SpotListDrawn(afternoon));
  for (int row = 0; row < static_cast<int>(afternoonTimes.size()); ++row) {
    EXPECT_EQ(afternoon.GetCellText(row, 0), CString(afternoonTimes[static_cast<size_t>(row)].c_str()));
    for (int column = 1; column < 4; ++column)
      EXPECT_TRUE(afternoon.GetCellText(row, column).IsEmpty()) << afternoonTimes[static_cast<size_t>(row)] << " "
                                                                << afternoon.GetCellText(row, column);
  }
  // The morning's quarters gone by have their figures; noon's is still to come.
  EXPECT_FALSE(morning.GetCellText(0, 2).IsEmpty()) << "09:00's range";
  EXPECT_FALSE(morning.GetCellText(0, 3).IsEmpty()) << "09:00's amount";
  EXPECT_EQ(morning.GetCellText(12, 0), CString("12:00"));
  for (int column = 1; column < 4; ++column)
    EXPECT_TRUE(morning.GetCellText(12, column).IsEmpty()) << "12:00 " << morning.GetCellText(12, column);
}

// The international futures and the foreign indices have no price limits: from the moment the
// market is loaded, a price above the reference is a rise, never a limit-up with its sign.
TEST_F(ExchangeRatePanelsWithPeer, TheDaysInternationalCommoditiesHaveNoLimits) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  for (const char* symbol : {"XAF", "XBF", "XCF", "NIXI", "HSI", "DINI", "DAXI", "HSCEI", "SHCI", "SZCI"}) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
    ASSERT_NE(c, nullptr) << symbol;
    const LONG ref = CommodityHelper::GetRefPrice(c);
    if (ref == static_cast<LONG>(0x80000001u)) continue;  // no reference yet: no status at all
    EXPECT_EQ(DeterminePriceStatus(ref + 1, ref, CommodityHelper::GetCeilingPrice(c), CommodityHelper::GetFloorPrice(c)),
              ePriceStatusUp)
        << symbol << ": ceiling " << CommodityHelper::GetCeilingPrice(c);
    EXPECT_EQ(DeterminePriceStatus(ref - 1, ref, CommodityHelper::GetCeilingPrice(c), CommodityHelper::GetFloorPrice(c)),
              ePriceStatusDown)
        << symbol << ": floor " << CommodityHelper::GetFloorPrice(c);
  }
}

TEST_F(ExchangeRatePanelsWithPeer, TheOverviewListsTheDaysInternationalIndicesWithLiveRows) {
  CKorvix_10_0_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(panel));
  CKorvixINTReport& report = panel->GetIndexPanel().GetReport();
  std::vector<UINT> expected;
  for (const char* symbol : {"XAF", "XBF", "XCF", "NIXI", "HSI", "DINI", "DAXI"})
    expected.push_back(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  EXPECT_EQ(report.GetDisplayList(), expected);
  ASSERT_TRUE(ExchangeIntlPeerRowsTraded(report, expected.size())) << "every index has traded";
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

TEST_F(ExchangeRatePanelsWithPeer, TheOverviewShowsTheDaysExchangeRatesAndSpotProducts) {
  CKorvix_10_0_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(panel));
  // Twenty-two currencies: the two reports show positions 0 to 9 and 10 to 19.
  CKorvixExchangeRateRpt& first = panel->GetFirstRates();
  CKorvixExchangeRateRpt& second = panel->GetSecondRates();
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.GetRows().size() == 10u; }, 60000)) << "filled by the timer";
  std::vector<UINT> currencies;
  for (const char* symbol : {"$USD", "$JPY", "$CNY", "$AUD", "$EUR", "$GBP", "$CAD", "$CHF", "$HKD", "$NTDD"})
    currencies.push_back(Id(symbol));
  EXPECT_EQ(first.GetRows(), currencies);
  ASSERT_EQ(second.GetRows().size(), 10u);
  EXPECT_EQ(second.GetRows().front(), Id("$KRW"));
  EXPECT_EQ(second.GetRows().back(), Id("$SEK"));
  EXPECT_EQ(first.GetBaseID(), Id("$NTDD"));
  EXPECT_EQ(first.GetCellText(1, 0), CString("日　圓")) << "a two-character name spaced out";
  // The yen's row takes the day's buy and sell rates, and the New Taiwan dollar's through "$NTDD".
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        return !first.GetCellText(1, 1).IsEmpty() && first.GetCellText(1, 1) != "-" &&
               !first.GetCellText(1, 3).IsEmpty() && first.GetCellText(1, 3) != "-";
      },
      60000))
      << "yen " << first.GetCellText(1, 1) << ", New Taiwan dollars a yen " << first.GetCellText(1, 3);
  const auto yen = PausedState("day-state 39 101");
  ASSERT_EQ(yen.count("bid"), 1u);
  const double buy = std::atof(yen.at("bid").c_str()) / 10000.0, sell = std::atof(yen.at("ask").c_str()) / 10000.0;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return std::fabs(std::atof(first.GetCellText(1, 1)) - buy) < 0.00005 &&
               std::fabs(std::atof(first.GetCellText(1, 2)) - sell) < 0.00005;
      },
      60000))
      << first.GetCellText(1, 1) << " / " << first.GetCellText(1, 2) << " against " << buy << " / " << sell;
  ASSERT_EQ(Control("day-resume").at(0), "ok");
  EXPECT_TRUE(ExchangeIntlPeerPainted(first));

  // The spot products of the exchange-rate market's third group, with live rows.
  CKorvixIntProductRpt& products = panel->GetProductPanel().GetReport();
  std::vector<UINT> spot;
  for (const char* symbol : {"$GOLD", "$SILV", "$OIL", "$COPR"}) spot.push_back(Id(symbol));
  EXPECT_EQ(products.GetDisplayList(), spot);
  EXPECT_TRUE(ExchangeIntlPeerPainted(products));
}

// 11001's US dollar row as the page stands painted, once the New Taiwan dollar's rate has moved:
// the same picture a repaint of the row gives, its New Taiwan dollar rates figures (the dollar's
// own quote never changes, so its row is painted again only when the rate it is divided into
// moves), and the buy rate the one 11031 gives a dollar in New Taiwan dollars.
TEST_F(ExchangeRatePanelsWithPeer, TheOverviewsDollarRowShowsTheNewTaiwanDollarRateTheCrossTableGives) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  frame->MoveWindow(0, 0, 1280, 800);  // the common screen, where the tables are lowest
  ASSERT_TRUE(Type("11001"));
  auto* panel = dynamic_cast<CKorvix_10_0_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixExchangeRateRpt& first = panel->GetFirstRates();
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.GetRows().size() == 10u; }, 60000)) << "filled by the timer";
  ASSERT_EQ(first.GetRows().front(), Id("$USD"));
  ASSERT_EQ(first.GetRows().back(), Id("$NTDD"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return std::atof(first.GetCellText(0, 3)) > 0; }, 60000));
  const CString base = first.GetCellText(9, 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.GetCellText(9, 1) != base; }, 60000)) << base;
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  Platform::PumpUntilIdle();
  // Neither table has a pager: its last currency stands whole in it, drawn. A window's recording
  // holds only its latest paint, which may have been one changed row, so the row as it stands is
  // taken in pixels and held against the whole paint that follows, which must draw its name.
  struct LastRow {
    CKorvixExchangeRateRpt* table;
    CRect band;
    std::vector<uint32_t> standing;
  };
  std::vector<LastRow> lastRows;
  for (CKorvixExchangeRateRpt* table : {&first, &panel->GetSecondRates()}) {
    const int last = static_cast<int>(table->GetRows().size()) - 1;
    CRect client, bottom;
    table->GetClientRect(&client);
    ASSERT_TRUE(table->GetItemRect(last, &bottom, LVIR_BOUNDS));
    EXPECT_LE(bottom.bottom, client.bottom) << table->GetCellText(last, 0) << " cut by the table's bottom";
    lastRows.push_back({table, bottom, KorvixTest::WindowBandPixels(table->GetSafeHwnd(), bottom)});
  }
  CRect row;
  ASSERT_TRUE(first.GetItemRect(0, &row, LVIR_BOUNDS));
  const std::vector<uint32_t> standing = KorvixTest::WindowBandPixels(first.GetSafeHwnd(), row);
  for (const LastRow& last : lastRows) {
    CKorvixExchangeRateRpt& table = *last.table;
    table.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CString name = table.GetCellText(static_cast<int>(table.GetRows().size()) - 1, 0);
    EXPECT_NE(Platform::GetRecording(table.GetSafeHwnd()).FindText(name.GetString()), nullptr) << name;
    EXPECT_TRUE(last.standing == KorvixTest::WindowBandPixels(table.GetSafeHwnd(), last.band))
        << name << "'s row as it stands is not the row a whole paint draws";
  }
  const std::vector<uint32_t> repainted = KorvixTest::WindowBandPixels(first.GetSafeHwnd(), row);
  const Platform::Recording drawn = Platform::GetRecording(first.GetSafeHwnd());
  const CString buy = first.GetCellText(0, 3), sell = first.GetCellText(0, 4);
  EXPECT_NE(drawn.FindText(buy.GetString()), nullptr) << buy;
  EXPECT_NE(drawn.FindText(sell.GetString()), nullptr) << sell;
  EXPECT_GT(std::atof(buy), 0);
  EXPECT_TRUE(standing == repainted) << "the dollar's row as it stands is not the row of " << buy << " / " << sell;
  const double overview = std::atof(buy);
  ASSERT_TRUE(Type("11031"));
  auto* crossPanel = dynamic_cast<CKorvix_10_3_1_Panel*>(Shown());
  ASSERT_NE(crossPanel, nullptr);
  CKorvixExchangeCross& cross = crossPanel->GetCross();
  // Row 1 is the US dollar, column 10 the New Taiwan dollar; the table writes two decimals.
  EXPECT_TRUE(Platform::PumpUntil([&] { return std::fabs(std::atof(cross.GetCellText(1, 10)) - overview) < 0.005; },
                                  60000))
      << cross.GetCellText(1, 10) << " on 11031, " << overview << " on 11001";
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

// 11001's spot products are quoted once a day: the column the page heads "昨收價" holds the
// day before's close, which stands all day (as the day's last price) while the day goes on.
TEST_F(ExchangeRatePanelsWithPeer, TheSpotProductsStandAtTheDayBeforesCloseAllDay) {
  CKorvix_10_0_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(panel));
  CKorvixIntProductRpt& products = panel->GetProductPanel().GetReport();
  auto dayTime = [&] {
    const std::vector<std::string> answer = Control("day-time");
    return answer.empty() ? std::string("-") : answer[0];
  };
  // $GOLD (39:300), the first spot product; its close as the page writes it (two decimals).
  auto goldClose = [&] {
    const auto gold = ExchangeIntlPeerFields(Control("day-state 39 300"));
    char text[32] = "";
    if (gold.count("last")) std::snprintf(text, sizeof text, "%.2f", std::atof(gold.at("last").c_str()) / 100.0);
    return std::string(text);
  };
  auto painted = [&](const std::string& close) {
    const Platform::Recording drawn = Platform::GetRecording(products.GetSafeHwnd());
    for (const auto* t : drawn.TextsContaining(close.substr(close.size() - 5).c_str())) {
      std::string digits;
      for (char ch : t->text) if (ch != ',') digits += ch;
      if (digits == close) return true;
    }
    return false;
  };
  const std::string first = goldClose(), firstTime = dayTime();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(Platform::PumpUntil([&] { return painted(first); }, 60000)) << first << " at " << firstTime;
  // A quarter of an hour of the day later (a quarter of a minute at the fixture's speed).
  const std::string later = [&] {
    int h = 0, m = 0, sec = 0;
    std::sscanf(firstTime.c_str(), "%d:%d:%d", &h, &m, &sec);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h + (m + 15) / 60, (m + 15) % 60, sec);
    return std::string(text);
  }();
  ASSERT_TRUE(Platform::PumpUntil([&] { return dayTime() >= later; }, 120000)) << dayTime();
  EXPECT_EQ(goldClose(), first) << "the day before's close at " << dayTime();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(painted(first)) << first << " at " << dayTime();
}

// One market, one dollar: 11001's US dollar row buys and sells New Taiwan dollars at the Taipei
// spot dollar's bid and ask that 11032 quotes, a spread apart.
TEST_F(ExchangeRatePanelsWithPeer, TheOverviewsDollarRowQuotesTheSpotMarketsBidAndAsk) {
  CKorvix_10_0_1_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(panel));
  CKorvixExchangeRateRpt& first = panel->GetFirstRates();
  ASSERT_TRUE(Platform::PumpUntil([&] { return first.GetRows().size() == 10u; }, 60000)) << "filled by the timer";
  ASSERT_EQ(first.GetRows().front(), Id("$USD"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return std::atof(first.GetCellText(0, 4)) > 0; }, 60000));
  const auto fx = PausedState("day-fx");
  ASSERT_EQ(fx.count("rate"), 1u);
  const double rate = std::atof(fx.at("rate").c_str()) / 1000.0;
  ASSERT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); }, 60000));
  constexpr double kHalfSpread = 0.002, kBuyRounding = 0.0005, kSellRounding = 0.001;
  // Every byte read is not yet every record decoded and told to the row: wait for the paused dollar.
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return std::abs(std::atof(first.GetCellText(0, 3)) - (rate - kHalfSpread)) <= kBuyRounding &&
               std::abs(std::atof(first.GetCellText(0, 4)) - (rate + kHalfSpread)) <= kSellRounding;
      },
      60000));
  const double buy = std::atof(first.GetCellText(0, 3)), sell = std::atof(first.GetCellText(0, 4));
  EXPECT_NEAR(buy, rate - kHalfSpread, kBuyRounding) << first.GetCellText(0, 3) << " against the spot dollar's " << rate;
  EXPECT_NEAR(sell, rate + kHalfSpread, kSellRounding) << first.GetCellText(0, 4) << " against the spot dollar's " << rate;
  EXPECT_GT(sell, buy) << "a spread";
  ASSERT_TRUE(Type("11032"));
  auto* spot = dynamic_cast<CKorvix_10_3_2_Panel*>(Shown());
  ASSERT_NE(spot, nullptr);
  CKorvixExchangeRateListctrl& reference = spot->GetList(3);
  EXPECT_TRUE(Platform::PumpUntil([&] { return reference.GetCellText(1, 1) == ExchangeIntlPeerRate(fx.at("rate")); },
                                  60000))
      << reference.GetCellText(0, 1) << " " << reference.GetCellText(0, 2) << " " << reference.GetCellText(1, 1);
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

TEST_F(ExchangeRatePanelsWithPeer, TheCrossTableComputesTheDaysRates) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("11031"));
  auto* panel = dynamic_cast<CKorvix_10_3_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixExchangeCross& cross = panel->GetCross();
  // Row 1 and column 1 are the US dollar, column 2 the yen, column 10 the New Taiwan dollar.
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        return std::atof(cross.GetCellText(1, 2)) > 0 && std::atof(cross.GetCellText(2, 1)) > 0 &&
               std::atof(cross.GetCellText(10, 2)) > 0;
      },
      60000))
      << cross.GetCellText(1, 2) << ", " << cross.GetCellText(2, 1) << ", " << cross.GetCellText(10, 2);
  const auto yen = PausedState("day-state 39 101");
  const auto dollar = ExchangeIntlPeerFields(Control("day-state 39 109"));
  ASSERT_EQ(yen.count("bid"), 1u);
  ASSERT_EQ(dollar.count("bid"), 1u);
  const double perDollar = std::atof(yen.at("bid").c_str()) / 10000.0;
  const double twdPerDollar = std::atof(dollar.at("bid").c_str()) / 10000.0;
  // The day moves on between the check above and the pause: wait for the held rates.
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        return std::fabs(std::atof(cross.GetCellText(1, 2)) - perDollar) < 0.01 &&
               std::fabs(std::atof(cross.GetCellText(1, 10)) - twdPerDollar) < 0.01 &&
               std::fabs(std::atof(cross.GetCellText(10, 2)) - perDollar / twdPerDollar) < 0.001;
      },
      60000))
      << cross.GetCellText(1, 2) << " yen and " << cross.GetCellText(1, 10) << " NT dollars a dollar, "
      << cross.GetCellText(10, 2) << " yen an NT dollar";
  ASSERT_EQ(Control("day-resume").at(0), "ok");
  EXPECT_EQ(cross.GetCellText(2, 2), CString("*"));
  EXPECT_TRUE(ExchangeIntlPeerPainted(cross));
}

TEST_F(IndexReportPanelsWithPeer, TheHongKongShanghaiAndShenzhenIndexReportsListTheDaysIndicesWithLiveRows) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  const struct {
    const char* code;
    std::vector<const char*> symbols;
  } pages[] = {{"11011", {"XAF", "XBF", "XCF", "NIXI", "HSI", "DINI", "DAXI"}},
               {"11012", {"HSCEI", "HSCCI"}},
               {"11013", {"SHCI", "SH50I"}},
               {"11014", {"SZCI"}}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    ASSERT_TRUE(Type(page.code));
    auto* panel = dynamic_cast<CKorvixIndexReportPanel*>(Shown());
    ASSERT_NE(panel, nullptr);
    std::vector<UINT> expected;
    for (const char* symbol : page.symbols) expected.push_back(Id(symbol));
    EXPECT_EQ(panel->GetCommodityList(), expected);
    EXPECT_TRUE(ExchangeIntlPeerRowsTraded(panel->GetReport(), expected.size()))
        << "every index has traded: " << ExchangeIntlPeerLastText(panel->GetReport(), 0);
  }
}

// 5_3_1 over the day's market: the listed indices (the sector indices after the market's own),
// the OTC ones, and the new indices of both exchanges, the listed ones first, with live rows; the
// report fits long names to their cell (the new indices') in the new-index market only.
TEST_F(IndexReportPanelsWithPeer, TheSectorIndexPanelListsTheDaysListedOtcAndNewIndicesWithLiveRows) {
  VeskConfig::CGlobalSetting::Instance().SetLastF5IndexMarketType(1);
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("ONTI02") != 0xFFFFFFFFu; },
                                  60000));
  ASSERT_TRUE(Type("10531"));
  auto* panel = dynamic_cast<CKorvix_5_3_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  const auto ids = [this](std::initializer_list<const char*> symbols) {
    std::vector<UINT> out;
    for (const char* symbol : symbols) out.push_back(Id(symbol));
    return out;
  };
  const struct {
    int button;
    int market;
    std::vector<UINT> list;
    bool shrinkNames;
  } markets[] = {
      {0, 1,
       ids({"^TSEWEI", "TSEI01", "TSEI02", "^IDX11", "^IDX12", "^IDX13", "^IDX14", "^IDX15", "^IDX16",
            "^TCHEM", "^IDX18", "^IDX19", "^IDX20", "^IDX21", "^IDX22", "^IDX23", "^IDX25", "^IDX17", "^TSENOB",
            "^TSENOE"}),
       false},
      {2, 3, ids({"NTWI01", "NTWI02", "NTWI03", "ONTI01", "ONTI02"}), true},
      {1, 2, ids({"^OTCWEI", "OTCI01", "^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45", "^OSEMI", "^OPERP", "^OPTO",
                  "^OECMPT"}),
       false},
  };
  CKorvixINTReport& report = panel->GetReport();
  for (const auto& row : markets) {
    SCOPED_TRACE(row.market);
    // The market's context-menu item, as the menu sends it.
    if (row.market != panel->GetMarket()) panel->SendMessage(WM_COMMAND, MAKEWPARAM(20101 + row.button, 0), 0);
    EXPECT_EQ(panel->GetMarket(), row.market);
    EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(row.button));
    EXPECT_EQ(panel->GetCommodityList(), row.list);
    EXPECT_EQ(report.GetDisplayList(), row.list);
    EXPECT_EQ(report.GetStockNameByFontSize() != FALSE, row.shrinkNames);
    EXPECT_TRUE(ExchangeIntlPeerRowsTraded(report, row.list.size()))
        << "every index has traded: " << ExchangeIntlPeerLastText(report, 0);
  }
}

TEST_F(IntlChartPanelsWithPeer, TheCompareChartStartsOnTheThreeDefaultBlocksWithTheDaysCurves) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("11042"));
  auto* panel = dynamic_cast<CKorvix_10_4_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetBlockCommodity(0), Id("NIXI"));
  EXPECT_EQ(panel->GetBlockCommodity(1), Id("HSI"));
  EXPECT_EQ(panel->GetBlockCommodity(2), Id("^TSEWEI"));
  ASSERT_NE(Id("^TSEWEI"), 0xFFFFFFFFu);
  // The block menus leave out the excluded symbols.
  std::vector<UINT> offered;
  for (const auto& entry : panel->GetBlockList()) offered.push_back(entry.first);
  for (const char* symbol : {"NIXI", "HSI"})
    EXPECT_NE(std::find(offered.begin(), offered.end(), Id(symbol)), offered.end()) << symbol;
  for (const char* symbol : {"DINI", "DAXI"})
    EXPECT_EQ(std::find(offered.begin(), offered.end(), Id(symbol)), offered.end()) << symbol;
  CKorvixIntChart& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetChartCount() == 3u; }, 60000)) << "loaded after the timer";
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (size_t i = 0; i < 3; ++i)
          if (chart.Chart(i)->GetItem().vecPrice.size() < 2) return false;
        return true;
      },
      60000))
      << chart.Chart(0)->GetItem().vecPrice.size() << ", " << chart.Chart(1)->GetItem().vecPrice.size() << ", "
      << chart.Chart(2)->GetItem().vecPrice.size() << " minutes";
  EXPECT_TRUE(ExchangeIntlPeerPainted(chart));
}

// The texts a chart shows (as last painted) starting in its left margin, above the time axis: the
// price scale's labels and, in its lower half, what the volume bars would label.
std::vector<Platform::RecordedText> ExchangeIntlPeerScaleLabels(CKorvixIntChartCtrl& chart) {
  const CRect area = chart.GetChartArea();
  std::vector<Platform::RecordedText> labels;
  for (const auto& t : Platform::GetRecording(chart.GetSafeHwnd()).texts)
    if (t.bounds.left < area.left && t.bounds.top < area.bottom) labels.push_back(t);
  return labels;
}

// On a trader's screen, with the day's minutes and their volume bars drawn as the page paints them,
// no label of the left margin is written over another: the volume bars under the price curve leave
// the margin to the price scale.
TEST_F(IntlChartPanelsWithPeer, TheCompareChartsScaleLabelsLieClearOfEachOther) {
  CKorvixIntChart* compare = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCompareCharts(compare));
  CKorvixIntChart& chart = *compare;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CKorvixIntChartCtrl& each = *chart.Chart(i);
    // The bars drawn: a paint of the data after the day's volume reached the chart.
    ASSERT_TRUE(Platform::PumpUntil([&] { return each.GetMaxVolume() > 0 && each.GetVolumes().size() >= 2; }, 60000));
    const UINT redraws = each.GetRedrawCount();
    ASSERT_TRUE(Platform::PumpUntil(
        [&] { return each.GetRedrawCount() > redraws && ExchangeIntlPeerScaleLabels(each).size() >= 3; }, 60000))
        << "the scale drawn after the bars";
    const auto labels = ExchangeIntlPeerScaleLabels(each);
    EXPECT_GE(labels.size(), each.GetGridPrices().size()) << "every price line labelled";
    for (size_t a = 0; a < labels.size(); ++a)
      for (size_t b = a + 1; b < labels.size(); ++b) {
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&labels[a].bounds, &labels[b].bounds))
            << "\"" << labels[a].text << "\" over \"" << labels[b].text << "\"";
      }
  }
}

bool ExchangeIntlPeerIsClockText(const std::string& text) {
  return text.size() == 5 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1])) && text[2] == ':' &&
         std::isdigit(static_cast<unsigned char>(text[3])) && std::isdigit(static_cast<unsigned char>(text[4]));
}

bool ExchangeIntlPeerHasArrow(const std::string& text) {
  for (const char* arrow : {"↑", "↓", "←", "→"})
    if (text.find(arrow) != std::string::npos) return true;
  return false;
}

// A chart's texts as last painted, left of its strip: the time axis's labels, the price scale's
// labels in the left margin, and the marks of the day's high and low (arrows and prices).
struct ExchangeIntlPeerChartTexts {
  std::vector<Platform::RecordedText> times, scale, marks;
  size_t arrows = 0;
};

ExchangeIntlPeerChartTexts ExchangeIntlPeerSortTexts(CKorvixIntChartCtrl& chart) {
  const CRect area = chart.GetChartArea();
  ExchangeIntlPeerChartTexts sorted;
  for (const auto& t : Platform::GetRecording(chart.GetSafeHwnd()).texts) {
    if (t.bounds.left >= area.right) continue;
    const bool arrow = ExchangeIntlPeerHasArrow(t.text);
    if (ExchangeIntlPeerIsClockText(t.text))
      sorted.times.push_back(t);
    else if (!arrow && t.bounds.left < area.left)
      sorted.scale.push_back(t);
    else
      sorted.marks.push_back(t), sorted.arrows += arrow ? 1 : 0;
  }
  return sorted;
}

// On a trader's screens the marks of each chart's high and low stay in its price area, clear of
// the time axis under it and of the price scale beside it, wherever the day put its lowest minute.
TEST_F(IntlChartPanelsWithPeer, TheCompareChartsHighAndLowMarksLieClearOfTheAxesLabels) {
  CKorvixIntChart* compare = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCompareCharts(compare));
  CKorvixIntChart& chart = *compare;
  for (const CSize screen : {CSize(1280, 800), CSize(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << screen.cx << "x" << screen.cy);
    UINT redraws[3];
    for (size_t i = 0; i < 3; ++i) redraws[i] = chart.Chart(i)->GetRedrawCount();
    frame->MoveWindow(0, 0, screen.cx, screen.cy);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      CKorvixIntChartCtrl& each = *chart.Chart(i);
      // A paint at this size with both marks drawn.
      ASSERT_TRUE(Platform::PumpUntil(
          [&] { return each.GetRedrawCount() > redraws[i] && ExchangeIntlPeerSortTexts(each).arrows >= 2; }, 60000))
          << "the high and the low marked";
      const CRect area = each.GetChartArea();
      const auto texts = ExchangeIntlPeerSortTexts(each);
      ASSERT_FALSE(texts.times.empty()) << "the time axis labelled";
      ASSERT_FALSE(texts.scale.empty()) << "the price scale labelled";
      int x = -1, y = -1;
      LONG time = 0, price = 0;
      each.GetPriceChart().GetHighLowPointXY(0, x, y, time, price);
      for (const auto& mark : texts.marks) {
        EXPECT_LE(mark.bounds.bottom, area.bottom)
            << "\"" << mark.text << "\" runs into the time axis (the low at y " << y << ", the area's bottom "
            << area.bottom << ")";
        for (const auto* labels : {&texts.times, &texts.scale})
          for (const auto& label : *labels) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&mark.bounds, &label.bounds))
                << "\"" << mark.text << "\" over \"" << label.text << "\"";
          }
      }
    }
  }
}

}  // namespace

namespace {

// The installation as scripts/run makes it: the international hours are the generated market's
// own file, copied into the configuration folder.
class IntlChartsOverTheGeneratedHours : public KorvixTest::PeerFrameFixture {
 protected:
  IntlChartsOverTheGeneratedHours() { PlayDaySeven(true); }
  void BeforeDataLibraryStart() override {
    const std::string hours = VeskTest::ReadFile(PathIn("market/ProfileINT.cfg"));
    ASSERT_FALSE(hours.empty()) << "the market generator writes the international hours";
    VeskTest::WriteFile(PathIn("App/etc/ProfileINT.cfg"), hours);
    VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(0);
  }
};

bool IntlChartShows(HWND window, const char* text) {
  for (const auto& t : Platform::GetRecording(window).texts)
    if (t.text == text) return true;
  return false;
}

// A segment that is neither a grid line nor a volume bar: the price curve, as drawn.
bool IntlChartDrewACurve(HWND window) {
  for (const auto& l : Platform::GetRecording(window).lines)
    if (l.from.x != l.to.x && l.from.y != l.to.y) return true;
  return false;
}

TEST_F(IntlChartsOverTheGeneratedHours, EveryInternationalChartOfTheNineChartsPageDrawsACurveUnderTheDaysDate) {
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("XCF") != 0xFFFFFFFFu; }, 30000));
  ASSERT_TRUE(Type("11041"));
  auto* panel = dynamic_cast<CKorvix_10_4_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixPVIntChart& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetShownList().size() >= 5; }, 60000));
  std::vector<CKorvixGlobalSmallChart*> international;
  for (size_t i = 0; i < chart.GetShownList().size(); ++i) {
    CKorvixGlobalSmallChart* cell = chart.GetSmallChart(i);
    CVeskCommodity* commodity = cell ? VeskDataLib::QueryCommodity(cell->GetCurCommodity()) : nullptr;
    if (commodity && commodity->GetType() == eMarketINT) international.push_back(cell);
  }
  ASSERT_GE(international.size(), 3u) << "the page charts the day's international indices";
  for (CKorvixGlobalSmallChart* cell : international) {
    const CString symbol = VeskDataLib::QueryCommodity(cell->GetCurCommodity())->GetSymbol();
    EXPECT_TRUE(Platform::PumpUntil([&] { return IntlChartDrewACurve(cell->GetSafeHwnd()); }, 60000))
        << symbol << ": " << cell->GetItem().vecPrice.size() << " minutes, no curve drawn";
    // The title's date cell as the page draws it: the day the peer plays, not "00/00".
    EXPECT_EQ(cell->GetTitleText(1), CString("03/05")) << symbol;
    EXPECT_TRUE(Platform::PumpUntil([&] { return IntlChartShows(cell->GetSafeHwnd(), "03/05"); }, 60000)) << symbol;
  }
}

}  // namespace

namespace {

// The same installation, a chart opened after the international indices' trading shows their
// whole day from the tick history its subscription is answered with. The day runs fast from the
// morning, so that the session's start does not wait for the day's first hours to be played.
class IntlChartsOpenedAfterTheirTrading : public IntlChartsOverTheGeneratedHours {
 protected:
  IntlChartsOpenedAfterTheirTrading() {
    extraPeerArgs = {"--day", "7", "--start", "09:30:00", "--speed", "600", "--foreign"};
  }
  std::string DayTime() {
    const std::vector<std::string> answer = Control("day-time");
    return answer.empty() ? std::string() : answer[0];
  }
  void BeforeDataLibraryStart() override {
    IntlChartsOverTheGeneratedHours::BeforeDataLibraryStart();
    VeskConfig::CUserSetting::Instance().SetString("NIXI,DAXI", "INT_ORDER", "F10");
  }
  void TearDown() override {
    VeskConfig::CUserSetting::Instance().SetString("", "INT_ORDER", "F10");
    IntlChartsOverTheGeneratedHours::TearDown();
  }
};

TEST_F(IntlChartsOpenedAfterTheirTrading, TheNineChartsPageShowsNixiAndDaxiFromTheirFirstTrades) {
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("DAXI") != 0xFFFFFFFFu; }, 30000));
  // The indices trade until the closing call at 13:25.
  ASSERT_TRUE(Platform::PumpUntil(VeskTest::AskedAtMostEvery(std::chrono::milliseconds(20),
                                                            [&] {
                                                              const std::string now = DayTime();
                                                              return now != "-" && now >= "13:26:00";
                                                            }),
                                  600000))
      << DayTime();
  ASSERT_TRUE(Type("11041"));
  auto* panel = dynamic_cast<CKorvix_10_4_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixPVIntChart& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetChartCount() >= 2; }, 60000));
  for (size_t i = 0; i < 2; ++i) {
    CKorvixGlobalSmallChart* cell = chart.GetSmallChart(i);
    ASSERT_NE(cell, nullptr);
    const CString symbol = VeskDataLib::QueryCommodity(cell->GetCurCommodity())->GetSymbol();
    EXPECT_EQ(symbol, CString(i == 0 ? "NIXI" : "DAXI"));
    // The day's trades ran from 09:00 to the closing call; none comes after the opening.
    const auto& points = cell->GetItem().vecPrice;
    ASSERT_TRUE(Platform::PumpUntil([&] { return points.size() >= 200; }, 60000))
        << symbol << ": " << points.size() << " minutes";
    EXPECT_LE(points.front().lTime, 9 << 16 | 10 << 8) << symbol;
    EXPECT_GE(points.back().lTime, 13 << 16) << symbol;
    EXPECT_TRUE(Platform::PumpUntil([&] { return IntlChartDrewACurve(cell->GetSafeHwnd()); }, 60000)) << symbol;
  }
}

}  // namespace
