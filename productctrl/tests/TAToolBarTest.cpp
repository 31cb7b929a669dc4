// The technical-analysis tool bar: which buttons each style lays out, the relayed presses, the
// drawing-tool and state flags, and the line-width list it runs itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CKorvixComboxDownDlg.h"
#include "CKorvixTAToolBar.h"
#include "ProductTestSupport.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "TextFitCapture.h"
#include "platform/WinApp.h"

namespace {

class TAToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (UINT up : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) Platform::SendMouseInput(up, POINT{-30000, -30000});
    ASSERT_TRUE(MakeTopWindow(panel, "chart", CRect(50, 50, 1350, 400)));
    ASSERT_TRUE(MakeTopWindow(notify, "notify", CRect(0, 0, 10, 10), WS_POPUP));
  }
  void TearDown() override {
    if (::IsWindow(bar.m_hWnd)) bar.DestroyWindow();
    panel.DestroyWindow();
    notify.DestroyWindow();
    Platform::PumpUntilIdle();
  }
  void Make(CKorvixTAToolBar::ETOOLSTYLE style, bool withNotify = true) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 36), &panel, 3));
    if (withNotify) bar.SetNotifyWnd(notify.m_hWnd);
    bar.SetToolStyle(style);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
  }
  CRect Place(int index) {
    CRect r;
    bar.GetButton(index).GetBtnPos(r);
    return r;
  }
  void ClickButton(int index) {
    CPoint p = Place(index).CenterPoint();
    bar.ClientToScreen(&p);
    Platform::SendMouseInput(WM_MOUSEMOVE, p);
    Platform::SendMouseInput(WM_LBUTTONDOWN, p);
    Platform::SendMouseInput(WM_LBUTTONUP, p);
    Platform::PumpUntilIdle();
  }
  CWnd panel;
  KeptNoticeWnd notify{{WM_KORVIX_BTN_CLICK, WM_KORVIX_TA_LINE_WIDTH}};
  CKorvixTAToolBar bar;
};

TEST_F(TAToolBarTest, EachStyleLaysOutItsButtons) {
  struct Case {
    CKorvixTAToolBar::ETOOLSTYLE style;
    int first;
    int last;
    int top;
  } cases[] = {{CKorvixTAToolBar::eToolPeriods, 8, 17, 2}, {CKorvixTAToolBar::eToolViews, 1, 5, 2}};
  for (const auto& c : cases) {
    CKorvixTAToolBar reduced;
    ASSERT_TRUE(reduced.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 32), &panel, 4));
    reduced.SetToolStyle(c.style);
    reduced.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = 0; i < CKorvixTAToolBar::kButtonCount; ++i) {
      CRect r;
      reduced.GetButton(i).GetBtnPos(r);
      if (i < c.first || i > c.last) {
        EXPECT_TRUE(r.IsRectEmpty()) << c.style << " " << i;
        continue;
      }
      const int x = 5 + 29 * (i - c.first);
      EXPECT_EQ(r, CRect(x, c.top, x + 28, c.top + 28)) << c.style << " " << i;
    }
    reduced.DestroyWindow();
  }
}

TEST_F(TAToolBarTest, TheFullBarHasNarrowSeparatorsWithoutTips) {
  Make(CKorvixTAToolBar::eToolFull);
  EXPECT_EQ(Place(0), CRect(5, 4, 33, 32));
  EXPECT_EQ(Place(7).Width(), 6);
  EXPECT_EQ(Place(8).left, Place(7).right);
  EXPECT_EQ(Place(18).Width(), 6);
  EXPECT_EQ(Place(35).right, 5 + 34 * 29 + 2 * 6 - 1);
  EXPECT_TRUE(bar.GetButton(7).GetDisable());
  EXPECT_TRUE(bar.GetButton(18).GetDisable());
  EXPECT_FALSE(bar.GetButton(8).GetDisable());
  EXPECT_EQ(bar.GetToolTip().GetToolCount(), 34);
  CString tip;
  bar.GetToolTip().GetText(tip, &bar.GetButton(20));
  EXPECT_EQ(std::string(tip.GetString()), "趨勢線\nHOME:繪當日高價 END   : 繪當日低點");
  bar.GetToolTip().GetText(tip, &bar.GetButton(26));
  EXPECT_EQ(std::string(tip.GetString()), "圓形");
  EXPECT_EQ(std::string(bar.GetButton(32).GetTextString().GetString()), "2p");
}

TEST_F(TAToolBarTest, TheFrameIsTopAndBottomOnTheFullBarAndAllRoundOnAReducedOne) {
  const ScopedPaletteColours colours{{302, RGB(77, 78, 79)}};
  const COLORREF title = RGB(0, 91, 136);
  struct Case {
    CKorvixTAToolBar::ETOOLSTYLE style;
    CRect frame;
    bool sides;
  } cases[] = {{CKorvixTAToolBar::eToolFull, CRect(0, 2, 1200, 33), false},
               {CKorvixTAToolBar::eToolViews, CRect(0, 0, 1200, 36), true}};
  for (const auto& c : cases) {
    CKorvixTAToolBar strip;
    strip.SetToolStyle(c.style);
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 36), &panel, 4));
    Platform::ResetRecording(strip.m_hWnd);
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto drawn = Platform::GetRecording(strip.m_hWnd);
    for (const auto& [colour, width] : {std::pair{title, 3}, std::pair{RGB(77, 78, 79), 1}}) {
      std::vector<Platform::RecordedLine> lines;
      for (const auto& l : drawn.lines)
        if (l.color == colour && l.width == width) lines.push_back(l);
      auto has = [&](POINT from, POINT to) {
        for (const auto& l : lines)
          if (l.from.x == from.x && l.from.y == from.y && l.to.x == to.x && l.to.y == to.y) return true;
        return false;
      };
      const CRect& f = c.frame;
      EXPECT_TRUE(has({f.left, f.top}, {f.right, f.top})) << c.style << " top, pen " << width;
      EXPECT_EQ(has({f.left, f.top}, {f.left, f.bottom}), c.sides) << c.style << " left, pen " << width;
      // The reduced bar's frame is its client rectangle: its bottom and right lines lie on the
      // edge, outside the picture; the full bar's bottom line is 3 pixels up, inside it.
      if (!c.sides) { EXPECT_TRUE(has({f.left, f.bottom}, {f.right, f.bottom})) << c.style << " bottom, pen " << width; }
    }
    strip.DestroyWindow();
  }
}

TEST_F(TAToolBarTest, TheColourButtonsDotIsDrawnWholeAndCentredInItsButton) {
  Make(CKorvixTAToolBar::eToolFull);
  EXPECT_EQ(std::string(bar.GetButton(CKorvixTAToolBar::kColorButton).GetTextString().GetString()), "  ●  ");
  Platform::ResetRecording(bar.GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Platform::PumpUntilIdle();
  });
  const std::vector<const Platform::RecordedText*> dots = Platform::GetRecording(bar.GetSafeHwnd()).TextsContaining("●");
  ASSERT_FALSE(dots.empty());
  const CRect button = Place(CKorvixTAToolBar::kColorButton);
  const CRect dot(dots.front()->bounds);
  EXPECT_TRUE(dot.left >= button.left && dot.right <= button.right && dot.top >= button.top &&
              dot.bottom <= button.bottom)
      << "dot at " << dot.left << "," << dot.top << " to " << dot.right << "," << dot.bottom;
  EXPECT_LE(std::abs(dot.CenterPoint().x - button.CenterPoint().x), 1);
  const std::vector<std::string> cut = TestSupport::TextFitLinesOf(lines, "CKorvixTAToolBar");
  EXPECT_TRUE(cut.empty()) << cut.size() << " texts cut, the first: " << (cut.empty() ? "" : cut[0]);
}

TEST_F(TAToolBarTest, PressesAreRelayedByIndexOnlyWithANotifyWindow) {
  Make(CKorvixTAToolBar::eToolFull, false);
  ClickButton(15);
  EXPECT_TRUE(notify.notices.empty());
  bar.SetNotifyWnd(notify.m_hWnd);
  ClickButton(15);
  ClickButton(0);
  EXPECT_EQ(notify.notices, (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_BTN_CLICK, 15, -1},
                                                                   {WM_KORVIX_BTN_CLICK, 0, -1}}));
}

TEST_F(TAToolBarTest, ToolFlagsStayInRangeAndOneDrawingToolIsChosen) {
  Make(CKorvixTAToolBar::eToolFull);
  bar.SetToolBtnIsClicked(36, 1);
  EXPECT_EQ(bar.GetIsToolBtnClicked(40), 0);
  bar.SetToolBtnIsClicked(2, 1);
  bar.SetToolBtnIsClicked(3, 1);
  EXPECT_TRUE(bar.GetIsDividendStatus());
  EXPECT_TRUE(bar.GetIsPressHalfLog());
  for (int i = 19; i <= 34; ++i) bar.SetToolBtnIsClicked(i, 1);
  bar.SetDrawBtnIsClicked(20, 1);
  for (int i = 19; i <= 34; ++i) EXPECT_EQ(bar.GetIsToolBtnClicked(i), i == 20 ? 1 : 0) << i;
  EXPECT_EQ(bar.GetIsToolBtnClicked(3), 1);
  int first = 0, last = 0;
  bar.GetDrawBtnCtrlIDRange(first, last);
  EXPECT_EQ(first, 18);
  EXPECT_EQ(last, 35);
  EXPECT_EQ(CKorvixTAToolBar::GetRevolveCurRID(), 1013u);
  const LPCSTR cursor = MAKEINTRESOURCE(CKorvixTAToolBar::GetRevolveCurRID());
  EXPECT_EQ(Platform::CursorShapeOf(::LoadCursor(AfxFindResourceHandle(cursor, RT_GROUP_CURSOR), cursor)),
            Platform::CursorShape::kRotate);
}

TEST_F(TAToolBarTest, LineWidthsComeFromTheTable) {
  Make(CKorvixTAToolBar::eToolFull);
  struct Case {
    int asked;
    UINT width;
  } cases[] = {{3, 3}, {6, 6}, {0, 1}, {9, 1}, {-4, 1}};
  for (const auto& c : cases) {
    bar.SetLineWidth(c.asked);
    EXPECT_EQ(bar.GetLineWidth(), c.width) << c.asked;
    CString caption;
    caption.Format("%dp", c.width);
    EXPECT_EQ(bar.GetButton(32).GetTextString(), caption) << c.asked;
  }
  // Longer replacement texts never reach past the widths themselves.
  bar.SetSelectList({"1", "2", "3", "4", "5", "6", "7", "8"});
  bar.SetLineWidth(8);
  EXPECT_EQ(bar.GetLineWidth(), 6u);
  bar.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(bar.GetColor(), RGB(1, 2, 3));
}

TEST_F(TAToolBarTest, TheWidthListOpensUnderTheButtonAndReportsTheChoice) {
  Make(CKorvixTAToolBar::eToolFull);
  ClickButton(32);
  CKorvixComboxDownDlg* list = bar.GetDropDown();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(notify.notices.empty());
  CRect button, opened;
  bar.GetButton(32).GetWindowRect(&button);
  list->GetWindowRect(&opened);
  EXPECT_EQ(opened.left, button.right - 30);
  EXPECT_EQ(opened.top, button.bottom);
  EXPECT_EQ(opened.Width(), 30);
  const HWND listHwnd = list->GetSafeHwnd();
  list->SendMessage(WM_KORVIX_SELECT_ITEM_CLICK, 0, 3);
  EXPECT_EQ(notify.notices, (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_TA_LINE_WIDTH, 4, 3}}));
  EXPECT_EQ(std::string(bar.GetButton(32).GetTextString().GetString()), "4p");
  EXPECT_EQ(bar.GetDropDown(), nullptr);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(listHwnd));
}

TEST_F(TAToolBarTest, AClickElsewhereClosesTheWidthList) {
  Make(CKorvixTAToolBar::eToolFull);
  bar.ShowDropDownChoice(CRect(100, 100, 101, 101));
  ASSERT_NE(bar.GetDropDown(), nullptr);
  MSG move{panel.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  EXPECT_EQ(bar.TransMsgToCtrl(&move), 1);
  ASSERT_NE(bar.GetDropDown(), nullptr);
  panel.SetFocus();
  MSG press{panel.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {0, 0}};
  EXPECT_EQ(bar.TransMsgToCtrl(&press), 1);
  EXPECT_EQ(bar.GetDropDown(), nullptr);
  EXPECT_TRUE(notify.notices.empty());
}

}  // namespace
