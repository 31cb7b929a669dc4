#include <deque>
#include <vector>

#include "CKorvixNewsStockDetail.h"
#include "DataCtrlTestSupport.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskStreamRegistry.h"

namespace NewsStockDetailTests {

class StockDetailHostWnd : public DataCtrlTest::NoticeHostWnd {
 public:
  StockDetailHostWnd()
      : NoticeHostWnd("stockdetailhost", 900, 600, [](UINT message) {
          return message == WM_KORVIX_STOCK_NEWS_GOTO_ROW || message == WM_KORVIX_NEWS_BACK_TO_TITLES;
        }) {}
};

class NewsStockDetailTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &panel, 80));
  }
  void TearDown() override {
    if (view.GetSafeHwnd()) view.DestroyWindow();
    panel.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  size_t Subscriptions(const char* key) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamStockNewsContent, key);
  }
  LRESULT Content(uint16_t source, const char* date, const char* serial, const char* text) {
    PSC::SStockNewsContent record;
    record.nCategory = source;
    record.strDate = date;
    record.strSerial = serial;
    record.strContent = text;
    return view.SendMessage(WM_VESK_STOCK_NEWS_CONTENT, 0, reinterpret_cast<LPARAM>(&record));
  }
  StockDetailHostWnd panel;
  CKorvixNewsStockDetail view;
};

TEST_F(NewsStockDetailTest, PriorAndNextFollowTheZeroBasedPosition) {
  view.SetIsChild(1);
  struct SCase {
    int position;
    BOOL priorOff, nextOff;
  };
  const SCase cases[] = {{0, TRUE, FALSE}, {1, FALSE, FALSE}, {2, FALSE, TRUE}};
  for (const SCase& c : cases) {
    view.SendMessage(WM_KORVIX_STOCK_NEWS_COUNT, 3, c.position);
    EXPECT_EQ(view.IsPriorDisabled(), c.priorOff) << c.position;
    EXPECT_EQ(view.IsNextDisabled(), c.nextOff) << c.position;
  }
  view.SendMessage(WM_KORVIX_STOCK_NEWS_COUNT, 3, 1);
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsStockDetail::kPriorId, 0), 1);
  ASSERT_EQ(panel.notices.size(), 1u);
  EXPECT_EQ(panel.notices[0], (DataCtrlTest::SNotice{WM_KORVIX_STOCK_NEWS_GOTO_ROW, 0, 0}));
  view.SendMessage(WM_KORVIX_STOCK_NEWS_COUNT, 0, 0);
  EXPECT_EQ(view.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNewsStockDetail::kBackId, 0), 0);
  EXPECT_TRUE(view.IsPriorDisabled());
  EXPECT_TRUE(view.IsNextDisabled());
}

TEST_F(NewsStockDetailTest, ContentOfTheStoredItemFillsTheBandAndOthersAreIgnored) {
  view.SetIsChild(1);
  view.SetNewsStockDetail("20260105", "10:15:30", "法說會", " 12 ");
  view.RegisterNewsDetail(96, "20260105", " 12 ");
  EXPECT_EQ(Content(96, "20260105", "13", "別則"), 1);
  EXPECT_TRUE(view.GetContent().IsEmpty());
  EXPECT_EQ(Content(96, "20260105", "12", "內容"), 1);
  EXPECT_EQ(view.GetContent(), CString("內容\r\n \r\n\r\n"));
  EXPECT_EQ(view.GetTitleLine(), CString("[其他]法說會"));
  EXPECT_EQ(view.GetSerialText(), CString("(00012)"));
  EXPECT_EQ(view.GetDateTimeText(), CString("   2026 / 01 / 05\n        10:15:30"));
}

TEST_F(NewsStockDetailTest, TheViewHoldsOneContentSubscriptionAtATime) {
  view.RegisterNewsDetail(34, "20260105", " 12");
  EXPECT_EQ(view.GetSubscribedKey(), CString("34_20260105_12"));
  EXPECT_EQ(Subscriptions("34_20260105_12"), 1u);
  view.RegisterNewsDetail(54, "20260105", "13");
  EXPECT_EQ(Subscriptions("34_20260105_12"), 0u);
  EXPECT_EQ(Subscriptions("54_20260105_13"), 1u);
  view.ClearData();
  EXPECT_EQ(Subscriptions("54_20260105_13"), 0u);
  view.RegisterNewsDetail(54, "20260106", "1");
  view.DestroyWindow();
  EXPECT_EQ(Subscriptions("54_20260106_1"), 0u);
  // Without a date or a serial nothing is asked for.
  CKorvixNewsStockDetail other;
  ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, 400, 300), &panel, 81));
  other.RegisterNewsDetail(34, "", "5");
  EXPECT_TRUE(other.GetSubscribedKey().IsEmpty());
  other.DestroyWindow();
}

// Standalone, the view's "回新聞標題" button is drawn in its black cell at the top right.
TEST_F(NewsStockDetailTest, StandaloneTheBackButtonIsDrawnInItsCell) {
  view.SetIsChild(0);
  CRect client;
  view.GetClientRect(&client);
  EXPECT_TRUE(DataCtrlTest::DrawsTextWithin(view, "回新聞標題", CRect(client.right - 110, 5, client.right - 10, 35)));
}

TEST_F(NewsStockDetailTest, StandaloneItStepsThroughItsOwnItems) {
  std::deque<OrderType::SStockNews> items(3);
  const char* serials[] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    items[i].nCategory = 34;
    items[i].strDate = "20260105";
    items[i].strSerial = serials[i];
    items[i].strTitle = "標題";
  }
  view.SetKorvixNews(items);
  view.SetNewsStockIndex(0);
  EXPECT_EQ(view.GetTotal(), 3);
  view.GoToNextNewsNo();
  EXPECT_EQ(view.GetPosition(), 1);
  EXPECT_EQ(view.GetSubscribedKey(), CString("34_20260105_2"));
  view.GoToNextNewsNo();
  view.GoToNextNewsNo();
  EXPECT_EQ(view.GetPosition(), 2);
  EXPECT_TRUE(panel.notices.empty());
}

}  // namespace NewsStockDetailTests
