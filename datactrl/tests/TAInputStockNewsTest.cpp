// The stock news beside the technical-analysis chart: the block of the query line's dates framed
// and scrolled into view, the frame removed with the query line, the content of the chosen item
// and the title band of the text view.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string>

#include "CKorvixTAMainWnd.h"
#include "CKorvixTANewsManager.h"
#include "KorvixDataCtrlMessages.h"
#include "ConfigPaths.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskStreamRegistry.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using TAInputNewsList = std::deque<OrderType::SStockNews>;

OrderType::SStockNews TAInputNewsItem(int serial, const char* date) {
  return QuoteDisplayTest::StockNewsItem(serial, date);
}

class TAInputStockNews : public QuoteDisplayTest::TAConfigFixture {
 protected:
  TAInputStockNews() : TAConfigFixture("tainputstocknews") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TAConfigFixture::SetUp());
    stock = session.Add(eMarketTSE, "2330");
    manager = std::make_unique<CKorvixTANewsManager>();
    ASSERT_TRUE(manager->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 160), &host, 0xD005));
    manager->SendMessage(WM_SIZE, 0, MAKELPARAM(600, 160));
  }
  void TearDown() override {
    if (manager && manager->GetSafeHwnd()) manager->DestroyWindow();
    manager.reset();
    TAConfigFixture::TearDown();
  }
  // Rows newest first: `counts[i]` items dated `dates[i]`.
  void Deliver(const std::vector<std::pair<const char*, int>>& blocks) {
    TAInputNewsList news;
    int serial = 1000;
    for (const auto& [date, count] : blocks)
      for (int i = 0; i < count; ++i) news.push_back(TAInputNewsItem(serial--, date));
    manager->GetList().SendMessage(WM_VESK_STOCK_NEWS, stock->GetCommodityID(), reinterpret_cast<LPARAM>(&news));
    Platform::PumpUntilIdle();
  }
  size_t ContentRegistrations(const CString& key) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamStockNewsContent,
                                                                           std::string(key.GetString()));
  }
  CVeskCommodity* stock = nullptr;
  std::unique_ptr<CKorvixTANewsManager> manager;
};

TEST_F(TAInputStockNews, WeekDatesFrameTheBlockAndTheArrivalFramesItAgain) {
  manager->SetCommodityID(stock->GetCommodityID());
  EXPECT_NE(manager->GetList().GetHeaderText().Find("新聞"), -1);
  Deliver({{"20261218", 2}, {"20261216", 3}, {"20261215", 1}, {"20261213", 3}, {"20261201", 1}});
  CKorvixTANewsListctrl& list = manager->GetList();

  const std::deque<CString> week = {"20261213", "20261214", "20261215", "20261216", "20261217"};
  manager->MoveToQueryDateByDQ(week);
  EXPECT_EQ(list.GetEdgeFirst(), 2);
  EXPECT_EQ(list.GetEdgeLast(), 8);
  EXPECT_EQ(list.GetSelItemIndex(), 2);
  EXPECT_TRUE(manager->GetQueryDate().IsEmpty());

  // Dates that match nothing: row 0, no frame.
  manager->MoveToQueryDateByDQ({"20250101"});
  EXPECT_EQ(list.GetEdgeFirst(), -1);
  EXPECT_EQ(list.GetSelItemIndex(), 0);

  // A new list frames the stored dates once the arrival's timer runs.
  manager->MoveToQueryDate("20261215");
  list.SetEdgeRange(-1, -1);
  Deliver({{"20261219", 1}, {"20261218", 2}, {"20261216", 3}, {"20261215", 1}});
  clock.Advance(20);  // the shortest timer interval
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetEdgeFirst() == 6; }, 60000))
      << list.GetEdgeFirst() << " " << list.GetItemCount() << " " << manager->GetQueryDate().GetString();
  EXPECT_EQ(list.GetEdgeLast(), 6);

  // The query line hidden: no frame, row 0, the dates forgotten.
  manager->SetQueryLineHide();
  EXPECT_EQ(list.GetEdgeFirst(), -1);
  EXPECT_EQ(list.GetEdgeLast(), -1);
  EXPECT_EQ(list.GetSelItemIndex(), 0);
  EXPECT_TRUE(manager->GetQueryDate().IsEmpty());
}

TEST_F(TAInputStockNews, ABlockBelowTheViewBecomesTheTopRow) {
  manager->SetCommodityID(stock->GetCommodityID());
  std::vector<std::pair<const char*, int>> blocks;
  static const char* kDays[] = {"20261230", "20261229", "20261228", "20261227", "20261226", "20261225", "20261224",
                                "20261223", "20261222", "20261221", "20261220", "20261219", "20261218", "20261217",
                                "20261216", "20261215", "20261214", "20261213", "20261212", "20261211", "20261210",
                                "20261209", "20261208", "20261207", "20261206", "20261205"};
  for (const char* day : kDays) blocks.push_back({day, 2});
  Deliver(blocks);
  CKorvixTANewsListctrl& list = manager->GetList();
  ASSERT_EQ(list.GetItemCount(), 52);
  ASSERT_EQ(list.GetTopIndex(), 0);
  manager->MoveToQueryDate("20261220");  // rows 20 and 21
  EXPECT_EQ(list.GetTopIndex(), 20);
  EXPECT_EQ(list.GetEdgeFirst(), 20);
  EXPECT_EQ(list.GetEdgeLast(), 21);
  // Above the view: only made visible.
  manager->MoveToQueryDate("20261228");  // rows 4 and 5
  EXPECT_LE(list.GetTopIndex(), 4);
  EXPECT_EQ(list.GetSelItemIndex(), 4);
}

TEST_F(TAInputStockNews, ContentOfTheChosenItemOnly) {
  manager->SetCommodityID(stock->GetCommodityID());
  Deliver({{"20261218", 2}, {"20261216", 1}});
  CKorvixTANewsListctrl& list = manager->GetList();
  list.SetSelIndexChange(1, 1, 1);
  const CString key = manager->GetShownKey();
  ASSERT_FALSE(key.IsEmpty());
  EXPECT_EQ(ContentRegistrations(key), 1u);
  // Asking for the item already shown does nothing more.
  manager->RegisterNewsContent();
  EXPECT_EQ(ContentRegistrations(key), 1u);

  PSC::SStockNewsContent content;
  content.nCategory = 34;
  content.strDate = "20261218";
  content.strSerial = "999";
  content.strContent = "內容";
  EXPECT_EQ(manager->SendMessage(WM_VESK_STOCK_NEWS_CONTENT, reinterpret_cast<WPARAM>("other"),
                                 reinterpret_cast<LPARAM>(&content)),
            0);
  EXPECT_TRUE(manager->GetContent().GetDetailText().IsEmpty());
  EXPECT_EQ(manager->SendMessage(WM_VESK_STOCK_NEWS_CONTENT, reinterpret_cast<WPARAM>(key.GetString()),
                                 reinterpret_cast<LPARAM>(&content)),
            1);
  EXPECT_EQ(manager->GetContent().GetDetailText(), " 20261218 (999) - 內容\n");

  // Previous and next item through the panel's key codes.
  manager->PaserUserKey(11);
  EXPECT_EQ(list.GetSelItemIndex(), 0);
  manager->PaserUserKey(13);
  EXPECT_EQ(list.GetSelItemIndex(), 1);

  // The close button's notice goes on to the panel.
  host.notices.clear();
  manager->SendMessage(WM_KORVIX_F7NEWS_CLOSE, 0, 0);
  EXPECT_EQ(host.Take(WM_KORVIX_F7NEWS_CLOSE).size(), 1u);
}

TEST_F(TAInputStockNews, TitleBandShowsTheDateOnlyWhenItHasEightCharacters) {
  CKorvixTANewsContent& content = manager->GetContent();
  OrderType::SStockNews news = TAInputNewsItem(7, "20261218");
  content.SetDetailString("text", news, 5, 2);
  content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::Recording r = Platform::GetRecording(content.GetSafeHwnd());
  EXPECT_FALSE(r.TextsContaining("2026/12/18   09:30:00").empty());
  EXPECT_FALSE(r.TextsContaining("( 03 / 05 )").empty());
  EXPECT_NE(r.FindText("標題7"), nullptr);

  news.strDate = "2026121";
  content.SetDetailString("text", news, 0, 0);
  content.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  r = Platform::GetRecording(content.GetSafeHwnd());
  EXPECT_TRUE(r.TextsContaining("2026/").empty());
  EXPECT_FALSE(r.TextsContaining("( 00 / 00 )").empty());
}

TEST_F(TAInputStockNews, TheWindowHidesTheFrameWithItsQueryLine) {
  CKorvixTAMainWnd window;
  ASSERT_TRUE(window.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 0xD000));
  window.SetTAPbjectPointer(nullptr, nullptr, nullptr, nullptr, manager.get());
  manager->SetCommodityID(stock->GetCommodityID());
  Deliver({{"20261218", 2}, {"20261216", 1}});
  manager->MoveToQueryDate("20261216");
  EXPECT_EQ(manager->GetList().GetEdgeFirst(), 2);
  window.SetShowQueryLine(1);
  window.SetShowQueryLine(0);
  EXPECT_EQ(manager->GetList().GetEdgeFirst(), -1);
  EXPECT_TRUE(manager->GetQueryDate().IsEmpty());
  window.DestroyWindow();
}

}  // namespace
