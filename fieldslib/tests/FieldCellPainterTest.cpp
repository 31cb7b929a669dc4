// What the field cell painter leaves on a recorded surface for each kind of cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FormatSetting.h"
#include "RecordedSurfaceTest.h"
#include "TextFitCapture.h"
#include "VeskFieldCellPainter.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

constexpr COLORREF kPainterText = RGB(200, 10, 10);
constexpr COLORREF kPainterBk = RGB(1, 2, 3);
constexpr uint32_t kPainterEntries[] = {4, 6, 8, 177, 218};

class CellPainterSurface : public RecordedSurfaceTest {
 protected:
  CellPainterSurface() : RecordedSurfaceTest(600, 200, 0x7c31) {}
  void SetUp() override {
    CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (uint32_t e : kPainterEntries) {
      saved.push_back(p->GetColor(e));
      p->SetColor(e, RGB(e % 256, 100, 1));
    }
    ASSERT_NO_FATAL_FAILURE(RecordedSurfaceTest::SetUp());
    font.CreatePointFont(120, "Sans");
    oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
  }
  void TearDown() override {
    if (oldFont) dc.SelectObject(oldFont);
    RecordedSurfaceTest::TearDown();
    CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (size_t i = 0; i < saved.size(); ++i) p->SetColor(kPainterEntries[i], saved[i]);
  }
  static COLORREF Entry(uint32_t e) { return RGB(e % 256, 100, 1); }
  static _FIELDINDIRECT Record(const char* text, int kind = 1) {
    _FIELDINDIRECT r;
    r.strText = text;
    r.nDrawKind = kind;
    r.clrText = kPainterText;
    r.clrBk = kPainterBk;
    r.uTextFormat = DT_SINGLELINE | DT_VCENTER;
    r.nArrowKind = 0;
    r.nTailLength = 0;
    r.clrTail = 0xFFFFFFFF;
    return r;
  }
  Platform::Recording Paint(_FIELDINDIRECT& r, const RECT& cell) {
    Platform::ResetRecording(owner);
    PaintFieldCell(&dc, cell, r);
    return Platform::GetRecording(owner);
  }
  static std::vector<RECT> Fills(const Platform::Recording& rec, COLORREF colour) {
    std::vector<RECT> out;
    for (const auto& f : rec.rects)
      if (f.color == colour) out.push_back(f.rect);
    return out;
  }

  std::vector<COLORREF> saved;
  CFont font;
  CFont* oldFont = nullptr;
};

TEST_F(CellPainterSurface, BarsFromTheirNumbers) {
  struct BarCase {
    const char* text;
    int kind;
    LONG left, right, top, bottom;  // the bar, relative to a 100 x 20 cell; left == right: none
  } cases[] = {
      {"0.5", 3, 0, 50, 1, 19},  {"0", 3, 0, 0, 0, 0},        {"abc", 3, 0, 0, 0, 0},
      {"0.001", 3, 0, 1, 1, 19}, {"0.25", 4, 75, 100, 0, 20}, {"0.001", 4, 98, 100, 0, 20},
      {"0.5", 5, 0, 50, 0, 20},
  };
  for (const BarCase& c : cases) {
    _FIELDINDIRECT r = Record(c.text, c.kind);
    const RECT cell{10, 10, 110, 30};
    const auto rec = Paint(r, cell);
    const auto bars = Fills(rec, kPainterText);
    ASSERT_FALSE(Fills(rec, kPainterBk).empty()) << c.text;
    if (c.left == c.right) {
      EXPECT_TRUE(bars.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(bars.size(), 1u) << c.text << " kind " << c.kind;
    EXPECT_EQ(bars[0].left, 10 + c.left) << c.text << " kind " << c.kind;
    EXPECT_EQ(bars[0].right, 10 + c.right) << c.text << " kind " << c.kind;
    EXPECT_EQ(bars[0].top, 10 + c.top) << c.text << " kind " << c.kind;
    EXPECT_EQ(bars[0].bottom, 10 + c.bottom) << c.text << " kind " << c.kind;
    EXPECT_EQ(rec.FindText(c.text) != nullptr, c.kind == 5) << c.text;
  }
}

TEST_F(CellPainterSurface, RatioStripAndSignBlocks) {
  _FIELDINDIRECT ratio = Record("3", 2);
  auto rec = Paint(ratio, RECT{0, 0, 100, 20});
  ASSERT_EQ(Fills(rec, kPainterText).size(), 1u);
  EXPECT_EQ(Fills(rec, kPainterText)[0].right, 25);  // 100 / (3 + 1)
  EXPECT_EQ(Fills(rec, kPainterText)[0].top, 17);
  ASSERT_NE(rec.FindText("3"), nullptr);
  EXPECT_EQ(rec.FindText("3")->color, Entry(218));

}

// The trend column's signs are shapes in their colours, each whole inside its square: no glyph of
// the row's font is squeezed into a square a few pixels high.
TEST_F(CellPainterSurface, TrendSignsAreShapesInTheirSquares) {
  ASSERT_EQ(VeskUtility::ChangeSignFormat_GetRisesSign(), '+');
  ASSERT_EQ(VeskUtility::ChangeSignFormat_GetFlatSign(), '=');
  ASSERT_EQ(VeskUtility::ChangeSignFormat_GetFallSign(), 'x');
  struct SignCase {
    const char* text;
    RECT cell;
    LONG side;  // (width - count - 6) / count, at most the height - 2
  } cases[] = {{"+=x 1", {0, 0, 111, 30}, 20}, {"+=x=+=", {10, 4, 59, 16}, 6}, {"x", {0, 0, 60, 8}, 6}};
  for (const SignCase& c : cases) {
    _FIELDINDIRECT blocks = Record(c.text, 6);
    const auto rec = Paint(blocks, c.cell);
    EXPECT_TRUE(rec.texts.empty()) << c.text << ": a sign drawn as a glyph";
    const std::string text = c.text;
    std::vector<Platform::RecordedRect> shapes;
    for (const auto& f : rec.rects)
      if (f.color != kPainterBk) shapes.push_back(f);
    size_t next = 0;
    const LONG top = c.cell.top + (c.cell.bottom - c.cell.top - c.side) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      ASSERT_LT(next, shapes.size()) << c.text << " sign " << i;
      const RECT shape = shapes[next].rect;
      const uint32_t entry = text[i] == '+' ? 4 : text[i] == 'x' ? 8 : 6;
      EXPECT_EQ(shapes[next].color, Entry(entry)) << c.text << " sign " << i;
      const LONG left = c.cell.left + 2 + static_cast<LONG>(i) * (c.side + 1);
      EXPECT_EQ(shape.left, left) << c.text << " sign " << i;
      EXPECT_EQ(shape.right, left + c.side) << c.text << " sign " << i;
      if (text[i] == '=') {
        // a bar across the middle of its square
        EXPECT_GT(shape.top, top) << c.text;
        EXPECT_LT(shape.bottom, top + c.side) << c.text;
        EXPECT_EQ(shape.top - top, top + c.side - shape.bottom) << c.text;
      } else {
        EXPECT_EQ(shape.top, top) << c.text << " sign " << i;
        EXPECT_EQ(shape.bottom, top + c.side) << c.text << " sign " << i;
      }
      EXPECT_GE(shape.left, c.cell.left);
      EXPECT_LE(shape.right, c.cell.right);
      EXPECT_GE(shape.top, c.cell.top);
      EXPECT_LE(shape.bottom, c.cell.bottom);
      ++next;
    }
    EXPECT_EQ(next, shapes.size()) << c.text << ": a shape for each sign and none for a blank";
  }
}

TEST_F(CellPainterSurface, BlankCellsShowArrowsOnTheDefaultBackground) {
  struct ArrowCase {
    int arrow;
    const char* glyph;
    uint32_t entry;
  } cases[] = {{1, "↑", 4}, {2, "↓", 8}, {0, nullptr, 0}};
  for (const ArrowCase& c : cases) {
    _FIELDINDIRECT r = Record("  ");
    r.nArrowKind = c.arrow;
    const auto rec = Paint(r, RECT{0, 0, 80, 20});
    const auto fills = Fills(rec, Entry(177));
    ASSERT_FALSE(fills.empty()) << c.arrow;
    EXPECT_EQ(fills.back().left, 0);
    EXPECT_EQ(fills.back().right, 80);
    if (!c.glyph) {
      EXPECT_TRUE(rec.texts.empty());
      continue;
    }
    ASSERT_NE(rec.FindText(c.glyph), nullptr) << c.arrow;
    EXPECT_EQ(rec.FindText(c.glyph)->color, Entry(c.entry));
  }
}

TEST_F(CellPainterSurface, RightAlignedTextTooWideStartsAtTheLeft) {
  _FIELDINDIRECT r = Record("a rather long cell text");
  r.uTextFormat |= DT_RIGHT;
  const auto rec = Paint(r, RECT{0, 0, 40, 20});
  EXPECT_EQ(r.uTextFormat & DT_RIGHT, 0u);
  ASSERT_NE(rec.FindText("a rather long cell text"), nullptr);
  EXPECT_EQ(rec.FindText("a rather long cell text")->position.x, 5);  // 3 in, then the 2-pixel margin
}

TEST_F(CellPainterSurface, RightAlignedFigureTakesTheMarginsItNeeds) {
  _FIELDINDIRECT r = Record("446.00");
  r.uTextFormat |= DT_RIGHT;
  const int width = dc.GetTextExtent("446.00", 6).cx;
  // wider than the cell less its margins (3 + 2 at the left, 2 at the right), narrower than the cell
  const RECT cell{0, 0, width + 4, 20};
  const auto rec = Paint(r, cell);
  EXPECT_NE(r.uTextFormat & DT_RIGHT, 0u);
  ASSERT_NE(rec.FindText("446.00"), nullptr);
  EXPECT_EQ(rec.FindText("446.00")->position.x, cell.right - 1 - width) << "whole, ending a pixel inside the cell";
}

// Wider than the cell even without its margins (an option's "1387.97" in a column of six units):
// drawn whole in a smaller size of its face, right-aligned and centred alike; the font put back.
TEST_F(CellPainterSurface, FigureWiderThanItsCellIsDrawnWholeInASmallerSize) {
  for (const UINT align : {UINT(DT_RIGHT), UINT(DT_CENTER)}) {
    _FIELDINDIRECT r = Record("1387.97");
    r.uTextFormat |= align;
    const int width = dc.GetTextExtent("1387.97", 7).cx;
    const RECT cell{0, 0, width - 6, 20};
    const auto rec = Paint(r, cell);
    const auto* figure = rec.FindText("1387.97");
    ASSERT_NE(figure, nullptr) << align;
    EXPECT_GE(figure->bounds.left, cell.left) << align;
    EXPECT_LE(figure->bounds.right, cell.right) << align;
    EXPECT_EQ(r.uTextFormat & align, align) << align;
    EXPECT_EQ(dc.GetCurrentFont(), &font) << align;
  }
}

// A figure with its last digits underlined is written in two parts, the head ending where the
// tail begins: the text-fit log sees the two texts apart (the ink of "10" and of its underlined "00"
// touched across the split, as the Hong Kong and the odd-lot reports showed them).
TEST_F(CellPainterSurface, TheUnderlinedTailAndItsHeadStandApart) {
  for (const char* figure : {"1000", "74976", "12,345"}) {
    _FIELDINDIRECT r = Record(figure);
    r.uTextFormat |= DT_RIGHT;
    r.nTailLength = 2;
    Platform::Recording rec;
    const std::string lines = TestSupport::TextFitLinesWhile([&] { rec = Paint(r, RECT{0, 0, 120, 24}); }, "tail",
                                                             TestSupport::FitLines::CutAndMeeting);
    ASSERT_EQ(rec.texts.size(), 2u) << figure << ": the head and the tail";
    EXPECT_EQ(lines, "") << figure;
  }
}

TEST_F(CellPainterSurface, UnderlinedTrailingDigits) {
  _FIELDINDIRECT r = Record("12,345");
  r.uTextFormat |= DT_RIGHT;
  r.nTailLength = 3;
  r.bTailSameSize = 0;
  const auto rec = Paint(r, RECT{0, 0, 200, 24});
  const auto* head = rec.FindText("12");
  const auto* tail = rec.FindText("345");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(tail, nullptr);
  EXPECT_FALSE(head->underline);
  EXPECT_TRUE(tail->underline);
  EXPECT_LT(std::abs(tail->height), std::abs(head->height));
  EXPECT_LE(head->bounds.right, tail->bounds.left + 1);
  EXPECT_GE(tail->bounds.right, 195);
  EXPECT_EQ(rec.FindText("12,345"), nullptr);

  _FIELDINDIRECT same = Record("12,345");
  same.nTailLength = 3;
  const auto recSame = Paint(same, RECT{0, 0, 200, 24});
  ASSERT_NE(recSame.FindText("345"), nullptr);
  EXPECT_EQ(std::abs(recSame.FindText("345")->height), std::abs(recSame.FindText("12")->height));

  // Too wide for the cell: trailing digits go, at most the drop limit, each taking one from the count.
  _FIELDINDIRECT narrow = Record("1234567");
  narrow.uTextFormat |= DT_RIGHT;
  narrow.nTailLength = 3;
  narrow.nMaxTailCut = 2;
  Paint(narrow, RECT{0, 0, 12, 24});
  EXPECT_EQ(narrow.nTailLength, 1);

  // A suffix keeps the underlined part at full size and goes last.
  _FIELDINDIRECT unit = Record("1234");
  unit.uTextFormat |= DT_RIGHT;
  unit.nTailLength = 2;
  unit.strUnit = "張";
  const auto rec2 = Paint(unit, RECT{0, 0, 200, 24});
  const auto* suffix = rec2.FindText("張");
  const auto* tail2 = rec2.FindText("34");
  ASSERT_NE(suffix, nullptr);
  ASSERT_NE(tail2, nullptr);
  EXPECT_TRUE(tail2->underline);
  EXPECT_EQ(std::abs(tail2->height), std::abs(suffix->height));
  EXPECT_LE(tail2->bounds.right, suffix->bounds.left + 1);
}

TEST_F(CellPainterSurface, CentredTailItsOwnHeightAndColourAndTheZeroSignPlain) {
  _FIELDINDIRECT plain = Record("12345");
  plain.uTextFormat |= DT_RIGHT;
  plain.nTailLength = 2;
  const LONG rightEdge = Paint(plain, RECT{0, 0, 200, 24}).FindText("45")->bounds.right;

  _FIELDINDIRECT centred = Record("12345");
  centred.uTextFormat |= DT_RIGHT;
  centred.nTailLength = 2;
  centred.bCenter = TRUE;
  centred.nTailFontHeight = 9;
  centred.clrTail = RGB(5, 6, 7);
  const auto rec = Paint(centred, RECT{0, 0, 200, 24});
  const auto* head = rec.FindText("123");
  const auto* tail = rec.FindText("45");
  ASSERT_TRUE(head && tail);
  // Narrowed by half the free width on each side: the figure sits about the middle.
  EXPECT_LT(tail->bounds.right, rightEdge - 40);
  EXPECT_GT(head->bounds.left, 40);
  EXPECT_LT(std::abs((head->bounds.left + tail->bounds.right) / 2 - 100), 12);
  EXPECT_EQ(std::abs(tail->height), 9);
  EXPECT_EQ(tail->color, RGB(5, 6, 7));
  EXPECT_EQ(head->color, kPainterText);
  EXPECT_TRUE(tail->underline);

  // The zero sign of an empty volume is plain text, never underlined.
  const char zero[2] = {VeskUtility::VolumeFormat_GetZeroSign(), 0};
  _FIELDINDIRECT empty = Record(zero);
  empty.nTailLength = 3;
  const auto recZero = Paint(empty, RECT{0, 0, 200, 24});
  ASSERT_EQ(recZero.texts.size(), 1u);
  EXPECT_FALSE(recZero.texts[0].underline);
  EXPECT_EQ(recZero.texts[0].color, kPainterText);
}

TEST_F(CellPainterSurface, TagStripAtTheLeft) {
  _FIELDINDIRECT plain = Record("50");
  const LONG x0 = Paint(plain, RECT{0, 0, 100, 30}).FindText("50")->position.x;
  _FIELDINDIRECT blank = Record("50");
  blank.strMark = " ";
  const auto rec = Paint(blank, RECT{0, 0, 100, 30});
  ASSERT_NE(rec.FindText("50"), nullptr);
  EXPECT_EQ(rec.FindText("50")->position.x, x0 + 14);
  EXPECT_EQ(rec.texts.size(), 1u);

  _FIELDINDIRECT tagged = Record("50");
  tagged.strMark = "融資券";
  tagged.clrMarkText = RGB(9, 9, 9);
  tagged.clrMarkBk = RGB(8, 8, 8);
  const auto rec2 = Paint(tagged, RECT{0, 0, 100, 30});
  // One character a line in the one-character strip; a third is not shown.
  const auto* upper = rec2.FindText("融");
  const auto* lower = rec2.FindText("資");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(rec2.FindText("券"), nullptr);
  EXPECT_EQ(upper->face, "細明體");
  EXPECT_EQ(upper->height, 12);  // the cell is 30 pixels high
  EXPECT_LT(upper->position.y, lower->position.y);
  ASSERT_NE(rec2.FindText("50"), nullptr);
  EXPECT_EQ(rec2.FindText("50")->color, RGB(9, 9, 9));
  EXPECT_FALSE(Fills(rec2, RGB(8, 8, 8)).empty());

  // A row too low for two lines of the tag's font: the first character alone, whole, in the row.
  _FIELDINDIRECT low = Record("50");
  low.strMark = "全額";
  const auto rec3 = Paint(low, RECT{0, 0, 100, 13});
  const auto* first = rec3.FindText("全");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rec3.FindText("額"), nullptr);
  EXPECT_EQ(first->height, 11);
  EXPECT_GE(first->position.y, 0);
  EXPECT_LE(first->position.y + first->height, 13);
}

}  // namespace
