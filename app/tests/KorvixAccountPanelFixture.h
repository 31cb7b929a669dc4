// What the program's tests of the account report panels share: the quote-panel frame with the
// report-host peer on loopback, the order-report client logged in, a futures and the stock
// commodities the reports name, and the steps a test takes: script the peer's answer to a code,
// open a panel by number or quick code, let the client's paced requests leave, read the requests
// the peer got. UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KorvixQuotePanelFixture.h"
#include "LocalPythonServer.h"

class AccountPanelKit;
class CKorvixOTRFuturesBase;

namespace KorvixTest {

class AccountPanelFixture : public QuotePanelFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The peer answers requests of `code` with status `status` and these lines (prefix added).
  void Reply(const std::string& code, int status, const std::vector<std::string>& lines);
  // The same for the requests of one account only (param1, else the block's stock account).
  void ReplyFor(const std::string& code, const std::string& account, int status, const std::vector<std::string>& lines);
  // The peer pushes one live line of `code` ("RS", "RF").
  void Push(const std::string& code, const std::string& line);
  // Lets the client's paced requests leave and their answers arrive.
  void Settle(int steps = 12);
  // Lets them leave a step at a time until `done` holds; whether it came before the pump's limit.
  bool SettleUntil(const std::function<bool()>& done);
  // Opens the panel and lets its account timer and the answers run.
  CKorvixBaseView* OpenAndSettle(PanelId panel);
  // A typed quick code as the command box hands it to the frame.
  bool TypeCode(const char* code);
  // The two-letter codes of the requests the peer got.
  std::vector<std::string> RequestCodes() const;
  // The account field of every request of `code`: param1 (56), or the block's stock account (9).
  std::vector<std::string> RequestAccounts(const std::string& code, size_t at = 56) const;
  // Futures account 123456, which the host opens only with a password, typed into `panel`: the
  // host asks for the password on each of the report's queries `codes` ("FS", and "OO" where it
  // asks for options too); `password` is typed (the box shows stars), sent and taken. Waits on each
  // answer; checks the futures request carried the password.
  void EnterWithPassword(CKorvixBaseView* panel, CKorvixOTRFuturesBase& report, AccountPanelKit& kit,
                         const std::vector<std::string>& codes, const std::string& password);
  // Right-clicks the shown panel: the menu it built; `choose` is then picked (0: none).
  std::vector<PanelMenuItem> RightClick(UINT choose = 0);
  // The items of a submenu by its title (empty when there is none).
  static std::vector<PanelMenuItem> Submenu(const std::vector<PanelMenuItem>& menu, const std::string& title);
  // A page's menu texts in their order, and the item that opens a sibling page.
  struct MenuCase {
    PanelId panel;
    std::vector<std::string> texts;
    UINT item;
    PanelId opens;
  };
  // Opens the page, compares its menu with the texts, picks the item and checks the page it opened.
  void ExpectMenuAndItsPage(const MenuCase& c);
  // Every file below the test's folder that holds `text`.
  std::vector<std::string> FilesHolding(const std::string& text) const;
  // A futures line of account 123456 (kind 'O' order or 'T' trade).
  static std::string FutureLine(const std::string& orderNo, char kind, int qty, double price,
                                const std::string& account = "123456");
  // A stock line of account 1234567 (kind 'O' order or 'T' trade), side 'B' or 'S'.
  static std::string StockLine(const std::string& orderNo, char kind, const std::string& symbol, char side, int qty,
                               double price, const std::string& account = "1234567");

  // A totals amount as the panels write it (the formatter's own text for zero).
  static std::string AmountText(long long value);
  // The bytes as the peer's control lines take them: two lower-case hex digits each.
  static std::string Hex(const std::string& bytes);
  // Enter pressed in the shown panel, the warning dialog it opens cancelled: whether the panel
  // took the key and the account kind and action the dialog was opened for (0 and -1: none).
  struct EnterWarning {
    bool taken = false;
    char letter = 0;
    int mode = -1;
  };
  EnterWarning EnterOpensWarning();
  // A kept account and password set, then Esc pressed in the shown panel: whether the panel took
  // the key and the kept pair is empty after it.
  bool EscForgetsTheKeptAccount();
  // The switches a stock page does not follow (to a futures account, to the page's own account
  // 123456, to none): no new request of `code` leaves.
  void ExpectStockSwitchesIgnored(CWnd& panel, const std::string& code);
  // A query page opened with its sort stored under "SORT" of its section (-99: none stored, the
  // user settings reset first), and the sort index, method and item text it shows then.
  struct StoredSortCase {
    PanelId panel;
    const char* section;
    int stored;
    int index, method;
    const char* text;
  };
  CKorvixBaseView* OpenWithStoredSort(const StoredSortCase& c);
  template <class Panel>
  static void ExpectSort(Panel& panel, const StoredSortCase& c) {
    EXPECT_EQ(panel.SortIdx(), c.index) << c.section << " " << c.stored;
    EXPECT_EQ(panel.SortMethod(), c.method) << c.section << " " << c.stored;
  }

  LocalPythonServer reportPeer;
};

// The account query pages' setting: the QV style and its quick codes (with the balance page's when
// asked for), restored after the test.
class QvAccountPanelFixture : public AccountPanelFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // An Alt key as the shown page's message filter gets it, the requests it starts settled;
  // whether the page took it.
  bool SysChar(char c);
  bool withBalancePage = false;
};

}  // namespace KorvixTest
