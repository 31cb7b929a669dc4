#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>

#include "CVeskModuleDefaultSetting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskProfileMgr.h"
#include "CVeskRiskControlMgr.h"
#include "CVeskSetting.h"
#include "CVeskToolBarMgr.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TestSupport.h"

namespace {

using IconList = CVeskToolBarMgr::IconList;

class ToolBarProfileRiskTest : public VeskTest::TempDirTest {
 protected:
  CVeskToolBarMgr& ToolBar() { return *CVeskUIObjectSingletonPool::Instance().GetVeskToolBarMgr(); }
  CVeskProfileMgr& Profile() { return *CVeskUIObjectSingletonPool::Instance().GetVeskProfileMgr(); }
  CVeskRiskControlMgr& Risk() { return *CVeskUIObjectSingletonPool::Instance().GetVeskRiskControlMgr(); }
  void SetModuleDefaults(const char* big, const char* small) {
    CVeskModuleDefaultSetting* settings = CVeskObjectSingletonPool::Instance().GetVeskModuleDefaultSetting();
    settings->AddString(0, "Toolbar_Big", big);
    settings->AddString(0, "Toolbar_Samll", small);
  }
  std::string File(const std::string& name, const std::string& text) {
    VeskTest::WriteFile(PathIn(name), text);
    return PathIn(name);
  }
};

TEST_F(ToolBarProfileRiskTest, ProfileReadsOnlyTheKeysItFinds) {
  CVeskProfileMgr& profile = Profile();
  profile.SetEnableLastSnapshot(1);
  profile.SetRankDisNum(1);
  profile.SetLayoutGroup(0);
  EXPECT_EQ(profile.LoadFile(nullptr), 0);
  EXPECT_EQ(profile.LoadFile(PathIn("none.ini").c_str()), 0);
  ASSERT_EQ(profile.LoadFile(File("p1.ini", "[LastSnapshot]\r\nOther=0\r\n[Layout]\r\nGroup=2\r\n").c_str()), 1);
  EXPECT_EQ(profile.GetEnableLastSnapshot(), 1);
  EXPECT_EQ(profile.GetLayoutGroup(), 2u);
  EXPECT_EQ(profile.GetRankDisNumIsDefault(), 1);

  profile.SetEnableLastSnapshot(0);
  profile.SetRankDisNum(7);
  ASSERT_EQ(profile.SaveFile(PathIn("p2.ini").c_str()), 1);
  CVeskSetting written;
  ASSERT_TRUE(written.LoadFile(PathIn("p2.ini").c_str()));
  EXPECT_EQ(written.QueryInteger("LastSnapshot", "Save", -1), 0);
  EXPECT_EQ(written.QueryInteger("Layout", "Group", -1), 2);
  EXPECT_EQ(written.QueryInteger("RankNum", "RankNumDefault", -1), 7);
}

TEST_F(ToolBarProfileRiskTest, RiskControlChangesOnlyTheGivenCaps) {
  CVeskRiskControlMgr& risk = Risk();
  risk.SetStockOrderNum(499);
  risk.SetStockOrderAMT(99999);
  risk.SetIsLimitStockOrderNum(0);
  ASSERT_EQ(risk.LoadFile(File("r.ini", "[RiskControl]\r\nStockLimitNum=10\r\n").c_str()), 1);
  EXPECT_EQ(risk.GetStockOrderNum(), 10);
  EXPECT_EQ(risk.GetStockOrderAMT(), 99999);
  EXPECT_EQ(risk.GeOptionOrderSellNum(), 100);
  EXPECT_EQ(risk.GetIsLimitStockOrderNum(), 0);
  ASSERT_EQ(risk.LoadFile(File("empty.ini", "[Other]\r\nx=1\r\n").c_str()), 1);
  EXPECT_EQ(risk.GetStockOrderNum(), 10);

  risk.SeIsLimitFutureOrderNum(1);
  ASSERT_EQ(risk.SaveFile(PathIn("out.ini").c_str()), 1);
  CVeskSetting written;
  ASSERT_TRUE(written.LoadFile(PathIn("out.ini").c_str()));
  EXPECT_EQ(written.GetKeyListCount("RiskControl"), 14u);
  EXPECT_EQ(written.QueryInteger("RiskControl", "EnableFutureLimitNum", -1), 1);
  EXPECT_EQ(written.QueryInteger("RiskControl", "StockShortSellLimitNum", -1), 499);
  EXPECT_EQ(risk.SaveFile(nullptr), 0);
}

TEST_F(ToolBarProfileRiskTest, DefaultListsComeFromModuleZero) {
  SetModuleDefaults(",5,,7", "2001,0,-3,2002x");
  CVeskToolBarMgr& toolbar = ToolBar();
  toolbar.SetToolBarType(CVeskToolBarMgr::ToolBarType_Big);
  toolbar.SetToolBarDefaultModuleId(1);
  IconList icons;
  toolbar.GetDefaultToolBarIcons(icons, 1);
  EXPECT_EQ(icons, (IconList{5, 7}));
  toolbar.GetToolBarIcons(icons, CVeskToolBarMgr::ToolBarIcon_Current);
  EXPECT_EQ(icons, (IconList{5, 7}));
  EXPECT_TRUE(toolbar.IsToolBarButton(7, CVeskToolBarMgr::ToolBarIcon_Current));
  toolbar.SetToolBarDefaultModuleId(0);
  toolbar.GetDefaultToolBarIcons(icons, 0);
  EXPECT_EQ(icons, (IconList{2001, 0, static_cast<uint32_t>(-3), 2002}));

  // Saving right after the rebuild writes the defaults (the temporary lists equal them).
  ASSERT_EQ(toolbar.SaveFile(PathIn("t.ini").c_str()), 1);
  CVeskSetting written;
  ASSERT_TRUE(written.LoadFile(PathIn("t.ini").c_str()));
  EXPECT_STREQ(written.QueryString("IconBigID", "ModuleID", ""), "5,7");
  EXPECT_EQ(written.QueryInteger("IconSetting", "IconTypeBig", -1), 1);
}

TEST_F(ToolBarProfileRiskTest, ToolbarFileGivesTheCurrentLists) {
  SetModuleDefaults("9", "8");
  CVeskToolBarMgr& toolbar = ToolBar();
  toolbar.SetToolBarIconSize(CVeskToolBarMgr::ToolBarIconSize_Small);
  ASSERT_EQ(toolbar.LoadFile(File("t1.ini", "[IconBigID]\r\nA=1,2\r\nB=3\r\n[IconSmallID]\r\nModuleID=,5,,7,\r\n"
                                            "[IconSetting]\r\nIconTypeBig=0\r\n").c_str()),
            1);
  EXPECT_EQ(toolbar.GetToolBarType(), CVeskToolBarMgr::ToolBarType_Small);
  IconList icons;
  toolbar.GetToolBarIcons(icons, CVeskToolBarMgr::ToolBarIcon_Current);
  EXPECT_EQ(icons, (IconList{0, 5, 0, 7}));
  toolbar.SetToolBarType(CVeskToolBarMgr::ToolBarType_Big);
  toolbar.GetToolBarIcons(icons, CVeskToolBarMgr::ToolBarIcon_Current);
  EXPECT_EQ(icons, (IconList{1, 2, 3}));
  // The temporary lists stay the defaults until edited.
  toolbar.GetTempToolBarIcons(icons, CVeskToolBarMgr::ToolBarIcon_Temp);
  EXPECT_EQ(icons, (IconList{9}));

  // An empty small-icon section: 0, the defaults stay current, the icon type still applies.
  toolbar.SetToolBarIconSize(CVeskToolBarMgr::ToolBarIconSize_Default);
  EXPECT_EQ(toolbar.LoadFile(File("t2.ini", "[IconBigID]\r\nA=4\r\n[IconSmallID]\r\n[IconSetting]\r\nIconTypeBig=0\r\n")
                                 .c_str()),
            0);
  EXPECT_EQ(toolbar.GetToolBarType(), CVeskToolBarMgr::ToolBarType_Default);
  toolbar.GetToolBarIcons(icons, CVeskToolBarMgr::ToolBarIcon_Current);
  EXPECT_EQ(icons, (IconList{8}));
  EXPECT_EQ(toolbar.LoadFile(nullptr), 0);
}

// Exits with 0 when the pool's profile and risk-control settings hold their start values.
[[noreturn]] void ExitWithStartValuesChecked() {
  const CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  const CVeskProfileMgr& p = *pool.GetVeskProfileMgr();
  const CVeskRiskControlMgr& r = *pool.GetVeskRiskControlMgr();
  const int profile[] = {p.GetEnableLastSnapshot(), p.GetRankDisNumIsDefault(), static_cast<int>(p.GetLayoutGroup()),
                         p.GetDefaultEnableLastSnapshot(), static_cast<int>(p.GetDefaultLayoutGroup())};
  const int risk[] = {r.GetIsLimitStockOrderNum(),  r.GetIsLimitStockOrderShortSellNum(), r.GetIsLimitStockOrderAMT(),
                      r.GetIsLimitFutureOrderNum(), r.GetIsLimitFutureOrderSellNum(),     r.GetIsLimitOptionOrderNum(),
                      r.GetIsLimitOptionOrderSellNum(), r.GetStockOrderNum(),             r.GetStockOrderShortSellNum(),
                      r.GetStockOrderAMT(),         r.GetFutureOrderNum(),                r.GetFutureOrderSellNum(),
                      r.GeOptionOrderNum(),         r.GeOptionOrderSellNum()};
  const int wantProfile[] = {1, 1, 0, 1, 0};
  const int wantRisk[] = {0, 0, 0, 0, 0, 0, 0, 499, 499, 99999, 100, 100, 100, 100};
  const bool same = std::equal(std::begin(profile), std::end(profile), std::begin(wantProfile)) &&
                    std::equal(std::begin(risk), std::end(risk), std::begin(wantRisk));
  std::exit(same ? 0 : 1);
}

// A fresh process: the pool's profile and risk-control settings hold their start values.
TEST(ToolBarProfileRiskDeathTest, ProfileAndRiskControlStartWithTheirDefaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithStartValuesChecked(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
