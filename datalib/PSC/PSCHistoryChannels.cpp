#include <algorithm>
#include <climits>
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

constexpr int32_t kSeriesValueNotGiven = INT32_MIN;  // a value the message leaves alone

int ReportNoRoom(IPSCSession& session, const char* decoder, int32_t wanted) {
  CString text;
  text.Format("ElementInValid. lReserveSize = %d", wanted);
  return session.AllowInvaliadDataType(-1, -1, decoder, text);
}

LONG OpenTimeOrZero(uint32_t id) {
  LONG time = 0;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!commodity || !CommodityHelper::GetProductOpenTime(commodity, time)) time = 0;
  return time;
}

// Where a timed message goes in a series that may start with an opening element.
enum class ESeriesSlot { Append, Merge, None };

// Makes room for one more element, writes the opening element into an empty series (`open`),
// clears the marks of the trailing elements that still carry one, and finds the slot of `time`:
// appended after the last element (also when only the opening element is there), merged into
// the element of that exact time (never the opening one), or none. FALSE when no room.
template <class R, class FOpen>
bool FindSeriesSlot(R& record, int32_t time, FOpen open, ESeriesSlot* slot, int32_t* index, int32_t* wanted) {
  const bool empty = record.Size <= 0 || !record.Element;
  *wanted = empty ? 2 : record.Size + 1;
  if (!record.ReserveElements(*wanted)) return false;
  if (empty) {
    open(record.Element[0]);
    record.DummyDataFlag |= 1;
    record.Size = 1;
  } else {
    for (int32_t i = record.Size - 1; i >= 0 && record.Element[i].ElementMask != 0; --i) record.Element[i].ElementMask = 0;
  }
  const bool onlyOpening = record.Size == 1 && (record.DummyDataFlag & 1);
  if (onlyOpening || record.Element[record.Size - 1].Time < time) {
    *slot = ESeriesSlot::Append;
    *index = record.Size;
    return true;
  }
  *slot = ESeriesSlot::None;
  for (int32_t i = record.Size - 1; i > 0; --i)
    if (record.Element[i].Time == time) {
      *slot = ESeriesSlot::Merge;
      *index = i;
      break;
    }
  return true;
}

// The element a timed message writes to once its slot is found: a fresh one appended at `time`
// (marked as added in `mask`), the one of that time, or none.
template <class R>
auto* TakeSeriesElement(R& record, ESeriesSlot slot, int32_t index, int32_t time, uint32_t& mask) {
  decltype(&record.Element[0]) e = nullptr;
  if (slot == ESeriesSlot::None) return e;
  e = &record.Element[index];
  if (slot == ESeriesSlot::Append) {
    e->Empty();
    e->ElementMask = 1;
    e->Time = time;
    ++record.Size;
    mask |= 1u << PSC_COLUMN_OF(record, Size);
  }
  return e;
}

// The values of a record at `r` into their members, skipping those the message leaves alone; the
// n-th given value marks bit n + 1.
template <class E, size_t N>
void ApplyGivenSeriesValues(E& e, const SWireElementField<E> (&fields)[N], const BYTE* r) {
  for (size_t v = 0; v < N; ++v) {
    const int32_t value = ReadWire(r, *fields[v].row);
    if (value == kSeriesValueNotGiven) continue;
    e.*fields[v].member = value;
    e.ElementMask |= 1u << (v + 1);
  }
}

// The time that leads a record of the order-flow and count series.
constexpr SWireFieldLayout kSeriesTimeReads[] = {
    PSC_WIRE_READ(Hour, 0, UInt8),
    PSC_WIRE_READ(Minute, 1, UInt8),
    PSC_WIRE_READ(Second, 2, UInt8),
};

struct SSeriesTime {
  BYTE hour, minute, second;
  int32_t Packed() const { return hour << 16 | minute << 8 | second; }
};

SSeriesTime ReadSeriesTime(const BYTE* r) {
  const CWireReader read{r};
  return {read.Byte(PSC_WIRE(kSeriesTimeReads, Hour)), read.Byte(PSC_WIRE(kSeriesTimeReads, Minute)),
          read.Byte(PSC_WIRE(kSeriesTimeReads, Second))};
}

// The time of the record at `p` packed into `*time`; FALSE, logged, when it is no valid time.
bool ReadSeriesMessageTime(const char* decoder, const BYTE* p, int32_t* time) {
  const SSeriesTime t = ReadSeriesTime(p);
  const BYTE hour = t.hour, minute = t.minute, second = t.second;
  if (!VeskUtility::IsValidTime(hour, minute, second)) {
    ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", hour, minute,
                                   second);
    return false;
  }
  *time = t.Packed();
  return true;
}

// ---- channel 50 ----
using SEntrustElement = VG::CMarketEntrustFullData::SElement;
// An element after its time: nine values.
constexpr SWireFieldLayout kEntrustValueReads[] = {
    PSC_WIRE_READ(BidVolume, 3, Int32),   PSC_WIRE_READ(BidOrders, 7, Int32),    PSC_WIRE_READ(AskVolume, 11, Int32),
    PSC_WIRE_READ(AskOrders, 15, Int32),  PSC_WIRE_READ(TickVolume, 19, Int32),  PSC_WIRE_READ(TradeOrders, 23, Int32),
    PSC_WIRE_READ(Index, 27, Int32),      PSC_WIRE_READ(TradeValue, 31, Int32),  PSC_WIRE_READ(TradeVolume, 35, Int32),
};
constexpr SWireElementField<SEntrustElement> kEntrustValues[] = {
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, BidVolume),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, BidOrders),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, AskVolume),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, AskOrders),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, TickVolume),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, TradeOrders),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, Index),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, TradeValue),
    PSC_WIRE_ELEMENT(kEntrustValueReads, SEntrustElement, TradeVolume),
};

// The summary commodity of a market id (1 listed, 2 over the counter); 0 for any other.
uint32_t EntrustSummaryCommodity(uint16_t marketId) {
  const EMarketType type = MarketIdToMarketTypeEx(marketId);
  return type == eMarketTSEI || type == eMarketOTCI ? static_cast<uint32_t>(type) : 0;
}

// ---- channel 33 ----
using SCountElement = VG::CMarketPriceStatusCountHistoryData::SElement;
// A record after its time: six counts.
constexpr SWireFieldLayout kCountValueReads[] = {
    PSC_WIRE_READ(NonDealCount, 3, Int32), PSC_WIRE_READ(CeilingCount, 7, Int32), PSC_WIRE_READ(RisesCount, 11, Int32),
    PSC_WIRE_READ(UnChgCount, 15, Int32),  PSC_WIRE_READ(FallsCount, 19, Int32),  PSC_WIRE_READ(FloorCount, 23, Int32),
};
constexpr SWireElementField<SCountElement> kCountValues[] = {
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, NonDealCount),
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, CeilingCount),
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, RisesCount),
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, UnChgCount),
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, FallsCount),
    PSC_WIRE_ELEMENT(kCountValueReads, SCountElement, FloorCount),
};
constexpr DWORD kCountRecordBytes = 27;

// ---- channel 32 ----
using SMinuteElement = VG::CMarketPriceVolumeHistoryData::SElement;
constexpr DWORD kMinuteRecordBytes = 41;
constexpr uint32_t kMinuteOpeningMask = VG::ColumnBits(
    {SMinuteElement::Column::Time, SMinuteElement::Column::Index, SMinuteElement::Column::PriceStatus});

// A minute record.
constexpr SWireFieldLayout kMinuteRecordReads[] = {
    PSC_WIRE_READ(Time, 0, Time3),
    PSC_WIRE_READ(Index, 4, Int32),
    PSC_WIRE_READ(Deals, 8, Int32),
    PSC_WIRE_READ(TradeVolume, 12, Int32),
    PSC_WIRE_READ(TradeValue, 16, UInt32),
    PSC_WIRE_READ(PriceStatus, 20, UInt8),
    PSC_WIRE_READ(InnerVolume, 21, Int32),
    PSC_WIRE_READ(OuterVolume, 25, Int32),
    PSC_WIRE_READ(NonConfirmVolume, 29, Int32),
    PSC_WIRE_READ(InnerCount, 33, Int32),
    PSC_WIRE_READ(OuterCount, 37, Int32),
};

struct SMinuteField {
  SWireElementField<SMinuteElement> field;
  uint8_t bit;
};
#define PSC_MINUTE_FIELD(Member) \
  { PSC_WIRE_ELEMENT(kMinuteRecordReads, SMinuteElement, Member), SMinuteElement::Column::Member }
constexpr SMinuteField kMinuteFields[] = {
    PSC_MINUTE_FIELD(Deals),       PSC_MINUTE_FIELD(TradeVolume),      PSC_MINUTE_FIELD(InnerVolume),
    PSC_MINUTE_FIELD(OuterVolume), PSC_MINUTE_FIELD(NonConfirmVolume), PSC_MINUTE_FIELD(InnerCount),
    PSC_MINUTE_FIELD(OuterCount),
};
#undef PSC_MINUTE_FIELD

int32_t MinuteTime(const BYTE* r) { return ReadWire(r, PSC_WIRE(kMinuteRecordReads, Time)); }
int32_t MinuteIndex(const BYTE* r) { return ReadWire(r, PSC_WIRE(kMinuteRecordReads, Index)); }
bool MinuteIndexGiven(int32_t index) { return index != 0 && index != kSeriesValueNotGiven; }

// A minute record into an element; TRUE when it carried an index value.
bool ApplyMinuteRecord(SMinuteElement& e, const BYTE* r) {
  const int32_t index = MinuteIndex(r);
  const bool given = MinuteIndexGiven(index);
  if (given) {
    e.Index = index;
    e.PriceStatus = ReadWire(r, PSC_WIRE(kMinuteRecordReads, PriceStatus));
    e.ElementMask |= 1u << SMinuteElement::Column::Index | 1u << SMinuteElement::Column::PriceStatus;
  } else {
    e.Index = VG::kNoPrice;
    e.PriceStatus = 0;
  }
  for (const SMinuteField& f : kMinuteFields) {
    const int32_t value = ReadWire(r, *f.field.row);
    if (value == kSeriesValueNotGiven) continue;
    e.*(f.field.member) = value;
    e.ElementMask |= 1u << f.bit;
  }
  const uint32_t tradeValue = ReadWireWord(r, PSC_WIRE(kMinuteRecordReads, TradeValue));
  if (tradeValue != 0x80000000u) {
    e.TradeValue = static_cast<int64_t>(tradeValue);
    e.ElementMask |= 1u << SMinuteElement::Column::TradeValue;
  }
  return given;
}

void FillMinuteOpening(SMinuteElement& e, uint32_t id, uint32_t mask) {
  e.Empty();
  e.ElementMask = mask;
  e.Time = OpenTimeOrZero(id);
  const CVeskCommodity* commodity = FindCommodity(id);
  e.Index = commodity ? CommodityHelper::GetRefPrice(commodity) : VG::kNoPrice;
  e.PriceStatus = 3;
}

void RaiseMinuteHigh(int32_t& high, int32_t value) {
  if (high == VG::kNoPrice || high < value) high = value;
}
void LowerMinuteLow(int32_t& low, int32_t value) {
  if (low == VG::kNoPrice || low > value) low = value;
}

bool HoldsHistoryGroup(uint32_t id, VG::EDataGroupType group) {
  const CVeskCommodity* commodity = FindCommodity(id);
  return commodity && commodity->ExistData(group);
}

// Inflates a pushed block within the frame bound; FALSE on a damaged or oversized block.
bool InflatePushedBlock(const BYTE* block, DWORD bytes, CMemFile& out) {
  try {
    CMemFile input(const_cast<BYTE*>(block), bytes, 0);
    return VeskUtility::gzUncompressVC(&input, &out, GetConfiguredMaxFrameBytes()) == VeskUtility::RC_OK;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

}  // namespace

namespace PSCChannel50Converter {

int UpdateData_C50(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 50, PSC_CONVERTER_NAME(50), messageType, payload, length);
}

// The market id, a byte, two unused and the length of the elements that follow.
constexpr SWireFieldLayout kEntrustBlockReads[] = {
    PSC_WIRE_READ(MessageFlag, 2, UInt8),
    PSC_WIRE_READ(BlockLength, 5, Int32),
};
PSC_MESSAGE(50, 1, 9, WireFieldSet(kMarketLeadReads), WireFieldSet(kEntrustBlockReads),
            WireFieldSet(kSeriesTimeReads, 9), WireFieldSet(kEntrustValueReads, 9));
int UpdateData_C50M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = EntrustSummaryCommodity(ReadWireMarketId(payload));
  if (id == 0) return session.AllowInvaliadDataType(-1, -1, kName, "tMarketType");
  CTypedDataLock lock(id, VG::eMarketEntrustFullData);
  auto* record = lock.As<VG::CMarketEntrustFullData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  // No more elements than the payload holds, whatever the block length says.
  const int32_t declared = std::max(ReadWire(payload, PSC_WIRE(kEntrustBlockReads, BlockLength)), 0);
  const int32_t count = static_cast<int32_t>(std::min<DWORD>(static_cast<DWORD>(declared), length - 9) / 39);
  if (!record->ReserveElements(count)) return ReportNoRoom(session, kName, count);
  const BYTE extra = static_cast<BYTE>(ReadWire(payload, PSC_WIRE(kEntrustBlockReads, MessageFlag)));
  int32_t written = 0;
  for (; written < count; ++written) {
    const BYTE* e = payload + 9 + 39 * written;
    const SSeriesTime t = ReadSeriesTime(e);
    if (!VeskUtility::IsValidTime(t.hour, t.minute, t.second)) break;
    SEntrustElement& element = record->Element[written];
    element.ElementMask = VG::AllColumnBits(SEntrustElement::Column::kCount);
    element.Time = t.Packed();
    for (const SWireElementField<SEntrustElement>& f : kEntrustValues) element.*f.member = ReadWire(e, *f.row);
    element.MessageFlag = extra;
  }
  record->Size = written;
  AnnounceRecordChange(record, id, VG::eMarketEntrustFullData, 0x7);
  return 1;
}

// The market id, a byte, the time and one element's nine values.
constexpr SWireFieldLayout kEntrustPointReads[] = {
    PSC_WIRE_READ(MessageFlag, 2, UInt8),
};
PSC_MESSAGE(50, 2, 42, WireFieldSet(kMarketLeadReads), WireFieldSet(kEntrustPointReads),
            WireFieldSet(kSeriesTimeReads, 3), WireFieldSet(kEntrustValueReads, 3));
int UpdateData_C50M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = EntrustSummaryCommodity(ReadWireMarketId(payload));
  if (id == 0) return session.AllowInvaliadDataType(-1, -1, kName, "tMarketType");
  if (!FindCommodity(id)) return session.AllowInvaliadDataType(-1, -1, kName, "非法商品");
  int32_t time = 0;
  if (!ReadSeriesMessageTime(kName, payload + 3, &time)) return 1;
  CTypedDataLock lock(id, VG::eMarketEntrustFullData);
  auto* record = lock.As<VG::CMarketEntrustFullData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  const LONG openTime = OpenTimeOrZero(id);
  ESeriesSlot slot;
  int32_t index = 0, wanted = 0;
  const auto open = [openTime](SEntrustElement& e) {
    e.Empty();
    e.ElementMask = VG::AllColumnBits(SEntrustElement::Column::kCount);
    e.Time = openTime;
  };
  if (!FindSeriesSlot(*record, time, open, &slot, &index, &wanted)) return ReportNoRoom(session, kName, wanted);
  uint32_t mask = 1u << VG::CMarketEntrustFullData::Column::Element;
  if (SEntrustElement* e = TakeSeriesElement(*record, slot, index, time, mask)) {
    ApplyGivenSeriesValues(*e, kEntrustValues, payload + 3);
    e->MessageFlag = ReadWire(payload, PSC_WIRE(kEntrustPointReads, MessageFlag));
    e->ElementMask |= 1u << SEntrustElement::Column::MessageFlag;
  }
  AnnounceRecordChange(record, id, VG::eMarketEntrustFullData, mask);
  return 1;
}

}  // namespace PSCChannel50Converter

namespace PSCChannel33Converter {

int UpdateData_C33(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 33, PSC_CONVERTER_NAME(33), messageType, payload, length);
}

// The key, two unused bytes, the packed length and the gzip block of the day's counts.
constexpr SWireFieldLayout kCountBlockReads[] = {
    PSC_WIRE_READ(PackedLength, 6, Int32),
};
PSC_MESSAGE(33, 1, 10, WireFieldSet(kCountBlockReads));
int UpdateData_C33M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const int32_t packed = ReadWire(payload, PSC_WIRE(kCountBlockReads, PackedLength));
  if (packed < 0 || static_cast<DWORD>(packed) > length - layout.minLength)
    return ReportShortPayload(session, kName, length);
  const uint32_t id = FindPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!commodity) return 1;
  CMemFile inflated(16 * 1024);
  if (!InflatePushedBlock(payload + 10, static_cast<DWORD>(packed), inflated)) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " [%s]漲跌家數,解壓縮失敗. ",
                                   commodity->GetSymbol());
    return 1;
  }
  // Whole records only; a remainder after the last is ignored.
  const size_t bytes = static_cast<size_t>(inflated.GetLength());
  CTypedDataLock lock(id, VG::eMarketPriceStatusCountHistoryData);
  auto* record = lock.As<VG::CMarketPriceStatusCountHistoryData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  const int32_t count = static_cast<int32_t>(std::min<size_t>(bytes / kCountRecordBytes, INT32_MAX));
  if (!record->ReserveElements(count)) return ReportNoRoom(session, kName, count);
  const BYTE* block = inflated.GetBufferPtrForRead();
  int32_t written = 0;
  for (; written < count; ++written) {
    const BYTE* r = block + static_cast<size_t>(written) * kCountRecordBytes;
    const SSeriesTime t = ReadSeriesTime(r);
    if (!VeskUtility::IsValidTime(t.hour, t.minute, t.second)) break;
    SCountElement& e = record->Element[written];
    if (written >= record->Size) e.ElementMask = 0;  // new room carries no marks
    e.Time = t.Packed();
    for (const SWireElementField<SCountElement>& f : kCountValues) e.*f.member = ReadWire(r, *f.row);
  }
  record->Size = written;
  AnnounceRecordChange(record, id, VG::eMarketPriceStatusCountHistoryData, 0x7);
  return 1;
}

// The key, two unused bytes, the time and the six counts.
PSC_MESSAGE(33, 2, 33, WireFieldSet(kSeriesTimeReads, 6), WireFieldSet(kCountValueReads, 6));
int UpdateData_C33M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = FindPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID || !FindCommodity(id)) return 1;
  int32_t time = 0;
  if (!ReadSeriesMessageTime(kName, payload + 6, &time)) return 1;
  CTypedDataLock lock(id, VG::eMarketPriceStatusCountHistoryData);
  auto* record = lock.As<VG::CMarketPriceStatusCountHistoryData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  const LONG openTime = OpenTimeOrZero(id);
  const auto open = [openTime](SCountElement& e) {
    e.Empty();
    e.ElementMask = VG::AllColumnBits(SCountElement::Column::kCount);
    e.Time = openTime;
  };
  ESeriesSlot slot;
  int32_t index = 0, wanted = 0;
  if (!FindSeriesSlot(*record, time, open, &slot, &index, &wanted)) return ReportNoRoom(session, kName, wanted);
  uint32_t mask = 1u << VG::CMarketPriceStatusCountHistoryData::Column::Element;
  if (SCountElement* e = TakeSeriesElement(*record, slot, index, time, mask))
    ApplyGivenSeriesValues(*e, kCountValues, payload + 6);
  AnnounceRecordChange(record, id, VG::eMarketPriceStatusCountHistoryData, mask);
  return 1;
}

}  // namespace PSCChannel33Converter

namespace PSCChannel32Converter {

int UpdateData_C32(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType == 1 || messageType == 3) return 1;  // accepted, nothing to keep
  return ConvertByMessageType(session, 32, PSC_CONVERTER_NAME(32), messageType, payload, length);
}

// The key and one minute record.
PSC_MESSAGE(32, 2, 4 + kMinuteRecordBytes, WireFieldSet(kMinuteRecordReads, 4));
int UpdateData_C32M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = FindPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID || !HoldsHistoryGroup(id, VG::eMarketPriceVolumeHistoryData)) return 1;
  const BYTE* minute = payload + 4;
  const int32_t time = MinuteTime(minute);
  if (time == 0 || MinuteIndex(minute) == kSeriesValueNotGiven) return 1;
  CTypedDataLock lock(id, VG::eMarketPriceVolumeHistoryData);
  auto* record = lock.As<VG::CMarketPriceVolumeHistoryData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  const auto open = [id](SMinuteElement& e) { FillMinuteOpening(e, id, kMinuteOpeningMask); };
  ESeriesSlot slot;
  int32_t index = 0, wanted = 0;
  if (!FindSeriesSlot(*record, time, open, &slot, &index, &wanted)) return ReportNoRoom(session, kName, wanted);
  uint32_t mask = 1u << VG::CMarketPriceVolumeHistoryData::Column::Element;
  SMinuteElement* e = TakeSeriesElement(*record, slot, index, time, mask);
  if (e && ApplyMinuteRecord(*e, minute)) {
    int32_t high = record->HighPrice, low = record->LowPrice;
    RaiseMinuteHigh(high, e->Index);
    LowerMinuteLow(low, e->Index);
    PSC_PUT_COLUMN(*record, HighPrice, high, mask);
    PSC_PUT_COLUMN(*record, LowPrice, low, mask);
  }
  AnnounceRecordChange(record, id, VG::eMarketPriceVolumeHistoryData, mask);
  return 1;
}

// The key, a count and that many minute records.
constexpr SWireFieldLayout kMinuteListReads[] = {
    PSC_WIRE_READ(Count, 4, Int32),
};
PSC_MESSAGE(32, 4, 8, WireFieldSet(kMinuteListReads), WireFieldSet(kMinuteRecordReads, 8));
int UpdateData_C32M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const int32_t count = ReadWire(payload, PSC_WIRE(kMinuteListReads, Count));
  if (count < 0 || static_cast<uint64_t>(length) - 8 != static_cast<uint64_t>(count) * kMinuteRecordBytes)
    return session.AllowInvaliadDataType(-1, -1, kName, "RecordCount");
  const uint32_t id = FindPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID || !HoldsHistoryGroup(id, VG::eMarketPriceVolumeHistoryData)) return 1;
  CTypedDataLock lock(id, VG::eMarketPriceVolumeHistoryData);
  auto* record = lock.As<VG::CMarketPriceVolumeHistoryData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  LONG openTime = 0;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!commodity || !CommodityHelper::GetProductOpenTime(commodity, openTime))
    return session.AllowInvaliadDataType(-1, -1, kName, "OpenTime");
  // The merged list by time: the current minutes (not the opening one), the first of a time kept.
  std::map<int32_t, SMinuteElement> minutes;
  const int32_t first = (record->DummyDataFlag & 1) ? 1 : 0;
  for (int32_t i = first; i < record->Size && record->Element; ++i) {
    SMinuteElement e = record->Element[i];
    e.ElementMask = 0;
    minutes.emplace(e.Time, e);
  }
  int32_t high = record->HighPrice, low = record->LowPrice;
  for (int32_t k = 0; k < count; ++k) {
    const BYTE* r = payload + 8 + static_cast<size_t>(k) * kMinuteRecordBytes;
    const int32_t time = MinuteTime(r);
    if (time == 0 || MinuteIndex(r) == kSeriesValueNotGiven) continue;
    auto found = minutes.find(time);
    if (found == minutes.end()) {
      SMinuteElement fresh;
      fresh.Empty();
      fresh.ElementMask = 1;
      fresh.Time = time;
      found = minutes.emplace(time, fresh).first;
    }
    if (ApplyMinuteRecord(found->second, r)) {
      RaiseMinuteHigh(high, found->second.Index);
      LowerMinuteLow(low, found->second.Index);
    }
  }
  const int32_t wanted = static_cast<int32_t>(minutes.size()) + 1;
  if (!record->ReserveElements(wanted)) return ReportNoRoom(session, kName, wanted);
  record->DummyDataFlag |= 1;
  FillMinuteOpening(record->Element[0], id, 0);
  int32_t at = 1;
  for (const auto& entry : minutes) record->Element[at++] = entry.second;
  record->Size = at;
  using Minutes = VG::CMarketPriceVolumeHistoryData::Column;
  uint32_t mask = 1u << Minutes::DummyDataFlag | 1u << Minutes::Element;
  PSC_PUT_COLUMN(*record, HighPrice, high, mask);
  PSC_PUT_COLUMN(*record, LowPrice, low, mask);
  AnnounceRecordChange(record, id, VG::eMarketPriceVolumeHistoryData, mask);
  return 1;
}

// The market id, two unused bytes and the predicted value.
constexpr SWireFieldLayout kMarketPredictReads[] = {
    PSC_WIRE_READ(PredictValue, 4, Int32),
};
PSC_MESSAGE(32, 5, 8, WireFieldSet(kMarketLeadReads), WireFieldSet(kMarketPredictReads));
int UpdateData_C32M5(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint16_t marketId = ReadWireMarketId(payload);
  uint32_t id = kNoCommodityID;
  if (!session.FindCommodityByServerKey(static_cast<uint32_t>(MarketIdToIndexMarketId(marketId)) << 16, &id) ||
      id == kNoCommodityID || !FindCommodity(id)) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                   marketId, 0);
    return 1;
  }
  if (!HoldsHistoryGroup(id, VG::eMarketPriceVolumeHistoryData)) return 1;
  CTypedDataLock lock(id, VG::eMarketPriceVolumeHistoryData);
  auto* record = lock.As<VG::CMarketPriceVolumeHistoryData>();
  if (!record) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  uint32_t mask = 0;
  PSC_PUT_COLUMN(*record, PredictValue, ReadWire(payload, PSC_WIRE(kMarketPredictReads, PredictValue)), mask);
  AnnounceRecordChange(record, id, VG::eMarketPriceVolumeHistoryData, mask);
  return 1;
}

}  // namespace PSCChannel32Converter

}  // namespace PSC
