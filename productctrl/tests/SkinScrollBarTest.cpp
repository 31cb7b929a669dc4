// The skinned scroll bar: its scroll state and the SBM_ protocol, the thumb geometry, the scroll
// messages that mouse, wheel and keys send to its owner, and the strips it paints from.
#include <gtest/gtest.h>

#include <vector>

#include "CKorvixSkinScrollBar.h"
#include "KorvixScrollGeometry.h"
#include "ProductTestSupport.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"

static_assert(sizeof(SCROLLINFO) == 28, "the scroll information record is 28 bytes");
static_assert(sizeof(SCROLLBARINFO) == 60, "the scroll bar information record is 60 bytes");

namespace {

class ScrollOwnerWnd : public CWnd {
 public:
  struct Scroll {
    UINT message;
    int code;
    int pos;
    HWND from;
  };
  std::vector<Scroll> scrolls;
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& s : scrolls) codes.push_back(s.code);
    return codes;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
      scrolls.push_back({message, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SkinScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTopWindow(owner, "owner", CRect(0, 0, 1200, 1200)));
  }
  void TearDown() override { owner.DestroyWindow(); }
  // A vertical bar 17 wide: arrows of 17, the track is `track` long.
  void MakeVertical(int track, DWORD extra = 0) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | extra, CRect(0, 0, 17, 34 + track), &owner, 5));
  }
  void SetState(int min, int max, UINT page, int pos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    bar.SetScrollInfo(&info, TRUE);
  }
  void Mouse(UINT message, int x, int y) { SendMouseInClient(bar.m_hWnd, message, POINT{x, y}); }
  ScrollOwnerWnd owner;
  CKorvixSkinScrollBar bar;
};

TEST(SkinScrollGeometry, NearestRoundsHalvesTowardZero) {
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 2}, {2.51, 3}, {-2.5, -2}, {-2.51, -3}, {0.49, 0}, {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(KorvixScrollGeometry::Nearest(c.in), c.out) << c.in;
}

TEST_F(SkinScrollBarTest, ThumbFollowsRangePageAndMinimum) {
  MakeVertical(183);
  const struct {
    int min, max;
    UINT page;
    int pos;
    int thumbTop, thumbBottom;  // client coordinates; 0, 0: no thumb
  } cases[] = {
      {0, 0, 1, 0, 17, 200},     // the range fits the page: the thumb fills the track
      {0, 0, 0, 0, 17, 25},      // page 0: the 8-pixel minimum thumb
      {0, 99, 0, 99, 190, 198},  // 181 px down, moved back by nearest(181 x 8 / 183) for the enlargement
      {0, 182, 61, 0, 17, 78},   // one pixel per unit
      {0, 182, 61, 122, 139, 200},
  };
  for (const auto& c : cases) {
    SetState(c.min, c.max, c.page, c.pos);
    const CRect thumb = bar.GetThumbRect();
    EXPECT_EQ(thumb.top, c.thumbTop) << c.max << "/" << c.page << "/" << c.pos;
    EXPECT_EQ(thumb.bottom, c.thumbBottom) << c.max << "/" << c.page << "/" << c.pos;
  }
}

TEST_F(SkinScrollBarTest, ShortTrackOrDisabledBarHasNoThumbAndPagesUpAnywhere) {
  MakeVertical(8);
  SetState(0, 100, 10, 50);
  EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
  EXPECT_EQ(bar.GetAreaRect(XSB_AREA_PAGEUP), CRect(0, 17, 17, 25));
  EXPECT_TRUE(bar.GetAreaRect(XSB_AREA_PAGEDOWN).IsRectEmpty());
  Mouse(WM_LBUTTONDOWN, 8, 23);
  Mouse(WM_LBUTTONUP, 8, 23);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{SB_PAGEUP, SB_ENDSCROLL}));
  EXPECT_EQ(owner.scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(owner.scrolls[0].from, bar.m_hWnd);
}

TEST_F(SkinScrollBarTest, ShortBarSplitsItsLengthBetweenTheArrows) {
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 17, 25), &owner, 5));
  SetState(0, 10, 1, 0);
  EXPECT_EQ(bar.GetAreaRect(XSB_AREA_LINEUP), CRect(0, 0, 17, 12));
  EXPECT_EQ(bar.GetAreaRect(XSB_AREA_LINEDOWN), CRect(0, 13, 17, 25));
  EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
}

TEST_F(SkinScrollBarTest, RangeMessagesNormaliseAndReportAMovedPosition) {
  MakeVertical(183);
  SetState(0, 100, 10, 80);
  EXPECT_EQ(bar.SendMessage(SBM_SETRANGE, 0, 200), 0) << "the position did not have to move";
  EXPECT_EQ(bar.SendMessage(SBM_SETRANGE, 0, 50), 80) << "clamping moved it: the old position";
  EXPECT_EQ(bar.GetScrollPos(), 41);
  bar.SendMessage(SBM_SETRANGE, 30, 10);
  int min = -1, max = -1;
  bar.GetScrollRange(&min, &max);
  EXPECT_EQ(min, 30);
  EXPECT_EQ(max, 30);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(bar.GetScrollInfo(&info));
  EXPECT_EQ(info.nPage, 1u) << "a page larger than the range is cut to it";
  EXPECT_EQ(bar.SendMessage(SBM_SETPOS, 99, 0), 30);
  EXPECT_EQ(bar.GetScrollPos(), 30);
}

TEST_F(SkinScrollBarTest, RecordsOfTheWrongSizeAreRefused) {
  MakeVertical(183);
  SetState(0, 100, 10, 20);
  SCROLLINFO info{sizeof(SCROLLINFO) - 4, SIF_ALL, 0, 5, 1, 3, 0};
  EXPECT_EQ(bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(bar.GetScrollPos(), 20);
  SCROLLBARINFO bad{};
  bad.cbSize = 56;
  EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&bad)), 0);
  EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, 0), 0);
  SCROLLBARINFO good{};
  good.cbSize = sizeof(SCROLLBARINFO);
  ASSERT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&good)), 1);
  EXPECT_EQ(good.dxyLineButton, 17);
  EXPECT_EQ(good.xyThumbTop, bar.GetThumbRect().top);
  EXPECT_EQ(good.xyThumbBottom, bar.GetThumbRect().bottom);
  EXPECT_EQ(good.rgstate[0], 0u);
}

TEST_F(SkinScrollBarTest, DisableNoScrollDisablesAndTheNextRangeEnables) {
  MakeVertical(183);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 5, 10, 0, 0};
  bar.SetScrollInfo(&info, TRUE);
  EXPECT_FALSE(bar.IsWindowEnabled());
  EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
  bar.SendMessage(SBM_SETRANGE, 0, 100);
  EXPECT_TRUE(bar.IsWindowEnabled());
}

TEST_F(SkinScrollBarTest, WheelSendsWholeNotchesOnVerticalBarsOnly) {
  MakeVertical(183);
  SetState(0, 100, 10, 50);
  const struct {
    short delta;
    std::vector<int> codes;
  } cases[] = {{240, {SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}},
               {119, {}},
               {-119, {}},
               {-360, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}},
               {250, {SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}}};
  for (const auto& c : cases) {
    owner.scrolls.clear();
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
    EXPECT_EQ(owner.Codes(), c.codes) << c.delta;
  }
  CKorvixSkinScrollBar horizontal;
  ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE, CRect(0, 300, 200, 317), &owner, 6));
  owner.scrolls.clear();
  EXPECT_EQ(horizontal.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0), 1);
  EXPECT_TRUE(owner.scrolls.empty());
}

TEST_F(SkinScrollBarTest, HeldArrowSendsALineAtOnceThenEveryHundredMilliseconds) {
  Platform::VirtualClock clock{1'700'000'000'000};
  MakeVertical(183);
  SetState(0, 100, 10, 50);
  Mouse(WM_LBUTTONDOWN, 8, 190 + 17);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{SB_LINEDOWN}));
  Platform::AdvanceClockAndPump(clock, 99);
  EXPECT_EQ(owner.scrolls.size(), 1u);
  Platform::AdvanceClockAndPump(clock, 201);
  EXPECT_EQ(owner.scrolls.size(), 4u);
  Mouse(WM_MOUSEMOVE, 300, 300);  // off the arrow: still repeating while held
  Platform::AdvanceClockAndPump(clock, 100);
  EXPECT_EQ(owner.scrolls.size(), 5u);
  Mouse(WM_LBUTTONUP, 300, 300);
  EXPECT_EQ(owner.Codes().back(), SB_ENDSCROLL);
  const size_t sent = owner.scrolls.size();
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(owner.scrolls.size(), sent);
}

TEST_F(SkinScrollBarTest, DraggedThumbKeepsTheFullTrackPositionBeyondSixteenBits) {
  MakeVertical(1000);
  SetState(0, 99999, 0, 0);  // one pixel per hundred units
  ASSERT_EQ(bar.GetThumbRect(), CRect(0, 17, 17, 25));
  Mouse(WM_LBUTTONDOWN, 8, 17);
  Mouse(WM_MOUSEMOVE, 8, 17 + 700);
  ASSERT_FALSE(owner.scrolls.empty());
  EXPECT_EQ(owner.scrolls.back().code, SB_THUMBTRACK);
  EXPECT_EQ(owner.scrolls.back().pos, 70000 & 0xFFFF);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(bar.GetScrollInfo(&info));
  EXPECT_EQ(info.nTrackPos, 70000);
  EXPECT_EQ(info.nPos, 0) << "the owner decides where it scrolls";
  Mouse(WM_MOUSEMOVE, 8, 5000);  // beyond the end: the highest position
  ASSERT_TRUE(bar.GetScrollInfo(&info));
  EXPECT_EQ(info.nTrackPos, 99999);
  owner.scrolls.clear();
  Mouse(WM_LBUTTONUP, 8, 5000);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(bar.GetThumbRect().top, 17) << "the thumb shows where the owner scrolled to";
}

TEST_F(SkinScrollBarTest, KeysSendTheirCodesAndKeyUpEndsTheBurst) {
  MakeVertical(183);
  SetState(0, 100, 10, 50);
  for (UINT key : {VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_DOWN}) bar.SendMessage(WM_KEYDOWN, key, 0);
  bar.SendMessage(WM_KEYDOWN, 'A', 0);
  bar.SendMessage(WM_KEYUP, VK_DOWN, 0);
  bar.SendMessage(WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM, SB_LINEUP, SB_LINEDOWN,
                                             SB_ENDSCROLL}));
  MSG left{bar.m_hWnd, WM_KEYDOWN, VK_LEFT, 0, 0, {}};
  MSG down{bar.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_FALSE(bar.SendMessage(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&left)) & DLGC_WANTMESSAGE);
  EXPECT_TRUE(bar.SendMessage(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&down)) & DLGC_WANTMESSAGE);
  EXPECT_TRUE(bar.SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
}

TEST_F(SkinScrollBarTest, MirroredBarReadsItsControlAtPaintWithoutRepaintingItself) {
  CWnd list;
  ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(20, 0, 220, 200),
                            &owner, 9));
  SCROLLINFO listInfo{sizeof(SCROLLINFO), SIF_ALL, 0, 182, 61, 61, 0};
  ::SetScrollInfo(list.m_hWnd, SB_VERT, &listInfo, FALSE);
  MakeVertical(183);
  bar.SetParentCtrl(&list);
  Platform::PumpUntilIdle();
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(bar.GetScrollPos(), 61);
  EXPECT_EQ(bar.GetThumbRect(), CRect(0, 78, 17, 139));
  CRect update;
  EXPECT_FALSE(bar.GetUpdateRect(&update)) << "applying the mirrored state asked for no new paint";
}

TEST_F(SkinScrollBarTest, ReplacesAnExistingScrollBarKeepingItsPlaceIdAndState) {
  CScrollBar old;
  ASSERT_TRUE(old.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(40, 10, 60, 210), &owner, 50));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 300, 30, 120, 0};
  old.SetScrollInfo(&info, TRUE);
  const HWND oldHandle = old.m_hWnd;
  EXPECT_FALSE(bar.CreateFromExisting(&owner, 51, FALSE)) << "no such control";
  ASSERT_TRUE(bar.CreateFromExisting(&owner, 50, TRUE));
  EXPECT_FALSE(::IsWindow(oldHandle));
  EXPECT_EQ(bar.GetDlgCtrlID(), 50);
  CRect placed;
  bar.GetWindowRect(&placed);
  owner.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(40, 10, 40 + ::GetSystemMetrics(SM_CXVSCROLL), 210));
  SCROLLINFO now{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(bar.GetScrollInfo(&now));
  EXPECT_EQ(now.nMax, 300);
  EXPECT_EQ(now.nPage, 30u);
  EXPECT_EQ(now.nPos, 120);
  old.Detach();
}

TEST_F(SkinScrollBarTest, PaintsFromTheStripsByState) {
  MakeVertical(183);
  SetState(0, 182, 61, 0);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CClientDC dc(&bar);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(67, 67, 67)) << "the normal arrow face";
  EXPECT_EQ(dc.GetPixel(8, 150), RGB(16, 16, 16)) << "the track";
  Mouse(WM_MOUSEMOVE, 8, 190 + 17);
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CClientDC after(&bar);
  EXPECT_EQ(after.GetPixel(1, 201), RGB(13, 19, 77)) << "the hot arrow face";
}

// The grip of raised ridges sits in the middle of a thumb of 16 pixels or more, and leaves it
// while the bar has the focus or the thumb is shorter.
TEST_F(SkinScrollBarTest, TheGripShowsOnALongThumbOfABarWithoutTheFocus) {
  MakeVertical(183, WS_TABSTOP);
  // a row of the picture across the thumb, `down` pixels below its top
  const auto row = [&](int down) {
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    CClientDC dc(&bar);
    std::vector<COLORREF> pixels;
    for (int x = 0; x < 17; ++x) pixels.push_back(dc.GetPixel(x, bar.GetThumbRect().top + down));
    return pixels;
  };
  // whether any row between the thumb's two 4-pixel caps differs from its plain fill
  const auto gripShown = [&] {
    const auto fill = row(4);
    for (int down = 5; down < bar.GetThumbRect().Height() - 4; ++down)
      if (row(down) != fill) return true;
    return false;
  };
  SetState(0, 182, 40, 0);
  ASSERT_GE(bar.GetThumbRect().Height(), 20);
  EXPECT_TRUE(gripShown()) << "the grip in the middle";
  bar.SetFocus();
  EXPECT_FALSE(gripShown()) << "a focused bar shows no grip";
  owner.SetFocus();
  EXPECT_TRUE(gripShown());
  SetState(0, 182, 14, 0);
  ASSERT_LT(bar.GetThumbRect().Height(), 16);
  ASSERT_GE(bar.GetThumbRect().Height(), 12);
  EXPECT_FALSE(gripShown()) << "too short for a grip";
}

// The scroll commands: each sends its code and ends the burst; 4100 scrolls to the menu point,
// which stays at the bar's origin, so to the minimum; 4101 does nothing.
TEST_F(SkinScrollBarTest, ScrollCommandsSendTheirCodesAndEndTheBurst) {
  MakeVertical(183);
  SetState(10, 100, 10, 50);
  const struct {
    UINT id;
    std::vector<int> codes;
  } cases[] = {
      {4096, {SB_LINEUP, SB_ENDSCROLL}},   {4097, {SB_LINEDOWN, SB_ENDSCROLL}},
      {4098, {SB_PAGEUP, SB_ENDSCROLL}},   {4099, {SB_PAGEDOWN, SB_ENDSCROLL}},
      {4102, {SB_TOP, SB_ENDSCROLL}},      {4103, {SB_BOTTOM, SB_ENDSCROLL}},
      {4101, {}},                          {4100, {SB_THUMBPOSITION, SB_ENDSCROLL}},
  };
  for (const auto& c : cases) {
    owner.scrolls.clear();
    bar.SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(owner.Codes(), c.codes) << c.id;
    for (const auto& scroll : owner.scrolls) EXPECT_EQ(scroll.from, bar.m_hWnd) << c.id;
  }
  ASSERT_EQ(owner.scrolls.size(), 2u);
  EXPECT_EQ(owner.scrolls[0].pos, 10) << "the minimum";
}

// The rest of the control protocol: the range read back, the arrows switch that enables or
// disables the whole bar, the bar information's states while a part is pressed and when the
// thumb is gone; a cancelled press ends like a release.
TEST_F(SkinScrollBarTest, RangeArrowsSwitchBarInformationAndACancelledPress) {
  MakeVertical(183);
  SetState(5, 100, 10, 20);
  int low = -1, high = -1;
  EXPECT_EQ(bar.SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high)), 0);
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(bar.SendMessage(SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0), 1);
  EXPECT_FALSE(bar.IsWindowEnabled());
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  for (DWORD state : info.rgstate) EXPECT_TRUE(state & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(info.rgstate[3] & STATE_SYSTEM_INVISIBLE) << "a disabled bar has no thumb";
  EXPECT_EQ(bar.SendMessage(SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0), 1);
  EXPECT_TRUE(bar.IsWindowEnabled());

  Mouse(WM_LBUTTONDOWN, 8, 5);  // the first arrow
  bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.rgstate[0], 0u);
  EXPECT_EQ(info.rgstate[1], static_cast<DWORD>(STATE_SYSTEM_PRESSED));
  EXPECT_EQ(info.rgstate[5], 0u);
  EXPECT_EQ(info.rgstate[3], 0u) << "the thumb shows";
  owner.scrolls.clear();
  bar.SendMessage(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(owner.Codes(), (std::vector<int>{SB_ENDSCROLL})) << "ends as a release does";
  EXPECT_EQ(::GetCapture(), nullptr);
  bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.rgstate[1], 0u);
}

}  // namespace
