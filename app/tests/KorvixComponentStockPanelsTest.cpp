// The component-stock panels of Hong Kong, Shanghai and Shenzhen over a small market in the data
// library: each lists its market's related groups of kind 3 under its caption, shows the listed
// index in the strip and steps through the groups with '/', '>' and '<' from its own index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "KorvixComponentStockPanels.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelId.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

class ComponentStockPanels : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    for (const char* symbol : {"H01", "H02", "H03"}) ASSERT_NE(session.Add(eMarketHKS, symbol), nullptr);
    for (int i = 0; i < 12; ++i) ASSERT_NE(session.Add(eMarketSHS, ("S6001" + std::to_string(10 + i)).c_str()), nullptr);
    for (const char* symbol : {"Z01", "Z02"}) ASSERT_NE(session.Add(eMarketSZS, symbol), nullptr);
  }
  // A group of kind 3 of the market with the given members.
  void AddComponentGroup(uint32_t key, const char* name, const std::string& symbol,
                         const std::vector<std::string>& members) {
    CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(
        KorvixComponentStock::kRelatedGroupType, key, nullptr, name, symbol.c_str());
    ASSERT_NE(group, nullptr) << symbol;
    for (const std::string& member : members) group->Add(Id(member.c_str()));
  }
  // Twelve Shanghai groups of one stock each, "滬組00" to "滬組11".
  void AddTwelveShanghaiGroups() {
    for (int i = 0; i < 12; ++i) {
      const std::string name = "滬組" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      AddComponentGroup(KorvixComponentStock::kShanghaiKey, name.c_str(), "SHG" + std::to_string(i),
                        {"S6001" + std::to_string(10 + i)});
    }
  }
  std::vector<UINT> Ids(const std::vector<std::string>& symbols) const {
    std::vector<UINT> ids;
    for (const std::string& symbol : symbols) ids.push_back(Id(symbol.c_str()));
    return ids;
  }
  template <class Panel>
  static std::string Title(Panel* panel) {
    return panel->GetTitleCellText().GetString();
  }
};

TEST_F(ComponentStockPanels, EachPanelListsItsMarketsFirstGroupAndStepsRoundThreeGroups) {
  AddComponentGroup(KorvixComponentStock::kHongKongKey, "恒指成分", "HKC1", {"H01"});
  AddComponentGroup(KorvixComponentStock::kHongKongKey, "國企成分", "HKC2", {"H02"});
  AddComponentGroup(KorvixComponentStock::kHongKongKey, "紅籌成分", "HKC3", {"H03", "H01"});
  AddComponentGroup(KorvixComponentStock::kShanghaiKey, "上證五十", "SHC1", {"S600110"});
  AddComponentGroup(KorvixComponentStock::kShanghaiKey, "上證紅利", "SHC2", {"S600111"});
  AddComponentGroup(KorvixComponentStock::kShanghaiKey, "上證消費", "SHC3", {"S600112"});
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "深證成指", "SZC1", {"Z01"});
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "深證紅利", "SZC2", {"Z02"});
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "中小板指", "SZC3", {"Z02", "Z01"});
  struct Row {
    PanelId panel;
    const char* caption;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> members;
  };
  const Row rows[] = {
      {CKorvix_3_3_1_Panel::kPanelId, "《港股成分股》", {"恒指成分", "國企成分", "紅籌成分"}, {{"H01"}, {"H02"}, {"H03", "H01"}}},
      {CKorvix_3_8_1_Panel::kPanelId, "《滬股成分股》", {"上證五十", "上證紅利", "上證消費"},
       {{"S600110"}, {"S600111"}, {"S600112"}}},
      {CKorvix_3_8_5_Panel::kPanelId, "《深股成分股》", {"深證成指", "深證紅利", "中小板指"}, {{"Z01"}, {"Z02"}, {"Z02", "Z01"}}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownPanelId(), row.panel);
    EXPECT_EQ(panel->relatedGroupType, 3);
    EXPECT_EQ(panel->GetGroupNames().size(), 3u);
    EXPECT_EQ(panel->GetReport().GetShownList(), Ids(row.members[0]));
    EXPECT_EQ(Title(panel), std::string(row.caption) + " " + row.names[0]);
    // '<' from the first is the third, '/' from the third the first, '>' the same as '/'.
    const std::pair<int, int> steps[] = {{20, 2}, {16, 0}, {22, 1}, {22, 2}, {16, 0}, {20, 2}, {20, 1}};
    for (const auto& [code, group] : steps) {
      SCOPED_TRACE(code);
      EXPECT_EQ(panel->OnPanelKey(code), 1);
      EXPECT_EQ(panel->GetGroupIndex(), group);
      EXPECT_EQ(panel->GetSectorIndex(), group);
      EXPECT_EQ(panel->GetInfoBar().GetComboboxCurSelected(CKorvixMarketGroupQuotationPanel::kComboId), group);
      EXPECT_EQ(panel->GetReport().GetShownList(), Ids(row.members[static_cast<size_t>(group)]));
      EXPECT_EQ(Title(panel), std::string(row.caption) + " " + row.names[static_cast<size_t>(group)]);
    }
    // Other keys are the kind's: '\' is nobody's here, paging is the kind's.
    EXPECT_EQ(panel->OnPanelKey(24), 0);
    EXPECT_EQ(panel->OnPanelKey(3), 1);
    EXPECT_EQ(panel->GetGroupIndex(), 1);
  }
}

TEST_F(ComponentStockPanels, TwelveGroupsWrapBothWaysAndTheKeysStepFromThePanelsOwnIndexAfterAComboPick) {
  AddTwelveShanghaiGroups();
  auto* panel = OpenAs<CKorvix_3_8_1_Panel>(CKorvix_3_8_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponentCount(), 12);
  panel->SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, static_cast<WPARAM>(-1), 7);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"S600117"}));
  EXPECT_EQ(panel->GetComponentIndex(), 0) << "a combo pick leaves the panel's own index";
  ASSERT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetGroupIndex(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"S600111"}));
  EXPECT_EQ(Title(panel), "《滬股成分股》 滬組01");

  ASSERT_EQ(panel->OnPanelKey(20), 1);
  ASSERT_EQ(panel->OnPanelKey(20), 1);
  EXPECT_EQ(panel->GetGroupIndex(), 11) << "'<' on group 0 is group 11";
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"S600121"}));
  ASSERT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetGroupIndex(), 0) << "'>' on group 11 is group 0";
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"S600110"}));
}

TEST_F(ComponentStockPanels, AGroupWithoutANameIsSteppedThroughButHasNoComboEntry) {
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "深證成指", "SZC1", {"Z01"});
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "", "SZC2", {"Z02"});
  AddComponentGroup(KorvixComponentStock::kShenzhenKey, "中小板指", "SZC3", {"Z02", "Z01"});
  auto* panel = OpenAs<CKorvix_3_8_5_Panel>(CKorvix_3_8_5_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponentCount(), 3);
  EXPECT_EQ(panel->GetGroupNames(), (std::deque<CString>{"深證成指", "中小板指"}));
  ASSERT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"Z02"}));
  ASSERT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"Z02", "Z01"}));
  ASSERT_EQ(panel->OnPanelKey(22), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"Z01"}));
}

TEST_F(ComponentStockPanels, WithoutGroupsTheGroupKeysChangeNothing) {
  const PanelId panels[] = {CKorvix_3_3_1_Panel::kPanelId, CKorvix_3_8_1_Panel::kPanelId, CKorvix_3_8_5_Panel::kPanelId};
  for (PanelId id : panels) {
    SCOPED_TRACE(id);
    auto* panel = OpenAs<CKorvixMarketGroupQuotationPanel>(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGroupNames().empty());
    EXPECT_TRUE(panel->GetReport().GetShownList().empty());
    for (int code : {20, 22, 16}) {
      EXPECT_EQ(panel->OnPanelKey(code), 1) << code;
      EXPECT_EQ(panel->GetGroupIndex(), 0) << code;
      EXPECT_EQ(panel->GetSectorIndex(), 0) << code;
    }
    EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  }
}

TEST_F(ComponentStockPanels, TheStepRuleOfTheGroupKeys) {
  struct Case {
    int index, count, code, expected;
  };
  const Case cases[] = {{0, 3, 16, 1},  {2, 3, 16, 0},  {2, 3, 22, 0},  {0, 3, 20, 2},  {1, 3, 20, 0},
                        {5, 3, 20, 5},  {0, 0, 20, -1}, {0, 0, 22, -1}, {0, -1, 16, -1}, {0, 1, 22, 0},
                        {0, 1, 20, 0},  {0, 3, 24, KorvixComponentStock::kNotAGroupKey},
                        {0, 3, 3, KorvixComponentStock::kNotAGroupKey}};
  for (const Case& c : cases)
    EXPECT_EQ(KorvixComponentStock::StepGroup(c.index, c.count, c.code), c.expected)
        << c.index << " of " << c.count << ", key " << c.code;
}

}  // namespace
