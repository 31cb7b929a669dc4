#include "PSCServiceChannels.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "Compression.h"
#include "DateTimeTextFormat.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCFrameFormat.h"
#include "ServiceRecords.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskStreamRegistry.h"
#include "platform/File.h"

namespace PSC {

// ---- the session's defaults for these channels ----

LONG IPSCSession::GetStoredNewsDate(int) { return 0; }
BOOL IPSCSession::PostNewsDate(int category, LONG date) {
  VeskConfig::CGlobalSetting::Instance().SetNewsDate(category, static_cast<int>(date));
  return TRUE;
}
CString IPSCSession::GetRegionPriceQueryString() {
  return VeskConfig::CGlobalSetting::Instance().GetRegionPriceQueryString();
}
BOOL IPSCSession::IsWarrantFilterEnabled() { return VeskConfig::CGlobalSetting::Instance().IsEnableWarrantFilter(); }
void IPSCSession::ReplaceBrokerNameTable(std::map<CString, CString>&& table) {
  VeskDataLib::ReplaceBrokerIdTable(std::move(table));
}
BOOL IPSCSession::PostNoticeText(const CString&) { return FALSE; }

// ---- shared pieces ----

CString FieldText(const BYTE* field, size_t width) {
  const void* zero = std::memchr(field, 0, width);
  const size_t length = zero ? static_cast<size_t>(static_cast<const BYTE*>(zero) - field) : width;
  return CString(reinterpret_cast<const char*>(field), static_cast<int>(length));
}

std::deque<CString> SplitStarLines(const CString& text) {
  std::deque<CString> lines;
  const char* p = text;
  const char* end = p + text.GetLength();
  while (p < end) {
    const char* star = static_cast<const char*>(std::memchr(p, '*', static_cast<size_t>(end - p)));
    if (!star) {
      lines.emplace_back(p, static_cast<int>(end - p));
      break;
    }
    lines.emplace_back(p, static_cast<int>(star - p));
    p = star;
    while (p < end && *p == '*') ++p;
  }
  return lines;
}

namespace {

CString SvcTrimmed(const BYTE* field, size_t width) {
  CString text = FieldText(field, width);
  text.Trim(" ");
  return text;
}

uint32_t SvcCommodityIdBySymbol(const char* symbol) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityRepository* repository = holder ? holder->GetRepository() : nullptr;
  return repository ? repository->QueryCommodityIDBySymbol(symbol) : kNoCommodityID;
}

void SvcLogUnknownSymbol(const char* decoder, const char* symbol) {
  ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : Symbol = %s .", symbol);
}

}  // namespace

// ---- channel 41 ----

namespace PSCChannel41Converter {

namespace {
constexpr size_t kQuoteBrokerBytes = 25;
constexpr size_t kContactBytes = 63;

// Reads a count and its items at steps of `stride`; false when the stride cannot hold an item
// or an item runs past the payload.
template <class Item, class Fill>
bool ReadBrokerList(CPayloadCursor& cursor, size_t stride, size_t used, uint16_t& count, std::deque<Item>& list,
                    Fill fill) {
  count = cursor.U16();
  if (cursor.Failed()) return false;
  if (count > 0 && stride < used) return false;
  for (uint16_t i = 0; i < count; ++i) {
    const BYTE* item = cursor.Take(stride);
    if (!item) return false;
    fill(list.emplace_back(), item);
  }
  return true;
}
}  // namespace

int UpdateData_C41(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 41, PSC_CONVERTER_NAME(41), messageType, payload, length);
}

// The server key, then: eight values, a stride and the bid, ask and contact lists (23); a
// symbol and a value at 38 (24); a symbol, a name of its own length and a value (25). A bid or
// ask item: the quantity and the broker's name; the first bid lies at 43.
constexpr SWireFieldLayout kQuoteBrokerReads[] = {
    PSC_WIRE_READ(Quantity, 0, Int32),
};
PSC_MESSAGE(41, 23, 41, WireFieldSet(kQuoteBrokerReads, 43));
int UpdateData_C41M23(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const uint32_t id = FindPayloadCommodity(session, payload, layout.name);
  if (id == kNoCommodityID) return 1;
  OrderType::SERGBroker record;
  if (const CVeskCommodity* commodity = FindCommodity(id)) record.strSymbol = commodity->GetSymbol();
  CPayloadCursor cursor(payload, length, 4);
  record.nValue1 = cursor.I32();
  record.nValue2 = cursor.I32();
  std::memcpy(&record.dValue3, cursor.Take(8), 8);
  record.nValue4 = cursor.I32();
  record.nValue5 = cursor.I32();
  record.nValue6 = cursor.I32();
  record.nValue7 = cursor.I32();
  record.nValue8 = cursor.I32();
  const size_t stride = cursor.U8();
  const auto fillQuote = [](OrderType::SREGBrokerItem& item, const BYTE* at) {
    item.nQuantity = ReadWire(at, PSC_WIRE(kQuoteBrokerReads, Quantity));
    item.strBroker = FieldText(at + 4, 21);
  };
  bool whole = ReadBrokerList(cursor, stride, kQuoteBrokerBytes, record.nBidCount, record.bids, fillQuote) &&
               ReadBrokerList(cursor, stride, kQuoteBrokerBytes, record.nAskCount, record.asks, fillQuote);
  if (whole) {
    const size_t contactStride = cursor.U8();
    whole = ReadBrokerList(cursor, contactStride, kContactBytes, record.nContactCount, record.contacts,
                           [](OrderType::SREGBrokerContact& item, const BYTE* at) {
                             item.strBroker = FieldText(at, 21);
                             item.strContact = FieldText(at + 21, 21);
                             item.strPhone = FieldText(at + 42, 21);
                           });
  }
  if (!whole) return ReportShortPayload(session, layout.name, length);
  session.DeliverStream(eStreamREGBroker, CVeskStreamRegistry::Key(id), static_cast<WPARAM>(id),
                        reinterpret_cast<LPARAM>(&record));
  return 1;
}

constexpr SWireFieldLayout kWarrantInfoReads[] = {
    PSC_WIRE_READ(Value, 38, Int32),
};
PSC_MESSAGE(41, 24, 42, WireFieldSet(kWarrantInfoReads));
int UpdateData_C41M24(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const uint32_t id = FindPayloadCommodity(session, payload, layout.name);
  if (id == kNoCommodityID || !FindCommodity(id)) return 1;
  const CString symbol = FieldText(payload + 4, 6);
  const uint32_t warrantOf = SvcCommodityIdBySymbol(symbol);
  if (warrantOf == kNoCommodityID) return 1;
  session.DeliverStream(eStreamWarrantInfo, CVeskStreamRegistry::Key(warrantOf), static_cast<WPARAM>(warrantOf),
                        static_cast<LPARAM>(ReadWire(payload, PSC_WIRE(kWarrantInfoReads, Value))));
  return 1;
}

PSC_MESSAGE(41, 25, 12);
int UpdateData_C41M25(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const uint32_t id = FindPayloadCommodity(session, payload, layout.name);
  if (id == kNoCommodityID || !FindCommodity(id)) return 1;
  CPayloadCursor cursor(payload, length, 10);
  cursor.Take(cursor.U16());
  const int32_t value = cursor.I32();
  if (cursor.Failed()) return ReportShortPayload(session, layout.name, length);
  session.DeliverStream(eStreamWarrantGroup, CVeskStreamRegistry::Key(id), static_cast<WPARAM>(id),
                        static_cast<LPARAM>(value));
  return 1;
}

}  // namespace PSCChannel41Converter

// ---- channel 51 ----

namespace PSCChannel51Converter {

namespace {

// N items of a fixed size at steps of `stride`; false when one runs past the payload or the
// stride is shorter than the item.
template <size_t Size>
bool ReadF9Items(CPayloadCursor& cursor, size_t stride, int64_t count, std::deque<std::array<BYTE, Size>>& list) {
  if (count < 0 || (count > 0 && stride < Size)) return false;
  if (count > 0 && static_cast<uint64_t>(count) > cursor.Remaining() / stride) return false;
  for (int64_t i = 0; i < count; ++i) {
    const BYTE* item = cursor.Take(stride);
    std::memcpy(list.emplace_back().data(), item, Size);
  }
  return true;
}

// The market id, the report's header value and the count of the values that follow.
constexpr SWireFieldLayout kF9HeadReads[] = {
    PSC_WIRE_READ(Header, 2, Int32),
    PSC_WIRE_READ(ValueCount, 6, UInt16),
};

int DecodeF9Report(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const int kind = layout.messageType;
  const char* name = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, name, length);
  SF9MarketData record;
  record.nKind = static_cast<int16_t>(kind);
  const EMarketType marketType = MarketIdToMarketType(ReadWireMarketId(payload));
  record.nHeader = ReadWire(payload, PSC_WIRE(kF9HeadReads, Header));
  const uint16_t valueCount = ReadWire(payload, PSC_WIRE(kF9HeadReads, ValueCount));
  CPayloadCursor cursor(payload, length, 8);
  if (cursor.Remaining() / 4 < valueCount) return ReportShortPayload(session, name, length);
  for (uint16_t i = 0; i < valueCount; ++i) record.values.push_back(cursor.I32());
  bool whole = false;
  switch (kind) {
    case 1: {
      const uint16_t blockLength = cursor.U16();
      // The block's 72 bytes start at the block, whatever its length says.
      CPayloadCursor block(payload, length, cursor.Position());
      if (const BYTE* bytes = block.Take(sizeof(SF9Block))) std::memcpy(&record.block, bytes, sizeof(SF9Block));
      else cursor.Fail();
      cursor.Take(blockLength);
      const size_t stride = cursor.U16();
      const int32_t count = cursor.I32();
      whole = !cursor.Failed() && ReadF9Items(cursor, stride, count, record.items1);
      break;
    }
    case 2: {
      const size_t stride = cursor.U16();
      const int64_t first = cursor.I32();
      const int64_t second = cursor.I32();
      whole = !cursor.Failed() && first >= 0 && second >= 0 && ReadF9Items(cursor, stride, first + second, record.items2);
      break;
    }
    case 4: {
      const size_t stride = cursor.U16();
      const int32_t groups = cursor.I32();
      if (cursor.Failed() || groups < 0 || static_cast<uint64_t>(groups) > cursor.Remaining() / 2) break;
      std::deque<uint16_t> counts;
      for (int32_t g = 0; g < groups; ++g) counts.push_back(cursor.U16());
      whole = true;
      for (uint16_t count : counts) {
        SF9Group& group = record.groups4.emplace_back();
        const BYTE* groupName = cursor.Take(6);
        if (!groupName) {
          whole = false;
          break;
        }
        group.strName = FieldText(groupName, 6);
        group.strName.TrimRight(" ");
        if (!ReadF9Items(cursor, stride, count, group.items)) {
          whole = false;
          break;
        }
      }
      break;
    }
    default: {
      const size_t stride = cursor.U16();
      const int32_t count = cursor.I32();
      if (cursor.Failed()) break;
      whole = kind == 3   ? ReadF9Items(cursor, stride, count, record.items3)
              : kind == 5 ? ReadF9Items(cursor, stride, count, record.items5)
              : kind == 6 ? ReadF9Items(cursor, stride, count, record.items6)
                          : ReadF9Items(cursor, stride, count, record.items7);
      break;
    }
  }
  if (!whole) return ReportShortPayload(session, name, length);
  session.DeliverStream(eStreamF9Data, CVeskStreamRegistry::Key(marketType), static_cast<WPARAM>(marketType),
                        reinterpret_cast<LPARAM>(&record));
  return 1;
}

// F9 reports: the market, a header and a count of values, then each kind's lists.
PSC_MESSAGE(51, 1, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 2, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 3, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M3(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 4, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 5, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M5(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 6, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M6(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}
PSC_MESSAGE(51, 7, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kF9HeadReads));
int UpdateData_C51M7(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return DecodeF9Report(session, layout, payload, length);
}

// The broker table: a count and a stride, then the entries.
constexpr SWireFieldLayout kBrokerTableReads[] = {
    PSC_WIRE_READ(Count, 0, UInt16),
    PSC_WIRE_READ(Stride, 2, UInt16),
};
PSC_MESSAGE(51, 8, 4, WireFieldSet(kBrokerTableReads));
int UpdateData_C51M8(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const size_t count = ReadWire(payload, PSC_WIRE(kBrokerTableReads, Count));
  const size_t stride = ReadWire(payload, PSC_WIRE(kBrokerTableReads, Stride));
  if (count > 0 && (stride < 12 || count > (length - 4) / stride)) return ReportShortPayload(session, layout.name, length);
  std::map<CString, CString> table;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* entry = payload + 4 + i * stride;
    table[SvcTrimmed(entry, 4)] = SvcTrimmed(entry + 4, 8);
  }
  session.ReplaceBrokerNameTable(std::move(table));
  return 1;
}

}  // namespace

int UpdateData_C51(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 51, PSC_CONVERTER_NAME(51), messageType, payload, length);
}

}  // namespace PSCChannel51Converter

// ---- channel 60 ----

namespace PSCChannel60Converter {

namespace {

// A record size and the length of the compressed block (1); the spot quote record (2).
constexpr SWireFieldLayout kExchangeBlockReads[] = {
    PSC_WIRE_READ(RecordSize, 0, UInt8),
    PSC_WIRE_READ(PackedLength, 1, Int32),
};
PSC_MESSAGE(60, 1, 5, WireFieldSet(kExchangeBlockReads));
int UpdateData_C60M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  const size_t recordSize = ReadWire(payload, PSC_WIRE(kExchangeBlockReads, RecordSize));
  const int32_t packed = ReadWire(payload, PSC_WIRE(kExchangeBlockReads, PackedLength));
  // A record size that cannot hold a tick, or a block that runs past the payload, is refused.
  if (recordSize < sizeof(SExchangeTick)) return session.AllowInvaliadDataType(-1, -1, layout.name, "R");
  if (packed < 0 || static_cast<DWORD>(packed) > length - 5) return ReportShortPayload(session, layout.name, length);
  CMemFile source(const_cast<BYTE*>(payload + 5), static_cast<UINT>(packed));
  CMemFile target(4096);
  VeskUtility::EReturnCode result = VeskUtility::RC_ERROR;
  try {
    result = VeskUtility::gzUncompressVC(&source, &target, kDefaultMaxFrameBytes);
  } catch (...) {
    result = VeskUtility::RC_ERROR;
  }
  if (result != VeskUtility::RC_OK) {
    ::VeskDataLib::WriteMDLibLogEx(layout.name, kPSCConverterSource, __LINE__, " 即期外匯解壓縮失敗. ");
    return 1;
  }
  const size_t unpacked = static_cast<size_t>(target.GetLength());
  if (unpacked % recordSize != 0) return session.AllowInvaliadDataType(-1, -1, layout.name, "");
  std::deque<SExchangeTick> ticks;
  BYTE* block = target.Detach();
  for (size_t at = 0; at + recordSize <= unpacked; at += recordSize) {
    SExchangeTick& tick = ticks.emplace_back();
    tick.nValue1 = Wire::I32(block, at);
    tick.nValue2 = Wire::I32(block, at + 4);
    tick.nValue3 = Wire::I32(block, at + 8);
    tick.nValue4 = Wire::I32(block, at + 12);
    tick.nValue5 = Wire::U16(block, at + 16);
    tick.nValue6 = block[at + 18];
  }
  std::free(block);
  session.DeliverStream(eStreamExchangeTick, std::string(), 0, reinterpret_cast<LPARAM>(&ticks));
  return 1;
}

PSC_MESSAGE(60, 2, sizeof(SExchangeQuote));
int UpdateData_C60M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  SExchangeQuote quote;
  std::memcpy(&quote, payload, sizeof(quote));
  session.DeliverStream(eStreamExchange, std::string(), 0, reinterpret_cast<LPARAM>(&quote));
  return 1;
}
}  // namespace

int UpdateData_C60(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 60, PSC_CONVERTER_NAME(60), messageType, payload, length);
}

}  // namespace PSCChannel60Converter

// ---- channel 28 ----

namespace PSCChannel28Converter {

int UpdateData_C28(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (DecodeRegisteredMessage(session, 28, messageType, payload, length)) return 1;
  return session.AllowInvaliadDataType(28, messageType, PSC_CONVERTER_NAME(28),
                                       "UnKnown ChannelId");
}

// One margin record, passed on whole; bytes after it are not read.
PSC_MESSAGE(28, 1, sizeof(OrderType::SMarData));
int UpdateData_C28M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return ReportShortPayload(session, kName, length);
  CString symbol = FieldText(payload, 6);
  symbol.TrimRight(" ");
  const uint32_t id = SvcCommodityIdBySymbol(symbol);
  if (id == kNoCommodityID) {
    SvcLogUnknownSymbol(kName, symbol);
    return 1;
  }
  OrderType::SMarData record;
  std::memcpy(&record, payload, sizeof(record));
  session.DeliverStream(eStreamMarginData, CVeskStreamRegistry::Key(id), static_cast<WPARAM>(id),
                        reinterpret_cast<LPARAM>(&record));
  return 1;
}

}  // namespace PSCChannel28Converter

// ---- channel 27 ----

namespace PSCChannel27Converter {

namespace {
// '#' and the answer's text, read as far as it goes.
PSC_MESSAGE(27, 41, 0);
int UpdateData_C27M41(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  CString answer;
  for (DWORD i = 1; i < length; ++i)
    if (payload[i] != 0) answer += static_cast<char>(payload[i]);
  SRankingList list;
  list.lines = SplitStarLines(answer);
  list.strKey = session.GetRegionPriceQueryString();
  const std::string key(static_cast<const char*>(list.strKey));
  session.DeliverStream(eStreamRegionPrice, key, reinterpret_cast<WPARAM>(static_cast<const char*>(list.strKey)),
                        reinterpret_cast<LPARAM>(&list));
  return 1;
}
}  // namespace

int UpdateData_C27(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 27, PSC_CONVERTER_NAME(27), messageType, payload, length);
}

}  // namespace PSCChannel27Converter

// ---- channel 54 ----

namespace PSCChannel54Converter {

namespace {

CString CursorText(CPayloadCursor& cursor, size_t bytes) {
  const BYTE* at = cursor.Take(bytes);
  return at ? CString(reinterpret_cast<const char*>(at), static_cast<int>(bytes)) : CString();
}

// Three codes and the title's length (1); the key's length (2), each length read from the payload.
PSC_MESSAGE(54, 1, 6);
int UpdateData_C54M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return ReportShortPayload(session, layout.name, length);
  CPayloadCursor cursor(payload, length);
  const uint16_t code1 = cursor.U16(), code2 = cursor.U16(), code3 = cursor.U16();
  SInvestReport report;
  report.strTitle = CursorText(cursor, cursor.U16());
  const CString lines = CursorText(cursor, cursor.U16());
  const int32_t date = cursor.I32();
  cursor.Take(cursor.U16());
  if (cursor.Failed()) return ReportShortPayload(session, layout.name, length);
  report.lines = SplitStarLines(lines);
  if (date > 0) {
    CString number;
    number.Format("%d", date);
    WORD year = 0;
    BYTE month = 0, day = 0;
    if (VeskUtility::DateStringToByteA(number, year, month, day, FALSE))
      report.strDate.Format("%04d/%02d/%02d", year, month, day);
  }
  CString key;
  key.Format("%d_%d_%d", code1, code2, code3);
  session.DeliverStream(eStreamInvestReport, std::string(static_cast<const char*>(key)),
                        reinterpret_cast<WPARAM>(static_cast<const char*>(key)), reinterpret_cast<LPARAM>(&report));
  return 1;
}

PSC_MESSAGE(54, 2, 4);
int UpdateData_C54M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (length < layout.minLength) return session.AllowInvaliadDataType(-1, -1, layout.name, "SIZE");
  CPayloadCursor cursor(payload, length);
  const CString key = CursorText(cursor, cursor.U16());
  const uint16_t count = cursor.U16();
  SInvestReportIndex index;
  for (uint16_t i = 0; i < count && !cursor.Failed(); ++i) {
    SInvestReportEntry entry;
    entry.nCode1 = cursor.U16();
    entry.nCode2 = cursor.U16();
    entry.nCode3 = cursor.U16();
    entry.strTitle = CursorText(cursor, cursor.U16());
    if (entry.nCode1 == 4) index.entries.push_back(std::move(entry));
  }
  if (cursor.Failed()) return ReportShortPayload(session, layout.name, length);
  index.nCount = static_cast<uint16_t>(index.entries.size());
  session.DeliverStream(eStreamBrokerInvestItem, std::string(static_cast<const char*>(key)), 0,
                        reinterpret_cast<LPARAM>(&index));
  return 1;
}
}  // namespace

int UpdateData_C54(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 54, PSC_CONVERTER_NAME(54), messageType, payload, length);
}

}  // namespace PSCChannel54Converter

}  // namespace PSC
