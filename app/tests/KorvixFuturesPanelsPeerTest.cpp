// The futures quote panels in a frame of the program over the quote-server peer: opened by quick
// code, filled from the simulated market's futures groups, following a pushed quote and leading to
// the option and spread panels and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOptionPanel.h"
#include "KorvixAppTestSupport.h"
#include "KorvixFuturesQuotePanels.h"
#include "KorvixInternationalFuturesPanel.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSpreadFuturesPanels.h"
#include "KorvixStockFuturesPanel.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class FuturesPanelsInProgram : public KorvixTest::PeerFrameFixture {
 protected:
  void BeforeDataLibraryStart() override {
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    global.EnableTWF2Panel(TRUE);
    global.EnableGFTPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    global.EnableTWF2Panel(FALSE);
    global.EnableGFTPanel(FALSE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }
  KorvixFuturesQuoteFrame* ShownFutures() const { return dynamic_cast<KorvixFuturesQuoteFrame*>(Shown()); }
  bool Key(int code) {
    const bool taken = Shown()->OnPanelKey(code) != 0;
    Platform::PumpUntilIdle();
    return taken;
  }
};

TEST_F(FuturesPanelsInProgram, IndexFuturesFollowAPushedQuoteAndLeadToOptionsAndSpreads) {
  ASSERT_TRUE(Type("10611"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_1_Panel::kPanelId);
  KorvixFuturesQuoteFrame* panel = ShownFutures();
  ASSERT_NE(panel, nullptr);
  // Group 0 (the major index) is left out; the "13" slot and the near contract before the months;
  // the series-0 month is not listed.
  const std::vector<UINT> expected = Ids({"KAOU", "KAO", "KAOH", "KAOJ", "KBOH", "KBOJ"});
  ASSERT_NE(expected[0], 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetContracts(), expected);
  EXPECT_EQ(dynamic_cast<CKorvixTaimexDetailDisplay&>(panel->GetDetail()).GetSubscribedID(), Id("KAOU"));
  EXPECT_EQ(panel->GetFiveLevels().GetCommodityID(), Id("KAOU"));

  // KAOJ is server market 40, system number 2003.
  ASSERT_EQ(Control("quote 40 2003 1812000 5").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().IsUpdated(Id("KAOJ")) != FALSE; }, 60000));

  // A contract-state change of the current contract shows in the bar (the peer's status 3: paused).
  ASSERT_EQ(Control("contract-state 40 2002 3").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        CString state;
        panel->GetInfoBar().GetStringText(-6, state);
        return state == "[ 暫停 ]";
      },
      60000));

  // Space: the index options, which F6 opens again after another group's key.
  EXPECT_TRUE(Key(2));
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 1));
  KorvixTest::PressThroughFrame(*frame, VK_F1);
  KorvixTest::PressThroughFrame(*frame, VK_F6);
  EXPECT_EQ(ShownPanelId(), MakePanelId(6, 2, 1));
  // The T report of the first product and month; '[' and ']' switch the marked side.
  auto* options = dynamic_cast<CKorvixOptionPanel*>(Shown());
  ASSERT_NE(options, nullptr);
  ASSERT_FALSE(options->GetProductNames().empty());
  ASSERT_FALSE(options->GetMonthNames().empty());
  EXPECT_FALSE(options->GetReport().GetReport().GetRows().empty());
  options->GetReport().SetCallPutMarkMode(CVeskOptionReport::eMarkCall);
  EXPECT_TRUE(Key(23));
  EXPECT_EQ(options->GetReport().GetCallPutMarkMode(), CVeskOptionReport::eMarkPut);
  EXPECT_TRUE(Key(25));
  EXPECT_EQ(options->GetReport().GetCallPutMarkMode(), CVeskOptionReport::eMarkCall);

  // '/' opens the product's spreads, '/' there comes back.
  ASSERT_TRUE(Type("10611"));
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_TRUE(Key(16));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_3_Panel::kPanelId);
  auto* spread = dynamic_cast<KorvixSpreadFuturesPanel*>(Shown());
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->GetContracts(), Ids({"KAO3/4"}));
  EXPECT_TRUE(Key(16));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_1_1_Panel::kPanelId);
}

TEST_F(FuturesPanelsInProgram, StockFuturesShowTheGroupOfATypedUnderlying) {
  ASSERT_TRUE(Type("10612"));
  auto* panel = dynamic_cast<KorvixStockFuturesPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  // Both groups stand for the same underlying; the first lists its contracts, near one first.
  ASSERT_EQ(panel->GetGroups().size(), 2u);
  EXPECT_EQ(panel->GetContracts(), Ids({"CZF", "CZF3", "CZF4"}));
  EXPECT_EQ(panel->GetUnderlying(), CString("1108"));
  EXPECT_TRUE(Key(22));
  EXPECT_EQ(panel->GetCurrentPosition(), 1);
  // "F" and the underlying with Enter: the first group of that underlying again.
  panel->SetInputText(5, "F1108");
  MSG enter{panel->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&enter));
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetCurrentPosition(), 0);
  EXPECT_EQ(panel->GetContracts(), Ids({"CZF", "CZF3", "CZF4"}));
}

TEST_F(FuturesPanelsInProgram, AfterHoursAndInternationalPanelsListTheirMarkets) {
  ASSERT_TRUE(Type("10631"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_3_1_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"KBOH.T2", "KBOJ.T2"}));
  ASSERT_TRUE(Type("10633"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_3_3_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"KBO3/4.T2"}));
  ASSERT_TRUE(Type("10691"));
  EXPECT_EQ(ShownPanelId(), CKorvix_6_9_1_Panel::kPanelId);
  ASSERT_NE(ShownFutures(), nullptr);
  EXPECT_EQ(ShownFutures()->GetContracts(), Ids({"GXF1", "GXF04", "GXF05"}));
}

}  // namespace
