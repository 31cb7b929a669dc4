#include <deque>
#include <vector>

#include "CKorvixNewsStock.h"
#include "DataCtrlTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "ServiceRecords.h"
#include "VeskDataMessages.h"
#include "VeskEditControls.h"

namespace NewsStockListTests {

class StockNewsHostWnd : public DataCtrlTest::NoticeHostWnd {
 public:
  StockNewsHostWnd()
      : NoticeHostWnd("stocknewshost", 1400, 600, [](UINT message) {
          return message >= WM_KORVIX_STOCK_NEWS_PICKED && message <= WM_KORVIX_STOCK_NEWS_DETAIL_SWITCH;
        }) {}
};

OrderType::SStockNews Item(uint16_t source, const char* date, const char* serial, const char* title) {
  OrderType::SStockNews item;
  item.nCategory = source;
  item.strDate = date;
  item.strSerial = serial;
  item.strTime = "10:15:00";
  item.strTitle = title;
  return item;
}

class NewsStockListTest : public DataCtrlTest::Fixture {
 protected:
  static constexpr UINT kStock = 0x10001;
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(panel.Make());
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1300, 400), &panel, 79));
    items = {Item(34, "20260105", "12", "台積電法說會"), Item(1298, "20260104", "7", "電子股走強"),
             Item(96, "20260103", "3", "港股收盤")};
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    panel.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  LRESULT Deliver(const std::deque<OrderType::SStockNews>& delivered, UINT commodity = kStock) {
    return list.SendMessage(WM_VESK_STOCK_NEWS, commodity, reinterpret_cast<LPARAM>(&delivered));
  }
  std::vector<CString> Titles() {
    std::vector<CString> titles;
    for (int row = 0; row < list.GetList().GetItemCount(); ++row)
      titles.push_back(list.GetList().GetCellText(row, CKorvixListCtrlFoStockNews::eColTitle));
    return titles;
  }
  StockNewsHostWnd panel;
  CKorvixNewsStock list;
  std::deque<OrderType::SStockNews> items;
};

TEST_F(NewsStockListTest, ADeliveryListsTheItemsAndPicksTheFocusRow) {
  list.SetStockSymbol(kStock, -1);
  EXPECT_EQ(panel.Take(WM_KORVIX_STOCK_NEWS_COUNT).size(), 1u);
  EXPECT_EQ(Deliver(items, kStock + 1), 0);
  EXPECT_EQ(list.GetList().GetItemCount(), 0);
  EXPECT_EQ(Deliver(items), 1);
  const auto counts = panel.Take(WM_KORVIX_STOCK_NEWS_COUNT);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.front(), (DataCtrlTest::SNotice{WM_KORVIX_STOCK_NEWS_COUNT, 3, 0}));
  const auto picks = panel.Take(WM_KORVIX_STOCK_NEWS_PICKED);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].lParam, 0);
  EXPECT_EQ(list.GetNewsStockSEQ(), CString("12"));
  EXPECT_EQ(list.GetNewsMarketType(), 34);
  EXPECT_EQ(list.GetNewsTotal(), 3);
  const CKorvixListCtrlFoStockNews& rows = list.GetList();
  EXPECT_EQ(rows.GetCellText(0, CKorvixListCtrlFoStockNews::eColDate), CString("2026/01/05"));
  EXPECT_EQ(rows.GetCellText(0, CKorvixListCtrlFoStockNews::eColSerial), CString("(00012)"));
  EXPECT_EQ(rows.GetCellText(0, CKorvixListCtrlFoStockNews::eColSource), CString("時報"));
  EXPECT_EQ(rows.GetCellText(1, CKorvixListCtrlFoStockNews::eColSource), CString("其他"));
  EXPECT_EQ(rows.GetCellText(2, CKorvixListCtrlFoStockNews::eColSource), CString("-"));
  EXPECT_EQ(rows.GetCellText(3, CKorvixListCtrlFoStockNews::eColTitle), CString());
}

TEST_F(NewsStockListTest, AClickLeavesTheFocusRowAndTheNextDeliveryPicksItWithinTheList) {
  list.SetStockSymbol(kStock, -1);
  Deliver(items);
  list.GetList().SetSelIndexChange(2, 0);
  EXPECT_EQ(list.GetNewsSelIndex(), 2);
  EXPECT_EQ(list.GetFocusRow(), 0);
  Deliver(items);
  EXPECT_EQ(list.GetNewsSelIndex(), 0);
  list.ChangeNewsIndex(2);
  std::deque<OrderType::SStockNews> shorter(items.begin(), items.begin() + 2);
  Deliver(shorter);
  EXPECT_EQ(list.GetNewsSelIndex(), 1);
  EXPECT_EQ(list.GetNewsStockSEQ(), CString("7"));
}

TEST_F(NewsStockListTest, TheKeywordFiltersAtItsChangeButNotADelivery) {
  list.SetStockSymbol(kStock, -1);
  Deliver(items);
  list.GetSearchEdit()->SetWindowText("電");
  EXPECT_EQ(Titles(), (std::vector<CString>{"台積電法說會", "電子股走強"}));
  panel.notices.clear();
  list.GetSearchEdit()->SetWindowText("沒有");
  EXPECT_TRUE(Titles().empty());
  const auto counts = panel.Take(WM_KORVIX_STOCK_NEWS_COUNT);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), (DataCtrlTest::SNotice{WM_KORVIX_STOCK_NEWS_COUNT, 0, -1}));
  EXPECT_TRUE(panel.Take(WM_KORVIX_STOCK_NEWS_PICKED).empty());
  // A delivery under the keyword lists every item.
  Deliver(items);
  EXPECT_EQ(Titles().size(), 3u);
  list.GetSearchEdit()->SetWindowText("");
  EXPECT_EQ(Titles().size(), 3u);
  EXPECT_EQ(list.GetNewsSelIndex(), 0);
}

TEST_F(NewsStockListTest, ColumnsTakeThirteenthsOfTheWidth) {
  list.MoveWindow(0, 0, 1300, 400);
  const int expected[] = {200, 100, 100, 100, 800};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(list.GetList().GetColumnWidth(c), expected[c]) << c;
}

// A thumb dragged on the list's own bar scrolls the rows by the thumb's share of the content, as
// the news list's does.
TEST_F(NewsStockListTest, AThumbDragOnTheListScrollsByTheThumbsShare) {
  list.SetStockSymbol(kStock, -1);
  std::deque<OrderType::SStockNews> many;
  for (int i = 0; i < 60; ++i) many.push_back(Item(34, "20260105", "1", "標題"));
  ASSERT_EQ(Deliver(many), 1);
  CKorvixListCtrlFoStockNews& rows = list.GetList();
  rows.EnsureVisible(0, FALSE);
  ASSERT_EQ(rows.GetTopIndex(), 0);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  rows.GetScrollInfo(SB_VERT, &info, SIF_ALL);
  ASSERT_GT(static_cast<int>(info.nPage), 0);
  CRect client, row;
  rows.GetClientRect(&client);
  ASSERT_TRUE(rows.GetItemRect(0, &row, LVIR_BOUNDS));
  const int pixels = 20 * ((info.nMax + 1) * client.Height() / static_cast<int>(info.nPage)) / (info.nMax + 1);
  rows.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  EXPECT_EQ(rows.GetTopIndex(), pixels / row.Height());
}

TEST_F(NewsStockListTest, TheTitlePrefixIsCutToTwelveBig5BytesAtACharacterBoundary) {
  struct SCase {
    const char* prefix;
    const char* title;
  };
  const SCase cases[] = {
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL台積電"},
      {"時報新聞 - A個股", "時報新聞 - A台積電"},
      // The character that would take bytes 12 and 13 is left out whole.
      {"時報新聞 - 個股新聞", "時報新聞 - 台積電"},
      {"短", "短台積電"},
  };
  for (const SCase& c : cases) {
    list.SetTitleName(c.prefix, "台積電");
    EXPECT_EQ(list.GetTitleName(), CString(c.title)) << c.prefix;
  }
}

}  // namespace NewsStockListTests
