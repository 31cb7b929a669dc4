// The field types of the account grids' column catalogue that the stock reports fill or draw in
// a way of their own: one list in the base grid's numbering, and one in the extended grid's
// (the order and trade lists), whose extra order-amount, unit-type and cancelled-quantity
// columns shift the numbers.
#pragma once

enum EOTRFieldKind : int {
  kOTRSymbol = 4, kOTRName = 5, kOTROrderType = 6, kOTRSide = 7, kOTRPrice = 8, kOTRAmountS = 9, kOTRQtyS = 10,
  kOTRQtyEx = 11, kOTRTimeS = 12, kOTROrderIdS = 13, kOTROrderQty = 15, kOTROrderId = 16, kOTRTime = 18,
  kOTRCashQty = 22, kOTRMarginQty = 25, kOTRShortQty = 27, kOTRMarginAmount = 29, kOTRShortAmount = 30,
  kOTRKeepRate = 31, kOTRVolume = 32, kOTREarnest = 33, kOTRDealDate = 34, kOTRDueDate = 35, kOTRExecTime = 36,
  kOTRLastPrice = 37, kOTRTradeQty = 38, kOTROrderShares = 39, kOTRDealShares = 40, kOTRTradePrice = 42,
  kOTRValue = 43, kOTRAmount = 46, kOTRSumTradeQty = 47, kOTRUntradeQty = 49, kOTRUntradeQtyS = 50, kOTRUnit = 53,
  kOTRAccount = 60, kOTRFutureQty = 61, kOTRUntradeMark = 73, kOTRMarket = 74, kOTRCurrency = 80,
  kOTRBorrowedQty = 81, kOTRCollateralQty = 82, kOTRTerms = 83, kOTRNote = 88, kOTRLivePrice = 89, kOTRDiff = 90,
  kOTRTermsQV = 93, kOTRCashTwoLine = 95, kOTRMarginDepose = 96, kOTRMarginTwoLine = 97, kOTRShortDepose = 98,
  kOTRShortTwoLine = 99, kOTRCashOpen = 100, kOTRCashNow = 101, kOTRMarginOpen = 102, kOTRMarginNow = 103,
  kOTRShortOpen = 104, kOTRShortNow = 105,
};

enum EOTRExtFieldKind : int {
  kOTRExtStatus = 3, kOTRExtSymbol = 4, kOTRExtName = 5, kOTRExtOrderType = 6, kOTRExtSide = 7, kOTRExtPrice = 8,
  kOTRExtOrderQty = 15, kOTRExtOrderId = 16, kOTRExtDate = 17, kOTRExtTime = 18, kOTRExtVolume = 32,
  kOTRExtExecTime = 36, kOTRExtLastPrice = 37, kOTRExtTradeQty = 38, kOTRExtTradePrice = 42, kOTRExtAmount = 46,
  kOTRExtOrderAmount = 47, kOTRExtUntradeQtyS = 51, kOTRExtSerial = 60, kOTRExtChannel = 79, kOTRExtUnitType = 80,
  kOTRExtCurrency = 81, kOTRExtCancelQty = 84,
};
