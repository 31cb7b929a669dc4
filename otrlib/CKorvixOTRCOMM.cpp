#include "CKorvixOTRCOMM.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRDM.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "platform/WindowApi.h"

using namespace KorvixOTRProtocol;

namespace {

CKorvixOTRCOMM* g_otrFacade = nullptr;

template <class T>
CString OTRFirstAccount(const std::vector<T>& records) {
  if (records.empty()) return "-";
  CString account = records.front().Account;
  account.Trim();
  return account;
}

template <class T>
CString OTRTrimmedAccount(const T& record) {
  CString account = record.Account;
  account.Trim();
  return account;
}

// A delivered list into its store and count; the notice's text is its first account.
template <class T>
CString OTRTakeList(std::vector<T>& store, unsigned long& count, void* data) {
  store = *static_cast<std::vector<T>*>(data);
  count = static_cast<unsigned long>(store.size());
  return OTRFirstAccount(store);
}

// A delivered record into its store; the notice's text is its account.
template <class T>
CString OTRTakeRecord(T& store, void* data) {
  store = *static_cast<T*>(data);
  return OTRTrimmedAccount(store);
}

template <class T>
void OTRCopyList(const std::vector<T>& from, void* out) {
  T* target = static_cast<T*>(out);
  for (size_t i = 0; i < from.size(); ++i) target[i] = from[i];
}

}  // namespace

CKorvixOTRCOMM::CKorvixOTRCOMM() {
  if (!CKorvixOTRDM::Instance()) CKorvixOTRDM::CreateInstance();
  m_pDM = CKorvixOTRDM::Instance();
  if (m_pDM) m_pDM->SetCommCB(&CKorvixOTRCOMM::OTRDM_CB, this);
}

CKorvixOTRCOMM::~CKorvixOTRCOMM() {
  if (g_otrFacade == this) g_otrFacade = nullptr;
}

int CKorvixOTRCOMM::CreateInstance() {
  return KorvixOTRUtiTools::MakeInstance(g_otrFacade, [] { return new CKorvixOTRCOMM(); });
}

int CKorvixOTRCOMM::DestroyInstance() {
  CKorvixOTRDM::DestroyInstance();
  return KorvixOTRUtiTools::DropInstance(g_otrFacade);
}

CKorvixOTRCOMM* CKorvixOTRCOMM::Instance() { return g_otrFacade; }

void CKorvixOTRCOMM::RegisterOTRTrigger(HWND window, OTRPanelType panel) { m_triggers.emplace(window, panel); }

void CKorvixOTRCOMM::UnRegisterOTRTrigger(HWND window) { m_triggers.erase(window); }

void CKorvixOTRCOMM::SendOTRMessage(const tdUPDATE_FLAG& notice) {
  // A receiver may register or unregister during the call: walk a copy of the handles.
  std::vector<HWND> windows;
  windows.reserve(m_triggers.size());
  for (const auto& entry : m_triggers) windows.push_back(entry.first);
  for (HWND window : windows) {
    if (!::IsWindow(window)) continue;
    ::SendMessage(window, WM_KORVIX_OTR_DATA, reinterpret_cast<WPARAM>(&notice), static_cast<LPARAM>(m_lastPanel));
  }
}

bool CKorvixOTRCOMM::logIn(const CString& brokerCode, const CString& idKind, const CString& account,
                           const CString& password) {
  if (!m_pDM) return false;
  if (m_pDM->IsLogin()) m_pDM->Logout();
  TMAcntInfo info;
  info.IdKind = idKind;
  info.StockEnabled = 0;
  info.StockBrokerId = brokerCode;
  info.StockAccount = account;
  info.StockPassword = password;
  info.FutureEnabled = 0;
  info.FutureBrokerId = brokerCode;
  info.FutureAccount = account;
  info.FuturePassword = password;
  info.EmpNo = VeskConfig::CGlobalSetting::Instance().GetEmpNo();
  m_pDM->Logon(info);
  return true;
}

void CKorvixOTRCOMM::askData(int kind, const CString& account, const CString& password, OTRPanelType panel) {
  m_lastKind = kind;
  m_lastAccount = account;
  m_lastPanel = panel;
  if (m_pDM) m_pDM->GetData(kind, account, password, panel);
}

void CKorvixOTRCOMM::cmdStockODData(const CString& account, const CString& password) {
  if (m_pDM) m_pDM->GetData(OTRKindStockOrders, account, password, 0);
}

void CKorvixOTRCOMM::ChangePwd(int kind, const CString& account, const CString& oldPassword,
                               const CString& newPassword) {
  if (m_pDM) m_pDM->ChangePwd(kind, account, oldPassword, newPassword);
}

void CKorvixOTRCOMM::confirmAutoNotifyAccount(char kind, const CString& account, const CString& password,
                                              const CString& futureBroker) {
  if (kind == 'S') {
    askData(OTRKindStockWarnRegister, account, password, OTRPanelNone);
  } else if (kind == 'F') {
    if (VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge() && m_pDM) m_pDM->setMAcntInfoFID(futureBroker);
    askData(OTRKindFutureWarnRegister, account, password, OTRPanelNone);
  } else if (kind == 'B') {
    askData(OTRKindSubBrokerWarnRegister, account, password, OTRPanelNone);
  }
}

void CKorvixOTRCOMM::insWarnAccount(char kind, const CString& account, const CString& password) {
  if (m_pDM) m_pDM->InsWarnAcnt(kind, account, password);
}

void CKorvixOTRCOMM::delWarnAccount(char kind, const CString& account) {
  if (m_pDM) m_pDM->DelWarnAcnt(kind, account);
}

unsigned long CKorvixOTRCOMM::getDataLength(int kind) const {
  return (kind >= 0 && kind < OTRDataKindCount) ? m_counts[kind] : 0;
}

void CKorvixOTRCOMM::getData(int kind, void* out) const {
  if (!out) return;
  switch (kind) {
    case OTRKindStockOrders: OTRCopyList(m_stockOT, out); break;
    case OTRKindStockLiveReport: *static_cast<TStockOT*>(out) = m_lastStockOT; break;
    case OTRKindStockPositions: OTRCopyList(m_stockBalance, out); break;
    case OTRKindCustomerSummary: *static_cast<TSBCust*>(out) = m_customer; break;
    case OTRKindStockCustomer: *static_cast<TStockCust3*>(out) = m_stockCust3; break;
    case OTRKindStockCustomerFull: *static_cast<TStockCust4*>(out) = m_stockCust4; break;
    case OTRKindFutureOrders: OTRCopyList(m_futureOT, out); break;
    case OTRKindFuturePositions: OTRCopyList(m_futureBalance, out); break;
    case OTRKindFutureLiveReport: *static_cast<TFutureOT*>(out) = m_lastFutureOT; break;
    case OTRKindOptionOrders: OTRCopyList(m_optionOT, out); break;
    case OTRKindOptionLiveReport: *static_cast<TOptionOT*>(out) = m_lastOptionOT; break;
    case OTRKindOptionPositions: OTRCopyList(m_optionBalance, out); break;
    case OTRKindStockAccount: *static_cast<TAcntInfo*>(out) = m_stockAcntInfo; break;
    case OTRKindFutureAccount: *static_cast<TAcntInfo*>(out) = m_futureAcntInfo; break;
    case OTRKindLogin:
      if (m_pDM) *static_cast<TMAcntInfo*>(out) = m_pDM->getMAcntInfo();
      break;
    case OTRKindDepositsWithdrawals: OTRCopyList(m_cbio, out); break;
    case OTRKindMarginBalance: *static_cast<T_CPAM*>(out) = m_cpam; break;
    case OTRKindStopFinance:
      if (m_pDM) *static_cast<TMAcntInfo*>(out) = m_pDM->getStopFinanceInfo();
      break;
    case OTRKindSubBrokerOrders: OTRCopyList(m_subBrokerageOT, out); break;
    case OTRKindSubBrokerLiveReport: *static_cast<TSubBrokerageOT*>(out) = m_lastSubBrokerageOT; break;
    case OTRKindSubBrokerPositions: OTRCopyList(m_subBrokerageBA, out); break;
    case OTRKindMaintenanceRatio: *static_cast<T_CPMR*>(out) = m_cpmr; break;
    case OTRKindDisposition:
      if (m_pDM) *static_cast<TMAcntInfo*>(out) = m_pDM->getPunishInfo();
      break;
    case OTRKindDayTrade:
      if (m_pDM) *static_cast<TMAcntInfo*>(out) = m_pDM->getRuntimeTradeInfo();
      break;
    case OTRKindFutureCustomerExt:
    case OTRKindFutureCustomerExtMerged: *static_cast<TFutureCustEx*>(out) = m_futureCustEx; break;
    case OTRKindSubAccountStockOrders: OTRCopyList(m_stockSubOT, out); break;
    case OTRKindEmergingBasePrice:
      if (m_pDM) *static_cast<TMAcntInfo*>(out) = m_pDM->getREGBasePriceInfo();
      break;
    case OTRKindStockSpecialInfo: *static_cast<TStockSpecialInfo*>(out) = m_stockSpecial; break;
    default: break;
  }
}

int CKorvixOTRCOMM::ClearSOT() {
  if (!m_stockOT.empty()) {
    m_stockOT.clear();
    m_stockBalance.clear();
  }
  return 1;
}

int CKorvixOTRCOMM::OTRDM_CB(int kind, int status, void* user, void* data, void* data2, void* data3) {
  if (!user) return 0;
  static_cast<CKorvixOTRCOMM*>(user)->HandleEvent(kind, status, data, data2, data3);
  return 1;
}

void CKorvixOTRCOMM::HandleEvent(int kind, int status, void* data, void* data2, void* data3) {
  tdUPDATE_FLAG notice;
  notice.Type = 1;
  notice.Kind = static_cast<uint8_t>(kind);
  notice.Status = static_cast<uint16_t>(status & 0xFFFF);
  notice.Text = "-";
  bool toManager = false, toBank = false, loadBank = false;
  switch (kind) {
    case OTRKindStockOrders: {
      notice.Text = OTRTakeList(m_stockOT, m_counts[OTRKindStockOrders], data);
      break;
    }
    case OTRKindStockLiveReport:
      notice.Text = OTRTakeRecord(m_lastStockOT, data);
      toManager = toBank = true;
      break;
    case OTRKindStockLivePositions: {
      m_customer = *static_cast<TSBCust*>(data);
      OTRTakeList(m_stockOT, m_counts[OTRKindStockOrders], data2);
      notice.Text = OTRTakeList(m_stockBalance, m_counts[OTRKindStockPositions], data3);
      break;
    }
    case OTRKindStockPositions:
    case OTRKindSubBrokerPositions: {
      m_customer = *static_cast<TSBCust*>(data);
      if (kind == OTRKindStockPositions) {
        notice.Text = OTRTakeList(m_stockBalance, m_counts[OTRKindStockPositions], data2);
      } else {
        notice.Text = OTRTakeList(m_subBrokerageBA, m_counts[OTRKindSubBrokerPositions], data2);
      }
      break;
    }
    case OTRKindStockCustomer: {
      m_stockCust3 = *static_cast<TStockCust3*>(data);
      notice.Text = m_stockCust3.BrokerId;
      notice.Text.Trim();
      break;
    }
    case OTRKindStockCustomerFull: {
      m_stockCust4 = *static_cast<TStockCust4*>(data);
      notice.Text = m_stockCust4.BrokerId;
      notice.Text.Trim();
      break;
    }
    case OTRKindFutureOrders: notice.Text = OTRTakeList(m_futureOT, m_counts[OTRKindFutureOrders], data); break;
    case OTRKindFuturePositions:
      notice.Text = OTRTakeList(m_futureBalance, m_counts[OTRKindFuturePositions], data);
      break;
    case OTRKindFutureLivePositions:
      OTRTakeList(m_futureOT, m_counts[OTRKindFutureOrders], data);
      notice.Text = OTRTakeList(m_futureBalance, m_counts[OTRKindFuturePositions], data2);
      break;
    case OTRKindFutureLiveReport:
      notice.Text = OTRTakeRecord(m_lastFutureOT, data);
      toManager = toBank = true;
      break;
    case OTRKindOptionOrders: notice.Text = OTRTakeList(m_optionOT, m_counts[OTRKindOptionOrders], data); break;
    case OTRKindOptionLiveReport:
      notice.Text = OTRTakeRecord(m_lastOptionOT, data);
      toManager = toBank = true;
      break;
    case OTRKindOptionPositions:
      notice.Text = OTRTakeList(m_optionBalance, m_counts[OTRKindOptionPositions], data);
      break;
    case OTRKindOptionLivePositions:
      OTRTakeList(m_optionOT, m_counts[OTRKindOptionOrders], data);
      notice.Text = OTRTakeList(m_optionBalance, m_counts[OTRKindOptionPositions], data2);
      break;
    case OTRKindStockPassword:
    case OTRKindFuturePassword:
    case OTRKindWarnDeleted:
    case OTRKindSubBrokerWarnDeleted:
    case OTRKindWarnAccountsReceived:
    case OTRKindServerMessage:
    case OTRKindStopFinance:
    case OTRKindDisposition:
    case OTRKindDayTrade:
    case OTRKindEmergingBasePrice: notice.Status = static_cast<uint16_t>(status); break;
    case OTRKindStockAccount:
    case OTRKindFutureAccount: {
      TAcntInfo& store = kind == OTRKindStockAccount ? m_stockAcntInfo : m_futureAcntInfo;
      store = *static_cast<TAcntInfo*>(data);
      store.Account.Trim();
      notice.Text.Empty();
      break;
    }
    case OTRKindLogin: loadBank = true; break;
    case OTRKindWarnAdded:
    case OTRKindSubBrokerWarnAdded: toManager = true; break;
    case OTRKindDepositsWithdrawals:
      notice.Text = OTRTakeList(m_cbio, m_counts[OTRKindDepositsWithdrawals], data);
      break;
    case OTRKindMarginBalance:
      m_counts[OTRKindMarginBalance] = 1;
      notice.Text = OTRTakeRecord(m_cpam, data);
      break;
    case OTRKindSubBrokerOrders:
      notice.Text = OTRTakeList(m_subBrokerageOT, m_counts[OTRKindSubBrokerOrders], data);
      break;
    case OTRKindSubBrokerLiveReport:
      notice.Text = OTRTakeRecord(m_lastSubBrokerageOT, data);
      toManager = toBank = true;
      break;
    case OTRKindSubBrokerLivePositions:
      m_customer = *static_cast<TSBCust*>(data);
      OTRTakeList(m_subBrokerageOT, m_counts[OTRKindSubBrokerOrders], data2);
      notice.Text = OTRTakeList(m_subBrokerageBA, m_counts[OTRKindSubBrokerPositions], data3);
      break;
    case OTRKindMaintenanceRatio:
      m_counts[OTRKindMaintenanceRatio] = 1;
      notice.Text = OTRTakeRecord(m_cpmr, data);
      break;
    case OTRKindFutureCustomerExt:
    case OTRKindFutureCustomerExtMerged:
      notice.Text = OTRTakeRecord(m_futureCustEx, data);
      toManager = kind == OTRKindFutureCustomerExtMerged;
      break;
    case OTRKindSubAccountStockOrders:
      notice.Text = OTRTakeList(m_stockSubOT, m_counts[OTRKindSubAccountStockOrders], data);
      break;
    case OTRKindStockSpecialInfo:
      m_stockSpecial = *static_cast<TStockSpecialInfo*>(data);
      notice.Text = m_stockSpecial.Symbol;
      notice.Text.Trim();
      break;
    default:
      return;  // numbers only requests use
  }
  if (toManager) {
    if (CKorvixOTRAutoNotifyAM* am = CKorvixOTRAutoNotifyAM::Instance()) am->ProcessMessage(notice);
  }
  if (toBank) {
    if (CKorvixOTRBank* bank = CKorvixOTRBank::Instance()) bank->ProcessMessage(notice);
  }
  if (loadBank) {
    if (CKorvixOTRBank* bank = CKorvixOTRBank::Instance()) bank->load();
  }
  SendOTRMessage(notice);
}

namespace KorvixOTR {

void RegisterOTRTrigger(HWND window, OTRPanelType panel) {
  if (CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance()) c->RegisterOTRTrigger(window, panel);
}
void UnRegisterOTRTrigger(HWND window) {
  if (CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance()) c->UnRegisterOTRTrigger(window);
}
void ConfirmAutoNotifyAccount(char kind, const CString& account, const CString& password, const CString& futureBroker) {
  if (CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance()) c->confirmAutoNotifyAccount(kind, account, password, futureBroker);
}
void askFutuData(int kind, const CString& account, const CString& password) {
  if (CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance()) c->askData(kind, account, password, OTRPanelNone);
}
void GetData(int kind, void* out) {
  if (CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance()) c->getData(kind, out);
}
CKorvixOTRCOMM* GetOTRComm() { return CKorvixOTRCOMM::Instance(); }
CKorvixOTRDM* GetOTRDM() {
  CKorvixOTRCOMM* c = CKorvixOTRCOMM::Instance();
  return c ? c->GetDM() : nullptr;
}
CKorvixOTRBank* GetOTRBank() { return CKorvixOTRBank::Instance(); }
CKorvixOTRAutoNotifyAM* GetOTRAM() { return CKorvixOTRAutoNotifyAM::Instance(); }

}  // namespace KorvixOTR
