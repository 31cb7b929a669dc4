#include <gtest/gtest.h>

#include "CVeskDisplay.h"
#include "GridTestSupport.h"

namespace {

class TestableDisplay : public CVeskDisplay {
 public:
  using CVeskDisplay::GetFieldDataRef;
};

struct LayoutCase {
  const char* name;
  unsigned long rows, cols;
  BOOL weighted;
  std::vector<unsigned long> weights;
  BOOL edge;
  unsigned long split;
  RECT area;
  std::vector<std::pair<LONG, LONG>> colSpans;  // left/right of row 0's cells
  std::vector<std::pair<LONG, LONG>> rowSpans;  // top/bottom of column 0's cells
};

}  // namespace

TEST(FieldDisplayLayout, TableOfLayouts) {
  const LayoutCase cases[] = {
      {"equal 3 columns, edge 1", 2, 3, FALSE, {}, TRUE, 0, {0, 0, 100, 90}, {{2, 34}, {34, 66}, {66, 99}}, {{1, 45}, {45, 89}}},
      {"weights 9 9 1", 1, 3, TRUE, {9, 9, 1}, FALSE, 0, {0, 0, 190, 20}, {{0, 90}, {90, 180}, {180, 190}}, {{0, 20}}},
      {"3 rows in 10 px", 3, 1, FALSE, {}, FALSE, 0, {0, 0, 50, 10}, {{0, 50}}, {{0, 3}, {3, 6}, {6, 10}}},
      {"3 rows in 88 inset px", 3, 1, FALSE, {}, TRUE, 0, {0, 0, 50, 90}, {{1, 49}}, {{1, 30}, {30, 59}, {59, 89}}},
      {"equal with split moves right", 1, 3, FALSE, {}, FALSE, 5, {0, 0, 90, 10}, {{0, 30}, {35, 65}, {70, 90}}, {{0, 10}}},
      {"weights with split drop fractions", 1, 3, TRUE, {1, 1, 1}, FALSE, 2, {0, 0, 100, 10}, {{0, 32}, {34, 66}, {68, 100}}, {{0, 10}}},
      {"weight total 0", 1, 3, TRUE, {0, 0, 0}, FALSE, 4, {10, 0, 100, 10}, {{10, 10}, {14, 14}, {18, 100}}, {{0, 10}}},
  };
  for (const auto& c : cases) {
    CVeskDisplay d;
    d.ShowEdge(c.edge);
    d.SetSplitWidth(c.split);
    d.SetFiledSize(c.rows, c.cols, c.weighted);
    if (!c.weights.empty()) d.SetPercentage(c.weights.data(), static_cast<unsigned long>(c.weights.size()));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(300, 100, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&bmp);
    d.DrawDC(&mem, &c.area);
    mem.SelectObject(old);
    for (size_t i = 0; i < c.colSpans.size(); ++i) {
      CRect r;
      d.GetFieldRect(0, static_cast<unsigned long>(i), r);
      EXPECT_EQ(r.left, c.colSpans[i].first) << c.name << " column " << i;
      EXPECT_EQ(r.right, c.colSpans[i].second) << c.name << " column " << i;
    }
    for (size_t j = 0; j < c.rowSpans.size(); ++j) {
      CRect r;
      d.GetFieldRect(static_cast<unsigned long>(j), 0, r);
      EXPECT_EQ(r.top, c.rowSpans[j].first) << c.name << " row " << j;
      EXPECT_EQ(r.bottom, c.rowSpans[j].second) << c.name << " row " << j;
    }
  }
}

TEST(FieldDisplayLayout, FixedWidthsStickUntilResized) {
  CVeskDisplay d;
  d.ShowEdge(FALSE);
  d.SetFiledSize(1, 3, FALSE);
  const unsigned long widths[] = {20, 30, 40};
  CRect area(0, 0, 200, 10);
  d.SetColWidth(widths, 3, area);
  CRect r;
  d.GetFieldRect(0, 1, r);
  EXPECT_EQ(r, CRect(20, 0, 50, 10));
  d.GetFieldRect(0, 2, r);
  EXPECT_EQ(r, CRect(50, 0, 200, 10));  // the last column runs to the area's right
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  RECT bigger{0, 0, 400, 20};
  d.DrawDC(&mem, &bigger);
  d.GetFieldRect(0, 2, r);
  EXPECT_EQ(r, CRect(50, 0, 200, 10));
  d.SetFiledSize(1, 3, FALSE);
  d.DrawDC(&mem, &bigger);
  d.GetFieldRect(0, 2, r);
  EXPECT_EQ(r.right, 400);
}

TEST(FieldDisplayLayout, WidthsForNeedsTable) {
  struct Case {
    const char* name;
    std::vector<unsigned long> weights;
    std::vector<int> needs;
    std::vector<bool> taking;  // empty: none
    int width;
    std::vector<unsigned long> widths;
  };
  const Case cases[] = {
      {"every text fits: the shares", {1, 1, 2}, {10, 10, 10}, {}, 101, {25, 25, 50}},
      {"a short column takes its need from the rest", {1, 3}, {40, 0}, {}, 100, {40, 60}},
      {"a column that fitted its share falls short once another widens", {1, 1, 1}, {30, 50, 0}, {}, 100,
       {30, 50, 20}},
      {"the widened overrun the width: the rest hold their texts too", {1, 1, 1}, {80, 80, 5}, {}, 100, {80, 80, 5}},
      {"overrun with one column left", {5, 1}, {49, 13}, {}, 36, {49, 13}},
      {"overrun with two columns left", {5, 1, 1}, {49, 13, 4}, {}, 36, {49, 13, 4}},
      {"a taking column keeps its need below its share", {1, 1}, {10, 0}, {true, false}, 100, {10, 90}},
      {"a column of no weight still holds its text", {0, 1}, {20, 0}, {}, 100, {20, 80}},
      {"only widened columns: they keep their needs", {1, 1}, {70, 60}, {}, 100, {70, 60}},
  };
  for (const auto& c : cases) {
    const auto count = static_cast<unsigned long>(c.weights.size());
    bool taking[8] = {};
    for (size_t i = 0; i < c.taking.size(); ++i) taking[i] = c.taking[i];
    std::vector<unsigned long> widths(count, 999);
    ASSERT_TRUE(CVeskBaseFieldDisplay::WidthsForNeeds(c.weights.data(), c.needs.data(), c.taking.empty() ? nullptr : taking,
                                                      count, c.width, widths.data()))
        << c.name;
    EXPECT_EQ(widths, c.widths) << c.name;
  }
  const unsigned long none[] = {0, 0};
  const int needs[] = {5, 5};
  unsigned long untouched[] = {7, 7};
  EXPECT_FALSE(CVeskBaseFieldDisplay::WidthsForNeeds(none, needs, nullptr, 2, 100, untouched));
  EXPECT_EQ(untouched[0], 7u);
}

TEST(FieldDisplayLayout, PercentageForNeedsLaysTheFittedWidths) {
  CVeskDisplay d;
  d.ShowEdge(FALSE);
  d.SetFiledSize(1, 2, TRUE);
  const unsigned long weights[] = {1, 3};
  const int needs[] = {40, 0};
  unsigned long widths[2] = {};
  d.SetPercentageForNeeds(weights, needs, 2, 100, nullptr, widths);
  EXPECT_EQ(widths[0], 40u);
  d.SetArea(RECT{0, 0, 100, 10});
  CRect r;
  d.GetFieldRect(0, 0, r);
  EXPECT_EQ(r, CRect(0, 0, 40, 10));
}

TEST(FieldDisplayCells, SettersRefuseCellsOutsideTheGrid) {
  TestableDisplay d;
  d.SetFiledSize(2, 3, FALSE);
  EXPECT_FALSE(d.SetString(5, 0, CString("x")));
  EXPECT_FALSE(d.SetString(0, 3, "x", -1));
  EXPECT_FALSE(d.SetFieldTextColor(2, 0, RGB(1, 2, 3)));
  EXPECT_FALSE(d.SetFieldDrawTextStyle(0, 3, DT_RIGHT));
  EXPECT_EQ(d.GetFieldDrawTextStyle(0, 3), 0u);
  DWORD out = 7;
  EXPECT_FALSE(d.GetFieldClassDrawTextStyle(0, 3, out));
  EXPECT_EQ(out, 7u);
  EXPECT_TRUE(d.SetString(1, 2, "abcdef", 3));
  CString s;
  d.GetString(1, 2, s);
  EXPECT_EQ(s, CString("abc"));
  for (unsigned long r = 0; r < 2; ++r)
    for (unsigned long c = 0; c < 3; ++c) {
      if (r == 1 && c == 2) continue;
      CString other;
      d.GetString(r, c, other);
      EXPECT_TRUE(other.IsEmpty());
    }
  EXPECT_EQ(d.GetFieldDataRef(0, 0).crText, RGB(60, 205, 60));
  EXPECT_EQ(d.GetFieldDrawTextStyle(0, 0), DWORD(DT_VCENTER | DT_SINGLELINE));
  EXPECT_TRUE(d.SetFieldClassDrawTextStyle(0, 1, DT_RIGHT));
  EXPECT_TRUE(d.GetFieldClassDrawTextStyle(0, 1, out));
  EXPECT_EQ(out, DWORD(DT_RIGHT));
}

TEST(FieldDisplayCells, ClearingPutsTheDisplayBackground) {
  CVeskDisplay d;
  d.SetBackGroundColor(RGB(9, 9, 9));
  d.SetFiledSize(2, 2, FALSE);
  d.SetFieldBkColor(0, 1, RGB(200, 0, 0));
  d.SetFieldBkColor(1, 1, RGB(200, 0, 0));
  d.SetFieldBkColor(0, 0, RGB(200, 0, 0));
  d.ClearColBkColor(1);
  EXPECT_EQ(d.GetFieldBkColor(0, 1), RGB(9, 9, 9));
  EXPECT_EQ(d.GetFieldBkColor(1, 1), RGB(9, 9, 9));
  EXPECT_EQ(d.GetFieldBkColor(0, 0), RGB(200, 0, 0));
  d.SetString(0, 0, CString("a"));
  d.SetString(0, 1, CString("b"));
  d.ClearColString(1);
  CString s;
  d.GetString(0, 0, s);
  EXPECT_EQ(s, CString("a"));
  d.GetString(0, 1, s);
  EXPECT_TRUE(s.IsEmpty());
}

class FieldDisplayPaint : public GridSurfaceTest {
 protected:
  FieldDisplayPaint() { sans.CreatePointFont(120, "Sans"); }

  // A display in the 12-point face without its edge, cut into rows x cols equal cells.
  void Prepare(CVeskDisplay& d, int rows, int cols) {
    d.ShowEdge(FALSE);
    d.SetFont(&sans);
    d.SetFiledSize(rows, cols, FALSE);
  }

  // The width DrawText gives the text in the 12-point face.
  int SansWidth(const char* text) {
    CDC probe;
    probe.CreateCompatibleDC(nullptr);
    CFont* old = probe.SelectObject(&sans);
    CRect calc(0, 0, 0, 0);
    probe.DrawText(CString(text), &calc, DT_CALCRECT | DT_SINGLELINE);
    probe.SelectObject(old);
    return calc.Width();
  }

  CFont sans;
};

TEST_F(FieldDisplayPaint, FillBarsTable) {
  struct Case {
    float percent;
    CVeskDisplay::EDisPlayShowType type;
    LONG cellWidth;
    LONG expectLeft, expectRight;  // relative to the cell; equal when no bar
  } cases[] = {
      {0.001f, CVeskDisplay::eShowFillLeft, 100, 0, 1},
      {0.001f, CVeskDisplay::eShowFillRight, 100, 99, 100},
      {0.0f, CVeskDisplay::eShowFillLeft, 100, 0, 0},
      {0.5f, CVeskDisplay::eShowFillLeft, 101, 0, 50},
      {0.5f, CVeskDisplay::eShowFillRight, 101, 51, 101},
  };
  const COLORREF bar = RGB(10, 200, 30);
  for (const auto& c : cases) {
    Reset();
    CVeskDisplay d;
    d.ShowEdge(FALSE);
    d.SetBackGroundColor(RGB(0, 0, 0));
    d.SetFiledSize(1, 1, FALSE);
    d.SetFieldBkColor(0, 0, bar);
    d.SetShowType(0, 0, c.type, c.percent);
    RECT area{100, 20, 100 + c.cellWidth, 60};
    d.DrawDC(&dc, &area);
    auto rects = RectsOfColor(bar);
    if (c.expectLeft == c.expectRight) {
      EXPECT_TRUE(rects.empty()) << c.percent;
      continue;
    }
    ASSERT_EQ(rects.size(), 1u) << c.percent;
    EXPECT_EQ(rects[0].left, 100 + c.expectLeft) << c.percent;
    EXPECT_EQ(rects[0].right, 100 + c.expectRight) << c.percent;
    EXPECT_EQ(rects[0].top, 30);  // a quarter of the 40-pixel height
    EXPECT_EQ(rects[0].bottom, 50);
  }
}

TEST_F(FieldDisplayPaint, UnderlinedTrailingDigits) {
  CVeskDisplay d;
  Prepare(d, 1, 2);
  d.SetString(0, 0, CString("12345"));
  d.SetFieldType(0, 0, CVeskDisplay::eShowUnderlineString, 3, 0, CString());
  d.SetString(0, 1, CString("12345"));
  d.SetFieldType(0, 1, CVeskDisplay::eShowUnderlineString, 5, 0, CString());
  RECT area{0, 0, 400, 40};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  const auto* tail = rec.FindText("345");
  const auto* head = rec.FindText("12");
  ASSERT_NE(tail, nullptr);
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(tail->underline);
  EXPECT_FALSE(head->underline);
  EXPECT_LT(std::abs(tail->height), std::abs(head->height));  // three points smaller
  EXPECT_LE(head->bounds.right, tail->bounds.left + 1);
  EXPECT_GE(tail->bounds.right, 195);  // right-aligned in the first 200-pixel cell
  const auto* whole = rec.FindText("12345");
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->underline);
  EXPECT_GE(whole->position.x, 200);
}

TEST_F(FieldDisplayPaint, UnitCharacterStaysFullSize) {
  CVeskDisplay d;
  Prepare(d, 1, 1);
  d.SetString(0, 0, CString("1234張"));
  d.SetFieldType(0, 0, CVeskDisplay::eShowUnderlineString, 2, 1, CString("張"));
  RECT area{0, 0, 300, 40};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  const auto* unit = rec.FindText("張");
  const auto* tail = rec.FindText("34");
  const auto* head = rec.FindText("12");
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(tail, nullptr);
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(unit->underline);
  EXPECT_TRUE(tail->underline);
  EXPECT_EQ(tail->height, head->height);  // keep-size switch set
  EXPECT_LE(tail->bounds.right, unit->bounds.left + 1);
}

TEST_F(FieldDisplayPaint, TextBoxBackgroundFollowsAlignment) {
  struct Case {
    DWORD format;
    bool centre, right;
  } cases[] = {{DT_CENTER | DT_SINGLELINE, true, false}, {DT_RIGHT | DT_SINGLELINE, false, true}, {DT_SINGLELINE, false, false}};
  for (const auto& c : cases) {
    Reset();
    CVeskDisplay d;
    Prepare(d, 1, 1);
    d.SetString(0, 0, CString("WWW"));
    d.SetFieldDrawTextStyle(0, 0, c.format);
    d.SetFieldDrawStyle(0, 0, CVeskDisplay::eBKText, CVeskDisplay::eColorSolid);
    d.SetFieldBkColor(0, 0, RGB(1, 99, 1));
    RECT area{0, 0, 100, 30};
    d.DrawDC(&dc, &area);
    const int tw = SansWidth("WWW");
    auto boxes = RectsOfColor(RGB(1, 99, 1));
    ASSERT_EQ(boxes.size(), 1u);
    if (c.centre) {
      EXPECT_EQ(boxes[0].left, 50 - tw / 2 - 10);
      EXPECT_EQ(boxes[0].right, 50 + tw / 2 + 10);
    } else if (c.right) {
      EXPECT_EQ(boxes[0].left, 100 - tw);
      EXPECT_EQ(boxes[0].right, 100);
    } else {
      EXPECT_TRUE(SameRect(boxes[0], RECT{0, 0, 100, 30}));
    }
  }
}

TEST_F(FieldDisplayPaint, BackupFontOnlyWhenTextDoesNotFit) {
  CFont small;
  small.CreatePointFont(80, "Serif");
  const int tw = SansWidth("88888");
  for (int extra : {-1, 0}) {
    Reset();
    CVeskDisplay d;
    Prepare(d, 1, 1);
    d.SetString(0, 0, CString("88888"));
    d.SetFieldDrawTextBackupFont(0, 0, &small);
    RECT area{0, 0, tw + 2 + extra, 30};  // the text rectangle is the cell less one pixel each side
    d.DrawDC(&dc, &area);
    const auto rec = Recorded();
    const auto* t = rec.FindText("88888");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->face == "Serif", extra < 0) << "extra " << extra;
  }
}

TEST_F(FieldDisplayPaint, EdgeLinesAndEmptyDisplay) {
  const COLORREF edge = RGB(250, 1, 1);
  CVeskDisplay empty;
  empty.SetEdgeLineMask(15);
  empty.SetEdgeColor(edge);
  empty.SetBackGroundColor(RGB(3, 3, 3));
  RECT area{0, 0, 100, 50};
  empty.DrawDC(&dc, &area);
  EXPECT_TRUE(Recorded().lines.empty());
  EXPECT_EQ(RectsOfColor(RGB(3, 3, 3)).size(), 1u);

  Reset();
  CVeskDisplay d;
  d.SetEdgeColor(edge);
  d.SetFiledSize(1, 1, FALSE);
  d.DrawDC(&dc, &area);
  EXPECT_TRUE(Recorded().lines.empty());  // mask 0 by default
  Reset();
  d.SetEdgeLineMask(4 | 8);
  RECT other{0, 0, 100, 51};
  d.DrawDC(&dc, &other);
  auto lines = Recorded().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from.x, 99);
  EXPECT_EQ(lines[1].from.y, 50);
  EXPECT_EQ(lines[0].color, edge);
}

TEST_F(FieldDisplayPaint, GridLinesAndSplitGap) {
  const COLORREF grid = RGB(5, 6, 7), back = RGB(20, 20, 20);
  CVeskDisplay d;
  d.ShowEdge(FALSE);
  d.ShowGridLine(TRUE);
  d.SetGridLineColor(grid);
  d.SetBackGroundColor(back);
  d.SetSplitWidth(4);
  d.SetFiledSize(2, 2, FALSE);
  RECT area{0, 0, 100, 20};
  d.DrawDC(&dc, &area);
  auto lines = RectsOfColor(grid);
  // Cell (0, 0) spans 0-50 x 0-10: its bottom line runs under the gap, one row below the cell.
  bool bottom = false, right = false;
  for (const auto& r : lines) {
    if (SameRect(r, RECT{0, 10, 54, 11})) bottom = true;
    if (SameRect(r, RECT{49, 0, 50, 10})) right = true;
  }
  EXPECT_TRUE(bottom);
  EXPECT_TRUE(right);
  // Only the first column gets a gap fill.
  int gaps = 0;
  for (const auto& r : RectsOfColor(back))
    if (r.left == 50 && r.right == 54) ++gaps;
  EXPECT_EQ(gaps, 2);  // one per row
}

TEST_F(FieldDisplayPaint, UpdateFieldRepaintsOneCell) {
  CFont font;
  font.CreatePointFont(100, "Sans");
  CVeskDisplay d;
  d.SetFont(&font);
  d.SetFiledSize(1, 3, FALSE);
  d.SetString(0, 0, CString("A"));
  d.SetString(0, 1, CString("B"));
  RECT area{0, 0, 300, 30};
  d.DrawDC(&dc, &area);
  Reset();
  d.SetString(0, 1, CString("C"));
  d.UpdateField(0, 1, &dc);
  auto rec = Recorded();
  EXPECT_NE(rec.FindText("C"), nullptr);
  EXPECT_EQ(rec.FindText("A"), nullptr);
}

TEST_F(FieldDisplayPaint, PositionRuleAlignsInsideAReferenceBlock) {
  const int mw = SansWidth("888.88");
  // Cell 0..200: the text rectangle is 1..199 (198 wide); d = 198 - mw.
  const int d = 198 - mw;
  struct Case {
    CVeskDisplay::EDrawPosType type;
    int blockRight;  // where a right-aligned text ends
  } cases[] = {
      {CVeskDisplay::ePosCell, 199},
      {CVeskDisplay::ePosCenter, 199 - d / 2},
      {CVeskDisplay::ePosLeft, 199 - d},
      {CVeskDisplay::ePosRight, 199},
  };
  for (const auto& c : cases) {
    Reset();
    CVeskDisplay disp;
    Prepare(disp, 1, 1);
    disp.SetString(0, 0, CString("1.5"));
    disp.SetFieldDrawTextStyle(0, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    disp.SetDrawPositionType(0, 0, c.type, CString("888.88"));
    RECT area{0, 0, 200, 30};
    disp.DrawDC(&dc, &area);
    const auto rec = Recorded();
    const auto* t = rec.FindText("1.5");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->bounds.right, c.blockRight, 1) << static_cast<int>(c.type);
  }
}

TEST_F(FieldDisplayPaint, GradientBackgroundRunsFromTopToBottom) {
  CVeskDisplay d;
  d.ShowEdge(FALSE);
  d.SetFiledSize(1, 1, FALSE);
  d.SetFieldDrawStyle(0, 0, CVeskDisplay::eBKCell, CVeskDisplay::eColorGradient);
  d.SetFieldTwoBkColor(0, 0, RGB(0, 0, 200), RGB(200, 0, 0));  // first at the bottom, second at the top
  RECT area{0, 0, 50, 40};
  d.DrawDC(&dc, &area);
  const COLORREF top = dc.GetPixel(25, 1), bottom = dc.GetPixel(25, 39);
  EXPECT_GT(GetRValue(top), 150);
  EXPECT_LT(GetBValue(top), 50);
  EXPECT_GT(GetBValue(bottom), 150);
  EXPECT_LT(GetRValue(bottom), 50);
}
