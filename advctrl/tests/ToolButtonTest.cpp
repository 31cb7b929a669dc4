#include <gtest/gtest.h>

#include <utility>
#include <vector>


#include "CVeskToolButton.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class ToolButtonHost : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "tools", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  }
};

// A square icon of one colour, its hot spot in its centre.
HICON MakeToolIcon(int size, COLORREF color) {
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP colour = ::CreateCompatibleBitmap(screen, size, size);
  HBITMAP mask = ::CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = ::SelectObject(mem, colour);
  RECT all{0, 0, size, size};
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(mem, &all, brush);
  ::SelectObject(mem, mask);
  ::FillRect(mem, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::SelectObject(mem, old);
  ::DeleteObject(brush);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  ICONINFO info{TRUE, static_cast<DWORD>(size / 2), static_cast<DWORD>(size / 2), mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return icon;
}

bool ToolButtonHasBorderAt(const Platform::Recording& rec, int left, COLORREF topLeft) {
  for (const auto& r : rec.rects)
    if (r.rect.left == left && r.rect.top == 0 && r.color == topLeft) return true;
  for (const auto& l : rec.lines)
    if (l.from.x == left && l.from.y == 0 && l.color == topLeft) return true;
  return false;
}

TEST(VeskToolButton, SizesByTypeAndIconPlacement) {
  ToolButtonHost host;
  ASSERT_TRUE(host.Make());
  struct Case {
    CVeskToolButton::EToolButtonType type;
    int width, height;
    bool ownerDraw;
  } cases[] = {{CVeskToolButton::eToolButtonSmall, 20, 20, true},
               {CVeskToolButton::eToolButtonMedium, 24, 24, true},
               {CVeskToolButton::eToolButtonWide, 66, 24, false}};
  for (const auto& c : cases) {
    CVeskToolButton button;
    button.SetToolButtonType(c.type);
    ASSERT_TRUE(button.Create("設定", WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 200), &host, 40));
    CRect r;
    button.GetClientRect(&r);
    EXPECT_EQ(r.Width(), c.width);
    EXPECT_EQ(r.Height(), c.height);
    EXPECT_EQ((button.GetStyle() & 0x0F) == BS_OWNERDRAW, c.ownerDraw);
    CString tip;
    button.GetToolTip().GetText(tip, &button);
    EXPECT_EQ(tip, "設定");
  }
  CVeskToolButton button;
  button.SetToolButtonType(CVeskToolButton::eToolButtonMedium);
  ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(), &host, 41));
  HICON icon = MakeToolIcon(20, RGB(0, 200, 0));
  button.SetIcon(icon);
  button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CClientDC dc(&button);
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 200, 0));
  EXPECT_EQ(dc.GetPixel(21, 21), RGB(0, 200, 0));
  EXPECT_NE(dc.GetPixel(1, 1), RGB(0, 200, 0));
  EXPECT_NE(dc.GetPixel(22, 22), RGB(0, 200, 0));
  button.DestroyWindow();
  ::DestroyIcon(icon);
}

TEST(VeskToolButton, DropDownPartAloneSinksOnClick) {
  ToolButtonHost host;
  ASSERT_TRUE(host.Make());
  CVeskToolButton button;
  button.SetToolButtonType(CVeskToolButton::eToolButtonMedium);
  button.SetButtonPushType(CVeskToolButton::ePushDropDown);
  ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(), &host, 42));
  Platform::PumpUntilIdle();
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  Platform::ResetRecording(button.GetSafeHwnd());
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
  EXPECT_FALSE(ToolButtonHasBorderAt(Platform::GetRecording(button.GetSafeHwnd()), 16, shadow));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(button.GetSafeHwnd());
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  EXPECT_TRUE(ToolButtonHasBorderAt(Platform::GetRecording(button.GetSafeHwnd()), 16, shadow));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 10));

  // A plain button sinks as a whole.
  CVeskToolButton plain;
  ASSERT_TRUE(plain.Create("y", WS_CHILD | WS_VISIBLE, CRect(), &host, 43));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(plain.GetSafeHwnd());
  plain.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_TRUE(ToolButtonHasBorderAt(Platform::GetRecording(plain.GetSafeHwnd()), 0, shadow));
  plain.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(VeskToolButton, HoverRaisesTheDropDownPartOrTheWholeButton) {
  ToolButtonHost host;
  ASSERT_TRUE(host.Make());
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  CVeskToolButton button;
  button.SetToolButtonType(CVeskToolButton::eToolButtonMedium);
  button.SetButtonPushType(CVeskToolButton::ePushDropDownLine);
  ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(), &host, 44));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(button.GetSafeHwnd());
  button.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(20, 10));
  auto rec = Platform::GetRecording(button.GetSafeHwnd());
  EXPECT_TRUE(ToolButtonHasBorderAt(rec, 16, light)) << "the drop-down part, the right third, is raised";
  EXPECT_TRUE(ToolButtonHasBorderAt(rec, 0, face)) << "the rest loses its border";
  EXPECT_FALSE(ToolButtonHasBorderAt(rec, 0, light));
  Platform::ResetRecording(button.GetSafeHwnd());
  button.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(5, 10));
  rec = Platform::GetRecording(button.GetSafeHwnd());
  EXPECT_TRUE(ToolButtonHasBorderAt(rec, 0, light)) << "over the left part the whole button is raised";
  EXPECT_FALSE(ToolButtonHasBorderAt(rec, 16, light));

  CVeskToolButton plain;
  ASSERT_TRUE(plain.Create("y", WS_CHILD | WS_VISIBLE, CRect(), &host, 45));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(plain.GetSafeHwnd());
  plain.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(15, 10));
  EXPECT_TRUE(ToolButtonHasBorderAt(Platform::GetRecording(plain.GetSafeHwnd()), 0, light));
  Platform::ResetRecording(plain.GetSafeHwnd());
  plain.SendMessage(WM_MOUSELEAVE, 0, 0);
  rec = Platform::GetRecording(plain.GetSafeHwnd());
  EXPECT_TRUE(ToolButtonHasBorderAt(rec, 0, face)) << "leaving puts the face colour back";
  EXPECT_FALSE(ToolButtonHasBorderAt(rec, 0, light));
}

// The arrow of a drop-down button: lines of 5, 3 and 1 pixels from the middle height down, right of
// the sunken line that push type 2 draws at two thirds of the width.
TEST(VeskToolButton, DropDownArrowBesideItsLine) {
  ToolButtonHost host;
  ASSERT_TRUE(host.Make());
  for (auto type : {CVeskToolButton::ePushDropDown, CVeskToolButton::ePushDropDownLine}) {
    CVeskToolButton button;
    button.SetToolButtonType(CVeskToolButton::eToolButtonMedium);
    button.SetButtonPushType(type);
    ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(), &host, 46));
    Platform::PumpUntilIdle();
    Platform::ResetRecording(button.GetSafeHwnd());
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    const auto rec = Platform::GetRecording(button.GetSafeHwnd());
    // Corner (2, 2) to (24, 24): the line at 22 * 2 / 3 + 1 = 15, the arrow from y 24 - 11 = 13.
    std::vector<std::pair<int, int>> arrow;
    for (const auto& l : rec.lines)
      if (l.from.y == l.to.y && l.from.y >= 13 && l.from.y <= 15 && l.from.x >= 17) arrow.emplace_back(l.from.x, l.to.x);
    EXPECT_EQ(arrow, (std::vector<std::pair<int, int>>{{17, 22}, {18, 21}, {19, 20}})) << type;
    bool sunken = false;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (const auto& r : rec.rects) sunken |= r.rect.left == 15 && r.rect.top == 4 && r.color == shadow;
    for (const auto& l : rec.lines) sunken |= l.from.x == 15 && l.from.y == 4 && l.color == shadow;
    EXPECT_EQ(sunken, type == CVeskToolButton::ePushDropDownLine) << type;
    button.DestroyWindow();
  }
}

TEST(VeskSepButton, ThinRaisedBarInsetByTwo) {
  ToolButtonHost host;
  ASSERT_TRUE(host.Make());
  CVeskSepButton sep;
  ASSERT_TRUE(sep.Create("ignored", 0, CRect(0, 0, 100, 100), &host, 7));
  EXPECT_EQ(sep.GetDlgCtrlID(), 0xFFFF);
  CRect r;
  sep.GetClientRect(&r);
  EXPECT_EQ(r.Width(), 6);
  EXPECT_EQ(r.Height(), 20);
  Platform::PumpUntilIdle();
  Platform::ResetRecording(sep.GetSafeHwnd());
  sep.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(sep.GetSafeHwnd());
  bool raised = false;
  for (const auto& rr : rec.rects) raised |= rr.rect.left == 2 && rr.rect.top == 2 && rr.color == GetSysColor(COLOR_BTNHIGHLIGHT);
  for (const auto& l : rec.lines) raised |= l.from.x == 2 && l.from.y == 2 && l.color == GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_TRUE(raised);
}

class BalloonTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(tip.Create(&host));
  }
  // What the tip paints when it is repainted now.
  Platform::Recording Repainted() {
    Platform::ResetRecording(tip.GetSafeHwnd());
    tip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(tip.GetSafeHwnd());
  }
  Platform::VirtualClock clock{1'700'000'000'000};
  ToolButtonHost host;
  CVeskToolTip tip;
};

TEST_F(BalloonTipTest, ShowsAfterTheDelayWithItsPointerOnTheAnchor) {
  CPoint first(400, 300), second(500, 320);
  ::SetCursorPos(second.x, second.y);
  tip.Show("第一", &first);
  Platform::AdvanceClockAndPump(clock, 300);
  tip.Show("第二則提示", &second);
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_FALSE(tip.IsWindowVisible()) << "the second Show starts the delay again";
  Platform::AdvanceClockAndPump(clock, 250);
  ASSERT_TRUE(tip.IsWindowVisible());
  CClientDC dc(&tip);
  CSize box;
  tip.GetWindowRegion(&dc, nullptr, &box);
  CRect r;
  tip.GetWindowRect(&r);
  EXPECT_EQ(r.Height(), box.cy + 25);
  // The pointer's tip, (W - 12, H + 15) of the window, lies on the anchor.
  EXPECT_EQ(r.left + box.cx - 12, second.x);
  EXPECT_EQ(r.top + box.cy + 15, second.y);
  // Hit testing follows the balloon's shape: the corner beside the pointer is not the tip's.
  EXPECT_EQ(::WindowFromPoint(POINT{r.left + box.cx / 2, r.top + box.cy / 2}), tip.GetSafeHwnd());
  EXPECT_NE(::WindowFromPoint(POINT{r.left + 2, r.bottom - 2}), tip.GetSafeHwnd());
  const Platform::Recording recording = Repainted();
  const auto* text = recording.FindText("第二則提示");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position.x, 12);
  EXPECT_EQ(text->position.y, 10);
}

TEST_F(BalloonTipTest, StaysOnTheAnchorAndHidesOnceTheCursorLeaves) {
  CPoint anchor(420, 310);
  ::SetCursorPos(anchor.x, anchor.y);
  tip.Show("提示", &anchor);
  Platform::AdvanceClockAndPump(clock, 500);
  ASSERT_TRUE(tip.IsWindowVisible());
  Platform::AdvanceClockAndPump(clock, 6000);
  EXPECT_TRUE(tip.IsWindowVisible());
  ::SetCursorPos(anchor.x + 1, anchor.y);
  Platform::AdvanceClockAndPump(clock, 2000);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(BalloonTipTest, IconReservesTwiceItsHotSpot) {
  CClientDC dc(&tip);
  CSize plain;
  tip.SetFont(nullptr);
  tip.GetWindowRegion(&dc, nullptr, &plain);
  tip.SetIcon(MakeToolIcon(32, RGB(9, 9, 9)));
  EXPECT_EQ(tip.GetIconWidth(), 32);
  EXPECT_EQ(tip.GetIconHeight(), 32);
  CSize withIcon;
  tip.GetWindowRegion(&dc, nullptr, &withIcon);
  EXPECT_EQ(withIcon.cx, plain.cx + 32 + 5);
  EXPECT_GE(withIcon.cy, 32);
  // Shown, the text starts right of the icon.
  CPoint anchor(400, 300);
  ::SetCursorPos(anchor.x, anchor.y);
  tip.Show("有圖示", &anchor);
  Platform::AdvanceClockAndPump(clock, 500);
  ASSERT_TRUE(tip.IsWindowVisible());
  const Platform::Recording recording = Repainted();
  const auto* text = recording.FindText("有圖示");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position.x, 17 + 32);
  EXPECT_EQ(text->position.y, 10);
  tip.SetIcon(nullptr);
  EXPECT_EQ(tip.GetIconWidth(), 0);
}

}  // namespace
