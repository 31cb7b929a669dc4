// The stock side of the daily order log ("Trade"): the pending order line of the last built
// command, one result line per socket event, and the reload notice to the main window.
#include "CLogCtrl.h"
#include "CTradingStockHandler.h"
#include "TradeStockSocket.h"
#include "TradingLogText.h"
#include "TradingMessages.h"
#include "VeskDataInterface.h"
#include "platform/CodePage.h"
#include "platform/Time.h"
#include "platform/WinApp.h"

namespace {

bool StockResultIsSuccess(const CString& code) {
  const std::string& c = code.str();
  return c == "00000" || c == "00031" || c == "00051";
}

}  // namespace

CString CTradingStockHandler::GetPushTime() const { return TradingLog::PushTime(); }

CString CTradingStockHandler::GetPCTime() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString text;
  text.Format("%02d:%02d:%02d_%03d", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return text;
}

CString CTradingStockHandler::GetTradeTime() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString text;
  text.Format("%04d%02d%02d,PUSHTIME,", t.wYear, t.wMonth, t.wDay);
  return text;
}

CString CTradingStockHandler::WriteOrderCmd(int multi, const CString& logTag) {
  if (m_strOrderLogLine.IsEmpty()) return CString();
  CString line = m_strOrderLogLine;
  if (multi) line.Format("%s_Multi%s", logTag.GetString(), m_strOrderLogLine.GetString());
  const CString pcTime = GetPCTime();
  CString times;
  times.Format("%s,%s", GetPushTime().GetString(), pcTime.GetString());
  line.Replace("PUSHTIME,", times);
  if (m_pTradeLog) m_pTradeLog->WriteLog("%s", line.GetString());
  m_strOrderLogLine.Empty();
  return pcTime;
}

// The result fields of a reply: its state, the host, the code, the order number and the text.
CString CTradingStockHandler::ReplyResultFields(const TradeStockSocket* socket) const {
  CString host;
  int orderPort = 0, changePort = 0;
  GetHostInfo(host, orderPort, changePort);
  const CString code = socket ? socket->GetResultCode() : CString();
  const CString orderNo = socket ? socket->GetOrderNo() : CString();
  CString text = socket ? socket->GetResultString() : CString();
  const CString note = CheckIsMsgAppendSuccessNum(code, socket ? socket->GetOrderVolumn() : CString());
  if (!note.IsEmpty()) text = note + text;
  CString fields;
  fields.Format("%s,%s,%s,%s,%s", TradingLog::RightJustified(StockResultIsSuccess(code) ? "成功" : "錯誤", 20).GetString(),
                TradingLog::RightJustified(host, 15).GetString(), TradingLog::RightJustified(code, 8).GetString(),
                TradingLog::RightJustified(orderNo, 10).GetString(), text.GetString());
  return fields;
}

void CTradingStockHandler::WriteLateResult(const TradeStockSocket* socket, const CString& commandTime) {
  if (!m_pTradeLog) return;
  CString line;
  line.Format("Late,%s%s(%d),%s,%s", GetTradeTime().GetString(), GetPCTime().GetString(),
              socket ? socket->GetSendDelta() : 0, commandTime.GetString(), ReplyResultFields(socket).GetString());
  line.Replace("PUSHTIME,", GetPushTime() + ",");
  m_pTradeLog->WriteLog("%s", line.GetString());
}

void CTradingStockHandler::WriteResultCmd(unsigned event, const TradeStockSocket* socket) {
  CString tag = socket ? socket->GetLogTag() : CString();
  tag.Trim();
  CString text;
  switch (event) {
    case TradingType::eEvtSending:
      return;
    case TradingType::eEvtConnectFailed: text = "連線失敗"; break;
    case TradingType::eEvtSendFailed: text = "指令傳送失敗"; break;
    case TradingType::eEvtTimeOut: text = "TimeOut"; break;
    case TradingType::eEvtHostReplyFailed: text = "回傳失敗"; break;
    case TradingType::eEvtLengthError: text = "長度錯誤"; break;
    case TradingType::eEvtReply: break;
    default: text.Format("其他錯誤(Err=%d)", static_cast<int>(event)); break;
  }
  CString fields;
  if (event == TradingType::eEvtReply) {
    fields = ReplyResultFields(socket);
  } else {
    CString host;
    int orderPort = 0, changePort = 0;
    GetHostInfo(host, orderPort, changePort);
    fields.Format("%s,%s,%s,%s,%s", TradingLog::RightJustified("失敗", 20).GetString(),
                  TradingLog::RightJustified(host, 15).GetString(), TradingLog::RightJustified("", 8).GetString(),
                  TradingLog::RightJustified("", 10).GetString(), text.GetString());
  }
  CString line;
  line.Format("%s_%s,%s,%s", tag.GetString(), "Result", GetTradeTime().GetString(), fields.GetString());
  CString times;
  times.Format("%s,%s(%d)", GetPushTime().GetString(), GetPCTime().GetString(), socket ? socket->GetSendDelta() : 0);
  line.Replace("PUSHTIME,", times);
  if (!line.IsEmpty() && m_pTradeLog) m_pTradeLog->WriteLog("%s", line.GetString());
}

void CTradingStockHandler::WriteUnknownOutcome(const CString& key, const char* text) {
  if (!m_pTradeLog) return;
  CString times;
  times.Format("%s,%s", GetPushTime().GetString(), GetPCTime().GetString());
  CString line;
  line.Format("Unknown,%s,%s,%s", GetTradeTime().GetString(), key.GetString(), text ? text : "");
  line.Replace("PUSHTIME,", times);
  m_pTradeLog->WriteLog("%s", line.GetString());
}

void CTradingStockHandler::ReloadOrderLog() {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) ::SendMessage(main->GetSafeHwnd(), WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
}
