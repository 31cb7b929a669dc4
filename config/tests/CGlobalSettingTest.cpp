#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "FreshConfigState.h"

namespace VeskConfig {
// The configuration loaders' door to the private setters, as the main program uses it.
class CGlobalSettingLoader {
 public:
  static CGlobalSetting& Settings() { return CGlobalSetting::Instance(); }
  static BOOL SetDataSource(const char* text, int length) { return Settings().SetDataSource(text, length); }
  static BOOL SetPSCServerPort(unsigned port) { return Settings().SetPSCServerPort(port); }
  static BOOL SetReTryStartMDLibInterval(unsigned ms) { return Settings().SetReTryStartMDLibInterval(ms); }
  static BOOL SetGsoapSendTimeout(int s) { return Settings().SetGsoapSendTimeout(s); }
  static BOOL SetReFetchProfileCount(int n) { return Settings().SetReFetchProfileCount(n); }
  static BOOL SetOTRFutuMerge(BOOL on) { return Settings().SetOTRFutuMerge(on); }
};
}  // namespace VeskConfig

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

TEST_F(GlobalSetting, SetterRules) {
  auto& g = CGlobalSetting::Instance();
  EXPECT_FALSE(CGlobalSettingLoader::SetDataSource(nullptr, -1));
  EXPECT_TRUE(CGlobalSettingLoader::SetDataSource("ABCDEF", 3));
  EXPECT_STREQ(g.GetDataSource(), "ABC");
  EXPECT_TRUE(CGlobalSettingLoader::SetPSCServerPort(8000));
  EXPECT_FALSE(CGlobalSettingLoader::SetPSCServerPort(0));
  EXPECT_EQ(g.GetPSCServerPort(), 8000u);
  CGlobalSettingLoader::SetReTryStartMDLibInterval(500);
  EXPECT_EQ(g.GetRetryStartMDLibInterval(), 2000u);
  EXPECT_TRUE(CGlobalSettingLoader::SetGsoapSendTimeout(-5));
  EXPECT_EQ(g.GetGsoapSendTimeout(), 0u);
  CGlobalSettingLoader::SetReFetchProfileCount(1);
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
  EXPECT_TRUE(g.SetLastCommodityID(1234, 12));  // TFS: no market slot
  EXPECT_EQ(g.GetLastCommodityID(), 1234u);
  EXPECT_EQ(g.GetLastOptionCommodityID(), 0xFFFFFFFFu);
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
  for (const auto& c : cases) {
    g.SetLastCommodityID(5000 + c.market, c.market);
    EXPECT_EQ((g.*c.slot)(), 5000 + c.market) << c.market;
  }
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
  CGlobalSettingLoader::SetOTRFutuMerge(TRUE);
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
