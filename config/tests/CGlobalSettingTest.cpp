#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "FreshConfigState.h"

using namespace VeskConfig;

class GlobalSetting : public ::testing::Test {
 protected:
  VeskConfigTest::FreshConfigState fresh;
};

TEST_F(GlobalSetting, StartValues) {
  auto& g = CGlobalSetting::Instance();
  EXPECT_EQ(g.GetStkChangePort(), 20012);
  EXPECT_EQ(g.GetLastCommodityID(), 0xFFFFFFFFu);
  EXPECT_EQ(g.GetRetryStartMDLibInterval(), 2000u);
  EXPECT_EQ(g.GetF7TimeReDrawTime(), 250u);
  EXPECT_EQ(g.GetTAHistoryTickNumForSetup(), 1000);
  EXPECT_EQ(g.GetAPSelGroup(), -1);
  EXPECT_TRUE(g.IsEnableWarrantFilter());
  EXPECT_STREQ(g.GetDataSource(), "");
  int menu = 77;
  EXPECT_FALSE(g.GetMenuID_WARNINGSETUP(menu));
  EXPECT_EQ(menu, 77);
}

// Every setting that does not start at 0 or empty, with its start value.
TEST_F(GlobalSetting, StartValuesOfTheSettingsThatDoNotStartAtZero) {
  const CGlobalSetting& g = CGlobalSetting::Instance();
  int period = 0;
  g.GetLastTAPeroid(period);
  const struct {
    const char* name;
    long long value;
    long long start;
  } rows[] = {
      {"GsoapSendTimeout", g.GetGsoapSendTimeout(), 30},
      {"GsoapReceiveTimeout", g.GetGsoapReceiveTimeout(), 30},
      {"LoginPercent", g.GetLoginPercent(), 1},
      {"RetryStartMDLibInterval", g.GetRetryStartMDLibInterval(), 2000},
      {"RetryStartMDLibCount", g.GetRetryStartMDLibCount(), 2},
      {"ReFetchProfileCount", g.GetReFetchProfileCount(), 0},
      {"TAMaxTickNum", g.GetTAMaxTickNum(), 1000},
      {"TARecevedLimitCount", g.GetTARecevedLimitCount(), 0xFFFFFFFFll},
      {"APResetSocket", g.IsEnabledAPResetSocket(), 1},
      {"OTRIsMarginRatioSwitch", g.GetOTRIsMarginRatioSwitch(), 1},
      {"OTRIsShowActiveReport", g.GetOTRIsShowActiveReport(), 1},
      {"OTRIsShowBalance", g.GetOTRIsShowBalance(), 1},
      {"OTRSummarizeSingleItem", g.GetOTRSummarizeSingleItem(), 1},
      {"PrintMethod", g.GetPrintMethod(), 1},
      {"LastSelPanelID", g.GetLastSelPanelID(), 0xFFFFFFFFll},
      {"LastOTRPanelID", g.GetLastOTRPanelID(), 0xFFFFFFFFll},
      {"APSelGroup", g.GetAPSelGroup(), -1},
      {"LastCommodityID", g.GetLastCommodityID(), 0xFFFFFFFFll},
      {"LastTWCommodityID", g.GetLastTWCommodityID(), 0xFFFFFFFFll},
      {"LastTWIndexCommodityID", g.GetLastTWIndexCommodityID(), 0xFFFFFFFFll},
      {"LastFutureCommodityID", g.GetLastFutureCommodityID(), 0xFFFFFFFFll},
      {"LastFuturePCommodityID", g.GetLastFuturePCommodityID(), 0xFFFFFFFFll},
      {"LastOptionCommodityID", g.GetLastOptionCommodityID(), 0xFFFFFFFFll},
      {"LastOptionPCommodityID", g.GetLastOptionPCommodityID(), 0xFFFFFFFFll},
      {"LastINTCommodityID", g.GetLastINTCommodityID(), 0xFFFFFFFFll},
      {"LastHKCommodityID", g.GetLastHKCommodityID(), 0xFFFFFFFFll},
      {"LastSHCommodityID", g.GetLastSHCommodityID(), 0xFFFFFFFFll},
      {"LastSZCommodityID", g.GetLastSZCommodityID(), 0xFFFFFFFFll},
      {"LastGFTCommodityID", g.GetLastGFTCommodityID(), 0xFFFFFFFFll},
      {"LastF4TWIndexCommodityID", g.GetLastF4TWIndexCommodityID(), 0xFFFFFFFFll},
      {"LastF5ChartMarketType", g.GetLastF5ChartMarketType(), 1},
      {"LastF5BarMarketType", g.GetLastF5BarMarketType(), 1},
      {"LastF5IndexMarketType", g.GetLastF5IndexMarketType(), 1},
      {"LastTAPeroid", period, 7},
      {"LastIsbIsAppearLeftKBarInfo", g.GetLastIsbIsAppearLeftKBarInfo(), 1},
      {"EnableShortSelling", g.GetEnableShortSelling(), 1},
      {"ClearBarAfterOrderByOrderOK", g.GetClearBarAfterOrderByOrderOK(), 2},
      {"TAHistoryTickNumForSetup", g.GetTAHistoryTickNumForSetup(), 1000},
      {"IsStockOrderProductFromReportClick", g.GetIsStockOrderProductFromReportClick(), 1},
      {"IsFutureOrderProductFromReportClick", g.GetIsFutureOrderProductFromReportClick(), 1},
      {"IsClearOrderDataFromTAB", g.GetIsClearOrderDataFromTAB(), 1},
      {"StockOrderFromReport_KeepOrderDataMode", g.GetStockOrderFromReport_KeepOrderDataMode(), 1},
      {"FutureOrderFromReport_KeepOrderDataMode", g.GetFutureOrderFromReport_KeepOrderDataMode(), 1},
      {"StkOrderPort", g.GetStkOrderPort(), 20011},
      {"StkOrderPortBackup", g.GetStkOrderPortBackup(), 20011},
      {"StkChangePort", g.GetStkChangePort(), 20012},
      {"StkChangePortBackup", g.GetStkChangePortBackup(), 20012},
      {"REGTradeHostPort", g.GetREGTradeHostPort(), 20013},
      {"REGTradeChangePort", g.GetREGTradeChangePort(), 20014},
      {"FutureTradeHostPort", g.GetFutureTradeHostPort(), 80},
      {"TradeStockLimitVolume", g.GetTradeStockLimitVolume(), 50},
      {"TradeStockLimitPrice", g.GetTradeStockLimitPrice(), 10000000},
      {"WarrantFilter", g.IsEnableWarrantFilter(), 1},
      {"REGPanel", g.IsEnableREGPanel(), 1},
      {"TWFinanceNews", g.IsEnableTWFinanceNews(), 1},
      {"HKShortenPrice", g.IsEnableHKShortenPrice(), 1},
      {"InvestGroupIndex", g.GetInvestGroupIndex(), 1},
      {"Paint5PVDeltaTime", g.GetPaint5PVDeltaTime(), 100},
      {"PushTimeoutInterval", g.GetPushTimeoutInterval(), 2100},
      {"F7TimeReDrawTime", g.GetF7TimeReDrawTime(), 250},
      {"AutoTurnReDrawTime", g.GetAutoTurnReDrawTime(), 100},
      {"TATimeReDrawTime", g.GetTATimeReDrawTime(), 500},
      // A few of the plain rows that start at 0.
      {"ReconnectBaseTime", g.GetReconnectBaseTime(), 0},
      {"PSCServerPort", g.GetPSCServerPort(), 0},
      {"OTRServerReconnectInterval", g.GetOTRServerReconnectInterval(), 0},
      {"OTRDate", g.GetOTRDate(), 0},
      {"SoundFlag", g.GetSoundFlag(), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(row.value, row.start) << row.name;
}

TEST_F(GlobalSetting, SetterRules) {
  auto& g = CGlobalSetting::Instance();
  EXPECT_FALSE(CGlobalSettingTestLoader::SetDataSource(nullptr, -1));
  EXPECT_TRUE(CGlobalSettingTestLoader::SetDataSource("ABCDEF", 3));
  EXPECT_STREQ(g.GetDataSource(), "ABC");
  EXPECT_TRUE(CGlobalSettingTestLoader::SetPSCServerPort(8000));
  EXPECT_FALSE(CGlobalSettingTestLoader::SetPSCServerPort(0));
  EXPECT_EQ(g.GetPSCServerPort(), 8000u);
  CGlobalSettingTestLoader::SetReTryStartMDLibInterval(500);
  EXPECT_EQ(g.GetRetryStartMDLibInterval(), 2000u);
  EXPECT_TRUE(CGlobalSettingTestLoader::SetGsoapSendTimeout(-5));
  EXPECT_EQ(g.GetGsoapSendTimeout(), 0u);
  CGlobalSettingTestLoader::SetReFetchProfileCount(1);
  EXPECT_EQ(g.GetReFetchProfileCount(), 2);
  g.SetF7TimeReDrawTime(30);
  EXPECT_EQ(g.GetF7TimeReDrawTime(), 250u);
  g.SetF7TimeReDrawTime(60);
  EXPECT_EQ(g.GetF7TimeReDrawTime(), 60u);
  g.SetPushTimeoutInterval(10);
  EXPECT_EQ(g.GetPushTimeoutInterval(), 2100u);
}

TEST_F(GlobalSetting, LastCommodityByMarket) {
  auto& g = CGlobalSetting::Instance();
  struct {
    unsigned market;
    unsigned (CGlobalSetting::*slot)() const;
  } cases[] = {
      {3, &CGlobalSetting::GetLastTWIndexCommodityID}, {7, &CGlobalSetting::GetLastTWCommodityID},
      {10, &CGlobalSetting::GetLastFutureCommodityID}, {11, &CGlobalSetting::GetLastOptionCommodityID},
      {13, &CGlobalSetting::GetLastFuturePCommodityID}, {14, &CGlobalSetting::GetLastOptionPCommodityID},
      {17, &CGlobalSetting::GetLastHKCommodityID},     {19, &CGlobalSetting::GetLastSHCommodityID},
      {21, &CGlobalSetting::GetLastSZCommodityID},     {23, &CGlobalSetting::GetLastINTCommodityID},
      {24, &CGlobalSetting::GetLastGFTCommodityID},
  };
  // The markets without a slot of their own change only the last commodity.
  for (unsigned market : {12u, 15u, 16u, 18u, 20u, 22u, 0u, 99u}) {
    EXPECT_TRUE(g.SetLastCommodityID(1234 + market, market));
    EXPECT_EQ(g.GetLastCommodityID(), 1234 + market);
    for (const auto& c : cases) EXPECT_EQ((g.*c.slot)(), 0xFFFFFFFFu) << market << " changed " << c.market;
  }
  for (const auto& c : cases) {
    g.SetLastCommodityID(5000 + c.market, c.market);
    EXPECT_EQ((g.*c.slot)(), 5000 + c.market) << c.market;
    EXPECT_EQ(g.GetLastCommodityID(), 5000 + c.market);
  }
  EXPECT_EQ(g.GetLastF4TWIndexCommodityID(), 0xFFFFFFFFu);  // set directly only
  g.SetLastF4TWIndexCommodityID(77);
  EXPECT_EQ(g.GetLastF4TWIndexCommodityID(), 77u);
}

TEST_F(GlobalSetting, AlertSetupCommandOnceSet) {
  auto& g = CGlobalSetting::Instance();
  int id = 5;
  EXPECT_FALSE(g.GetMenuID_WARNINGSETUP(id));
  g.SetMenuID_WARNINGSETUP(32801);
  EXPECT_TRUE(g.GetMenuID_WARNINGSETUP(id));
  EXPECT_EQ(id, 32801);
  g.SetMenuID_WARNINGSETUP(-1);
  id = 5;
  EXPECT_FALSE(g.GetMenuID_WARNINGSETUP(id));
  EXPECT_EQ(id, 5);
}

TEST_F(GlobalSetting, KeyedStoresAndRecords) {
  auto& g = CGlobalSetting::Instance();
  g.SaveSettingByPanel_String("CKorvix_6_1_0_Panel", "CommoditySymbol", "12abc");
  g.SaveSettingByPanel_String("CKorvix_6_1_0_Panel", "Text", "abc");
  EXPECT_EQ(g.LoadSettingByPanel_INT("CKorvix_6_1_0_Panel", "CommoditySymbol", 9), 12);
  EXPECT_EQ(g.LoadSettingByPanel_INT("CKorvix_6_1_0_Panel", "Text", 9), 0);
  EXPECT_EQ(g.LoadSettingByPanel_INT("CKorvix_6_1_0_Panel", "Absent", 9), 9);
  EXPECT_EQ(g.LoadSettingByPanel_String("ckorvix_6_1_0_panel", "Text", "d"), "d");  // case-sensitive

  g.InsertOrderKeepData_REG(1, "reg");
  g.InsertOrderKeepData_Spot(1, "spot");
  g.ClearOrderKeepData();
  EXPECT_EQ(g.GetOrderKeepData_REG(1), "reg");
  EXPECT_EQ(g.GetOrderKeepData_Spot(1), "");

  CTILINE line;
  EXPECT_FALSE(g.GetCTIData(9, line));
  EXPECT_FALSE(g.GetCTIData(2, line));
  line.nLine = 2;
  line.strField[10] = "0912";
  EXPECT_TRUE(g.SetCTIData(2, line));
  CTILINE back;
  EXPECT_TRUE(g.GetCTIData(2, back));
  EXPECT_EQ(back.strField[10], "0912");
  EXPECT_FALSE(g.SetCTIData(0, line));

  g.SetNewsDate(35, 20210726);
  EXPECT_EQ(g.GetNewsDate(35), -1);
  g.SetNewsDate(54, 20210726);
  EXPECT_EQ(g.GetNewsDate(54), 20210726);

  int group, serial, scroll, page;
  g.SetLastHKNewsInfo(3, 17);
  g.SetLastHKNewsInfo(9, -1, 40, 20);
  g.GetLastHKNewsInfo(group, serial, scroll, page);
  EXPECT_EQ(group, 3);
  EXPECT_EQ(serial, 17);
  EXPECT_EQ(scroll, 40);
  EXPECT_EQ(page, 20);
  g.ResetLastHKNewsInfo(5);
  g.GetLastHKNewsInfo(group, serial, scroll, page);
  EXPECT_EQ(group, 5);
  EXPECT_EQ(serial, -1);
  EXPECT_EQ(scroll, 0);

  EXPECT_EQ(g.IsCountryDataEnabled(886), CGlobalSetting::DefaultDataEnabled);
  g.EnableCountryData(886, TRUE);
  EXPECT_TRUE(g.IsCountryDataEnabled(886));
}

TEST_F(GlobalSetting, DerivedQueries) {
  auto& g = CGlobalSetting::Instance();
  EXPECT_EQ(g.GetAccountInputMaxNum(TRUE), 6);
  CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  EXPECT_EQ(g.GetAccountInputMaxNum(TRUE), 7);
  EXPECT_EQ(g.GetAccountInputMaxNum(FALSE), 6);
  EXPECT_FALSE(g.IsEnableAPOrderTrade());
  g.EnableFutureTrade(TRUE);
  EXPECT_TRUE(g.IsEnableAPOrderTrade());
  CString msg = "x";
  EXPECT_FALSE(g.GetTradeErrMsg(msg));
  EXPECT_EQ(msg, "x");
  g.SetTradeErrMsg("價格錯誤");
  EXPECT_TRUE(g.GetTradeErrMsg(msg));
  EXPECT_EQ(msg, "價格錯誤");
}
