// Prices, differences, percentages and numbers with the built-in look (dot 2, divisor 0 unless
// a case says otherwise). Expected texts are worked out by hand from the format rules.
#include "NumberDisplayFormat.h"

#include <climits>

#include "FormatDefaults.h"

using namespace VeskUtility;

namespace {

const char* kUp = "\xE2\x96\xB2";  // ▲

struct PriceCase {
  LONG value;
  DWORD status;
  LONG dot;
  LONG divisor;
  int zeroFlag;
  const char* expected;
};

class NumberDisplayFormatTest : public FormatDefaultsTest {};

TEST_F(NumberDisplayFormatTest, PriceWithDefaultSigns) {
  const PriceCase cases[] = {
      {1230, 2, 2, 0, 0, "12.30"},
      {1230, 1, 2, 0, 0, "+ 12.30"},  // the empty plus sign still takes its one-column field
      {1230, 5, 2, 0, 0, "- 12.30"},
      {-1230, 4, 2, 0, 0, "-12.30"},
      {-1230, 1, 2, 0, 0, "+-12.30"},
      {5, 3, 2, 0, 0, "0.05"},
      {0, 3, 2, 0, 1, "-"},
      {0, 0, 2, 0, 1, "-"},
      {0, 3, 2, 0, 0, "0.00"},
      {1230, 0, 2, 0, 0, ""},
      {static_cast<LONG>(0x80000001), 0, 2, 0, 1, ""},
      {1230, 8, 2, 0, 0, ""},
      {1230, 7, 2, 0, 0, "12.30"},
      {1230, 6, 2, 0, 0, "12.30"},
      {1230, 0 + 3, 0, 100, 0, "1230"},
      {1230, 3, 10, 0, 0, "1230.0000000000"},
      {12345, 3, 3, 1000, 0, "12.345"},
      {INT_MIN, 3, 0, 0, 0, "-2147483648"},  // the most negative value keeps all its digits
  };
  CString out;
  for (const PriceCase& c : cases) {
    PriceFormatA(out, c.value, c.status, c.dot, c.divisor, c.zeroFlag);
    EXPECT_EQ(out, c.expected) << c.value << " status " << c.status << " dot " << c.dot;
  }
}

TEST_F(NumberDisplayFormatTest, Price64StatusSevenIsEmpty) {
  CString out("old");
  PriceFormatA(out, int64_t{1230}, 7, 2, int64_t{0}, 0);
  EXPECT_EQ(out, "");
  PriceFormatA(out, int64_t{123456789012345}, 2, 4, int64_t{0}, 0);
  EXPECT_EQ(out, "12345678901.2345");
  PriceFormatA(out, int64_t{-1230}, 4, 2, int64_t{0}, 0);
  EXPECT_EQ(out, "-12.30");
}

TEST_F(NumberDisplayFormatTest, NegativePriceWithoutSignSwitchShowsMagnitude) {
  PriceFormat_EnablePlusMinusSign(0);
  CString out;
  PriceFormatA(out, -1230, 3, 2, 0, 0);
  EXPECT_EQ(out, "12.30");
  PriceFormatA(out, -1230, 1, 2, 0, 0);
  EXPECT_EQ(out, "+12.30");
}

TEST_F(NumberDisplayFormatTest, PriceWidthsPadInsideButNotBefore) {
  ASSERT_TRUE(PriceFormat_SetPlusMinusSignWidth(2));
  PriceFormat_SetPlusMinusSign("+", nullptr);
  CString out;
  PriceFormatA(out, 1230, 1, 2, 0, 0);
  EXPECT_EQ(out, "+ +12.30");  // ceiling sign, then "+" right-aligned in two columns
  PriceFormatA(out, 1230, 2, 2, 0, 0);
  EXPECT_EQ(out, "+12.30");  // the empty rises sign's padding is leading, so it goes
  ASSERT_TRUE(PriceFormat_SetPrefixSignWidth(3));
  PriceFormat_SetPrefixSign(kUp, nullptr, nullptr, nullptr, nullptr);
  PriceFormatA(out, 1230, 1, 2, 0, 0);
  EXPECT_EQ(out, std::string(kUp) + " +12.30");  // ▲ is two columns wide in a field of three
  CStringW wide;
  PriceFormatW(wide, 1230, 1, 2, 0, 0);
  EXPECT_EQ(CString(wide), std::string(kUp) + " +12.30");
  EXPECT_FALSE(PriceFormat_SetPrefixSignWidth(0));
  EXPECT_EQ(PriceFormat_GetPrefixSignWidth(), 3);
}

TEST_F(NumberDisplayFormatTest, SignTextIsLiteralNotAFormat) {
  PriceFormat_SetPrefixSign(nullptr, "%s", nullptr, nullptr, nullptr);
  CString out;
  PriceFormatA(out, 1230, 2, 2, 0, 0);
  EXPECT_EQ(out, "%s 12.30");
}

TEST_F(NumberDisplayFormatTest, DiffAndPercentWithSign) {
  CString out;
  DiffPriceFormatA(out, 50, 2, 2, 0, 0);
  EXPECT_EQ(out, std::string(kUp) + " 0.50");
  DiffPriceFormatA(out, -50, 4, 2, 0, 0);
  EXPECT_EQ(out, "x 0.50");
  DiffPriceFormatA(out, 50, 3, 2, 0, 0);
  EXPECT_EQ(out, "0.50");  // the flat sign is a space: blank, no prefix
  DiffPriceFormatA(out, 0, 2, 2, 0, 1);
  EXPECT_EQ(out, "-");
  out = "previous";
  DiffPriceFormatA(out, 50, 9, 2, 0, 0);
  EXPECT_EQ(out, "previous");

  PercentFormatWithSignA(out, 123, 2, 2, 0, 0);
  EXPECT_EQ(out, " 1.23%");  // an empty sign is not blank: its separating space stays
  PercentFormatWithSign_SetPrefixSign(kUp, nullptr, nullptr);
  PercentFormatWithSignA(out, 123, 2, 2, 0, 0);
  EXPECT_EQ(out, std::string(kUp) + " 1.23%");
  CStringW wide;
  PercentFormatWithSignW(wide, 123, 2, 2, 0, 0);
  EXPECT_EQ(CString(wide), std::string(kUp) + " 1.23%");
}

TEST_F(NumberDisplayFormatTest, PercentAndNumber) {
  CString out;
  PercentFormatA(out, -123, 2, 0, 0);
  EXPECT_EQ(out, "- 1.23%");
  PercentFormatA(out, -123, 0, 0, 0);
  EXPECT_EQ(out, "-123%");
  PercentFormatA(out, 0, 2, 0, 1);
  EXPECT_EQ(out, "-");
  PercentFormat_EnablePercentSign(0);
  PercentFormatA(out, 5, 2, 0, 0);
  EXPECT_EQ(out, "0.05");
  NumberFormatA(out, -5, 0, 0, 0);
  EXPECT_EQ(out, "- 5");
  NumberFormatA(out, -5, 2, 0, 0);
  EXPECT_EQ(out, "- 0.05");
  NumberFormatA(out, int64_t{-1234567890123}, 3, int64_t{0}, 0);
  EXPECT_EQ(out, "- 1234567890.123");
  CStringW wide;
  NumberFormatW(wide, 1234, 2, 0, 0);
  EXPECT_EQ(CString(wide), "12.34");
}

TEST_F(NumberDisplayFormatTest, OutputIsCutToThirtyOneCharacters) {
  CString out;
  NumberFormatA(out, 5, 40, 1, 0);  // 5, a point and forty padded digits
  EXPECT_EQ(out.GetLength(), 31);
  EXPECT_EQ(out, "5." + std::string(29, '0'));
}

TEST_F(NumberDisplayFormatTest, Divisors) {
  EXPECT_EQ(DotToDivisor(1), 10);
  EXPECT_EQ(DotToDivisor(9), 1000000000);
  EXPECT_EQ(DotToDivisor(10), 1);
  EXPECT_EQ(DotToDivisor(-1), 1);
  EXPECT_EQ(DotToDivisor64(18), 1000000000000000000LL);
  EXPECT_EQ(DotToDivisor64(19), 1);
  EXPECT_EQ(StripDecimal(-1259, 2), -12);
  EXPECT_EQ(AppendDecimal(12, 2), 1200);
  EXPECT_EQ(StripDecimal(int64_t{123456789012}, 3), 123456789);
}

TEST_F(NumberDisplayFormatTest, TrimDecimalRightZero) {
  struct Case {
    const char* in;
    int minDecimals;
    BOOL result;
    const char* out;
  } cases[] = {
      {"12.3400", 0, TRUE, "12.34"}, {"12.000", 0, TRUE, "12"},  {"12.000", 2, TRUE, "12.00"},
      {"12.", 0, TRUE, "12"},        {"12.5", 3, TRUE, "12.500"}, {"7", 0, FALSE, "7"},
      {"1234", 2, FALSE, "1234"},
  };
  for (const Case& c : cases) {
    CString text(c.in);
    EXPECT_EQ(TrimDecimalRightZero(text, c.minDecimals), c.result) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
  VolumeFormat_SetCommaSign('.');
  CString text("1.000");
  EXPECT_FALSE(TrimDecimalRightZero(text, 0));
  EXPECT_EQ(text, "1.000");
}

}  // namespace
