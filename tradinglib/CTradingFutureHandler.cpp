#include "CTradingFutureHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "CGlobalSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "TradeFutureSocket.h"
#include "TradingMessages.h"
#include "TradingNotifyWnd.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskSystemInfo.h"
#include "platform/MessageBox.h"
#include "platform/Time.h"

using VeskDataLib::WriteMDLibLogForOrderLOog;

CTradingFutureHandler* CTradingFutureHandler::sm_pInstance = nullptr;
UINT_PTR CTradingFutureHandler::m_StartReConnectTimerId = 0;

namespace {

constexpr UINT_PTR kFutReconnectTimerId = 10001;

// The futures handler's notify window also carries the one-shot reconnect timer.
class FutureHandlerNotifyWnd : public TradingNotifyWnd {
 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    if (CTradingFutureHandler* handler = CTradingFutureHandler::Instance()) handler->OnReConnectTimer(nIDEvent);
  }
  DECLARE_MESSAGE_MAP()
};

std::map<UINT_PTR, CTradingFutureHandler*>& FutHandlerTimerMap() {
  static std::map<UINT_PTR, CTradingFutureHandler*> map;
  return map;
}

int FutHandlerHHMMToMinutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// Keeps the handler's count of link notifications on the stack.
struct FutHandlerCallbackScope {
  explicit FutHandlerCallbackScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~FutHandlerCallbackScope() { --m_depth; }
  int& m_depth;
};

}  // namespace

BEGIN_MESSAGE_MAP(FutureHandlerNotifyWnd, TradingNotifyWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace KorvixTrading {
CTradingFutureHandler* GetFutureTrading() { return CTradingFutureHandler::Instance(); }
}  // namespace KorvixTrading

// ---------------------------------------------------------------- life cycle

int CTradingFutureHandler::CreateInstance() {
  if (!sm_pInstance) {
    try {
      sm_pInstance = new CTradingFutureHandler();
    } catch (...) {
      sm_pInstance = nullptr;
    }
  }
  return sm_pInstance ? 1 : 0;
}

int CTradingFutureHandler::DestroyInstance() {
  delete sm_pInstance;
  sm_pInstance = nullptr;
  return 1;
}

CTradingFutureHandler::CTradingFutureHandler() : m_FOTrade(std::make_unique<CVeskSetting>(0)) {
  m_pNotifyWnd = new FutureHandlerNotifyWnd();
  if (!m_pNotifyWnd->CreateNotify()) {
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
  }
  GetTradePara();
  LoadWarringFile();
  m_pTradeLog = std::make_unique<CTradingFutureLog>();
}

CTradingFutureHandler::~CTradingFutureHandler() {
  m_bClosing = true;
  DeleteSocket();
  for (TradeFutureSocket* old : m_vecRetired) delete old;
  m_vecRetired.clear();
  if (m_pNotifyWnd) {
    m_pNotifyWnd->DestroyWindow();
    delete m_pNotifyWnd;
  }
  m_hResultWnd = nullptr;
}

void CTradingFutureHandler::DoRegister() {
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd()) VeskDataLib::RegisterSysEvent(m_pNotifyWnd->GetSafeHwnd(), 1);
}

void CTradingFutureHandler::GetTradePara() {
  if (!VeskUtility::GetIP(m_strMachineIP)) WriteMDLibLogForOrderLOog(" -期貨- Get Local IP Error");
  SetLocalIP(m_strMachineIP);
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  AddHostAddr(s.GetFutureTradeHostIp(), s.GetFutureTradeHostPort());
}

int CTradingFutureHandler::LoadWarringFile() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "FO_Trade.ini") || !m_FOTrade->LoadFile(path)) return 0;
  for (const char* section : {"WARRING", "US_CURRENCY", "FORBID_MARKET_PRICE"}) {
    CString list = m_FOTrade->QueryString(section, "Symbol", "");
    list.MakeUpper();
    m_FOTrade->AddString(section, "Symbol", list);
  }
  return 1;
}

// ---------------------------------------------------------------- hosts

void CTradingFutureHandler::AddHostAddr(const CString& host, int port) {
  if (!host.IsEmpty()) m_vecHosts.push_back({host, port});
}
void CTradingFutureHandler::ClearHost() {
  m_vecHosts.clear();
  m_nCurHostIdx = 0;
}
int CTradingFutureHandler::MoveToNextHost() {
  if (m_vecHosts.empty()) return m_nCurHostIdx = 0;
  m_nCurHostIdx = (m_nCurHostIdx + 1) % static_cast<int>(m_vecHosts.size());
  return m_nCurHostIdx;
}
void CTradingFutureHandler::GetHostInfo(CString& host, int& port) const {
  if (m_nCurHostIdx >= 0 && m_nCurHostIdx < static_cast<int>(m_vecHosts.size())) {
    host = m_vecHosts[m_nCurHostIdx].strHost;
    port = m_vecHosts[m_nCurHostIdx].nPort;
  } else {
    host.Empty();
    port = 0;
  }
}
int CTradingFutureHandler::GetHostPort() const {
  CString host;
  int port = 0;
  GetHostInfo(host, port);
  return port;
}

// ---------------------------------------------------------------- link

void CTradingFutureHandler::RetireSocket() {
  if (!m_pSocket) return;
  TradeFutureSocket* old = m_pSocket;
  m_pSocket = nullptr;
  old->SetCallback(nullptr);
  // Commands written on this link and still unanswered will hear nothing more from it.
  const std::vector<std::string> unanswered = m_bClosing ? std::vector<std::string>() : old->PendingKeys();
  old->Close();
  // Deleting a link inside one of its own notifications would pull the stack from under it.
  if (m_nCallbackDepth > 0) {
    m_vecRetired.push_back(old);
  } else {
    try {
      delete old;
    } catch (...) {
      MessageBox(nullptr, "刪除期貨下單網路元件失敗...", "", MB_OK);
    }
  }
  for (const std::string& key : unanswered) {
    auto it = m_mapKeyWnd.find(key);
    const HWND target = it != m_mapKeyWnd.end() && it->second ? it->second : m_hResultWnd;
    if (it != m_mapKeyWnd.end()) m_mapKeyWnd.erase(it);
    Tell(target, TradingType::eEvtHostReplyFailed, CString(key), false);
  }
}

void CTradingFutureHandler::DeleteSocket() {
  m_hResultWnd = nullptr;
  if (m_StartReConnectTimerId && m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
    m_pNotifyWnd->KillTimer(m_StartReConnectTimerId);
  FutHandlerTimerMap().erase(m_StartReConnectTimerId);
  m_StartReConnectTimerId = 0;
  RetireSocket();
  m_mapKeyWnd.clear();
}

bool CTradingFutureHandler::NewLink() {
  if (m_nCallbackDepth == 0) {
    for (TradeFutureSocket* old : m_vecRetired) delete old;
    m_vecRetired.clear();
  }
  CString host;
  int port = 0;
  GetHostInfo(host, port);
  m_pSocket = new TradeFutureSocket(host, port);
  m_pSocket->SetCallback([this](unsigned event, const CString& key) { TradingCB(event, key); });
  m_pSocket->OpenSocket(0);
  if (!m_pSocket->ConnectHost() && m_pSocket->m_nState != TradingType::eTradeConnecting) {
    // The connect never started: no notice will come, so it fails here.
    TradingCB(TradingType::eEvtConnectFailed, CString());
    return false;
  }
  return true;
}

int CTradingFutureHandler::ConnectServer() {
  RetireSocket();
  CString host;
  int port = 0;
  GetHostInfo(host, port);
  if (host.IsEmpty()) {
    Notify(TradingType::eEvtNoHost, CString());
    return 0;
  }
  return NewLink() ? 1 : 0;
}

void CTradingFutureHandler::CloseLink() {
  if (m_pSocket) m_pSocket->Close();
}

int CTradingFutureHandler::IsConnected() const { return m_pSocket && m_pSocket->m_bConnected ? 1 : 0; }
int CTradingFutureHandler::IsLogin() const { return IsConnected() && m_pSocket->m_bLoggedIn ? 1 : 0; }
TradingType::ETradeStatus CTradingFutureHandler::GetCmdState() const {
  return m_pSocket ? static_cast<TradingType::ETradeStatus>(m_pSocket->m_nState) : TradingType::eTradeIdle;
}

int CTradingFutureHandler::GetIsWaitOrderResPonds() const {
  if (!m_pSocket || m_pSocket->m_nState == TradingType::eTradeIdle) return 0;
  for (const SFutureAutoCmd& cmd : m_vecAutoCmd)
    if (cmd.nCmdType == TradingType::eFutCmdOrder) return 1;
  return m_pSocket->HasPending(TradingType::eFutCmdOrder) ? 1 : 0;
}

int CTradingFutureHandler::SendCmd(HWND hWnd, int cmdType, const CString& key, const CString& queryCode,
                                   const CString& text, int change) {
  if (hWnd) m_hResultWnd = hWnd;
  try {
    if (IsLogin()) {
      // Only orders may overlap; any other command waits for the link to be idle.
      if (cmdType != TradingType::eFutCmdOrder && m_pSocket->HasPending()) {
        Notify(TradingType::eEvtPending, CString());
        return 0;
      }
      m_mapKeyWnd[key.str()] = m_hResultWnd;
      WriteSendCmd(text, change);
      const int sent = m_pSocket->SendCommand(cmdType, key, text, queryCode);
      if (!sent) m_mapKeyWnd.erase(key.str());
      return sent;
    }
    const bool loginUnderWay =
        m_pSocket && (m_pSocket->m_nState == TradingType::eTradeConnecting ||
                      (m_pSocket->m_bConnected && m_pSocket->HasPending(TradingType::eFutCmdLogin)));
    if (!loginUnderWay) {
      RetireSocket();
      DropKeptCommands(TradingType::eEvtConnectFailed);
    } else if (cmdType != TradingType::eFutCmdOrder) {
      for (const SFutureAutoCmd& kept : m_vecAutoCmd)
        if (kept.nCmdType != TradingType::eFutCmdOrder) {
          Notify(TradingType::eEvtPending, CString());
          return 0;
        }
    }
    if (m_vecHosts.empty()) {
      Notify(TradingType::eEvtNoHost, CString());
      return 0;
    }
    m_vecAutoCmd.push_back({cmdType, key, text, queryCode, change, m_hResultWnd});
    if (!loginUnderWay && !NewLink()) return 0;
    Notify(TradingType::eEvtConnecting, CString());
    return 0;
  } catch (...) {
    WriteMDLibLogForOrderLOog(" -期貨- Try Error ");
    return 0;
  }
}

bool CTradingFutureHandler::WithdrawKept(const CString& key) {
  if (key.IsEmpty()) return false;
  const auto kept = std::find_if(m_vecAutoCmd.begin(), m_vecAutoCmd.end(),
                                 [&](const SFutureAutoCmd& cmd) { return cmd.strKey == key; });
  if (kept == m_vecAutoCmd.end()) return false;
  m_vecAutoCmd.erase(kept);
  return true;
}

bool CTradingFutureHandler::IsKeptForLogin(const CString& key) const {
  if (key.IsEmpty()) return false;
  for (const SFutureAutoCmd& kept : m_vecAutoCmd)
    if (kept.strKey == key) return true;
  return false;
}

int CTradingFutureHandler::DoLogin() {
  if (!IsConnected()) return 0;
  // The password is read from the settings for this login only; the record dies here.
  TradingType::SFutureLogin login;
  CString text;
  MakeLoginCmd(login, text);
  const int sent = m_pSocket->SendCommand(login.nCmdType, login.strKey, text, "");
  text.Empty();
  return sent;
}

void CTradingFutureHandler::CheckAutoCmd() {
  // Each kept command is written once: taken out before it goes, so no later login resends it.
  std::vector<SFutureAutoCmd> kept;
  kept.swap(m_vecAutoCmd);
  // The one kept query goes first: orders may follow a waiting command, a query may not.
  std::stable_partition(kept.begin(), kept.end(),
                        [](const SFutureAutoCmd& cmd) { return cmd.nCmdType != TradingType::eFutCmdOrder; });
  bool any = false;
  for (const SFutureAutoCmd& cmd : kept) {
    if (cmd.nCmdType == 99 || cmd.strCmdText.IsEmpty() || cmd.strKey.IsEmpty()) continue;
    any = true;
    SendCmd(cmd.hWnd ? cmd.hWnd : m_hResultWnd, cmd.nCmdType, cmd.strKey, cmd.strQueryCode, cmd.strCmdText,
            cmd.nChange);
  }
  if (!any) CloseLink();
}

int CTradingFutureHandler::StartReConnectTimer(UINT elapseMs) {
  if (!m_pNotifyWnd || !m_pNotifyWnd->GetSafeHwnd()) return 0;
  if (m_StartReConnectTimerId) {
    m_pNotifyWnd->KillTimer(m_StartReConnectTimerId);
    FutHandlerTimerMap().erase(m_StartReConnectTimerId);
  }
  m_StartReConnectTimerId = m_pNotifyWnd->SetTimer(kFutReconnectTimerId, elapseMs);
  if (!m_StartReConnectTimerId) return 0;
  FutHandlerTimerMap()[m_StartReConnectTimerId] = this;
  return 1;
}

void CTradingFutureHandler::OnReConnectTimer(UINT_PTR id) {
  if (!id || id != m_StartReConnectTimerId) return;
  if (m_pNotifyWnd) m_pNotifyWnd->KillTimer(id);
  auto& map = FutHandlerTimerMap();
  auto it = map.find(id);
  m_StartReConnectTimerId = 0;
  if (it != map.end()) {
    CTradingFutureHandler* handler = it->second;
    map.erase(it);
    handler->ConnectServer();
  }
}

// ---------------------------------------------------------------- events

void CTradingFutureHandler::Notify(unsigned event, const CString& key, const std::vector<HWND>& told) {
  HWND target = m_hResultWnd;
  auto it = m_mapKeyWnd.find(key.str());
  if (!key.IsEmpty() && it != m_mapKeyWnd.end() && it->second) target = it->second;
  if (std::find(told.begin(), told.end(), target) != told.end()) return;
  Tell(target, event, key, false);
}

void CTradingFutureHandler::Tell(HWND target, unsigned event, const CString& key, bool dropped) {
  if (!target) return;
  // A window may send its next command while it is told; the outer notice keeps its own key.
  const CString outerKey = m_strNotifyKey;
  const bool outerDropped = m_bNotifyDropped;
  m_strNotifyKey = key;
  m_bNotifyDropped = dropped;
  ::SendMessage(target, WM_KORVIX_TRADING_RESULT, event, 0);
  m_strNotifyKey = outerKey;
  m_bNotifyDropped = outerDropped;
}

std::vector<HWND> CTradingFutureHandler::DropKeptCommands(unsigned event) {
  std::vector<SFutureAutoCmd> dropped;
  dropped.swap(m_vecAutoCmd);
  std::vector<HWND> told;
  for (const SFutureAutoCmd& cmd : dropped) {
    const HWND target = cmd.hWnd ? cmd.hWnd : m_hResultWnd;
    if (!target) continue;
    Tell(target, event, cmd.strKey, true);
    told.push_back(target);
  }
  return told;
}

void CTradingFutureHandler::TradingCB(unsigned event, const CString& key) {
  FutHandlerCallbackScope scope(m_nCallbackDepth);
  WriteResultCmd(event);
  if (!m_pSocket) return;
  // A command's last word: nothing more will come for its key.
  const bool ends = event == TradingType::eEvtSendFailed || event == TradingType::eEvtTimeOut ||
                    event == TradingType::eEvtHostReplyFailed || event == TradingType::eEvtRefused ||
                    (event >= TradingType::eEvtOrderReply && event <= TradingType::eEvtPreOrderQuery);
  // The link closes once its last waiting command is answered.
  auto closeWhenDone = [this] {
    if (m_pSocket && !m_pSocket->HasPending() && m_vecAutoCmd.empty()) CloseLink();
  };
  // The windows already told of this event through their dropped commands.
  std::vector<HWND> told;
  switch (event) {
    case TradingType::eEvtReceiveFailed:
    case TradingType::eEvtTimeOut:
    case TradingType::eEvtHostReplyFailed:
    case TradingType::eEvtLengthError:
    case TradingType::eEvtSendFailed:
      ClearBasicInfo();
      // Commands kept for a login that can no longer come are dropped, not sent by a later one.
      if (!IsLogin()) told = DropKeptCommands(event);
      closeWhenDone();
      break;
    case TradingType::eEvtFinancialQuery:
      ClearBasicInfo();
      closeWhenDone();
      break;
    case TradingType::eEvtConnectFailed:
      ClearBasicInfo();
      told = DropKeptCommands(event);  // each window learns of it; none of them may go later
      WriteMDLibLogForOrderLOog(" -期貨- 期貨下單連線失敗.");
      break;
    case TradingType::eEvtConnected: DoLogin(); break;
    case TradingType::eEvtSending: break;
    case TradingType::eEvtRefused: ClearBasicInfo(); break;
    case TradingType::eEvtLoginOK: CheckAutoCmd(); break;
    case TradingType::eEvtLoginRefused:
      ClearBasicInfo();
      told = DropKeptCommands(event);
      WriteMDLibLogForOrderLOog(" -期貨- 期貨下單登入失敗.");
      CloseLink();
      break;
    case TradingType::eEvtOrderReply:
    case TradingType::eEvtPreOrderQuery: closeWhenDone(); break;
    case TradingType::eEvtNameQuery:
      if (!SendBasicCurrency()) {
        ClearBasicInfo();
        closeWhenDone();
      }
      break;
    case TradingType::eEvtCurrencyQuery:
      if (!SendBasicFinamcial()) {
        ClearBasicInfo();
        closeWhenDone();
      }
      break;
    default: WriteMDLibLogForOrderLOog(" -期貨- 未知的訊息定義 (%d)", static_cast<int>(event)); break;
  }
  Notify(event, key, told);
  if (ends) m_mapKeyWnd.erase(key.str());
}

// ---------------------------------------------------------------- results

TradingType::STradeOrderResult CTradingFutureHandler::GetOrderResult() const {
  return m_pSocket ? m_pSocket->GetOrderResult() : TradingType::STradeOrderResult();
}
TradingType::SQueryNameResult CTradingFutureHandler::GetQueryNameResult() const {
  return m_pSocket ? m_pSocket->GetQueryNameResult() : TradingType::SQueryNameResult();
}
TradingType::SQueryCurrencyResult CTradingFutureHandler::GetQueryCurrencyResult() const {
  return m_pSocket ? m_pSocket->GetQueryCurrencyResult() : TradingType::SQueryCurrencyResult();
}
TradingType::SQueryFinancialResult CTradingFutureHandler::GetQueryFinancialResult() const {
  return m_pSocket ? m_pSocket->GetQueryFinancialResult() : TradingType::SQueryFinancialResult();
}
TradingType::SQueryPreOrderResult CTradingFutureHandler::GetQueryPreOrderResult() const {
  return m_pSocket ? m_pSocket->GetQueryPreOrderResult() : TradingType::SQueryPreOrderResult();
}

// ---------------------------------------------------------------- basic information

int CTradingFutureHandler::SendBasicQuery(int result, int cmdType, const CString& key, const CString& queryCode,
                                          const CString& text, const char* step) {
  if (result != TradingType::eFieldOK) {
    CString note;
    note.Format("參數錯誤 : %d", result);
    WriteMDLibLogForOrderLOog(" -期貨- %s %s", step, note.GetString());
    return -1;
  }
  return SendCmd(m_hResultWnd, cmdType, key, queryCode, text, 0);
}

int CTradingFutureHandler::GetBasicInfo(HWND hWnd, const CString& account) {
  CString trimmed = account;
  trimmed.Trim();
  std::string padded = trimmed.str();
  if (padded.size() < 7) padded.insert(0, 7 - padded.size(), '0');
  m_BasicInfo = SFutureBasicInfo();
  m_BasicInfo.nState = 1;
  m_BasicInfo.strAccount = CString(padded);
  if (hWnd) m_hResultWnd = hWnd;
  TradingType::SQueryName query;
  query.strACNO = m_BasicInfo.strAccount;
  CString text;
  const int result = MakeQueryNameCmd(query, text);
  if (SendBasicQuery(result, query.nCmdType, query.strKey, query.strQueryCode, text, "GetBasicInfo") < 0) return 0;
  return 1;
}

int CTradingFutureHandler::SendBasicCurrency() {
  if (m_BasicInfo.nState != 1 || GetQueryNameResult().nSuccess != 1) return 0;
  TradingType::SQueryCurrency query;
  query.strACNO = m_BasicInfo.strAccount;
  SYSTEMTIME t{};
  GetLocalTime(&t);
  query.strCLEAR_DATE.Format("%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
  CString text;
  const int result = MakeQueryCurrencyCmd(query, text);
  const int sent = SendBasicQuery(result, query.nCmdType, query.strKey, query.strQueryCode, text, "SendBasicCurrency");
  return sent < 0 ? 0 : sent;
}

int CTradingFutureHandler::SendBasicFinamcial() {
  if (m_BasicInfo.nState != 1) return 0;
  const TradingType::SQueryCurrencyResult currency = GetQueryCurrencyResult();
  if (currency.nSuccess != 1) return 0;
  if (currency.vecRecords.empty()) {
    WriteMDLibLogForOrderLOog(" -期貨- 無幣別資料");
    return 0;
  }
  m_BasicInfo.strCurrencyType = currency.vecRecords[0].strTYPE;
  m_BasicInfo.strCurrency = currency.vecRecords[0].strCURRENCY;
  TradingType::SQueryFinancial query;
  query.strACNO = m_BasicInfo.strAccount;
  query.strTYPE = m_BasicInfo.strCurrencyType;
  query.strCURRENCY = m_BasicInfo.strCurrency;
  CString text;
  const int result = MakeQueryFinancialCmd(query, text);
  const int sent = SendBasicQuery(result, query.nCmdType, query.strKey, query.strQueryCode, text, "SendBasicFinamcial");
  return sent < 0 ? 0 : sent;
}

// ---------------------------------------------------------------- settings and lists

CString CTradingFutureHandler::GetBrokerId() const { return VeskConfig::CGlobalSetting::Instance().GetFutBrkId(); }
int CTradingFutureHandler::GetTraderId() const { return VeskConfig::CGlobalSetting::Instance().GetFutEmpNo(); }

int CTradingFutureHandler::IsAllowTrading(int tradeType) const {
  int now = m_pNotifyWnd ? m_pNotifyWnd->GetPushTimeHHMM() : 0;
  if (now == 0) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    now = t.wHour * 100 + t.wMinute;
  }
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  const char* begin = nullptr;
  const char* end = nullptr;
  if (tradeType == TradingType::eTradeFuture) {
    begin = s.GetTradingTimeBeginFuture();
    end = s.GetTradingTimeEndFuture();
  } else if (tradeType == TradingType::eTradeOption) {
    begin = s.GetTradingTimeBeginOption();
    end = s.GetTradingTimeEndOption();
  } else {
    return 0;
  }
  const int at = FutHandlerHHMMToMinutes(now);
  return FutHandlerHHMMToMinutes(std::atoi(begin ? begin : "0")) <= at &&
                 at <= FutHandlerHHMMToMinutes(std::atoi(end ? end : "0"))
             ? 1
             : 0;
}

int CTradingFutureHandler::GetLimiteUnit(int commodityType) const {
  if (commodityType == TradingType::eCommodityFOption) return m_FOTrade->QueryInteger("LIMITE", "FOption", 200);
  if (commodityType == TradingType::eCommoditySOption) return m_FOTrade->QueryInteger("LIMITE", "SOption", 499);
  return m_FOTrade->QueryInteger("LIMITE", "Future", 100);
}

int CTradingFutureHandler::InList(const char* section, const CString& symbol) const {
  if (symbol.GetLength() < 3) return 0;
  std::string head = symbol.str().substr(0, 3);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string list = m_FOTrade->QueryString(section, "Symbol", "");
  return list.find(head) != std::string::npos ? 1 : 0;
}
int CTradingFutureHandler::IsLittleCommodity(const CString& symbol) const { return InList("WARRING", symbol); }
int CTradingFutureHandler::IsUSCurrency(const CString& symbol) const { return InList("US_CURRENCY", symbol); }
int CTradingFutureHandler::IsForbidMarketPrice(const CString& symbol) const {
  return InList("FORBID_MARKET_PRICE", symbol);
}

// ---------------------------------------------------------------- logs

void CTradingFutureHandler::WriteSendCmd(const CString& text, int change) {
  if (m_pTradeLog) m_pTradeLog->WriteSendCmd(text, change);
}

void CTradingFutureHandler::WriteResultCmd(unsigned event) {
  if (!m_pTradeLog) return;
  CString host;
  int port = 0;
  GetHostInfo(host, port);
  const TradingType::STradeOrderResult result = GetOrderResult();
  m_pTradeLog->WriteLine(TradingLog::FutureResultLine(event, host, GetTradeTime(), result));
}

void CTradingFutureHandler::WriteMergeResultCmd(const CString& text, int detail) {
  if (!m_pTradeLog) return;
  CString host;
  int port = 0;
  GetHostInfo(host, port);
  m_pTradeLog->WriteLine(TradingLog::FutureMergeLine(text, detail, GetTradeTime(), host));
}
