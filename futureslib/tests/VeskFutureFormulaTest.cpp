#include "FuturesTestSupport.h"
#include "VeskFutureFormula.h"

using namespace VeskFuturesType;
using namespace VeskFutureFormula;

namespace {

TEST(FutureSpread, KindsBySidesAndMonths) {
  struct SCase {
    int side1;
    LONG month1;
    int side2;
    LONG month2;
    EFutureSpreadType kind;
  };
  const SCase cases[] = {
      {'B', 202612, 'B', 202701, eFutureSpreadNone},         {'S', 202612, 'S', 202701, eFutureSpreadNone},
      {'B', 202612, 'S', 202701, eFutureSpreadBuySellLater}, {'B', 202701, 'S', 202612, eFutureSpreadBuySellNear},
      {'B', 202612, 'S', 202612, eFutureSpreadBuySellNear},  {'S', 202612, 'B', 202701, eFutureSpreadSellBuyLater},
      {'S', 202701, 'B', 202612, eFutureSpreadSellBuyNear},  {'X', 202612, 'B', 202701, eFutureSpreadNone},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(QueryFutureSpreadType({0, c.month1, c.side1}, {0, c.month2, c.side2}), c.kind)
        << static_cast<char>(c.side1) << c.month1 << " " << static_cast<char>(c.side2) << c.month2;
}

class FutureMargin : public FuturesFixture {};

TEST_F(FutureMargin, IndexFuturesHalveForDayTradesRoundedUpToAThousand) {
  const uint32_t id = Repo().QueryCommodityIDBySymbol("TXFL6");
  Repo().FindCommodity(id)->SetProperty(eCPTradeMargin, static_cast<LONG>(83000));
  // 83000 / 2 = 41500, up to the next 1000.
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, id, 1, 0, 0), "42,000");
  EXPECT_STREQ(ExcelFutureMargin(static_cast<OrderType::EInterestType>('N'), id, 1, 0, 0), "83,000");
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, id, 2, 0, 0), "83,000");
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, 0xFFFFFFFFu, 1, 0, 0), "-");
}

TEST_F(FutureMargin, StockFuturesFromTheRatioWithoutOverflow) {
  CVeskCommodity* stock = AddCommodity(eMarketTSE, "2330", 2);
  CVeskCommodity* future = AddCommodity(eMarketFUT, "CDFL6", 2);
  future->SetProperty(eCPStockType, static_cast<LONG>(40));
  future->SetProperty(eCPUnderlyingSymbol, stock->GetSymbol());
  future->SetProperty(eCPTradeMargin, static_cast<LONG>(1350));
  future->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(2000));
  // 100 contracts at 600.00: 13.5% of 100 * 2000 shares * 600 = 16,200,000; the product
  // 1350 * 100 * 60000 alone passes 2^31.
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, future->GetCommodityID(), 100, 60000, 2), "16,200,000");
  // Day trading does not halve a stock future.
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, future->GetCommodityID(), 1, 60000, 2), "162,000");
}

TEST_F(FutureMargin, AFutureOnAnIndexFundIsMarginedLikeAnIndexFuture) {
  CVeskCommodity* fund = AddCommodity(eMarketTSE, "0050", 2);
  fund->SetProperty(eCPStockType, static_cast<LONG>(8));
  CVeskCommodity* future = AddCommodity(eMarketFUT, "NYFL6", 2);
  future->SetProperty(eCPStockType, static_cast<LONG>(40));
  future->SetProperty(eCPUnderlyingSymbol, "0050");
  future->SetProperty(eCPTradeMargin, static_cast<LONG>(50000));
  future->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(10000));
  Groups().AddFutureRelatedUnderlyingSymbol("0050", "0050");
  EXPECT_STREQ(ExcelFutureMargin(OrderType::eInterestDayTrade, future->GetCommodityID(), 1, 15000, 2), "25,000");
  EXPECT_STREQ(ExcelFutureMargin(static_cast<OrderType::EInterestType>('N'), future->GetCommodityID(), 3, 15000, 2),
               "150,000");
}

}  // namespace
