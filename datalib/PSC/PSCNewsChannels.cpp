#include <cstring>
#include <string>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCServiceChannels.h"
#include "ServiceRecords.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskStreamRegistry.h"
#include "platform/Time.h"

namespace PSC {

namespace {

void NewsLogBadTime(const char* decoder, BYTE hour, BYTE minute, BYTE second) {
  ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", hour, minute,
                                 second);
}

LONG NewsPackedTime(BYTE hour, BYTE minute, BYTE second) {
  LONG packed = 0;
  VeskUtility::ByteToTime(packed, hour, minute, second);
  return packed;
}

// YYYYMMDD as a packed date; 0 for 0 and for a date that is not valid.
LONG NewsDateFromNumber(uint32_t number) {
  if (number == 0) return 0;
  const WORD year = static_cast<WORD>(number / 10000);
  const BYTE month = static_cast<BYTE>(number / 100 % 100);
  const BYTE day = static_cast<BYTE>(number % 100);
  if (!VeskUtility::IsValidDate(year, month, day)) return 0;
  LONG packed = 0;
  VeskUtility::ByteToDate(packed, year, month, day);
  return packed;
}

uint32_t NewsCommodityIdBySymbol(const char* symbol) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityRepository* repository = holder ? holder->GetRepository() : nullptr;
  return repository ? repository->QueryCommodityIDBySymbol(symbol) : kNoCommodityID;
}

constexpr size_t kHeadlineBytes = 125;

}  // namespace

// ---- channel 56 ----

namespace PSCChannel56Converter {

namespace {
// Written on the decoding thread only.
LONG g_bigTradeSerial = 0;

bool IsFreshTrade(LONG tradeTime) {
  LONG now = 0, trade = 0;
  VeskUtility::TimeToMinTick(::VeskDataLib::GetTime(), now);
  VeskUtility::TimeToMinTick(tradeTime, trade);
  return now - trade <= 1 || (now >= 805 && now <= 812) || trade == 0;
}

}  // namespace

// The server key, a word of the value (29 bits) and the code (3 bits), four values, the time.
constexpr SWireFieldLayout kBigTradeReads[] = {
    PSC_WIRE_READ(Value, 4, Low29),   PSC_WIRE_READ(Code, 4, Top3),     PSC_WIRE_READ(Value3, 8, Int32),
    PSC_WIRE_READ(Value4, 12, Int32), PSC_WIRE_READ(Value5, 16, Int32), PSC_WIRE_READ(Value6, 20, Int32),
    PSC_WIRE_READ(Hour, 24, UInt8),   PSC_WIRE_READ(Minute, 25, UInt8), PSC_WIRE_READ(Second, 26, UInt8),
};
PSC_MESSAGE(56, 1, 27, WireFieldSet(kBigTradeReads));
int UpdateData_C56M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const uint32_t id = FindPayloadCommodity(session, payload, layout.name);
  if (id == kNoCommodityID) return 1;
  const CWireReader read{payload};
  const BYTE hour = static_cast<BYTE>(read(PSC_WIRE(kBigTradeReads, Hour)));
  const BYTE minute = static_cast<BYTE>(read(PSC_WIRE(kBigTradeReads, Minute)));
  const BYTE second = static_cast<BYTE>(read(PSC_WIRE(kBigTradeReads, Second)));
  const LONG time = NewsPackedTime(hour, minute, second);
  if (!VeskUtility::IsValidTime(time)) {
    NewsLogBadTime(layout.name, hour, minute, second);
    return 1;
  }
  const CVeskCommodity* commodity = FindCommodity(id);
  if (commodity && CommodityHelper::IsWarrantStock(commodity) && session.IsWarrantFilterEnabled()) return 1;
  if (!IsFreshTrade(time)) return 1;
  CString text;
  text.Format("%d,%d,%d,%d,%d,%d,%d", static_cast<int>(id), read(PSC_WIRE(kBigTradeReads, Value)),
              read(PSC_WIRE(kBigTradeReads, Code)), read(PSC_WIRE(kBigTradeReads, Value3)),
              read(PSC_WIRE(kBigTradeReads, Value4)), read(PSC_WIRE(kBigTradeReads, Value5)),
              read(PSC_WIRE(kBigTradeReads, Value6)));
  session.EnqueueMessageItem(1, 6, time, ++g_bigTradeSerial, text, -1);
  return 1;
}

int UpdateData_C56(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType == 2) return 1;
  return ConvertByMessageType(session, 56, PSC_CONVERTER_NAME(56), messageType, payload, length);
}

}  // namespace PSCChannel56Converter

// ---- channel 26 ----

namespace PSCChannel26Converter {

namespace {

// A headline record, alone (types 1 and 10) or in a dated list: the time, the key, the text.
constexpr SWireFieldLayout kHeadlineReads[] = {
    PSC_WIRE_READ(Hour, 0, UInt8),
    PSC_WIRE_READ(Minute, 1, UInt8),
    PSC_WIRE_READ(Second, 2, UInt8),
    PSC_WIRE_READ(Key, 3, UInt16),
};
// A dated list's or notice's date (YYYYMMDD).
constexpr SWireFieldLayout kNewsDateReads[] = {
    PSC_WIRE_READ(Date, 0, UInt32),
};
constexpr SWireFieldLayout kNewsContentReads[] = {
    PSC_WIRE_READ(Key, 0, UInt16),
    PSC_WIRE_READ(Length, 2, UInt16),
};

// The packed time of a headline record, and its three bytes for the log.
LONG HeadlineTime(const BYTE* record, BYTE (&hms)[3]) {
  hms[0] = static_cast<BYTE>(ReadWire(record, PSC_WIRE(kHeadlineReads, Hour)));
  hms[1] = static_cast<BYTE>(ReadWire(record, PSC_WIRE(kHeadlineReads, Minute)));
  hms[2] = static_cast<BYTE>(ReadWire(record, PSC_WIRE(kHeadlineReads, Second)));
  return NewsPackedTime(hms[0], hms[1], hms[2]);
}

// A headline record as a message item of message type 1; false for a refused time.
bool QueueHeadline(IPSCSession& session, const BYTE* record, int kind) {
  BYTE hms[3];
  const LONG time = HeadlineTime(record, hms);
  if (!VeskUtility::IsValidTime(time)) return false;
  const CString text = FieldText(record + 5, 120);
  session.EnqueueMessageItem(kind, 1, time, ReadWire(record, PSC_WIRE(kHeadlineReads, Key)), text, text.GetLength());
  return true;
}

int DecodeHeadline(IPSCSession& session, const BYTE* payload, DWORD length, int kind, const SWireMessageLayout& layout) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  BYTE hms[3];
  if (!VeskUtility::IsValidTime(HeadlineTime(payload, hms))) {
    NewsLogBadTime(layout.name, hms[0], hms[1], hms[2]);
    return 1;
  }
  QueueHeadline(session, payload, kind);
  return 1;
}

// The news-date notice, unless the stored date of the kind is set and the same.
void AnnounceNewsDate(IPSCSession& session, int kind, LONG date) {
  const LONG stored = session.GetStoredNewsDate(kind);
  if (stored == 0 || stored != date) session.PostMessageListReset(kind, 1, date);
}

int DecodeDatedList(IPSCSession& session, const BYTE* payload, DWORD length, int kind,
                    const SWireMessageLayout& layout) {
  if (kind == 2 && ::VeskDataLib::IsMarketTypeDeny(2) == 1) return 1;
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  if ((length - 4) % kHeadlineBytes != 0) return session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE2");
  AnnounceNewsDate(session, kind, NewsDateFromNumber(ReadWireWord(payload, PSC_WIRE(kNewsDateReads, Date))));
  for (size_t n = (length - 4) / kHeadlineBytes; n > 0; --n)
    QueueHeadline(session, payload + 4 + (n - 1) * kHeadlineBytes, kind);
  return 1;
}

int DecodeNewsDate(IPSCSession& session, const BYTE* payload, DWORD length, int kind, const SWireMessageLayout& layout) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  AnnounceNewsDate(session, kind, NewsDateFromNumber(ReadWireWord(payload, PSC_WIRE(kNewsDateReads, Date))));
  return 1;
}

}  // namespace

// Headlines of kind 1 (type 1) and 2 (type 10): the time, the key and 120 bytes of text.
PSC_MESSAGE(26, 1, kHeadlineBytes, WireFieldSet(kHeadlineReads));
int UpdateData_C26M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeHeadline(session, payload, length, 1, layout);
}
PSC_MESSAGE(26, 10, kHeadlineBytes, WireFieldSet(kHeadlineReads));
int UpdateData_C26M10(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeHeadline(session, payload, length, 2, layout);
}
// A date (YYYYMMDD), then headlines; the same date alone (types 7 and 17).
PSC_MESSAGE(26, 6, 4, WireFieldSet(kNewsDateReads));
int UpdateData_C26M6(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeDatedList(session, payload, length, 1, layout);
}
PSC_MESSAGE(26, 16, 4, WireFieldSet(kNewsDateReads));
int UpdateData_C26M16(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeDatedList(session, payload, length, 2, layout);
}
PSC_MESSAGE(26, 7, 4, WireFieldSet(kNewsDateReads));
int UpdateData_C26M7(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeNewsDate(session, payload, length, 1, layout);
}
PSC_MESSAGE(26, 17, 4, WireFieldSet(kNewsDateReads));
int UpdateData_C26M17(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeNewsDate(session, payload, length, 2, layout);
}

// The key, the content's length, the content.
PSC_MESSAGE(26, 3, 4, WireFieldSet(kNewsContentReads));
int UpdateData_C26M3(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const size_t bytes = ReadWire(payload, PSC_WIRE(kNewsContentReads, Length));
  if (bytes > length - 4) return ReportShortPayload(session, layout.name, length);
  const std::string content(reinterpret_cast<const char*>(payload + 4), bytes);
  session.DeliverNewsDetail(1, ReadWire(payload, PSC_WIRE(kNewsContentReads, Key)), content.c_str(),
                            static_cast<int>(bytes));
  return 1;
}

int UpdateData_C26(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType == 13) return 1;  // accepted, nothing to keep
  return ConvertByMessageType(session, 26, PSC_CONVERTER_NAME(26), messageType, payload, length);
}

}  // namespace PSCChannel26Converter

// ---- channel 43 ----

namespace PSCChannel43Converter {

namespace {

int NewsKindOfCategory(uint16_t category) {
  switch (category) {
    case 34: return 3;
    case 54: return 5;
    case 96: return 4;
    default: return 0;
  }
}

bool PassesStockNewsFilter(uint16_t category) {
  return category == 34 || category == 54 || category == 96 || category == 1298;
}

struct SNewsRecordRead {
  int nKind = 0;
  LONG nTime = 0;
  uint16_t nKey = 0;
  CString strTitle;
  std::vector<BYTE> codes;
};

enum class ENewsRead { Record, BadTime, NoKind, Short };

// One news record at the cursor; with kind 0 its own category decides.
ENewsRead ReadNewsRecord(CPayloadCursor& cursor, int kind, SNewsRecordRead& out, const char* name) {
  if (kind == 0) {
    CPayloadCursor peek = cursor;
    kind = NewsKindOfCategory(peek.U16());
    if (peek.Failed()) return ENewsRead::Short;
    if (kind == 0) return ENewsRead::NoKind;
    cursor = peek;
  }
  const BYTE* hms = cursor.Take(3);
  const uint16_t key = cursor.U16();
  const size_t titleBytes = cursor.U16();
  const BYTE* title = cursor.Take(titleBytes);
  const size_t codeCount = cursor.U8();
  const BYTE* codes = cursor.Take(codeCount);
  if (cursor.Failed()) return ENewsRead::Short;
  out.nKind = kind;
  out.nKey = key;
  out.strTitle = CString(reinterpret_cast<const char*>(title), static_cast<int>(titleBytes));
  out.codes.assign(codes, codes + codeCount);
  out.nTime = NewsPackedTime(hms[0], hms[1], hms[2]);
  if (!VeskUtility::IsValidTime(out.nTime)) {
    NewsLogBadTime(name, hms[0], hms[1], hms[2]);
    return ENewsRead::BadTime;
  }
  return ENewsRead::Record;
}

void QueueNewsRecord(IPSCSession& session, const SNewsRecordRead& record, int last) {
  session.EnqueueNewsItem(record.nKind, record.nKey, last, record.nTime, record.strTitle,
                          record.strTitle.GetLength(), record.codes);
}

// A list's category and count; a clearing signal's or news date's category and date.
constexpr SWireFieldLayout kNewsListReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16),
    PSC_WIRE_READ(Count, 2, UInt16),
};
constexpr SWireFieldLayout kNewsCategoryDateReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16),
    PSC_WIRE_READ(Date, 2, Int32),
};
// One stock news item; the key of a stock news content and its length; a text's length.
constexpr SWireFieldLayout kStockNewsItemReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16), PSC_WIRE_READ(Date, 14, UInt32),  PSC_WIRE_READ(Serial, 18, UInt16),
    PSC_WIRE_READ(Hour, 20, UInt8),     PSC_WIRE_READ(Minute, 21, UInt8), PSC_WIRE_READ(Second, 22, UInt8),
};
constexpr SWireFieldLayout kStockNewsContentReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16),
    PSC_WIRE_READ(Serial, 12, UInt16),
    PSC_WIRE_READ(Length, 14, UInt32),
};
constexpr SWireFieldLayout kStockAnalysisReads[] = {
    PSC_WIRE_READ(Length, 12, UInt32),
};
constexpr SWireFieldLayout kPublicNewsReads[] = {
    PSC_WIRE_READ(Code, 0, UInt16),
    PSC_WIRE_READ(Date, 2, Int32),
    PSC_WIRE_READ(Length, 6, UInt32),
};

// A news record: its category, time, key, title and codes, each length read from the payload.
PSC_MESSAGE(43, 1, 1);
int UpdateData_C43M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  CPayloadCursor cursor(payload, length);
  SNewsRecordRead record;
  const ENewsRead read = ReadNewsRecord(cursor, 0, record, kName);
  if (read == ENewsRead::Short) return ReportShortPayload(session, kName, length);
  if (read == ENewsRead::Record) QueueNewsRecord(session, record, 1);
  return 1;
}

// The category and a count of records.
PSC_MESSAGE(43, 2, 4, WireFieldSet(kNewsListReads));
int UpdateData_C43M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const int kind = NewsKindOfCategory(ReadWire(payload, PSC_WIRE(kNewsListReads, Category)));
  const uint16_t count = ReadWire(payload, PSC_WIRE(kNewsListReads, Count));
  CPayloadCursor cursor(payload, length, 4);
  // The whole list is read before anything is queued, so a list that runs past the payload
  // queues nothing.
  std::vector<std::pair<SNewsRecordRead, int>> records;
  for (uint16_t i = 0; i < count; ++i) {
    SNewsRecordRead record;
    if (kind != 0) cursor.Take(2);  // the record's own category
    const ENewsRead read = ReadNewsRecord(cursor, kind, record, kName);
    if (read == ENewsRead::Short) return ReportShortPayload(session, kName, length);
    if (read == ENewsRead::NoKind) break;
    if (read == ENewsRead::Record) records.emplace_back(std::move(record), i + 1 == count ? 1 : 0);
  }
  for (const auto& [record, last] : records) QueueNewsRecord(session, record, last);
  return 1;
}

// The category, key and length of the content.
constexpr SWireFieldLayout kNewsDetailReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16),
    PSC_WIRE_READ(Key, 2, UInt16),
    PSC_WIRE_READ(Length, 4, UInt16),
};
PSC_MESSAGE(43, 3, 6, WireFieldSet(kNewsDetailReads));
int UpdateData_C43M3(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const uint16_t category = ReadWire(payload, PSC_WIRE(kNewsDetailReads, Category));
  const uint16_t key = ReadWire(payload, PSC_WIRE(kNewsDetailReads, Key));
  const size_t bytes = ReadWire(payload, PSC_WIRE(kNewsDetailReads, Length));
  CPayloadCursor cursor(payload, length, 6);
  const BYTE* content = cursor.Take(bytes);
  if (cursor.Failed()) return ReportShortPayload(session, kName, length);
  const int kind = NewsKindOfCategory(category);
  if (kind == 0) return 1;
  const std::string text(reinterpret_cast<const char*>(content), bytes);
  session.DeliverNewsDetail(kind, key, text.c_str(), static_cast<int>(bytes));
  return 1;
}

// The category and a date: the clearing signal and the news date (type 12).
PSC_MESSAGE(43, 7, 6, WireFieldSet(kNewsCategoryDateReads));
int UpdateData_C43M7(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const uint16_t category = ReadWire(payload, PSC_WIRE(kNewsCategoryDateReads, Category));
  const int32_t date = ReadWire(payload, PSC_WIRE(kNewsCategoryDateReads, Date));
  ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " [%d] 新聞清盤訊號 At: %s ",
                                 static_cast<int>(category),
                                 static_cast<const char*>(CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S")));
  session.PostNewsDate(category, date);
  session.PostMessageListReset(NewsKindOfCategory(category), 2, date);
  return 1;
}

PSC_MESSAGE(43, 12, 6, WireFieldSet(kNewsCategoryDateReads));
int UpdateData_C43M12(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  session.PostNewsDate(ReadWire(payload, PSC_WIRE(kNewsCategoryDateReads, Category)),
                       ReadWire(payload, PSC_WIRE(kNewsCategoryDateReads, Date)));
  return 1;
}

// Types the server may send that carry nothing the terminal reads.
int DecodeUndefined(DWORD length) {
  ::VeskDataLib::WriteMDLibLogEx(PSC_CONVERTER_NAME(43), kPSCConverterSource, __LINE__,
                                 " Undefined Type. nDataLength = %d.", static_cast<int>(length));
  return 1;
}

// The commodity of a symbol; logs and gives kNoCommodityID when none.
uint32_t StockNewsCommodity(const CString& symbol, const char* name) {
  const uint32_t id = NewsCommodityIdBySymbol(symbol);
  if (id == kNoCommodityID)
    ::VeskDataLib::WriteMDLibLogEx(name, kPSCConverterSource, __LINE__, " 收到非法商品 : Symbol = %s .",
                                   static_cast<const char*>(symbol));
  return id;
}

// The symbol (12 bytes), 6 bytes and 173-byte items, each led by its category.
constexpr SWireFieldLayout kStockNewsListItemReads[] = {
    PSC_WIRE_READ(Category, 0, UInt16),
};
PSC_MESSAGE(43, 5, 18, WireFieldSet(kStockNewsListItemReads, 18));
int UpdateData_C43M5(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  constexpr size_t kItem = 173;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  const uint32_t id = StockNewsCommodity(FieldText(payload, 12), kName);
  if (id == kNoCommodityID) return 1;
  std::deque<OrderType::SStockNews> list;
  for (size_t at = 18; at + kItem <= length; at += kItem) {
    const BYTE* item = payload + at;
    const uint16_t category = ReadWire(item, PSC_WIRE(kStockNewsListItemReads, Category));
    if (!PassesStockNewsFilter(category)) continue;
    OrderType::SStockNews& news = list.emplace_back();
    news.nCategory = category;
    news.strDate = FieldText(item + 2, 8);
    news.strSerial = FieldText(item + 10, 5);
    news.strSerial.Trim(" ");
    news.strTime = FieldText(item + 15, 8);
    news.strTitle = FieldText(item + 23, 150);
  }
  if (list.empty()) return 1;
  session.DeliverStockNews(id, &list, false);
  return 1;
}

// One stock news item: category, symbol, date, serial, time and a 150-byte title.
PSC_MESSAGE(43, 13, 173, WireFieldSet(kStockNewsItemReads));
int UpdateData_C43M13(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  CString symbol = FieldText(payload + 2, 12);
  symbol.Trim(" ");
  const uint32_t id = StockNewsCommodity(symbol, kName);
  if (id == kNoCommodityID) return 1;
  std::deque<OrderType::SStockNews> list(1);
  OrderType::SStockNews& news = list.front();
  const CWireReader read{payload};
  news.nCategory = read(PSC_WIRE(kStockNewsItemReads, Category));
  news.strDate.Format("%d", read(PSC_WIRE(kStockNewsItemReads, Date)));
  news.strSerial.Format("%d", read(PSC_WIRE(kStockNewsItemReads, Serial)));
  const LONG time = NewsPackedTime(static_cast<BYTE>(read(PSC_WIRE(kStockNewsItemReads, Hour))),
                                   static_cast<BYTE>(read(PSC_WIRE(kStockNewsItemReads, Minute))),
                                   static_cast<BYTE>(read(PSC_WIRE(kStockNewsItemReads, Second))));
  VeskUtility::TimeFormatA(news.strTime, time, VeskUtility::TFT_HMS);
  news.strTitle = FieldText(payload + 23, 150);
  if (!PassesStockNewsFilter(news.nCategory)) return 1;
  session.DeliverStockNews(id, &list, true);
  return 1;
}

// The category, the date (8 bytes), the serial, the content's length, the content.
PSC_MESSAGE(43, 6, 18, WireFieldSet(kStockNewsContentReads));
int UpdateData_C43M6(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  SStockNewsContent record;
  record.nCategory = ReadWire(payload, PSC_WIRE(kStockNewsContentReads, Category));
  record.strDate = FieldText(payload + 2, 8);
  record.strSerial.Format("%d", ReadWire(payload, PSC_WIRE(kStockNewsContentReads, Serial)));
  const uint32_t bytes = ReadWireWord(payload, PSC_WIRE(kStockNewsContentReads, Length));
  if (bytes != length - 18) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__,
                                   " 個股新聞, 種類[%d] 日期[%s] 序號[%s] 內容為空.", static_cast<int>(record.nCategory),
                                   static_cast<const char*>(record.strDate), static_cast<const char*>(record.strSerial));
    return 1;
  }
  record.strContent = CString(reinterpret_cast<const char*>(payload + 18), static_cast<int>(bytes));
  CString key;
  key.Format("%d_%s_%s", static_cast<int>(record.nCategory), static_cast<const char*>(record.strDate),
             static_cast<const char*>(record.strSerial));
  session.DeliverStream(eStreamStockNewsContent, std::string(static_cast<const char*>(key)),
                        reinterpret_cast<WPARAM>(static_cast<const char*>(key)), reinterpret_cast<LPARAM>(&record));
  return 1;
}

// The symbol, the text's length, the text.
PSC_MESSAGE(43, 8, 16, WireFieldSet(kStockAnalysisReads));
int UpdateData_C43M8(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length == 0) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  if (length < layout.minLength || ReadWireWord(payload, PSC_WIRE(kStockAnalysisReads, Length)) != length - 16) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, "盤前分析資料內容長度有誤.");
    return 1;
  }
  const CString text(reinterpret_cast<const char*>(payload + 16), static_cast<int>(length - 16));
  const uint32_t id = StockNewsCommodity(FieldText(payload, 11), kName);
  if (id == kNoCommodityID) return 1;
  session.DeliverStream(eStreamStockAnalysis, CVeskStreamRegistry::Key(id), static_cast<WPARAM>(id),
                        reinterpret_cast<LPARAM>(static_cast<const char*>(text)));
  return 1;
}

// The code, a date, the text's length, the text.
PSC_MESSAGE(43, 9, 10, WireFieldSet(kPublicNewsReads));
int UpdateData_C43M9(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length == 0) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  if (length < layout.minLength || ReadWireWord(payload, PSC_WIRE(kPublicNewsReads, Length)) != length - 10)
    return session.AllowInvaliadDataType(-1, -1, kName, "SIZE2");
  const uint16_t code = ReadWire(payload, PSC_WIRE(kPublicNewsReads, Code));
  const CString text(reinterpret_cast<const char*>(payload + 10), static_cast<int>(length - 10));
  if (code == 7) {
    const int lineEnd = text.Find('\n');
    if (lineEnd >= 0) session.PostNoticeText(text.Left(lineEnd));
  }
  CString sent;
  sent.Format("%d*%s", ReadWire(payload, PSC_WIRE(kPublicNewsReads, Date)), static_cast<const char*>(text));
  session.DeliverStream(eStreamPublicNews, CVeskStreamRegistry::Key(code), static_cast<WPARAM>(code),
                        reinterpret_cast<LPARAM>(static_cast<const char*>(sent)));
  return 1;
}

}  // namespace

int UpdateData_C43(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType == 4 || messageType == 10 || messageType == 11) return DecodeUndefined(length);
  return ConvertByMessageType(session, 43, PSC_CONVERTER_NAME(43), messageType, payload, length);
}

}  // namespace PSCChannel43Converter

}  // namespace PSC
