// The program on a display of its own: a segment drawn on the technical-analysis page with the X
// server's pointer (the tool bar's 線段, then a click at each end) is written to the user's
// drawing-object file under the commodity, the K-line pane and the day period; a click on it and a
// change of period after it leave the program running, and it ends as asked with the segment kept.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using TADrawInProgramOnADisplay = KorvixTest::KorvixTAPageOnDisplay;

// The tool bar's buttons by control id: 線段 and the week and day periods.
constexpr int kTADrawSegmentButton = 22, kTADrawWeekButton = 17, kTADrawDayButton = 16;

#if KORVIX_X_TESTS
// The drawing-object file the program wrote for the user, whole; empty while there is none.
std::string TADrawFile(const std::string& home) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home, error))
    if (entry.is_regular_file() && entry.path().filename() == "DrawObjctPoints.ini")
      return VeskTest::ReadFile(entry.path().string());
  return {};
}
#endif

TEST_F(TADrawInProgramOnADisplay, ASegmentDrawnWithThePointerIsStoredAndOutlivesAClickAndAPeriodChange) {
#if KORVIX_X_TESTS
  KorvixTest::XDisplay& display = run.display;
  KorvixTest::SProgramWindow toolBar, segment, week, day, chart;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == kTAToolBar; }, toolBar));
  const auto toolButton = [&](int id, KorvixTest::SProgramWindow& found) {
    return WaitForProgramWindow(
        run.child,
        [&](const KorvixTest::SProgramWindow& w) {
          return w.id == id && w.rect.top >= toolBar.rect.top && w.rect.bottom <= toolBar.rect.bottom &&
                 w.rect.left >= toolBar.rect.left && w.rect.right <= toolBar.rect.right;
        },
        found);
  };
  ASSERT_TRUE(toolButton(kTADrawSegmentButton, segment));
  ASSERT_TRUE(toolButton(kTADrawWeekButton, week));
  ASSERT_TRUE(toolButton(kTADrawDayButton, day));
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == kTAChart; }, chart));
  // A stock typed as a user does; the K-line pane, the top one, with its candles in: many colours where it was one or two.
  display.Type("1101");
  display.Press("Return");
  const RECT kPane{chart.rect.left + 200, chart.rect.top + 40, chart.rect.right - 120, chart.rect.top + 200};
  const auto kPanePicture = [&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    return KorvixTest::PictureBand(picture, width, kPane);
  };
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] {
    const std::vector<uint32_t> band = kPanePicture();
    return std::set<uint32_t>(band.begin(), band.end()).size() > 6;
  }, 60000)) << "no bars in the K-line pane";

  const POINT a{kPane.left + 40, kPane.top + 40}, b{kPane.left + 240, kPane.top + 100};
  display.Click(frame, segment.Middle().x, segment.Middle().y);
  display.Click(frame, a.x, a.y);
  display.Click(frame, b.x, b.y);
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] {
    const std::string file = TADrawFile(Dir());
    return file.find(";101;7]") != std::string::npos && file.find("ObjectTypes=02000000") != std::string::npos;
  }, 30000)) << TADrawFile(Dir());

  // A click at the segment's middle, then the week: the pane is drawn again with the week's bars.
  display.Click(frame, (a.x + b.x) / 2, (a.y + b.y) / 2);
  const std::vector<uint32_t> days = kPanePicture();
  display.Click(frame, week.Middle().x, week.Middle().y);
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return kPanePicture() != days; }, 30000)) << "the week did not show";
  display.Click(frame, day.Middle().x, day.Middle().y);
  display.AskToClose(frame);
  const int status = WaitForEnd(run.child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(TADrawFile(Dir()).find("ObjectTypes=02000000"), std::string::npos) << "the segment stays stored";
#endif
}

}  // namespace
