// The tendency-analysis composite in a panel of the program: a probe panel opened in the frame's
// pane through the panel registry shows a listed stock, a warrant, the listed index and a Hong Kong
// stock in turn, and switches tabs as the spot-commodity panel does, answering the tab notice with
// SetCurTabSelect.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CKorvixCompositeTendencyAnalysis.h"
#include "CKorvixMainFrame.h"
#include "CKorvixSectorChartCtrl.h"
#include "CVeskCommodityRepository.h"
#include "CVeskSerializableMap.h"
#include "DataHandlerDouble.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "KorvixCtrlMessages.h"
#include "SnapshotData.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kTendencyProbeComposite = 1;

class KorvixTendencyCompositePanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    warrant = AddListedWarrant("03001P");
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &index));
    index->SetProperty(eCPOpenTime, CDataLibSession::PackedTime(9, 0, 0));
    index->SetProperty(eCPCloseTime, CDataLibSession::PackedTime(13, 30, 0));
    hongKong = session.Add(eMarketHKS, "00005");
    CProbePanel::Prepare({{[] { return std::make_unique<CKorvixCompositeTendencyAnalysis>(); },
                           kTendencyProbeComposite, CPoint(0, 0), CPoint(100, 100)}});
    OpenFrame();
  }
  CKorvixCompositeTendencyAnalysis* Open(CVeskCommodity* first) {
    CVeskSerializableMap params;
    params.AddInteger("CommodityID", static_cast<int>(first->GetCommodityID()));
    if (frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, &params) != 1) return nullptr;
    auto* probe = dynamic_cast<CProbePanel*>(frame->GetPaneView());
    return probe ? probe->DisplayAs<CKorvixCompositeTendencyAnalysis>(kTendencyProbeComposite) : nullptr;
  }
  // A tab picked by the user: the row's notice, answered as the panel answers it.
  static void PickTab(CKorvixCompositeTendencyAnalysis& composite, int index) {
    composite.SendMessage(WM_KORVIX_TAB_CHANGE, static_cast<WPARAM>(index), 0);
    composite.SetCurTabSelect(index);
    Platform::PumpUntilIdle();
  }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* warrant = nullptr;
  CVeskCommodity* index = nullptr;
  CVeskCommodity* hongKong = nullptr;
};

TEST_F(KorvixTendencyCompositePanelTest, TheCompositeFollowsEachCommodityAndTab) {
  CKorvixCompositeTendencyAnalysis* composite = Open(stock);
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->GetTabTotalCount(), VeskConfig::CGlobalSetting::Instance().IsEnableStockAnalysis() ? 14 : 13);
  EXPECT_EQ(composite->GetChild(), nullptr) << "held back until the panel selects its saved tab";
  composite->SetCurTabSelect(0);
  ASSERT_NE(composite->GetChild(), nullptr);
  EXPECT_TRUE(composite->CheckScreenDataCtrl("CKorvixCompositeTimePrice"));
  EXPECT_EQ(composite->GetChild()->GetCommodityID(), stock->GetCommodityID());

  composite->SetCommodityID(warrant->GetCommodityID());
  EXPECT_EQ(composite->GetTabTotalCount(), 10);
  PickTab(*composite, 3);  // "權證*"
  EXPECT_TRUE(composite->CheckScreenDataCtrl("CKorvixMarWarrantData"));

  composite->SetCommodityID(index->GetCommodityID());
  EXPECT_EQ(composite->GetTabTotalCount(), 6);
  EXPECT_EQ(composite->GetTabSelectIndex(), 0) << "an index has no warrant tab";
  PickTab(*composite, 3);  // "大盤"
  auto* market = dynamic_cast<CKorvixSectorChartCtrl*>(composite->GetChild());
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->GetChart().GetTitleText().str(), "^TSEWEI");
  Ticks(index, {{CDataLibSession::PackedTime(9, 0, 10), 1700000},
                {CDataLibSession::PackedTime(9, 6, 10), 1702000},
                {CDataLibSession::PackedTime(9, 12, 10), 1699000}});
  EXPECT_EQ(market->GetChart().GetPrices().size(), 3u) << "the index's ticks reach the chart live";

  composite->SetCommodityID(hongKong->GetCommodityID());
  std::deque<CString> names;
  composite->GetInfoTabItemName(names);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_TRUE(composite->CheckScreenDataCtrl("CKorvixCompositeTimePrice")) << "no market tab: the first one";
  EXPECT_EQ(composite->GetChild()->GetCommodityID(), hongKong->GetCommodityID());
}

}  // namespace
