// The market index trend panel 4_1_1 in the program's frame over a small market: its three index
// lists, the market buttons, Alt+Z, the menu and PgUp/PgDn, the index kept for the next opening
// and for the technical-analysis panel, and what the shared chart-panel frame does with right
// clicks; over the quote-server peer playing the simulated day, the day's listed indices in two
// menu columns and a chosen one charted from the day's ticks, and 4_1_2's weighted index with the
// market's "FITX1" laid over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCombinedTrendPanel.h"
#include "KorvixIndexFuturesTrendPanel.h"
#include "KorvixMarketIndexTrendPanel.h"
#include "KorvixSentimentPanel.h"
#include "KorvixMarketPanelFixture.h"
#include "KorvixPagePicture.h"
#include "KorvixPeerFrameFixture.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskLayoutColorConvert.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;
const auto MarketTrendReadMenu = KorvixTest::ReadPanelMenu;

using KorvixTest::FindPanelMenuItem;

class MarketTrendPanelsTest : public KorvixTest::MarketPanelFixture {
 protected:
  void SetUp() override {
    MarketPanelFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF4TWIndexCommodityID(0xFFFFFFFFu);
    VeskConfig::CUserSetting::Instance().SetInt(0, "AvgLine", "F4_1_1");
  }
  CKorvix_4_1_1_Panel* OpenTrend() { return OpenAs<CKorvix_4_1_1_Panel>(CKorvix_4_1_1_Panel::kPanelId); }
};

using MarketTrendPanels = MarketTrendPanelsTest;

TEST_F(MarketTrendPanels, TheFirstListedIndexIsShownAfterTheTimerAndKeptForTheNextOpening) {
  const std::vector<uint32_t> otc = AddIndices(eMarketOTCI, "OI", 2);
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_4_1_1_Panel::kPanelId));
  ASSERT_EQ(panel->GetList(1).count, 1);
  EXPECT_EQ(panel->GetList(1).entries[0].text, "TSE(TSE)");
  EXPECT_EQ(panel->GetList(2).count, 3);
  EXPECT_EQ(panel->GetList(3).count, 0);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastTWIndexCommodityID(), Id("TSE"));

  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("OTC"));
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), otc[0]);
  Open(MakePanelId(1, 1, 2));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF4TWIndexCommodityID(), otc[0]);

  panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), otc[0]);
  EXPECT_EQ(panel->GetList(2).selected, 1);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
}

TEST_F(MarketTrendPanels, PageKeysWrapAroundTheMarketsListAndAltZCyclesTheMarkets) {
  const std::vector<uint32_t> listed = AddIndices(eMarketTSEI, "LI", 2);
  const std::vector<uint32_t> fresh = AddIndices(eMarketNTWI, "NI", 1);
  const std::vector<uint32_t> freshOtc = AddIndices(eMarketOTCNTWI, "NO", 1);
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetList(1).count, 3);
  EXPECT_TRUE(Key(VK_PRIOR));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), listed[1]) << "PgUp on the first shows the last";
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE")) << "PgDn on the last shows the first";
  EXPECT_EQ(panel->GetMarket(), 1);

  ASSERT_EQ(panel->GetList(3).count, 2) << "new indices of both markets, the listed ones first";
  EXPECT_EQ(panel->GetList(3).entries[1].commodityId, freshOtc[0]);
  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_TRUE(SysChar('Z'));
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), fresh[0]);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 1) << "the new-index market returns to the listed one";
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
}

// The keys pressed on the focused pane, as the display delivers them: the thread's message loop
// hands them to the panel's key filter.
TEST_F(MarketTrendPanels, HomeAndEndMoveTheQueryLineAndEqualsTogglesThePriceScale) {
  CWinApp loop("MarketTrendKeys");
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  frame->SetActiveWindow();
  panel->SetFocus();
  Platform::PumpUntilIdle();
  const auto press = [](UINT key) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    Platform::PumpUntilIdle();
  };
  CKorvixMarketPVCtrl& chart = panel->GetChart();
  ASSERT_FALSE(chart.IsShowQueryLine());
  press(VK_HOME);
  EXPECT_TRUE(chart.IsShowQueryLine());
  EXPECT_EQ(chart.GetQueryIndex(), 0);
  press(VK_END);
  EXPECT_NE(chart.GetQueryIndex(), 0) << "the session's last slot";
  press(VK_HOME);
  EXPECT_EQ(chart.GetQueryIndex(), 0);
  const auto before = chart.GetDisplayRangeScale();
  press(VK_OEM_PLUS);  // '='
  EXPECT_NE(chart.GetDisplayRangeScale(), before);
  press(VK_OEM_PLUS);
  EXPECT_EQ(chart.GetDisplayRangeScale(), before);
  EXPECT_EQ(chart.GetCurCommodityID(), Id("TSE")) << "neither key changes the index";
}

TEST_F(MarketTrendPanels, AChosenMarketWithoutIndicesKeepsTheChartsIndex) {
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetList(3).count, 0);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 0);
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
}

TEST_F(MarketTrendPanels, ALastIndexOfTheNewOtcIndicesOrAnotherMarketChoosesButtonAndMark) {
  const std::vector<uint32_t> freshOtc = AddIndices(eMarketOTCNTWI, "NO", 2);
  VeskConfig::CGlobalSetting::Instance().SetLastF4TWIndexCommodityID(freshOtc[1]);
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  EXPECT_EQ(panel->GetList(3).selected, 1);

  // A stock remembered by another panel: shown without a button or a mark; a page key clears it.
  Open(MakePanelId(1, 1, 2));
  VeskConfig::CGlobalSetting::Instance().SetLastF4TWIndexCommodityID(Id("2330"));
  panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("2330"));
  for (int button = 0; button < 3; ++button) EXPECT_FALSE(panel->GetTitleBar().IsBtnPressed(button)) << button;
  const auto menu = RightClick();
  for (const char* market : {"集中市場", "店頭市場", "新編市場"}) {
    const PanelMenuItem* popup = FindPanelMenuItem(menu, market);
    ASSERT_NE(popup, nullptr) << market;
    for (const PanelMenuItem& item : popup->sub) EXPECT_FALSE(item.state & MF_CHECKED) << item.text;
  }
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_NE(panel->GetChart().GetCurCommodityID(), Id("2330"));
  EXPECT_FALSE(VeskDataLib::QueryCommodity(panel->GetChart().GetCurCommodityID()));
}

TEST_F(MarketTrendPanels, TheMenuMarksOnlyTheCurrentMarketAndBreaksEveryFifteenItems) {
  const std::vector<uint32_t> listed = AddIndices(eMarketTSEI, "LI", 34);
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Key(VK_NEXT));
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  auto menu = RightClick();
  const PanelMenuItem* listedPopup = FindPanelMenuItem(menu, "集中市場");
  ASSERT_NE(listedPopup, nullptr);
  ASSERT_EQ(listedPopup->sub.size(), 35u);
  for (size_t i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listedPopup->sub[i].id, 20001u + i);
    EXPECT_EQ((listedPopup->sub[i].state & MF_MENUBARBREAK) != 0, i == 15 || i == 30);
    EXPECT_FALSE(listedPopup->sub[i].state & MF_CHECKED) << "not the current market";
  }
  const PanelMenuItem* otcPopup = FindPanelMenuItem(menu, "店頭市場");
  ASSERT_NE(otcPopup, nullptr);
  ASSERT_EQ(otcPopup->sub.size(), 1u);
  EXPECT_EQ(otcPopup->sub[0].id, 20101u);
  EXPECT_EQ(otcPopup->sub[0].state & (MF_CHECKED | MF_DISABLED), MF_CHECKED | MF_DISABLED);
  EXPECT_EQ(FindPanelMenuItem(menu, "技術分析\t\tAlt+F4")->id, 20990u);
  EXPECT_EQ(FindPanelMenuItem(menu, "回上一畫面\t\tEsc")->id, 20999u);

  RightClick(20001 + 20);
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), listed[19]);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
  menu = RightClick();
  EXPECT_EQ(FindPanelMenuItem(menu, "集中市場")->sub[20].state & (MF_CHECKED | MF_DISABLED), MF_CHECKED | MF_DISABLED);
}

TEST_F(MarketTrendPanels, AMarketOfOver100IndicesListsOnly100ItemsAndPagesToTheRest) {
  const std::vector<uint32_t> listed = AddIndices(eMarketTSEI, "LI", 100);  // 101 with "TSE"
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetList(1).count, 101);
  const auto menu = RightClick();
  const PanelMenuItem* listedPopup = FindPanelMenuItem(menu, "集中市場");
  ASSERT_NE(listedPopup, nullptr);
  ASSERT_EQ(listedPopup->sub.size(), 100u);
  for (const PanelMenuItem& item : listedPopup->sub) EXPECT_LT(item.id, 20101u) << item.text;
  RightClick(20100);
  EXPECT_EQ(panel->GetList(1).selected, 99);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), listed[98]);
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(ShownPanelId(), CKorvix_4_1_1_Panel::kPanelId);
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), listed[99]) << "the 101st entry by PgDn";
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
}

TEST_F(MarketTrendPanels, TheAverageLineTogglesBackAndTheAnalysisGetsTheShownIndex) {
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(FindPanelMenuItem(RightClick(), "顯示均價線")->state & MF_CHECKED);
  RightClick(20991);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_1"), 1);
  EXPECT_TRUE(FindPanelMenuItem(RightClick(), "顯示均價線")->state & MF_CHECKED);
  RightClick(20991);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_1"), 0);
  EXPECT_FALSE(FindPanelMenuItem(RightClick(), "顯示均價線")->state & MF_CHECKED);

  // What the technical-analysis command hands to panel 7_4_1 through the frame's parameters.
  CVeskSerializableMap params;
  panel->SavePanelState(&params);
  ASSERT_NE(params.QueryString("CommoditySymbol"), nullptr);
  EXPECT_STREQ(params.QueryString("CommoditySymbol"), "TSE");
  EXPECT_EQ(static_cast<uint32_t>(params.QueryInteger("CommodityID", -1)), Id("TSE"));
}

TEST_F(MarketTrendPanels, ARightClickOnTheChartOpensThePanelsMenuAndTargetlessMessagesAreSwallowed) {
  auto* panel = OpenTrend();
  ASSERT_NE(panel, nullptr);
  std::vector<PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = MarketTrendReadMenu(tracking.Menu());
    return 0;
  });
  MSG click{panel->GetChart().GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20), 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&click));
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  EXPECT_NE(FindPanelMenuItem(items, "集中市場"), nullptr);
  MSG targetless{nullptr, WM_KEYDOWN, VK_NEXT, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&targetless));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));

  CRect client, title, chart;
  panel->GetClientRect(&client);
  panel->GetTitleBar().GetWindowRect(&title);
  panel->ScreenToClient(&title);
  panel->GetChart().GetWindowRect(&chart);
  panel->ScreenToClient(&chart);
  EXPECT_EQ(title.Height(), 30);
  EXPECT_EQ(chart.top, 30);
  EXPECT_EQ(chart.bottom, client.bottom);
}

// ---- the listed and OTC combined trend panel ----

TEST_F(MarketTrendPanels, TheCombinedTrendLoadsBothWeightedIndicesAndStepsItsQueryLine) {
  const uint32_t listed = session.Add(eMarketTSEI, "^TSEWEI")->GetCommodityID();
  const uint32_t otc = session.Add(eMarketOTCI, "^OTCWEI")->GetCommodityID();
  auto* panel = OpenAs<CKorvix_4_1_3_Panel>(CKorvix_4_1_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetListedIndex(), listed);
  EXPECT_EQ(panel->GetOtcIndex(), otc);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetChart().IsLoaded() != FALSE; }, 60000));
  CKorvixTwoMarketChartCtrl* first = panel->GetChart().Chart(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(panel->GetChart().Chart(1), nullptr);

  EXPECT_TRUE(Key(VK_RIGHT));
  ASSERT_TRUE(first->IsQueryLineShowing()) << "a step to the right shows the line at the left end";
  const int start = first->GetQueryXPos();
  EXPECT_TRUE(Key(VK_RIGHT));
  const int one = first->GetQueryXPos() - start;
  EXPECT_GE(one, 1);
  EXPECT_TRUE(Key(VK_RIGHT, {VK_CONTROL}));
  const int five = first->GetQueryXPos() - start - one;
  EXPECT_NEAR(five, 5 * one, 4);
  EXPECT_TRUE(Key(VK_LEFT, {VK_CONTROL}));
  EXPECT_EQ(first->GetQueryXPos(), start + one);
  EXPECT_TRUE(Key(VK_LEFT));
  EXPECT_EQ(first->GetQueryXPos(), start);

  // The menu's commands do what the keys do.
  std::vector<PanelMenuItem> items = RightClick(20994);
  EXPECT_EQ(first->GetQueryXPos(), start + five);
  ASSERT_NE(FindPanelMenuItem(items, "往右五步\t\tCtrl+→"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(items, "往右五步\t\tCtrl+→")->id, 20994u);
  EXPECT_EQ(FindPanelMenuItem(items, "技術分析\t\tAlt+F4"), nullptr) << "no technical-analysis command";
  RightClick(20991);
  EXPECT_EQ(first->GetQueryXPos(), start + five - one);

  EXPECT_TRUE(Key(VK_DELETE)) << "Delete alone is swallowed";
  EXPECT_TRUE(first->IsQueryLineShowing());
  EXPECT_TRUE(Key(VK_DELETE, {VK_CONTROL}));
  EXPECT_FALSE(first->IsQueryLineShowing());
  EXPECT_TRUE(Key(VK_LEFT));
  EXPECT_TRUE(first->IsQueryLineShowing());
  RightClick(20995);
  EXPECT_FALSE(first->IsQueryLineShowing());
  EXPECT_FALSE(Char('\\')) << "the market strip mode is not this panel's";
  // Home shows the line at the first step, or moves a shown one there; End to the last step
  // (this small market has no session minutes: the last step is the first).
  EXPECT_TRUE(Key(VK_HOME));
  ASSERT_TRUE(first->IsQueryLineShowing());
  const int home = first->GetQueryXPos();
  EXPECT_EQ(home, first->GetBeginStep());
  EXPECT_TRUE(Key(VK_RIGHT, {VK_CONTROL}));
  EXPECT_GT(first->GetQueryXPos(), home);
  EXPECT_TRUE(Key(VK_HOME));
  EXPECT_EQ(first->GetQueryXPos(), home);
  EXPECT_TRUE(Key(VK_END));
  EXPECT_EQ(first->GetQueryXPos(), first->GetEndStep());
}

// ---- the market buy/sell sentiment panel ----

TEST_F(MarketTrendPanels, TheSentimentPanelCyclesItsKindsAndComesBackWithMarketAndKind) {
  VeskConfig::CUserSetting::Instance().SetInt(1, "MarketType", "F4_8_1");
  VeskConfig::CUserSetting::Instance().SetInt(0, "DrawStyle", "F4_8_1");
  auto* panel = OpenAs<CKorvix_4_8_1_Panel>(CKorvix_4_8_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
  for (int expected : {1, 2, 0}) {
    EXPECT_TRUE(Char('/'));
    EXPECT_EQ(panel->GetDisplayKind(), expected);
    EXPECT_EQ(panel->GetChart().GetDrawStyle(), expected);
    const PanelMenuItem* kinds = FindPanelMenuItem(RightClick(), "圖形顯示\t\t/");
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->sub.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ((kinds->sub[static_cast<size_t>(k)].state & MF_CHECKED) != 0, k == expected);
  }

  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("OTC"));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));
  RightClick(20002);
  RightClick(20005);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("MarketType", 1, "F4_8_1"), 1) << "written only on leaving";

  Open(MakePanelId(1, 1, 2));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("MarketType", 1, "F4_8_1"), 2);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("DrawStyle", 0, "F4_8_1"), 2);
  panel = OpenAs<CKorvix_4_8_1_Panel>(CKorvix_4_8_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetDisplayKind(), 2);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("OTC"));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));

  Open(MakePanelId(1, 1, 2));
  VeskConfig::CUserSetting::Instance().SetInt(3, "MarketType", "F4_8_1");
  VeskConfig::CUserSetting::Instance().SetInt(5, "DrawStyle", "F4_8_1");
  panel = OpenAs<CKorvix_4_8_1_Panel>(CKorvix_4_8_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetDisplayKind(), 0) << "a stored kind above 2 wraps to 0";
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("TSE"));
  const auto menu = RightClick();
  EXPECT_EQ(FindPanelMenuItem(menu, "集中市場"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(menu, "店頭市場"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(menu, "技術分析\t\tAlt+F4")->id, 20101u);
}

// ---- over the simulated day ----

class MarketTrendPanelsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    PlayDaySeven();
    KorvixTest::PeerFrameFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF4TWIndexCommodityID(0xFFFFFFFFu);
  }
  bool MarketLoaded() {
    return Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("ONTI02") != 0xFFFFFFFFu; }, 60000);
  }
  // The index value the day last sent of (market, system number), with the day held there.
  long PausedIndexValue(int market, int sysno) {
    EXPECT_FALSE(Control("day-pause").empty());
    const std::vector<std::string> answer = Control("day-state " + std::to_string(market) + " " + std::to_string(sysno));
    std::istringstream words(answer.empty() ? std::string() : answer[0]);
    for (std::string word; words >> word;)
      if (word.rfind("last=", 0) == 0) return std::atol(word.c_str() + 5);
    return -1;
  }
  std::vector<uint32_t> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<uint32_t> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  static std::vector<uint32_t> ListIds(const MarketIndexList& list) {
    std::vector<uint32_t> ids;
    for (const MarketIndexList::Entry& entry : list.entries) ids.push_back(entry.commodityId);
    return ids;
  }
};

TEST_F(MarketTrendPanelsWithPeer, TheDaysListedIndicesTakeASecondMenuColumnAndAChosenOneIsChartedFromTheDay) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("10411"));
  auto* panel = dynamic_cast<CKorvix_4_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);

  // The listed indices in the market's order, the sector indices after the first three; the new
  // indices of the listed exchange before those of the OTC one.
  const std::vector<uint32_t> listed =
      Ids({"TSEI00", "TSEI01", "TSEI02", "^IDX11", "^IDX12", "^IDX13", "^IDX14", "^IDX15", "^IDX16", "^TCHEM",
           "^IDX18", "^IDX19", "^IDX20", "^IDX21", "^IDX22", "^IDX23", "^IDX25", "^IDX17", "^TSENOB", "^TSENOE"});
  EXPECT_EQ(ListIds(panel->GetList(1)), listed);
  EXPECT_EQ(panel->GetList(1).count, 20);
  EXPECT_EQ(panel->GetList(1).entries[3].text, "水泥類指數(^IDX11)");
  EXPECT_EQ(ListIds(panel->GetList(3)), Ids({"NTWI01", "NTWI02", "NTWI03", "ONTI01", "ONTI02"}));
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetChart().GetCurCommodityID() == listed[0]; }, 60000))
      << "the first listed index after the panel's timer";

  // Twenty items: the sixteenth starts the second column.
  std::vector<PanelMenuItem> menu = KorvixTest::RightClickMenu(Shown(), 0);
  const PanelMenuItem* popup = FindPanelMenuItem(menu, "集中市場");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->sub.size(), listed.size());
  for (size_t i = 0; i < popup->sub.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popup->sub[i].id, 20001u + i);
    EXPECT_EQ((popup->sub[i].state & MF_MENUBARBREAK) != 0, i == 15);
    EXPECT_EQ((popup->sub[i].state & MF_CHECKED) != 0, i == 0) << "the shown index";
  }
  ASSERT_NE(FindPanelMenuItem(menu, "新編市場"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(menu, "新編市場")->sub.size(), 5u);

  // The second column's first item: its index is shown and charted from the day's ticks.
  KorvixTest::RightClickMenu(Shown(), 20016);
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_EQ(panel->GetList(1).selected, 15);
  ASSERT_EQ(panel->GetChart().GetCurCommodityID(), Id("^IDX23"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetChart().GetMinuteRecords().size() >= 2; }, 60000))
      << panel->GetChart().GetMinuteRecords().size() << " minutes";
  const long value = PausedIndexValue(31, 212);
  ASSERT_GT(value, 0);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto& minutes = panel->GetChart().GetMinuteRecords();
        return !minutes.empty() && minutes.back().lClose == value;
      },
      60000))
      << panel->GetChart().GetMinuteRecords().back().lClose << " against the day's " << value;
  ASSERT_EQ(Control("day-resume").at(0), "ok");

  // PgDn: the last listed index; kept for the next opening.
  EXPECT_TRUE(KeyDown(VK_NEXT));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("^IDX25"));
  CVeskSerializableMap none;
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, MakePanelId(1, 1, 2), &none), 1);
  ASSERT_TRUE(Type("10411"));
  panel = dynamic_cast<CKorvix_4_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetChart().GetCurCommodityID() == Id("^IDX25"); }, 60000));
  EXPECT_EQ(panel->GetList(1).selected, 16);

  // The new-index market: its first index, PgUp wraps to the last OTC one.
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 0);
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("NTWI01"));
  EXPECT_TRUE(KeyDown(VK_PRIOR));
  EXPECT_EQ(panel->GetChart().GetCurCommodityID(), Id("ONTI02"));
  EXPECT_TRUE(Platform::PumpUntil([&] { return !panel->GetChart().GetMinuteRecords().empty(); }, 60000))
      << "the OTC new index has traded";
}

// Where pixels near one of `colours` lie in a window's area as the window shows it: the first
// column and the span of columns, and the span of rows, as shares of the area's width and height
// (first 1, spans 0 when there are none).
struct CurveExtent {
  double first = 1, span = 0, rows = 0;
};
CurveExtent CurveExtentIn(CWnd& chart, const CRect& area, std::initializer_list<uint32_t> colours) {
  CurveExtent out;
  const std::vector<uint32_t> pixels = KorvixTest::WindowBandPixels(chart.GetSafeHwnd(), area);
  if (pixels.empty() || area.Width() <= 0) return out;
  auto near = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
      d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d < 60;
  };
  const int width = area.Width(), height = static_cast<int>(pixels.size()) / width;
  int first = -1, last = -1, top = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool curve = false;
      for (uint32_t colour : colours) curve = curve || near(pixels[y * width + x], colour & 0xFFFFFFu);
      if (!curve) continue;
      first = first < 0 ? x : std::min(first, x);
      last = std::max(last, x);
      if (top < 0) top = y;
      bottom = y;
    }
  if (first < 0) return out;
  out.first = static_cast<double>(first) / width;
  out.span = static_cast<double>(last - first + 1) / width;
  out.rows = static_cast<double>(bottom - top + 1) / height;
  return out;
}

// 10131 opened first registers the listed index for its market strip; 10411 opened after it
// charts the index: the chart holds the day from the open, in its minutes and on the page as it
// stands.
TEST_F(MarketTrendPanelsWithPeer, OpenedAfterAQuotePageTheWeightedIndexIsChartedFromTheOpen) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  const uint32_t index = Id("TSEI00");
  auto indexTraded = [&] {
    const auto* base = VeskDataLib::GetCommodityGroupData_(index, VeskDataGroup::eCommonPriceVolumeData);
    if (!base) return false;
    VeskDataGroup::CBaseDataLock lock(base);
    const auto* quote = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(base);
    return quote && quote->TradePrice > 0;
  };
  ASSERT_TRUE(Type("10131"));
  ASSERT_TRUE(Platform::PumpUntil(indexTraded, 60000)) << "10131's market strip holds the index's quote";
  // The server reads the chart's subscriptions late, as a loaded one does: the index's first live
  // ticks reach the chart before the day's history does.
  ASSERT_FALSE(Control("stall-read").empty());
  ASSERT_TRUE(Type("10411"));
  auto* panel = dynamic_cast<CKorvix_4_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixMarketPVCtrl& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetCurCommodityID() == index; }, 60000));
  auto ticksHeld = [&] {
    const auto* base = VeskDataLib::GetCommodityGroupData_(index, VeskDataGroup::eCommonAskBidPriceVolumeData);
    if (!base) return 0;
    VeskDataGroup::CBaseDataLock lock(base);
    const auto* ticks = dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(base);
    return ticks ? static_cast<int>(ticks->Size) : 0;
  };
  const bool liveFirst = Platform::PumpUntil([&] { return ticksHeld() >= 3 && !chart.GetMinuteRecords().empty(); }, 60000);
  ASSERT_FALSE(Control("resume").empty());
  ASSERT_TRUE(liveFirst) << "live ticks before the history: " << ticksHeld();
  auto firstMinute = [&] {
    LONG minute = -1;
    if (!chart.GetMinuteRecords().empty()) VeskUtility::TimeToMinTick(chart.GetMinuteRecords().front().lTime, minute);
    return minute;
  };
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return firstMinute() <= 9 * 60 + 1 && chart.GetMinuteRecords().size() >= 25; }, 60000))
      << "the minutes from " << firstMinute() << ", " << chart.GetMinuteRecords().size() << " of them";
  // The curve runs from the open (the price area starts left of the axis's 09:00) past 09:27: a
  // tenth of the axis (09:00-13:30) and more.
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  CurveExtent curve;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        curve = CurveExtentIn(chart, chart.GetPriceArea(), {palette->GetARGB(4), palette->GetARGB(8)});
        return curve.first < 0.08 && curve.span > 0.09;
      },
      60000))
      << "the curve's first column at " << curve.first << " of the width, spanning " << curve.span;
}

TEST_F(MarketTrendPanelsWithPeer, TheWeightedIndexIsChartedWithFitx1AndAPushedTradeMovesTheFuturesCurve) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("10412"));
  auto* panel = dynamic_cast<CKorvix_4_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvix_4_1_2_Panel::Chart& chart = panel->GetChart();
  // The listed market's main index under the data library's index identifier, "FITX1" over it.
  EXPECT_EQ(chart.GetCurCommodityID(), Id("TSEI00"));
  EXPECT_EQ(chart.GetCurCommodityID(), VeskDataLib::GetMarketIndexCommodityID(eMarketTSE));
  ASSERT_EQ(chart.GetDataSourceCount(), 2u);
  EXPECT_EQ(chart.GetCurSymbol(), "FITX1");

  // "切換商品": the "FITX" contracts before the "FIMTX" ones; the families' heads and the contract
  // whose series is unset are left out.
  const std::vector<uint32_t> contracts = Ids({"FITX1", "FITX2", "FIMTX1", "FIMTX2"});
  ASSERT_NE(Id("FITX3"), 0xFFFFFFFFu) << "the unset-series contract is in the market";
  std::vector<uint32_t> listed;
  for (const CKorvix_4_1_2_Panel::OverlayEntry& entry : panel->GetOverlayList()) listed.push_back(entry.commodityId);
  EXPECT_EQ(listed, contracts);
  const std::vector<PanelMenuItem> menu = KorvixTest::RightClickMenu(Shown(), 0);
  const PanelMenuItem* popup = FindPanelMenuItem(menu, "切換商品");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->sub.size(), contracts.size());
  for (size_t i = 0; i < contracts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popup->sub[i].id, 20101u + i);
    EXPECT_EQ(popup->sub[i].text, std::string(VeskDataLib::QueryCommodity(contracts[i])->GetName()));
    EXPECT_EQ((popup->sub[i].state & MF_CHECKED) != 0, i == 0) << "the shown contract";
  }

  // The index's curve follows the day.
  const long value = PausedIndexValue(31, 0);
  ASSERT_GT(value, 0);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto& prices = chart.GetItems()[0].vecPrice;
        return !prices.empty() && prices.back().lClose == value;
      },
      60000))
      << "the weighted index against the day's " << value;
  ASSERT_EQ(Control("day-resume").at(0), "ok");

  // "FITX1" (server market 40, system number 30002) trades through the day: its curve ends on the
  // day's last trade, and a trade pushed while the day is held moves it on.
  ASSERT_EQ(chart.GetDataSourceCount(), 2u);
  const long last = PausedIndexValue(40, 30002);
  ASSERT_GT(last, 0);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto& prices = chart.GetItems()[1].vecPrice;
        return !prices.empty() && prices.back().lClose == last;
      },
      60000))
      << "the futures curve against the day's " << last;
  const long price = last + 17;
  // At the second the day is held on, so that the trade is the curve's latest.
  std::string held = Control("day-time").at(0);
  std::replace(held.begin(), held.end(), ':', ' ');
  ASSERT_EQ(Control("tick 40 30002 " + held + " " + std::to_string(price) + " 3").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto& prices = chart.GetItems()[1].vecPrice;
        return !prices.empty() && prices.back().lClose == price;
      },
      60000))
      << "the pushed trade on the futures curve";
  EXPECT_EQ(chart.GetCurSymbol(), "FITX1");
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

// The day's futures trade in whole points, the index in hundredths: "FITX1"'s curve keeps its own
// range, its day's high and low, so it runs over the chart's height as the page shows it, not
// along one edge of the index's range.
TEST_F(MarketTrendPanelsWithPeer, TheFuturesCurveOf10412RunsOnItsOwnRange) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("10412"));
  auto* panel = dynamic_cast<CKorvix_4_1_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvix_4_1_2_Panel::Chart& chart = panel->GetChart();
  ASSERT_EQ(chart.GetDataSourceCount(), 2u);
  ASSERT_EQ(chart.GetCurSymbol(), "FITX1");
  ASSERT_NE(chart.GetItems()[0].nDot, chart.GetItems()[1].nDot + 1) << "decimals that share no scale";
  ASSERT_NE(chart.GetItems()[0].nDot, chart.GetItems()[1].nDot);
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetItems()[1].vecPrice.size() >= 20; }, 60000));
  ASSERT_FALSE(Control("day-pause").empty());
  const std::vector<std::string> state = Control("day-state 40 30002");
  long high = -1, low = -1, last = -1;
  {
    std::istringstream words(state.empty() ? std::string() : state[0]);
    for (std::string word; words >> word;) {
      if (word.rfind("high=", 0) == 0) high = std::atol(word.c_str() + 5);
      if (word.rfind("low=", 0) == 0) low = std::atol(word.c_str() + 4);
      if (word.rfind("last=", 0) == 0) last = std::atol(word.c_str() + 5);
    }
  }
  ASSERT_GT(low, 0);
  ASSERT_GT(high, low) << "the futures moved in the day";
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        const auto& prices = chart.GetItems()[1].vecPrice;
        return !prices.empty() && prices.back().lClose == last;
      },
      60000));
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return chart.GetItems()[1].lDisplayMax == high && chart.GetItems()[1].lDisplayMin == low; }, 60000))
      << "the futures range " << chart.GetItems()[1].lDisplayMin << " to " << chart.GetItems()[1].lDisplayMax
      << " against the day's " << low << " to " << high;
  // On the page: the futures curve reaches from near the price area's top to near its bottom.
  CurveExtent curve;
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        curve = CurveExtentIn(chart, chart.GetPriceArea(), {VeskLayoutColorConvert::GetAppendCurveColor().GetValue()});
        return curve.rows > 0.7;
      },
      60000))
      << "the futures curve's rows span " << curve.rows << " of the price area";
  ASSERT_EQ(Control("day-resume").at(0), "ok");
}

}  // namespace
