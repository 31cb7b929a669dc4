// The order-book statistics panels in the program's frame: the report panels 8_1_n on the market
// order statistics kind and the chart panels 8_2_n on the order chart kind, opened through the
// panel registry over the small market of the quote panel fixture; their market, interval,
// category and tick-mode switches, their menus and keys, and what they keep in the last-entrust
// settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOrderBookPanels.h"
#include "KorvixPanelInputFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelCatalogue.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindMenuItem;

class OrderBookPanelsTest : public KorvixTest::PanelInputFixture<KorvixTest::QuotePanelFixture> {
 protected:
  void SetUp() override {
    PanelInputFixture::SetUp();
    // The data library's fixed identifiers of the two market indices.
    CVeskCommodity* index = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "^OTC", "^OTC", "^OTC", "", 2, &index));
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetLastEntrustMarket(0);
    settings.SetLastEntrustSeqNo(0);
    settings.SetLastJumpTick(0);
    settings.SetLastTickMode(0);
  }
  // The fifteen items of `menu`'s "項目類別" sub-menu, their commands from `firstId` on, each
  // then given to `check` with its place.
  static void CheckCategories(const std::vector<PanelMenuItem>& menu, UINT firstId,
                              const std::function<void(const PanelMenuItem&, size_t)>& check) {
    const PanelMenuItem* categories = FindMenuItem(menu, "項目類別");
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->sub.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
      const PanelMenuItem& item = categories->sub[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(item.id, firstId + i);
      check(item, i);
    }
  }
  uint32_t TseIndex() const { return VeskDataLib::GetMarketIndexCommodityID(eMarketTSE); }
  uint32_t OtcIndex() const { return VeskDataLib::GetMarketIndexCommodityID(eMarketOTC); }
  size_t EntrustRegistrations(uint32_t index) const {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(index, VeskDataGroup::eMarketEntrustFullData);
  }
  PanelId F8Target() const {
    const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(8));
    return rotation ? rotation->current : 0;
  }
};

// ---- in the program ----

using OrderBookPanelsInProgram = OrderBookPanelsTest;

TEST_F(OrderBookPanelsInProgram, EveryPanelIsInTheProgramUnderItsCatalogueRow) {
  size_t classCount = 0;
  CRuntimeClass* const* classes = GetOrderBookPanelClasses(classCount);
  // Every page of the order-book group (F8) is one of these classes, and each class is a page of it.
  size_t groupRows = 0;
  for (const auto& [id, row] : PanelRegistry::Instance().GetPanels()) groupRows += PanelIdX(id) == 8;
  ASSERT_EQ(classCount, groupRows);
  for (size_t c = 0; c < classCount; ++c) {
    const PanelCatalogueRow* row = KorvixTest::CatalogueRowOf(classes[c]);
    ASSERT_NE(row, nullptr) << classes[c]->m_lpszClassName;
    SCOPED_TRACE(row->code);
    EXPECT_EQ(PanelIdX(row->id), 8u);
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(row->id));
    EXPECT_EQ(PanelRegistry::Instance().GetViewClass(row->id), classes[c]);
    CKorvixBaseView* view = Open(row->id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ShownPanelId(), row->id);
    const int category = static_cast<int>(PanelIdZ(row->id));
    if (auto* report = dynamic_cast<CKorvixMarketEntrustPanel*>(view)) {
      EXPECT_EQ(PanelIdY(row->id), 1u);
      EXPECT_EQ(report->GetReport().GetKind(), category);
    } else {
      auto* chart = dynamic_cast<CKorvixEntrustChartPanel*>(view);
      ASSERT_NE(chart, nullptr);
      EXPECT_EQ(chart->GetCategory(), category);
    }
  }
}

// ---- the report kind ----

using OrderBookReportPanels = OrderBookPanelsTest;

TEST_F(OrderBookReportPanels, TheReportShowsItsCategoryOfTheLastMarketUnderTheDefaultTitle) {
  auto* panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 10));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitleText(), "《集中市場》 股票漲停委買賣");
  EXPECT_EQ(panel->GetInterval(), 5) << "no stored interval: 5 minutes";
  EXPECT_EQ(panel->GetReport().GetCommodityID(), TseIndex());
  EXPECT_EQ(panel->GetReport().GetJumpTick(), 5);
  EXPECT_EQ(panel->GetCommodityId(), TseIndex());

  VeskConfig::CGlobalSetting::Instance().SetLastEntrustMarket(2);
  panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTitleText(), "《店頭市場》 綜合委買賣");
  EXPECT_EQ(CKorvixMarketEntrustPanel::GetKindMarket(), 2);
  EXPECT_EQ(panel->GetReport().GetCommodityID(), OtcIndex());
  EXPECT_EQ(panel->GetReport().GetKind(), eMarketEntrustAll);
  EXPECT_EQ(panel->GetCommodityId(), OtcIndex());
}

TEST_F(OrderBookReportPanels, TheShownCategoryIsNeverReopenedAndPlusMinusWrap) {
  auto* panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 1));
  ASSERT_NE(panel, nullptr);
  RightClick(20012);
  EXPECT_EQ(Shown(), panel) << "the menu's current category";
  panel->SendMessage(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, 999, 0);
  EXPECT_EQ(Shown(), panel) << "the chooser's current category";

  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 1, 15)) << "'-' on 1 opens 15";
  EXPECT_EQ(F8Target(), MakePanelId(8, 1, 15));
  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 1, 1)) << "'+' on 15 opens 1";
  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 1, 2));
  EXPECT_EQ(F8Target(), MakePanelId(8, 1, 2)) << "F8 now opens 8_1_2";
  Shown()->SendMessage(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, 999, 4);
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 1, 5)) << "the chooser's fifth entry";
  RightClick(20014);
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 1, 3)) << "the menu's third category";
}

TEST_F(OrderBookReportPanels, TheMenuTicksMarketIntervalAndTheCategoryInTwoColumns) {
  auto* panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 4));
  ASSERT_NE(panel, nullptr);
  const auto menu = RightClick();
  ASSERT_NO_FATAL_FAILURE(CheckCategories(menu, 20012u, [](const PanelMenuItem& item, size_t i) {
    EXPECT_EQ((item.state & MF_MENUBREAK) != 0, i == 0);
    EXPECT_EQ((item.state & MF_MENUBARBREAK) != 0, i == 8);
    EXPECT_EQ((item.state & (MF_CHECKED | MF_DISABLED)) == (MF_CHECKED | MF_DISABLED), i == 3);
  }));
  EXPECT_EQ(FindMenuItem(menu, "項目類別")->sub[9].text, "股票漲停委買賣");
  ASSERT_NE(FindMenuItem(menu, "集中市場"), nullptr);
  EXPECT_TRUE(FindMenuItem(menu, "集中市場")->state & MF_CHECKED);
  EXPECT_FALSE(FindMenuItem(menu, "店頭市場")->state & MF_CHECKED);
  EXPECT_TRUE(FindMenuItem(menu, "5分鐘")->state & MF_CHECKED);
  EXPECT_NE(FindMenuItem(menu, "回上一畫面\t\tEsc"), nullptr);
  EXPECT_EQ(FindMenuItem(menu, "回上一畫面\t\tEsc")->id, 20010u);

  RightClick(20006);
  EXPECT_EQ(panel->GetTitleText(), "《店頭市場》 認購權證委買賣");
  EXPECT_EQ(panel->GetReport().GetCommodityID(), OtcIndex());
  RightClick(20007);
  EXPECT_EQ(panel->GetInterval(), 3);
  EXPECT_EQ(panel->GetReport().GetJumpTick(), 3);
}

TEST_F(OrderBookReportPanels, InsertStepsTheIntervalAroundAndAltZSwitchesTheKindsMarket) {
  VeskConfig::CGlobalSetting::Instance().SetLastJumpTick(3);
  auto* panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 3));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetInterval(), 3);
  for (int expected : {4, 5, 3}) {
    EXPECT_TRUE(Key(VK_INSERT));
    EXPECT_EQ(panel->GetInterval(), expected);
    EXPECT_EQ(panel->GetReport().GetJumpTick(), expected);
    EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastJumpTick(), expected);
  }

  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(CKorvixMarketEntrustPanel::GetKindMarket(), 1) << "Alt+Z with Shift or Ctrl passes";
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(CKorvixMarketEntrustPanel::GetKindMarket(), 2);
  EXPECT_EQ(panel->GetTitleText(), "《店頭市場》 股票委買賣");
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  // The market is the kind's: the sibling opened next shows it too.
  EXPECT_TRUE(Char('+'));
  auto* next = dynamic_cast<CKorvixMarketEntrustPanel*>(Shown());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetTitleText(), "《店頭市場》 認購權證委買賣");
  EXPECT_EQ(next->GetInterval(), 3);
  EXPECT_TRUE(SysChar('Z'));
  EXPECT_EQ(CKorvixMarketEntrustPanel::GetKindMarket(), 1);
}

TEST_F(OrderBookReportPanels, ASizeOtherThanTheClientAreaIsIgnoredAndTheScrollBarTakesTheRightEdge) {
  auto* panel = OpenAs<CKorvixMarketEntrustPanel>(MakePanelId(8, 1, 1));
  ASSERT_NE(panel, nullptr);
  CRect client;
  panel->GetClientRect(&client);
  CRect report, bar;
  panel->GetReport().GetWindowRect(&report);
  panel->ScreenToClient(&report);
  panel->GetScrollBar().GetWindowRect(&bar);
  panel->ScreenToClient(&bar);
  EXPECT_EQ(report.top, 30);
  EXPECT_EQ(bar.Width(), 17);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(report.right, bar.left);

  panel->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width() - 100, client.Height() - 50));
  Platform::PumpUntilIdle();
  CRect after;
  panel->GetReport().GetWindowRect(&after);
  panel->ScreenToClient(&after);
  EXPECT_EQ(after, report);
}

// ---- the chart kind ----

using OrderBookChartPanels = OrderBookPanelsTest;

TEST_F(OrderBookChartPanels, WithoutStoredValuesTheListedMarketOneMinuteAndCumulativeCharts) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 3));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 5);
  EXPECT_EQ(panel->GetInterval(), 4);
  EXPECT_EQ(panel->GetTickMode(), 6);
  EXPECT_EQ(panel->GetCategory(), 3);
  EXPECT_EQ(panel->GetShownTitle(), "股票") << "under the registry title 綜合委買委賣_不含基金(股票)";
  const int expected[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(panel->GetChart(i).GetChartType(), expected[i]);
    EXPECT_EQ(panel->GetChart(i).GetJumpTick(), 4);
    EXPECT_EQ(panel->GetChart(i).GetDataType(), eMarketEntrustStock);
  }
  EXPECT_EQ(panel->GetSubscribedCommodity(), TseIndex());
  EXPECT_EQ(panel->GetSubscribedCategory(), 3);
  EXPECT_EQ(EntrustRegistrations(TseIndex()), 1u);
  EXPECT_EQ(panel->GetIndexReport().GetMarketType(), eMarketTSE);
}

// The title bar's tick-mode and interval buttons show the installed captioned pictures ("累計",
// "分時", "15秒", "1分鐘", "5分鐘"), not flat faces: each button's picture as it reaches the screen
// holds the caption's many anti-aliased shades.
TEST_F(OrderBookChartPanels, TheTickModeAndIntervalButtonsShowTheirCaptionedPictures) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 3));
  ASSERT_NE(panel, nullptr);
  CKorvixTitleBarEx& bar = panel->GetTitleBar();
  const auto shades = [&](int id) {
    const CRect button = bar.GetButtonRect(id);
    std::vector<COLORREF> seen;
    CClientDC dc(&bar);
    for (int y = button.top; y < button.bottom; ++y)
      for (int x = button.left; x < button.right; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return seen.size();
  };
  for (int id : {6, 7, 3, 4, 5}) {
    ASSERT_FALSE(bar.GetButtonRect(id).IsRectEmpty()) << "button " << id;
    EXPECT_TRUE(Platform::PumpUntil([&] { return shades(id) >= 8; }, 20000))
        << "button " << id << " shows " << shades(id) << " colours";
  }
}

TEST_F(OrderBookChartPanels, ReplacingThePanelStoresMarketOneOrTwoAndDropsTheSubscription) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetLastEntrustMarket(2);
  settings.SetLastJumpTick(5);
  settings.SetLastTickMode(7);
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 2));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 6);
  EXPECT_EQ(panel->GetInterval(), 5);
  EXPECT_EQ(panel->GetTickMode(), 7);
  EXPECT_EQ(panel->GetChart(0).GetJumpTick(), 20);
  EXPECT_EQ(EntrustRegistrations(OtcIndex()), 1u);

  Open(MakePanelId(1, 1, 2));
  EXPECT_EQ(settings.GetLastEntrustMarket(), 2) << "never 6";
  EXPECT_EQ(settings.GetLastEntrustSeqNo(), 2);
  EXPECT_EQ(settings.GetLastJumpTick(), 5);
  EXPECT_EQ(settings.GetLastTickMode(), 7);
  EXPECT_EQ(EntrustRegistrations(OtcIndex()), 0u);

  settings.SetLastEntrustMarket(1);
  panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 2));
  ASSERT_NE(panel, nullptr);
  Open(MakePanelId(1, 1, 2));
  EXPECT_EQ(settings.GetLastEntrustMarket(), 1) << "never 5";
}

TEST_F(OrderBookChartPanels, AMarketSwitchMovesTheSubscriptionAndTheControls) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 4));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(EntrustRegistrations(TseIndex()), 1u);
  EXPECT_FALSE(SysChar('z', {VK_SHIFT}));
  EXPECT_FALSE(SysChar('z', {VK_CONTROL}));
  EXPECT_EQ(panel->GetMarket(), 5);
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 6);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  EXPECT_EQ(EntrustRegistrations(TseIndex()), 0u) << "the old (index, 19, category) is dropped";
  EXPECT_EQ(EntrustRegistrations(OtcIndex()), 1u);
  EXPECT_EQ(panel->GetSubscribedCommodity(), OtcIndex());
  EXPECT_EQ(panel->GetIndexReport().GetMarketType(), eMarketOTC);
  RightClick(20101);
  EXPECT_EQ(panel->GetMarket(), 5);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
  EXPECT_EQ(EntrustRegistrations(TseIndex()), 1u);
  EXPECT_EQ(EntrustRegistrations(OtcIndex()), 0u);
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 2, 0);
  EXPECT_EQ(panel->GetMarket(), 6);
}

TEST_F(OrderBookChartPanels, TheKeysStepIntervalTickModeCategoryAndTheQueryLines) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 15));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Char('/'));
  const int perPeriod[3] = {4, 3, 5};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->GetChart(i).GetChartType(), perPeriod[i]) << i;
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(7));
  EXPECT_TRUE(Char('/'));
  const int cumulative[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->GetChart(i).GetChartType(), cumulative[i]) << i;

  for (int expected : {5, 3, 4}) {
    EXPECT_TRUE(Key(VK_INSERT));
    EXPECT_EQ(panel->GetInterval(), expected);
    EXPECT_EQ(panel->GetChart(2).GetJumpTick(), expected == 3 ? 1 : expected == 4 ? 4 : 20);
  }

  // A query line on the charts, then Delete alone keeps it and Ctrl+Delete removes it unhandled.
  panel->SendMessage(WM_KORVIX_QUERY_LINE, 0x1234, 3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(panel->GetChart(i).IsQueryMode()) << i;
  EXPECT_FALSE(Key(VK_DELETE));
  EXPECT_TRUE(panel->GetChart(0).IsQueryMode());
  EXPECT_FALSE(Key(VK_DELETE, {VK_CONTROL})) << "reported as not handled";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(panel->GetChart(i).IsQueryMode()) << i;

  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 2, 1)) << "'+' on 15 opens 1";
  EXPECT_EQ(F8Target(), MakePanelId(8, 2, 1));
  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 2, 15));
  auto* back = dynamic_cast<CKorvixEntrustChartPanel*>(Shown());
  ASSERT_NE(back, nullptr);
  back->SendMessage(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, 999, 14);
  EXPECT_EQ(Shown(), back) << "the chooser's current category";
}

TEST_F(OrderBookChartPanels, AQueryLineMessageReachesTheOtherChartsNotItsSender) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 5));
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_QUERY_LINE, CKorvixEntrustChartPanel::kTopLeftId, 7);
  EXPECT_FALSE(panel->GetChart(0).IsQueryMode()) << "the sender ignores its own";
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(panel->GetChart(i).IsQueryMode()) << i;
    EXPECT_EQ(panel->GetChart(i).GetCursor(), 7) << i;
  }
  panel->SendMessage(WM_KORVIX_QUERY_LINE, CKorvixEntrustChartPanel::kTopRightId, -1);
  EXPECT_FALSE(panel->GetChart(2).IsQueryMode());
  EXPECT_TRUE(panel->GetChart(1).IsQueryMode());
}

TEST_F(OrderBookChartPanels, TheMenuKeepsEveryCategoryEnabledInTwoColumns) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 6));
  ASSERT_NE(panel, nullptr);
  const auto menu = RightClick();
  ASSERT_NO_FATAL_FAILURE(CheckCategories(menu, 20110u, [](const PanelMenuItem& item, size_t i) {
    EXPECT_FALSE(item.state & MF_DISABLED);
    EXPECT_FALSE(item.state & MF_MENUBREAK);
    EXPECT_EQ((item.state & MF_MENUBARBREAK) != 0, i == 8);
    EXPECT_EQ((item.state & MF_CHECKED) != 0, i == 5);
  }));
  EXPECT_EQ(FindMenuItem(menu, "項目類別")->sub[2].text, "股票");
  EXPECT_TRUE(FindMenuItem(menu, "累計")->state & MF_CHECKED);
  EXPECT_TRUE(FindMenuItem(menu, "1分鐘")->state & MF_CHECKED);
  EXPECT_EQ(FindMenuItem(menu, "回上一畫面\t\tEsc")->id, 20108u);

  RightClick(20115);
  EXPECT_EQ(Shown(), panel) << "the current category";
  RightClick(20104);
  EXPECT_EQ(panel->GetTickMode(), 7);
  EXPECT_EQ(panel->GetChart(1).GetChartType(), 3);
  RightClick(20105);
  EXPECT_EQ(panel->GetInterval(), 3);
  EXPECT_EQ(panel->GetChart(0).GetJumpTick(), 1);
  RightClick(20111);
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 2, 2));
}

TEST_F(OrderBookChartPanels, TheIndexBoardTakesItsLargeFontFrom1366PixelsOn) {
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 2));
  ASSERT_NE(panel, nullptr);
  // The tallest text the board paints at a width.
  auto tallest = [&](int width) {
    panel->MoveWindow(0, 0, width, 600);
    Platform::PumpUntilIdle();
    HWND board = panel->GetIndexReport().GetSafeHwnd();
    Platform::ResetRecording(board);
    panel->GetIndexReport().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    LONG most = 0;
    for (const Platform::RecordedText& text : Platform::GetRecording(board).texts)
      most = std::max(most, static_cast<LONG>(std::abs(text.height)));
    return most;
  };
  const LONG small = tallest(1365);
  const LONG large = tallest(1366);
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small);

  CRect chart, report;
  panel->GetChart(0).GetWindowRect(&chart);
  panel->ScreenToClient(&chart);
  panel->GetIndexReport().GetWindowRect(&report);
  panel->ScreenToClient(&report);
  CRect client;
  panel->GetClientRect(&client);
  const int middle = (client.Height() - 30) / 2 + 30;
  EXPECT_TRUE(chart == CRect(0, 30, 683, middle)) << chart.left << "," << chart.top << "," << chart.right << "," << chart.bottom;
  EXPECT_TRUE(report == CRect(683, middle, 1366, client.Height()))
      << report.left << "," << report.top << "," << report.right << "," << report.bottom;
  EXPECT_EQ(tallest(1365), small);
}

TEST_F(OrderBookChartPanels, TheFirstChartPanelSetsItsTypeOnEachRestoreOfThePane) {
  VeskConfig::CGlobalSetting::Instance().SetLastEntrustSeqNo(7);
  auto* panel = OpenAs<CKorvixEntrustChartPanel>(MakePanelId(8, 2, 1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCategory(), 1) << "set by the pane's restore";
  EXPECT_EQ(panel->GetShownTitle(), "綜合");
  EXPECT_EQ(panel->GetChart(0).GetDataType(), eMarketEntrustAll);
  EXPECT_EQ(panel->GetSubscribedCategory(), 1);

  // On the way back 8_2_2 stores category 2; the restore sets 1 again.
  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 2, 2));
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  auto* again = dynamic_cast<CKorvixEntrustChartPanel*>(Shown());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ShownPanelId(), MakePanelId(8, 2, 1));
  EXPECT_EQ(again->GetCategory(), 1);
  EXPECT_EQ(again->GetShownTitle(), "綜合");
}

}  // namespace
