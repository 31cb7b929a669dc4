#include <algorithm>
#include <cstring>
#include <map>

#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "Compression.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "PSCDataConverter.h"
#include "PSCDataDispatcher.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"
#include "VeskDataLibLog.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

namespace PSC {

namespace {

namespace VG = VeskDataGroup;
using STickElement = VG::CCommonAskBidPriceVolumeData::SElement;

using TickColumn = STickElement::Column;
// A tick element's columns but its volume status and sub-second part; the opening element's.
constexpr uint32_t kTickElementMask =
    VG::AllColumnBits(TickColumn::kCount) & ~VG::ColumnBits({TickColumn::VolumeStatus, TickColumn::SubSecond});
constexpr uint32_t kTickOpeningMask =
    VG::ColumnBits({TickColumn::Time, TickColumn::TradePrice, TickColumn::PriceStatus});

// The wire forms of one tick record and their lengths.
enum ETickForm { eTickBasic = 20, eTickSide = 21, eTickSubSecond = 25, eTickINT = 27 };

// One tick record in the basic form, whatever form it came in.
struct STickIn {
  BYTE hour, minute, second;
  int32_t bid, ask, trade;
  int64_t tickVolume;
  int flag;
  int32_t subSecond;
};

bool IsHighVolumeMarket(EMarketType type) { return type >= eMarketSHI && type <= eMarketSZS; }

// A tick record: the basic form's fields, the side byte (forms 21 and 25) and the sub-second
// value (form 25).
constexpr SWireFieldLayout kTickRecordReads[] = {
    PSC_WIRE_READ(Hour, 0, UInt8),        PSC_WIRE_READ(Minute, 1, UInt8),      PSC_WIRE_READ(Second, 2, UInt8),
    PSC_WIRE_READ(BidPrice, 3, Int32),    PSC_WIRE_READ(AskPrice, 7, Int32),    PSC_WIRE_READ(TradePrice, 11, Int32),
    PSC_WIRE_READ(TickVolume, 15, Int32), PSC_WIRE_READ(Flag, 19, UInt8),       PSC_WIRE_READ(Side, 20, UInt8),
    PSC_WIRE_READ(SubSecond, 21, Int32),
};

BYTE TickSide(const BYTE* r) { return CWireReader{r}.Byte(PSC_WIRE(kTickRecordReads, Side)); }
// The record's time as hour * 10000 + minute * 100 + second.
int TickSecondKey(const BYTE* r) {
  const CWireReader read{r};
  return read.Byte(PSC_WIRE(kTickRecordReads, Hour)) * 10000 + read.Byte(PSC_WIRE(kTickRecordReads, Minute)) * 100 +
         read.Byte(PSC_WIRE(kTickRecordReads, Second));
}

// `sideByte` (forms 21 and 25) is passed apart so that a history can use the first side byte of
// a second for every record of that second.
STickIn ReadTick(const BYTE* p, ETickForm form, EMarketType type, BYTE sideByte) {
  const CWireReader read{p};
  STickIn t{read.Byte(PSC_WIRE(kTickRecordReads, Hour)),
            read.Byte(PSC_WIRE(kTickRecordReads, Minute)),
            read.Byte(PSC_WIRE(kTickRecordReads, Second)),
            read(PSC_WIRE(kTickRecordReads, BidPrice)),
            read(PSC_WIRE(kTickRecordReads, AskPrice)),
            read(PSC_WIRE(kTickRecordReads, TradePrice)),
            read(PSC_WIRE(kTickRecordReads, TickVolume)),
            read(PSC_WIRE(kTickRecordReads, Flag)),
            0};
  if (form == eTickINT) {
    t.flag = '0';
    return t;
  }
  if (form == eTickSide || form == eTickSubSecond) {
    if (type == eMarketREG) t.flag += sideByte == 'B' ? 32 : sideByte == 'S' ? 36 : 0;
    if (form == eTickSide && IsHighVolumeMarket(type)) t.tickVolume += static_cast<int64_t>(sideByte & 3) << 31;
  }
  if (form == eTickSubSecond) t.subSecond = ReadWire(p, PSC_WIRE(kTickRecordReads, SubSecond)) / 1000;
  return t;
}

char TickMark(int flag) {
  switch (flag & ~3) {
    case 4: return '*';
    case 8: return 'D';
    case 12: return 'M';
    case 16: return 'P';
    case 20: return 'U';
    case 24: return 'X';
    case 28: return 'Y';
    case 32: return 'B';
    case 36: return 'S';
    default: return ' ';
  }
}

// The reference data and running totals one list is built with.
struct STickContext {
  EMarketType type;
  uint16_t marketId;
  int32_t reference, ceiling, floor;
  int64_t tradeVolume = 0, inner = 0, outer = 0, nonConfirm = 0;
};

void FillTickOpeningElement(STickElement& e, LONG openTime, int32_t reference) {
  e.Empty();
  e.ElementMask = kTickOpeningMask;
  e.Time = openTime;
  e.TradePrice = reference;
  e.PriceStatus = ePriceStatusFlat;
}

void FillTickElement(STickElement& e, const STickIn& t, STickContext& c) {
  const LONG noValue = GetServerNoPriceValue(c.marketId);
  const auto side = [&](int32_t raw) {
    LONG price = raw == noValue ? VG::kNoPrice : raw;
    ConvertSpecialPrice(c.marketId, price);
    return static_cast<int32_t>(price);
  };
  e.Empty();
  e.ElementMask = kTickElementMask;
  e.Time = t.hour << 16 | t.minute << 8 | t.second;
  e.BidPrice = side(t.bid);
  e.AskPrice = side(t.ask);
  LONG price = t.trade;
  ConvertSpecialPrice(c.marketId, price);
  e.TradePrice = price;
  // A special price has no change and no status: it is never compared as a number.
  if (price == VG::kNoPrice || price == VG::kSpecialPrice) {
    e.DiffPrice = 0;
    e.PriceStatus = ePriceStatusNone;
  } else if (price > c.reference) {
    e.DiffPrice = static_cast<int32_t>(static_cast<int64_t>(price) - c.reference);
    e.PriceStatus = c.ceiling != VG::kNoPrice && price >= c.ceiling ? ePriceStatusLimitUp : ePriceStatusUp;
  } else if (price < c.reference) {
    e.DiffPrice = static_cast<int32_t>(static_cast<int64_t>(c.reference) - price);
    e.PriceStatus = c.floor != VG::kNoPrice && price <= c.floor ? ePriceStatusLimitDown : ePriceStatusDown;
  } else {
    e.DiffPrice = 0;
    e.PriceStatus = ePriceStatusFlat;
  }
  e.TickVolume = t.tickVolume;
  c.tradeVolume += t.tickVolume;
  e.TradeVolume = c.tradeVolume;
  const int sideBits = c.type == eMarketREG ? (t.flag & 3) : t.flag;
  if (sideBits == 1) {
    e.VolumeStatus = 1;
    c.inner += t.tickVolume;
  } else if (sideBits == 2) {
    e.VolumeStatus = 2;
    c.outer += t.tickVolume;
  } else {
    e.VolumeStatus = 0;
    c.nonConfirm += t.tickVolume;
  }
  e.InnerVolume = c.inner;
  e.OuterVolume = c.outer;
  e.NonConfirmVolume = c.nonConfirm;
  e.TradeFlag = TickMark(t.flag);
  e.SubSecond = t.subSecond;
}

bool IsOrdinaryTickPrice(int32_t price) { return price != VG::kNoPrice && price != VG::kSpecialPrice; }

// Markets whose ticks may fall at midnight (the after-hours futures and options).
bool TicksMayFallAtMidnight(EMarketType type) {
  const SMarketTypeInfo* info = GetMarketTypeInfo(type);
  return info && std::memcmp(info->szRegion, "TWF2", 4) == 0;
}

STickContext MakeTickContext(const CVeskCommodity& commodity, uint16_t marketId) {
  LONG reference = 0, ceiling = 0, floorPrice = 0;
  CommodityHelper::GetLimitPrices(&commodity, &reference, &ceiling, &floorPrice);
  return STickContext{commodity.GetType(), marketId, reference, ceiling, floorPrice};
}

// The commodity's id, and in *commodity the commodity itself when the id is known.
uint32_t FindTickCommodity(IPSCSession& session, const BYTE* payload, const char* decoder,
                           const CVeskCommodity** commodity) {
  const uint32_t id = FindPayloadCommodity(session, payload, decoder);
  if (id == kNoCommodityID) return id;
  *commodity = FindCommodity(id);
  if (*commodity) return id;
  ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                 ReadWire(payload, PSC_WIRE(kServerKeyReads, MarketId)),
                                 ReadWire(payload, PSC_WIRE(kServerKeyReads, SysId)));
  return kNoCommodityID;
}

// The day's ticks: the size of one record and the length of the gzip block that follows.
constexpr SWireFieldLayout kTickBlockReads[] = {
    PSC_WIRE_READ(RecordSize, 4, UInt8),
    PSC_WIRE_READ(PackedLength, 5, Int32),
};

// An international commodity's opening time comes from its exchange profile when the session
// has one; `first` asks the profile before the product's own time, otherwise it replaces it.
bool TickOpenTimeOf(IPSCSession& session, const CVeskCommodity& commodity, uint32_t id, bool first, LONG& openTime) {
  int exchangeOpen = 0;
  const bool intl = commodity.GetType() == eMarketINT;
  if (intl && first && session.QueryINTProfile(id, 1, &exchangeOpen)) {
    openTime = exchangeOpen;
    return true;
  }
  if (!CommodityHelper::GetProductOpenTime(&commodity, openTime)) return false;
  if (intl && !first && session.QueryINTProfile(id, 1, &exchangeOpen)) openTime = exchangeOpen;
  return true;
}

}  // namespace

namespace PSCChannel46Converter {

int UpdateData_C46(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 46, PSC_CONVERTER_NAME(46), messageType, payload, length);
}

// The key, the record size, the packed length and the gzip block of the day's ticks.
PSC_MESSAGE(46, 1, 9, WireFieldSet(kServerKeyReads), WireFieldSet(kTickBlockReads));
int UpdateData_C46M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (!CheckWireLength(session, layout, length)) return 1;
  const int32_t packed = ReadWire(payload, PSC_WIRE(kTickBlockReads, PackedLength));
  if (packed < 0 || static_cast<DWORD>(packed) > length - layout.minLength) return ReportShortPayload(session, layout.name, length);
  const CVeskCommodity* found = nullptr;
  const uint32_t id = FindTickCommodity(session, payload, layout.name, &found);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity& commodity = *found;
  const DWORD recordSize = ReadWire(payload, PSC_WIRE(kTickBlockReads, RecordSize));

  // The block inflates within the frame bound, like every pushed payload.
  CMemFile inflated(64 * 1024);
  int inflatedOk = 0;
  try {
    CMemFile input(const_cast<BYTE*>(payload + 9), static_cast<UINT>(packed), 0);
    inflatedOk = VeskUtility::gzUncompressVC(&input, &inflated, GetConfiguredMaxFrameBytes()) == VeskUtility::RC_OK;
  } catch (CException* e) {
    e->Delete();
  }
  if (!inflatedOk) {
    ::VeskDataLib::WriteMDLibLogEx(layout.name, kPSCConverterSource, __LINE__, " [%s]歷史Tick解壓縮失敗. ", commodity.GetSymbol());
    return 1;
  }
  const size_t bytes = static_cast<size_t>(inflated.GetLength());
  const BYTE* block = inflated.GetBufferPtrForRead();
  if (recordSize == 0 || bytes % recordSize != 0) {
    ::VeskDataLib::WriteMDLibLogEx(layout.name, kPSCConverterSource, __LINE__, " [%s]歷史Tick切割筆數失敗. ", commodity.GetSymbol());
    return 1;
  }
  const size_t count = bytes / recordSize;
  LONG openTime = -1;
  if (!TickOpenTimeOf(session, commodity, id, true, openTime)) {
    ::VeskDataLib::WriteMDLibLogEx(layout.name, kPSCConverterSource, __LINE__, " [%s]尚未收到OpenTime的資料, 影響整理Tick. ",
                                   commodity.GetSymbol());
    return 1;
  }
  const EMarketType type = commodity.GetType();
  const bool intl = type == eMarketINT;
  const ETickForm form = intl                                                    ? eTickINT
                         : (type == eMarketREG && recordSize == 21) || IsHighVolumeMarket(type) ? eTickSide
                         : recordSize == 25                                      ? eTickSubSecond
                                                                                 : eTickBasic;
  if (recordSize != static_cast<DWORD>(form))
    return session.AllowInvaliadDataType(-1, -1, layout.name, "RecordSize");
  if (intl && count == 0) return 1;

  CTypedDataLock lock(&commodity, VG::eCommonAskBidPriceVolumeData);
  auto* record = lock.As<VG::CCommonAskBidPriceVolumeData>();
  if (!record) return 1;
  const size_t needed = static_cast<size_t>(record->Size) + (intl ? 0 : 1) + count;
  if (needed > static_cast<size_t>(INT32_MAX) || !record->ReserveElements(static_cast<int32_t>(needed))) return 1;

  STickContext context = MakeTickContext(commodity, ReadWireMarketId(payload));
  record->DummyDataFlag |= 1;
  record->CeilingPrice = context.ceiling;
  record->FloorPrice = context.floor;
  int32_t written = 0;
  if (!intl) FillTickOpeningElement(record->Element[written++], openTime, context.reference);
  // The high part of a big tick volume is the first side byte seen for that second.
  std::map<int, BYTE> sideOfSecond;
  if (form == eTickSide && IsHighVolumeMarket(type))
    for (size_t i = 0; i < count; ++i) {
      const BYTE* r = block + i * recordSize;
      sideOfSecond.emplace(TickSecondKey(r), TickSide(r));
    }
  const bool midnightAllowed = TicksMayFallAtMidnight(type);
  const LONG noValue = GetServerNoPriceValue(context.marketId);
  int32_t high = record->HighPrice, low = record->LowPrice;
  bool anyTick = false;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* r = block + i * recordSize;
    BYTE side = form == eTickSide || form == eTickSubSecond ? TickSide(r) : 0;
    if (!sideOfSecond.empty()) side = sideOfSecond[TickSecondKey(r)];
    const STickIn tick = ReadTick(r, form, type, side);
    if ((tick.hour == 0 && tick.minute == 0 && tick.second == 0 && !midnightAllowed) || tick.trade == noValue) continue;
    STickElement& e = record->Element[written++];
    FillTickElement(e, tick, context);
    if (IsOrdinaryTickPrice(e.TradePrice)) {
      high = anyTick ? std::max(high, e.TradePrice) : e.TradePrice;
      low = anyTick ? std::min(low, e.TradePrice) : e.TradePrice;
      anyTick = true;
    }
  }
  record->Size = written;
  record->HighPrice = high;
  record->LowPrice = low;
  AnnounceRecordChange(record, id, VG::eCommonAskBidPriceVolumeData,
                       VG::AllColumnBits(VG::CCommonAskBidPriceVolumeData::Column::kCount));
  return 1;
}

// The key and one tick record, in the form the market's commodities use.
PSC_MESSAGE(46, 2, 4 + eTickBasic, WireFieldSet(kServerKeyReads), WireFieldSet(kTickRecordReads, 4));
int UpdateData_C46M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (!CheckWireLength(session, layout, length)) return 1;
  const CVeskCommodity* found = nullptr;
  const uint32_t id = FindTickCommodity(session, payload, layout.name, &found);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity& commodity = *found;
  const EMarketType type = commodity.GetType();
  const DWORD remaining = length - 4;
  const ETickForm form = type == eMarketINT                                                 ? eTickBasic
                         : (type == eMarketREG && remaining == 21) || IsHighVolumeMarket(type) ? eTickSide
                         : remaining == 25                                                  ? eTickSubSecond
                                                                                            : eTickBasic;
  if (remaining < static_cast<DWORD>(form)) return ReportShortPayload(session, layout.name, length);
  LONG openTime = -1;
  if (!TickOpenTimeOf(session, commodity, id, false, openTime))
    return session.AllowInvaliadDataType(-1, -1, layout.name, type == eMarketINT ? "INT_OpenTIme" : "OpenTime");
  const BYTE* r = payload + 4;
  const STickIn tick = ReadTick(r, type == eMarketINT ? eTickINT : form, type, form == eTickBasic ? 0 : TickSide(r));
  if (!VeskUtility::IsValidTime(tick.hour, tick.minute, tick.second)) {
    ::VeskDataLib::WriteMDLibLogEx(layout.name, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", tick.hour, tick.minute,
                                   tick.second);
    return 1;
  }
  const uint16_t marketId = ReadWireMarketId(payload);
  if (tick.trade == GetServerNoPriceValue(marketId))
    return session.AllowInvaliadDataType(-1, -1, layout.name, " PSCInvalidPrice");
  STickContext context = MakeTickContext(commodity, marketId);
  if (IsOrdinaryTickPrice(context.ceiling) && IsOrdinaryTickPrice(context.floor) &&
      (tick.trade > context.ceiling || tick.trade < context.floor))
    return session.AllowInvaliadDataType(-1, -1, layout.name, " 有漲跌幅情況下,判斷價格 TradePrice Error");

  CTypedDataLock lock(&commodity, VG::eCommonAskBidPriceVolumeData);
  auto* record = lock.As<VG::CCommonAskBidPriceVolumeData>();
  if (!record) return 1;
  const bool empty = record->Size <= 0 || !record->Element;
  const int32_t wanted = empty ? 2 : record->Size + 1;
  if (!record->ReserveElements(wanted)) {
    CString text;
    text.Format("ElementInValid. lReserveSize = %d", wanted);
    return session.AllowInvaliadDataType(-1, -1, layout.name, text);
  }
  int32_t size = empty ? 0 : record->Size;
  if (empty) {
    record->DummyDataFlag |= 1;
    record->CeilingPrice = context.ceiling;
    record->FloorPrice = context.floor;
    FillTickOpeningElement(record->Element[size++], openTime, context.reference);
  } else {
    const STickElement& last = record->Element[size - 1];
    context.tradeVolume = last.TradeVolume;
    context.inner = last.InnerVolume;
    context.outer = last.OuterVolume;
    context.nonConfirm = last.NonConfirmVolume;
    // Only the new element carries a mask afterwards: readers find what is new by it.
    for (int32_t i = size - 1; i >= 0 && record->Element[i].ElementMask != 0; --i) record->Element[i].ElementMask = 0;
  }
  STickElement& e = record->Element[size++];
  FillTickElement(e, tick, context);
  using Ticks = VG::CCommonAskBidPriceVolumeData::Column;
  uint32_t mask = 1u << Ticks::Size | 1u << Ticks::Element;
  record->Size = size;
  if (IsOrdinaryTickPrice(e.TradePrice)) {
    const int32_t high = IsOrdinaryTickPrice(record->HighPrice) ? std::max(record->HighPrice, e.TradePrice) : e.TradePrice;
    const int32_t low = IsOrdinaryTickPrice(record->LowPrice) ? std::min(record->LowPrice, e.TradePrice) : e.TradePrice;
    PSC_PUT_COLUMN(*record, HighPrice, high, mask);
    PSC_PUT_COLUMN(*record, LowPrice, low, mask);
  }
  AnnounceRecordChange(record, id, VG::eCommonAskBidPriceVolumeData, mask);
  return 1;
}

}  // namespace PSCChannel46Converter

}  // namespace PSC
