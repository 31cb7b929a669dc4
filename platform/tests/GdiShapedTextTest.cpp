// Texts are shaped once per font and drawn from the kept glyphs afterwards: what is drawn and
// measured must never come from another font, another text or a stale copy.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GdiTestSupport.h"
#include "platform/FontMap.h"

namespace {

// The pixels of a device rectangle of a DC, row by row.
std::vector<COLORREF> Pixels(HDC dc, const RECT& r) {
  std::vector<COLORREF> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
  return out;
}

int Inked(const std::vector<COLORREF>& pixels) {
  int n = 0;
  for (COLORREF c : pixels) n += c != RGB(255, 255, 255);
  return n;
}

LONG Width(HDC dc, const char* text, int length = -1) {
  SIZE s{};
  GetTextExtentPoint32A(dc, text, length < 0 ? int(std::strlen(text)) : length, &s);
  return s.cx;
}

}  // namespace

class GdiShapedText : public SurfaceDcTest {
 protected:
  void SetUp() override {
    SurfaceDcTest::SetUp();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  void TearDown() override {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SurfaceDcTest::TearDown();
  }
  void Clear() {
    RECT all{0, 0, 300, 200};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    Platform::ResetRecording(owner);
  }
};

TEST_F(GdiShapedText, TheSameTextInTwoFontsKeepsEachFontsShape) {
  HFONT small = MakeFont("細明體", -16);
  HFONT large = MakeFont("細明體", -24);
  HFONT proportional = MakeFont("Arial", -16);
  const RECT cell{0, 0, 120, 30};
  struct Seen {
    LONG width;
    std::vector<COLORREF> pixels;
  };
  auto draw = [&](HFONT font) {
    SelectObject(dc, font);
    Clear();
    RECT r = cell;
    DrawTextA(dc, "2330.5", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    return Seen{Width(dc, "2330.5"), Pixels(dc, cell)};
  };
  const Seen first = draw(small);
  const Seen second = draw(large);
  const Seen third = draw(proportional);
  EXPECT_EQ(first.width, 6 * 8);
  EXPECT_EQ(second.width, 6 * 12);
  EXPECT_NE(third.width, first.width);
  EXPECT_NE(first.pixels, second.pixels);
  EXPECT_NE(first.pixels, third.pixels);
  // back to the first font: the same width and the same pixels as when it was first shaped
  const Seen again = draw(small);
  EXPECT_EQ(again.width, first.width);
  EXPECT_EQ(again.pixels, first.pixels);
  RECT calc{0, 0, 0, 0};
  DrawTextA(dc, "2330.5", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.right, first.width);
  DeleteObject(small);
  DeleteObject(large);
  DeleteObject(proportional);
}

// A deleted font's handle (its memory) is handed out again for a new font: the new font's
// texts must not come from what was kept for the old one.
TEST_F(GdiShapedText, AFontMadeWhereADeletedOneWasMeasuresAsItself) {
  HFONT old = MakeFont("細明體", -16);
  SelectObject(dc, old);
  EXPECT_EQ(Width(dc, "WWWW"), 32);
  RECT r{0, 0, 100, 20};
  DrawTextA(dc, "WWWW", -1, &r, DT_SINGLELINE);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(old);

  // Freed memory is usually reused at once; try a few times so the case is exercised.
  std::vector<HFONT> others;
  HFONT reused = nullptr;
  for (int i = 0; i < 16 && !reused; ++i) {
    HFONT f = MakeFont("細明體", -24);
    if (f == old) reused = f;
    else others.push_back(f);
  }
  HFONT font = reused ? reused : others.back();
  SelectObject(dc, font);
  EXPECT_EQ(Width(dc, "WWWW"), 48);
  Clear();
  RECT again{0, 0, 100, 30};
  DrawTextA(dc, "WWWW", -1, &again, DT_SINGLELINE);
  const auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].bounds.right - rec.texts[0].bounds.left, 48);
  EXPECT_EQ(rec.texts[0].height, -24);
  // ink reaches past the 32 pixels the old font's text took
  EXPECT_GT(Inked(Pixels(dc, RECT{34, 0, 48, 30})), 0);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : others) DeleteObject(f);
  if (reused) DeleteObject(reused);
}

TEST_F(GdiShapedText, ATextChangedInPlaceIsDrawnAsItNowReads) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  char buffer[] = "1111";
  const RECT cell{0, 0, 60, 20};
  RECT r = cell;
  DrawTextA(dc, buffer, -1, &r, DT_SINGLELINE);
  const auto ones = Pixels(dc, cell);
  std::memcpy(buffer, "4444", 4);
  Clear();
  r = cell;
  DrawTextA(dc, buffer, -1, &r, DT_SINGLELINE);
  const auto fours = Pixels(dc, cell);
  EXPECT_NE(ones, fours);
  ASSERT_EQ(Recorded().texts.size(), 1u);
  EXPECT_EQ(Recorded().texts[0].text, "4444");
  // the same bytes, measured with different lengths
  const char wide[] = "國泰金控";
  EXPECT_EQ(Width(dc, wide, 3), 16);
  EXPECT_EQ(Width(dc, wide, 6), 32);
  EXPECT_EQ(Width(dc, wide, 12), 64);
  DeleteObject(font);
}

// Characters the mapped face lacks come from a fallback face (or a missing-glyph box); drawing
// them from the kept runs gives what the first drawing gave, and they take room and ink.
TEST_F(GdiShapedText, CharactersFromFallbackFacesAreDrawnAndMeasured) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  struct Case {
    const char* text;
    const char* without;  // the same text less the fallback characters
  } cases[] = {
      {"A\xE2\x98\x83" "B", "AB"},             // a snowman: a Latin fallback face has it
      {"A\xF3\xB0\x80\x80" "B", "AB"},         // private use: no face has it, a box is drawn
      {"12 \xE2\x82\xAA 34", "12  34"},        // a currency sign of another script
  };
  for (const auto& c : cases) {
    const LONG width = Width(dc, c.text);
    EXPECT_GT(width, Width(dc, c.without)) << c.text;
    const RECT area{0, 0, 120, 20};
    Clear();
    TextOutA(dc, 0, 0, c.text, int(std::strlen(c.text)));
    const auto first = Pixels(dc, area);
    // between A's cell and where B starts there is ink
    EXPECT_GT(Inked(Pixels(dc, RECT{9, 0, width - 9, 20})), 0) << c.text;
    Clear();
    TextOutA(dc, 0, 0, c.text, int(std::strlen(c.text)));
    EXPECT_EQ(Pixels(dc, area), first) << c.text;
  }
  DeleteObject(font);
}

TEST_F(GdiShapedText, WrappedLinesFollowTheWidthEachTime) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  const char* text = "AAAA BBBB CCCC";
  auto lines = [&](int width) {
    Clear();
    RECT r{0, 0, width, 200};
    DrawTextA(dc, text, -1, &r, DT_WORDBREAK);
    std::vector<std::string> out;
    for (const auto& t : Recorded().texts) out.push_back(t.text);
    return out;
  };
  // eight pixels a character
  EXPECT_EQ(lines(40), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
  EXPECT_EQ(lines(71), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
  EXPECT_EQ(lines(72), (std::vector<std::string>{"AAAA BBBB", "CCCC"}));
  EXPECT_EQ(lines(112), (std::vector<std::string>{"AAAA BBBB CCCC"}));
  EXPECT_EQ(lines(40), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
  RECT calc{0, 0, 80, 0};
  EXPECT_EQ(DrawTextA(dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT), 32);
  DeleteObject(font);
}

// More texts than are kept: the ones pushed out are shaped again and still measure right.
TEST_F(GdiShapedText, TextsPushedOutAreShapedAgain) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  char text[32];
  for (int i = 0; i < 40000; ++i) {
    std::snprintf(text, sizeof text, "%d", i);
    ASSERT_EQ(Width(dc, text), LONG(8 * std::strlen(text))) << text;
  }
  for (int i = 0; i < 100; ++i) {
    std::snprintf(text, sizeof text, "%d", i);
    ASSERT_EQ(Width(dc, text), LONG(8 * std::strlen(text))) << text;
  }
  DeleteObject(font);
}

// Memory DCs drawn on other threads at the same time as this one: each gets the pixels it
// gets alone.
TEST_F(GdiShapedText, DrawingOnSeveralThreadsGivesTheSamePixels) {
  auto page = [](int seed) {
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 200, 100);
    SelectObject(memory, bitmap);
    HFONT font = MakeFont(seed % 2 ? "細明體" : "Arial", -12 - seed % 3 * 2);
    SelectObject(memory, font);
    RECT all{0, 0, 200, 100};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    char text[32];
    for (int i = 0; i < 300; ++i) {
      std::snprintf(text, sizeof text, "%d.%02d 台積", (i * 37 + seed) % 1000, i % 100);
      RECT cell{(i % 4) * 50, (i / 4 % 5) * 20, (i % 4) * 50 + 50, (i / 4 % 5) * 20 + 20};
      DrawTextA(memory, text, -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    }
    std::vector<COLORREF> pixels = Pixels(memory, all);
    SelectObject(memory, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
  };
  std::vector<std::vector<COLORREF>> alone;
  for (int seed = 0; seed < 4; ++seed) alone.push_back(page(seed));
  std::vector<std::vector<COLORREF>> together(4);
  std::vector<std::thread> threads;
  for (int seed = 0; seed < 4; ++seed) threads.emplace_back([&, seed] { together[size_t(seed)] = page(seed); });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GT(Inked(alone[i]), 100);
    EXPECT_EQ(together[i], alone[i]) << i;
  }
}

// Cells the text fits are drawn without a clip; a cell a pixel too small still cuts the ink.
TEST_F(GdiShapedText, TheClipCutsInkThatLeavesTheCellAndOnlyThat) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  const RECT area{0, 0, 120, 30};
  auto draw = [&](int right, UINT flags) {
    Clear();
    RECT cell{10, 5, right, 26};
    DrawTextA(dc, "2330", -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | flags);
    return Pixels(dc, area);
  };
  const auto unclipped = draw(90, DT_NOCLIP);
  // the ink's right edge: the last inked column
  int inkRight = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 30; ++y)
      if (unclipped[size_t(y) * 120 + size_t(x)] != RGB(255, 255, 255)) inkRight = std::max(inkRight, x + 1);
  ASSERT_GT(inkRight, 10);
  EXPECT_EQ(draw(90, 0), unclipped);
  // a cell whose right edge cuts the ink: right-aligned text moves with the cell, so cut on the
  // left instead by a cell too narrow
  RECT measure{0, 0, 0, 0};
  DrawTextA(dc, "2330", -1, &measure, DT_CALCRECT | DT_SINGLELINE);
  Clear();
  RECT narrow{90 - measure.right + 3, 5, 90, 26};
  DrawTextA(dc, "2330", -1, &narrow, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  const auto cut = Pixels(dc, area);
  EXPECT_NE(cut, unclipped);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < narrow.left; ++x) ASSERT_EQ(cut[size_t(y) * 120 + size_t(x)], RGB(255, 255, 255)) << x;
  DeleteObject(font);
}

// Letters are shaped as a whole text in their script: kerning pairs of a proportional face keep
// their kerning, in Latin and CJK faces alike, with or without digits beside them.
TEST_F(GdiShapedText, KerningPairsAreKeptInLettersDigitsAndMixedTexts) {
  for (const char* face : {"Arial", "新細明體"}) {
    HFONT font = MakeFont(face, -40);
    SelectObject(dc, font);
    EXPECT_LT(Width(dc, "AV"), Width(dc, "A") + Width(dc, "V")) << face;
    EXPECT_LT(Width(dc, "To"), Width(dc, "T") + Width(dc, "o")) << face;
    EXPECT_LT(Width(dc, "12 AV"), Width(dc, "12 A") + Width(dc, "V")) << face;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// Each DC draws its texts and plain fills through one context kept between them: a clip, a new
// bitmap, a resized window surface or a clip region must each be seen by the next drawing.
TEST_F(GdiShapedText, TheNextTextSeesTheDcAsItNowIs) {
  HFONT font = MakeFont("細明體", -16);
  SelectObject(dc, font);
  const RECT area{0, 0, 300, 30};
  auto drawAt = [&](HDC target, int left, UINT flags) {
    RECT cell{left, 5, left + 60, 26};
    DrawTextA(target, "2330W", -1, &cell, DT_SINGLELINE | DT_LEFT | DT_VCENTER | flags);
  };
  // a clipped text, then an unclipped one far to the right of that clip
  Clear();
  RECT tiny{10, 5, 14, 26};
  DrawTextA(dc, "2330W", -1, &tiny, DT_SINGLELINE);
  drawAt(dc, 200, 0);
  const auto afterClip = Pixels(dc, RECT{200, 0, 260, 30});
  Clear();
  drawAt(dc, 200, 0);
  EXPECT_EQ(afterClip, Pixels(dc, RECT{200, 0, 260, 30}));
  EXPECT_GT(Inked(afterClip), 20);

  // fills and pen lines go the same way: after a clipped text they reach past its clip, and a
  // clip region still holds them
  Clear();
  DrawTextA(dc, "2330W", -1, &tiny, DT_SINGLELINE);
  RECT block{150, 40, 170, 50};
  HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &block, grey);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, red);
  MoveToEx(dc, 150, 60, nullptr);
  LineTo(dc, 250, 60);
  MoveToEx(dc, 260, 100, nullptr);
  LineTo(dc, 260, 70);  // upwards: (260, 100) down to (260, 71)
  EXPECT_EQ(Pixels(dc, RECT{150, 40, 170, 50}), std::vector<COLORREF>(200, RGB(128, 128, 128)));
  EXPECT_EQ(Pixels(dc, RECT{150, 60, 250, 61}), std::vector<COLORREF>(100, RGB(255, 0, 0)));
  EXPECT_EQ(GetPixel(dc, 250, 60), RGB(255, 255, 255));
  EXPECT_EQ(Pixels(dc, RECT{260, 71, 261, 101}), std::vector<COLORREF>(30, RGB(255, 0, 0)));
  EXPECT_EQ(GetPixel(dc, 260, 70), RGB(255, 255, 255));
  Clear();
  HRGN band = CreateRectRgn(0, 0, 160, 200);
  SelectClipRgn(dc, band);
  FillRect(dc, &block, grey);
  MoveToEx(dc, 150, 60, nullptr);
  LineTo(dc, 250, 60);
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(Inked(Pixels(dc, RECT{150, 40, 160, 61})), 10 * 10 + 10);
  EXPECT_EQ(Inked(Pixels(dc, RECT{160, 40, 300, 61})), 0);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(grey);
  DeleteObject(band);

  // a clip region set after a text, then taken away again
  Clear();
  drawAt(dc, 10, 0);
  HRGN left = CreateRectRgn(0, 0, 100, 200);
  SelectClipRgn(dc, left);
  drawAt(dc, 200, 0);
  SelectClipRgn(dc, nullptr);  // GetPixel reads nothing outside a clip
  EXPECT_EQ(Inked(Pixels(dc, RECT{200, 0, 300, 30})), 0);
  drawAt(dc, 200, 0);
  EXPECT_EQ(afterClip, Pixels(dc, RECT{200, 0, 260, 30}));
  DeleteObject(left);

  // the window surface grows between two texts: the second lands in the new pixels
  Platform::ResizeWindowSurface(*surface, 400, 200);
  Clear();
  drawAt(dc, 200, 0);
  EXPECT_EQ(afterClip, Pixels(dc, RECT{200, 0, 260, 30}));

  // a memory DC: a text into one bitmap, another bitmap selected, a text into that one
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP first = CreateCompatibleBitmap(dc, 300, 30), second = CreateCompatibleBitmap(dc, 300, 30);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  SelectObject(memory, font);
  SetBkMode(memory, TRANSPARENT);
  for (HBITMAP b : {first, second}) {
    SelectObject(memory, b);
    FillRect(memory, &area, white);
  }
  SelectObject(memory, first);
  drawAt(memory, 10, 0);
  const auto firstBefore = Pixels(memory, area);
  SelectObject(memory, second);
  DeleteObject(first);  // freed when the DC lets it go
  drawAt(memory, 200, 0);
  EXPECT_EQ(Inked(Pixels(memory, RECT{0, 0, 100, 30})), 0);
  EXPECT_EQ(afterClip, Pixels(memory, RECT{200, 0, 260, 30}));
  EXPECT_GT(Inked(firstBefore), 20);
  DeleteDC(memory);
  DeleteObject(second);
  DeleteObject(white);
  DeleteObject(font);
}

// Texts of printable ASCII characters that no layout rule of their font touches are put together
// from each character's glyph: every face the table maps, at several sizes and weights, must
// draw and measure them exactly as shaping the whole text does. Proportional faces with kerning
// keep their kerned pairs (only the untouched characters go together).
TEST_F(GdiShapedText, TextsPutTogetherFromGlyphsDrawAsWholeTextsShaped) {
  std::vector<std::string> texts = {"2330.50", "-0.15", "+1.25%", "1,234,567", "AV", "Ty", "fi fl", "a--b", "  x  "};
  unsigned seed = 12345;
  for (int i = 0; i < 150; ++i) {
    std::string t;
    seed = seed * 1103515245u + 12345u;
    const int length = 1 + int(seed >> 16) % 10;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      // half the texts from the characters of prices, half from all of printable ASCII
      t += i % 2 ? "0123456789.,+-% "[(seed >> 16) % 16] : char(0x20 + (seed >> 16) % 95);
    }
    texts.push_back(t);
  }
  struct Face {
    const char* name;
    int height;
    int weight;
  } faces[] = {{"細明體", -16, FW_NORMAL}, {"細明體", -13, 500},     {"細明體", -24, FW_BOLD}, {"新細明體", -16, FW_NORMAL},
               {"微軟正黑體", -15, FW_NORMAL}, {"Arial", -16, FW_NORMAL}, {"Courier New", -14, FW_NORMAL}};
  const RECT area{0, 0, 400, 200};
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 400, 200);
  SelectObject(memory, bitmap);
  SetBkMode(memory, TRANSPARENT);
  struct Seen {
    std::vector<LONG> widths;
    std::vector<std::vector<COLORREF>> pages;
  };
  auto draw = [&](bool fromTables) {
    Platform::SetAsciiTextsFromGlyphTables(fromTables);
    Seen seen;
    for (const Face& face : faces) {
      HFONT font = MakeFont(face.name, face.height, face.weight);
      SelectObject(memory, font);
      FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      for (size_t i = 0; i < texts.size(); ++i) {
        SIZE size{};
        GetTextExtentPoint32A(memory, texts[i].c_str(), int(texts[i].size()), &size);
        seen.widths.push_back(size.cx);
        // cells off whole pixels of each other's glyphs: 8 columns of 50, 20 rows of 10
        RECT cell{LONG(i % 8) * 50 + 1, LONG(i / 8 % 20) * 10, LONG(i % 8) * 50 + 49, LONG(i / 8 % 20) * 10 + 24};
        SetTextColor(memory, RGB(0, 0, i % 3 * 100));
        DrawTextA(memory, texts[i].c_str(), -1, &cell, DT_SINGLELINE | (i % 2 ? DT_RIGHT : DT_LEFT) | DT_NOPREFIX);
      }
      seen.pages.push_back(Pixels(memory, area));
      SelectObject(memory, GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    }
    return seen;
  };
  const Seen shaped = draw(false);
  const Seen together = draw(true);
  EXPECT_GT(Platform::SetAsciiTextsFromGlyphTables(true), texts.size());  // the fixed-pitch faces at least
  ASSERT_EQ(together.widths.size(), shaped.widths.size());
  for (size_t i = 0; i < shaped.widths.size(); ++i)
    EXPECT_EQ(together.widths[i], shaped.widths[i])
        << faces[i / texts.size()].name << " '" << texts[i % texts.size()] << "'";
  for (size_t f = 0; f < std::size(faces); ++f) {
    EXPECT_GT(Inked(shaped.pages[f]), 1000) << faces[f].name;
    EXPECT_TRUE(together.pages[f] == shaped.pages[f]) << faces[f].name << " " << faces[f].height;
  }
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// A text drawn again is drawn from its coverage mask: over faces (mono, proportional, CJK,
// italic, unsmoothed, underlined), colours over a patterned background, cells off whole pixels, clips that
// cut glyphs, opaque backgrounds, a DC origin inside a window surface and a clip region, every
// pixel must be what drawing each glyph gives.
TEST_F(GdiShapedText, TextsDrawnAgainFromTheirCoverageDrawAsTheirGlyphs) {
  const std::vector<std::string> texts = {"2330.50", "-0.15", "台積電",   "鴻海 2317", "AVTy fi", "+1.25%", "W",
                                          "國泰金控", "1,234,567", "jgpqy", "中華電信股份有限公司", "x"};
  struct Face {
    const char* name;
    int height;
    int weight;
    bool italic;
    bool unsmoothed;
    bool underline = false;
  } faces[] = {{"細明體", -16, 500, false, false},       {"細明體", -13, FW_NORMAL, false, false},
               {"新細明體", -20, FW_BOLD, false, false},   {"微軟正黑體", -15, FW_NORMAL, true, false},
               {"Arial", -16, FW_NORMAL, false, false},     {"Courier New", -14, FW_NORMAL, false, true},
               {"細明體", -12, FW_NORMAL, false, true},     {"Arial", 19, FW_NORMAL, true, false},
               {"細明體", -15, FW_NORMAL, false, false, true}};
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 255, 0), RGB(10, 20, 30)};
  const RECT area{0, 0, 300, 200};
  // a window surface whose DC starts off its corner, as a child window's does
  auto windowSurface = Platform::CreateWindowSurface(320, 220);
  const HWND child = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5151));
  HDC offset = Platform::CreateSurfaceDC(windowSurface, child, POINT{7, 5}, RECT{0, 0, 300, 200});
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 200);
  SelectObject(memory, bitmap);
  HRGN region = CreateRectRgn(20, 20, 250, 150);
  auto page = [&](HDC target, HFONT font, bool clipRegion) {
    // stripes under the texts, so every blend shows
    for (int y = 0; y < 200; y += 10) {
      RECT stripe{0, y, 300, y + 10};
      HBRUSH brush = CreateSolidBrush(RGB(y, 255 - y, (y * 7) % 256));
      FillRect(target, &stripe, brush);
      DeleteObject(brush);
    }
    SelectObject(target, font);
    if (clipRegion) SelectClipRgn(target, region);
    for (size_t i = 0; i < 48; ++i) {
      const std::string& text = texts[i % texts.size()];
      const LONG column = LONG(i % 4), row = LONG(i / 4);
      // cells at odd places, some narrower than their text (the clip cuts glyphs)
      RECT cell{column * 73 + LONG(i % 3), row * 16 + LONG(i % 5) - 2, column * 73 + 20 + LONG(i * 11 % 60),
                row * 16 + 14 + LONG(i % 7)};
      SetTextColor(target, colours[i % std::size(colours)]);
      SetBkMode(target, i % 6 == 5 ? OPAQUE : TRANSPARENT);
      SetBkColor(target, RGB(40, 40, 90));
      const UINT align = i % 3 == 0 ? DT_LEFT : i % 3 == 1 ? DT_CENTER : DT_RIGHT;
      DrawTextA(target, text.c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align |
                                                   (i % 8 == 7 ? DT_NOCLIP : 0));
      if (i % 9 == 4) TextOutA(target, cell.left + 3, cell.top - 1, text.c_str(), int(text.size()));
    }
    if (clipRegion) SelectClipRgn(target, nullptr);
    SelectObject(target, GetStockObject(SYSTEM_FONT));
  };
  struct Target {
    HDC dc;
    bool clipRegion;
  } targets[] = {{memory, false}, {offset, false}, {memory, true}};
  auto draw = [&](bool fromCoverage) {
    Platform::SetTextsFromCoverage(fromCoverage);
    std::vector<std::vector<COLORREF>> seen;
    for (const Face& face : faces) {
      LOGFONTA lf{};
      lf.lfHeight = face.height;
      lf.lfWeight = face.weight;
      lf.lfItalic = face.italic;
      lf.lfUnderline = face.underline;
      lf.lfQuality = face.unsmoothed ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
      lf.lfCharSet = CHINESEBIG5_CHARSET;
      std::strncpy(lf.lfFaceName, face.name, LF_FACESIZE - 1);
      HFONT font = CreateFontIndirectA(&lf);
      for (const Target& target : targets) {
        page(target.dc, font, target.clipRegion);
        if (fromCoverage) page(target.dc, font, target.clipRegion);  // the second time from coverage
        seen.push_back(Pixels(target.dc, area));
      }
      DeleteObject(font);
    }
    return seen;
  };
  const auto glyphs = draw(false);
  EXPECT_EQ(Platform::SetTextsFromCoverage(true), 0u);
  const auto coverage = draw(true);
  EXPECT_GT(Platform::SetTextsFromCoverage(true), std::size(faces) * 40);
  ASSERT_EQ(coverage.size(), glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    int differing = 0;
    for (size_t p = 0; p < glyphs[i].size(); ++p) differing += glyphs[i][p] != coverage[i][p];
    EXPECT_EQ(differing, 0) << faces[i / std::size(targets)].name << " " << faces[i / std::size(targets)].height
                            << " target " << i % std::size(targets);
  }
  DeleteObject(region);
  DeleteDC(memory);
  DeleteObject(bitmap);
  Platform::DeleteSurfaceDC(offset);
}

// Texts drawn again from coverage onto 32-bit DIB sections and window surfaces, at origins
// partly or wholly off the page, far off it, and clipped to nothing: every pixel as the glyphs.
TEST_F(GdiShapedText, CoverageTextsOffThePageAndOnDibSectionsDrawAsTheirGlyphs) {
  BITMAPINFO info = TopDown32BitInfo(120, 40);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, dib);
  HBITMAP small = CreateCompatibleBitmap(dc, 7, 5);
  HDC tiny = CreateCompatibleDC(dc);
  SelectObject(tiny, small);
  HFONT font = MakeFont("細明體", -40, FW_BOLD);
  const RECT area{0, 0, 120, 40};
  struct Place {
    int x, y;
  } places[] = {{-30, -20}, {-1000, 5}, {100, 30}, {5, -35}, {110, 10}, {-2, -2}, {1 << 20, 1 << 20},
                {-(1 << 20), -(1 << 20)}, {60, 38}, {0, 0}};
  auto draw = [&](bool fromCoverage) {
    Platform::SetTextsFromCoverage(fromCoverage);
    std::vector<std::vector<COLORREF>> seen;
    for (HDC target : {memory, tiny, dc}) {
      for (int round = 0; round < (fromCoverage ? 2 : 1); ++round) {
        for (int y = 0; y < 40; y += 4) {
          RECT stripe{0, y, 300, y + 4};
          HBRUSH brush = CreateSolidBrush(RGB(y * 6, 200 - y, 90));
          FillRect(target, &stripe, brush);
          DeleteObject(brush);
        }
        SelectObject(target, font);
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, RGB(250, 30, 10));
        for (const Place& p : places) {
          TextOutA(target, p.x, p.y, "2330台積", 10);
          RECT cell{p.x, p.y, p.x + 60, p.y + 30};
          DrawTextA(target, "-0.15", -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
          RECT nothing{p.x, p.y, p.x, p.y + 30};
          DrawTextA(target, "-0.15", -1, &nothing, DT_SINGLELINE);
        }
        SelectObject(target, GetStockObject(SYSTEM_FONT));
      }
      seen.push_back(Pixels(target, target == tiny ? RECT{0, 0, 7, 5} : area));
    }
    return seen;
  };
  const auto glyphs = draw(false);
  Platform::SetTextsFromCoverage(true);
  const auto coverage = draw(true);
  EXPECT_GT(Platform::SetTextsFromCoverage(true), 10u);
  ASSERT_EQ(coverage.size(), glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    int differing = 0;
    for (size_t p = 0; p < glyphs[i].size(); ++p) differing += glyphs[i][p] != coverage[i][p];
    EXPECT_EQ(differing, 0) << "target " << i;
  }
  DeleteDC(tiny);
  DeleteObject(small);
  DeleteDC(memory);
  DeleteObject(dib);
  DeleteObject(font);
}

// The masks of texts drawn again are held within the cache's budget even when no new text comes
// to push old ones out: a page of large texts, each drawn a few times, must not keep them all.
TEST_F(GdiShapedText, CoverageMasksStayWithinTheirBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address checker's heap is not the one the C library counts";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address checker's heap is not the one the C library counts";
#endif
#endif
  Platform::SetTextsFromCoverage(true);
  HFONT font = MakeFont("細明體", -120);
  SelectObject(dc, font);
  auto heldBytes = [] {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
  };
  auto page = [&] {
    for (int i = 0; i < 1000; ++i) {
      const std::string text = "#" + std::to_string(1000000 + i);  // about 45 KB of mask each
      TextOutA(dc, 10, 10, text.c_str(), int(text.size()));
    }
  };
  page();  // shaped, drawn from glyphs
  const size_t before = heldBytes();
  page();  // masks made
  page();
  const size_t grown = heldBytes() - std::min(heldBytes(), before);
  EXPECT_GT(Platform::SetTextsFromCoverage(true), 100u);  // masks were made and used
  EXPECT_LT(grown, size_t(12) << 20) << grown;
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
