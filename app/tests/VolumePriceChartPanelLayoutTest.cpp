// Where the volume-price chart panel puts its controls: the placement family of every market type,
// the stock layout of a 1000 x 800 client, the lower info bar without the link-group line, the wider
// CDP column of futures, the index layout without CDP, the display modes' left widths.
#include <gtest/gtest.h>

#include "EMarketType.h"
#include "VolumePriceChartLayout.h"
#include "platform/Geometry.h"

namespace {

TEST(VolumePriceChartPanelLayout, EveryMarketTypeHasItsPlacementFamily) {
  struct Case {
    int family;
    std::initializer_list<int> markets;
  };
  const Case cases[] = {
      {0, {eMarketTSE, eMarketOTC, eMarketTSE_ODD, eMarketOTC_ODD, eMarketHKS, eMarketABULA}},
      {1, {eMarketFUT, eMarketTFO, eMarketTFS, eMarketFUT2, eMarketTFO2, eMarketTFS2, eMarketGFT}},
      {2, {eMarketTSEI, eMarketOTCI, eMarketNTWI, eMarketOTCNTWI, eMarketHKI, eMarketSHI, eMarketSZI}},
      {3, {eMarketINT}},
      {4, {eMarketREG}},
      {5, {eMarketSHS, eMarketSZS}},
      {0, {0, 25, -1, 1000}},
  };
  int covered = 0;
  for (const Case& c : cases)
    for (int market : c.markets) {
      EXPECT_EQ(VolumePriceChartLayout::LayoutKindOfMarket(market), c.family) << "market " << market;
      if (market >= 1 && market <= 24) ++covered;
    }
  EXPECT_EQ(covered, 24);
}

// A row is the font size and six pixels for its cell's lines and inset: 18 for size 12.
TEST(VolumePriceChartPanelLayout, AStockInModeZeroFillsAThousandByEightHundredClient) {
  SVolumePriceChartPlacement p;
  ASSERT_TRUE(VolumePriceChartLayout::Place(0, 1000, 800, 0, 12, false, p));
  EXPECT_EQ(p.info, CRect(0, 0, 500, 66));
  EXPECT_EQ(p.chart, CRect(0, 66, 500, 800));
  EXPECT_EQ(p.detail, CRect(500, 0, 1000, 72));
  EXPECT_EQ(p.cdp, CRect(500, 72, 570, 198));
  EXPECT_EQ(p.fiveLevels, CRect(570, 72, 1000, 198));
  EXPECT_EQ(p.tendency, CRect(500, 198, 1000, 800));

  // Without the link-group line the info bar is 0.85 x 3 rows high.
  ASSERT_TRUE(VolumePriceChartLayout::Place(0, 1000, 800, 0, 12, true, p));
  EXPECT_EQ(p.info, CRect(0, 0, 500, 45));
  EXPECT_EQ(p.chart, CRect(0, 45, 500, 800));
  EXPECT_EQ(VolumePriceChartLayout::InfoRows(true), 3);
  EXPECT_EQ(VolumePriceChartLayout::InfoRows(false), 4);
}

TEST(VolumePriceChartPanelLayout, FuturesWidenTheCdpColumnAndIndicesHaveNone) {
  SVolumePriceChartPlacement futures;
  ASSERT_TRUE(VolumePriceChartLayout::Place(1, 1000, 800, 0, 12, false, futures));
  EXPECT_EQ(futures.cdp, CRect(500, 72, 600, 198));
  EXPECT_EQ(futures.fiveLevels, CRect(600, 72, 1000, 198));
  SVolumePriceChartPlacement shanghai;
  ASSERT_TRUE(VolumePriceChartLayout::Place(5, 1000, 800, 0, 12, false, shanghai));
  EXPECT_EQ(shanghai.cdp, futures.cdp);

  for (int family : {2, 3}) {
    SVolumePriceChartPlacement index;
    ASSERT_TRUE(VolumePriceChartLayout::Place(family, 1000, 800, 0, 12, false, index));
    EXPECT_EQ(index.cdp, CRect(0, 0, 0, 0)) << family;
    EXPECT_EQ(index.fiveLevels, CRect(500, 72, 1000, 90)) << family;
    EXPECT_EQ(index.tendency, CRect(500, 90, 1000, 800)) << family;
  }
  SVolumePriceChartPlacement emerging;
  ASSERT_TRUE(VolumePriceChartLayout::Place(4, 1000, 800, 0, 12, false, emerging));
  EXPECT_EQ(emerging.cdp, CRect(500, 72, 570, 198));

  // An unknown family leaves the rectangles as they were.
  SVolumePriceChartPlacement kept = futures;
  EXPECT_FALSE(VolumePriceChartLayout::Place(6, 1000, 800, 0, 12, false, kept));
  EXPECT_FALSE(VolumePriceChartLayout::Place(-1, 1000, 800, 0, 12, false, kept));
  EXPECT_EQ(kept.cdp, futures.cdp);
}

TEST(VolumePriceChartPanelLayout, DisplayModesDivideTheWidthBeforeMultiplying) {
  EXPECT_EQ(VolumePriceChartLayout::LeftWidth(1000, 0), 500);
  EXPECT_EQ(VolumePriceChartLayout::LeftWidth(1000, 1), 600);
  EXPECT_EQ(VolumePriceChartLayout::LeftWidth(1000, 2), 650);
  EXPECT_EQ(VolumePriceChartLayout::LeftWidth(1019, 2), 650);  // 1019 / 20 = 50, x 13
  EXPECT_EQ(VolumePriceChartLayout::LeftWidth(1009, 7), 500);  // any other mode halves
}

}  // namespace
