// The special stock lists of menu groups 3_4 and 3_5 over a small market in the data library:
// group members find their related group by a part of its symbol, list members scan the listed
// then the OTC market with their rule or take the symbols of related groups, once, at creation;
// all show their menu group's panels as tabs under "《特殊股票》".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSpecialListPanels.h"
#include "KorvixCtrlMessages.h"
#include "PanelId.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

constexpr uint32_t kSpecialListsTestTaiwan = 0x5754;

class SpecialListPanels : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    // The market groups in the data library's order: OTC symbols below the listed ones, so the
    // listed-first order is not the symbols' order.
    MarketGroup(eMarketTSE, "TSE", {"1101", "1102", "1103", "1201", "1210"});
    MarketGroup(eMarketOTC, "OTC", {"1264", "4205", "3105"});
    MarketGroup(eMarketTSE_ODD, "TSE_ODD", {"O1101"});
    ASSERT_NE(session.Add(eMarketREG, "7701"), nullptr);
    MarketGroup(eMarketREG, "REG", {"7701"});
    MarketGroup(eMarketTSEI, "TSEI", {"TSE"});
  }
  void MarketGroup(EMarketType market, const char* symbol, std::initializer_list<const char*> members) {
    CVeskCommodityGroup* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddMarketGroup(market, symbol, symbol);
    ASSERT_NE(group, nullptr);
    for (const char* member : members) group->Add(Id(member));
  }
  void Set(const char* symbol, ECommodityProperty property, LONG value) {
    CVeskCommodity* commodity = CVeskDataHolder::Instance()->GetRepository()->FindCommodity(Id(symbol));
    ASSERT_NE(commodity, nullptr) << symbol;
    commodity->SetProperty(property, value);
  }
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
};

TEST_F(SpecialListPanels, GroupMembersShowTheFirstGroupWhoseSymbolHoldsTheirPartWithTheirBatchRegistration) {
  AddRelatedGroup(3, "晶科概念", "C101", {"1101"});
  AddRelatedGroup(3, "停資甲", "XE009Y", {"1102", "1201"});
  AddRelatedGroup(3, "停資乙", "E009", {"1103"});
  AddRelatedGroup(3, "停券", "E010", {"3105"});
  AddRelatedGroup(3, "僅可買沖", "E028", {"1210"});
  AddRelatedGroup(3, "現股當沖", "E0191", {"1264", "1101"});
  struct Row {
    PanelId panel;
    int group;
    std::vector<UINT> shown;
    bool batch;
    std::string tab;
  };
  const Row rows[] = {
      {CKorvix_3_4_1_Panel::kPanelId, 1, Ids({"1102", "1201"}), false, "停資股票"},
      {CKorvix_3_4_2_Panel::kPanelId, 3, Ids({"3105"}), false, "停券股票"},
      {CKorvix_3_5_3_Panel::kPanelId, 4, Ids({"1210"}), false, "僅可買沖"},
      {CKorvix_3_5_4_Panel::kPanelId, 5, Ids({"1264", "1101"}), true, "現股當沖"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tab);
    auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownPanelId(), row.panel);
    EXPECT_FALSE(panel->HasNoData());
    EXPECT_EQ(panel->GetRelatedGroupIndex(), row.group);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.shown);
    EXPECT_EQ(panel->GetReport().GetEnableBatchRegister() != FALSE, row.batch);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), "《特殊股票》 " + row.tab);
  }
}

TEST_F(SpecialListPanels, AMissingGroupLeavesTheReportEmptyUnderItsTitleAndTabs) {
  AddRelatedGroup(3, "停資", "E009", {"1102"});
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_3_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->HasNoData());
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_EQ(std::string(panel->GetTitleCellText()), "《特殊股票》 僅可買沖");
  // The seven panels of 3_5, this one third.
  const std::deque<CString> titles = {"注意警示股票", "異常推介股票", "僅可買沖", "現股當沖",
                                      "期貨標的",     "選擇權標的",   "權證標的"};
  EXPECT_EQ(panel->GetTabTitles(), titles);
  EXPECT_EQ(panel->GetCurrentTab(), 2);
  EXPECT_EQ(panel->GetTabPanels().front(), CKorvix_3_5_1_Panel::kPanelId);

  // A tab opens its panel in the pane.
  panel->SendMessage(WM_KORVIX_TAB_CHANGE, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_5_1_Panel::kPanelId);
  auto* margin = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_4_1_Panel::kPanelId);
  ASSERT_NE(margin, nullptr);
  EXPECT_EQ(margin->GetTabTitles(), (std::deque<CString>{"停資股票", "停券股票"}));
  margin->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_4_2_Panel::kPanelId);
}

TEST_F(SpecialListPanels, ScannedListsKeepListedBeforeOtcAndOnlyTheRulesStocks) {
  // Warning marks '1' to '7' count, '0' and anything else do not; the odd lot and the emerging
  // board stock carry a mark too and are never scanned.
  Set("4205", eCPTWWarningStatus, '1');
  Set("1210", eCPTWWarningStatus, '7');
  Set("1102", eCPTWWarningStatus, '3');
  Set("1101", eCPTWWarningStatus, '0');
  Set("1103", eCPTWWarningStatus, '8');
  Set("O1101", eCPTWWarningStatus, '2');
  Set("7701", eCPTWWarningStatus, '2');
  Set("TSE", eCPTWWarningStatus, '2');
  // Abnormal recommendation is the extended status 1 only.
  Set("3105", eCPWarningStatusEx, 1);
  Set("1201", eCPWarningStatusEx, 1);
  Set("1101", eCPWarningStatusEx, 2);
  Set("7701", eCPWarningStatusEx, 1);
  // A related option is any identifier but -1.
  Set("1264", eCPRelativeOption, static_cast<LONG>(Id("1103")));
  Set("1103", eCPRelativeOption, 0);
  Set("1102", eCPRelativeOption, -1);
  struct Row {
    PanelId panel;
    std::vector<UINT> shown;
  };
  const Row rows[] = {{CKorvix_3_5_1_Panel::kPanelId, Ids({"1102", "1210", "4205"})},
                      {CKorvix_3_5_2_Panel::kPanelId, Ids({"1201", "3105"})},
                      {CKorvix_3_5_6_Panel::kPanelId, Ids({"1103", "1264"})}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.panel);
    auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasNoData());
    EXPECT_EQ(panel->GetReport().GetShownList(), row.shown);
    EXPECT_EQ(panel->GetReport().GetEnableBatchRegister(), FALSE);
  }

  // The list is built at creation: a later mark shows once the panel is opened again.
  auto* warnings = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_1_Panel::kPanelId);
  ASSERT_NE(warnings, nullptr);
  Set("1101", eCPTWWarningStatus, '4');
  warnings->GetReport().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(warnings->GetReport().GetShownList(), Ids({"1102", "1210", "4205"}));
  OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_2_Panel::kPanelId);
  warnings = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_1_Panel::kPanelId);
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(warnings->GetReport().GetShownList(), Ids({"1101", "1102", "1210", "4205"}));
}

TEST_F(SpecialListPanels, UnderlyingListsAreTheSymbolsOfTheirRelatedGroupsInGroupOrder) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  // Kind 7: stock futures' underlyings; kind 6: warrants' underlyings; a symbol naming nothing is
  // skipped.
  ASSERT_NE(groups->AddRelatedGroup(7, kSpecialListsTestTaiwan, nullptr, "期一", "1210"), nullptr);
  ASSERT_NE(groups->AddRelatedGroup(7, kSpecialListsTestTaiwan, nullptr, "期二", "NOPE"), nullptr);
  ASSERT_NE(groups->AddRelatedGroup(7, kSpecialListsTestTaiwan, nullptr, "期三", "3105"), nullptr);
  ASSERT_NE(groups->AddRelatedGroup(6, kSpecialListsTestTaiwan, nullptr, "權一", "TSE"), nullptr);
  ASSERT_NE(groups->AddRelatedGroup(6, kSpecialListsTestTaiwan, nullptr, "權二", "1102"), nullptr);
  ASSERT_NE(groups->AddRelatedGroup(6, 0x4B48, nullptr, "港權", "1103"), nullptr);

  auto* futures = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_5_Panel::kPanelId);
  ASSERT_NE(futures, nullptr);
  EXPECT_EQ(futures->GetReport().GetShownList(), Ids({"1210", "3105"}));
  EXPECT_EQ(futures->GetCurrentTab(), 4);
  auto* warrants = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_7_Panel::kPanelId);
  ASSERT_NE(warrants, nullptr);
  EXPECT_EQ(warrants->GetReport().GetShownList(), Ids({"TSE", "1102"}));
  EXPECT_EQ(std::string(warrants->GetTitleCellText()), "《特殊股票》 權證標的");
}

TEST_F(SpecialListPanels, AnEmptyMarketGivesAnEmptyList) {
  CVeskDataHolder::Instance()->GetGroupRepository()->GetMarketGroup(eMarketTSE)->ClearCommodityID();
  CVeskDataHolder::Instance()->GetGroupRepository()->GetMarketGroup(eMarketOTC)->ClearCommodityID();
  Set("1102", eCPTWWarningStatus, '3');
  EXPECT_TRUE(KorvixSpecialListPanelFamily::ScanTaiwanMarkets(KorvixSpecialListPanelFamily::ScanRule::kWarning).empty());
  auto* panel = OpenAs<CKorvixSpecialQuotationPanel>(CKorvix_3_5_1_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
}

}  // namespace
