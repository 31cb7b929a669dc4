#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GdiTestSupport.h"
#include "platform/FontMap.h"

using GdiText = SurfaceDcTest;

TEST_F(GdiText, TextOutIsRecordedWithColourPositionAndFont) {
  HFONT font = MakeFont("細明體", -16);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOutA(dc, 10, 20, "成交", int(std::strlen("成交"))));
  const Platform::Recording rec = Recorded();
  const Platform::RecordedText* t = rec.FindText("成交");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(255, 0, 0));
  EXPECT_EQ(t->position.x, 10);
  EXPECT_EQ(t->position.y, 20);
  EXPECT_FALSE(t->opaque);
  EXPECT_EQ(t->face, "細明體");
  EXPECT_EQ(t->height, -16);
  // two full-width characters of a 16-pixel em
  EXPECT_EQ(t->bounds.right - t->bounds.left, 32);

  // the glyphs are in the text's box, in red; nothing is drawn outside it
  int red = 0;
  for (int y = 20; y < 36; ++y)
    for (int x = 10; x < 42; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) ++red;
    }
  EXPECT_GT(red, 20);
  for (int x = 0; x < 300; ++x) EXPECT_EQ(GetPixel(dc, x, 60), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(GdiText, OpaqueModeFillsTheTextBoxWithTheBackgroundColour) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 128));
  SetTextColor(dc, RGB(255, 255, 0));
  TextOutA(dc, 50, 50, "1", 1);
  // a corner of the 8 x 16 box is background, just outside it is the surface's white
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 57, 65), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 58, 50), RGB(255, 255, 255));
  const auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_TRUE(rec.texts[0].opaque);
  EXPECT_EQ(rec.texts[0].background, RGB(0, 0, 128));
}

// Ideographs are one em wide in every CJK face; the fixed-pitch face's Latin characters are half
// an em, so a Big5-style column layout (two bytes, two cells) holds.
TEST_F(GdiText, CjkTextHasTheWidthsOfTheMappedFont) {
  struct Case {
    const char* face;
    int height;
  } cases[] = {{"細明體", -16}, {"新細明體", -16}, {"細明體", -12}, {"標楷體", -20}, {"微軟正黑體", -24}};
  for (const auto& c : cases) {
    HFONT font = MakeFont(c.face, c.height);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE one{}, four{};
    GetTextExtentPoint32A(dc, "國", int(std::strlen("國")), &one);
    GetTextExtentPoint32A(dc, "國泰金控", int(std::strlen("國泰金控")), &four);
    EXPECT_EQ(one.cx, -c.height) << c.face;
    EXPECT_EQ(four.cx, -4 * c.height) << c.face;
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HFONT mono = MakeFont("細明體", -16);
  SelectObject(dc, mono);
  SIZE digits{}, wide{};
  GetTextExtentPoint32A(dc, "2330", 4, &digits);
  GetTextExtentPoint32A(dc, "台積", int(std::strlen("台積")), &wide);
  EXPECT_EQ(digits.cx, 32);  // four half-width cells
  EXPECT_EQ(wide.cx, 32);    // two full-width cells
  TEXTMETRIC tm{};
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmMaxCharWidth, 16);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit set means variable pitch
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(mono);
}

TEST_F(GdiText, HeightSignSelectsCharacterOrCellHeight) {
  for (const char* face : {"細明體", "Arial", "Courier New"}) {
    HFONT cell = MakeFont(face, 20);
    SelectObject(dc, cell);
    TEXTMETRIC tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 20) << face;  // positive: the cell height
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face;
    HFONT character = MakeFont(face, -20);
    SelectObject(dc, character);
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << face;  // negative: the em height
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(cell);
    DeleteObject(character);
  }
}

// A layout made for a Windows face sizes its rows from that face's cell and its columns from its
// digits and ideographs: the installed face drawn in its place keeps the cell, the advances and
// its ink inside the cell, the descenders and the tallest ideographs included.
TEST_F(GdiText, TheInstalledFaceKeepsTheOriginalsCellAdvancesAndInk) {
  struct Case {
    const char* face;
    int height;
    int cell, digit, ideograph;
  } cases[] = {
      {"細明體", -12, 12, 6, 12},  {"細明體", -16, 16, 8, 16},   {"細明體", -20, 20, 10, 20},
      {"新細明體", -12, 12, 6, 12}, {"新細明體", -16, 16, 8, 16}, {"MS Shell Dlg", -12, 12, 6, 12},
      {"標楷體", -15, 15, 8, 15},   {"Arial", -12, 14, 7, 12},     {"Arial", -16, 17, 9, 16},
      {"Courier New", -16, 18, 10, 16}, {"細明體", 16, 16, 8, 16},
  };
  for (const Case& c : cases) {
    // a Latin face's ideographs come from a CJK face of its own cell: Latin texts are its own
    const bool latin = std::strcmp(c.face, "Arial") == 0 || std::strcmp(c.face, "Courier New") == 0;
    const char* const text = latin ? "Ag,jy0123" : "成交國,gjy0123";
    HFONT font = MakeFont(c.face, c.height);
    SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmHeight, c.cell) << c.face << c.height;
    SIZE digits{}, wide{}, drawn{};
    GetTextExtentPoint32A(dc, "0123456789", 10, &digits);
    GetTextExtentPoint32A(dc, "國泰", int(std::strlen("國泰")), &wide);
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &drawn);
    EXPECT_EQ(digits.cx, 10 * c.digit) << c.face << c.height;
    EXPECT_EQ(wide.cx, 2 * c.ideograph) << c.face << c.height;
    EXPECT_EQ(drawn.cy, c.cell) << c.face << c.height;
    RECT all{0, 0, 300, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 10, 50, text, int(std::strlen(text)));
    int top = 200, bottom = -1, right = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
    EXPECT_GE(top, 50) << c.face << c.height;
    EXPECT_LT(bottom, 50 + c.cell) << c.face << c.height;
    EXPECT_LT(right, 10 + drawn.cx) << c.face << c.height;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(GdiText, FaceTableKeepsThePitch) {
  EXPECT_TRUE(Platform::MapFontFace("細明體", 0).monospace);
  EXPECT_FALSE(Platform::MapFontFace("新細明體", 0).monospace);
  EXPECT_EQ(Platform::MapFontFace("細明體", 0).family, "Noto Sans Mono CJK TC");
  EXPECT_EQ(Platform::MapFontFace("新細明體", 0).family, "Noto Serif CJK TC");
  EXPECT_EQ(Platform::MapFontFace("MS Shell Dlg 2", 0).family, "Noto Sans CJK TC");
  EXPECT_TRUE(Platform::MapFontFace("FixedSys", 0).monospace);
  EXPECT_TRUE(Platform::MapFontFace("courier new", 0).monospace);
  // unknown faces fall back by the pitch-and-family byte
  EXPECT_TRUE(Platform::MapFontFace("NoSuchFace", FIXED_PITCH | FF_MODERN).monospace);
  EXPECT_EQ(Platform::MapFontFace("NoSuchFace", VARIABLE_PITCH | FF_ROMAN).family, "Noto Serif CJK TC");
  EXPECT_EQ(Platform::MapFontFace("NoSuchFace", VARIABLE_PITCH | FF_SWISS).family, "Noto Sans CJK TC");
}

// DrawText with a 16-pixel fixed-pitch font: each ASCII character is 8 pixels, a line 16.
class DrawTextTest : public SurfaceDcTest {
 protected:
  void SetUp() override {
    SurfaceDcTest::SetUp();
    font = MakeFont("細明體", -16);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    SurfaceDcTest::TearDown();
  }
  HFONT font{};
};

TEST_F(DrawTextTest, SingleLineAlignment) {
  struct Case {
    UINT format;
    int x;
    int y;
  } cases[] = {
      {DT_SINGLELINE | DT_LEFT | DT_TOP, 10, 5},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (100 - 16) / 2, 5 + (21 - 16) / 2},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 110 - 16, 26 - 16},
      {DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX, 110 - 16, 5 + (21 - 16) / 2},
  };
  for (const auto& c : cases) {
    Platform::ResetRecording(owner);
    RECT r{10, 5, 110, 26};
    DrawTextA(dc, "AB", -1, &r, c.format);
    const auto rec = Recorded();
    ASSERT_EQ(rec.texts.size(), 1u) << c.format;
    EXPECT_EQ(rec.texts[0].position.x, c.x) << c.format;
    EXPECT_EQ(rec.texts[0].position.y, c.y) << c.format;
  }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  RECT r{5, 7, 500, 500};
  const int height = DrawTextA(dc, "AB\nCDEF", -1, &r, DT_CALCRECT);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5 + 32);  // the widest line, CDEF
  EXPECT_EQ(r.bottom, 7 + 32);
  EXPECT_TRUE(Recorded().texts.empty());

  RECT single{0, 0, 10, 10};
  DrawTextA(dc, "中文12", -1, &single, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.right, 16 * 2 + 8 * 2);
  EXPECT_EQ(single.bottom, 16);
}

TEST_F(DrawTextTest, WordBreakEllipsisAndPrefix) {
  RECT r{0, 0, 40, 100};  // five cells per line
  DrawTextA(dc, "AAAA BBBB", -1, &r, DT_WORDBREAK);
  auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(rec.texts[0].text, "AAAA");
  EXPECT_EQ(rec.texts[1].text, "BBBB");
  EXPECT_EQ(rec.texts[1].position.y, 16);

  Platform::ResetRecording(owner);
  RECT narrow{0, 0, 40, 16};
  DrawTextA(dc, "ABCDEFGHIJ", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
  rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].text, "AB...");  // 5 cells of 8 pixels fit in 40

  Platform::ResetRecording(owner);
  RECT wide{0, 0, 200, 16};
  DrawTextA(dc, "&File && Edit", -1, &wide, DT_SINGLELINE);
  DrawTextA(dc, "&Raw", -1, &wide, DT_SINGLELINE | DT_NOPREFIX);
  rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(rec.texts[0].text, "File & Edit");
  EXPECT_EQ(rec.texts[1].text, "&Raw");
}

// A text drawn word-broken in the box that measuring it gave keeps all its lines: a blank where
// a line ends hangs past the box's edge and starts no line of its own, as in a tip "%s \n%s".
TEST_F(DrawTextTest, AWordBrokenTextKeepsItsLinesInTheBoxItsMeasureGave) {
  struct Case {
    const char* text;
    int width;  // 0: the width DT_CALCRECT gives
    std::vector<std::string> lines;
  } cases[] = {
      {"前往走勢圖頁面 \n1101 台泥", 0, {"前往走勢圖頁面", "1101 台泥"}},
      {"AAAA \nBB", 0, {"AAAA", "BB"}},
      {"AB  \nCD \nEF", 0, {"AB", "CD", "EF"}},
      {"AAAA   BBBB", 32, {"AAAA", "BBBB"}},
      {"AAAA  ", 32, {"AAAA"}},
      {"AA BB CC", 40, {"AA BB", "CC"}},
      {"AB CDEFGHIJ", 40, {"AB", "CDEFG", "HIJ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RECT r{10, 20, 10 + (c.width ? c.width : 500), 500};
    const int measured = DrawTextA(dc, c.text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (c.width) r.right = 10 + c.width;
    EXPECT_EQ(measured, 16 * static_cast<int>(c.lines.size()));
    Platform::ResetRecording(owner);
    EXPECT_EQ(DrawTextA(dc, c.text, -1, &r, DT_WORDBREAK | DT_NOPREFIX), measured);
    const auto rec = Recorded();
    ASSERT_EQ(rec.texts.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(rec.texts[i].text, c.lines[i]);
      EXPECT_EQ(rec.texts[i].position.y, 20 + 16 * static_cast<int>(i));
      EXPECT_LE(rec.texts[i].bounds.bottom, r.bottom) << "drawn out of the measured box";
    }
  }
}

// An end ellipsis keeps the longest head, cut between whole characters, that fits with its dots,
// however long the text (a pasted line of thousands of characters in a status bar).
TEST_F(DrawTextTest, AnEndEllipsisKeepsTheLongestHeadThatFits) {
  struct Case {
    std::string text;
    int width;
    const char* shown;
  } cases[] = {
      {"ABCDEFGHIJ", 48, "ABC..."},
      {"ABCDEFGHIJ", 47, "AB..."},
      {"ABCDEFGHIJ", 24, "..."},
      {"ABCDEFGHIJ", 10, "..."},
      {std::string(5000, 'A'), 64, "AAAAA..."},
      {"中文中文中文", 56, "中文..."},
      {"中文中文中文", 55, "中..."},
      {"A中" + std::string(3000, 'B'), 40, "A..."},
      {"A中" + std::string(3000, 'B'), 48, "A中..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Platform::ResetRecording(owner);
    RECT r{0, 0, c.width, 16};
    DrawTextA(dc, c.text.c_str(), -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    const auto rec = Recorded();
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_EQ(rec.texts[0].text, c.shown);
  }
}

// The character after a single '&' is underlined (the first one when there are several) where
// the text is laid out, on whatever line it lands; "&&" is a plain '&', and DT_NOPREFIX and
// DT_HIDEPREFIX draw no line.
TEST_F(DrawTextTest, TheMarkedCharacterIsUnderlinedOnItsLine) {
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int under = metrics.tmAscent + 1;  // the line's row below a text line's top
  struct Case {
    const char* text;
    UINT format;
    int width;
    int lines;  // how many lines are drawn under characters: 0 or 1
    int from, to, top;
  } cases[] = {
      {"&File", DT_SINGLELINE, 200, 1, 0, 8, 0},
      {"Fil&e", DT_SINGLELINE, 200, 1, 24, 32, 0},
      {"&a&b", DT_SINGLELINE, 200, 1, 0, 8, 0},
      {"A&&B", DT_SINGLELINE, 200, 0, 0, 0, 0},
      {"&Raw", DT_SINGLELINE | DT_NOPREFIX, 200, 0, 0, 0, 0},
      {"&File", DT_SINGLELINE | DT_HIDEPREFIX, 200, 0, 0, 0, 0},
      {"AAAA &BBBB", DT_WORDBREAK, 40, 1, 0, 8, 16},
      {"AB\nC&DE", 0, 200, 1, 8, 16, 16},
      {"中&文", DT_SINGLELINE, 200, 1, 16, 32, 0},
      {"ABCDEFG&H", DT_SINGLELINE | DT_END_ELLIPSIS, 40, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Platform::ResetRecording(owner);
    RECT r{0, 0, c.width, 100};
    DrawTextA(dc, c.text, -1, &r, c.format);
    const auto rec = Recorded();
    ASSERT_EQ(static_cast<int>(rec.lines.size()), c.lines);
    if (!c.lines) continue;
    EXPECT_EQ(rec.lines[0].from.x, c.from);
    EXPECT_EQ(rec.lines[0].to.x, c.to);
    EXPECT_EQ(rec.lines[0].from.y, c.top + under);
    EXPECT_EQ(rec.lines[0].to.y, c.top + under);
  }
  Platform::ResetRecording(owner);
  RECT r{0, 0, 200, 16};
  DrawTextA(dc, "&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  ASSERT_EQ(Recorded().texts.size(), 1u);
  EXPECT_EQ(Recorded().texts[0].text, "File");
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  SetTextColor(dc, RGB(0, 0, 0));
  RECT r{0, 0, 8, 16};  // room for one cell
  DrawTextA(dc, "WWWW", -1, &r, DT_SINGLELINE);
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 40; ++x) ASSERT_EQ(GetPixel(dc, x, y), RGB(255, 255, 255)) << x << "," << y;
  RECT r2{0, 40, 8, 56};
  DrawTextA(dc, "WWWW", -1, &r2, DT_SINGLELINE | DT_NOCLIP);
  int inked = 0;
  for (int y = 40; y < 56; ++y)
    for (int x = 8; x < 40; ++x) inked += GetPixel(dc, x, y) != RGB(255, 255, 255);
  EXPECT_GT(inked, 10);
}

TEST_F(GdiText, TextAlignmentMovesTheReferencePoint) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
  TextOutA(dc, 100, 50, "12", 2);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOutA(dc, 100, 80, "1234", 4);
  const auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(rec.texts[0].position.x, 100 - 16);
  EXPECT_EQ(rec.texts[0].position.y, 50 - 16);
  EXPECT_EQ(rec.texts[1].position.x, 100 - 16);
  EXPECT_EQ(rec.texts[1].position.y, 80);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST_F(GdiText, WidthStretchesTheCharacters) {
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfWidth = 16;  // twice the face's natural half-width cell
  std::strcpy(lf.lfFaceName, "細明體");
  HFONT wide = CreateFontIndirectA(&lf);
  SelectObject(dc, wide);
  SIZE s{};
  GetTextExtentPoint32A(dc, "12", 2, &s);
  EXPECT_EQ(s.cx, 32);
  TEXTMETRIC tm{};
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmAveCharWidth, 16);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(wide);
}

// A list row as high as its Ming font's em, its text box one pixel lower at the top: centred
// in that box the glyphs stay inside it, as the Ming faces' glyphs do (their ink leaves the
// cell's bottom row clear), for the sizes quote reports size their fonts to.
TEST(GdiTextCjkInk, CentredTextFitsABoxOnePixelShorterThanItsEm) {
  for (const int em : {11, 12, 13, 14, 16}) {
    auto surface = Platform::CreateWindowSurface(200, 60);
    const HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5151));
    HDC dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 200, 60});
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 200, 60};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = SurfaceDcTest::MakeFont("細明體", -em);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // the row 20..20+em; its text box starts a pixel lower; drawn unclipped to see all the ink
    RECT box{10, 21, 190, 20 + em};
    DrawTextA(dc, "豐聯能國票 54.60", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    int inside = 0, below = 0;
    for (int x = 0; x < 200; ++x) {
      // half-covered pixels and darker: what a clip visibly cuts off
      for (int y = box.top; y < box.bottom; ++y) inside += GetRValue(GetPixel(dc, x, y)) < 128;
      for (int y = box.bottom; y < 60; ++y) below += GetRValue(GetPixel(dc, x, y)) < 128;
    }
    EXPECT_GT(inside, 20) << em;
    EXPECT_EQ(below, 0) << em;
    SelectObject(dc, old);
    DeleteObject(font);
    Platform::DeleteSurfaceDC(dc);
  }
}
