// The stock order host's fixed-width packets as data: the total length of each function code per
// broker interface, the request layouts (offset, width, kind, value slot, field error) that one
// builder fills, and the reply layouts (one exact length, offset, width -> reply slot) that one
// parser reads. Stateless; callable from any thread. Packets are wire bytes: text fields are
// Big5 and their widths count Big5 bytes; reply texts come back as UTF-8.
#pragma once

#include <string>

#include "TradingType.h"

namespace StockPacket {

constexpr char kSTX = 0x02;
constexpr char kETX = 0x03;
constexpr int kMaxReply = 256;
constexpr int kReplySlots = 12;

// Reply slots (0-based) of the link record.
enum EReplySlot : int {
  eSlotResultCode = 0,
  eSlotResultText = 1,
  eSlotRegisterCode = 2,
  eSlotOrderNo = 3,
  eSlotVolume = 4,
  eSlot6 = 5,
  eSlot7 = 6,
  eSlot8 = 7,
  eSlot9 = 8,
  eSlot10 = 9,
  eSlot11 = 10,
  eSlot12 = 11,
};

// The values a request layout reads, by slot.
enum ERequestSlot : unsigned char {
  rBroker, rSales, rAccount, rTradeType, rSymbol, rOrderType, rPriceType, rSide, rPrice, rQty, rDayTrade,
  rCondition, rFurther, rSource, rPriceKind, rChangeKind, rOrderNo, rPriceFlag, rFixed, rFixed2, rCaller2,
  rCaller3, rEmpNo, rPassword, rSalesStk, rSalesFut, rZero, rSlotCount
};

enum EFieldKind : char { kText = 'T', kNumber = 'N', kChar = 'C' };

struct SRequestField {
  short offset;
  short width;
  EFieldKind kind;
  ERequestSlot slot;
  TradingType::ETradeFieldErr error;  // the refusal of a T or N field
};

struct SRequestLayout {
  const char* code;
  int total;       // bytes of the packet; the head's body length is total - 42
  int etxOffset;   // where the ETX goes
  const SRequestField* fields;
  int count;
};

// Request layouts, by name.
enum ERequestLayout : int {
  eReqRegister, eReqNormal, eReqContinuous, eReqDolmar, eReqPellick, eReqExtended, eReqREG, eReqChangeCT,
  eReqChangeDolmar, eReqChangePellick, eReqChangeREG, eReqChangeExtended, eReqChangeDolmarOld, eReqLayoutCount
};
const SRequestLayout& RequestLayout(ERequestLayout which);

// Total packet length of a function code in a mode (0: none; "1012" has none in the normal mode).
int TotalLength(const CString& code, TradingType::EOrderBrkType mode);

// Fills `total` bytes with spaces and writes the head (register code, constants, the 15-byte
// source address as given, the code and total - 42).
void WriteHead(char* packet, int total, const CString& registerCode, const CString& address15, const CString& code);

// The formatted field or "" when refused. Kind 1: text (no control bytes), left-justified by its
// Big5 width, returned in Big5. Kind 0: a number of digits with at most one point, printed
// right-justified without leading zeros and with its own count of decimals.
CString VerifyData(const CString& value, int width, int kind);

// The values of one order request, by slot, with the slots every new or changed order fills.
struct SOrderValues {
  SOrderValues(const CString& broker, const CString& sales, const CString& account, char tradeType,
               const CString& symbol, char side, char orderType, const CString& price, const CString& qty);
  void Set(ERequestSlot slot, char c) { values[slot] = CString(c); }
  CString values[rSlotCount];
};

// Fills `layout` from `values`: checks the T and N fields in table order (the first refusal is
// returned and `packet` is untouched); an N field whose slot is `optionalSlot` may be empty (it
// stays blank); `code` replaces the layout's function code in the head. The customer account must also hold more than spaces.
TradingType::ETradeFieldErr BuildRequest(const SRequestLayout& layout, const CString* values, const CString& registerCode,
                                         const CString& address15, std::string& packet,
                                         ERequestSlot optionalSlot = rSlotCount, const char* code = nullptr);

struct SReplyField {
  short offset;
  short width;
  EReplySlot slot;
  bool number;  // stored as the decimal value of its digits
};

struct SReplyLayout {
  const char* parser;
  int length;
  const SReplyField* fields;
  int count;
};

enum EReplyLayout : int {
  eRep1001, eRep1011, eRep1011Dolmar, eRep1011Pellick, eRep1012, eRep1013, eRep1014, eRep1021, eRep1022,
  eRep1023, eRep1111, eRep1120, eRep1130, eRep1140, eRepLayoutCount
};
const SReplyLayout& ReplyLayout(EReplyLayout which);
// The parser of a reply code in the mode given by the two switches; null for a code without one.
const SReplyLayout* FindReplyLayout(const CString& code, bool pellick, bool dolmar);
// Stores the fields when `length` is exactly the layout's; false (nothing stored) otherwise.
// `record` holds at least kMaxReply bytes.
bool ParseReply(const SReplyLayout& layout, int length, const unsigned char* record, CString* slots);

// "000120" -> "120"; empty or not a number -> "0".
CString NormalizeNumber(const CString& text);

}  // namespace StockPacket
