// The program on a display of its own: an indicator dragged with the X server's pointer from the
// technical-analysis page's indicator menu onto a pane that is not the active one replaces that
// pane's indicator, and the active pane keeps its own. The drag runs through the display's own
// drag and drop, which holds the pointer: the chart learns where the drop is only from the drag's
// moves over it. Judged by the page's panes as the program stores them when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using TADropInProgramOnADisplay = KorvixTest::KorvixTAPageOnDisplay;

TEST_F(TADropInProgramOnADisplay, ADraggedIndicatorReplacesThePaneUnderThePointerNotTheActiveOne) {
#if KORVIX_X_TESTS
  KorvixTest::XDisplay& display = run.display;
  // The tool bar's first button opens the indicator menu beside the chart.
  KorvixTest::SProgramWindow button, toolBar, menu, group, psy, chart;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == 1 && w.depth == 4; }, button));
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == kTAToolBar; }, toolBar));
  ASSERT_TRUE(button.rect.top >= toolBar.rect.top && button.rect.bottom <= toolBar.rect.bottom) << "not the tool bar's";
  display.Click(frame, button.Middle().x, button.Middle().y);
  ASSERT_TRUE(WaitForProgramWindow(
      run.child,
      [](const KorvixTest::SProgramWindow& w) { return w.id == kTAMenuBar && w.rect.right - w.rect.left > 100; },
      menu))
      << "the indicator menu did not open";
  // Its first group opened with a double click, and 心理線(PSY) among its rows.
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.className == "TreeItem" && w.text == "技術指標"; },
      group));
  display.Click(frame, group.Middle().x, group.Middle().y);
  display.Click(frame, group.Middle().x, group.Middle().y);
  ASSERT_TRUE(WaitForProgramWindow(
      run.child,
      [](const KorvixTest::SProgramWindow& w) { return w.className == "TreeItem" && w.text == "心理線(PSY)"; }, psy))
      << "the group did not open";
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.id == kTAChart; }, chart));
  // The page's four panes, the top one (the K-line) active; the drop goes on the lowest pane.
  const POINT to{(chart.rect.left + chart.rect.right) / 2, chart.rect.bottom - 40};
  // The lowest pane as the frame shows it: it is drawn again with its new indicator once the drop
  // is through, and the program is then asked to end.
  const RECT lowest{chart.rect.left + 60, to.y - 50, chart.rect.right - 60, to.y + 10};
  const auto lowestPane = [&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    return KorvixTest::PictureBand(picture, width, lowest);
  };
  const std::vector<uint32_t> before = lowestPane();
  display.Drag(frame, psy.Middle().x, psy.Middle().y, to.x, to.y);
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return lowestPane() != before; }, 30000))
      << "the pane under the pointer was not drawn again";
  display.AskToClose(frame);
  WaitForEnd(run.child);
  ASSERT_EQ(StoredUserSetting("DrawIndicatorCount"), "4");
  EXPECT_EQ(StoredUserSetting("DrawIndicator3"), "114") << "the pane under the pointer took PSY (114)";
  EXPECT_EQ(StoredUserSetting("DrawIndicator0"), "101") << "the active pane kept its K-line (101)";
  EXPECT_EQ(StoredUserSetting("DrawIndicator1"), "102");
  EXPECT_EQ(StoredUserSetting("DrawIndicator2"), "103");
#endif
}

}  // namespace
