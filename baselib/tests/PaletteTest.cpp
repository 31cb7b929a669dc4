// The palette's entries, colour texts, state rules, layouts and drawing-object caches.
#include <gtest/gtest.h>

#include <string>

#include "CVeskPalette.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"

namespace {

constexpr COLORREF kNoPaletteColour = 0xFFFFFFFFu;

TEST(PaletteEntries, SetColorRefusesEntriesAndColoursOutOfRange) {
  CVeskPalette p;
  EXPECT_EQ(p.SetColor(341, 0xFFFFFF), 1);
  EXPECT_EQ(p.GetColor(341), 0xFFFFFFu);
  EXPECT_EQ(p.SetColor(342, 0x123456), 0);
  EXPECT_EQ(p.SetColor(5, 0x1000000), 0);
  EXPECT_EQ(p.GetColor(5), 0u);  // unchanged
  EXPECT_EQ(CVeskPalette::GetCount(), 342u);
}

TEST(PaletteEntries, ArgbFollowsTheColourInRedGreenBlueOrder) {
  CVeskPalette p;
  ASSERT_EQ(p.SetColor(7, RGB(0x12, 0x34, 0x56)), 1);  // COLORREF 0x563412
  EXPECT_EQ(p.GetARGB(7), 0xFF123456u);
}

TEST(PaletteEntries, BrushesAreSharedPerColourAndSlotsFollowSetColor) {
  CVeskPalette p;
  p.SetColor(10, 0x0000FF);
  p.SetColor(11, 0x0000FF);
  CBrush* a = p.GetBrushByIndex(10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(p.GetBrushByIndex(11), a);
  EXPECT_EQ(p.GetBrush(0x0000FF), a);
  LOGBRUSH lb{};
  ASSERT_NE(a->GetLogBrush(&lb), 0);
  EXPECT_EQ(lb.lbColor, 0x0000FFu);

  p.SetColor(10, 0x00FF00);
  CBrush* b = p.GetBrushByIndex(10);
  EXPECT_NE(b, a);
  EXPECT_EQ(p.GetBrushByIndex(11), a);

  CPen* pen = p.GetPenByIndex(11);
  LOGPEN lp{};
  ASSERT_NE(pen->GetLogPen(&lp), 0);
  EXPECT_EQ(lp.lopnColor, 0x0000FFu);
  EXPECT_EQ(lp.lopnWidth.x, 1);
}

TEST(PaletteEntries, GdiplusObjectsByColourrefAndArgbAreTheSame) {
  CVeskPalette p;
  Gdiplus::SolidBrush* byRef = p.GetGPBrushByCOLORREF(RGB(255, 0, 0));
  EXPECT_EQ(byRef, p.GetGPBrush(0xFFFF0000u));
  Gdiplus::Color c;
  byRef->GetColor(&c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
  p.SetColor(3, RGB(255, 0, 0));
  EXPECT_EQ(p.GetGPBrushByIndex(3), byRef);
  EXPECT_FLOAT_EQ(p.GetGPPenByIndex(3)->GetWidth(), 1.0f);
}

TEST(PaletteEntries, ClearCacheTwiceIsHarmlessAndEmptiesTheSlots) {
  CVeskPalette p;
  p.SetColor(0, 0x123456);
  ASSERT_NE(p.GetBrushByIndex(0), nullptr);
  p.ClearCache();
  p.ClearCache();
  CBrush* again = p.GetBrushByIndex(0);
  ASSERT_NE(again, nullptr);
  LOGBRUSH lb{};
  again->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, 0x123456u);
}

TEST(PaletteEntries, ForegroundAndBackgroundEntriesAlternate) {
  EXPECT_TRUE(CVeskPalette::IsFGColorIndex(0));
  EXPECT_FALSE(CVeskPalette::IsBKColorIndex(0));
  EXPECT_TRUE(CVeskPalette::IsBKColorIndex(181));
}

struct ColourText {
  const char* text;
  COLORREF expected;
};

class PaletteColourText : public ::testing::TestWithParam<ColourText> {};

TEST_P(PaletteColourText, Reads) { EXPECT_EQ(CVeskPalette::ConvertColor(GetParam().text), GetParam().expected); }

// Expected values worked by hand: COLORREF is 0x00BBGGRR; the decimal form is 0xRRGGBB.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteColourText,
    ::testing::Values(ColourText{"0x0000ff", 0x0000FF}, ColourText{"0X0000FF", 0x0000FF},
                      ColourText{"#ff0000", 0x0000FF}, ColourText{"#FF0000", 0x0000FF},
                      ColourText{"#00ff0080", 0x00FF00},  // the alpha pair is ignored
                      ColourText{"255", 0xFF0000}, ColourText{"16711680", 0x0000FF},
                      ColourText{"0x1000000", kNoPaletteColour}, ColourText{"0xzz", kNoPaletteColour},
                      ColourText{"0xffffffffffffffffffffffffffffffff", kNoPaletteColour},
                      ColourText{"0x00000000000000000000000000ff", 0x0000FF},
                      // A "#" text of any other length reads as black.
                      ColourText{"#12345", 0x000000}, ColourText{"#1234567", 0x000000}, ColourText{"#", 0x000000}),
    [](const ::testing::TestParamInfo<ColourText>& info) { return "Text" + std::to_string(info.index); });

TEST(PaletteColourText, WritesLowerCaseHtmlForm) {
  EXPECT_EQ(CVeskPalette::ConvertColor(COLORREF(0x0000FF)), CString("#ff0000"));
}

struct StateCase {
  uint32_t (*rule)(uint32_t);
  uint32_t state;
  uint32_t fg;
};

TEST(PaletteStateRules, MapStatesToEntries) {
  const StateCase cases[] = {
      {&CVeskPalette::GetPriceStatusFgIndex, 0, 0},      {&CVeskPalette::GetPriceStatusFgIndex, 6, 12},
      {&CVeskPalette::GetPriceStatusFgIndex, 7, 180},    {&CVeskPalette::GetVolumeStatusFgIndex, 0, 14},
      {&CVeskPalette::GetVolumeStatusFgIndex, 2, 18},    {&CVeskPalette::GetVolumeStatusFgIndex, 3, 20},
      {&CVeskPalette::GetVolumeStatusFgIndex, 4, 180},   {&CVeskPalette::GetVolumeStatusFgIndex, 6, 24},
      {&CVeskPalette::GetVolumeStatusFgIndex, 99, 180},  {&CVeskPalette::GetMarketTypeFgIndex, 1, 94},
      {&CVeskPalette::GetMarketTypeFgIndex, 3, 98},      {&CVeskPalette::GetMarketTypeFgIndex, 4, 98},
      {&CVeskPalette::GetMarketTypeFgIndex, 5, 72},      {&CVeskPalette::GetMarketTypeFgIndex, 17, 102},
      {&CVeskPalette::GetMarketTypeFgIndex, 22, 100},    {&CVeskPalette::GetMarketTypeFgIndex, 23, 100},
      {&CVeskPalette::GetMarketTypeFgIndex, 24, 114},    {&CVeskPalette::GetMarketTypeFgIndex, 0, 184},
      {&CVeskPalette::GetMarketTypeFgIndex, 25, 184},    {&CVeskPalette::GetWarningStatusFgIndex, '1', 116},
      {&CVeskPalette::GetWarningStatusFgIndex, '7', 128}, {&CVeskPalette::GetWarningStatusFgIndex, '0', 184},
      {&CVeskPalette::GetWarningStatusFgIndex, '8', 184},
  };
  for (const StateCase& c : cases) EXPECT_EQ(c.rule(c.state), c.fg) << "state " << c.state;
  EXPECT_EQ(CVeskPalette::GetPriceStatusBkIndex(6), 13u);
  EXPECT_EQ(CVeskPalette::GetVolumeStatusBkIndex(4), 181u);
  EXPECT_EQ(CVeskPalette::GetMarketTypeBkIndex(3), 99u);
  EXPECT_EQ(CVeskPalette::GetWarningStatusBkIndex('0'), 185u);
}

TEST(PaletteStateRules, ColourGettersReadTheMappedEntries) {
  CVeskPalette p;
  p.SetColor(4, 0x0000FF);
  p.SetColor(5, 0x000011);
  EXPECT_EQ(p.GetPriceStatusFgColor(2), 0x0000FFu);
  EXPECT_EQ(p.GetPriceStatusBkColor(2), 0x000011u);
  EXPECT_EQ(p.GetGPPriceStatusFgColor(2), 0xFFFF0000u);
  EXPECT_EQ(p.GetPriceStatusFgBrush(2), p.GetBrush(0x0000FF));
}

TEST(PaletteLayouts, DefaultLayoutFollowsTheEntriesAndIndicators) {
  CVeskPalette p;
  p.SetColor(180, 0x112233);
  p.SetColor(262, 0x445566);
  EXPECT_EQ(p.GetLayoutColor(0, 5), 0x112233u);
  EXPECT_EQ(p.GetLayoutColor(5), 0x112233u);  // group 0 is current
  EXPECT_EQ(p.GetLayoutColor(0, 1), 0x445566u);
  EXPECT_EQ(p.GetLayoutColor(1, 0), kNoPaletteColour);
  EXPECT_EQ(p.GetLayoutColor(1, 200), kNoPaletteColour);
  EXPECT_EQ(p.GetDefaultLayoutColor(200), kNoPaletteColour);
  ASSERT_EQ(p.SetTAColor("TAKD_3KSub2D", 0x010203), 1);
  EXPECT_EQ(p.GetDefaultLayoutColor(98), 0x010203u);
  EXPECT_EQ(p.SetTAColor("NoSuchLine", 0x010203), 0);
}

TEST(PaletteLayouts, IndicatorKeysAndRange) {
  CVeskPalette p;
  EXPECT_EQ(p.GetTANameIndex(0, 98), CString("TAKD_3KSub2D"));
  EXPECT_EQ(p.GetTANameIndex(2, 32), CString("2_TAK_Falls"));
  EXPECT_EQ(p.GetTANameIndex(0, 31), CString(""));
  EXPECT_EQ(p.GetTAColor(31), kNoPaletteColour);
  EXPECT_EQ(p.GetTAColor(200), kNoPaletteColour);
}

TEST(PaletteLayouts, LayoutGroupIndex) {
  CVeskPalette p;
  EXPECT_TRUE(p.IsDefaultLayout());
  EXPECT_EQ(p.SetLayoutGroupIndex(3), 1);
  EXPECT_EQ(p.SetLayoutGroupIndex(4), 0);
  EXPECT_EQ(p.GetLayoutGroupIndex(), 3u);
  EXPECT_FALSE(p.IsDefaultLayout());
  EXPECT_EQ(CVeskPalette::GetLayoutGroupCount(), 3u);
}

TEST(ColourNameTable, RecordsAndOutOfRange) {
  EXPECT_EQ(GetColorData(341)->m_strName, CString("固定亮綠忽略"));
  // Most companions of a line or fill colour have no default.
  for (uint32_t i : {239u, 259u, 261u, 265u, 281u, 283u, 297u, 299u, 313u, 339u, 341u})
    EXPECT_EQ(GetColorData(i)->m_clrDefault, kNoPaletteColour) << i;
  for (uint32_t i : {241u, 243u, 245u, 247u, 249u}) EXPECT_EQ(GetColorData(i)->m_clrDefault, 0x000000u) << i;
  EXPECT_EQ(GetColorData(340)->m_strName, CString("固定亮綠"));
  EXPECT_EQ(GetColorData(312)->m_strName, CString("固定亮綠"));
  EXPECT_EQ(GetColorData(2)->m_strName, CString("漲停價"));
  EXPECT_EQ(GetColorData(2)->m_clrDefault, 0xFFFFFFu);
  EXPECT_EQ(GetColorData(3)->m_clrDefault, RGB(0xFF, 0x33, 0x33));
  EXPECT_EQ(GetColorData(266)->m_strName, CString("成交值（走勢圖) "));
  EXPECT_EQ(GetColorData(239)->m_strSample, CString(""));
  EXPECT_EQ(GetColorData(238)->m_strSample, CString("■"));
  EXPECT_EQ(GetColorData(178)->m_clrDefault, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(GetColorData(179)->m_clrDefault, GetSysColor(COLOR_BTNFACE));
  for (uint32_t i : {342u, 1000u}) {
    const SColorData* r = GetColorData(i);
    EXPECT_EQ(r->m_nIndex, 342u);
    EXPECT_EQ(r->m_clrDefault, kNoPaletteColour);
    EXPECT_TRUE(r->m_strName.IsEmpty());
    EXPECT_TRUE(r->m_strSample.IsEmpty());
  }
  for (uint32_t i = 0; i < 342; ++i) EXPECT_EQ(GetColorData(i)->m_nIndex, i);
  EXPECT_EQ(GetDefaultInvalidColor(), kNoPaletteColour);
  EXPECT_EQ(GetDefaultFGColor(), 0x00FFFFFFu);
  EXPECT_EQ(GetDefaultBKColor(), 0x000000u);
}

}  // namespace
