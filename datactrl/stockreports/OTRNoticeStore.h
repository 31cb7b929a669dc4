// What the notice lists share: one row of a warning account's notice, the one reader of the
// client's notice store (the whole store oldest first, or the newest few), the burst throttle whose
// figures are data, and the one table of side and kind words with each list's rule. UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixOTRBank.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CWnd;

// The colours the notice lists paint with, as the palette has them when the list is made (black
// while there is no palette).
struct SOTRNoticeColours {
  COLORREF background = 0, trade = 0, margin = 0, time = 0, account = 0, kindMark = 0, plain = 0;

  static SOTRNoticeColours FromPalette();
};

// One notice as a list row; the simple lists use the same record.
struct SWarnStockRow {
  CString time;
  CString account;
  CString orderNo;
  CString symbol;
  int productForm = 0;  // 0 stock and sub-brokerage, 1 single-leg futures, 2 spread and options
  double price = 0;
  int quantity = 0;
  int oddShares = 0;           // stock rows of the notice list: below 1,000 shares
  char creditOrPriceType = ' ';  // stock: credit code; futures and options: price-type code
  char side = ' ';
  char otFlag = ' ';  // 'O' order, 'T' trade
  char orderKind = ' ';
  char marketCode = ' ';
  CString marketName;
  CString optProduct;
  CString optMonth;
  double strike = 0;
  char callPut = ' ';
  char marker = ' ';  // 'S' stock, 'F' futures, 'O' options, 'B' sub-brokerage
  char orderCond = ' ';
  char priceType = ' ';
  int kindMarkFlag = 0;
  char unitType = ' ';   // simple lists, stock rows: '2' fractional shares
  char openClose = ' ';  // simple lists, futures and options rows
  char kindLetter = ' ';  // sub-brokerage simple list
};
using SSimpleWSRRow = SWarnStockRow;
using SSimpleSBWSRRow = SWarnStockRow;

// Which list's building and word rules apply.
enum EOTRNoticeRule : int { kOTRNoticeListRule = 0, kOTRSimpleListRule = 1 };

// How a list reads the store.
struct SOTRNoticeRead {
  unsigned itemKinds = 0;  // bit n: store items of kind n are taken (kind 1 is read like kind 3)
  char wantedFlag = 0;     // 'T' or 'O'; 0 takes both
  bool newestFirst = false;
  int limit = 0;  // stop after this many taken items; 0 none
  EOTRNoticeRule rule = kOTRNoticeListRule;
  int first = 0;        // oldest-first reading starts at this item
  bool append = false;  // add to the rows instead of replacing them
};

// Builds rows from the store's items as `how` says; answers the number of rows.
int ReadOTRNoticeStore(const std::vector<CKorvixOTRBank::OD_Item>& items, const SOTRNoticeRead& how,
                       std::vector<SWarnStockRow>& rows);
// One item as a row (false for an item of a kind above 4).
bool BuildOTRNoticeRow(const CKorvixOTRBank::OD_Item& item, EOTRNoticeRule rule, SWarnStockRow& row);

// The side word of a row under a list's rule ("買進", "零賣", "資買", "平賣", "賣", ...).
CString OTRNoticeSideWord(const SWarnStockRow& row, EOTRNoticeRule rule);
// Whether two store items are the same notice (number, kind and arrival time): the store only
// grows between clears, so a list that read up to an item still found there reads on after it.
bool SameOTRNoticeItem(const CKorvixOTRBank::OD_Item& a, const CKorvixOTRBank::OD_Item& b);

// The sub-brokerage kind letter: blank for trades; 'C', 'D', 'M' for kinds '2', '3', '6'.
char OTRNoticeKindLetter(char otFlag, char orderKind);

// The burst rule of a list: notices within `windowMs` of the last handled one wait on timer 110301,
// set to `rearmMs`.
struct SOTRNoticeThrottle {
  uint32_t windowMs;
  unsigned rearmMs;
};
constexpr unsigned kOTRNoticeTimerId = 110301;
constexpr SOTRNoticeThrottle kOTRNoticeListThrottle{100, 200};
constexpr SOTRNoticeThrottle kOTRSimpleListThrottle{50, 100};
constexpr unsigned kOTRSubBrokeragePollMs = 1000;

// The throttle test: false (and nothing changed) inside the window; otherwise the clock becomes
// the last handled one.
bool OTRNoticePasses(uint32_t& lastHandled, uint32_t windowMs);
// A notice under the throttle: rebuild at once (true) or re-arm the timer of `wnd` (false).
bool OTRNoticeArrived(CWnd& wnd, uint32_t& lastHandled, const SOTRNoticeThrottle& throttle);
// The notice kinds the lists act on: 2, 13, 18 and 42 with marker 1.
bool IsOTRWarnNotice(int marker, int kind);
