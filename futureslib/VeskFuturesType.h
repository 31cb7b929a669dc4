// The records shared by the option formulas and the strategies: one option leg with its action
// and prices, the kinds of leg pairs, and the order-side codes the formulas classify. Plain data;
// any thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"

namespace VeskFuturesType {

enum ETacticAction : int32_t {
  eTacticBuyCall = 0,
  eTacticSellCall = 1,
  eTacticBuyPut = 2,
  eTacticSellPut = 3,
  eTacticNone = 4,
};

// One leg. Passed by reference through the exported functions, so the order and widths of the
// fields are part of the interface.
struct SOptionInfo {
  uint32_t nCommodityID;      // the option
  ETacticAction eAction;
  int32_t nTradePrice;        // scaled by the option's dot
  int32_t nUnderlyingPrice;   // scaled by the underlying's dot
  int32_t nReserved1;
  int32_t nReserved2;
};
static_assert(sizeof(SOptionInfo) == 24, "SOptionInfo is six 32-bit words");

// The kind of a single leg or a leg pair ("same expiry" means equal contract texts).
enum EOptionContract : int32_t {
  eOptionSellCall = 0,
  eOptionSellPut = 1,
  eOptionBullCallSpread = 2,    // bought call below the sold call
  eOptionBullPutSpread = 3,     // bought put below the sold put
  eOptionBearCallSpread = 4,    // bought call above the sold call
  eOptionBearPutSpread = 5,     // bought put above the sold put
  eOptionCallTimeSpread = 6,    // bought and sold call, equal strikes, different expiries
  eOptionPutTimeSpread = 7,
  eOptionBuyStraddle = 8,
  eOptionSellStraddle = 9,
  eOptionBuyStrangle = 10,
  eOptionSellStrangle = 11,
  eOptionBuyPutSellCall = 12,   // equal strikes
  eOptionBuyCallSellPut = 13,   // equal strikes
  eOptionOther = 14,
};

// One leg of an order as the pair classification sees it.
struct STacticFieldInfo {
  ETacticAction eAction;
  int32_t nStrikePrice;   // only compared between the two legs
  CString strContract;    // the leg's expiry; different texts are different expiries
};

// One futures leg as the calendar-spread classification sees it.
struct SFutureSpread {
  int32_t nReserved;
  int32_t nContractMonth;  // orders the deliveries; larger is later
  int32_t nSide;           // 'B' buy, 'S' sell
};

enum EFutureSpreadType : int32_t {
  eFutureSpreadNone = 0,          // equal sides, or a side code other than 'B' and 'S'
  eFutureSpreadSellBuyNear = 1,   // first sells, second buys, second not later
  eFutureSpreadBuySellNear = 2,   // first buys, second sells, second not later
  eFutureSpreadSellBuyLater = 3,  // first sells, second buys a later month
  eFutureSpreadBuySellLater = 4,  // first buys, second sells a later month
};

}  // namespace VeskFuturesType

namespace OrderType {

enum EInterestType : int32_t {
  eInterestDayTrade = 'T',  // halves the futures margin
};
enum ESide : int32_t {
  eSideBuy = 'B',
  eSideSell = 'S',
};
enum ECallPut : int32_t {
  eCall = 'C',
  ePut = 'P',
};

}  // namespace OrderType
