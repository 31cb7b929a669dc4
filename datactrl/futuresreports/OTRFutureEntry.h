// COTRFutureEntry: the account entry of the futures account reports: the typed futures account or
// password, the length and check-character tests (stock or futures rule), the merged account looked
// up through the extended customer record, the host's login answers, taking over the client's
// current futures account, leaving an account, the customer name and the caption texts the panel
// reads. One mechanism; each report class brings its row of differences (SOTRFutureEntryRow) and
// answers the few hooks. A member of its report on the UI thread. A typed password stays in memory
// only: it is sent with the requests and handed to the client, never drawn or written.
#pragma once

#include "KorvixOTRProtocol.h"
#include "OTREntryState.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// A report's row names what it sets; every flag it leaves out is false.
struct SOTRFutureEntryRow {
  const char* name;               // the report class, for tests
  int lengthMarket;               // market type of the client's length rule: 10, 11 or 12
  UINT inputModeMessage;          // password / account input mode to the panel
  bool renewUnregisters;          // a typed account unregisters the window before registering it
  bool plainHandsAccount;         // without merge and check sum the account goes to the client at once
  bool wrongCheckClearsClient;    // a wrong check character also empties the client's futures account
  bool passwordQueryBox;          // a typed password shows "查詢中" in the box, not as status
  bool infoAfterEntry;            // every accepted entry ends with the caption notice
  bool successTakesRecord;        // a data answer takes account and password from the account record
  bool passwordTakesCheck;        // a password request takes the check character from the record
  bool mergedTakesName;           // the merged record's name becomes the customer name at once
  bool mismatchKeepsTypedCheck;   // a mismatching merged record leaves the typed check character in the record
  bool takeoverRenews;            // taking over unregisters, registers again and clears the rows
  bool takeoverTrimsMerged;       // the merged lookup of a takeover sends the trimmed account
  bool resetSendsCaption;         // ReSetEnterStatus blanks the caption
  int takeoverEmptiesCheck;       // taking over empties the check character: 0 never, 1 unless merged, 2 always
  // Set by the rows after the first five only; false keeps the rule of those.
  bool mismatchKeepsCheck;        // a mismatching merged record leaves the entry's check character
  bool takeoverKeepsCheckFlag;    // taking over leaves the client's check-code flag as it is
  bool passwordAccountUntrimmed;  // a password request takes the record's account as it stands
  bool checkByCompare;            // the typed check character is tested against firm and branch together
  bool clientGetsPlainAccount;    // the client's current account never carries the merged check character
  bool takeoverSkipsMerged;       // taking over asks for the data even with merged accounts
  bool brokerAccountText;         // the broker edition's caption text; the check-code flag stays set
  bool unactiveKeepsStatus;       // leaving keeps the status text and the record's check character
  bool nameFromCustomerOnly;      // the customer name always comes from the customer record
};

extern const SOTRFutureEntryRow kOTRFutureOrderEntry;      // orders and trades
extern const SOTRFutureEntryRow kOTRFutureSpreadEntry;     // spread orders and trades
extern const SOTRFutureEntryRow kOTRFuturePositionEntry;   // positions (both position reports)
extern const SOTRFutureEntryRow kOTRFutOptOrderEntry;      // futures and options orders and trades
extern const SOTRFutureEntryRow kOTRFutOptBalanceEntry;    // futures and options positions
extern const SOTRFutureEntryRow kOTROptionOrderEntry;      // single-leg option orders and trades
extern const SOTRFutureEntryRow kOTROptionComboEntry;      // option combination orders and trades
extern const SOTRFutureEntryRow kOTRFutureBrokerEntry;     // the broker edition's futures and options orders
extern const SOTRFutureEntryRow kOTROptionPositionEntry;   // option positions (single legs and combinations)

class IOTRFutureEntryHost {
 public:
  virtual ~IOTRFutureEntryHost() = default;
  virtual HWND EntryWindow() const = 0;
  virtual void EntryClearData() = 0;
  virtual void EntryShowMessage(const CString& text, UINT ms) = 0;
  virtual void EntryDropQuotes() {}
  // The report's own data request(s) for the account (orders 10, positions 11/12, ...).
  virtual void EntryAskData() = 0;
  virtual int EntrySourceSize() const = 0;
  // Whether a successful answer asks for the customer name (a report of two answers asks once).
  virtual bool EntryAskName() { return true; }
  // The request after a merged account was found (the data request unless a report differs).
  virtual void EntryAskMerged() { EntryAskData(); }
  // After an accepted answer's requests, and after a password request's caption notices.
  virtual void EntryAccepted() {}
  virtual void EntryPasswordWanted() {}
};

class COTRFutureEntry : public COTREntryState {
 public:
  COTRFutureEntry(const SOTRFutureEntryRow& row, IOTRFutureEntryHost& host) : m_row(row), m_host(host) {}

  const SOTRFutureEntryRow& Row() const { return m_row; }

  // ---- the panel's calls ----
  void UserEnter(const CString& text);
  void EnterPreAccount();
  void SetAccUnActive();
  int ReSetEnterStatus();
  CString GetCurPwd() const { return m_strPassword; }
  CString GetCurAcc_Chk() const { return m_strCheckSuffix; }
  CString GetAccount() const { return m_MAcntInfo.Param1; }
  // The typed account while futures accounts are merged, else the request account.
  CString GetCurAcc() const;
  CString GetAccountWithCheckCode();
  void ChangeInputShowStar(int flag) const { Notify(m_row.inputModeMessage, static_cast<WPARAM>(flag)); }

  // ---- the report's calls ----
  void OnLoginNotice(int status) { CheckDetail(status); }
  void CheckDetail(int status);
  void UpdateCustAcntInfo(int flag);
  // Notice 52: the merged record, or the failed lookup.
  void OnMergedNotice(int status);
  void GetFutuCustEx();
  void OnDestroy();
  void ClearStatus() { m_strStatusMsg.Empty(); }
  const CString& Account() const { return m_strAccount; }
  const CString& TypedAccount() const { return m_strTyped; }
  void Ask(int kind) const { Ask(kind, m_strAccount, m_strPassword); }
  void Notify(UINT message, WPARAM wParam) const;
  void NotifyInfo(WPARAM wParam) const;

 private:
  using COTREntryState::Ask;
  bool IsAutoNotify(const CString& account) const;
  void DropHeld() const;
  void Register(bool renew) const;
  char ComputedCheck(const CString& account) const;
  CString ClientFutureAccount() const;

  const SOTRFutureEntryRow& m_row;
  IOTRFutureEntryHost& m_host;
  CString m_strCheckSuffix;
  CString m_strFutureFirmId;
  CString m_strMergedText;
};
