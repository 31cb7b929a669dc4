// The news panels in the program's frame: the market news lists 12_1_2, 12_1_3 and 12_1_4 on the
// news list kind, the stock news list 12_5_1 on the stock news kind and the two full-page news
// panels, opened through the panel registry over a small market and news stored in the data
// library, with the frame's pane history and function keys.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixMainFrame.h"
#include "KorvixCtrlMessages.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskRichEdit.h"
#include "KorvixDataCtrlMessages.h"
#include "CVeskMsgRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixAnnouncementPanel.h"
#include "KorvixNewsDetailPanels.h"
#include "KorvixNewsListPanels.h"
#include "KorvixPagePicture.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskStreamRegistry.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::QuotePanelFixture;

using KorvixTest::PanelMenuItem;

const PanelMenuItem* NewsPanelsFindId(const std::vector<PanelMenuItem>& items, UINT id) {
  for (const PanelMenuItem& item : items)
    if (item.id == id && !(item.state & MF_POPUP)) return &item;
  return nullptr;
}

OrderType::SStockNews NewsPanelsStockItem(const char* date, const char* serial, const char* title) {
  OrderType::SStockNews item;
  item.nCategory = 34;
  item.strDate = date;
  item.strSerial = serial;
  item.strTime = "10:15:00";
  item.strTitle = title;
  return item;
}

class NewsPanelsTest : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    auto& global = VeskConfig::CGlobalSetting::Instance();
    global.SetLastTWRealNewsInfo(0, -1);
    global.SetLastTWFinanceNewsInfo(0, -1);
    global.SetLastHKNewsInfo(0, -1);
    global.SetLastGroupNewsMarket(0);
    global.SetLastCommodityID(0xFFFFFFFFu, 5);
    auto& settings = VeskConfig::CUserSetting::Instance();
    for (const char* section : {"F12", "F12_5_1"}) settings.SetInt(1, "bIsShowDetail", section);
    settings.SetInt(0, "IsOrderDesc", "F12");
    for (const char* key : {"RealNews", "FinanceNews", "HKNews"}) settings.SetString("", key, "F12");
    settings.SetInt(0, "StockNewsIndex", "F12_5_1");
    settings.SetInt(-1, "StockNewsCommodity", "F12_5_1");
  }
  CVeskMsgRepository& Store() { return *CVeskDataHolder::Instance()->GetMsgRepository(); }
  // One headline of the stream (market, 2) in group 1.
  uint32_t AddNews(int market, LONG serial, const char* title) {
    CMessageData message;
    message.SetTime((9 << 16) | (30 << 8) | static_cast<int>(serial % 60));
    message.SetSerialNo(serial);
    message.SetTitle(title, -1);
    const int key = Store().AddMessage(market, 2, &message);
    EXPECT_GE(key, 0);
    const std::vector<BYTE> groups{1};
    Store().SetNewsGroup(market, 2, static_cast<uint32_t>(key), groups);
    Store().AddToGroups(market, 2, serial, static_cast<uint32_t>(key), groups);
    return static_cast<uint32_t>(key);
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return KorvixTest::RightClickMenu(Shown(), choose); }
  // Opens a panel with parameters in the frame's map, as an opener leaves them.
  CKorvixBaseView* OpenWith(PanelId panel, const char* key, int value) {
    frame->GetParamMap()->AddInteger(key, value);
    frame->OpenPanel(AFX_IDW_PANE_FIRST, panel, frame->GetParamMap());
    Platform::PumpUntilIdle();
    return Shown();
  }
  void TypeText(const char* text) {
    Shown()->SetInputText(static_cast<int>(std::string(text).size()), text);
  }
  // Enter as the message loop hands it over: the key first, its character when nothing took it.
  bool Enter() {
    if (Key(VK_RETURN)) return true;
    Char('\r');
    return false;
  }
  PanelId F12Target() const {
    const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(12));
    return rotation ? rotation->current : 0;
  }
};

// ---- in the program ----

using NewsPanelsInProgram = NewsPanelsTest;

TEST_F(NewsPanelsInProgram, EveryNewsPanelHasItsOwnViewClass) {
  for (PanelId id : {0x2010Cu, 0x3010Cu, 0x4010Cu, 0x1050Cu, 0x1010Cu, 0x2050Cu, 0x1020Cu})
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(id)) << std::hex << id;
}

// ---- the news list kind ----

using NewsPanelKindsList = NewsPanelsTest;

TEST_F(NewsPanelKindsList, GroupTextsKeepOnlyTheTrimmedNumbers) {
  EXPECT_EQ(CKorvixNewsPanel::ParseGroupList(" 3 , ,5 "), (std::deque<int>{3, 5}));
  EXPECT_TRUE(CKorvixNewsPanel::ParseGroupList("").empty());
  EXPECT_EQ(CKorvixNewsPanel::JoinGroupList({3, 5}), CString("3,5"));
  VeskConfig::CUserSetting::Instance().SetString(" 3 , ,5 ", "RealNews", "F12");
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetOwnGroups(3), (std::deque<int>{3, 5}));
  EXPECT_TRUE(panel->GetOwnGroups(5).empty());
}

TEST_F(NewsPanelKindsList, HidingTheContentGivesTheListTheWholeHeight) {
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  CRect client, list;
  panel->GetClientRect(&client);
  ASSERT_GT(client.Height(), 0);
  panel->GetNewsList().GetWindowRect(&list);
  EXPECT_EQ(list.Height(), client.Height() / 2);
  panel->SendMessage(WM_KORVIX_NEWS_DETAIL_SWITCH, 0, 0);
  panel->GetNewsList().GetWindowRect(&list);
  EXPECT_EQ(list.Height(), client.Height());
  EXPECT_EQ(panel->IsShowingDetail(), 0);
  // Saved with the panel: the next list opens without the content.
  Open(0x3010C);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("bIsShowDetail", 1, "F12"), 0);
}

TEST_F(NewsPanelKindsList, AMarketListShowsItsRememberedGroupAndBecomesTheLastNewsMarket) {
  VeskConfig::CGlobalSetting::Instance().SetLastTWRealNewsInfo(999, -1);
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetNewsSource(), 3);
  EXPECT_EQ(panel->GetGroupNo(), 999);
  CString name;
  EXPECT_EQ(panel->GetNewsList().GetTitleName(), panel->GetNewsDetail().GetNewsTitleName(3, name, 999));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastGroupNewsMarket(), 3u);
  Open(0x4010C);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastGroupNewsMarket(), 4u);
  // The detail panel opened next shows Hong Kong news.
  auto* detail = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(detail, nullptr);
  int market = 0, type = 0;
  EXPECT_EQ(detail->GetDetail().GetThisMarketAndType(market, type), 1);
  EXPECT_EQ(market, 4);
  EXPECT_EQ(type, 2);
}

TEST_F(NewsPanelKindsList, OpenedAfterTheClearTheListStaysEmptyForThreeSeconds) {
  AddNews(5, 1, "財訊一");
  AddNews(5, 2, "財訊二");
  auto* panel = dynamic_cast<CKorvixMarketNewsPanel*>(OpenWith(0x3010C, "FromClearPanel", 1));
  ASSERT_NE(panel, nullptr);
  Platform::AdvanceClockAndPump(clock, 2900);
  EXPECT_EQ(panel->GetNewsSource(), 0);
  EXPECT_EQ(panel->GetNewsList().GetList().GetItemCount(), 0);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(panel->GetNewsSource(), 5);
  EXPECT_EQ(panel->GetNewsList().GetList().GetItemCount(), 2);
}

TEST_F(NewsPanelKindsList, AGroupPositionBeyondTheGroupsFallsBackToTheFirst) {
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  const int count = panel->GetNewsDetail().GetMessageMaxCount();
  ASSERT_GT(count, 1);
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, 1);
  EXPECT_EQ(panel->GetGroupIndex(), 1);
  EXPECT_EQ(panel->GetGroupNo(), panel->GetNewsDetail().GetMessageGroupNo(1));
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, count);
  EXPECT_EQ(panel->GetGroupIndex(), 0);
  EXPECT_EQ(panel->GetGroupNo(), panel->GetNewsDetail().GetMessageGroupNo(0));
  RightClick(CKorvixNewsPanel::kGroupCommand + static_cast<UINT>(count));
  EXPECT_EQ(panel->GetGroupIndex(), 0);
  RightClick(CKorvixNewsPanel::kGroupCommand + 1);
  EXPECT_EQ(panel->GetGroupIndex(), 1);
}

TEST_F(NewsPanelKindsList, TheMenuFollowsOrderAndFontSizeAndEqualsTogglesTheExtremes) {
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  CKorvixNewsDetail& detail = panel->GetNewsDetail();
  auto menu = RightClick();
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[0].text, "設定自選分類");
  const PanelMenuItem* ascending = NewsPanelsFindId(menu, CKorvixNewsPanel::kAscendingCommand);
  ASSERT_NE(ascending, nullptr);
  EXPECT_TRUE(ascending->state & MF_CHECKED);
  ASSERT_NE(NewsPanelsFindId(menu, CKorvixNewsPanel::kFontToggleCommand), nullptr);
  EXPECT_EQ(NewsPanelsFindId(menu, CKorvixNewsPanel::kFontToggleCommand)->text, "最大字型\t\t=");

  RightClick(CKorvixNewsPanel::kDescendingCommand);
  EXPECT_EQ(panel->IsOrderDesc(), 1);
  EXPECT_EQ(panel->GetNewsList().IsOrderDesc(), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("IsOrderDesc", 0, "F12"), 1);
  EXPECT_TRUE(NewsPanelsFindId(RightClick(), CKorvixNewsPanel::kDescendingCommand)->state & MF_CHECKED);

  // '=' : below the minimum → minimum, below the maximum → maximum, at the maximum → minimum.
  detail.SetNewsDetailFontSize(20);
  EXPECT_EQ(panel->OnPanelKey(21), 1);
  EXPECT_EQ(detail.GetNewsDetailFontSize(), 30);
  EXPECT_EQ(NewsPanelsFindId(RightClick(), CKorvixNewsPanel::kFontToggleCommand)->text, "最小字型\t\t=");
  RightClick(CKorvixNewsPanel::kFontToggleCommand);
  EXPECT_EQ(detail.GetNewsDetailFontSize(), 16);
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(detail.GetNewsDetailFontSize(), 18);
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(detail.GetNewsDetailFontSize(), 16);
  EXPECT_EQ(panel->OnPanelKey(1), 0);
}

TEST_F(NewsPanelKindsList, EnterOpensTheClickedItemFullPageAndF12LeadsThere) {
  AddNews(3, 1, "時報一");
  AddNews(3, 2, "時報二");
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  Platform::AdvanceClockAndPump(clock, 200);
  ASSERT_EQ(panel->GetNewsList().GetClickedSerialNo(), 2);
  EXPECT_EQ(panel->GetNewsDetail().GetShownSerial(), 2);
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), 0x1010Cu);
  EXPECT_EQ(F12Target(), 0x1010Cu);
}

TEST_F(NewsPanelKindsList, EnterWithTypedTextRunsTheTextInsteadOfOpeningTheItem) {
  AddNews(3, 1, "時報一");
  ASSERT_NE(OpenAs<CKorvixNewsPanel>(0x2010C), nullptr);
  Platform::AdvanceClockAndPump(clock, 200);
  TypeText("1101");
  EXPECT_FALSE(Enter());
  EXPECT_NE(ShownPanelId(), 0x1010Cu);
  EXPECT_EQ(ShownPanelId(), 0x10107u);
}

// A symbol clicked in a news text opens that stock's trend chart; one naming no stock leaves the list.
TEST_F(NewsPanelKindsList, ASymbolInTheTextOpensItsChartAndAnUnknownOneNothing) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), 5);
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OPEN_STOCK, 0, reinterpret_cast<LPARAM>("9999")), 0);
  EXPECT_EQ(ShownPanelId(), 0x2010Cu);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("1101"));
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OPEN_STOCK, 0, reinterpret_cast<LPARAM>("2330")), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x10107u);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2330"));
}

TEST_F(NewsPanelKindsList, ACancelledOwnGroupsDialogChangesNothing) {
  VeskConfig::CUserSetting::Instance().SetString("3,5", "RealNews", "F12");
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  int shown = 0;
  Platform::DialogHandler previous = Platform::SetDialogHandler([&](HWND dialog) {
    ++shown;
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  Platform::SetDialogHandler(previous);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(panel->GetOwnGroups(3), (std::deque<int>{3, 5}));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetString("RealNews", "", "F12"), CString("3,5"));
}

TEST_F(NewsPanelKindsList, TheGroupDropDownMarksTheCurrentGroupAndAChoiceSwitches) {
  auto* panel = OpenAs<CKorvixNewsPanel>(0x2010C);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, 2);
  const int group = panel->GetGroupNo();
  panel->SendMessage(WM_KORVIX_NEWS_CHOOSE_GROUP, 400, 100);
  CKorvixDropDownDlg* dropDown = panel->GetDropDown();
  ASSERT_NE(dropDown, nullptr);
  ASSERT_TRUE(dropDown->GetSafeHwnd());
  EXPECT_TRUE(dropDown->IsWindowVisible());
  panel->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetGroupIndex(), 0);
  EXPECT_NE(panel->GetGroupNo(), group);
}

// ---- the stock news kind ----

using NewsPanelKindsStock = NewsPanelsTest;

TEST_F(NewsPanelKindsStock, AFourCharacterSymbolShowsThatStockFromTheFirstItem) {
  auto* panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  // With no last commodity the first stock of the listed market's first sector.
  EXPECT_EQ(panel->GetStockCommodity(), Id("1101"));
  EXPECT_EQ(panel->GetStockNewsList().GetTitleName().Find("《個股新聞》"), 0);
  TypeText("2330");
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetStockCommodity(), Id("2330"));
  EXPECT_EQ(panel->GetNewsIndex(), 0);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2330"));

  TypeText("23");
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetInputText(), CString("23"));
  EXPECT_EQ(panel->GetStockCommodity(), Id("2330"));
}

// Typed text that names no stock leaves the panel without a stock, and the settings say so.
TEST_F(NewsPanelKindsStock, AnUnknownTypedTextLeavesNoStock) {
  auto* panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetStockCommodity(), Id("1101"));
  TypeText("ZZZZ");
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(panel->GetStockCommodity(), 0xFFFFFFFFu);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  Open(0x2010C);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetString("StockNewsSymbol", "", "F12_5_1"), CString("ZZZZ"));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("StockNewsCommodity", 0, "F12_5_1"), -1);
}

TEST_F(NewsPanelKindsStock, OpenedAfterTheClearTheStockListTakesItsTitleThreeSecondsLater) {
  auto* panel = dynamic_cast<CKorvixNewsStockPanel*>(OpenWith(0x1050C, "FromClearPanel", 1));
  ASSERT_NE(panel, nullptr);
  Platform::AdvanceClockAndPump(clock, 2900);
  EXPECT_EQ(panel->GetStockNewsList().GetTitleName().Find("《個股新聞》"), -1);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(panel->GetStockNewsList().GetTitleName().Find("《個股新聞》"), 0);
}

TEST_F(NewsPanelKindsStock, AnOddLotSymbolShowsItsRegularStock) {
  session.Add(eMarketTSE_ODD, "U1102");
  auto* panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  TypeText("U1102");
  Key(VK_RETURN);
  EXPECT_EQ(panel->GetStockCommodity(), Id("1102"));
}

TEST_F(NewsPanelKindsStock, ReopeningOnTheSameStockKeepsThePositionAnotherStartsAtZero) {
  const std::deque<OrderType::SStockNews> items{NewsPanelsStockItem("20260105", "12", "一"),
                                                NewsPanelsStockItem("20260104", "7", "二"),
                                                NewsPanelsStockItem("20260103", "3", "三")};
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1216"), 5);
  auto* panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetStockCommodity(), Id("1216"));
  panel->GetStockNewsList().SendMessage(WM_VESK_STOCK_NEWS, Id("1216"), reinterpret_cast<LPARAM>(&items));
  panel->GetStockNewsList().ChangeNewsIndex(2);
  EXPECT_EQ(panel->GetNewsIndex(), 2);
  Open(0x2010C);
  panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetNewsIndex(), 2);
  Open(0x2010C);
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("2330"), 5);
  panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetStockCommodity(), Id("2330"));
  EXPECT_EQ(panel->GetNewsIndex(), 0);
}

TEST_F(NewsPanelKindsStock, EnterOpensTheItemFullPageWithTheListState) {
  const std::deque<OrderType::SStockNews> items{NewsPanelsStockItem("20260105", "12", "一"),
                                                NewsPanelsStockItem("20260104", "7", "二")};
  auto* panel = OpenAs<CKorvixNewsStockPanel>(0x1050C);
  ASSERT_NE(panel, nullptr);
  panel->GetStockNewsList().SendMessage(WM_VESK_STOCK_NEWS, panel->GetStockCommodity(),
                                        reinterpret_cast<LPARAM>(&items));
  panel->GetStockNewsList().ChangeNewsIndex(1);
  CVeskSerializableMap state;
  panel->SavePanelState(&state);
  EXPECT_EQ(CString(state.QueryString("StockNewsDate")), CString("20260104"));
  EXPECT_EQ(CString(state.QueryString("StockNewsSeq")), CString("7"));
  EXPECT_EQ(CString(state.QueryString("StockNewsTitle")), CString("二"));
  EXPECT_EQ(state.QueryInteger("StockNewsIndex", -1), 1);
  EXPECT_EQ(state.QueryInteger("StockNewsTotal", -1), 2);
  EXPECT_EQ(state.QueryInteger("StockNewsType", -1), 34);
  EXPECT_EQ(CString(state.QueryString("PanelTitle")), CString("《個股新聞》"));
  EXPECT_EQ(state.GetCount(), 9u);
  EXPECT_TRUE(Key(VK_RETURN));
  auto* detail = dynamic_cast<CKorvix_NewsStockDetail_Panel*>(Shown());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->GetIndex(), 1);
  EXPECT_EQ(detail->GetTotal(), 2);
  EXPECT_EQ(detail->GetDetail().GetSubscribedKey().IsEmpty(), false);
  // Enter in the detail goes back to the list.
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), 0x1050Cu);
}

// ---- the full-page news panels ----

using NewsDetailPanels = NewsPanelsTest;

TEST_F(NewsDetailPanels, EqualsTogglesBetweenTheExtremesAndTheMenuSaysWhich) {
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(panel, nullptr);
  CKorvixNewsDetail& detail = panel->GetDetail();
  struct Case {
    int before, code, after;
  };
  const Case cases[] = {{16, 21, 30}, {30, 21, 16}, {30, 14, 30}, {16, 15, 16}, {20, 14, 22}, {20, 15, 18}};
  for (const Case& c : cases) {
    detail.SetNewsDetailFontSize(c.before);
    EXPECT_EQ(panel->OnPanelKey(c.code), 1);
    EXPECT_EQ(detail.GetNewsDetailFontSize(), c.after) << c.before << " " << c.code;
  }
  detail.SetNewsDetailFontSize(30);
  auto menu = RightClick();
  ASSERT_NE(NewsPanelsFindId(menu, 20990), nullptr);
  EXPECT_EQ(NewsPanelsFindId(menu, 20990)->text, "最小字型\t\t=");
  detail.SetNewsDetailFontSize(24);
  EXPECT_EQ(NewsPanelsFindId(RightClick(), 20990)->text, "最大字型\t\t=");
  EXPECT_EQ(panel->OnPanelKey(1), 0);
}

// A right click over the news text, which fills the page, opens the page's menu.
TEST_F(NewsDetailPanels, ARightClickOverTheTextOpensThePagesMenu) {
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(panel, nullptr);
  bool taken = false;
  const std::vector<PanelMenuItem> items = KorvixTest::RightClickOnChild(*panel, panel->GetDetail(), 0, taken);
  EXPECT_TRUE(taken);
  std::vector<UINT> ids;
  for (const PanelMenuItem& item : items) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<UINT>{20001, 20002, 20003, 0, 20990, 20991, 20992, 0, 20999}));
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].text, "上一則");
  EXPECT_EQ(items[2].text, "回新聞標題");
  EXPECT_EQ(items[8].text, "回上一畫面\t\tEsc");
}

// Before any news list was opened the page takes the first news source the installation carries.
TEST_F(NewsDetailPanels, AFirstStartShowsTheNewestItemOfTheFirstNewsSourceSwitchedOn) {
  auto& setting = VeskConfig::CGlobalSetting::Instance();
  const BOOL realNews = setting.IsEnableTWRealNews(), financeNews = setting.IsEnableTWFinanceNews();
  setting.EnableTWRealNews(FALSE);
  setting.EnableTWFinanceNews(TRUE);
  AddNews(5, 7, "一");
  AddNews(5, 9, "二");
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  setting.EnableTWRealNews(realNews);
  setting.EnableTWFinanceNews(financeNews);
  ASSERT_NE(panel, nullptr);
  int market = 0, type = 0;
  ASSERT_TRUE(panel->GetDetail().GetThisMarketAndType(market, type));
  EXPECT_EQ(market, 5);
  EXPECT_EQ(panel->GetDetail().GetShownSerial(), 9);
}

TEST_F(NewsDetailPanels, AnEmptyPageShowsTheFirstItemOfItsSourceWhenItComes) {
  VeskConfig::CGlobalSetting::Instance().SetLastGroupNewsMarket(5);
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetDetail().GetShownSerial(), -1);
  AddNews(3, 4, "他源");
  panel->SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, 0);
  EXPECT_EQ(panel->GetDetail().GetShownSerial(), -1);
  AddNews(5, 11, "首則");
  panel->SendMessage(WM_VESK_MSG_IN, 2 << 16 | 5, 0);
  EXPECT_EQ(panel->GetDetail().GetShownSerial(), 11);
  // Once an item is shown a later one leaves the reader where it is.
  AddNews(5, 12, "次則");
  panel->SendMessage(WM_VESK_MSG_IN, 2 << 16 | 5, 0);
  EXPECT_EQ(panel->GetDetail().GetShownSerial(), 11);
}

TEST_F(NewsDetailPanels, ReselectingWithTheAllGroupsGroupSetsTheFlag) {
  VeskConfig::CGlobalSetting::Instance().SetLastGroupNewsMarket(5);
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsAllGroups(), 0);
  VeskConfig::CGlobalSetting::Instance().SetLastTWFinanceNewsInfo(999, -1);
  // Opened again while shown: the frame asks the page to show the last source again.
  frame->OpenPanel(AFX_IDW_PANE_FIRST, 0x1010C, nullptr);
  Platform::PumpUntilIdle();
  ASSERT_EQ(Shown(), panel);
  EXPECT_EQ(panel->IsAllGroups(), 1);
}

TEST_F(NewsDetailPanels, EnterGoesBackToTheListOfTheShownMarketUnlessTextIsTyped) {
  VeskConfig::CGlobalSetting::Instance().SetLastGroupNewsMarket(4);
  ASSERT_NE(OpenAs<CKorvix_NewsDetail_Panel>(0x1010C), nullptr);
  TypeText("1101");
  EXPECT_FALSE(Enter());
  EXPECT_EQ(ShownPanelId(), 0x10107u);
  ASSERT_NE(OpenAs<CKorvix_NewsDetail_Panel>(0x1010C), nullptr);
  EXPECT_TRUE(Key(VK_RETURN));
  EXPECT_EQ(ShownPanelId(), 0x4010Cu);
}

TEST_F(NewsDetailPanels, ARelatedStockOpensItsChartAndAnUnknownOneNothing) {
  auto* panel = OpenAs<CKorvix_NewsDetail_Panel>(0x1010C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_OPEN_STOCK, 0, reinterpret_cast<LPARAM>("9999")), 0);
  EXPECT_EQ(ShownPanelId(), 0x1010Cu);
  panel->SendMessage(WM_KORVIX_OPEN_STOCK, 0, reinterpret_cast<LPARAM>("2330"));
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x10107u);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("2330"));
}

TEST_F(NewsDetailPanels, TheStockPageTakesOnlyItsStocksListAndWithdrawsItsRegistration) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1216"), 5);
  frame->GetParamMap()->AddInteger("StockNewsIndex", 1);
  frame->GetParamMap()->AddInteger("StockNewsTotal", 2);
  frame->GetParamMap()->AddString("PanelTitle", "《個股新聞》");
  frame->OpenPanel(AFX_IDW_PANE_FIRST, 0x2050C, frame->GetParamMap());
  Platform::PumpUntilIdle();
  auto* panel = dynamic_cast<CKorvix_NewsStockDetail_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetStockCommodity(), Id("1216"));
  const std::deque<OrderType::SStockNews> items{NewsPanelsStockItem("20260105", "12", "一"),
                                                NewsPanelsStockItem("20260104", "7", "二")};
  EXPECT_EQ(panel->SendMessage(WM_VESK_STOCK_NEWS, Id("2330"), reinterpret_cast<LPARAM>(&items)), 0);
  EXPECT_EQ(panel->GetDetail().GetTotal(), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_STOCK_NEWS, Id("1216"), reinterpret_cast<LPARAM>(&items)), 1);
  CVeskSerializableMap state;
  panel->SavePanelState(&state);
  EXPECT_EQ(state.QueryInteger("StockNewsIndex", -1), 1);
  EXPECT_EQ(state.QueryInteger("StockNewsTotal", -1), 2);
  CVeskStreamRegistry& streams = CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams();
  const std::string key = CVeskStreamRegistry::Key(static_cast<int>(Id("1216")));
  EXPECT_EQ(streams.Count(eStreamStockNews, key), 1u);
  Open(0x2010C);
  EXPECT_EQ(streams.Count(eStreamStockNews, key), 0u);
}

TEST_F(NewsDetailPanels, TheStockPageMenuHasNoFontRows) {
  ASSERT_NE(Open(0x2050C), nullptr);
  auto menu = RightClick();
  std::vector<UINT> ids;
  for (const auto& item : menu) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<UINT>{20001, 20002, 20003, 0, 20999}));
  EXPECT_EQ(menu.back().text, "回上一畫面\t\tEsc");
}

// ---- the announcements panel ----

class AnnouncementPanel : public NewsPanelsTest {
 protected:
  size_t Registered(int kind) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamPublicNews,
                                                                            CVeskStreamRegistry::Key(kind));
  }
  CString ShownText(CKorvix_12_2_1_Panel& panel) {
    CString text;
    for (const auto& piece : panel.GetDisplay().GetPieces()) text += piece.text;
    return text;
  }
};

TEST_F(AnnouncementPanel, OpensOnTheFirstKindAndStepsAroundWithPlusAndMinus) {
  auto* panel = OpenAs<CKorvix_12_2_1_Panel>(0x1020C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetKind(), 0);
  ASSERT_NE(panel->GetTopBar().GetButtonPointer(1), nullptr);
  EXPECT_TRUE(panel->GetTopBar().GetButtonPointer(1)->GetIsChoiced());
  EXPECT_EQ(Registered(0), 1u);
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(panel->GetKind(), 8);
  // The old kind is withdrawn before the new one is asked for.
  EXPECT_EQ(Registered(0), 0u);
  EXPECT_EQ(Registered(8), 1u);
  EXPECT_TRUE(panel->GetTopBar().GetButtonPointer(9)->GetIsChoiced());
  EXPECT_FALSE(panel->GetTopBar().GetButtonPointer(1)->GetIsChoiced());
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetKind(), 0);
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetKind(), 1);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, 4, 1), 1);
  EXPECT_EQ(panel->GetKind(), 3);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, 10, 1), 0);
  EXPECT_EQ(panel->GetKind(), 3);
  Open(0x2010C);
  EXPECT_EQ(Registered(3), 0u);
}

// The numeric pad's plus and minus step the kind as '+' and '-' do; the kind shown has its button
// drawn pressed, as the user sees the bar.
TEST_F(AnnouncementPanel, TheNumericPadStepsTheKindAndTheKindsButtonIsDrawnPressed) {
  auto* panel = OpenAs<CKorvix_12_2_1_Panel>(0x1020C);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetKind(), 0);
  const uint32_t pressed = KorvixTest::InstalledPictureFill("1202_TSE2Click.png");
  ASSERT_NE(pressed, KorvixTest::InstalledPictureFill("1202_TSE2.png"));
  EXPECT_GT(KorvixTest::InfoBarObjectShareOf(panel->GetTopBar(), 1, pressed), 0.25);
  // The key is down while its key-down message comes, as when the user presses it.
  const auto press = [this](UINT key) { EXPECT_TRUE(Key(key, {key})) << key; };
  press(VK_ADD);
  EXPECT_EQ(panel->GetKind(), 1);
  EXPECT_LT(KorvixTest::InfoBarObjectShareOf(panel->GetTopBar(), 1, pressed), 0.02);
  EXPECT_GT(KorvixTest::InfoBarObjectShareOf(panel->GetTopBar(), 2, KorvixTest::InstalledPictureFill("1202_OTC2Click.png")),
            0.25);
  press(VK_SUBTRACT);
  press(VK_SUBTRACT);
  EXPECT_EQ(panel->GetKind(), 8);
}

TEST_F(AnnouncementPanel, TheTextSplitsAtItsFirstStarAndOtherKindsAreIgnored) {
  auto* panel = OpenAs<CKorvix_12_2_1_Panel>(0x1020C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SendMessage(WM_VESK_REGION_PRICE_IN, 0, reinterpret_cast<LPARAM>("20240305*停止買賣*公告")), 1);
  EXPECT_EQ(ShownText(*panel), CString("停止買賣*公告"));
  EXPECT_EQ(panel->GetDisplay().GetDateText(), CKorvixPublicNewsDisplay::FormatDate("20240305"));
  EXPECT_FALSE(panel->GetDisplay().GetDateText().IsEmpty());
  EXPECT_EQ(panel->SendMessage(WM_VESK_REGION_PRICE_IN, 2, reinterpret_cast<LPARAM>("20240306*別的")), 0);
  EXPECT_EQ(ShownText(*panel), CString("停止買賣*公告"));
  EXPECT_EQ(panel->SendMessage(WM_VESK_REGION_PRICE_IN, 0, reinterpret_cast<LPARAM>("沒有日期")), 1);
  EXPECT_EQ(ShownText(*panel), CString("沒有日期"));
  EXPECT_EQ(panel->GetDisplay().GetDateText(), CKorvixPublicNewsDisplay::FormatDate(""));
}

TEST_F(AnnouncementPanel, ALinkNamingAStockOpensItAndAnUnknownOneNothing) {
  auto* panel = OpenAs<CKorvix_12_2_1_Panel>(0x1020C);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SendMessage(WM_VESK_RICHEDIT_LINK, 0, reinterpret_cast<LPARAM>("9999")), 0);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(ShownPanelId(), 0x1020Cu);
  EXPECT_EQ(panel->SendMessage(WM_VESK_RICHEDIT_LINK, 0, reinterpret_cast<LPARAM>(" 2330 ")), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(ShownPanelId(), 0x10107u);
}

TEST_F(AnnouncementPanel, TheMenuChecksTheCurrentKindAndChoosesAnother) {
  auto* panel = OpenAs<CKorvix_12_2_1_Panel>(0x1020C);
  ASSERT_NE(panel, nullptr);
  panel->OnPanelKey(14);
  // A right click over the display opens the panel's menu.
  bool taken = false;
  const std::vector<PanelMenuItem> items = KorvixTest::RightClickOnChild(*panel, panel->GetDisplay(), 20016, taken);
  EXPECT_TRUE(taken);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[0].text, "證交所公告");
  EXPECT_EQ(items[8].text, "證交所緊急公告");
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ((items[i].state & MF_CHECKED) != 0, i == 1) << i;
  EXPECT_EQ(items[10].id, 20999u);
  EXPECT_EQ(panel->GetKind(), 5);
}

}  // namespace
