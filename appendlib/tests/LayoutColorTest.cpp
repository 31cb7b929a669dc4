// The layout colour getters in the default layout and in a user layout.
#include <gtest/gtest.h>

#include "AppendTestFolders.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskLayoutColorConvert.h"
#include "platform/Gdi.h"

namespace {

namespace LC = VeskLayoutColorConvert;

class LayoutColors : public AppendFolderTest {
 protected:
  void SetUp() override {
    AppendFolderTest::SetUp();
    // Layout 1 gets distinct colours for every item the getters read.
    VeskTest::WriteFile(EtcFile("ColorDefault.ini"),
                        "[Layout1]\nHeaderBk=0x020202\nReportBk=0x0AE2C8\nText=0x050505\nCurve=0x090909\n"
                        "BidCurve=0x0A0B0C\nAskCurve=0x111111\nTradeCurve=0x121212\nChartVolume=0x171717\n"
                        "ChartValue=0x181818\nXLine=0x191919\nYLine=0x212121\nYGridText=0x222222\n"
                        "YMaxText=0x232323\nYMidText=0x242424\nYMinText=0x252525\n"
                        "[Layout2]\nReportBk=0xFFFFFF\n[Layout3]\nReportBk=0x000000\n");
    Palette().Finalize();
    ASSERT_EQ(Palette().Initialize(), 1);
    Palette().SetLayoutGroupIndex(0);
  }
  void TearDown() override {
    Palette().SetLayoutGroupIndex(0);
    Palette().Finalize();
    AppendFolderTest::TearDown();
  }
  static CVeskPalette& Palette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
};

TEST_F(LayoutColors, BkColorExShiftsEachChannelBy30) {
  Palette().SetLayoutGroupIndex(1);
  EXPECT_EQ(LC::GetBkColorEx(), RGB(230, 196, 40));
  Palette().SetLayoutGroupIndex(2);
  EXPECT_EQ(LC::GetBkColorEx(), RGB(225, 225, 225));
  Palette().SetLayoutGroupIndex(3);
  EXPECT_EQ(LC::GetBkColorEx(), RGB(30, 30, 30));
}

TEST_F(LayoutColors, CurveColoursFollowTheLayout) {
  EXPECT_EQ(LC::GetBidCurveColor().GetValue(), Palette().GetARGB(268));
  EXPECT_EQ(LC::GetBidCurveColor().GetValue() >> 24, 0xFFu);
  EXPECT_EQ(LC::GetChartValueColor().GetValue(), Palette().GetARGB(266));
  Palette().SetLayoutGroupIndex(1);
  EXPECT_EQ(LC::GetBidCurveColor().GetValue(), 0xFF0C0B0Au);  // COLORREF 0x0A0B0C: red 0x0C
  EXPECT_EQ(LC::GetAppendCurveColor().GetValue(), 0xFF020202u);
  EXPECT_EQ(LC::GetChartVolumeColor().GetValue(), 0xFF171717u);
}

TEST_F(LayoutColors, FixedOrLayoutByGetter) {
  struct Row {
    const char* name;
    COLORREF (*getter)();
    uint32_t defaultEntry;  // 0: layout item below in the default layout too
    uint32_t item;
  } rows[] = {
      {"TextColorEx", LC::GetTextColorEx, 298, 5},   {"TitleText", LC::GetTitleTextColor, 306, 5},
      {"ChartText", LC::GetDefaultChartTextColor, 306, 5}, {"DefaultText", LC::GetDefaultTextColor, 0, 5},
      {"XText", LC::GetXTextColor, 0, 5},            {"XLine", LC::GetXLineColor, 0, 19},
      {"AppendInfo", LC::GetAppendCurveInfoColor, 298, 2}, {"YLine", LC::GetYLineColor, 0, 21},
      {"MidYLine", LC::GetMidYLineColor, 310, 21},   {"YText", LC::GetYTextColor, 0, 22},
      {"YMax", LC::GetYMaxTextColor, 320, 23},        {"YMid", LC::GetYMidTextColor, 298, 24},
      {"YMin", LC::GetYMinTextColor, 310, 25},
  };
  for (const Row& r : rows) {
    Palette().SetLayoutGroupIndex(0);
    const COLORREF expectDefault = r.defaultEntry ? Palette().GetColor(r.defaultEntry) : Palette().GetLayoutColor(r.item);
    EXPECT_EQ(r.getter(), expectDefault) << r.name;
    Palette().SetLayoutGroupIndex(1);
    EXPECT_EQ(r.getter(), Palette().GetLayoutColor(1, r.item)) << r.name;
    EXPECT_NE(Palette().GetLayoutColor(1, r.item), 0xFFFFFFFFu) << r.name;
  }
}

TEST_F(LayoutColors, MarketAndInterestTextColours) {
  EXPECT_EQ(LC::GetMarketTextColor(uint32_t(0x7FFFFFF0)), Palette().GetColor(180));  // unknown commodity
  EXPECT_EQ(LC::GetMarketTextColor(EMarketType(5)), Palette().GetMarketTypeFgColor(5));
  EXPECT_EQ(LC::GetMarketTextColor(EMarketType(25)), Palette().GetLayoutColor(5));
  EXPECT_EQ(LC::GetMarketTextColor(EMarketType(0)), Palette().GetLayoutColor(5));
  EXPECT_EQ(LC::GetInterestTypeTextColor('O'), Palette().GetColor(318));
  EXPECT_EQ(LC::GetInterestTypeTextColor('C'), Palette().GetColor(298));
  EXPECT_EQ(LC::GetInterestTypeTextColor('X'), Palette().GetColor(180));
  EXPECT_EQ(LC::GetCheckBoxColor(), Palette().GetARGB(298));
  Palette().SetLayoutGroupIndex(1);
  EXPECT_EQ(LC::GetMarketTextColor(uint32_t(0x7FFFFFF0)), 0x050505u);
  EXPECT_EQ(LC::GetMarketTextColor(EMarketType(5)), 0x050505u);
  EXPECT_EQ(LC::GetInterestTypeTextColor('O'), Palette().GetColor(318));
  EXPECT_EQ(LC::GetInterestTypeTextColor('C'), 0x050505u);
  EXPECT_EQ(LC::GetCheckBoxColor(), Palette().GetARGB(304));
  EXPECT_EQ(LC::GetCheckBoxColor() >> 24, 0xFFu);
}

}  // namespace
