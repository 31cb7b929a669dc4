#include "OrderRecordLogs.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "CTradingFutureHandler.h"
#include "CVeskCommodity.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/Time.h"

namespace OrderRecordLogs {

namespace {

CString OrlField(const std::vector<CString>& fields, size_t at) { return at < fields.size() ? fields[at] : CString(); }

char OrlChar(const std::vector<CString>& fields, size_t at) {
  const CString value = OrlField(fields, at);
  return value.IsEmpty() ? '\0' : value[0];
}

const CVeskCommodity* OrlCommodity(const CString& symbol) {
  if (symbol.IsEmpty()) return nullptr;
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
}

void OrlSetSymbol(StockRow& row, const CString& symbol) {
  row.strSymbol = symbol;
  const CVeskCommodity* commodity = OrlCommodity(symbol);
  row.strName = commodity ? CString(commodity->GetName()) : symbol;
}

// Every text but the server empty, every number and character zero.
void OrlReset(StockRow& row, int legacy) {
  const CString server = row.strServer;
  row = StockRow();
  row.strServer = server;
  row.nLegacyRow = legacy;
}

StockRow* OrlFindOrder(std::vector<StockRow>& orders, const CString& orderNo) {
  for (StockRow& row : orders)
    if (row.strOrderNo == orderNo) return &row;
  return nullptr;
}

// The text after the `commas`-th comma of the line, as it stands.
CString OrlRestAfter(const CString& line, int commas) {
  int at = -1;
  for (int i = 0; i < commas; ++i) {
    at = line.Find(',', at + 1);
    if (at < 0) return CString();
  }
  return line.Mid(at + 1);
}

// Words separated by blanks, empty ones skipped.
std::vector<CString> OrlWords(const CString& line) {
  std::vector<CString> words;
  const std::string& s = line.str();
  size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    size_t end = at;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    if (end > at) words.emplace_back(s.substr(at, end - at).c_str());
    at = end;
  }
  return words;
}

CString OrlWithout(CString word, const char* label) {
  word.Replace(label, "");
  return word;
}

bool OrlStartsWith(const CString& line, const char* marker) { return line.str().rfind(marker, 0) == 0; }

// ---- the legacy stock log ----

constexpr const char* kLegacyNewOrder = "送出股票下單:";
constexpr const char* kLegacyChange = "送出股票刪單改量:";
constexpr const char* kLegacyNewFailed = "送出股票下單失敗:";
constexpr const char* kLegacyChangeFailed = "送出股票刪單改量失敗:";
constexpr const char* kLegacyNewReply = "收到股票下單:";
constexpr const char* kLegacyChangeReply = "收到股票刪單改量:";

// Where a command line holds each field of a row; -1: the line does not carry it (the row keeps
// what it has).
struct OrlCommandColumns {
  int date, time, head1, head2, changeKind, account, orderNo, tradeType, symbol, side, creditKind, priceType, price,
      qty, condition;
};

void OrlReadCommand(const std::vector<CString>& f, const OrlCommandColumns& c, StockRow& row) {
  const auto at = [](int column) { return static_cast<size_t>(column); };
  if (c.date >= 0) row.strDate = OrlField(f, at(c.date));
  if (c.time >= 0) row.strTime = OrlField(f, at(c.time));
  row.strHead1 = OrlField(f, at(c.head1));
  row.strHead2 = OrlField(f, at(c.head2));
  if (c.changeKind >= 0) row.chChangeKind = OrlChar(f, at(c.changeKind));
  row.strAccount = StockAccountText(OrlField(f, at(c.account)));
  if (c.orderNo >= 0) row.strOrderNo = OrlField(f, at(c.orderNo));
  row.chTradeType = OrlChar(f, at(c.tradeType));
  OrlSetSymbol(row, OrlField(f, at(c.symbol)));
  row.chSide = OrlChar(f, at(c.side));
  row.chCreditKind = OrlChar(f, at(c.creditKind));
  if (c.priceType >= 0) row.chPriceType = OrlChar(f, at(c.priceType));
  row.dPrice = atof(OrlField(f, at(c.price)).GetString());
  row.nQty = atoi(OrlField(f, at(c.qty)).GetString());
  row.chCondition = OrlChar(f, at(c.condition));
}

// The words of a legacy command line count from the marker's own word (word 0); a change line
// carries no price type.
constexpr OrlCommandColumns kLegacyNewColumns{-1, -1, 1, 2, -1, 3, -1, 4, 5, 6, 7, 8, 9, 10, 12};
constexpr OrlCommandColumns kLegacyChangeColumns{-1, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 10, 11, 13};

void OrlReadLegacyNewReply(const CString& line, const std::vector<CString>& w, StockRow& row) {
  row.strResultCode = OrlField(w, 1);
  if (row.strResultCode != "00000") {
    // The rest of the line after the code.
    const int marker = line.Find(OrlField(w, 0).GetString());
    const int code = line.Find(row.strResultCode.GetString(), marker + OrlField(w, 0).GetLength());
    CString rest = code < 0 ? CString() : line.Mid(code + row.strResultCode.GetLength());
    row.strStatus = rest.Trim();
    return;
  }
  if (row.strOrderNo.IsEmpty()) row.strOrderNo = OrlField(w, 2);
  row.strStatus = OrlField(w, 3);
}

void OrlReadLegacyChangeReply(const std::vector<CString>& w, StockRow& row) {
  row.strResultCode = OrlField(w, 1);
  const CString text = OrlField(w, 2);
  if (row.chChangeKind == '2')
    row.strStatus.Format("刪單 %s", text.GetString());
  else if (row.chChangeKind == '3')
    row.strStatus.Format("改量 %s", text.GetString());
  else
    row.strStatus = text;
}

// ---- the stock "Trade" day log ----

// The stock day log's lines, as the order handlers write them: the kind, the date, the time, the
// workstation's time, then the command's own fields (a field keeps its place when it is blank).
// "Order ,date,time,PC time,broker,sales,account,trade kind,symbol,side,order kind,price type,
// price,quantity,day trade,condition[,source]".
constexpr OrlCommandColumns kStockOrderColumns{1, 2, 4, 5, -1, 6, -1, 7, 8, 9, 10, 11, 12, 13, 15};

// Logs written by earlier versions hold an empty field after the workstation's time; the field in
// its place now (a broker number, a result's state) is never empty, so such a line is read by
// dropping it. Returns the fields as the present layout has them.
std::vector<CString> OrlStockFields(const CString& line, bool& legacyGap) {
  std::vector<CString> f = SplitFields(line, true);
  legacyGap = f.size() > 4 && f[4].IsEmpty();
  if (legacyGap) f.erase(f.begin() + 4);
  return f;
}

void OrlReadStockOrder(const std::vector<CString>& f, StockRow& row) {
  OrlReadCommand(f, kStockOrderColumns, row);
  if (row.chTradeType == '2')
    if (const CVeskCommodity* commodity = OrlCommodity(row.strSymbol))
      if (commodity->GetType() == eMarketREG) row.chTradeType = '3';
}

// "Change,date,time,PC time,broker,sales,change kind,account,order no,trade kind,symbol,side,
// order kind,price,quantity,…,condition,price type".
constexpr OrlCommandColumns kStockChangeColumns{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 13, 14, 16};

void OrlReadStockChange(const std::vector<CString>& f, StockRow& row) { OrlReadCommand(f, kStockChangeColumns, row); }

// "<tag>_Result,date,time,PC time(delta),state,host,code,order no,text…"; the text keeps its
// commas.
void OrlReadStockResult(const CString& line, const std::vector<CString>& f, bool legacyGap, StockRow& row) {
  row.strServer = OrlField(f, 5);
  row.strResultCode = OrlField(f, 6);
  // A change's answer carries no order number; the command's stays.
  const CString orderNo = OrlField(f, 7);
  if (!orderNo.IsEmpty()) row.strOrderNo = orderNo;
  // The host pads its text with blanks; the handler writes it as it came.
  row.strStatus = OrlRestAfter(line, legacyGap ? 9 : 8);
  row.strStatus.TrimRight(' ');
  if (row.strStatus == "委託成功") {
    const CString text = row.strStatus;
    if (row.chChangeKind == '2') row.strStatus.Format("刪單 %s", text.GetString());
    if (row.chChangeKind == '3') row.strStatus.Format("改單 %s", text.GetString());
  }
}

void OrlMarkNoLocalOrder(std::vector<StockRow>& orders, const CString& orderNo, const CString& status) {
  if (StockRow* row = OrlFindOrder(orders, orderNo))
    if (row->nNoLocalOrder) row->strStatus = "#" + status;
}

void OrlEraseOne(StockDetailMap& map, const std::string& key) {
  auto found = map.find(key);
  if (found != map.end()) map.erase(found);
}

// ---- the futures "TradeFuture" day log ----

constexpr size_t kFutureSendMinWidth = 177;

void OrlReadFutureCommand(const std::vector<CString>& f, FutureRow& row) {
  row.strDate = OrlField(f, 1);
  row.strPushTime = OrlField(f, 2);
  row.strNlin = OrlField(f, 8);
  row.strUsid = OrlField(f, 9);
  row.strIpAddress = OrlField(f, 10);
  row.strOrderFunc = OrlField(f, 11);
  row.chMarket = OrlChar(f, 12);
  row.chSession = OrlChar(f, 13);
  row.chCombination = OrlChar(f, 14);
  row.strBranch = OrlField(f, 15);
  row.strAccount = OrlField(f, 16);
  row.strOrderSlip = OrlField(f, 17);
  row.chSide = OrlChar(f, 18);
  row.strSymbol = OrlField(f, 19);
  row.chPriceFlag = OrlChar(f, 20);
  row.strPrice = OrlField(f, 21);
  row.strQty = OrlField(f, 22);
  row.chTradeKind = OrlChar(f, 23);
  row.chPriceType = OrlChar(f, 24);
  row.chCondition = OrlChar(f, 25);
  row.chSide2 = OrlChar(f, 26);
  row.strSymbol2 = OrlField(f, 27);
  row.strFill = OrlField(f, 28);
}

// The host's answer after the host field: the writer puts the host's result field (the order
// number, or "99999" for an answer without one), two blanks and the message. A text without that
// gap is read by fixed places: six characters of order number, the message from the eighth.
void OrlReadFutureAnswer(const CString& text, FutureRow& row) {
  row.strOrderNo.Empty();
  if (text.GetLength() > 10 && text[10] == ':') {
    row.strStatus = text;
    return;
  }
  const int gap = text.Find("  ");
  CString head = gap >= 0 ? text.Left(gap) : text.Left(6);
  const CString message = gap >= 0 ? text.Mid(gap + 2) : (text.GetLength() > 7 ? text.Mid(7) : CString());
  head.Trim();
  if (head.CompareNoCase("99999") != 0) row.strOrderNo = head;
  row.strStatus = message;
}

FutureRow* OrlFindFuture(std::vector<FutureRow>& orders, const CString& orderNo) {
  for (FutureRow& row : orders)
    if (row.strOrderNo == orderNo) return &row;
  return nullptr;
}

}  // namespace

std::vector<CString> SplitFields(const CString& line, bool keepEmpty) {
  std::vector<CString> fields;
  fields.reserve(24);
  const std::string_view s = line.view();
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(',', start);
    std::string_view field = s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\r')) field.remove_suffix(1);
    if (keepEmpty || !field.empty()) fields.emplace_back(field);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

CString StockAccountText(const CString& account) {
  if (account.GetLength() < 7) return account;
  CString text = account;
  text.Insert(text.GetLength() - 1, '-');
  return text;
}

CString TodayText() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString text;
  text.Format("%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
  return text;
}

CString DayLogPath(const CString& folder, const char* prefix, const CString& date) {
  CString path;
  path.Format("%s/%s_%s.%s", folder.GetString(), prefix, date.GetString(), "log");
  return path;
}

CString LegacyLogPath(const CString& folder, const CString& date) {
  CString path;
  path.Format("%s/eTrade.%s.log", folder.GetString(), date.GetString());
  return path;
}

bool ReadLines(const CString& path, std::vector<CString>& lines, bool& exists) {
  lines.clear();
  CFileStatus status;
  exists = CFile::GetStatus(path.GetString(), status) != FALSE;
  if (!exists) return true;
  // Read whole, then cut into lines: the log may grow while it is read.
  CFile file;
  if (!file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone)) return false;
  std::string text(static_cast<size_t>(file.GetLength()), '\0');
  text.resize(text.empty() ? 0 : file.Read(text.data(), static_cast<UINT>(text.size())));
  file.Close();
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(std::string_view(text).substr(start, stop - start));
    start = end + 1;
  }
  return true;
}

std::vector<StockRow> RecordsOf(const StockDetailMap& map, const std::string& orderNo) {
  std::vector<StockRow> out;
  auto [from, to] = map.equal_range(orderNo);
  for (auto it = from; it != to; ++it) out.push_back(it->second);
  return out;
}

std::vector<FutureRow> RecordsOf(const FutureDetailMap& map, const std::string& orderNo) {
  std::vector<FutureRow> out;
  auto [from, to] = map.equal_range(orderNo);
  for (auto it = from; it != to; ++it) out.push_back(it->second);
  return out;
}

void ReadLegacyStockLog(const std::vector<CString>& lines, StockRecords& records) {
  StockRow work, spare;
  OrlReset(work, 1);
  OrlReset(spare, 1);
  CString pendingNo;
  int state = 0;
  auto flush = [&] {
    if (!pendingNo.IsEmpty())
      records.details.emplace(pendingNo.str(), work);
    else
      records.orders.push_back(work);
  };
  // A new command after one still without its reply: that one is kept as it stands.
  auto startCommand = [&] {
    if (state != 2) return;
    flush();
    OrlReset(work, 1);
    work.strDate = spare.strDate;
    work.strTime = spare.strTime;
    work.strServer = spare.strServer;
  };
  for (const CString& line : lines) {
    const std::vector<CString> words = OrlWords(line);
    if (line.Find("Date:") >= 0) {
      StockRow& header = state == 2 ? spare : work;
      header.strDate = OrlWithout(OrlField(words, 1), "Date:");
      header.strTime = OrlWithout(OrlField(words, 2), "Time:");
      header.strServer = OrlWithout(OrlField(words, 3), "Server:");
      if (state != 2) state = 1;
    } else if (OrlStartsWith(line, kLegacyNewFailed) || OrlStartsWith(line, kLegacyChangeFailed)) {
      state = 0;
      pendingNo.Empty();
      OrlReset(work, 1);
    } else if (OrlStartsWith(line, kLegacyNewOrder)) {
      startCommand();
      OrlReadCommand(words, kLegacyNewColumns, work);
      pendingNo.Empty();
      state = 2;
    } else if (OrlStartsWith(line, kLegacyChange)) {
      startCommand();
      OrlReadCommand(words, kLegacyChangeColumns, work);
      pendingNo = work.strOrderNo;
      if (StockRow* row = OrlFindOrder(records.orders, work.strOrderNo)) row->chChangeKind = work.chChangeKind;
      state = 2;
    } else if (OrlStartsWith(line, kLegacyNewReply)) {
      OrlReadLegacyNewReply(line, words, work);
      records.orders.push_back(work);
      OrlReset(work, 1);
      state = 0;
      pendingNo.Empty();
    } else if (OrlStartsWith(line, kLegacyChangeReply)) {
      OrlReadLegacyChangeReply(words, work);
      if (!pendingNo.IsEmpty()) records.details.emplace(pendingNo.str(), work);
      OrlReset(work, 1);
      state = 0;
      pendingNo.Empty();
    }
  }
  if (state == 2) flush();
}

void ReadStockTradeLog(const std::vector<CString>& lines, StockRecords& records) {
  StockRow current, pending;
  bool waiting = false, change = false;
  CString waitingNo;
  // The orders whose result is a time-out, by the workstation time of their order line, which
  // the host's late answer names; and the order line read last.
  std::map<std::string, size_t> timedOut;
  CString orderLoggedAt;
  for (const CString& line : lines) {
    bool legacyGap = false;
    const std::vector<CString> f = OrlStockFields(line, legacyGap);
    const CString kind = OrlField(f, 0);
    if (kind == "Order" || kind == "Change") {
      OrlReset(current, 0);
      if (waiting) records.orders.push_back(pending);
      orderLoggedAt = kind == "Order" ? OrlField(f, 3) : CString();
      if (kind == "Order") {
        OrlReadStockOrder(f, current);
        change = false;
      } else {
        OrlReadStockChange(f, current);
        change = true;
        waitingNo = current.strOrderNo;
        if (StockRow* row = OrlFindOrder(records.orders, current.strOrderNo)) {
          row->chChangeKind = current.chChangeKind;
        } else {
          current.nNoLocalOrder = 1;
          records.orders.push_back(current);
        }
        OrlEraseOne(records.pending, current.strOrderNo.str());
        records.pending.emplace(current.strOrderNo.str(), current);
      }
      pending = current;
      waiting = true;
    } else if (kind == "Result" || kind == "_Result") {
      waiting = false;
      OrlReadStockResult(line, f, legacyGap, current);
      if (!change) {
        records.orders.push_back(current);
        if (current.strStatus == "TimeOut" && !orderLoggedAt.IsEmpty())
          timedOut[orderLoggedAt.str()] = records.orders.size() - 1;
      } else if (!waitingNo.IsEmpty()) {
        records.details.emplace(waitingNo.str(), current);
        OrlMarkNoLocalOrder(records.orders, waitingNo, current.strStatus);
      }
      change = false;
      waitingNo.Empty();
    } else if (kind == "Late") {
      // "Late,date,time,PC time(delta),order line's PC time,state,host,code,order no,text…": the
      // host's answer after the time-out gives the timed-out order its number and the host's word.
      const auto order = timedOut.find(OrlField(f, 4).str());
      if (order != timedOut.end()) {
        std::vector<CString> result = f;
        result.erase(result.begin() + 4);
        OrlReadStockResult(line, result, true, records.orders[order->second]);
      }
    } else if (kind.Find("MultiChange") > 0) {
      OrlReset(current, 0);
      change = true;
      OrlReadStockChange(f, current);
      if (StockRow* row = OrlFindOrder(records.orders, current.strOrderNo)) {
        row->chChangeKind = current.chChangeKind;
        row->nMultiDelete = 1;
      } else {
        current.nMultiDelete = 1;
        current.nNoLocalOrder = 1;
        records.orders.push_back(current);
      }
      records.pending.emplace(current.strOrderNo.str(), current);
      pending = current;
      waiting = true;
    } else if (const int at = kind.Find("Result"); at > 0) {
      // "<order number>_Result": the result of one order of a multiple change.
      const CString key = kind.Left(at - 1);
      waiting = false;
      auto [from, to] = records.pending.equal_range(key.str());
      for (auto it = from; it != to; ++it) current = it->second;
      OrlEraseOne(records.pending, key.str());
      if (!OrlFindOrder(records.orders, key)) {
        current.nNoLocalOrder = 1;
        records.orders.push_back(current);
      }
      OrlReadStockResult(line, f, legacyGap, current);
      records.details.emplace(key.str(), current);
      OrlMarkNoLocalOrder(records.orders, key, current.strStatus);
      change = false;
    }
  }
}

void ReadFutureTradeLog(const std::vector<CString>& lines, std::vector<FutureRow>& orders, FutureDetailMap& details) {
  FutureRow current;
  bool change = false;
  // The time of the change each order shows, so that an earlier one logged later does not replace it.
  std::map<std::string, int> shownChange;
  for (const CString& raw : lines) {
    if (raw.IsEmpty()) continue;
    const int comma = raw.Find(',');
    CString kind = comma < 0 ? raw : raw.Left(comma);
    kind.Trim();
    if (kind == "Msg") {
      current = FutureRow();
      continue;
    }
    if (kind == "Result") {
      const std::vector<CString> f = SplitFields(raw, true);
      current.strResultInfo = OrlField(f, 5);
      OrlReadFutureAnswer(OrlRestAfter(raw, 6), current);
      if (change) {
        if (!current.strOrderNo.IsEmpty()) {
          details.emplace(current.strOrderNo.str(), current);
          if (FutureRow* row = OrlFindFuture(orders, current.strOrderNo)) {
            const int time = atoi(current.strPushTime.GetString());
            auto shown = shownChange.find(current.strOrderNo.str());
            const int latest = shown == shownChange.end() ? atoi(row->strPushTime.GetString()) : shown->second;
            if (latest < time) {
              row->strOrderFunc = current.strOrderFunc;
              shownChange[current.strOrderNo.str()] = time;
            }
          }
        }
      } else {
        orders.push_back(current);
      }
      current = FutureRow();
      change = false;
      continue;
    }
    const bool send = kind == "Send";
    if (!send && kind != "Change") continue;
    if (send && Platform::Big5Width(raw.view()) < kFutureSendMinWidth) continue;
    CString line = raw;
    line.Replace("|", ",");
    CString parsed;
    if (CTradingFutureHandler::ParseTradingSendLog(line, parsed) == 0) {
      CString tag;
      const KorvixTextList& tags = KorvixPanelTables::kFuturesOrderRecordTags;
      for (size_t i = 0; i < tags.count; ++i) {
        const char* name = tags[i];
        tag.Format("<%s>", name);
        parsed.Replace(tag.GetString(), "");
        tag.Format("</%s>", name);
        parsed.Replace(tag.GetString(), " ,");
      }
    }
    current = FutureRow();
    change = !send;
    OrlReadFutureCommand(SplitFields(parsed, true), current);
  }
}

}  // namespace OrderRecordLogs
