// The technical-analysis scroll strip: its scroll, bar-count and lock notices, the page edit's
// number rules, the lockable mode's second receiver, and the count text.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CKorvixTAHScrollBarWnd.h"
#include "ProductTestSupport.h"
#include "TextFitCapture.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace {

const std::set<UINT> kStripNotices = {WM_KORVIX_TA_TICKNUM_CHANGE, WM_KORVIX_TA_SCROLLBAR_CHANGE,
                                      WM_KORVIX_TA_LOCK_TICKNUM};

class TAHScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTopWindow(parent, "chart", CRect(0, 0, 1400, 300)));
    ASSERT_TRUE(MakeTopWindow(notify, "notify", CRect(0, 0, 10, 10), WS_POPUP));
  }
  void Make(OrderType::ETAMode mode, int width = 800) {
    strip.SetTAMode(mode);
    strip.SetNotifyWnd(notify.m_hWnd);
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 18), &parent, 9));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (::IsWindow(strip.m_hWnd)) strip.DestroyWindow();
    parent.DestroyWindow();
    notify.DestroyWindow();
  }
  void TypeIntoEdit(const char* text, UINT finalKey) {
    strip.GetPageEdit()->SetFocus();
    strip.GetPageEdit()->SetWindowText("");
    Platform::SendTextInput(text);
    Platform::SendKeyInput(finalKey, true);
    Platform::SendKeyInput(finalKey, false);
    Platform::PumpUntilIdle();
  }
  CWinApp app{"KorvixAdvCtrlTAScrollTest"};
  KeptNoticeWnd parent{kStripNotices};
  KeptNoticeWnd notify{kStripNotices};
  CKorvixTAHScrollBarWnd strip;
};

TEST_F(TAHScrollTest, TypedNumbersAreKeptWithinTheSliderRange) {
  Make(OrderType::ETA_MODE_MAIN);
  strip.SetScrollBarPos(2000, 0, 100);
  const struct {
    const char* typed;
    UINT key;
    WPARAM sent;
  } cases[] = {{"0", VK_RETURN, 5}, {"9999", VK_RETURN, 1000}, {"120", VK_ESCAPE, 120}, {"abc7", VK_RETURN, 7}};
  for (const auto& c : cases) {
    notify.notices.clear();
    TypeIntoEdit(c.typed, c.key);
    const auto sent = notify.Of(WM_KORVIX_TA_TICKNUM_CHANGE);
    ASSERT_FALSE(sent.empty()) << c.typed;
    EXPECT_EQ(sent.front().wParam, c.sent) << c.typed;
    EXPECT_EQ(sent.front().lParam, 2);
    EXPECT_TRUE(parent.Of(WM_KORVIX_TA_TICKNUM_CHANGE).empty()) << "only the lockable mode tells the parent";
    EXPECT_NE(::GetFocus(), strip.GetPageEdit()->m_hWnd) << "the focus leaves the edit";
  }
}

TEST_F(TAHScrollTest, LinesStopAtTheEndsAndAPageAtTheEndReportsTheLastBar) {
  Make(OrderType::ETA_MODE_MAIN);
  strip.SetScrollBarPos(99, 0, 20);
  strip.SendMessage(WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(strip.GetScrollBar().m_hWnd));
  EXPECT_TRUE(notify.notices.empty()) << "line-left at the start";
  strip.SetScrollBarPos(99, 80, 20);
  strip.SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(strip.GetScrollBar().m_hWnd));
  EXPECT_TRUE(notify.notices.empty()) << "line-right with the last bar visible";
  strip.SetScrollBarPos(99, 70, 20);
  strip.SendMessage(WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(strip.GetScrollBar().m_hWnd));
  const auto sent = notify.Of(WM_KORVIX_TA_SCROLLBAR_CHANGE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].lParam, 99);
  int last = 0, first = 0, perPage = 0;
  strip.GetScrollBarPos(last, first, perPage);
  EXPECT_EQ(first, 80) << "the thumb stays on the last page";
  EXPECT_EQ(last, 99);
}

TEST_F(TAHScrollTest, DraggedThumbLandsAtItsFullPosition) {
  // a 1207-pixel strip in mode 1: a bar of 1032 pixels, 16-pixel arrows, a track of 1000
  Make(static_cast<OrderType::ETAMode>(1), 1207);
  strip.SetScrollBarPos(99999, 0, 1);
  CKorvixSkinScrollBar& bar = strip.GetScrollBar();
  CRect thumb = bar.GetThumbRect();
  ASSERT_EQ(thumb.left, 16);
  POINT press{thumb.left + 1, 8}, drop{thumb.left + 1 + 700, 8};
  ::ClientToScreen(bar.m_hWnd, &press);
  ::ClientToScreen(bar.m_hWnd, &drop);
  Platform::SendMouseInput(WM_LBUTTONDOWN, press);
  Platform::SendMouseInput(WM_MOUSEMOVE, drop);
  Platform::SendMouseInput(WM_LBUTTONUP, drop);
  Platform::PumpUntilIdle();
  const auto sent = notify.Of(WM_KORVIX_TA_SCROLLBAR_CHANGE);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().lParam, 70000) << "not 70000 cut to 16 bits (4464)";
  int last = 0, first = 0, perPage = 0;
  strip.GetScrollBarPos(last, first, perPage);
  EXPECT_EQ(first, 70000);
}

TEST_F(TAHScrollTest, LockableModeTellsTheParentTooButNotForAPageNumberSet) {
  Make(OrderType::ETA_MODE_LOCKABLE);
  strip.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTAHScrollBarWnd::kAddId), 0);
  strip.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTAHScrollBarWnd::kSubtractId), 0);
  const auto toNotify = notify.Of(WM_KORVIX_TA_TICKNUM_CHANGE);
  const auto toParent = parent.Of(WM_KORVIX_TA_TICKNUM_CHANGE);
  ASSERT_EQ(toNotify.size(), 2u);
  ASSERT_EQ(toParent.size(), 2u);
  EXPECT_EQ(toNotify[0].wParam, static_cast<WPARAM>(-1));
  EXPECT_EQ(toNotify[0].lParam, 0);
  EXPECT_EQ(toNotify[1].lParam, 1);
  strip.SetTAPageNum(50);
  EXPECT_EQ(notify.Of(WM_KORVIX_TA_TICKNUM_CHANGE).size(), 3u);
  EXPECT_EQ(parent.Of(WM_KORVIX_TA_TICKNUM_CHANGE).size(), 2u);
  // the lock button asks for the opposite state and leaves its own to the owner
  strip.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTAHScrollBarWnd::kLockId), 0);
  ASSERT_EQ(parent.Of(WM_KORVIX_TA_LOCK_TICKNUM).size(), 1u);
  EXPECT_EQ(parent.Of(WM_KORVIX_TA_LOCK_TICKNUM)[0].lParam, 1);
  EXPECT_FALSE(strip.GetTickNumLocked());
  strip.SetTickNumLocked(TRUE);
  strip.SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTAHScrollBarWnd::kLockId), 0);
  EXPECT_EQ(parent.Of(WM_KORVIX_TA_LOCK_TICKNUM)[1].lParam, 0);
  CRect lock;
  strip.GetButton(CKorvixTAHScrollBarWnd::kLockId).GetBtnPos(lock);
  EXPECT_EQ(lock, CRect(780, 0, 800, 18));
}

TEST_F(TAHScrollTest, FewBarsPerPageShowInTheEditWhileTheSliderRestsAtFive) {
  Make(OrderType::ETA_MODE_MAIN);
  strip.SetScrollBarPos(500, 0, 3);
  CString text;
  strip.GetPageEdit()->GetWindowText(text);
  EXPECT_EQ(text, "3");
  EXPECT_EQ(strip.GetSlider()->GetPos(), 5);
  EXPECT_EQ(strip.GetDataCount(), 501);
  CRect bar;
  strip.GetScrollBar().GetWindowRect(&bar);
  strip.ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(150, 0, 800 - 50 - 125, 16)) << "after the 150-pixel count text";
}

TEST_F(TAHScrollTest, CountTextThenSemiLogThenDividendEachAfterTheOther) {
  const ScopedPaletteColours colours{{300, RGB(190, 190, 190)}, {306, RGB(255, 255, 0)}, {338, RGB(255, 160, 0)}};
  Make(OrderType::ETA_MODE_MAIN);
  strip.SetScrollBarPos(1234, 0, 100);
  Platform::ResetRecording(strip.m_hWnd);
  strip.SetIsHalfLogAndDividendStatus(TRUE, TRUE);
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(strip.m_hWnd);
  const auto* count = rec.FindText(" 總數:1235");
  const auto* semiLog = rec.FindText(" 對數");
  const auto* dividend = rec.FindText(" 權息");
  ASSERT_TRUE(count && semiLog && dividend);
  EXPECT_EQ(count->position.x, 0);
  EXPECT_EQ(semiLog->position.x, count->bounds.right);
  EXPECT_EQ(dividend->position.x, semiLog->bounds.right);
  EXPECT_EQ(count->color, RGB(190, 190, 190)) << "bright grey count";
  EXPECT_EQ(semiLog->color, RGB(255, 255, 0)) << "yellow";
  EXPECT_EQ(dividend->color, RGB(255, 160, 0)) << "orange";
}

TEST_F(TAHScrollTest, EveryNoticeOfADraggedSliderCarriesItsPositionTheLastAtTheEnd) {
  Make(OrderType::ETA_MODE_MAIN);
  strip.SetScrollBarPos(2000, 0, 100);
  CVeskSliderCtrl* slider = strip.GetSlider();
  ASSERT_NE(slider, nullptr);
  CRect thumb;
  slider->GetThumbRect(&thumb);
  ASSERT_FALSE(thumb.IsRectEmpty());
  POINT press = thumb.CenterPoint();
  ::ClientToScreen(slider->m_hWnd, &press);
  std::vector<int> seen;
  Platform::SendMouseInput(WM_LBUTTONDOWN, press);
  for (int dx : {20, 40}) {
    Platform::SendMouseInput(WM_MOUSEMOVE, POINT{press.x + dx, press.y});
    Platform::PumpUntilIdle();
    seen.push_back(slider->GetPos());
  }
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{press.x + 40, press.y});
  Platform::PumpUntilIdle();
  const auto sent = notify.Of(WM_KORVIX_TA_TICKNUM_CHANGE);
  ASSERT_GE(sent.size(), 3u) << "one per move and one at the end";
  EXPECT_GT(seen[1], seen[0]);
  EXPECT_EQ(static_cast<int>(sent[0].wParam), seen[0]);
  EXPECT_EQ(static_cast<int>(sent[1].wParam), seen[1]);
  for (const auto& n : sent) EXPECT_EQ(n.lParam, 2);
  EXPECT_EQ(static_cast<int>(sent.back().wParam), slider->GetPos()) << "the end of the drag reports too";
  EXPECT_TRUE(parent.Of(WM_KORVIX_TA_TICKNUM_CHANGE).empty()) << "only the lockable mode tells the parent";
  EXPECT_TRUE(notify.Of(WM_KORVIX_TA_SCROLLBAR_CHANGE).empty()) << "the slider is not the scroll bar";
}

TEST_F(TAHScrollTest, EmbeddedChartsStripsHaveNoCountBoxAndDrawNoCount) {
  for (const OrderType::ETAMode mode : {OrderType::ETA_MODE_SIMPLE_KLINE, OrderType::ETA_MODE_PERIODS,
                                        OrderType::ETA_MODE_STOCKS}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode));
    Make(mode);
    strip.SetScrollBarPos(1234, 0, 100);
    Platform::ResetRecording(strip.m_hWnd);
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      strip.SetIsHalfLogAndDividendStatus(TRUE, TRUE);
      Platform::PumpUntilIdle();
    });
    EXPECT_EQ(lines, "");
    const auto rec = Platform::GetRecording(strip.m_hWnd);
    EXPECT_TRUE(rec.TextsContaining("總數").empty());
    EXPECT_TRUE(rec.TextsContaining("對數").empty());
    EXPECT_TRUE(rec.TextsContaining("權息").empty());
    strip.DestroyWindow();
  }
}

}  // namespace
