// The program's close on a display of its own, asked through the window manager's close button
// while the history server holds a query it never answers: the close cuts the query instead of
// waiting out its time-out, and the program ends within two seconds of the request.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using CloseInProgramOnADisplay = KorvixTest::KorvixProgram;

TEST_F(CloseInProgramOnADisplay, AHistoryServerThatNeverAnswersHoldsNoClose) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer history;
  ASSERT_TRUE(StartTAHistoryPeer(history));
  ASSERT_EQ(history.Control("mode stall").at(0), "ok");
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  // The technical-analysis page asks the history server for its bars.
  display.Type("10741");
  display.Press("Return");
  const auto asked = [&] {
    for (const std::string& line : history.Control("requests"))
      if (line.rfind("sendQUERY:57*", 0) == 0) return true;
    return false;
  };
  const bool queried = KorvixTest::KorvixWaitUntil(asked, 60000);
  const auto closeAsked = std::chrono::steady_clock::now();
  display.AskToClose(frame);
  const int status = WaitForEnd(run.child);
  const auto closing = std::chrono::steady_clock::now() - closeAsked;
  ASSERT_TRUE(queried) << ReadLog("Panel");
  EXPECT_LT(closing, std::chrono::seconds(2));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
#endif
}

}  // namespace
