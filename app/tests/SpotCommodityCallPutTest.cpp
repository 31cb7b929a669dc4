// The trend-chart kind's call/put switch: '+' on a call gives its put, on a put nothing; '-' on a
// put gives its call; nothing for a commodity that is no option or whose opposite series is unknown.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "KorvixProbePanelFixture.h"
#include "SpotCallPutSwitch.h"

namespace {

class SpotCommodityPanelCallPut : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // June series: calls carry the month letter F, puts R.
    call = Option("TXO18000F4", 'C');
    put = Option("TXO18000R4", 'P');
    lonelyCall = Option("TXO18100F4", 'C');
    stock = session.Add(eMarketTSE, "2330");
  }
  CVeskCommodity* Option(const char* symbol, char side) {
    CVeskCommodity* option = session.Add(eMarketTFO, symbol);
    option->SetProperty(eCPContractSerise, LONG(202406));
    option->SetProperty(eCPStrikePrice, LONG(1800000));
    option->SetProperty(eCPCallPut, LONG(side));
    return option;
  }

  CVeskCommodity* call = nullptr;
  CVeskCommodity* put = nullptr;
  CVeskCommodity* lonelyCall = nullptr;
  CVeskCommodity* stock = nullptr;
};

TEST_F(SpotCommodityPanelCallPut, EachSideSwitchesOnlyToTheOther) {
  using SpotCallPutSwitch::Target;
  using SpotCallPutSwitch::kNone;
  EXPECT_EQ(Target(call->GetCommodityID(), false), put->GetCommodityID());  // '+' on a call
  EXPECT_EQ(Target(put->GetCommodityID(), false), kNone);                   // '+' on a put
  EXPECT_EQ(Target(put->GetCommodityID(), true), call->GetCommodityID());   // '-' on a put
  EXPECT_EQ(Target(call->GetCommodityID(), true), kNone);
  EXPECT_EQ(Target(lonelyCall->GetCommodityID(), false), kNone);  // its put is not listed
  EXPECT_EQ(Target(stock->GetCommodityID(), false), kNone);
  EXPECT_EQ(Target(stock->GetCommodityID(), true), kNone);
  EXPECT_EQ(Target(kNone, true), kNone);
}

}  // namespace
