// OrderRecordLogs: the readers behind the two order record panels. They turn the day's order logs
// into the rows of the trading-log grids: the stock panel reads the legacy stock log (when an
// installation still has one) and the stock "Trade" day log, the futures panel the "TradeFuture"
// day log. The day logs are read by the layout their writer, the order handlers, gives each line
// (fields at fixed places, an empty field keeps its place); lines still holding a raw futures
// command are read by their tags' places. Plain data, any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TradingType.h"
#include "platform/CString.h"

namespace OrderRecordLogs {

using StockRow = TradingType::STradingStkLog;
using FutureRow = TradingType::STradingFutLog;
// Order number → records; equal keys keep their insertion order.
using StockDetailMap = std::multimap<std::string, StockRow>;
using FutureDetailMap = std::multimap<std::string, FutureRow>;

// The fields of a line cut at ',', each trimmed of blanks; with `keepEmpty` false the empty ones
// are dropped, so places count the non-empty fields.
std::vector<CString> SplitFields(const CString& line, bool keepEmpty);
// The account as shown: seven characters or more get a '-' before the last one.
CString StockAccountText(const CString& account);
// Today's local date as "%Y%m%d".
CString TodayText();
// The day-log paths: "<folder>/<prefix>_<date>.log" and the legacy "<folder>/eTrade.<date>.log".
CString DayLogPath(const CString& folder, const char* prefix, const CString& date);
CString LegacyLogPath(const CString& folder, const CString& date);
// The lines of a text file (CR LF or LF). `exists` is false when there is no such file; the result
// is false when it exists but cannot be opened.
bool ReadLines(const CString& path, std::vector<CString>& lines, bool& exists);

// The records a stock reload builds; `pending` (changes still waiting for their result) outlives
// the reloads, as the panel keeps it.
struct StockRecords {
  std::vector<StockRow> orders;
  StockDetailMap details;
  StockDetailMap pending;
};

// The legacy stock log: header lines ("Date:", "Time:", "Server:" words) and the six command and
// reply markers, words separated by blanks.
void ReadLegacyStockLog(const std::vector<CString>& lines, StockRecords& records);
// The stock "Trade" day log: "Order", "Change", "<tag>_MultiChange" commands and their
// "_Result"/"<order number>_Result" lines.
void ReadStockTradeLog(const std::vector<CString>& lines, StockRecords& records);
// The futures "TradeFuture" day log: "Send" and "Change" commands, their "Result" lines, "Msg".
void ReadFutureTradeLog(const std::vector<CString>& lines, std::vector<FutureRow>& orders, FutureDetailMap& details);

// The records under one order number, in insertion order.
std::vector<StockRow> RecordsOf(const StockDetailMap& map, const std::string& orderNo);
std::vector<FutureRow> RecordsOf(const FutureDetailMap& map, const std::string& orderNo);

}  // namespace OrderRecordLogs
