// The special stock lists and the component-stock panels in a frame of the program over the
// quote-server peer: opened by quick code, filled from the simulated market's groups and warning
// marks, stepping through the Hong Kong, Shanghai and Shenzhen groups with '>'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "KorvixComponentStockPanels.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSpecialListPanels.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using SpecialListPanelsWithPeer = KorvixTest::PeerFrameFixture;

TEST_F(SpecialListPanelsWithPeer, TheMarginListShowsItsGroupAndATabOpensTheShortSaleList) {
  ASSERT_TRUE(Type("10341"));
  auto* panel = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_4_1_Panel::kPanelId);
  EXPECT_EQ(panel->GetCommodityId(), VeskDataLib::GetMarketIndexCommodityID(5));
  EXPECT_TRUE(VeskDataLib::IsValidCommodityID(panel->GetCommodityId()));
  EXPECT_EQ(panel->GetReport().GetShownList(), Ids({"1109", "1110"}));
  EXPECT_EQ(panel->GetTabTitles(), (std::deque<CString>{"停資股票", "停券股票"}));
  EXPECT_EQ(std::string(panel->GetTitleCellText()), "《特殊股票》 停資股票");
  panel->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_4_2_Panel::kPanelId);
  auto* shortSales = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(shortSales, nullptr);
  EXPECT_EQ(shortSales->GetReport().GetShownList(), Ids({"1110", "1111"}));
}

TEST_F(SpecialListPanelsWithPeer, TheListsOfMarksAndUnderlyingsComeFromThePeersMarket) {
  ASSERT_TRUE(Type("10351"));
  auto* warnings = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_5_1_Panel::kPanelId);
  EXPECT_EQ(warnings->GetReport().GetShownList(), Ids({"1109", "1112", "3108"})) << "listed before OTC";
  struct Row {
    const char* code;
    PanelId panel;
    std::vector<UINT> shown;
    bool batch;
  };
  const Row rows[] = {{"10352", CKorvix_3_5_2_Panel::kPanelId, Ids({"1110"}), false},
                      {"10353", CKorvix_3_5_3_Panel::kPanelId, Ids({"3104", "3105"}), false},
                      {"10354", CKorvix_3_5_4_Panel::kPanelId, Ids({"1111", "1112", "3106"}), true},
                      {"10355", CKorvix_3_5_5_Panel::kPanelId, Ids({"1108", "1107"}), false},
                      {"10357", CKorvix_3_5_7_Panel::kPanelId, Ids({"1107", "3107"}), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    ASSERT_TRUE(Type(row.code));
    auto* panel = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownPanelId(), row.panel);
    EXPECT_EQ(panel->GetReport().GetShownList(), row.shown);
    EXPECT_EQ(panel->GetReport().GetEnableBatchRegister() != FALSE, row.batch);
  }
}

class ComponentStockPanelsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PeerFrameFixture::SetUp());
    EnableRegionalPages();
  }
};

TEST_F(ComponentStockPanelsWithPeer, EachMarketsPanelShowsItsFirstGroupAndTheNextOnTheKey) {
  struct Row {
    const char* code;
    PanelId panel;
    std::vector<const char*> first, second;
    std::string firstTitle, secondTitle;
  };
  const Row rows[] = {
      {"10306", CKorvix_3_3_1_Panel::kPanelId, {"00011", "00012"}, {"00013"}, "《港股成分股》 恒生指數成分",
       "《港股成分股》 國企指數成分"},
      {"10381", CKorvix_3_8_1_Panel::kPanelId, {"600011", "600012"}, {"600013"}, "《滬股成分股》 上證五十",
       "《滬股成分股》 上證紅利"},
      {"10385", CKorvix_3_8_5_Panel::kPanelId, {"000011"}, {"000012"}, "《深股成分股》 深證成指",
       "《深股成分股》 中小板指"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    ASSERT_TRUE(Type(row.code));
    auto* panel = dynamic_cast<CKorvixMarketGroupQuotationPanel*>(Shown());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownPanelId(), row.panel);
    EXPECT_EQ(panel->GetCommodityId(), VeskDataLib::GetMarketIndexCommodityID(5));
    std::vector<UINT> first, second;
    for (const char* symbol : row.first) first.push_back(Id(symbol));
    for (const char* symbol : row.second) second.push_back(Id(symbol));
    ASSERT_NE(first.front(), 0xFFFFFFFFu);
    EXPECT_EQ(panel->GetReport().GetShownList(), first);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), row.firstTitle);
    ASSERT_EQ(panel->OnPanelKey(22), 1);
    EXPECT_EQ(panel->GetReport().GetShownList(), second);
    EXPECT_EQ(std::string(panel->GetTitleCellText()), row.secondTitle);
  }
}

}  // namespace
