// The warrant and chip displays in a panel of the program: a probe panel opened in the frame's
// pane through the panel registry, fed through the market data library as the decoders feed it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "CCommodityProperty.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMarData.h"
#include "CKorvixMarWarrantData.h"
#include "CKorvixWarrantDetailDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::CProbePanel;

enum : int { kWarrantPanelDetail = 1, kWarrantPanelTab = 2, kWarrantPanelMargin = 3 };

class KorvixWarrantDisplayPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    target = session.Add(eMarketTSE, "2330");
    warrant = AddListedWarrant("030011");
    warrant->SetProperty(eCPTargetSymbol, "2330");
    warrant->SetProperty(eCPWarrantStrikePrice, LONG(50000));
    warrant->SetProperty(eCPExchangeRatio, LONG(100));
    warrant->SetProperty(eCPWarrantDateLine, LONG(20261231));
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixWarrantDetailDisplay>(); }, kWarrantPanelDetail, CPoint(0, 0),
         CPoint(50, 50)},
        {[] { return std::make_unique<CKorvixMarWarrantData>(); }, kWarrantPanelTab, CPoint(50, 0), CPoint(100, 50)},
        {[] { return std::make_unique<CKorvixMarData>(); }, kWarrantPanelMargin, CPoint(0, 50), CPoint(100, 100)},
    });
    OpenFrame();
  }
  void TradeTarget(int32_t price) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(target);
    record.TradePrice = price;
    record.PriceStatus = 2;
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, target->GetCommodityID(),
                  MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2)));
    Platform::PumpUntilIdle();
  }
  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* target = nullptr;
  CVeskCommodity* warrant = nullptr;
};

TEST_F(KorvixWarrantDisplayPanelTest, TheWarrantTablesFollowTheTargetsTradesInThePanel) {
  CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbeOn(warrant, probe));
  auto* detail = probe->DisplayAs<CKorvixWarrantDetailDisplay>(kWarrantPanelDetail);
  auto* tab = probe->DisplayAs<CKorvixMarWarrantData>(kWarrantPanelTab);
  auto* margin = probe->DisplayAs<CKorvixMarData>(kWarrantPanelMargin);
  ASSERT_TRUE(detail && tab && margin);
  EXPECT_EQ(detail->GetWarrantID(), warrant->GetCommodityID());
  EXPECT_EQ(tab->GetTargetID(), target->GetCommodityID());

  TradeTarget(45000);
  for (CWarrantTermsTable* table : {static_cast<CWarrantTermsTable*>(detail), static_cast<CWarrantTermsTable*>(tab)}) {
    table->RedrawWindow();
    const auto drawn = Platform::GetRecording(table->GetSafeHwnd());
    ASSERT_NE(drawn.FindText("價外 10.00%"), nullptr);
    EXPECT_EQ(drawn.FindText("價外 10.00%")->color, Palette(320));
    EXPECT_NE(drawn.FindText("450.00"), nullptr) << "the target's price";
    EXPECT_NE(drawn.FindText("2026/12/31"), nullptr);
  }

  // The margin page takes the stream's record for its commodity.
  OrderType::SMarData record;
  std::memset(&record, ' ', sizeof record);
  std::memcpy(&record, "030011", 6);
  std::memcpy(reinterpret_cast<char*>(&record) + 579, "   12.50", 8);
  EXPECT_EQ(margin->SendMessage(WM_VESK_MARGIN_DATA_IN, warrant->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 1);
  CString page;
  margin->GetPage().GetTextRange(0, margin->GetPage().GetTextLength(), page);
  EXPECT_NE(page.Find("本益比   12.50"), -1);

  // Closing the pane's panel ends every subscription of its displays.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                     VeskDataGroup::eOptionAnalyticValuationData}) {
    EXPECT_EQ(handler->GetRegistrationCount(warrant->GetCommodityID(), group), 0u) << group;
    EXPECT_EQ(handler->GetRegistrationCount(target->GetCommodityID(), group), 0u) << group;
  }
}

}  // namespace
