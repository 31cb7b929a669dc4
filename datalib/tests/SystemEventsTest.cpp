#include "MDLibTestSupport.h"
#include "VeskDataMsgHandler.h"
#include "platform/WinApp.h"

using namespace VeskDataLib;

namespace {

class SystemEvents : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    ASSERT_TRUE(w.CreateTop());
    ASSERT_TRUE(main.CreateTop());
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    w.DestroyWindow();
    main.DestroyWindow();
    MDLibFixture::TearDown();
  }
  CVeskDataMsgHandler& Events() { return *CVeskDataHolder::Instance()->GetMsgHandler(); }

  CWinApp app{"SystemEventsTest"};
  CRecordingWnd w, main;
};

}  // namespace

TEST_F(SystemEvents, RegistrationIsAnsweredWithTheCurrentStateOrPushTime) {
  Events().PostSystemEvent(7, 99);
  EXPECT_EQ(RegisterSysEvent(w, 7), 1);
  EXPECT_EQ(RegisterSysEvent(w, 7), 0);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].wParam, 7u);
  EXPECT_EQ(w.calls[0].lParam, 0);

  Handler().pushTime = (9 << 16) | (30 << 8) | 15;
  EXPECT_EQ(RegisterSysEvent(w, 1), 1);
  EXPECT_EQ(w.calls.back().lParam, (9 << 16) | (30 << 8) | 15);
  EXPECT_EQ(RegisterSysEvent(w, 2), 1);
  EXPECT_EQ(w.calls.back().lParam, (9 << 16) | (30 << 8));
  // The push minute is computed once.
  Events().PostSystemEvent(1, (10 << 16) | (5 << 8) | 1);
  CRecordingWnd other;
  ASSERT_TRUE(other.CreateTop());
  EXPECT_EQ(RegisterSysEvent(other, 2), 1);
  EXPECT_EQ(other.calls.back().lParam, (9 << 16) | (30 << 8));
  EXPECT_EQ(GetTime(), (10 << 16) | (5 << 8) | 1);
  CString text;
  GetTimeString(text);
  EXPECT_STREQ(text, " 10:05:01");
  other.DestroyWindow();
  EXPECT_EQ(RegisterSysEvent(w, 19), 0);
  EXPECT_EQ(RegisterSysEvent(w, 0), 0);
}

TEST_F(SystemEvents, ConnectionEventsArePostedToTheMainWindow) {
  EXPECT_EQ(Events().PostSystemEvent(12, 0x00030005), 1);
  EXPECT_EQ(Events().PostSystemEvent(16, 0), 1);
  EXPECT_EQ(Events().GetConnectionState(), 12);
  EXPECT_EQ(Events().PostSystemEvent(13, 4), 1);
  EXPECT_EQ(Events().PostSystemEvent(1, 5), 0);  // to be broadcast as well
  Platform::PumpUntilIdle();
  ASSERT_EQ(main.calls.size(), 3u);
  EXPECT_EQ(main.calls[0].message, static_cast<UINT>(WM_VESK_REGET_MARKET_DATA));
  EXPECT_EQ(main.calls[0].wParam, 5u);
  EXPECT_EQ(main.calls[0].lParam, 3);
  EXPECT_EQ(main.calls[1].message, static_cast<UINT>(WM_VESK_LOGIN_REPLACED));
  EXPECT_EQ(main.calls[2].message, static_cast<UINT>(WM_VESK_CLEAR_INT_DATA));
  EXPECT_EQ(RegisterSysEvent(w, 13), 1);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].wParam, 13u);
}

// Each connection and session event posts its own message to the main window; the connection
// events among them become the connection state, the others leave it.
TEST_F(SystemEvents, EachEventPostsItsMessageAndOnlyConnectionEventsSetTheState) {
  struct Case {
    int event;
    int value;
    int result;
    UINT message;  // 0: nothing posted
    WPARAM wParam;
    int state;  // the connection state afterwards
  } cases[] = {
      {6, 1, 0, 0, 0, 6},
      {9, 21, 1, WM_VESK_RESTART_REQUEST, 21, 9},
      {10, 22, 1, WM_VESK_RECONNECT, 22, 10},
      {11, 23, 1, WM_VESK_RECONNECT, 23, 11},
      {14, 20240105, 1, WM_VESK_OTR_NEW_DAY, 20240105, 14},
      {15, 1, 1, 0, 0, 14},
      {17, 1, 1, WM_VESK_PROFILE_FAILED, 0, 14},
      {18, 1, 1, WM_VESK_PANEL_TABLE_CHANGED, 0, 14},
      {8, 3, 0, 0, 0, 8},
      {4, 1, 0, 0, 0, 8},
      {40, 1, 1, 0, 0, 8},
  };
  for (const Case& c : cases) {
    main.calls.clear();
    EXPECT_EQ(Events().PostSystemEvent(c.event, c.value), c.result) << c.event;
    Platform::PumpUntilIdle();
    if (c.message) {
      ASSERT_EQ(main.calls.size(), 1u) << c.event;
      EXPECT_EQ(main.calls[0].message, c.message) << c.event;
      EXPECT_EQ(main.calls[0].wParam, c.wParam) << c.event;
      EXPECT_EQ(main.calls[0].lParam, 0) << c.event;
    } else {
      EXPECT_TRUE(main.calls.empty()) << c.event;
    }
    EXPECT_EQ(Events().GetConnectionState(), c.state) << c.event;
  }
}

TEST_F(SystemEvents, BroadcastLetsAReceiverUnregister) {
  CRecordingWnd other;
  ASSERT_TRUE(other.CreateTop());
  ASSERT_EQ(RegisterSysEvent(w, 3), 1);
  ASSERT_EQ(RegisterSysEvent(other, 3), 1);
  w.onMessage = [&](UINT, WPARAM, LPARAM) { UnregisterSysEvent(w, 3); };
  EXPECT_EQ(Events().BroadcastSysEvent(3, 0x20001), 1);
  EXPECT_EQ(Events().BroadcastSysEvent(3, 0x20001), 1);
  EXPECT_EQ(w.Count(WM_VESK_SYS_EVENT), 1);
  EXPECT_EQ(other.Count(WM_VESK_SYS_EVENT), 2);
  EXPECT_EQ(other.calls.back().lParam, 0x20001);
  other.DestroyWindow();
}

TEST_F(SystemEvents, MessageTypesSubscribeOnFirstAndCancelOnLast) {
  EXPECT_EQ(RegisterMsgType(w, 0, 1), 0);
  EXPECT_EQ(RegisterMsgType(w, 7, 1), 0);
  CRecordingWnd other;
  ASSERT_TRUE(other.CreateTop());
  EXPECT_EQ(RegisterMsgType(w, 2, 3), 1);
  EXPECT_EQ(RegisterMsgType(w, 2, 3), 0);
  EXPECT_EQ(RegisterMsgType(other, 2, 3), 1);
  EXPECT_EQ(Handler().Count("addmsg 2 3"), 1);
  EXPECT_EQ(Events().BroadcastMsgIn(2, 3, 77), 1);
  ASSERT_EQ(w.Count(WM_VESK_MSG_IN), 1);
  EXPECT_EQ(w.calls.back().wParam, static_cast<WPARAM>((3 << 16) | 2));
  EXPECT_EQ(UnregisterMsgType(w, 2, 3), 1);
  EXPECT_EQ(Handler().Count("cancelmsg 2 3"), 0);
  EXPECT_EQ(UnregisterMsgType(other, 2, 3), 1);
  EXPECT_EQ(UnregisterMsgType(other, 2, 3), 0);
  EXPECT_EQ(Handler().Count("cancelmsg 2 3"), 1);
  other.DestroyWindow();
}

// Every stream can be unregistered again; its windows get its own message.
TEST_F(SystemEvents, EveryStreamRegistersAndUnregisters) {
  struct SRow {
    int (*reg)(HWND);
    int (*unreg)(HWND);
    EVeskStream stream;
    std::string key;
    UINT message;
  };
  const SRow rows[] = {
      {[](HWND h) { return RegisterNewsDetail(h, 2, 15); }, [](HWND h) { return UnregisterrNewsDetail(h, 2, 15); },
       eStreamNewsDetail, "2:15", WM_VESK_NEWS_DETAIL_IN},
      {[](HWND h) { return RegisterStockNews(h, 9, -1); }, [](HWND h) { return UnregisterStockNews(h, 9); },
       eStreamStockNews, "9", WM_VESK_STOCK_NEWS},
      {[](HWND h) { return RegisterStockNewsContent(h, "k"); },
       [](HWND h) { return UnregisterStockNewsContent(h, "k"); }, eStreamStockNewsContent, "k",
       WM_VESK_STOCK_NEWS_CONTENT},
      {[](HWND h) { return RegisterMarData(h, 5); }, [](HWND h) { return UnregisterMarData(h, 5); },
       eStreamMarginData, "5", WM_VESK_MARGIN_DATA_IN},
      {[](HWND h) { return RegisterRegionPriceSData(h, "10~20*0", 1000, 2000); },
       [](HWND h) { return UnregisterRegionPriceSData(h, "10~20*0", 1000, 2000); }, eStreamRegionPrice, "10~20*0",
       WM_VESK_BROKER_INVEST_IN},
      {[](HWND h) { return RegisterStockAnalysis(h, 4); }, [](HWND h) { return UnregisterStockAnalysis(h, 4); },
       eStreamStockAnalysis, "4", WM_VESK_STOCK_ANALYSIS_IN},
      {[](HWND h) { return RegisterPublicNews(h, 3); }, [](HWND h) { return UnregisterPublicNews(h, 3); },
       eStreamPublicNews, "3", WM_VESK_REGION_PRICE_IN},
      {[](HWND h) { return RegisterREGBroker(h, 8); }, [](HWND h) { return UnregisterREGBroker(h, 8); },
       eStreamREGBroker, "8", WM_VESK_REG_INFO_IN},
      {[](HWND h) { return RegisterF9Data(h, 5, 0, 0); }, [](HWND h) { return UnregisterF9Data(h, 5, 0, 0); },
       eStreamF9Data, "5", WM_VESK_F9_DATA_IN},
      {[](HWND h) { return RegisterPriceDataAfterClear(h, 6); },
       [](HWND h) { return UnregisterPriceDataAfterClear(h, 6); }, eStreamPriceDataAfterClear, "6",
       WM_VESK_PRICE_DATA_IN},
      {[](HWND h) { return RegisterBrokerInvestItem(h, "b"); },
       [](HWND h) { return UnregisterBrokerInvestItem(h, "b"); }, eStreamBrokerInvestItem, "b",
       WM_VESK_INVEST_REPORT_IN},
      {[](HWND h) { return RegisterInvestReport(h, 1, 2, 3, ""); },
       [](HWND h) { return UnregisterInvestReport(h, 1, 2, 3); }, eStreamInvestReport, "1_2_3",
       WM_VESK_INVEST_REPORT_IN},
      {[](HWND h) { return RegisterTaipeiExchangeTick(h); },
       [](HWND h) { return UnregisterTaipeiExchangeTick(h); }, eStreamExchangeTick, "", WM_VESK_EXCHANGE_TICK_IN},
      {[](HWND h) { return RegisterTaipeiExchange(h); }, [](HWND h) { return UnregisterTaipeiExchange(h); },
       eStreamExchange, "", WM_VESK_EXCHANGE_IN},
  };
  CVeskStreamRegistry& streams = Events().GetStreams();
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.key + " stream " + std::to_string(row.stream));
    w.calls.clear();
    EXPECT_EQ(row.reg(w), 1);
    EXPECT_EQ(row.reg(w), 0);
    EXPECT_EQ(streams.Send(row.stream, row.key, 1, 2), 1);
    ASSERT_EQ(w.calls.size(), 1u);
    EXPECT_EQ(w.calls[0].message, row.message);
    EXPECT_EQ(row.unreg(w), 1);
    EXPECT_EQ(row.unreg(w), 0);
    EXPECT_EQ(streams.Send(row.stream, row.key, 1, 2), 0);
  }
}

// A warrant registration is a query: every one goes to the session, also for a window already
// there; one the session cannot serve (no connection) keeps no window.
TEST_F(SystemEvents, EveryWarrantRegistrationAsksTheSessionAndAFailedOneKeepsNoWindow) {
  CVeskStreamRegistry& streams = Events().GetStreams();
  EXPECT_EQ(RegisterWarrantInfo(w, 8), 1);
  EXPECT_EQ(RegisterWarrantInfo(w, 8), 1);
  EXPECT_EQ(RegisterWarrantGroup(w, 8), 1);
  EXPECT_EQ(Handler().Count("warrantinfo 8"), 2);
  EXPECT_EQ(Handler().Count("warrantgroup 8"), 1);
  EXPECT_EQ(streams.Send(eStreamWarrantInfo, "8", 8, 0), 1);
  EXPECT_EQ(streams.Send(eStreamWarrantGroup, "8", 8, 0), 1);
  EXPECT_EQ(w.Count(WM_VESK_WARRANT_INFO_IN), 1);
  EXPECT_EQ(w.Count(WM_VESK_WARRANT_GROUP_IN), 1);
  EXPECT_EQ(UnregisterWarrantInfo(w, 8), 1);
  EXPECT_EQ(UnregisterWarrantInfo(w, 8), 1);
  EXPECT_EQ(streams.Send(eStreamWarrantInfo, "8", 8, 0), 0);

  Handler().onWarrant = [](uint32_t, bool) { return 0; };
  EXPECT_EQ(RegisterWarrantGroup(w, 9), 0);
  EXPECT_EQ(streams.Count(eStreamWarrantGroup, "9"), 0u);
  // A window registered before keeps its place when a later registration of it fails.
  EXPECT_EQ(RegisterWarrantGroup(w, 8), 0);
  EXPECT_EQ(streams.Count(eStreamWarrantGroup, "8"), 1u);
  Handler().onWarrant = nullptr;
}

// A news window the side session cannot serve is not kept; one kept before stays.
TEST_F(SystemEvents, ANewsRegistrationTheSessionRefusesKeepsNoWindow) {
  CVeskStreamRegistry& streams = Events().GetStreams();
  EXPECT_EQ(RegisterStockNews(w, 8, -1), 1);
  EXPECT_EQ(RegisterStockNewsContent(w, "3_20240305_17"), 1);
  Handler().newsResult = 0;
  EXPECT_EQ(RegisterStockNews(w, 9, -1), 0);
  EXPECT_EQ(streams.Count(eStreamStockNews, "9"), 0u);
  EXPECT_EQ(RegisterStockNewsContent(w, "3_20240305_18"), 0);
  EXPECT_EQ(streams.Count(eStreamStockNewsContent, "3_20240305_18"), 0u);
  EXPECT_EQ(streams.Count(eStreamStockNews, "8"), 1u);
  EXPECT_EQ(streams.Count(eStreamStockNewsContent, "3_20240305_17"), 1u);
  Handler().newsResult = 1;
}

// The prices before the clearing go to one window a commodity: the last to register.
TEST_F(SystemEvents, ASecondWindowForPricesBeforeTheClearingTakesTheFirstOnesPlace) {
  CRecordingWnd first;
  ASSERT_TRUE(first.CreateTop());
  ASSERT_EQ(RegisterPriceDataAfterClear(first, 6), 1);
  ASSERT_EQ(RegisterPriceDataAfterClear(w, 6), 1);
  ASSERT_EQ(RegisterPriceDataAfterClear(first, 7), 1);
  CVeskStreamRegistry& streams = Events().GetStreams();
  EXPECT_EQ(streams.Send(eStreamPriceDataAfterClear, "6", 6, 0), 1);
  EXPECT_EQ(first.Count(WM_VESK_PRICE_DATA_IN), 0);
  EXPECT_EQ(w.Count(WM_VESK_PRICE_DATA_IN), 1);
  EXPECT_EQ(streams.Send(eStreamPriceDataAfterClear, "7", 7, 0), 1);
  EXPECT_EQ(first.Count(WM_VESK_PRICE_DATA_IN), 1);
  first.DestroyWindow();
}

TEST_F(SystemEvents, StreamSendsDropDestroyedWindows) {
  CRecordingWnd gone;
  ASSERT_TRUE(gone.CreateTop());
  ASSERT_EQ(RegisterMarData(gone, 5), 1);
  ASSERT_EQ(RegisterMarData(w, 5), 1);
  gone.DestroyWindow();
  CVeskStreamRegistry& streams = Events().GetStreams();
  EXPECT_EQ(streams.Send(eStreamMarginData, "5", 5, 0), 1);
  EXPECT_EQ(streams.Count(eStreamMarginData, "5"), 1u);
  // News details go to the live windows of their kind and serial number only.
  ASSERT_EQ(RegisterNewsDetail(w, 2, 15), 1);
  EXPECT_EQ(CVeskDataMsgHandler::SendNewsDetail(streams.Windows(eStreamNewsDetail, "2:15"), 2, 15, "text"), 1);
  ASSERT_EQ(w.Count(WM_VESK_NEWS_DETAIL_IN), 1);
  EXPECT_EQ(w.calls.back().wParam, static_cast<WPARAM>(15 * 65536 + 2));
  EXPECT_STREQ(reinterpret_cast<const char*>(w.calls.back().lParam), "text");
}
