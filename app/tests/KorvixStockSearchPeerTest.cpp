// The two-code search in a frame of the program over the quote-server peer: two characters typed
// in any panel open 3_6_2 with the simulated market's listed, OTC and emerging-board stocks whose
// symbol begins with them.
#include <gtest/gtest.h>

#include <string>

#include "CCommandDialog.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixStockSearchPanels.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"

namespace {

using StockSearchPanelsWithPeer = KorvixTest::PeerFrameFixture;

TEST_F(StockSearchPanelsWithPeer, TwoTypedCharactersOpenTheTwoCodeSearchWithThePeersStocks) {
  // The command box's market choice is the user's: Taiwan stocks here.
  VeskDataLib::SetInputMarketType(0);
  ASSERT_TRUE(Type("10341"));
  // What the command box hands its frame when the user ends the text with Enter.
  frame->SendMessage(WM_KORVIX_COMMAND_TEXT, reinterpret_cast<WPARAM>("11"), 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_6_2_Panel::kPanelId);
  auto* panel = dynamic_cast<CKorvix_3_6_2_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetSearchText(), "11");
  // The search runs on the panel's first timer tick.
  EXPECT_TRUE(Platform::PumpUntil([panel] { return !panel->GetReport().GetShownList().empty(); }));
  const std::vector<UINT>& shown = panel->GetReport().GetShownList();
  ASSERT_FALSE(shown.empty());
  bool hasMarginStock = false;
  for (UINT id : shown) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    ASSERT_NE(commodity, nullptr);
    const std::string symbol = commodity->GetSymbol();
    EXPECT_EQ(symbol.substr(0, 2), "11") << symbol;
    EXPECT_TRUE(commodity->GetType() >= 5 && commodity->GetType() <= 7) << symbol;
    hasMarginStock = hasMarginStock || symbol == "1109";
  }
  EXPECT_TRUE(hasMarginStock);
}

}  // namespace
