// The program on a display of its own, and what its status bar says: started with a first page it
// cannot open (the stock order record needs the order/trade-report login, so the account group's
// first page opens, with no box in the way, and the bar says why), and asked for the order line
// before that login.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "TestSupport.h"

namespace {

using KorvixTest::KorvixProgram;
using KorvixTest::KorvixWaitForLog;
using KorvixTest::KorvixWaitUntil;


#if KORVIX_X_TESTS
// Rows of the status bar's message, clear of its clock and its boxes: the middle half of the
// frame's last 18 rows.
int StatusLineRows(const std::vector<uint32_t>& pixels, int width, int height) {
  return KorvixTest::InkedRows(pixels, width, RECT{width / 4, height - 18, width * 3 / 4, height});
}
#endif

using StartPageInProgramOnADisplay = KorvixProgram;

TEST_F(StartPageInProgramOnADisplay, AStartPageNeedingTheReportLoginOpensTheGroupsFirstPageWithTheReasonShown) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const std::string etc = PathIn("App/etc");
  std::string core = VeskTest::ReadFile(etc + "/Core.ini");
  const size_t code = core.find("DefaultQuickCode=10101");
  ASSERT_NE(code, std::string::npos);
  core.replace(code, 22, "DefaultQuickCode=11191");
  VeskTest::WriteFile(etc + "/Core.ini", core + "[Features]\nOTRPage=1\nStockTrade=1\n");
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  bool opened = false;
  unsigned long box = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  if (run.shown) {
    opened = KorvixWaitUntil([&] { return ReadLog("Panel").find(" 開啟[ 委託成交回報 ]") != std::string::npos; }, 60000);
    box = display.WaitForDialog(1000);
    const unsigned long frame = display.WaitForWindow("Korvix", 1000);
    // The status bar's line shows the reason: the bottom band of the frame carries its text.
    KorvixWaitUntil([&] {
      pixels = display.Capture(frame, width, height);
      return height > 100 && StatusLineRows(pixels, width, height) >= 6;
    }, 30000);
    display.AskToClose(frame);
  }
  WaitForEnd(run.child);
  ASSERT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
  EXPECT_TRUE(opened) << ReadLog("Panel");
  EXPECT_EQ(ReadLog("Korvix").find("無法開啟"), std::string::npos) << ReadLog("Korvix");
  EXPECT_EQ(box, 0u) << "no box at start-up";
  ASSERT_GT(height, 100);
  EXPECT_GE(StatusLineRows(pixels, width, height), 6) << "the status bar's line";
#endif
}

// Alt+F before the report login, on the quotation page the program starts with (its sector has
// members, so the report has a page): the status bar's message cell
// says on the X screen that the report login comes first.
TEST_F(StartPageInProgramOnADisplay, AltFBeforeTheReportLoginSaysWhyOnTheStatusBar) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(MakeMarketWithSectorCodes(), 0);
  AddToCore("[Features]\nOTRPage=1\nStockTrade=1\n");
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const pid_t child = StartOnDisplay(display, PathIn("program.out"));
  if (child == 0) return;
  const unsigned long frame = display.WaitForWindow("報價畫面", 60000);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  const auto capture = [&] {
    pixels = display.Capture(frame, width, height);
    return height > 100;
  };
  // The page indicator right of the clock shows once the report has its page.
  const auto pageShown = [&] {
    return capture() && KorvixTest::InkedRows(pixels, width, RECT{64, height - 18, 200, height}) >= 6;
  };
  bool ready = false, said = false;
  int rowsBefore = 0, rowsAfter = 0;
  if (frame) {
    ready = KorvixWaitUntil(pageShown, 60000);
    rowsBefore = ready ? StatusLineRows(pixels, width, height) : 0;
    if (ready) {
      display.Focus(frame);
      display.PressWith("Alt_L", "f");
      said = KorvixWaitUntil([&] { return capture() && (rowsAfter = StatusLineRows(pixels, width, height)) >= rowsBefore + 6; },
                             30000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(PathIn("program.out"));
  ASSERT_NE(frame, 0u) << output;
  ASSERT_TRUE(ready) << "no page indicator on the status bar";
  EXPECT_TRUE(said) << "message rows " << rowsBefore << " -> " << rowsAfter;
#endif
}

}  // namespace
