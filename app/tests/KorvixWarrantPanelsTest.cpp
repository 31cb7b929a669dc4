// The warrant quote panels 3_2_1, 3_2_2 and 3_2_3 in the program's frame, opened through the panel
// registry over related groups and certificates made in the data library: the selectors, the type
// filter, the volatility cell, the "W" input, the kind titles, the pending broker, the menus with
// their capped favourites; then 3_2_1 and 3_2_2 over the quote-server peer's market.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixWarrantPanels.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

class WarrantPanels : public KorvixTest::QuotePanelFixture {
 protected:
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    VeskConfig::CGlobalSetting::Instance().SetCBWarrantCommodityIDList({});
    VeskConfig::CGlobalSetting::Instance().SetWarrantBrokerID("", -1);
    frame->GetParamMap()->Clear();
    QuotePanelFixture::TearDown();
  }
  // A warrant (stock type 9) of the listed market.
  uint32_t Warrant(const char* symbol) {
    CVeskCommodity* warrant = session.Add(eMarketTSE, symbol);
    warrant->SetProperty(eCPStockType, 9);
    return warrant->GetCommodityID();
  }
  void AddUnderlyings() {
    for (const char* symbol : {"031001", "03100P", "03002C", "03003B", "032001"}) Warrant(symbol);
    AddRelatedGroup(6, "水泥", "1101", {"031001", "03100P", "03002C", "03003B"});
    AddRelatedGroup(6, "無此標的", "9999", {"032001"});
    AddRelatedGroup(6, "半導體", "2330", {"032001"});
  }
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  template <class T>
  T* OpenWarrants() {
    return OpenAs<T>(T::kPanelId);
  }
  // Another panel in the pane, then back: the panel the pane history gives again.
  template <class T>
  T* BackFromAnotherPanel() {
    Open(MakePanelId(1, 1, 1));
    frame->GoBackPanel();
    Platform::PumpUntilIdle();
    // The report's 1 ms show timer.
    Platform::AdvanceClockAndPump(clock, 20);
    return dynamic_cast<T*>(Shown());
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) {
    return KorvixTest::RightClickMenu(Shown(), choose, 50, 200);
  }
  bool Enter(CKorvixWarrantQuotePanel& panel, const char* typed) {
    panel.SetInputText(static_cast<int>(std::string(typed).size()), typed);
    MSG msg{panel.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    return panel.PreTranslateMessage(&msg) != FALSE;
  }
};

TEST_F(WarrantPanels, WithoutUnderlyingsTheSelectorIsEmptyAndTheGroupMenuGrayed) {
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetItemTexts().empty());
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換群組\t\t\t\t/");
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->sub.empty());
  EXPECT_NE(groups->state & MF_GRAYED, 0u);
}

TEST_F(WarrantPanels, UnderlyingsAreListedTheTypeFiltersAndTheVolatilityCellFollows) {
  AddUnderlyings();
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  // The unknown underlying is left out.
  ASSERT_EQ(panel->GetItemTexts().size(), 2u);
  EXPECT_EQ(panel->GetItemTexts()[0].Find("(1101) "), 0) << panel->GetItemTexts()[0].GetString();
  EXPECT_EQ(panel->GetCurrentIndex(), 0);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"031001", "03100P", "03002C", "03003B"}));
  EXPECT_TRUE(panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId).IsEmpty());
  Platform::AdvanceClockAndPump(clock, 1600);
  EXPECT_EQ(panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId).Find("HV("), 0);
  struct Row {
    int type;
    std::vector<UINT> shown;
  };
  const Row rows[] = {{1, Ids({"031001", "03002C"})}, {2, Ids({"03100P", "03003B"})},
                      {0, Ids({"031001", "03100P", "03002C", "03003B"})}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixWarrantQuotePanel::kTypeId), row.type);
    EXPECT_EQ(panel->GetTypeIndex(), row.type);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.shown);
  }
  // Picking the shown underlying again reloads nothing: the volatility cell keeps its text.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixWarrantQuotePanel::kSelectorId), 0);
  EXPECT_FALSE(panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId).IsEmpty());
  Char('>');
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"032001"}));
  Char('>');
  EXPECT_EQ(panel->GetCurrentIndex(), 0) << "'>' on the last wraps";
  Char('<');
  EXPECT_EQ(panel->GetCurrentIndex(), 1) << "'<' on the first wraps";
}

TEST_F(WarrantPanels, TypingWAndAnUnderlyingSelectsItAndOtherTextsGoOn) {
  AddUnderlyings();
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Enter(*panel, "W2330"));
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"032001"}));
  EXPECT_FALSE(Enter(*panel, "W110")) << "shorter than five characters";
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_FALSE(Enter(*panel, "W9999"));
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
}

TEST_F(WarrantPanels, IndexGroupsAreListedByTheirIndexesEasyCodesAndTheGroupsOwnNames) {
  // The data library knows the indexes by their easy codes, not by the groups' symbols.
  struct Row {
    const char* group;
    const char* easyCode;
    const char* name;
    const char* warrant;
  };
  const Row rows[] = {{"IX0001", ".9001", "發行量加權", "040001"},
                      {"IX0027", ".9023", "電子類指數", "040002"},
                      {"IX0039", ".9028", "金融保險", "040003"}};
  uint32_t serial = 0x7000;
  for (const Row& row : rows) {
    CVeskCommodity* index = nullptr;
    const std::string symbol = std::string("TWI") + row.easyCode;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, eMarketTSEI | (++serial << 16), symbol.c_str(), "指數名",
                                            symbol.c_str(), row.easyCode, 2, &index));
    Warrant(row.warrant);
    AddRelatedGroup(6, row.name, row.group, {row.warrant});
  }
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetItemTexts().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::string(panel->GetItemTexts()[i]), std::string("(") + rows[i].easyCode + ") " + rows[i].name);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"040001"}));
}

TEST_F(WarrantPanels, BackFromAnotherPanelTheUnderlyingTheTypeAndTheCursorWarrantReturn) {
  AddUnderlyings();
  for (const char* symbol : {"032002", "03200P", "032003"}) Warrant(symbol);
  AddRelatedGroup(6, "鋼鐵", "1201", {"032002", "03200P", "032003"});
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetItemTexts().size(), 3u);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixWarrantQuotePanel::kSelectorId), 2);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixWarrantQuotePanel::kTypeId), 1);
  ASSERT_EQ(panel->GetReport().GetShownList(), Ids({"032002", "032003"}));
  panel->GetReport().MoveToCommodityIDPosition(Id("032003"));
  ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("032003"));
  panel = BackFromAnotherPanel<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentIndex(), 2);
  EXPECT_EQ(panel->GetTypeIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"032002", "032003"}));
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("032003"));
}

TEST_F(WarrantPanels, TheCursorWarrantFillsTheInputBoxTravelsWithAnOpenedPanelAndADoubleClickOpensIt) {
  AddUnderlyings();
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  const HWND report = panel->GetReport().GetSafeHwnd();
  panel->GetReport().MoveToCommodityIDPosition(Id("03100P"));
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixWarrantQuotePanel::kReportId, 1), reinterpret_cast<LPARAM>(report));
  EXPECT_EQ(std::string(panel->GetInputText()), "03100P");
  Char('+');
  CVeskSerializableMap params;
  panel->SavePanelState(&params);
  EXPECT_EQ(params.QueryInteger("DisplayType", -1), 1);
  EXPECT_EQ(std::string(params.QueryString("CommoditySymbol")), "03100P");
  EXPECT_EQ(static_cast<uint32_t>(params.QueryInteger("CommodityID", 0)), Id("03100P"));
  // The warrant's own symbol is typed input: it opens the warrant elsewhere.
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixWarrantQuotePanel::kReportId, 0), reinterpret_cast<LPARAM>(report));
  Platform::PumpUntilIdle();
  EXPECT_NE(ShownPanelId(), CKorvix_3_2_1_Panel::kPanelId);
}

TEST_F(WarrantPanels, TheGroupMenuOpensASecondColumnAtThe31stUnderlyingAndFavouritesStopAtTwenty) {
  for (int i = 0; i < 31; ++i) {
    const std::string symbol = "W" + std::to_string(100 + i);
    Warrant(symbol.c_str());
  }
  const char* underlyings[] = {"1101", "1102", "1103", "1201", "1210", "1215", "1216", "2303", "2330", "1409", "1264",
                               "4205", "3105", "5347", "5906"};
  for (int i = 0; i < 31; ++i) {
    const std::string name = "標的" + std::to_string(i);
    const std::string symbol = "W" + std::to_string(100 + i);
    // Underlying symbols repeat: each group is an item of its own.
    AddRelatedGroup(6, name.c_str(), underlyings[i % 15], {symbol.c_str()});
  }
  AddFavouritesGroups(22);
  auto* panel = OpenWarrants<CKorvix_3_2_1_Panel>();
  ASSERT_NE(panel, nullptr);
  const size_t items = panel->GetItemTexts().size();
  ASSERT_EQ(items, 31u);
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換群組\t\t\t\t/");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->sub.size(), items);
  for (size_t i = 0; i < items; ++i)
    EXPECT_EQ((groups->sub[i].state & MF_MENUBARBREAK) != 0, i == 30) << i;
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectFavouritesSubmenu(menu, 20, 20100u));
  panel->GetReport().MoveToCommodityIDPosition(Id("W100"));
  RightClick(20100);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
  EXPECT_EQ(panel->GetCurrentIndex(), 0);
  EXPECT_EQ(panel->GetTypeIndex(), 0);
}

TEST_F(WarrantPanels, CertificateKindsKeepExtendableOnesApartAndTheTitleFollowsEachPick) {
  std::deque<unsigned> certificates;
  for (const char* symbol : {"03002C", "03003B", "03004X", "03005Y"}) certificates.push_back(Warrant(symbol));
  VeskConfig::CGlobalSetting::Instance().SetCBWarrantCommodityIDList(certificates);
  auto* panel = OpenWarrants<CKorvix_3_2_2_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetItemTexts().size(), 5u);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"03002C", "03003B"}));
  EXPECT_EQ(std::string(panel->GetCellText(CKorvixWarrantQuotePanel::kKindTitleId)), "《權證報價 》牛熊證");
  struct Row {
    int kind;
    std::vector<UINT> shown;
    const char* title;
  };
  const Row rows[] = {{1, Ids({"03002C"}), "《權證報價 》牛證"},
                      {2, Ids({"03003B"}), "《權證報價 》熊證"},
                      {3, Ids({"03004X"}), "《權證報價 》可展延牛證"},
                      {4, Ids({"03005Y"}), "《權證報價 》可展延熊證"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, 0, row.kind);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.shown);
    EXPECT_EQ(std::string(panel->GetCellText(CKorvixWarrantQuotePanel::kKindTitleId)), row.title);
  }
  EXPECT_EQ(panel->OnPanelKey(24), 0);
  CVeskSerializableMap stale;
  stale.AddInteger("SectorIndex", 5);
  panel->LoadPanelState(&stale);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"03005Y"})) << "a stale index selects nothing";
}

TEST_F(WarrantPanels, APendingBrokerIsSelectedOnceAndAnUnknownNameShowsTheId) {
  Warrant("031001");
  Warrant("03100P");
  AddRelatedGroup(8, "甲", "9A1", {"031001"});
  AddRelatedGroup(8, "乙", "9B2", {"03100P"});
  VeskConfig::CGlobalSetting::Instance().SetWarrantBrokerID("9B2");
  auto* panel = OpenWarrants<CKorvix_3_2_3_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"03100P"}));
  EXPECT_TRUE(CString(VeskConfig::CGlobalSetting::Instance().GetWarrantBrokerID()).IsEmpty());
  ASSERT_EQ(panel->GetItemTexts().size(), 2u);
  EXPECT_EQ(std::string(panel->GetItemTexts()[0]), "(B9A1) 9A1");
  Open(MakePanelId(1, 1, 1));
  panel = OpenWarrants<CKorvix_3_2_3_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentIndex(), 0) << "without a pending broker: item 0";
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"031001"}));
  // Back through the pane history: the broker it showed.
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(CKorvixWarrantQuotePanel::kSelectorId), 1);
  panel = BackFromAnotherPanel<CKorvix_3_2_3_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"03100P"}));
}

class WarrantPanelsWithPeer : public KorvixTest::PeerFrameFixture {};

TEST_F(WarrantPanelsWithPeer, TheFirstUnderlyingAndTheCertificatesComeFromThePeersMarket) {
  ASSERT_TRUE(Type("10190"));
  auto* panel = dynamic_cast<CKorvix_3_2_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_2_1_Panel::kPanelId);
  ASSERT_FALSE(panel->GetItemTexts().empty());
  EXPECT_EQ(panel->GetItemTexts()[0].Find("(1107) "), 0) << panel->GetItemTexts()[0].GetString();
  std::vector<UINT> warrants;
  for (const char* symbol : {"030000", "030001", "031001", "03100P", "03002C", "03003B"}) warrants.push_back(Id(symbol));
  EXPECT_EQ(panel->GetReport().GetShownList(), warrants);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return panel->GetCellText(CKorvixWarrantQuotePanel::kVolatilityId).Find("HV(") == 0; }, 60000));
  ASSERT_TRUE(Type("10192"));
  auto* certificates = dynamic_cast<CKorvix_3_2_2_Panel*>(Shown());
  ASSERT_NE(certificates, nullptr);
  EXPECT_EQ(certificates->GetReport().GetShownList(), (std::vector<UINT>{Id("03002C"), Id("03003B")}));
}

TEST_F(WarrantPanelsWithPeer, TypingBAndAnIssuerListsItsWarrantsFromTheMarketsIssuerGroups) {
  // The generated market's issuer rows (type 9) are the related groups of kind 8.
  ASSERT_EQ(VeskDataLib::GetRelatedGroupCount(8, 'T' | 'W' << 8), 2u);
  // The issuers are named from the server's broker code table, asked for at the session's start.
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryBrokerNameByBrokerId("9A1") != "9A1"; }, 60000));
  // "B" and the issuer as a panel takes typed input.
  ASSERT_TRUE(Type("10190"));
  ASSERT_NE(Shown(), nullptr);
  CString typed = "B9B2";
  EXPECT_EQ(Shown()->OnInputCommand(&typed), 1);
  Platform::PumpUntilIdle();
  auto* panel = dynamic_cast<CKorvix_3_2_3_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_EQ(panel->GetItemTexts().size(), 2u);
  EXPECT_EQ(std::string(panel->GetItemTexts()[0]), "(B9A1) 甲證");
  EXPECT_EQ(panel->GetCurrentIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("03100P"), Id("03003B"), Id("03005Y")}));
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixWarrantQuotePanel::kSelectorId, 0);
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("031001"), Id("03002C"), Id("03004X")}));
}

}  // namespace
