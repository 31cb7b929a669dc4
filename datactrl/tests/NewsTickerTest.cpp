#include <vector>

#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "CVeskMultiPageNews.h"
#include "DataCtrlTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskReportMessages.h"

namespace NewsTickerTests {

// The strip: keeps the ticker's WM_COMMAND codes and its requests to open the news panel.
class StripHostWnd : public DataCtrlTest::PopupHostWnd {
 public:
  StripHostWnd() : PopupHostWnd("striphost", 800, 600) {}
  std::vector<int> codes;
  std::vector<DataCtrlTest::SNotice> opened;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      codes.push_back(HIWORD(wParam));
      return 0;
    }
    if (message == CVeskMultiPageNews::KORVIX_GOTONEWSPANEL) {
      opened.push_back({message, static_cast<int>(wParam), lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class NewsTickerTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(strip.Make());
  }
  void TearDown() override {
    if (ticker.GetSafeHwnd()) ticker.DestroyWindow();
    strip.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  uint32_t Add(LONG serial, int market = 3) {
    CVeskMsgRepository& store = *CVeskDataHolder::Instance()->GetMsgRepository();
    CMessageData message;
    message.SetTime((9 << 16) | (serial << 8));
    message.SetSerialNo(serial);
    message.SetTitle("headline", -1);
    const int key = store.AddMessage(market, 2, &message);
    EXPECT_GE(key, 0);
    return static_cast<uint32_t>(key);
  }
  // A ticker whose client area is `rows` times the height of one row.
  void Open(double rows) {
    ASSERT_TRUE(ticker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 100), &strip, 90));
    ticker.MoveWindow(0, 0, 400, 101);
    ticker.MoveWindow(0, 0, 400, 100);
    rowHeight = ticker.GetRowHeight(0);
    ASSERT_GT(rowHeight, 0);
    ticker.MoveWindow(0, 0, 400, static_cast<int>(rows * rowHeight) + 2);
  }
  std::vector<int> PageSerials() {
    std::vector<int> serials;
    for (const auto& row : ticker.GetPageRows()) serials.push_back(row.serial);
    return serials;
  }
  CPoint RowPoint(int row, int x) {
    const CRect& rect = ticker.GetPageRows()[static_cast<size_t>(row)].rect;
    return CPoint(x, (rect.top + rect.bottom) / 2);
  }
  StripHostWnd strip;
  CVeskMultiPageNews ticker;
  int rowHeight = 0;
};

TEST_F(NewsTickerTest, AnItemOlderThanThePageOnlyMovesTheFront) {
  Add(1);
  Add(2);
  Add(3);
  Open(10);
  // More rows fit than there are items: the page starts at the newest item.
  EXPECT_EQ(PageSerials(), (std::vector<int>{3}));
  EXPECT_EQ(ticker.GetFront(), 2);
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, 0), 1);
  EXPECT_EQ(ticker.GetFront(), 3);
  EXPECT_EQ(PageSerials(), (std::vector<int>{3}));
  // A stream outside 1 to 6, or an item the store lacks, is ignored.
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 7 << 16 | 3, 0), 0);
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, 99), 0);
}

TEST_F(NewsTickerTest, ANewItemAtTheEndIsAddedWhileItFitsThenTheNewestFullPageShows) {
  Add(1);
  Add(2);
  Open(3);
  EXPECT_EQ(PageSerials(), (std::vector<int>{2}));
  // Previous shows the older items; new ones are added below them.
  ticker.MoveToPrevPage();
  ASSERT_EQ(PageSerials(), (std::vector<int>{1, 2}));
  ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, Add(3));
  EXPECT_EQ(PageSerials(), (std::vector<int>{1, 2, 3}));
  ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, Add(4));
  EXPECT_EQ(PageSerials().back(), 4);
  EXPECT_EQ(ticker.GetTail(), 3);
  EXPECT_GT(ticker.GetFront(), 0);
  // While an older page is shown a new item leaves the rows alone.
  ticker.MoveToHomePage();
  const std::vector<int> home = PageSerials();
  ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, Add(5));
  EXPECT_EQ(PageSerials(), home);
}

TEST_F(NewsTickerTest, PagingShowsACutRowAgainAndWrapsAtBothEnds) {
  for (int serial = 1; serial <= 5; ++serial) Add(serial);
  Open(2.5);
  ticker.MoveToHomePage();
  EXPECT_EQ(PageSerials(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ticker.IsLastRowCut(), 1);
  strip.codes.clear();
  // The cut row starts the next page.
  ticker.MoveToNextPage();
  EXPECT_EQ(strip.codes, (std::vector<int>{2, 0}));
  EXPECT_EQ(PageSerials(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ticker.IsLastRowCut(), 1);
  ticker.MoveToNextPage();
  EXPECT_EQ(PageSerials(), (std::vector<int>{5}));
  EXPECT_EQ(ticker.IsLastRowCut(), 0);
  // At the newest item with nothing cut, next goes back to the first page...
  ticker.MoveToNextPage();
  EXPECT_EQ(PageSerials(), (std::vector<int>{1, 2, 3}));
  // ...and previous on the first page shows only the newest item.
  ticker.MoveToPrevPage();
  EXPECT_EQ(PageSerials(), (std::vector<int>{5}));
}

TEST_F(NewsTickerTest, AClickSelectsAndOnlyTheMarkOpensTheNewsPanel) {
  Add(1);
  Add(2);
  Open(10);
  ticker.MoveToPrevPage();
  ASSERT_EQ(PageSerials().size(), 2u);
  strip.codes.clear();
  const int c = ticker.GetCurFontWidth();
  ticker.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(RowPoint(1, 6 * c + 5).x, RowPoint(1, 0).y));
  EXPECT_EQ(ticker.GetCurSelIndex(), 1);
  EXPECT_EQ(ticker.GetCurSelMsgNo(), 2);
  ASSERT_FALSE(strip.codes.empty());
  EXPECT_EQ(strip.codes.front(), 1);
  EXPECT_TRUE(strip.opened.empty());
  const CPoint mark = RowPoint(0, 2);
  ticker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mark.x, mark.y));
  ticker.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(mark.x, mark.y));
  ASSERT_EQ(strip.opened.size(), 1u);
  EXPECT_EQ(strip.opened[0].wParam, 3);
  EXPECT_EQ(strip.opened[0].lParam, 1);
  EXPECT_EQ(ticker.GetCurSelIndex(), 0);
}

// A source whose store was cleared (system event 3 of its type) empties the ticker, which then
// shows the source's next item at once; a cleared source of another type changes nothing.
TEST_F(NewsTickerTest, AClearedSourceEmptiesTheTickerWhichFollowsTheNewItems) {
  for (LONG serial = 1; serial <= 3; ++serial) Add(serial);
  Open(4);
  ASSERT_EQ(PageSerials(), (std::vector<int>{3}));
  ticker.MoveToPrevPage();
  ASSERT_EQ(PageSerials(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ticker.SendMessage(WM_VESK_SYS_EVENT, 3, 4 << 16 | 3), 1);
  EXPECT_EQ(PageSerials(), (std::vector<int>{1, 2, 3})) << "another type's clear";
  ASSERT_EQ(VeskDataLib::ClearAllMessageData(3, 2), 1);
  EXPECT_EQ(ticker.SendMessage(WM_VESK_SYS_EVENT, 3, 2 << 16 | 3), 1);
  EXPECT_TRUE(PageSerials().empty());
  EXPECT_FALSE(ticker.IsMsgNoExist(0));
  const uint32_t key = Add(10);
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, key), 1);
  EXPECT_EQ(PageSerials(), (std::vector<int>{10})) << "the first item after the clear";
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, Add(11)), 1);
  EXPECT_EQ(PageSerials(), (std::vector<int>{10, 11}));
}

TEST_F(NewsTickerTest, ATickerOpenedOnAnEmptySourceShowsItsFirstItemAtOnce) {
  Open(4);
  ASSERT_TRUE(PageSerials().empty());
  EXPECT_EQ(ticker.SendMessage(WM_VESK_MSG_IN, 2 << 16 | 3, Add(1)), 1);
  EXPECT_EQ(PageSerials(), (std::vector<int>{1}));
}

// After the daily clear the ticker registers again 3 seconds after the notice, not before.
TEST_F(NewsTickerTest, TheDailyClearRegistersAgainThreeSecondsLater) {
  Open(4);
  ticker.UnRegisterNews();
  EXPECT_EQ(ticker.SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR, 0, 0), 1);
  auto delivered = [&](LONG serial) {
    const uint32_t key = Add(serial);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(3, 2, key);
    return ticker.IsMsgNoExist(key) != 0;
  };
  Platform::AdvanceClockAndPump(clock, 2900);
  EXPECT_FALSE(delivered(1)) << "still unregistered";
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_TRUE(delivered(2));
}

TEST_F(NewsTickerTest, AnEmptyTickerHasNoSelectedItem) {
  Open(4);
  EXPECT_EQ(ticker.GetCurSelMsgNo(), 0);
  EXPECT_EQ(ticker.SetCurSelMsgNo(7), 0);
  EXPECT_TRUE(ticker.GetPageRows().empty());
}

TEST_F(NewsTickerTest, EachSourceBoxIsARowOfTheTable) {
  struct SCase {
    CVeskMultiPageNews* box;
    const char* text;
    int market;
  };
  CKorvixAltENews_Fin finance;
  CKorvixAltENews_HK hongKong;
  CKorvixAltENews_Real realTime;
  const SCase cases[] = {{&finance, "財訊新聞", 5}, {&hongKong, "港股新聞", 4}, {&realTime, "時報新聞", 3}};
  for (const SCase& c : cases) {
    ASSERT_TRUE(c.box->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &strip, 91));
    CString text;
    c.box->GetWindowText(text);
    EXPECT_EQ(text, CString(c.text));
    const uint32_t key = Add(40 + c.market, c.market);
    EXPECT_EQ(c.box->SendMessage(WM_VESK_MSG_IN, 2 << 16 | c.market, key), 1) << c.text;
    EXPECT_TRUE(c.box->IsMsgNoExist(key)) << c.text;
    c.box->DestroyWindow();
  }
}

}  // namespace NewsTickerTests
