// The page a new user's program opens at its start (as its quick code in "Core.ini" names it),
// judged on the picture of the frame the headless program writes (nothing asked to paint first):
// its information bar, column header, board and chart area carry ink. The least ink of each band
// is a fraction of what the same band carries when the page is painted whole (see the page
// picture tests), so a band nobody drew (one flat colour) fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "TestSupport.h"
#if KORVIX_X_TESTS
#include "KorvixXDisplay.h"
#endif

namespace {

using KorvixTest::KorvixProgram;

void StartPageWriteQuickCode(const std::string& core, int quickCode) {
  std::string text = VeskTest::ReadFile(core);
  const std::string key = "DefaultQuickCode=10101";
  ASSERT_NE(text.find(key), std::string::npos);
  text.replace(text.find(key), key.size(), "DefaultQuickCode=" + std::to_string(quickCode));
  VeskTest::WriteFile(core, text);
}

struct StartBand {
  int quickCode;
  const char* band;
  RECT area;     // in the frame's picture
  double least;  // the ink the band carries at the least
};

// The frame of a headless start is 1280 x 800; under a one-row tool bar the pane's view begins
// 88 px down.
const StartBand kStartBands[] = {
    {10302, "information bar", {4, 90, 1276, 116}, 0.25},
    {10302, "column header", {4, 120, 1276, 136}, 0.15},
    {10531, "column header", {4, 120, 1276, 160}, 0.15},
    {10821, "index board", {640, 430, 1276, 720}, 0.06},
    {10481, "chart area", {4, 130, 940, 700}, 0.02},
};

TEST_F(KorvixProgram, TheStartPageShowsItsBarsHeadersBoardsAndChartsInTheFirstPicture) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  const std::string core = PathIn("App/etc/Core.ini");
  const std::string original = VeskTest::ReadFile(core);
  int lastCode = 0;
  for (const StartBand& row : kStartBands) {
    SCOPED_TRACE(std::to_string(row.quickCode) + " " + row.band);
    if (row.quickCode != lastCode) {
      VeskTest::WriteFile(core, original);
      StartPageWriteQuickCode(core, row.quickCode);
      std::string output;
      ASSERT_EQ(Run(6, &output), 0) << output;
      lastCode = row.quickCode;
    }
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = KorvixTest::PngPixels(PathIn("frame.png"), width, height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 800);
    const double ink = KorvixTest::Ink(KorvixTest::PictureBand(picture, width, row.area));
    EXPECT_GE(ink, row.least) << "ink " << ink;
  }
}

// On a display: the X screen shows the group page's information bar and column header without
// anybody clicking or resizing (a bar nobody drew stays one flat colour, and the wait ends unmet).
TEST_F(KorvixProgram, OnADisplayTheStartPagesBarAndHeaderShowWithoutAClick) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  StartPageWriteQuickCode(PathIn("App/etc/Core.ini"), 10302);
  KorvixTest::XDisplay display;
  const pid_t child = StartOnDisplay(display, PathIn("program.out"));
  if (child == 0) return;
  const unsigned long frame = display.WaitForWindow("集團股報價", 60000);
  double bar = 0, header = 0;
  const bool inked = frame != 0 && KorvixTest::KorvixWaitUntil(
                                       [&] {
                                         int w = 0, h = 0;
                                         const std::vector<uint32_t> pixels = display.Capture(frame, w, h);
                                         if (w < 1000 || h < 200) return false;
                                         bar = KorvixTest::Ink(KorvixTest::PictureBand(pixels, w, RECT{4, 90, w - 4, 116}));
                                         header = KorvixTest::Ink(KorvixTest::PictureBand(pixels, w, RECT{4, 120, w - 4, 136}));
                                         return bar >= 0.25 && header >= 0.15;
                                       },
                                       30000);
  if (frame) display.AskToClose(frame);
  WaitForEnd(child);
  ASSERT_NE(frame, 0u) << VeskTest::ReadFile(PathIn("program.out"));
  EXPECT_TRUE(inked) << "bar ink " << bar << ", header ink " << header;
#endif
}

}  // namespace
