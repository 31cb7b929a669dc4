// COTRAccountEntry: the account entry of the account reports that log an account in through the
// order/trade-report client: the typed account or password, the length and check-character tests,
// the merged futures account, the host's login answers, the start from the client's current account,
// leaving an account, the customer name, the caption and the query states the panel shows. One
// mechanism; each report class brings its row of differences (SOTRAccountEntryRow). A member of its
// report on the UI thread; the report answers the few hooks and forwards the client's notices.
#pragma once

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// What a report class does differently in its account entry.
struct SOTRAccountEntryRow {
  const char* name;          // the report class, for tests and logs
  BOOL futures;              // futures account pair of the client, futures master fields, length flag
  char autoNotifyKind;       // 'S' or 'F': the client's automatic-notice list of the account
  int loadRequest;           // log in and load the orders: 1 stock, 10 futures
  int registerRequest;       // pushed records: 3 / 15
  int unregisterRequest;     // 4 / 16
  int nameRequest;           // customer record: 25 / 26
  int secondLoadRequest;     // asked first after a login (options orders 17), 0 none
  bool mergedLookup;         // request 52 while futures accounts are merged
  bool emptyTextIgnored;     // an empty typed text does nothing
  bool wrongCodeEmptiesAccount;  // a wrong check character also empties the account and password
  bool passwordAnswersAsStates;  // host answers 1 and 2 as query states 4 and 5, else fade texts
  bool enterPreClearsRows;   // taking the client's current account empties the rows first
  bool resetShowsLabelState;  // ReSetEnterStatus shows query state 6
  bool panelLog;             // " [刪改]..." lines in the panel log
  bool destroyLeavesAccount;  // WM_DESTROY leaves the account unless the settings keep it
  bool blankCaption;         // the caption with no account is eight blanks, else empty
  int startShowMode;         // the report's first show mode
};

// The query states a panel shows (states 3 to 6 only by the reports that use them).
enum EOTRQueryAccState : int {
  eOTRQueryIdle = 0,
  eOTRQueryRunning = 1,
  eOTRQueryCheckCodeWrong = 2,
  eOTRQueryMergedFailed = 3,
  eOTRQueryPasswordNeeded = 4,
  eOTRQueryPasswordWrong = 5,
  eOTRQueryAccountLabel = 6,
};

// The panel's text of a query state; the idle state has none.
const char* OTRQueryStateText(int state);

// The rows of the two change-order reports.
extern const SOTRAccountEntryRow kOTRStockChangeOrderEntry;
extern const SOTRAccountEntryRow kOTRFutureChangeOrderEntry;

// What the entry asks of its report.
class IOTRAccountEntryHost {
 public:
  virtual ~IOTRAccountEntryHost() = default;
  virtual HWND EntryWindow() const = 0;
  // The report's ClearData: rows emptied, the panel notified (1), the query state reset.
  virtual void EntryClearRows() = 0;
  virtual void EntryShowMessage(const CString& text, UINT value) = 0;
  virtual int EntryShowMode() const = 0;
  // Leaving an account also drops the report's quote subscriptions (stock).
  virtual void EntryDropQuotes() {}
};

class COTRAccountEntry {
 public:
  COTRAccountEntry(const SOTRAccountEntryRow& row, IOTRAccountEntryHost& host) : m_row(row), m_host(host) {}

  const SOTRAccountEntryRow& Row() const { return m_row; }

  // ---- the panel's calls ----
  void UserEnter(CString text);
  void EnterPreAccount(int cycle = 0);
  void SetCurAcc();
  bool IsAccActive() const { return m_bAccActive; }
  void SetAccUnActive();
  int GetEnterStatus() const { return m_nEnterStatus; }
  int ReSetEnterStatus();
  void GetQueryAcc(CString& account, int& state) const {
    account = m_strQueryAcc;
    state = m_eQueryAccState;
  }
  CString GetCustomerName() const { return m_strCustomerName; }
  CString GetFutuBrokerID() const { return m_strBrokerID; }
  CString GetFutuIBID() const { return m_strIBID; }
  void ChangeInputShowStar(int mask) const;
  // The stock caption: "%6s-%s" of a wrongly typed account, "%6s-%1c" with the check character.
  CString GetAccountWithCheckCode();
  // The futures caption pieces (the argument does not change the result).
  CString GetFutureAccountWithCheckCode(const CString& ignored) const;
  CString MakeAccountWithCheckCode(const CString& account) const;

  // ---- the report's calls ----
  // After the load of a request-1 or -10 notice, with its result code.
  void CheckDetail(int result);
  // A customer record (flag 0) or a notice without one (nonzero).
  void UpdateCustAcntInfo(int flag);
  // A merged-account record, while one is awaited.
  void GetFutuCustEx();
  bool MergedLookupPending() const { return m_nMergedPending != 0; }
  // WM_DESTROY: out of the pushed records, and out altogether unless the settings keep the account.
  void OnDestroy();
  // Sets and shows a query state: the panel reads it during the notice; then back to idle.
  void SetQueryState(int state, const CString& account) {
    m_strQueryAcc = account;
    m_eQueryAccState = state;
  }
  void ResetQueryState() { SetQueryState(eOTRQueryIdle, CString()); }
  void NotifyInfo(int wParam) const;
  void ResetCustomerName() { m_strCustomerName.Empty(); }

  const CString& Account() const { return m_strAccount; }
  const CString& InputAccount() const { return m_strInputAccount; }
  const CString& CheckCharacter() const { return m_strCheckCode; }
  bool CheckCodeFailed() const { return m_bCheckCodeFailed; }
  const KorvixOTRProtocol::TMAcntInfo& MasterRecord() const { return m_MAcntInfo; }

  int CheckAccountLength(const CString& account);
  int GetFutCheckSumByGetOTRFutCheckSum(const CString& code) const;
  // "%6s%1c": the trimmed account and its stock check character, as the panel log writes it.
  static CString GetLogAccount(CString account);

 private:
  void Notice(UINT message, WPARAM wParam) const;
  void Ask(int request, CString account, CString password) const;
  bool IsAutoNotify(const CString& account) const;
  void AskMerged(const CString& account, const CString& password);
  void LeaveNotices();
  void WriteLog(const char* label, const CString& account) const;
  char ExpectedStockCode(const CString& account) const;

  const SOTRAccountEntryRow& m_row;
  IOTRAccountEntryHost& m_host;
  CString m_strAccount;
  CString m_strInputAccount;
  CString m_strPassword;
  CString m_strCheckCode;
  int m_nEnterStatus = 0;
  bool m_bAccActive = false;
  KorvixOTRProtocol::TMAcntInfo m_MAcntInfo;
  char m_cMasterFutureCheck = ' ';
  CString m_strCustomerName;
  CString m_strBrokerID;
  CString m_strIBID;
  CString m_strQueryAcc;
  int m_eQueryAccState = eOTRQueryIdle;
  int m_nMergedPending = 0;
  bool m_bCheckCodeFailed = false;
};
