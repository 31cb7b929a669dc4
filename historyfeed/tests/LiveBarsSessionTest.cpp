// The history feed over the data library's real quote-server session: a window registers a
// stock's 1-minute bars with the manager, receives the history from the query peer, then the
// bars the feed builds from the ticks the quote-server peer sends; the daily clear and the
// finalisation leave no store alive.
#include <gtest/gtest.h>

#include "CBaseDataMemory.h"
#include "CHistoryDataMgr.h"
#include "CTAHistoryDataMemory.h"
#include "HistoryMessages.h"
#include "PSCSessionTestSupport.h"
#include "platform/Url.h"

namespace {

class LiveBarsSession : public PSCSessionFixture {
 protected:
  void SetUp() override {
    PSCSessionFixture::SetUp();
    ASSERT_TRUE(taPeer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                        {"--user", kUser, "--password", kPassword}));
  }
  void TearDown() override {
    CHistoryDataMgr::Instance().FinalizeHistoryMgr();
    PSCSessionFixture::TearDown();
  }
  LocalPythonServer taPeer;
};

TEST_F(LiveBarsSession, HistoryThenBarsFromLiveTicks) {
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol("1101");
  ASSERT_NE(id, 0xFFFFFFFFu);
  const long storesBefore = CBaseDataMemory::GetLiveCount();
  CHistoryDataMgr& manager = CHistoryDataMgr::Instance();
  const CString url = CHistoryDataMgr::MakeHistoryAddress("PushServer", "127.0.0.1", taPeer.Port(), kUser, kPassword);
  ASSERT_EQ(manager.InitializeHistoryMgr(url), 1);

  std::vector<std::pair<unsigned, int32_t>> deliveries;  // record count and last close at each delivery
  struct SHistorySink : CWnd {
    std::vector<std::pair<unsigned, int32_t>>* out = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_HISTORY_DATA_IN && wParam == Std1Min) {
        auto* store = reinterpret_cast<CTAHistoryDataMemory*>(lParam);
        const unsigned n = store->GetDataCount();
        out->push_back({n, n ? +store->GetHistoryData(n - 1)->close : 0});
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } sink;
  sink.out = &deliveries;
  ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "bars", 0, 0, 0, 0, 0, nullptr, nullptr));
  ASSERT_EQ(manager.RegisterStockHistoryData(sink.GetSafeHwnd(), id, Std1Min), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !deliveries.empty(); }, 60000));
  EXPECT_EQ(deliveries[0].first, 30u);
  // The feed subscribed the stock's ticks with the quote server.
  ASSERT_TRUE(WaitForRequest("addSUBSCRIBE:46*2097153")) << Requests().size();

  // Prices within the day's limits around the stock's reference.
  peer.Control("tick 32 1 9 0 10 5600 5");
  peer.Control("tick 32 1 9 1 20 5610 3");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !deliveries.empty() && deliveries.back().second == 5610; }, 60000))
      << deliveries.back().second;
  const unsigned withTicks = deliveries.back().first;
  EXPECT_GT(withTicks, 30u);
  peer.Control("tick 32 1 9 1 40 5590 2");
  ASSERT_TRUE(Platform::PumpUntil([&] { return deliveries.back().second == 5590; }, 60000));
  EXPECT_EQ(deliveries.back().first, withTicks);  // the same minute's bar changed

  manager.NotifyClearData();
  EXPECT_TRUE(WaitForRequest("cancelSUBSCRIBE:46*2097153"));
  manager.FinalizeHistoryMgr();
  EXPECT_EQ(CBaseDataMemory::GetLiveCount(), storesBefore);
  sink.DestroyWindow();
}

}  // namespace
