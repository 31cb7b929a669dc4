// Records and their line parsers, the account block, and the report text and account tools.
#include <gtest/gtest.h>

#include "KorvixOTRProtocol.h"
#include "KorvixOTRUtiTools.h"
#include "OTRTestLines.h"

using namespace KorvixOTRProtocol;
using namespace KorvixOTRUtiTools;
using OTRTest::Put;

TEST(OTRRecords, StockLineColumns) {
  const std::string line = OTRTest::StockLine("9A95   ", "123456", 'O', " 0000A12");
  TStockOT r;
  ASSERT_TRUE(ParseStockOT(CString(line), r));
  EXPECT_EQ(r.BrokerId, "9A95   ");
  EXPECT_EQ(r.Account, "123456");
  EXPECT_EQ(r.RecKind, 'O');
  EXPECT_EQ(r.OrderNo, "0000A12");
  EXPECT_EQ(r.Symbol, "2330  ");
  EXPECT_EQ(r.Num32, 1000);
  EXPECT_EQ(r.Num39, 500);
  EXPECT_DOUBLE_EQ(r.Price, 100.5);
  EXPECT_DOUBLE_EQ(r.Value56, 50250.0);
  EXPECT_EQ(r.Text81, "TEXT81AC");  // columns 81 to 88: its last is the first of Time
  EXPECT_EQ(r.Time, "C09301234567");  // starts with column 88 again
  EXPECT_EQ(r.Qty, 2);
  EXPECT_EQ(r.OrderTime, r.Time);
  EXPECT_EQ(r.ErrCode, "0031");
  EXPECT_EQ(r.IsInvalid, 1);
  EXPECT_NE(r.ErrMsg.Find("F-031"), -1);

  TStockOT trade;
  ASSERT_TRUE(ParseStockOT(CString(OTRTest::StockLine("9A95   ", "123456", 'T', "0000A12")), trade));
  EXPECT_TRUE(trade.OrderTime.IsEmpty());
}

TEST(OTRRecords, BlankPriceAndPriceTypeMeanMarket) {
  std::string line = OTRTest::StockLine("9A95   ", "123456", 'O', "A1", 'B', "          ");
  Put(line, 133, " ");
  TStockOT r;
  ASSERT_TRUE(ParseStockOT(CString(line), r));
  EXPECT_EQ(r.PriceType, '1');
  EXPECT_EQ(r.Price, 0);
  // A market order keeps no price even when one is written.
  line = OTRTest::StockLine("9A95   ", "123456", 'O', "A1");
  Put(line, 133, "1");
  ASSERT_TRUE(ParseStockOT(CString(line), r));
  EXPECT_EQ(r.Price, 0);
}

TEST(OTRRecords, ShortLineStopsAtTheFirstMissingCharacter) {
  TStockOT r;
  EXPECT_FALSE(ParseStockOT(CString("9A95   1234565O"), r));  // 15 characters: no column 15
  EXPECT_EQ(r.BrokerId, "9A95   ");
  EXPECT_EQ(r.Account, "123456");
  EXPECT_EQ(r.ChkCode, '5');
  EXPECT_EQ(r.RecKind, 'O');
  EXPECT_EQ(r.OrderStatus, ' ');
  // A cut order line still gets its order time and its invalid-order verdict, which depend only on
  // the columns read; what the lists fill in later stays theirs.
  const std::string full = OTRTest::StockLine("9A95   ", "123456", 'O', "A1");
  TStockOT cut;
  cut.IsInvalid = 9;
  cut.ErrMsg = "stale";
  cut.Work1 = 7;
  EXPECT_FALSE(ParseStockOT(CString(full.substr(0, 106).c_str()), cut));  // stops at UnitKind, column 106
  EXPECT_EQ(cut.Time, "C09301234567");
  EXPECT_EQ(cut.OrderTime, cut.Time);
  EXPECT_EQ(cut.IsInvalid, 0);
  EXPECT_TRUE(cut.ErrMsg.IsEmpty());
  EXPECT_EQ(cut.Work1, 7);
  // Texts and numbers beyond the end come out empty without failing.
  TFutureBalance b;
  const std::string fb = OTRTest::Pieces({{0, "F001000"}, {7, "654321"}, {13, "3"}, {14, "TXF    "}, {21, "202401"},
                                          {27, "B"}, {28, "      12"}});
  EXPECT_TRUE(ParseFutureBalance(CString(fb), b));
  EXPECT_EQ(b.Qty, 12);
  EXPECT_TRUE(b.Date.IsEmpty());
}

TEST(OTRRecords, LenientRecordsGiveNulForMissingCharacters) {
  T_CBIO r;
  EXPECT_TRUE(ParseCBIO(CString("9A95   1234565"), r));
  EXPECT_EQ(r.ChkCode, '5');
  EXPECT_EQ(r.Flag14, '\0');
  EXPECT_EQ(r.Num15, 0);
}

TEST(OTRRecords, CustomerCardsOfBothLayoutsAgree) {
  std::string se, sp;
  Put(se, 0, "9A95   123456");
  Put(sp, 0, "9A95   123456");
  Put(se, 145, std::string(30, 'n'));
  Put(sp, 165, std::string(40, 'n'));
  Put(se, 175, "00001234");
  Put(sp, 205, "00001234");
  Put(se, 1024, "LASTITEM16CHARS!");
  Put(sp, 1054, "LASTITEM16CHARS!");
  TStockCust3 a;
  TStockCust4 b;
  ASSERT_TRUE(ParseStockCust3(CString(se), a));
  ASSERT_TRUE(ParseStockCust4(CString(sp), b));
  EXPECT_EQ(a.Item22, 1234);
  EXPECT_EQ(b.Item22, 1234);
  EXPECT_EQ(a.Item107, "LASTITEM16CHARS!");
  EXPECT_EQ(b.Item107, a.Item107);
  EXPECT_EQ(b.Item21.GetLength(), 40);
}

TEST(OTRRecords, Big5TextsArriveAsUtf8) {
  std::string line;
  Put(line, 0, "9A95   123456");
  Put(line, 13, "\xb4\xfa\xb8\xd5");  // Big5 of 測試
  TSBCust c;
  ParseSBCust(CString(line), c);
  EXPECT_EQ(c.CustName, "測試");
}

TEST(OTRRecords, EmptyDataRows) {
  TStockOT r;
  r.WorkValue = 2.5;
  r.Work7 = 9;
  r.Account = "x";
  emptyData(&r);
  EXPECT_EQ(r.Work5, 1000);
  EXPECT_EQ(r.PriceType, '2');
  EXPECT_EQ(r.Flag121, '0');
  EXPECT_EQ(r.OrderCond, ' ');
  EXPECT_TRUE(r.Account.IsEmpty());
  EXPECT_EQ(r.WorkValue, 2.5);
  EXPECT_EQ(r.Work7, 9);
}

TEST(OTRAccountBlock, BuildsEightyTwoCharactersAndReadsThemBack) {
  TMAcntInfo info;
  info.IdKind = "1";
  info.StockEnabled = 1;
  info.StockBrokerId = "9A95";
  info.StockAccount = "0123456789";  // cut to 8
  info.StockPassword = "pw";
  info.FutureBrokerId = "F001000";
  info.FutureAccount = "654321";
  info.EmpNo = 7;
  info.Param1 = "123456";
  info.Param2 = "secret";
  info.Param3 = "P3";
  CString block;
  ASSERT_TRUE(BuildAcntBlock(info, block));
  ASSERT_EQ(block.GetLength(), kAcntBlockLength);
  EXPECT_EQ(block.Mid(0, 2), "1T");
  EXPECT_EQ(block.Mid(2, 7), "9A95   ");
  EXPECT_EQ(block.Mid(9, 8), "01234567");
  EXPECT_EQ(block.Mid(27, 1), "F");
  EXPECT_EQ(block.Mid(53, 3), "007");
  EXPECT_EQ(block.Mid(56, 6), "123456");

  TMAcntInfo back;
  ASSERT_TRUE(ParseAcntBlock(CString("LO") + block, back));
  EXPECT_EQ(back.StockEnabled, 1);
  EXPECT_EQ(back.FutureEnabled, 0);
  EXPECT_EQ(back.StockAccount, "01234567");
  EXPECT_EQ(back.EmpNo, 7);
  EXPECT_EQ(back.Param3, "P3        ");
  // Param3 only from a line of 75 characters or more.
  ASSERT_TRUE(ParseAcntBlock(CString("LO") + block.Left(72), back));
  EXPECT_TRUE(back.Param3.IsEmpty());
}

TEST(OTRAccountBlock, EmployeeNumberAboveThreeDigitsIsRefused) {
  TMAcntInfo info;
  CString block = "x";
  info.EmpNo = 1000;
  EXPECT_FALSE(BuildAcntBlock(info, block));
  EXPECT_TRUE(block.IsEmpty());
  info.EmpNo = -1;
  EXPECT_FALSE(BuildAcntBlock(info, block));
  info.EmpNo = 999;
  EXPECT_TRUE(BuildAcntBlock(info, block));
  EXPECT_EQ(block.Mid(53, 3), "999");
}

TEST(OTRUtiTools, CheckCodes) {
  EXPECT_EQ(GetStockAcntChkCode("123456", "9A95"), '4');
  EXPECT_EQ(GetStockAcntChkCode("456", "1234"), '7');
  EXPECT_EQ(GetStockAcntChkCode("000456", "1234"), '7');
  EXPECT_EQ(GetFutureAcntChkCode("123456", "F001000"), '4');
  EXPECT_EQ(GetAcntCheckCode(" 123456 ", " 9A95 "), '4');        // 4 characters: stock rule
  EXPECT_EQ(GetAcntCheckCode("123456", "F001000"), '4');          // futures rule
}

TEST(OTRUtiTools, DatesAndFixedWidthFields) {
  EXPECT_EQ(FormatDateToTW("20240105", "YYYYMMDD"), "113/01/05");
  EXPECT_EQ(FormatDateToTW("1130105", "EEEMMDD"), "113/01/05");
  EXPECT_EQ(FormatDateToTW("00000000", "YYYYMMDD"), "");
  EXPECT_EQ(FormatDateToTW("1911", "YYYY"), "-000/01/01");
  EXPECT_EQ(FormatDateToTW("2024010", "YYYYMMDD"), "");
  struct Case {
    CString got;
    const char* expected;
  } cases[] = {
      {FormatDataLen(5, 123), "00123"},      {FormatDataLen(5, 123456), ""},
      {FormatDataLen(6, 1.005), "001.01"},   {FormatDataLen(4, CString("AB"), 'R'), "  AB"},
      {FormatDataLen(4, CString("AB")), "AB  "}, {FormatDataLen(2, CString("ABCD")), "AB"},
      {FormatDataLen(3, true), "T  "},       {FormatDataLen(1, false), "F"},
      {CutZeroHead("000"), "0"},             {CutZeroHead("0012"), "12"},
      {ComputeAcc_NoCheckCode("001234-5"), "1234"}, {ComputeAcc_NoCheckCode("0012345"), "1234"},
      {ComputeAcc_NoCheckCode("5"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(ToIntDef("", 9), 9);
  EXPECT_EQ(ToIntDef(" 12ab", 9), 12);
  EXPECT_EQ(ToIntDef("ab", 9), 0);
}

TEST(OTRUtiTools, CodeTexts) {
  EXPECT_EQ(GetOrderType('0', 'B', '0'), "普買");
  EXPECT_EQ(GetOrderType('3', 'S', '2'), "零賣");
  EXPECT_EQ(GetOrderType(' ', ' ', '0'), "");
  EXPECT_EQ(GetFOrderType('2', 'S'), "沖賣");
  EXPECT_EQ(GetOptionType('9', 'B'), "  買");
  EXPECT_EQ(GetORDER_COND('3', 1), "I");
  EXPECT_EQ(GetPRICE_TYPE('1'), "市  價");
  EXPECT_EQ(GetOrderKind('9', 0), "!D");
  EXPECT_EQ(GetOrderKind('9', 1), "F");
  CString message;
  EXPECT_EQ(GetIsInvalidOrder("30", message), 0);  // broker codes only with the broker setting
  EXPECT_TRUE(message.IsEmpty());
  EXPECT_EQ(GetIsInvalidOrder("X48", message), 1);
  EXPECT_NE(message.Find("F-048"), -1);
}

TEST(OTRUtiTools, SymbolsOfReports) {
  EXPECT_EQ(GetFutureID("TX", "202412"), "TXL");
  EXPECT_EQ(GetFutureID("MXFF", "202412"), "MXFFZ");
  EXPECT_EQ(GetFutureID("TX", "202413"), "");
  EXPECT_EQ(GetFutureID("TX2", "202401"), "TX2");
  EXPECT_EQ(GetOptionSymbol("TXO", 9000, "202401", 'C'), "TXO09000A4");
  EXPECT_EQ(GetOptionMonthBySymbol("TXO09000N4"), "02");
  EXPECT_EQ(GetOptionMonthBySymbol("TXO9000N4"), "");
  EXPECT_EQ(MakeSUBStockSymbol('0', "00700", 1), "700.HK");
  EXPECT_EQ(MakeSUBStockSymbol('0', "80737", 1), "80737.HK");
  EXPECT_EQ(MakeSUBStockSymbol(CString("SSE"), "600000", 0), "600000.SH");
}

// The strike in the symbol by the product's convention: whole points for the index products, in
// tenths for the others (a stock option's strike of 46.5 is 00465), in hundredths for "RT" and "RH";
// a scaled strike of five digits or more gives a longer symbol, whose month the symbol no longer
// tells.
TEST(OTRUtiTools, OptionSymbolsScaleTheStrikeByTheProduct) {
  const struct {
    const char* product;
    double strike;
    const char* month;
    char callPut;
    const char* symbol;
    const char* monthOfSymbol;
  } cases[] = {
      {"TXO", 18000, "202405", 'C', "TXO18000E4", "05"},   {"TFO", 850, "202403", 'P', "TFO00850O4", "03"},
      {"XIO", 9500, "202412", 'C', "XIO09500L4", "12"},    {"TGO", 4100, "202401", 'P', "TGO04100M4", "01"},
      {" CYO ", 46.5, "202403", 'C', "CYO00465C4", "03"},  {"RTO", 12.5, "202412", 'P', "RTO01250X4", "12"},
      {"RHO", 3.75, "202406", 'C', "RHO00375F4", "06"},    {"KAO", 18000, "202405", 'C', "KAO180000E4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    EXPECT_EQ(GetOptionSymbol(c.product, c.strike, c.month, c.callPut), c.symbol);
    EXPECT_EQ(GetOptionMonthBySymbol(c.symbol), c.monthOfSymbol);
  }
}

TEST(OTRUtiTools, LookupsWithoutTheDataLibrary) {
  // Nothing known: the symbol itself, the neutral values, colours untouched.
  EXPECT_EQ(GetStockName(" 2330 "), "2330");
  EXPECT_EQ(GetOptionStockName("TXO09000A4"), "TXO09000A4");
  EXPECT_EQ(GetSubStockName("700.HK"), "");
  EXPECT_EQ(GetTradingUnit("2330"), 1);
  EXPECT_EQ(GetStockGroup("2330"), 1);
  EXPECT_EQ(GetStockCurrency("2330"), "");
  COLORREF text = 7, background = 8, color = 9;
  GetOptionMarketColor("TXO09000A4", text, background);
  EXPECT_EQ(text, 7u);
  EXPECT_EQ(background, 8u);
  EXPECT_EQ(GetMarketPRICE_Color('1', color), 1);
  EXPECT_EQ(GetMarketPRICE_Color('3', color), 1);
  EXPECT_EQ(GetMarketPRICE_Color('2', color), 0);
}

TEST(OTRRecords, RowOrders) {
  TStockOT a, b;
  a.Account = b.Account = "123456";
  a.RecKind = 'O';
  b.RecKind = 'T';
  EXPECT_TRUE(a < b);
  b.RecKind = 'O';
  a.OrderStatus = '3';
  b.OrderStatus = '1';
  EXPECT_TRUE(b < a);
  a.OrderStatus = b.OrderStatus;
  a.Time = "0930";
  b.Time = "0931";
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  TOptionOT x, y;
  x.OrderNo = y.OrderNo = "A1";
  x.Text131 = "2";
  y.Text131 = "10";
  EXPECT_TRUE(y < x);  // texts compare byte by byte
  TSBL_Data_QV p, q;
  p.Symbol = q.Symbol = "2330";
  p.DealDate = "20241205";
  q.DealDate = "20241204";
  EXPECT_TRUE(q < p);
}
