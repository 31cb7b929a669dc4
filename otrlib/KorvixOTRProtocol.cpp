#include "KorvixOTRProtocol.h"

#include <cstdlib>
#include <cstring>
#include <variant>

#include "KorvixOTRUtiTools.h"
#include "ValueParsing.h"
#include "platform/CodePage.h"

namespace KorvixOTRProtocol {

namespace {

// How one column of a report line is read.
enum class OTRReadAs { Text, TrimText, Int, Num, Price, Char, LenientChar, CharText };

template <class T>
struct OTRColumn {
  OTRReadAs how;
  int column;
  int width;
  std::variant<CString T::*, int T::*, double T::*, char T::*> member;
};

// Texts arrive in Big5; plain ASCII (the usual case) needs no conversion.
CString OTRFieldText(const char* data, int length) {
  for (int i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(data[i]) >= 0x80) return CString(Platform::Big5ToUtf8(std::string_view(data, length)));
  }
  return CString(data, length);
}

// The piece of the line at column/width, cut at the line's end (empty beyond it).
std::string_view OTRPiece(const CString& line, int column, int width) {
  const int length = line.GetLength();
  if (column >= length || width <= 0) return {};
  const int take = column + width > length ? length - column : width;
  return std::string_view(line.GetString() + column, static_cast<size_t>(take));
}

// One table of columns read by one mechanism; stops (false) at a strict character column
// that lies beyond the line's end.
template <class T, size_t N>
bool ReadOTRColumns(const CString& line, T& record, const OTRColumn<T> (&columns)[N]) {
  for (const OTRColumn<T>& c : columns) {
    const std::string_view piece = OTRPiece(line, c.column, c.width);
    switch (c.how) {
      case OTRReadAs::Text:
      case OTRReadAs::TrimText:
      case OTRReadAs::CharText: {
        CString text = OTRFieldText(piece.data(), static_cast<int>(piece.size()));
        if (c.how == OTRReadAs::TrimText) text.Trim();
        record.*std::get<CString T::*>(c.member) = text;
        break;
      }
      case OTRReadAs::Int:
        record.*std::get<int T::*>(c.member) =
            KorvixOTRUtiTools::ToIntDef(CString(piece.data(), static_cast<int>(piece.size())), 0);
        break;
      case OTRReadAs::Num:
        record.*std::get<double T::*>(c.member) =
            piece.empty() ? 0.0 : std::atof(std::string(piece).c_str());
        break;
      case OTRReadAs::Price: {
        double value = 0;
        if (!piece.empty()) VeskUtility::AnalyzeValue_PriceEx(CString(piece), value);
        record.*std::get<double T::*>(c.member) = value;
        break;
      }
      case OTRReadAs::Char:
        if (piece.empty()) return false;
        record.*std::get<char T::*>(c.member) = piece[0];
        break;
      case OTRReadAs::LenientChar:
        record.*std::get<char T::*>(c.member) = piece.empty() ? '\0' : piece[0];
        break;
    }
  }
  return true;
}

// A number column as the host writes one: blanks around an optional sign, digits and at most
// one decimal point; a blank or missing column is a zero. Anything else is a damaged line.
bool OTRPieceIsNumber(std::string_view piece) {
  size_t at = piece.find_first_not_of(' ');
  if (at == std::string_view::npos) return true;
  const size_t end = piece.find_last_not_of(' ') + 1;
  if (piece[at] == '+' || piece[at] == '-') ++at;
  bool digit = false, point = false;
  for (; at < end; ++at) {
    const char c = piece[at];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

template <class T, size_t N>
bool OTRNumberColumnsAreNumbers(const CString& line, const OTRColumn<T> (&columns)[N]) {
  for (const OTRColumn<T>& c : columns) {
    const bool number = c.how == OTRReadAs::Int || c.how == OTRReadAs::Num || c.how == OTRReadAs::Price;
    if (number && !OTRPieceIsNumber(OTRPiece(line, c.column, c.width))) return false;
  }
  return true;
}

using OTRRead = OTRReadAs;

// Each record's column table from its field list; what the lists keep has no column.
#define OTR_COLUMN(kind, field, ...) OTR_COLUMN_##kind(field, __VA_ARGS__)
#define OTR_COLUMN_T(field, column, width) {OTRRead::Text, column, width, &OTRRecord::field},
#define OTR_COLUMN_TT(field, column, width) {OTRRead::TrimText, column, width, &OTRRecord::field},
#define OTR_COLUMN_I(field, column, width) {OTRRead::Int, column, width, &OTRRecord::field},
#define OTR_COLUMN_N(field, column, width) {OTRRead::Num, column, width, &OTRRecord::field},
#define OTR_COLUMN_P(field, column, width) {OTRRead::Price, column, width, &OTRRecord::field},
#define OTR_COLUMN_C(field, column, ...) {OTRRead::Char, column, 1, &OTRRecord::field},
#define OTR_COLUMN_LC(field, column, ...) {OTRRead::LenientChar, column, 1, &OTRRecord::field},
#define OTR_COLUMN_KS(field, ...)
#define OTR_COLUMN_KC(field, ...)
#define OTR_COLUMN_KI(field, ...)
#define OTR_COLUMN_KN(field, ...)
#define OTR_COLUMNS(Record)                                                  \
  namespace Record##Layout {                                                 \
  using OTRRecord = Record;                                                  \
  const OTRColumn<Record> kColumns[] = {KORVIX_OTR_FIELDS_##Record(OTR_COLUMN)}; \
  }

OTR_COLUMNS(TStockOT)
OTR_COLUMNS(TFutureOT)
OTR_COLUMNS(TOptionOT)
OTR_COLUMNS(TSubBrokerageOT)
OTR_COLUMNS(TStockBalance)
OTR_COLUMNS(TSBCust)
OTR_COLUMNS(TFutureBalance)
OTR_COLUMNS(TOptionBalance)
OTR_COLUMNS(TSubBrokerageBA)
OTR_COLUMNS(TAcntInfo)
OTR_COLUMNS(TFutureCustEx)
OTR_COLUMNS(T_CBIO)
OTR_COLUMNS(T_CPAM)
OTR_COLUMNS(T_CPMR)
OTR_COLUMNS(TStockSpecialInfo)
OTR_COLUMNS(TWarnAcntInfo)

#undef OTR_COLUMNS
#undef OTR_COLUMN
#undef OTR_COLUMN_T
#undef OTR_COLUMN_TT
#undef OTR_COLUMN_I
#undef OTR_COLUMN_N
#undef OTR_COLUMN_P
#undef OTR_COLUMN_C
#undef OTR_COLUMN_LC
#undef OTR_COLUMN_KS
#undef OTR_COLUMN_KC
#undef OTR_COLUMN_KI
#undef OTR_COLUMN_KN

// The customer card: SE widths, and how the SP line widens them (the column shift after each).
struct CustCardColumn {
  OTRRead how;
  int column;
  int width;
  int spColumn;
  int spWidth;
  std::variant<CString TStockCust3::*, int TStockCust3::*, double TStockCust3::*, char TStockCust3::*> member;
};

#define OTR_CARD(how, f, c, w, sc, sw) CustCardColumn{OTRRead::how, c, w, sc, sw, &TStockCust3::f}
const CustCardColumn kCustCardColumns[] = {
    OTR_CARD(Text, BrokerId, 0, 7, 0, 7),       OTR_CARD(Text, Account, 7, 6, 7, 6),
    OTR_CARD(LenientChar, ChkCode, 13, 1, 13, 1), OTR_CARD(Text, Item4, 14, 3, 14, 3),
    OTR_CARD(Text, Item5, 17, 8, 17, 8),        OTR_CARD(Text, Item6, 25, 12, 25, 12),
    OTR_CARD(Text, Item7, 37, 10, 37, 10),      OTR_CARD(Text, Item8, 47, 8, 47, 8),
    OTR_CARD(Text, Item9, 55, 10, 55, 10),      OTR_CARD(Text, Item10, 65, 7, 65, 7),
    OTR_CARD(Text, Item11, 72, 8, 72, 8),       OTR_CARD(Text, Item12, 80, 8, 80, 8),
    OTR_CARD(Text, Item13, 88, 7, 88, 7),       OTR_CARD(Text, Item14, 95, 14, 95, 14),
    OTR_CARD(Text, Item15, 109, 8, 109, 8),     OTR_CARD(Text, Item16, 117, 5, 117, 10),
    OTR_CARD(Text, Item17, 122, 5, 127, 10),    OTR_CARD(Text, Item18, 127, 8, 137, 8),
    OTR_CARD(Text, Item19, 135, 5, 145, 10),    OTR_CARD(Text, Item20, 140, 5, 155, 10),
    OTR_CARD(Text, Item21, 145, 30, 165, 40),   OTR_CARD(Int, Item22, 175, 8, 205, 8),
    OTR_CARD(Text, Item23, 183, 1, 213, 1),     OTR_CARD(Text, Item24, 184, 8, 214, 8),
    OTR_CARD(Num, Item25, 192, 12, 222, 12),    OTR_CARD(Int, Item26, 204, 8, 234, 8),
    OTR_CARD(Int, Item27, 212, 8, 242, 8),      OTR_CARD(Int, Item28, 220, 8, 250, 8),
    OTR_CARD(Int, Item29, 228, 8, 258, 8),      OTR_CARD(Int, Item30, 236, 8, 266, 8),
    OTR_CARD(Text, Item31, 244, 8, 274, 8),     OTR_CARD(Int, Item32, 252, 8, 282, 8),
    OTR_CARD(Int, Item33, 260, 8, 290, 8),      OTR_CARD(Text, Item34, 268, 8, 298, 8),
    OTR_CARD(Text, Item35, 276, 8, 306, 8),     OTR_CARD(Text, Item36, 284, 1, 314, 1),
    OTR_CARD(Num, Item37, 285, 10, 315, 10),    OTR_CARD(Num, Item38, 295, 10, 325, 10),
    OTR_CARD(Num, Item39, 305, 6, 335, 6),      OTR_CARD(Text, Item40, 311, 1, 341, 1),
    OTR_CARD(Num, Item41, 312, 10, 342, 10),    OTR_CARD(Num, Item42, 322, 10, 352, 10),
    OTR_CARD(Num, Item43, 332, 12, 362, 12),    OTR_CARD(Num, Item44, 344, 12, 374, 12),
};
#undef OTR_CARD

// Items 45 to 107 are texts; their SE column and width (SP adds 30 to the column).
struct CustCardTail {
  CString TStockCust3::*member;
  int column;
  int width;
};
const CustCardTail kCustCardTail[] = {
    {&TStockCust3::Item45, 356, 20},  {&TStockCust3::Item46, 376, 20},  {&TStockCust3::Item47, 396, 20},
    {&TStockCust3::Item48, 416, 20},  {&TStockCust3::Item49, 436, 10},  {&TStockCust3::Item50, 446, 20},
    {&TStockCust3::Item51, 466, 10},  {&TStockCust3::Item52, 476, 20},  {&TStockCust3::Item53, 496, 10},
    {&TStockCust3::Item54, 506, 20},  {&TStockCust3::Item55, 526, 8},   {&TStockCust3::Item56, 534, 1},
    {&TStockCust3::Item57, 535, 1},   {&TStockCust3::Item58, 536, 8},   {&TStockCust3::Item59, 544, 8},
    {&TStockCust3::Item60, 552, 1},   {&TStockCust3::Item61, 553, 1},   {&TStockCust3::Item62, 554, 8},
    {&TStockCust3::Item63, 562, 8},   {&TStockCust3::Item64, 570, 8},   {&TStockCust3::Item65, 578, 8},
    {&TStockCust3::Item66, 586, 8},   {&TStockCust3::Item67, 594, 8},   {&TStockCust3::Item68, 602, 8},
    {&TStockCust3::Item69, 610, 8},   {&TStockCust3::Item70, 618, 8},   {&TStockCust3::Item71, 626, 8},
    {&TStockCust3::Item72, 634, 8},   {&TStockCust3::Item73, 642, 8},   {&TStockCust3::Item74, 650, 8},
    {&TStockCust3::Item75, 658, 8},   {&TStockCust3::Item76, 666, 8},   {&TStockCust3::Item77, 674, 1},
    {&TStockCust3::Item78, 675, 8},   {&TStockCust3::Item79, 683, 8},   {&TStockCust3::Item80, 691, 8},
    {&TStockCust3::Item81, 699, 1},   {&TStockCust3::Item82, 700, 8},   {&TStockCust3::Item83, 708, 8},
    {&TStockCust3::Item84, 716, 8},   {&TStockCust3::Item85, 724, 1},   {&TStockCust3::Item86, 725, 8},
    {&TStockCust3::Item87, 733, 8},   {&TStockCust3::Item88, 741, 8},   {&TStockCust3::Item89, 749, 1},
    {&TStockCust3::Item90, 750, 80},  {&TStockCust3::Item91, 830, 80},  {&TStockCust3::Item92, 910, 1},
    {&TStockCust3::Item93, 911, 1},   {&TStockCust3::Item94, 912, 1},   {&TStockCust3::Item95, 913, 1},
    {&TStockCust3::Item96, 914, 8},   {&TStockCust3::Item97, 922, 8},   {&TStockCust3::Item98, 930, 8},
    {&TStockCust3::Item99, 938, 8},   {&TStockCust3::Item100, 946, 12}, {&TStockCust3::Item101, 958, 1},
    {&TStockCust3::Item102, 959, 1},  {&TStockCust3::Item103, 960, 16}, {&TStockCust3::Item104, 976, 16},
    {&TStockCust3::Item105, 992, 16}, {&TStockCust3::Item106, 1008, 16}, {&TStockCust3::Item107, 1024, 16},
};

bool ParseCustomerCard(const CString& line, TStockCust3& record, bool spLayout) {
  for (const CustCardColumn& c : kCustCardColumns) {
    const std::string_view piece =
        OTRPiece(line, spLayout ? c.spColumn : c.column, spLayout ? c.spWidth : c.width);
    switch (c.how) {
      case OTRRead::Int:
        record.*std::get<int TStockCust3::*>(c.member) = KorvixOTRUtiTools::ToIntDef(CString(piece), 0);
        break;
      case OTRRead::Num:
        record.*std::get<double TStockCust3::*>(c.member) = piece.empty() ? 0.0 : std::atof(std::string(piece).c_str());
        break;
      case OTRRead::LenientChar:
        record.*std::get<char TStockCust3::*>(c.member) = piece.empty() ? '\0' : piece[0];
        break;
      default:
        record.*std::get<CString TStockCust3::*>(c.member) = OTRFieldText(piece.data(), static_cast<int>(piece.size()));
        break;
    }
  }
  for (const CustCardTail& t : kCustCardTail) {
    const std::string_view piece = OTRPiece(line, t.column + (spLayout ? 30 : 0), t.width);
    record.*t.member = OTRFieldText(piece.data(), static_cast<int>(piece.size()));
  }
  return true;
}

}  // namespace

bool ParseStockOT(const CString& line, TStockOT& record) {
  const bool whole = ReadOTRColumns(line, record, TStockOTLayout::kColumns);
  // A cut line is still kept by its callers, so these follow whatever columns it held.
  record.IsInvalid = KorvixOTRUtiTools::GetIsInvalidOrder(record.ErrCode, record.ErrMsg);
  record.OrderTime = (record.RecKind == 'O' || record.RecKind == 'o') ? record.Time : CString();
  if (!whole) return false;
  record.Work1 = record.Work2 = record.Work3 = 0;
  if (record.PriceType == ' ' && record.Price <= 0) record.PriceType = '1';
  if (record.PriceType == '1') record.Price = 0;
  return true;
}

#define OTR_PARSER(Name, Record) \
  bool Name(const CString& line, Record& record) { return ReadOTRColumns(line, record, Record##Layout::kColumns); }
OTR_PARSER(ParseFutureOT, TFutureOT)
OTR_PARSER(ParseOptionOT, TOptionOT)
OTR_PARSER(ParseSubBrokerageOT, TSubBrokerageOT)
OTR_PARSER(ParseStockBalance, TStockBalance)
OTR_PARSER(ParseSBCust, TSBCust)
OTR_PARSER(ParseFutureBalance, TFutureBalance)
OTR_PARSER(ParseOptionBalance, TOptionBalance)
OTR_PARSER(ParseSubBrokerageBA, TSubBrokerageBA)
OTR_PARSER(ParseAcntInfo, TAcntInfo)
OTR_PARSER(ParseFutureCustEx, TFutureCustEx)
OTR_PARSER(ParseCBIO, T_CBIO)
OTR_PARSER(ParseCPAM, T_CPAM)
OTR_PARSER(ParseCPMR, T_CPMR)
OTR_PARSER(ParseStockSpecialInfo, TStockSpecialInfo)
OTR_PARSER(ParseWarnAcntInfo, TWarnAcntInfo)
#undef OTR_PARSER

#define OTR_NUMBER_CHECK(Record)                                        \
  bool NumberFieldsAreNumbers(const CString& line, const Record&) {     \
    return OTRNumberColumnsAreNumbers(line, Record##Layout::kColumns); \
  }
OTR_NUMBER_CHECK(TStockOT)
OTR_NUMBER_CHECK(TFutureOT)
OTR_NUMBER_CHECK(TOptionOT)
OTR_NUMBER_CHECK(TSubBrokerageOT)
OTR_NUMBER_CHECK(TStockBalance)
OTR_NUMBER_CHECK(TSBCust)
OTR_NUMBER_CHECK(TFutureBalance)
OTR_NUMBER_CHECK(TOptionBalance)
OTR_NUMBER_CHECK(TSubBrokerageBA)
OTR_NUMBER_CHECK(TAcntInfo)
OTR_NUMBER_CHECK(TFutureCustEx)
OTR_NUMBER_CHECK(T_CBIO)
OTR_NUMBER_CHECK(T_CPAM)
OTR_NUMBER_CHECK(T_CPMR)
OTR_NUMBER_CHECK(TStockSpecialInfo)
OTR_NUMBER_CHECK(TWarnAcntInfo)
#undef OTR_NUMBER_CHECK

bool ParseStockCust3(const CString& line, TStockCust3& record) { return ParseCustomerCard(line, record, false); }
bool ParseStockCust4(const CString& line, TStockCust4& record) { return ParseCustomerCard(line, record, true); }

bool BuildAcntBlock(const TMAcntInfo& info, CString& block) {
  using KorvixOTRUtiTools::FormatDataLen;
  block.Empty();
  if (info.EmpNo < 0 || info.EmpNo > 999) return false;
  CString out;
  out += FormatDataLen(1, info.IdKind);
  out += FormatDataLen(1, info.StockEnabled != 0);
  out += FormatDataLen(7, info.StockBrokerId);
  out += FormatDataLen(8, info.StockAccount);
  out += FormatDataLen(10, info.StockPassword);
  out += FormatDataLen(1, info.FutureEnabled != 0);
  out += FormatDataLen(7, info.FutureBrokerId);
  out += FormatDataLen(8, info.FutureAccount);
  out += FormatDataLen(10, info.FuturePassword);
  out += FormatDataLen(3, info.EmpNo);
  out += FormatDataLen(6, info.Param1);
  out += FormatDataLen(10, info.Param2);
  out += FormatDataLen(10, info.Param3);
  if (out.GetLength() != kAcntBlockLength) return false;
  block = out;
  return true;
}

bool ParseAcntBlock(const CString& line, TMAcntInfo& info) {
  // Up to the futures password the block must be there.
  if (line.GetLength() < 2 + 53) return false;
  auto text = [&](int position, int width) {
    const std::string_view piece = OTRPiece(line, position + 2, width);
    return OTRFieldText(piece.data(), static_cast<int>(piece.size()));
  };
  TMAcntInfo parsed;
  parsed.IdKind = text(0, 1);
  parsed.StockEnabled = line[3] == 'T' ? 1 : 0;
  parsed.StockBrokerId = text(2, 7);
  parsed.StockAccount = text(9, 8);
  parsed.StockPassword = text(17, 10);
  parsed.FutureEnabled = line[29] == 'T' ? 1 : 0;
  parsed.FutureBrokerId = text(28, 7);
  parsed.FutureAccount = text(35, 8);
  parsed.FuturePassword = text(43, 10);
  parsed.EmpNo = KorvixOTRUtiTools::ToIntDef(text(53, 3), 0);
  parsed.Param1 = text(56, 6);
  parsed.Param2 = text(62, 10);
  if (line.GetLength() >= 75) parsed.Param3 = text(72, 10);
  info = parsed;
  return true;
}

void emptyData(TStockOT* r) {
  if (!r) return;
  const double keepValue = r->WorkValue;
  const int keepWork7 = r->Work7;
  *r = TStockOT();
  r->RecKind = r->ChkCode = r->OrderStatus = r->OrderType = r->BSType = r->UnitKind = r->OrderCond = r->Flag134 = ' ';
  r->Flag121 = r->WorkFlag = '0';
  r->PriceType = '2';
  r->Work5 = 1000;
  r->WorkValue = keepValue;
  r->Work7 = keepWork7;
}

void emptyData(TSubBrokerageOT* r) {
  if (r) *r = TSubBrokerageOT();
}

void emptyData(TStockCmbOT* r) {
  if (!r) return;
  emptyData(&r->OrderPart);
  emptyData(&r->TradePart);
}

bool TStockOT2::operator<(const TStockOT2& o) const {
  if (int c = Text1.Compare(o.Text1)) return c < 0;
  if (int c = Text2.Compare(o.Text2)) return c < 0;
  if (int c = Text3.Compare(o.Text3)) return c < 0;
  if (Char2 != o.Char2) return static_cast<signed char>(Char2) < static_cast<signed char>(o.Char2);
  return Text6.Compare(o.Text6) < 0;
}

bool TStockOT::operator<(const TStockOT& o) const {
  if (int c = BrokerId.Compare(o.BrokerId)) return c < 0;
  if (int c = Account.Compare(o.Account)) return c < 0;
  if (RecKind != o.RecKind) return static_cast<signed char>(RecKind) < static_cast<signed char>(o.RecKind);
  if (OrderStatus != o.OrderStatus)
    return static_cast<signed char>(OrderStatus) < static_cast<signed char>(o.OrderStatus);
  if (int c = OrderNo.Compare(o.OrderNo)) return c < 0;
  if (int c = Text72.Compare(o.Text72)) return c < 0;
  return Time.Compare(o.Time) < 0;
}

bool TOptionOT::operator<(const TOptionOT& o) const {
  if (int c = BrokerId.Compare(o.BrokerId)) return c < 0;
  if (int c = Account.Compare(o.Account)) return c < 0;
  if (RecKind != o.RecKind) return static_cast<signed char>(RecKind) < static_cast<signed char>(o.RecKind);
  if (int c = OrderNo.Compare(o.OrderNo)) return c < 0;
  if (int c = Text131.Compare(o.Text131)) return c < 0;
  if (OrderStatus != o.OrderStatus)
    return static_cast<signed char>(OrderStatus) < static_cast<signed char>(o.OrderStatus);
  return Time.Compare(o.Time) < 0;
}

bool TSBL_Data_QV::operator<(const TSBL_Data_QV& o) const {
  if (int c = Symbol.Compare(o.Symbol)) return c < 0;
  return DealDate.Compare(o.DealDate) < 0;
}

bool TSBL_Data::operator<(const TSBL_Data& o) const {
  const CString mine = KorvixOTRUtiTools::FormatDataLen(5, Symbol) + CString(Kind, 1) + DealDate;
  const CString theirs = KorvixOTRUtiTools::FormatDataLen(5, o.Symbol) + CString(o.Kind, 1) + o.DealDate;
  return mine.view() < theirs.view();
}

}  // namespace KorvixOTRProtocol
