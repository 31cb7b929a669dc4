// The first commodity of the chart panels: the volume-price chart, the technical-analysis panel and
// the index technical-analysis panel, from the last commodity, the frame's parameters and the first
// commodity of a sector group; and the index market that Alt+Z steps to.
#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "EMarketType.h"
#include "FirstChartCommodity.h"
#include "KorvixProbePanelFixture.h"
#include "VeskDataHolder.h"

namespace {

using FirstChartCommodity::kNone;

class FirstChartCommodityTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    first = session.Add(eMarketTSE, "1101");
    other = session.Add(eMarketTSE, "2330");
    index = session.Add(eMarketTSEI, "TSEA");
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    ProbePanelFixture::TearDown();
  }
  static void SectorGroupOf(EMarketType market, std::initializer_list<const CVeskCommodity*> members) {
    uint32_t position = 0;
    CVeskCommodityGroup* group =
        CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("01", market, &position, "水泥");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(position, 0u);
    std::vector<uint32_t> ids;
    for (const CVeskCommodity* c : members) ids.push_back(c->GetCommodityID());
    group->AddCommodityIDs(static_cast<uint32_t>(ids.size()), ids.data());
  }
  static void Last(const CVeskCommodity* c) {
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(c->GetCommodityID(), static_cast<unsigned>(c->GetType()));
  }

  CVeskCommodity* first = nullptr;
  CVeskCommodity* other = nullptr;
  CVeskCommodity* index = nullptr;
};

using VolumePriceChartPanelFirstCommodity = FirstChartCommodityTest;

TEST_F(VolumePriceChartPanelFirstCommodity, TheFrameParametersTheLastCommodityAndTheSectorFallback) {
  bool autoDisplay = true;
  // Nothing known and no sector group: nothing to show.
  EXPECT_EQ(FirstChartCommodity::ForVolumePriceChart(nullptr, autoDisplay), kNone);
  EXPECT_FALSE(autoDisplay);

  Last(other);
  EXPECT_EQ(FirstChartCommodity::ForVolumePriceChart(nullptr, autoDisplay), other->GetCommodityID());
  CVeskSerializableMap params;
  params.AddInteger("CommodityID", static_cast<int32_t>(first->GetCommodityID()));
  params.AddInteger("AutoDisplay", 1);
  EXPECT_EQ(FirstChartCommodity::ForVolumePriceChart(&params, autoDisplay), first->GetCommodityID());
  EXPECT_TRUE(autoDisplay);

  // A stale commodity falls back on the first stock of sector group 0.
  SectorGroupOf(eMarketTSE, {first, other});
  params.AddInteger("CommodityID", 0x7FFF0005);
  params.AddInteger("AutoDisplay", 0);
  EXPECT_EQ(FirstChartCommodity::ForVolumePriceChart(&params, autoDisplay), first->GetCommodityID());
  EXPECT_FALSE(autoDisplay);
}

using TAPanelsFirstCommodity = FirstChartCommodityTest;

TEST_F(TAPanelsFirstCommodity, TheTAPanelTakesTheHandedOverCommodityElseTheLastOne) {
  EXPECT_EQ(FirstChartCommodity::ForTAPanel(nullptr), kNone);
  SectorGroupOf(eMarketTSE, {other, first});
  EXPECT_EQ(FirstChartCommodity::ForTAPanel(nullptr), other->GetCommodityID());

  Last(first);
  CVeskSerializableMap withoutCommodity;
  withoutCommodity.AddString("Symbol", "2330");
  EXPECT_EQ(FirstChartCommodity::ForTAPanel(&withoutCommodity), first->GetCommodityID());
  CVeskSerializableMap handedOver;
  handedOver.AddInteger("CommodityID", static_cast<int32_t>(index->GetCommodityID()));
  EXPECT_EQ(FirstChartCommodity::ForTAPanel(&handedOver), index->GetCommodityID());
  // A stale identifier is still handed on: the window shows nothing for it.
  handedOver.AddInteger("CommodityID", 0x7FFF0005);
  EXPECT_EQ(FirstChartCommodity::ForTAPanel(&handedOver), 0x7FFF0005u);
}

TEST_F(TAPanelsFirstCommodity, TheIndexPanelStartsFromTheLastIndexElseTheFirstListedIndex) {
  EXPECT_EQ(FirstChartCommodity::ForIndexTAPanel(), kNone);  // an empty group: nothing
  SectorGroupOf(eMarketTSEI, {index});
  EXPECT_EQ(FirstChartCommodity::ForIndexTAPanel(), index->GetCommodityID());
  CVeskCommodity* otc = session.Add(eMarketOTCI, "OTCA");
  Last(first);  // a stock is no index: the last index stays
  EXPECT_EQ(FirstChartCommodity::ForIndexTAPanel(), index->GetCommodityID());
  Last(otc);
  EXPECT_EQ(FirstChartCommodity::ForIndexTAPanel(), otc->GetCommodityID());
}

TEST(TAPanelsIndexMarkets, AltZStepsThroughTheListedOtcAndTaiwanIndexMarkets) {
  EXPECT_EQ(FirstChartCommodity::NextIndexMarket(eMarketTSEI), eMarketOTCI);
  EXPECT_EQ(FirstChartCommodity::NextIndexMarket(eMarketOTCI), eMarketNTWI);
  EXPECT_EQ(FirstChartCommodity::NextIndexMarket(eMarketNTWI), eMarketTSEI);
  EXPECT_EQ(FirstChartCommodity::NextIndexMarket(eMarketOTCNTWI), eMarketTSEI);
  for (int market : {0, int(eMarketTSE), int(eMarketOTC), int(eMarketFUT), int(eMarketHKI)})
    EXPECT_EQ(FirstChartCommodity::NextIndexMarket(market), 0) << market;
}

}  // namespace
