// The F7 stock news: the list across deliveries, the content view's buttons and wheel, and the
// viewer's modes, deferred subscription and content.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CKorvixDrawButton.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CKorvixF7NewsContent.h"
#include "CKorvixF7NewsListctrl.h"
#include "CKorvixStockNews.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskEditControls.h"
#include "VeskStreamRegistry.h"
#include "VeskTickListCore.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"

namespace {

using NewsList = std::deque<OrderType::SStockNews>;

OrderType::SStockNews F7News(int serial, const char* date = "20240105") {
  return QuoteDisplayTest::StockNewsItem(serial, date);
}

NewsList F7NewsRange(int newest, int oldest) {
  NewsList list;
  for (int serial = newest; serial >= oldest; --serial) list.push_back(F7News(serial));
  return list;
}

class F7StockNews : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
  }
  size_t NewsRegistrations() {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(
        eStreamStockNews, CVeskStreamRegistry::Key(stock->GetCommodityID()));
  }
  size_t ContentRegistrations(const CString& key) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamStockNewsContent,
                                                                           std::string(key.GetString()));
  }
  // The list as its owners make it: two columns, subscribed to the stock's news.
  void MakeList(CKorvixF7NewsListctrl& list) {
    ASSERT_TRUE(list.Create(CRect(0, 0, 300, 200), &host, 1));
    list.InsertColumn(0, "日期", LVCFMT_CENTER, 60);
    list.InsertColumn(1, "標題", LVCFMT_LEFT, 200);
    list.RegisterStockNews(stock->GetCommodityID(), 10);
  }
  LRESULT Deliver(CWnd& list, const NewsList& news) {
    return list.SendMessage(WM_VESK_STOCK_NEWS, stock->GetCommodityID(), reinterpret_cast<LPARAM>(&news));
  }
  CVeskCommodity* stock = nullptr;
};

TEST_F(F7StockNews, TheListKeepsTheClickedItemAcrossDeliveriesAndFollowsTheNewestOtherwise) {
  CKorvixF7NewsListctrl list;
  ASSERT_NO_FATAL_FAILURE(MakeList(list));
  EXPECT_EQ(NewsRegistrations(), 1u);

  EXPECT_EQ(Deliver(list, F7NewsRange(10, 1)), 1);
  EXPECT_EQ(list.GetSelItemIndex(), 0);
  list.SetSelIndexChange(3, 1, 1);  // the user clicks row 3
  host.notices.clear();
  EXPECT_EQ(Deliver(list, F7NewsRange(12, 1)), 1);
  EXPECT_EQ(list.GetSelItemIndex(), 5) << "the same item, two rows lower";
  EXPECT_EQ(host.Take(WM_KORVIX_F7NEWS_SELECTED), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_F7NEWS_SELECTED, 0, 5}}));
  EXPECT_EQ(host.Take(WM_KORVIX_F7NEWS_COUNT), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_F7NEWS_COUNT, 12, 5}}));

  // On the newest row a delivery stays on the newest.
  EXPECT_EQ(list.MoveItem(1), 1);
  list.SetSelIndexChange(0, 0, 1);
  EXPECT_TRUE(list.GetClickedKey().IsEmpty());
  EXPECT_EQ(list.MoveItem(1), 0) << "nothing newer than row 0";
  Deliver(list, F7NewsRange(14, 1));
  EXPECT_EQ(list.GetSelItemIndex(), 0);
  list.SetSelIndexChange(13, 0, 1);
  EXPECT_EQ(list.MoveItem(0), 0) << "nothing older than the last row";

  // Dates: month and day, and with the weekday in news mode 1.
  EXPECT_EQ(list.GetCellText(0, 0), "01 / 05");
  list.SetNewsMode(CKorvixF7NewsListctrl::eNewsDateWeekday);
  EXPECT_EQ(list.GetCellText(0, 0).Left(8), "01 / 05 ");
  EXPECT_EQ(list.GetCellText(0, 0).Right(1), ")");
  list.SetHoveredRow(1);
  CString tip;
  EXPECT_EQ(list.GetToolTipString(tip), 1);
  EXPECT_EQ(tip.Left(12), " 2024/01/05(");
  EXPECT_NE(tip.Find("\n 09:30:00\n標題13"), -1);

  // Another commodity's delivery changes nothing; an empty one empties the list.
  EXPECT_EQ(list.SendMessage(WM_VESK_STOCK_NEWS, stock->GetCommodityID() + 1, reinterpret_cast<LPARAM>(&list)), 0);
  host.notices.clear();
  Deliver(list, NewsList());
  EXPECT_EQ(host.Take(WM_KORVIX_F7NEWS_SELECTED), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_F7NEWS_SELECTED, 0, 0}}));
  EXPECT_EQ(host.Take(WM_KORVIX_F7NEWS_COUNT), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_F7NEWS_COUNT, 0, 0}}));
  EXPECT_EQ(host.Take(1320).size(), 1u);
  list.ReDrawHeader(0x7FFF0005u);
  // The stored commodity's name part, then " 新聞" and eighteen blanks.
  EXPECT_EQ(list.GetHeaderText(), CString(" [ 2330 ]   新聞") + CString(' ', 18));
  list.UnRegisterStockNews();
  EXPECT_EQ(NewsRegistrations(), 0u);
  list.ReDrawHeader(0x7FFF0005u);
  EXPECT_EQ(list.GetHeaderText(), CString(" 新聞") + CString(' ', 18)) << "no commodity: no name part";
  list.DestroyWindow();
}

// Rows as the list paints them: black and near-black stripes under the selected row's own
// background, a dark grey line a pixel above each row's foot, the texts in white.
TEST_F(F7StockNews, TheListPaintsStripedRowsWithALineAboveEachFoot) {
  CKorvixF7NewsListctrl list;
  ASSERT_NO_FATAL_FAILURE(MakeList(list));
  Deliver(list, F7NewsRange(3, 1));
  ASSERT_EQ(list.GetSelItemIndex(), 0);
  Platform::ResetRecording(list.GetSafeHwnd());
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(list.GetSafeHwnd());
  const COLORREF stripes[2] = {RGB(30, 30, 30), Palette(304)};
  for (int row = 0; row < 3; ++row) {
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(row, 1, LVIR_BOUNDS, cell));
    bool filled = false, foot = false;
    for (const Platform::RecordedRect& r : drawn.rects) {
      if (r.rect.top == cell.top && r.rect.bottom == cell.bottom && r.rect.left == cell.left)
        filled |= r.color == stripes[row % 2];
      if (r.rect.top == cell.bottom - 2 && r.rect.bottom == cell.bottom - 1 && r.rect.left == cell.left)
        foot |= r.color == Palette(336);
    }
    EXPECT_EQ(filled, row != 0) << "row " << row << ": the selected row keeps the list's selected background";
    EXPECT_TRUE(foot) << "row " << row;
  }
  const Platform::RecordedText* title = drawn.FindText("標題2");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->color, Palette(298));
  const Platform::RecordedText* date = drawn.FindText("01 / 05");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->color, Palette(298));
  // With rows the header counts them: the selected one of the whole list.
  list.SetSelIndexChange(1, 0, 0);
  list.ReDrawHeader(stock->GetCommodityID());
  EXPECT_EQ(list.GetHeaderText(), " [ 2330 ]   新聞 ( 02 / 03 )");
  list.UnRegisterStockNews();
  list.DestroyWindow();
}

// The title band's back, previous and next buttons are drawn where the band places them, in white
// while they can be pressed and in the disabled colour at the list's ends.
TEST_F(F7StockNews, TheTitleButtonsAreDrawnInTheirPlaces) {
  CKorvixF7NewsContent content;
  ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 2));
  const COLORREF white = VeskTickList::PaletteColor(298);
  struct SCase {
    int total, index;
    bool upEnabled, downEnabled;
  };
  for (const SCase c : {SCase{5, 2, true, true}, SCase{5, 0, false, true}, SCase{5, 4, true, false}}) {
    content.SetDetailString("內文", F7News(1), c.total, c.index);
    Platform::ResetRecording(content.GetSafeHwnd());
    content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording drawn = Platform::GetRecording(content.GetSafeHwnd());
    // The band is (1, 1, 399, 41): the buttons stand at its right end, 24 by 16 pixels.
    const struct {
      const char* text;
      CRect place;
      bool enabled;
    } buttons[] = {{"<<", CRect(311, 2, 335, 18), true},
                   {"▲", CRect(340, 2, 364, 18), c.upEnabled},
                   {"▼", CRect(369, 2, 393, 18), c.downEnabled}};
    for (const auto& b : buttons) {
      const Platform::RecordedText* text = drawn.FindText(b.text);
      ASSERT_NE(text, nullptr) << b.text << " at " << c.index << " of " << c.total;
      const CRect box(text->bounds);
      CRect inside;
      EXPECT_TRUE(inside.IntersectRect(&box, &b.place) && inside == box) << b.text << " drawn outside its place";
      EXPECT_EQ(text->color == white, b.enabled) << b.text << " at " << c.index << " of " << c.total;
    }
  }
  content.DestroyWindow();
}

TEST_F(F7StockNews, TheContentViewsButtonsFollowItsPlaceAndAskTheParent) {
  CKorvixF7NewsContent content;
  ASSERT_TRUE(content.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 2));
  struct SCase {
    int total, index;
    BOOL upDisabled, downDisabled;
  };
  for (const SCase c : {SCase{5, 0, TRUE, FALSE}, SCase{5, 4, FALSE, TRUE}, SCase{0, 0, TRUE, FALSE}}) {
    content.SetDetailString("內文", F7News(1), c.total, c.index);
    content.RedrawWindow();
    EXPECT_EQ(content.GetButton(2)->GetDisable(), c.upDisabled) << c.total << "/" << c.index;
    EXPECT_EQ(content.GetButton(3)->GetDisable(), c.downDisabled) << c.total << "/" << c.index;
  }
  content.SetDetailString("內文", F7News(1), 5, 0);
  content.RedrawWindow();
  EXPECT_FALSE(Platform::GetRecording(content.GetSafeHwnd()).TextsContaining("( 01 / 05 )").empty());

  host.notices.clear();
  const std::pair<int, DataCtrlTest::SNotice> clicks[] = {{1, {WM_KORVIX_F7NEWS_USER_KEY, 9, 0}},
                                                          {2, {WM_KORVIX_F7NEWS_USER_KEY, 11, 0}},
                                                          {3, {WM_KORVIX_F7NEWS_USER_KEY, 13, 0}},
                                                          {4, {WM_KORVIX_F7NEWS_CLOSE, 0, 0}}};
  for (const auto& [id, notice] : clicks) {
    EXPECT_EQ(content.SendMessage(WM_KORVIX_BTN_CLICK, id, 0), 1);
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back(), notice) << id;
  }
  EXPECT_EQ(content.SendMessage(WM_KORVIX_BTN_CLICK, 5, 0), 0);

  // Without a text the title band is black and says nothing, and the text box is emptied.
  content.SetDetailString("內文", F7News(1), 5, 0);
  content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  content.ClearNewsContent();
  Platform::ResetRecording(content.GetSafeHwnd());
  content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording empty = Platform::GetRecording(content.GetSafeHwnd());
  EXPECT_TRUE(empty.texts.empty()) << empty.texts.front().text;
  CString shown("x");
  content.GetTextBox()->GetWindowText(shown);
  EXPECT_TRUE(shown.IsEmpty());
  // A resize to nothing moves nothing.
  CRect before, after;
  content.GetTextBox()->GetWindowRect(&before);
  content.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  content.GetTextBox()->GetWindowRect(&after);
  EXPECT_EQ(before, after);

  // A wheel turn inside the view goes to the text box and no further.
  MSG wheel{};
  wheel.hwnd = content.GetSafeHwnd();
  wheel.message = WM_MOUSEWHEEL;
  wheel.wParam = MAKEWPARAM(0, static_cast<WORD>(-120));
  EXPECT_TRUE(content.PreTranslateMessage(&wheel));
  content.DestroyWindow();
}

TEST_F(F7StockNews, TheViewerSubscribesAfterItsFirstSecondAndSwitchesModes) {
  CKorvixStockNews viewer;
  ASSERT_TRUE(viewer.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 3));
  EXPECT_EQ(viewer.GetMode(), CKorvixStockNews::eContentMode);
  EXPECT_FALSE(viewer.SetCommodityID(CKorvixControlWnd::kNoCommodity));
  ASSERT_TRUE(viewer.SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(viewer.GetMode(), CKorvixStockNews::eListMode);
  EXPECT_EQ(NewsRegistrations(), 0u) << "nothing before the first second";
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(viewer.IsReady());
  EXPECT_EQ(NewsRegistrations(), 1u);
  EXPECT_FALSE(viewer.PaserEscKey()) << "Escape in list mode is the panel's";

  Deliver(viewer.GetList(), F7NewsRange(5, 1));
  viewer.GetList().SetSelIndexChange(1, 1, 1);  // a click opens the item
  ASSERT_EQ(viewer.GetMode(), CKorvixStockNews::eContentMode);
  const CString key = viewer.GetContentKey();
  EXPECT_EQ(key, "34_20240105_4");
  EXPECT_EQ(ContentRegistrations(key), 1u);
  PSC::SStockNewsContent record;
  record.strDate = "20240105";
  record.strSerial = "4";
  record.strContent = "全文";
  EXPECT_EQ(viewer.SendMessage(WM_VESK_STOCK_NEWS_CONTENT, reinterpret_cast<WPARAM>("34_20240105_9"),
                               reinterpret_cast<LPARAM>(&record)),
            0);
  EXPECT_EQ(viewer.SendMessage(WM_VESK_STOCK_NEWS_CONTENT, reinterpret_cast<WPARAM>(key.GetString()),
                               reinterpret_cast<LPARAM>(&record)),
            1);
  EXPECT_EQ(viewer.GetContent().GetDetailText(), " 20240105 (4) - 全文\n");
  EXPECT_EQ(viewer.GetContent().GetIndex(), 1);
  EXPECT_EQ(viewer.GetContent().GetTotal(), 5);

  // Down in content mode shows the next item's content instead.
  viewer.PaserUserKey(13);
  EXPECT_EQ(ContentRegistrations(key), 0u);
  EXPECT_EQ(viewer.GetContentKey(), "34_20240105_3");
  EXPECT_EQ(ContentRegistrations("34_20240105_3"), 1u);

  // Escape goes back to the list and ends the content subscription; a late content is ignored.
  EXPECT_TRUE(viewer.PaserEscKey());
  EXPECT_EQ(viewer.GetMode(), CKorvixStockNews::eListMode);
  EXPECT_EQ(ContentRegistrations("34_20240105_3"), 0u);
  EXPECT_EQ(viewer.GetList().GetSelItemIndex(), 2) << "the item the user opened last";
  EXPECT_EQ(viewer.SendMessage(WM_VESK_STOCK_NEWS_CONTENT, reinterpret_cast<WPARAM>("34_20240105_3"),
                               reinterpret_cast<LPARAM>(&record)),
            0);
  viewer.DestroyWindow();
  EXPECT_EQ(NewsRegistrations(), 0u);
}

// The list's text colour follows the colour layout: the news-title colour in the default one,
// the layout's own text colour in any other.
TEST_F(F7StockNews, TheViewersListTextFollowsTheColourLayout) {
  CVeskPalette& palette = *CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  struct SCase {
    uint32_t group;
    bool defaultLayout;
  };
  for (const SCase c : {SCase{0, true}, SCase{1, false}}) {
    ASSERT_EQ(palette.SetLayoutGroupIndex(c.group), 1);
    CKorvixStockNews viewer;
    ASSERT_TRUE(viewer.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 3));
    const COLORREF expected = c.defaultLayout ? Palette(252) : palette.GetLayoutColor(234);
    if (!c.defaultLayout) {
      ASSERT_NE(expected, Palette(252)) << "the two colours must differ for the case to tell";
    }
    EXPECT_EQ(viewer.GetList().GetTextColor(), expected) << "layout group " << c.group;
    viewer.DestroyWindow();
  }
  palette.SetLayoutGroupIndex(0);
}

}  // namespace
