// Line and level fonts of a window's font cache.
#include <gtest/gtest.h>

#include "CLineFont.h"
#include "platform/Gdi.h"

namespace {

LOGFONTA LogOf(CFont* font) {
  LOGFONTA lf{};
  if (font) font->GetLogFont(&lf);
  return lf;
}

TEST(LineFont, NominalSizeDividesTheLineArea) {
  CLineFont fonts(nullptr, false, true);
  fonts.SetLineFontSize(600, 800);
  CFont* f = fonts.GetLineFont(16, 75);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(LogOf(f).lfHeight, -50);  // 800 / 16
  EXPECT_EQ(LogOf(f).lfWidth, 8);     // 600 / 75
  EXPECT_EQ(fonts.GetLineFontHeight(16, 75), 50);
  EXPECT_EQ(fonts.GetLineFontWidth(16, 75), 8);
  EXPECT_EQ(fonts.GetLineFont(16, 75), f);
  EXPECT_EQ(LogOf(f).lfWeight, 500);
  EXPECT_EQ(LogOf(f).lfPitchAndFamily, 0x31);
  EXPECT_STREQ(LogOf(f).lfFaceName, "細明體");
}

TEST(LineFont, ActualSizeModeIgnoresTheCharacterCount) {
  CLineFont fonts(nullptr, true, false);
  fonts.SetLineFontSize(600, 800);
  CFont* a = fonts.GetLineFont(16, 74);
  EXPECT_EQ(a, fonts.GetLineFont(16, 0));
  EXPECT_EQ(LogOf(a).lfWidth, 0);
  // In this mode the sizes are the measured ones: a cell taller than the character.
  EXPECT_GT(fonts.GetLineFontHeight(16, 74), 0);
  EXPECT_EQ(fonts.GetLineFontHeight(16, 74), fonts.GetActualLineFontHeight(16, 0));
}

TEST(LineFont, TinyAreaGivesTheSmallestHeight) {
  CLineFont fonts(nullptr, false, true);
  fonts.SetLineFontSize(100, 10);
  EXPECT_EQ(LogOf(fonts.GetLineFont(16, 0)).lfHeight, -1);
}

TEST(LineFont, NoLinesOrCountDoNotDivideByZero) {
  CLineFont fonts(nullptr, false, false);
  fonts.SetLineFontSize(600, 800);
  EXPECT_EQ(fonts.GetLineFont(0, 10), nullptr);
  EXPECT_EQ(fonts.GetLineFont(-3, 10), nullptr);
  EXPECT_EQ(fonts.GetLineFontHeight(0, 10), 0);
  EXPECT_EQ(fonts.GetLineFontWidth(16, 0), 0);
  EXPECT_EQ(fonts.GetActualLineFontSize(0, 0), CSize(0, 0));
  CLineFont actual(nullptr, true, false);
  actual.SetLineFontSize(600, 800);
  EXPECT_EQ(actual.GetLineFontHeight(0, 0), 0);
}

TEST(LineFont, ResizingDropsLineFontsButKeepsLevelFonts) {
  CLineFont fonts(nullptr, false, false);
  fonts.SetLineFontSize(600, 800);
  CFont* line = fonts.GetLineFont(16, 75);
  CFont* level = fonts.GetLevelFont(20);
  fonts.SetLineFontSize(600, 800);  // same size: nothing happens
  EXPECT_EQ(fonts.GetLineFont(16, 75), line);
  fonts.SetLineFontSize(300, 400);
  CFont* smaller = fonts.GetLineFont(16, 75);
  EXPECT_EQ(LogOf(smaller).lfHeight, -25);
  EXPECT_EQ(fonts.GetLevelFont(20), level);
  EXPECT_EQ(fonts.GetLineFontSize(), CSize(300, 400));
}

TEST(LineFont, ReleaseLineFontMakesANewFontNextTime) {
  CLineFont fonts(nullptr, false, true);
  fonts.SetLineFontSize(600, 800);
  fonts.GetLineFont(16, 75);
  fonts.ReleaseLineFont(16, 75);
  fonts.ReleaseLineFont(1, 1);  // unknown: nothing happens
  CFont* again = fonts.GetLineFont(16, 75);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LogOf(again).lfHeight, -50);
}

TEST(LineFont, LevelFontVariants) {
  CLineFont fonts(nullptr, false, false);
  CFont* plain = fonts.GetLevelFont(20);
  CFont* report = fonts.GetLevelReportFont(20);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain, report);
  EXPECT_EQ(LogOf(plain).lfHeight, 20);
  EXPECT_EQ(LogOf(report).lfHeight, 20);
  EXPECT_EQ(LogOf(fonts.GetLevelBoldFont(20)).lfWeight, 700);
  EXPECT_EQ(LogOf(fonts.GetLevelUnderlineFont(20)).lfUnderline, 1);
  EXPECT_EQ(LogOf(plain).lfUnderline, 0);
  EXPECT_GT(fonts.GetActualKorvixFontWidth(20), 0);
}

TEST(LineFont, LineIndexPacksLinesHighAndCountLow) {
  EXPECT_EQ(CLineFont::MakeLineIndex(16, 75), 0x0010004Bu);
  EXPECT_EQ(CLineFont::SpliteLinePerPage(0x0010004B), 16);
  EXPECT_EQ(CLineFont::SpliteCountPerLine(0x0010004B), 75);
}

TEST(LineFont, UnitSizeFollowsTheTextMetrics) {
  CFont font;
  LOGFONTA lf{};
  CLineFont::PrepareLogFont(lf, -16);
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CFont* old = dc.SelectObject(&font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  dc.SelectObject(old);
  long w = 0, h = 0;
  EXPECT_TRUE(CalcFontWidthHeight(&w, &h, &font, &dc));
  EXPECT_EQ(h, tm.tmHeight + tm.tmExternalLeading + 1);
  EXPECT_EQ(w, std::max<long>(tm.tmAveCharWidth, h / 2) + 1);
  EXPECT_TRUE(CalcFontWidthHeight(nullptr, &h, &font, nullptr));  // outputs may be skipped
  long widest = 0;
  EXPECT_TRUE(GetFontMaxWidth(&widest, &font, &dc));
  EXPECT_EQ(widest, tm.tmMaxCharWidth);
}

// A row lower than a font's cell takes the level font of the row, down to a readable cell.
TEST(LineFont, ARowLowerThanTheFontsCellTakesTheLevelFontOfTheRow) {
  CLineFont fonts(nullptr, true, false);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  auto cellOf = [&](CFont* font) {
    TEXTMETRICA tm{};
    CFont* old = dc.SelectObject(font);
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    return static_cast<int>(tm.tmHeight);
  };
  CFont* wide = fonts.GetLevelFont(30);
  ASSERT_NE(wide, nullptr);
  const int cell = cellOf(wide);
  ASSERT_GT(cell, 12);
  EXPECT_EQ(fonts.FontFittingCell(dc, wide, cell), wide);
  EXPECT_EQ(fonts.FontFittingCell(dc, wide, cell + 5), wide);
  CFont* fitted = fonts.FontFittingCell(dc, wide, cell - 1);
  EXPECT_EQ(fitted, fonts.GetLevelFont(static_cast<unsigned>(cell - 1)));
  EXPECT_LE(cellOf(fitted), cell - 1);
  EXPECT_EQ(fonts.FontFittingCell(dc, wide, 9), wide) << "under a readable cell the font is kept";
  EXPECT_EQ(fonts.FontFittingCell(dc, wide, 9, 8), fonts.GetLevelFont(9));
  EXPECT_EQ(fonts.FontFittingCell(dc, nullptr, cell), nullptr);
}

TEST(LineFont, SetFontDataRefusesANullFace) {
  EXPECT_FALSE(CLineFont::SetFontData(nullptr, 500));
  EXPECT_EQ(CLineFont::GetFontFaceName(), CString("細明體"));
  EXPECT_EQ(CLineFont::GetFontWeight(), 500);
}

}  // namespace
