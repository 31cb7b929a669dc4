// The painted button: its mouse states and notices, the picture it chooses by state, and the
// pictures decoded once per file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CKorvixDrawButton.h"
#include "CVeskPalette.h"
#include "KorvixPictureCache.h"
#include "ProductTestSupport.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

class DrawButtonTest : public ProductFolderTest {
 protected:
  void SetUp() override {
    ProductFolderTest::SetUp();
    KorvixPictureCache::Clear();
    ASSERT_TRUE(owner.Make());
  }
  void TearDown() override {
    owner.DestroyWindow();
    ProductFolderTest::TearDown();
  }
  // A button placed at (10, 10, 90, 40) of the owner; the mouse goes through the display's path.
  void Place(CKorvixDrawButton& button, UINT id = 7) {
    ASSERT_TRUE(button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &owner, id));
    button.MoveBtnPos(CRect(10, 10, 90, 40));
    owner.buttons.push_back(&button);
  }
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(owner.m_hWnd, &p);
    return p;
  }
  ButtonOwnerWnd owner;
};

TEST_F(DrawButtonTest, PictureFollowsTheNameRulesAndTheState) {
  struct Case {
    const char* name;
    int count;
    int mode;  // 0 follows the selection, 1 the mouse
    bool selected;
    CKorvixDrawButton::ButtonStatus status;
    bool disabled;
    const char* file;
  } cases[] = {
      {"Order_1x", 2, 1, false, CKorvixDrawButton::eStatusHover, false, "Order_2.png"},
      {"Order_1x", 2, 1, false, CKorvixDrawButton::eStatusNormal, false, "Order_1x.png"},
      {"Buy", 2, 1, false, CKorvixDrawButton::eStatusPressed, false, "BuyClick.png"},
      {"Buy", 1, 1, false, CKorvixDrawButton::eStatusPressed, false, "Buy.png"},
      {"Buy", 2, 0, true, CKorvixDrawButton::eStatusNormal, false, "BuyClick.png"},
      {"Buy", 2, 0, false, CKorvixDrawButton::eStatusHover, false, "Buy.png"},
      {"Sell", 1, 1, false, CKorvixDrawButton::eStatusNormal, true, "SellDisable.png"},
      {"Buy", 1, 1, false, CKorvixDrawButton::eStatusNormal, true, "Buy.png"},  // no BuyDisable.png
  };
  WritePicture(ImagePath("SellDisable.png"), 4, 4, RGB(1, 2, 3));
  for (const auto& c : cases) {
    CKorvixDrawButton button;
    button.SetPngBtnFileName(c.name);
    button.SetPngAnimationNum(c.count);
    button.SetPngChangePicMode(static_cast<CKorvixDrawButton::EBTN_PngChangePic>(c.mode));
    button.SetIsChoiced(c.selected);
    button.SetMouseStatus(c.status);
    button.SetDisable(c.disabled);
    CString path = button.GetCurrentPngPath();
    path.Replace("\\", "/");
    EXPECT_EQ(std::string(path.GetString()), ImagePath(c.file)) << c.name << " " << c.status;
  }
}

TEST_F(DrawButtonTest, StyleTwoSwitchesPictureModeOnForGood) {
  CKorvixDrawButton button;
  button.SetBTNStyle(CKorvixDrawButton::eStylePicture);
  button.SetBTNStyle(CKorvixDrawButton::eStyleText);
  EXPECT_TRUE(button.GetIsPictureMode());
  EXPECT_EQ(button.GetBTNShapeType(), CKorvixDrawButton::eShapeTransparent);
}

TEST_F(DrawButtonTest, ClickIsReportedOnPressWithIdAndGroupAndStateRedraws) {
  CKorvixDrawButton button;
  Place(button, 7);
  button.SetGroupIndex(3);
  Platform::SendMouseInput(WM_MOUSEMOVE, Screen(20, 20));
  Platform::SendMouseInput(WM_LBUTTONDOWN, Screen(20, 20));
  Platform::PumpUntilIdle();
  ASSERT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 1);
  for (const auto& n : owner.notices) {
    if (n.message == WM_KORVIX_BTN_CLICK) {
      EXPECT_TRUE(n.wParam == 7 && n.lParam == 3);
    }
  }
  EXPECT_EQ(button.GetMouseStatus(), CKorvixDrawButton::eStatusPressed);
  // hover (wParam 1) and press (wParam 0) each asked for a redraw of the button's rectangle
  std::vector<WPARAM> redraws;
  for (const auto& n : owner.notices)
    if (n.message == WM_KORVIX_BTN_REDRAW) {
      redraws.push_back(n.wParam);
      EXPECT_EQ(CRect(*reinterpret_cast<const RECT*>(n.lParam)), CRect(10, 10, 90, 40));
    }
  EXPECT_EQ(redraws, (std::vector<WPARAM>{1, 0}));
  Platform::SendMouseInput(WM_LBUTTONUP, Screen(20, 20));
  Platform::PumpUntilIdle();
  EXPECT_EQ(button.GetMouseStatus(), CKorvixDrawButton::eStatusNormal);
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 1) << "a release reports nothing";
}

TEST_F(DrawButtonTest, DisabledButtonIgnoresPressButReportsDoubleClickAndHover) {
  CKorvixDrawButton button;
  Place(button, 9);
  button.SetDisable(TRUE);
  Platform::SendMouseInput(WM_MOUSEMOVE, Screen(30, 20));
  Platform::SendMouseInput(WM_LBUTTONDOWN, Screen(30, 20));
  Platform::PumpUntilIdle();
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(button.GetMouseStatus(), CKorvixDrawButton::eStatusHover);
  button.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_DBLCLK), 1);
}

TEST_F(DrawButtonTest, AutoRepeatClicksEveryHalfSecondUntilRelease) {
  Platform::VirtualClock clock{1'700'000'000'000};
  CKorvixDrawButton button;
  Place(button, 4);
  button.SetSimulateMousePress(TRUE);
  Platform::SendMouseInput(WM_LBUTTONDOWN, Screen(20, 20));
  Platform::PumpUntilIdle();
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 1);
  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 1);
  Platform::AdvanceClockAndPump(clock, 1001);
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 4);
  Platform::SendMouseInput(WM_LBUTTONUP, Screen(20, 20));
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 2000);
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_CLICK), 4);
}

TEST_F(DrawButtonTest, WithoutAnIdTheWindowsDialogIdIsReported) {
  CKorvixDrawButton button;
  ASSERT_TRUE(button.CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &owner, 55));
  EXPECT_EQ(button.GetDrawBtnDlgCtrlID(), 55u);
}

TEST_F(DrawButtonTest, UnplacedButtonPaintsNothingAndAsksForNoRedraw) {
  CKorvixDrawButton button;
  ASSERT_TRUE(button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &owner, 3));
  button.SetTextString("買進");
  owner.buttons.push_back(&button);
  button.ReDrawBtn(0);
  EXPECT_EQ(owner.Count(WM_KORVIX_BTN_REDRAW), 0);
  Platform::ResetRecording(owner.m_hWnd);
  owner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::GetRecording(owner.m_hWnd).FindText("買進"), nullptr);
}

TEST_F(DrawButtonTest, CaptionColourFollowsStateAndDisabling) {
  CKorvixDrawButton button;
  Place(button);
  button.SetTextString("確定");
  button.SetTextColor(RGB(1, 1, 1));
  button.SetTextHoverColor(RGB(2, 2, 2));
  button.SetDisableTextColor(RGB(3, 3, 3));
  auto shown = [&]() {
    Platform::ResetRecording(owner.m_hWnd);
    owner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    const Platform::Recording drawn = Platform::GetRecording(owner.m_hWnd);
    const auto* text = drawn.FindText("確定");
    return text ? text->color : CLR_INVALID;
  };
  EXPECT_EQ(shown(), RGB(1, 1, 1));
  button.SetMouseStatus(CKorvixDrawButton::eStatusHover);
  EXPECT_EQ(shown(), RGB(2, 2, 2));
  button.SetDisable(TRUE);
  EXPECT_EQ(shown(), RGB(3, 3, 3));
}

TEST_F(DrawButtonTest, PictureIsDecodedOnceAndBlendedCentred) {
  WritePicture(ImagePath("Pic.png"), 20, 10, RGB(250, 0, 0));
  CKorvixDrawButton button;
  Place(button);
  button.SetBTNStyle(CKorvixDrawButton::eStylePicture);
  button.SetPngBtnFileName("Pic");
  const int before = KorvixPictureCache::DecodeCount();
  for (int i = 0; i < 3; ++i) {
    owner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(KorvixPictureCache::DecodeCount(), before + 1);
  CClientDC dc(&owner);
  // the 80 x 30 button centres the 20 x 10 picture at (40, 20)
  EXPECT_EQ(dc.GetPixel(40, 20), RGB(250, 0, 0));
  EXPECT_EQ(dc.GetPixel(59, 29), RGB(250, 0, 0));
  EXPECT_NE(dc.GetPixel(39, 20), RGB(250, 0, 0));
  EXPECT_NE(dc.GetPixel(60, 20), RGB(250, 0, 0));
}


// What each look paints, as the owner's picture shows it: the shape by state, the check box, the
// tube's own colours, the underline under the caption and the edge of a hovered bare button.
TEST_F(DrawButtonTest, ShapesCheckBoxUnderlineAndEdgeAsPainted) {
  const COLORREF dark = RGB(0, 63, 94), light = RGB(0, 128, 192), ownerBk = RGB(10, 20, 30);
  const auto near = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 12;
  };
  CKorvixDrawButton button;
  Place(button);
  button.SetTextString("確定");
  Platform::Recording drawn;
  const auto pixel = [&](int x, int y) {
    Platform::ResetRecording(owner.m_hWnd);
    owner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    drawn = Platform::GetRecording(owner.m_hWnd);
    CClientDC dc(&owner);
    return dc.GetPixel(x, y);
  };
  // a rounded rectangle lights up while hovered or pressed, not while disabled
  button.SetBTNShapeType(CKorvixDrawButton::eShapeRoundRect);
  EXPECT_EQ(pixel(14, 14), dark);
  button.SetMouseStatus(CKorvixDrawButton::eStatusHover);
  EXPECT_EQ(pixel(14, 14), light);
  button.SetMouseStatus(CKorvixDrawButton::eStatusPressed);
  EXPECT_EQ(pixel(14, 14), light);
  button.SetDisable(TRUE);
  EXPECT_EQ(pixel(14, 14), dark);
  button.SetDisable(FALSE);
  button.SetMouseStatus(CKorvixDrawButton::eStatusNormal);
  // the vertical gradient leaves its top row to the owner and runs light to dark
  button.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  EXPECT_EQ(pixel(50, 10), ownerBk);
  EXPECT_TRUE(near(pixel(50, 11), light));
  EXPECT_TRUE(near(pixel(50, 39), dark));
  // a chosen tube: yellow caption over dark red to black, hovered or not
  button.SetBTNShapeType(CKorvixDrawButton::eShapeTube);
  button.SetIsChoiced(TRUE);
  for (auto state : {CKorvixDrawButton::eStatusNormal, CKorvixDrawButton::eStatusHover}) {
    button.SetMouseStatus(state);
    EXPECT_TRUE(near(pixel(50, 10), RGB(150, 0, 0))) << state;
    EXPECT_TRUE(near(pixel(50, 39), RGB(0, 0, 0))) << state;
    EXPECT_EQ(pixel(10, 25), ownerBk) << "the tube starts two pixels in";
    ASSERT_NE(drawn.FindText("確定"), nullptr);
    EXPECT_EQ(drawn.FindText("確定")->color, RGB(200, 200, 0)) << state;
  }
  button.SetIsChoiced(FALSE);
  button.SetMouseStatus(CKorvixDrawButton::eStatusNormal);
  // the underline spans the caption's width on the bottom row, in the caption colour
  button.SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
  button.SetTextColor(RGB(1, 2, 3));
  button.SetIsDrawUnderLine(TRUE);
  EXPECT_EQ(pixel(50, 39), RGB(1, 2, 3));
  ASSERT_NE(drawn.FindText("確定"), nullptr);
  const RECT caption = drawn.FindText("確定")->bounds;
  EXPECT_EQ(pixel(caption.left - 2, 39), ownerBk) << "no wider than the caption";
  EXPECT_EQ(pixel(50, 38), ownerBk) << "one pixel thick";
  button.SetIsDrawUnderLine(FALSE);
  // a bare button with edge mode 2 shows its edge only while hovered
  button.SetEdgeMode(CKorvixDrawButton::eEdgeHoverTransparent);
  button.SetEdgeColor(RGB(7, 8, 9));
  EXPECT_EQ(pixel(10, 25), ownerBk);
  button.SetMouseStatus(CKorvixDrawButton::eStatusHover);
  EXPECT_EQ(pixel(10, 25), RGB(7, 8, 9));
  EXPECT_EQ(pixel(9, 25), RGB(7, 8, 9)) << "a two-pixel pen on the edge line";
  button.SetMouseStatus(CKorvixDrawButton::eStatusNormal);
  // a check box: an outline in the shape colour, light red while hovered, a mark only when chosen
  button.SetBTNStyle(CKorvixDrawButton::eStyleCheckBox);
  button.SetBkShapeColor(RGB(4, 5, 6));
  EXPECT_EQ(pixel(10, 25), RGB(4, 5, 6));
  EXPECT_EQ(pixel(50, 37), ownerBk) << "no mark unchosen";
  EXPECT_TRUE(drawn.TextsContaining("確定").empty()) << "a check box has no caption";
  button.SetIsChoiced(TRUE);
  EXPECT_EQ(pixel(50, 37), RGB(1, 2, 3)) << "the mark's foot in the caption colour";
  button.SetMouseStatus(CKorvixDrawButton::eStatusHover);
  EXPECT_EQ(pixel(10, 25), CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(320));
}

// Over an enabled button the pointer is the hand, over a disabled one the window's own arrow;
// the tip text set on a button is what its tool tip shows.
TEST_F(DrawButtonTest, HandCursorWhileEnabledAndTheTipTextSet) {
  CKorvixDrawButton button;
  Place(button);
  const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
  ::SetCursor(nullptr);
  EXPECT_TRUE(button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(button.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(::GetCursor(), hand);
  button.SetDisable(TRUE);
  ::SetCursor(nullptr);
  button.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(button.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(::GetCursor(), hand);
  EXPECT_EQ(TipTextOf(owner.m_hWnd, button.m_hWnd), "") << "no text until one is set";
  button.SetToolTipString("買進");
  EXPECT_EQ(TipTextOf(owner.m_hWnd, button.m_hWnd), "買進");
}

}  // namespace
