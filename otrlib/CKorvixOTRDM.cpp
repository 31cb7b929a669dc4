#include "CKorvixOTRDM.h"

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "KorvixOTRUtiTools.h"
#include "OTRSocket.h"

using KorvixOTRProtocol::TMAcntInfo;

namespace {

CKorvixOTRDM* g_otrDataManager = nullptr;

VeskConfig::CGlobalSetting& OTRDMSettings() { return VeskConfig::CGlobalSetting::Instance(); }

// Which account record a request is built from.
enum class OTRRequestRecord { Main, Warn, StopFinance, Punish, RuntimeTrade, CustomerNameForm, CustEx, RegBase, SubAccount };

struct OTRRequestRow {
  int kind;
  const char* code;
  const char* passwordLabel;  // taken when p2, trimmed, is not empty
  const char* label;
  OTRRequestRecord record;
  bool withEmpNo;
};

using enum KorvixOTRProtocol::OTRDataKind;
const OTRRequestRow kOTRRequestRows[] = {
    {OTRKindStockOrders, "SO", "現貨委託成交密碼", "查詢現貨委託成交", OTRRequestRecord::Main, true},
    {OTRKindStockLiveReport, "", nullptr, "查詢警示帳號", OTRRequestRecord::Main, false},
    {OTRKindStockWarnRegister, "RA", nullptr, "註冊現貨警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindStockWarnDelete, "RF", nullptr, "刪除現貨警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindStockLivePositions, "SI", "現貨即時庫存密碼", "查詢現貨即時庫存", OTRRequestRecord::Main, true},
    {OTRKindStockPositions, "SG", "現貨庫存密碼", "查詢現貨庫存", OTRRequestRecord::Main, false},
    {OTRKindStockCustomer, "SE", "現貨客戶密碼", "查詢現貨客戶資料", OTRRequestRecord::Main, false},
    {OTRKindStockCustomerFull, "SP", "現貨客戶密碼", "查詢現貨客戶資料", OTRRequestRecord::Main, false},
    {OTRKindFutureOrders, "FS", "期貨委託成交密碼", "查詢期貨成交回報", OTRRequestRecord::Main, false},
    {OTRKindFuturePositions, "FB", "期貨庫存密碼", "查詢期貨庫存", OTRRequestRecord::Main, false},
    {OTRKindFutureLivePositions, "FR", "期貨即時庫存密碼", "查詢期貨即時庫存", OTRRequestRecord::Main, false},
    {OTRKindFutureWarnRegister, "RB", nullptr, "註冊期貨警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindFutureWarnDelete, "RG", nullptr, "刪除期貨警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindOptionOrders, "OO", "選擇權委託成交密碼", "查詢選擇權委託成交資料", OTRRequestRecord::Main, false},
    {OTRKindOptionPositions, "OB", "選擇權未平倉密碼", "查詢選擇權未平倉", OTRRequestRecord::Main, false},
    {OTRKindOptionLivePositions, "OD", "選擇權即時未平倉密碼", "查詢選擇權即時未平倉", OTRRequestRecord::Main, false},
    {OTRKindStockPassword, "PS", nullptr, "", OTRRequestRecord::Main, false},
    {OTRKindFuturePassword, "PF", nullptr, "", OTRRequestRecord::Main, false},
    {OTRKindStockAccount, "CS", nullptr, "查詢現貨客戶姓名", OTRRequestRecord::CustomerNameForm, false},
    {OTRKindFutureAccount, "CF", nullptr, "查詢期貨客戶姓名", OTRRequestRecord::CustomerNameForm, false},
    {OTRKindLogout, "LT", nullptr, "帳號登出", OTRRequestRecord::Main, false},
    {OTRKindDepositsWithdrawals, "VO", nullptr, "查詢客戶存提", OTRRequestRecord::Main, false},
    {OTRKindMarginBalance, "VM", nullptr, "查詢客戶保證金專戶餘額", OTRRequestRecord::Main, false},
    {OTRKindStopFinance, "SS", nullptr, "查詢停資券", OTRRequestRecord::StopFinance, false},
    {OTRKindSubBrokerOrders, "KD", "複委託_委托成交密碼", "查詢複_委託成交回報", OTRRequestRecord::Main, false},
    {OTRKindSubBrokerWarnRegister, "KW", nullptr, "註冊複委託警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindSubBrokerWarnDelete, "KF", nullptr, "刪除註冊複委託警示帳號", OTRRequestRecord::Warn, false},
    {OTRKindSubBrokerPositions, "KB", "複委託庫存密碼", "查詢複委託庫存", OTRRequestRecord::Main, false},
    {OTRKindSubBrokerLivePositions, "KR", "複委託即時庫存密碼", "查詢複委託即時庫存", OTRRequestRecord::Main, false},
    {OTRKindMaintenanceRatio, "VA", nullptr, "查詢客戶保證金專戶餘額", OTRRequestRecord::Main, false},
    {OTRKindPriceWatchRegister, "VL", nullptr, "註冊洗價帳號", OTRRequestRecord::Main, false},
    {OTRKindPriceWatchUnregister, "VT", nullptr, "反註冊洗價帳號", OTRRequestRecord::Main, false},
    {OTRKindDisposition, "SH", nullptr, "查詢處置股票", OTRRequestRecord::Punish, false},
    {OTRKindDayTrade, "SF", nullptr, "查詢當沖股票", OTRRequestRecord::RuntimeTrade, false},
    {OTRKindFutureCustomerExt, "FA", nullptr, "查詢期貨客戶擴充", OTRRequestRecord::CustEx, false},
    {OTRKindFutureCustomerExtMerged, "FU", nullptr, "查詢期貨客戶擴充Ex", OTRRequestRecord::CustEx, false},
    {OTRKindSubAccountStockOrders, "SO", "現貨委託成交密碼", "查詢現貨委託成交", OTRRequestRecord::SubAccount, true},
    {OTRKindEmergingBasePrice, "SR", nullptr, "查詢興櫃基準價", OTRRequestRecord::RegBase, false},
    {OTRKindStockSpecialInfo, "ST", nullptr, "查詢股票特殊資訊", OTRRequestRecord::Main, false},
};

const OTRRequestRow* FindOTRRequestRow(int kind) {
  for (const OTRRequestRow& row : kOTRRequestRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

CKorvixOTRDM::CKorvixOTRDM() {
  const VeskConfig::CGlobalSetting& settings = OTRDMSettings();
  m_pSocketTalk = std::make_unique<OTRSocketTalk>(CString(settings.GetOTRServerAddress()), settings.GetOTRServerPort(),
                                                  this, &CKorvixOTRDM::SocketTalkCB);
  m_log.CreateLog(VeskConfig::GetPrivateLogDir(), "OTRDM", "log", 7, TRUE);
  m_log.SetLogLevel(settings.GetOTRLogLevel());
  ClearAcntInfo();
}

CKorvixOTRDM::~CKorvixOTRDM() {
  if (g_otrDataManager == this) g_otrDataManager = nullptr;
}

int CKorvixOTRDM::CreateInstance() {
  return KorvixOTRUtiTools::MakeInstance(g_otrDataManager, [] { return new CKorvixOTRDM(); });
}

int CKorvixOTRDM::DestroyInstance() { return KorvixOTRUtiTools::DropInstance(g_otrDataManager); }

CKorvixOTRDM* CKorvixOTRDM::Instance() { return g_otrDataManager; }

void CKorvixOTRDM::SetCommCB(OTRCommCallback callback, void* user) {
  m_callback = callback;
  m_pUser = user;
}

void CKorvixOTRDM::FSocketTalk(const CString& payload) { SocketTalkCB(&payload, this); }

int CKorvixOTRDM::IsSocketConnected() const { return m_pSocketTalk ? m_pSocketTalk->IsConnected() : 0; }

void CKorvixOTRDM::ReGetLogLevel() {
  if (m_pSocketTalk) m_pSocketTalk->ReGetLogLevel();
  m_log.SetLogLevel(OTRDMSettings().GetOTRLogLevel());
}

int CKorvixOTRDM::Callback(int event, int status, void* data, void* data2, void* data3) {
  return m_callback ? m_callback(event, status, m_pUser, data, data2, data3) : 0;
}

void CKorvixOTRDM::ClearAcntInfo() {
  m_mainInfo = TMAcntInfo();
  m_mainInfo.StockBrokerId = OTRDMSettings().GetStockBrokerID();
  m_mainInfo.FutureBrokerId = OTRDMSettings().GetFutureBrokerID();
}

bool CKorvixOTRDM::QueueRequest(const char* code, const TMAcntInfo& info) {
  CString block;
  if (!KorvixOTRProtocol::BuildAcntBlock(info, block)) {
    // The host reads the block by position: a shortened one would shift every later field.
    m_log.WriteLogInLevel(1, "拒絕送出 [%s] 員工編號 %d 超過三位", code, info.EmpNo);
    return false;
  }
  if (m_pSocketTalk) m_pSocketTalk->Send(CString(code) + block);
  return true;
}

void CKorvixOTRDM::Logon(const TMAcntInfo& info) {
  if (!m_pSocketTalk) {
    m_log.WriteLogInLevel(2, "Logon() SocketTalk = NULL  %4s %6s", info.StockBrokerId.GetString(),
                          info.StockAccount.GetString());
    return;
  }
  if (QueueRequest("LO", info))
    m_log.WriteLogInLevel(2, "已登入[LO] %4s %6s", info.StockBrokerId.GetString(), info.StockAccount.GetString());
}

void CKorvixOTRDM::Logout() {
  m_nLogin = m_nStockLogin = m_nFutureLogin = 0;
  const CString broker = m_mainInfo.StockBrokerId, account = m_mainInfo.StockAccount;
  GetData(OTRKindLogout, CString(), CString(), 0);
  ClearAcntInfo();
  m_log.WriteLogInLevel(2, "已登出[LT] %4s %6s", broker.GetString(), account.GetString());
}

void CKorvixOTRDM::GetData(int kind, const CString& p1, const CString& p2, int panel) {
  if (!m_pSocketTalk) return;
  m_mainInfo.EmpNo = 0;
  const OTRRequestRow* row = FindOTRRequestRow(kind);
  const OTRRequestRow& use = row ? *row : *FindOTRRequestRow(OTRKindStockLiveReport);
  CString trimmedP2 = p2;
  trimmedP2.Trim();
  CString label = (use.passwordLabel && !trimmedP2.IsEmpty()) ? use.passwordLabel : use.label;
  if (use.withEmpNo) m_mainInfo.EmpNo = OTRDMSettings().GetEmpNo();

  auto copyFromMain = [&](TMAcntInfo& copy) -> TMAcntInfo& {
    copy = m_mainInfo;
    copy.Param1 = p1;
    copy.Param2 = p2;
    return copy;
  };
  TMAcntInfo* record = &m_mainInfo;
  switch (use.record) {
    case OTRRequestRecord::Main:
      m_mainInfo.Param1 = p1;
      m_mainInfo.Param2 = p2;
      m_mainInfo.Param3.Empty();
      break;
    case OTRRequestRecord::Warn:
      record = &copyFromMain(m_warnInfo);
      record->Param3.Empty();
      m_nWarnOperation = 0;
      break;
    case OTRRequestRecord::StopFinance: record = &copyFromMain(m_stopFinanceInfo); break;
    case OTRRequestRecord::Punish: record = &copyFromMain(m_punishInfo); break;
    case OTRRequestRecord::RuntimeTrade: record = &copyFromMain(m_runtimeTradeInfo); break;
    case OTRRequestRecord::RegBase: record = &copyFromMain(m_regBasePriceInfo); break;
    case OTRRequestRecord::CustomerNameForm:
      if (panel == KorvixOTRProtocol::OTRPanelOrderForm) {
        record = &copyFromMain(m_runtimeTradeInfo);
        record->Param3.Empty();
      } else {
        m_mainInfo.Param1 = p1;
        m_mainInfo.Param2 = p2;
        m_mainInfo.Param3.Empty();
      }
      break;
    case OTRRequestRecord::CustEx:
      m_custExInfo = m_mainInfo;
      m_custExInfo.FutureAccount = p1;
      record = &m_custExInfo;
      break;
    case OTRRequestRecord::SubAccount:
      m_mainInfo.Param1 = p1.Left(6);
      m_mainInfo.Param3 = p1.Mid(6, 10);
      m_mainInfo.Param2 = p2;
      label = "子帳號現貨委託成交";
      break;
  }
  if (!QueueRequest(use.code, *record)) return;
  const bool orderForm =
      (kind == OTRKindStockAccount || kind == OTRKindFutureAccount) && panel == KorvixOTRProtocol::OTRPanelOrderForm;
  m_log.WriteLogInLevel(2, orderForm ? "送出下單 [%s(%s)] %s" : "送出 [%s(%s)] %s", label.GetString(), use.code,
                        record->Param1.GetString());
}

void CKorvixOTRDM::ChangePwd(int kind, const CString& account, const CString& oldPassword, const CString& newPassword) {
  if (!m_pSocketTalk) return;
  const char* code;
  const char* label;
  if (kind == OTRKindStockPassword) {
    code = "US";
    label = "更新現貨帳號密碼";
    m_mainInfo.StockPassword = oldPassword;
  } else if (kind == OTRKindFuturePassword) {
    code = "UF";
    label = "更新期貨帳號密碼";
    m_mainInfo.FuturePassword = oldPassword;
  } else {
    return;
  }
  m_mainInfo.EmpNo = 0;
  m_mainInfo.Param1 = account;
  m_mainInfo.Param2 = newPassword;
  if (QueueRequest(code, m_mainInfo)) m_log.WriteLogInLevel(2, "送出 [%s(%s)]", label, code);
}

void CKorvixOTRDM::InsWarnAcnt(char kind, const CString& account, const CString& password) {
  if (!m_pSocketTalk) return;
  m_warnInfo = m_mainInfo;
  m_warnInfo.FutureBrokerId = m_defInfo.FutureBrokerId;
  m_warnInfo.Param1 = account;
  m_warnInfo.Param1.Trim();
  m_warnInfo.Param2 = password;
  m_warnInfo.Param2.Trim();
  m_nWarnOperation = 1;
  const char* code = kind == 'B' ? "KA" : kind == 'F' ? "WB" : kind == 'S' ? "WA" : "";
  const char* label = kind == 'B' ? "新增複委託警示帳號" : kind == 'F' ? "新增期權警示帳號" : kind == 'S' ? "新增現貨警示帳號" : "";
  if (QueueRequest(code, m_warnInfo))
    m_log.WriteLogInLevel(2, "送出 [%s(%s)] %6s", label, code, m_warnInfo.Param1.GetString());
}

void CKorvixOTRDM::DelWarnAcnt(char kind, const CString& account) {
  if (!m_pSocketTalk) return;
  m_warnInfo = m_mainInfo;
  m_warnInfo.FutureBrokerId = m_defInfo.FutureBrokerId;
  m_warnInfo.Param1 = account;
  m_warnInfo.Param1.Trim();
  m_warnInfo.Param2.Empty();
  const char* code = kind == 'B' ? "KK" : kind == 'F' ? "WG" : kind == 'S' ? "WF" : "";
  const char* label = kind == 'B' ? "刪除複委託警示帳號" : kind == 'F' ? "刪除期權警示帳號" : kind == 'S' ? "刪除現貨警示帳號" : "";
  if (QueueRequest(code, m_warnInfo))
    m_log.WriteLogInLevel(2, "送出 [%s(%s)] %6s", label, code, m_warnInfo.Param1.GetString());
}
