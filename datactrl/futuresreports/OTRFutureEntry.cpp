#include "OTRFutureEntry.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "platform/Wnd.h"

using VeskConfig::CGlobalSetting;

namespace {
constexpr SOTRFutureEntryRow RowNamed(SOTRFutureEntryRow row, const char* name) {
  row.name = name;
  return row;
}
}  // namespace

// The account record of a query: Param1 the account, Param1b its check character, Param2 the password.
constexpr SOTRFutureEntryRow kOTRFutureOrderEntry = {
    .name = "CKorvixOTRFutureReport", .lengthMarket = 10, .inputModeMessage = WM_KORVIX_OTR_ORDER_INPUT_MODE,
    .renewUnregisters = true, .plainHandsAccount = true, .wrongCheckClearsClient = true, .successTakesRecord = true,
    .passwordTakesCheck = true, .takeoverRenews = true, .resetSendsCaption = true, .takeoverEmptiesCheck = 1};
constexpr SOTRFutureEntryRow kOTRFutureSpreadEntry = {
    .name = "CKorvixOTRFutureDReport", .lengthMarket = 12, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .wrongCheckClearsClient = true, .successTakesRecord = true, .takeoverEmptiesCheck = 2};
constexpr SOTRFutureEntryRow kOTRFuturePositionEntry = {
    .name = "CKorvixOTRFBReport", .lengthMarket = 10, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .renewUnregisters = true, .mergedTakesName = true, .mismatchKeepsTypedCheck = true, .takeoverTrimsMerged = true};
constexpr SOTRFutureEntryRow kOTRFutOptOrderEntry = {
    .name = "CKorvixOTRFutOptReport", .lengthMarket = 11, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .wrongCheckClearsClient = true, .passwordQueryBox = true, .infoAfterEntry = true, .successTakesRecord = true,
    .mismatchKeepsTypedCheck = true, .resetSendsCaption = true, .takeoverEmptiesCheck = 2};
// The futures-and-options positions take accounts as the futures positions do.
constexpr SOTRFutureEntryRow kOTRFutOptBalanceEntry = RowNamed(kOTRFuturePositionEntry, "CKorvixOTRFutOptBReport");
// The option reports and the broker edition. Options: the option rule of the length check, removed
// and added again on a typed account (the combination report only adds), the customer name from its
// record. The broker edition: futures length, its own enter-mode notice, quotes dropped and the
// window added, the check character tested with firm and branch, the plain account handed on.
// Option positions: the store query, the client's account left on a wrong check character, the
// entry's own account and password kept after an accepted answer.
constexpr SOTRFutureEntryRow kOTROptionOrderEntry = {
    .name = "CKorvixOTROptionReport", .lengthMarket = 11, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .renewUnregisters = true, .wrongCheckClearsClient = true, .successTakesRecord = true,
    .mismatchKeepsTypedCheck = true, .takeoverEmptiesCheck = 1, .mismatchKeepsCheck = true};
constexpr SOTRFutureEntryRow kOTROptionComboEntry = {
    .name = "CKorvixOTROptionDReport", .lengthMarket = 11, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .wrongCheckClearsClient = true, .passwordQueryBox = true, .successTakesRecord = true, .mergedTakesName = true,
    .mismatchKeepsTypedCheck = true, .takeoverEmptiesCheck = 2, .mismatchKeepsCheck = true};
constexpr SOTRFutureEntryRow kOTRFutureBrokerEntry = {
    .name = "CKorvixOTRFutureReport_QV", .lengthMarket = 10, .inputModeMessage = WM_KORVIX_OTR_QV_INPUT_MODE,
    .wrongCheckClearsClient = true, .successTakesRecord = true, .mergedTakesName = true,
    .mismatchKeepsTypedCheck = true, .takeoverEmptiesCheck = 1, .mismatchKeepsCheck = true, .checkByCompare = true,
    .clientGetsPlainAccount = true, .takeoverSkipsMerged = true, .brokerAccountText = true, .unactiveKeepsStatus = true,
    .nameFromCustomerOnly = true};
constexpr SOTRFutureEntryRow kOTROptionPositionEntry = {
    .name = "CKorvixOTROBReport", .lengthMarket = 11, .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE,
    .renewUnregisters = true, .mergedTakesName = true, .mismatchKeepsTypedCheck = true, .mismatchKeepsCheck = true,
    .takeoverKeepsCheckFlag = true, .passwordAccountUntrimmed = true};

namespace {

CString FEntryTrimmed(CString text) {
  text.Trim();
  return text;
}

CString FEntryAllButLast(const CString& text) { return text.IsEmpty() ? text : text.Left(text.GetLength() - 1); }
CString FEntryLast(const CString& text) { return text.IsEmpty() ? text : text.Right(1); }

KorvixOTRProtocol::TMAcntInfo FEntryMasterRecord() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm ? dm->getMAcntInfo() : KorvixOTRProtocol::TMAcntInfo();
}

bool FEntryMerge() { return CGlobalSetting::Instance().GetOTRFutuMerge() != 0; }

}  // namespace

void COTRFutureEntry::Notify(UINT message, WPARAM wParam) const {
  HWND window = m_host.EntryWindow();
  HWND parent = window ? ::GetParent(window) : nullptr;
  if (parent) ::SendMessage(parent, message, wParam, 0);
}

void COTRFutureEntry::NotifyInfo(WPARAM wParam) const { Notify(WM_KORVIX_OTR_ACCOUNT_INFO, wParam); }

bool COTRFutureEntry::IsAutoNotify(const CString& account) const { return IsAutoNotifyOf('F', account); }

void COTRFutureEntry::DropHeld() const {
  if (!m_strAccount.IsEmpty() && !IsAutoNotify(m_strAccount))
    Ask(KorvixOTRProtocol::OTRKindFutureWarnDelete, FEntryTrimmed(m_strAccount), FEntryTrimmed(m_strPassword));
}

void COTRFutureEntry::Register(bool renew) const {
  HWND window = m_host.EntryWindow();
  if (!window) return;
  if (renew) KorvixOTR::UnRegisterOTRTrigger(window);
  KorvixOTR::RegisterOTRTrigger(window, KorvixOTRProtocol::OTRPanelNone);
}

char COTRFutureEntry::ComputedCheck(const CString& account) const {
  if (CGlobalSetting::Instance().GetOTRFutCheckSum())
    return KorvixOTRUtiTools::GetStockAcntChkCode(account, FEntryTrimmed(m_MAcntInfo.StockBrokerId));
  return KorvixOTRUtiTools::GetFutureAcntChkCode(account, FEntryTrimmed(m_MAcntInfo.FutureBrokerId));
}

CString COTRFutureEntry::ClientFutureAccount() const {
  return FEntryMerge() && !m_row.clientGetsPlainAccount ? m_strAccount + m_strCheckSuffix : m_strAccount;
}

CString COTRFutureEntry::GetCurAcc() const { return FEntryMerge() ? m_strTyped : m_strAccount; }

void COTRFutureEntry::UserEnter(const CString& text) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  m_bAccActive = false;
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
  } else {
    if (RefusedAccountLength(m_row.lengthMarket, text)) {
      m_host.EntryShowMessage(m_strStatusMsg, 700);
      return;
    }
    m_host.EntryDropQuotes();
    Register(m_row.renewUnregisters);
    m_host.EntryClearData();
    DropHeld();
    m_MAcntInfo = FEntryMasterRecord();
    m_strAccount = text;
    m_strTyped = text;
    m_strPassword.Empty();
    if (comm) comm->SetCheckCode(0);
  }
  const CGlobalSetting& g = CGlobalSetting::Instance();
  if (m_nEnterStatus == 1) {
    if (m_row.passwordQueryBox)
      m_host.EntryShowMessage("查詢中", 1500);
    else
      m_strStatusMsg = "查詢中";
    m_host.EntryAskData();
  } else if (m_nEnterStatus != 0) {
    return;
  } else if (g.GetOTRFutuMerge()) {
    m_strStatusMsg = "查詢中";
    Ask(KorvixOTRProtocol::OTRKindFutureCustomerExt, m_strAccount, CString());
  } else if (!g.GetOTRIsEnableCheckSum()) {
    m_strStatusMsg = "查詢中";
    m_host.EntryAskData();
    if (m_row.plainHandsAccount && comm) comm->SetCurFutureAcc(FEntryTrimmed(m_strAccount));
  } else {
    const CString typed = FEntryLast(m_strAccount);
    m_strAccount = FEntryAllButLast(m_strAccount);
    const bool right = m_row.checkByCompare
                           ? KorvixOTRUtiTools::CompareAcntCheckCode(m_strAccount, typed, m_MAcntInfo.FutureBrokerId,
                                                                    m_MAcntInfo.StockBrokerId) != 0
                           : typed.GetLength() == 1 && typed[0] == ComputedCheck(m_strAccount);
    if (right) {
      m_strStatusMsg = "查詢中";
      m_host.EntryAskData();
    } else {
      if (comm) comm->SetCheckCode(1);
      m_strAccount.Empty();
      m_strPassword.Empty();
      if (m_row.wrongCheckClearsClient && comm) {
        comm->SetCurFutureAcc(CString());
        comm->SetCurFuturePwd(CString());
      }
      m_strStatusMsg = "檢查碼錯誤";
      // The caption shows the rejected text; no box.
      if (!m_row.infoAfterEntry) NotifyInfo(0);
    }
  }
  if (m_row.infoAfterEntry) NotifyInfo(0);
}

void COTRFutureEntry::EnterPreAccount() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  m_strAccount = comm->GetCurFutureAcc();
  m_strTyped = m_strAccount;
  m_strPassword = comm->GetCurFuturePwd();
  if (!m_row.takeoverKeepsCheckFlag) comm->SetCheckCode(0);
  if (m_strAccount.IsEmpty()) return;
  m_host.EntryDropQuotes();
  Register(m_row.takeoverRenews);
  if (m_row.takeoverRenews) m_host.EntryClearData();
  if (m_row.takeoverEmptiesCheck == 2 || (m_row.takeoverEmptiesCheck == 1 && !FEntryMerge())) m_strCheckSuffix.Empty();
  if (FEntryMerge() && !m_row.takeoverSkipsMerged) {
    Ask(KorvixOTRProtocol::OTRKindFutureCustomerExt,
        m_row.takeoverTrimsMerged ? FEntryTrimmed(m_strAccount) : m_strAccount, m_strPassword);
    return;
  }
  m_host.EntryAskData();
}

void COTRFutureEntry::SetAccUnActive() {
  DropHeld();
  m_bAccActive = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  Notify(m_row.inputModeMessage, 0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurFutureAcc(CString());
    comm->SetCurFuturePwd(CString());
    comm->SetCurAcc(CString());
    comm->SetCurPwd(CString());
  }
  m_MAcntInfo.Param1.Empty();
  m_MAcntInfo.Param2.Empty();
  if (!m_row.unactiveKeepsStatus) {
    m_MAcntInfo.Param1b.Empty();
    m_strStatusMsg.Empty();
  }
  m_host.EntryClearData();
  m_host.EntryDropQuotes();
  if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
}

int COTRFutureEntry::ReSetEnterStatus() {
  m_nEnterStatus = 0;
  if (m_row.resetSendsCaption) NotifyInfo(1);
  Notify(m_row.inputModeMessage, 0);
  m_host.EntryDropQuotes();
  if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
  return m_nEnterStatus;
}

void COTRFutureEntry::OnDestroy() {
  DropHeld();
  if (!CGlobalSetting::Instance().GetOTRKeepAccount()) SetAccUnActive();
  m_host.EntryDropQuotes();
  if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
}

void COTRFutureEntry::CheckDetail(int status) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  switch (status) {
    case 0:
      Notify(m_row.inputModeMessage, 0);
      AcceptAccount(FEntryMasterRecord());
      if (m_row.successTakesRecord) {
        m_strAccount = FEntryTrimmed(m_MAcntInfo.Param1);
        m_strPassword = FEntryTrimmed(m_MAcntInfo.Param2);
      }
      if (comm) {
        comm->SetCurFutureAcc(ClientFutureAccount());
        comm->SetCurFuturePwd(m_strPassword);
      }
      if (!IsAutoNotify(m_strAccount)) Ask(KorvixOTRProtocol::OTRKindFutureWarnRegister, m_strAccount, m_strPassword);
      if (m_host.EntryAskName()) Ask(KorvixOTRProtocol::OTRKindFutureAccount, m_strAccount, m_strPassword);
      m_host.EntryAccepted();
      m_strStatusMsg = m_host.EntrySourceSize() > 0 ? "" : "查無資料";
      break;
    case 1:
      Notify(m_row.inputModeMessage, 1);
      m_nEnterStatus = 1;
      m_host.EntryClearData();
      m_MAcntInfo = FEntryMasterRecord();
      m_strAccount = m_row.passwordAccountUntrimmed ? m_MAcntInfo.Param1 : FEntryTrimmed(m_MAcntInfo.Param1);
      if (m_row.passwordTakesCheck) m_strCheckSuffix = FEntryTrimmed(m_MAcntInfo.Param1b);
      if (comm) comm->SetCurFutureAcc(ClientFutureAccount());
      NotifyInfo(1);
      m_host.EntryPasswordWanted();
      m_strStatusMsg = "請輸入密碼";
      break;
    case 2:
      ForgetAccount();
      if (comm) {
        comm->SetCurFutureAcc(CString());
        comm->SetCurFuturePwd(CString());
      }
      Notify(m_row.inputModeMessage, 0);
      m_host.EntryShowMessage("密碼錯誤! 請重新輸入!", 500);
      break;
    default:
      break;
  }
  NotifyInfo(status == 2 ? 1 : 0);
}

void COTRFutureEntry::UpdateCustAcntInfo(int flag) {
  if (flag) {
    NotifyInfo(1);
    return;
  }
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (FEntryMerge() && !m_row.nameFromCustomerOnly) {
    KorvixOTRProtocol::TFutureCustEx record;
    if (comm) comm->getData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &record);
    m_strCustomerName = record.Text24;
  } else {
    KorvixOTRProtocol::TAcntInfo info;
    if (comm) comm->getData(KorvixOTRProtocol::OTRKindFutureAccount, &info);
    if (FEntryTrimmed(info.Account) == FEntryTrimmed(m_strAccount) && !FEntryTrimmed(m_strAccount).IsEmpty()) {
      m_strCustomerName = info.CustName;
      if (FEntryTrimmed(info.Password).IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(FEntryTrimmed(info.Account));
    }
  }
  NotifyInfo(0);
}

void COTRFutureEntry::OnMergedNotice(int status) {
  m_strStatusMsg.Empty();
  if (status != 0) {
    m_strStatusMsg = "期貨合併帳號查詢失敗";
    NotifyInfo(0);
    return;
  }
  GetFutuCustEx();
}

void COTRFutureEntry::GetFutuCustEx() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  KorvixOTRProtocol::TFutureCustEx record;
  if (comm) comm->getData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &record);
  m_strFutureFirmId = FEntryTrimmed(record.BrokerId);
  m_strMergedText = record.Text14;
  if (m_row.mergedTakesName) m_strCustomerName = record.Text24;
  CString check;
  check.Format("%c", record.ChkCode);
  m_strCheckSuffix = FEntryTrimmed(check);
  if (KorvixOTRUtiTools::CompareAcntCheckCode(record.Account, m_strCheckSuffix, record.BrokerId, m_MAcntInfo.StockBrokerId)) {
    m_strAccount = FEntryTrimmed(record.Account);
    if (m_strFutureFirmId.IsEmpty()) {
      m_strStatusMsg = "查無此帳號";
    } else {
      m_MAcntInfo.FutureBrokerId = m_strFutureFirmId;
      m_MAcntInfo.Param1 = m_strAccount;
      m_MAcntInfo.Param1b = m_strCheckSuffix;
      if (dm) {
        dm->setMAcntInfoFID(m_strFutureFirmId);
        dm->SetMAcntInfoACC(m_strAccount, m_strCheckSuffix);
      }
      m_host.EntryAskMerged();
    }
  } else {
    const CString typed = FEntryTrimmed(m_strTyped);
    m_MAcntInfo.Param1 = FEntryAllButLast(typed);
    m_MAcntInfo.Param1b = m_row.mismatchKeepsTypedCheck ? FEntryLast(typed) : m_strCheckSuffix;
    if (dm) dm->SetMAcntInfoACC(m_MAcntInfo.Param1, m_MAcntInfo.Param1b);
    m_strAccount.Empty();
    m_strPassword.Empty();
    if (!m_row.mergedTakesName && !m_row.mismatchKeepsCheck) m_strCheckSuffix.Empty();
    if (comm) comm->SetCheckCode(1);
    m_strStatusMsg = "查詢合併帳號失敗";
  }
  NotifyInfo(0);
}

CString COTRFutureEntry::GetAccountWithCheckCode() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const CGlobalSetting& g = CGlobalSetting::Instance();
  const bool flag = comm && comm->GetCheckCode();
  const CString info = FEntryTrimmed(m_MAcntInfo.Param1), request = FEntryTrimmed(m_strAccount);
  const CString typed = FEntryTrimmed(m_strTyped);
  CString out;
  if (m_row.brokerAccountText && g.GetOTRIsHideFutureCheckSum() == 1) {
    out.Format("%s", m_MAcntInfo.Param1.GetString());
  } else if (m_row.brokerAccountText && g.GetOTRFutuMerge()) {
    const CString check = FEntryTrimmed(m_MAcntInfo.Param1b);
    if (!typed.IsEmpty() && !check.IsEmpty()) out.Format("%6s-%s", m_MAcntInfo.Param1.GetString(), check.GetString());
  } else if (g.GetOTRIsHideFutureCheckSum() == 1) {
    if (flag)
      out.Format("%6s", (g.GetOTRIsEnableCheckSum() ? FEntryAllButLast(typed) : typed).GetString());
    else if (!info.IsEmpty())
      out.Format("%6s", info.GetString());
    else if (!request.IsEmpty())
      out.Format("%6s", request.GetString());
  } else if (g.GetOTRFutuMerge()) {
    if (info.IsEmpty() || flag)
      out.Format("%6s-%s", FEntryAllButLast(typed).GetString(), FEntryLast(typed).GetString());
    else
      out.Format("%6s-%s", info.GetString(), FEntryTrimmed(m_MAcntInfo.Param1b).GetString());
  } else if (!flag) {
    const CString account = !info.IsEmpty() ? info : request;
    if (!account.IsEmpty()) out.Format("%6s-%c", account.GetString(), ComputedCheck(account));
  } else if (!typed.IsEmpty()) {
    out.Format("%6s-%s", FEntryAllButLast(typed).GetString(), FEntryLast(typed).GetString());
  }
  if (comm && !m_row.brokerAccountText) comm->SetCheckCode(0);
  return out;
}
