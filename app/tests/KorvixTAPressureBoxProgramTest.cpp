// The program on a display of its own: a click with the X server's pointer on the "分價" box of the
// technical-analysis page's K-line pane shows its check, and a second click takes it away again.
// Judged by the box as the display shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using TAPressureBoxInProgramOnADisplay = KorvixTest::KorvixTAPageOnDisplay;

constexpr int kPressureBox = 1005;

TEST_F(TAPressureBoxInProgramOnADisplay, AClickOnTheBoxChecksItAndASecondClearsIt) {
#if KORVIX_X_TESTS
  KorvixTest::XDisplay& display = run.display;
  KorvixTest::SProgramWindow chart, box;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == kTAChart; }, chart));
  // The K-line pane places the box once it has painted with its bars.
  ASSERT_TRUE(WaitForProgramWindow(
      run.child,
      [&](const KorvixTest::SProgramWindow& w) {
        return w.id == kPressureBox && w.rect.right - w.rect.left >= 8 && w.rect.left >= chart.rect.left &&
               w.rect.right <= chart.rect.right && w.rect.top >= chart.rect.top && w.rect.bottom <= chart.rect.bottom;
      },
      box, 60000))
      << "the box was not placed";
  const RECT inside{box.rect.left + 2, box.rect.top + 2, box.rect.right - 2, box.rect.bottom - 2};
  const auto shown = [&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    return KorvixTest::PictureBand(picture, width, inside);
  };
  // Looks are taken with the pointer away over the chart, so the box shows no hover.
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
  ASSERT_TRUE(display.RootGeometry(frame, frameX, frameY, frameWidth, frameHeight));
  const auto pointerAway = [&] { display.MovePointerTo(frameX + chart.rect.left + 100, frameY + chart.rect.top + 100); };
  pointerAway();
  // The box as it stands once two looks agree.
  std::vector<uint32_t> empty;
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
      [&] {
        const std::vector<uint32_t> last = empty;
        empty = shown();
        return !empty.empty() && empty == last;
      },
      30000));
  // Two single clicks: the second lands farther from the first than a double click allows.
  const int middleY = (box.rect.top + box.rect.bottom) / 2;
  display.Click(frame, box.rect.left + 3, middleY);
  pointerAway();
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return shown() != empty; }, 30000)) << "no check in the box";
  display.Click(frame, box.rect.right - 3, middleY);
  pointerAway();
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return shown() == empty; }, 30000)) << "the check stayed";
  display.AskToClose(frame);
  WaitForEnd(run.child);
#endif
}

}  // namespace
