// The quote displays in a panel of the program: a probe panel opened in the frame's pane through
// the panel registry, fed through the market data library as the decoders feed it.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvix5PVData.h"
#include "CKorvixCDPDisplay.h"
#include "CKorvixCompositeDetail.h"
#include "CKorvixMainFrame.h"
#include "CKorvixPriceDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CGlobalSetting.h"
#include "DataHandlerDouble.h"
#include "ElementArrayData.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "SnapshotData.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::CProbePanel;

enum : int { kFiveLevel = 1, kDetail = 2, kPriceTable = 3, kCDP = 4 };

class KorvixQuoteDisplayPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(stock);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    passive.OpenPrice = 10050;
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvix5PVData>(); }, kFiveLevel, CPoint(0, 0), CPoint(50, 60)},
        {[] { return std::make_unique<CKorvixCompositeDetail>(); }, kDetail, CPoint(0, 60), CPoint(50, 100)},
        {[] { return std::make_unique<CKorvixPriceDisplay>(); }, kPriceTable, CPoint(50, 0), CPoint(90, 100)},
        {[] { return std::make_unique<CKorvixCDPDisplay>(); }, kCDP, CPoint(90, 0), CPoint(100, 100)},
    });
    OpenFrame();
  }
  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* stock = nullptr;
};

TEST_F(KorvixQuoteDisplayPanelTest, TheProbePanelShowsTheCommodityOfItsParametersLive) {
  CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbeOn(stock, probe));
  auto* fiveLevel = probe->DisplayAs<CKorvix5PVData>(kFiveLevel);
  auto* detail = probe->DisplayAs<CKorvixCompositeDetail>(kDetail);
  auto* table = probe->DisplayAs<CKorvixPriceDisplay>(kPriceTable);
  ASSERT_TRUE(fiveLevel && detail && table && probe->Display(kCDP));
  // The layout gives each display its share of the pane.
  CRect panel, area;
  probe->GetClientRect(&panel);
  fiveLevel->GetWindowRect(&area);
  EXPECT_EQ(area.Width(), panel.Width() / 2);
  EXPECT_EQ(fiveLevel->GetCommodityID(), stock->GetCommodityID());

  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  auto& best = Data<VeskDataGroup::CBest5AskBidPriceVolumeData>(stock);
  best.BestBidPrice1 = 9990;
  best.BestBidVolume1 = 12;
  best.BestAskPrice1 = 10000;
  best.BestAskVolume1 = 34;
  Arrive(stock, VeskDataGroup::eBest5AskBidPriceVolumeData);
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(stock);
  quote.TradePrice = 10000;
  quote.TickVolume = 5;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  auto& ticks = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(stock);
  ASSERT_TRUE(ticks.ReserveElements(4));
  const LONG prices[3] = {10050, 9990, 10000};
  for (int i = 0; i < 3; ++i) {
    ticks.Element[i] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
    ticks.Element[i].TradePrice = prices[i];
    ticks.Element[i].TickVolume = 10 + i;
  }
  ticks.Size = 3;
  Arrive(stock, VeskDataGroup::eCommonAskBidPriceVolumeData);
  Platform::AdvanceClockAndPump(clock, 300);

  const auto levels = Platform::GetRecording(fiveLevel->GetSafeHwnd());
  ASSERT_NE(levels.FindText("99.90"), nullptr);
  EXPECT_EQ(levels.FindText("99.90")->color, Palette(8));
  EXPECT_NE(levels.FindText("34"), nullptr);
  EXPECT_EQ(fiveLevel->GetTradePriceRow(), 5) << "the ask at the last trade";

  CKorvixF7StockDisplay* box = detail->GetCurrentChild();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->GetRuntimeClass()->m_lpszClassName, "CVeskStockDisplay");
  EXPECT_EQ(box->GetCommodityID(), stock->GetCommodityID());
  EXPECT_NE(Platform::GetRecording(box->GetSafeHwnd()).FindText("100.00"), nullptr);

  EXPECT_EQ(table->GetLevelText(0, 0), "100.50");
  EXPECT_EQ(table->GetLevelText(0, 1), "開");
  EXPECT_EQ(table->GetLevelText(1, 1), "現");

  // Closing the pane's panel ends every subscription of its displays.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  for (auto group : {VeskDataGroup::eBest5AskBidPriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eCommonAskBidPriceVolumeData})
    EXPECT_EQ(handler->GetRegistrationCount(stock->GetCommodityID(), group), 0u) << group;
}

}  // namespace
