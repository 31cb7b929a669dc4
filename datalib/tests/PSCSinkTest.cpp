#include <gtest/gtest.h>

#include <thread>

#include "CGlobalSetting.h"
#include "CVeskMsgRepository.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSCPeerCaseSupport.h"
#include "PSCSinkFixture.h"
#include "PSCTestSession.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// The session's side of the sink: records events, reconnects as told.
class CTestSinkOwner : public PSC::IPSCSinkOwner, public PSC::IPSCMessageItemOwner {
 public:
  void RaiseEvent(int event, LONG value) override { events.push_back({event, value}); }
  BOOL IsEventEnabled(int event) override { return event == 3 ? event3 : TRUE; }
  int PSCReconnect(int fromTimer) override {
    reconnects.push_back(fromTimer);
    return reconnectResult;
  }
  void SendKeepAliveRequest() override { ++keepAlives; }
  BOOL IsLibraryStarted() override { return started; }

  std::vector<std::pair<int, LONG>> events;
  std::vector<int> reconnects;
  int reconnectResult = 0;
  int keepAlives = 0;
  BOOL started = TRUE;
  BOOL event3 = TRUE;
};

class PSCSink : public PSCSinkFixture<CTestSinkOwner, CTestPSCSession> {
 protected:
  void SetUp() override {
    PSCSinkFixture::SetUp();
    OpenSink();
  }
};

constexpr LONG kTime = 9 << 16 | 5 << 8 | 7;

TEST_F(PSCSink, SinkIsAMessageOnlyWindowWithItsName) {
  EXPECT_EQ(Platform::FindWindowByClassAndText(nullptr, "PSCDataHandler Notification Sink"), sink->GetSafeHwnd());
}

TEST_F(PSCSink, ItemsWithAStoredSerialNumberAreDroppedAndOtherBucketsKeepTheirs) {
  ASSERT_EQ(VeskDataLib::RegisterMsgType(window.GetSafeHwnd(), 1, 1), 1);
  EXPECT_EQ(session.EnqueueMessageItem(1, 1, kTime, 77, "first", -1), 1);
  EXPECT_EQ(session.EnqueueMessageItem(1, 1, kTime, 77, "again", -1), 1);
  EXPECT_EQ(session.EnqueueMessageItem(2, 1, kTime, 77, "other kind", -1), 1);
  EXPECT_EQ(session.EnqueueMessageItem(1, 1, 0x190000, 78, "bad time", -1), 0);
  EXPECT_EQ(session.EnqueueMessageItem(1, 1, kTime, 79, nullptr, -1), 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(repository->GetCount(1, 1), 1u);
  EXPECT_STREQ(repository->GetMessage(1, 1, 0)->GetTitle(), "first");
  EXPECT_EQ(repository->GetCount(2, 1), 1u);
  EXPECT_EQ(window.Count(WM_VESK_MSG_IN), 1);
  EXPECT_EQ(items.GetPendingCount(), 0u);
}

TEST_F(PSCSink, ANewsListNotifiesOnceAtItsLastRecord) {
  ASSERT_EQ(VeskDataLib::RegisterMsgType(window.GetSafeHwnd(), 3, 2), 1);
  const std::vector<BYTE> groups{4, 9};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(session.EnqueueNewsItem(3, 100 + i, i == 2 ? 1 : 0, kTime, "headline", 8, groups), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(repository->GetCount(3, 2), 3u);
  ASSERT_EQ(window.Count(WM_VESK_MSG_IN), 1);
  EXPECT_EQ(window.calls[0].wParam, static_cast<WPARAM>(2 << 16 | 3));
  EXPECT_EQ(window.calls[0].lParam, 2);
  std::map<LONG, uint32_t> inGroup;
  ASSERT_TRUE(repository->GetGroupMap(3, 2, 9, inGroup));
  EXPECT_EQ(inGroup.size(), 3u);
}

TEST_F(PSCSink, ContentByMessageTypeAndTheContentAddressPattern) {
  items.SetContentFormat(1, "http://127.0.0.1/news?id=%d&x=%%s%s");
  session.EnqueueMessageItem(1, 1, kTime, 42, "with pattern", -1);
  session.EnqueueMessageItem(2, 1, kTime, 43, "no pattern", -1);
  session.EnqueueMessageItem(1, 4, kTime, 44, "alert", -1);
  EXPECT_EQ(session.EnqueueMessageItem(1, 3, -1, 45, "no time", -1), 0);
  session.EnqueueMessageItem(1, 3, kTime, 45, "none", -1);
  Platform::PumpUntilIdle();
  const CMessageData* withPattern = repository->GetMessage(1, 1, 0);
  ASSERT_NE(withPattern, nullptr);
  EXPECT_EQ(withPattern->GetContentType(), eMessageContentAddress);
  // The serial number fills the first %d; nothing else is read as a format.
  EXPECT_STREQ(withPattern->GetContent(), "http://127.0.0.1/news?id=42&x=%s%s");
  const CMessageData* noPattern = repository->GetMessage(2, 1, 0);
  ASSERT_NE(noPattern, nullptr);
  EXPECT_EQ(noPattern->GetContentType(), eMessageContentText);
  EXPECT_STREQ(noPattern->GetContent(), "新聞內容網址設定錯誤");
  ASSERT_NE(repository->GetMessage(1, 4, 0), nullptr);
  EXPECT_EQ(repository->GetMessage(1, 4, 0)->GetContentType(), eMessageContentText);
  ASSERT_NE(repository->GetMessage(1, 3, 0), nullptr);
  EXPECT_EQ(repository->GetMessage(1, 3, 0)->GetContentType(), eMessageContentNone);
  EXPECT_EQ(repository->GetMessage(1, 3, 0)->GetTime(), kTime);
}

TEST_F(PSCSink, ItemOfTypeSevenIsQueuedIgnoredAndDroppedByTheNextDrain) {
  EXPECT_EQ(session.EnqueueMessageItem(1, 7, kTime, 5, "seven", -1), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(items.GetPendingCount(), 1u);
  session.EnqueueMessageItem(1, 1, kTime, 6, "one", -1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(items.GetPendingCount(), 0u);
  EXPECT_EQ(repository->GetCount(1, 1), 1u);
}

TEST_F(PSCSink, ListResetRaisesEventThreeAndEmptiesTheBucket) {
  session.EnqueueMessageItem(1, 1, kTime, 1, "one", -1);
  Platform::PumpUntilIdle();
  ASSERT_EQ(repository->GetCount(1, 1), 1u);
  ASSERT_TRUE(session.PostMessageListReset(1, 1, 20250101));
  Platform::PumpUntilIdle();
  EXPECT_EQ(repository->GetCount(1, 1), 0u);
  EXPECT_EQ(items.GetLastResetValue(1), 20250101);
  ASSERT_EQ(owner.events.size(), 1u);
  EXPECT_EQ(owner.events[0], std::make_pair(3, static_cast<LONG>(1 << 16 | 1)));
  owner.event3 = FALSE;
  session.PostMessageListReset(2, 1, 5);
  // Out of range: ignored.
  session.PostMessageListReset(7, 1, 5);
  Platform::PumpUntilIdle();
  EXPECT_EQ(owner.events.size(), 1u);
  EXPECT_EQ(items.GetLastResetValue(2), 5);
}

TEST_F(PSCSink, EventsAndTheLoginBoxAndPushNameReachTheUiThread) {
  Platform::ClearMessageBoxLog();
  std::thread worker([&] {
    session.PostEvent(1, kTime);
    session.PostUserMessage("帳號或密碼出錯，請重新檢查帳密! 謝謝!");
    session.PostPushName("PSC-7", 5);
  });
  worker.join();
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
  Platform::PumpUntilIdle();
  ASSERT_EQ(owner.events.size(), 1u);
  EXPECT_EQ(owner.events[0], std::make_pair(1, kTime));
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(Platform::MessageBoxLog()[0].text, CString("帳號或密碼出錯，請重新檢查帳密! 謝謝!"));
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetPushName(), "PSC-7");
}

TEST_F(PSCSink, StreamDeliveryFromTheDecodingThreadIsSentToTheRegisteredWindows) {
  ASSERT_EQ(VeskDataLib::RegisterMarData(window.GetSafeHwnd(), 0x20005u), 1);
  int delivered = -1;
  int record = 1234;
  std::thread worker([&] {
    delivered = session.DeliverStream(eStreamMarginData, CVeskStreamRegistry::Key(0x20005u), 0x20005u,
                                      reinterpret_cast<LPARAM>(&record));
  });
  Platform::PumpUntil([&] { return window.Count(WM_VESK_MARGIN_DATA_IN) == 1; });
  worker.join();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(window.calls.back().lParam, reinterpret_cast<LPARAM>(&record));
  // A news detail goes to the windows registered for its kind and serial number.
  ASSERT_EQ(VeskDataLib::RegisterNewsDetail(window.GetSafeHwnd(), 3, 1207), 1);
  std::atomic<int> sent{-1};
  static const char kDetail[] = "detail text";
  std::thread detail([&] { sent.store(session.DeliverNewsDetail(3, 1207, kDetail, -1)); });
  Platform::PumpUntil([&] { return sent.load() != -1; });
  detail.join();
  EXPECT_EQ(sent.load(), 1);
  ASSERT_EQ(window.Count(WM_VESK_NEWS_DETAIL_IN), 1);
  EXPECT_EQ(window.calls.back().wParam, static_cast<WPARAM>(1207u << 16 | 3u));
  EXPECT_EQ(window.calls.back().lParam, reinterpret_cast<LPARAM>(kDetail));
  // No window registered for that news detail.
  std::atomic<int> none{-1};
  std::thread second([&] { none.store(session.DeliverNewsDetail(1, 99, "text", 4)); });
  Platform::PumpUntil([&] { return none.load() != -1; });
  second.join();
  EXPECT_EQ(none.load(), 0);
}

TEST_F(PSCSink, DeliveriesAreRefusedWhileThePipelineStops) {
  ASSERT_EQ(VeskDataLib::RegisterMarData(window.GetSafeHwnd(), 7u), 1);
  PSC::CPSCDataDispatcher dispatcher;
  sink->SetDispatcher(&dispatcher);
  struct SState {
    std::atomic<int> result{-1};
    std::atomic<bool> entered{false}, release{false};
    CTestPSCSession* session;
  } state;
  state.session = &session;
  dispatcher.SetDispatch(
      [](void* context, BYTE, BYTE, DWORD, const BYTE*) {
        auto* s = static_cast<SState*>(context);
        s->entered.store(true);
        while (!s->release.load()) std::this_thread::yield();
        s->result.store(s->session->DeliverStream(eStreamMarginData, CVeskStreamRegistry::Key(7), 7, 0));
      },
      &state);
  ASSERT_EQ(dispatcher.Start(), 1);
  const BYTE payload = 1;
  dispatcher.EnqueuePushFrame(PSC::SPushFrameHeader{46, 1, PSC::kTagRaw, 1, 1}, &payload);
  while (!state.entered.load()) std::this_thread::yield();
  std::thread releaser([&] {
    while (!dispatcher.IsStopping()) std::this_thread::yield();
    state.release.store(true);
  });
  EXPECT_EQ(dispatcher.Stop(), 1);
  releaser.join();
  EXPECT_EQ(state.result.load(), 0);
  EXPECT_EQ(window.Count(WM_VESK_MARGIN_DATA_IN), 0);
  sink->SetDispatcher(nullptr);
}

// The main window's side of the notice.
class CNoticeWnd : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "main", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_PSC_NOTICE) {
      notices.push_back({wParam, lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<WPARAM, LPARAM>> notices;
};

TEST_F(PSCSink, NoticesAreSentOnToTheMainWindow) {
  CWinApp app("PscNoticeTest");
  CNoticeWnd main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  static const char kText[] = "notice text";
  ASSERT_TRUE(::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kNotice, 3, reinterpret_cast<LPARAM>(kText)));
  Platform::PumpUntilIdle();
  app.m_pMainWnd = nullptr;
  ASSERT_EQ(main.notices.size(), 1u);
  EXPECT_EQ(main.notices[0].first, 3u);
  EXPECT_EQ(main.notices[0].second, reinterpret_cast<LPARAM>(kText));
  main.DestroyWindow();
}

// The main window's side of a notice text: it copies the text while the message lasts.
class CNoticeTextWnd : public CNoticeWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_PSC_NOTICE) texts.emplace_back(reinterpret_cast<const char*>(lParam));
    return CNoticeWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::string> texts;
};

TEST_F(PSCSink, ANoticeTextAndANewsDateFromTheDecodingThreadTakeEffectOnTheUiThread) {
  CWinApp app("PscNoticeTextTest");
  CNoticeTextWnd main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(34, 20250101);
  std::thread decoder([&] {
    CString text("market closes early");  // gone before the UI thread shows it
    EXPECT_TRUE(sink->PostNoticeText(text));
    EXPECT_TRUE(sink->PostNewsDate(34, 20260105));
  });
  decoder.join();
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetNewsDate(34), 20250101);
  Platform::PumpUntilIdle();
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(main.texts, std::vector<std::string>{"market closes early"});
  ASSERT_EQ(main.notices.size(), 1u);
  EXPECT_EQ(main.notices[0].first, 0u);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetNewsDate(34), 20260105);
  main.DestroyWindow();
}

class PSCSinkTimers : public PSCSink {
 protected:
  void SetUp() override {
    clock = std::make_unique<Platform::VirtualClock>(1700000000000LL);
    PSCSink::SetUp();
  }
  void TearDown() override {
    PSCSink::TearDown();
    clock.reset();
  }
  std::unique_ptr<Platform::VirtualClock> clock;
};

TEST_F(PSCSinkTimers, ReconnectIntervalBelowHalfASecondIsRaisedAndAZeroSpreadAddsNothing) {
  sink->SetReconnectSettings(200, 0);
  EXPECT_EQ(sink->ReconnectDelay(), 500u);
  sink->SetReconnectSettings(1000, 300);
  for (int i = 0; i < 5; ++i) {
    const UINT delay = sink->ReconnectDelay();
    EXPECT_GE(delay, 1000u);
    EXPECT_LT(delay, 1500u);
    clock->Advance(137);
  }
}

TEST_F(PSCSinkTimers, LostConnectionArmsTheTimerWhichRetriesUntilAReconnectSucceeds) {
  sink->SetReconnectSettings(200, 0);
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_NE(sink->GetReconnectTimerID(), 0u);
  EXPECT_TRUE(PSC::CPSCNotifyWnd::IsReconnectPending());
  EXPECT_EQ(LogCount("- Try to Reconnect After 500  (ms)."), 1);
  // A fast reconnect while the timer runs only logs; keep-alives are held back.
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 1, 0);
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kKeepAlive, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(owner.reconnects.empty());
  EXPECT_EQ(owner.keepAlives, 0);
  EXPECT_EQ(LogCount("[ 快速重連 ] Not Execute !Clear Data Timer is running !! "), 1);
  Platform::AdvanceClockAndPump(*clock, 499);
  EXPECT_TRUE(owner.reconnects.empty());
  Platform::AdvanceClockAndPump(*clock, 1);
  ASSERT_EQ(owner.reconnects, std::vector<int>{1});
  EXPECT_NE(sink->GetReconnectTimerID(), 0u);  // failed: the timer stays
  owner.reconnectResult = 1;
  Platform::AdvanceClockAndPump(*clock, 500);
  EXPECT_EQ(owner.reconnects, (std::vector<int>{1, 1}));
  EXPECT_EQ(sink->GetReconnectTimerID(), 0u);
  EXPECT_FALSE(PSC::CPSCNotifyWnd::IsReconnectPending());
  // Now a fast reconnect runs at once, and keep-alives go out.
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 1, 0);
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kKeepAlive, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(owner.reconnects, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(owner.keepAlives, 1);
}

TEST_F(PSCSinkTimers, DestroyingTheSinkStopsTheTimerAndNothingReconnectsWhileTheLibraryIsStopped) {
  owner.started = FALSE;
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(sink->GetReconnectTimerID(), 0u);
  owner.started = TRUE;
  sink->SetReconnectSettings(1000, 0);
  ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 0, 0);
  Platform::PumpUntilIdle();
  ASSERT_TRUE(PSC::CPSCNotifyWnd::IsReconnectPending());
  sink->DestroyWindow();
  EXPECT_FALSE(PSC::CPSCNotifyWnd::IsReconnectPending());
  Platform::AdvanceClockAndPump(*clock, 2000);
  EXPECT_TRUE(owner.reconnects.empty());
  EXPECT_FALSE(sink->PostEvent(1, 1));
}

}  // namespace
