// The records of the order/trade-report host: orders, trades, positions, customers, accounts and
// notices, as plain copyable values, with the parser that fills each one from its fixed-width
// report line (columns counted after the line's two-character prefix; texts arrive in Big5 and
// are held here in UTF-8). Free of state and threads: the decoder fills them on the UI thread,
// the facade, the day store and the account lists copy them.
#pragma once

#include <cstdint>

#include "platform/CString.h"

namespace KorvixOTRProtocol {

// One numbering of request kinds and result events of the report client (0 to 56): a request of
// a kind is answered by the event of the same number; the gaps are numbers no one uses.
enum OTRDataKind : int {
  OTRKindNone = 0,                      // no request yet
  OTRKindStockOrders = 1,               // stock orders and trades
  OTRKindStockLiveReport = 2,           // one real-time stock order or trade (as a request: warning accounts)
  OTRKindStockWarnRegister = 3,         // register a stock warning account
  OTRKindStockWarnDelete = 4,           // delete a stock warning account
  OTRKindStockLivePositions = 5,        // real-time stock positions with the day's orders and trades
  OTRKindStockPositions = 6,            // stock positions
  OTRKindCustomerSummary = 7,           // the customer line of the position batches
  OTRKindStockCustomer = 8,             // stock customer card
  OTRKindStockCustomerFull = 9,         // stock customer card, long layout
  OTRKindFutureOrders = 10,             // futures orders and trades
  OTRKindFuturePositions = 11,          // futures open positions of the day before
  OTRKindFutureLivePositions = 12,      // real-time futures positions with the day's orders and trades
  OTRKindFutureLiveReport = 13,         // one real-time futures order or trade
  OTRKindFutureWarnRegister = 15,       // register a futures warning account
  OTRKindFutureWarnDelete = 16,         // delete a futures warning account
  OTRKindOptionOrders = 17,             // option orders and trades
  OTRKindOptionLiveReport = 18,         // one real-time option order or trade
  OTRKindOptionPositions = 19,          // option open positions of the day before
  OTRKindOptionLivePositions = 20,      // real-time option positions with the day's orders and trades
  OTRKindStockPassword = 23,            // stock password change
  OTRKindFuturePassword = 24,           // futures password change
  OTRKindStockAccount = 25,             // stock account data (customer name)
  OTRKindFutureAccount = 26,            // futures account data (customer name)
  OTRKindLogout = 28,                   // logout
  OTRKindLogin = 29,                    // login result
  OTRKindWarnAdded = 30,                // a warning account added or registered
  OTRKindSubBrokerWarnAdded = 31,       // a sub-brokerage warning account added
  OTRKindWarnDeleted = 32,              // a warning account deleted
  OTRKindSubBrokerWarnDeleted = 33,     // a sub-brokerage warning account deleted
  OTRKindWarnAccountsReceived = 34,     // the login's warning accounts received
  OTRKindServerMessage = 37,            // host message
  OTRKindDepositsWithdrawals = 38,      // customer deposits and withdrawals
  OTRKindMarginBalance = 39,            // margin special-account balance
  OTRKindStopFinance = 40,              // stop-finance query
  OTRKindSubBrokerOrders = 41,          // sub-brokerage orders and trades
  OTRKindSubBrokerLiveReport = 42,      // one real-time sub-brokerage order or trade
  OTRKindSubBrokerWarnRegister = 43,    // register a sub-brokerage warning account
  OTRKindSubBrokerWarnDelete = 44,      // delete a sub-brokerage warning account
  OTRKindSubBrokerPositions = 45,       // sub-brokerage positions
  OTRKindSubBrokerLivePositions = 46,   // real-time sub-brokerage positions with the day's orders and trades
  OTRKindMaintenanceRatio = 47,         // maintenance ratio
  OTRKindPriceWatchRegister = 48,       // register an account for price watching
  OTRKindPriceWatchUnregister = 49,     // unregister an account from price watching
  OTRKindDisposition = 50,              // disposition stocks
  OTRKindDayTrade = 51,                 // whether a stock may be day-traded
  OTRKindFutureCustomerExt = 52,        // futures customer extension
  OTRKindFutureCustomerExtMerged = 53,  // futures customer extension of a merged account
  OTRKindSubAccountStockOrders = 54,    // sub-account stock orders and trades
  OTRKindEmergingBasePrice = 55,        // emerging-board base price
  OTRKindStockSpecialInfo = 56,         // stock special information
  OTRDataKindCount = 57
};

// What kind of window asked last (the lParam of the data notice); 1 is the order-entry form.
enum OTRPanelType : int { OTRPanelNone = 0, OTRPanelOrderForm = 1 };

// Each record's fields, once, in member order: how its report line is read (T text, TT trimmed
// text, I integer, N number, P price, C character that must be there, LC character that may be
// missing; then column and width, and a character's initial value where it is not a blank), or
// K* for what the lists keep in it (KS text, KC character, KI integer, KN number; initial value).
// The declarations and the parsers' column tables both come from these lists.
#define KORVIX_OTR_FIRST(first, ...) first
#define KORVIX_OTR_DECLARE(kind, field, ...) KORVIX_OTR_DECLARE_##kind(field, __VA_ARGS__)
#define KORVIX_OTR_DECLARE_T(field, ...) CString field;
#define KORVIX_OTR_DECLARE_TT(field, ...) CString field;
#define KORVIX_OTR_DECLARE_KS(field, ...) CString field;
#define KORVIX_OTR_DECLARE_I(field, ...) int field = 0;
#define KORVIX_OTR_DECLARE_KI(field, ...) int field = KORVIX_OTR_FIRST(__VA_ARGS__ __VA_OPT__(, ) 0);
#define KORVIX_OTR_DECLARE_N(field, ...) double field = 0;
#define KORVIX_OTR_DECLARE_P(field, ...) double field = 0;
#define KORVIX_OTR_DECLARE_KN(field, ...) double field = 0;
#define KORVIX_OTR_DECLARE_C(field, column, ...) char field = KORVIX_OTR_FIRST(__VA_ARGS__ __VA_OPT__(, ) ' ');
#define KORVIX_OTR_DECLARE_LC(field, column, ...) char field = KORVIX_OTR_FIRST(__VA_ARGS__ __VA_OPT__(, ) ' ');
#define KORVIX_OTR_DECLARE_KC(field, ...) char field = KORVIX_OTR_FIRST(__VA_ARGS__ __VA_OPT__(, ) ' ');

#define KORVIX_OTR_FIELDS_TStockOT(F) \
  F(C, RecKind, 14) F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(C, OrderStatus, 15) \
  F(TT, OrderNo, 16, 8) F(T, Symbol, 24, 6) F(C, OrderType, 30) F(C, BSType, 31) F(I, Num32, 32, 7) \
  F(I, Num39, 39, 7) F(P, Price, 46, 10) F(N, Value56, 56, 16) F(T, Text72, 72, 8) F(T, Text81, 81, 8) \
  F(T, Time, 88, 12) F(T, Text100, 100, 6) F(C, UnitKind, 106) F(I, Num107, 107, 7) F(I, Qty, 114, 7) \
  F(C, Flag121, 121) F(T, SubAccount, 122, 10) F(C, OrderCond, 132, '0') F(C, PriceType, 133, '2') \
  F(C, Flag134, 134) F(TT, ErrCode, 135, 5) F(KI, Work1) F(KI, Work2) F(KC, WorkFlag, '0') \
  F(KI, Work3) F(KS, OrderTime) F(KS, WorkText1) F(KI, Work4) F(KI, Work5) F(KI, Work6) \
  F(KS, WorkText2) F(KI, IsInvalid) F(KS, ErrMsg) F(KN, WorkValue) F(KI, Work7)

// The futures record in pieces that the combined list's row (TFutureOT3) shares by name.
#define KORVIX_OTR_FUTURE_HEAD(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(C, RecKind, 14) F(T, OrderNo, 15, 5) \
  F(C, Flag20, 20) F(T, Symbol, 21, 7)
#define KORVIX_OTR_FUTURE_ORDER(F) \
  F(C, BSType, 42) F(C, Flag43, 43) F(N, Price, 44, 10) F(I, Qty, 54, 4) F(C, OpenClose, 58) \
  F(T, Text59, 59, 4) F(I, Num63, 63, 4) F(I, Num67, 67, 4) F(T, Text71, 71, 8) F(C, OrderStatus, 79) \
  F(T, Text80, 80, 8) F(T, Time, 88, 8) F(T, Text96, 96, 6) F(N, Value102, 102, 8) \
  F(N, Value110, 110, 8) F(I, Num118, 118, 4) F(KI, RunningQty) F(KI, DoneQty)
#define KORVIX_OTR_FUTURE_TAIL(F) \
  F(C, BSType2, 164) F(N, Price2, 165, 10) F(N, Value175, 175, 10) F(C, Flag185, 185) \
  F(T, Text186, 186, 3) F(C, Flag189, 189) F(KS, Currency)
#define KORVIX_OTR_FIELDS_TFutureOT(F) \
  KORVIX_OTR_FUTURE_HEAD(F) F(T, Month, 28, 6) F(N, Value34, 34, 8) KORVIX_OTR_FUTURE_ORDER(F) \
  F(T, ComboName, 122, 20) F(C, ComboBSType, 142) F(T, Symbol2, 143, 7) F(T, Month2, 150, 6) \
  F(N, Value156, 156, 8) KORVIX_OTR_FUTURE_TAIL(F)
#define KORVIX_OTR_FIELDS_TFutureOT3(F) \
  KORVIX_OTR_FUTURE_HEAD(F) F(KC, CallPut) F(KS, Month) F(KN, Strike) KORVIX_OTR_FUTURE_ORDER(F) \
  F(KS, ContractId) F(KC, ComboBSType) F(KS, Symbol2) F(KC, CallPut2) F(KS, Month2) F(KN, Strike2) \
  KORVIX_OTR_FUTURE_TAIL(F) F(KI, MarketType, -1) F(KN, OrderPrice)

#define KORVIX_OTR_FIELDS_TOptionOT(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(C, RecKind, 14) F(T, OrderNo, 15, 5) \
  F(C, Flag20, 20) F(T, OptSymbol, 21, 20) F(C, Flag41, 41) F(T, Symbol, 42, 7) F(T, Month, 49, 6) \
  F(C, CallPut, 55) F(N, Strike, 56, 8) F(C, BSType, 64) F(N, Price, 65, 8) F(T, Symbol2, 73, 7) \
  F(T, Month2, 80, 6) F(C, CallPut2, 86) F(N, Strike2, 87, 8) F(C, BSType2, 95) F(N, Price2, 96, 8) \
  F(C, Flag104, 104) F(C, Flag105, 105) F(N, OrderPrice, 106, 8) F(I, Qty, 114, 4) \
  F(C, OpenClose, 118) F(T, Text119, 119, 4) F(I, Num123, 123, 4) F(I, Num127, 127, 4) \
  F(T, Text131, 131, 8) F(C, OrderStatus, 139) F(I, Num140, 140, 8) F(I, Num148, 148, 8) \
  F(I, Num156, 156, 8) F(T, Text164, 164, 8) F(T, Time, 172, 8) F(T, Text180, 180, 6) \
  F(I, Num186, 186, 8) F(I, Num194, 194, 4) F(KI, RunningQty) F(KI, DoneQty) F(T, Text198, 198, 3) \
  F(C, Flag201, 201) F(KS, Currency)

#define KORVIX_OTR_FIELDS_TSubBrokerageOT(F) \
  F(C, MarketCode, 0) F(C, RecKind, 15) F(T, BrokerId, 1, 7) F(T, Account, 8, 6) F(C, ChkCode, 14) \
  F(C, OrderStatus, 16) F(T, OrderNo, 17, 14) F(C, Flag31, 31) F(T, Symbol, 32, 20) \
  F(T, Text52, 52, 6) F(C, Flag58, 58) F(N, Price, 59, 10) F(C, BSType, 69) F(C, OrderType, 70) \
  F(C, Flag71, 71) F(I, Qty, 72, 8) F(I, Num80, 80, 8) F(I, Num88, 88, 8) F(N, Amount, 96, 15) \
  F(T, Note, 111, 107) F(C, Flag218, 218) F(C, Flag219, 219) F(T, Text220, 220, 2) \
  F(T, Text222, 222, 8) F(T, Time, 230, 8) F(T, Text238, 238, 7) F(T, Text245, 245, 7) \
  F(T, Text252, 252, 16) F(T, Text268, 268, 16) F(T, MarketName, 284, 10) F(T, StockName, 294, 40) \
  F(KI, RunningQty) F(KI, DoneQty)

#define KORVIX_OTR_FIELDS_TStockBalance(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(T, Symbol, 14, 6) F(T, Text20, 20, 8) \
  F(T, Text28, 28, 7) F(N, Value35, 35, 10) F(N, Value45, 45, 12) F(N, Value57, 57, 13) \
  F(C, OrderType, 70) F(T, Text71, 71, 8) F(T, Text79, 79, 8) F(T, Text87, 87, 8) \
  F(N, Value95, 95, 13) F(N, Value108, 108, 13) F(N, Value121, 121, 6) F(N, Value127, 127, 13) \
  F(N, Value140, 140, 13) F(N, Value153, 153, 13) F(N, Value166, 166, 13) F(T, Text179, 179, 8) \
  F(N, Value187, 187, 13) F(N, Value200, 200, 13) F(N, Value213, 213, 13)

#define KORVIX_OTR_FIELDS_TSBCust(F) \
  F(TT, BrokerId, 0, 7) F(TT, Account, 7, 6) F(T, CustName, 13, 12) F(C, Flag25, 25) F(C, Flag26, 26) \
  F(N, Value27, 27, 10) F(N, Value37, 37, 10) F(N, Value47, 47, 6) F(N, Value53, 53, 12)

#define KORVIX_OTR_FIELDS_TFutureBalance(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(T, Symbol, 14, 7) F(T, Month, 21, 6) \
  F(C, BSType, 27) F(I, Qty, 28, 8) F(T, Date, 36, 8) F(T, Text44, 44, 6) F(KS, Currency)

#define KORVIX_OTR_FIELDS_TOptionBalance(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(T, OptSymbol, 14, 20) F(C, Flag34, 34) \
  F(T, Symbol, 35, 7) F(T, Month, 42, 6) F(C, CallPut, 48) F(N, Strike, 49, 8) F(C, BSType, 57) \
  F(T, Symbol2, 58, 7) F(T, Month2, 65, 6) F(C, CallPut2, 71) F(N, Strike2, 72, 8) F(C, BSType2, 80) \
  F(C, Flag81, 81) F(C, Flag82, 82) F(I, Qty, 83, 8) F(T, Date, 91, 8) F(T, Text99, 99, 6) \
  F(I, Num105, 105, 4) F(KS, Currency)

#define KORVIX_OTR_FIELDS_TSubBrokerageBA(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(C, ChkCode, 13) F(T, MarketName, 14, 10) \
  F(T, Symbol, 24, 20) F(T, Date, 44, 8) F(N, Qty, 52, 16) F(N, Value68, 68, 16) \
  F(T, StockName, 84, 40)

#define KORVIX_OTR_FIELDS_TAcntInfo(F) \
  F(T, CustName, 0, 12) F(T, Password, 12, 10) F(T, Text22, 22, 8) F(T, Text30, 30, 6) \
  F(T, Account, 36, 6) F(T, Flag42, 42, 1) F(T, Flag43, 43, 1) F(T, Flag44, 44, 1) F(T, Flag45, 45, 1) \
  F(T, Flag46, 46, 1)

#define KORVIX_OTR_FIELDS_TFutureCustEx(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(LC, ChkCode, 13) F(T, Text14, 14, 3) F(T, Text17, 17, 6) \
  F(LC, Flag23, 23) F(T, Text24, 24, 12)

#define KORVIX_OTR_FIELDS_T_CBIO(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(LC, ChkCode, 13) F(LC, Flag14, 14) F(I, Num15, 15, 10) \
  F(T, Text25, 25, 8) F(T, Text33, 33, 8) F(I, Num41, 41, 8)

#define KORVIX_OTR_FIELDS_T_CPAM(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(LC, ChkCode, 13) F(I, Num14, 14, 10) F(T, Text24, 24, 8) \
  F(I, Num32, 32, 6)

#define KORVIX_OTR_FIELDS_T_CPMR(F) \
  F(T, BrokerId, 0, 7) F(T, Account, 7, 6) F(LC, ChkCode, 13) F(I, Num14, 14, 11) F(I, Num25, 25, 11) \
  F(N, Value36, 36, 7) F(N, Value43, 43, 7) F(I, Num50, 50, 11) F(I, Num61, 61, 11) \
  F(I, Num72, 72, 10) F(T, Text82, 82, 5) F(I, Num87, 87, 10) F(T, Text97, 97, 8) \
  F(N, Value105, 105, 10) F(N, Value115, 115, 11) F(N, Value126, 126, 10) F(N, Value136, 136, 11) \
  F(N, Value147, 147, 10) F(N, Value157, 157, 7) F(N, Value164, 164, 7) F(N, Value171, 171, 11) \
  F(N, Value182, 182, 11) F(N, Value193, 193, 11)

#define KORVIX_OTR_FIELDS_TStockSpecialInfo(F) \
  F(T, Symbol, 0, 6) F(LC, Flag6, 6, 0) F(LC, Flag7, 7, 0) F(T, Text8, 8, 3) F(T, Text11, 11, 3) \
  F(LC, Flag14, 14, 0) F(LC, Flag15, 15, 0) F(LC, Flag16, 16, 0) F(T, Text17, 17, 6) \
  F(T, Text23, 23, 6) F(LC, Flag29, 29, 0) F(T, Text30, 30, 4) F(LC, Flag34, 34, 0) \
  F(LC, Flag35, 35, 0) F(LC, Flag36, 36, 0) F(T, Text37, 37, 3)

#define KORVIX_OTR_FIELDS_TWarnAcntInfo(F) \
  F(LC, Kind, 0) F(I, Num1, 1, 2) F(T, BrokerId, 3, 7) F(T, Account, 10, 6) F(T, Password, 16, 10)
struct TStockOT {
  KORVIX_OTR_FIELDS_TStockOT(KORVIX_OTR_DECLARE)
  // The record order of the stock order/trade lists: broker, account, kind, status (signed),
  // order number, Text72, time.
  bool operator<(const TStockOT& other) const;
};

// A shown row of the split stock order/trade views: an order beside a trade.
struct TStockCmbOT {
  TStockOT OrderPart;
  TStockOT TradePart;
};

struct TFutureOT {
  KORVIX_OTR_FIELDS_TFutureOT(KORVIX_OTR_DECLARE)
};

struct TOptionOT {
  KORVIX_OTR_FIELDS_TOptionOT(KORVIX_OTR_DECLARE)
  // The entry order of the option order/trade list: broker, account, kind, order number,
  // Text131, status, time.
  bool operator<(const TOptionOT& other) const;
};

// What kind of option entries a list is loaded with.
enum TOptionType : int { Single = 0, Dual = 1 };

struct TSubBrokerageOT {
  KORVIX_OTR_FIELDS_TSubBrokerageOT(KORVIX_OTR_DECLARE)
};

struct TStockBalance {
  KORVIX_OTR_FIELDS_TStockBalance(KORVIX_OTR_DECLARE)
};

struct TSBCust {
  KORVIX_OTR_FIELDS_TSBCust(KORVIX_OTR_DECLARE)
};

struct TFutureBalance {
  KORVIX_OTR_FIELDS_TFutureBalance(KORVIX_OTR_DECLARE)
};

struct TOptionBalance {
  KORVIX_OTR_FIELDS_TOptionBalance(KORVIX_OTR_DECLARE)
};

struct TSubBrokerageBA {
  KORVIX_OTR_FIELDS_TSubBrokerageBA(KORVIX_OTR_DECLARE)
};

// The order row of the display library's order report, ordered for its sorted containers.
struct TStockOT2 {
  int Value0 = 0;
  CString Text1, Text2;
  char Char1 = ' ', Char2 = ' ';
  CString Text3, Text4;
  char Char3 = ' ', Char4 = ' ';
  int32_t Numbers[11] = {};
  CString Text5, Text6, Text7;
  char Char5 = ' ';
  int32_t Numbers2[4] = {};
  char Char6 = ' ';
  int32_t Numbers3[3] = {};
  CString Text8, Text9;
  int32_t Numbers4[2] = {};
  bool operator<(const TStockOT2& other) const;
};

// The balance-list row of the account lists: one stock of a sub-brokerage or stock position list.
struct TSBL_Data {
  CString Symbol;
  CString DealDate;  // eight digits
  double Price = 0;
  char Kind = ' ';   // order type of the trade that made the row
  int MarginQtyOrig = 0;
  int MarginQty = 0;
  int ShortQtyOrig = 0;
  int ShortQty = 0;
  double CashQty = 0;
  double MarginAmt = 0;
  double ShortAmt = 0;
  double MarginCollateral = 0;
  double ShortCollateral = 0;
  double ShortCollateral2 = 0;
  double KeepRate = 0;  // percent, two decimals
  bool ChangedToday = false;
  char KeepRateMark = ' ';
  int Num17 = 0;
  double Value18 = 0;
  int Num19 = 0;
  double Value20 = 0;
  CString MarketName;
  CString StockName;
  CString DueDate;
  int MarginLotsOrig = 0;
  int MarginLots = 0;
  int ShortLotsOrig = 0;
  int ShortLots = 0;
  int Num28 = 0;
  int Num29 = 0;
  int Num30 = 0;
  double GuaranteeQty = 0;
  double BorrowedQty = 0;
  CString Text32;
  // Row order: the symbol cut or padded to five, the kind, then the date, as one byte string.
  bool operator<(const TSBL_Data& other) const;
};

// A position row with the day's counters; the fields it shares with TSBL_Data read alike.
struct TSBL_Data_QV : TSBL_Data {
  double CashLots = 0;
  double CashBuyOrderQty = 0, CashSellOrderQty = 0;
  int CashBuyOrderLots = 0, CashSellOrderLots = 0;
  double CashBuyTradeQty = 0, CashSellTradeQty = 0;
  int CashBuyTradeLots = 0, CashSellTradeLots = 0;
  int MarginBuyOrderLots = 0, MarginSellOrderLots = 0;
  int MarginBuyTradeLots = 0, MarginSellTradeLots = 0;
  int ShortBuyOrderLots = 0, ShortSellOrderLots = 0;
  int ShortBuyTradeLots = 0, ShortSellTradeLots = 0;
  // By symbol, then deal date.
  bool operator<(const TSBL_Data_QV& other) const;
};

// A futures or options position of the combined position lists: an options balance row with
// its kind ('F' futures, 'O' options) and market type (1 futures, 2 single option, 3 futures
// spread leg, 4 option combination, -1 none).
struct TFOBalance : TOptionBalance {
  char Kind = ' ';
  int MarketType = -1;
};

// A row of the broker-edition futures/options order list: a futures record's fields, then the
// option's call/put, the time of the row's order and the product kind ('F' or 'O').
struct TFutureOT2 : TFutureOT {
  char CallPut = ' ';
  CString OrderTime;
  char ProductKind = ' ';
};

// A row of the combined futures/options order list: both legs with strike and call/put, the
// contract identity, the market type (1 future, 3 futures spread, 2 single option, 4 dual
// option, -1 other) and the currency.
struct TFutureOT3 {
  KORVIX_OTR_FIELDS_TFutureOT3(KORVIX_OTR_DECLARE)
};

// ---- account, customer and notice records ----

struct TAcntInfo {
  KORVIX_OTR_FIELDS_TAcntInfo(KORVIX_OTR_DECLARE)
};

struct TFutureCustEx {
  KORVIX_OTR_FIELDS_TFutureCustEx(KORVIX_OTR_DECLARE)
};

struct T_CBIO {
  KORVIX_OTR_FIELDS_T_CBIO(KORVIX_OTR_DECLARE)
};

struct T_CPAM {
  KORVIX_OTR_FIELDS_T_CPAM(KORVIX_OTR_DECLARE)
};

struct T_CPMR {
  KORVIX_OTR_FIELDS_T_CPMR(KORVIX_OTR_DECLARE)
};

struct TStockSpecialInfo {
  KORVIX_OTR_FIELDS_TStockSpecialInfo(KORVIX_OTR_DECLARE)
};

struct TWarnAcntInfo {
  KORVIX_OTR_FIELDS_TWarnAcntInfo(KORVIX_OTR_DECLARE)
};

#undef KORVIX_OTR_DECLARE
#undef KORVIX_OTR_DECLARE_T
#undef KORVIX_OTR_DECLARE_TT
#undef KORVIX_OTR_DECLARE_KS
#undef KORVIX_OTR_DECLARE_I
#undef KORVIX_OTR_DECLARE_KI
#undef KORVIX_OTR_DECLARE_N
#undef KORVIX_OTR_DECLARE_P
#undef KORVIX_OTR_DECLARE_KN
#undef KORVIX_OTR_DECLARE_C
#undef KORVIX_OTR_DECLARE_LC
#undef KORVIX_OTR_DECLARE_KC
#undef KORVIX_OTR_FIRST

// The stock customer card of the "SE" (TStockCust3) and "SP" (TStockCust4) replies: one layout.
struct TStockCust3 {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString Item4, Item5, Item6, Item7, Item8, Item9, Item10, Item11, Item12, Item13, Item14, Item15, Item16,
      Item17, Item18, Item19, Item20, Item21;
  int Item22 = 0;
  CString Item23, Item24;
  double Item25 = 0;
  int Item26 = 0, Item27 = 0, Item28 = 0, Item29 = 0, Item30 = 0;
  CString Item31;
  int Item32 = 0, Item33 = 0;
  CString Item34, Item35, Item36;
  double Item37 = 0, Item38 = 0, Item39 = 0;
  CString Item40;
  double Item41 = 0, Item42 = 0, Item43 = 0, Item44 = 0;
  CString Item45, Item46, Item47, Item48, Item49, Item50, Item51, Item52, Item53, Item54, Item55, Item56, Item57,
      Item58, Item59, Item60, Item61, Item62, Item63, Item64, Item65, Item66, Item67, Item68, Item69, Item70,
      Item71, Item72, Item73, Item74, Item75, Item76, Item77, Item78, Item79, Item80, Item81, Item82, Item83,
      Item84, Item85, Item86, Item87, Item88, Item89, Item90, Item91, Item92, Item93, Item94, Item95, Item96,
      Item97, Item98, Item99, Item100, Item101, Item102, Item103, Item104, Item105, Item106, Item107;
};
struct TStockCust4 : TStockCust3 {};

// Records the namespace declares that no operation fills.
struct TStockCust2 {
  CString BrokerId, Account, CustName;
};
struct T_CSCR {
  CString Text1, Text2, Text3;
  char Char1 = ' ', Char2 = ' ';
  CString Text4, Text5;
  char Char3 = ' ', Char4 = ' ';
  CString Text6, Text7;
  char Char5 = ' ';
  double Value1 = 0;
  char Char6 = ' ';
  int Num1 = 0;
  double Value2 = 0;
  CString Text8, Text9;
  int Num2 = 0, Num3 = 0, Num4 = 0;
};
struct TSubBrokerageCBA {
  char Char1 = ' ', Char2 = ' ';
  CString Text1, Text2;
};
struct TExtractFormatDef {
  CString Text1, Text2, Text3, Text4;
  int Num1 = 0;
  char Char1 = ' ', Char2 = ' ';
  int Num2 = 0, Num3 = 0, Num4 = 0, Num5 = 0;
};
struct TFieldsDef {
  CString Name;
  int Num1 = 0, Num2 = 0, Num3 = 0;
  unsigned char Bytes[20] = {};
};
struct TCheckCode {
  int Value1 = 0, Value2 = 0;
};
struct tdUPD_STRU {
  int Value1 = 0, Value2 = 0;
};

// The account information of a login or a request; its block is 82 characters on the wire.
struct TMAcntInfo {
  CString IdKind;
  int StockEnabled = 0;
  CString StockBrokerId;
  CString StockAccount;
  CString StockPassword;
  int FutureEnabled = 0;
  CString FutureBrokerId;
  CString FutureAccount;
  CString FuturePassword;
  int EmpNo = 0;
  int Reserved1 = 0;
  CString Reserved2, Reserved3, Reserved4;
  CString Param1;
  CString Param1b;
  CString Param2;
  CString Param3;
};

constexpr int kAcntBlockLength = 82;

// The notice of WM_KORVIX_OTR_DATA (by address) and of the bank and warning-account manager (by value).
struct tdUPDATE_FLAG {
  int16_t Type = 1;
  uint8_t Kind = 0;
  uint16_t Status = 0;
  CString Text;
};

// ---- parsers: the line without its two-character prefix; true when the whole line was read ----
bool ParseStockOT(const CString& line, TStockOT& record);
bool ParseFutureOT(const CString& line, TFutureOT& record);
bool ParseOptionOT(const CString& line, TOptionOT& record);
bool ParseSubBrokerageOT(const CString& line, TSubBrokerageOT& record);
bool ParseStockBalance(const CString& line, TStockBalance& record);
bool ParseSBCust(const CString& line, TSBCust& record);
bool ParseFutureBalance(const CString& line, TFutureBalance& record);
bool ParseOptionBalance(const CString& line, TOptionBalance& record);
bool ParseSubBrokerageBA(const CString& line, TSubBrokerageBA& record);
bool ParseAcntInfo(const CString& line, TAcntInfo& record);
bool ParseFutureCustEx(const CString& line, TFutureCustEx& record);
bool ParseCBIO(const CString& line, T_CBIO& record);
bool ParseCPAM(const CString& line, T_CPAM& record);
bool ParseCPMR(const CString& line, T_CPMR& record);
bool ParseStockSpecialInfo(const CString& line, TStockSpecialInfo& record);
bool ParseWarnAcntInfo(const CString& line, TWarnAcntInfo& record);
bool ParseStockCust3(const CString& line, TStockCust3& record);
bool ParseStockCust4(const CString& line, TStockCust4& record);

// Whether every integer, number and price column of a record's line (prefix removed) holds a
// number: an optional sign, digits, at most one decimal point, blanks around; a blank column
// reads as 0. Bytes of any other kind mean a damaged line, not a record.
bool NumberFieldsAreNumbers(const CString& line, const TStockOT&);
bool NumberFieldsAreNumbers(const CString& line, const TFutureOT&);
bool NumberFieldsAreNumbers(const CString& line, const TOptionOT&);
bool NumberFieldsAreNumbers(const CString& line, const TSubBrokerageOT&);
bool NumberFieldsAreNumbers(const CString& line, const TStockBalance&);
bool NumberFieldsAreNumbers(const CString& line, const TSBCust&);
bool NumberFieldsAreNumbers(const CString& line, const TFutureBalance&);
bool NumberFieldsAreNumbers(const CString& line, const TOptionBalance&);
bool NumberFieldsAreNumbers(const CString& line, const TSubBrokerageBA&);
bool NumberFieldsAreNumbers(const CString& line, const TAcntInfo&);
bool NumberFieldsAreNumbers(const CString& line, const TFutureCustEx&);
bool NumberFieldsAreNumbers(const CString& line, const T_CBIO&);
bool NumberFieldsAreNumbers(const CString& line, const T_CPAM&);
bool NumberFieldsAreNumbers(const CString& line, const T_CPMR&);
bool NumberFieldsAreNumbers(const CString& line, const TStockSpecialInfo&);
bool NumberFieldsAreNumbers(const CString& line, const TWarnAcntInfo&);

// The 82-character block of the account information; false (and `block` empty) when a field
// cannot be written at its width (an employee number outside 0 to 999).
bool BuildAcntBlock(const TMAcntInfo& info, CString& block);
// Reads the block of a reply line (prefix included, block from position 2); false when the line
// is shorter than the block's fixed part.
bool ParseAcntBlock(const CString& line, TMAcntInfo& info);

// Blank and subtotal rows of the account lists.
void emptyData(TStockOT* record);
void emptyData(TSubBrokerageOT* record);
void emptyData(TStockCmbOT* record);

}  // namespace KorvixOTRProtocol
