#include "VeskFutureFormula.h"

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"

namespace VeskFutureFormula {

using namespace VeskFuturesType;

EFutureSpreadType QueryFutureSpreadType(const SFutureSpread& first, const SFutureSpread& second) {
  if (first.nSide == second.nSide) return eFutureSpreadNone;
  const bool secondLater = second.nContractMonth > first.nContractMonth;
  if (first.nSide == OrderType::eSideBuy && second.nSide == OrderType::eSideSell)
    return secondLater ? eFutureSpreadBuySellLater : eFutureSpreadBuySellNear;
  if (first.nSide == OrderType::eSideSell && second.nSide == OrderType::eSideBuy)
    return secondLater ? eFutureSpreadSellBuyLater : eFutureSpreadSellBuyNear;
  return eFutureSpreadNone;
}

namespace {

// A stock future whose underlying, through the futures-to-underlying index, is an index fund is
// margined like an index future.
bool IsMarginedAsStockFuture(const CVeskCommodity* commodity) {
  if (!CommodityHelper::IsStockFuture(commodity)) return false;
  const CString underlying = CommodityHelper::GetUnderlyingSymbol(commodity);
  const char* related = VeskDataLib::GetFutureRelatedUnderlyingSymbol(underlying);
  const CVeskCommodity* fund =
      related ? VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(related)) : nullptr;
  return !(fund && CommodityHelper::IsIndexFundStock(fund));
}

}  // namespace

CString ExcelFutureMargin(OrderType::EInterestType interestType, uint32_t commodityId, LONG quantity, LONG price,
                          LONG priceDot) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return CString("-");
  const int64_t tradeMargin = CommodityHelper::GetTradeMargin(commodity);
  int64_t amount = 0;
  if (IsMarginedAsStockFuture(commodity)) {
    // 64-bit product: margin ratio times quantity times a scaled price passes 2^31 quickly.
    const int64_t product = tradeMargin * quantity * price;
    const double multiplier = CommodityHelper::GetTradeContractMultiplier(commodity) / 10000.0;
    const auto divisor = static_cast<unsigned>(VeskUtility::DotToDivisor(priceDot));
    amount = static_cast<int64_t>(VeskUtility::Round(static_cast<double>(product) * multiplier / divisor, 0));
  } else {
    amount = tradeMargin * quantity;
    if (interestType == OrderType::eInterestDayTrade) amount = (amount / 2000 + (amount % 2000 != 0 ? 1 : 0)) * 1000;
  }
  CString text;
  VeskUtility::CommaFormatA(text, amount, 1);
  return text;
}

}  // namespace VeskFutureFormula
