// The program on a display of its own, driven by real keys: the volume-price chart page (10701)
// shown for a stock and then for an index future keeps the stock's chart hidden with its
// subscriptions. While the day plays, what the page shows of the future (its quote box and the
// figure strip over its chart) is, at each pause of the day, what the page shows when painted
// whole again: nothing the hidden stock chart draws on its live updates reaches the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"

namespace {

using KorvixTest::KorvixWaitUntil;

int HiddenChartDaySecond(const std::vector<std::string>& reply) {
  int h = 0, m = 0, s = 0;
  return !reply.empty() && std::sscanf(reply[0].c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
}

class HiddenChartInProgramOnADisplay : public KorvixTest::KorvixProgram {
 protected:
  // Ten seconds of the day a second of the test's time, from a moment both markets trade.
  static constexpr int kSpeed = 10;
  static constexpr int kPauses = 3;

  void SetUp() override {
    KorvixTest::KorvixProgram::SetUp();
    if (HasFatalFailure()) return;
    // The market with its index futures.
    ASSERT_EQ(MakeMarketWithSectorCodes(), 0);
    ASSERT_TRUE(day.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("day.port"),
                                   {"--http-root", PathIn("market"), "--user", kUser, "--password", kPassword,
                                    "--sector-codes", "1", "--day", "7", "--start", "09:10:00", "--speed",
                                    std::to_string(kSpeed)}));
    ASSERT_NO_FATAL_FAILURE(PointCoreAt(day.Port()));
  }
  int DayTime() const { return HiddenChartDaySecond(day.Control("day-time")); }
  // What the peer last sent of the stock (its book and trades), to tell that it moved.
  std::string StockState() const {
    const std::vector<std::string> reply = day.Control("day-state 32 1");
    return reply.empty() ? std::string() : reply[0];
  }

  LocalPythonServer day;
};

#if KORVIX_X_TESTS
// Where the page shows the future's figures on the frame's picture: the figure strip's row over
// the chart (left) and the quote box (right), under the tool bar.
std::vector<RECT> FigureBands(int width, int height) {
  return {RECT{4, height * 128 / 800, width / 2, height * 154 / 800},
          RECT{width / 2, height * 89 / 800, width - 4, height * 154 / 800}};
}

std::vector<uint32_t> FigurePixels(const std::vector<uint32_t>& picture, int width, int height) {
  std::vector<uint32_t> pixels;
  for (const RECT& band : FigureBands(width, height)) {
    const std::vector<uint32_t> part = KorvixTest::PictureBand(picture, width, band);
    pixels.insert(pixels.end(), part.begin(), part.end());
  }
  return pixels;
}

// The band as the frame shows it once it stopped changing: the same picture twice, 1.5 s apart
// (a changed cell is marked for a second); empty when the frame was not read.
std::vector<uint32_t> SettledBand(KorvixTest::XDisplay& display, unsigned long frame) {
  std::vector<uint32_t> last;
  std::vector<uint32_t> settled;
  KorvixWaitUntil([&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    if (height < 400) return false;
    std::vector<uint32_t> band = FigurePixels(picture, width, height);
    const bool same = !last.empty() && band == last;
    last = std::move(band);
    if (same) settled = last;
    if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return same;
  }, 60000);
  return settled;
}

// The frame's top right corner: its caption's buttons, which the program draws at the right edge
// of whatever size the frame has once it laid itself out for it.
std::vector<uint32_t> CaptionCorner(KorvixTest::XDisplay& display, unsigned long frame, int& width, int& height) {
  const std::vector<uint32_t> picture = display.Capture(frame, width, height);
  if (width < 100 || height < 30) return {};
  return KorvixTest::PictureBand(picture, width, RECT{width - 70, 0, width, 22});
}

// The frame sized away and back through the X server, each time until the program laid itself
// out for the size: the page painted whole again. Whether both happened.
bool RepaintWhole(KorvixTest::XDisplay& display, unsigned long frame) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!display.RootGeometry(frame, x, y, width, height)) return false;
  int w = 0, h = 0;
  const std::vector<uint32_t> corner = CaptionCorner(display, frame, w, h);
  if (corner.empty()) return false;
  const auto laidOutAt = [&](int wantWidth, int wantHeight) {
    return KorvixWaitUntil([&] {
      const std::vector<uint32_t> now = CaptionCorner(display, frame, w, h);
      return w == wantWidth && h == wantHeight && now == corner;
    }, 30000);
  };
  display.Resize(frame, width - 60, height - 60);
  const bool smaller = laidOutAt(width - 60, height - 60);
  display.Resize(frame, width, height);
  return laidOutAt(width, height) && smaller;
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}
#endif

TEST_F(HiddenChartInProgramOnADisplay, TheFutureShowsOnlyItsOwnFiguresWhileTheHiddenStockChartIsUpdated) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto opened = [&](const std::string& title) {
    return ReadLog("Panel").find(" 開啟[ " + title + " ]") != std::string::npos;
  };
  bool chartOpened = false, stockMoved = false;
  int pauses = 0;
  std::vector<std::string> faults;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    display.Type("10701");
    display.Press("Return");
    chartOpened = KorvixWaitUntil([&] { return opened("量價走勢圖"); }, 60000);
    if (chartOpened) {
      // The stock first, then the future in its place; each shown once the strip settled.
      display.Type("1101");
      display.Press("Return");
      SettledBand(display, frame);
      display.Type("KAOJ");
      display.Press("Return");
      SettledBand(display, frame);
      // About thirty seconds of the day in three steps, each long enough for the stock to move.
      std::string stock = StockState();
      for (int step = 0; step < kPauses; ++step) {
        const int from = DayTime();
        day.Control("day-resume");
        const bool moved = KorvixWaitUntil([&] { return DayTime() >= from + 10 && StockState() != stock; }, 60000);
        day.Control("day-pause");
        if (!moved) break;
        stockMoved = true;
        stock = StockState();
        const std::vector<uint32_t> asShown = SettledBand(display, frame);
        const bool repainted = RepaintWhole(display, frame);
        const std::vector<uint32_t> paintedWhole = SettledBand(display, frame);
        ++pauses;
        const size_t differing = Differing(asShown, paintedWhole);
        if (!repainted) faults.push_back("pause " + std::to_string(step) + ": the frame did not lay itself out again");
        if (asShown.empty() || differing > 0)
          faults.push_back("pause " + std::to_string(step) + " at " + std::to_string(DayTime()) + ": " +
                           std::to_string(differing) + " pixels differ");
        day.Control("day-resume");
      }
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(chartOpened) << ReadLog("Panel");
  ASSERT_TRUE(stockMoved) << "the day did not move the stock";
  EXPECT_EQ(pauses, kPauses);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << "the strip and quote box as shown differ from the page painted whole:\n" << all;
#endif
}

}  // namespace
