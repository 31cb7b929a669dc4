// A new single-contract limit order for the futures host (function "01", market "F", one leg,
// condition "R"), as the tests that send orders through the futures handler fill it.
#pragma once

#include "TradingType.h"

inline TradingType::SFutureOrder FutureLimitOrder(const char* account, const char* side, const char* symbol,
                                                  const char* price, const char* qty, const char* kind = "0") {
  TradingType::SFutureOrder order;
  order.strFUNC = "01";
  order.strOMKT = "F";
  order.strCMBF = "1";
  order.strACNO = account;
  order.strBUYS = side;
  order.strSYMB = symbol;
  order.strOTYP = "L";
  order.strOPRC = price;
  order.strOQTY = qty;
  order.strOKND = kind;
  order.strCOND = "R";
  return order;
}
