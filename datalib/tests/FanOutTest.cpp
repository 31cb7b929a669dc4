#include <thread>

#include "CVeskCommodity.h"
#include "MDLibTestSupport.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"

using namespace VeskDataLib;
using VeskDataGroup::eCommonPriceVolumeData;
using VeskDataGroup::eMarketEntrustFullData;

namespace {

class FanOut : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    stock = Add(eMarketTSE, "2330");
    id = stock->GetCommodityID();
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
  }
  void TearDown() override {
    if (a.GetSafeHwnd()) a.DestroyWindow();
    if (b.GetSafeHwnd()) b.DestroyWindow();
    MDLibFixture::TearDown();
  }
  // As a decoder does: posted from another thread.
  void Arrive(int group, uint32_t mask) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    std::thread([&] { ::PostMessage(notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(group, mask)); }).join();
    Platform::PumpUntilIdle();
  }

  CVeskCommodity* stock = nullptr;
  uint32_t id = 0;
  CRecordingWnd a, b;
};

}  // namespace

TEST_F(FanOut, TriggerCarriesGroupAndMaskToEveryRegisteredWindowOnce) {
  EXPECT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  EXPECT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);  // twice: still one registration
  EXPECT_EQ(RegisterTrigger(b, id, eCommonPriceVolumeData), 1);
  EXPECT_EQ(Handler().Count("add " + std::to_string(id) + " 0"), 1);
  EXPECT_TRUE(stock->ExistData(eCommonPriceVolumeData));

  Arrive(eCommonPriceVolumeData, 0x123456);
  ASSERT_EQ(a.Count(WM_VESK_DATA_TRIGGER), 1);
  ASSERT_EQ(b.Count(WM_VESK_DATA_TRIGGER), 1);
  EXPECT_EQ(a.calls[0].wParam, id);
  EXPECT_EQ(static_cast<uint32_t>(a.calls[0].lParam), 0x12345600u);

  // A later registration is served at once with every mask bit.
  CRecordingWnd c;
  ASSERT_TRUE(c.CreateTop());
  EXPECT_EQ(RegisterTrigger(c, id, eCommonPriceVolumeData), 1);
  ASSERT_EQ(c.Count(WM_VESK_DATA_TRIGGER), 1);
  EXPECT_EQ(static_cast<uint32_t>(c.calls[0].lParam), 0xFFFFFF00u);
  c.DestroyWindow();
}

TEST_F(FanOut, HandlersReadTheDispatchedRecordAndCannotRegisterMeanwhile) {
  VeskDataGroup::CBaseData* seen = nullptr;
  int nested = -1;
  a.onMessage = [&](UINT message, WPARAM, LPARAM) {
    if (message != WM_VESK_DATA_TRIGGER) return;
    seen = GetCommodityGroupData_(id, eCommonPriceVolumeData);
    nested = RegisterTrigger(b, id, eCommonPriceVolumeData);
  };
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  Arrive(eCommonPriceVolumeData, 1);
  EXPECT_EQ(seen, stock->GetData(eCommonPriceVolumeData));
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(UnregisterTrigger(a, 0xFFFFFFFFu, eCommonPriceVolumeData), 0);
}

TEST_F(FanOut, QueryIsAnsweredOnceThenTheSubscriptionGoes) {
  EXPECT_EQ(SendQuery(a, id, eCommonPriceVolumeData), 1);
  Arrive(eCommonPriceVolumeData, 3);
  Arrive(eCommonPriceVolumeData, 3);
  EXPECT_EQ(a.Count(WM_VESK_QUERY_ANSWER), 1);
  EXPECT_EQ(a.Count(WM_VESK_DATA_TRIGGER), 0);
  EXPECT_EQ(Handler().Count("cancel " + std::to_string(id) + " 0"), 1);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
}

TEST_F(FanOut, QueryAfterTheFirstUpdateIsAnsweredAtOnceWithoutRegistering) {
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  Arrive(eCommonPriceVolumeData, 1);
  EXPECT_EQ(SendQuery(b, id, eCommonPriceVolumeData), 1);
  EXPECT_EQ(b.Count(WM_VESK_QUERY_ANSWER), 1);
  Arrive(eCommonPriceVolumeData, 1);
  EXPECT_EQ(b.Count(WM_VESK_QUERY_ANSWER), 1);
  EXPECT_EQ(a.Count(WM_VESK_DATA_TRIGGER), 2);
}

TEST_F(FanOut, DestroyedWindowIsDroppedAndTheLastOneReleasesTheRecord) {
  CVeskDataMsgHandler* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  ASSERT_EQ(RegisterTrigger(b, id, eCommonPriceVolumeData), 1);
  a.DestroyWindow();
  Arrive(eCommonPriceVolumeData, 1);
  EXPECT_EQ(b.Count(WM_VESK_DATA_TRIGGER), 1);
  EXPECT_EQ(handler->GetRegistrationCount(id, eCommonPriceVolumeData), 1u);
  b.DestroyWindow();
  Arrive(eCommonPriceVolumeData, 1);
  EXPECT_EQ(handler->GetRegistrationCount(id, eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Handler().Count("cancel " + std::to_string(id) + " 0"), 1);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
}

TEST_F(FanOut, DestroyingAWindowDropsItsRegistrationsAtOnce) {
  CVeskDataMsgHandler* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  ASSERT_EQ(RegisterSysEvent(a, 3), 1);
  HWND gone = a.GetSafeHwnd();
  a.DestroyWindow();
  // No update had to arrive first: the registrations and the record went with the window.
  EXPECT_EQ(handler->GetRegistrationCount(id, eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Handler().Count("cancel " + std::to_string(id) + " 0"), 1);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(UnregisterSysEvent(gone, 3), 0);
}

TEST_F(FanOut, UnregisterWindowRemovesEveryRegistration) {
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  ASSERT_EQ(RegisterSysEvent(a, 3), 1);
  ASSERT_EQ(RegisterMarData(a, id), 1);
  EXPECT_EQ(UnregisterWindow(a), 1);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(UnregisterSysEvent(a, 3), 0);
  EXPECT_EQ(UnregisterMarData(a, id), 0);
}

TEST_F(FanOut, UnregisteringTheLastWindowCancelsAtOnceWithoutCacheTime) {
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  EXPECT_EQ(UnregisterTrigger(a, id, eCommonPriceVolumeData), 1);
  EXPECT_EQ(UnregisterTrigger(a, id, eCommonPriceVolumeData), 0);
  EXPECT_EQ(Handler().Count("cancel " + std::to_string(id) + " 0"), 1);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
}

TEST_F(FanOut, EntrustFullRegistrationReplacesTheOthers) {
  ASSERT_EQ(RegisterTriggerEx(a, id, eMarketEntrustFullData, 3), 1);
  ASSERT_EQ(RegisterTriggerEx(b, id, eMarketEntrustFullData, 6), 1);
  CVeskDataMsgHandler* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  EXPECT_EQ(handler->GetRegistrationCount(id, eMarketEntrustFullData), 1u);
  EXPECT_EQ(Handler().Count("addex " + std::to_string(id) + " 19 3"), 1);
  EXPECT_EQ(Handler().Count("addex " + std::to_string(id) + " 19 6"), 1);
  Arrive(eMarketEntrustFullData, 1);
  EXPECT_EQ(a.Count(WM_VESK_DATA_TRIGGER), 0);
  EXPECT_EQ(b.Count(WM_VESK_DATA_TRIGGER), 1);
}

// The delayed release, on the handler itself with a virtual clock: one commodity, a handler over
// it with the delayed release on, and a window.
class FanOutDelayedRelease : public ::testing::Test {
 protected:
  void Start(EMarketType type, const char* symbol, int cacheTime) {
    ASSERT_TRUE(repository.AddCommodity(type, type | (1u << 16), symbol, symbol, symbol, "", 2, &commodity));
    id = commodity->GetCommodityID();
    fake.calls.clear();
    handler.SetCommodityRepository(&repository);
    handler.SetDataHandlerSource([]() -> IVeskDataHandler* { return &fake; });
    ASSERT_EQ(handler.Initialize(cacheTime), 1);
    handler.SetDelayedRelease(TRUE);
    ASSERT_TRUE(w.CreateTop());
  }
  void TearDown() override {
    if (w.GetSafeHwnd()) w.DestroyWindow();
  }
  Platform::VirtualClock clock{1700000000000};
  CVeskCommodityRepository repository;
  CVeskCommodity* commodity = nullptr;
  uint32_t id = 0;
  inline static CFakeDataHandler fake;  // the handler's source is a plain function
  CVeskDataMsgHandler handler;
  CRecordingWnd w;
};

TEST_F(FanOutDelayedRelease, ReleasedAtTheFirstTickAfterTheCacheTime) {
  Start(eMarketTSE, "2330", 500);
  EXPECT_EQ(handler.GetTriggerCacheTime(), 1000);
  CVeskCommodity* stock = commodity;

  ASSERT_EQ(handler.Register(w, id, eCommonPriceVolumeData, 0, 1), 1);
  ASSERT_EQ(handler.Unregister(w, id, eCommonPriceVolumeData, 1), 1);
  Platform::AdvanceClockAndPump(clock, 900);
  EXPECT_TRUE(stock->ExistData(eCommonPriceVolumeData));
  // Registering again before it is due keeps the subscription.
  ASSERT_EQ(handler.Register(w, id, eCommonPriceVolumeData, 0, 1), 1);
  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_TRUE(stock->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(fake.Count("add " + std::to_string(id) + " 0"), 1);
  EXPECT_EQ(fake.Count("cancel " + std::to_string(id) + " 0"), 0);

  ASSERT_EQ(handler.Unregister(w, id, eCommonPriceVolumeData, 1), 1);
  Platform::AdvanceClockAndPump(clock, 999);
  EXPECT_TRUE(stock->ExistData(eCommonPriceVolumeData));
  Platform::AdvanceClockAndPump(clock, 1001);
  EXPECT_FALSE(stock->ExistData(eCommonPriceVolumeData));
  EXPECT_EQ(fake.Count("cancel " + std::to_string(id) + " 0"), 1);
  w.DestroyWindow();
}

// A futures-exchange commodity is released at once although the delayed release is on; releasing
// a warning record first puts the commodity's trading states back.
TEST_F(FanOutDelayedRelease, FuturesExchangeCommodityAndWarningRecordRelease) {
  Start(eMarketGFT, "JKL", 1000);
  CVeskCommodity* future = commodity;

  ASSERT_EQ(handler.Register(w, id, VeskDataGroup::eCommodityWarningData, 0, 1), 1);
  ASSERT_EQ(handler.Unregister(w, id, VeskDataGroup::eCommodityWarningData, 1), 1);
  EXPECT_FALSE(future->ExistData(VeskDataGroup::eCommodityWarningData));
  const std::string ids = std::to_string(id);
  const std::vector<std::string> expected = {
      "add " + ids + " 4",         "cancel " + ids + " 4",      "property " + ids + " 9=-1",
      "property " + ids + " 10=0", "property " + ids + " 50=0", "property " + ids + " 51=0",
      "property " + ids + " 52=0", "property " + ids + " 53=0", "property " + ids + " 54=0"};
  EXPECT_EQ(fake.calls, expected);
  w.DestroyWindow();
}

TEST_F(FanOut, ADestroyedWindowIsNamedInTheLog) {
  const std::string path = PathIn("fanout.log");
  SetMDLibLogPath(path.c_str());
  EnableMDLibLog(1);
  ASSERT_EQ(StartMDLibLog(), 1);
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  a.DestroyWindow();
  Arrive(eCommonPriceVolumeData, 1);
  StopMDLibLog();
  EnableMDLibLog(0);
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_NE(log.find(" strSymbol(2330) Group(0)Window(0x"), std::string::npos) << log;
  EXPECT_NE(log.find("forgot to perform UnregisterTrigger"), std::string::npos);
}

// Stopping the library with windows still registered names them in the log and forgets their
// registrations without cancelling anything at the data handler, which is being stopped.
TEST_F(FanOut, StoppingForgetsTheRegistrationsAndNamesTheWindows) {
  const std::string path = PathIn("stop.log");
  SetMDLibLogPath(path.c_str());
  EnableMDLibLog(1);
  ASSERT_EQ(StartMDLibLog(), 1);
  ASSERT_EQ(RegisterTrigger(a, id, eCommonPriceVolumeData), 1);
  ASSERT_EQ(RegisterSysEvent(b, 3), 1);
  CVeskDataMsgHandler* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  ASSERT_EQ(StopMDLib(), 1);
  StopMDLibLog();
  EnableMDLibLog(0);
  EXPECT_EQ(handler->GetRegistrationCount(id, eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Handler().Count("cancel " + std::to_string(id) + " 0"), 0);
  EXPECT_TRUE(stock->ExistData(eCommonPriceVolumeData));
  const std::string log = VeskTest::ReadFile(path);
  char line[64];
  std::snprintf(line, sizeof line, " Window(0x%08x) ClassName(", static_cast<unsigned>(reinterpret_cast<uintptr_t>(a.GetSafeHwnd())));
  EXPECT_NE(log.find(line), std::string::npos) << log;
  ASSERT_EQ(StartMDLib(), 1);
  EXPECT_EQ(UnregisterSysEvent(b, 3), 0);  // the event sets were emptied too
}
