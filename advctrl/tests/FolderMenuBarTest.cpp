#include <gtest/gtest.h>

#include <vector>

#include "CVeskMenuCtrlBar.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class FolderCloseListener : public CWnd {
 public:
  int closes = 0;
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }

 protected:
  LRESULT OnBarClose(WPARAM, LPARAM) {
    ++closes;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FolderCloseListener, CWnd)
  ON_MESSAGE(WM_VESK_MENU_BAR_CLOSE, OnBarClose)
END_MESSAGE_MAP()

// Finds a drawn text by where it lies.
struct RecordedTextFinder {
  const Platform::Recording& rec;
  const Platform::RecordedText* Above(const char* text, int bottom) const {
    for (const auto& t : rec.texts)
      if (t.text == text && t.position.y < bottom) return &t;
    return nullptr;
  }
  const Platform::RecordedText* Within(const char* text, const CRect& r) const {
    for (const auto& t : rec.texts)
      if (t.text == text && r.PtInRect(CPoint(t.position.x, t.position.y))) return &t;
    return nullptr;
  }
};

class FolderMenuBarTest : public ::testing::Test {
 protected:
  void MakeFrame(int height) {
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "folders", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, height)));
    ASSERT_TRUE(bar.Create(&frame, 0xE905));
    const char* names[] = {"報價", "下單", "帳務"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bar.CreateFolderRes(names[i], static_cast<DWORD>(i * 10)), static_cast<UINT>(i));
      ASSERT_TRUE(windows[i].CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 0, 0), &bar, 100 + i));
      bar.CreateCtrlItem(static_cast<UINT>(i), windows[i].GetSafeHwnd());
    }
    frame.RecalcLayout();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
  }
  void Click(CPoint client) {
    bar.ClientToScreen(&client);
    Platform::SendMouseInput(WM_LBUTTONDOWN, client);
    Platform::SendMouseInput(WM_LBUTTONUP, client);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
  }
  CFrameWnd frame;
  CVeskMenuCtrlBar bar;
  CWnd windows[3];
};

TEST_F(FolderMenuBarTest, ButtonsStackFromTheBottomAndSwitchFolders) {
  MakeFrame(400);
  CRect client;
  bar.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200);
  EXPECT_EQ(bar.GetCaption(), "報價");
  const CRect b0 = bar.GetFolder(0)->buttonRect, b2 = bar.GetFolder(2)->buttonRect;
  ASSERT_FALSE(b0.IsRectEmpty());
  EXPECT_EQ(b2.bottom, client.bottom - 1);
  EXPECT_EQ(b2.Height(), 24);
  EXPECT_LT(b0.top, bar.GetFolder(1)->buttonRect.top);
  EXPECT_TRUE(windows[0].IsWindowVisible());
  Click(bar.GetFolder(2)->buttonRect.CenterPoint());
  EXPECT_EQ(bar.GetCurFolder(), 2);
  EXPECT_EQ(bar.GetCaption(), "帳務");
  EXPECT_FALSE(windows[0].IsWindowVisible());
  EXPECT_TRUE(windows[2].IsWindowVisible());
  CRect shown;
  windows[2].GetWindowRect(&shown);
  bar.ScreenToClient(&shown);
  EXPECT_GT(shown.top, 30) << "below the caption";
  EXPECT_LT(shown.bottom, b0.top) << "above the buttons";
  Click(b0.CenterPoint());
  EXPECT_EQ(bar.GetCurFolder(), 0);
  EXPECT_FALSE(windows[2].IsWindowVisible());
  EXPECT_TRUE(windows[0].IsWindowVisible());
}

TEST_F(FolderMenuBarTest, ShortBarShowsOnlyTheLowerButtons) {
  MakeFrame(90);
  EXPECT_FALSE(bar.GetFolder(2)->buttonRect.IsRectEmpty());
  EXPECT_FALSE(bar.GetFolder(1)->buttonRect.IsRectEmpty()) << "room for a second button above the first";
  EXPECT_TRUE(bar.GetFolder(0)->buttonRect.IsRectEmpty());
}

TEST_F(FolderMenuBarTest, EveryButtonThatFitsIsShown) {
  // Below the 30-pixel caption a 110-pixel bar has 78 pixels: three 24-pixel buttons 25 apart.
  MakeFrame(110);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bar.GetFolder(i)->buttonRect.IsRectEmpty()) << i;
  EXPECT_GE(bar.GetFolder(0)->buttonRect.top, 31);
}

TEST_F(FolderMenuBarTest, DraggedNarrowerThanFourStaysFourAndRestartsDrags) {
  MakeFrame(400);
  CRect client;
  bar.GetClientRect(&client);
  CPoint grip(client.right - 2, 200), away(-300, 200);
  bar.ClientToScreen(&grip);
  bar.ClientToScreen(&away);
  Platform::SendMouseInput(WM_LBUTTONDOWN, grip);
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_MOUSEMOVE, away);
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONUP, away);
  Platform::PumpUntilIdle();
  EXPECT_EQ(bar.GetBarWidth(), 4);
  bar.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 4);
  CPoint anywhere(1, 100);
  bar.ClientToScreen(&anywhere);
  Platform::SendMouseInput(WM_LBUTTONDOWN, anywhere);
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetCapture(), bar.GetSafeHwnd()) << "a press on a collapsed bar starts a drag";
  CPoint wider = anywhere + CPoint(150, 0);
  Platform::SendMouseInput(WM_MOUSEMOVE, wider);
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONUP, wider);
  Platform::PumpUntilIdle();
  EXPECT_GT(bar.GetBarWidth(), 100);
}

TEST_F(FolderMenuBarTest, CaptionAndButtonsAreDrawnInTheirColours) {
  MakeFrame(400);
  Platform::ResetRecording(bar.GetSafeHwnd());
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(bar.GetSafeHwnd());
  // The caption (the current folder's name) sits in the band 3 to 26 pixels below the top.
  const RecordedTextFinder find{rec};
  const auto* caption = find.Above("報價", 30);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->color, GetSysColor(COLOR_WINDOW));
  struct Case {
    int folder;
    COLORREF text;
  } cases[] = {{0, GetSysColor(COLOR_CAPTIONTEXT)}, {1, GetSysColor(COLOR_INACTIVECAPTIONTEXT)},
               {2, GetSysColor(COLOR_INACTIVECAPTIONTEXT)}};
  const char* names[] = {"報價", "下單", "帳務"};
  for (const auto& c : cases) {
    const CRect button = bar.GetFolder(c.folder)->buttonRect;
    const auto* t = find.Within(names[c.folder], button);
    ASSERT_NE(t, nullptr) << c.folder;
    EXPECT_EQ(t->color, c.text) << c.folder;
  }
  // The close button: 30 pixels at the right of the caption text, as high as the band.
  CRect client, close;
  bar.GetClientRect(&client);
  bar.GetCloseButton().GetWindowRect(&close);
  bar.ScreenToClient(&close);
  EXPECT_EQ(close, CRect(client.right - 1 - 34, 4, client.right - 1 - 34 + 30, 27));
}

TEST_F(FolderMenuBarTest, CloseButtonTellsTheNotifyWindow) {
  MakeFrame(400);
  CRect r;
  bar.GetCloseButton().GetWindowRect(&r);
  ASSERT_GT(r.Width(), 0);
  Platform::SendMouseInput(WM_LBUTTONDOWN, r.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, r.CenterPoint());
  Platform::PumpUntilIdle();  // no notify window: nothing happens
  FolderCloseListener listener;
  ASSERT_TRUE(listener.Make());
  bar.SetMenuListNotifyWnd(listener.GetSafeHwnd());
  Platform::SendMouseInput(WM_LBUTTONDOWN, r.CenterPoint());
  Platform::SendMouseInput(WM_LBUTTONUP, r.CenterPoint());
  Platform::PumpUntilIdle();
  EXPECT_EQ(listener.closes, 1);
}

}  // namespace
