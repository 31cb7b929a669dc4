#include <sys/resource.h>

#include <ctime>
#include <functional>
#include <vector>

#include "CKorvixPublicNewsDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "KorvixCtrlMessages.h"
#include "VeskEditControls.h"
#include "VeskViewMessages.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace NewsPublicDisplayTests {

using SPiece = CKorvixPublicNewsDisplay::SPiece;

// The public-news panel as far as links go: keeps the text of each link clicked.
class LinkPanelWnd : public DataCtrlTest::PopupHostWnd {
 public:
  LinkPanelWnd() : PopupHostWnd("linkpanel", 800, 400) {}
  std::vector<CString> links;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_RICHEDIT_LINK) {
      links.emplace_back(reinterpret_cast<const char*>(lParam));  // valid during the message only
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class NewsPublicDisplayTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    session.Add(eMarketTSE, "2330");
    session.Add(eMarketTSE, "2317");
    ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &host, 95));
  }
  void TearDown() override {
    if (display.GetSafeHwnd()) display.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  static COLORREF Palette(uint32_t entry) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }
  static CString Joined(const std::vector<SPiece>& pieces) {
    CString text;
    for (const SPiece& piece : pieces) text += piece.text;
    return text;
  }
  // The text view itself, inside the frame that skins its scroll bar.
  static CWnd* View(CKorvixPublicNewsDisplay& display) {
    std::function<HWND(HWND)> findView = [&](HWND parent) -> HWND {
      for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassName(child, name, sizeof name);
        if (CString(name).MakeUpper().Find("RICHEDIT") == 0) return child;
        if (HWND inner = findView(child)) return inner;
      }
      return nullptr;
    };
    HWND found = findView(display.GetSafeHwnd());
    return found ? CWnd::FromHandle(found) : nullptr;
  }
  CKorvixPublicNewsDisplay display;
};

TEST_F(NewsPublicDisplayTest, AnnouncementLinesAreEmphasisedAndKnownCodesBecomeLinks) {
  const COLORREF normal = Palette(324), emphasis = Palette(306);
  const std::vector<SPiece> pieces = CKorvixPublicNewsDisplay::BuildPieces(
      0, "標題行\r\n公告  內容\r\n其他(公司代號：2330)說明\r\n末");
  const std::vector<SPiece> expected = {
      {"標題行\n", normal, false}, {"公告  內容\n", emphasis, false}, {"其他(", normal, false},
      {"代號:", normal, false},    {" 2330 ", normal, true},          {")說明\n", normal, false},
      {"末", normal, false}};
  EXPECT_EQ(pieces, expected);
}

TEST_F(NewsPublicDisplayTest, UnknownCodesStayBareAndEveryBracketPairIsExamined) {
  const COLORREF normal = Palette(324);
  const std::vector<SPiece> pieces = CKorvixPublicNewsDisplay::BuildPieces(1, "甲(9999)乙(2317)丙(代號: 2330)\r\n");
  const std::vector<SPiece> expected = {
      {"甲(", normal, false},   {"9999", normal, false}, {")乙", normal, false},    {"(", normal, false},
      {"代號:", normal, false}, {" 2317 ", normal, true}, {")丙", normal, false},    {"(", normal, false},
      {"代號:", normal, false}, {" 2330 ", normal, true}, {")\n", normal, false}};
  EXPECT_EQ(pieces, expected);
}

// A line of the quote server's of 60,000 "(…)" pairs, one in a hundred a known code: shown at
// once, in memory of the order of the line and its pieces, where a rule that went a level deeper
// per pair ran out of both.
TEST_F(NewsPublicDisplayTest, ALineOfManyBracketPairsIsShownQuicklyInBoundedMemory) {
  constexpr int kPairs = 60000, kLinks = kPairs / 100;
  CString line;
  for (int i = 0; i < kPairs; ++i) line += i % 100 == 99 ? "(2330)" : "(1)";
  line += "　尾\r\n";
  auto peakKilobytes = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  // The thread's own processor time, not the wall clock: a loaded machine stretches the one and
  // barely the other, while a rule that is quadratic in the pairs takes tens of seconds of both.
  auto threadSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
  };
  const long peakBefore = peakKilobytes();
  const double before = threadSeconds();
  display.SetTypeID(1);
  display.SetPublicNewsDetail(line);
  EXPECT_LT(threadSeconds() - before, 2.0);
  EXPECT_LT(peakKilobytes() - peakBefore, 256L * 1024);
  const COLORREF normal = Palette(324);
  const std::vector<SPiece>& pieces = display.GetPieces();
  ASSERT_EQ(pieces.size(), 3u * kPairs + kLinks);
  EXPECT_EQ(pieces[1], (SPiece{"1", normal, false}));
  EXPECT_EQ(pieces[pieces.size() - 2], (SPiece{" 2330 ", normal, true}));
  EXPECT_EQ(pieces.back(), (SPiece{")尾\n", normal, false}));
  CString shown = line;
  shown.Replace("　", "");
  shown.Replace("(2330)", "(代號: 2330 )");
  shown.Replace("\r\n", "\n");
  EXPECT_EQ(Joined(pieces), shown);
  EXPECT_EQ(display.GetSearchNum("(代號: 2330 )"), kLinks);
}

TEST_F(NewsPublicDisplayTest, CategoriesColourAsTheirRulesSay) {
  const COLORREF normal = Palette(324), emphasis = Palette(306), alternate = RGB(0, 200, 255);
  EXPECT_EQ(CKorvixPublicNewsDisplay::BuildPieces(6, "原文(2330)\r\n照登"),
            (std::vector<SPiece>{{"原文(2330)\r\n照登", normal, false}}));
  EXPECT_EQ(CKorvixPublicNewsDisplay::BuildPieces(2, "一\r\n二\r\n三"),
            (std::vector<SPiece>{{"一\n", normal, false}, {"二\n", alternate, false}, {"三", normal, false}}));
  EXPECT_EQ(CKorvixPublicNewsDisplay::BuildPieces(5, "首行\r\n次行\r\n末"),
            (std::vector<SPiece>{{"首行\n", emphasis, false}, {"次行\n末", normal, false}}));
}

TEST_F(NewsPublicDisplayTest, ASectionHeadingWithoutLineEndRunsToTheEndOnce) {
  const COLORREF normal = Palette(324), emphasis = Palette(306);
  const std::vector<SPiece> pieces = CKorvixPublicNewsDisplay::BuildPieces(4, "前言 \n壹、甲\n內文\n貳、乙");
  const std::vector<SPiece> expected = {
      {"前言", normal, false}, {"\n壹、甲\n", emphasis, false}, {"內文", normal, false}, {"\n貳、乙", emphasis, false}};
  EXPECT_EQ(pieces, expected);
  EXPECT_EQ(Joined(pieces).Find("貳、乙", Joined(pieces).Find("貳、乙") + 1), -1);
}

TEST_F(NewsPublicDisplayTest, TheDateAddsNineteenElevenToAThreeDigitYear) {
  display.SetPublicNewsDate("1150105");
  EXPECT_EQ(display.GetDateText(), CString("《 2026年1月5日 》"));
  display.SetPublicNewsDate("20251231");
  EXPECT_EQ(display.GetDateText(), CString("《 2025年12月31日 》"));
}

TEST_F(NewsPublicDisplayTest, RepeatedSearchesWalkTheMatchesAndWrap) {
  display.SetTypeID(6);
  display.SetPublicNewsDetail("abc abc abc");
  display.GetSearchField()->SetWindowText("abc");
  const char* expected[] = {"( 1個，共3個)，可按 CTRL 鍵繼續搜尋", "( 2個，共3個)，可按 CTRL 鍵繼續搜尋",
                            "( 3個，共3個)，可按 CTRL 鍵繼續搜尋", "( 1個，共3個)，可按 CTRL 鍵繼續搜尋"};
  for (const char* counter : expected) {
    EXPECT_EQ(display.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixPublicNewsDisplay::kSearchButtonId, 0), 1);
    EXPECT_EQ(display.GetCounterText(), CString(counter));
  }
  // Typing after a search clears the counter.
  display.GetSearchField()->SetWindowText("abd");
  EXPECT_TRUE(display.GetCounterText().IsEmpty());
  display.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixPublicNewsDisplay::kSearchButtonId, 0);
  EXPECT_EQ(display.GetCounterText(), CString("( 0個，共0個)"));
  // A new text ends the search.
  display.SetPublicNewsDetail("other");
  EXPECT_TRUE(display.GetCounterText().IsEmpty());
  CString field;
  display.GetSearchField()->GetWindowText(field);
  EXPECT_TRUE(field.IsEmpty());
}

// A narrow announcement stands in the middle of the view, as the display's painting sets its
// text rectangle; one wider than the display starts at the left.
TEST_F(NewsPublicDisplayTest, ANarrowAnnouncementIsCentredAndAWideOneStartsAtTheLeft) {
  display.SetTypeID(6);
  CWnd* view = View(display);
  ASSERT_NE(view, nullptr);
  CRect client;
  display.GetClientRect(&client);
  const struct {
    CString text;
    bool centred;
  } kCases[] = {{"本公司董事會決議發放現金股利", true}, {CString('X', 300), false}};
  for (const auto& c : kCases) {
    display.SetPublicNewsDetail(c.text);
    clock.Advance(20);  // the skin frame shows its view on a timer
    Platform::PumpUntilIdle();
    display.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::ResetRecording(view->GetSafeHwnd());
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording r = Platform::GetRecording(view->GetSafeHwnd());
    ASSERT_FALSE(r.texts.empty()) << c.centred;
    CRect shown(r.texts.front().bounds);
    view->MapWindowPoints(&display, &shown);
    if (c.centred) {
      EXPECT_NEAR(shown.CenterPoint().x, client.CenterPoint().x, 4) << shown.left << ".." << shown.right;
    } else {
      EXPECT_LE(shown.left, 4);
      CRect inside;
      view->GetClientRect(&inside);
      for (const auto& text : r.texts) EXPECT_LE(text.bounds.right, inside.right) << "no line runs past the view";
    }
  }
}

// A click on a company code's link in the text reaches the panel with the link's text.
TEST_F(NewsPublicDisplayTest, AClickOnACodeLinkReachesThePanel) {
  LinkPanelWnd panel;
  ASSERT_TRUE(panel.Make());
  CKorvixPublicNewsDisplay shown;
  ASSERT_TRUE(shown.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &panel, 96));
  shown.SetTypeID(0);
  shown.SetPublicNewsDetail("其他(公司代號：2330)說明\r\n末");
  clock.Advance(20);  // the skin frame shows its view on a timer
  Platform::PumpUntilIdle();
  shown.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CWnd* view = View(shown);
  ASSERT_NE(view, nullptr);
  CString text;
  view->GetWindowText(text);
  const int at = text.Find("2330");
  ASSERT_GE(at, 0);
  POINT code{};
  view->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&code), at);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(code.x + 2, code.y + 3));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(code.x + 2, code.y + 3));
  EXPECT_EQ(panel.links, (std::vector<CString>{" 2330 "}));
  shown.DestroyWindow();
  panel.DestroyWindow();
}

}  // namespace NewsPublicDisplayTests
