// The price search panel 3_6_1 in the program's frame, opened through the panel registry: the
// registration of each range and market, the answers (the OTC bond group, the 400-row cap and its
// notice, answers of a query already left), the custom range, keys, Alt+Z, the menu with its
// capped favourites and the cursor kept across answers; then over the quote-server peer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixPriceSearchPanel.h"
#include "KorvixQuotePanelFixture.h"
#include "ServiceRecords.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "VeskEditControls.h"
#include "VeskFieldIds.h"
#include "VeskStreamRegistry.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

CVeskStreamRegistry& PriceSearchStreams() { return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams(); }

class PriceSearchPanel : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    CKorvix_3_6_1_Panel::s_SearchMarket = 3;
    // The OTC convertible bonds: an OTC stock and, never compared, a listed one.
    AddSector(eMarketOTC, "155", "可轉債", {"5349"});
    CVeskDataHolder::Instance()->GetGroupRepository()->FindSectorGroupBySymbol("155")->Add(Id("1101"));
    // The two market indices under the identifiers the library gives them.
    CVeskCommodity* index = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "^OTC", "^OTC", "^OTC", "", 2, &index));
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    CKorvix_3_6_1_Panel::s_SearchMarket = 3;
    QuotePanelFixture::TearDown();
  }
  CKorvix_3_6_1_Panel* OpenPanel() {
    auto* panel = OpenAs<CKorvix_3_6_1_Panel>(CKorvix_3_6_1_Panel::kPanelId);
    // Timer 1234 (10 ms) registers the first range.
    Platform::AdvanceClockAndPump(clock, 20);
    return panel;
  }
  static size_t Registered(const char* key) { return PriceSearchStreams().Count(eStreamRegionPrice, key); }
  // An answer as the data library delivers it to the key's windows.
  static int Answer(const char* key, const std::vector<std::string>& symbols) {
    PSC::SRankingList list;
    list.strKey = key;
    for (const std::string& symbol : symbols) list.lines.push_back(symbol.c_str());
    const int got = PriceSearchStreams().Send(eStreamRegionPrice, key, reinterpret_cast<WPARAM>(key),
                                              reinterpret_cast<LPARAM>(&list));
    Platform::PumpUntilIdle();
    return got;
  }
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  static std::string Cell(CKorvix_3_6_1_Panel& panel, int id) { return panel.GetCellText(id).GetString(); }
  static void SetEdit(CKorvix_3_6_1_Panel& panel, int id, const char* text) {
    panel.GetInfoBar().GetVeskEditPointer(id)->SetWindowText(text);
  }
  static std::string EditText(CKorvix_3_6_1_Panel& panel, int id) {
    CString text;
    panel.GetInfoBar().GetVeskEditPointer(id)->GetWindowText(text);
    return text.GetString();
  }
  std::vector<KorvixTest::PanelMenuItem> RightClick(CKorvix_3_6_1_Panel& panel, UINT choose) {
    return KorvixTest::RightClickMenu(&panel, choose, 50, 120);
  }
  // Past the 200 ms key throttle.
  void NextKeyTime() { Platform::AdvanceClockAndPump(clock, 250); }
};

TEST_F(PriceSearchPanel, TheFirstTickRegistersTheCustomRangeAndAnAnswerFillsTheReport) {
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_3_6_1_Panel::kPanelId));
  session.Handler().pushTime = CDataLibSession::PackedTime(9, 30, 5);
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(Registered("10000~15000*2"), 1u);
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kTitleCell), " 自訂價格  股價搜尋( 查 詢 中 ..)");
  EXPECT_EQ(EditText(*panel, CKorvix_3_6_1_Panel::kFromEdit), "100");
  EXPECT_EQ(EditText(*panel, CKorvix_3_6_1_Panel::kToEdit), "150");
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 10);
  // Unknown symbols and OTC bonds dropped; a listed member of the bond group stays.
  ASSERT_EQ(Answer("10000~15000*2", {"1101", "5349", "9999", "1264", "1102"}), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"1101", "1264", "1102"}));
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kTitleCell), " 自訂價格  股價搜尋( 共 3 檔 )");
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kTimeCell), " 於：09:30:05");
  // An answer of another query (one in flight when the panel switched) is never shown.
  ASSERT_EQ(panel->SendMessage(25116, reinterpret_cast<WPARAM>("600~900*2"), 0), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"1101", "1264", "1102"}));
  ASSERT_EQ(Answer("10000~15000*2", {}), 1);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kTitleCell), " 自訂價格  股價搜尋( 共 0 檔 )");
}

TEST_F(PriceSearchPanel, TheCustomRangeIsOrderedAndEachTabRegistersItsOwnRangeOnly) {
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Answer("10000~15000*2", {"1102", "1103", "1201"}), 1);
  panel->GetReport().MoveToCommodityIDPosition(Id("1201"), 1);
  SetEdit(*panel, CKorvix_3_6_1_Panel::kFromEdit, "150");
  SetEdit(*panel, CKorvix_3_6_1_Panel::kToEdit, "100");
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_3_6_1_Panel::kSearchButton, 0), 1);
  EXPECT_EQ(EditText(*panel, CKorvix_3_6_1_Panel::kFromEdit), "100");
  EXPECT_EQ(EditText(*panel, CKorvix_3_6_1_Panel::kToEdit), "150");
  // The same query again: one registration, the list emptied until the answer, then row 1.
  EXPECT_EQ(Registered("10000~15000*2"), 1u);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  ASSERT_EQ(Answer("10000~15000*2", {"1102", "1103", "1201"}), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1102"));
  // " 100元 以上 ": 10000..1000000; the custom query is gone.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TAB_CHANGE, 9, 0), 1);
  EXPECT_EQ(Registered("10000~15000*2"), 0u);
  EXPECT_EQ(Registered("10000~1000000*2"), 1u);
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kPriceLabelCell), "");
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TAB_CHANGE, 10, 0), 0) << "no such tab";
  // '/' after the last tab wraps to the first, '<' back again; '+' on type 5 gives 0.
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(panel->GetTabIndex(), 0);
  EXPECT_EQ(Registered("10000~15000*2"), 1u);
  EXPECT_EQ(panel->OnPanelKey(20), 0) << "within 200 ms of the last key";
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(20), 1);
  EXPECT_EQ(panel->GetTabIndex(), 9);
  panel->SendMessage(WM_COMMAND, 20016, 0);
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(14), 1);
  EXPECT_EQ(panel->GetDisplayType(), 0);
}

TEST_F(PriceSearchPanel, FourHundredRowsAtMostAndTheNoticeOnlyOnTheCustomTab) {
  std::vector<std::string> many;
  for (int i = 0; i < 401; ++i) {
    char symbol[8];
    std::snprintf(symbol, sizeof symbol, "8%03d", i);
    session.Add(eMarketTSE, symbol);
    many.push_back(symbol);
  }
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Answer("10000~15000*2", std::vector<std::string>(many.begin(), many.begin() + 400)), 1);
  EXPECT_EQ(panel->GetReport().GetShownList().size(), 400u);
  EXPECT_EQ(panel->GetFadeMessage(), nullptr);
  ASSERT_EQ(Answer("10000~15000*2", many), 1);
  EXPECT_EQ(panel->GetReport().GetShownList().size(), 400u);
  EXPECT_EQ(panel->GetReport().GetShownList().back(), Id("8399"));
  ASSERT_NE(panel->GetFadeMessage(), nullptr);
  EXPECT_EQ(std::string(panel->GetFadeText()), "股票數已超過上限值 400檔 , 請縮小搜尋範圍 , 謝謝! ");
  EXPECT_EQ(panel->GetFadeMilliseconds(), 2500u);
  CKorvixFadeMessageDlg* shown = panel->GetFadeMessage();
  ASSERT_EQ(panel->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0), 1);
  ASSERT_EQ(Answer("0~600*2", many), 1);
  EXPECT_EQ(panel->GetReport().GetShownList().size(), 400u);
  EXPECT_EQ(panel->GetFadeMessage(), shown) << "no new notice on a fixed range";
}

TEST_F(PriceSearchPanel, MarketsSwitchTheRegistrationAndTheIndexAltZStepsWithoutModifiers) {
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCommodityId(), 1u);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, 2, 0), 1);
  EXPECT_EQ(Registered("10000~15000*2"), 0u);
  EXPECT_EQ(Registered("10000~15000*1"), 1u);
  EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 2);
  EXPECT_EQ(panel->GetCommodityId(), 2u);
  EXPECT_EQ(Cell(*panel, CKorvix_3_6_1_Panel::kTitleCell), " 自訂價格  股價搜尋( 查 詢 中 ..)");
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, 5, 0), 0);
  MSG sys{panel->GetSafeHwnd(), WM_SYSCHAR, 'z', 0, 0, {0, 0}};
  for (UINT modifier : {static_cast<UINT>(VK_SHIFT), static_cast<UINT>(VK_CONTROL)}) {
    Platform::SendKeyInput(modifier, true);
    Platform::PumpUntilIdle();
    EXPECT_FALSE(panel->PreTranslateMessage(&sys));
    Platform::SendKeyInput(modifier, false);
    Platform::PumpUntilIdle();
    EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 2);
  }
  EXPECT_TRUE(panel->PreTranslateMessage(&sys));
  EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 3);
  EXPECT_TRUE(panel->PreTranslateMessage(&sys));
  EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 1);
  EXPECT_EQ(Registered("10000~15000*0"), 1u);
  EXPECT_EQ(Registered("10000~15000*2"), 0u);
  // The next price search panel starts on the market chosen last.
  Open(MakePanelId(1, 1, 1));
  EXPECT_EQ(Registered("10000~15000*0"), 0u) << "the registration leaves with the panel";
  panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Registered("10000~15000*0"), 1u);
}

TEST_F(PriceSearchPanel, TheMenuListsTwentyGroupsAndTheTwentiethAddsToGroupNineteen) {
  AddFavouritesGroups(22);
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Answer("10000~15000*2", {"1102", "1103"}), 1);
  auto items = RightClick(*panel, 0);
  ASSERT_GE(items.size(), 5u);
  EXPECT_EQ(items[0].text, "集中市場");
  EXPECT_EQ(items[2].id, 20053u);
  EXPECT_NE(items[2].state & MF_CHECKED, 0u);
  EXPECT_EQ(items[4].text, "加入自選股\t\t\tInsert");
  ASSERT_EQ(items[4].sub.size(), 20u);
  EXPECT_EQ(items[4].sub.back().id, 20049u);
  EXPECT_EQ(items.back().id, 20005u);
  RightClick(*panel, 20049);
  std::vector<uint32_t> members;
  VeskDataLib::GetSimpleSelCommodityList("自選20", members);
  EXPECT_EQ(members, (std::vector<uint32_t>{Id("1102")}));
  EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 3) << "no market changes";
  RightClick(*panel, 20052);
  EXPECT_EQ(CKorvix_3_6_1_Panel::s_SearchMarket, 2);
}

TEST_F(PriceSearchPanel, TheSavedRowComesBackAfterEveryAnswerUntilTheRangeChanges) {
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CVeskSerializableMap saved;
  saved.AddString("CommoditySymbol", "1103");
  panel->LoadPanelState(&saved);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Answer("10000~15000*2", {"1102", "1103", "1201"}), 1);
    EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1103")) << round;
  }
  ASSERT_EQ(panel->SendMessage(WM_KORVIX_TAB_CHANGE, 2, 0), 1);
  ASSERT_EQ(Answer("600~900*2", {"1102", "1103", "1201"}), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1102"));
  // The tab and the custom bounds are the user's.
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(history.QueryInteger("ReportMarketType", 0), 3);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TabIndex", 0, "F3_6_1"), 2);
}

// The bar, the range tabs and the report stand 30 and 20 pixels high over the rest; the report
// offers its default columns; the message cell carries the page of the answer.
TEST_F(PriceSearchPanel, TheControlsStandInTheirRowsTheReportHasItsColumnsAndThePageIsShown) {
  using namespace VeskFieldId;
  CKorvix_3_6_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CRect client;
  panel->GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  ASSERT_GT(h, 50);
  const struct {
    CWnd* child;
    CRect expected;
  } items[] = {{&panel->GetInfoBar(), CRect(0, 0, w, 30)},
               {&panel->GetTabCtrl(), CRect(0, 30, w, 50)},
               {&panel->GetReport(), CRect(0, 50, w, h)}};
  for (const auto& item : items)
    EXPECT_EQ(KorvixTest::PlacedIn(*panel, *item.child), item.expected) << item.child->GetDlgCtrlID();
  const CKorvixQuotaReport& report = panel->GetReport();
  EXPECT_EQ(report.GetFixedColumn(),
            (std::vector<CKorvixQuotaReport::enumFieldType>{Ungrouped::StockName, PriceVolume::TradePrice}));
  const std::vector<CKorvixQuotaReport::enumFieldType> scrolling = {
      PriceVolume::BidPrice, PriceVolume::AskPrice, PriceVolume::TradeVolume, PriceVolume::DiffPrice,
      PriceVolume::TickVolume, PassivatePriceVolume::RefPrice, PassivatePriceVolume::OpenPrice, PriceVolume::HighPrice,
      PriceVolume::LowPrice, PriceVolume::ChangeSign, PassivatePriceVolume::CeilingPrice,
      PassivatePriceVolume::FloorPrice, PriceVolume::AvgVolume, PriceVolume::OscillatePercent, PriceVolume::VolPercent,
      PassivatePriceVolume::PrevVolume, PriceVolume::InnerVolume, PriceVolume::OuterVolume,
      PriceVolume::InnerOuterPercent, PriceVolume::AvgPrice, PriceVolume::DiffPercent, PriceVolume::TradeValue,
      PriceVolume::BidVolume, PriceVolume::AskVolume, OddLot::OLSPostMarketVolume, PriceVolume::TurnOver,
      PriceVolume::TradeTime, Ungrouped::Capital, Ungrouped::StockSymbol, Ungrouped::SectorName};
  EXPECT_EQ(report.GetFloatColumn(), scrolling);
  EXPECT_TRUE(panel->PageIndicatorText().IsEmpty()) << "no pages before the answer";
  ASSERT_EQ(Answer("10000~15000*2", {"1102", "1103"}), 1);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/1頁");
}

class PriceSearchPanelInProgram : public KorvixTest::PeerFrameFixture {};

TEST_F(PriceSearchPanelInProgram, TheQuickCodeListsThePeersStocksInTheRangeAndATradeChangesARow) {
  CKorvix_3_6_1_Panel::s_SearchMarket = 3;
  ASSERT_TRUE(Type("10361"));
  auto* panel = dynamic_cast<CKorvix_3_6_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  // The peer answers with the stocks of both markets whose reference price is 100 to 150.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetResultCount() > 0; }, 60000));
  const std::vector<UINT> shown = panel->GetReport().GetShownList();
  ASSERT_FALSE(shown.empty());
  for (UINT id : shown) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    ASSERT_NE(commodity, nullptr);
    EXPECT_TRUE(commodity->GetType() == 5 || commodity->GetType() == 6) << commodity->GetSymbol();
  }
  // A list set on the peer for the OTC market's query.
  ASSERT_EQ(Control("region-price 10000~15000*1 3101,3102").at(0), "ok");
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, 2, 0), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetResultCount() == 2; }, 60000));
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("3101"), Id("3102")}));
  // 3101 is the first OTC stock (server market 33, system number 1).
  ASSERT_EQ(Control("quote 33 1 12500 7").at(0), "ok");
  EXPECT_TRUE(RepaintShows(panel->GetReport(), "125.00")) << "the row shows the trade";
  CKorvix_3_6_1_Panel::s_SearchMarket = 3;
}

}  // namespace
