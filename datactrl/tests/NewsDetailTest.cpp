#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixNewsDetail.h"
#include "CMessageData.h"
#include "CVeskFontHolder.h"
#include "CVeskMsgRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "TextFitCapture.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskEditControls.h"
#include "VeskStreamRegistry.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace NewsDetailTests {

class DetailHostWnd : public DataCtrlTest::NoticeHostWnd {
 public:
  DetailHostWnd()
      : NoticeHostWnd("detailhost", 1000, 600, [](UINT message) {
          return message == WM_KORVIX_NEWS_GOTO_ROW || message == WM_KORVIX_NEWS_BACK_TO_TITLES ||
                 message == WM_KORVIX_OPEN_STOCK;
        }) {}
  CString openedSymbol;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_OPEN_STOCK) openedSymbol = reinterpret_cast<const char*>(lParam);
    return NoticeHostWnd::WindowProc(message, wParam, lParam);
  }
};

class NewsDetailTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &panel, 78));
    view.SetIsChild(1);
    VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, -1);
  }
  void TearDown() override {
    if (view.GetSafeHwnd()) view.DestroyWindow();
    panel.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  void Add(LONG serial, const char* title) {
    CVeskMsgRepository& store = *CVeskDataHolder::Instance()->GetMsgRepository();
    CMessageData message;
    message.SetTime((13 << 16) | (5 << 8) | 9);
    message.SetSerialNo(serial);
    message.SetTitle(title, -1);
    const int key = store.AddMessage(3, 2, &message);
    ASSERT_GE(key, 0);
    store.AddToGroups(3, 2, serial, static_cast<uint32_t>(key), {});
  }
  void AddThree() {
    Add(1, "一號新聞");
    Add(2, "二號新聞");
    Add(3, "三號新聞");
    view.SetNewsMessageMarketAndType(3, 2, 0, 0);
  }
  // How many content subscriptions the view holds for an item.
  size_t Subscriptions(int serial) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamNewsDetail,
                                                                            CVeskStreamRegistry::Key(3, serial));
  }
  DetailHostWnd panel;
  CKorvixNewsDetail view;
};

TEST_F(NewsDetailTest, PriorAndNextFollowThePositionInTheGroup) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  view.SendMessage(WM_KORVIX_NEWS_COUNT, 3, 1);
  EXPECT_EQ(view.GetPosition(), 1);
  EXPECT_EQ(view.GetTotal(), 3);
  EXPECT_TRUE(view.IsPriorDisabled());
  EXPECT_FALSE(view.IsNextDisabled());
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  view.SendMessage(WM_KORVIX_NEWS_COUNT, 3, 2);
  EXPECT_FALSE(view.IsPriorDisabled());
  EXPECT_FALSE(view.IsNextDisabled());
  // In a panel the view asks the list to move, by row.
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsDetail::kPriorId, 0), 1);
  ASSERT_EQ(panel.notices.size(), 1u);
  EXPECT_EQ(panel.notices[0], (DataCtrlTest::SNotice{WM_KORVIX_NEWS_GOTO_ROW, 0, 0}));
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 3);
  view.SendMessage(WM_KORVIX_NEWS_COUNT, 3, 3);
  EXPECT_FALSE(view.IsPriorDisabled());
  EXPECT_TRUE(view.IsNextDisabled());
  panel.notices.clear();
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsDetail::kNextId, 0), 0);
  EXPECT_TRUE(panel.notices.empty());
}

TEST_F(NewsDetailTest, TheViewHoldsOneContentSubscriptionAtATime) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  EXPECT_EQ(Subscriptions(1), 1u);
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  EXPECT_EQ(Subscriptions(1), 0u);
  EXPECT_EQ(Subscriptions(2), 1u);
  // The newest item ends the earlier one and fills its texts as an explicit serial does.
  view.RegisterNewsDetail(-1);
  EXPECT_EQ(view.GetShownSerial(), 3);
  EXPECT_EQ(Subscriptions(2), 0u);
  EXPECT_EQ(Subscriptions(3), 1u);
  EXPECT_EQ(view.GetNewsTitle(), CString("三號新聞"));
  EXPECT_EQ(view.GetSerialText(), CString("( 0003 )"));
  EXPECT_NE(view.GetDateTimeText().Find("13:05:09"), -1);
  // Clearing ends it.
  view.SendMessage(WM_KORVIX_NEWS_COUNT, 0, 0);
  EXPECT_EQ(view.GetShownSerial(), -1);
  EXPECT_EQ(Subscriptions(3), 0u);
  // So does the end of the window.
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  EXPECT_EQ(Subscriptions(2), 1u);
  view.DestroyWindow();
  EXPECT_EQ(Subscriptions(2), 0u);
}

TEST_F(NewsDetailTest, ContentOfAnItemNotShownIsIgnored) {
  AddThree();
  EXPECT_EQ(view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>("text")), 0);
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  EXPECT_EQ(view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>("內容文字")), 1);
  EXPECT_EQ(view.GetContent(), CString("內容文字\r\n \r\n\r\n"));
}

TEST_F(NewsDetailTest, TheFontButtonsStepWithinSixteenToThirty) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  struct SCase {
    int from;
    UINT button;
    int to;
  };
  const SCase cases[] = {{16, CKorvixNewsDetail::kFontToggleId, 30}, {30, CKorvixNewsDetail::kFontToggleId, 16},
                         {22, CKorvixNewsDetail::kFontToggleId, 30}, {28, CKorvixNewsDetail::kFontLargerId, 30},
                         {30, CKorvixNewsDetail::kFontLargerId, 30}, {16, CKorvixNewsDetail::kFontSmallerId, 16},
                         {20, CKorvixNewsDetail::kFontSmallerId, 18}};
  for (const SCase& c : cases) {
    view.SetNewsDetailFontSize(c.from);
    EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, c.button, 0), 1);
    EXPECT_EQ(view.GetNewsDetailFontSize(), c.to) << c.from;
  }
  view.SetNewsDetailFontSize(31);
  EXPECT_EQ(view.GetNewsDetailFontSize(), 18);
}

TEST_F(NewsDetailTest, ButtonsDoNothingWhileTheGroupIsEmpty) {
  view.SetNewsMessageMarketAndType(3, 2, 0, 0);
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsDetail::kBackId, 0), 0);
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsDetail::kFontToggleId, 0), 0);
  EXPECT_TRUE(panel.notices.empty());
}

TEST_F(NewsDetailTest, KnownSymbolsInParenthesesBecomeStockButtonsInMentionOrder) {
  session.Add(eMarketTSE, "2330");
  session.Add(eMarketTSE, "2317");
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  const char* content = "甲公司（2330）與乙公司(2317)合作，(2330)再提，(ABCD)不是股票。";
  EXPECT_EQ(view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>(content)), 1);
  EXPECT_EQ(view.GetRelatedSymbols(), (std::vector<CString>{"2330", "2317"}));
  EXPECT_EQ(view.GetRelatedButtonCount(), 2u);
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsDetail::kFirstStockId + 1, 0), 1);
  EXPECT_EQ(panel.openedSymbol, CString("2317"));
  EXPECT_TRUE(CKorvixNewsDetail::CollectRelatedSymbols("(ABCD) 無").empty());
}

// A click of the mouse on a related stock's button, as drawn in the stock row, opens that stock.
TEST_F(NewsDetailTest, AMouseClickOnARelatedStockOpensIt) {
  session.Add(eMarketTSE, "2330");
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>("甲公司(2330)擴產。"));
  view.UpdateWindow();
  CWnd* button = view.GetDlgItem(static_cast<int>(CKorvixNewsDetail::kFirstStockId));
  ASSERT_NE(button, nullptr);
  CRect rect;
  button->GetClientRect(&rect);
  ASSERT_FALSE(rect.IsRectEmpty()) << "placed in the stock row";
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  button->PostMessage(WM_LBUTTONUP, 0, at);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.openedSymbol, CString("2330"));
}

TEST_F(NewsDetailTest, AShortContentShowsTheTitle) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>("abc"));
  view.UpdateWindow();
  CString shown;
  view.GetContentEdit()->GetWindowText(shown);
  EXPECT_EQ(shown, CString("二號新聞"));
}

TEST_F(NewsDetailTest, TheDateLineShowsTheNewsDateOrItsPlaceholder) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
  EXPECT_EQ(view.GetDateTimeText().Left(CString("　　　- /　- /　-　").GetLength()), CString("　　　- /　- /　-　"));
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, 20260105);
  view.SetNewsMessageMarketAndType(3, 2, 0, 0);
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  EXPECT_EQ(view.GetDateTimeText(), CString("   2026 / 01 / 05\n        13:05:09"));
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, -1);
}

// A title longer than its box is wrapped in the box, which starts right of the date line where the
// box's margin is narrower than that line: the title's first line stood on the date.
TEST_F(NewsDetailTest, ALongTitleStandsClearOfTheDateLine) {
  Add(1, "焦點新聞：半導體族群午盤前持續走揚，法人看好下半年出貨，外資連續三日買超電子權值股");
  view.SetNewsMessageMarketAndType(3, 2, 0, 0);
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, 20260105);
  for (int child : {1, 0}) {
    view.SetIsChild(child);
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] {
          view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 1);
          Platform::ResetRecording(view.GetSafeHwnd());
          view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        },
        "news-title", TestSupport::FitLines::CutAndMeeting);
    EXPECT_FALSE(Platform::GetRecording(view.GetSafeHwnd()).TextsContaining("2026 / 01 / 05").empty()) << child;
    EXPECT_FALSE(Platform::GetRecording(view.GetSafeHwnd()).TextsContaining("焦點新聞").empty()) << child;
    for (const std::string& line : TestSupport::TextFitLinesOf(lines, "CKorvixNewsDetail"))
      EXPECT_EQ(line.find("2026 / 01 / 05"), std::string::npos) << child << ": " << line;
  }
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, -1);
}

// A page bound before its source's news date came (the start-up list comes before the date): the
// date, once known, dates the shown item when its text comes in, on the page as drawn too.
TEST_F(NewsDetailTest, ANewsDateThatComesAfterTheBindingDatesTheShownItem) {
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  ASSERT_EQ(view.GetDateTimeText().Left(CString("　　　- /　- /　-　").GetLength()), CString("　　　- /　- /　-　"));
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, 20260105);
  Platform::ResetRecording(view.GetSafeHwnd());
  EXPECT_EQ(view.SendMessage(WM_VESK_NEWS_DETAIL_IN, 0, reinterpret_cast<LPARAM>("內容文字")), 1);
  view.UpdateWindow();
  EXPECT_EQ(view.GetDateTimeText(), CString("   2026 / 01 / 05\n        13:05:09"));
  EXPECT_FALSE(Platform::GetRecording(view.GetSafeHwnd()).TextsContaining("2026 / 01 / 05").empty())
      << "the date as drawn";
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, -1);
}

// Standalone, the view leads back to the titles with its "回新聞標題" button in the black cell at
// the top right, as drawn.
TEST_F(NewsDetailTest, StandaloneTheBackButtonIsDrawnInItsCell) {
  view.SetIsChild(0);
  AddThree();
  view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
  CRect client;
  view.GetClientRect(&client);
  EXPECT_TRUE(DataCtrlTest::DrawsTextWithin(view, "回新聞標題", CRect(client.right - 110, 5, client.right - 10, 35)));
  CWnd* back = view.GetDlgItem(static_cast<int>(CKorvixNewsDetail::kBackId));
  ASSERT_NE(back, nullptr);
  CRect rect;
  back->GetClientRect(&rect);
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  panel.notices.clear();
  back->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  back->PostMessage(WM_LBUTTONUP, 0, at);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.Take(WM_KORVIX_NEWS_BACK_TO_TITLES).size(), 1u) << "a click leads back to the titles";
}

// Before the larger-font button (24 pixels square, 88 to 64 pixels before the right edge, 9 above
// the content box's line) a small "A" ends 5 pixels before it and a big one 12 further left, both
// standing on the button's bottom, in both modes.
TEST_F(NewsDetailTest, ASmallAndABigLetterStandBeforeTheLargerFontButton) {
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  ASSERT_NE(fonts, nullptr);
  const COLORREF letterColour = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(298);
  auto heightOf = [](CFont* font) {
    LOGFONT lf{};
    if (font) font->GetLogFont(&lf);
    return lf.lfHeight;
  };
  AddThree();
  for (int child : {1, 0}) {
    view.SetIsChild(child);
    view.SendMessage(WM_SIZE, 0, MAKELPARAM(800, 500));
    view.SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 0, 2);
    Platform::ResetRecording(view.GetSafeHwnd());
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The inner area: the whole client in child mode, less 10 at the sides and 40 on top standalone.
    const int right = child ? 800 : 790, d = child ? 54 : 40 + 66;
    const CRect larger(right - 88, child ? d - 9 : d - 8, right - 64, (child ? d - 9 : d - 8) + 24);
    const struct {
      LONG height;
      int end;
      const char* which;
    } letters[] = {{heightOf(fonts->GetSmallFont()), larger.left - 5, "small"},
                   {heightOf(fonts->GetFont()), larger.left - 17, "big"}};
    for (const auto& letter : letters) {
      bool found = false;
      for (const Platform::RecordedText& text : Platform::GetRecording(view.GetSafeHwnd()).texts)
        found = found || (text.text == "A" && text.color == letterColour && text.height == letter.height &&
                          text.bounds.right == letter.end && text.bounds.bottom == larger.bottom);
      EXPECT_TRUE(found) << letter.which << " letter, child " << child;
    }
  }
}

TEST_F(NewsDetailTest, GroupTablesGiveNumbersNamesAndTitles) {
  view.SetNewsMessageMarketAndType(3, 2, 0, 0);
  EXPECT_EQ(view.GetMessageMaxCount(), 24);
  EXPECT_EQ(view.GetMessageGroupNo(23), 999);
  EXPECT_EQ(view.GetMessageGroupNo(24), 0);
  EXPECT_EQ(view.GetMessageGroupNo(-1), 0);
  CString name = "unchanged";
  EXPECT_EQ(view.GetNewsTitleName(5, name, 11), CString("財訊新聞 - 金融產業"));
  EXPECT_EQ(name, CString("金融產業"));
  name = "unchanged";
  EXPECT_EQ(view.GetNewsTitleName(5, name, 77), CString("財訊新聞 - "));
  EXPECT_EQ(name, CString("unchanged"));
  view.SetNewsMessageMarketAndType(5, 2, 0, 0);
  EXPECT_EQ(view.GetMessageMaxCount(), 28);
  view.SetNewsMessageMarketAndType(4, 2, 0, 0);
  EXPECT_EQ(view.GetMessageMaxCount(), 50);
}

}  // namespace NewsDetailTests
