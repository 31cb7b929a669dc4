// The program's dialogs on a display of the test's own, their buttons clicked with the X server's
// pointer as a user clicks them, each click judged by what it does: the report login's 登入 logs
// in at the bundled report host, 登出 logs out there, 離開 closes the box and asks the host for
// nothing; the settings sheet's 確定 stores the choice made on its page and 取消 drops it; the
// stock and futures order confirmations send on 確定 and nothing on 放棄; the favourites dialog's
// 確定 stores a rename and 取消 drops it; the warning-account dialog's 離開 asks the host nothing
// and its 新增 an account. Where a control lies is asked of the running program's window tree.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

class DialogButtonsInProgramOnADisplay : public KorvixTest::KorvixProgram {
 protected:
  // The report pages on, against the bundled report host.
  void ReportLoginOn(LocalPythonServer& report) {
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
    AddToCore("[Features]\nOTRPage=1\n");
    VeskTest::WriteFile(PathIn("App/etc/Basic/Otr.ini"),
                        "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" + std::to_string(report.Port()) + "\n");
  }
  // The order commands the futures host took (its login is a record line of its own).
  static size_t FuturesOrders(const std::string& record) {
    const std::string text = VeskTest::ReadFile(record);
    size_t count = 0;
    for (size_t at = text.find("\"O0003\""); at != std::string::npos; at = text.find("\"O0003\"", at + 1)) ++count;
    return count;
  }
#if KORVIX_X_TESTS
  // A click in the frame's order-strip edit field of that id, where the program's tree puts it.
  void ClickStripField(KorvixTest::XDisplay& display, pid_t child, unsigned long frame, int id) {
    KorvixTest::SProgramWindow field;
    ASSERT_TRUE(WaitForProgramWindow(
        child,
        [id](const KorvixTest::SProgramWindow& w) {
          return w.caption.find("Korvix") != std::string::npos && w.id == id && w.className == "Edit";
        },
        field));
    display.Click(frame, field.Middle().x, field.Middle().y);
  }
  // The settings sheet opened from the frame's 系統 menu by the keys, as a user walks it: from the
  // first item Up wraps to 結束 and, past the separator, goes on through the settings items from
  // the last (列印設定 is the second Up); its window, 0 when it did not open.
  static unsigned long OpenSettingsSheetByKeys(KorvixTest::XDisplay& display, int ups) {
    display.Press("Alt_L");
    for (int i = 0; i < ups; ++i) display.Press("Up");
    display.Press("Return");
    return display.WaitForWindow("設定", 30000);
  }
  // A click at the middle of the shown control of that text in the top-level window whose caption
  // holds `caption` (the X window `window`); false when the program's tree has no such control.
  bool ClickControl(KorvixTest::XDisplay& display, pid_t child, unsigned long window, const char* caption,
                    const char* text) {
    KorvixTest::SProgramWindow control;
    if (!WaitForProgramWindow(child, caption, text, control)) return false;
    const POINT at = control.Middle();
    display.Click(window, at.x, at.y);
    return true;
  }
  // A click on the button `id` of the order confirmation that is open: the box has no caption, so
  // it is found by its button in the program's tree and on the display by its size; the box then
  // goes away.
  void ClickConfirmationButton(KorvixTest::XDisplay& display, pid_t child, int id) {
    KorvixTest::SProgramWindow button;
    ASSERT_TRUE(WaitForProgramWindow(
        child,
        [&](const KorvixTest::SProgramWindow& w) {
          return w.depth == 1 && w.id == id && w.caption.find("Korvix") == std::string::npos &&
                 w.rect.right > w.rect.left && w.rect.bottom > w.rect.top;
        },
        button))
        << "the confirmation did not open";
    KorvixTest::SProgramWindow frameOfBox;
    ASSERT_TRUE(WaitForProgramWindow(
        child, [&](const KorvixTest::SProgramWindow& w) { return w.depth == 0 && w.caption == button.caption; },
        frameOfBox));
    const unsigned long box = display.WaitForWindowOfSize(frameOfBox.rect.right - frameOfBox.rect.left,
                                                          frameOfBox.rect.bottom - frameOfBox.rect.top, 30000);
    ASSERT_NE(box, 0u) << "the box is not on the display";
    const POINT at = button.Middle();
    display.Click(box, at.x, at.y);
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return !display.IsShown(box); }, 30000))
        << "the box is still open after the click";
  }
#endif
};

constexpr const char* kLoginTitle = "委託成交回報登入畫面";
// The order strip's price fields.
constexpr int kFuturePriceField = 307;
constexpr int kStockPriceField = 106;
// The favourites dialog's rename field.
constexpr int kFavouritesRenameField = 2011;

#if KORVIX_X_TESTS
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
      {"登入", fill, "LO", 1},
      {"離開", {}, "LT", 0},
      {"登出", {}, "LT", 1},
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
    ASSERT_TRUE(KeysOf(run.child)(kLoginTitle, "Edit", 0)) << "no field of the box holds the keys";
    if (c.before) c.before(display);
    ASSERT_TRUE(ClickControl(display, run.child, box, kLoginTitle, c.button)) << "no such button shows";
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
    // The button clicked; none: the box ended by Enter in the password field.
    const char* button;
  };
  const Case cases[] = {
      {"Enter in the password", true, nullptr},
      {"登出", false, "登出"},
      {"登入", true, "登入"},
      {"離開", false, "離開"},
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
    ASSERT_TRUE(KeysOf(run.child)(kLoginTitle, "Edit", 0)) << "no field of the box holds the keys";
    if (c.fill) {
      for (const char* field : {"1", "9A95", "123456"}) {
        display.Type(field);
        display.Press("Return");
      }
      display.Type("pw");
    }
    if (c.button) {
      ASSERT_TRUE(ClickControl(display, run.child, box, kLoginTitle, c.button)) << "no such button shows";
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

// The settings sheet opened on its print page from the system menu by the keys; 黑白列印 chosen by
// a click, then the sheet ended by a click on one of its buttons: 取消 leaves the user's stored
// print method as it was, 確定 stores the choice (the print page keeps it as the user setting
// PRINT_2COLOR_ONLY, 1 for black and white).
TEST_F(DialogButtonsInProgramOnADisplay, TheSettingsSheetsButtonsStoreOrDropTheChoice) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const struct {
    const char* button;
    const char* stored;
  } cases[] = {{"取消", ""}, {"確定", "1"}};
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    display.Focus(frame);
    const unsigned long sheet = OpenSettingsSheetByKeys(display, 2);  // 列印設定
    ASSERT_NE(sheet, 0u) << "the sheet did not open";
    ASSERT_TRUE(ClickControl(display, run.child, sheet, "設定", "黑白列印")) << "the print page does not show";
    ASSERT_TRUE(ClickControl(display, run.child, sheet, "設定", c.button)) << "no such button shows";
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("設定") == 0; }, 30000))
        << "the sheet is still open after the click";
    if (*c.stored) {
      EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return StoredUserSetting("PRINT_2COLOR_ONLY") == c.stored; }, 30000))
          << StoredUserSetting("PRINT_2COLOR_ONLY");
    } else {
      EXPECT_EQ(StoredUserSetting("PRINT_2COLOR_ONLY"), "") << "the cancelled choice was stored";
    }
  }
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// The sheet opened on its font page from the system menu by the keys, then its pages switched by
// clicks on the tree's rows as a user goes through them (聲音設定, then 列印設定, then back): each page
// made on its first showing lies beside the tree, not over it, so the next click still reaches the
// tree and its page shows.
TEST_F(DialogButtonsInProgramOnADisplay, TheSettingsTreeKeepsTakingClicksAsPagesAreFirstShown) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  const unsigned long sheet = OpenSettingsSheetByKeys(display, 10);  // 字型設定
  ASSERT_NE(sheet, 0u) << "the sheet did not open";
  KorvixTest::SProgramWindow tree;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child, [](const KorvixTest::SProgramWindow& w) { return w.caption == "設定" && w.text == "PageTree"; }, tree))
      << "the sheet shows no tree";
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("設定") == 1; }, 30000));
  const struct {
    const char* row;
    const char* control;  // a control of that page only
  } steps[] = {{"聲音設定", "啟動下單失敗音"}, {"列印設定", "黑白列印"}, {"字型設定", "報價頁面「自訂」大小:"}, {"聲音設定", "啟動下單失敗音"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.row);
    KorvixTest::SProgramWindow row;
    ASSERT_TRUE(WaitForProgramWindow(
        run.child,
        [&](const KorvixTest::SProgramWindow& w) {
          return w.caption == "設定" && w.className == "TreeItem" && w.text == step.row;
        },
        row))
        << "the tree has no such row";
    display.Click(sheet, row.Middle().x, row.Middle().y);
    KorvixTest::SProgramWindow control;
    ASSERT_TRUE(WaitForProgramWindow(run.child, "設定", step.control, control)) << "the click did not show the page";
    EXPECT_GE(control.rect.left, tree.rect.right) << "the page lies over the tree";
  }
  display.AskToClose(frame);
  WaitForEnd(run.child);
#endif
}

// A futures order carried to the strip from its chart and walked as the README walks it asks
// "期權下單確認", whose buttons the dialog paints itself: 放棄 ends the box and sends nothing;
// Enter on the strip then asks again, and 確定 sends the order: the futures host holds exactly one.
TEST_F(DialogButtonsInProgramOnADisplay, TheFuturesOrderConfirmationSendsOnlyWhenConfirmed) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, futures;
  const std::string record = PathIn("futures.rec");
  ASSERT_NO_FATAL_FAILURE(FuturesHostsOn(report, futures, record));
  const auto orders = [&] { return FuturesOrders(record); };
  const struct {
    const char* button;
    int id;  // the painted button's control id
    size_t orders;
  } cases[] = {{"放棄", -4, 0}, {"確定", -3, 1}};
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(KorvixTest::LogInToReportHost(display, frame, KeysOf(run.child)));
  display.Focus(frame);
  display.Type("10701");
  display.Press("Return");
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
      [&] { return ReadLog("Panel").find(" 開啟[ 量價走勢圖 ]") != std::string::npos; }, 60000));
  ASSERT_TRUE(KorvixTest::TypeFuturesOrderFromChart(display, frame, KeysOf(run.child), ShownIn(run.child), "AAF01", "314302"));
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // After 放棄 the user goes back to the strip by a click in its price field and walks on from
    // there: Enter to the condition, Enter again asks.
    if (!first) {
      ASSERT_NO_FATAL_FAILURE(ClickStripField(display, run.child, frame, kFuturePriceField));
      display.Press("Return");
      display.Press("Return");
    }
    first = false;
    ASSERT_NO_FATAL_FAILURE(ClickConfirmationButton(display, run.child, c.id));
    if (c.orders) {
      EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return orders() >= c.orders; }, 30000))
          << VeskTest::ReadFile(record);
    }
  }
  // The host took the confirmed order only: what 放棄 ended never reached it.
  EXPECT_EQ(orders(), 1u) << VeskTest::ReadFile(record);
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// The stock confirmation turned on as a user does it: 下單設定 from the system menu, the sheet's
// 現貨 page chosen in its tree, its defaults taken, 啟動確認框 ticked and 確定 clicked. The README's stock order walked
// on the strip then asks before it sends: 放棄 sends nothing; from the price field walked on again
// it asks again, and 確定 sends: the stock host holds exactly one order.
TEST_F(DialogButtonsInProgramOnADisplay, TheStockOrderConfirmationTurnedOnSendsOnlyWhenConfirmed) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, stock;
  const std::string record = PathIn("stock.rec");
  ASSERT_NO_FATAL_FAILURE(StockHostsOn(report, stock, record));
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  const unsigned long sheet = OpenSettingsSheetByKeys(display, 9);  // 下單設定
  ASSERT_NE(sheet, 0u) << "the sheet did not open";
  KorvixTest::SProgramWindow row;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child,
      [](const KorvixTest::SProgramWindow& w) {
        return w.caption == "設定" && w.className == "TreeItem" && w.text == "現貨";
      },
      row))
      << "the sheet's tree has no 現貨 page";
  display.Click(sheet, row.Middle().x, row.Middle().y);
  // The page's limits are empty in a new installation: 回復預設 fills them in first.
  ASSERT_TRUE(ClickControl(display, run.child, sheet, "設定", "回復預設")) << "the 現貨 page does not show";
  ASSERT_TRUE(ClickControl(display, run.child, sheet, "設定", "啟動確認框"));
  ASSERT_TRUE(ClickControl(display, run.child, sheet, "設定", "確定"));
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("設定") == 0; }, 30000));
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return StoredUserSetting("STOCK_WARN_RANGE_ALERT") == "1"; }, 30000))
      << "the ticked box was not stored";

  ASSERT_TRUE(KorvixTest::LogInToReportHost(display, frame, KeysOf(run.child)));
  display.Focus(frame);
  display.PressWith("Alt_L", "f");
  ASSERT_TRUE(KeysOf(run.child)("", "Edit", KorvixTest::kStockStripAccountId)) << "the strip's account does not hold the keys";
  for (const char* field : {"1234564", "", "1101", "2", "", "55", "", "", ""}) {
    if (*field) display.Type(field);
    display.Press("Return");
  }
  const struct {
    const char* button;
    int id;  // the painted button's control id
    size_t orders;
  } cases[] = {{"放棄", -4, 0}, {"確定", -3, 1}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    if (!first) {
      // Back on the strip by a click in its price field: Enter through unit, condition and
      // source, and the last Enter asks again.
      ASSERT_NO_FATAL_FAILURE(ClickStripField(display, run.child, frame, kStockPriceField));
      for (int i = 0; i < 4; ++i) display.Press("Return");
    }
    first = false;
    ASSERT_NO_FATAL_FAILURE(ClickConfirmationButton(display, run.child, c.id));
    if (c.orders) {
      EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return RecordedLines(record) >= c.orders; }, 30000));
    }
  }
  EXPECT_EQ(RecordedLines(record), 1u) << VeskTest::ReadFile(record);
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// After 放棄 the keys are back on the strip's field the order was sent from: the next Enter
// there asks again at once, and 確定 sends (the futures host holds exactly one order).
TEST_F(DialogButtonsInProgramOnADisplay, AfterDecliningTheKeysAreBackOnTheStripAndEnterAsksAgain) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, futures;
  const std::string record = PathIn("futures.rec");
  ASSERT_NO_FATAL_FAILURE(FuturesHostsOn(report, futures, record));
  const auto orders = [&] { return FuturesOrders(record); };
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(KorvixTest::LogInToReportHost(display, frame, KeysOf(run.child)));
  display.Focus(frame);
  display.Type("10701");
  display.Press("Return");
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
      [&] { return ReadLog("Panel").find(" 開啟[ 量價走勢圖 ]") != std::string::npos; }, 60000));
  ASSERT_TRUE(KorvixTest::TypeFuturesOrderFromChart(display, frame, KeysOf(run.child), ShownIn(run.child), "AAF01", "314302"));
  ASSERT_NO_FATAL_FAILURE(ClickConfirmationButton(display, run.child, -4));
  // No click: Enter where the keys are.
  display.Press("Return");
  ASSERT_NO_FATAL_FAILURE(ClickConfirmationButton(display, run.child, -3));
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return orders() >= 1; }, 30000)) << VeskTest::ReadFile(record);
  EXPECT_EQ(orders(), 1u) << VeskTest::ReadFile(record);
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// The favourites dialog ("自選股設定") of the favourites quote page, opened by Insert with nothing
// typed: a new name typed for the shown group and the dialog ended by a click, 取消 keeps the
// user's favourites file as it was, 確定 stores the group under its new name.
TEST_F(DialogButtonsInProgramOnADisplay, TheFavouritesDialogsButtonsStoreOrDropTheRename) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const auto favourites = [this] { return FavouritesFile(); };
  const struct {
    const char* button;
    const char* name;
    bool stored;
  } cases[] = {{"取消", "KEEPOFF", false}, {"確定", "RENAMED", true}};
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  display.Type("10301");
  display.Press("Return");
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
      [&] { return ReadLog("Panel").find(" 開啟[ 自選股報價 ]") != std::string::npos; }, 60000))
      << ReadLog("Panel");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    display.Focus(frame);
    display.Press("Insert");
    const unsigned long box = display.WaitForWindow("自選股設定", 30000);
    ASSERT_NE(box, 0u) << "the dialog did not open";
    KorvixTest::SProgramWindow rename;
    ASSERT_TRUE(WaitForProgramWindow(
        run.child,
        [](const KorvixTest::SProgramWindow& w) {
          return w.caption == "自選股設定" && w.id == kFavouritesRenameField;
        },
        rename));
    display.Click(box, rename.Middle().x, rename.Middle().y);
    display.Type(c.name);
    ASSERT_TRUE(ClickControl(display, run.child, box, "自選股設定", c.button)) << "no such button shows";
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("自選股設定") == 0; }, 30000))
        << "the dialog is still open after the click";
    if (c.stored) {
      EXPECT_TRUE(KorvixTest::KorvixWaitUntil(
          [&] { return favourites().find(c.name) != std::string::npos; }, 30000))
          << favourites();
    } else {
      EXPECT_EQ(favourites().find(c.name), std::string::npos) << "the cancelled name was stored";
    }
  }
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_EQ(favourites().find("KEEPOFF"), std::string::npos) << favourites();
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

// The warning-account dialog ("警示帳號設定") of the stock order/trade report, opened by Enter
// with nothing typed after the report login: 離開 ends it and asks the host for nothing; 新增
// shows the entry field, and the account typed there with Enter is asked of the host.
TEST_F(DialogButtonsInProgramOnADisplay, TheWarningAccountDialogsButtonsAskTheHostOrNothing) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report;
  ASSERT_NO_FATAL_FAILURE(ReportLoginOn(report));
  constexpr const char* kWarningTitle = "警示帳號設定";
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long frame = run.shown ? SettledFrame(display) : 0;
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(KorvixTest::LogInToReportHost(display, frame, KeysOf(run.child)));
  display.Focus(frame);
  display.Type("11101");
  display.Press("Return");
  ASSERT_TRUE(KorvixTest::KorvixWaitUntil(
      [&] { return ReadLog("Panel").find(" 開啟[ 委託成交回報 ]") != std::string::npos; }, 60000))
      << ReadLog("Panel");
  const auto open = [&] {
    display.Focus(frame);
    display.Press("Return");
    return display.WaitForWindow(kWarningTitle, 30000);
  };
  // 離開: the dialog gone, nothing asked.
  unsigned long box = open();
  ASSERT_NE(box, 0u) << "the dialog did not open";
  ASSERT_TRUE(ClickControl(display, run.child, box, kWarningTitle, "離開")) << "no 離開 shows";
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows(kWarningTitle) == 0; }, 30000))
      << "the dialog is still open after 離開";
  EXPECT_EQ(RequestsOf(report, "WA"), 0u);
  // 新增: the entry shows; the account typed there goes to the host.
  box = open();
  ASSERT_NE(box, 0u) << "the dialog did not open again";
  ASSERT_TRUE(ClickControl(display, run.child, box, kWarningTitle, "新增")) << "no 新增 shows";
  KorvixTest::SProgramWindow entry;
  ASSERT_TRUE(WaitForProgramWindow(
      run.child,
      [&](const KorvixTest::SProgramWindow& w) {
        return w.caption == kWarningTitle && w.className == "Edit" && w.focused;
      },
      entry))
      << "新增 showed no entry holding the keys";
  display.Type("222222");
  display.Press("Return");
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return RequestsOf(report, "WA") == 1; }, 30000))
      << RequestsOf(report, "WA") << " requests WA";
  ASSERT_TRUE(ClickControl(display, run.child, box, kWarningTitle, "離開"));
  EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows(kWarningTitle) == 0; }, 30000));
  display.AskToClose(frame);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

}  // namespace
