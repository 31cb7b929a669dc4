// The texts of the daily order logs shared by both order handlers: the push time, the futures
// trade time, the futures send, result and merge lines, and the reading of a send line back for
// display; plus CTradingFutureLog, the "TradeFuture" log file that the futures handler owns.
// Stateless functions (any thread); the log object lives on the UI thread with its owner.
#pragma once

#include <memory>

#include "TradingType.h"
#include "platform/CString.h"

namespace VeskConfig {
class CLogCtrl;
}

namespace TradingLog {

// The elements of the futures order and query commands, in the order of the one tag table that
// the command builder and the send-line conversion share.
enum EFutureTag : int {
  eTagRoot, eTagTask, eTagEKEY, eTagCAXX, eTagNLIN, eTagUSID, eTagIPADx, eTagFUNC, eTagOMKT, eTagMKTT,
  eTagCMBF, eTagBHNO, eTagACNO, eTagODNO, eTagBUYS, eTagSYMB, eTagPRCF, eTagOPRC, eTagOQTY, eTagOKND,
  eTagOTYP, eTagCOND, eTagBUY2, eTagSYM2, eTagFILL, eTagEKEYDATA, eTagSUBA, eTagCLEAR_DATE, eTagTYPE,
  eTagCURRENCY, eFutureTagCount
};
// The element name of a table entry.
const char* FutureTagName(EFutureTag tag);

// The quote-server time as HHMMSS, or the local clock while none has arrived.
CString PushTime();
// "YYYYMMDD,<push time>,HH:MM:SS_mmm": date, push time and PC time as three fields.
CString FutureTradeTime();
// `text` right-justified in `width` columns as Big5 counts them.
CString RightJustified(const CString& text, int width);

// A futures command text as the send line shows it: bars to commas, the terminator removed,
// tags replaced by their labels, the contents of PASS and PSWD as asterisks.
CString ConvertFutureSendText(const CString& text);
// "Send" or "Change", the trade time and the converted text.
CString FutureSendLine(const CString& text, int change, const CString& tradeTime);
// The line of a futures link event ("" for the events without one).
CString FutureResultLine(unsigned event, const CString& host, const CString& tradeTime,
                         const TradingType::STradeOrderResult& orderResult);
CString FutureMergeLine(const CString& text, int detail, const CString& tradeTime, const CString& host);
// 0 with `output` = the line when it still holds a raw command; else 1 with the labels removed.
int ParseTradingSendLog(const CString& line, CString& output);

}  // namespace TradingLog

// The "TradeFuture" daily order log (kept 30 days in the private log folder).
class CTradingFutureLog {
 public:
  CTradingFutureLog();
  BOOL IsOpen() const { return m_pLog != nullptr; }
  // Writes a line as it stands; an empty line or a closed log writes nothing.
  void WriteLine(const CString& line);
  void WriteSendCmd(const CString& text, int change) {
    WriteLine(TradingLog::FutureSendLine(text, change, TradingLog::FutureTradeTime()));
  }

 private:
  std::unique_ptr<VeskConfig::CLogCtrl> m_pLog;
};
