// The short price form, the trimming of derivative decimals and the month-name table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskDataSetting.h"
#include "DataHandlerDouble.h"
#include "VeskDataHolder.h"
#include "VeskFieldPriceText.h"
#include "platform/CodePage.h"

namespace {

class PriceTextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    saved = VeskConfig::CGlobalSetting::Instance().IsEnableTWShortenPrice();
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().EnableTWShortenPrice(saved);
    session.Stop();
  }
  CDataLibSession session;
  BOOL saved = 0;
};

struct PriceTextCase {
  const char* what;
  bool futures;
  bool shorten;
  const char* text;
  const char* shortText;
  int shortCount;
  const char* trimmedText;
  int trimmedCount;
};

TEST_F(PriceTextFixture, ShortFormThenTrim) {
  const PriceTextCase cases[] = {
      {"futures 9.50", true, true, "9.50", "950", 2, "95", 1},
      {"futures 100.00", true, true, "100.00", "10000", 2, "100", 0},
      {"futures 1234.5", true, true, "1234.5", "12345", 1, "12345", 1},
      {"no point", true, true, "125", "125", 0, "125", 0},
      {"stock keeps zeros", false, true, "9.50", "950", 2, "950", 2},
      {"futures, long form", true, false, "9.50", "9.50", 0, "9.5", 0},
      {"stock, long form", false, false, "9.50", "9.50", 0, "9.50", 0},
  };
  CVeskCommodity* fut = session.Add(eMarketFUT, "TXF1");
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  for (const PriceTextCase& c : cases) {
    VeskConfig::CGlobalSetting::Instance().EnableTWShortenPrice(c.shorten ? 1 : 0);
    _FIELDINDIRECT record;
    record.strText = c.text;
    record.nTailLength = 7;
    const CVeskCommodity* commodity = c.futures ? fut : stock;
    ApplyShortPriceFormat(commodity, &record);
    EXPECT_STREQ(record.strText.GetString(), c.shortText) << c.what;
    EXPECT_EQ(record.nTailLength, c.shortCount) << c.what;
    TrimTrailingZeroDecimals(commodity, &record);
    EXPECT_STREQ(record.strText.GetString(), c.trimmedText) << c.what;
    EXPECT_EQ(record.nTailLength, c.trimmedCount) << c.what;
  }
}

TEST_F(PriceTextFixture, NullCommodityOnlyClearsTheCount) {
  VeskConfig::CGlobalSetting::Instance().EnableTWShortenPrice(1);
  _FIELDINDIRECT record;
  record.strText = "9.50";
  record.nTailLength = 4;
  ApplyShortPriceFormat(nullptr, &record);
  TrimTrailingZeroDecimals(nullptr, &record);
  EXPECT_STREQ(record.strText.GetString(), "9.50");
  EXPECT_EQ(record.nTailLength, 0);
}

TEST_F(PriceTextFixture, TrimSettingOffTrimsNothing) {
  const std::string path = ::testing::TempDir() + "PriceTextTrimOff.ini";
  {
    std::ofstream file(path);
    file << "[Normal]\nEnableTrimDecimalRightZero=0\n";
  }
  CVeskDataSetting* setting = CVeskDataHolder::Instance()->GetDataSetting();
  ASSERT_NE(setting, nullptr);
  // Loaded again from a file of its own; the session's next start makes a fresh one.
  setting->Finalize();
  ASSERT_EQ(setting->Initialize(path.c_str(), nullptr), 1);
  ASSERT_EQ(setting->GetEnableTrimDecimalRightZero(), 0);
  std::remove(path.c_str());
  CVeskCommodity* fut = session.Add(eMarketFUT, "TXF1");
  for (BOOL shorten : {0, 1}) {
    VeskConfig::CGlobalSetting::Instance().EnableTWShortenPrice(shorten);
    _FIELDINDIRECT record;
    record.strText = "9.50";
    ApplyShortPriceFormat(fut, &record);
    const CString shortened = record.strText;
    const int count = record.nTailLength;
    TrimTrailingZeroDecimals(fut, &record);
    EXPECT_STREQ(record.strText.GetString(), shortened.GetString()) << shorten;
    EXPECT_EQ(record.nTailLength, count) << shorten;
  }
}

TEST(PriceTextMonths, NamesInBig5) {
  EXPECT_EQ(Platform::Utf8ToBig5(GetMonthName(11)), std::string("\xA4\x51\xA4\x40\xA4\xEB"));
  EXPECT_STREQ(GetMonthName(1), " 一 月");
  EXPECT_STREQ(GetMonthName(10), " 十 月");
  EXPECT_STREQ(GetMonthName(12), "十二月");
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(Platform::Utf8ToBig5(GetMonthName(month)).size(), 6u) << month;
  for (int month : {0, 13, -1}) EXPECT_STREQ(GetMonthName(month), "") << month;
}

}  // namespace
