// The fading message, the frame status bar and the image button.
#include <gtest/gtest.h>

#include <vector>

#include "CKorvixFadeMessageDlg.h"
#include "CKorvixFrameStatusBar.h"
#include "CKorvixImageButton.h"
#include "CVeskPalette.h"
#include "ProductTestSupport.h"
#include "StatusBarProbes.h"
#include "platform/Clock.h"
#include "platform/FrameWnd.h"
#include "platform/Layered.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/WinApp.h"

namespace {

// ---- fading message ----------------------------------------------------------------------------

class FadeMainWnd : public CWnd {
 public:
  std::vector<UINT> forwardedKeys;

 protected:
  LRESULT OnToActiveView(WPARAM wParam, LPARAM) {
    forwardedKeys.push_back(reinterpret_cast<const MSG*>(wParam)->message);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FadeMainWnd, CWnd)
  ON_MESSAGE(WM_KORVIX_TO_ACTIVE_VIEW, OnToActiveView)
END_MESSAGE_MAP()

class FadeMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTopWindow(main, "main", CRect(100, 50, 900, 650)));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  static std::vector<HWND> Faders() {
    std::vector<HWND> layered;
    for (HWND h : Platform::FindWindows("Static", nullptr))
      if (::GetWindowLong(h, GWL_EXSTYLE) & WS_EX_LAYERED) layered.push_back(h);
    return layered;
  }
  Platform::VirtualClock clock{1'700'000'000'000};
  CWinApp app{"KorvixAdvCtrlFadeTest"};
  FadeMainWnd main;
};

TEST_F(FadeMessageTest, ShowsCentredThenFadesInFiftyOneStepsOfNineteenMilliseconds) {
  auto* strip = new CKorvixFadeMessageDlg(&main, CRect(0, 0, 400, 100), "帳號長度錯誤", 500);
  ASSERT_TRUE(::IsWindow(strip->m_hWnd));
  EXPECT_TRUE(strip->IsWindowVisible());
  CRect shown;
  strip->GetWindowRect(&shown);
  CPoint origin(0, 0);
  main.ClientToScreen(&origin);
  EXPECT_EQ(shown.left, origin.x + (400 - shown.Width()) / 2);
  EXPECT_EQ(shown.top, origin.y + (100 - shown.Height()) / 2);
  char text[64] = {0};
  ::GetDlgItemText(strip->m_hWnd, 1000, text, sizeof text);
  EXPECT_STREQ(text, "帳號長度錯誤");

  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_TRUE(::IsWindow(strip->m_hWnd));
  EXPECT_TRUE(Faders().empty());
  Platform::AdvanceClockAndPump(clock, 1);
  EXPECT_FALSE(::IsWindow(strip->m_hWnd)) << "the dialog's window closes, the object stays";
  auto faders = Faders();
  ASSERT_EQ(faders.size(), 1u);
  HWND fader = faders[0];
  CRect faded;
  ::GetWindowRect(fader, &faded);
  EXPECT_EQ(faded, shown);
  BYTE alpha = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(fader, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 255);
  Platform::AdvanceClockAndPump(clock, 19 * 10);
  ASSERT_TRUE(::GetLayeredWindowAttributes(fader, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 255 - 50);
  Platform::AdvanceClockAndPump(clock, 19 * 41);
  ASSERT_TRUE(::GetLayeredWindowAttributes(fader, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 0) << "51 steps of 5";
  EXPECT_TRUE(::IsWindow(fader));
  Platform::AdvanceClockAndPump(clock, 19);
  EXPECT_FALSE(::IsWindow(fader)) << "the next tick ends the fader";
  delete strip;
}

TEST_F(FadeMessageTest, ChangedTextRestartsTheTimeAndDeletingEndsWithoutFading) {
  auto* strip = new CKorvixFadeMessageDlg(&main, CRect(0, 0, 10, 10), "第一", 500);
  CRect before;
  strip->GetWindowRect(&before);
  Platform::AdvanceClockAndPump(clock, 400);
  strip->ChangeShowText("第二", 500);
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_TRUE(::IsWindow(strip->m_hWnd)) << "the display time started again";
  CRect after;
  strip->GetWindowRect(&after);
  EXPECT_EQ(after, before) << "a strip wider than its rectangle stays centred on it";
  char text[64] = {0};
  ::GetDlgItemText(strip->m_hWnd, 1000, text, sizeof text);
  EXPECT_STREQ(text, "第二");
  delete strip;
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Faders().empty());
}

// As the user meets it: white text on the dark blue strip, and colours set later show at its
// next paint.
TEST_F(FadeMessageTest, TheStripShowsItsTextInItsColours) {
  auto* strip = new CKorvixFadeMessageDlg(&main, CRect(0, 0, 400, 100), "帳號長度錯誤", 500);
  HWND text = ::GetDlgItem(strip->m_hWnd, 1000);
  ASSERT_NE(text, nullptr);
  const auto look = [&](COLORREF& textColour, COLORREF& background) {
    ASSERT_TRUE(Platform::PumpUntil([&] { return Platform::GetRecording(text).FindText("帳號長度錯誤") != nullptr; },
                                    10000));
    textColour = Platform::GetRecording(text).FindText("帳號長度錯誤")->color;
    CRect client;
    ::GetClientRect(text, &client);
    CClientDC dc(CWnd::FromHandle(text));
    background = dc.GetPixel(client.left + 4, client.Height() / 2);
  };
  COLORREF shownText = 0, shownBackground = 0;
  look(shownText, shownBackground);
  EXPECT_EQ(shownText, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(298));
  EXPECT_EQ(shownBackground, RGB(0, 54, 108));
  strip->SetDlgColor(RGB(90, 0, 0), RGB(1, 2, 3));
  Platform::ResetRecording(text);
  ::InvalidateRect(text, nullptr, TRUE);
  look(shownText, shownBackground);
  EXPECT_EQ(shownText, RGB(1, 2, 3));
  EXPECT_EQ(shownBackground, RGB(90, 0, 0));
  delete strip;
}

// The fading picture never keeps the keyboard: focus given to it goes back where it was.
TEST_F(FadeMessageTest, TheFaderHandsTheFocusBack) {
  auto* strip = new CKorvixFadeMessageDlg(&main, CRect(0, 0, 400, 100), "訊息", 0);
  Platform::AdvanceClockAndPump(clock, 20);
  auto faders = Faders();
  ASSERT_EQ(faders.size(), 1u);
  main.SetFocus();
  ASSERT_EQ(::GetFocus(), main.m_hWnd);
  ::SetFocus(faders[0]);
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), main.m_hWnd);
  delete strip;
  Platform::AdvanceClockAndPump(clock, 19 * 52);
  EXPECT_TRUE(Faders().empty());
}

TEST_F(FadeMessageTest, KeysGoOnToTheMainWindowButNotKeyUps) {
  auto* strip = new CKorvixFadeMessageDlg(&main, CRect(0, 0, 400, 100), "訊息", 500);
  for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN}) {
    MSG msg{strip->m_hWnd, message, 'A', 0, 0, {}};
    const BOOL taken = strip->PreTranslateMessage(&msg);
    if (message != WM_KEYUP) {
      EXPECT_FALSE(taken) << "normal dispatch goes on";
    }
  }
  EXPECT_EQ(main.forwardedKeys, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN}));
  delete strip;
}

// ---- frame status bar --------------------------------------------------------------------------

class FrameStatusBarTest : public ::testing::Test {
 protected:
  void MakeFrame(bool withView) {
    frame.m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(StatusProbeView);
    ASSERT_TRUE(frame.Create(nullptr, "status", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, nullptr, 0,
                             withView ? &context : nullptr));
    frame.InitialUpdateFrame(nullptr, TRUE);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.Create("", &frame, 0xE901, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  void Finish() {
    frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    frame.RecalcLayout();
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (::IsWindow(frame.m_hWnd)) frame.DestroyWindow();
  }
  CWinApp app{"KorvixAdvCtrlStatusTest"};
  StatusProbeFrame frame;
  CKorvixFrameStatusBar bar;
};

TEST_F(FrameStatusBarTest, RightClickGoesToTheViewAndEnterToTheMainWindow) {
  MakeFrame(true);
  bar.SetPane(2, nullptr);
  ASSERT_NE(bar.AddControl(0, RUNTIME_CLASS(StatusPaneProbe), 100, 0, FALSE), nullptr);
  ASSERT_NE(bar.AddControl(1, RUNTIME_CLASS(StatusPaneProbe), -1, 0, TRUE), nullptr);
  Finish();
  app.m_pMainWnd = &frame;
  auto* view = dynamic_cast<StatusProbeView*>(frame.GetActiveView());
  ASSERT_NE(view, nullptr);
  MSG right{bar.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 4), 0, {}};
  EXPECT_TRUE(bar.PreTranslateMessage(&right));
  EXPECT_EQ(view->rightClicks, (std::vector<LPARAM>{MAKELPARAM(7, 4)}));
  MSG enter{bar.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(bar.PreTranslateMessage(&enter));
  EXPECT_EQ(frame.enters, (std::vector<WPARAM>{VK_RETURN}));
  app.m_pMainWnd = nullptr;
  EXPECT_TRUE(bar.PreTranslateMessage(&enter)) << "swallowed without a main window too";
  EXPECT_EQ(frame.enters.size(), 1u);
}

TEST_F(FrameStatusBarTest, FontReachesEveryPaneControlAndBackgroundIsItsOwn) {
  MakeFrame(false);
  EXPECT_EQ(bar.SendMessage(WM_VESK_SET_SYS_FONT, 0, TRUE), 1) << "no panes";
  bar.SetPane(3, nullptr);
  ASSERT_NE(bar.AddControl(0, RUNTIME_CLASS(StatusPaneProbe), 100, 0, FALSE), nullptr);
  ASSERT_NE(bar.AddControl(2, RUNTIME_CLASS(StatusPaneProbe), 60, 0, FALSE), nullptr);
  Finish();
  MSG right{bar.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, 0, 0, {}};
  EXPECT_TRUE(bar.PreTranslateMessage(&right)) << "swallowed without an active view";
  CFont font;
  font.CreatePointFont(90, "Sans");
  const auto handle = reinterpret_cast<WPARAM>(font.GetSafeHandle());
  EXPECT_EQ(bar.SendMessage(WM_VESK_SET_SYS_FONT, handle, TRUE), 1);
  for (int pane : {0, 2}) {
    auto* probe = static_cast<StatusPaneProbe*>(bar.GetWndCtrl(pane));
    ASSERT_FALSE(probe->fonts.empty());
    EXPECT_EQ(probe->fonts.back(), handle);
  }
  EXPECT_EQ(bar.GetStatusBarBkColor(), ::GetSysColor(COLOR_BTNFACE));
  Platform::PumpUntilIdle();
  bar.SetStatusBarBkColor(RGB(10, 20, 30));
  EXPECT_FALSE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE)) << "the new colour waits for the next erase";
  CRect client;
  bar.GetClientRect(&client);
  ASSERT_FALSE(client.IsRectEmpty());
  CClientDC screen(&bar);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  EXPECT_TRUE(bar.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0));
  EXPECT_EQ(memory.GetPixel(client.right - 2, client.bottom - 1), RGB(10, 20, 30));
  EXPECT_EQ(memory.GetPixel(0, 0), RGB(10, 20, 30));
  memory.SelectObject(old);
}

// ---- image button ------------------------------------------------------------------------------

class ImageButtonTest : public ProductFolderTest {
 protected:
  void SetUp() override {
    ProductFolderTest::SetUp();
    ASSERT_TRUE(owner.Make());
    WritePicture(PathIn("normal.bmp"), 50, 25, RGB(200, 0, 0));
    WritePicture(PathIn("active.bmp"), 50, 25, RGB(0, 0, 200));
    WritePicture(PathIn("other.bmp"), 50, 25, RGB(0, 200, 0));
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(10, 10, 60, 35), &owner, 12));
  }
  void TearDown() override {
    owner.DestroyWindow();
    ProductFolderTest::TearDown();
  }
  HBITMAP Shown() { return reinterpret_cast<HBITMAP>(button.SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
  COLORREF ShownColour() {
    BITMAP info{};
    HBITMAP bitmap = Shown();
    if (!bitmap || !::GetObject(bitmap, sizeof info, &info)) return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap);
    const COLORREF c = dc.GetPixel(5, 5);
    ::SelectObject(dc.GetSafeHdc(), old);
    return c;
  }
  ButtonOwnerWnd owner;
  CKorvixImageButton button;
};

TEST_F(ImageButtonTest, SwitchesPicturesAndFreesTheOneReplaced) {
  button.SetNormalImage(PathIn("normal.bmp"), 50, 25);
  EXPECT_EQ(ShownColour(), RGB(200, 0, 0)) << "the first normal picture shows at once";
  button.SetActiveImage(PathIn("active.bmp"), 50, 25);
  EXPECT_EQ(ShownColour(), RGB(200, 0, 0)) << "storing the active picture shows nothing yet";
  HBITMAP first = Shown();
  button.SetBtnActive();
  EXPECT_EQ(ShownColour(), RGB(0, 0, 200));
  BITMAP gone{};
  EXPECT_EQ(::GetObject(first, sizeof gone, &gone), 0) << "the replaced picture was deleted";
  button.SetNormalImage(PathIn("other.bmp"), 50, 25);
  EXPECT_EQ(ShownColour(), RGB(0, 0, 200)) << "a second normal picture waits for SetBtnNormal";
  button.SetBtnNormal();
  EXPECT_EQ(ShownColour(), RGB(0, 200, 0));
  CRect place;
  button.GetWindowRect(&place);
  owner.ScreenToClient(&place);
  EXPECT_EQ(place, CRect(10, 10, 60, 35));
}

TEST_F(ImageButtonTest, UnreadablePathShowsNothingAndDestroyFreesThePicture) {
  button.SetNormalImage(PathIn("normal.bmp"), 50, 25);
  HBITMAP first = Shown();
  button.SetActiveImage(PathIn("missing.bmp"), 50, 25);
  button.SetBtnActive();
  EXPECT_EQ(Shown(), nullptr);
  BITMAP gone{};
  EXPECT_EQ(::GetObject(first, sizeof gone, &gone), 0);
  button.SetBtnNormal();
  HBITMAP last = Shown();
  ASSERT_NE(last, nullptr);
  button.DestroyWindow();
  EXPECT_EQ(::GetObject(last, sizeof gone, &gone), 0);
}

TEST_F(ImageButtonTest, OrphanedControlChangesNothing) {
  CKorvixImageButton orphan;
  ASSERT_TRUE(orphan.CreateEx(0, "Static", "", WS_POPUP | SS_BITMAP, CRect(0, 0, 50, 25), nullptr, 0));
  orphan.SetActiveImage(PathIn("active.bmp"), 50, 25);
  orphan.SetBtnActive();
  EXPECT_EQ(orphan.SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  orphan.DestroyWindow();
}

}  // namespace
