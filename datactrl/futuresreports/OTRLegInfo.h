// The product texts and the leg records that the combined futures and options reports share: the
// option leg named "%6s %s 月 %9.2f %c" (or left-aligned where a report asks), the futures ID of a
// row by the accounting symbol, and the two-leg information record a panel shows for the selected
// spread or combination. Each report fills the records by its own rule. Any thread (data library
// look-ups on the UI thread).
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// One leg of the selected spread or combination, as its panel shows it.
struct SOTRLegInfo {
  CString strCaption;
  CString strProductName;
  CString strOrderType;
  CString strOrderKind;
  char cSide = ' ';
  char cRecKind = ' ';
  char cOpenClose = ' ';
  int nQty = 0;
  double dStrike = 0;
  CString strPrice;
  COLORREF crPrice = 0;
  uint32_t nCommodityID = 0xFFFFFFFF;
  int nSpareColor = -1;
};

// Both legs emptied: texts, quantity, strike, commodity and spare colour (caption, sides and the
// price colour stay).
void OTRClearLegs(SOTRLegInfo (&legs)[2]);

// The fields an order leg shows alike: its caption ("商品一", "商品二"), side, record kind,
// open/close with the order type it names, and the order-kind letter.
void OTRFillOrderLeg(SOTRLegInfo& info, int leg, char side, char recKind, char openClose, char orderStatus);

// "%6s %s 月 %9.2f %c": product code, the month digits of "YYYYMM", strike, call/put; the code
// left-aligned ("%-6s") when asked.
CString OTROptionLegText(const CString& product, const CString& month, double strike, char callPut, bool leftAligned);
// GetFutureID of the accounting symbol of the product code and the month.
CString OTRQuoteFutureID(const CString& product, const CString& month);
// The commodity of a futures ID: by identifier text, else by symbol.
uint32_t OTRFutureIDCommodity(const CString& futureId);
