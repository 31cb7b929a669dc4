// The painted button: its mouse states and notices, the picture it chooses by state, and the
// pictures decoded once per file.
#include <gtest/gtest.h>

#include "CKorvixDrawButton.h"
#include "KorvixPictureCache.h"
#include "ProductTestSupport.h"
#include "platform/Clock.h"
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

}  // namespace
