// The report decoder: a payload's lines, the handler picked by the report code of line 0, and
// the few patterns every handler follows (batch, batch with customer, mixed real-time, single
// real-time, single with status, result only, account-block query), driven by one table of codes.
#include <cstdarg>
#include <vector>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRDM.h"
#include "OTRFrame.h"

using namespace KorvixOTRProtocol;

struct OTRDecoderAccess {
  static TMAcntInfo& Main(CKorvixOTRDM& dm) { return dm.m_mainInfo; }
  static TMAcntInfo& Def(CKorvixOTRDM& dm) { return dm.m_defInfo; }
  static TMAcntInfo& Warn(CKorvixOTRDM& dm) { return dm.m_warnInfo; }
  static TMAcntInfo& StopFinance(CKorvixOTRDM& dm) { return dm.m_stopFinanceInfo; }
  static TMAcntInfo& Punish(CKorvixOTRDM& dm) { return dm.m_punishInfo; }
  static TMAcntInfo& RuntimeTrade(CKorvixOTRDM& dm) { return dm.m_runtimeTradeInfo; }
  static TMAcntInfo& CustEx(CKorvixOTRDM& dm) { return dm.m_custExInfo; }
  static TMAcntInfo& RegBase(CKorvixOTRDM& dm) { return dm.m_regBasePriceInfo; }
  static TStockSpecialInfo& Special(CKorvixOTRDM& dm) { return dm.m_stockSpecialInfo; }
  static int WarnOperation(CKorvixOTRDM& dm) { return dm.m_nWarnOperation; }
  static void SetLogin(CKorvixOTRDM& dm, int login, int stock, int future) {
    dm.m_nLogin = login;
    dm.m_nStockLogin = stock;
    dm.m_nFutureLogin = future;
  }
  static int Callback(CKorvixOTRDM& dm, int event, int status, void* a = nullptr, void* b = nullptr, void* c = nullptr) {
    return dm.Callback(event, status, a, b, c);
  }
};

namespace {

using OTRAccess = OTRDecoderAccess;
typedef std::vector<CString> OTRLines;

// One report code of the table.
struct OTRReportRow;
typedef void (*OTRReportHandler)(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row);
struct OTRReportRow {
  const char* code;
  OTRReportHandler handler;
  int event;
  const char* logFormat;
  TMAcntInfo& (*requestRecord)(CKorvixOTRDM&);
  bool skipBadLines;
};

int OTRStatusOf(const OTRLines& lines) {
  const CString& header = lines[0];
  if (header.GetLength() < 3) return 0;
  const char c = header[2];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

const char* OTRStatusText(int status) {
  switch (status) {
    case 0: return "查詢成功";
    case 1: return "此帳號需要輸入密碼";
    case 2: return "無讀取此帳號權限";
    default: return "";
  }
}

CString OTRCodeOf(const OTRLines& lines) { return lines[0].Left(2); }

void OTRProcessLine(CKorvixOTRDM& dm, const char* format, ...) __attribute__((format(printf, 2, 3)));
void OTRProcessLine(CKorvixOTRDM& dm, const char* format, ...) {
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  dm.Log().WriteLogInLevel(2, "%s", text.GetString());
}

// The protocol writes symbols and order numbers in letters, digits, blanks and a few marks
// (combinations '/', foreign symbols '.', '-'); any other byte is a damaged line, not a record.
bool OTRKeyIsText(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    const bool fits = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
                      c == '/' || c == '.' || c == '-';
    if (!fits) return false;
  }
  return true;
}

// Whether a parsed record's symbol and order number (those it has) are text of the protocol,
// and its number columns numbers; a line that is not is refused with a log line, and the lines
// after it are read as ever.
template <class T>
bool OTRRecordTaken(CKorvixOTRDM& dm, const OTRLines& lines, size_t index, const T& record) {
  bool text = true;
  if constexpr (requires { record.Symbol; }) text = text && OTRKeyIsText(record.Symbol);
  if constexpr (requires { record.OrderNo; }) text = text && OTRKeyIsText(record.OrderNo);
  if (!text) {
    dm.Log().WriteLogInLevel(1, "略過 [%s] 第 %d 行: 商品代號或委託書號不是可辨識的文字", OTRCodeOf(lines).GetString(),
                             static_cast<int>(index));
    return false;
  }
  if (!NumberFieldsAreNumbers(lines[index].Mid(2), record)) {
    dm.Log().WriteLogInLevel(1, "略過 [%s] 第 %d 行: 數量或價格欄位不是數字", OTRCodeOf(lines).GetString(),
                             static_cast<int>(index));
    return false;
  }
  return true;
}

template <class T>
CString OTRBatchLogText(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row, int status,
                        const std::vector<T>& records) {
  CString text;
  if (status == 0)
    text.Format("%s %s 收到 %d 筆", records.empty() ? "" : records.back().Account.GetString(), OTRStatusText(0),
                static_cast<int>(lines.size()) - 1);
  else
    text.Format("%s %s", row.requestRecord(dm).Param1.GetString(), OTRStatusText(status));
  return text;
}

// A: one record per data line.
template <class T, bool (*Parse)(const CString&, T&)>
void OTRPatternBatch(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  std::vector<T> records;
  if (status == 0) {
    for (size_t i = 1; i < lines.size(); ++i) {
      T record;  // fresh per line: no field carries over from the line before
      const bool parsed = Parse(lines[i].Mid(2), record);
      if ((parsed || !row.skipBadLines) && OTRRecordTaken(dm, lines, i, record)) records.push_back(record);
    }
  }
  const CString text = OTRBatchLogText(dm, lines, row, status, records);
  OTRAccess::Callback(dm, row.event, status, &records);
  if (row.event == 38)
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(),
                   records.empty() ? "" : records.back().Account.GetString(), lines.back().GetString());
  else
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), text.GetString());
}

// A, for "SO": the event and the log line depend on a sub-account.
void OTRStockOrders(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  std::vector<TStockOT> records;
  if (status == 0) {
    for (size_t i = 1; i < lines.size(); ++i) {
      TStockOT record;
      ParseStockOT(lines[i].Mid(2), record);
      if (OTRRecordTaken(dm, lines, i, record)) records.push_back(record);
    }
  }
  CString sub = records.empty() ? CString() : records.back().SubAccount;
  sub.Trim();
  const int event = sub.IsEmpty() ? OTRKindStockOrders : OTRKindSubAccountStockOrders;
  OTRAccess::Callback(dm, event, status, &records);
  const CString code = OTRCodeOf(lines);
  const int count = static_cast<int>(lines.size()) - 1;
  if (status == 0) {
    if (event == 54)
      OTRProcessLine(dm, "處理 [子帳號成交回報(%s)] %s 收到 %d 筆", code.GetString(), sub.GetString(), count);
    else
      OTRProcessLine(dm, "處理 [現貨成交回報(%s)] %s 收到 %d 筆", code.GetString(),
                     records.empty() ? "" : records.back().Account.GetString(), count);
  } else if (status == 1) {
    OTRProcessLine(dm, "處理 [現貨成交回報(%s)] 帳號: %s %s", code.GetString(), OTRAccess::Main(dm).Param1.GetString(),
                   OTRStatusText(1));
  }
}

// B: line 1 the customer summary, records from line 2 (bad lines skipped).
template <class T, bool (*Parse)(const CString&, T&)>
void OTRPatternBatchWithCustomer(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  TSBCust customer;
  std::vector<T> records;
  if (status == 0) {
    if (lines.size() < 2) return;
    ParseSBCust(lines[1].Mid(2), customer);
    for (size_t i = 2; i < lines.size(); ++i) {
      T record;
      if (Parse(lines[i].Mid(2), record) && OTRRecordTaken(dm, lines, i, record)) records.push_back(record);
    }
  }
  const CString text = OTRBatchLogText(dm, lines, row, status, records);
  OTRAccess::Callback(dm, row.event, status, &customer, &records);
  if (row.event == 45)
    OTRProcessLine(dm, row.logFormat, customer.Account.GetString(), text.GetString());
  else
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), text.GetString());
}

// C: every data line sorted by its type: 'B' position, 'E' customer, 'O'/'T' order or trade.
template <class O, bool (*ParseO)(const CString&, O&), class P, bool (*ParseP)(const CString&, P&), bool kCustomer>
void OTRPatternMixed(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  TSBCust customer;
  std::vector<O> orders;
  std::vector<P> positions;
  CString lastAccount;
  if (status == 0) {
    for (size_t i = 1; i < lines.size(); ++i) {
      const CString& line = lines[i];
      const char type = line.GetLength() > 1 ? line[1] : '\0';
      if (type == 'B') {
        P record;
        ParseP(line.Mid(2), record);
        if (!OTRRecordTaken(dm, lines, i, record)) continue;
        positions.push_back(record);
        lastAccount = record.Account;
      } else if (type == 'E' && kCustomer) {
        TSBCust record;
        ParseSBCust(line.Mid(2), record);
        customer = record;
      } else if (type == 'O' || type == 'T') {
        O record;
        ParseO(line.Mid(2), record);
        if (!OTRRecordTaken(dm, lines, i, record)) continue;
        orders.push_back(record);
        lastAccount = record.Account;
      }
    }
  }
  CString text;
  if (status == 0)
    text.Format("%s %s 收到 %d 筆", lastAccount.GetString(), OTRStatusText(0), static_cast<int>(lines.size()) - 1);
  else
    text.Format("%s %s", row.requestRecord(dm).Param1.GetString(), OTRStatusText(status));
  if (kCustomer)
    OTRAccess::Callback(dm, row.event, status, &customer, &orders, &positions);
  else
    OTRAccess::Callback(dm, row.event, status, &orders, &positions);
  if (row.event == 46)
    OTRProcessLine(dm, row.logFormat, customer.Account.GetString(), text.GetString());
  else
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), text.GetString());
}

// D: one real-time record; nothing happens unless it parses.
template <class T, bool (*Parse)(const CString&, T&)>
void OTRPatternRealTime(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  if (lines.size() < 2) return;
  T record;
  if (!Parse(lines[1].Mid(2), record) || !OTRRecordTaken(dm, lines, 1, record)) return;
  if (row.event == 42)
    OTRProcessLine(dm, row.logFormat, record.Account.GetString(), record.OrderNo.GetString(), record.RecKind);
  else
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), record.Account.GetString(),
                   record.OrderNo.GetString(), record.RecKind);
  OTRAccess::Callback(dm, row.event, 0, &record);
}

// E: one record when the status is 0.
template <class T, bool (*Parse)(const CString&, T&)>
void OTRPatternSingle(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  T record;
  if (status == 0) {
    if (lines.size() < 2) return;
    Parse(lines[1].Mid(2), record);
  }
  CString text;
  if (status == 0)
    text.Format("%s %s", record.Account.GetString(), OTRStatusText(0));
  else
    text.Format("%s %s", row.requestRecord(dm).Param1.GetString(), OTRStatusText(status));
  OTRAccess::Callback(dm, row.event, status, &record);
  if (row.event == 39 || row.event == 47)
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), record.Account.GetString(),
                   lines.size() > 1 ? lines[1].GetString() : "");
  else
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), text.GetString());
}

// "CF": line 1 read whatever the status.
void OTRFutureAccountData(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  if (lines.size() < 2) return;
  const int status = OTRStatusOf(lines);
  TAcntInfo record;
  if (!ParseAcntInfo(lines[1].Mid(2), record)) return;
  CString text;
  text.Format("%s", OTRStatusText(status));
  OTRProcessLine(dm, row.logFormat, record.Account.GetString(), text.GetString());
  OTRAccess::Callback(dm, row.event, status, &record);
}

// "ST": parsed and kept by the data manager as well.
void OTRStockSpecial(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  TStockSpecialInfo record;
  if (status <= 0) {
    if (lines.size() < 2) return;
    ParseStockSpecialInfo(lines[1].Mid(2), record);
    OTRAccess::Special(dm) = record;
  }
  OTRAccess::Callback(dm, row.event, status, &record);
}

// G: the account block of line 1 replaces the data manager's record.
template <bool kStatusZeroOnly>
void OTRPatternAccountBlock(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  TMAcntInfo& stored = row.requestRecord(dm);
  if (kStatusZeroOnly ? status == 0 : status <= 0) {
    if (lines.size() < 2) return;
    TMAcntInfo parsed;
    if (ParseAcntBlock(lines[1], parsed)) stored = parsed;
  }
  CString empty;
  OTRAccess::Callback(dm, row.event, status, &empty);
  if (row.event == 55)
    OTRProcessLine(dm, row.logFormat, OTRCodeOf(lines).GetString(), stored.Param1.GetString());
  else
    OTRProcessLine(dm, row.logFormat, stored.Param1.GetString(), OTRStatusText(status));
}

// F: the status alone.
void OTRPatternResult(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  OTRAccess::Callback(dm, row.event, OTRStatusOf(lines));
}

// "RV": the prefix of line 1 says what it holds.
void OTRMarkToMarket(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  if (lines.size() < 2) return;
  const CString prefix = lines[1].Left(2);
  CString text;
  if (prefix == "VA") {
    T_CPMR record;
    ParseCPMR(lines[1].Mid(2), record);
    text.Format("%s(維持率)", record.Account.GetString());
    OTRAccess::Callback(dm, OTRKindMaintenanceRatio, 0, &record);
  } else if (prefix == "VM") {
    T_CPAM record;
    ParseCPAM(lines[1].Mid(2), record);
    text.Format("%s(保證金)", record.Account.GetString());
    OTRAccess::Callback(dm, OTRKindMarginBalance, 0, &record);
  } else {
    return;
  }
  OTRProcessLine(dm, row.logFormat, text.GetString(), prefix.GetString());
}

// Warning-account results: the header from its status digit on.
void OTRWarnResult(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  const CString code = OTRCodeOf(lines);
  const bool alwaysData = row.event == 30 || row.event == 33;
  CString data = (alwaysData || status == 0) ? lines[0].Mid(2) : CString();
  const CString& account = OTRAccess::Warn(dm).Param1;
  CString text;
  if (row.event == 30) {
    const char* verb = OTRAccess::WarnOperation(dm) == 1 ? "新增" : "註冊";
    const char* market = code.CompareNoCase("WA") == 0 ? "現貨" : code.CompareNoCase("WB") == 0 ? "期貨" : "複委託";
    if (status == 0)
      text.Format("%s %s%s", account.GetString(), verb, "成功");
    else if (status == 3)
      text.Format("%s %s%s", account.GetString(), verb, "失敗");
    else
      text.Format("%s %s", account.GetString(), OTRStatusText(status));
    OTRAccess::Callback(dm, OTRKindWarnAdded, status, &data);
    OTRProcessLine(dm, "處理 [%s%s警示帳號(%s)] %s", verb, market, code.GetString(), text.GetString());
  } else if (row.event == 31) {
    if (status == 0)
      text.Format("%s %s", account.GetString(), "新增成功");
    else
      text.Format("%s %s", account.GetString(), OTRStatusText(status));
    OTRAccess::Callback(dm, OTRKindSubBrokerWarnAdded, status, &data);
    OTRProcessLine(dm, row.logFormat, code.GetString(), text.GetString());
  } else if (row.event == 32) {
    OTRAccess::Callback(dm, OTRKindWarnDeleted, status, &data);
    OTRProcessLine(dm, row.logFormat, code.GetString(), status == 0 ? "警示帳號刪除成功" : "警示帳號刪除失敗");
  } else {
    OTRAccess::Callback(dm, OTRKindSubBrokerWarnDeleted, status, &data);
  }
}

// "LO": the login reply with the warning accounts of the identity.
void OTRLoginReply(CKorvixOTRDM& dm, const OTRLines& lines, const OTRReportRow& row) {
  const int status = OTRStatusOf(lines);
  if (status != 0 && status != 1) return;
  if (lines.size() < 2) return;
  const CString code = OTRCodeOf(lines);
  CString result, logText;
  TMAcntInfo parsed;
  if (ParseAcntBlock(lines[1], parsed)) {
    if (parsed.StockEnabled || parsed.FutureEnabled) {
      OTRAccess::Main(dm) = parsed;
      OTRAccess::Def(dm) = parsed;
      OTRAccess::SetLogin(dm, 1, parsed.StockEnabled, parsed.FutureEnabled);
      result = "登入成功";
      logText.Format("%s(%s), 開始接收警示帳號", result.GetString(), code.GetString());
    } else {
      result = "登入失敗";
      logText.Format("%s(%s)", result.GetString(), code.GetString());
    }
  }
  dm.Log().WriteLogInLevel(2, "%s %s %s", logText.GetString(), parsed.StockBrokerId.GetString(),
                           parsed.StockAccount.GetString());
  CKorvixOTRAutoNotifyAM* am = CKorvixOTRAutoNotifyAM::Instance();
  for (size_t i = 2; i < lines.size(); ++i) {
    TWarnAcntInfo warn;
    if (ParseWarnAcntInfo(lines[i].Mid(2), warn) && am)
      am->AddAutoNotifyAccount(warn.Kind, warn.Account, warn.Password, 0, CString());
  }
  if (am) am->SortWAccount('A');
  dm.Log().WriteLogInLevel(2, "警示帳號接收完畢(%s) %s 收到 %d筆", code.GetString(), parsed.StockAccount.GetString(),
                           static_cast<int>(lines.size()));
  OTRAccess::Callback(dm, OTRKindWarnAccountsReceived, status, &result);
  OTRAccess::Callback(dm, OTRKindLogin, status, &result);
}

TMAcntInfo& OTRMainRecord(CKorvixOTRDM& dm) { return OTRAccess::Main(dm); }

// The codes in the order they are matched (ignoring case).
const OTRReportRow kOTRReportRows[] = {
    {"RS", &OTRPatternRealTime<TStockOT, ParseStockOT>, OTRKindStockLiveReport, "處理 [即時現貨委託成交回報(%s)] %-6s %5s %c", &OTRMainRecord, false},
    {"RF", &OTRPatternRealTime<TFutureOT, ParseFutureOT>, OTRKindFutureLiveReport, "處理 [即時期貨委托成交回報(%s)] %s %s %c", &OTRMainRecord, false},
    {"RO", &OTRPatternRealTime<TOptionOT, ParseOptionOT>, OTRKindOptionLiveReport, "處理 [即時選擇權委託成交回報(%s)] %s %s %c", &OTRMainRecord, false},
    {"RK", &OTRPatternRealTime<TSubBrokerageOT, ParseSubBrokerageOT>, OTRKindSubBrokerLiveReport, "處理 [即時複委託成交委託回報(RK)] %s %s %c", &OTRMainRecord, false},
    {"RV", &OTRMarkToMarket, 0, "處理 [即時洗價(RV)] %s [%s]", &OTRMainRecord, false},
    {"SO", &OTRStockOrders, OTRKindStockOrders, "", &OTRMainRecord, false},
    {"SG", &OTRPatternBatchWithCustomer<TStockBalance, ParseStockBalance>, OTRKindStockPositions, "處理 [現貨庫存(%s)] %s", &OTRMainRecord, true},
    {"SI", &OTRPatternMixed<TStockOT, ParseStockOT, TStockBalance, ParseStockBalance, true>, OTRKindStockLivePositions, "處理 [即時現貨庫存(%s)] %s", &OTRMainRecord, false},
    {"SE", &OTRPatternSingle<TStockCust3, ParseStockCust3>, OTRKindStockCustomer, "處理 [現貨客戶資料(%s)] %s", &OTRMainRecord, false},
    {"SP", &OTRPatternSingle<TStockCust4, ParseStockCust4>, OTRKindStockCustomerFull, "處理 [現貨客戶資料(%s)] %s", &OTRMainRecord, false},
    {"FS", &OTRPatternBatch<TFutureOT, ParseFutureOT>, OTRKindFutureOrders, "處理 [期貨成交回報(%s)] %s", &OTRMainRecord, false},
    {"FB", &OTRPatternBatch<TFutureBalance, ParseFutureBalance>, OTRKindFuturePositions, "處理 [昨日期貨未平倉(%s)] %s", &OTRMainRecord, true},
    {"FR", &OTRPatternMixed<TFutureOT, ParseFutureOT, TFutureBalance, ParseFutureBalance, false>, OTRKindFutureLivePositions, "處理 [即時期貨未平倉(%s)] %s", &OTRMainRecord, false},
    {"FA", &OTRPatternSingle<TFutureCustEx, ParseFutureCustEx>, OTRKindFutureCustomerExt, "處理 [期貨客戶擴充資料(%s)] %s", &OTRAccess::CustEx, false},
    {"FU", &OTRPatternSingle<TFutureCustEx, ParseFutureCustEx>, OTRKindFutureCustomerExtMerged, "處理 [期貨客戶擴充資料(%s)] %s", &OTRAccess::CustEx, false},
    {"OO", &OTRPatternBatch<TOptionOT, ParseOptionOT>, OTRKindOptionOrders, "處理 [選擇權委託成交回報(%s)] %s", &OTRMainRecord, false},
    {"OB", &OTRPatternBatch<TOptionBalance, ParseOptionBalance>, OTRKindOptionPositions, "處理 [昨日選擇權未平倉(%s)] %s", &OTRMainRecord, true},
    {"OD", &OTRPatternMixed<TOptionOT, ParseOptionOT, TOptionBalance, ParseOptionBalance, false>, OTRKindOptionLivePositions, "處理 [即時選擇權未平倉(%s)] %s", &OTRMainRecord, false},
    {"KD", &OTRPatternBatch<TSubBrokerageOT, ParseSubBrokerageOT>, OTRKindSubBrokerOrders, "處理 [複委託成交委託回報(%s)] %s", &OTRMainRecord, false},
    {"KB", &OTRPatternBatchWithCustomer<TSubBrokerageBA, ParseSubBrokerageBA>, OTRKindSubBrokerPositions, "處理 [複委託庫存(KB)] %s %s", &OTRMainRecord, true},
    {"KR", &OTRPatternMixed<TSubBrokerageOT, ParseSubBrokerageOT, TSubBrokerageBA, ParseSubBrokerageBA, true>, OTRKindSubBrokerLivePositions, "處理 [複委託即時庫存(KR)] %s %s", &OTRMainRecord, false},
    {"VO", &OTRPatternBatch<T_CBIO, ParseCBIO>, OTRKindDepositsWithdrawals, "處理 [客戶存提資料(%s)] %s %s", &OTRMainRecord, false},
    {"VM", &OTRPatternSingle<T_CPAM, ParseCPAM>, OTRKindMarginBalance, "處理 [客戶保證金專戶餘額(%s)] %s %s", &OTRMainRecord, false},
    {"VA", &OTRPatternSingle<T_CPMR, ParseCPMR>, OTRKindMaintenanceRatio, "處理 [客戶維持率資料(%s)] %s %s", &OTRMainRecord, false},
    {"CS", &OTRPatternSingle<TAcntInfo, ParseAcntInfo>, OTRKindStockAccount, "處理 [現貨帳號資料(%s)] %s", &OTRMainRecord, false},
    {"CF", &OTRFutureAccountData, OTRKindFutureAccount, "處理 [期貨帳號資料(CF)] %s %s", &OTRMainRecord, false},
    {"SS", &OTRPatternAccountBlock<false>, OTRKindStopFinance, "處理 [客戶維持率資料(SS)] %s %s", &OTRAccess::StopFinance, false},
    {"SH", &OTRPatternAccountBlock<false>, OTRKindDisposition, "處理 [處置股票(SH)] %s %s", &OTRAccess::Punish, false},
    {"SF", &OTRPatternAccountBlock<false>, OTRKindDayTrade, "處理 [查詢個股可否當沖(SF)] %s %s", &OTRAccess::RuntimeTrade, false},
    {"SR", &OTRPatternAccountBlock<true>, OTRKindEmergingBasePrice, "處理 [查詢興櫃基準價(%s)] %s", &OTRAccess::RegBase, false},
    {"ST", &OTRStockSpecial, OTRKindStockSpecialInfo, "", &OTRMainRecord, false},
    {"LO", &OTRLoginReply, OTRKindLogin, "", &OTRMainRecord, false},
    {"WA", &OTRWarnResult, OTRKindWarnAdded, "", &OTRAccess::Warn, false},
    {"WB", &OTRWarnResult, OTRKindWarnAdded, "", &OTRAccess::Warn, false},
    {"KW", &OTRWarnResult, OTRKindWarnAdded, "", &OTRAccess::Warn, false},
    {"KA", &OTRWarnResult, OTRKindSubBrokerWarnAdded, "處理 [新增複委託警示帳號(%s)] %s", &OTRAccess::Warn, false},
    {"WF", &OTRWarnResult, OTRKindWarnDeleted, "處理 [刪除警示帳號(%s)] %s", &OTRAccess::Warn, false},
    {"WG", &OTRWarnResult, OTRKindWarnDeleted, "處理 [刪除警示帳號(%s)] %s", &OTRAccess::Warn, false},
    {"KK", &OTRWarnResult, OTRKindSubBrokerWarnDeleted, "", &OTRAccess::Warn, false},
    {"PS", &OTRPatternResult, OTRKindStockPassword, "", &OTRMainRecord, false},
    {"US", &OTRPatternResult, OTRKindStockPassword, "", &OTRMainRecord, false},
    {"PF", &OTRPatternResult, OTRKindFuturePassword, "", &OTRMainRecord, false},
    {"UF", &OTRPatternResult, OTRKindFuturePassword, "", &OTRMainRecord, false},
    {"AP", &OTRPatternResult, OTRKindServerMessage, "", &OTRMainRecord, false},
};

OTRLines SplitOTRPayload(const CString& payload) {
  OTRLines lines;
  const char* data = payload.GetString();
  const int length = payload.GetLength();
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    if (i == length || data[i] == '\r' || data[i] == '\n') {
      if (i > start) lines.emplace_back(data + start, i - start);
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

int CKorvixOTRDM::SocketTalkCB(const CString* payload, CKorvixOTRDM* dm) {
  if (!dm || !payload) return 0;
  try {
    const OTRLines lines = SplitOTRPayload(*payload);
    if (lines.empty()) return 1;
    const CString code = lines[0].Left(2);
    for (const OTRReportRow& row : kOTRReportRows) {
      if (code.CompareNoCase(row.code) == 0) {
        row.handler(*dm, lines, row);
        return 1;
      }
    }
    if (code.CompareNoCase("LT") == 0) return 1;
    dm->Log().WriteLogInLevel(1, "未處理的資料=%s",
                              MaskedOTRLogText(payload->view(), OTRTextDirection::Received).GetString());
    return 1;
  } catch (...) {
    return 0;
  }
}
