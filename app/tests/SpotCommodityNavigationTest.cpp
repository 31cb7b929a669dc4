// Where the trend-chart kind's navigation goes from the commodity shown, checked by the panel the
// pane shows afterwards and by the panel the futures/options command points at: futures by their
// sector group symbol, the near month, the markets with a panel of their own, odd lots, warrants
// with their side and target position, the underlying's other side from the strip's related-sector
// link, and nothing for an unknown commodity.
#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixCtrlMessages.h"
#include "KorvixVolumePriceChartPanel.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "PanelCommandTable.h"
#include "PanelId.h"
#include "SpotCommodityNavigation.h"
#include "VeskDataHolder.h"

namespace {

using KorvixTest::CProbePanel;

class SpotCommodityPanelNavigation : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t indexSector = 0, stockSector = 0;
    ASSERT_NE(groups->AddSectorGroup("1", eMarketFUT, &indexSector, "臺指期"), nullptr);
    ASSERT_NE(groups->AddSectorGroup("9100", eMarketFUT, &stockSector, "個股期"), nullptr);
    indexFuture = session.Add(eMarketFUT, "TXF202406");
    indexFuture->SetProperty(eCPSector, static_cast<LONG>(indexSector));
    indexFuture->SetProperty(eCPNearUnderlyingSymbol, "TXF202407");
    nextMonth = session.Add(eMarketFUT, "TXF202407");
    nextMonth->SetProperty(eCPSector, static_cast<LONG>(indexSector));
    stockFuture = session.Add(eMarketFUT, "CDF202406");
    stockFuture->SetProperty(eCPSector, static_cast<LONG>(stockSector));
    target = session.Add(eMarketTSE, "2330");
    warrant = AddListedWarrant("03001P");
    warrant->SetProperty(eCPTargetSymbol, "2330");
    ASSERT_NE(groups->AddRelatedGroup(6, 22356, nullptr, "台泥", "1101"), nullptr);
    ASSERT_NE(groups->AddRelatedGroup(6, 22356, nullptr, "台積電", "2330"), nullptr);
    CProbePanel::Prepare({});
    OpenFrame();
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    ProbePanelFixture::TearDown();
  }
  // The probe shown again, as the kind that navigates.
  CKorvixBaseView& Shown() {
    EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, nullptr), 1);
    auto* view = dynamic_cast<CKorvixBaseView*>(frame->GetPaneView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static PanelId FuturesCommandTarget() {
    const PanelRotation* rotation = PanelCommandTable::Instance().GetRotation(32880);
    return rotation ? rotation->current : 0;
  }

  SSpotNavigationState state;
  CVeskCommodity* indexFuture = nullptr;
  CVeskCommodity* nextMonth = nullptr;
  CVeskCommodity* stockFuture = nullptr;
  CVeskCommodity* target = nullptr;
  CVeskCommodity* warrant = nullptr;
};

TEST_F(SpotCommodityPanelNavigation, FuturesGoToTheirQuotesBySectorGroupSymbol) {
  SpotCommodityNavigation::OpenNearFarMonth(Shown(), indexFuture->GetCommodityID(), true, state);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 1, 1));
  EXPECT_STREQ(state.futuresMonth.GetString(), "TXF202407");

  SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), stockFuture->GetCommodityID(), state);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 1, 2));
  EXPECT_EQ(FuturesCommandTarget(), MakePanelId(6, 1, 2));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), stockFuture->GetCommodityID());

  // No far month: the month stays, the quotes still open.
  SpotCommodityNavigation::OpenNearFarMonth(Shown(), indexFuture->GetCommodityID(), false, state);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 1, 1));
  EXPECT_STREQ(state.futuresMonth.GetString(), "TXF202407");
  // A stock has no futures month to go to.
  SpotCommodityNavigation::OpenNearFarMonth(Shown(), target->GetCommodityID(), true, state);
  EXPECT_EQ(frame->GetPanePanel(), CProbePanel::kPanelId);
}

TEST_F(SpotCommodityPanelNavigation, MarketsWithPanelsOfTheirOwn) {
  struct Case {
    EMarketType market;
    const char* symbol;
    PanelId panel;
  };
  const Case cases[] = {
      {eMarketREG, "6651", MakePanelId(1, 3, 1)},     {eMarketSHS, "600000", MakePanelId(1, 5, 1)},
      {eMarketSZS, "000001", MakePanelId(1, 6, 1)},   {eMarketTSE_ODD, "U1101", MakePanelId(1, 1, 99)},
      {eMarketOTC_ODD, "U6488", MakePanelId(1, 2, 99)}, {eMarketTFO2, "TXO18000F4", MakePanelId(6, 4, 1)},
      {eMarketFUT2, "TXF202406A", MakePanelId(6, 3, 1)},
  };
  for (const Case& c : cases) {
    const CVeskCommodity* commodity = session.Add(c.market, c.symbol);
    SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), commodity->GetCommodityID(), state);
    EXPECT_EQ(frame->GetPanePanel(), c.panel) << c.symbol;
  }
  EXPECT_EQ(FuturesCommandTarget(), MakePanelId(6, 3, 1));
  SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), 0x7FFF0005, state);
  EXPECT_EQ(frame->GetPanePanel(), CProbePanel::kPanelId);
}

TEST_F(SpotCommodityPanelNavigation, AListedStockOpensItsSectorsQuotePanel) {
  uint32_t position = 0;
  ASSERT_NE(CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("001", eMarketTSE, &position, "水泥"), nullptr);
  target->SetProperty(eCPSector, static_cast<LONG>(position));
  PanelId sectorPanel = 0;
  ASSERT_TRUE(PanelCommandTable::Instance().FindSectorPanel("001", sectorPanel));
  SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), target->GetCommodityID(), state);
  EXPECT_EQ(frame->GetPanePanel(), sectorPanel);
  const PanelRotation* f1 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(1));
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->current, sectorPanel);
  // A sector without a panel: nothing opens.
  ASSERT_NE(CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("ZZ", eMarketTSE, &position, "無"), nullptr);
  target->SetProperty(eCPSector, static_cast<LONG>(position));
  SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), target->GetCommodityID(), state);
  EXPECT_EQ(frame->GetPanePanel(), CProbePanel::kPanelId);
}

TEST_F(SpotCommodityPanelNavigation, AWarrantOpensItsTargetsWarrantPanelWithItsSide) {
  SpotCommodityNavigation::OpenRelatedQuotePanel(Shown(), warrant->GetCommodityID(), state);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(3, 2, 1));
  EXPECT_EQ(state.warrantKind, 2);
  EXPECT_STREQ(state.warrantSymbol.GetString(), "03001P");
  EXPECT_EQ(state.warrantGroupIndex, 1);

  EXPECT_TRUE(SpotCommodityNavigation::OpenWarrantPanel(Shown(), warrant->GetCommodityID(), 0, state));
  EXPECT_EQ(state.warrantKind, 0);
  // A warrant whose target is unknown, or no warrant: nothing opens.
  warrant->SetProperty(eCPTargetSymbol, "9999");
  EXPECT_FALSE(SpotCommodityNavigation::OpenWarrantPanel(Shown(), warrant->GetCommodityID(), -1, state));
  EXPECT_FALSE(SpotCommodityNavigation::OpenWarrantPanel(Shown(), target->GetCommodityID(), -1, state));
  EXPECT_EQ(frame->GetPanePanel(), CProbePanel::kPanelId);
}

TEST_F(SpotCommodityPanelNavigation, StockFuturesAndOptions) {
  target->SetProperty(eCPRelativeFuture, static_cast<LONG>(stockFuture->GetCommodityID()));
  SpotCommodityNavigation::OpenStockFuturePanel(Shown(), target->GetCommodityID());
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 1, 2));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), stockFuture->GetCommodityID());
  SpotCommodityNavigation::OpenStockOptionPanel(Shown(), target->GetCommodityID());
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 2, 2));
  EXPECT_EQ(FuturesCommandTarget(), MakePanelId(6, 2, 2));
  SpotCommodityNavigation::OpenStockOptionPanel(Shown(), 0x7FFF0005);
  EXPECT_EQ(frame->GetPanePanel(), CProbePanel::kPanelId);
}

// The trend chart's strip links a future to its underlying's options and an option to its month's
// futures (the related-sector link, -10).
TEST_F(SpotCommodityPanelNavigation, TheRelatedSectorLinkGoesToTheUnderlyingsOtherSide) {
  const CVeskCommodity* index = session.Add(eMarketTSE, "IX0001");
  indexFuture->SetProperty(eCPUnderlyingSymbol, "IX0001");
  session.Add(eMarketFUT, "TXF");  // the options' product, an index
  CVeskCommodity* option = session.Add(eMarketTFO, "TXO18000G4");
  option->SetProperty(eCPUnderlyingSymbol, "TXF");
  option->SetProperty(eCPContractDate, "202407");
  const CVeskCommodity* july = session.Add(eMarketFUT, "TXFN");  // July
  CVeskCommodity* orphan = session.Add(eMarketFUT, "ZZF202406");
  orphan->SetProperty(eCPUnderlyingSymbol, "NOSUCH");
  auto clickLink = [&](const CVeskCommodity* shown) -> CKorvix_7_1_1_Panel* {
    CVeskSerializableMap* params = frame->GetParamMap();
    params->Clear();
    params->AddInteger("CommodityID", static_cast<int32_t>(shown->GetCommodityID()));
    EXPECT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_7_1_1_Panel::kPanelId, params), 1);
    auto* chart = dynamic_cast<CKorvix_7_1_1_Panel*>(frame->GetPaneView());
    if (!chart) {
      ADD_FAILURE() << "no trend chart on " << shown->GetSymbol();
      return nullptr;
    }
    EXPECT_EQ(chart->GetShownCommodity(), shown->GetCommodityID());
    chart->GetInfoBar().SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixSpotCommodityInfo::eBtnRelatedSector), 0);
    return dynamic_cast<CKorvix_7_1_1_Panel*>(frame->GetPaneView());
  };

  // An index future: the index options of the regular session.
  EXPECT_EQ(clickLink(indexFuture), nullptr);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 2, 1));
  // An option: the index futures quotes, on its month's future.
  EXPECT_EQ(clickLink(option), nullptr);
  EXPECT_EQ(frame->GetPanePanel(), MakePanelId(6, 1, 1));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastFutureCommodityID(), july->GetCommodityID());
  // A future whose underlying is not known stays.
  EXPECT_NE(clickLink(orphan), nullptr);
  EXPECT_EQ(frame->GetPanePanel(), CKorvix_7_1_1_Panel::kPanelId);

  // What the future's options learn: its underlying.
  SpotCommodityNavigation::OpenUnderlyingQuote(Shown(), indexFuture->GetCommodityID(), state);
  EXPECT_EQ(state.underlying, index->GetCommodityID());
}

}  // namespace
