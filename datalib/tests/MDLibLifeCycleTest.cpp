#include <chrono>
#include <string>

#include "MDLibTestSupport.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"

using namespace VeskDataLib;

namespace {

class MDLibLifeCycle : public MDLibFixture {
 protected:
  void SetUp() override {
    startLibrary = false;
    MDLibFixture::SetUp();
  }
};

HRESULT LastError(std::string* text = nullptr) {
  const char* t = nullptr;
  HRESULT code = GetMDLibLastError(&t);
  if (text) *text = t ? t : "";
  return code;
}

}  // namespace

TEST_F(MDLibLifeCycle, HandlerTypeOnlyOneAndNotWhileInited) {
  EXPECT_EQ(SetMDLibDataHandlerType(2), 0);
  EXPECT_EQ(GetMDLibDataHandlerType(), 1);
  ASSERT_EQ(InitializeMDLib(), 1);
  EXPECT_EQ(SetMDLibDataHandlerType(1), 0);
}

TEST_F(MDLibLifeCycle, WithoutADataHandlerInitializeLeavesNothingBehind) {
  SetMDLibDataHandlerFactory(nullptr);
  EXPECT_EQ(InitializeMDLib(), 0);
  EXPECT_EQ(IsMDLibInited(), 0);
  EXPECT_EQ(CVeskDataHolder::Instance(), nullptr);
}

TEST_F(MDLibLifeCycle, WrongStatesAreRefusedWithTheirCodes) {
  SetMDLibLastError(0, nullptr);
  EXPECT_EQ(StartMDLib(), 0);
  std::string text = "x";
  EXPECT_EQ(LastError(&text), static_cast<HRESULT>(0x800704DFu));
  EXPECT_EQ(text, "");

  ASSERT_EQ(InitializeMDLib(), 1);
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  EXPECT_EQ(InitializeMDLib(), 0);
  EXPECT_EQ(LastError(), static_cast<HRESULT>(0x800704DFu));
  EXPECT_EQ(CVeskDataHolder::Instance(), holder);
  EXPECT_EQ(StopMDLib(), 0);  // not started

  ASSERT_EQ(StartMDLib(), 1);
  EXPECT_EQ(StartMDLib(), 0);
  EXPECT_EQ(IsMDLibStarted(), 1);
  EXPECT_EQ(StopMDLib(), 1);
  EXPECT_EQ(FinalizeMDLib(), 1);

  SetMDLibLastError(0x12345678, "kept");
  EXPECT_EQ(FinalizeMDLib(), 0);
  EXPECT_EQ(LastError(&text), 0x12345678);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(GetMDLibLastError(nullptr), 0x12345678);
}

TEST_F(MDLibLifeCycle, ProgressCancelFailsInitializeWithItsReason) {
  CFakeDataHandler::s_onLoad = [](CFakeDataHandler&, int) {
    if (ReportExecutingProgress("下載全市場開收盤資料")) return 1;
    SetMDLibLastError(static_cast<HRESULT>(0x80004005u), "主動取消");
    return 0;
  };
  SetExecutingProgressCallback([](int, const char*) { return 0; }, 7);
  EXPECT_EQ(InitializeMDLib(), 0);
  std::string text;
  EXPECT_EQ(LastError(&text), static_cast<HRESULT>(0x80004005u));
  EXPECT_EQ(text, "主動取消");
  EXPECT_EQ(IsMDLibInited(), 0);
  EXPECT_EQ(CVeskDataHolder::Instance(), nullptr);
  EXPECT_EQ(CFakeDataHandler::s_last, nullptr);  // the data handler was deleted
}

TEST_F(MDLibLifeCycle, ProgressTextIsCutTo259Characters) {
  static std::string seen;
  static int userSeen;
  SetExecutingProgressCallback(
      [](int user, const char* text) {
        userSeen = user;
        seen = text;
        return 1;
      },
      42);
  EXPECT_EQ(ReportExecutingProgress(std::string(300, 'a').c_str()), 1);
  EXPECT_EQ(seen.size(), 259u);
  EXPECT_EQ(userSeen, 42);
  EXPECT_EQ(ReportExecutingProgress(nullptr), 1);
}

// A loading step that waits for a notification of the UI thread's own queue (as a socket's
// would be) must see it although no progress callback pumps messages.
TEST_F(MDLibLifeCycle, InitializeHandlesMessagesWhileALoadingStepWaits) {
  static CRecordingWnd sink;
  ASSERT_TRUE(sink.CreateTop());
  sink.calls.clear();
  CFakeDataHandler::s_onLoad = [](CFakeDataHandler&, int) {
    ::PostMessage(sink.GetSafeHwnd(), 0x6250, 0, 0);
    return WaitPumpingMessages([](void*) { return !sink.calls.empty(); }, nullptr, 30000) ? 1 : 0;
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(InitializeMDLib(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  sink.DestroyWindow();
}

TEST_F(MDLibLifeCycle, RestartReloadsTheDataHandlerAndKeepsTheParts) {
  ASSERT_EQ(InitializeMDLib(), 1);
  ASSERT_EQ(StartMDLib(), 1);
  CVeskDataMsgHandler* parts = CVeskDataHolder::Instance()->GetMsgHandler();
  EXPECT_EQ(RestartMDLib(1), 1);
  EXPECT_EQ(IsMDLibStarted(), 1);
  EXPECT_EQ(CVeskDataHolder::Instance()->GetMsgHandler(), parts);
  EXPECT_EQ(Handler().loads, (std::vector<int>{0, 1}));
  EXPECT_EQ(Handler().frees, 1);
}

TEST_F(MDLibLifeCycle, FailedStartLeavesTheLibraryInitedAndStopped) {
  ASSERT_EQ(InitializeMDLib(), 1);
  Handler().startResult = 0;
  EXPECT_EQ(StartMDLib(), 0);
  std::string text;
  EXPECT_EQ(LastError(&text), static_cast<HRESULT>(0x80004005u));
  EXPECT_EQ(text, "啟動失敗(StartMDLib)");
  EXPECT_EQ(IsMDLibInited(), 1);
  EXPECT_EQ(IsMDLibStarted(), 0);
  EXPECT_FALSE(CVeskDataHolder::Instance()->IsStarted());
  Handler().startResult = 1;
  EXPECT_EQ(StartMDLib(), 1);
}

// Stopping logs the push time even when there is nothing to stop; the log's start time is the
// moment it started, in UTC.
TEST_F(MDLibLifeCycle, StopLogsThePushTimeAndTheLogKeepsItsStartTime) {
  const std::string path = PathIn("lifecycle.log");
  SetMDLibLogPath(path.c_str());
  EnableMDLibLog(1);
  ASSERT_EQ(StartMDLibLog(), 1);
  SYSTEMTIME now{};
  ::GetSystemTime(&now);
  SYSTEMTIME started{};
  EXPECT_EQ(GetStartMDLibTime(&started), &started);
  EXPECT_EQ(started.wYear, now.wYear);
  EXPECT_GE(started.wMonth, 1);

  EXPECT_EQ(StopMDLib(), 0);
  ASSERT_EQ(InitializeMDLib(), 1);
  ASSERT_EQ(StartMDLib(), 1);
  Handler().pushTime = (9 << 16) | (5 << 8) | 7;
  EXPECT_EQ(StopMDLib(), 1);
  StopMDLibLog();
  EnableMDLibLog(0);
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_NE(log.find(" No PushTime!"), std::string::npos) << log;
  EXPECT_NE(log.find("PushTime: 09:05:07 "), std::string::npos) << log;
}
