#include "OTRAccountEntry.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTREntryState.h"
#include "VeskDataLibLog.h"
#include "platform/Wnd.h"

using VeskConfig::CGlobalSetting;

const SOTRAccountEntryRow kOTRStockChangeOrderEntry = {
    "CKorvixChangeOrderRpt", FALSE, 'S', 1, 3, 4, 25, 0,
    /*mergedLookup*/ false, /*emptyTextIgnored*/ false, /*wrongCodeEmptiesAccount*/ true,
    /*passwordAnswersAsStates*/ false, /*enterPreClearsRows*/ false, /*resetShowsLabelState*/ false,
    /*panelLog*/ true, /*destroyLeavesAccount*/ true, /*blankCaption*/ true, /*startShowMode*/ 0};

const SOTRAccountEntryRow kOTRFutureChangeOrderEntry = {
    "CKorvixFTradeModifyRpt", TRUE, 'F', 10, 15, 16, 26, 17,
    /*mergedLookup*/ true, /*emptyTextIgnored*/ true, /*wrongCodeEmptiesAccount*/ false,
    /*passwordAnswersAsStates*/ true, /*enterPreClearsRows*/ true, /*resetShowsLabelState*/ true,
    /*panelLog*/ false, /*destroyLeavesAccount*/ false, /*blankCaption*/ false, /*startShowMode*/ 1};

const char* OTRQueryStateText(int state) {
  switch (state) {
    case eOTRQueryRunning: return "資料查詢中，請稍候..";
    case eOTRQueryCheckCodeWrong: return "檢查碼錯誤,請重新輸入!";
    case eOTRQueryMergedFailed: return "查詢合併帳號失敗,請重新輸入!";
    case eOTRQueryPasswordNeeded: return "請輸入密碼 !!";
    case eOTRQueryPasswordWrong: return "密碼錯誤!   請重新輸入!";
    case eOTRQueryAccountLabel: return "帳號:";
    default: return "";
  }
}

namespace {

CString EntryTrimmed(CString text) {
  text.Trim();
  return text;
}

CString EntryAllButLast(const CString& text) { return text.IsEmpty() ? text : text.Left(text.GetLength() - 1); }

CString EntryLast(const CString& text) { return text.IsEmpty() ? text : text.Right(1); }

}  // namespace

void COTRAccountEntry::Notice(UINT message, WPARAM wParam) const {
  HWND window = m_host.EntryWindow();
  HWND parent = window ? ::GetParent(window) : nullptr;
  if (parent) ::SendMessage(parent, message, wParam, 0);
}

void COTRAccountEntry::NotifyInfo(int wParam) const { Notice(WM_KORVIX_OTR_ACCOUNT_INFO, wParam); }

void COTRAccountEntry::ChangeInputShowStar(int mask) const { Notice(WM_KORVIX_LIST_NOTIFY, mask); }

void COTRAccountEntry::Ask(int request, CString account, CString password) const {
  COTREntryState::Ask(request, account, password);
}

bool COTRAccountEntry::IsAutoNotify(const CString& account) const {
  return COTREntryState::IsAutoNotifyAccount(m_row.autoNotifyKind, account);
}

void COTRAccountEntry::LeaveNotices() {
  if (!m_strAccount.IsEmpty() && !IsAutoNotify(m_strAccount))
    Ask(m_row.unregisterRequest, EntryTrimmed(m_strAccount), EntryTrimmed(m_strPassword));
}

char COTRAccountEntry::ExpectedStockCode(const CString& account) const {
  return KorvixOTRUtiTools::GetStockAcntChkCode(account, EntryTrimmed(m_MAcntInfo.StockBrokerId));
}

CString COTRAccountEntry::GetLogAccount(CString account) {
  account.Trim();
  KorvixOTRProtocol::TMAcntInfo info;
  if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) info = dm->getMAcntInfo();
  CString text;
  text.Format("%6s%c", account.GetString(),
              KorvixOTRUtiTools::GetStockAcntChkCode(account, EntryTrimmed(info.StockBrokerId)));
  return text;
}

// The log names the account and its check character only: a typed password never reaches it.
void COTRAccountEntry::WriteLog(const char* label, const CString& account) const {
  if (!m_row.panelLog) return;
  CString line;
  line.Format(label, GetLogAccount(account).GetString(), m_host.EntryShowMode() ? "顯示未成交" : "全部顯示");
  VeskDataLib::WritePanelLog(line.GetString());
}

int COTRAccountEntry::CheckAccountLength(const CString& account) {
  const int longest = CGlobalSetting::Instance().GetAccountInputMaxNum(m_row.futures);
  if (account.GetLength() <= longest) return 1;
  CString text;
  text.Format("帳號不可大於 %d 碼,請重新輸入!", longest);
  m_host.EntryShowMessage(text, 500);
  return 0;
}

int COTRAccountEntry::GetFutCheckSumByGetOTRFutCheckSum(const CString& code) const {
  const CGlobalSetting& g = CGlobalSetting::Instance();
  if (g.GetOTRFutCheckSum())
    return KorvixOTRUtiTools::CompareAcntCheckCode(m_strAccount, code, g.GetFutureBrokerID(), m_MAcntInfo.StockBrokerId);
  return code.GetLength() == 1 &&
                 code[0] == KorvixOTRUtiTools::GetFutureAcntChkCode(m_strAccount, m_MAcntInfo.FutureBrokerId)
             ? 1
             : 0;
}

void COTRAccountEntry::AskMerged(const CString& account, const CString& password) {
  Ask(KorvixOTRProtocol::OTRKindFutureCustomerExt, account, password);
  m_strCheckCode = EntryLast(account);
  m_strAccount = EntryAllButLast(account);
  m_nMergedPending = 1;
}

void COTRAccountEntry::UserEnter(CString text) {
  if (m_row.emptyTextIgnored && text.IsEmpty()) return;
  m_bCheckCodeFailed = false;
  m_bAccActive = false;
  const CGlobalSetting& g = CGlobalSetting::Instance();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (m_nEnterStatus == 0) {
    if (!CheckAccountLength(text)) return;
    KorvixOTR::RegisterOTRTrigger(m_host.EntryWindow(), KorvixOTRProtocol::OTRPanelNone);
    SetQueryState(eOTRQueryRunning, text);
    m_host.EntryClearRows();
    LeaveNotices();
    if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) m_MAcntInfo = dm->getMAcntInfo();
    m_strAccount = text;
    m_strInputAccount = text;
    m_strCheckCode = EntryLast(text);
    m_strPassword.Empty();
    WriteLog(" [刪改]輸入帳號而來的 : %s (%s)", g.GetOTRIsEnableCheckSum() ? EntryAllButLast(text) : text);
  } else if (m_nEnterStatus == 1) {
    m_strPassword = text;
  }

  if (m_nEnterStatus == 1) {
    Ask(m_row.loadRequest, m_strAccount, m_strPassword);
  } else if (m_nEnterStatus != 0) {
    return;
  } else if (m_row.mergedLookup && g.GetOTRFutuMerge()) {
    AskMerged(m_strAccount, CString());
  } else if (g.GetOTRIsEnableCheckSum()) {
    const CString typed = EntryLast(m_strAccount);
    m_strAccount = EntryAllButLast(m_strAccount);
    const bool accepted = m_row.futures ? GetFutCheckSumByGetOTRFutCheckSum(typed) != 0
                                        : typed.GetLength() == 1 && typed[0] == ExpectedStockCode(m_strAccount);
    if (accepted) {
      Ask(m_row.loadRequest, m_strAccount, m_strPassword);
      return;
    }
    m_bCheckCodeFailed = true;
    SetQueryState(eOTRQueryCheckCodeWrong, text);
    if (m_row.wrongCodeEmptiesAccount) {
      m_strAccount.Empty();
      m_strPassword.Empty();
    }
    if (comm) {
      comm->SetCurAcc("");
      comm->SetCurPwd("");
    }
    UpdateCustAcntInfo(1);
  } else {
    Ask(m_row.loadRequest, m_strAccount, CString());
  }
}

void COTRAccountEntry::CheckDetail(int result) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (result == 0) {
    Notice(WM_KORVIX_LIST_NOTIFY, 0);
    m_nEnterStatus = 0;
    m_bAccActive = true;
    if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) m_MAcntInfo = dm->getMAcntInfo();
    if (m_row.futures) {
      m_strAccount = EntryTrimmed(m_MAcntInfo.FutureAccount);
      m_strPassword = EntryTrimmed(m_MAcntInfo.FuturePassword);
      if (comm) {
        comm->SetCurFutureAcc(CGlobalSetting::Instance().GetOTRFutuMerge() ? m_strAccount + m_strCheckCode
                                                                          : m_strAccount);
        comm->SetCurFuturePwd(m_strPassword);
      }
    } else {
      m_strAccount = EntryTrimmed(m_MAcntInfo.StockAccount);
      m_strPassword = EntryTrimmed(m_MAcntInfo.StockPassword);
      if (comm) {
        comm->SetCurAcc(m_strAccount);
        comm->SetCurPwd(m_strPassword);
      }
    }
    if (m_row.secondLoadRequest) Ask(m_row.secondLoadRequest, m_strAccount, m_strPassword);
    if (!IsAutoNotify(m_strAccount)) Ask(m_row.registerRequest, m_strAccount, m_strPassword);
    Ask(m_row.nameRequest, m_strAccount, m_strPassword);
  } else if (result == 1) {
    Notice(WM_KORVIX_LIST_NOTIFY, 1);
    m_nEnterStatus = 1;
    m_host.EntryClearRows();
    if (m_row.passwordAnswersAsStates) SetQueryState(eOTRQueryPasswordNeeded, m_strAccount);
    NotifyInfo(1);
    ResetQueryState();
    if (!m_row.passwordAnswersAsStates) m_host.EntryShowMessage("請輸入密碼 !!", 100);
  } else if (result == 2) {
    if (m_row.passwordAnswersAsStates) {
      SetQueryState(eOTRQueryPasswordWrong, m_strAccount);
      NotifyInfo(1);
      ResetQueryState();
    } else {
      m_host.EntryShowMessage("密碼錯誤!   請重新輸入!", 100);
    }
  }
}

void COTRAccountEntry::EnterPreAccount(int cycle) {
  m_bCheckCodeFailed = false;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  m_strAccount = m_row.futures ? comm->GetCurFutureAcc() : comm->GetCurAcc();
  m_strPassword = m_row.futures ? comm->GetCurFuturePwd() : comm->GetCurPwd();
  if (m_strAccount.IsEmpty()) return;
  SetQueryState(eOTRQueryRunning, m_strAccount);
  if (m_row.enterPreClearsRows) {
    KorvixOTR::RegisterOTRTrigger(m_host.EntryWindow(), KorvixOTRProtocol::OTRPanelNone);
    m_host.EntryClearRows();
  } else {
    NotifyInfo(1);
    ResetQueryState();
    KorvixOTR::RegisterOTRTrigger(m_host.EntryWindow(), KorvixOTRProtocol::OTRPanelNone);
  }
  if (m_row.mergedLookup && CGlobalSetting::Instance().GetOTRFutuMerge()) {
    AskMerged(m_strAccount, m_strPassword);
    return;
  }
  Ask(m_row.loadRequest, m_strAccount, m_strPassword);
  WriteLog(cycle ? " [刪改]F11循環帳號 : %s (%s)" : " [刪改]連動帳號 : %s (%s)", m_strAccount);
}

void COTRAccountEntry::SetCurAcc() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (comm && dm) comm->SetCurAcc(dm->getMAcntInfo().StockAccount);
  EnterPreAccount(0);
}

void COTRAccountEntry::SetAccUnActive() {
  LeaveNotices();
  m_bAccActive = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  if (m_row.futures) {
    m_MAcntInfo.FutureAccount.Empty();
    m_MAcntInfo.FuturePassword.Empty();
  } else {
    m_MAcntInfo.StockAccount.Empty();
    m_MAcntInfo.StockPassword.Empty();
  }
  Notice(WM_KORVIX_LIST_NOTIFY, 0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurAcc("");
    comm->SetCurPwd("");
    comm->SetCurFutureAcc("");
    comm->SetCurFuturePwd("");
  }
  m_host.EntryClearRows();
  m_host.EntryDropQuotes();
  KorvixOTR::UnRegisterOTRTrigger(m_host.EntryWindow());
}

int COTRAccountEntry::ReSetEnterStatus() {
  m_nEnterStatus = 0;
  if (m_row.resetShowsLabelState) {
    SetQueryState(eOTRQueryAccountLabel, CString());
    NotifyInfo(1);
    ResetQueryState();
  }
  Notice(WM_KORVIX_LIST_NOTIFY, 0);
  KorvixOTR::UnRegisterOTRTrigger(m_host.EntryWindow());
  return m_nEnterStatus;
}

void COTRAccountEntry::OnDestroy() {
  LeaveNotices();
  if (m_row.destroyLeavesAccount && !CGlobalSetting::Instance().GetOTRKeepAccount()) SetAccUnActive();
}

void COTRAccountEntry::UpdateCustAcntInfo(int flag) {
  if (flag == 0) {
    KorvixOTRProtocol::TAcntInfo record;
    if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->getData(m_row.nameRequest, &record);
    if (EntryTrimmed(record.Account) == EntryTrimmed(m_strAccount)) {
      if (EntryTrimmed(record.Password).IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(record.Account);
      m_strCustomerName = record.CustName;
    }
    NotifyInfo(0);
  } else {
    NotifyInfo(1);
  }
  ResetQueryState();
}

void COTRAccountEntry::GetFutuCustEx() {
  KorvixOTRProtocol::TFutureCustEx record;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->getData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &record);
  m_nMergedPending = 0;
  m_strBrokerID = EntryTrimmed(record.BrokerId);
  m_strIBID = EntryTrimmed(record.Text14);
  m_strCustomerName = record.Text24;
  const CString check(record.ChkCode, 1);
  if (!KorvixOTRUtiTools::CompareAcntCheckCode(record.Account, check, record.BrokerId, m_MAcntInfo.StockBrokerId)) {
    m_MAcntInfo.FutureAccount = m_strAccount;
    SetQueryState(eOTRQueryMergedFailed, CGlobalSetting::Instance().GetOTRFutuMerge() ? m_strAccount + m_strCheckCode
                                                                                      : m_strAccount);
    m_cMasterFutureCheck = record.ChkCode;
    m_strAccount.Empty();
    m_strCheckCode.Empty();
    m_strPassword.Empty();
    NotifyInfo(1);
    ResetQueryState();
    return;
  }
  if (m_strBrokerID.IsEmpty()) return;
  m_strAccount = EntryTrimmed(record.Account);
  m_strCheckCode = check;
  m_MAcntInfo.FutureBrokerId = m_strBrokerID;
  m_MAcntInfo.FutureAccount = m_strAccount;
  m_strQueryAcc = m_strAccount + m_strCheckCode;
  if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) dm->setMAcntInfoFID(m_strBrokerID);
  Ask(m_row.loadRequest, m_strAccount, m_strPassword);
}

CString COTRAccountEntry::GetAccountWithCheckCode() {
  CString caption = m_row.blankCaption ? "        " : "";
  const CString master = EntryTrimmed(m_MAcntInfo.StockAccount), own = EntryTrimmed(m_strAccount);
  if (m_eQueryAccState == eOTRQueryCheckCodeWrong && !m_strInputAccount.IsEmpty()) {
    caption.Format("%6s-%s", EntryAllButLast(m_strInputAccount).GetString(), EntryLast(m_strInputAccount).GetString());
  } else if (!master.IsEmpty()) {
    caption.Format("%6s-%c", master.GetString(), ExpectedStockCode(master));
  } else if (!own.IsEmpty()) {
    caption.Format("%6s-%c", own.GetString(), ExpectedStockCode(own));
  }
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->SetCheckCode(0);
  return caption;
}

CString COTRAccountEntry::GetFutureAccountWithCheckCode(const CString&) const {
  const CString firm = EntryTrimmed(m_MAcntInfo.FutureBrokerId);
  CString account = EntryTrimmed(m_MAcntInfo.FutureAccount);
  if (account.IsEmpty()) account = EntryTrimmed(m_strAccount);
  CString caption;
  if (!account.IsEmpty())
    caption.Format("%6s-%c", account.GetString(), KorvixOTRUtiTools::GetFutureAcntChkCode(account, firm));
  return caption;
}

CString COTRAccountEntry::MakeAccountWithCheckCode(const CString& account) const {
  CString form;
  if (m_bCheckCodeFailed) {
    const CString typed = EntryTrimmed(account);
    form.Format("%6s-%1s", EntryAllButLast(typed).GetString(), EntryLast(typed).GetString());
  } else if (account.IsEmpty()) {
    form = GetFutureAccountWithCheckCode(m_strAccount);
  } else if (CGlobalSetting::Instance().GetOTRFutuMerge()) {
    form = GetFutureAccountWithCheckCode(account);
  } else {
    form = account;
  }
  return m_strCustomerName + "帳號:" + form;
}
