// The assisted (Alt+H) and the phonetic (Ctrl+Alt+H) search boxes of the program on a display of
// the test's own, without and with a window manager, over the start page and the technical
// analysis, by real keys: the box opens with the keys in its edit line, what is typed is listed at
// once, each match once, and Esc closes the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KorvixProgramFixture.h"
#include "TestSupport.h"

namespace {

class SearchBoxesInProgramOnADisplay : public KorvixTest::KorvixProgram, public ::testing::WithParamInterface<bool> {};

#if KORVIX_X_TESTS
// A box, the keys that open it (with Alt), its caption's start and what is typed into it.
struct SSearchBoxWalk {
  const char* name;
  const char* withAlt;  // the other modifier held, or none
  const char* caption;
  const char* typed;
};
const SSearchBoxWalk kSearchBoxWalks[] = {
    {"assisted", nullptr, "輔助選股", "1101"},
    // On the phonetic keyboard Z is ㄈ and X is ㄌ (the edit line shows ㄈㄌ): the first sounds of 豐聯航.
    {"phonetic", "Control_L", "注音選股", "zx"},
};

// How many of the box's drawn texts are exactly `text`.
int DrawnInBox(const std::vector<KorvixTest::SProgramWindow>& windows, const std::string& caption,
               const std::string& text) {
  int count = 0;
  for (const KorvixTest::SProgramWindow& w : windows)
    count += w.caption.find(caption) != std::string::npos && w.className == "DrawnText" && w.text == text ? 1 : 0;
  return count;
}
#endif

TEST_P(SearchBoxesInProgramOnADisplay, EachBoxTakesTheKeysInItsEditLineListsEachMatchOnceAndClosesOnEscape) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const bool windowManager = GetParam();
  // The phonetic keyboard's keys and the first sounds of the bundled 1101's name.
  const std::string keys = PathIn("App/etc/Template/Vesk/KeyMaping");
  std::filesystem::create_directories(keys);
  VeskTest::WriteFile(keys + "/EnToPhon.chs", "Z@ㄈ\r\nX@ㄌ\r\n");
  VeskTest::WriteFile(keys + "/Phone.chs", "Z,豐\nX,聯\n");
  ASSERT_EQ(SaveLogin(), 0) << "the login was not saved";
  const std::string xvfb = KorvixTest::XDisplay::FindXvfb();
  if (xvfb.empty()) {
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  }
  KorvixTest::XDisplay display;
  const std::string name = display.Start(xvfb);
  ASSERT_FALSE(name.empty()) << "Xvfb did not start";
  if (windowManager) {
    ASSERT_TRUE(display.StartWindowManager()) << "openbox did not start (scripts/setup installs it)";
  }
  const std::string output = PathIn("program.out");
  const pid_t child = SpawnOnDisplay(name, output);
  ASSERT_GT(child, 0);
  const bool shown = WaitForFrame(display);
  const unsigned long frame = shown ? SettledFrame(display) : 0;
  const KorvixTest::KeysWait keysIn = KeysOf(child);
  const KorvixTest::ShownWait shownIn = ShownIn(child);
  // Over the start page, then over the technical-analysis page (its own keys stay its own while
  // a box is up): no page opens or changes while the boxes are walked.
  const auto panelLog = [this] { return ReadLog("Panel"); };
  for (const char* page : {"", "10741"}) {
    if (!frame) break;
    SCOPED_TRACE(*page ? page : "start page");
    if (*page) {
      const size_t before = panelLog().size();
      display.Type(page);
      display.Press("Return");
      ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
          [&] { return panelLog().substr(before).find(" 開啟[ 技術分析") != std::string::npos; }))
          << panelLog();
    }
    for (const SSearchBoxWalk& walk : kSearchBoxWalks) {
      SCOPED_TRACE(walk.name);
      ASSERT_TRUE(keysIn("Korvix - ", "", 0)) << "the frame does not take the keys";
      // A window manager hands the display's keyboard back to the frame when the box before went
      // (it shows the frame active then): the keys go there from then on.
      ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.HoldsFocus(frame); }))
          << "the display's keyboard did not come back to the frame";
      const size_t mark = panelLog().size();
      if (walk.withAlt)
        display.PressWith(walk.withAlt, "Alt_L", "h");
      else
        display.PressWith("Alt_L", "h");
      // Typed at once, as a user who knows the keys does.
      display.Type(walk.typed);
      EXPECT_TRUE(keysIn(walk.caption, "", 1043)) << "the box's edit line has not the keys";
      EXPECT_TRUE(shownIn(walk.caption, "DrawnText", "U1101")) << "the odd lot of 1101 is not listed";
      const std::vector<KorvixTest::SProgramWindow> windows = ProgramWindows(child);
      for (const char* text : {"1101", "U1101"}) EXPECT_EQ(DrawnInBox(windows, walk.caption, text), 1) << text;
      display.Press("Escape");
      EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] {
        return DrawnInBox(ProgramWindows(child), walk.caption, "U1101") == 0 && display.CountWindows(walk.caption) == 0;
      })) << "Esc did not close the box";
      EXPECT_EQ(panelLog().substr(mark).find(" 開啟"), std::string::npos) << panelLog().substr(mark);
    }
  }
  if (frame) display.AskToClose(frame);
  WaitForEnd(child);
  EXPECT_TRUE(shown) << VeskTest::ReadFile(output);
#endif
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, SearchBoxesInProgramOnADisplay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderOpenbox" : "WithoutAWindowManager");
                         });

}  // namespace
