// What the volume-price chart panel hands to the next panel: the commodity and its market always,
// the warrant keys for a warrant, the sector symbol of an odd lot, the group name of a Shanghai
// stock, the sector of an emerging stock, the underlying and futures month, and nothing at all for
// a commodity the data library does not know.
#include <gtest/gtest.h>

#include <string>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixProbePanelFixture.h"
#include "VeskDataHolder.h"
#include "VolumePriceChartState.h"

namespace {

class VolumePriceChartPanelState : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    warrant = AddListedWarrant("03001P");
    warrant->SetProperty(eCPTargetSymbol, "2330");
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    uint32_t position = 0;
    ASSERT_NE(groups->AddSectorGroup("24", eMarketTSE, &position, "半導體"), nullptr);
    stock->SetProperty(eCPSector, static_cast<LONG>(position));
    ASSERT_NE(groups->AddSectorGroup("SH06", eMarketSHS, &position, "銀行"), nullptr);
    shanghai = session.Add(eMarketSHS, "600000");
    shanghai->SetProperty(eCPSector, static_cast<LONG>(position));
    oddLot = session.Add(eMarketTSE_ODD, "U2330");
    emerging = session.Add(eMarketREG, "6651");
    emerging->SetProperty(eCPSector, LONG(7));
    future = session.Add(eMarketFUT, "TXF202406");
    future->SetProperty(eCPContractDate, "202406");
    nearMonth = session.Add(eMarketFUT, "TXF202407");
  }
  static std::string Text(const CVeskSerializableMap& map, const char* key) {
    const char* value = map.QueryString(key);
    return value ? value : "<none>";
  }
  SVolumePriceChartHandOver Showing(const CVeskCommodity* c) const {
    SVolumePriceChartHandOver state;
    state.commodity = c->GetCommodityID();
    return state;
  }

  CVeskCommodity* stock = nullptr;
  CVeskCommodity* warrant = nullptr;
  CVeskCommodity* shanghai = nullptr;
  CVeskCommodity* oddLot = nullptr;
  CVeskCommodity* emerging = nullptr;
  CVeskCommodity* future = nullptr;
  CVeskCommodity* nearMonth = nullptr;
};

TEST_F(VolumePriceChartPanelState, AWarrantWritesItsTargetsAndTypeIndexAndBecomesTheLastCommodity) {
  SVolumePriceChartHandOver state = Showing(warrant);
  state.targetSymbol = "2330";
  state.warrantTypeIndex = 2;
  state.autoDisplay = 1;
  CVeskSerializableMap map;
  VolumePriceChartState::Write(map, state);
  EXPECT_EQ(Text(map, "TargetSymbol"), "2330");
  EXPECT_EQ(Text(map, "TargetWarrantSymbol"), "2330");
  EXPECT_EQ(map.QueryInteger("TypeIndex", -1), 2);
  EXPECT_EQ(map.QueryInteger("MarketType", -1), eMarketTSE);
  EXPECT_EQ(static_cast<UINT>(map.QueryInteger("CommodityID", -1)), warrant->GetCommodityID());
  EXPECT_EQ(map.QueryInteger("AutoDisplay", -1), 1);
  EXPECT_EQ(Text(map, "StockUnderlyingSymbol"), "03001P");
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), warrant->GetCommodityID());
  EXPECT_FALSE(map.IsExist("GroupSymbol"));

  // A plain stock writes no warrant keys, unless the warrant chosen in the info bar is one.
  CVeskSerializableMap plain;
  VolumePriceChartState::Write(plain, Showing(stock));
  EXPECT_FALSE(plain.IsExist("TargetSymbol"));
  EXPECT_FALSE(plain.IsExist("TypeIndex"));
  state = Showing(stock);
  state.secondCommodity = warrant->GetCommodityID();
  CVeskSerializableMap chosen;
  VolumePriceChartState::Write(chosen, state);
  EXPECT_TRUE(chosen.IsExist("TypeIndex"));
  EXPECT_EQ(Text(chosen, "TargetWarrantSymbol"), "");  // the stock itself has no target
}

TEST_F(VolumePriceChartPanelState, OddLotsShanghaiAndEmergingStocksWriteTheirGroup) {
  CVeskSerializableMap odd;
  VolumePriceChartState::Write(odd, Showing(oddLot));
  EXPECT_EQ(Text(odd, "GroupSymbol"), "24");
  EXPECT_FALSE(odd.IsExist("SectorIndex"));

  CVeskSerializableMap sh;
  VolumePriceChartState::Write(sh, Showing(shanghai));
  EXPECT_EQ(Text(sh, "GroupName"), "銀行");
  EXPECT_FALSE(sh.IsExist("GroupSymbol"));

  CVeskSerializableMap reg;
  VolumePriceChartState::Write(reg, Showing(emerging));
  EXPECT_EQ(reg.QueryInteger("SectorIndex", -1), 7);
  EXPECT_FALSE(reg.IsExist("GroupName"));
}

TEST_F(VolumePriceChartPanelState, TheUnderlyingAndTheFuturesMonthOverrideTheShownSymbol) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(future->GetCommodityID(), eMarketFUT);
  SVolumePriceChartHandOver state = Showing(future);
  state.underlying = stock->GetCommodityID();
  CVeskSerializableMap map;
  VolumePriceChartState::Write(map, state);
  EXPECT_EQ(Text(map, "StockUnderlyingSymbol"), "2330");
  EXPECT_EQ(Text(map, "StockUnderlyingContractSerise"), "202406");
  EXPECT_EQ(Text(map, "FutureSymbol"), "TXF202406");

  state.futureSymbol = "TXF202407";
  VolumePriceChartState::Write(map, state);
  EXPECT_EQ(Text(map, "FutureSymbol"), "TXF202407");
  state.futureSymbol = "NOSUCH";
  CVeskSerializableMap unknownMonth;
  VolumePriceChartState::Write(unknownMonth, state);
  EXPECT_EQ(Text(unknownMonth, "FutureSymbol"), "TXF202406");
}

TEST_F(VolumePriceChartPanelState, AnUnknownCommodityWritesNothing) {
  SVolumePriceChartHandOver state;
  state.commodity = 0x7FFF0005;
  CVeskSerializableMap map;
  VolumePriceChartState::Write(map, state);
  EXPECT_EQ(map.GetCount(), 0u);
  state.commodity = SVolumePriceChartHandOver::kNone;
  VolumePriceChartState::Write(map, state);
  EXPECT_EQ(map.GetCount(), 0u);
}

}  // namespace
