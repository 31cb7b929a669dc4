// The control scroll bar (geometry, repeat, drag) and the scroll window that skins another
// window's scroll bars (placement, forwarding, mirroring, the corner, unskinning).
#include <gtest/gtest.h>

#include <vector>

#include "CKorvixControlScrollWnd.h"
#include "ProductTestSupport.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"

namespace {

// The skin the tests draw: 9 x 3 cells of 13 pixels, each cell its own colour.
COLORREF SkinCellColour(int column, int row) { return RGB(10 + 20 * column, 10 + 60 * row, 100); }

HBITMAP MakeTestSkin() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  CClientDC screen(nullptr);
  bitmap.CreateCompatibleBitmap(&screen, 117, 39);
  CBitmap* old = dc.SelectObject(&bitmap);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 9; ++column)
      dc.FillSolidRect(CRect(column * 13, row * 13, column * 13 + 13, row * 13 + 13), SkinCellColour(column, row));
  dc.SelectObject(old);
  return static_cast<HBITMAP>(bitmap.Detach());
}

// A window with its own scroll bars that scrolls by line, page and thumb, like a list.
class ScrollTargetWnd : public CWnd {
 public:
  struct Received {
    UINT code;
    LPARAM from;
  };
  std::vector<Received> received;
  int max = 99;
  int page = 10;

  BOOL Make(CWnd* parent, DWORD style, const CRect& rect) {
    if (!CreateEx(0, AfxRegisterWndClass(0), "target", WS_CHILD | WS_VISIBLE | style, rect, parent, 77)) return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, max, static_cast<UINT>(page), 0, 0};
    if (style & WS_VSCROLL) SetScrollInfo(SB_VERT, &info, TRUE);
    if (style & WS_HSCROLL) SetScrollInfo(SB_HORZ, &info, TRUE);
    return TRUE;
  }

 protected:
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar*) {
    received.push_back({code, reinterpret_cast<LPARAM>(GetCurrentMessage()->lParam)});
    int now = GetScrollPos(SB_VERT);
    if (code == SB_LINEDOWN) ++now;
    if (code == SB_LINEUP) --now;
    if (code == SB_PAGEDOWN) now += page;
    if (code == SB_THUMBPOSITION) now = static_cast<int>(pos);
    SetScrollPos(SB_VERT, now, TRUE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollTargetWnd, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// A window that keeps its horizontal bar off whatever its width asks for, as the news list does:
// each layout of its own shows the bar (its content is wider than it) and takes it off again.
class HorzBarRefusingWnd : public ScrollTargetWnd {
 public:
  void LayOutContent() {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 250, 200, 0, 0};
    SetScrollInfo(SB_HORZ, &info, TRUE);
  }

 protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
    ModifyStyle(WS_HSCROLL, 0);
    CWnd::OnNcCalcSize(calcValidRects, params);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HorzBarRefusingWnd, ScrollTargetWnd)
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

// Owner of a lone bar: keeps the bar's state as the frame would and counts the codes.
class BarOwnerWnd : public CWnd {
 public:
  CKorvixControlScrollBar* bar = nullptr;
  std::vector<UINT> codes;
  std::vector<int> positions;

 protected:
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar*) {
    codes.push_back(code);
    positions.push_back(static_cast<int>(pos));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, bar->GetState().nPos, 0};
    if (code == SB_LINEDOWN) ++info.nPos;
    if (code == SB_LINEUP) --info.nPos;
    if (code == SB_PAGEDOWN) info.nPos += static_cast<int>(bar->GetState().nPage);
    if (code == SB_THUMBPOSITION) info.nPos = static_cast<int>(pos);
    bar->SetScrollInfo(&info, FALSE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarOwnerWnd, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ControlScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = MakeTestSkin();
    ASSERT_TRUE(MakeTopWindow(owner, "owner", CRect(0, 0, 400, 400)));
    owner.bar = &bar;
  }
  void TearDown() override {
    owner.DestroyWindow();
    ::DeleteObject(skin);
  }
  void Make(int length, int min, int max, UINT page, int pos) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 30, length), &owner, 5));
    bar.SetBitmap(skin);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    bar.SetScrollInfo(&info, TRUE);
  }
  void Mouse(UINT message, int x, int y) { SendMouseInClient(bar.m_hWnd, message, POINT{x, y}); }
  HBITMAP skin = nullptr;
  BarOwnerWnd owner;
  CKorvixControlScrollBar bar;
};

TEST_F(ControlScrollBarTest, GeometryAlongTheBar) {
  const struct {
    int length, max;
    UINT page;
    int pos;
    CRect thumb;
  } cases[] = {
      {113, 99, 10, 0, CRect(0, 13, 13, 21)},     // 10 x 87 / 100 = 8
      {113, 99, 10, 90, CRect(0, 92, 13, 100)},   // (87 - 8) x 90 / 90 from the arrow
      {113, 9, 10, 0, CRect(0, 13, 13, 100)},     // the range fits the page: the whole interior
      {113, 999, 1, 0, CRect(0, 13, 13, 19)},     // never shorter than 6
      {30, 99, 10, 0, CRect(0, 13, 13, 13)},      // an interior of 4: no thumb
  };
  for (const auto& c : cases) {
    CKorvixControlScrollBar one;
    ASSERT_TRUE(one.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 30, c.length), &owner, 6));
    one.SetBitmap(skin);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, c.max, c.page, c.pos, 0};
    one.SetScrollInfo(&info, FALSE);
    EXPECT_EQ(CRect(one.GetRect(CKorvixControlScrollBar::ePartThumb)), c.thumb) << c.length << "/" << c.pos;
    CRect client;
    one.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 13) << "one cell across";
    one.DestroyWindow();
  }
}

TEST_F(ControlScrollBarTest, ShortBarHasHalfArrowsAndHitTestFollowsTheParts) {
  Make(20, 0, 99, 10, 0);
  EXPECT_EQ(CRect(bar.GetRect(CKorvixControlScrollBar::ePartFirstArrow)), CRect(0, 0, 13, 10));
  EXPECT_EQ(CRect(bar.GetRect(CKorvixControlScrollBar::ePartSecondArrow)), CRect(0, 10, 13, 20));
  bar.DestroyWindow();
  Make(113, 0, 99, 10, 45);  // thumb at 13 + 39 .. 60
  const struct {
    int y;
    int part;
  } hits[] = {{-1, -1}, {0, 0}, {12, 0}, {13, 2}, {51, 2}, {52, 5}, {59, 5}, {60, 3}, {99, 3}, {100, 1}, {500, 1}};
  for (const auto& h : hits) EXPECT_EQ(static_cast<int>(bar.HitTest(CPoint(5, h.y))), h.part) << h.y;
  EXPECT_EQ(CRect(bar.GetImageRect(CKorvixControlScrollBar::ePartThumb, 2)), CRect(26, 26, 39, 39));
}

TEST_F(ControlScrollBarTest, HeldArrowRepeatsAfterHalfASecondUntilTheEnd) {
  Platform::VirtualClock clock{1'700'000'000'000};
  Make(113, 0, 5, 1, 0);
  Mouse(WM_LBUTTONDOWN, 5, 105);
  EXPECT_EQ(owner.codes, (std::vector<UINT>{SB_LINEDOWN}));
  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_EQ(owner.codes.size(), 1u);
  Platform::AdvanceClockAndPump(clock, 1);
  EXPECT_EQ(owner.codes.size(), 2u);
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(owner.codes.size(), 5u) << "stops once the position is the maximum";
  EXPECT_EQ(bar.GetState().nPos, 5);
  Mouse(WM_LBUTTONUP, 5, 105);
  EXPECT_EQ(owner.codes.size(), 5u) << "this bar sends no SB_ENDSCROLL";
}

// A held track pages until the thumb reaches the mouse; a held arrow pauses while the mouse is
// off it and goes on when it comes back.
TEST_F(ControlScrollBarTest, HeldTrackStopsAtTheMouseAndAHeldArrowPausesOffIt) {
  Platform::VirtualClock clock{1'700'000'000'000};
  Make(113, 0, 99, 10, 0);  // interior 87, thumb 8: at position p it starts 13 + 79 p / 90
  Mouse(WM_LBUTTONDOWN, 5, 69);
  EXPECT_EQ(owner.codes, (std::vector<UINT>{SB_PAGEDOWN}));
  Platform::AdvanceClockAndPump(clock, 2000);
  EXPECT_EQ(owner.codes.size(), 6u) << "the thumb at position 60 spans 65..73 and holds the mouse";
  EXPECT_EQ(bar.GetState().nPos, 60);
  Mouse(WM_LBUTTONUP, 5, 69);
  owner.codes.clear();

  Mouse(WM_LBUTTONDOWN, 5, 105);  // the second arrow
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(owner.codes.size(), 2u);
  Mouse(WM_MOUSEMOVE, 5, 40);  // off the arrow, button still down
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_EQ(owner.codes.size(), 2u) << "no repeat while off the arrow";
  Mouse(WM_MOUSEMOVE, 5, 105);
  Platform::AdvanceClockAndPump(clock, 100);
  EXPECT_EQ(owner.codes.size(), 3u) << "back on it, it goes on";
  Mouse(WM_LBUTTONUP, 5, 105);
  for (UINT code : owner.codes) EXPECT_EQ(code, static_cast<UINT>(SB_LINEDOWN));
}

// Painted from the skin: each part from its column, in the normal row at rest, the hot row
// under the mouse and the pressed row while held; a horizontal bar from the columns 4 on.
TEST_F(ControlScrollBarTest, PartsPaintFromTheirSkinCellsByState) {
  Make(113, 0, 99, 10, 0);  // the thumb spans 13..21
  const auto at = [&](CWnd& wnd, int x, int y) {
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
  };
  EXPECT_EQ(at(bar, 5, 5), SkinCellColour(0, 0));
  EXPECT_EQ(at(bar, 5, 108), SkinCellColour(1, 0));
  EXPECT_EQ(at(bar, 5, 17), SkinCellColour(2, 0));
  EXPECT_EQ(at(bar, 5, 60), SkinCellColour(3, 0));
  Mouse(WM_MOUSEMOVE, 5, 108);
  CClientDC hover(&bar);
  EXPECT_EQ(hover.GetPixel(5, 108), SkinCellColour(1, 1)) << "hot";
  EXPECT_EQ(hover.GetPixel(5, 5), SkinCellColour(0, 0));
  Mouse(WM_LBUTTONDOWN, 5, 5);
  CClientDC pressed(&bar);
  EXPECT_EQ(pressed.GetPixel(5, 5), SkinCellColour(0, 2)) << "pressed";
  Mouse(WM_LBUTTONUP, 5, 5);

  CKorvixControlScrollBar across;
  ASSERT_TRUE(across.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 113, 230), &owner, 6));
  across.SetBitmap(skin);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 0, 0};
  across.SetScrollInfo(&info, TRUE);
  CRect rect;
  across.GetClientRect(&rect);
  EXPECT_EQ(rect.Height(), 13) << "one cell across";
  EXPECT_EQ(at(across, 5, 5), SkinCellColour(4, 0));
  EXPECT_EQ(at(across, 108, 5), SkinCellColour(5, 0));
  EXPECT_EQ(at(across, 17, 5), SkinCellColour(6, 0));
  EXPECT_EQ(at(across, 60, 5), SkinCellColour(7, 0));
  across.DestroyWindow();
}

TEST_F(ControlScrollBarTest, DragTracksThenReportsTheDropAndDoubleClickIsSwallowed) {
  Make(113, 0, 99, 10, 0);
  Mouse(WM_LBUTTONDOWN, 5, 15);
  EXPECT_TRUE(owner.codes.empty()) << "pressing the thumb sends nothing";
  Mouse(WM_MOUSEMOVE, 5, 15 + 39);  // 90 x 39 / 79 = 44
  ASSERT_EQ(owner.codes, (std::vector<UINT>{SB_THUMBTRACK}));
  EXPECT_EQ(owner.positions.back(), 44);
  EXPECT_EQ(bar.GetState().nTrackPos, 44);
  Mouse(WM_MOUSEMOVE, 5, 400);
  EXPECT_EQ(owner.positions.back(), 90) << "limited to the last position";
  Mouse(WM_LBUTTONUP, 5, 400);
  EXPECT_EQ(owner.codes.back(), static_cast<UINT>(SB_THUMBPOSITION));
  EXPECT_EQ(bar.GetState().nTrackPos, -1);
  EXPECT_EQ(bar.GetState().nPos, 90);
  const size_t sent = owner.codes.size();
  EXPECT_EQ(bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 105)), 1);
  EXPECT_EQ(owner.codes.size(), sent);
}

// ---- the scroll window -------------------------------------------------------------------------

class ControlScrollWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = MakeTestSkin();
    ASSERT_TRUE(MakeTopWindow(parent, "parent", CRect(0, 0, 500, 400)));
  }
  void TearDown() override {
    if (::IsWindow(parent.m_hWnd)) parent.DestroyWindow();
    ::DeleteObject(skin);
  }
  void Settle() { Platform::AdvanceClockAndPump(clock, 20); }
  static CRect RectIn(CWnd& wnd, CWnd& in) {
    CRect r;
    wnd.GetWindowRect(&r);
    in.ScreenToClient(&r);
    return r;
  }
  Platform::VirtualClock clock{1'700'000'000'000};
  HBITMAP skin = nullptr;
  CWnd parent;
  ScrollTargetWnd target;
};

TEST_F(ControlScrollWndTest, FrameTakesThePlaceAndTheBorderAndHidesTheOwnBar) {
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL | WS_BORDER, CRect(10, 10, 210, 160)));
  CKorvixControlScrollWnd* frame = SkinWndScroll(&target, skin);
  Settle();
  EXPECT_EQ(RectIn(*frame, parent), CRect(10, 10, 210, 160));
  EXPECT_EQ(frame->GetDlgCtrlID(), 77);
  EXPECT_TRUE(frame->GetStyle() & WS_BORDER);
  EXPECT_FALSE(target.GetStyle() & WS_BORDER);
  EXPECT_EQ(target.GetParent()->GetSafeHwnd(), frame->GetLimitWnd().GetSafeHwnd());
  CRect client;
  frame->GetClientRect(&client);
  const int sw = ::GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(RectIn(frame->GetLimitWnd(), *frame), CRect(0, 0, client.Width() - sw, client.Height()));
  ASSERT_TRUE(frame->GetVertBar().IsWindowVisible());
  EXPECT_EQ(RectIn(frame->GetVertBar(), *frame), CRect(client.Width() - sw, 0, client.Width(), client.Height()));
  EXPECT_FALSE(frame->GetHorzBar().IsWindowVisible());
  EXPECT_EQ(frame->GetCornerMode(), 0);
}

TEST_F(ControlScrollWndTest, WindowWithoutAVerticalBarKeepsItsFullWidth) {
  ASSERT_TRUE(target.Make(&parent, WS_HSCROLL, CRect(10, 10, 210, 160)));
  CKorvixControlScrollWnd* frame = SkinWndScroll(&target, skin);
  Settle();
  CRect client;
  frame->GetClientRect(&client);
  const int sw = ::GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(RectIn(frame->GetLimitWnd(), *frame), CRect(0, 0, client.Width(), client.Height() - sw));
  EXPECT_FALSE(frame->GetVertBar().IsWindowVisible());
  EXPECT_TRUE(frame->GetHorzBar().IsWindowVisible());
}

TEST_F(ControlScrollWndTest, SkinBarScrollsTheWindowAndMirrorsItsState) {
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL, CRect(10, 10, 210, 160)));
  CKorvixControlScrollWnd* frame = SkinWndScroll(&target, skin);
  Settle();
  target.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_EQ(frame->GetVertBar().GetState().nMax, 99);
  EXPECT_EQ(frame->GetVertBar().GetState().nPage, 10u);
  CRect down = frame->GetVertBar().GetRect(CKorvixControlScrollBar::ePartSecondArrow);
  POINT p{down.left + 2, down.top + 2};
  ::ClientToScreen(frame->GetVertBar().m_hWnd, &p);
  Platform::SendMouseInput(WM_LBUTTONDOWN, p);
  Platform::SendMouseInput(WM_LBUTTONUP, p);
  Platform::PumpUntilIdle();
  ASSERT_EQ(target.received.size(), 1u);
  EXPECT_EQ(target.received[0].code, static_cast<UINT>(SB_LINEDOWN));
  EXPECT_EQ(target.received[0].from, 0) << "forwarded without a bar handle";
  EXPECT_EQ(target.GetScrollPos(SB_VERT), 1);
  EXPECT_EQ(frame->GetVertBar().GetState().nPos, 1);
  // a scroll of the window's own (a list's keyboard) reaches the bar within the sync period
  target.SetScrollPos(SB_VERT, 40, FALSE);
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(frame->GetVertBar().GetState().nPos, 40);
}

TEST(ControlScrollWndLayout, AWindowThatKeepsRelayingItselfOutStillGetsItsPlace) {
  Platform::VirtualClock clock{1'700'000'000'000};
  HBITMAP skin = MakeTestSkin();
  CWnd parent;
  ASSERT_TRUE(MakeTopWindow(parent, "parent", CRect(0, 0, 500, 400)));
  HorzBarRefusingWnd target;
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL, CRect(10, 10, 210, 160)));
  CKorvixControlScrollWnd* frame = SkinWndScroll(&target, skin);
  // The window lays itself out again every 5 ms (rows arriving), faster than the frame's 10 ms
  // layout wait, with the same bars each time.
  for (int ms = 0; ms < 200; ms += 5) {
    target.LayOutContent();
    Platform::AdvanceClockAndPump(clock, 5);
  }
  CRect client;
  frame->GetClientRect(&client);
  const int sw = ::GetSystemMetrics(SM_CXVSCROLL);
  CRect limit;
  frame->GetLimitWnd().GetWindowRect(&limit);
  frame->ScreenToClient(&limit);
  EXPECT_EQ(limit, CRect(0, 0, client.Width() - sw, client.Height())) << "the window is seen while it changes";
  EXPECT_FALSE(frame->GetHorzBar().IsWindowVisible());
  parent.DestroyWindow();
  ::DeleteObject(skin);
}

TEST_F(ControlScrollWndTest, CornerSquareComesFromInsideTheSkin) {
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL | WS_HSCROLL, CRect(10, 10, 210, 160)));
  CKorvixControlScrollWnd* frame = SkinWndScroll(&target, skin);
  Settle();
  EXPECT_EQ(frame->GetCornerMode(), 2);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CRect client;
  frame->GetClientRect(&client);
  CClientDC dc(frame);
  EXPECT_EQ(dc.GetPixel(client.right - 2, client.bottom - 2), SkinCellColour(8, 0));
  EXPECT_EQ(dc.GetPixel(client.right - ::GetSystemMetrics(SM_CXVSCROLL), client.bottom - 1), SkinCellColour(8, 0));
}

TEST_F(ControlScrollWndTest, UnskinGivesTheWindowBackAndDestroyingItEndsTheFrame) {
  EXPECT_TRUE(UnskinWndScroll(&target)) << "a window never skinned";
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL, CRect(10, 10, 210, 160)));
  SkinWndScroll(&target, skin);
  Settle();
  EXPECT_TRUE(UnskinWndScroll(&target));
  EXPECT_EQ(target.GetParent()->GetSafeHwnd(), parent.GetSafeHwnd());
  EXPECT_EQ(RectIn(target, parent), CRect(10, 10, 210, 160));
  EXPECT_TRUE(Platform::FindWindows(nullptr, "KorvixControlScrollBarFrame").empty());
  EXPECT_EQ(::GetWindowLongPtr(target.m_hWnd, GWLP_USERDATA), 0);

  SkinWndScroll(&target, skin);
  Settle();
  ASSERT_EQ(Platform::FindWindows(nullptr, "KorvixControlScrollBarFrame").size(), 1u);
  target.DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::FindWindows(nullptr, "KorvixControlScrollBarFrame").empty());
}

TEST_F(ControlScrollWndTest, ParentGoingFirstTakesFrameAndWindowAlong) {
  ASSERT_TRUE(target.Make(&parent, WS_VSCROLL, CRect(10, 10, 210, 160)));
  SkinWndScroll(&target, skin);
  Settle();
  parent.DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(target.m_hWnd));
  EXPECT_TRUE(Platform::FindWindows(nullptr, "KorvixControlScrollBarFrame").empty());
}

}  // namespace
