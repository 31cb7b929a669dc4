// The Hong Kong, Shanghai and Shenzhen category panels in the program's frame, opened through the
// panel registry over sector groups of those markets in the data library: the group lists, the
// stepping keys and commands, the Hong Kong batch-register groups with the remembered sort, a
// denied market, the frame's "GroupName" and "CommodityID", and the favourites menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixBatchRegisterReport.h"
#include "CKorvixCategoryQuotationPanel.h"
#include "CKorvixMainFrame.h"
#include "CVeskSerializableMap.h"
#include "KorvixCategoryQuotePanels.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixWebInfoPanels.h"
#include "PanelId.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

using KorvixTest::PanelMenuItem;
const auto CategoryPanelReadMenu = KorvixTest::ReadPanelMenu;

using KorvixTest::FindPanelMenuItem;

class CategoryPanelTest : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // Hong Kong main board in the data library's order HM01, HM00, HM02, HM90; one growth-board group.
    AddSector(eMarketHKS, "HM01", "港主一", {"H0001", "H0002"});
    AddSector(eMarketHKS, "HM00", "港主零", {"H0003"});
    AddSector(eMarketHKS, "HM02", "港主二", {"H0004", "H0005", "H0006"});
    AddSector(eMarketHKS, "HM90", "港主九十", {"H0007", "H0008"});
    AddSector(eMarketHKS, "HG01", "港創一", {"H8001"});
    AddSector(eMarketSHS, "SH01", "滬股一", {"S600001", "S600002"});
    AddSector(eMarketSHS, "SH00", "滬股零", {"S600003"});
    AddSector(eMarketSZS, "SZ01", "深股一", {"Z000001"});
    AddSector(eMarketSZS, "SZ02", "深股二", {"Z000002", "Z000003"});
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    VeskDataLib::SetMarketTypeDeny(eMarketHKS, 0);
    frame->GetParamMap()->Clear();
    QuotePanelFixture::TearDown();
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return KorvixTest::RightClickMenu(Shown(), choose); }
  CKorvixCategoryQuotationPanel* OpenCategory(PanelId panel) { return OpenAs<CKorvixCategoryQuotationPanel>(panel); }
  std::vector<UINT> Members(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  static std::vector<std::string> Names(const std::deque<CString>& names) {
    std::vector<std::string> out;
    for (const CString& name : names) out.emplace_back(name.GetString());
    return out;
  }
};

using HKCategoryPanel = CategoryPanelTest;
using SHSZCategoryPanel = CategoryPanelTest;

TEST_F(HKCategoryPanel, TheMainBoardListsItsGroupsWithTheDoubleZeroGroupLastAndStepsAround) {
  auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 4, 1));
  EXPECT_EQ(Names(panel->GetGroupNames()), (std::vector<std::string>{"港主一", "港主二", "港主九十", "港主零"}));
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"H0001", "H0002"}));
  EXPECT_EQ(std::string(panel->GetTitleCellText()), "《主板資訊》 港主一");

  // '>' and '/' forward, '<' back, each wrapping at the ends; the menu's 20028/20029 alike.
  struct Step {
    char key;
    UINT command;
    int position;
    std::string title;
  };
  const Step steps[] = {{'>', 0, 1, "港主二"},   {'<', 0, 0, "港主一"},   {'<', 0, 3, "港主零"},
                        {'>', 0, 0, "港主一"},   {'/', 0, 1, "港主二"},   {0, 20028, 0, "港主一"},
                        {0, 20028, 3, "港主零"}, {0, 20029, 0, "港主一"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title + " " + std::to_string(step.position));
    if (step.key) Char(step.key);
    else RightClick(step.command);
    EXPECT_EQ(panel->GetSectorIndex(), step.position);
    EXPECT_EQ(static_cast<KorvixCategoryPanel<CKorvixHKQuotationPanel>*>(panel)->GetGroupCursor(), step.position);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), "《主板資訊》 " + step.title);
  }
  Char('>');
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"H0004", "H0005", "H0006"}));

  // '\' opens the growth board and back.
  Char('\\');
  auto* growth = OpenCategory(CKorvix_1_4_2_Panel::kPanelId);
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 4, 2));
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(Names(growth->GetGroupNames()), (std::vector<std::string>{"港創一"}));
  Char('\\');
  EXPECT_EQ(ShownPanelId(), MakePanelId(1, 4, 1));
}

TEST_F(HKCategoryPanel, ABatchGroupIsShownUnsortedAndTheRememberedSortComesBackAfterIt) {
  auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  auto& report = static_cast<CKorvixBatchRegisterReport&>(panel->GetReport());
  const auto bid = CKorvixQuotaReport::kBidPriceField;
  report.SortListdata(bid, CKorvixQuotaReport::eSortDescending, CKorvixQuotaReport::kNoField);
  Char('>');  // 港主二: the sort before the switch is remembered and applied again
  EXPECT_FALSE(report.GetEnableBatchRegister());
  EXPECT_EQ(report.GetSortedField(), bid);
  EXPECT_EQ(report.GetSortType(), CKorvixQuotaReport::eSortDescending);

  Char('>');  // 港主九十 ("HM90"): unsorted, batch-registered
  EXPECT_TRUE(report.GetEnableBatchRegister());
  EXPECT_EQ(report.GetSortedField(), CKorvixQuotaReport::kNoField);
  EXPECT_EQ(report.GetShownList(), Members({"H0007", "H0008"}));

  Char('<');  // back to an ordinary group: the sort from before the batch group
  EXPECT_FALSE(report.GetEnableBatchRegister());
  EXPECT_EQ(report.GetSortedField(), bid);
  EXPECT_EQ(report.GetSortType(), CKorvixQuotaReport::eSortDescending);

  // Only the direction changed on the same column: the remembered sort wins at the next switch.
  report.SortListdata(bid, CKorvixQuotaReport::eSortAscending, CKorvixQuotaReport::kNoField);
  Char('<');
  EXPECT_EQ(report.GetSortedField(), bid);
  EXPECT_EQ(report.GetSortType(), CKorvixQuotaReport::eSortDescending);
}

TEST_F(HKCategoryPanel, ADeniedMarketLeavesTheListsEmptyAndIgnoresGroupChanges) {
  VeskDataLib::SetMarketTypeDeny(eMarketHKS, 1);
  auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetGroupNames().empty());
  EXPECT_EQ(panel->GetGroupCount(1), 0);
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換群組\t\t\t/");
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->state & MF_GRAYED);
  Char('>');
  Char('<');
  RightClick(20101);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(panel->GetListKey(), 0);
  EXPECT_EQ(panel->GetGroupIndex(), -1);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  // With no list the panel hands on only its display type.
  CVeskSerializableMap state;
  panel->SavePanelState(&state);
  EXPECT_EQ(state.GetCount(), 1u);
  EXPECT_TRUE(state.IsExist("DisplayType"));
}

// A name not in the list starts on the first group.
TEST_F(HKCategoryPanel, TheFramesGroupNameChoosesTheStartGroupAndTheStateHandsItOn) {
  const struct {
    const char* wanted;
    int position;
    const char* shown;
    std::vector<UINT> members;
  } cases[] = {{"港主九十", 2, "港主九十", Members({"H0007", "H0008"})},
               {"港主五十", 0, "港主一", Members({"H0001", "H0002"})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    Open(CKorvix_1_5_1_Panel::kPanelId);  // the panel is made anew
    frame->GetParamMap()->Clear();
    frame->GetParamMap()->AddString("GroupName", c.wanted);
    auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
    frame->GetParamMap()->Clear();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSectorIndex(), c.position);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), std::string("《主板資訊》 ") + c.shown);
    EXPECT_EQ(panel->GetReport().GetShownList(), c.members);
    CVeskSerializableMap state;
    panel->SavePanelState(&state);
    EXPECT_STREQ(state.QueryString("GroupName"), c.shown);
    EXPECT_FALSE(state.IsExist("CommodityID"));
  }
}

// The market strip of all four follows the listed Taiwan index, whatever their own market.
TEST_F(CategoryPanelTest, EveryCategoryPanelFollowsTheListedIndex) {
  AddMarketIndexes();
  for (PanelId id : {CKorvix_1_4_1_Panel::kPanelId, CKorvix_1_4_2_Panel::kPanelId, CKorvix_1_5_1_Panel::kPanelId,
                     CKorvix_1_6_1_Panel::kPanelId}) {
    SCOPED_TRACE(id);
    auto* panel = OpenCategory(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCommodityId(), Id("^TSE"));
  }
}

TEST_F(HKCategoryPanel, TheFavouritesMenuStopsAtTwentyGroupsAndTheShownGroupStays) {
  AddFavouritesGroups(22);
  auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  Char('>');
  panel->GetReport().MoveToCommodityIDPosition(Id("H0005"), TRUE);
  auto menu = RightClick();
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectFavouritesSubmenu(menu, 20, 20100u));
  ASSERT_NE(FindPanelMenuItem(menu, "基本資料"), nullptr);
  RightClick(20100);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選20"), 1u);
  EXPECT_EQ(panel->GetSectorIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Members({"H0004", "H0005", "H0006"}));
}

TEST_F(CategoryPanelTest, EachKindsBasicDataAndTheHistoryBringBackItsGroupAndRow) {
  const struct {
    PanelId panel;
    const char* listKey;
    int groupIndex;
    const char* row;
    std::vector<UINT> shown;
    PanelId basicData;
  } cases[] = {
      {MakePanelId(1, 4, 1), "HKGroup", 2, "H0005", Members({"H0004", "H0005", "H0006"}), MakePanelId(9, 6, 1)},
      {MakePanelId(1, 5, 1), "SHGroup", 1, "S600003", Members({"S600003"}), MakePanelId(9, 7, 1)},
      {MakePanelId(1, 6, 1), "SZGroup", 1, "Z000003", Members({"Z000002", "Z000003"}), MakePanelId(9, 7, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listKey);
    auto* panel = OpenCategory(c.panel);
    ASSERT_NE(panel, nullptr);
    Char('>');
    panel->GetReport().MoveToCommodityIDPosition(Id(c.row), TRUE);
    CVeskSerializableMap history;
    panel->SaveStateToHistory(&history);
    EXPECT_EQ(history.QueryInteger(c.listKey, 0), 1);
    EXPECT_EQ(history.QueryInteger("GroupIndex", -1), c.groupIndex);
    EXPECT_EQ(history.QueryInteger("SectorIndex", -1), 1);
    EXPECT_STREQ(history.QueryString("CommoditySymbol"), c.row);

    RightClick(20023);
    EXPECT_EQ(ShownPanelId(), c.basicData) << "基本資料";
    // The market's own basic-data page, on the row's commodity.
    auto* basicData = dynamic_cast<KorvixWebInfoPanel*>(Shown());
    ASSERT_NE(basicData, nullptr);
    ASSERT_NE(basicData->GetPanelIdentity(), nullptr);
    EXPECT_EQ(basicData->GetPanelIdentity()->GetPanelId(), c.basicData);
    EXPECT_EQ(basicData->GetPageCommodity(), Id(c.row));
    frame->GoBackPanel();
    Platform::PumpUntilIdle();
    auto* back = dynamic_cast<CKorvixCategoryQuotationPanel*>(Shown());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ShownPanelId(), c.panel);
    EXPECT_EQ(back->GetSectorIndex(), 1);
    EXPECT_EQ(back->GetReport().GetShownList(), c.shown);
    EXPECT_EQ(back->GetReport().GetCurrentCommodityID(), Id(c.row));
    frame->GetParamMap()->Clear();
  }
}

TEST_F(HKCategoryPanel, PlusAndMinusWrapTheDisplayType) {
  auto* panel = OpenCategory(CKorvix_1_4_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  panel->GetSkeleton().SetDisplayType(5);
  Char('+');
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 0);
  Char('-');
  EXPECT_EQ(panel->GetSkeleton().GetDisplayType(), 5);
}

TEST_F(SHSZCategoryPanel, EachListsItsMarketsGroupsInTheDataLibrarysOrder) {
  struct Row {
    PanelId panel;
    std::vector<std::string> names;
    std::vector<UINT> first;
    std::string title;
  };
  const Row rows[] = {
      {MakePanelId(1, 5, 1), {"滬股一", "滬股零"}, Members({"S600001", "S600002"}), "《滬股資訊》 滬股一"},
      {MakePanelId(1, 6, 1), {"深股一", "深股二"}, Members({"Z000001"}), "《深股資訊》 深股一"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    auto* panel = OpenCategory(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownPanelId(), row.panel);
    EXPECT_EQ(Names(panel->GetGroupNames()), row.names);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.first);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), row.title);
    Char('<');
    EXPECT_EQ(panel->GetSectorIndex(), 1);
    // '\' is not theirs: the panel stays.
    Char('\\');
    EXPECT_EQ(ShownPanelId(), row.panel);
  }
}

TEST_F(SHSZCategoryPanel, TheFramesCommodityOfTheKindsMarketIsFocusedAnotherMarketsRefused) {
  frame->GetParamMap()->AddInteger("CommodityID", static_cast<int32_t>(Id("S600002")));
  auto* panel = OpenCategory(MakePanelId(1, 5, 1));
  frame->GetParamMap()->Clear();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("S600002"));

  frame->GetParamMap()->AddInteger("CommodityID", static_cast<int32_t>(Id("Z000001")));
  panel = OpenCategory(MakePanelId(1, 5, 1));
  frame->GetParamMap()->Clear();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetReport().GetCurrentCommodityID(), Id("Z000001"));
  EXPECT_EQ(panel->FocusCommodity(Id("Z000001")), 0);
  EXPECT_EQ(panel->FocusCommodity(Id("H0001")), 0);
  EXPECT_EQ(panel->FocusCommodity(Id("S600001")), 1);
}

}  // namespace
