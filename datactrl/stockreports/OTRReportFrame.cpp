#include "OTRReportFrame.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRReportLookups.h"
#include "platform/Wnd.h"

using VeskConfig::CGlobalSetting;
using enum KorvixOTRProtocol::OTRDataKind;

const SOTRReportFrameRow kOTRStockReportFrame = {
    "CKorvixOTRReport", OTRKindStockOrders, OTRKindStockWarnRegister, OTRKindStockWarnDelete,
    OTRKindStockAccount, 'S', 5, WM_KORVIX_OTR_INPUT_MODE, WM_KORVIX_OTR_TOTAL_INFO, true};
// The order list asks without boxes: its caption shows the state.
const SOTRReportFrameRow kOTRStockOrderListFrame = {
    "CKorvixOTRReportOrder", OTRKindStockOrders, OTRKindStockWarnRegister, OTRKindStockWarnDelete,
    OTRKindStockAccount, 'S', 5, WM_KORVIX_OTR_INPUT_MODE, WM_KORVIX_OTR_TOTAL_INFO, false, false, 1};

// The broker edition sets its status without boxes and keeps the client's stored orders.
const SOTRReportFrameRow kOTRBrokerReportFrame = {
    .name = "CKorvixOTRReport_QV", .loadKind = OTRKindStockOrders,
    .registerKind = OTRKindStockWarnRegister, .dropKind = OTRKindStockWarnDelete, .nameKind = OTRKindStockAccount,
    .autoNotifyKind = 'S', .lengthMarket = 5, .inputModeMessage = WM_KORVIX_OTR_INPUT_MODE,
    .totalMessage = WM_KORVIX_OTR_TOTAL_INFO, .messageSwitch = false, .checkBox = false, .noDataInfo = 0,
    .lengthBox = false, .unregisterFirst = false, .takeoverCaption = false, .resetKeepsAccount = true,
    .resetCheckCode = false, .wrongPasswordBox = true, .queryStatus = "查詢中..", .noDataStatus = "查本帳號無任何資料"};
const SOTRReportFrameRow kOTRSubAccountReportFrame = {
    .name = "CKorvixOTRReportEx", .loadKind = OTRKindSubAccountStockOrders,
    .registerKind = OTRKindStockWarnRegister, .dropKind = OTRKindStockWarnDelete, .nameKind = OTRKindStockAccount,
    .autoNotifyKind = 'S', .lengthMarket = 5, .inputModeMessage = WM_KORVIX_OTR_SUBACC_INPUT_MODE,
    .totalMessage = WM_KORVIX_OTR_SUBACC_TOTAL_INFO, .messageSwitch = false, .checkBox = false, .noDataInfo = 0,
    .lengthBox = true, .unregisterFirst = true, .takeoverCaption = false, .resetKeepsAccount = false,
    .resetCheckCode = false, .wrongPasswordBox = false, .queryStatus = "資料查詢中，請稍候!!",
    .noDataStatus = "查本帳號無任何資料", .subAccountMain = "885555", .subAccountLength = 10};

void COTRReportFrame::Notify(UINT message, WPARAM wParam) const {
  OTRNotifyParent(m_host.FrameWindow(), message, wParam);
}

void COTRReportFrame::NotifyInfo(WPARAM wParam) const { Notify(WM_KORVIX_OTR_ACCOUNT_INFO, wParam); }

bool COTRReportFrame::IsAutoNotify(const CString& account) const {
  return IsAutoNotifyOf(m_row.autoNotifyKind, account);
}

void COTRReportFrame::DropHeld() const {
  if (!m_strAccount.IsEmpty() && !IsAutoNotify(m_strAccount))
    Ask(m_row.dropKind, OTRTrimmed(m_strAccount), OTRTrimmed(m_strPassword));
}

void COTRReportFrame::RenewRegistration() const {
  HWND window = m_host.FrameWindow();
  if (!window) return;
  if (m_row.unregisterFirst) KorvixOTR::UnRegisterOTRTrigger(window);
  KorvixOTR::RegisterOTRTrigger(window, KorvixOTRProtocol::OTRPanelNone);
}

char COTRReportFrame::ComputedCheck(const CString& account) const {
  return KorvixOTRUtiTools::GetStockAcntChkCode(account, OTRTrimmed(m_MAcntInfo.StockBrokerId));
}

void COTRReportFrame::UserEnter(const CString& text) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  m_bAccActive = false;
  // The boxes show for what the user asks, until the host answers it.
  m_bMessageSwitch = true;
  if (SubAccountMode()) {
    SubAccountEnter(text);
    return;
  }
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
  } else {
    if (RefusedAccountLength(m_row.lengthMarket, text)) {
      if (m_row.lengthBox) m_host.FrameShowMessage(m_strStatusMsg, 700);
      m_bMessageSwitch = false;
      return;
    }
    m_host.FrameDropQuotes();
    RenewRegistration();
    m_host.FrameClearData();
    DropHeld();
    m_MAcntInfo = OTRMasterRecord();
    m_strAccount = text;
    m_strTyped = OTRTrimmed(text);
    m_strPassword.Empty();
    if (comm) comm->SetCheckCode(0);
    m_host.FrameShowQueryBox();
  }
  if (m_nEnterStatus == 1) {
    m_strStatusMsg = m_row.queryStatus;
    m_host.FrameChangeQueryBox(CString());
    Ask(m_row.loadKind, m_strAccount, m_strPassword);
    return;
  }
  if (CGlobalSetting::Instance().GetOTRIsEnableCheckSum()) {
    const CString typedCheck = m_strAccount.Right(1);
    m_strAccount = m_strAccount.Left(m_strAccount.GetLength() - 1);
    if (typedCheck.GetLength() == 1 && typedCheck[0] == ComputedCheck(m_strAccount)) {
      m_strStatusMsg = m_row.queryStatus;
      Ask(m_row.loadKind, m_strAccount, m_strPassword);
    } else {
      if (comm) {
        comm->SetCheckCode(1);
        comm->SetCurAcc(CString());
        comm->SetCurPwd(CString());
      }
      m_strAccount.Empty();
      m_strPassword.Empty();
      m_strStatusMsg = "檢查碼錯誤";
      if (m_row.checkBox) m_host.FrameShowMessage("檢查碼錯誤! 請重新輸入!", 500);
      m_bMessageSwitch = false;
    }
    return;
  }
  m_strStatusMsg = m_row.queryStatus;
  Ask(m_row.loadKind, m_strAccount, m_strPassword);
}

CString COTRReportFrame::SubAccountKey() const {
  CString key;
  if (!OTRTrimmed(m_strAccount).IsEmpty() && !OTRTrimmed(m_strSubAccount).IsEmpty())
    key.Format("%6s%-10s", OTRTrimmed(m_strAccount).GetString(), OTRTrimmed(m_strSubAccount).GetString());
  return key;
}

void COTRReportFrame::DropKey(const CString& key) const {
  if (!key.IsEmpty() && !IsAutoNotify(key)) Ask(m_row.dropKind, key, OTRTrimmed(m_strPassword));
}

void COTRReportFrame::SubAccountEnter(const CString& text) {
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
  } else {
    if (text.GetLength() > m_row.subAccountLength) {
      CString refusal;
      refusal.Format("帳號不可大於 %d 碼,請重新輸入!", m_row.subAccountLength);
      m_host.FrameShowMessage(refusal, 500);
      return;
    }
    m_host.FrameDropQuotes();
    RenewRegistration();
    m_host.FrameClearData();
    // The registration of the sub-account being left goes, not one under the new key.
    DropKey(SubAccountKey());
    m_strAccount = m_row.subAccountMain;
    m_strSubAccount.Format("%-10s", text.GetString());
    m_strPassword.Empty();
    m_MAcntInfo = OTRMasterRecord();
  }
  m_strStatusMsg = m_row.queryStatus;
  CString key;
  key.Format("%s%s", m_strAccount.GetString(), m_strSubAccount.GetString());
  m_bAwaiting = true;
  Ask(m_row.loadKind, key, m_strPassword);
}

void COTRReportFrame::EnterPreAccount() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  // A takeover is not the user's query: no boxes.
  m_bMessageSwitch = false;
  m_strAccount = comm->GetCurAcc();
  m_strPassword = comm->GetCurPwd();
  comm->SetCheckCode(0);
  if (SubAccountMode()) {
    m_strSubAccount = comm->GetCurSubAcc();
    if (m_strAccount.IsEmpty() || m_strSubAccount.IsEmpty()) return;
    m_host.FrameDropQuotes();
    RenewRegistration();
    m_bAwaiting = true;
    Ask(m_row.loadKind, SubAccountKey(), m_strPassword);
    return;
  }
  if (m_strAccount.IsEmpty()) return;
  if (!m_row.takeoverCaption) {
    m_host.FrameDropQuotes();
    RenewRegistration();
    Ask(m_row.loadKind, m_strAccount, m_strPassword);
    return;
  }
  NotifyInfo(0);
  m_host.FrameDropQuotes();
  RenewRegistration();
  m_host.FrameShowQueryBox();
  m_host.FrameClearData();
  Ask(m_row.loadKind, m_strAccount, m_strPassword);
}

void COTRReportFrame::SetAccUnActive() {
  if (SubAccountMode())
    DropKey(SubAccountKey());
  else
    DropHeld();
  m_bAccActive = false;
  m_bAwaiting = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  m_strSubAccount.Empty();
  m_MAcntInfo.StockAccount.Empty();
  m_MAcntInfo.StockPassword.Empty();
  m_strStatusMsg.Empty();
  Notify(m_row.inputModeMessage, 0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurAcc(CString());
    comm->SetCurPwd(CString());
    if (SubAccountMode()) comm->SetCurSubAcc(CString());
    comm->SetCurFutureAcc(CString());
    comm->SetCurFuturePwd(CString());
  }
  m_host.FrameClearData();
  m_host.FrameDropQuotes();
  if (HWND window = m_host.FrameWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
}

int COTRReportFrame::ReSetEnterStatus() {
  if (SubAccountMode()) {
    // Emptied first, so that leaving drops nothing at the host.
    m_strAccount.Empty();
    m_strSubAccount.Empty();
    SetAccUnActive();
  }
  if (!m_row.resetKeepsAccount) {
    m_strAccount.Empty();
    NotifyInfo(1);
  }
  m_nEnterStatus = 0;
  Notify(m_row.inputModeMessage, 0);
  m_host.FrameDropQuotes();
  if (HWND window = m_host.FrameWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
  return m_nEnterStatus;
}

void COTRReportFrame::SetCurAcc() {
  m_MAcntInfo = OTRMasterRecord();
  m_strAccount = m_MAcntInfo.StockAccount;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->SetCurAcc(m_strAccount);
}

void COTRReportFrame::ClearMacinfo() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    m_strAccount = comm->GetCurAcc();
    m_strPassword = comm->GetCurPwd();
  }
}

void COTRReportFrame::OnDestroy() {
  if (SubAccountMode()) {
    // The key is dropped once; no keep-account switch here.
    DropKey(SubAccountKey());
    m_strSubAccount.Empty();
    SetAccUnActive();
    return;
  }
  m_host.FrameDropQuotes();
  DropHeld();
  if (!CGlobalSetting::Instance().GetOTRKeepAccount()) SetAccUnActive();
}

void COTRReportFrame::OnLoadNotice(int status, const CString& text) {
  if (status == 1) {
    m_host.FrameChangeQueryBox("請輸入密碼...");
  } else {
    if (status == 2) m_host.FrameShowMessage("密碼錯誤! 請重新輸入!", 500);
    m_bMessageSwitch = false;
  }
  Notify(m_row.totalMessage, 0);
  CheckDetail(status, OTRTrimmed(text));
}

void COTRReportFrame::WantPassword() {
  Notify(m_row.inputModeMessage, 1);
  m_nEnterStatus = 1;
  m_host.FrameClearData();
  m_MAcntInfo = OTRMasterRecord();
}

void COTRReportFrame::CheckDetail(int status, const CString&) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (SubAccountMode()) {
    SubAccountDetail(status);
    return;
  }
  switch (status) {
    case 0:
      Notify(m_row.inputModeMessage, 0);
      AcceptAccount(OTRMasterRecord());
      m_strAccount = OTRTrimmed(m_MAcntInfo.StockAccount);
      m_strPassword = OTRTrimmed(m_MAcntInfo.StockPassword);
      if (comm) {
        comm->SetCurAcc(m_strAccount);
        comm->SetCurPwd(m_strPassword);
      }
      if (!IsAutoNotify(m_strAccount)) Ask(m_row.registerKind, m_strAccount, m_strPassword);
      Ask(m_row.nameKind, m_strAccount, m_strPassword);
      m_bNoData = m_host.FrameSourceSize() <= 0;
      m_strStatusMsg = m_bNoData ? m_row.noDataStatus : "";
      NotifyInfo(m_bNoData ? m_row.noDataInfo : 0);
      break;
    case 1:
      WantPassword();
      m_strAccount = OTRTrimmed(m_MAcntInfo.StockAccount);
      if (comm) comm->SetCurAcc(m_strAccount);
      NotifyInfo(1);
      m_strStatusMsg = "請輸入密碼";
      NotifyInfo(0);
      break;
    case 2:
      ForgetAccount();
      if (comm) {
        comm->SetCurAcc(CString());
        comm->SetCurPwd(CString());
      }
      Notify(m_row.inputModeMessage, 0);
      if (m_row.wrongPasswordBox) m_host.FrameShowMessage("密碼錯誤! 請重新輸入!", 500);
      NotifyInfo(1);
      break;
    default:
      NotifyInfo(0);
      break;
  }
}

void COTRReportFrame::SubAccountDetail(int status) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  m_bAwaiting = false;
  switch (status) {
    case 0: {
      Notify(m_row.inputModeMessage, 0);
      AcceptAccount(OTRMasterRecord());
      // The client's main record carries the logged-in account, not the sub-account's: the key
      // asked with stays; the password is the one typed, or the client's.
      if (OTRTrimmed(m_strPassword).IsEmpty()) m_strPassword = OTRTrimmed(m_MAcntInfo.StockPassword);
      if (comm) {
        comm->SetCurAcc(OTRTrimmed(m_strAccount));
        comm->SetCurPwd(m_strPassword);
        comm->SetCurSubAcc(OTRTrimmed(m_strSubAccount));
      }
      const CString key = SubAccountKey();
      if (!key.IsEmpty() && !IsAutoNotify(key)) Ask(m_row.registerKind, key, m_strPassword);
      Ask(m_row.nameKind, OTRTrimmed(m_strAccount), m_strPassword);
      m_bNoData = m_host.FrameSourceSize() <= 0;
      m_strStatusMsg = m_bNoData ? m_row.noDataStatus : "";
      break;
    }
    case 1:
      WantPassword();
      if (comm) comm->SetCurAcc(OTRTrimmed(m_strAccount));
      NotifyInfo(1);
      m_strStatusMsg = "請輸入密碼";
      break;
    case 2:
      // Password entry stays: the next typed text is the password again.
      m_strStatusMsg = "密碼錯誤!";
      break;
    default:
      break;
  }
  NotifyInfo(0);
}

void COTRReportFrame::UpdateCustAcntInfo(int a, int b) {
  if (a) {
    NotifyInfo(1);
    return;
  }
  if (!b) {
    KorvixOTRProtocol::TAcntInfo info;
    if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->getData(m_row.nameKind, &info);
    if (OTRTrimmed(info.Account) == OTRTrimmed(m_strAccount) && !OTRTrimmed(m_strAccount).IsEmpty()) {
      if (OTRTrimmed(info.Password).IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(OTRTrimmed(m_strAccount));
      m_strCustomerName = info.CustName;
    }
  }
  NotifyInfo(0);
}

void COTRReportFrame::OnPushedRow() {
  if (!m_bNoData) return;
  m_bNoData = false;
  m_strStatusMsg.Empty();
  NotifyInfo(0);
}

CString COTRReportFrame::GetAccountWithCheckCode() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CString out;
  const CString master = OTRTrimmed(m_MAcntInfo.StockAccount), current = OTRTrimmed(m_strAccount);
  if (SubAccountMode()) return OTRTrimmed(m_strAccount);
  if (!m_row.resetCheckCode) {
    // The broker edition: the typed form while the flag is set, else the main record's account.
    if (comm && comm->GetCheckCode()) {
      if (!m_strTyped.IsEmpty())
        out.Format("%6s-%s", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString(), m_strTyped.Right(1).GetString());
    } else if (!master.IsEmpty()) {
      out.Format("%6s-%1c", master.GetString(), ComputedCheck(master));
    } else if (!m_strTyped.IsEmpty() && !current.IsEmpty()) {
      out.Format("%6s-%1c", current.GetString(), ComputedCheck(current));
    }
    return OTRTrimmed(out);
  }
  if (comm && comm->GetCheckCode() && !m_strTyped.IsEmpty()) {
    out.Format("%6s-%s", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString(), m_strTyped.Right(1).GetString());
  } else if (!master.IsEmpty()) {
    out.Format("%6s-%1c", master.GetString(), ComputedCheck(master));
  } else if (!current.IsEmpty()) {
    out.Format("%6s-%1c", current.GetString(), ComputedCheck(current));
  }
  if (comm && m_row.resetCheckCode) comm->SetCheckCode(0);
  return out;
}

CString COTRReportFrame::GetOTRDlgShowAcc() const {
  CString out;
  const bool checkSum = CGlobalSetting::Instance().GetOTRIsEnableCheckSum();
  if (checkSum && !m_strTyped.IsEmpty())
    out.Format("%6s-＊", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString());
  else if (!checkSum && OTRTrimmed(m_strAccount).IsEmpty())
    out.Empty();
  else
    out.Format("%6s-＊", OTRTrimmed(m_strAccount).GetString());
  return out;
}
