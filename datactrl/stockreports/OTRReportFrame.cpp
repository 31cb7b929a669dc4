#include "OTRReportFrame.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixOTRReportMessages.h"
#include "KorvixOTRUtiTools.h"
#include "platform/Wnd.h"

using VeskConfig::CGlobalSetting;

const SOTRReportFrameRow kOTRStockReportFrame = {
    "CKorvixOTRReport", 1, 3, 4, 25, 'S', 5, WM_KORVIX_OTR_INPUT_MODE, WM_KORVIX_OTR_TOTAL_INFO, true};
// The order list asks without boxes: its caption shows the state.
const SOTRReportFrameRow kOTRStockOrderListFrame = {
    "CKorvixOTRReportOrder", 1, 3, 4, 25, 'S', 5, WM_KORVIX_OTR_INPUT_MODE, WM_KORVIX_OTR_TOTAL_INFO, false, false, 1};

namespace {

CString FrameTrimmed(CString text) {
  text.Trim();
  return text;
}

KorvixOTRProtocol::TMAcntInfo FrameMasterRecord() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm ? dm->getMAcntInfo() : KorvixOTRProtocol::TMAcntInfo();
}

}  // namespace

void COTRReportFrame::Notify(UINT message, WPARAM wParam) const {
  HWND window = m_host.FrameWindow();
  HWND parent = window ? ::GetParent(window) : nullptr;
  if (parent) ::SendMessage(parent, message, wParam, 0);
}

void COTRReportFrame::NotifyInfo(WPARAM wParam) const { Notify(WM_KORVIX_OTR_ACCOUNT_INFO, wParam); }

void COTRReportFrame::Ask(int kind, const CString& account, const CString& password) const {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(kind, account, password, KorvixOTRProtocol::OTRPanelNone);
}

bool COTRReportFrame::IsAutoNotify(const CString& account) const {
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  return am && am->isAutoNotifyAccount(m_row.autoNotifyKind, FrameTrimmed(account));
}

void COTRReportFrame::DropHeld() const {
  if (!m_strAccount.IsEmpty() && !IsAutoNotify(m_strAccount))
    Ask(m_row.dropKind, FrameTrimmed(m_strAccount), FrameTrimmed(m_strPassword));
}

void COTRReportFrame::RenewRegistration() const {
  HWND window = m_host.FrameWindow();
  if (!window) return;
  KorvixOTR::UnRegisterOTRTrigger(window);
  KorvixOTR::RegisterOTRTrigger(window, KorvixOTRProtocol::OTRPanelNone);
}

char COTRReportFrame::ComputedCheck(const CString& account) const {
  return KorvixOTRUtiTools::GetStockAcntChkCode(account, FrameTrimmed(m_MAcntInfo.StockBrokerId));
}

void COTRReportFrame::UserEnter(const CString& text) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  m_bAccActive = false;
  // The boxes show for what the user asks, until the host answers it.
  m_bMessageSwitch = true;
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
  } else {
    CString refusal;
    if (!KorvixOTRUtiTools::CheckAccountLenth(static_cast<EMarketType>(m_row.lengthMarket), text, 6, refusal)) {
      m_strStatus = refusal;
      m_host.FrameShowMessage(refusal, 700);
      m_bMessageSwitch = false;
      return;
    }
    m_host.FrameDropQuotes();
    RenewRegistration();
    m_host.FrameClearData();
    DropHeld();
    m_MAcntInfo = FrameMasterRecord();
    m_strAccount = text;
    m_strTyped = FrameTrimmed(text);
    m_strPassword.Empty();
    if (comm) comm->SetCheckCode(0);
    m_host.FrameShowQueryBox();
  }
  if (m_nEnterStatus == 1) {
    m_strStatus = "查詢中";
    m_host.FrameChangeQueryBox(CString());
    Ask(m_row.loadKind, m_strAccount, m_strPassword);
    return;
  }
  if (CGlobalSetting::Instance().GetOTRIsEnableCheckSum()) {
    const CString typedCheck = m_strAccount.Right(1);
    m_strAccount = m_strAccount.Left(m_strAccount.GetLength() - 1);
    if (typedCheck.GetLength() == 1 && typedCheck[0] == ComputedCheck(m_strAccount)) {
      m_strStatus = "查詢中";
      Ask(m_row.loadKind, m_strAccount, m_strPassword);
    } else {
      if (comm) {
        comm->SetCheckCode(1);
        comm->SetCurAcc(CString());
        comm->SetCurPwd(CString());
      }
      m_strAccount.Empty();
      m_strPassword.Empty();
      m_strStatus = "檢查碼錯誤";
      if (m_row.checkBox) m_host.FrameShowMessage("檢查碼錯誤! 請重新輸入!", 500);
      m_bMessageSwitch = false;
    }
    return;
  }
  m_strStatus = "查詢中";
  Ask(m_row.loadKind, m_strAccount, m_strPassword);
}

void COTRReportFrame::EnterPreAccount() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  // A takeover is not the user's query: no boxes.
  m_bMessageSwitch = false;
  m_strAccount = comm->GetCurAcc();
  m_strPassword = comm->GetCurPwd();
  comm->SetCheckCode(0);
  if (m_strAccount.IsEmpty()) return;
  NotifyInfo(0);
  m_host.FrameDropQuotes();
  RenewRegistration();
  m_host.FrameShowQueryBox();
  m_host.FrameClearData();
  Ask(m_row.loadKind, m_strAccount, m_strPassword);
}

void COTRReportFrame::SetAccUnActive() {
  DropHeld();
  m_bAccActive = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  m_MAcntInfo.StockAccount.Empty();
  m_MAcntInfo.StockPassword.Empty();
  m_strStatus.Empty();
  Notify(m_row.inputModeMessage, 0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurAcc(CString());
    comm->SetCurPwd(CString());
    comm->SetCurFutureAcc(CString());
    comm->SetCurFuturePwd(CString());
  }
  m_host.FrameClearData();
  m_host.FrameDropQuotes();
  if (HWND window = m_host.FrameWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
}

int COTRReportFrame::ReSetEnterStatus() {
  m_strAccount.Empty();
  NotifyInfo(1);
  m_nEnterStatus = 0;
  Notify(m_row.inputModeMessage, 0);
  m_host.FrameDropQuotes();
  if (HWND window = m_host.FrameWindow()) KorvixOTR::UnRegisterOTRTrigger(window);
  return m_nEnterStatus;
}

void COTRReportFrame::SetCurAcc() {
  m_MAcntInfo = FrameMasterRecord();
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
  CheckDetail(status, FrameTrimmed(text));
}

void COTRReportFrame::CheckDetail(int status, const CString&) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  switch (status) {
    case 0:
      Notify(m_row.inputModeMessage, 0);
      m_nEnterStatus = 0;
      m_bAccActive = true;
      m_MAcntInfo = FrameMasterRecord();
      m_strAccount = FrameTrimmed(m_MAcntInfo.StockAccount);
      m_strPassword = FrameTrimmed(m_MAcntInfo.StockPassword);
      if (comm) {
        comm->SetCurAcc(m_strAccount);
        comm->SetCurPwd(m_strPassword);
      }
      if (!IsAutoNotify(m_strAccount)) Ask(m_row.registerKind, m_strAccount, m_strPassword);
      Ask(m_row.nameKind, m_strAccount, m_strPassword);
      m_bNoData = m_host.FrameSourceSize() <= 0;
      m_strStatus = m_bNoData ? "無資料" : "";
      NotifyInfo(m_bNoData ? m_row.noDataInfo : 0);
      break;
    case 1:
      Notify(m_row.inputModeMessage, 1);
      m_nEnterStatus = 1;
      m_host.FrameClearData();
      m_MAcntInfo = FrameMasterRecord();
      m_strAccount = FrameTrimmed(m_MAcntInfo.StockAccount);
      if (comm) comm->SetCurAcc(m_strAccount);
      NotifyInfo(1);
      m_strStatus = "請輸入密碼";
      NotifyInfo(0);
      break;
    case 2:
      m_strStatus.Empty();
      m_nEnterStatus = 0;
      m_bAccActive = false;
      m_strAccount.Empty();
      m_strPassword.Empty();
      m_strTyped.Empty();
      if (comm) {
        comm->SetCurAcc(CString());
        comm->SetCurPwd(CString());
      }
      Notify(m_row.inputModeMessage, 0);
      NotifyInfo(1);
      break;
    default:
      NotifyInfo(0);
      break;
  }
}

void COTRReportFrame::UpdateCustAcntInfo(int a, int b) {
  if (a) {
    NotifyInfo(1);
    return;
  }
  if (!b) {
    KorvixOTRProtocol::TAcntInfo info;
    if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->getData(m_row.nameKind, &info);
    if (FrameTrimmed(info.Account) == FrameTrimmed(m_strAccount) && !FrameTrimmed(m_strAccount).IsEmpty()) {
      if (FrameTrimmed(info.Password).IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(FrameTrimmed(m_strAccount));
      m_strCustomerName = info.CustName;
    }
  }
  NotifyInfo(0);
}

void COTRReportFrame::OnPushedRow() {
  if (!m_bNoData) return;
  m_bNoData = false;
  m_strStatus.Empty();
  NotifyInfo(0);
}

CString COTRReportFrame::GetAccountWithCheckCode() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CString out;
  const CString master = FrameTrimmed(m_MAcntInfo.StockAccount), current = FrameTrimmed(m_strAccount);
  if (comm && comm->GetCheckCode() && !m_strTyped.IsEmpty()) {
    out.Format("%6s-%s", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString(), m_strTyped.Right(1).GetString());
  } else if (!master.IsEmpty()) {
    out.Format("%6s-%1c", master.GetString(), ComputedCheck(master));
  } else if (!current.IsEmpty()) {
    out.Format("%6s-%1c", current.GetString(), ComputedCheck(current));
  }
  if (comm) comm->SetCheckCode(0);
  return out;
}

CString COTRReportFrame::GetOTRDlgShowAcc() const {
  CString out;
  const bool checkSum = CGlobalSetting::Instance().GetOTRIsEnableCheckSum();
  if (checkSum && !m_strTyped.IsEmpty())
    out.Format("%6s-＊", m_strTyped.Left(m_strTyped.GetLength() - 1).GetString());
  else if (!checkSum && FrameTrimmed(m_strAccount).IsEmpty())
    out.Empty();
  else
    out.Format("%6s-＊", FrameTrimmed(m_strAccount).GetString());
  return out;
}
