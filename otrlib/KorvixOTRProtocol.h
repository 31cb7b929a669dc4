// The records of the order/trade-report host: orders, trades, positions, customers, accounts and
// notices, as plain copyable values, with the parser that fills each one from its fixed-width
// report line (columns counted after the line's two-character prefix; texts arrive in Big5 and
// are held here in UTF-8). Free of state and threads: the decoder fills them on the UI thread,
// the facade, the day store and the account lists copy them.
#pragma once

#include <cstdint>

#include "platform/CString.h"

namespace KorvixOTRProtocol {

// One numbering of request kinds and result events of the report client (0 to 56).
enum OTRDataKind : int { OTRDataKindCount = 57 };

// What kind of window asked last (the lParam of the data notice); 1 is the order-entry form.
enum OTRPanelType : int { OTRPanelNone = 0, OTRPanelOrderForm = 1 };

struct TStockOT {
  char RecKind = ' ';
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char OrderStatus = ' ';
  CString OrderNo;
  CString Symbol;
  char OrderType = ' ';
  char BSType = ' ';
  int Num32 = 0;
  int Num39 = 0;
  double Price = 0;
  double Value56 = 0;
  CString Text72;
  CString Text81;
  CString Time;
  CString Text100;
  char UnitKind = ' ';
  int Num107 = 0;
  int Qty = 0;
  char Flag121 = ' ';
  CString SubAccount;
  char OrderCond = '0';
  char PriceType = '2';
  char Flag134 = ' ';
  CString ErrCode;
  int Work1 = 0;
  int Work2 = 0;
  char WorkFlag = '0';
  int Work3 = 0;
  CString OrderTime;
  CString WorkText1;
  int Work4 = 0;
  int Work5 = 0;
  int Work6 = 0;
  CString WorkText2;
  int IsInvalid = 0;
  CString ErrMsg;
  double WorkValue = 0;
  int Work7 = 0;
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
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char RecKind = ' ';
  CString OrderNo;
  char Flag20 = ' ';
  CString Symbol;
  CString Month;
  double Value34 = 0;
  char BSType = ' ';
  char Flag43 = ' ';
  double Price = 0;
  int Qty = 0;
  char OpenClose = ' ';
  CString Text59;
  int Num63 = 0;
  int Num67 = 0;
  CString Text71;
  char OrderStatus = ' ';
  CString Text80;
  CString Time;
  CString Text96;
  double Value102 = 0;
  double Value110 = 0;
  int Num118 = 0;
  int RunningQty = 0;
  int DoneQty = 0;
  CString ComboName;
  char ComboBSType = ' ';
  CString Symbol2;
  CString Month2;
  double Value156 = 0;
  char BSType2 = ' ';
  double Price2 = 0;
  double Value175 = 0;
  char Flag185 = ' ';
  CString Text186;
  char Flag189 = ' ';
  CString Currency;
};

struct TOptionOT {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char RecKind = ' ';
  CString OrderNo;
  char Flag20 = ' ';
  CString OptSymbol;
  char Flag41 = ' ';
  CString Symbol;
  CString Month;
  char CallPut = ' ';
  double Strike = 0;
  char BSType = ' ';
  double Price = 0;
  CString Symbol2;
  CString Month2;
  char CallPut2 = ' ';
  double Strike2 = 0;
  char BSType2 = ' ';
  double Price2 = 0;
  char Flag104 = ' ';
  char Flag105 = ' ';
  double OrderPrice = 0;
  int Qty = 0;
  char OpenClose = ' ';
  CString Text119;
  int Num123 = 0;
  int Num127 = 0;
  CString Text131;
  char OrderStatus = ' ';
  int Num140 = 0;
  int Num148 = 0;
  int Num156 = 0;
  CString Text164;
  CString Time;
  CString Text180;
  int Num186 = 0;
  int Num194 = 0;
  int RunningQty = 0;
  int DoneQty = 0;
  CString Text198;
  char Flag201 = ' ';
  CString Currency;
  // The entry order of the option order/trade list: broker, account, kind, order number,
  // Text131, status, time.
  bool operator<(const TOptionOT& other) const;
};

// What kind of option entries a list is loaded with.
enum TOptionType : int { Single = 0, Dual = 1 };

struct TSubBrokerageOT {
  char MarketCode = ' ';
  char RecKind = ' ';
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char OrderStatus = ' ';
  CString OrderNo;
  char Flag31 = ' ';
  CString Symbol;
  CString Text52;
  char Flag58 = ' ';
  double Price = 0;
  char BSType = ' ';
  char OrderType = ' ';
  char Flag71 = ' ';
  int Qty = 0;
  int Num80 = 0;
  int Num88 = 0;
  double Amount = 0;
  CString Note;
  char Flag218 = ' ';
  char Flag219 = ' ';
  CString Text220;
  CString Text222;
  CString Time;
  CString Text238;
  CString Text245;
  CString Text252;
  CString Text268;
  CString MarketName;
  CString StockName;
  int RunningQty = 0;
  int DoneQty = 0;
};

struct TStockBalance {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString Symbol;
  CString Text20;
  CString Text28;
  double Value35 = 0;
  double Value45 = 0;
  double Value57 = 0;
  char OrderType = ' ';
  CString Text71;
  CString Text79;
  CString Text87;
  double Value95 = 0;
  double Value108 = 0;
  double Value121 = 0;
  double Value127 = 0;
  double Value140 = 0;
  double Value153 = 0;
  double Value166 = 0;
  CString Text179;
  double Value187 = 0;
  double Value200 = 0;
  double Value213 = 0;
};

struct TSBCust {
  CString BrokerId;
  CString Account;
  CString CustName;
  char Flag25 = ' ';
  char Flag26 = ' ';
  double Value27 = 0;
  double Value37 = 0;
  double Value47 = 0;
  double Value53 = 0;
};

struct TFutureBalance {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString Symbol;
  CString Month;
  char BSType = ' ';
  int Qty = 0;
  CString Date;
  CString Text44;
  CString Currency;
};

struct TOptionBalance {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString OptSymbol;
  char Flag34 = ' ';
  CString Symbol;
  CString Month;
  char CallPut = ' ';
  double Strike = 0;
  char BSType = ' ';
  CString Symbol2;
  CString Month2;
  char CallPut2 = ' ';
  double Strike2 = 0;
  char BSType2 = ' ';
  char Flag81 = ' ';
  char Flag82 = ' ';
  int Qty = 0;
  CString Date;
  CString Text99;
  int Num105 = 0;
  CString Currency;
};

struct TSubBrokerageBA {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString MarketName;
  CString Symbol;
  CString Date;
  double Qty = 0;
  double Value68 = 0;
  CString StockName;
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
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char RecKind = ' ';
  CString OrderNo;
  char Flag20 = ' ';
  CString Symbol;
  char CallPut = ' ';
  CString Month;
  double Strike = 0;
  char BSType = ' ';
  char Flag43 = ' ';
  double Price = 0;
  int Qty = 0;
  char OpenClose = ' ';
  CString Text59;
  int Num63 = 0;
  int Num67 = 0;
  CString Text71;
  char OrderStatus = ' ';
  CString Text80;
  CString Time;
  CString Text96;
  double Value102 = 0;
  double Value110 = 0;
  int Num118 = 0;
  int RunningQty = 0;
  int DoneQty = 0;
  CString ContractId;
  char ComboBSType = ' ';
  CString Symbol2;
  char CallPut2 = ' ';
  CString Month2;
  double Strike2 = 0;
  char BSType2 = ' ';
  double Price2 = 0;
  double Value175 = 0;
  char Flag185 = ' ';
  CString Text186;
  char Flag189 = ' ';
  CString Currency;
  int MarketType = -1;
  double OrderPrice = 0;
};

// ---- account, customer and notice records ----

struct TAcntInfo {
  CString CustName;
  CString Password;
  CString Text22;
  CString Text30;
  CString Account;
  CString Flag42, Flag43, Flag44, Flag45, Flag46;
};

struct TFutureCustEx {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  CString Text14;
  CString Text17;
  char Flag23 = ' ';
  CString Text24;
};

struct T_CBIO {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  char Flag14 = ' ';
  int Num15 = 0;
  CString Text25;
  CString Text33;
  int Num41 = 0;
};

struct T_CPAM {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  int Num14 = 0;
  CString Text24;
  int Num32 = 0;
};

struct T_CPMR {
  CString BrokerId;
  CString Account;
  char ChkCode = ' ';
  int Num14 = 0, Num25 = 0;
  double Value36 = 0, Value43 = 0;
  int Num50 = 0, Num61 = 0, Num72 = 0;
  CString Text82;
  int Num87 = 0;
  CString Text97;
  double Value105 = 0, Value115 = 0, Value126 = 0, Value136 = 0, Value147 = 0, Value157 = 0, Value164 = 0,
         Value171 = 0, Value182 = 0, Value193 = 0;
};

struct TStockSpecialInfo {
  CString Symbol;
  char Flag6 = 0, Flag7 = 0;
  CString Text8, Text11;
  char Flag14 = 0, Flag15 = 0, Flag16 = 0;
  CString Text17, Text23;
  char Flag29 = 0;
  CString Text30;
  char Flag34 = 0, Flag35 = 0, Flag36 = 0;
  CString Text37;
};

struct TWarnAcntInfo {
  char Kind = ' ';
  int Num1 = 0;
  CString BrokerId;
  CString Account;
  CString Password;
};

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
