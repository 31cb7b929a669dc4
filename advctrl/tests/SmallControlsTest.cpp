#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DataHandlerDouble.h"
#include "TestSupport.h"
#include "TickSizesInFolder.h"
#include "VeskSmallControls.h"
#include "VeskTickSizeLib.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class NotifyParent : public CWnd {
 public:
  int deltaNotices = 0;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
  // Reached only when the spin did not handle its own notification.
  void OnSpinDelta(NMHDR*, LRESULT* result) {
    ++deltaNotices;
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifyParent, CWnd)
  ON_NOTIFY(UDN_DELTAPOS, 11, OnSpinDelta)
END_MESSAGE_MAP()

void ClickAt(HWND wnd, POINT client) { Platform::ClickClientPoint(wnd, client); }

// Sends the up-down notification a click on an arrow causes, as the control would.
LRESULT Delta(CSpinButtonCtrl& spin, CWnd& parent, int delta) {
  NMUPDOWN ud{};
  ud.hdr.hwndFrom = spin.GetSafeHwnd();
  ud.hdr.idFrom = static_cast<UINT_PTR>(spin.GetDlgCtrlID());
  ud.hdr.code = UDN_DELTAPOS;
  ud.iPos = spin.GetPos32();
  ud.iDelta = delta;
  return parent.SendMessage(WM_NOTIFY, ud.hdr.idFrom, reinterpret_cast<LPARAM>(&ud));
}

CString TextOf(CWnd& wnd) {
  CString s;
  wnd.GetWindowText(s);
  return s;
}

}  // namespace

TEST(VeskLabel, AlignmentInsetAndOutline) {
  NotifyParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskLabel label;
  ASSERT_TRUE(label.Create("買進", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 2));
  label.SetFontColor(RGB(255, 255, 0));
  struct Case {
    UINT align;
    bool fromLeft;
  } cases[] = {{DT_LEFT, true}, {DT_RIGHT, false}};
  for (const auto& c : cases) {
    label.SetAlignType(c.align);
    label.Invalidate();
    Platform::ResetRecording(label.GetSafeHwnd());
    Platform::PumpUntilIdle();
    auto rec = Platform::GetRecording(label.GetSafeHwnd());
    const auto* t = rec.FindText("買進");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, RGB(255, 255, 0));
    if (c.fromLeft)
      EXPECT_EQ(t->position.x, 2);
    else
      EXPECT_EQ(t->bounds.right, 98);
    // The outline runs through the corners; what shows is the top and left edges.
    const bool top = std::any_of(rec.lines.begin(), rec.lines.end(), [](const Platform::RecordedLine& l) {
      return l.from.y == 0 && l.to.y == 0 && l.color == RGB(255, 255, 255);
    });
    const bool left = std::any_of(rec.lines.begin(), rec.lines.end(),
                                  [](const Platform::RecordedLine& l) { return l.from.x == 0 && l.to.x == 0; });
    EXPECT_TRUE(top);
    EXPECT_TRUE(left);
  }
  EXPECT_EQ(label.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCLIENT);
}

TEST(VeskSlider, ClickSetsThePageToReachIt) {
  NotifyParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(0, 0, 200, 30), &parent, 3));
  slider.SetRange(0, 100);
  slider.SetPos(10);
  ClickAt(slider.GetSafeHwnd(), POINT{100, 15});
  EXPECT_EQ(slider.SendMessage(TBM_GETPAGESIZE), 40);
}

namespace {

// A spin control with its buddy edit, on a parent that counts the notices it gets.
class VeskSpin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 10));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 100, 20), &parent, 11));
    spin.SetBuddy(&buddy);
  }
  NotifyParent parent;
  CEdit buddy;
  CVeskSpinCtrl spin;
};

}  // namespace

TEST_F(VeskSpin, CentredRangeAndRecentring) {
  spin.SetDecimalPlaces(2);
  spin.SetMiddleAndStep(0.5, 0.01);
  double lo, hi, step;
  spin.GetRangeAndStep(lo, hi, step);
  EXPECT_DOUBLE_EQ(hi, 1.5);
  EXPECT_EQ(lo, 0.0);
  int rlo = -1, rhi = -1;
  spin.GetRange32(rlo, rhi);
  EXPECT_EQ(rhi, 150);
  spin.SetSpinPosition(1.5);
  EXPECT_EQ(TextOf(buddy), CString("1.50"));
  EXPECT_EQ(spin.GetPos32(), 150);
  Delta(spin, parent, 1);
  EXPECT_EQ(TextOf(buddy), CString("1.51"));
  spin.GetRangeAndStep(lo, hi, step);
  EXPECT_DOUBLE_EQ(hi, 2.5);
  EXPECT_DOUBLE_EQ(lo, 0.5);
  EXPECT_EQ(parent.deltaNotices, 0);  // handled by the spin itself
}

TEST_F(VeskSpin, FixedRangeClamps) {
  spin.SetDecimalPlaces(1);
  spin.SetRangeAndStep(1.0, 2.0, 0.5);
  spin.SetSpinPosition(1.5);
  Delta(spin, parent, 1);
  EXPECT_EQ(TextOf(buddy), CString("2.0"));
  Delta(spin, parent, 1);
  EXPECT_EQ(TextOf(buddy), CString("2.0"));
  Delta(spin, parent, -5);
  EXPECT_EQ(TextOf(buddy), CString("1.0"));
}

class TickSizeSpinTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    session.Start();
    // Tick 0.01 below 10, 0.05 from 10.
    VeskTest::WriteFile(PathIn("ts/TickSizeTSE.cfg"), "STK,0,2,0:1:1000:5:-1\n");
    VeskTest::WriteFile(PathIn("ts/TickSizeRuleTSE.cfg"), "^11,STK\n");
    stock = session.Add(eMarketTSE, "1101")->GetCommodityID();
    ASSERT_NO_FATAL_FAILURE(StartTickSizes(PathIn("ts")));
  }
  void TearDown() override {
    StopTickSizes();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  CDataLibSession session;
  uint32_t stock = 0;
};

TEST_F(TickSizeSpinTest, StepsToTheNextTickEitherWay) {
  NotifyParent parent;
  ASSERT_TRUE(parent.Make());
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 10));
  CVeskTickSizeSpinCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 100, 20), &parent, 11));
  spin.SetBuddy(&buddy);

  buddy.SetWindowText("10.00");
  Delta(spin, parent, -1);  // no commodity: the parent hears it, the text stays
  EXPECT_EQ(parent.deltaNotices, 1);
  EXPECT_EQ(TextOf(buddy), CString("10.00"));
  EXPECT_FALSE(spin.SetCommodityID(0xFFFFFFFF));

  ASSERT_TRUE(spin.SetCommodityID(stock));
  struct Case {
    const char* from;
    int delta;
    const char* to;
  } cases[] = {{"10.00", -1, "10.05"}, {"10.00", 1, "9.99"}, {"9.99", -1, "10"}, {"10.05", 1, "10"}, {"10.02", -1, "10.05"}};
  for (const auto& c : cases) {
    buddy.SetWindowText(c.from);
    Delta(spin, parent, c.delta);
    EXPECT_EQ(TextOf(buddy), CString(c.to)) << c.from << " " << c.delta;
  }
  EXPECT_EQ(parent.deltaNotices, 1);
  buddy.SetWindowText("");
  Delta(spin, parent, -1);
  EXPECT_EQ(parent.deltaNotices, 2);
}

TEST(VeskOwnerDraw, CreatesTheOwnerDrawnClass) {
  NotifyParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskOwnerDraw wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 5));
  char cls[64] = {0};
  GetClassName(wnd.GetSafeHwnd(), cls, sizeof cls);
  EXPECT_STREQ(cls, "OwnerDrawWnd");
  wnd.SetTextColor(RGB(1, 200, 1));
  wnd.Invalidate();
  Platform::ResetRecording(wnd.GetSafeHwnd());
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(wnd.GetSafeHwnd());
  const auto* t = drawn.FindText("text");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(1, 200, 1));
}

TEST(VeskLightTab, PressedItemInTheSelectedColour) {
  NotifyParent parent;
  ASSERT_TRUE(parent.Make());
  CVeskLightTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH, CRect(0, 0, 300, 30), &parent, 6));
  tabs.InsertItem(0, "系統");
  tabs.InsertItem(1, "網路");
  tabs.SetCurSel(1);
  tabs.SetSelectedFontColor(RGB(120, 60, 0));
  tabs.SetFontColor(RGB(0, 0, 0));
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(tabs.GetSafeHwnd());
  const auto* sel = rec.FindText("網路");
  const auto* other = rec.FindText("系統");
  ASSERT_NE(sel, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(sel->color, RGB(120, 60, 0));
  EXPECT_EQ(other->color, RGB(0, 0, 0));
}
