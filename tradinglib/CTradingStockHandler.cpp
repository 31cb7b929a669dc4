#include "CTradingStockHandler.h"

#include <cstdlib>

#include "CGlobalSetting.h"
#include "CLogCtrl.h"
#include "CVeskCommodity.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "TradeStockSocket.h"
#include "TradingMessages.h"
#include "TradingNotifyWnd.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskSystemInfo.h"
#include "platform/MessageBox.h"
#include "platform/Time.h"
#include "platform/WinApp.h"

using VeskDataLib::WriteMDLibLog;
using VeskDataLib::WriteMDLibLogForOrderLOog;
namespace SP = StockPacket;

CTradingStockHandler* CTradingStockHandler::sm_pInstance = nullptr;

namespace {

const VeskConfig::CGlobalSetting& StockSettings() { return VeskConfig::CGlobalSetting::Instance(); }

// HHMM number to minutes of the day.
int StockHHMMToMinutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

}  // namespace

namespace KorvixTrading {
CTradingStockHandler* GetStockTrading() { return CTradingStockHandler::Instance(); }
}  // namespace KorvixTrading

// ---------------------------------------------------------------- life cycle

int CTradingStockHandler::CreateInstance() {
  if (!sm_pInstance) {
    try {
      sm_pInstance = new CTradingStockHandler();
    } catch (...) {
      sm_pInstance = nullptr;
    }
  }
  return sm_pInstance ? 1 : 0;
}

int CTradingStockHandler::DestroyInstance() {
  delete sm_pInstance;
  sm_pInstance = nullptr;
  return 1;
}

CTradingStockHandler::CTradingStockHandler() {
  m_pNotifyWnd = new TradingNotifyWnd();
  if (!m_pNotifyWnd->CreateNotify()) {
    delete m_pNotifyWnd;
    m_pNotifyWnd = nullptr;
  }
  GetTradePara();
  m_nSocketIndex = GetNewSocketIndex();
  m_pTradeLog = new VeskConfig::CLogCtrl();
  if (!m_pTradeLog->CreateLog(VeskConfig::GetPrivateLogDir(), "Trade", "log", 30, 0)) {
    delete m_pTradeLog;
    m_pTradeLog = nullptr;
  }
}

CTradingStockHandler::~CTradingStockHandler() {
  if (m_pNotifyWnd) {
    m_pNotifyWnd->DestroyWindow();
    delete m_pNotifyWnd;
  }
  DeleteSocket();
  delete m_pTradeLog;
}

void CTradingStockHandler::DoRegister() {
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd()) VeskDataLib::RegisterSysEvent(m_pNotifyWnd->GetSafeHwnd(), 1);
}

void CTradingStockHandler::GetTradePara() {
  if (!VeskUtility::GetIP(m_strLocalIP)) WriteMDLibLogForOrderLOog(" -證券- Get Local IP Error");
  CString line;
  line.Format("證券- Get Local IP : %s", m_strLocalIP.GetString());
  WriteMDLibLog(line);
  DoGetTradeHost();
  DoGetRegisterCode();
}

void CTradingStockHandler::DoGetTradeHost() {
  const VeskConfig::CGlobalSetting& s = StockSettings();
  const CString simulation = s.GetSimulationTradeHost();
  if (!simulation.IsEmpty()) {
    AddHostAddr(simulation, s.GetStkOrderPort(), s.GetStkChangePort());
    WriteMDLibLogForOrderLOog(" [ 逐筆交易 ] 使用擬真下單IP: %s", simulation.GetString());
    return;
  }
  WriteMDLibLogForOrderLOog("[ 逐筆交易 ] 未設定擬真IP，改走原註冊檔定義之下單主機 !");
  AddHostAddr(s.GetTradeHost(), s.GetStkOrderPort(), s.GetStkChangePort());
  AddHostAddr(s.GetTradeHostBackup(), s.GetStkOrderPortBackup(), s.GetStkChangePortBackup());
}

void CTradingStockHandler::DoGetRegisterCode() {
  const VeskConfig::CGlobalSetting& s = StockSettings();
  m_strRegisterCode = s.GetRegCode();
  const CString simulation = s.GetSimulationRegCode();
  if (!simulation.IsEmpty()) {
    m_strRegisterCode = simulation;
    WriteMDLibLogForOrderLOog(" [ 逐筆交易 ] 使用擬真註冊碼: %s", simulation.GetString());
  } else {
    WriteMDLibLogForOrderLOog("[ 逐筆交易 ] 未設定擬真註冊碼，改走原註冊檔定義之下單註冊碼 !");
  }
}

int CTradingStockHandler::GetNewSocketIndex() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wDay * 1000000 + now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
}

// ---------------------------------------------------------------- commands

int CTradingStockHandler::SendTradingCmd(HWND hWnd, const CString& funcCode, const CString& cmd, int, int multi,
                                         const CString& logTag) {
  try {
    if (m_hosts.IsEmpty()) {
      if (hWnd) ::SendMessage(hWnd, WM_KORVIX_TRADING_RESULT, TradingType::eEvtNoHost, 0);
      return 0;
    }
    m_hosts.ClampCurHost();
    SStockCmd command;
    command.strFuncCode = funcCode;
    command.strCmd = cmd;
    command.hWnd = hWnd;
    command.strLogTag = logTag;
    command.nHostIdx = m_hosts.GetCurHostIdx();
    OpenCmdSocket(command);
    const CString loggedAt = WriteOrderCmd(multi, logTag);
    if (auto it = m_mapCmds.find(m_nSocketIndex); it != m_mapCmds.end()) it->second.strLoggedAt = loggedAt;
    return 1;
  } catch (...) {
    WriteMDLibLogForOrderLOog(" -證券- Try Error");
    return 0;
  }
}

int CTradingStockHandler::OpenCmdSocket(const SStockCmd& command) {
  CheckIsNeedDeleteSocket();
  CString host;
  int orderPort = 0, changePort = 0;
  m_hosts.GetHostInfo(host, orderPort, changePort);
  const int port = GetHostPort(command.strFuncCode);
  if (++m_nSocketIndex > 999999999) m_nSocketIndex = GetNewSocketIndex();
  auto* socket =
      new TradeStockSocket(host, port, command.strFuncCode, command.strCmd, m_nSocketIndex, command.hWnd);
  socket->SetLogTag(command.strLogTag);
  socket->SetCallback(&CTradingStockHandler::TradingCB, this);
  m_mapSockets[m_nSocketIndex] = socket;
  m_mapCmds[m_nSocketIndex] = command;
  socket->OpenSocket(0);
  socket->ConnectHost();
  return 1;
}

int CTradingStockHandler::RetryCmd(int nSocketIndex) {
  auto it = m_mapCmds.find(nSocketIndex);
  if (it == m_mapCmds.end()) return 0;
  // A copy: the pool may change while the new socket is opened.
  const SStockCmd command = it->second;
  CString host;
  int orderPort = 0, changePort = 0;
  GetHostInfo(host, orderPort, changePort);
  WriteMDLibLogForOrderLOog(" -證券- Retry Next Host %s", host.GetString());
  try {
    m_hosts.ClampCurHost();
    return OpenCmdSocket(command);
  } catch (...) {
    WriteMDLibLogForOrderLOog(" -證券- Try Error");
    return 0;
  }
}

TradeStockSocket* CTradingStockHandler::GetStockSocketByIndex(int index) const {
  auto it = m_mapSockets.find(index);
  return it == m_mapSockets.end() ? nullptr : it->second;
}

TradingType::ETradeStatus CTradingStockHandler::GetCmdState(const TradeStockSocket* socket) const {
  return socket ? socket->GetState() : TradingType::eTradeIdle;
}

#define STOCK_RESULT_GETTER(name)                                                     \
  int CTradingStockHandler::name(CString& out, const TradeStockSocket* socket) const { \
    out = socket ? socket->name() : CString();                                        \
    return socket ? 1 : 0;                                                            \
  }
STOCK_RESULT_GETTER(GetResultCode)
STOCK_RESULT_GETTER(GetResultString)
STOCK_RESULT_GETTER(GetRegisterCode)
STOCK_RESULT_GETTER(GetOrderNo)
STOCK_RESULT_GETTER(GetOrderVolumn)
#undef STOCK_RESULT_GETTER

int CTradingStockHandler::CheckResultCodeIsSuccess(const CString& code) { return code.str() == "00000" ? 1 : 0; }

CString CTradingStockHandler::CheckIsMsgAppendSuccessNum(const CString& code, const CString& volume) {
  CString note;
  if (code.str() == "00000") return note;
  if (!volume.IsEmpty() && volume.str() != "0") note.Format("( 部分成功: %s單位 )", volume.GetString());
  return note;
}

void CTradingStockHandler::CheckIsNeedDeleteSocket() {
  std::vector<int> gone;
  for (auto& [index, socket] : m_mapSockets) {
    if (!socket) {
      gone.push_back(index);
    } else if (socket->GetState() == TradingType::eTradeIdle && !socket->IsInNotification() &&
               !socket->IsAwaitingLateReply()) {
      delete socket;
      gone.push_back(index);
    }
  }
  for (int index : gone) {
    m_mapSockets.erase(index);
    m_mapCmds.erase(index);
  }
}

void CTradingStockHandler::DeleteSocket() {
  for (auto& entry : m_mapSockets) delete entry.second;
  m_mapSockets.clear();
  m_mapCmds.clear();
}

int CTradingStockHandler::TradingCB(unsigned nEvent, unsigned nIndex, void* pUser, void*) {
  auto* self = static_cast<CTradingStockHandler*>(pUser);
  if (!self) return 0;
  TradeStockSocket* socket = self->GetStockSocketByIndex(static_cast<int>(nIndex));
  if (!socket) return 0;
  const HWND window = socket->GetNotifyWnd();
  // A failed attempt goes to the next host only while the host has not been given a byte of the
  // command; otherwise the order could reach the market twice.
  const bool retryable = nEvent == TradingType::eEvtConnectFailed ||
                         (nEvent == TradingType::eEvtSendFailed && socket->GetBytesSent() == 0);
  if (socket->IsAwaitingLateReply()) {
    // The answer after the time-out: the log gets it, under its command's time; the window was
    // told of the time-out and hears nothing more.
    if (nEvent == TradingType::eEvtReply) {
      auto it = self->m_mapCmds.find(static_cast<int>(nIndex));
      self->WriteLateResult(socket, it == self->m_mapCmds.end() ? CString() : it->second.strLoggedAt);
    }
    socket->EndLateReply();
    socket->CloseSocket(0);
    self->ReloadOrderLog();
    return 1;
  }
  self->WriteResultCmd(nEvent, socket);
  switch (nEvent) {
    case TradingType::eEvtTimeOut:
      // A command the host was given whole may still be answered.
      if (socket->IsCommandWritten())
        socket->AwaitLateReply();
      else
        socket->CloseSocket(0);
      break;
    case TradingType::eEvtReceiveFailed:
    case TradingType::eEvtReply:
    case TradingType::eEvtHostReplyFailed:
    case TradingType::eEvtLengthError:
      socket->CloseSocket(0);
      break;
    case TradingType::eEvtConnectFailed:
    case TradingType::eEvtSendFailed:
      socket->CloseSocket(0);
      if (retryable) {
        auto it = self->m_mapCmds.find(static_cast<int>(nIndex));
        if (it != self->m_mapCmds.end() &&
            self->m_hosts.GetNextAvailableHost(it->second.nTries, it->second.nHostIdx) == 1 &&
            self->RetryCmd(static_cast<int>(nIndex)))
          return 1;
      }
      break;
    case TradingType::eEvtSending:
      break;
    default:
      WriteMDLibLogForOrderLOog(" -證券- Unknow Message Type =%d", static_cast<int>(nEvent));
      break;
  }
  if (window) ::SendMessage(window, WM_KORVIX_TRADING_RESULT, nEvent, static_cast<LPARAM>(nIndex));
  self->ReloadOrderLog();
  return 1;
}

// ---------------------------------------------------------------- hosts

int CTradingStockHandler::GetHostPort(const CString& funcCode) const {
  const std::string& c = funcCode.str();
  CString host;
  int orderPort = 0, changePort = 0;
  GetHostInfo(host, orderPort, changePort);
  if (c == "1011" || c == "1110" || c == "1111") return orderPort;
  if (c == "1012" || c == "1120") return changePort;
  if (c == "1013" || c == "1130") return StockSettings().GetREGTradeHostPort();
  if (c == "1014" || c == "1140") return StockSettings().GetREGTradeChangePort();
  return 0;
}

// ---------------------------------------------------------------- settings

CString CTradingStockHandler::GetBrokerId() const { return StockSettings().GetBrkId(); }
int CTradingStockHandler::GetTraderId() const { return StockSettings().GetEmpNo(); }
int CTradingStockHandler::GetSourceId() const { return StockSettings().GetSourceID(); }
int CTradingStockHandler::IsVeltraInterface() { return StockSettings().GetDolmarReg() == 0 ? 1 : 0; }
int CTradingStockHandler::IsDayTradeSell() const { return StockSettings().IsEnableDayTradeSell(); }

TradingType::EOrderBrkType CTradingStockHandler::GetOrderBrkTye() {
  if (StockSettings().GetIsPellickOrder()) return TradingType::eBrkPellick;
  if (StockSettings().GetDolmarReg()) return TradingType::eBrkDolmar;
  return TradingType::eBrkNormal;
}

char CTradingStockHandler::ConvertChangeOrderPriceFlag(char flag) {
  if (GetOrderBrkTye() == TradingType::eBrkDolmar) return flag == '1' ? '1' : '2';
  return flag == '1' ? 'M' : '0';
}

int CTradingStockHandler::IsAllowTrading(int tradeType, int early) const {
  int now = m_pNotifyWnd ? m_pNotifyWnd->GetPushTimeHHMM() : 0;
  if (now == 0) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    now = t.wHour * 100 + t.wMinute;
  }
  const VeskConfig::CGlobalSetting& s = StockSettings();
  const char* begin = nullptr;
  const char* end = nullptr;
  switch (tradeType) {
    case TradingType::eTradeSpot: begin = s.GetTradingTimeBeginSpot(); end = s.GetTradingTimeEndSpot(); break;
    case TradingType::eTradeAfterHours:
      begin = s.GetTradingTimeBeginAfterHours();
      end = s.GetTradingTimeEndAfterHours();
      break;
    case TradingType::eTradeOddLot: begin = s.GetTradingTimeBeginOddLot(); end = s.GetTradingTimeEndOddLot(); break;
    case TradingType::eTradeREG: begin = s.GetTradingTimeBeginREG(); end = s.GetTradingTimeEndREG(); break;
    default: return 0;
  }
  // Counted in minutes of the day: half an hour before 09:00 is 08:30.
  int from = StockHHMMToMinutes(std::atoi(begin ? begin : "0"));
  const int to = StockHHMMToMinutes(std::atoi(end ? end : "0"));
  if (tradeType == TradingType::eTradeSpot && !early && from >= 30) from -= 30;
  const int at = StockHHMMToMinutes(now);
  return from <= at && at <= to ? 1 : 0;
}

// ---------------------------------------------------------------- packets

void CTradingStockHandler::GetOrderBodySize_1011(int& total) {
  total = GetOrderBrkTye() == TradingType::eBrkPellick ? 96 : 95;
}

void CTradingStockHandler::GetOrderBodySize_1012(int& total) {
  const TradingType::EOrderBrkType mode = GetOrderBrkTye();
  if (mode == TradingType::eBrkPellick) total = 96;
  else if (mode == TradingType::eBrkDolmar) total = 97;
}

CString CTradingStockHandler::SourceAddress() const {
  CString address;
  address.Format("%-15.15s", m_strLocalIP.GetString());
  MakePellickIPAppendIndex(address);
  return address;
}

void CTradingStockHandler::MakePellickIPAppendIndex(CString& address) const {
  if (GetOrderBrkTye() != TradingType::eBrkPellick) return;
  CString prefix;
  prefix.Format("S%03d_", m_nSocketIndex % 1000);
  CString trimmed = address;
  trimmed.Trim();
  const int room = 15 - prefix.GetLength();
  if (trimmed.GetLength() > room) trimmed = trimmed.Right(room);
  address.Format("%-15s", (prefix + trimmed).GetString());
}

void CTradingStockHandler::MakeHeadPacket(unsigned char* packet, const CString& funcCode) const {
  const int total = SP::TotalLength(funcCode, GetOrderBrkTye());
  if (total <= 0) return;
  SP::WriteHead(reinterpret_cast<char*>(packet), total, m_strRegisterCode, SourceAddress(), funcCode);
}

TradingType::ETradeFieldErr CTradingStockHandler::BuildPacket(SP::ERequestLayout layout, const CString* values,
                                                              SP::ERequestSlot optional, const CString& logLine,
                                                              CString& cmd, CString& funcCode,
                                                              const char* funcCodeOut) {
  std::string packet;
  const Err err = SP::BuildRequest(SP::RequestLayout(layout), values, m_strRegisterCode, SourceAddress(), packet,
                                   optional, funcCodeOut);
  if (err != TradingType::eFieldOK) return err;
  cmd = CString(std::move(packet));
  funcCode = funcCodeOut ? funcCodeOut : SP::RequestLayout(layout).code;
  if (!logLine.IsEmpty()) m_strOrderLogLine = logLine;
  return TradingType::eFieldOK;
}

void CTradingStockHandler::ShowBrokerSettingError() {
  AfxMessageBox("下單功能設定有誤，煩請連絡工程師調整，謝謝! ( 券商別設定 )");
}

TradingType::ETradeFieldErr CTradingStockHandler::MakeRegisterCmd(CString empNo, CString password, CString brokerId,
                                                                  CString salesStk, CString salesFut, CString& cmd,
                                                                  CString& funcCode) {
  CString v[SP::rSlotCount];
  v[SP::rEmpNo] = empNo;
  v[SP::rPassword] = password;
  v[SP::rBroker] = brokerId;
  v[SP::rSalesStk] = salesStk;
  v[SP::rSalesFut] = salesFut;
  return BuildPacket(SP::eReqRegister, v, SP::rSlotCount, CString(), cmd, funcCode);
}
