#include <gtest/gtest.h>

#include "CVeskColumnVariableDisplay.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GridTestSupport.h"

namespace {

class ColumnVariablePaint : public GridSurfaceTest {
 protected:
  void Build(CVeskColumnVariableDisplay& d, unsigned long rows, std::vector<unsigned> widths) {
    d.SetFont(&font);
    d.SetFiledSize(rows, static_cast<unsigned long>(widths.size()));
    d.SetColWidth(widths);
    for (unsigned long r = 0; r < rows; ++r)
      for (unsigned long c = 0; c < widths.size(); ++c) {
        d.SetString(r, c, CString(std::string(1, char('A' + c)) + std::to_string(r)));
      }
  }
  void SetUp() override {
    GridSurfaceTest::SetUp();
    font.CreatePointFont(100, "Sans");
  }
  CFont font;
};

}  // namespace

TEST_F(ColumnVariablePaint, LayoutCentresTheRemainderAndStretchesTheLastRow) {
  CVeskColumnVariableDisplay d;
  Build(d, 3, {32, 32, 33});
  RECT area{0, 0, 100, 90};
  d.DrawDC(&dc, &area);
  // Inset 1..99 x 1..89: x0 = 1 + (98 mod 3) / 2 = 2; rows 29, 29, 30.
  CRect r;
  d.GetFieldRect(0, 0, r);
  EXPECT_EQ(r, CRect(2, 1, 34, 30));
  d.GetFieldRect(1, 1, r);
  EXPECT_EQ(r, CRect(34, 30, 66, 59));
  d.GetFieldRect(2, 2, r);
  EXPECT_EQ(r, CRect(66, 59, 99, 89));
}

TEST_F(ColumnVariablePaint, PaintingStopsAtTheColumnThatCrossesTheEdge) {
  CVeskColumnVariableDisplay d;
  d.ShowEdge(FALSE);
  Build(d, 1, {40, 40, 40, 40});
  RECT area{0, 0, 100, 20};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  EXPECT_NE(rec.FindText("A0"), nullptr);
  EXPECT_NE(rec.FindText("B0"), nullptr);
  EXPECT_EQ(rec.FindText("D0"), nullptr);
  unsigned long first = 9, last = 9;
  d.GetDisplayCol(first, last, CRect(0, 0, 100, 20));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 2u);

  Reset();
  d.SetBeginDrawCol(1);
  d.SetReCalcLayoutEnable(TRUE);
  d.DrawDC(&dc, &area);
  rec = Recorded();
  EXPECT_EQ(rec.FindText("A0"), nullptr);
  EXPECT_EQ(rec.FindText("D0"), nullptr);  // C crosses the edge: painting stops after it
  ASSERT_NE(rec.FindText("B0"), nullptr);
  EXPECT_GE(rec.FindText("B0")->position.x, 40);  // drawn in its laid-out place

  CVeskColumnVariableDisplay two;
  Build(two, 1, {40, 40});
  first = 7, last = 7;
  two.GetDisplayCol(first, last, CRect(0, 0, 100, 20));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 7u);
}

TEST_F(ColumnVariablePaint, RightAlignedShiftMovesByUnitWidths) {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  ASSERT_NE(holder, nullptr);
  holder->SetFont(font);
  const long unit = holder->GetUnitWidth();
  ASSERT_GT(unit, 0);
  CVeskColumnVariableDisplay d;
  d.ShowEdge(FALSE);
  Build(d, 1, {100, 100});
  d.SetFieldDrawTextStyle(0, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 0);
  d.SetFieldDrawTextStyle(0, 1, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 1);
  RECT area{0, 0, 200, 20};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  const int plain = rec.FindText("A0")->bounds.right;
  const int shifted = rec.FindText("B0")->bounds.right;
  EXPECT_EQ(shifted - 100, plain - unit);  // one unit width left of an unshifted text

  Reset();
  d.SetFieldDrawTextStyle(0, 1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 1);
  d.SetFieldDrawTextStyle(0, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0);
  d.SetReCalcLayoutEnable(TRUE);
  d.DrawDC(&dc, &area);
  rec = Recorded();
  EXPECT_EQ(rec.FindText("B0")->position.x - 100, rec.FindText("A0")->position.x);
}

TEST_F(ColumnVariablePaint, ColourfulSegmentsAreCentredAsAWhole) {
  CVeskColumnVariableDisplay d;
  d.ShowEdge(FALSE);
  Build(d, 1, {200});
  EXPECT_TRUE(d.SetColorfulString(0, 0, CString("old"), RGB(1, 1, 1), TRUE));
  EXPECT_TRUE(d.SetColorfulString(0, 0, CString("ab"), RGB(255, 0, 0), TRUE));
  d.SetColorfulString(0, 0, CString("cd"), RGB(0, 255, 0), FALSE);
  d.SetColorfulString(0, 0, CString("ef"), RGB(0, 0, 255), FALSE);
  EXPECT_FALSE(d.SetColorfulString(0, 1, CString("x"), 0, FALSE));
  d.ClearAllString();  // segments stay
  RECT area{0, 0, 200, 20};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  EXPECT_EQ(rec.FindText("old"), nullptr);
  const auto* a = rec.FindText("ab");
  const auto* c = rec.FindText("cd");
  const auto* e = rec.FindText("ef");
  ASSERT_TRUE(a && c && e);
  EXPECT_EQ(a->color, RGB(255, 0, 0));
  EXPECT_EQ(e->color, RGB(0, 0, 255));
  EXPECT_LT(a->position.x, c->position.x);
  EXPECT_LT(c->position.x, e->position.x);
  const int leftGap = a->bounds.left - 1, rightGap = 199 - e->bounds.right;
  EXPECT_LE(std::abs(leftGap - rightGap), 2);
}

TEST_F(ColumnVariablePaint, GridLinesOnlyOnFirstRowAndColumnEdges) {
  const COLORREF grid = RGB(7, 7, 7);
  CVeskColumnVariableDisplay d;
  d.ShowEdge(FALSE);
  d.ShowGridLine(TRUE);
  d.SetGridLineColor(grid);
  Build(d, 2, {50, 50});
  RECT area{0, 0, 100, 20};
  d.DrawDC(&dc, &area);
  int tops = 0, lefts = 0;
  for (const auto& r : RectsOfColor(grid)) {
    if (r.bottom - r.top == 1 && r.top == 0) ++tops;
    if (r.right - r.left == 1 && r.left == 0) ++lefts;
  }
  EXPECT_EQ(tops, 2);   // row 0's two cells
  EXPECT_EQ(lefts, 2);  // column 0's two cells
}

TEST_F(ColumnVariablePaint, EmptyDisplayPaintsOnlyBackground) {
  CVeskColumnVariableDisplay d;
  d.SetEdgeLineMask(15);
  d.SetBackGroundColor(RGB(4, 4, 4));
  RECT area{0, 0, 100, 20};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_TRUE(rec.texts.empty());
  EXPECT_FALSE(d.SetString(0, 0, CString("x")));
  EXPECT_EQ(d.GetFieldDrawTextStyle(0, 0), 0u);
}

// A figure too wide for its cell is drawn whole in a smaller size of its face, not cut to its
// last digits or drawn over the cell before it; a text that fits keeps the display's font.
TEST_F(ColumnVariablePaint, AFigureTooWideForItsCellShrinksToFitWhole) {
  CVeskColumnVariableDisplay d;
  d.ShowEdge(FALSE);
  Build(d, 1, {60, 80, 8});
  for (unsigned long c = 0; c < 3; ++c) d.SetFieldDrawTextStyle(0, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 0);
  d.SetString(0, 1, CString("12,345,678,901"));
  d.SetString(0, 2, CString("12,345,678,901,234"));
  RECT area{0, 0, 148, 20};
  d.DrawDC(&dc, &area);
  auto rec = Recorded();
  const auto* fits = rec.FindText("A0");
  const auto* wide = rec.FindText("12,345,678,901");
  const auto* widest = rec.FindText("12,345,678,901,234");
  ASSERT_TRUE(fits && wide && widest);
  LOGFONT lf{};
  ASSERT_TRUE(font.GetLogFont(&lf));
  EXPECT_EQ(std::abs(fits->height), std::abs(lf.lfHeight));
  CRect cell;
  d.GetFieldRect(0, 1, cell);
  EXPECT_LT(std::abs(wide->height), std::abs(lf.lfHeight));
  EXPECT_GE(wide->bounds.left, cell.left + 1) << "every digit inside its own cell";
  EXPECT_LE(wide->bounds.right, cell.right - 1);
  // No size small enough: the smallest one, cut by the cell.
  EXPECT_EQ(std::abs(widest->height), 10);
}

// New cells are green on black, centred on one line; a cell outside the grid is refused and
// leaves every cell as it was; the clear operations touch only what they name.
TEST(ColumnVariableCells, DefaultsRefusalsAndClearing) {
  CVeskColumnVariableDisplay d;
  d.SetBackGroundColor(RGB(9, 9, 9));
  ASSERT_TRUE(d.SetFiledSize(2, 3));
  d.ShowEdge(FALSE);
  RECT area{0, 0, 90, 20};
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(100, 30, 1, 32, nullptr);
  CBitmap* old = mem.SelectObject(&bmp);
  d.DrawDC(&mem, &area);
  mem.SelectObject(old);
  for (unsigned long r = 0; r < 2; ++r)
    for (unsigned long c = 0; c < 3; ++c) {
      EXPECT_EQ(d.GetFieldDrawTextStyle(r, c), DWORD(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
      EXPECT_EQ(d.GetFieldTextColor(r, c), RGB(60, 205, 60));
      EXPECT_EQ(d.GetFieldBkColor(r, c), RGB(0, 0, 0));
      CRect cell;
      d.GetFieldRect(r, c, cell);
      EXPECT_EQ(cell.Width(), 0) << "no widths given yet";
    }
  EXPECT_FALSE(d.SetString(5, 0, CString("x")));
  EXPECT_FALSE(d.SetFieldTextColor(0, 3, RGB(1, 2, 3)));
  EXPECT_FALSE(d.SetFieldBkColor(2, 0, RGB(1, 2, 3)));
  EXPECT_FALSE(d.SetFieldDrawTextStyle(0, 3, DT_RIGHT, 2));
  EXPECT_FALSE(d.SetShiftCharNum(2, 2, 1));
  EXPECT_EQ(d.GetFieldDrawTextStyle(5, 0), 0u);
  EXPECT_EQ(d.GetFieldTextColor(0, 2), RGB(60, 205, 60));
  for (unsigned long r = 0; r < 2; ++r)
    for (unsigned long c = 0; c < 3; ++c) {
      ASSERT_TRUE(d.SetString(r, c, CString("v")));
      ASSERT_TRUE(d.SetFieldBkColor(r, c, RGB(200, 0, 0)));
    }
  d.ClearColBkColor(1);
  for (unsigned long r = 0; r < 2; ++r) {
    EXPECT_EQ(d.GetFieldBkColor(r, 0), RGB(200, 0, 0));
    EXPECT_EQ(d.GetFieldBkColor(r, 1), RGB(9, 9, 9));
  }
  d.ClearAllBkColor();
  EXPECT_EQ(d.GetFieldBkColor(1, 2), RGB(9, 9, 9));
}
