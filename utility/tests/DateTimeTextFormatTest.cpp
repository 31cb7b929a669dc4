// Packed times and dates, change signs, account and name texts. Expected values by hand.
#include "DateTimeTextFormat.h"

#include "FormatDefaults.h"

using namespace VeskUtility;

namespace {

class DateTimeTextFormatTest : public FormatDefaultsTest {};

TEST_F(DateTimeTextFormatTest, PackedTimes) {
  LONG packed = -1;
  ByteToTime(packed, 13, 30, 5);
  EXPECT_EQ(packed, 0x000D1E05);
  ByteToTime(packed, 24, 0, 0);
  EXPECT_EQ(packed, 0x00180000);
  ByteToTime(packed, 24, 0, 1);
  EXPECT_EQ(packed, 0);
  packed = -1;
  ByteToTime(packed, 12, 60, 0);
  EXPECT_EQ(packed, 0);
  EXPECT_TRUE(IsValidTime(LONG{0x00183B3B}));
  EXPECT_FALSE(IsValidTime(BYTE{24}, BYTE{59}, BYTE{59}));

  LONG tick = 0;
  TimeToSecTick(0x00091E0F, tick);  // 09:30:15
  EXPECT_EQ(tick, 34215);
  SecTickToTime(packed, 34215);
  EXPECT_EQ(packed, 0x00091E0F);
  EXPECT_EQ(SecTickDiff(0x00091E0F, 0x00090000), 1815);
  EXPECT_EQ(MinTickDiff(0x00090000, 0x000D1E00), -270);
  SecTickToTime(packed, 90000);
  EXPECT_EQ(packed, 0x00190000);  // hour 25: hours do not wrap
  MinTickToTime(packed, 570);
  EXPECT_EQ(packed, 0x00091E00);
  TimeStringToMinTick("0930xx", tick);
  EXPECT_EQ(tick, 570);
  TimeStringToMinTick("093", tick);
  EXPECT_EQ(tick, 0);
}

TEST_F(DateTimeTextFormatTest, TimeParsingAndDisplay) {
  BYTE h = 1, m = 1, s = 1;
  EXPECT_TRUE(TimeStringToByteA(CString("093015"), h, m, s, FALSE));
  EXPECT_EQ(h * 10000 + m * 100 + s, 93015);
  EXPECT_TRUE(TimeStringToByteA("09:30:15", -1, h, m, s, FALSE));
  EXPECT_EQ(h * 10000 + m * 100 + s, 90000);  // ":3" and "0:" read as 0
  EXPECT_TRUE(TimeStringToByteA("09:30:15", -1, h, m, s, TRUE));
  EXPECT_EQ(h * 10000 + m * 100 + s, 93015);
  EXPECT_FALSE(TimeStringToByteA("0930", -1, h, m, s, FALSE));
  EXPECT_FALSE(TimeStringToByteA(nullptr, -1, h, m, s, FALSE));
  EXPECT_FALSE(TimeStringToByteA("ab:cd:1", -1, h, m, s, TRUE));
  EXPECT_FALSE(TimeStringToByteA("250000", -1, h, m, s, FALSE));
  EXPECT_EQ(h * 10000 + m * 100 + s, 93015);  // untouched on failure
  EXPECT_TRUE(TimeStringToByteW(CStringW("123456"), h, m, s, FALSE));
  EXPECT_EQ(h * 10000 + m * 100 + s, 123456);

  CString out;
  TimeFormatA(out, 9, 5);
  EXPECT_EQ(out, "09:05");
  TimeFormatA(out, 0x00091E0F, TFT_HMS);
  EXPECT_EQ(out, "09:30:15");
  TimeFormatA(out, 0x00091E0F, TFT_HM);
  EXPECT_EQ(out, "09:30");
  TimeFormat_SetSplitSign(' ');
  TimeFormatA(out, 9, 5);
  EXPECT_EQ(out, "0905");
  EXPECT_EQ(TimeFormat_GetSplitSign(), ' ');
  TimeFormat_SetSplitSign('.');
  CStringW wide;
  TimeFormatW(wide, 9, 5, 7);
  EXPECT_EQ(CString(wide), "09.05.07");
}

TEST_F(DateTimeTextFormatTest, Dates) {
  WORD y = 0;
  BYTE m = 0, d = 0;
  EXPECT_TRUE(DateStringToByteA(CString("20240229"), y, m, d, FALSE));
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
  y = 0;
  EXPECT_TRUE(DateStringToByteA("2024/02/29", -1, y, m, d, TRUE));
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
  EXPECT_FALSE(DateStringToByteA("20241301", -1, y, m, d, FALSE));
  EXPECT_FALSE(DateStringToByteA("20240100", -1, y, m, d, FALSE));
  EXPECT_FALSE(DateStringToByteA("2024010", -1, y, m, d, FALSE));

  LONG packed = 0;
  ByteToDate(packed, 2024, 2, 9);
  EXPECT_EQ(packed, (2024 << 16) | (2 << 8) | 9);
  CString out;
  DateFormatA(out, packed, DFT_MD);
  EXPECT_EQ(out, "02/09");
  DateFormatA(out, packed, DFT_YM);
  EXPECT_EQ(out, "2024/02");
  DateFormatA(out, packed, DFT_YMD);
  EXPECT_EQ(out, "2024/02/09");
  DateFormat_SetSplitSign(0);
  DateFormatA(out, packed, DFT_YMD);
  EXPECT_EQ(out, "20240209");
  EXPECT_TRUE(IsValidDate(LONG{2024 << 16}));
  EXPECT_FALSE(IsValidDate(WORD{2024}, BYTE{0}, BYTE{1}));
  DateToByte(packed, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240209);

  int yy, mm, dd;
  EXPECT_FALSE(GetYearMonthDayFormateByString("2024021", yy, mm, dd));
  EXPECT_TRUE(GetYearMonthDayFormateByString("20240215", yy, mm, dd));
  EXPECT_EQ(yy * 10000 + mm * 100 + dd, 20240215);
}

TEST_F(DateTimeTextFormatTest, ChangeSign) {
  CString out;
  ChangeSignFormatA(out, 0x000421);
  EXPECT_EQ(out, "x=+   ");
  ChangeSignFormatA(out, 3, 6, 4, 0, 8, 0);
  EXPECT_EQ(out, "x=+   ");  // fall wins over flat, flat over rise; 8 is no mark
  LONG packed = 0;
  ByteToChangeSign(1, 2, 4, 0, 0, 0x14, packed);
  EXPECT_EQ(packed, 0x400421);
  char m[6];
  ChangeSignToByte(packed, m[0], m[1], m[2], m[3], m[4], m[5]);
  EXPECT_EQ(m[5], 4);
  ChangeSignFormat_SetSign('U', 0, static_cast<char>(0x80));
  ChangeSignFormatA(out, 0x000421);
  EXPECT_EQ(out, "  U   ");
}

TEST_F(DateTimeTextFormatTest, AccountAndNames) {
  CString out("old");
  EXPECT_TRUE(AccountFormatA(out, "9A95", "1234567", "8"));
  EXPECT_EQ(out, "9A95-1234567-8");
  AccountFormat_SetFormatType(6);
  EXPECT_TRUE(AccountFormatA(out, "9A95", "1234567", "8", 'F'));
  EXPECT_EQ(out, "1234567-8 [期]");
  AccountFormat_SetFormatType(7);
  out = "old";
  EXPECT_FALSE(AccountFormatA(out, "9A95", "1234567", nullptr));
  EXPECT_EQ(out, "old");
  CStringW wide;
  EXPECT_TRUE(AccountFormatW(wide, u"A", u"B", u"C", 'S'));
  EXPECT_EQ(CString(wide), "A-B-C [證]");
  GetAccountUserKey(out, "9A95", "1234567", 'S');
  EXPECT_EQ(out, "9A95_1234567_S");

  struct Case {
    const char* in;
    const char* out;
  } names[] = {
      {"台積", "台\xE3\x80\x80積"},
      {"台積A", "台\xE3\x80\x80積A"},
      {"台積電", "台積電"},
      {"A台", "A台"},
      {"台A", "台A"},
      {"ABCD", "ABCD"},
  };
  for (const Case& c : names) {
    CString name(c.in);
    CommodityNameFormatA(name);
    EXPECT_EQ(name, c.out) << c.in;
  }
  CStringW wname(u"台積");
  CommodityNameFormatW(wname);
  EXPECT_EQ(CString(wname), "台  積");
  CommodityNameFormat_EnablePending(0);
  wname = u"台積";
  CommodityNameFormatW(wname);
  EXPECT_EQ(CString(wname), "台積");

  ModuleIdFormatA(42, out);
  EXPECT_EQ(out, "/0042");
  EXPECT_EQ(ConvertStringToSize("800x600", -1, 'x'), CSize(800, 600));
  EXPECT_EQ(ConvertStringToSize("x600", -1, 'x'), CSize(0, 0));
  EXPECT_EQ(ConvertStringToSize("800x", 0, 'x'), CSize(0, 0));
  EXPECT_EQ(ConvertStringToSize("800*600 trailing", 7, '*'), CSize(800, 600));
  EXPECT_EQ(ConvertStringToSize("big x small", -1, 'x'), CSize(0, 0));
  EXPECT_EQ(ConvertStringToSize(nullptr, -1, 'x'), CSize(0, 0));
}

}  // namespace
