// The report records' line layouts and member layouts, pinned as they stand: each record's field
// list (kind, column, width, initial value) and size, and the parser reading each listed field
// from its own columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KorvixOTRProtocol.h"
#include "KorvixOTRUtiTools.h"
#include "ValueParsing.h"

using namespace KorvixOTRProtocol;

namespace {

#define OTR_DESCRIBE(kind, field, ...) out += std::string(out.empty() ? "" : "|") + #kind " " #field " " #__VA_ARGS__;
#define OTR_LAYOUT_TEXT(Record)            \
  [] {                                     \
    std::string out;                       \
    KORVIX_OTR_FIELDS_##Record(OTR_DESCRIBE) \
    return out;                            \
  }()

TEST(OTRRecordLayout, FieldListsAndSizesStayAsStored) {
  struct Case {
    const char* record;
    std::string layout;
    size_t size;
    size_t pinnedSize;
    std::string pinnedLayout;
  };
  const std::vector<Case> cases = {
      {"TStockOT", OTR_LAYOUT_TEXT(TStockOT), sizeof(TStockOT), 576,
       "C RecKind 14|T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|C OrderStatus 15|TT OrderNo 16, 8|T Symbol 24, 6|C OrderType 30|C BSType 31|I Num32 32, 7|I Num39 39, 7|P Price 46, 10|N Value56 56, 16|T Text72 72, 8|T Text81 81, 8|T Time 88, 12|T Text100 100, 6|C UnitKind 106|I Num107 107, 7|I Qty 114, 7|C Flag121 121|T SubAccount 122, 10|C OrderCond 132, '0'|C PriceType 133, '2'|C Flag134 134|TT ErrCode 135, 5|KI Work1 |KI Work2 |KC WorkFlag '0'|KI Work3 |KS OrderTime |KS WorkText1 |KI Work4 |KI Work5 |KI Work6 |KS WorkText2 |KI IsInvalid |KS ErrMsg |KN WorkValue |KI Work7 "},
      {"TFutureOT", OTR_LAYOUT_TEXT(TFutureOT), sizeof(TFutureOT), 632,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|C RecKind 14|T OrderNo 15, 5|C Flag20 20|T Symbol 21, 7|T Month 28, 6|N Value34 34, 8|C BSType 42|C Flag43 43|N Price 44, 10|I Qty 54, 4|C OpenClose 58|T Text59 59, 4|I Num63 63, 4|I Num67 67, 4|T Text71 71, 8|C OrderStatus 79|T Text80 80, 8|T Time 88, 8|T Text96 96, 6|N Value102 102, 8|N Value110 110, 8|I Num118 118, 4|KI RunningQty |KI DoneQty |T ComboName 122, 20|C ComboBSType 142|T Symbol2 143, 7|T Month2 150, 6|N Value156 156, 8|C BSType2 164|N Price2 165, 10|N Value175 175, 10|C Flag185 185|T Text186 186, 3|C Flag189 189|KS Currency "},
      {"TOptionOT", OTR_LAYOUT_TEXT(TOptionOT), sizeof(TOptionOT), 640,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|C RecKind 14|T OrderNo 15, 5|C Flag20 20|T OptSymbol 21, 20|C Flag41 41|T Symbol 42, 7|T Month 49, 6|C CallPut 55|N Strike 56, 8|C BSType 64|N Price 65, 8|T Symbol2 73, 7|T Month2 80, 6|C CallPut2 86|N Strike2 87, 8|C BSType2 95|N Price2 96, 8|C Flag104 104|C Flag105 105|N OrderPrice 106, 8|I Qty 114, 4|C OpenClose 118|T Text119 119, 4|I Num123 123, 4|I Num127 127, 4|T Text131 131, 8|C OrderStatus 139|I Num140 140, 8|I Num148 148, 8|I Num156 156, 8|T Text164 164, 8|T Time 172, 8|T Text180 180, 6|I Num186 186, 8|I Num194 194, 4|KI RunningQty |KI DoneQty |T Text198 198, 3|C Flag201 201|KS Currency "},
      {"TSubBrokerageOT", OTR_LAYOUT_TEXT(TSubBrokerageOT), sizeof(TSubBrokerageOT), 560,
       "C MarketCode 0|C RecKind 15|T BrokerId 1, 7|T Account 8, 6|C ChkCode 14|C OrderStatus 16|T OrderNo 17, 14|C Flag31 31|T Symbol 32, 20|T Text52 52, 6|C Flag58 58|N Price 59, 10|C BSType 69|C OrderType 70|C Flag71 71|I Qty 72, 8|I Num80 80, 8|I Num88 88, 8|N Amount 96, 15|T Note 111, 107|C Flag218 218|C Flag219 219|T Text220 220, 2|T Text222 222, 8|T Time 230, 8|T Text238 238, 7|T Text245 245, 7|T Text252 252, 16|T Text268 268, 16|T MarketName 284, 10|T StockName 294, 40|KI RunningQty |KI DoneQty "},
      {"TStockBalance", OTR_LAYOUT_TEXT(TStockBalance), sizeof(TStockBalance), 408,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|T Symbol 14, 6|T Text20 20, 8|T Text28 28, 7|N Value35 35, 10|N Value45 45, 12|N Value57 57, 13|C OrderType 70|T Text71 71, 8|T Text79 79, 8|T Text87 87, 8|N Value95 95, 13|N Value108 108, 13|N Value121 121, 6|N Value127 127, 13|N Value140 140, 13|N Value153 153, 13|N Value166 166, 13|T Text179 179, 8|N Value187 187, 13|N Value200 200, 13|N Value213 213, 13"},
      {"TSBCust", OTR_LAYOUT_TEXT(TSBCust), sizeof(TSBCust), 136,
       "TT BrokerId 0, 7|TT Account 7, 6|T CustName 13, 12|C Flag25 25|C Flag26 26|N Value27 27, 10|N Value37 37, 10|N Value47 47, 6|N Value53 53, 12"},
      {"TFutureBalance", OTR_LAYOUT_TEXT(TFutureBalance), sizeof(TFutureBalance), 240,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|T Symbol 14, 7|T Month 21, 6|C BSType 27|I Qty 28, 8|T Date 36, 8|T Text44 44, 6|KS Currency "},
      {"TOptionBalance", OTR_LAYOUT_TEXT(TOptionBalance), sizeof(TOptionBalance), 392,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|T OptSymbol 14, 20|C Flag34 34|T Symbol 35, 7|T Month 42, 6|C CallPut 48|N Strike 49, 8|C BSType 57|T Symbol2 58, 7|T Month2 65, 6|C CallPut2 71|N Strike2 72, 8|C BSType2 80|C Flag81 81|C Flag82 82|I Qty 83, 8|T Date 91, 8|T Text99 99, 6|I Num105 105, 4|KS Currency "},
      {"TSubBrokerageBA", OTR_LAYOUT_TEXT(TSubBrokerageBA), sizeof(TSubBrokerageBA), 216,
       "T BrokerId 0, 7|T Account 7, 6|C ChkCode 13|T MarketName 14, 10|T Symbol 24, 20|T Date 44, 8|N Qty 52, 16|N Value68 68, 16|T StockName 84, 40"},
      {"TAcntInfo", OTR_LAYOUT_TEXT(TAcntInfo), sizeof(TAcntInfo), 320,
       "T CustName 0, 12|T Password 12, 10|T Text22 22, 8|T Text30 30, 6|T Account 36, 6|T Flag42 42, 1|T Flag43 43, 1|T Flag44 44, 1|T Flag45 45, 1|T Flag46 46, 1"},
      {"TFutureCustEx", OTR_LAYOUT_TEXT(TFutureCustEx), sizeof(TFutureCustEx), 176,
       "T BrokerId 0, 7|T Account 7, 6|LC ChkCode 13|T Text14 14, 3|T Text17 17, 6|LC Flag23 23|T Text24 24, 12"},
      {"T_CBIO", OTR_LAYOUT_TEXT(T_CBIO), sizeof(T_CBIO), 144,
       "T BrokerId 0, 7|T Account 7, 6|LC ChkCode 13|LC Flag14 14|I Num15 15, 10|T Text25 25, 8|T Text33 33, 8|I Num41 41, 8"},
      {"T_CPAM", OTR_LAYOUT_TEXT(T_CPAM), sizeof(T_CPAM), 112,
       "T BrokerId 0, 7|T Account 7, 6|LC ChkCode 13|I Num14 14, 10|T Text24 24, 8|I Num32 32, 6"},
      {"T_CPMR", OTR_LAYOUT_TEXT(T_CPMR), sizeof(T_CPMR), 264,
       "T BrokerId 0, 7|T Account 7, 6|LC ChkCode 13|I Num14 14, 11|I Num25 25, 11|N Value36 36, 7|N Value43 43, 7|I Num50 50, 11|I Num61 61, 11|I Num72 72, 10|T Text82 82, 5|I Num87 87, 10|T Text97 97, 8|N Value105 105, 10|N Value115 115, 11|N Value126 126, 10|N Value136 136, 11|N Value147 147, 10|N Value157 157, 7|N Value164 164, 7|N Value171 171, 11|N Value182 182, 11|N Value193 193, 11"},
      {"TStockSpecialInfo", OTR_LAYOUT_TEXT(TStockSpecialInfo), sizeof(TStockSpecialInfo), 256,
       "T Symbol 0, 6|LC Flag6 6, 0|LC Flag7 7, 0|T Text8 8, 3|T Text11 11, 3|LC Flag14 14, 0|LC Flag15 15, 0|LC Flag16 16, 0|T Text17 17, 6|T Text23 23, 6|LC Flag29 29, 0|T Text30 30, 4|LC Flag34 34, 0|LC Flag35 35, 0|LC Flag36 36, 0|T Text37 37, 3"},
      {"TWarnAcntInfo", OTR_LAYOUT_TEXT(TWarnAcntInfo), sizeof(TWarnAcntInfo), 104,
       "LC Kind 0|I Num1 1, 2|T BrokerId 3, 7|T Account 10, 6|T Password 16, 10"},
      {"TFutureOT3", "", sizeof(TFutureOT3), 664, ""},
      {"TFutureOT2", "", sizeof(TFutureOT2), 680, ""},
      {"TFOBalance", "", sizeof(TFOBalance), 400, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout, c.pinnedLayout) << c.record;
    EXPECT_EQ(c.size, c.pinnedSize) << c.record;
  }
}

#undef OTR_LAYOUT_TEXT
#undef OTR_DESCRIBE

// A line whose digits differ from those ten places on, so a field read one column or ten columns
// off shows.
std::string PositionLine() {
  std::string line(400, '0');
  for (int p = 0; p < 400; ++p) line[p] = static_cast<char>('0' + (p * 7 + p / 10 * 3) % 10);
  return line;
}

CString Piece(const std::string& line, int column, int width) { return CString(line.substr(column, width).c_str()); }

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

double Price(const CString& text) {
  double value = 0;
  VeskUtility::AnalyzeValue_PriceEx(text, value);
  return value;
}

#define OTR_CHECK(kind, field, ...) OTR_CHECK_##kind(field, __VA_ARGS__)
#define OTR_CHECK_T(field, column, width) EXPECT_EQ(r.field, Piece(line, column, width)) << #field;
#define OTR_CHECK_TT(field, column, width) EXPECT_EQ(r.field, Trimmed(Piece(line, column, width))) << #field;
#define OTR_CHECK_I(field, column, width) \
  EXPECT_EQ(r.field, KorvixOTRUtiTools::ToIntDef(Piece(line, column, width), 0)) << #field;
#define OTR_CHECK_N(field, column, width) \
  EXPECT_DOUBLE_EQ(r.field, std::atof(Piece(line, column, width).GetString())) << #field;
#define OTR_CHECK_P(field, column, width) EXPECT_DOUBLE_EQ(r.field, Price(Piece(line, column, width))) << #field;
#define OTR_CHECK_C(field, column, ...) EXPECT_EQ(r.field, line[column]) << #field;
#define OTR_CHECK_LC(field, column, ...) EXPECT_EQ(r.field, line[column]) << #field;
#define OTR_CHECK_KS(field, ...)
#define OTR_CHECK_KC(field, ...)
#define OTR_CHECK_KI(field, ...)
#define OTR_CHECK_KN(field, ...)
#define OTR_CHECK_RECORD(Record, Parse)                          \
  {                                                              \
    SCOPED_TRACE(#Record);                                       \
    Record r;                                                    \
    ASSERT_TRUE(Parse(CString(line.c_str()), r));                \
    KORVIX_OTR_FIELDS_##Record(OTR_CHECK)                        \
  }

TEST(OTRRecordLayout, ParsersReadEachListedFieldFromItsColumns) {
  const std::string line = PositionLine();
  ASSERT_NE(line[133], '1');  // a stock order's price type '1' would blank its price
  OTR_CHECK_RECORD(TStockOT, ParseStockOT)
  OTR_CHECK_RECORD(TFutureOT, ParseFutureOT)
  OTR_CHECK_RECORD(TOptionOT, ParseOptionOT)
  OTR_CHECK_RECORD(TSubBrokerageOT, ParseSubBrokerageOT)
  OTR_CHECK_RECORD(TStockBalance, ParseStockBalance)
  OTR_CHECK_RECORD(TSBCust, ParseSBCust)
  OTR_CHECK_RECORD(TFutureBalance, ParseFutureBalance)
  OTR_CHECK_RECORD(TOptionBalance, ParseOptionBalance)
  OTR_CHECK_RECORD(TSubBrokerageBA, ParseSubBrokerageBA)
  OTR_CHECK_RECORD(TAcntInfo, ParseAcntInfo)
  OTR_CHECK_RECORD(TFutureCustEx, ParseFutureCustEx)
  OTR_CHECK_RECORD(T_CBIO, ParseCBIO)
  OTR_CHECK_RECORD(T_CPAM, ParseCPAM)
  OTR_CHECK_RECORD(T_CPMR, ParseCPMR)
  OTR_CHECK_RECORD(TStockSpecialInfo, ParseStockSpecialInfo)
  OTR_CHECK_RECORD(TWarnAcntInfo, ParseWarnAcntInfo)
}

#undef OTR_CHECK_RECORD
#undef OTR_CHECK
#undef OTR_CHECK_T
#undef OTR_CHECK_TT
#undef OTR_CHECK_I
#undef OTR_CHECK_N
#undef OTR_CHECK_P
#undef OTR_CHECK_C
#undef OTR_CHECK_LC
#undef OTR_CHECK_KS
#undef OTR_CHECK_KC
#undef OTR_CHECK_KI
#undef OTR_CHECK_KN

}  // namespace
