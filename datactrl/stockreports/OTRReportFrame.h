// COTRReportFrame: the account entry of the stock account reports: the typed account or password,
// the length and check-character tests, the host's login answers, taking over the client's current
// account, leaving an account, the customer name and the caption texts the panel reads. One
// mechanism; each report class brings its row of differences (SOTRReportFrameRow). A member of its
// report on the UI thread; the report forwards the client's notices. A typed password stays in
// memory only: it is sent with the requests and handed to the client, never drawn or written.
#pragma once

#include "KorvixOTRProtocol.h"
#include "OTREntryState.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SOTRReportFrameRow {
  const char* name;       // the report class, for tests
  int loadKind;           // ask for the rows (1)
  int registerKind;       // pushed records (3)
  int dropKind;           // out of the pushed records (4)
  int nameKind;           // customer record (25)
  char autoNotifyKind;    // 'S': such accounts are never dropped nor registered
  int lengthMarket;       // market type of the client's length rule (5)
  UINT inputModeMessage;  // password / account input mode to the panel
  UINT totalMessage;      // totals changed
  bool messageSwitch;     // boxes only for a query the user started
  bool checkBox = true;   // a wrong check character is also shown in the fading box
  WPARAM noDataInfo = 0;  // the account notice that ends an answer without rows
  bool lengthBox = true;          // a refused length also shows in the box
  bool unregisterFirst = true;    // the notice registration is renewed by dropping it first
  bool takeoverCaption = true;    // EnterPreAccount refreshes the caption, shows the query box, empties the rows
  bool resetKeepsAccount = false;  // ReSetEnterStatus keeps the account and leaves the caption
  bool resetCheckCode = true;     // the caption's typed form is shown once only
  bool wrongPasswordBox = false;  // the answer itself shows the wrong-password box
  const char* queryStatus = "查詢中";
  const char* noDataStatus = "無資料";
  // Sub-account reports: the typed text is a sub-account of this main account; the host's key is
  // "%6s%-10s" of the two; a wrong password keeps password entry.
  const char* subAccountMain = nullptr;
  int subAccountLength = 10;
};

extern const SOTRReportFrameRow kOTRStockReportFrame;
extern const SOTRReportFrameRow kOTRStockOrderListFrame;
extern const SOTRReportFrameRow kOTRBrokerReportFrame;
extern const SOTRReportFrameRow kOTRSubAccountReportFrame;

class IOTRReportFrameHost {
 public:
  virtual ~IOTRReportFrameHost() = default;
  virtual HWND FrameWindow() const = 0;
  virtual void FrameClearData() = 0;
  virtual void FrameShowMessage(const CString& text, UINT ms) = 0;
  virtual void FrameShowQueryBox() = 0;
  virtual void FrameChangeQueryBox(const CString& text) = 0;
  virtual void FrameDropQuotes() = 0;
  virtual int FrameSourceSize() const = 0;
};

class COTRReportFrame : public COTREntryState {
 public:
  using RowType = SOTRReportFrameRow;
  using HostType = IOTRReportFrameHost;

  COTRReportFrame(const SOTRReportFrameRow& row, IOTRReportFrameHost& host) : m_row(row), m_host(host) {}

  const SOTRReportFrameRow& Row() const { return m_row; }

  void UserEnter(const CString& text);
  void EnterPreAccount();
  void SetAccUnActive();
  int ReSetEnterStatus();
  void SetCurAcc();
  void ClearMacinfo();
  void OnDestroy();

  // Notice of the load kind with the host's status; customer record.
  void OnLoadNotice(int status, const CString& text);
  void CheckDetail(int status, const CString& text);
  void UpdateCustAcntInfo(int a, int b);
  // The first pushed row after an empty answer.
  void OnPushedRow();

  const CString& GetCurAcc() const { return m_strAccount; }
  const CString& GetCurSubAcc() const { return m_strSubAccount; }
  // The client keeps no sub-account in its main record: the one asked with.
  CString GetSubAccount() const { return m_strSubAccount; }
  // The host's key of the current sub-account ("%6s%-10s"), empty without both parts.
  CString SubAccountKey() const;
  // True from a sub-account query until its answer.
  bool AwaitingAnswer() const { return m_bAwaiting; }
  const CString& GetCurPwd() const { return m_strPassword; }
  CString GetAccount() const { return m_MAcntInfo.StockAccount; }
  void ResetStatus() { m_strStatusMsg.Empty(); }
  CString GetAccountWithCheckCode();
  CString GetOTRDlgShowAcc() const;
  bool NoData() const { return m_bNoData; }
  bool MessageSwitch() const { return !m_row.messageSwitch || m_bMessageSwitch; }

  void Notify(UINT message, WPARAM wParam) const;
  void NotifyInfo(WPARAM wParam) const;
  void ChangeInputShowStar(int flag) const { Notify(m_row.inputModeMessage, static_cast<WPARAM>(flag)); }

 private:
  bool IsAutoNotify(const CString& account) const;
  void DropHeld() const;
  void RenewRegistration() const;
  char ComputedCheck(const CString& account) const;
  bool SubAccountMode() const { return m_row.subAccountMain != nullptr; }
  void SubAccountEnter(const CString& text);
  void SubAccountDetail(int status);
  // The host wants the password: the entry asks for it with the report's rows cleared.
  void WantPassword();
  void DropKey(const CString& key) const;

  const SOTRReportFrameRow& m_row;
  IOTRReportFrameHost& m_host;
  CString m_strSubAccount;
  bool m_bNoData = false;
  bool m_bMessageSwitch = false;
  bool m_bAwaiting = false;
};
