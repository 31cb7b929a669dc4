// Parsing, rounding, percentages, fit scales and calendar answers. Week numbers and weekdays
// were checked with Python's time.strftime("%U") and datetime under TZ=Asia/Taipei.
#include "ValueParsing.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "FormatDefaults.h"
#include "TestSupport.h"
#include "platform/Exceptions.h"

using namespace VeskUtility;

namespace {

class ValueParsingTest : public FormatDefaultsTest {
 protected:
  void SetUp() override {
    FormatDefaultsTest::SetUp();
    const char* tz = std::getenv("TZ");
    m_oldTz = tz ? tz : "";
    m_hadTz = tz != nullptr;
    VeskTest::UseTaipeiTime();
  }
  void TearDown() override {
    if (m_hadTz) {
      setenv("TZ", m_oldTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    FormatDefaultsTest::TearDown();
  }
  std::string m_oldTz;
  bool m_hadTz = false;
};

TEST_F(ValueParsingTest, Round) {
  EXPECT_DOUBLE_EQ(Round(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(Round(-2.345, 2), -2.35);
  EXPECT_DOUBLE_EQ(Round(1.005, 2), 1.0);
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(Round(0.5, 0), 1.0);
  EXPECT_DOUBLE_EQ(Round(-0.5, 0), -1.0);
  EXPECT_EQ(Round(1.23456789, 19), 1.23456789);
}

TEST_F(ValueParsingTest, PercentWithRound) {
  EXPECT_EQ(GetPercentValueWithRound(5, 0), 0);
  EXPECT_EQ(GetPercentValueWithRound(1, 3), 3333);
  EXPECT_EQ(GetPercentValueWithRound(2, 3), 6667);
  EXPECT_EQ(GetPercentValueWithRound(-2, 3), -6667);
  // Beyond 21474 the 32-bit products used to overflow: 50000 of 150000 is 33.33%.
  EXPECT_EQ(GetPercentValueWithRound(50000, 150000), 3333);
  EXPECT_EQ(GetPercentValueWithRound(2000000000, 2100000000), 9524);  // 95.238%
  EXPECT_EQ(GetPercentValueWithRound(int64_t{200000000000000}, int64_t{300000000000000}), 6667);
  EXPECT_EQ(GetPercentValueWithRound(INT_MAX, 1), INT_MAX);  // held at the end of the range
}

TEST_F(ValueParsingTest, AnalyzeNormal) {
  struct Case {
    const char* text;
    LONG value;
    LONG dot;
  } cases[] = {
      {"1,234.50", 123450, 2}, {".25", 25, 2}, {"-0.5", -5, 1}, {"abc", 0, 0}, {"1,234", 1234, 0},
      {"  42  ", 42, 0},       {".", 0, 0},    {"", 0, 0},
  };
  for (const Case& c : cases) {
    LONG value = 99, dot = 99;
    AnalyzeValue_Normal(c.text, value, dot);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(dot, c.dot) << c.text;
  }
  VolumeFormat_SetCommaSign(' ');  // none: blanks go instead
  LONG value = 0, dot = 0;
  AnalyzeValue_Normal("1 234", value, dot);
  EXPECT_EQ(value, 1234);
}

TEST_F(ValueParsingTest, AnalyzePrice) {
  struct Case {
    const char* text;
    LONG value;
    LONG dot;
  } cases[] = {
      {"  -12.5  ", -125, 1},
      {"123456", kInvalidPriceValue, 0},
      {"12345", 12345, 0},
      {"1234567.5", kInvalidPriceValue, 0},
      {"123456.5", 1234565, 1},
      {".123456", 1234, 4},
      {".12", 12, 2},
      {"12a", kInvalidPriceValue, kInvalidPriceValue},
      {"12.", kInvalidPriceValue, kInvalidPriceValue},
      {"", 0, 0},
      {"-123456", kInvalidPriceValue, 0},  // the marker is not negated
  };
  for (const Case& c : cases) {
    LONG value = 99, dot = 99;
    AnalyzeValue_Price(c.text, value, dot);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(dot, c.dot) << c.text;
  }
}

TEST_F(ValueParsingTest, PriceExCommodityValueAndDotOffset) {
  double v = 0;
  AnalyzeValue_PriceEx("00012.50", v);
  EXPECT_DOUBLE_EQ(v, 12.5);
  AnalyzeValue_PriceEx("7", v);
  EXPECT_DOUBLE_EQ(v, 7.0);
  EXPECT_EQ(GetCommodity_PriceValue("12.34", 100), 1234);
  EXPECT_EQ(GetCommodity_PriceValue("12.3", 100), 1230);    // (12.3 + 0.00001) x 100
  EXPECT_EQ(GetCommodity_PriceValue("1,234.5", 100), 100);  // the double stops at the comma
  EXPECT_EQ(DotOffSet(125, 2, 1), 1250);
  EXPECT_EQ(DotOffSet(1259, 2, 3), 125);
  EXPECT_EQ(DotOffSet(-1259, 2, 3), -125);
  EXPECT_EQ(DotOffSet(7, 2, 2), 7);
}

TEST_F(ValueParsingTest, FitScaleAndBits) {
  struct Case {
    double maximum;
    int row;
  } cases[] = {{0, 0},      {999, 0},     {1000, 1},    {3999, 4},    {9999, 5},     {49999, 6},
               {149999, 7}, {499999, 8},  {799999, 8},  {999999, 8},  {1000000, -1}, {5e6, -1}};
  const LONG firstOfRow[9] = {15, 15, 50, 50, 100, 100, 1000, 5000, 10000};
  const LONG lastOfRow[9] = {4000, 5000, 10000, 30000, 50000, 90000, 100000, 500000, 1000000};
  for (const Case& c : cases) {
    std::vector<LONG> scale{1, 2, 3};
    FindFitScale(c.maximum, scale);
    if (c.row < 0) {
      EXPECT_TRUE(scale.empty()) << c.maximum;
      continue;
    }
    ASSERT_EQ(scale.size(), 7u) << c.maximum;
    EXPECT_EQ(scale.front(), firstOfRow[c.row]) << c.maximum;
    EXPECT_EQ(scale.back(), lastOfRow[c.row]) << c.maximum;
  }
  EXPECT_EQ(GetFitScaleCount(), 5);
  EXPECT_EQ(CheckTenToTwoBitCode(5, 0), 1);
  EXPECT_EQ(CheckTenToTwoBitCode(5, 1), 0);
  EXPECT_EQ(CheckTenToTwoBitCode(5, 2), 1);
  EXPECT_EQ(CheckTenToTwoBitCode(5, 3), 0);
  EXPECT_EQ(CheckTenToTwoBitCode(0, 0), 0);
  EXPECT_EQ(CheckTenToTwoBitCode(-1, 0), 0);
  EXPECT_EQ(CheckTenToTwoBitCode(5, -1), 0);
  EXPECT_EQ(CheckTenToTwoBitCode(INT_MAX, 30), 1);
  EXPECT_EQ(CheckTenToTwoBitCode(INT_MAX, 31), 0);
}

TEST_F(ValueParsingTest, MonthsAndWeekRows) {
  EXPECT_EQ(GetMonthFirstDay(2021, 1), 5);  // Friday
  EXPECT_EQ(GetMonthFirstDay(2024, 9), 0);  // Sunday
  EXPECT_EQ(GetMonthFirstDay(1900, 2), 4);  // Thursday
  EXPECT_EQ(GetMonthDays(1900, 2), 28);
  EXPECT_EQ(GetMonthDays(2000, 2), 29);
  EXPECT_EQ(GetMonthDays(2024, 2), 29);
  EXPECT_EQ(GetMonthDays(2023, 2), 28);
  EXPECT_EQ(GetMonthDays(2024, 13), 30);
  EXPECT_EQ(GetMonthDays(2024, 0), 30);
  EXPECT_EQ(GetMonthDays(2024, 4), 30);
  EXPECT_EQ(GetWeekNo(2021, 1, 1), 4);
  EXPECT_EQ(GetWeekNo(2021, 1, 3), 1);
  EXPECT_EQ(GetWeekNo(2024, 9, 1), 0);  // a month that starts on Sunday
}

TEST_F(ValueParsingTest, SameWeekAndWeekday) {
  struct Case {
    int y1, m1, d1, y2, m2, d2;
    int same;
  } cases[] = {
      {2020, 12, 31, 2021, 1, 1, 1}, {2020, 12, 26, 2021, 1, 1, 0}, {2021, 3, 6, 2021, 3, 7, 0},
      {2021, 3, 7, 2021, 3, 13, 1},  {2024, 2, 29, 2024, 3, 2, 1},  {2024, 4, 31, 2024, 5, 1, 1},
      {2024, 1, 6, 2024, 1, 7, 0},   {2023, 1, 1, 2023, 1, 7, 1},   {2021, 1, 1, 2020, 12, 31, 1},
      {2020, 6, 1, 2021, 6, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTwoDayIsSameWeek(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.same)
        << c.y1 << "-" << c.m1 << "-" << c.d1 << " / " << c.y2 << "-" << c.m2 << "-" << c.d2;
  }
  EXPECT_EQ(GetWeekDay(1969, 12, 31), "");
  EXPECT_EQ(GetWeekDay(2021, 1, 1), "五");
  EXPECT_EQ(GetWeekDay(2024, 2, 29), "四");
  EXPECT_EQ(GetWeekDay(1970, 1, 1), "四");
  EXPECT_EQ(GetWeekDay(2038, 1, 20), "三");
  EXPECT_EQ(GetWeekDay(2100, 3, 1), "一");

  // An impossible date raises the OLE exception with E_FAIL; nothing is answered.
  const auto codeRaised = [](auto call) -> HRESULT {
    try {
      call();
    } catch (COleException* e) {
      const HRESULT code = e->m_sc;
      e->Delete();
      return code;
    }
    return S_OK;
  };
  EXPECT_EQ(codeRaised([] { CheckTwoDayIsSameWeek(2021, 13, 1, 2021, 1, 1); }), E_FAIL);
  EXPECT_EQ(codeRaised([] { CheckTwoDayIsSameWeek(2021, 1, 1, 2021, 1, 0); }), E_FAIL);
  EXPECT_EQ(codeRaised([] { GetWeekDay(2021, 2, 32); }), E_FAIL);
  EXPECT_EQ(codeRaised([] { GetWeekDay(2021, 0, 1); }), E_FAIL);
  // Before 1900 only where the years are the same; a weekday before 1970 is simply empty.
  EXPECT_EQ(codeRaised([] { CheckTwoDayIsSameWeek(1899, 12, 30, 1899, 12, 31); }), E_FAIL);
}

}  // namespace
