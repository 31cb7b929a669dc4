// The program's dialogs on a display of the test's own, their buttons clicked with the X server's
// pointer as a user clicks them, each click judged by what it does: the report login's 登入 logs
// in at the bundled report host, 登出 logs out there, 離開 closes the box and asks the host for
// nothing. Where a button lies is read from the dialog's own template, made in the test's process
// with the same fonts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "OTRLoginDlg.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/WindowApi.h"

namespace {

class DialogButtonsInProgramOnADisplay : public KorvixTest::KorvixProgram {
 protected:
  // The report pages on, against the bundled report host; the login box's template is then
  // registered in this process too.
  void ReportLoginOn(LocalPythonServer& report) {
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
    AddToCore("[Features]\nOTRPage=1\n");
    VeskTest::WriteFile(PathIn("App/etc/Basic/Otr.ini"),
                        "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" + std::to_string(report.Port()) + "\n");
    { OTRLoginDlg registers(nullptr); }
  }
};

constexpr const char* kLoginTitle = "委託成交回報登入畫面";

#if KORVIX_X_TESTS
// The middle of a template's item in the dialog's own window (its frame included, as the X
// window holds it).
POINT DialogItemMiddle(UINT templateId, UINT itemId) {
  const LPCDLGTEMPLATE found = Platform::FindDialogTemplate(MAKEINTRESOURCE(templateId));
  if (!found) return POINT{-1, -1};
  const HWND dialog = ::CreateDialogIndirectParam(nullptr, found, nullptr, nullptr, 0);
  if (!dialog) return POINT{-1, -1};
  RECT window{}, item{};
  ::GetWindowRect(dialog, &window);
  ::GetWindowRect(::GetDlgItem(dialog, static_cast<int>(itemId)), &item);
  ::DestroyWindow(dialog);
  return POINT{(item.left + item.right) / 2 - window.left, (item.top + item.bottom) / 2 - window.top};
}

// How many of the host's requests carry this function code.
size_t RequestsOf(const LocalPythonServer& host, const char* code) {
  size_t count = 0;
  for (const std::string& request : host.ReportPeerRequests()) count += request.substr(8, 2) == code ? 1 : 0;
  return count;
}
#endif

TEST_F(DialogButtonsInProgramOnADisplay, EachButtonClickedWithThePointerDoesItsWork) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report;
  ASSERT_NO_FATAL_FAILURE(ReportLoginOn(report));
  struct Case {
    const char* button;
    UINT templateId, itemId;
    // What the user does in the box before the click.
    std::function<void(KorvixTest::XDisplay&)> before;
    // The click's work, seen at the host: the requests of this code it has once the box is gone.
    const char* code;
    size_t requests;
  };
  const auto fill = [](KorvixTest::XDisplay& display) {
    // The first three fields each walked on with Enter, the password left for the button.
    for (const char* field : {"1", "9A95", "123456"}) {
      display.Type(field);
      display.Press("Return");
    }
    display.Type("pw");
  };
  const Case cases[] = {
      {"登入", OTRLoginDlg::IDD, OTRLoginDlg::IDC_LOGIN, fill, "LO", 1},
      {"離開", OTRLoginDlg::IDD, OTRLoginDlg::IDC_EXIT, {}, "LT", 0},
      {"登出", OTRLoginDlg::IDD, OTRLoginDlg::IDC_LOGOUT, {}, "LT", 1},
  };
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  unsigned long frame = run.shown ? SettledFrame(display) : 0;
  for (const Case& c : cases) {
    if (!frame) break;
    SCOPED_TRACE(c.button);
    display.Focus(frame);
    display.PressWith("Control_L", "l");
    const unsigned long box = display.WaitForWindow(kLoginTitle, 30000);
    ASSERT_NE(box, 0u) << "the box did not open";
    // The box sets its focus once it has settled; the keys wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (c.before) c.before(display);
    const POINT at = DialogItemMiddle(c.templateId, c.itemId);
    ASSERT_GE(at.x, 0);
    display.Click(box, at.x, at.y);
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows(kLoginTitle) == 0; }, 30000))
        << "the box is still open after the click";
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return RequestsOf(report, c.code) == c.requests; }, 30000))
        << RequestsOf(report, c.code) << " requests " << c.code;
  }
  // 離開 asked for nothing: its row saw no logout; the logout's row one.
  EXPECT_EQ(RequestsOf(report, "LO"), 1u);
  if (frame) display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// The keys go back to the frame once the box has ended, however it ended: with no click after it,
// typed page codes reach the page's typed-input box and open their pages. Last the report page
// opens by its code (where typed text is then the account entry's, not a page code).
TEST_F(DialogButtonsInProgramOnADisplay, TypedCodesOpenPagesOnceTheLoginBoxEnds) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report;
  ASSERT_NO_FATAL_FAILURE(ReportLoginOn(report));
  struct Case {
    const char* how;
    bool fill;
    // The button clicked; 0 ends the box by Enter in the password field.
    UINT itemId;
  };
  const Case cases[] = {
      {"Enter in the password", true, 0},
      {"登出", false, OTRLoginDlg::IDC_LOGOUT},
      {"登入", true, OTRLoginDlg::IDC_LOGIN},
      {"離開", false, OTRLoginDlg::IDC_EXIT},
  };
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(display.RootGeometry(frame, x, y, width, height));
  const auto panelLog = [this] { return ReadLog("Panel"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    display.PressWith("Control_L", "l");
    const unsigned long box = display.WaitForWindow(kLoginTitle, 30000);
    ASSERT_NE(box, 0u) << "the box did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (c.fill) {
      for (const char* field : {"1", "9A95", "123456"}) {
        display.Type(field);
        display.Press("Return");
      }
      display.Type("pw");
    }
    if (c.itemId) {
      const POINT at = DialogItemMiddle(OTRLoginDlg::IDD, c.itemId);
      ASSERT_GE(at.x, 0);
      display.Click(box, at.x, at.y);
    } else {
      display.Press("Return");
    }
    ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows(kLoginTitle) == 0; }, 30000));
    // The keys go where the focus is, not where the pointer rests: it is moved off the program's
    // windows.
    display.MovePointerTo(x + width + 20 < 1600 ? x + width + 20 : 1599,
                          y + height + 20 < 1000 ? y + height + 20 : 999);
    for (const char* code : {"10101", "10102"}) {
      SCOPED_TRACE(code);
      const size_t mark = panelLog().size();
      display.Type(code);
      display.Press("Return");
      EXPECT_TRUE(
          KorvixTest::KorvixWaitUntil([&] { return panelLog().find(" 開啟", mark) != std::string::npos; }, 60000))
          << code << " opened nothing";
    }
  }
  const size_t mark = panelLog().size();
  display.Type("11101");
  display.Press("Return");
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return panelLog().find(" 開啟", mark) != std::string::npos; }, 60000))
      << "11101 opened nothing";
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

}  // namespace
