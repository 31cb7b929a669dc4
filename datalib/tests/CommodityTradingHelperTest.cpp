#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "CommodityHelper.h"
#include "CommodityTestSupport.h"
#include "platform/Clock.h"

namespace {

using namespace CommodityHelper;

class CommodityTradingHelperTest : public CommodityFixture {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_oldTz = tz ? tz : "";
    m_hadTz = tz != nullptr;
    VeskTest::UseTaipeiTime();
    CommodityFixture::SetUp();
  }
  void TearDown() override {
    CommodityFixture::TearDown();
    if (m_hadTz) setenv("TZ", m_oldTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  void At(int h, int m, int s) { SetCurrentMarketTime(Packed(h, m, s)); }

 private:
  std::string m_oldTz;
  bool m_hadTz = false;
};

TEST_F(CommodityTradingHelperTest, OpenCloseAndDateFromMarketOrOverride) {
  CVeskCommodity* c = Add(eMarketFUT, "TXFC5");
  LONG time = 0;
  EXPECT_FALSE(GetProductOpenTime(c, time));
  EXPECT_EQ(static_cast<LONG>(0xFFFFFFFFu), time);
  source.profiles[{eMarketFUT, 1}] = Packed(8, 45, 0);
  source.profiles[{eMarketFUT, 2}] = Packed(13, 45, 0);
  source.profiles[{eMarketFUT, 0}] = PackedDate(2015, 3, 15);
  EXPECT_TRUE(GetProductOpenTime(c, time));
  EXPECT_EQ(Packed(8, 45, 0), time);
  c->SetProperty(eCPOpenTime, Packed(9, 0, 0));
  EXPECT_TRUE(GetProductOpenTime(c, time));
  EXPECT_EQ(Packed(9, 0, 0), time);
  LONG date = 0;
  c->SetProperty(eCPTradeDate, static_cast<LONG>(0));
  EXPECT_TRUE(GetProductDate(c, date));
  EXPECT_EQ(20150315, date);
  c->SetProperty(eCPTradeDate, static_cast<LONG>(20150316));
  EXPECT_TRUE(GetProductDate(c, date));
  EXPECT_EQ(20150316, date);
  EXPECT_FALSE(GetProductDate(nullptr, date));
}

TEST_F(CommodityTradingHelperTest, RepublicOfChinaDate) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  EXPECT_EQ(0, CountDateValueByMarketDate(c));
  source.profiles[{eMarketTSE, 0}] = PackedDate(2015, 3, 15);
  EXPECT_EQ(1040315, CountDateValueByMarketDate(c));
  WORD year = 0;
  BYTE month = 0, day = 0;
  CVeskCommodity* dji = Add(eMarketINT, "DJI");
  source.intYear = 2015;
  source.intMonth = 3;
  source.intDay = 13;
  EXPECT_TRUE(CountMarketDateYMD(dji, year, month, day));
  EXPECT_EQ(2015, year);
  EXPECT_EQ(13, day);
  EXPECT_EQ(1040313, CountDateValueByMarketDate(dji));
}

TEST_F(CommodityTradingHelperTest, RegularSessionIncludesItsClose) {
  CVeskCommodity* c = Add(eMarketFUT, "TXFC5");
  source.profiles[{eMarketFUT, 1}] = Packed(8, 45, 0);
  source.profiles[{eMarketFUT, 2}] = Packed(13, 45, 0);
  struct {
    int h, m, s;
    BOOL trading;
  } cases[] = {{8, 44, 59, 0}, {8, 45, 0, 1}, {13, 45, 0, 1}, {13, 45, 1, 0}, {23, 0, 0, 0}};
  for (const auto& row : cases) {
    At(row.h, row.m, row.s);
    EXPECT_EQ(row.trading, GetIsProductTradingTime(c)) << row.h << ":" << row.m << ":" << row.s;
  }
}

TEST_F(CommodityTradingHelperTest, SecondPeriodRunsPastMidnight) {
  CVeskCommodity* c = Add(eMarketFUT2, "TXFC5.T2");
  source.profiles[{eMarketFUT2, 1}] = Packed(15, 0, 0);
  source.profiles[{eMarketFUT2, 2}] = Packed(5, 0, 0);
  struct {
    int h, m;
    BOOL trading;
  } cases[] = {{23, 0, 1}, {1, 0, 1}, {10, 0, 0}, {15, 0, 1}, {5, 0, 0}, {14, 59, 0}};
  for (const auto& row : cases) {
    At(row.h, row.m, 0);
    EXPECT_EQ(row.trading, GetIsProductTradingTime(c)) << row.h << ":" << row.m;
  }
  // Without known hours nothing trades.
  At(23, 0, 0);
  EXPECT_FALSE(GetIsProductTradingTime(Add(eMarketTFO2, "TXO.T2")));
}

TEST_F(CommodityTradingHelperTest, MarketTimeRefreshesFromThePushTime) {
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  c->SetProperty(eCPOpenTime, Packed(9, 0, 0));
  c->SetProperty(eCPCloseTime, Packed(13, 30, 0));
  source.pushTime = Packed(10, 0, 0);
  SetCurrentMarketTime(-1);
  EXPECT_EQ(Packed(10, 0, 0), GetCurrentMarketTime());
  EXPECT_TRUE(GetIsProductTradingTime(c));
  source.pushTime = Packed(14, 0, 0);  // kept until the fan-out stores a newer one
  EXPECT_TRUE(GetIsProductTradingTime(c));
  SetCurrentMarketTime(Packed(14, 0, 0));
  EXPECT_FALSE(GetIsProductTradingTime(c));
}

TEST_F(CommodityTradingHelperTest, WithoutDataSourceTheLocalClockGivesTheTime) {
  CommodityHelper::SetDataSource(nullptr);
  CVeskCommodity* c = Add(eMarketTSE, "2330");
  c->SetProperty(eCPOpenTime, Packed(9, 0, 0));
  c->SetProperty(eCPCloseTime, Packed(13, 30, 0));
  Platform::VirtualClock clock(1426467600000LL);  // 2015-03-16 01:00:00 UTC, 09:00 in Taipei
  EXPECT_EQ(Packed(9, 0, 0), GetCurrentMarketTime());
  EXPECT_TRUE(GetIsProductTradingTime(c));
  clock.Advance(4LL * 3600 * 1000 + 30 * 60 * 1000 + 1000);  // 13:30:01
  EXPECT_EQ(Packed(13, 30, 1), GetCurrentMarketTime());
  EXPECT_FALSE(GetIsProductTradingTime(c));
}

TEST_F(CommodityTradingHelperTest, SecondPeriodTwins) {
  CVeskCommodity* day = Add(eMarketFUT, "TXFC5");
  CVeskCommodity* night = Add(eMarketFUT2, "TXFC5.T2");
  EXPECT_EQ(day->GetCommodityID(), GetT1COMMODITYID(night));
  EXPECT_EQ(night->GetCommodityID(), GetT2COMMODITYID(day));
  EXPECT_EQ(0xFFFFFFFFu, GetT1COMMODITYID(day));
  EXPECT_EQ(0xFFFFFFFFu, GetT2COMMODITYID(night));
  day->SetProperty(eCPTradeDate, static_cast<LONG>(20150315));
  night->SetProperty(eCPTradeDate, static_cast<LONG>(20150315));
  EXPECT_EQ(0, GetT2T1DeltaDay(night));
  EXPECT_FALSE(GetIsT2NotTradingDay(night->GetCommodityID()));
  night->SetProperty(eCPTradeDate, static_cast<LONG>(20150316));
  EXPECT_EQ(1, GetT2T1DeltaDay(night));
  // Across a month and a leap day.
  day->SetProperty(eCPTradeDate, static_cast<LONG>(20160229));
  night->SetProperty(eCPTradeDate, static_cast<LONG>(20160301));
  EXPECT_EQ(1, GetT2T1DeltaDay(night));
  night->SetProperty(eCPTradeDate, static_cast<LONG>(20160226));
  EXPECT_EQ(-3, GetT2T1DeltaDay(night));
  EXPECT_TRUE(GetIsT2NotTradingDay(night->GetCommodityID()));
  // A date that does not exist gives 0.
  night->SetProperty(eCPTradeDate, static_cast<LONG>(20150230));
  EXPECT_EQ(0, GetT2T1DeltaDay(night));
  EXPECT_EQ(0, GetT2T1DeltaDay(day));
}

TEST_F(CommodityTradingHelperTest, OddLotsAndBack) {
  CVeskCommodity* stock = Add(eMarketTSE, "2330");
  CVeskCommodity* odd = Add(eMarketTSE_ODD, "U2330");
  CVeskCommodity* lonely = Add(eMarketTSE, "1101");
  EXPECT_EQ(odd->GetCommodityID(), GetConvertCommodity_ToOddID(stock->GetCommodityID()));
  EXPECT_EQ(stock->GetCommodityID(), GetConvertCommodity_ToStockID(odd->GetCommodityID()));
  EXPECT_EQ(0xFFFFFFFFu, GetConvertCommodity_ToStockID(stock->GetCommodityID()));
  EXPECT_EQ(0xFFFFFFFFu, GetConvertCommodity_ToOddID(lonely->GetCommodityID()));
  EXPECT_EQ(0xFFFFFFFFu, GetConvertCommodity_ToOddID(0xFFFFFFFFu));
  EXPECT_TRUE(GetIsODDingCommodity(odd));
  EXPECT_FALSE(GetIsODDingCommodity(stock));
}

TEST_F(CommodityTradingHelperTest, NewStocks) {
  source.profiles[{eMarketTSE, 0}] = PackedDate(2015, 3, 16);
  CVeskCommodity* listed = Add(eMarketTSE, "2330");
  listed->SetProperty(eCPWarrantBeginDate, static_cast<LONG>(20150316));
  EXPECT_FALSE(IsNewStock(listed));
  listed->SetProperty(eCPNewStock, true);
  EXPECT_TRUE(IsNewStock(listed));
  CVeskCommodity* emerging = Add(eMarketREG, "6999");
  emerging->SetProperty(eCPWarrantBeginDate, static_cast<LONG>(20150316));
  EXPECT_TRUE(IsNewStock(emerging));
  emerging->SetProperty(eCPWarrantBeginDate, static_cast<LONG>(20150315));
  EXPECT_FALSE(IsNewStock(emerging));
  CVeskCommodity* warrant = Add(eMarketTSE, "03001C");
  warrant->SetProperty(eCPStockType, static_cast<LONG>(9));
  warrant->SetProperty(eCPWarrantBeginDate, static_cast<LONG>(20150316));
  EXPECT_TRUE(IsNewStock(warrant));
  EXPECT_EQ(CString("新股"), GetTradeStatusString(warrant, 0));
}

}  // namespace
