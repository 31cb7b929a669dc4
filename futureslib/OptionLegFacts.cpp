#include "OptionLegFacts.h"

#include <limits>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"

namespace VeskFuturesDetail {

SOptionFacts ReadOptionFacts(uint32_t optionId) {
  SOptionFacts facts;
  const CVeskCommodity* option = VeskDataLib::QueryCommodity(optionId);
  if (!option) return facts;
  facts.option = option;
  facts.strike = CommodityHelper::GetStrikePrice(option);
  const LONG strikeDot = CommodityHelper::GetStrikePriceDot(option);
  facts.strikeDivisor = VeskUtility::DotToDivisor(strikeDot);
  facts.strikePoints = VeskUtility::StripDecimal(facts.strike, strikeDot);
  facts.dot = option->GetDot();
  facts.priceDivisor = VeskUtility::DotToDivisor(facts.dot);
  facts.multiplier = CommodityHelper::GetTradeContractMultiplier(option);
  facts.series = CommodityHelper::GetContractSerise(option);
  facts.callPut = CommodityHelper::GetCallPut(option);
  return facts;
}

LONG PremiumPoints(const SOptionFacts& facts, LONG tradePrice) {
  return VeskUtility::StripDecimal(tradePrice, facts.dot);
}

const CVeskCommodity* FindUnderlying(const CVeskCommodity* option) {
  if (!option) return nullptr;
  const CString symbol = CommodityHelper::GetUnderlyingSymbol(option);
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
}

LONG ToFigure(int64_t value) {
  if (value > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (value < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(value);
}

}  // namespace VeskFuturesDetail
