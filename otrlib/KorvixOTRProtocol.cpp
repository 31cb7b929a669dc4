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

using OTRRead = OTRReadAs;

#define OTR_T(rec, f, col, w) OTRColumn<rec>{OTRRead::Text, col, w, &rec::f}
#define OTR_TT(rec, f, col, w) OTRColumn<rec>{OTRRead::TrimText, col, w, &rec::f}
#define OTR_I(rec, f, col, w) OTRColumn<rec>{OTRRead::Int, col, w, &rec::f}
#define OTR_N(rec, f, col, w) OTRColumn<rec>{OTRRead::Num, col, w, &rec::f}
#define OTR_P(rec, f, col, w) OTRColumn<rec>{OTRRead::Price, col, w, &rec::f}
#define OTR_C(rec, f, col) OTRColumn<rec>{OTRRead::Char, col, 1, &rec::f}
#define OTR_LC(rec, f, col) OTRColumn<rec>{OTRRead::LenientChar, col, 1, &rec::f}

const OTRColumn<TStockOT> kStockOTColumns[] = {
    OTR_C(TStockOT, RecKind, 14),   OTR_T(TStockOT, BrokerId, 0, 7),   OTR_T(TStockOT, Account, 7, 6),
    OTR_C(TStockOT, ChkCode, 13),   OTR_C(TStockOT, OrderStatus, 15),  OTR_TT(TStockOT, OrderNo, 16, 8),
    OTR_T(TStockOT, Symbol, 24, 6), OTR_C(TStockOT, OrderType, 30),    OTR_C(TStockOT, BSType, 31),
    OTR_I(TStockOT, Num32, 32, 7),  OTR_I(TStockOT, Num39, 39, 7),     OTR_P(TStockOT, Price, 46, 10),
    OTR_N(TStockOT, Value56, 56, 16), OTR_T(TStockOT, Text72, 72, 8), OTR_T(TStockOT, Text81, 81, 8),
    OTR_T(TStockOT, Time, 88, 12),  OTR_T(TStockOT, Text100, 100, 6), OTR_C(TStockOT, UnitKind, 106),
    OTR_I(TStockOT, Num107, 107, 7), OTR_I(TStockOT, Qty, 114, 7),    OTR_C(TStockOT, Flag121, 121),
    OTR_T(TStockOT, SubAccount, 122, 10), OTR_C(TStockOT, OrderCond, 132), OTR_C(TStockOT, PriceType, 133),
    OTR_C(TStockOT, Flag134, 134),  OTR_TT(TStockOT, ErrCode, 135, 5),
};

const OTRColumn<TFutureOT> kFutureOTColumns[] = {
    OTR_T(TFutureOT, BrokerId, 0, 7),   OTR_T(TFutureOT, Account, 7, 6),    OTR_C(TFutureOT, ChkCode, 13),
    OTR_C(TFutureOT, RecKind, 14),      OTR_T(TFutureOT, OrderNo, 15, 5),   OTR_C(TFutureOT, Flag20, 20),
    OTR_T(TFutureOT, Symbol, 21, 7),    OTR_T(TFutureOT, Month, 28, 6),     OTR_N(TFutureOT, Value34, 34, 8),
    OTR_C(TFutureOT, BSType, 42),       OTR_C(TFutureOT, Flag43, 43),       OTR_N(TFutureOT, Price, 44, 10),
    OTR_I(TFutureOT, Qty, 54, 4),       OTR_C(TFutureOT, OpenClose, 58),    OTR_T(TFutureOT, Text59, 59, 4),
    OTR_I(TFutureOT, Num63, 63, 4),     OTR_I(TFutureOT, Num67, 67, 4),     OTR_T(TFutureOT, Text71, 71, 8),
    OTR_C(TFutureOT, OrderStatus, 79),  OTR_T(TFutureOT, Text80, 80, 8),    OTR_T(TFutureOT, Time, 88, 8),
    OTR_T(TFutureOT, Text96, 96, 6),    OTR_N(TFutureOT, Value102, 102, 8), OTR_N(TFutureOT, Value110, 110, 8),
    OTR_I(TFutureOT, Num118, 118, 4),   OTR_T(TFutureOT, ComboName, 122, 20), OTR_C(TFutureOT, ComboBSType, 142),
    OTR_T(TFutureOT, Symbol2, 143, 7),  OTR_T(TFutureOT, Month2, 150, 6),   OTR_N(TFutureOT, Value156, 156, 8),
    OTR_C(TFutureOT, BSType2, 164),     OTR_N(TFutureOT, Price2, 165, 10),  OTR_N(TFutureOT, Value175, 175, 10),
    OTR_C(TFutureOT, Flag185, 185),     OTR_T(TFutureOT, Text186, 186, 3),  OTR_C(TFutureOT, Flag189, 189),
};

const OTRColumn<TOptionOT> kOptionOTColumns[] = {
    OTR_T(TOptionOT, BrokerId, 0, 7),    OTR_T(TOptionOT, Account, 7, 6),    OTR_C(TOptionOT, ChkCode, 13),
    OTR_C(TOptionOT, RecKind, 14),       OTR_T(TOptionOT, OrderNo, 15, 5),   OTR_C(TOptionOT, Flag20, 20),
    OTR_T(TOptionOT, OptSymbol, 21, 20), OTR_C(TOptionOT, Flag41, 41),       OTR_T(TOptionOT, Symbol, 42, 7),
    OTR_T(TOptionOT, Month, 49, 6),      OTR_C(TOptionOT, CallPut, 55),      OTR_N(TOptionOT, Strike, 56, 8),
    OTR_C(TOptionOT, BSType, 64),        OTR_N(TOptionOT, Price, 65, 8),     OTR_T(TOptionOT, Symbol2, 73, 7),
    OTR_T(TOptionOT, Month2, 80, 6),     OTR_C(TOptionOT, CallPut2, 86),     OTR_N(TOptionOT, Strike2, 87, 8),
    OTR_C(TOptionOT, BSType2, 95),       OTR_N(TOptionOT, Price2, 96, 8),    OTR_C(TOptionOT, Flag104, 104),
    OTR_C(TOptionOT, Flag105, 105),      OTR_N(TOptionOT, OrderPrice, 106, 8), OTR_I(TOptionOT, Qty, 114, 4),
    OTR_C(TOptionOT, OpenClose, 118),    OTR_T(TOptionOT, Text119, 119, 4),  OTR_I(TOptionOT, Num123, 123, 4),
    OTR_I(TOptionOT, Num127, 127, 4),    OTR_T(TOptionOT, Text131, 131, 8),  OTR_C(TOptionOT, OrderStatus, 139),
    OTR_I(TOptionOT, Num140, 140, 8),    OTR_I(TOptionOT, Num148, 148, 8),   OTR_I(TOptionOT, Num156, 156, 8),
    OTR_T(TOptionOT, Text164, 164, 8),   OTR_T(TOptionOT, Time, 172, 8),     OTR_T(TOptionOT, Text180, 180, 6),
    OTR_I(TOptionOT, Num186, 186, 8),    OTR_I(TOptionOT, Num194, 194, 4),   OTR_T(TOptionOT, Text198, 198, 3),
    OTR_C(TOptionOT, Flag201, 201),
};

const OTRColumn<TSubBrokerageOT> kSubBrokerageOTColumns[] = {
    OTR_C(TSubBrokerageOT, MarketCode, 0),     OTR_C(TSubBrokerageOT, RecKind, 15),
    OTR_T(TSubBrokerageOT, BrokerId, 1, 7),    OTR_T(TSubBrokerageOT, Account, 8, 6),
    OTR_C(TSubBrokerageOT, ChkCode, 14),       OTR_C(TSubBrokerageOT, OrderStatus, 16),
    OTR_T(TSubBrokerageOT, OrderNo, 17, 14),   OTR_C(TSubBrokerageOT, Flag31, 31),
    OTR_T(TSubBrokerageOT, Symbol, 32, 20),    OTR_T(TSubBrokerageOT, Text52, 52, 6),
    OTR_C(TSubBrokerageOT, Flag58, 58),        OTR_N(TSubBrokerageOT, Price, 59, 10),
    OTR_C(TSubBrokerageOT, BSType, 69),        OTR_C(TSubBrokerageOT, OrderType, 70),
    OTR_C(TSubBrokerageOT, Flag71, 71),        OTR_I(TSubBrokerageOT, Qty, 72, 8),
    OTR_I(TSubBrokerageOT, Num80, 80, 8),      OTR_I(TSubBrokerageOT, Num88, 88, 8),
    OTR_N(TSubBrokerageOT, Amount, 96, 15),    OTR_T(TSubBrokerageOT, Note, 111, 107),
    OTR_C(TSubBrokerageOT, Flag218, 218),      OTR_C(TSubBrokerageOT, Flag219, 219),
    OTR_T(TSubBrokerageOT, Text220, 220, 2),   OTR_T(TSubBrokerageOT, Text222, 222, 8),
    OTR_T(TSubBrokerageOT, Time, 230, 8),      OTR_T(TSubBrokerageOT, Text238, 238, 7),
    OTR_T(TSubBrokerageOT, Text245, 245, 7),   OTR_T(TSubBrokerageOT, Text252, 252, 16),
    OTR_T(TSubBrokerageOT, Text268, 268, 16),  OTR_T(TSubBrokerageOT, MarketName, 284, 10),
    OTR_T(TSubBrokerageOT, StockName, 294, 40),
};

const OTRColumn<TStockBalance> kStockBalanceColumns[] = {
    OTR_T(TStockBalance, BrokerId, 0, 7),    OTR_T(TStockBalance, Account, 7, 6),   OTR_C(TStockBalance, ChkCode, 13),
    OTR_T(TStockBalance, Symbol, 14, 6),     OTR_T(TStockBalance, Text20, 20, 8),   OTR_T(TStockBalance, Text28, 28, 7),
    OTR_N(TStockBalance, Value35, 35, 10),   OTR_N(TStockBalance, Value45, 45, 12), OTR_N(TStockBalance, Value57, 57, 13),
    OTR_C(TStockBalance, OrderType, 70),     OTR_T(TStockBalance, Text71, 71, 8),   OTR_T(TStockBalance, Text79, 79, 8),
    OTR_T(TStockBalance, Text87, 87, 8),     OTR_N(TStockBalance, Value95, 95, 13), OTR_N(TStockBalance, Value108, 108, 13),
    OTR_N(TStockBalance, Value121, 121, 6),  OTR_N(TStockBalance, Value127, 127, 13),
    OTR_N(TStockBalance, Value140, 140, 13), OTR_N(TStockBalance, Value153, 153, 13),
    OTR_N(TStockBalance, Value166, 166, 13), OTR_T(TStockBalance, Text179, 179, 8),
    OTR_N(TStockBalance, Value187, 187, 13), OTR_N(TStockBalance, Value200, 200, 13),
    OTR_N(TStockBalance, Value213, 213, 13),
};

const OTRColumn<TSBCust> kSBCustColumns[] = {
    OTR_TT(TSBCust, BrokerId, 0, 7), OTR_TT(TSBCust, Account, 7, 6), OTR_T(TSBCust, CustName, 13, 12),
    OTR_C(TSBCust, Flag25, 25),      OTR_C(TSBCust, Flag26, 26),     OTR_N(TSBCust, Value27, 27, 10),
    OTR_N(TSBCust, Value37, 37, 10), OTR_N(TSBCust, Value47, 47, 6), OTR_N(TSBCust, Value53, 53, 12),
};

const OTRColumn<TFutureBalance> kFutureBalanceColumns[] = {
    OTR_T(TFutureBalance, BrokerId, 0, 7), OTR_T(TFutureBalance, Account, 7, 6), OTR_C(TFutureBalance, ChkCode, 13),
    OTR_T(TFutureBalance, Symbol, 14, 7),  OTR_T(TFutureBalance, Month, 21, 6),  OTR_C(TFutureBalance, BSType, 27),
    OTR_I(TFutureBalance, Qty, 28, 8),     OTR_T(TFutureBalance, Date, 36, 8),   OTR_T(TFutureBalance, Text44, 44, 6),
};

const OTRColumn<TOptionBalance> kOptionBalanceColumns[] = {
    OTR_T(TOptionBalance, BrokerId, 0, 7),    OTR_T(TOptionBalance, Account, 7, 6),  OTR_C(TOptionBalance, ChkCode, 13),
    OTR_T(TOptionBalance, OptSymbol, 14, 20), OTR_C(TOptionBalance, Flag34, 34),     OTR_T(TOptionBalance, Symbol, 35, 7),
    OTR_T(TOptionBalance, Month, 42, 6),      OTR_C(TOptionBalance, CallPut, 48),    OTR_N(TOptionBalance, Strike, 49, 8),
    OTR_C(TOptionBalance, BSType, 57),        OTR_T(TOptionBalance, Symbol2, 58, 7), OTR_T(TOptionBalance, Month2, 65, 6),
    OTR_C(TOptionBalance, CallPut2, 71),      OTR_N(TOptionBalance, Strike2, 72, 8), OTR_C(TOptionBalance, BSType2, 80),
    OTR_C(TOptionBalance, Flag81, 81),        OTR_C(TOptionBalance, Flag82, 82),     OTR_I(TOptionBalance, Qty, 83, 8),
    OTR_T(TOptionBalance, Date, 91, 8),       OTR_T(TOptionBalance, Text99, 99, 6),  OTR_I(TOptionBalance, Num105, 105, 4),
};

const OTRColumn<TSubBrokerageBA> kSubBrokerageBAColumns[] = {
    OTR_T(TSubBrokerageBA, BrokerId, 0, 7),     OTR_T(TSubBrokerageBA, Account, 7, 6),
    OTR_C(TSubBrokerageBA, ChkCode, 13),        OTR_T(TSubBrokerageBA, MarketName, 14, 10),
    OTR_T(TSubBrokerageBA, Symbol, 24, 20),     OTR_T(TSubBrokerageBA, Date, 44, 8),
    OTR_N(TSubBrokerageBA, Qty, 52, 16),        OTR_N(TSubBrokerageBA, Value68, 68, 16),
    OTR_T(TSubBrokerageBA, StockName, 84, 40),
};

const OTRColumn<TAcntInfo> kAcntInfoColumns[] = {
    OTR_T(TAcntInfo, CustName, 0, 12), OTR_T(TAcntInfo, Password, 12, 10), OTR_T(TAcntInfo, Text22, 22, 8),
    OTR_T(TAcntInfo, Text30, 30, 6),   OTR_T(TAcntInfo, Account, 36, 6),   OTR_T(TAcntInfo, Flag42, 42, 1),
    OTR_T(TAcntInfo, Flag43, 43, 1),   OTR_T(TAcntInfo, Flag44, 44, 1),    OTR_T(TAcntInfo, Flag45, 45, 1),
    OTR_T(TAcntInfo, Flag46, 46, 1),
};

const OTRColumn<TFutureCustEx> kFutureCustExColumns[] = {
    OTR_T(TFutureCustEx, BrokerId, 0, 7), OTR_T(TFutureCustEx, Account, 7, 6), OTR_LC(TFutureCustEx, ChkCode, 13),
    OTR_T(TFutureCustEx, Text14, 14, 3),  OTR_T(TFutureCustEx, Text17, 17, 6), OTR_LC(TFutureCustEx, Flag23, 23),
    OTR_T(TFutureCustEx, Text24, 24, 12),
};

const OTRColumn<T_CBIO> kCBIOColumns[] = {
    OTR_T(T_CBIO, BrokerId, 0, 7), OTR_T(T_CBIO, Account, 7, 6),  OTR_LC(T_CBIO, ChkCode, 13),
    OTR_LC(T_CBIO, Flag14, 14),    OTR_I(T_CBIO, Num15, 15, 10),  OTR_T(T_CBIO, Text25, 25, 8),
    OTR_T(T_CBIO, Text33, 33, 8),  OTR_I(T_CBIO, Num41, 41, 8),
};

const OTRColumn<T_CPAM> kCPAMColumns[] = {
    OTR_T(T_CPAM, BrokerId, 0, 7), OTR_T(T_CPAM, Account, 7, 6), OTR_LC(T_CPAM, ChkCode, 13),
    OTR_I(T_CPAM, Num14, 14, 10),  OTR_T(T_CPAM, Text24, 24, 8), OTR_I(T_CPAM, Num32, 32, 6),
};

const OTRColumn<T_CPMR> kCPMRColumns[] = {
    OTR_T(T_CPMR, BrokerId, 0, 7),     OTR_T(T_CPMR, Account, 7, 6),      OTR_LC(T_CPMR, ChkCode, 13),
    OTR_I(T_CPMR, Num14, 14, 11),      OTR_I(T_CPMR, Num25, 25, 11),      OTR_N(T_CPMR, Value36, 36, 7),
    OTR_N(T_CPMR, Value43, 43, 7),     OTR_I(T_CPMR, Num50, 50, 11),      OTR_I(T_CPMR, Num61, 61, 11),
    OTR_I(T_CPMR, Num72, 72, 10),      OTR_T(T_CPMR, Text82, 82, 5),      OTR_I(T_CPMR, Num87, 87, 10),
    OTR_T(T_CPMR, Text97, 97, 8),      OTR_N(T_CPMR, Value105, 105, 10),  OTR_N(T_CPMR, Value115, 115, 11),
    OTR_N(T_CPMR, Value126, 126, 10),  OTR_N(T_CPMR, Value136, 136, 11),  OTR_N(T_CPMR, Value147, 147, 10),
    OTR_N(T_CPMR, Value157, 157, 7),   OTR_N(T_CPMR, Value164, 164, 7),   OTR_N(T_CPMR, Value171, 171, 11),
    OTR_N(T_CPMR, Value182, 182, 11),  OTR_N(T_CPMR, Value193, 193, 11),
};

const OTRColumn<TStockSpecialInfo> kStockSpecialInfoColumns[] = {
    OTR_T(TStockSpecialInfo, Symbol, 0, 6),  OTR_LC(TStockSpecialInfo, Flag6, 6),   OTR_LC(TStockSpecialInfo, Flag7, 7),
    OTR_T(TStockSpecialInfo, Text8, 8, 3),   OTR_T(TStockSpecialInfo, Text11, 11, 3), OTR_LC(TStockSpecialInfo, Flag14, 14),
    OTR_LC(TStockSpecialInfo, Flag15, 15),   OTR_LC(TStockSpecialInfo, Flag16, 16), OTR_T(TStockSpecialInfo, Text17, 17, 6),
    OTR_T(TStockSpecialInfo, Text23, 23, 6), OTR_LC(TStockSpecialInfo, Flag29, 29), OTR_T(TStockSpecialInfo, Text30, 30, 4),
    OTR_LC(TStockSpecialInfo, Flag34, 34),   OTR_LC(TStockSpecialInfo, Flag35, 35), OTR_LC(TStockSpecialInfo, Flag36, 36),
    OTR_T(TStockSpecialInfo, Text37, 37, 3),
};

const OTRColumn<TWarnAcntInfo> kWarnAcntInfoColumns[] = {
    OTR_LC(TWarnAcntInfo, Kind, 0),         OTR_I(TWarnAcntInfo, Num1, 1, 2),       OTR_T(TWarnAcntInfo, BrokerId, 3, 7),
    OTR_T(TWarnAcntInfo, Account, 10, 6),   OTR_T(TWarnAcntInfo, Password, 16, 10),
};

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

#undef OTR_T
#undef OTR_TT
#undef OTR_I
#undef OTR_N
#undef OTR_P
#undef OTR_C
#undef OTR_LC

}  // namespace

bool ParseStockOT(const CString& line, TStockOT& record) {
  if (!ReadOTRColumns(line, record, kStockOTColumns)) return false;
  record.IsInvalid = KorvixOTRUtiTools::GetIsInvalidOrder(record.ErrCode, record.ErrMsg);
  record.OrderTime = (record.RecKind == 'O' || record.RecKind == 'o') ? record.Time : CString();
  record.Work1 = record.Work2 = record.Work3 = 0;
  if (record.PriceType == ' ' && record.Price <= 0) record.PriceType = '1';
  if (record.PriceType == '1') record.Price = 0;
  return true;
}

bool ParseFutureOT(const CString& line, TFutureOT& record) { return ReadOTRColumns(line, record, kFutureOTColumns); }
bool ParseOptionOT(const CString& line, TOptionOT& record) { return ReadOTRColumns(line, record, kOptionOTColumns); }
bool ParseSubBrokerageOT(const CString& line, TSubBrokerageOT& record) {
  return ReadOTRColumns(line, record, kSubBrokerageOTColumns);
}
bool ParseStockBalance(const CString& line, TStockBalance& record) {
  return ReadOTRColumns(line, record, kStockBalanceColumns);
}
bool ParseSBCust(const CString& line, TSBCust& record) { return ReadOTRColumns(line, record, kSBCustColumns); }
bool ParseFutureBalance(const CString& line, TFutureBalance& record) {
  return ReadOTRColumns(line, record, kFutureBalanceColumns);
}
bool ParseOptionBalance(const CString& line, TOptionBalance& record) {
  return ReadOTRColumns(line, record, kOptionBalanceColumns);
}
bool ParseSubBrokerageBA(const CString& line, TSubBrokerageBA& record) {
  return ReadOTRColumns(line, record, kSubBrokerageBAColumns);
}
bool ParseAcntInfo(const CString& line, TAcntInfo& record) { return ReadOTRColumns(line, record, kAcntInfoColumns); }
bool ParseFutureCustEx(const CString& line, TFutureCustEx& record) {
  return ReadOTRColumns(line, record, kFutureCustExColumns);
}
bool ParseCBIO(const CString& line, T_CBIO& record) { return ReadOTRColumns(line, record, kCBIOColumns); }
bool ParseCPAM(const CString& line, T_CPAM& record) { return ReadOTRColumns(line, record, kCPAMColumns); }
bool ParseCPMR(const CString& line, T_CPMR& record) { return ReadOTRColumns(line, record, kCPMRColumns); }
bool ParseStockSpecialInfo(const CString& line, TStockSpecialInfo& record) {
  return ReadOTRColumns(line, record, kStockSpecialInfoColumns);
}
bool ParseWarnAcntInfo(const CString& line, TWarnAcntInfo& record) {
  return ReadOTRColumns(line, record, kWarnAcntInfoColumns);
}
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
