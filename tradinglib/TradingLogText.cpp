#include "TradingLogText.h"

#include "CLogCtrl.h"
#include "ConfigPaths.h"
#include "TradingMessages.h"
#include "VeskDataInterface.h"
#include "platform/CodePage.h"
#include "platform/Time.h"

namespace {

struct FutureTagLabel {
  const char* tag;
  const char* label;
};
const FutureTagLabel kFutureTagLabels[30] = {
    {"root", ""},         {"task", ""},           {"EKEY", ""},      {"CAXX", ""},          {"NLIN", ""},
    {"USID", ""},         {"IPADx", "IP:"},       {"FUNC", "下單別:"}, {"OMKT", "市場:"},     {"MKTT", "盤別:"},
    {"CMBF", "單複:"},    {"BHNO", "IBNO:"},      {"ACNO", "帳號:"},  {"ODNO", "委書號:"},   {"BUYS", "買賣:"},
    {"SYMB", "商品1:"},   {"PRCF", ""},           {"OPRC", "價格:"},  {"OQTY", "口數:"},     {"OKND", "交易類:"},
    {"OTYP", "價格別:"},  {"COND", "條件:"},      {"BUY2", "買賣2:"}, {"SYM2", "商品2:"},    {"FILL", ""},
    {"EKEYDATA", ""},     {"SUBA", "子帳號:"},    {"CLEAR_DATE", "查詢日:"}, {"TYPE", "型態:"}, {"CURRENCY", "幣別:"}};

// Every element `tag` of the text keeps its tags and shows its content as asterisks.
void MaskFutureElement(std::string& text, const std::string& tag) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  size_t at = 0;
  while ((at = text.find(open, at)) != std::string::npos) {
    const size_t from = at + open.size();
    const size_t to = text.find(close, from);
    if (to == std::string::npos) break;
    // Asterisks by characters, so a multi-byte secret keeps its length as shown.
    const size_t shown = Platform::Big5Width(std::string_view(text).substr(from, to - from));
    text.replace(from, to - from, std::string(shown, '*'));
    at = from + shown + close.size();
  }
}

}  // namespace

namespace TradingLog {

const char* FutureTagName(EFutureTag tag) {
  static_assert(sizeof(kFutureTagLabels) / sizeof(kFutureTagLabels[0]) == eFutureTagCount);
  return (tag >= 0 && tag < eFutureTagCount) ? kFutureTagLabels[tag].tag : "";
}

CString PushTime() {
  const LONG packed = VeskDataLib::GetTime();
  CString text;
  if (packed > 0) {
    text.Format("%02d%02d%02d", static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                static_cast<int>(packed & 0xFF));
  } else {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    text.Format("%02d%02d%02d", t.wHour, t.wMinute, t.wSecond);
  }
  return text;
}

CString FutureTradeTime() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString text;
  text.Format("%04d%02d%02d,%s,%02d:%02d:%02d_%03d", t.wYear, t.wMonth, t.wDay, PushTime().GetString(), t.wHour,
              t.wMinute, t.wSecond, t.wMilliseconds);
  return text;
}

CString RightJustified(const CString& text, int width) {
  const size_t used = Platform::Big5Width(text.view());
  if (used >= static_cast<size_t>(width)) return text;
  return CString(std::string(width - used, ' ') + text.str());
}

CString ConvertFutureSendText(const CString& text) {
  std::string out = text.str();
  MaskFutureElement(out, "PASS");
  MaskFutureElement(out, "PSWD");
  CString converted(std::move(out));
  converted.Replace("|", ",");
  converted.Replace("#3#3#3END", "");
  for (const FutureTagLabel& entry : kFutureTagLabels) {
    converted.Replace(CString("<") + entry.tag + ">", entry.label);
    converted.Replace(CString("</") + entry.tag + ">", " ,");
  }
  return converted;
}

CString FutureSendLine(const CString& text, int change, const CString& tradeTime) {
  CString line;
  line.Format("%.6s,%s,%s ", change ? "Change" : "Send", tradeTime.GetString(),
              ConvertFutureSendText(text).GetString());
  return line;
}

CString FutureResultLine(unsigned event, const CString& host, const CString& tradeTime,
                         const TradingType::STradeOrderResult& result) {
  const char* kind = "Msg";
  CString status = "失敗", text;
  bool unknownReply = false;  // "99999" in front of the text
  switch (event) {
    case TradingType::eEvtConnectFailed: text = "連線失敗"; break;
    case TradingType::eEvtConnected: status = "成功"; text = "連線成功"; break;
    case TradingType::eEvtSendFailed: kind = "Result"; text = "指令傳送失敗"; unknownReply = true; break;
    case TradingType::eEvtTimeOut:
      kind = "Result";
      text = "超過回覆時限，等候逾時。交易狀況未明，請洽詢資訊部門。";
      unknownReply = true;
      break;
    case TradingType::eEvtBufferFailed: kind = "Result"; text = "送單時記憶體CREATE失敗"; break;
    case TradingType::eEvtLoginOK: status = "成功"; text = "登入成功"; break;
    case TradingType::eEvtLoginRefused: text = "登入失敗"; break;
    case TradingType::eEvtOrderReply: {
      kind = "Result";
      if (!result.strRetInfo.IsEmpty()) {
        status = "成功";
        text.Format("%s  %s", result.strRetInfo.GetString(), result.strMessage.GetString());
      } else {
        CString message = result.strMessage;
        message.Remove(',');
        text.Format("%s  %s", result.strRetInfo.GetString(), message.GetString());
        CString line;
        line.Format("%s,%s,%s,%s,99999 %s", kind, tradeTime.GetString(), RightJustified(status, 20).GetString(),
                    RightJustified(host, 15).GetString(), text.GetString());
        return line;
      }
      break;
    }
    case TradingType::eEvtSending:
    case TradingType::eEvtPending:
    case TradingType::eEvtConnecting:
    case TradingType::eEvtNameQuery:
    case TradingType::eEvtCurrencyQuery:
    case TradingType::eEvtFinancialQuery:
    case TradingType::eEvtPreOrderQuery:
      return CString();
    default: text.Format("其他錯誤(Err=%d)", static_cast<int>(event)); break;
  }
  CString line;
  line.Format(unknownReply ? "%s,%s,%s,%s,99999  %s" : "%s,%s,%s,%s,%s", kind, tradeTime.GetString(),
              RightJustified(status, 20).GetString(), RightJustified(host, 15).GetString(), text.GetString());
  return line;
}

CString FutureMergeLine(const CString& text, int detail, const CString& tradeTime, const CString& host) {
  CString line;
  if (detail)
    line.Format("%s,%s,%s,%s,%s", "Msg", tradeTime.GetString(), text.GetString(), RightJustified(host, 15).GetString(),
                "");
  else
    line.Format("%s,%s", "Msg", text.GetString());
  return line;
}

int ParseTradingSendLog(const CString& line, CString& output) {
  output = line;
  CString rootTag;
  rootTag.Format("<%s>", "root");
  if (line.Find(rootTag) != -1) return 0;
  for (const FutureTagLabel& entry : kFutureTagLabels)
    if (*entry.label) output.Replace(entry.label, "");
  return 1;
}

}  // namespace TradingLog

CTradingFutureLog::CTradingFutureLog() : m_pLog(std::make_unique<VeskConfig::CLogCtrl>()) {
  if (!m_pLog->CreateLog(VeskConfig::GetPrivateLogDir(), "TradeFuture", "log", 30, 0)) m_pLog.reset();
}

void CTradingFutureLog::WriteLine(const CString& line) {
  if (m_pLog && !line.IsEmpty()) m_pLog->WriteLog("%s", line.GetString());
}
