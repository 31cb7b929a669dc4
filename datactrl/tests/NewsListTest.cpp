#include <initializer_list>
#include <vector>

#include "CKorvixNews.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskMsgRepository.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "TextFitCapture.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskEditControls.h"
#include "platform/PaintDC.h"

namespace NewsListTests {

// Keeps what the news controls send their panel.
class NewsHostWnd : public DataCtrlTest::NoticeHostWnd {
 public:
  NewsHostWnd()
      : NoticeHostWnd("newshost", 1200, 600, [](UINT message) {
          return message == WM_KORVIX_NEWS_GROUP_SETTINGS || (message >= 1995 && message <= 2009);
        }) {}
};

class NewsListTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    // A list writes its column shares at its end: each case starts from the defaults.
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(news.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 30 + 28 * 10), &panel, 77));
  }
  void TearDown() override {
    if (news.GetSafeHwnd()) news.DestroyWindow();
    panel.DestroyWindow();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    DataCtrlTest::Fixture::TearDown();
  }
  CVeskMsgRepository& Store() { return *CVeskDataHolder::Instance()->GetMsgRepository(); }
  // Stores one headline of stream (3, 2) and returns its key.
  uint32_t Add(LONG serial, const char* title, std::vector<BYTE> groups = {}) {
    CMessageData message;
    message.SetTime((9 << 16) | (30 << 8) | static_cast<int>(serial % 60));
    message.SetSerialNo(serial);
    message.SetTitle(title, -1);
    const int key = Store().AddMessage(3, 2, &message);
    EXPECT_GE(key, 0);
    Store().SetNewsGroup(3, 2, static_cast<uint32_t>(key), groups);
    Store().AddToGroups(3, 2, serial, static_cast<uint32_t>(key), groups);
    return static_cast<uint32_t>(key);
  }
  // The stream holds three headlines when the list opens on it.
  void OpenOnThreeHeadlines() {
    Add(1, "first");
    Add(2, "second");
    Add(3, "third");
    news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  }
  // Stores a headline and announces it to the control, as the data library does.
  LRESULT Arrive(LONG serial, const char* title) {
    const uint32_t key = Add(serial, title);
    return news.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, key);
  }
  std::vector<int> RowSerials() {
    std::vector<int> serials;
    for (int row = 0; row < static_cast<int>(news.GetList().GetNewsDQ().size()); ++row) {
      const CMessageData* message = news.GetList().GetRowMessage(row);
      serials.push_back(message ? static_cast<int>(message->GetSerialNo()) : -1);
    }
    return serials;
  }
  std::vector<int> ShownSerials() {
    std::vector<int> shown;
    for (const auto& n : panel.Take(WM_KORVIX_NEWS_SHOW_ITEM)) shown.push_back(static_cast<int>(n.lParam));
    return shown;
  }
  // With three headlines in, the first display's timer selects the newest; a fourth arriving
  // moves the selection with it and is shown.
  void FirstDisplaySelectsTheThirdAndTheFourthIsFollowed() {
    Platform::AdvanceClockAndPump(clock, 20);
    EXPECT_EQ(news.GetList().GetSelectedRow(), 2);
    EXPECT_EQ(news.GetClickedSerialNo(), 3);
    panel.notices.clear();
    EXPECT_EQ(Arrive(4, "fourth"), 1);
    EXPECT_EQ(news.GetList().GetSelectedRow(), 3);
    EXPECT_EQ(ShownSerials(), (std::vector<int>{4}));
  }
  void Type(const char* text) { news.GetSearchEdit()->SetWindowText(text); }
  NewsHostWnd panel;
  CKorvixNews news;
};

TEST_F(NewsListTest, AnEmptyStreamTellsTheViewThereAreNoRows) {
  news.SetTitleName("時報新聞 - 全部新聞");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.SetFirstDisplayNewsSerialNo(-1, 0);
  EXPECT_TRUE(panel.notices.empty());
  news.ReloadSelfNews();
  const auto counts = panel.Take(WM_KORVIX_NEWS_COUNT);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0], (DataCtrlTest::SNotice{WM_KORVIX_NEWS_COUNT, 0, 0}));
  EXPECT_EQ(news.GetList().GetItemCount(), 0);
}

// The selected row's texts stand raised in their cells, and clear of the row's grid lines: a title
// whose ink reaches the top of its characters' height ("焦點新聞") stood on the line at its row's top.
TEST_F(NewsListTest, TheSelectedRowsRaisedTextsStayClearOfItsLines) {
  Add(1, "焦點新聞：半導體族群午盤前持續走揚，法人看好下半年出貨");
  Add(2, "盤中快報：泰達電調降財測");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.SetFirstDisplayNewsSerialNo(-1, 0);
  Platform::AdvanceClockAndPump(clock, 20);
  for (int row : {0, 1}) {
    news.ChangeNewsIndex(row);
    ASSERT_EQ(news.GetList().GetSelectedRow(), row);
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] {
          Platform::ResetRecording(news.GetList().GetSafeHwnd());
          news.GetList().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        },
        "news-rows", TestSupport::FitLines::CutAndMeeting);
    EXPECT_FALSE(Platform::GetRecording(news.GetList().GetSafeHwnd()).TextsContaining("焦點新聞").empty()) << row;
    EXPECT_EQ(lines, "") << row;
  }
}

TEST_F(NewsListTest, AscendingSelectionFollowsTheNewestAndAnOlderOneStays) {
  OpenOnThreeHeadlines();
  EXPECT_EQ(RowSerials(), (std::vector<int>{1, 2, 3}));
  news.SetFirstDisplayNewsSerialNo(-1, 0);
  FirstDisplaySelectsTheThirdAndTheFourthIsFollowed();

  news.ChangeNewsIndex(1);
  EXPECT_EQ(ShownSerials(), (std::vector<int>{2}));
  panel.notices.clear();
  EXPECT_EQ(Arrive(5, "fifth"), 1);
  EXPECT_EQ(news.GetList().GetSelectedRow(), 1);
  EXPECT_TRUE(ShownSerials().empty());
  const auto counts = panel.Take(WM_KORVIX_NEWS_COUNT);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].wParam, 5);
  EXPECT_EQ(counts[0].lParam, 2);
}

TEST_F(NewsListTest, AHeadlineArrivingBeforeTheFirstDisplayTimerIsFollowedAndSoAreLaterOnes) {
  Add(1, "first");
  Add(2, "second");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.SetFirstDisplayNewsSerialNo(-1, 0);
  // Nothing is selected yet: the first display's timer has not fired.
  ASSERT_EQ(news.GetList().GetSelectedRow(), -1);
  EXPECT_EQ(Arrive(3, "third"), 1);
  FirstDisplaySelectsTheThirdAndTheFourthIsFollowed();
}

TEST_F(NewsListTest, AListOpenedBeforeItsStreamHadAnyHeadlineFollowsTheFirstAndTheNext) {
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.SetFirstDisplayNewsSerialNo(-1, 0);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(news.GetList().GetSelectedRow(), -1);
  EXPECT_EQ(Arrive(1, "first"), 1);
  EXPECT_EQ(news.GetList().GetSelectedRow(), 0);
  EXPECT_EQ(Arrive(2, "second"), 1);
  EXPECT_EQ(news.GetList().GetSelectedRow(), 1);
  EXPECT_EQ(news.GetClickedSerialNo(), 2);
}

TEST_F(NewsListTest, AListOpenedOnAnOlderRememberedHeadlineStaysOnItWhenOneArrivesBeforeItsTimer) {
  OpenOnThreeHeadlines();
  news.SetFirstDisplayNewsSerialNo(2, 0);
  EXPECT_EQ(Arrive(4, "fourth"), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(news.GetList().GetSelectedRow(), 1);
  EXPECT_EQ(news.GetClickedSerialNo(), 2);
}

TEST_F(NewsListTest, DescendingPutsANewMessageOnTopAndKeepsTheSelectedMessage) {
  OpenOnThreeHeadlines();
  news.ReSetOrderDesc(1, 1);
  EXPECT_EQ(news.IsOrderDesc(), 1);
  EXPECT_EQ(RowSerials(), (std::vector<int>{3, 2, 1}));
  news.ChangeNewsIndex(1);
  EXPECT_EQ(news.GetClickedSerialNo(), 2);
  panel.notices.clear();
  EXPECT_EQ(Arrive(4, "fourth"), 1);
  EXPECT_EQ(RowSerials(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(news.GetList().GetSelectedRow(), 2);
  EXPECT_EQ(news.GetClickedSerialNo(), 2);
}

TEST_F(NewsListTest, RowsAndSerialsAbove65535TravelWhole) {
  Add(4464, "short serial");
  Add(70000, "long serial");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  ASSERT_EQ(RowSerials(), (std::vector<int>{4464, 70000}));
  panel.notices.clear();
  EXPECT_EQ(news.SendMessage(WM_KORVIX_NEWS_ROW_PICKED, 1, 1), 1);
  const auto shown = panel.Take(WM_KORVIX_NEWS_SHOW_ITEM);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].wParam, 1);
  EXPECT_EQ(shown[0].lParam, 70000);
  // A row number beyond 16 bits is not folded onto a small row.
  EXPECT_EQ(news.SendMessage(WM_KORVIX_NEWS_ROW_PICKED, 0, 65536 + 1), 0);
  EXPECT_TRUE(panel.Take(WM_KORVIX_NEWS_SHOW_ITEM).empty());
}

TEST_F(NewsListTest, AStreamResetEmptiesTheListAndNewMessagesArriveOneByOne) {
  Add(1, "old one");
  Add(2, "old two");
  Add(3, "old three");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  ASSERT_EQ(news.GetList().GetItemCount(), 3);
  CVeskDataMsgHandler& handler = *CVeskDataHolder::Instance()->GetMsgHandler();
  // Another stream's reset leaves the list alone.
  handler.BroadcastSysEvent(3, 2 << 16 | 5);
  EXPECT_EQ(news.GetList().GetItemCount(), 3);
  handler.BroadcastSysEvent(3, 2 << 16 | 3);
  EXPECT_EQ(news.GetList().GetItemCount(), 0);
  EXPECT_TRUE(news.GetList().GetNewsDQ().empty());
  Store().ClearBucket(3, 2);
  EXPECT_EQ(Arrive(10, "new ten"), 1);
  EXPECT_EQ(Arrive(11, "new eleven"), 1);
  EXPECT_EQ(RowSerials(), (std::vector<int>{10, 11}));
  EXPECT_EQ(news.GetList().GetItemCount(), 2);
}

TEST_F(NewsListTest, KeywordsMatchAsCaseSensitiveWildcardsAndClearingRestoresAll) {
  Add(1, "Apple news");
  Add(2, "apple pie");
  Add(3, "Banana");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  struct SCase {
    const char* keyword;
    std::vector<int> serials;
  };
  const SCase cases[] = {{"Apple", {1}}, {"?pple", {1, 2}}, {"A*s", {1}}, {"an*a", {3}}, {"xyz", {}}};
  for (const SCase& c : cases) {
    Type(c.keyword);
    EXPECT_EQ(RowSerials(), c.serials) << c.keyword;
  }
  panel.notices.clear();
  Type("");
  EXPECT_EQ(RowSerials(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(news.GetList().GetSelectedRow(), 2);
  EXPECT_EQ(ShownSerials(), (std::vector<int>{3}));
}

// Keys typed into the search box as the keyboard gives them (through the message loop, where the
// control hands each character to the box) filter the rows as they come; a backspace widens again.
TEST_F(NewsListTest, TypedKeysFilterTheRows) {
  Add(1, "Apple news");
  Add(2, "apple pie");
  Add(3, "Banana");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  CWnd* box = news.GetSearchEdit();
  box->SetFocus();
  auto type = [&](std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys) box->PostMessage(WM_CHAR, key, 1);
    Platform::PumpUntilIdle();
  };
  type({'p', 'p', 'l', 'e'});
  EXPECT_EQ(RowSerials(), (std::vector<int>{1, 2}));
  type({' ', 'p'});
  EXPECT_EQ(RowSerials(), (std::vector<int>{2}));
  type({'\b', '\b'});
  EXPECT_EQ(RowSerials(), (std::vector<int>{1, 2}));
}

TEST_F(NewsListTest, ANonMatchingNewMessageStillRefreshesTheCount) {
  Add(1, "Apple news");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  Type("Apple");
  panel.notices.clear();
  EXPECT_EQ(Arrive(2, "Banana"), 1);
  EXPECT_EQ(RowSerials(), (std::vector<int>{1}));
  const auto counts = panel.Take(WM_KORVIX_NEWS_COUNT);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back().wParam, 1);
  panel.notices.clear();
  // A key the store does not hold, or a stream outside 1 to 6, changes nothing.
  EXPECT_EQ(news.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, 999), 0);
  EXPECT_EQ(news.SendMessage(WM_VESK_MSG_IN, 7 << 16 | 3, 0), 0);
  EXPECT_TRUE(panel.notices.empty());
}

// A list answer (the service's start-up query) stores its records and announces only its last:
// the records it brought join the list in serial order, around the ones pushed before it.
TEST_F(NewsListTest, RecordsStoredWithoutANoticeJoinWithTheNoticeAfterThem) {
  struct SCase {
    int descending;
    bool pickOlder;  // the user picked the older pushed row before the list came
    std::vector<int> rows;
    int selectedSerial;
  };
  const SCase cases[] = {{0, false, {1, 2, 3, 10, 11}, 11},
                         {0, true, {1, 2, 3, 10, 11}, 10},
                         {1, false, {11, 10, 3, 2, 1}, 11},
                         {1, true, {11, 10, 3, 2, 1}, 10}};
  for (const SCase& c : cases) {
    Store().ClearBucket(3, 2);
    news.ReSetOrderDesc(c.descending, 1);
    news.SetNewsMessageMarketAndType(3, 2, 0, 0);
    EXPECT_EQ(Arrive(10, "pushed ten"), 1);
    EXPECT_EQ(Arrive(11, "pushed eleven"), 1);
    if (c.pickOlder) news.ChangeNewsIndex(c.descending ? 1 : 0);
    panel.notices.clear();
    Add(1, "morning one");
    Add(2, "morning two");
    const uint32_t last = Add(3, "morning three");
    EXPECT_EQ(news.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, last), 1);
    EXPECT_EQ(RowSerials(), c.rows) << c.descending << c.pickOlder;
    const int selected = news.GetList().GetSelectedRow();
    const CMessageData* message = news.GetList().GetRowMessage(selected);
    EXPECT_EQ(message ? static_cast<int>(message->GetSerialNo()) : -1, c.selectedSerial) << c.descending << c.pickOlder;
    const auto counts = panel.Take(WM_KORVIX_NEWS_COUNT);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back().wParam, 5);
    // A later record announced as usual is one more row, not a reload.
    EXPECT_EQ(Arrive(12, "pushed twelve"), 1);
    EXPECT_EQ(news.GetList().GetNewsDQ().size(), 6u);
  }
}

TEST_F(NewsListTest, FirstDisplayPicksTheRememberedSerialOrTheLastRow) {
  Add(1, "one");
  Add(2, "two");
  Add(3, "three");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  struct SCase {
    int serial, flag;
    std::vector<int> shown;
  };
  const SCase cases[] = {{-1, 0, {3}}, {-1, 1, {}}, {2, 0, {2}}, {42, 0, {3}}};
  for (const SCase& c : cases) {
    panel.notices.clear();
    news.SetFirstDisplayNewsSerialNo(c.serial, c.flag);
    EXPECT_EQ(ShownSerials(), c.shown) << c.serial << "," << c.flag;
  }
  Platform::AdvanceClockAndPump(clock, 20);
  EXPECT_EQ(news.GetList().GetSelectedRow(), 2);
}

TEST_F(NewsListTest, ColumnsShareTheWidthByTheMarketRatios) {
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.MoveWindow(0, 0, 1000, 310);
  const int expected[] = {100, 100, 100, 600, 100};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(news.GetList().GetColumnWidth(c), expected[c]) << c;
  news.MoveWindow(0, 0, 199, 310);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(news.GetList().GetColumnWidth(c), expected[c]) << c;
}

// A divider the user drags is kept for the market as percentages of the control's width, written
// at the control's end under "F12_NEWS", and the next list of that market opens with them; another
// market keeps its own.
TEST_F(NewsListTest, ADraggedDividerIsKeptForTheMarketsNextList) {
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  CKorvixListctrlFoNews& list = news.GetList();
  ASSERT_EQ(list.GetColumnWidth(3), 600);
  CWnd* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  CRect headerRect;
  header->GetClientRect(&headerRect);
  const int divider = 100 + 100 + 100 + 600, y = headerRect.CenterPoint().y;
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider - 1, y));
  header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(divider - 100, y));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(divider - 100, y));
  ASSERT_EQ(list.GetColumnWidth(3), 500) << "the drag took";
  news.DestroyWindow();
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  const double kept[5] = {10, 10, 10, 50, 20};
  for (int c = 0; c < 5; ++c) {
    CString key;
    key.Format("TWReal_%d", c + 1);
    EXPECT_DOUBLE_EQ(user.GetDouble(key, -1, "F12_NEWS"), kept[c]) << c;
  }
  CKorvixNews next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 30 + 28 * 10), &panel, 79));
  next.SetNewsMessageMarketAndType(3, 2, 0, 0);
  const int widths[5] = {100, 100, 100, 500, 200};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(next.GetList().GetColumnWidth(c), widths[c]) << c;
  next.SetNewsMessageMarketAndType(5, 2, 0, 0);
  EXPECT_EQ(next.GetList().GetColumnWidth(3), 600) << "another market keeps its own";
  next.DestroyWindow();
}

// Clicks of the mouse on the title bar's buttons: the settings button asks for the group settings,
// the chooser for the group list under it (its left and bottom on the screen), and the switch turns
// the content off and on again, telling the panel each time.
TEST_F(NewsListTest, TheTitleBarButtonsTellThePanel) {
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  news.SetTitleName("時報新聞 - 全部新聞");
  news.UpdateWindow();
  auto click = [&](UINT id) {
    CWnd* button = news.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(button, nullptr) << static_cast<int>(id);
    CRect rect;
    button->GetClientRect(&rect);
    ASSERT_FALSE(rect.IsRectEmpty()) << static_cast<int>(id);
    const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button->PostMessage(WM_LBUTTONUP, 0, at);
    Platform::PumpUntilIdle();
  };
  panel.notices.clear();
  click(CKorvixNews::kSettingsId);
  EXPECT_EQ(panel.Take(WM_KORVIX_NEWS_GROUP_SETTINGS).size(), 1u);
  click(CKorvixNews::kChooserId);
  const auto chooser = panel.Take(WM_KORVIX_NEWS_CHOOSE_GROUP);
  ASSERT_EQ(chooser.size(), 1u);
  CRect choice;
  news.GetChoiceBtnPos(choice);
  EXPECT_EQ(chooser[0].wParam, choice.left);
  EXPECT_EQ(chooser[0].lParam, choice.bottom);
  for (int expected : {0, 1}) {
    click(static_cast<UINT>(-6));
    const auto switched = panel.Take(WM_KORVIX_NEWS_DETAIL_SWITCH);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0].wParam, expected);
    EXPECT_EQ(news.GetIsShowDetail(), expected);
  }
}

TEST_F(NewsListTest, RebindingToAnotherGroupKeepsOneSubscription) {
  Add(1, "in group 5", {5});
  Add(2, "no group");
  news.SetNewsMessageMarketAndType(3, 2, 0, 0);
  EXPECT_EQ(RowSerials(), (std::vector<int>{1, 2}));
  news.SetNewsMessageMarketAndType(3, 2, 5, 0);
  EXPECT_EQ(RowSerials(), (std::vector<int>{1}));
  // One unregistration must leave no delivery behind.
  VeskDataLib::UnregisterMsgType(news.GetSafeHwnd(), 3, 2);
  const uint32_t key = Add(3, "later", {5});
  CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(3, 2, key);
  EXPECT_EQ(RowSerials(), (std::vector<int>{1}));
}

}  // namespace NewsListTests

namespace NewsListTests {

// The settings button at the right end of the title bar shows the installation's "NewsSetting"
// picture (the installed resources are the public folder here).
TEST_F(NewsListTest, TheSettingsButtonShowsItsInstalledPicture) {
  const CString before = VeskConfig::GetPublicDir();
  ASSERT_TRUE(VeskConfig::SetPublicDir(nullptr));
  news.Invalidate();
  CRect client;
  news.GetClientRect(&client);
  // The 58 x 20 picture centred in the 65 x 30 button: its grey edge, then its face.
  const int left = client.right - 65 + 3, top = 5;
  const bool shown = Platform::PumpUntil(
      [&] {
        CClientDC dc(&news);
        return dc.GetPixel(left + 1, top) == RGB(150, 150, 150) && dc.GetPixel(left + 2, top + 2) == RGB(70, 70, 70);
      },
      10000);
  if (!before.IsEmpty()) VeskConfig::SetPublicDir(before);
  EXPECT_TRUE(shown);
}

}  // namespace NewsListTests
