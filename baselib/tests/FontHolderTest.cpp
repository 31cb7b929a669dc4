// The product and library font holders: default files, size sets by screen and window size,
// levels and the font setters. Reached through the UI pool, as every caller does.
#include <gtest/gtest.h>

#include "BaseLibTestFolders.h"
#include "CKorvixFontHolder.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include <cstring>

#include "platform/Gdi.h"
#include "platform/GdiPlus.h"

namespace {

const char* const kTwoSets =
    "[General]\nFace=新細明體\nSize=15\nSmallSize=8\nBarFontSize=11\nBarBigFontSize=13\n"
    "[1024x768]\nNormal=9,10,12\nReport=8,9,10,11,12\nF7=7,8\n"
    "[1280x1024]\nNormal=11,12,14\n"
    "[1024X600]\nNormal=1,2,3\n"
    "[800x480]\nF7=5,6\n";

class FontHolders : public BaseLibFolderTest {
 protected:
  void TearDown() override {
    Pool().Finalize();
    Platform::SetScreenSize(1920, 1080);
    BaseLibFolderTest::TearDown();
  }
  static CVeskUIObjectSingletonPool& Pool() { return CVeskUIObjectSingletonPool::Instance(); }
  CKorvixFontHolder& Start(const char* file, int screenWidth, int screenHeight) {
    if (file) VeskTest::WriteFile(EtcFile("KorvixFontDefault.ini"), file);
    Platform::SetScreenSize(screenWidth, screenHeight);
    EXPECT_EQ(Pool().Initialize(), 1);
    return *Pool().GetKorvixFontHolder();
  }
};

TEST_F(FontHolders, ScreenPicksTheLargestFittingSet) {
  CKorvixFontHolder& h = Start(kTwoSets, 1366, 768);
  EXPECT_EQ(h.GetCurrentSetWidth(), 1024);
  EXPECT_EQ(h.GetCurrentSetHeight(), 768);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel0), 9u);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel1), 10u);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel2), 12u);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel3), 12u);  // beyond the list
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevelDefault), 15u);
  EXPECT_EQ(h.ConvertReportLevelToSize(CLineFont::ReportFontLevel0), 8u);
  EXPECT_EQ(h.ConvertReportLevelToSize(CLineFont::ReportFontLevelCustomer), 28u);  // not the fifth entry
  EXPECT_EQ(h.ConvertF7LevelToSize(CLineFont::F7FontLevel1), 8u);
  EXPECT_EQ(h.GetKorvixFontFace(), CString("新細明體"));
  EXPECT_EQ(h.GetDefaultFontSize(), 15);
  EXPECT_EQ(h.GetBarFontSize(), 13);  // 1366 wide: the big bar size
}

TEST_F(FontHolders, SmallScreenTakesTheNearestSet) {
  CKorvixFontHolder& h = Start(kTwoSets, 800, 600);
  // |1024-800| + |768-600| = 392 against |1280-800| + |1024-600| = 904.
  EXPECT_EQ(h.GetCurrentSetWidth(), 1024);
  EXPECT_EQ(h.GetCurrentSetHeight(), 768);
  EXPECT_EQ(h.GetBarFontSize(), 11);
}

TEST_F(FontHolders, BarSizeSwitchesAt1280Pixels) {
  EXPECT_EQ(Start(kTwoSets, 1279, 1024).GetBarFontSize(), 11);
  Pool().Finalize();
  EXPECT_EQ(Start(nullptr, 1280, 1024).GetBarFontSize(), 13);
}

TEST_F(FontHolders, ResizedWindowMovesTheCurrentSet) {
  CKorvixFontHolder& h = Start(kTwoSets, 1366, 768);
  h.SetKorvixCXYSize(1300, 1000);  // 44 against 508
  EXPECT_EQ(h.GetCurrentSetWidth(), 1280);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel0), 11u);
  // That set has no Report list, so report levels fall back.
  EXPECT_EQ(h.ConvertReportLevelToSize(CLineFont::ReportFontLevel0), 12u);
  EXPECT_EQ(h.GetKorvixFontSize(1000, 700, CLineFont::KorvixFontLevel2), 12u);
  EXPECT_EQ(h.GetCurrentSetWidth(), 1024);
  EXPECT_EQ(h.GetKorvixFontSize(0, 700, CLineFont::KorvixFontLevel0), 12u);
}

TEST_F(FontHolders, SetWithoutReportGetsNoF7AndCapitalXIsNoSet) {
  CKorvixFontHolder& h = Start("[General]\nSize=12\n[1024x768]\nNormal=9\nF7=7,8\n[1024X600]\nNormal=1\n", 1024, 768);
  EXPECT_EQ(h.ConvertF7LevelToSize(CLineFont::F7FontLevel0), 12u);
  EXPECT_EQ(h.ConvertF7LevelToSize(CLineFont::F7FontLevelDefault), 12u);
  h.SetKorvixCXYSize(1024, 600);  // the only set is 1024x768
  EXPECT_EQ(h.GetCurrentSetHeight(), 768);
}

TEST_F(FontHolders, WithoutSizeSetsEveryLevelIsTwelve) {
  CKorvixFontHolder& h = Start("[General]\nSize=12\n", 1366, 768);
  EXPECT_EQ(h.ConvertLevelToSize(CLineFont::KorvixFontLevel0), 12u);
  EXPECT_EQ(h.GetKorvixFontSize(1000, 700, CLineFont::KorvixFontLevel0), 12u);
  EXPECT_NE(h.GetFont(), nullptr);
}

TEST_F(FontHolders, CustomerSize) {
  CKorvixFontHolder& h = Start(kTwoSets, 1366, 768);
  EXPECT_EQ(h.SetCustomerFontSize(-1), 0);
  EXPECT_EQ(h.GetCustomerFontSize(), 28);
  EXPECT_EQ(h.SetCustomerFontSize(20), 1);
  LOGFONTA lf{};
  ASSERT_NE(h.GetCustomerFont(), nullptr);
  h.GetCustomerFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -MulDiv(20, 96, 72));
  EXPECT_EQ(h.ConvertReportLevelToSize(CLineFont::ReportFontLevelCustomer), 20u);
  EXPECT_EQ(h.SetCustomerFontSize(0), 1);
  h.SetCustomerFontSize(28);  // the holder outlives this test
}

TEST_F(FontHolders, FontsHaveTheirPointSizesAndUnits) {
  CKorvixFontHolder& h = Start(kTwoSets, 1366, 768);
  LOGFONTA lf{};
  h.GetFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -20);  // 15 points at 96 pixels per inch
  EXPECT_EQ(lf.lfCharSet, CHINESEBIG5_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "新細明體");
  h.GetSmallFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -MulDiv(8, 96, 72));
  EXPECT_GT(h.GetUnitWidth(), 0);
  EXPECT_GT(h.GetSmallUnitHeight(), 0);
  ASSERT_NE(h.GetGPFont(), nullptr);
  EXPECT_FLOAT_EQ(h.GetGPFont()->GetSize(), 15.0f);
}

TEST_F(FontHolders, SmallFontReplacesBitmapFaces) {
  CKorvixFontHolder& h = Start(kTwoSets, 1366, 768);
  LOGFONTA lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "System");
  CFont system;
  ASSERT_TRUE(system.CreateFontIndirect(&lf));
  h.SetSmallFont(system);
  h.GetSmallFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "細明體");
  h.SetFont(system);  // the main font keeps the face
  h.GetFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "System");
  EXPECT_EQ(lf.lfHeight, -12);
}

TEST_F(FontHolders, LibraryHolderReadsItsDefaultFile) {
  VeskTest::WriteFile(EtcFile("FontDefault.ini"), "[General]\nFace=細明體\nSize=10\n[Sys]\nFace=新細明體\nSize=14\n");
  Start(nullptr, 1366, 768);
  CVeskFontHolder& v = *Pool().GetVeskFontHolder();
  LOGFONTA lf{};
  v.GetDefaultSysFont(lf);
  EXPECT_STREQ(lf.lfFaceName, "新細明體");
  EXPECT_EQ(lf.lfHeight, -MulDiv(14, 96, 72));
  v.GetDefaultChartFont(lf);
  EXPECT_STREQ(lf.lfFaceName, "System");
  EXPECT_EQ(lf.lfHeight, -12);
  v.GetSysFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -MulDiv(14, 96, 72));
  v.GetSmallFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -12);  // 9 points
  EXPECT_GT(v.GetChartUnitWidth(), 0);
  EXPECT_NE(v.GetChartGPFont(), nullptr);
}

TEST_F(FontHolders, DescriptionFileRoundTrip) {
  Start(nullptr, 1366, 768);
  CVeskFontHolder& v = *Pool().GetVeskFontHolder();
  VeskTest::WriteFile(PathIn("f.ini"), "[General]\nFaceName=新細明體\nHeight=-30\nWeight=700\n[Chart]\nWeight=300\n");
  ASSERT_EQ(v.LoadFile(PathIn("f.ini").c_str()), 1);
  LOGFONTA lf{};
  v.GetFont()->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "新細明體");
  EXPECT_EQ(lf.lfHeight, -30);
  EXPECT_EQ(lf.lfWeight, 700);
  v.GetChartFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfWeight, 400);  // no FaceName: the section is not applied
  ASSERT_EQ(v.SaveFile(PathIn("g.ini").c_str()), 1);
  const std::string saved = VeskTest::ReadFile(PathIn("g.ini"));
  EXPECT_NE(saved.find("Height=-30"), std::string::npos);
  EXPECT_EQ(v.LoadFile(PathIn("none.ini").c_str()), 0);
}

}  // namespace
