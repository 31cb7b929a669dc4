#include <cstdlib>
#include <fstream>
#include <regex>
#include <ctime>
#include <string>
#include <thread>

#include "CGlobalSetting.h"
#include "MDLibTestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/WinApp.h"

using namespace VeskDataLib;

namespace {

class DataLibLog : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    path = PathIn("MDLib.log");
    SetMDLibLogPath(path.c_str());
    SetMDLibLogExpireTime(3);
    EnableMDLibLog(1);
  }
  void TearDown() override {
    StopMDLibLog();
    EnableMDLibLog(0);
    VeskTest::TempDirTest::TearDown();
  }
  // A log whose first line was written `days` days ago.
  void OldLog(int days) {
    std::time_t then = std::time(nullptr) - days * 86400;
    std::tm tm;
    localtime_r(&then, &tm);
    char line[64];
    std::snprintf(line, sizeof line, "%d/%02d/%02d %02d:%02d:%02d.000 - old line\n", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    VeskTest::WriteFile(path, line);
  }
  std::string path;
};

int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(DataLibLog, ExpiredLogIsBackedUpAndStartedAfresh) {
  OldLog(4);
  ASSERT_EQ(StartMDLibLog(), 1);
  StopMDLibLog();
  EXPECT_NE(VeskTest::ReadFile(PathIn("MDLib_bk.log")).find("old line"), std::string::npos);
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_EQ(log.find("old line"), std::string::npos);
  EXPECT_NE(log.find("log started"), std::string::npos);
  // The fresh log counts its age from its own first line: not expired now.
  EXPECT_EQ(IsMDLibLogExpired(), 0);
}

TEST_F(DataLibLog, YoungLogIsAppendedTo) {
  OldLog(2);
  ASSERT_EQ(StartMDLibLog(), 1);
  EXPECT_EQ(StartMDLibLog(), 0);
  EXPECT_EQ(EnableMDLibLog(0), 0);  // refused while open
  EXPECT_EQ(IsMDLibLogEnabled(), 1);
  WriteMDLibLog("plain");
  StopMDLibLog();
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_EQ(log.find("old line"), 26u);
  EXPECT_NE(log.find(" - plain\n"), std::string::npos);
  EXPECT_NE(log.find("log end"), std::string::npos);
  EXPECT_FALSE(std::ifstream(PathIn("MDLib_bk.log")).good());
}

TEST_F(DataLibLog, ExpiryOfMissingEmptyAndFutureLogs) {
  EXPECT_EQ(IsLogFileExpired("", 3), 1);
  EXPECT_EQ(IsLogFileExpired(nullptr, 3), 1);
  EXPECT_EQ(IsLogFileExpired(PathIn("none.log").c_str(), 3), 1);
  OldLog(-2);
  EXPECT_EQ(IsLogFileExpired(path.c_str(), 3), 1);
}

TEST_F(DataLibLog, LinesFromManyThreadsStayWhole) {
  ASSERT_EQ(StartMDLibLog(), 1);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < 200; ++i) MDLIB_TRACE("Writer", "thread %d line %d xend", t, i);
    });
  for (auto& w : writers) w.join();
  StopMDLibLog();
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_EQ(CountLines(log, " xend\n"), 800);
  EXPECT_EQ(CountLines(log, "\n"), 802);
}

TEST_F(DataLibLog, LongFormatNamesFileAndLineAndErrorsCarryTheCode) {
  EnableMDLibLog(1);
  SetMDLibLogLongFormat(1);
  ASSERT_EQ(StartMDLibLog(), 1);
  SetMDLibLastError(static_cast<HRESULT>(0x80004005u), "主動取消");
  MDLIB_ERROR("VeskDataLib::InitializeMDLib");
  StopMDLibLog();
  SetMDLibLogLongFormat(0);
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_NE(log.find(" - DataLibLogTest.cpp:"), std::string::npos);
  EXPECT_NE(log.find(" - VeskDataLib::InitializeMDLib - hr = 0x80004005 - 主動取消"), std::string::npos);
}

// The debug switch, set for one scope and put back as it was.
class DebugSwitch {
 public:
  explicit DebugSwitch(const char* value) {
    if (const char* was = std::getenv(kName)) m_was = was, m_had = true;
    if (value) setenv(kName, value, 1);
    else unsetenv(kName);
  }
  ~DebugSwitch() {
    if (m_had) setenv(kName, m_was.c_str(), 1);
    else unsetenv(kName);
  }

 private:
  static constexpr const char* kName = "KORVIX_DEBUG_OUTPUT";
  std::string m_was;
  bool m_had = false;
};

// Plain and order lines carry the time of day only; before the log is started they go to the
// debugger output instead.
TEST_F(DataLibLog, PlainAndOrderLinesAndTheDebuggerBeforeTheStart) {
  std::string debugger;
  {
    DebugSwitch on("1");
    testing::internal::CaptureStderr();
    WriteMDLibLog("not yet");
    WriteMDLibLogForOrderLOog(nullptr);
    debugger = testing::internal::GetCapturedStderr();
  }
  EXPECT_NE(debugger.find(" - not yet\n"), std::string::npos) << debugger;
  ASSERT_EQ(StartMDLibLog(), 1);
  WriteMDLibLog("plain");
  WriteMDLibLogForOrderLOog("%s %d", "2330", 3);
  StopMDLibLog();
  const std::string log = VeskTest::ReadFile(path);
  EXPECT_TRUE(std::regex_search(log, std::regex("\n\\d\\d:\\d\\d:\\d\\d\\.\\d{3} - plain\n"))) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex("\n\\d\\d:\\d\\d:\\d\\d\\.\\d{3} - \\[ 下單 \\]2330 3\n"))) << log;
  EXPECT_EQ(log.find("not yet"), std::string::npos);
}

// The debugger output (an order's raw frames among its lines) reaches a user's terminal only
// while the debug switch is on.
TEST_F(DataLibLog, TheDebuggerOutputReachesTheTerminalOnlyUnderTheDebugSwitch) {
  const struct {
    const char* value;
    bool shown;
  } kCases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"stderr", true}};
  for (const auto& c : kCases) {
    std::string said;
    {
      DebugSwitch debug(c.value);
      testing::internal::CaptureStderr();
      OutputDSFunction("SendCmd : [%s]\n", "0001");
      WriteMDLibLog("before the start");
      said = testing::internal::GetCapturedStderr();
    }
    const std::string name = c.value ? "\"" + std::string(c.value) + "\"" : "unset";
    EXPECT_EQ(said.find("SendCmd : [0001]\n") != std::string::npos, c.shown) << name << ": " << said;
    EXPECT_EQ(said.find(" - before the start\n") != std::string::npos, c.shown) << name << ": " << said;
    if (!c.shown) {
      EXPECT_EQ(said, "") << name;
    }
  }
}

// Quote-server lines reach the main window only for the channels of the filter, with setting 1.
TEST_F(MDLibFixture, PscLinesAreRelayedToTheMainWindowThroughTheFilter) {
  CRecordingMainWnd frame("PscRelayTest");
  std::vector<std::string> texts;
  frame.main.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_KORVIX_PSC_LOG || message == WM_KORVIX_PANEL_LOG)
      texts.push_back(std::to_string(message) + ":" + reinterpret_cast<const char*>(lParam));
  };
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetRecordPSCToLog(1);
  WritePSClLogWithName("x", 230, 5);
  WritePSClLogWithName("y", 42, 5);
  settings.SetRecordPSCToLog(2);
  WritePSClLogWithName("z", 230, 5);
  settings.SetRecordPSCToLog(0);
  WritePanelLogAll("panel %d", 7);
  EXPECT_EQ(texts, (std::vector<std::string>{std::to_string(WM_KORVIX_PSC_LOG) + ":C230-M5 [x]",
                                             std::to_string(WM_KORVIX_PANEL_LOG) + ":panel 7"}));
}
