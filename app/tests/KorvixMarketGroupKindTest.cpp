// The Hong Kong, Shanghai and Shenzhen market group kinds through test-only numbered panels
// opened by the panel registry: the related groups of the kind's market code in the report, the
// commodities each kind accepts by its market group word, choices ignored without a related
// group type, the keys the kinds leave to their panels and the favourites menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CKorvixMarketGroupQuotationPanel.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixNumberedPanel.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kMarketGroupTestType = 3;
constexpr uint32_t kMarketGroupHK = 0x4B48, kMarketGroupSH = 0x4853, kMarketGroupSZ = 0x5A53;

// What a numbered panel of a market group kind does at creation.
template <class Kind>
class MarketGroupTestPanel : public Kind {
 protected:
  void SetUpMarketGroup(uint32_t code, const char* title) {
    this->relatedGroupType = static_cast<int>(kMarketGroupTestType);
    this->marketCode = code;
    this->panelTitle = title;
    std::deque<CString> names;
    const uint32_t count = VeskDataLib::GetRelatedGroupCount(kMarketGroupTestType, code);
    for (uint32_t i = 0; i < count; ++i) names.emplace_back(VeskDataLib::GetRelatedGroupName(kMarketGroupTestType, code, i));
    this->m_groupIndex = 0;
    this->SetGroupNames(names);
    this->UpdateGroupTitle(0);
  }
};

}  // namespace

KORVIX_NUMBERED_PANEL(MarketGroupKindTest_HK_Panel, MarketGroupTestPanel<CKorvixHKSGroupQuotationPanel>,
                      MakePanelId(99, 1, 1), SetUpMarketGroup(kMarketGroupHK, "《港股成分股》"))
KORVIX_NUMBERED_PANEL(MarketGroupKindTest_SH_Panel, MarketGroupTestPanel<CKorvixSHSGroupQuotationPanel>,
                      MakePanelId(99, 1, 2), SetUpMarketGroup(kMarketGroupSH, "《滬股成分股》"))
KORVIX_NUMBERED_PANEL(MarketGroupKindTest_SZ_Panel, MarketGroupTestPanel<CKorvixSZSGroupQuotationPanel>,
                      MakePanelId(99, 1, 3), SetUpMarketGroup(kMarketGroupSZ, "《深股成分股》"))
IMPLEMENT_DYNCREATE(MarketGroupKindTest_HK_Panel, MarketGroupTestPanel<CKorvixHKSGroupQuotationPanel>)
IMPLEMENT_DYNCREATE(MarketGroupKindTest_SH_Panel, MarketGroupTestPanel<CKorvixSHSGroupQuotationPanel>)
IMPLEMENT_DYNCREATE(MarketGroupKindTest_SZ_Panel, MarketGroupTestPanel<CKorvixSZSGroupQuotationPanel>)

namespace {

using KorvixTest::QuotePanelFixture;

class MarketGroupKind : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    for (CVeskCommodity* c : {session.Add(eMarketHKS, "H0101"), session.Add(eMarketHKS, "H0102"),
                              session.Add(eMarketHKI, "HSI"), session.Add(eMarketSHS, "S600101"),
                              session.Add(eMarketSHS, "S600102"), session.Add(eMarketSHS, "S600103"),
                              session.Add(eMarketSHI, "SHIDX"), session.Add(eMarketSZS, "Z000101"),
                              session.Add(eMarketSZI, "SZIDX")})
      ASSERT_NE(c, nullptr);
    AddMarketGroup(kMarketGroupHK, "恒指成分", "HKC1", {"H0101", "H0102"});
    AddMarketGroup(kMarketGroupSH, "上證五十", "SHC1", {"S600101", "S600102"});
    AddMarketGroup(kMarketGroupSH, "上證紅利", "SHC2", {"S600103"});
    AddMarketGroup(kMarketGroupSZ, "深證成指", "SZC1", {"Z000101"});
    PanelRegistry& registry = PanelRegistry::Instance();
    registry.Register(MarketGroupKindTest_HK_Panel::kPanelId, "99_1_1", "港股成分股", RUNTIME_CLASS(MarketGroupKindTest_HK_Panel));
    registry.Register(MarketGroupKindTest_SH_Panel::kPanelId, "99_1_2", "滬股成分股", RUNTIME_CLASS(MarketGroupKindTest_SH_Panel));
    registry.Register(MarketGroupKindTest_SZ_Panel::kPanelId, "99_1_3", "深股成分股", RUNTIME_CLASS(MarketGroupKindTest_SZ_Panel));
  }
  void AddMarketGroup(uint32_t code, const char* name, const char* symbol, std::initializer_list<const char*> members) {
    CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(
        kMarketGroupTestType, code, nullptr, name, symbol);
    ASSERT_NE(group, nullptr) << symbol;
    for (const char* member : members) group->Add(Id(member));
  }
  std::vector<UINT> Members(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  // The items of the favourites submenu of the shown panel's context menu; `choose` is run.
  std::vector<UINT> FavouriteCommands(UINT choose = 0) {
    const std::vector<KorvixTest::PanelMenuItem> menu = KorvixTest::RightClickMenu(Shown(), choose);
    const KorvixTest::PanelMenuItem* favourites = KorvixTest::FindPanelMenuItem(menu, "加入自選股\t\t\tInsert");
    return favourites ? KorvixTest::MenuItemIds(favourites->sub) : std::vector<UINT>{};
  }
};

TEST_F(MarketGroupKind, EachKindListsTheRelatedGroupsOfItsMarketAndAcceptsItsMarketsCommodities) {
  struct Row {
    PanelId panel;
    std::vector<UINT> members;
    std::string title;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
  };
  const Row rows[] = {
      {MarketGroupKindTest_HK_Panel::kPanelId, Members({"H0101", "H0102"}), "《港股成分股》 恒指成分",
       {"H0101", "HSI"}, {"S600101", "Z000101", "2330"}},
      {MarketGroupKindTest_SH_Panel::kPanelId, Members({"S600101", "S600102"}), "《滬股成分股》 上證五十",
       {"S600102", "SHIDX"}, {"H0101", "SZIDX"}},
      {MarketGroupKindTest_SZ_Panel::kPanelId, Members({"Z000101"}), "《深股成分股》 深證成指",
       {"Z000101", "SZIDX"}, {"S600101", "HSI"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.members);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), row.title);
    // The first accepted is a member the report moves to; the index is accepted though not listed.
    for (const char* symbol : row.accepted) EXPECT_EQ(panel->FocusCommodity(Id(symbol)), 1) << symbol;
    panel->FocusCommodity(Id(row.accepted.front()));
    EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id(row.accepted.front()));
    for (const char* symbol : row.refused) EXPECT_EQ(panel->FocusCommodity(Id(symbol)), 0) << symbol;
  }
}

TEST_F(MarketGroupKind, TheComboAndTheMenuChooseAGroupOnlyWithARelatedGroupType) {
  auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(MarketGroupKindTest_SH_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 1);
  EXPECT_EQ(panel->GetSectorIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"S600103"}));
  EXPECT_EQ(std::string(panel->GetTitleCellText()), "《滬股成分股》 上證紅利");
  FavouriteCommands(20101);
  EXPECT_EQ(panel->GetSectorIndex(), 0);
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"S600101", "S600102"}));

  panel->relatedGroupType = 0;
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 1);
  FavouriteCommands(20102);
  EXPECT_EQ(panel->GetSectorIndex(), 0);
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"S600101", "S600102"}));

  // '<', '>' and '/' are the numbered panel's; paging and the display type are the kind's.
  for (int code : {20, 22, 16, 24}) EXPECT_EQ(panel->OnPanelKey(code), 0) << code;
  for (int code : {3, 4, 5, 6, 14, 15}) EXPECT_EQ(panel->OnPanelKey(code), 1) << code;
}

TEST_F(MarketGroupKind, ItsMenuOpensTheOverviewAndTheHistoryBringsBackTheGroupAndRow) {
  auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(MarketGroupKindTest_SH_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 1);
  panel->GetReport().MoveToCommodityIDPosition(Id("S600103"), TRUE);
  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(history.QueryInteger("RelatedGroup", 0), static_cast<int>(kMarketGroupTestType));
  EXPECT_EQ(history.QueryInteger("GroupIndex", -1), 1);
  EXPECT_EQ(history.QueryInteger("SectorIndex", -1), 1);
  EXPECT_STREQ(history.QueryString("CommoditySymbol"), "S600103");

  // The groups' popup ticks the shown one; the kind has no drop-down and calls 20023 "個股速覽".
  const auto menu = KorvixTest::RightClickMenu(Shown(), 0);
  const KorvixTest::PanelMenuItem* groups = KorvixTest::FindPanelMenuItem(menu, "切換群組");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->sub.size(), 2u);
  EXPECT_FALSE(groups->sub[0].state & MF_CHECKED);
  EXPECT_TRUE(groups->sub[1].state & MF_CHECKED);
  EXPECT_NE(KorvixTest::FindPanelMenuItem(menu, "個股速覽"), nullptr);
  EXPECT_EQ(KorvixTest::FindPanelMenuItem(menu, "開啟下拉選單\t\t\tCtrl+/"), nullptr);

  KorvixTest::RightClickMenu(Shown(), 20023);
  EXPECT_EQ(ShownPanelId(), MakePanelId(9, 7, 1));
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  auto* back = dynamic_cast<CKorvixMarketGroupQuotationPanel*>(Shown());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ShownPanelId(), MarketGroupKindTest_SH_Panel::kPanelId);
  EXPECT_EQ(back->GetSectorIndex(), 1);
  EXPECT_EQ(std::string(back->GetTitleCellText()), "《滬股成分股》 上證紅利");
  EXPECT_EQ(back->GetReport().GetShownList(), Members({"S600103"}));
  EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id("S600103"));
  frame->GetParamMap()->Clear();
}

TEST_F(MarketGroupKind, TheFavouritesMenuStopsAtTwentyGroupsAndTheShownGroupStays) {
  AddFavouritesGroups(22);
  auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(MarketGroupKindTest_HK_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->GetReport().MoveToCommodityIDPosition(Id("H0102"), TRUE);
  const std::vector<UINT> ids = FavouriteCommands();
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids.front(), 20081u);
  EXPECT_EQ(ids.back(), 20100u);
  FavouriteCommands(20100);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
  EXPECT_EQ(panel->GetSectorIndex(), 0);
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"H0101", "H0102"}));
}

}  // namespace
