#include <gtest/gtest.h>

#include "CVeskCallPutInfoDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GridTestSupport.h"

namespace {

class CallPutStrip : public GridSurfaceTest {
 protected:
  void SetUp() override {
    GridSurfaceTest::SetUp();
    font.CreatePointFont(100, "Sans");
  }
  CVeskPalette& Palette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
  CFont font;
};

}  // namespace

TEST_F(CallPutStrip, BoxOverTheStrikeColumnTable) {
  struct Case {
    int width;
    LONG left, right;
  } cases[] = {{70, 153, 230}, {71, 153, 230}, {0, 153, 230}, {40, 168, 215}};
  for (const auto& c : cases) {
    CVeskCallPutInfoDisplay strip;
    strip.SetStrikePriceFieldWidth(c.width);
    CRect box = strip.GetStrikePriceFieldRect(CRect(0, 5, 400, 300));
    EXPECT_EQ(box, CRect(c.left, 5, c.right, 300)) << c.width;
  }
}

TEST_F(CallPutStrip, PaintsTitlesBoxAndSortTriangle) {
  CVeskCallPutInfoDisplay strip;
  strip.InitializeCallPutInfoBar(&font, 24);
  CRect client(0, 10, 400, 300), stripRect(0, 0, 400, 0);
  strip.PaintCallPutInfoRow(&dc, client, stripRect);
  auto rec = Recorded();
  const auto* call = rec.FindText("買權 CALL");
  const auto* put = rec.FindText("賣權 PUT");
  ASSERT_NE(call, nullptr);
  ASSERT_NE(put, nullptr);
  EXPECT_LT(call->bounds.right, 200);
  EXPECT_GT(put->bounds.left, 200);
  EXPECT_EQ(call->color, Palette().GetColor(304));
  EXPECT_NE(rec.FindText("△"), nullptr);
  EXPECT_EQ(rec.FindText("▽"), nullptr);
  bool box = false;
  for (const auto& r : rec.rects)
    if (r.color == RGB(0, 61, 121) && SameRect(r.rect, RECT{153, 10, 230, 34})) box = true;
  EXPECT_TRUE(box);
  EXPECT_EQ(rec.FindText("△")->color, Palette().GetColor(298));

  for (unsigned long type : {2ul, 0ul}) {
    Reset();
    strip.SetSortedType(type);
    strip.PaintCallPutInfoRow(&dc, client, stripRect);
    EXPECT_NE(Recorded().FindText("▽"), nullptr) << type;
  }
}

TEST_F(CallPutStrip, NamesBeforeSetUpKeepTextButNotColours) {
  CVeskCallPutInfoDisplay strip;
  strip.SetCALLName(CString("C"), RGB(1, 1, 1), RGB(2, 2, 2));
  strip.InitializeCallPutInfoBar(&font, 20);
  CString s;
  strip.GetString(0, 0, s);
  EXPECT_EQ(s, CString("C"));
  EXPECT_EQ(strip.GetFieldBkColor(0, 0), Palette().GetColor(320));
  strip.SetPutName(CString("P"), RGB(3, 3, 3), RGB(4, 4, 4));
  EXPECT_EQ(strip.GetFieldBkColor(0, 1), RGB(3, 3, 3));
  EXPECT_EQ(strip.GetFieldTextColor(0, 1), RGB(4, 4, 4));
}

TEST_F(CallPutStrip, NewHeightTakesEffectAtNextPaint) {
  CVeskCallPutInfoDisplay strip;
  strip.InitializeCallPutInfoBar(&font, 20);
  strip.SetInfoFont(&font, 30);
  CRect client(0, 0, 400, 300), stripRect(0, 0, 400, 0);
  strip.PaintCallPutInfoRow(&dc, client, stripRect);
  bool box = false;
  for (const auto& r : Recorded().rects)
    if (r.color == RGB(0, 61, 121) && r.rect.bottom == 30) box = true;
  EXPECT_TRUE(box);
}

// Side 1 styles the call half, side 0 the put half, any other side neither.
TEST_F(CallPutStrip, SideSelectorPicksTheCallOrThePutCell) {
  // The palette of a test run holds no colours: give the two halves colours of their own.
  ScopedPaletteColour callBk(320, RGB(250, 200, 200)), putBk(326, RGB(0, 160, 230));
  const COLORREF top = RGB(200, 0, 0), bottom = RGB(0, 0, 200);
  struct Case {
    int side;
    bool callGradient, putGradient;
  } cases[] = {{1, true, false}, {0, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    Reset();
    CVeskCallPutInfoDisplay strip;
    strip.InitializeCallPutInfoBar(&font, 40);
    strip.SetDrawTwoBkColor(c.side, bottom, top);
    strip.SetDrawStyle(c.side, CVeskDisplay::eBKCell, CVeskDisplay::eColorGradient);
    CRect client(0, 0, 400, 300), stripRect(0, 0, 400, 0);
    strip.PaintCallPutInfoRow(&dc, client, stripRect);
    const COLORREF callTop = dc.GetPixel(40, 3), putTop = dc.GetPixel(360, 3);
    EXPECT_EQ(callTop == RGB(250, 200, 200), !c.callGradient) << c.side;
    EXPECT_EQ(putTop == RGB(0, 160, 230), !c.putGradient) << c.side;
    if (c.callGradient) { EXPECT_GT(GetRValue(callTop), 150) << c.side; }
    if (c.putGradient) { EXPECT_GT(GetRValue(putTop), 150) << c.side; }
  }
}
