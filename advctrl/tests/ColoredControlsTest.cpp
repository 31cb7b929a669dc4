#include <gtest/gtest.h>

#include <algorithm>

#include "CColoredStatic.h"
#include "CVeskBarClass.h"
#include "CVeskButton.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GridTestSupport.h"
#include "platform/TestUi.h"

namespace {

class RatioBarTest : public GridSurfaceTest {};

int WidthOfColor(const std::vector<RECT>& rects) {
  int w = 0;
  for (const auto& r : rects) w += r.right - r.left;
  return w;
}

class ParentWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

}  // namespace

TEST_F(RatioBarTest, ProportionsTable) {
  struct Case {
    int64_t a, b, c;
    int width;
    int first, second, third;
  } cases[] = {
      {30, 50, 20, 200, 60, 100, 40},
      {0, 0, 0, 200, 0, 200, 0},
      {1, 0, 2, 100, 33, 0, 67},
  };
  const COLORREF c1 = RGB(200, 0, 0), c2 = RGB(0, 200, 0), c3 = RGB(0, 0, 200);
  for (const auto& c : cases) {
    Reset();
    CVeskBarClass bar;
    bar.SetColor(c1, c2, c3);
    bar.ShowLine(FALSE);
    bar.DrawBar(&dc, CRect(10, 10, 10 + c.width, 30), c.a, c.b, c.c);
    // Later fills cover earlier ones: count each colour's visible span from the left edge.
    Platform::Recording rec = Recorded();
    int visibleFirst = 0, visibleSecond = -1;
    for (const auto& r : rec.rects) {
      if (r.color == c1) visibleFirst = r.rect.right - 10;
      if (r.color == c2) visibleSecond = r.rect.right - 10;
    }
    if (visibleSecond < 0) visibleSecond = visibleFirst;  // covered wholly by the first colour
    const bool anyThird = WidthOfColor(RectsOfColor(c3)) > 0;
    EXPECT_EQ(visibleFirst, c.first) << c.a << "/" << c.b << "/" << c.c;
    EXPECT_EQ(visibleSecond - visibleFirst, c.second) << c.a << "/" << c.b << "/" << c.c;
    EXPECT_EQ(c.third > 0, anyThird);
    if (anyThird) { EXPECT_EQ(c.width - std::max(visibleFirst, visibleSecond), c.third); }
    EXPECT_TRUE(rec.lines.empty());
  }
}

TEST_F(RatioBarTest, ScaleLinesAndFrame) {
  CVeskBarClass bar;
  bar.SetLineColor(RGB(1, 2, 3));
  bar.SetLineWidth(1);
  bar.DrawBar(&dc, CRect(0, 0, 105, 20), 1, 1, 1);
  std::vector<int> xs;
  for (const auto& l : Recorded().lines)
    if (l.from.x == l.to.x && l.from.y == 0 && l.to.y == 20) xs.push_back(l.from.x);
  // The tenth line falls on the right edge, outside the painted rectangle.
  const std::vector<int> expected{11, 22, 33, 44, 55, 65, 75, 85, 95};
  EXPECT_EQ(xs, expected);
}

TEST(ColoredStatic, FrameSidesByMaskAndTextInset) {
  ParentWnd parent;
  ASSERT_TRUE(parent.Make());
  CColoredStatic label;
  ASSERT_TRUE(label.Create("成交", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 110, 40), &parent, 5));
  label.SetBKColor(RGB(0, 0, 80));
  label.SetTextColor(RGB(255, 255, 0));
  Platform::ResetRecording(label.GetSafeHwnd());
  label.Invalidate();
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(label.GetSafeHwnd());
  EXPECT_TRUE(rec.lines.empty());  // no rectangle colour: no frame
  const auto* t = rec.FindText("成交");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(255, 255, 0));
  const int plainLeft = t->position.x;

  label.SetRectColor(RGB(255, 0, 0));
  label.SetRectLineMask(5);
  Platform::ResetRecording(label.GetSafeHwnd());
  label.Invalidate();
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(label.GetSafeHwnd());
  ASSERT_EQ(rec.lines.size(), 2u);
  EXPECT_EQ(rec.lines[0].from.x, 0);
  EXPECT_EQ(rec.lines[1].from.x, 99);
  EXPECT_EQ(rec.FindText("成交")->position.x, plainLeft + 1);

  label.SetRectColor(RGB(0, 0, 80));  // same as the background: no frame
  Platform::ResetRecording(label.GetSafeHwnd());
  label.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(label.GetSafeHwnd()).lines.empty());
}

TEST(VeskButton, PaletteColoursAndShinyVariant) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  ParentWnd parent;
  ASSERT_TRUE(parent.Make());
  CVeskButton button;
  ASSERT_TRUE(button.Create(nullptr, "確定", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 7));
  EXPECT_EQ(button.GetBKColor(), palette->GetStyleColor(3));
  EXPECT_EQ(button.GetTextColor(), palette->GetStyleColor(2));
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(button.GetSafeHwnd());
  const auto* t = rec.FindText("確定");
  ASSERT_NE(t, nullptr);
  if (palette->GetStyleColor(2) <= 0xFFFFFF) { EXPECT_EQ(t->color, palette->GetStyleColor(2)); }
  button.SetBeShinyButton(TRUE);
  EXPECT_EQ(button.GetBKColor(), palette->GetStyleColor(5));
  EXPECT_EQ(button.GetTextColor(), palette->GetStyleColor(4));
  button.SetBKColor(RGB(10, 20, 30));
  Platform::ResetRecording(button.GetSafeHwnd());
  button.Invalidate();
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(button.GetSafeHwnd());
  EXPECT_TRUE(std::any_of(rec.rects.begin(), rec.rects.end(),
                          [](const Platform::RecordedRect& r) { return r.color == RGB(10, 20, 30); }));
}

TEST_F(RatioBarTest, DisabledButtonTextIsEmbossedAndMovesWhenPressed) {
  ParentWnd parent;
  ASSERT_TRUE(parent.Make());
  CVeskButton button;
  ASSERT_TRUE(button.Create(nullptr, "OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 30), &parent, 7));
  button.SetTextColor(RGB(0, 0, 0));
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.hwndItem = button.GetSafeHwnd();
  dis.hDC = hdc;
  dis.rcItem = RECT{0, 0, 80, 30};
  dis.itemState = ODS_DISABLED;
  button.DrawItem(&dis);
  auto rec = Recorded();
  std::vector<POINT> at;
  for (const auto& t : rec.texts)
    if (t.text == "OK") at.push_back(t.position);
  ASSERT_EQ(at.size(), 2u);  // highlight under shadow
  EXPECT_EQ(at[0].x, at[1].x + 1);
  const POINT rest = at[1];
  Reset();
  dis.itemState = ODS_DISABLED | ODS_SELECTED;
  button.DrawItem(&dis);
  at.clear();
  for (const auto& t : Recorded().texts)
    if (t.text == "OK") at.push_back(t.position);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[1].x, rest.x + 1);
  EXPECT_EQ(at[1].y, rest.y + 1);
}
