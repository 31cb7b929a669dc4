// Volumes, trade values, unit conversion and shortened numbers with the built-in look.
// Expected texts are worked out by hand from the format rules.
#include "GroupedNumberFormat.h"

#include "FormatDefaults.h"

using namespace VeskUtility;

namespace {

const char* kHundredMega = "\xE5\x84\x84";  // 億

class GroupedNumberFormatTest : public FormatDefaultsTest {};

TEST_F(GroupedNumberFormatTest, Volume) {
  CString out;
  VolumeFormatA(out, 1234567, 1);
  EXPECT_EQ(out, "1,234,567");
  VolumeFormatA(out, -1234, 1);
  EXPECT_EQ(out, "-1,234");
  VolumeFormatA(out, 0, 1);
  EXPECT_EQ(out, "-");
  VolumeFormatA(out, 0, 0);
  EXPECT_EQ(out, "0");
  VolumeFormatA(out, 999, 0);
  EXPECT_EQ(out, "999");
  VolumeFormatA(out, INT64_MIN, 0);
  EXPECT_EQ(out, "-9,223,372,036,854,775,808");
  CStringW wide;
  VolumeFormatW(wide, int64_t{1000}, 0);
  EXPECT_EQ(CString(wide), "1,000");
  VolumeFormatWithUnit(out, 1234, CString("張"));
  EXPECT_EQ(out, "1,234 張");
  VolumeFormat_EnableCommaSign(0);
  VolumeFormatA(out, 1234, 1);
  EXPECT_EQ(out, "1234");
  VolumeFormatA(out, -1234, 1);
  EXPECT_EQ(out, "-1234");
}

TEST_F(GroupedNumberFormatTest, TradeValueAndComma) {
  CString out;
  CommaFormatWithDotA(out, 123456789, 2, 0, 0);
  EXPECT_EQ(out, "1,234,567.89");
  CommaFormatWithDotA(out, -5, 2, 0, 0);
  EXPECT_EQ(out, "-0.05");
  CommaFormatWithDotA(out, 1234, 0, 0, 0);
  EXPECT_EQ(out, "1,234");
  CommaFormatWithDotA(out, 123456, 0, 100, 0);
  EXPECT_EQ(out, "1,234");  // a dot of 0 still divides by the divisor when grouped
  CommaFormatWithDotA(out, int64_t{0}, 2, int64_t{0}, 1);
  EXPECT_EQ(out, "-");
  CommaFormatWithDot_SetCommaSign(' ');  // none: grouping off
  CommaFormatWithDotA(out, 123456789, 2, 0, 0);
  EXPECT_EQ(out, "1234567.89");
  CommaFormatWithDotA(out, 123456, 0, 100, 0);
  EXPECT_EQ(out, "123456");

  CommaFormatA(out, -1234, 0);
  EXPECT_EQ(out, "-1,234");
  CommaFormat_SetPlusMinusSign("+", "");
  CommaFormatA(out, -1234, 0);
  EXPECT_EQ(out, "1,234");
  CommaFormatA(out, 1234, 0);
  EXPECT_EQ(out, "+1,234");
  CommaFormatA(out, 0, 0);
  EXPECT_EQ(out, "0");
}

TEST_F(GroupedNumberFormatTest, UnitConversion) {
  CString out;
  NumberConvertA(1234567, out, NC_AUTO, NCF_PLAIN, 0);
  EXPECT_EQ(out, "1M");
  NumberConvertA(999, out, NC_KILO, NCF_PLAIN, 1);
  EXPECT_EQ(out, "<1K");
  NumberConvertA(0, out, NC_AUTO, NCF_COMMA, 0);
  EXPECT_EQ(out, "-");
  NumberConvertA(2000000000, out, NC_AUTO, NCF_PLAIN, 0);
  EXPECT_EQ(out, "2B");
  NumberConvertA(1000000, out, NC_AUTO, NCF_PLAIN, 0);
  EXPECT_EQ(out, "1000K");  // the 32-bit rule wants more than a million for M
  NumberConvertA(-2500000, out, NC_AUTO, NCF_NUMBER, 0);
  EXPECT_EQ(out, "- 2M");
  NumberConvertA(int64_t{1234567890}, out, NC_KILO, NCF_VOLUME, 0);
  EXPECT_EQ(out, "1,234,567K");
  NumberConvertT(int64_t{5000000000000}, 0, 0, out, NC_AUTO, NCF_PLAIN, 0);
  EXPECT_EQ(out, "5T");
  NumberConvertT(int64_t{123456789012}, 0, 0, out, NC_HUNDRED_MEGA, NCF_NUMBER, 0);
  EXPECT_EQ(out, std::string("1234") + kHundredMega);
  EXPECT_EQ(NumberConvert_GetDivisor(NC_TERA), 2147483647);
  EXPECT_EQ(NumberConvert_GetDivisor64(NC_TERA), 1000000000000LL);
  EXPECT_EQ(NumberConvert_GetFugures(NC_HUNDRED_MEGA), 8);
  EXPECT_FALSE(NumberConvert_SetSign(NC_HUNDRED_MEGA, 'X'));
  EXPECT_FALSE(NumberConvert_SetSign(NC_KILO, static_cast<char>(0xA4)));
  EXPECT_TRUE(NumberConvert_SetSign(NC_KILO, 'k'));
  NumberConvertA(5000, out, NC_AUTO, NCF_PLAIN, 0);
  EXPECT_EQ(out, "5k");
}

TEST_F(GroupedNumberFormatTest, ShortenedVolumeAndPrice) {
  struct Case {
    int64_t value;
    const char* number;
    const char* unit;
    unsigned dot;
  } cases[] = {
      {1234567, "123", "M", 2},
      {999, "999", "", 0},
      {1500000000000, "150", "T", 2},
      {-1234, "-123", "K", 2},
      {INT64_MAX, "922337203", "T", 2},  // hundredths of a tera: no overflow on the way
  };
  for (const Case& c : cases) {
    CString number, unit;
    unsigned dot = 9;
    ShortenVolume(c.value, number, unit, dot);
    EXPECT_EQ(number, c.number) << c.value;
    EXPECT_EQ(unit, c.unit) << c.value;
    EXPECT_EQ(dot, c.dot) << c.value;
  }
  CString out;
  unsigned dot = 9;
  ShortenPrice(CString("12.35"), out, dot);
  EXPECT_EQ(out, "1235");
  EXPECT_EQ(dot, 2u);
  ShortenPrice(CString("1235"), out, dot);
  EXPECT_EQ(out, "1235");
  EXPECT_EQ(dot, 0u);
}

TEST_F(GroupedNumberFormatTest, AutoShortenKeepsItsValue) {
  CString out;
  CommaAutoShortenFormatWithDot(out, 1234, 0, 0, 0, 1);
  EXPECT_EQ(out, "1K");
  CommaAutoShortenFormatWithDot(out, 1234567, 0, 0, 0, 1);
  EXPECT_EQ(out, "1,234K");  // not "1K": a million must not read as a thousand
  CommaAutoShortenFormatWithDot(out, 123456789, 2, 0, 0, 1);
  EXPECT_EQ(out, "1,234K");
  CommaAutoShortenFormatWithDot(out, 999, 0, 0, 0, 1);
  EXPECT_EQ(out, "999");
  CommaAutoShortenFormatWithDot(out, 1234567, 0, 0, 0, 0);
  EXPECT_EQ(out, "1,234,567");
}

TEST_F(GroupedNumberFormatTest, TextHelpers) {
  EXPECT_EQ(AmouontFormatStrNumber("-1234567.500", 1), "-1,234,567.5");
  EXPECT_EQ(AmouontFormatStrNumber("1234567.500", 0), "1,234,567.500");
  EXPECT_EQ(AmouontFormatStrNumber("-0.5", 0), "-0.5");
  EXPECT_EQ(AmouontFormatStrNumber("999", 0), "999");

  CString text("3.14159");
  EXPECT_TRUE(TrimStringToDotNum(text, 2));
  EXPECT_EQ(text, "3.14");
  text = "3.14159";
  EXPECT_TRUE(TrimStringToDotNum(text, 0));
  EXPECT_EQ(text, "3");
  text = "3.1";
  EXPECT_TRUE(TrimStringToDotNum(text, 3));
  EXPECT_EQ(text, "3.100");
  text = "7";
  EXPECT_FALSE(TrimStringToDotNum(text, 2));

  EXPECT_EQ(SpecificDotFloatStringFormat(3), "%.3f");
  EXPECT_EQ(SpecificDotFloatString("0.00", 2), "-");
  EXPECT_EQ(SpecificDotFloatString("0.0", 2), "-");
  EXPECT_EQ(SpecificDotFloatString("3.14159", 2), "3.14");
  EXPECT_EQ(SpecificDotFloatString("2.5", 0), "2");  // printf's round-half-even on an exact half

  EXPECT_EQ(MakeFlowString(512), "     512 B ");
  EXPECT_EQ(MakeFlowString(2048), "    2.00 KB");
  EXPECT_EQ(MakeFlowString(0), "       - B ");
  EXPECT_EQ(MakeFlowString(1536000), "    1.46 MB");  // 153600000 >> 20 = 146
}

}  // namespace
