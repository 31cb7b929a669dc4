// The program on a display of its own, driven by real keys: the order-entry strip's stock line
// walked with Enter after the report login, as the README's order road walks it. At every stop
// the control that holds the keys shows it (a caret in a field, a focus mark on a choice): its
// picture while it holds the focus differs from its picture before the focus came and after it
// left, in pixels that are the same before and after.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using KorvixTest::KorvixWaitUntil;

using OrderStripFocusInProgramOnADisplay = KorvixTest::KorvixProgram;

#if KORVIX_X_TESTS
// The stock line's row of the frame's picture: the strip opens over the order pane under the page.
RECT StripBand(int width, int height) { return RECT{0, height * 592 / 800, width, height * 626 / 800}; }

// The strip as the frame shows it once it stopped changing (the same picture twice, 400 ms
// apart); empty when the frame was not read.
std::vector<uint32_t> SettledStrip(KorvixTest::XDisplay& display, unsigned long frame) {
  std::vector<uint32_t> last, settled;
  KorvixWaitUntil([&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    if (height < 400) return false;
    std::vector<uint32_t> band = KorvixTest::PictureBand(picture, width, StripBand(width, height));
    const bool same = !last.empty() && band == last;
    last = std::move(band);
    if (same) settled = last;
    else std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return same;
  }, 30000);
  return settled;
}

// Pixels the focus alone explains: unchanged from before the focus came (`before`) to after it
// left (`after`), and other while it was there (`focused`).
size_t FocusPixels(const std::vector<uint32_t>& before, const std::vector<uint32_t>& focused,
                   const std::vector<uint32_t>& after) {
  if (before.size() != focused.size() || before.size() != after.size()) return 0;
  size_t count = 0;
  for (size_t i = 0; i < before.size(); ++i) count += before[i] == after[i] && focused[i] != before[i] ? 1 : 0;
  return count;
}
#endif

TEST_F(OrderStripFocusInProgramOnADisplay, EveryStopOfTheStockLineShowsThatItHoldsTheKeys) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, stock;
  const std::string record = PathIn("stock.rec");
  ASSERT_NO_FATAL_FAILURE(StockHostsOn(report, stock, record));
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  // What each stop is, and what is typed there before its Enter; the last Enter sends.
  const struct {
    const char* stop;
    const char* typed;
  } kWalk[] = {{"account", "1234564"}, {"order type", ""}, {"symbol", "1101"}, {"quantity", "2"},
               {"price flag", ""},     {"price", "55"},     {"unit", ""},       {"condition", ""},
               {"order source", ""}};
  constexpr size_t kStops = sizeof kWalk / sizeof kWalk[0];
  bool loggedIn = false, sent = false;
  std::vector<std::vector<uint32_t>> typedAt(kStops), focusedAt(kStops), leftAt(kStops);
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    loggedIn = KorvixTest::LogInToReportHost(display, frame, KeysOf(child));
    if (loggedIn) {
      display.Focus(frame);
      display.PressWith("Alt_L", "f");
      focusedAt[0] = SettledStrip(display, frame);
      for (size_t i = 0; i < kStops; ++i) {
        if (*kWalk[i].typed) display.Type(kWalk[i].typed);
        typedAt[i] = SettledStrip(display, frame);
        display.Press("Return");
        leftAt[i] = SettledStrip(display, frame);
        if (i + 1 < kStops) focusedAt[i + 1] = leftAt[i];
      }
      sent = KorvixWaitUntil([&] { return RecordedLines(record) >= 1; }, 60000);
      // The send leaves the keys at the last stop; a click on the page above takes them away.
      int width = 0, height = 0;
      display.Capture(frame, width, height);
      display.Click(frame, width / 2, height * 300 / 800);
      leftAt[kStops - 1] = SettledStrip(display, frame);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(loggedIn) << VeskTest::ReadFile(outputPath) << ReadLog("Panel");
  EXPECT_TRUE(sent) << "the walk did not end in an order at the host";
  // Stop i took the focus with the Enter of stop i - 1 (before it: what stop i - 1 had typed) and
  // gave it up with its own Enter (the last stop: to the click after the send).
  for (size_t i = 1; i < kStops; ++i)
    EXPECT_GT(FocusPixels(typedAt[i - 1], focusedAt[i], leftAt[i]), 0u)
        << kWalk[i].stop << ": nothing on the strip shows that it holds the keys";
#endif
}

}  // namespace
