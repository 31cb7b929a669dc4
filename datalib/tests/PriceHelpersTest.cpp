#include <gtest/gtest.h>

#include "CVeskDataSetting.h"
#include "CVeskSetting.h"
#include "PriceHelpers.h"
#include "TestSupport.h"

namespace {

constexpr LONG kNoValue = static_cast<LONG>(0x80000001u);

TEST(PriceHelpersTest, PriceStatusAgainstReferenceAndLimits) {
  struct {
    LONG price, reference, ceiling, floor;
    EPriceStatus expected;
  } cases[] = {
      {1000, 1000, 1100, 900, ePriceStatusFlat},         {1100, 1000, 1100, 900, ePriceStatusLimitUp},
      {1099, 1000, 1100, 900, ePriceStatusUp},           {900, 1000, 1100, 900, ePriceStatusLimitDown},
      {901, 1000, 1100, 900, ePriceStatusDown},          {1050, 1000, kNoValue, 900, ePriceStatusUp},
      {800, 1000, 1100, kNoValue, ePriceStatusDown},     {1000, kNoValue, 1100, 900, ePriceStatusNoReference},
      {kNoValue, 1000, 1100, 900, ePriceStatusNone},
      // The second special price is compared as a number.
      {static_cast<LONG>(0x80000002u), 1000, 1100, 900, ePriceStatusLimitDown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, DeterminePriceStatus(c.price, c.reference, c.ceiling, c.floor)) << c.price;
  }
}

TEST(PriceHelpersTest, ComparisonsAcrossDecimalPlaces) {
  EXPECT_EQ(0, NumberCompareWithDot(1234, 12340, 2, 3));
  EXPECT_EQ(1, NumberCompareWithDot(5, 49, 0, 1));
  EXPECT_EQ(-1, NumberCompareWithDot(5, 51, 0, 1));
  // Large values scaled up must not overflow.
  EXPECT_EQ(1, NumberCompareWithDot(2000000000, 2000000000, 0, 2));
  EXPECT_EQ(1, NumberCompareWithDotAndStatus(1, 500, 2, 2, 2, 3));
  EXPECT_EQ(-1, NumberCompareWithDotAndStatus(30, 20, 2, 2, 4, 4));
  EXPECT_EQ(1, NumberCompareWithDotAndStatus(30, 20, 2, 2, 1, 2));
  EXPECT_EQ(0, NumberCompareWithDotAndStatus(30, 20, 2, 2, 3, 3));
  EXPECT_EQ(-1, NumberCompareWithDotAndStatus(30, 20, 2, 2, 6, 2));
  EXPECT_EQ(1, NumberCompareWithDotAndStatus(30, 20, 2, 2, 2, 6));
  EXPECT_EQ(-1, NumberCompareWithDotAndStatus(30, 20, 2, 2, 0, 4));
}

TEST(PriceHelpersTest, AlarmConditionTexts) {
  CString text;
  GetAlarmString(8192, 0, 2, text);
  EXPECT_EQ(CString("漲幅超過0%"), text);
  GetAlarmString(64, 0, 0, text);
  EXPECT_EQ(CString("創新高價"), text);
  GetAlarmString(3, 0, 0, text);
  EXPECT_EQ(CString(""), text);
  GetAlarmString(1024, 5650, 2, text);
  EXPECT_EQ(CString("價格高於56.50"), text);
  GetAlarmString(512, 1000, 0, text);
  EXPECT_EQ(CString("總量>=1000"), text);
}

TEST(PriceHelpersTest, ServerSentinelsBecomeSpecialPrices) {
  struct {
    uint16_t market;
    LONG in, out;
  } cases[] = {
      {32, 0, kNoValue},                  {51, 0, 0},
      {51, -999999999, kNoValue},         {57, -999999999, kNoValue},
      {32, 1999999999, static_cast<LONG>(0x80000002u)},
      {40, 999999999, static_cast<LONG>(0x80000002u)},
      {40, 1999999999, 1999999999},       {50, 999999999, 999999999},
      {33, 12345, 12345},                 {32, -999999999, -999999999},
      {44, 1999999999, static_cast<LONG>(0x80000002u)},
      {56, 999999999, static_cast<LONG>(0x80000002u)}, {31, 1999999999, 1999999999},
  };
  for (const auto& c : cases) {
    LONG price = c.in;
    ConvertSpecialPrice(c.market, price);
    EXPECT_EQ(c.out, price) << c.market << " " << c.in;
  }
  EXPECT_EQ(-999999999, GetServerNoPriceValue(57));
  EXPECT_EQ(0, GetServerNoPriceValue(32));
}

class DataSettingTest : public VeskTest::TempDirTest {};

TEST_F(DataSettingTest, PrivateKeysOverrideAndAloneAreWrittenBack) {
  std::string publicPath = PathIn("public/VeskDataSetting.ini");
  std::string privatePath = PathIn("private/VeskDataSetting.ini");
  VeskTest::WriteFile(publicPath, "[Normal]\nCommodityRankingMaxCount=99\nRiskFreeInterestRate=0.02\n");
  VeskTest::WriteFile(privatePath, "[Normal]\nReconnectTimerInterval=3000\n");
  {
    CVeskDataSetting setting;
    EXPECT_EQ(1, setting.Initialize(publicPath.c_str(), privatePath.c_str()));
    EXPECT_EQ(99, setting.GetCommodityRankingMaxCount());
    EXPECT_DOUBLE_EQ(0.02, setting.GetRiskFreeInterestRate());
    EXPECT_EQ(3000, setting.GetReconnectTimerInterval());
    EXPECT_EQ(5000, setting.GetReconnectTimerRandomSeed());
    EXPECT_EQ(1, setting.GetEnableFavoriteFocusNode());
    VeskTest::WriteFile(privatePath, "");
    EXPECT_EQ(1, setting.Finalize());
  }
  CVeskSetting written(0);
  ASSERT_TRUE(written.LoadFile(privatePath.c_str()));
  EXPECT_EQ(1u, written.GetKeyListCount("Normal"));
  EXPECT_EQ(3000, written.QueryInteger("Normal", "ReconnectTimerInterval", 0));
}

TEST_F(DataSettingTest, DefaultsWithoutFilesAndNothingWritten) {
  std::string privatePath = PathIn("private/VeskDataSetting.ini");
  CVeskDataSetting setting;
  EXPECT_EQ(1, setting.Initialize(PathIn("none.ini").c_str(), privatePath.c_str()));
  EXPECT_DOUBLE_EQ(0.015, setting.GetRiskFreeInterestRate());
  EXPECT_EQ(150, setting.GetCommodityRankingMaxCount());
  EXPECT_EQ(0, setting.GetRegisterTriggerCacheTime());
  EXPECT_EQ(10000, setting.GetReconnectTimerInterval());
  EXPECT_EQ(1, setting.GetEnableTrimDecimalRightZero());
  EXPECT_EQ(0, setting.Initialize(nullptr, nullptr));
  EXPECT_EQ(1, setting.Start());
  EXPECT_EQ(0, setting.Start());
  EXPECT_EQ(1, setting.Stop());
  EXPECT_EQ(1, setting.Finalize());
  EXPECT_EQ(0, setting.Finalize());
  EXPECT_TRUE(VeskTest::ReadFile(privatePath).empty());
}

}  // namespace
