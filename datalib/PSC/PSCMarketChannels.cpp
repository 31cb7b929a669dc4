#include <algorithm>

#include "CVeskCommodity.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"
#include "SnapshotData.h"
#include "VeskDataLibLog.h"

namespace PSC {

namespace {

namespace VG = VeskDataGroup;

// The index commodity of a server market id (system number 0 of its index market); logs the
// unknown-commodity line with the payload's market id and gives kNoCommodityID when none.
uint32_t FindMarketIndexCommodity(IPSCSession& session, uint16_t marketId, const char* decoder) {
  const uint32_t key = static_cast<uint32_t>(MarketIdToIndexMarketId(marketId)) << 16;
  uint32_t id = kNoCommodityID;
  if (!session.FindCommodityByServerKey(key, &id) || id == kNoCommodityID || !FindCommodity(id)) {
    ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                   marketId, 0);
    return kNoCommodityID;
  }
  return id;
}

// The commodity of the payload's server key that the repository also holds.
uint32_t FindListedPayloadCommodity(IPSCSession& session, const BYTE* payload, const char* decoder) {
  const uint32_t id = FindPayloadCommodity(session, payload, decoder);
  if (id == kNoCommodityID) return id;
  if (FindCommodity(id)) return id;
  ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                 ReadWire(payload, PSC_WIRE(kServerKeyReads, MarketId)),
                                 ReadWire(payload, PSC_WIRE(kServerKeyReads, SysId)));
  return kNoCommodityID;
}

bool HoldsMarketGroup(uint32_t id, VG::EDataGroupType group) {
  const CVeskCommodity* commodity = FindCommodity(id);
  return commodity && commodity->ExistData(group);
}

// ---- channel 21 ----
const SWireField<VG::CFuturesPassivateData> kFuturesPassiveFields[] = {
    PSC_WIRE_FIELD(VG::CFuturesPassivateData, Basis, 36, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPassivateData, OpenInterest, 40, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPassivateData, SettlementPrice, 44, Int32),
};
const SWireField<VG::CFuturesPriceVolumeData> kFuturesVolumeFields[] = {
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, TermHighPrice, 4, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, TermLowPrice, 8, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccBidOrders, 12, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccBidVolume, 16, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccAskOrders, 20, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccAskVolume, 24, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccBidDealOrders, 28, Int32),
    PSC_WIRE_FIELD(VG::CFuturesPriceVolumeData, AccAskDealOrders, 32, Int32),
};

// ---- channel 24 ----
const SWireField<VG::CMarketEntrustData> kEntrustOrderFields[] = {
    PSC_WIRE_FIELD(VG::CMarketEntrustData, BidVolume, 2, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustData, AskVolume, 6, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustData, BidOrders, 10, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustData, AskOrders, 14, Int32),
};
const SWireField<VG::CMarketPriceStatusCount> kStatusCountFields[] = {
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, NonDealCount, 2, Int16),
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, CeilingCount, 4, Int16),
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, RisesCount, 6, Int16),
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, UnChgCount, 8, Int16),
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, FallsCount, 10, Int16),
    PSC_WIRE_FIELD(VG::CMarketPriceStatusCount, FloorCount, 12, Int16),
};
const SWireField<VG::CMarketEntrustData> kEntrustDealFields[] = {
    PSC_WIRE_FIELD(VG::CMarketEntrustData, DealVolumes, 2, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustData, DealOrders, 6, Int32),
};
const SWireField<VG::CMarketPostTradeData> kPostTradeFields[] = {
    PSC_WIRE_FIELD(VG::CMarketPostTradeData, PostTradeVolume, 6, Int32),
    PSC_WIRE_FIELD(VG::CMarketPostTradeData, PostTradeOrders, 10, Int32),
};

// One channel-24 message: its length, group and field table; the market id leads the payload.
template <class R>
int ApplyMarketMessage(IPSCSession& session, const BYTE* payload, DWORD length, const SWireMessageLayout& layout,
                       VG::EDataGroupType group, void (*extra)(R&, const BYTE*, uint32_t&) = nullptr) {
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint16_t marketId = ReadWireMarketId(payload);
  const uint32_t id = FindMarketIndexCommodity(session, marketId, layout.name);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, group);
  if (!lock) return 1;
  R& record = *lock.template As<R>();
  uint32_t mask = 0;
  if (extra) extra(record, payload, mask);
  mask |= ApplyWireFields(record, payload, marketId, layout);
  AnnounceRecordChange(lock.Get(), id, group, mask);
  return 1;
}

constexpr SWireFieldLayout kPostTradeReads[] = {
    PSC_WIRE_READ(PostTradeValue, 2, UInt32),
};

// The post-trade value is an unsigned count stored as it comes, so it compares in those units.
void ApplyPostTradeValue(VG::CMarketPostTradeData& record, const BYTE* payload, uint32_t& mask) {
  const uint32_t value = ReadWireWord(payload, PSC_WIRE(kPostTradeReads, PostTradeValue));
  PSC_PUT_COLUMN(record, PostTradeValue, static_cast<int64_t>(value), mask);
}

// ---- channel 23 ----
int32_t ForeIndicatorStatusOf(int32_t value) { return value > 0 ? 2 : value < 0 ? 4 : 3; }

constexpr SWireFieldLayout kForeIndicatorReads[] = {
    PSC_WIRE_READ(Slot, 4, UInt8),
    PSC_WIRE_READ(ForeIndicator, 5, Int32),
    PSC_WIRE_READ(ForeIndicatorIndex, 9, Int32),
    PSC_WIRE_READ(DiffForeIndicator, 13, Int32),
    PSC_WIRE_READ(ForeIndicatorValue, 17, Int32),
};
// The count of the (change, value) pairs that follow it, and one pair.
constexpr SWireFieldLayout kForeIndicatorHistoryReads[] = {
    PSC_WIRE_READ(Count, 8, UInt8),
};
constexpr SWireFieldLayout kForeIndicatorPairReads[] = {
    PSC_WIRE_READ(DiffForeIndicator, 0, Int32),
    PSC_WIRE_READ(ForeIndicatorValue, 4, Int32),
};

// ---- channel 53 ----
const SWireField<VG::CMarketEntrustCommonData> kEntrustCommonFields[] = {
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, BidVolume, 6, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, BidOrders, 10, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, AskVolume, 14, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, AskOrders, 18, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, TickVolume, 22, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, TradeOrders, 26, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, Index, 30, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, TradeValue, 34, Int32),
    PSC_WIRE_FIELD(VG::CMarketEntrustCommonData, TradeVolume, 38, Int32),
};

// The flag and the time (hour, minute, second) before the fields.
constexpr SWireFieldLayout kEntrustCommonReads[] = {
    PSC_WIRE_READ(MessageFlag, 2, UInt8),
    PSC_WIRE_READ(Hour, 3, UInt8),
    PSC_WIRE_READ(Minute, 4, UInt8),
    PSC_WIRE_READ(Second, 5, UInt8),
};

const SWireField<VG::CMarketBidAskCommonData> kPredictFields[] = {
    PSC_WIRE_FIELD(VG::CMarketBidAskCommonData, PredictValue, 2, Int32),
};

}  // namespace

namespace PSCChannel21Converter {

int UpdateData_C21(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 21, PSC_CONVERTER_NAME(21), messageType, payload, length);
}

PSC_MESSAGE(21, 1, 48, WireFieldSet(kFuturesPassiveFields), WireFieldSet(kFuturesVolumeFields),
            WireFieldSet(kServerKeyReads));
int UpdateData_C21M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const uint16_t marketId = ReadWireMarketId(payload);
  // Group 5 stays locked until group 6 is written: the lock order is 5, then 6.
  CTypedDataLock passive(id, VG::eFuturesPassivateData);
  if (passive) {
    const uint32_t mask = ApplyWireFields(*passive.As<VG::CFuturesPassivateData>(), payload, marketId, layout);
    AnnounceRecordChange(passive.Get(), id, VG::eFuturesPassivateData, mask);
  }
  {
    CTypedDataLock volumes(id, VG::eFuturesPriceVolumeData);
    if (volumes) {
      const uint32_t mask = ApplyWireFields(*volumes.As<VG::CFuturesPriceVolumeData>(), payload, marketId, layout);
      AnnounceRecordChange(volumes.Get(), id, VG::eFuturesPriceVolumeData, mask);
    }
  }
  return 1;
}

}  // namespace PSCChannel21Converter

namespace PSCChannel23Converter {

int UpdateData_C23(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 23, PSC_CONVERTER_NAME(23), messageType, payload, length);
}

// Slot, indicator, index, change and value; the history's slot and the status are worked out.
PSC_MESSAGE(23, 1, 21, WireFieldSet(kServerKeyReads), WireFieldSet(kForeIndicatorReads));
int UpdateData_C23M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint32_t id = FindListedPayloadCommodity(session, payload, layout.name);
  if (id == kNoCommodityID) return 1;
  const int slot = ReadWire(payload, PSC_WIRE(kForeIndicatorReads, Slot));
  const int32_t indicator = ReadWire(payload, PSC_WIRE(kForeIndicatorReads, ForeIndicator));
  const int32_t index = ReadWire(payload, PSC_WIRE(kForeIndicatorReads, ForeIndicatorIndex));
  const int32_t change = ReadWire(payload, PSC_WIRE(kForeIndicatorReads, DiffForeIndicator));
  const int32_t value = ReadWire(payload, PSC_WIRE(kForeIndicatorReads, ForeIndicatorValue));
  {
    CTypedDataLock lock(id, VG::eSectorForeIndicatorHistoryData);
    auto* history = lock.As<VG::CSectorForeIndicatorHistoryData>();
    if (history && history->GetCapacity() > slot && history->Element) {
      uint32_t mask = 0;
      VG::CSectorForeIndicatorHistoryData::SElement* elements = history->Element;
      if (slot == 0) {
        for (int32_t i = 0; i < history->GetCapacity(); ++i) {
          elements[i].DiffForeIndicator = 0;
          elements[i].ForeIndicatorValue = 0;
        }
        history->HighDiffForeIndicator = change;
        history->LowDiffForeIndicator = change;
        history->HighForeIndicatorValue = value;
        mask = (1u << PSC_COLUMN_OF(*history, kCount)) - 1;
      } else {
        if (change > history->HighDiffForeIndicator) {
          history->HighDiffForeIndicator = change;
          mask |= 1u << PSC_COLUMN_OF(*history, HighDiffForeIndicator);
        }
        if (change < history->LowDiffForeIndicator) {
          history->LowDiffForeIndicator = change;
          mask |= 1u << PSC_COLUMN_OF(*history, LowDiffForeIndicator);
        }
        if (value > history->HighForeIndicatorValue) {
          history->HighForeIndicatorValue = value;
          mask |= 1u << PSC_COLUMN_OF(*history, HighForeIndicatorValue);
        }
        mask |= 1u << PSC_COLUMN_OF(*history, Size) | 1u << PSC_COLUMN_OF(*history, Element);
      }
      elements[slot].DiffForeIndicator = change;
      elements[slot].ForeIndicatorValue = value;
      history->Size = slot + 1;
      AnnounceRecordChange(history, id, VG::eSectorForeIndicatorHistoryData, mask);
    }
  }
  CTypedDataLock lock(id, VG::eSectorForeIndicatorData);
  if (!lock) return 1;
  auto& current = *lock.As<VG::CSectorForeIndicatorData>();
  uint32_t mask = 0;
  // The magnitude wraps for the one value without a positive twin, as 32-bit negation does.
  const int32_t diff = change < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(change)) : change;
  if (current.DiffForeIndicator != diff || current.DiffForeIndicatorStatus != ForeIndicatorStatusOf(change)) {
    current.DiffForeIndicator = diff;
    current.DiffForeIndicatorStatus = ForeIndicatorStatusOf(change);
    mask |= 1u << PSC_COLUMN_OF(current, DiffForeIndicatorStatus) |
            1u << PSC_COLUMN_OF(current, DiffForeIndicator);
  }
  if (current.ForeIndicator != indicator) {
    current.ForeIndicator = indicator;
    current.ForeIndicatorStatus = ForeIndicatorStatusOf(indicator);
    mask |= 1u << PSC_COLUMN_OF(current, ForeIndicatorStatus) |
            1u << PSC_COLUMN_OF(current, ForeIndicator);
  }
  PSC_PUT_COLUMN(current, ForeIndicatorIndex, index, mask);
  AnnounceRecordChange(lock.Get(), id, VG::eSectorForeIndicatorData, mask);
  return 1;
}

// A count at 8 and that many (change, value) pairs.
PSC_MESSAGE(23, 2, 9, WireFieldSet(kServerKeyReads), WireFieldSet(kForeIndicatorHistoryReads),
            WireFieldSet(kForeIndicatorPairReads, 9));
int UpdateData_C23M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const int count = ReadWire(payload, PSC_WIRE(kForeIndicatorHistoryReads, Count));
  if (length - 9 != 8u * static_cast<DWORD>(count))
    return session.AllowInvaliadDataType(-1, -1, kName, "Recode SIZE");
  const uint32_t id = FindListedPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID || !HoldsMarketGroup(id, VG::eSectorForeIndicatorHistoryData)) return 1;
  CTypedDataLock lock(id, VG::eSectorForeIndicatorHistoryData);
  if (!lock) return 1;
  auto& history = *lock.As<VG::CSectorForeIndicatorHistoryData>();
  const int32_t wanted = std::max(61, count);
  if (!history.ReserveElements(wanted)) {
    CString text;
    text.Format("ElementInValid. lReserveSize = %d", wanted);
    return session.AllowInvaliadDataType(-1, -1, kName, text);
  }
  int32_t high = 0, low = 0, highValue = 0;
  for (int i = 0; i < count; ++i) {
    const BYTE* pair = payload + 9 + 8u * i;
    const int32_t change = ReadWire(pair, PSC_WIRE(kForeIndicatorPairReads, DiffForeIndicator));
    const int32_t value = ReadWire(pair, PSC_WIRE(kForeIndicatorPairReads, ForeIndicatorValue));
    history.Element[i].ElementMask = 7;
    history.Element[i].Time = i;
    history.Element[i].DiffForeIndicator = change;
    history.Element[i].ForeIndicatorValue = value;
    high = i == 0 ? change : std::max(high, change);
    low = i == 0 ? change : std::min(low, change);
    highValue = std::max(highValue, value);
  }
  history.Size = count;
  if (count > 0) {
    history.HighDiffForeIndicator = high;
    history.LowDiffForeIndicator = low;
  }
  history.HighForeIndicatorValue = highValue;
  AnnounceRecordChange(lock.Get(), id, VG::eSectorForeIndicatorHistoryData, 0x1F);
  return 1;
}

}  // namespace PSCChannel23Converter

namespace PSCChannel24Converter {

int UpdateData_C24(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 24, PSC_CONVERTER_NAME(24), messageType, payload, length);
}

// The market id leads these; the record is the market's index commodity's.
PSC_MESSAGE(24, 1, 18, WireFieldSet(kEntrustOrderFields), WireFieldSet(kMarketLeadReads));
int UpdateData_C24M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage<VG::CMarketEntrustData>(session, payload, length, layout, VG::eMarketEntrustData);
}
PSC_MESSAGE(24, 2, 14, WireFieldSet(kStatusCountFields), WireFieldSet(kMarketLeadReads));
int UpdateData_C24M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage<VG::CMarketPriceStatusCount>(session, payload, length, layout,
                                                         VG::eMarketPriceStatusCount);
}
PSC_MESSAGE(24, 3, 10, WireFieldSet(kEntrustDealFields), WireFieldSet(kMarketLeadReads));
int UpdateData_C24M3(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage<VG::CMarketEntrustData>(session, payload, length, layout, VG::eMarketEntrustData);
}
PSC_MESSAGE(24, 4, 14, WireFieldSet(kPostTradeFields), WireFieldSet(kMarketLeadReads),
            WireFieldSet(kPostTradeReads));
int UpdateData_C24M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage<VG::CMarketPostTradeData>(session, payload, length, layout, VG::eMarketPostTradeData,
                                                      ApplyPostTradeValue);
}

}  // namespace PSCChannel24Converter

namespace PSCChannel45Converter {

int UpdateData_C45(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType >= 1 && messageType <= 3) return 1;  // accepted, nothing to keep
  return ConvertByMessageType(session, 45, PSC_CONVERTER_NAME(45), messageType, payload, length);
}

PSC_MESSAGE(45, 4, 6, WireFieldSet(kPredictFields), WireFieldSet(kMarketLeadReads));
int UpdateData_C45M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (length < layout.minLength) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  const uint32_t id = FindMarketIndexCommodity(session, ReadWireMarketId(payload), kName);
  if (id == kNoCommodityID || !HoldsMarketGroup(id, VG::eMarketBidAskCommonData)) return 1;
  CTypedDataLock lock(id, VG::eMarketBidAskCommonData);
  if (!lock) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  const uint32_t mask =
      ApplyWireFields(*lock.As<VG::CMarketBidAskCommonData>(), payload, ReadWireMarketId(payload), layout);
  AnnounceRecordChange(lock.Get(), id, VG::eMarketBidAskCommonData, mask);
  return 1;
}

}  // namespace PSCChannel45Converter

namespace PSCChannel53Converter {

int UpdateData_C53(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  return ConvertByMessageType(session, 53, PSC_CONVERTER_NAME(53), messageType, payload, length);
}

PSC_MESSAGE(53, 2, 42, WireFieldSet(kEntrustCommonFields), WireFieldSet(kMarketLeadReads),
            WireFieldSet(kEntrustCommonReads));
int UpdateData_C53M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const char* const kName = layout.name;
  if (!CheckWireLength(session, layout, length)) return 1;
  const uint16_t marketId = ReadWireMarketId(payload);
  const EMarketType type = MarketIdToMarketTypeEx(marketId);
  if (type != eMarketTSEI && type != eMarketOTCI)
    return session.AllowInvaliadDataType(-1, -1, kName, "不需處理的市場別");
  // The summary commodities are serial number 0 of the two index markets.
  const uint32_t id = static_cast<uint32_t>(type);
  if (!FindCommodity(id)) return session.AllowInvaliadDataType(-1, -1, kName, "非法商品");
  const BYTE hour = static_cast<BYTE>(ReadWire(payload, PSC_WIRE(kEntrustCommonReads, Hour)));
  const BYTE minute = static_cast<BYTE>(ReadWire(payload, PSC_WIRE(kEntrustCommonReads, Minute)));
  const BYTE second = static_cast<BYTE>(ReadWire(payload, PSC_WIRE(kEntrustCommonReads, Second)));
  // The packed form is what is checked: bytes that are no time pack as 0, which passes.
  LONG packed = 0;
  VeskUtility::ByteToTime(packed, hour, minute, second);
  if (!VeskUtility::IsValidTime(packed)) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", hour, minute,
                                   second);
    return 1;
  }
  CTypedDataLock lock(id, VG::eMarketEntrustCommonData);
  if (!lock) return 1;
  auto& record = *lock.As<VG::CMarketEntrustCommonData>();
  uint32_t mask = ApplyWireFields(record, payload, marketId, layout);
  // The flag is stored and announced with every message.
  record.MessageFlag = ReadWire(payload, PSC_WIRE(kEntrustCommonReads, MessageFlag));
  mask |= 1u << VG::CMarketEntrustCommonData::Column::MessageFlag;
  AnnounceRecordChange(lock.Get(), id, VG::eMarketEntrustCommonData, mask);
  return 1;
}

}  // namespace PSCChannel53Converter

}  // namespace PSC
