// A commodity's stock news over the running session: the news service keeps the last full list
// of each commodity, puts a pushed item on top of it, and gives a window that asked for a count
// of older items today's items and at most that many older ones.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ServiceRecords.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataInterface.h"

namespace {

class PSCSessionStockNews : public PSCSessionFixture {
 protected:
  // The serials of every news list a window received, one text per list ("1,2,3").
  struct SNewsWindow {
    CRecordingWnd wnd;
    std::vector<std::string> lists;
    void Create() {
      ASSERT_TRUE(wnd.CreateTop());
      wnd.onMessage = [this](UINT message, WPARAM, LPARAM lParam) {
        if (message != WM_VESK_STOCK_NEWS) return;
        std::string serials;
        for (const OrderType::SStockNews& news : *reinterpret_cast<const std::deque<OrderType::SStockNews>*>(lParam))
          serials += (serials.empty() ? "" : ",") + std::string(news.strSerial);
        lists.push_back(serials);
      };
    }
  };
  void TearDown() override {
    all.wnd.DestroyWindow();
    recent.wnd.DestroyWindow();
    PSCSessionFixture::TearDown();
  }
  // Starts the library with both windows on 1101's news (the market's trading date is 20240305)
  // and waits for the list the server answers the subscription with.
  void Subscribe() {
    ASSERT_TRUE(StartLibrary());
    all.Create();
    recent.Create();
    id = static_cast<int>(VeskDataLib::QueryCommodityIDBySymbol("1101"));
    ASSERT_EQ(VeskDataLib::RegisterStockNews(all.wnd.GetSafeHwnd(), id, -1), 1);
    ASSERT_EQ(VeskDataLib::RegisterStockNews(recent.wnd.GetSafeHwnd(), id, 2), 1);
    ASSERT_TRUE(Platform::PumpUntil([&] { return !all.lists.empty() && !recent.lists.empty(); }, 60000));
    all.lists.clear();
    recent.lists.clear();
  }
  bool WaitForLists(size_t count) {
    return Platform::PumpUntil([&] { return all.lists.size() >= count && recent.lists.size() >= count; }, 5000);
  }

  SNewsWindow all, recent;
  int id = 0;
};

TEST_F(PSCSessionStockNews, AWindowWithACountGetsTodayAndThatManyOlderItems) {
  Subscribe();
  struct SCase {
    const char* dates;
    const char* everything;
    const char* counted;
  };
  const SCase cases[] = {
      {"20240305,20240302,20240301,20240229", "1,2,3,4", "1,2,3"},
      {"20240301,20240306,20240229,20240305,20240228", "1,2,3,4,5", "1,2,3,4"},
      {"20240101,20240102,20240103", "1,2,3", "1,2"},
  };
  size_t expected = 0;
  for (const SCase& c : cases) {
    peer.Control(std::string("news-list 1101 ") + c.dates);
    ASSERT_TRUE(WaitForLists(++expected)) << c.dates;
    EXPECT_EQ(all.lists.back(), c.everything) << c.dates;
    EXPECT_EQ(recent.lists.back(), c.counted) << c.dates;
  }
  // The first count a window gives stays.
  VeskDataLib::RegisterStockNews(recent.wnd.GetSafeHwnd(), id, 0);
  peer.Control("news-list 1101 20240101,20240102,20240103");
  ASSERT_TRUE(WaitForLists(++expected));
  EXPECT_EQ(recent.lists.back(), "1,2");
}

// A pushed item is delivered on top of the last full list, which itself stays as it was.
TEST_F(PSCSessionStockNews, APushedItemComesOnTopOfTheLastFullList) {
  Subscribe();
  peer.Control("news-list 1101 20240305,20240305,20240305,20240305,20240305,20240305,20240305,20240305,"
               "20240305,20240305");
  ASSERT_TRUE(WaitForLists(1));
  peer.Control("news-item 1101 20240305 41");
  ASSERT_TRUE(WaitForLists(2));
  EXPECT_EQ(all.lists.back(), "1,2,3,4,5,6,7,8,9,10,41");
  peer.Control("news-item 1101 20240304 42");
  ASSERT_TRUE(WaitForLists(3));
  EXPECT_EQ(all.lists.back(), "1,2,3,4,5,6,7,8,9,10,42");
  EXPECT_EQ(recent.lists.back(), "1,2,3,4,5,6,7,8,9,10,42");  // one older item: within the count
}

}  // namespace
