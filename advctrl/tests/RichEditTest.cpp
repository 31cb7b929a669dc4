#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskRichEdit.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace {

const UINT kScrollEndMessage = WM_USER + 77;

// Stands in for the public-news display: records the link texts and scroll-end reports.
class RichParent : public CWnd {
 public:
  std::vector<std::string> links;
  int scrollEnds = 0;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
  LRESULT OnLink(WPARAM, LPARAM l) {
    links.emplace_back(reinterpret_cast<const char*>(l));
    return 0;
  }
  LRESULT OnScrollEnd(WPARAM, LPARAM) {
    ++scrollEnds;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RichParent, CWnd)
  ON_MESSAGE(WM_VESK_RICHEDIT_LINK, OnLink)
  ON_MESSAGE(kScrollEndMessage, OnScrollEnd)
END_MESSAGE_MAP()

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(edit.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 300, 100),
                            &parent, 12));
    Platform::PumpUntilIdle();
  }
  POINT PosOf(long ch) {
    POINT p{};
    edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), ch);
    return p;
  }
  void ClickAt(POINT client) { Platform::ClickClientPoint(edit.GetSafeHwnd(), client); }
  COLORREF ColourAt(long ch, long length) {
    edit.SetSel(ch, ch + length);
    CHARFORMAT2 cf{};
    cf.cbSize = sizeof cf;
    edit.GetSelectionCharFormat(cf);
    return cf.crTextColor;
  }
  RichParent parent;
  CVeskRichEdit edit;
};

}  // namespace

TEST_F(RichEditTest, RunsKeepTheirColoursInOrder) {
  edit.AddText("漲", RGB(255, 0, 0), FALSE, FALSE, 0xFFFFFFFF);
  edit.AddText("跌", RGB(0, 255, 0), FALSE, FALSE, 0xFFFFFFFF);
  CString all;
  edit.GetWindowText(all);
  EXPECT_EQ(all, CString("漲跌"));
  const long half = all.GetLength() / 2;
  EXPECT_EQ(ColourAt(0, half), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(half, half), RGB(0, 255, 0));
}

TEST_F(RichEditTest, LinkBoxSpansTheLinkCharactersOnly) {
  edit.AddText("公告 ", RGB(200, 200, 200), FALSE, FALSE, 0xFFFFFFFF);
  edit.AddLinkText("台積電");
  edit.AddText(" 今日除息", RGB(200, 200, 200), FALSE, FALSE, 0xFFFFFFFF);
  ASSERT_EQ(edit.GetLinks().size(), 1u);
  const auto& link = edit.GetLinks()[0];
  CString linked;
  edit.GetTextRange(static_cast<int>(link.lFirst), static_cast<int>(link.lEnd), linked);
  EXPECT_EQ(linked, CString("台積電"));  // three characters, nothing after them

  const POINT first = PosOf(link.lFirst), end = PosOf(link.lEnd);
  ASSERT_GT(end.x, first.x + 4);
  POINT over{(first.x + end.x) / 2, first.y + 3};
  ClientToScreen(edit.GetSafeHwnd(), &over);
  Platform::SendMouseInput(WM_MOUSEMOVE, over);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::CursorShapeOf(::GetCursor()), Platform::CursorShape::kHand);
  ClickAt(POINT{end.x + 6, first.y + 3});  // on the text after the link
  EXPECT_TRUE(parent.links.empty());
  ClickAt(POINT{(first.x + end.x) / 2, first.y + 3});
  ASSERT_EQ(parent.links.size(), 1u);
  EXPECT_EQ(parent.links[0], "台積電");
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  edit.SetSel(link.lFirst, link.lEnd);
  CHARFORMAT2 cf{};
  cf.cbSize = sizeof cf;
  edit.GetSelectionCharFormat(cf);
  EXPECT_EQ(cf.crTextColor, palette->GetColor(320));
  EXPECT_EQ(cf.dwEffects & CFE_UNDERLINE, 0u);
  ClickAt(POINT{(first.x + end.x) / 2, first.y + 3});
  EXPECT_EQ(parent.links.size(), 2u);  // a visited link still reports
}

TEST_F(RichEditTest, ClearingDropsEarlierLinks) {
  edit.AddLinkText("2330");
  const POINT old = PosOf(1);
  edit.ClearEditText();
  edit.AddText("0123456789 ", RGB(200, 200, 200), FALSE, FALSE, 0xFFFFFFFF);
  edit.AddLinkText("2317");
  ASSERT_EQ(edit.GetLinks().size(), 1u);
  ClickAt(POINT{old.x + 2, old.y + 3});
  EXPECT_TRUE(parent.links.empty());
  const POINT first = PosOf(edit.GetLinks()[0].lFirst);
  ClickAt(POINT{first.x + 3, first.y + 3});
  ASSERT_EQ(parent.links.size(), 1u);
  EXPECT_EQ(parent.links[0], "2317");
}

TEST_F(RichEditTest, ScrollEndReportedOnceUntilReArmed) {
  for (int i = 0; i < 40; ++i) edit.AddText("一行新聞\n", RGB(200, 200, 200), FALSE, FALSE, 0xFFFFFFFF);
  edit.SendMessage(WM_VSCROLL, SB_TOP, 0);
  edit.SetIsDetectScrollEndEnable(TRUE, kScrollEndMessage);
  edit.SendMessage(WM_VSCROLL, 0, 0);
  EXPECT_EQ(parent.scrollEnds, 0);  // at the top: not the end
  EXPECT_FALSE(edit.GetIsVScrollEnd());
  edit.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(parent.scrollEnds, 0);  // the check runs before the scroll it comes with
  edit.SendMessage(WM_VSCROLL, 0, 0);
  EXPECT_EQ(parent.scrollEnds, 1);
  EXPECT_TRUE(edit.GetIsVScrollEnd());
  edit.SendMessage(WM_VSCROLL, 0, 0);
  EXPECT_EQ(parent.scrollEnds, 1);
  edit.SetIsDetectScrollEndEnable(TRUE, kScrollEndMessage);
  EXPECT_FALSE(edit.GetIsVScrollEnd());
  edit.SendMessage(WM_VSCROLL, 0, 0);
  EXPECT_EQ(parent.scrollEnds, 2);
}

TEST_F(RichEditTest, NoBrushWithoutABackgroundColour) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  edit.SetBkColor(0xFFFFFFFF);
  EXPECT_EQ(edit.CtlColor(&dc, CTLCOLOR_EDIT), nullptr);
  edit.SetBkColor(RGB(0, 0, 30));
  EXPECT_NE(edit.CtlColor(&dc, CTLCOLOR_EDIT), nullptr);
  EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 30));
}

TEST_F(RichEditTest, DisabledSelectionSwallowsClicks) {
  CWinApp app{"AdvCtrlRichEditTest"};  // clicks pass the thread's message filter, as in the program
  edit.AddText("0123456789 ", RGB(200, 200, 200), FALSE, FALSE, 0xFFFFFFFF);
  edit.AddLinkText("2317");
  edit.ModifyStyle(0, WS_TABSTOP);
  edit.DisableSelectFocus();
  EXPECT_EQ(edit.GetStyle() & WS_TABSTOP, 0u);
  edit.SetSel(0, 0);
  const POINT first = PosOf(edit.GetLinks()[0].lFirst);
  ClickAt(POINT{first.x + 3, first.y + 3});
  EXPECT_TRUE(parent.links.empty()) << "the click never reaches the control";
  long start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0) << "the caret stays where it was";
  EXPECT_EQ(end, 0);
}
