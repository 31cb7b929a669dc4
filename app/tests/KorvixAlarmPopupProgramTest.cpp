// The price-alert pop-up in the program started as a separate process on a display of the test's
// own, with the quote server's side sessions and one saved alert: a fired alert shows the pop-up
// at the main window's lower right with the alert drawn in its list, and the strip's alert display
// draws it too; the pop-up's switch, clicked off, leaves it hidden on the next alert; its close
// button hides it. The pop-up has no title: it is told by the size the user's settings give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KorvixProgramFixture.h"
#include "TestSupport.h"
#if KORVIX_X_TESTS
#include "CAlarmDlg.h"
#include "CKorvixInfoBarEx.h"
#include "KorvixXDisplay.h"
#include "platform/Gdi.h"
#endif

namespace {

using AlarmPopupInProgramOnADisplay = KorvixTest::KorvixProgram;

#if KORVIX_X_TESTS
// A size no other window of the program has.
constexpr int kAlarmProgramPopupWidth = 517;
constexpr int kAlarmProgramPopupHeight = 203;
constexpr const char* kAlarmProgramSymbol = "1101";

// How many pixel rows of a list's body in the box [left, right) x [top, bottom) of a capture carry
// text. The body is where the box's commonest colour (the list's background) is also the row's:
// the header, a grid line or a bar has a colour of its own. A row of text has more than a few
// pixels unlike the background, but not most of the row. An empty list has none.
int AlarmProgramTextRows(const std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom) {
  const auto at = [&](int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  };
  const auto commonest = [](const std::map<uint32_t, int>& counts) {
    uint32_t colour = 0;
    int most = -1;
    for (const auto& [c, count] : counts)
      if (count > most) most = count, colour = c;
    return colour;
  };
  std::map<uint32_t, int> all;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++all[at(x, y)];
  const uint32_t background = commonest(all);
  int rows = 0;
  for (int y = top; y < bottom; ++y) {
    std::map<uint32_t, int> counts;
    for (int x = left; x < right; ++x) ++counts[at(x, y)];
    if (commonest(counts) != background) continue;
    const int others = (right - left) - counts[background];
    rows += others > 3 && others < (right - left) / 2 ? 1 : 0;
  }
  return rows;
}
#endif

TEST_F(AlarmPopupInProgramOnADisplay, AFiredAlertShowsThePopUpItsSwitchKeepsItHiddenAndItsCloseButtonHidesIt) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  // The user's folder before the start: one saved alert (a new high of the symbol), pop-ups on,
  // and the pop-up's size.
  const std::string folder = Dir() + "/.local/share/Korvix/" + kUser;
  std::filesystem::create_directories(folder);
  VeskTest::WriteFile(folder + "/AlarmSetting.ini", std::string("[Timestamp]\nAlarmCount=1\n[5]\nSymbol=") +
                                                        kAlarmProgramSymbol + "\nRegistType=64\nGroupIndex=1\n");
  VeskTest::WriteFile(folder + "/UserSetting.ini", "[ALARM]\nAlarmIsShowHintDlg=1\n[AP]\nAlarmWidth=" +
                                                       std::to_string(kAlarmProgramPopupWidth) + "\nAlarmHeight=" +
                                                       std::to_string(kAlarmProgramPopupHeight) + "\n");
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const auto registered = [&] {
    for (const std::string& line : peer.Control("requests-alerts"))
      if (line != "." && line.find(kAlarmProgramSymbol) != std::string::npos) return line.substr(0, line.find(' '));
    return std::string();
  };
  const auto fire = [&](const std::string& rid) {
    return peer.Control("alert-fire-trade " + rid + " 7 0 " + kAlarmProgramSymbol + " 30.5 120 5000");
  };
  const bool shown = KorvixTest::KorvixWaitForLog([this] { return ReadLog("Korvix"); }, "主畫面開啟") &&
                     display.WaitForWindow("Korvix", 30000) != 0;
  unsigned long frame = 0, popup = 0;
  std::string rid;
  int fx = 0, fy = 0, fw = 0, fh = 0, px = 0, py = 0, pw = 0, ph = 0;
  const int border = GetSystemMetrics(SM_CXFRAME);
  // The strip's left slot (the alert display) in frame coordinates, once the frame's size is known.
  int stripLeft = 0, stripTop = 0, stripRight = 0, stripBottom = 0;
  const auto stripRows = [&] {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = display.Capture(frame, w, h);
    return w == fw && h == fh ? AlarmProgramTextRows(pixels, w, stripLeft, stripTop, stripRight, stripBottom) : -1;
  };
  // The pop-up's list in pop-up coordinates (the count leaves its header out).
  const CRect popupClient(0, 0, kAlarmProgramPopupWidth - 2 * border, kAlarmProgramPopupHeight - 2 * border);
  CRect list = CAlarmDlg::GetCtrlPos(2, popupClient);
  list.OffsetRect(border, border);
  const auto listRows = [&] {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = display.Capture(popup, w, h);
    return w == pw ? AlarmProgramTextRows(pixels, w, list.left + 2, list.top, list.right - 20, list.bottom - 2) : -1;
  };
  int strip0 = -1, strip1 = -1, strip2 = -1, rows1 = -1;
  bool geometry = false, closed = false, hiddenAfterSecond = false;
  if (shown) {
    frame = display.WaitForWindow("Korvix", 1000);
    display.RootGeometry(frame, fx, fy, fw, fh);
    // The strip takes the lowest 120 pixels of the frame's client area; its left half, short of
    // the list's scroll bar.
    stripLeft = border + 2, stripRight = fw / 2 - 20;
    stripBottom = fh - border - 2, stripTop = stripBottom - 110;
    rid = KorvixTest::KorvixWaitUntil([&] { return !registered().empty(); }) ? registered() : std::string();
  }
  if (!rid.empty()) {
    // The strip below the page (Alt+E): its alert display with an empty list.
    display.Focus(frame);
    display.PressWith("Alt_L", "e");
    KorvixTest::KorvixWaitUntil([&] { return stripRows() == 0; });
    strip0 = stripRows();
    fire(rid);
    popup = display.WaitForWindowOfSize(kAlarmProgramPopupWidth, kAlarmProgramPopupHeight, 90000);
  }
  if (popup) {
    display.RootGeometry(popup, px, py, pw, ph);
    geometry = px + pw == fx + fw - border && py + ph == fy + fh - border;
    KorvixTest::KorvixWaitUntil([&] { return listRows() > 0; });
    rows1 = listRows();
    KorvixTest::KorvixWaitUntil([&] { return stripRows() > 0; });
    strip1 = stripRows();
    // The switch (the bottom bar's first button), then the close button (the top bar's right one).
    const CRect bottom = CAlarmDlg::GetCtrlPos(3, popupClient);
    display.Click(popup, border + bottom.left + CKorvixInfoBarEx::kObjectGap + 8, border + bottom.CenterPoint().y);
    const CRect top = CAlarmDlg::GetCtrlPos(0, popupClient);
    display.Click(popup, border + top.right - CKorvixInfoBarEx::kObjectGap - 8, border + top.CenterPoint().y);
    closed = KorvixTest::KorvixWaitUntil([&] { return !display.IsShown(popup); });
  }
  if (closed) {
    // The next alert: once the strip draws its row (it paints after the frame has had the alert's
    // notice) the pop-up is still hidden.
    fire(rid);
    KorvixTest::KorvixWaitUntil([&] { return stripRows() > strip1; });
    strip2 = stripRows();
    hiddenAfterSecond = !display.IsShown(popup) &&
                        display.WaitForWindowOfSize(kAlarmProgramPopupWidth, kAlarmProgramPopupHeight, 0) == 0;
  }
  if (frame) display.AskToClose(frame);
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_FALSE(rid.empty()) << "the saved alert was not registered with the server";
  ASSERT_NE(popup, 0u) << "no pop-up of the user's size after the alert" << output;
  EXPECT_TRUE(geometry) << "pop-up " << px << "," << py << " " << pw << "x" << ph << "; frame " << fx << "," << fy
                        << " " << fw << "x" << fh;
  EXPECT_GT(rows1, 5) << "pixel rows of text in the pop-up's list";
  EXPECT_EQ(strip0, 0) << "pixel rows of text in the strip's empty alert display";
  EXPECT_GT(strip1, 5) << "pixel rows of text in the strip's alert display";
  EXPECT_TRUE(closed);
  EXPECT_GT(strip2, strip1) << "the second alert drawn in the strip";
  EXPECT_TRUE(hiddenAfterSecond);
  // The switch the click turned off was kept for the next start.
  EXPECT_NE(VeskTest::ReadFile(folder + "/UserSetting.ini").find("AlarmIsShowHintDlg=0"), std::string::npos);
#endif
}

}  // namespace
