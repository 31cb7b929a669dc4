// The drawing object being placed and the tags at the mouse, as the full window paints them.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixTAToolBar.h"
#include "CTAObject.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TAWindowTestSupport.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

class TAInputRubberBand : public TAWindowTest::TAWindowFixture {
 protected:
  void TearDown() override {
    if (toolBar && toolBar->GetSafeHwnd()) toolBar->DestroyWindow();
    TAWindowTest::TAWindowFixture::TearDown();
  }
  CKorvixTAMainWnd* LoadedWindow() {
    if (!stock) {
      StartFeed(400);
      stock = session.Add(eMarketTSE, "2330");
      toolBar = std::make_unique<CKorvixTAToolBar>();
      EXPECT_TRUE(toolBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 640, 800, 670), &host, 0xD004));
    }
    CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
    w->SetTAPbjectPointer(nullptr, scrolls.back().get(), nullptr, toolBar.get(), nullptr);
    w->SetCommodityID(stock->GetCommodityID());
    EXPECT_TRUE(Loaded(w, 400));
    w->SetIndicatorActive(0);
    return w;
  }
  static CPoint InArea(CKorvixTAMainWnd* w, double fx, double fy) {
    CRect area;
    w->GetIndicators()[0].indicator->GetPaintArea(area);
    return CPoint(area.left + static_cast<int>(area.Width() * fx), area.top + static_cast<int>(area.Height() * fy));
  }
  void MoveTo(CKorvixTAMainWnd* w, CPoint p, UINT keys = 0) {
    clock.Advance(150);  // past the input throttle
    w->SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
  }
  static Platform::Recording Painted(CKorvixTAMainWnd* w) {
    Platform::ResetRecording(w->GetSafeHwnd());
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(w->GetSafeHwnd());
  }
  // Texts inside the price tag's box beside `p`.
  static int TagsBeside(const Platform::Recording& r, CPoint p) {
    int n = 0;
    for (const auto& t : r.texts)
      if (t.bounds.left >= p.x + 10 && t.bounds.right <= p.x + 70 && t.bounds.top >= p.y && t.bounds.bottom <= p.y + 20 &&
          !t.text.empty())
        ++n;
    return n;
  }
  std::unique_ptr<CKorvixTAToolBar> toolBar;
  CVeskCommodity* stock = nullptr;
};

TEST_F(TAInputRubberBand, PriceTagFollowsTheMouseOnlyWithAToolOnADrawablePane) {
  CKorvixTAMainWnd* w = LoadedWindow();
  const CPoint p = InArea(w, 0.5, 0.4);
  MoveTo(w, p);
  EXPECT_EQ(TagsBeside(Painted(w), p), 0);
  w->SetDrawTool(CTAObject::DRAW_PRICE_TACK, TRUE);
  EXPECT_EQ(TagsBeside(Painted(w), p), 1);
  // Outside the chart area: no tag.
  CRect area;
  w->GetIndicators()[0].indicator->GetPaintArea(area);
  const CPoint outside(area.right + 5, area.top + 5);
  MoveTo(w, outside);
  EXPECT_EQ(TagsBeside(Painted(w), outside), 0);
}

TEST_F(TAInputRubberBand, SegmentBeingPlacedIsDrawnToTheMouse) {
  CKorvixTAMainWnd* w = LoadedWindow();
  w->SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
  const CPoint first = InArea(w, 0.3, 0.3);
  CPoint screen = first;
  w->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
  ASSERT_NE(w->GetCreatingObject(), nullptr);
  w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
  ASSERT_TRUE(w->GetIsLockWnd());
  const CPoint second = InArea(w, 0.6, 0.5);
  MoveTo(w, second);
  const COLORREF band = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(31);
  const Platform::Recording r = Painted(w);
  bool found = false;
  for (const auto& line : r.lines)
    if (line.color == band && line.to.x == second.x && line.to.y == second.y) found = true;
  EXPECT_TRUE(found) << "no rubber band to the mouse";
}

// Closed in the middle of placing a segment, or with an object held by the button, the window takes
// its cursor clip with it: the mouse is free again.
TEST_F(TAInputRubberBand, AWindowClosedWhileItHoldsTheCursorSetsItFree) {
  RECT screen{};
  ::GetClipCursor(&screen);
  for (const bool placing : {true, false}) {
    CKorvixTAMainWnd* w = LoadedWindow();
    const CPoint first = InArea(w, 0.3, 0.3);
    CPoint at = first;
    w->ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    w->SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
    ASSERT_TRUE(w->GetIsLockWnd());
    if (!placing) {
      // The segment finished, then the button pressed on its first point and still down: held,
      // clipped.
      const CPoint second = InArea(w, 0.6, 0.5);
      MoveTo(w, second);
      w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
      w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
      ASSERT_FALSE(w->GetIsLockWnd());
      clock.Advance(150);
      w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
      ASSERT_NE(w->GetCreatingObject(), nullptr) << "the pressed button holds the segment";
    }
    RECT clip{};
    ::GetClipCursor(&clip);
    ASSERT_LT(clip.right - clip.left, screen.right - screen.left) << placing;
    w->DestroyWindow();
    ::GetClipCursor(&clip);
    EXPECT_EQ(CRect(clip), CRect(screen)) << placing;
  }
}

}  // namespace
