#include "StockPacket.h"

#include <cstring>

#include "OrderPriceRule.h"
#include "platform/CodePage.h"

namespace StockPacket {

namespace {

using TradingType::eFieldBrokerId;
using TradingType::eFieldCustAccount;
using TradingType::eFieldEmpNo;
using TradingType::eFieldOK;
using TradingType::eFieldOrderNo;
using TradingType::eFieldOrderPrice;
using TradingType::eFieldOrderQty;
using TradingType::eFieldPassword;
using TradingType::eFieldSalesFutAccount;
using TradingType::eFieldSalesId;
using TradingType::eFieldSalesStkAccount;
using TradingType::eFieldStockId;

#define STOCK_T(offset, width, slot, error) {offset, width, kText, slot, error}
#define STOCK_N(offset, width, slot, error) {offset, width, kNumber, slot, error}
#define STOCK_C(offset, slot) {offset, 1, kChar, slot, eFieldOK}

const SRequestField kRegisterFields[] = {
    STOCK_T(41, 7, rEmpNo, eFieldEmpNo),           STOCK_T(48, 6, rPassword, eFieldPassword),
    STOCK_T(54, 7, rBroker, eFieldBrokerId),       STOCK_T(61, 4, rSalesStk, eFieldSalesStkAccount),
    STOCK_T(65, 4, rSalesFut, eFieldSalesFutAccount)};

#define STOCK_CUSTOMER \
  STOCK_T(41, 7, rBroker, eFieldBrokerId), STOCK_T(48, 7, rSales, eFieldSalesId), STOCK_T(55, 7, rAccount, eFieldCustAccount)
#define STOCK_NEW_HEAD \
  STOCK_CUSTOMER, STOCK_C(62, rTradeType), STOCK_T(63, 6, rSymbol, eFieldStockId), STOCK_C(69, rOrderType), \
      STOCK_C(70, rPriceType), STOCK_C(71, rSide)
#define STOCK_NEW_CT STOCK_NEW_HEAD, STOCK_N(72, 10, rPrice, eFieldOrderPrice), STOCK_N(82, 6, rQty, eFieldOrderQty), \
      STOCK_C(88, rDayTrade)

const SRequestField kNormalFields[] = {STOCK_NEW_HEAD, STOCK_N(72, 7, rPrice, eFieldOrderPrice),
                                       STOCK_N(79, 4, rQty, eFieldOrderQty), STOCK_C(83, rDayTrade),
                                       STOCK_C(84, rFurther)};
const SRequestField kContinuousFields[] = {STOCK_NEW_CT, STOCK_C(89, rCondition)};
const SRequestField kDolmarFields[] = {STOCK_NEW_CT, STOCK_C(89, rSource), STOCK_C(90, rCondition)};
const SRequestField kPellickFields[] = {STOCK_NEW_CT, STOCK_C(89, rPriceKind), STOCK_C(90, rCondition)};
const SRequestField kExtendedFields[] = {STOCK_CUSTOMER,
                                         STOCK_C(72, rFurther),
                                         STOCK_C(73, rTradeType),
                                         STOCK_T(74, 6, rSymbol, eFieldStockId),
                                         STOCK_C(80, rOrderType),
                                         STOCK_C(81, rSide),
                                         STOCK_C(82, rPriceType),
                                         STOCK_N(83, 7, rPrice, eFieldOrderPrice),
                                         STOCK_N(90, 4, rQty, eFieldOrderQty),
                                         STOCK_C(94, rDayTrade)};
const SRequestField kREGFields[] = {STOCK_CUSTOMER,
                                    STOCK_C(72, rTradeType),
                                    STOCK_T(73, 6, rSymbol, eFieldStockId),
                                    STOCK_C(79, rOrderType),
                                    STOCK_C(80, rSide),
                                    STOCK_N(81, 10, rPrice, eFieldOrderPrice),
                                    STOCK_N(91, 6, rQty, eFieldOrderQty)};

#define STOCK_CHANGE_HEAD                                                                                      \
  STOCK_T(41, 7, rBroker, eFieldBrokerId), STOCK_T(48, 7, rSales, eFieldSalesId), STOCK_C(55, rChangeKind),   \
      STOCK_T(56, 7, rAccount, eFieldCustAccount), STOCK_T(63, 5, rOrderNo, eFieldOrderNo),                    \
      STOCK_C(68, rTradeType), STOCK_T(69, 6, rSymbol, eFieldStockId), STOCK_C(75, rOrderType), STOCK_C(76, rSide)

const SRequestField kChangeCTFields[] = {STOCK_CHANGE_HEAD, STOCK_C(77, rPriceFlag),
                                         STOCK_N(78, 10, rPrice, eFieldOrderPrice),
                                         STOCK_N(88, 6, rQty, eFieldOrderQty), STOCK_C(94, rFixed)};
const SRequestField kChangeDolmarFields[] = {STOCK_CHANGE_HEAD,
                                             STOCK_N(77, 10, rPrice, eFieldOrderPrice),
                                             STOCK_N(87, 6, rQty, eFieldOrderQty),
                                             STOCK_C(93, rFixed2),
                                             STOCK_C(94, rPriceFlag),
                                             STOCK_C(95, rFixed)};
const SRequestField kChangePellickFields[] = {STOCK_CHANGE_HEAD, STOCK_N(77, 10, rPrice, eFieldOrderPrice),
                                              STOCK_N(87, 6, rQty, eFieldOrderQty), STOCK_C(93, rFixed2)};
const SRequestField kChangeREGFields[] = {STOCK_CUSTOMER,
                                          STOCK_C(72, rChangeKind),
                                          STOCK_C(73, rTradeType),
                                          STOCK_T(74, 5, rOrderNo, eFieldOrderNo),
                                          STOCK_T(79, 6, rSymbol, eFieldStockId),
                                          STOCK_C(85, rOrderType),
                                          STOCK_C(86, rSide),
                                          STOCK_N(87, 10, rPrice, eFieldOrderPrice),
                                          STOCK_N(97, 6, rQty, eFieldOrderQty)};
const SRequestField kChangeExtendedFields[] = {STOCK_CUSTOMER,
                                               STOCK_C(80, rCaller2),
                                               STOCK_C(81, rChangeKind),
                                               STOCK_C(82, rTradeType),
                                               STOCK_C(83, rCaller3),
                                               STOCK_T(84, 5, rOrderNo, eFieldOrderNo),
                                               STOCK_T(89, 6, rSymbol, eFieldStockId),
                                               STOCK_C(95, rOrderType),
                                               STOCK_C(96, rSide),
                                               STOCK_C(97, rZero),
                                               STOCK_N(98, 7, rPrice, eFieldOrderPrice),
                                               STOCK_N(105, 4, rQty, eFieldOrderQty)};
const SRequestField kChangeDolmarOldFields[] = {STOCK_CHANGE_HEAD, STOCK_N(77, 7, rPrice, eFieldOrderPrice),
                                                STOCK_N(84, 4, rQty, eFieldOrderQty), STOCK_C(88, rCaller2)};

#undef STOCK_CHANGE_HEAD
#undef STOCK_NEW_CT
#undef STOCK_NEW_HEAD
#undef STOCK_CUSTOMER
#undef STOCK_T
#undef STOCK_N
#undef STOCK_C

#define STOCK_LAYOUT(code, total, etx, fields) {code, total, etx, fields, static_cast<int>(std::size(fields))}
const SRequestLayout kRequestLayouts[eReqLayoutCount] = {
    STOCK_LAYOUT("1001", 70, 69, kRegisterFields),
    STOCK_LAYOUT("1011", 95, 94, kNormalFields),
    STOCK_LAYOUT("1111", 101, 100, kContinuousFields),
    STOCK_LAYOUT("1011", 95, 94, kDolmarFields),
    STOCK_LAYOUT("1011", 96, 95, kPellickFields),
    STOCK_LAYOUT("1013", 138, 137, kExtendedFields),
    STOCK_LAYOUT("1130", 140, 139, kREGFields),
    STOCK_LAYOUT("1120", 96, 95, kChangeCTFields),
    STOCK_LAYOUT("1012", 97, 96, kChangeDolmarFields),
    STOCK_LAYOUT("1012", 96, 94, kChangePellickFields),
    STOCK_LAYOUT("1140", 146, 145, kChangeREGFields),
    STOCK_LAYOUT("1014", 152, 151, kChangeExtendedFields),
    STOCK_LAYOUT("1012", 90, 89, kChangeDolmarOldFields),
};
#undef STOCK_LAYOUT

#define STOCK_R(offset, width, slot) {offset, width, slot, false}
#define STOCK_V(offset, width, slot) {offset, width, slot, true}
const SReplyField kRep1001[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 12, eSlotRegisterCode),
                                STOCK_R(58, 80, eSlotResultText)};
const SReplyField kRep1011[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 5, eSlotOrderNo),
                                STOCK_R(51, 80, eSlotResultText)};
const SReplyField kRepWithVolume[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 5, eSlotOrderNo),
                                      STOCK_V(51, 6, eSlotVolume), STOCK_R(57, 80, eSlotResultText)};
const SReplyField kRep1012[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 80, eSlotResultText)};
const SReplyField kRep1013[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 8, eSlot6),  STOCK_R(54, 5, eSlotOrderNo),
                                STOCK_R(59, 1, eSlot7),          STOCK_R(60, 1, eSlot10), STOCK_R(61, 8, eSlot8),
                                STOCK_R(69, 6, eSlot9),          STOCK_R(75, 80, eSlotResultText)};
const SReplyField kRep1014[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 80, eSlotResultText),
                                STOCK_R(126, 8, eSlot8),         STOCK_R(134, 6, eSlot9),
                                STOCK_R(140, 5, eSlot11),        STOCK_R(145, 1, eSlot12)};
const SReplyField kRep1022[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 100, eSlotResultText)};
const SReplyField kRep1023[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 5, eSlotOrderNo),
                                STOCK_R(51, 100, eSlotResultText)};
const SReplyField kRep1120[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_V(46, 6, eSlotVolume),
                                STOCK_R(52, 80, eSlotResultText)};
const SReplyField kRep1130[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 5, eSlotOrderNo), STOCK_R(51, 8, eSlot8),
                                STOCK_R(59, 9, eSlot9), STOCK_R(68, 80, eSlotResultText)};
const SReplyField kRep1140[] = {STOCK_R(41, 5, eSlotResultCode), STOCK_R(46, 80, eSlotResultText),
                                STOCK_R(126, 8, eSlot8), STOCK_R(134, 9, eSlot9), STOCK_V(143, 6, eSlot11)};
#undef STOCK_R
#undef STOCK_V

#define STOCK_REPLY(name, length, fields) {name, length, fields, static_cast<int>(std::size(fields))}
const SReplyLayout kReplyLayouts[eRepLayoutCount] = {
    STOCK_REPLY("FUNC1001OUT", 139, kRep1001),
    STOCK_REPLY("FUNC1011OUT", 132, kRep1011),
    STOCK_REPLY("FUNC1011OUT_DolmarCT", 138, kRepWithVolume),
    STOCK_REPLY("FUNC1011OUT_PellickCT", 138, kRepWithVolume),
    STOCK_REPLY("FUNC1012OUT", 127, kRep1012),
    STOCK_REPLY("FUNC1013OUT", 156, kRep1013),
    STOCK_REPLY("FUNC1014OUT", 147, kRep1014),
    STOCK_REPLY("FUNC1021OUT", 140, kRep1012),
    STOCK_REPLY("FUNC1022OUT", 147, kRep1022),
    STOCK_REPLY("FUNC1023OUT", 152, kRep1023),
    STOCK_REPLY("FUNC1111OUT", 138, kRepWithVolume),
    STOCK_REPLY("FUNC1120OUT", 133, kRep1120),
    STOCK_REPLY("FUNC1130OUT", 149, kRep1130),
    STOCK_REPLY("FUNC1140OUT", 150, kRep1140),
};
#undef STOCK_REPLY

void PutStockBytes(char* packet, int offset, const CString& text, int width) {
  std::memcpy(packet + offset, text.GetString(), std::min<size_t>(width, text.GetLength()));
}

bool IsStockDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const SRequestLayout& RequestLayout(ERequestLayout which) { return kRequestLayouts[which]; }
const SReplyLayout& ReplyLayout(EReplyLayout which) { return kReplyLayouts[which]; }

int TotalLength(const CString& code, TradingType::EOrderBrkType mode) {
  const std::string& c = code.str();
  if (c == "1001") return 70;
  if (c == "1011" || c == "1110") return mode == TradingType::eBrkPellick ? 96 : 95;
  if (c == "1012") return mode == TradingType::eBrkPellick ? 96 : mode == TradingType::eBrkDolmar ? 97 : 0;
  if (c == "1013") return 138;
  if (c == "1014") return 152;
  if (c == "1111") return 101;
  if (c == "1120") return 96;
  if (c == "1130") return 140;
  if (c == "1140") return 146;
  return 0;
}

void WriteHead(char* packet, int total, const CString& registerCode, const CString& address15, const CString& code) {
  std::memset(packet, ' ', total);
  packet[0] = kSTX;
  if (!registerCode.IsEmpty()) PutStockBytes(packet, 1, registerCode, 12);
  std::memcpy(packet + 13, "400", 3);
  PutStockBytes(packet, 16, address15, 15);
  PutStockBytes(packet, 31, code, 4);
  char length[16];
  std::snprintf(length, sizeof length, "%0*d", 6, total - 42);
  std::memcpy(packet + 35, length, 6);
}

CString VerifyData(const CString& value, int width, int kind) {
  const std::string& v = value.str();
  if (v.empty() || width <= 0) return CString();
  if (kind == 1) {
    for (unsigned char c : v)
      if (c < 0x20 || c == 0x7F) return CString();
    std::string out = Platform::Utf8ToBig5(v);
    if (Platform::Big5Width(v) > static_cast<size_t>(width) || out.size() > static_cast<size_t>(width))
      return CString();
    out.append(width - out.size(), ' ');
    return CString(std::move(out));
  }
  if (kind != 0 || v.size() > static_cast<size_t>(width)) return CString();
  // Every number field is read as a price is.
  OrderPriceRule::SDecimal decimal;
  if (!OrderPriceRule::ReadDecimal(v, decimal)) return CString();
  const size_t first = decimal.whole.find_first_not_of('0');
  const std::string whole(first == std::string_view::npos ? std::string_view("0") : decimal.whole.substr(first));
  // "%.0f" prints no point
  const std::string out = decimal.fraction.empty() ? whole : whole + "." + std::string(decimal.fraction);
  if (out.size() > static_cast<size_t>(width)) return CString();
  return CString(std::string(width - out.size(), ' ') + out);
}

TradingType::ETradeFieldErr BuildRequest(const SRequestLayout& layout, const CString* values,
                                         const CString& registerCode, const CString& address15, std::string& packet,
                                         ERequestSlot optionalSlot, const char* code) {
  std::string out(layout.total, ' ');
  WriteHead(out.data(), layout.total, registerCode, address15, code ? code : layout.code);
  for (int i = 0; i < layout.count; ++i) {
    const SRequestField& f = layout.fields[i];
    if (f.kind == kChar) {
      const CString& c = values[f.slot];
      out[f.offset] = c.IsEmpty() ? ' ' : c.GetString()[0];
      continue;
    }
    const CString field = VerifyData(values[f.slot], f.width, f.kind == kText ? 1 : 0);
    if (field.IsEmpty()) {
      if (f.slot == optionalSlot) continue;
      return f.error;
    }
    if (f.slot == rAccount) {
      CString trimmed = values[f.slot];
      if (trimmed.Trim().IsEmpty()) return f.error;
    }
    PutStockBytes(out.data(), f.offset, field, f.width);
  }
  out[layout.etxOffset] = kETX;
  packet = std::move(out);
  return TradingType::eFieldOK;
}

const SReplyLayout* FindReplyLayout(const CString& code, bool pellick, bool dolmar) {
  const std::string& c = code.str();
  if (c == "1001") return &kReplyLayouts[eRep1001];
  if (c == "1011" || c == "1110")
    return &kReplyLayouts[pellick ? eRep1011Pellick : dolmar ? eRep1011Dolmar : eRep1011];
  if (c == "1012") return &kReplyLayouts[pellick ? eRep1011Pellick : eRep1012];
  if (c == "1013") return &kReplyLayouts[eRep1013];
  if (c == "1014") return &kReplyLayouts[eRep1014];
  if (c == "1021") return &kReplyLayouts[eRep1021];
  if (c == "1022" || c == "1024") return &kReplyLayouts[eRep1022];
  if (c == "1023") return &kReplyLayouts[eRep1023];
  if (c == "1111") return &kReplyLayouts[eRep1111];
  if (c == "1120") return &kReplyLayouts[eRep1120];
  if (c == "1130") return &kReplyLayouts[eRep1130];
  if (c == "1140") return &kReplyLayouts[eRep1140];
  return nullptr;
}

bool ParseReply(const SReplyLayout& layout, int length, const unsigned char* record, CString* slots) {
  if (length != layout.length) return false;
  for (int i = 0; i < layout.count; ++i) {
    const SReplyField& f = layout.fields[i];
    const std::string_view raw(reinterpret_cast<const char*>(record) + f.offset, f.width);
    slots[f.slot] = f.number ? NormalizeNumber(CString(raw)) : CString(Platform::Big5ToUtf8(raw));
  }
  return true;
}

CString NormalizeNumber(const CString& text) {
  CString t = text;
  t.Trim();
  const std::string& s = t.str();
  if (s.empty()) return CString("0");
  for (char c : s)
    if (!IsStockDigit(c)) return CString("0");
  const size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? CString("0") : CString(s.substr(first));
}

SOrderValues::SOrderValues(const CString& broker, const CString& sales, const CString& account, char tradeType,
                           const CString& symbol, char side, char orderType, const CString& price,
                           const CString& qty) {
  values[rBroker] = broker;
  values[rSales] = sales;
  values[rAccount] = account;
  values[rTradeType] = CString(tradeType);
  values[rSymbol] = symbol;
  values[rSide] = CString(side);
  values[rOrderType] = CString(orderType);
  values[rPrice] = price;
  values[rQty] = qty;
}

}  // namespace StockPacket
