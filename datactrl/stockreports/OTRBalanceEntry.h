// COTRBalanceEntry: the account entry of the position reports (margin and short balances, the
// broker edition's positions) and of the sub-brokerage reports: the typed account or password, the
// length and check-character tests, the host's login answers, taking over the client's account and
// leaving it. Their steps and texts differ from the order reports' frame at almost every point, so
// they share this one mechanism with a row of differences per report class. A member of its report
// on the UI thread; the report forwards the client's notices. A typed password stays in memory.
#pragma once

#include "KorvixOTRProtocol.h"
#include "OTREntryState.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// What a wrong check character does.
enum EOTRBalanceWrongCheck : int {
  eOTRWrongCheckEmptyWithBox = 0,  // account and password emptied, the box shows the text
  eOTRWrongCheckKeepAndFlag = 1,   // account kept, the client's flag set, the status shows the text
  eOTRWrongCheckEmptyAndTell = 2,  // flag set, account emptied (also in the client), caption refreshed
};

// What the host's wrong-password answer does.
enum EOTRBalanceWrongPassword : int {
  eOTRWrongPasswordLeave = 0,   // back to account entry, everything emptied, box
  eOTRWrongPasswordStatus = 1,  // only the status text
};

struct SOTRBalanceEntryRow {
  const char* name;
  int dropKind;             // out of the pushed records (4)
  int extraDropKind;        // dropped after dropKind too (0 none)
  int registerKind;         // pushed records after an accepted answer (3)
  int nameKind;             // customer name (25)
  UINT inputModeMessage;    // password / account input mode to the panel
  UINT infoMessage;         // caption refresh
  bool subBrokerage;        // the client's sub-brokerage account setters; the typed account is its sub-account
  bool registerOnEnter;     // an accepted account registers the window for notices (without dropping first)
  bool dropWithoutAccount;  // an accepted account sends the drop even when none was held
  bool resetCheckOnEnter;   // an accepted account resets the client's check-code flag
  bool acceptNextCheck;     // the character one above the computed one passes too (below '9')
  EOTRBalanceWrongCheck wrongCheck;
  const char* wrongCheckText;
  UINT wrongCheckMs;
  const char* queryStatusChecked;  // status after a passed check character (nullptr: unchanged)
  const char* queryStatusPlain;    // status without the check or after a password
  bool infoAfterEnter;             // every UserEnter ends with the caption refresh (0)
  // Answers: status 1 shows this box (nullptr: the status text "請輸入密碼" and the caption).
  const char* passwordBoxText;
  UINT passwordBoxMs;
  EOTRBalanceWrongPassword wrongPassword;
  const char* noDataStatus;        // status 0 without rows (nullptr: the status is not touched)
  bool answerTakesMasterAccount;   // status 0 takes account and password from the client's main record
  bool infoAfterAnswer;            // the caption refresh ends every answer (1 after a wrong password)
  bool leaveDropsWindow;           // leaving also drops the quotes and the notice registration
  bool resetDropsWindow;           // ReSetEnterStatus drops the quotes and the notice registration
  bool takeoverRegistersWindow;    // EnterPreAccount drops the quotes and registers the window first
  bool takeoverResetsCheck;        // EnterPreAccount resets the client's check-code flag
  bool captionResetsCheck;         // GetAccountWithCheckCode resets the client's check-code flag
};

extern const SOTRBalanceEntryRow kOTRDebitBalanceEntry;
extern const SOTRBalanceEntryRow kOTRDeposeQVEntry;
extern const SOTRBalanceEntryRow kOTRBBReportEntry;
extern const SOTRBalanceEntryRow kOTRBOReportEntry;

class IOTRBalanceEntryHost {
 public:
  virtual ~IOTRBalanceEntryHost() = default;
  virtual HWND EntryWindow() const = 0;
  virtual void EntryClearData() = 0;
  virtual void EntryShowMessage(const CString& text, UINT ms) = 0;
  virtual void EntryDropQuotes() = 0;
  // Ask the host for the rows of the current mode.
  virtual void EntryAskRows() = 0;
  virtual int EntryRowCount() const = 0;
  // A new account was accepted (the debit balance forgets its total).
  virtual void EntryNewAccount() {}
  virtual void EntryLeft() {}
};

class COTRBalanceEntry : public COTREntryState {
 public:
  using RowType = SOTRBalanceEntryRow;
  using HostType = IOTRBalanceEntryHost;

  COTRBalanceEntry(const SOTRBalanceEntryRow& row, IOTRBalanceEntryHost& host) : m_row(row), m_host(host) {}

  const SOTRBalanceEntryRow& Row() const { return m_row; }

  void UserEnter(const CString& text);
  void EnterPreAccount();
  void SetAccUnActive();
  int ReSetEnterStatus();
  void OnDestroy();
  // Registers the report's window for the report host's notices.
  void RegisterWindow();
  void CheckDetail(int status);
  void UpdateCustAcntInfo(int flag);
  void SetCurAcc();

  void SetStatus(const CString& text) { m_strStatusMsg = text; }
  const CString& GetCurAcc() const { return m_strAccount; }
  const CString& GetCurPwd() const { return m_strPassword; }
  const CString& GetTypedAccount() const { return m_strTyped; }
  CString GetAccount() const { return m_MAcntInfo.StockAccount; }
  CString GetAccountWithCheckCode();
  char ComputedCheck(const CString& account) const;

  void Notify(UINT message, WPARAM wParam) const;
  void NotifyInfo(WPARAM wParam) const { Notify(m_row.infoMessage, wParam); }
  void ChangeInputShowStar(int flag) const { Notify(m_row.inputModeMessage, static_cast<WPARAM>(flag)); }

 private:
  void Ask(int kind) const;
  bool IsAutoNotify(const CString& account) const;
  void DropHeld(bool evenWithoutAccount) const;
  void HandCurrent(const CString& account, const CString& typed, const CString& password) const;
  bool CheckPasses(char typed, char computed) const;

  const SOTRBalanceEntryRow& m_row;
  IOTRBalanceEntryHost& m_host;
};
