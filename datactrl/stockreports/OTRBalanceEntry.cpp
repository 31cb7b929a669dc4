#include "OTRBalanceEntry.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRReportLookups.h"
#include "platform/Wnd.h"

using VeskConfig::CGlobalSetting;
using enum KorvixOTRProtocol::OTRDataKind;

const SOTRBalanceEntryRow kOTRDebitBalanceEntry = {
    .name = "CKorvixOTRDebitBalanceQry", .dropKind = OTRKindStockWarnDelete, .extraDropKind = 0,
    .registerKind = OTRKindStockWarnRegister, .nameKind = OTRKindStockAccount,
    .inputModeMessage = WM_KORVIX_OTR_BALANCE_INPUT_MODE, .infoMessage = WM_KORVIX_OTR_BALANCE_INFO,
    .subBrokerage = false, .registerOnEnter = false, .dropWithoutAccount = false, .resetCheckOnEnter = false,
    .acceptNextCheck = false, .wrongCheck = eOTRWrongCheckEmptyWithBox, .wrongCheckText = "檢查碼錯誤,請重新輸入!",
    .wrongCheckMs = 800, .queryStatusChecked = nullptr, .queryStatusPlain = nullptr, .infoAfterEnter = false,
    .passwordBoxText = "請輸入密碼 !!", .passwordBoxMs = 800, .wrongPassword = eOTRWrongPasswordLeave,
    .noDataStatus = nullptr, .answerTakesMasterAccount = false, .infoAfterAnswer = false, .leaveDropsWindow = false,
    .resetDropsWindow = false, .takeoverRegistersWindow = false, .takeoverResetsCheck = false,
    .captionResetsCheck = false};
const SOTRBalanceEntryRow kOTRDeposeQVEntry = {
    .name = "CKorvixDeposeLeftListctrlQV", .dropKind = OTRKindStockWarnDelete, .extraDropKind = 0,
    .registerKind = OTRKindStockWarnRegister, .nameKind = OTRKindStockAccount,
    .inputModeMessage = WM_KORVIX_OTR_BALANCE_INPUT_MODE, .infoMessage = WM_KORVIX_OTR_BALANCE_INFO,
    .subBrokerage = false, .registerOnEnter = false, .dropWithoutAccount = true, .resetCheckOnEnter = true,
    .acceptNextCheck = false, .wrongCheck = eOTRWrongCheckKeepAndFlag, .wrongCheckText = "檢查碼錯誤,請重新輸入",
    .wrongCheckMs = 0, .queryStatusChecked = "資料查詢中，請稍候", .queryStatusPlain = "資料查詢中，請稍候!!",
    .infoAfterEnter = true, .passwordBoxText = nullptr, .passwordBoxMs = 0, .wrongPassword = eOTRWrongPasswordStatus,
    .noDataStatus = "查本帳號無任何資料", .answerTakesMasterAccount = false, .infoAfterAnswer = true,
    .leaveDropsWindow = false, .resetDropsWindow = false, .takeoverRegistersWindow = false,
    .takeoverResetsCheck = true, .captionResetsCheck = false};
// Registered with kind 43 so that the real-time holdings follow the pushed orders (kind 42); left
// with kind 4 and, for that registration, kind 44.
const SOTRBalanceEntryRow kOTRBBReportEntry = {
    .name = "CKorvixOTRBBReport", .dropKind = OTRKindStockWarnDelete, .extraDropKind = OTRKindSubBrokerWarnDelete,
    .registerKind = OTRKindSubBrokerWarnRegister, .nameKind = OTRKindStockAccount,
    .inputModeMessage = WM_KORVIX_OTR_ENTRY_INPUT_MODE, .infoMessage = WM_KORVIX_OTR_ACCOUNT_INFO,
    .subBrokerage = true, .registerOnEnter = true, .dropWithoutAccount = false, .resetCheckOnEnter = true,
    .acceptNextCheck = true, .wrongCheck = eOTRWrongCheckEmptyAndTell, .wrongCheckText = "檢查碼錯誤",
    .wrongCheckMs = 0, .queryStatusChecked = "查詢中", .queryStatusPlain = "查詢中", .infoAfterEnter = false,
    .passwordBoxText = nullptr, .passwordBoxMs = 0, .wrongPassword = eOTRWrongPasswordLeave,
    .noDataStatus = "查無資料", .answerTakesMasterAccount = false, .infoAfterAnswer = true, .leaveDropsWindow = true,
    .resetDropsWindow = true, .takeoverRegistersWindow = true, .takeoverResetsCheck = true,
    .captionResetsCheck = true};
const SOTRBalanceEntryRow kOTRBOReportEntry = {
    .name = "CKorvixOTRBOReport", .dropKind = OTRKindSubBrokerWarnDelete, .extraDropKind = 0,
    .registerKind = OTRKindSubBrokerWarnRegister, .nameKind = OTRKindStockAccount,
    .inputModeMessage = WM_KORVIX_OTR_ORDER_INPUT_MODE, .infoMessage = WM_KORVIX_OTR_ACCOUNT_INFO,
    .subBrokerage = true, .registerOnEnter = true, .dropWithoutAccount = false, .resetCheckOnEnter = true,
    .acceptNextCheck = true, .wrongCheck = eOTRWrongCheckEmptyAndTell, .wrongCheckText = "檢查碼錯誤",
    .wrongCheckMs = 0, .queryStatusChecked = "查詢中", .queryStatusPlain = "查詢中", .infoAfterEnter = false,
    .passwordBoxText = nullptr, .passwordBoxMs = 0, .wrongPassword = eOTRWrongPasswordLeave,
    .noDataStatus = "無資料", .answerTakesMasterAccount = true, .infoAfterAnswer = true, .leaveDropsWindow = true,
    .resetDropsWindow = true, .takeoverRegistersWindow = true, .takeoverResetsCheck = true,
    .captionResetsCheck = true};

void COTRBalanceEntry::Notify(UINT message, WPARAM wParam) const {
  OTRNotifyParent(m_host.EntryWindow(), message, wParam);
}

void COTRBalanceEntry::Ask(int kind) const { COTREntryState::Ask(kind, m_strAccount, m_strPassword); }

bool COTRBalanceEntry::IsAutoNotify(const CString& account) const { return IsAutoNotifyOf('S', account); }

void COTRBalanceEntry::DropHeld(bool evenWithoutAccount) const {
  if ((m_strAccount.IsEmpty() && !evenWithoutAccount) || IsAutoNotify(m_strAccount)) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  comm->askData(m_row.dropKind, OTRTrimmed(m_strAccount), OTRTrimmed(m_strPassword),
                KorvixOTRProtocol::OTRPanelNone);
  if (m_row.extraDropKind)
    comm->askData(m_row.extraDropKind, OTRTrimmed(m_strAccount), OTRTrimmed(m_strPassword),
                  KorvixOTRProtocol::OTRPanelNone);
}

void COTRBalanceEntry::HandCurrent(const CString& account, const CString& typed, const CString& password) const {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  if (m_row.subBrokerage) {
    comm->SetCurBOAcc(account);
    comm->SetCurBOSubAcc(typed);
    comm->SetCurBOPwd(password);
  } else {
    comm->SetCurAcc(account);
    comm->SetCurPwd(password);
  }
}

char COTRBalanceEntry::ComputedCheck(const CString& account) const {
  return KorvixOTRUtiTools::GetStockAcntChkCode(account, OTRTrimmed(m_MAcntInfo.StockBrokerId));
}

bool COTRBalanceEntry::CheckPasses(char typed, char computed) const {
  if (typed == computed) return true;
  return m_row.acceptNextCheck && computed < '9' && typed == computed + 1;
}

void COTRBalanceEntry::UserEnter(const CString& text) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  m_bAccActive = false;
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
  } else {
    if (RefusedAccountLength(5, text)) {
      m_host.EntryShowMessage(m_strStatusMsg, 700);
      return;
    }
    if (m_row.registerOnEnter) {
      m_host.EntryDropQuotes();
      RegisterWindow();
    }
    m_host.EntryClearData();
    DropHeld(m_row.dropWithoutAccount);
    m_host.EntryDropQuotes();
    m_host.EntryNewAccount();
    m_MAcntInfo = OTRMasterRecord();
    m_strAccount = text;
    m_strTyped = m_row.subBrokerage ? text : OTRTrimmed(text);
    m_strPassword.Empty();
    if (comm && m_row.resetCheckOnEnter) comm->SetCheckCode(0);
  }
  if (m_nEnterStatus == 0 && CGlobalSetting::Instance().GetOTRIsEnableCheckSum()) {
    const CString typedCheck = m_strAccount.Right(1);
    m_strAccount = m_strAccount.Left(m_strAccount.GetLength() - 1);
    if (typedCheck.GetLength() == 1 && CheckPasses(typedCheck[0], ComputedCheck(m_strAccount))) {
      if (m_row.queryStatusChecked) m_strStatusMsg = m_row.queryStatusChecked;
      m_host.EntryAskRows();
    } else {
      switch (m_row.wrongCheck) {
        case eOTRWrongCheckEmptyWithBox:
          m_strAccount.Empty();
          m_strPassword.Empty();
          m_host.EntryShowMessage(m_row.wrongCheckText, m_row.wrongCheckMs);
          break;
        case eOTRWrongCheckKeepAndFlag:
          if (comm) comm->SetCheckCode(1);
          m_strStatusMsg = m_row.wrongCheckText;
          break;
        case eOTRWrongCheckEmptyAndTell:
          if (comm) comm->SetCheckCode(1);
          m_strAccount.Empty();
          m_strPassword.Empty();
          m_strTyped.Empty();
          HandCurrent(CString(), CString(), CString());
          m_strStatusMsg = m_row.wrongCheckText;
          NotifyInfo(0);
          break;
      }
    }
  } else {
    if (m_row.queryStatusPlain) m_strStatusMsg = m_row.queryStatusPlain;
    m_host.EntryAskRows();
  }
  if (m_row.infoAfterEnter) NotifyInfo(0);
}

void COTRBalanceEntry::EnterPreAccount() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  if (m_row.subBrokerage) {
    m_strAccount = comm->GetCurBOAcc();
    m_strPassword = comm->GetCurBOPwd();
    m_strTyped = comm->GetCurBOSubAcc();
  } else {
    m_strAccount = comm->GetCurAcc();
    m_strPassword = comm->GetCurPwd();
  }
  if (m_row.takeoverResetsCheck) comm->SetCheckCode(0);
  if (m_strAccount.IsEmpty()) return;
  if (m_row.takeoverRegistersWindow) {
    m_host.EntryDropQuotes();
    RegisterWindow();
  }
  m_host.EntryAskRows();
}

void COTRBalanceEntry::SetAccUnActive() {
  DropHeld(false);
  m_bAccActive = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  if (m_row.subBrokerage) m_strTyped.Empty();
  m_host.EntryNewAccount();
  Notify(m_row.inputModeMessage, 0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurAcc(CString());
    comm->SetCurPwd(CString());
    if (m_row.subBrokerage) {
      comm->SetCurSubAcc(CString());
      comm->SetCurBOAcc(CString());
      comm->SetCurBOPwd(CString());
      comm->SetCurBOSubAcc(CString());
    }
    comm->SetCurFutureAcc(CString());
    comm->SetCurFuturePwd(CString());
  }
  if (m_row.subBrokerage) {
    m_MAcntInfo.StockAccount.Empty();
    m_MAcntInfo.StockPassword.Empty();
  }
  m_host.EntryClearData();
  if (m_row.leaveDropsWindow) {
    m_host.EntryDropQuotes();
    if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
  }
}

int COTRBalanceEntry::ReSetEnterStatus() {
  m_nEnterStatus = 0;
  Notify(m_row.inputModeMessage, 0);
  if (m_row.resetDropsWindow) {
    m_host.EntryDropQuotes();
    if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
  }
  return m_nEnterStatus;
}

void COTRBalanceEntry::RegisterWindow() {
  if (HWND window = m_host.EntryWindow()) KorvixOTR::RegisterOTRTrigger(window, KorvixOTRProtocol::OTRPanelNone);
}

void COTRBalanceEntry::OnDestroy() {
  DropHeld(false);
  if (!CGlobalSetting::Instance().GetOTRKeepAccount()) SetAccUnActive();
  m_host.EntryDropQuotes();
  if (HWND window = m_host.EntryWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
}

void COTRBalanceEntry::SetCurAcc() {
  m_MAcntInfo = OTRMasterRecord();
  m_strAccount = m_MAcntInfo.StockAccount;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->SetCurAcc(m_strAccount);
}

void COTRBalanceEntry::CheckDetail(int status) {
  switch (status) {
    case 0:
      Notify(m_row.inputModeMessage, 0);
      AcceptAccount(OTRMasterRecord());
      if (m_row.answerTakesMasterAccount) {
        m_strAccount = OTRTrimmed(m_MAcntInfo.StockAccount);
        m_strPassword = OTRTrimmed(m_MAcntInfo.StockPassword);
      }
      HandCurrent(m_strAccount, m_strTyped, m_strPassword);
      if (!IsAutoNotify(m_strAccount)) Ask(m_row.registerKind);
      Ask(m_row.nameKind);
      if (m_row.noDataStatus) m_strStatusMsg = m_host.EntryRowCount() > 0 ? "" : m_row.noDataStatus;
      break;
    case 1:
      Notify(m_row.inputModeMessage, 1);
      m_nEnterStatus = 1;
      m_host.EntryClearData();
      if (m_row.passwordBoxText) {
        m_host.EntryShowMessage(m_row.passwordBoxText, m_row.passwordBoxMs);
        break;
      }
      if (m_row.subBrokerage) {
        m_MAcntInfo = OTRMasterRecord();
        m_strAccount = OTRTrimmed(m_MAcntInfo.StockAccount);
        if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
          comm->SetCurBOAcc(m_strAccount);
          comm->SetCurBOSubAcc(m_strTyped);
        }
        NotifyInfo(1);
      }
      m_strStatusMsg = "請輸入密碼";
      break;
    case 2:
      if (m_row.wrongPassword == eOTRWrongPasswordStatus) {
        m_strStatusMsg = "密碼錯誤!";
        break;
      }
      ForgetAccount();
      HandCurrent(CString(), CString(), CString());
      Notify(m_row.inputModeMessage, 0);
      m_host.EntryLeft();
      m_host.EntryShowMessage("密碼錯誤! 請重新輸入!", 500);
      break;
    default:
      break;
  }
  if (m_row.infoAfterAnswer) NotifyInfo(status == 2 && m_row.wrongPassword == eOTRWrongPasswordLeave ? 1 : 0);
}

void COTRBalanceEntry::UpdateCustAcntInfo(int flag) {
  if (flag) {
    NotifyInfo(static_cast<WPARAM>(flag));
    return;
  }
  KorvixOTRProtocol::TAcntInfo info;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->getData(m_row.nameKind, &info);
  const CString account = OTRTrimmed(m_strAccount);
  if (!account.IsEmpty() && OTRTrimmed(info.Account) == account) {
    if (OTRTrimmed(info.Password).IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(account);
    m_strCustomerName = info.CustName;
  }
  NotifyInfo(0);
}

CString COTRBalanceEntry::GetAccountWithCheckCode() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const bool flag = comm && comm->GetCheckCode();
  const CString master = OTRTrimmed(m_MAcntInfo.StockAccount), current = OTRTrimmed(m_strAccount);
  auto typedForm = [this] {
    CString out;
    if (!m_strTyped.IsEmpty())
      out.Format("%6s-%s", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString(), m_strTyped.Right(1).GetString());
    return out;
  };
  auto computedForm = [&] {
    CString out;
    if (!master.IsEmpty()) out.Format("%6s-%1c", master.GetString(), ComputedCheck(master));
    else if (!current.IsEmpty()) out.Format("%6s-%1c", current.GetString(), ComputedCheck(current));
    return out;
  };
  CString out;
  if (flag) out = typedForm();
  else if (m_row.subBrokerage && CGlobalSetting::Instance().GetOTRIsEnableCheckSum()) out = typedForm();
  else out = computedForm();
  if (comm && m_row.captionResetsCheck) comm->SetCheckCode(0);
  return m_row.subBrokerage ? out : OTRTrimmed(out);
}
