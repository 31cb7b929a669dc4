// The session's stores over the quote-server peer: the day's headlines kept while the news date
// stays, the per-second indicator history made ready when a window subscribes it, and the
// smart-select query carrying its extra text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ElementArrayData.h"
#include "PSCProfileTestSupport.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/WinApp.h"

namespace {

class PSCSessionStores : public PSCSessionFixture {
 protected:
  static bool HasHeadline(LONG serial) {
    uint32_t position = 0;
    return VeskDataLib::GetMessageDataBySerialNo(1, 1, serial, &position) != nullptr;
  }
  static uint32_t Headlines() { return VeskDataLib::GetMessageCount(1, 1); }
  // The lines of a kind ("addSUBSCRIBE:", "cancelSUBSCRIBE:") the peer received for a server key.
  int LinesFor(const std::string& kind, uint32_t key) {
    int count = 0;
    const std::string tail = "*" + std::to_string(key);
    for (const std::string& line : Requests())
      if (line.rfind(kind, 0) == 0 && line.size() > tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        ++count;
    return count;
  }
  int AddLinesFor(uint32_t key) { return LinesFor("addSUBSCRIBE:", key); }
};

TEST_F(PSCSessionStores, TheSameNewsDateKeepsTheHeadlinesAndANewOneClearsThem) {
  ASSERT_TRUE(StartLibrary());
  peer.Control("news26 6 20240305 1,2");
  ASSERT_TRUE(Platform::PumpUntil([] { return HasHeadline(1) && HasHeadline(2); }, 60000));
  EXPECT_EQ(Headlines(), 2u);

  // The date again, alone and with a list: what is stored stays.
  peer.Control("news26 7 20240305 -");
  peer.Control("news26 1 0 3");
  ASSERT_TRUE(Platform::PumpUntil([] { return HasHeadline(3); }, 60000));
  EXPECT_EQ(Headlines(), 3u);
  peer.Control("news26 6 20240305 4");
  ASSERT_TRUE(Platform::PumpUntil([] { return HasHeadline(4); }, 60000));
  EXPECT_EQ(Headlines(), 4u);

  // A new date starts the new day's list.
  peer.Control("news26 6 20240306 5");
  ASSERT_TRUE(Platform::PumpUntil([] { return HasHeadline(5); }, 60000));
  EXPECT_EQ(Headlines(), 1u);
  EXPECT_FALSE(HasHeadline(1));
}

TEST_F(PSCSessionStores, TheIndicatorHistoryHasItsSecondsOnceSubscribed) {
  using History = VeskDataGroup::CSectorForeIndicatorHistoryData;
  ASSERT_TRUE(StartLibrary());
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  int triggers = 0;
  window.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VESK_DATA_TRIGGER && wParam == id) ++triggers;
  };
  ASSERT_EQ(VeskDataLib::RegisterTrigger(window.GetSafeHwnd(), id, VeskDataGroup::eSectorForeIndicatorHistoryData), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return triggers >= 1; }, 60000));
  auto* history = static_cast<History*>(
      VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eSectorForeIndicatorHistoryData));
  ASSERT_NE(history, nullptr);
  ASSERT_GE(history->GetCapacity(), 61);
  ASSERT_NE(history->Element, nullptr);
  for (int i = 0; i < 61; ++i) {
    EXPECT_EQ(history->Element[i].Time, i) << i;
    EXPECT_EQ(history->Element[i].ForeIndicatorValue, 0) << i;
  }

  auto send = [&](const char* slot, const char* change, const char* value) {
    const int before = triggers;
    peer.Control(std::string("fore 32 1 ") + slot + " " + change + " " + value);
    return Platform::PumpUntil([&] { return triggers > before; }, 5000);
  };
  ASSERT_TRUE(send("5", "7", "900"));
  EXPECT_EQ(history->Element[5].DiffForeIndicator, 7);
  EXPECT_EQ(history->Element[5].ForeIndicatorValue, 900);
  EXPECT_EQ(history->Element[5].Time, 5);
  EXPECT_EQ(history->Size, 6);

  // Second 0 starts a new history.
  ASSERT_TRUE(send("0", "-3", "400"));
  EXPECT_EQ(history->Size, 1);
  EXPECT_EQ(history->Element[0].ForeIndicatorValue, 400);
  EXPECT_EQ(history->Element[5].ForeIndicatorValue, 0);
  EXPECT_EQ(history->HighForeIndicatorValue, 400);

  // A second beyond the table changes no history; the next one inside it does.
  const int capacity = history->GetCapacity();
  ASSERT_LT(capacity, 70);
  peer.Control("fore 32 1 70 9 999");
  ASSERT_TRUE(send("6", "2", "500"));
  EXPECT_EQ(history->Size, 7);
  EXPECT_EQ(history->Element[6].ForeIndicatorValue, 500);
  EXPECT_EQ(history->GetCapacity(), capacity);
  EXPECT_EQ(history->HighForeIndicatorValue, 500);
}

// The daily clears of the international market and of market 63 fetch again what belongs to the
// exchange named, and only that.
TEST_F(PSCSessionStores, TheForeignClearsFetchTheirExchangeAgain) {
  using VeskDataGroup::EDataGroupType;
  ASSERT_EQ(VeskTest::RunTool({VeskTest::Python(), VeskTest::FixturePath("quote_peer/market_gen.py"), "files",
                               PathIn("market"), "--seed", "7", "--scale", "small", "--foreign", "1"}),
            0);
  ASSERT_TRUE(StartLibrary());
  // International XAF and XBF trade on exchange 10, XCF on 20; market 63's YAF on exchange 5,
  // YBF on 6. A window shows them all.
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  std::map<std::string, uint32_t> keys;
  for (const char* symbol : {"XAF", "XBF", "XCF", "YAF", "YBF"}) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    ASSERT_NE(id, 0xFFFFFFFFu) << symbol;
    keys[symbol] = Session().QueryServerKeyByCommodityID(id);
    const bool international = symbol[0] == 'X';
    for (int group : international ? std::vector<int>{3, 10, 0} : std::vector<int>{10})
      ASSERT_EQ(VeskDataLib::RegisterTrigger(window.GetSafeHwnd(), id, static_cast<EDataGroupType>(group)), 1)
          << symbol << " " << group;
  }
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (const auto& [symbol, key] : keys)
          if (AddLinesFor(key) == 0) return false;
        return true;
      },
      60000));
  std::map<std::string, int> before;
  for (const auto& [symbol, key] : keys) before[symbol] = AddLinesFor(key);

  EXPECT_EQ(VeskDataLib::ReGetMarketINTData(10), 1);
  EXPECT_EQ(VeskDataLib::ReGetMarketINTData(30), 0);  // no commodity of that exchange
  EXPECT_EQ(VeskDataLib::ReGetMarketData(63, 5), 1);
  ASSERT_TRUE(WaitForRequest("sendQUERY:31*1*marketId63.gz"));
  // The lines go out in order, so everything before the query has arrived.
  EXPECT_EQ(AddLinesFor(keys["XAF"]), 2 * before["XAF"]);
  EXPECT_EQ(AddLinesFor(keys["XBF"]), 2 * before["XBF"]);
  EXPECT_EQ(AddLinesFor(keys["XCF"]), before["XCF"]);
  EXPECT_TRUE(Platform::PumpUntil([&] { return AddLinesFor(keys["YAF"]) == 2 * before["YAF"]; }, 60000));
  EXPECT_EQ(AddLinesFor(keys["YBF"]), before["YBF"]);
  EXPECT_GE(LinesFor("cancelSUBSCRIBE:", keys["XAF"]), 1);
  EXPECT_EQ(LinesFor("cancelSUBSCRIBE:", keys["XCF"]), 0);
}

TEST_F(PSCSessionStores, TheSmartSelectQueryCarriesItsExtraText) {
  ASSERT_TRUE(StartLibrary());
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  EXPECT_EQ(VeskDataLib::RegisterInvestReport(window.GetSafeHwnd(), 4, 5, 6, "A12"), 1);
  EXPECT_TRUE(WaitForRequest("sendQUERY:54*1*4*5*6*A12"));
  EXPECT_EQ(VeskDataLib::RegisterInvestReport(window.GetSafeHwnd(), 7, 8, 9, ""), 1);
  EXPECT_TRUE(WaitForRequest("sendQUERY:54*1*7*8*9"));
}

// The server's new trading date reaches the main window, which restarts the day store with it.
TEST_F(PSCSessionStores, TheServersNewTradingDateReachesTheMainWindow) {
  CWinApp app{"PSCSessionStoresTest"};
  CRecordingWnd main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  ASSERT_TRUE(StartLibrary());
  peer.Control("newday 20240306");
  EXPECT_TRUE(Platform::PumpUntil([&] { return main.Count(WM_VESK_OTR_NEW_DAY) == 1; }, 60000));
  for (const CRecordingWnd::SCall& call : main.calls)
    if (call.message == WM_VESK_OTR_NEW_DAY) { EXPECT_EQ(call.wParam, 20240306u); }
  // The library ends before the application object it posts to.
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  app.m_pMainWnd = nullptr;
}

}  // namespace
