// The weighted-index-with-futures panel 4_1_2 in the program's frame over a small market with the
// "FITX" and "FIMTX" contract families: the "切換商品" pop-up (at most 100 contracts, below the
// named commands), removing and restoring the overlay, the scale and colour items, and the state
// maps of a panel switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixIndexFuturesTrendPanel.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

class MarketTrendPanelsIndexFuturesTest : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    VeskConfig::CUserSetting::Instance().SetInt(0, "AvgLine", "F4_1_2");
    // The weighted index under the listed market's index identifier, as the chart finds it.
    CVeskCommodity* index = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, VeskDataLib::GetMarketIndexCommodityID(eMarketTSE), "^TSEWEI",
                                            "^TSEWEI", "^TSEWEI", "", 2, &index));
  }
  // A futures family: its head symbol and contracts in one sector group of the futures market; a
  // contract series of 0 leaves the series unset.
  void AddFamily(const char* head, const std::vector<std::pair<std::string, LONG>>& contracts) {
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    CVeskCommodityGroup* group = groups->AddSectorGroup(head, eMarketFUT, &position, head);
    ASSERT_NE(group, nullptr);
    CVeskCommodity* family = session.Add(eMarketFUT, head);
    family->SetProperty(eCPSector, static_cast<LONG>(position));
    group->Add(family->GetCommodityID());
    for (const auto& [symbol, series] : contracts) {
      CVeskCommodity* contract = session.Add(eMarketFUT, symbol.c_str());
      contract->SetProperty(eCPSector, static_cast<LONG>(position));
      if (series) contract->SetProperty(eCPContractSerise, series);
      group->Add(contract->GetCommodityID());
    }
  }
  CKorvix_4_1_2_Panel* OpenPanel() { return OpenAs<CKorvix_4_1_2_Panel>(CKorvix_4_1_2_Panel::kPanelId); }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return KorvixTest::RightClickMenu(Shown(), choose); }
};

using MarketTrendPanelsIndexFutures = MarketTrendPanelsIndexFuturesTest;

TEST_F(MarketTrendPanelsIndexFutures, TheOverlayIsChosenRemovedAndRestoredFromTheMenu) {
  AddFamily("FITX", {{"FITX1", 202403}, {"FITX2", 202404}, {"FITX9", 0}});
  AddFamily("FIMTX", {{"FIMTX1", 202403}});
  auto* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_4_1_2_Panel::kPanelId));
  CKorvix_4_1_2_Panel::Chart& chart = panel->GetChart();
  EXPECT_EQ(chart.GetDataSourceCount(), 2u) << "the chart starts with \"FITX1\" by itself";
  EXPECT_EQ(chart.GetCurSymbol(), "FITX1");
  // The unset series is left out; every "FITX" contract before every "FIMTX" one.
  ASSERT_EQ(panel->GetOverlayList().size(), 3u);
  EXPECT_EQ(panel->GetOverlayList()[0].name, "FITX1");
  EXPECT_EQ(panel->GetOverlayList()[1].name, "FITX2");
  EXPECT_EQ(panel->GetOverlayList()[2].name, "FIMTX1");
  EXPECT_EQ(panel->GetRestoreTarget(), Id("FITX1"));

  std::vector<PanelMenuItem> items = RightClick(20102);
  ASSERT_NE(FindPanelMenuItem(items, "切換商品"), nullptr);
  const std::vector<PanelMenuItem>& contracts = FindPanelMenuItem(items, "切換商品")->sub;
  ASSERT_EQ(contracts.size(), 3u);
  EXPECT_EQ(contracts[0].id, 20101u);
  EXPECT_TRUE(contracts[0].state & MF_CHECKED);
  EXPECT_FALSE(FindPanelMenuItem(items, "刪除疊圖")->state & MF_GRAYED);
  EXPECT_TRUE(FindPanelMenuItem(items, "恢復疊圖")->state & MF_GRAYED);
  EXPECT_EQ(FindPanelMenuItem(items, "技術分析\t\tAlt+F4")->id, 20990u);
  EXPECT_EQ(items.back().id, 20999u);
  EXPECT_EQ(chart.GetCurSymbol(), "FITX2");
  EXPECT_EQ(panel->GetRestoreTarget(), Id("FITX2"));

  // Removing grays the removal and enables the restore; the check stays on the chosen contract.
  items = RightClick(20201);
  EXPECT_EQ(chart.GetDataSourceCount(), 1u);
  items = RightClick();
  EXPECT_TRUE(FindPanelMenuItem(items, "刪除疊圖")->state & MF_GRAYED);
  EXPECT_FALSE(FindPanelMenuItem(items, "恢復疊圖")->state & MF_GRAYED);
  EXPECT_TRUE(FindPanelMenuItem(items, "切換商品")->sub[1].state & MF_CHECKED);
  EXPECT_FALSE(FindPanelMenuItem(items, "切換商品")->sub[0].state & MF_CHECKED);
  RightClick(20202);
  EXPECT_EQ(chart.GetDataSourceCount(), 2u);
  EXPECT_EQ(chart.GetCurSymbol(), "FITX2");

  // Scale items: the current scale grayed; the limit scale grayed whatever the scale for an index
  // without limit prices (this market's index has none).
  ASSERT_TRUE(chart.IsAssignPrice());
  chart.SetPriceRangeScale(CVeskPriceVolumeChart::eDayRange);
  items = RightClick();
  EXPECT_TRUE(FindPanelMenuItem(items, "頂天立地刻度")->state & MF_GRAYED);
  EXPECT_TRUE(FindPanelMenuItem(items, "漲跌停價刻度")->state & MF_GRAYED);
  chart.SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
  items = RightClick(20302);
  EXPECT_TRUE(FindPanelMenuItem(items, "漲跌停價刻度")->state & MF_GRAYED);
  EXPECT_FALSE(FindPanelMenuItem(items, "頂天立地刻度")->state & MF_GRAYED);
  EXPECT_EQ(chart.GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);

  // Colours and the average line: each twice is as before.
  RightClick(20412);
  EXPECT_TRUE(chart.IsSingleColor());
  items = RightClick(20411);
  EXPECT_TRUE(FindPanelMenuItem(items, "單一顏色")->state & MF_CHECKED);
  EXPECT_FALSE(chart.IsSingleColor());
  RightClick(20414);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_2"), 1);
  items = RightClick(20414);
  EXPECT_TRUE(FindPanelMenuItem(items, "顯示均價線")->state & MF_CHECKED);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_2"), 0);
}

TEST_F(MarketTrendPanelsIndexFutures, AtMostAHundredContractsAreListedBelowTheNamedCommands) {
  std::vector<std::pair<std::string, LONG>> contracts;
  for (int i = 0; i < 101; ++i) {
    char symbol[16];
    std::snprintf(symbol, sizeof symbol, "FITX%03d", i);
    contracts.emplace_back(symbol, 202401 + i);
  }
  AddFamily("FITX", contracts);
  auto* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetOverlayList().size(), 101u);
  ASSERT_EQ(panel->GetChart().GetDataSourceCount(), 1u) << "no \"FITX1\" in this market";
  std::vector<PanelMenuItem> items = RightClick(20200);
  const std::vector<PanelMenuItem>& listed = FindPanelMenuItem(items, "切換商品")->sub;
  ASSERT_EQ(listed.size(), 100u);
  EXPECT_EQ(listed.back().id, 20200u);
  EXPECT_EQ(panel->GetRestoreTarget(), panel->GetOverlayList()[99].commodityId) << "item 100 selects entry 99";
  EXPECT_EQ(panel->GetChart().GetCurSymbol(), "FITX099");
  EXPECT_EQ(panel->GetChart().GetDataSourceCount(), 2u) << "the removal (20201) did not run";
}

TEST_F(MarketTrendPanelsIndexFutures, TheStateMapsCarryTheOverlayAndTheChartsChoices) {
  AddFamily("FITX", {{"FITX1", 202403}, {"FITX2", 202404}});
  AddFamily("FIMTX", {{"FIMTX1", 202403}});
  auto* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CKorvix_4_1_2_Panel::Chart& chart = panel->GetChart();

  // A map with "AppendData" 0 removes the overlay.
  CVeskSerializableMap off;
  off.AddInteger("AppendData", 0);
  panel->LoadPanelState(&off);
  EXPECT_EQ(chart.GetDataSourceCount(), 1u);
  // Without the key, "AppendSymbol" sets the overlay and the restore target.
  CVeskSerializableMap on;
  on.AddString("AppendSymbol", "FIMTX1");
  panel->LoadPanelState(&on);
  EXPECT_EQ(chart.GetCurSymbol(), "FIMTX1");
  EXPECT_EQ(panel->GetRestoreTarget(), Id("FIMTX1"));
  // A symbol that no longer resolves: no target, the overlay unchanged.
  CVeskSerializableMap gone;
  gone.AddString("AppendSymbol", "FITX777");
  panel->LoadPanelState(&gone);
  EXPECT_EQ(panel->GetRestoreTarget(), 0xFFFFFFFFu);
  EXPECT_EQ(chart.GetCurSymbol(), "FIMTX1");
  // No "ScaleType": the current market-index value is applied again.
  const BOOL valueMode = chart.GetMarketIndexValue();
  CVeskSerializableMap none;
  panel->LoadPanelState(&none);
  EXPECT_EQ(chart.GetMarketIndexValue(), valueMode);

  // A panel switch: what the panel saves comes back in a new panel.
  chart.SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
  chart.SetSingleColor(TRUE);
  chart.ShowHighLowPrice(FALSE);
  CVeskSerializableMap saved;
  panel->SaveStateToHistory(&saved);
  EXPECT_EQ(saved.QueryInteger("AppendData", -1), 1);
  EXPECT_STREQ(saved.QueryString("AppendSymbol"), "FIMTX1");
  EXPECT_EQ(saved.QueryInteger("RangeScale", -1), 0);
  EXPECT_EQ(saved.QueryInteger("SingleColor", -1), 1);
  EXPECT_EQ(saved.QueryInteger("IsShowHighLowPrice", -1), 0);
  EXPECT_EQ(saved.QueryString("ScaleType"), nullptr) << "never written";
  Open(MakePanelId(1, 1, 4));
  panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChart().GetCurSymbol(), "FITX1") << "a new panel starts on its own default";
  panel->LoadPanelState(&saved);
  EXPECT_EQ(panel->GetChart().GetCurSymbol(), "FIMTX1");
  EXPECT_EQ(panel->GetChart().GetDisplayRangeScale(), CVeskPriceVolumeChart::eLimitRange);
  EXPECT_TRUE(panel->GetChart().IsSingleColor());
  EXPECT_FALSE(panel->GetChart().IsShowHighLowPrice());

  // The technical-analysis panel gets the index.
  CVeskSerializableMap forTA;
  panel->SavePanelState(&forTA);
  EXPECT_EQ(static_cast<uint32_t>(forTA.QueryInteger("CommodityID", -1)), panel->GetChart().GetCurCommodityID());
}

}  // namespace
