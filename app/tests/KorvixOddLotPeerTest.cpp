// The intraday odd-lot quote page in a frame of the program over the quote-server peer: with the
// installation's odd-lot switch on, the typed quick code 10140 opens 1_1_99 on the first listed
// sector, whose rows are the odd lots ("U" and the stock's symbol) of that sector's stocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixQuotaReport.h"
#include "CVeskCommodity.h"
#include "KorvixAppTestSupport.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSectorQuotePanels.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"

namespace {

class OddLotPanelInProgramWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    KorvixTest::PeerFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    m_before = VeskConfig::CGlobalSetting::Instance().IsEnableTWODDPanel();
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableTWODDPanel(m_before);
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
  // The switch as "TWODDPanel" in Core.ini's [Features] leaves it, and the frame's quick codes.
  void SwitchOddLots(BOOL on) {
    VeskConfig::CGlobalSetting::Instance().EnableTWODDPanel(on);
    KorvixTest::RetakeQuickCodes(*frame);
  }

 private:
  BOOL m_before = FALSE;
};

TEST_F(OddLotPanelInProgramWithPeer, SwitchedOffTheCodeOpensNothing) {
  SwitchOddLots(FALSE);
  const PanelId before = ShownPanelId();
  EXPECT_FALSE(Type("10140"));
  EXPECT_EQ(ShownPanelId(), before);
}

TEST_F(OddLotPanelInProgramWithPeer, SwitchedOnTheCodeOpensTheListedOddLotsOfTheFirstSector) {
  SwitchOddLots(TRUE);
  ASSERT_TRUE(Type("10140"));
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_99_Panel::kPanelId);
  auto* panel = dynamic_cast<CKorvixQuotationPanelEx*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 8);
  EXPECT_EQ(panel->GetSectorIndex(), 0);
  ASSERT_FALSE(panel->GetSectorNames().empty());

  // The rows: the odd lot of each stock of the first listed sector ("001", 水泥工業 of the
  // terminal's table), in the sector's order.
  EXPECT_EQ(panel->GetSectorCode(), "001");
  std::vector<UINT> expected;
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCountByGroupSymbol("001");
  for (uint32_t i = 0; i < count; ++i) {
    const CVeskCommodity* commodity =
        VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityIDByGroupSymbol("001", i));
    ASSERT_NE(commodity, nullptr);
    const uint32_t odd = Id((std::string("U") + commodity->GetSymbol()).c_str());
    if (odd != 0xFFFFFFFFu) expected.push_back(odd);
  }
  ASSERT_EQ(expected.size(), 2u) << "the simulated market has odd lots of the first sector's stocks";
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel->GetReport().GetShownList().empty(); }, 60000));
  EXPECT_EQ(panel->GetReport().GetShownList(), expected);
  const CVeskCommodity* first = VeskDataLib::QueryCommodity(expected.front());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), eMarketTSE_ODD);
}

}  // namespace
