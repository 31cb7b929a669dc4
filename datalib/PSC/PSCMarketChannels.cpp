#include <algorithm>
#include <iterator>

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
                                 Wire::U16(payload, 0), Wire::U16(payload, 2));
  return kNoCommodityID;
}

bool HoldsMarketGroup(uint32_t id, VG::EDataGroupType group) {
  const CVeskCommodity* commodity = FindCommodity(id);
  return commodity && commodity->ExistData(group);
}

// ---- channel 21 ----
const SWireField<VG::CFuturesPassivateData> kFuturesPassiveFields[] = {
    {36, EWireForm::Int32, &VG::CFuturesPassivateData::Basis, 0},
    {40, EWireForm::Int32, &VG::CFuturesPassivateData::OpenInterest, 3},
    {44, EWireForm::Int32, &VG::CFuturesPassivateData::SettlementPrice, 1},
};
const SWireField<VG::CFuturesPriceVolumeData> kFuturesVolumeFields[] = {
    {4, EWireForm::Int32, &VG::CFuturesPriceVolumeData::TermHighPrice, 0},
    {8, EWireForm::Int32, &VG::CFuturesPriceVolumeData::TermLowPrice, 1},
    {12, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccBidOrders, 2},
    {16, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccBidVolume, 3},
    {20, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccAskOrders, 4},
    {24, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccAskVolume, 5},
    {28, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccBidDealOrders, 6},
    {32, EWireForm::Int32, &VG::CFuturesPriceVolumeData::AccAskDealOrders, 7},
};

// ---- channel 24 ----
const SWireField<VG::CMarketEntrustData> kEntrustOrderFields[] = {
    {2, EWireForm::Int32, &VG::CMarketEntrustData::BidVolume, 4},
    {6, EWireForm::Int32, &VG::CMarketEntrustData::AskVolume, 5},
    {10, EWireForm::Int32, &VG::CMarketEntrustData::BidOrders, 2},
    {14, EWireForm::Int32, &VG::CMarketEntrustData::AskOrders, 3},
};
const SWireField<VG::CMarketPriceStatusCount> kStatusCountFields[] = {
    {2, EWireForm::Int16, &VG::CMarketPriceStatusCount::NonDealCount, 0},
    {4, EWireForm::Int16, &VG::CMarketPriceStatusCount::CeilingCount, 1},
    {6, EWireForm::Int16, &VG::CMarketPriceStatusCount::RisesCount, 2},
    {8, EWireForm::Int16, &VG::CMarketPriceStatusCount::UnChgCount, 3},
    {10, EWireForm::Int16, &VG::CMarketPriceStatusCount::FallsCount, 4},
    {12, EWireForm::Int16, &VG::CMarketPriceStatusCount::FloorCount, 5},
};
const SWireField<VG::CMarketEntrustData> kEntrustDealFields[] = {
    {2, EWireForm::Int32, &VG::CMarketEntrustData::DealVolumes, 1},
    {6, EWireForm::Int32, &VG::CMarketEntrustData::DealOrders, 0},
};
const SWireField<VG::CMarketPostTradeData> kPostTradeFields[] = {
    {6, EWireForm::Int32, &VG::CMarketPostTradeData::PostTradeVolume, 1},
    {10, EWireForm::Int32, &VG::CMarketPostTradeData::PostTradeOrders, 2},
};

// One channel-24 message: its length, group and field table; the market id leads the payload.
template <class R, size_t N>
int ApplyMarketMessage(IPSCSession& session, const BYTE* payload, DWORD length, DWORD minimum, const char* decoder,
                       VG::EDataGroupType group, const SWireField<R> (&fields)[N],
                       void (*extra)(R&, const BYTE*, uint32_t&) = nullptr) {
  if (length < minimum) return ReportShortPayload(session, decoder, length);
  const uint16_t marketId = Wire::U16(payload, 0);
  const uint32_t id = FindMarketIndexCommodity(session, marketId, decoder);
  if (id == kNoCommodityID) return 1;
  CTypedDataLock lock(id, group);
  if (!lock) return 1;
  R& record = *lock.template As<R>();
  uint32_t mask = 0;
  if (extra) extra(record, payload, mask);
  mask |= ApplyWireFields(record, payload, marketId, fields);
  AnnounceRecordChange(lock.Get(), id, group, mask);
  return 1;
}

// The post-trade value is an unsigned count stored as it comes, so it compares in those units.
void ApplyPostTradeValue(VG::CMarketPostTradeData& record, const BYTE* payload, uint32_t& mask) {
  PutField(record.PostTradeValue, static_cast<int64_t>(Wire::U32(payload, 2)), 0, mask);
}

// ---- channel 23 ----
int32_t ForeIndicatorStatusOf(int32_t value) { return value > 0 ? 2 : value < 0 ? 4 : 3; }

// ---- channel 53 ----
const SWireField<VG::CMarketEntrustCommonData> kEntrustCommonFields[] = {
    {6, EWireForm::Int32, &VG::CMarketEntrustCommonData::BidVolume, 1},
    {10, EWireForm::Int32, &VG::CMarketEntrustCommonData::BidOrders, 2},
    {14, EWireForm::Int32, &VG::CMarketEntrustCommonData::AskVolume, 3},
    {18, EWireForm::Int32, &VG::CMarketEntrustCommonData::AskOrders, 4},
    {22, EWireForm::Int32, &VG::CMarketEntrustCommonData::TickVolume, 5},
    {26, EWireForm::Int32, &VG::CMarketEntrustCommonData::TradeOrders, 6},
    {30, EWireForm::Int32, &VG::CMarketEntrustCommonData::Index, 7},
    {34, EWireForm::Int32, &VG::CMarketEntrustCommonData::TradeValue, 8},
    {38, EWireForm::Int32, &VG::CMarketEntrustCommonData::TradeVolume, 9},
};

}  // namespace

namespace PSCChannel21Converter {

int UpdateData_C21(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{1, UpdateData_C21M1}};
  return ConvertByMessageType(session, 21, "PSC::PSCChannel21Converter::UpdateData_C21", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C21M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  static constexpr const char* kName = "PSC::PSCChannel21Converter::UpdateData_C21M1";
  if (length < 48) return ReportShortPayload(session, kName, length);
  const uint32_t id = FindPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID) return 1;
  const uint16_t marketId = Wire::U16(payload, 0);
  // Group 5 stays locked until group 6 is written: the lock order is 5, then 6.
  CTypedDataLock passive(id, VG::eFuturesPassivateData);
  if (passive) {
    const uint32_t mask = ApplyWireFields(*passive.As<VG::CFuturesPassivateData>(), payload, marketId,
                                          kFuturesPassiveFields);
    AnnounceRecordChange(passive.Get(), id, VG::eFuturesPassivateData, mask);
  }
  {
    CTypedDataLock volumes(id, VG::eFuturesPriceVolumeData);
    if (volumes) {
      const uint32_t mask = ApplyWireFields(*volumes.As<VG::CFuturesPriceVolumeData>(), payload, marketId,
                                            kFuturesVolumeFields);
      AnnounceRecordChange(volumes.Get(), id, VG::eFuturesPriceVolumeData, mask);
    }
  }
  return 1;
}

}  // namespace PSCChannel21Converter

namespace PSCChannel23Converter {

int UpdateData_C23(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{1, UpdateData_C23M1}, {2, UpdateData_C23M2}};
  return ConvertByMessageType(session, 23, "PSC::PSCChannel23Converter::UpdateData_C23", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C23M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  static constexpr const char* kName = "PSC::PSCChannel23Converter::UpdateData_C23M1";
  if (length < 21) return ReportShortPayload(session, kName, length);
  const uint32_t id = FindListedPayloadCommodity(session, payload, kName);
  if (id == kNoCommodityID) return 1;
  const int slot = Wire::U8(payload, 4);
  const int32_t indicator = Wire::I32(payload, 5);
  const int32_t index = Wire::I32(payload, 9);
  const int32_t change = Wire::I32(payload, 13);
  const int32_t value = Wire::I32(payload, 17);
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
        mask = 0x1F;
      } else {
        if (change > history->HighDiffForeIndicator) {
          history->HighDiffForeIndicator = change;
          mask |= 1u << 1;
        }
        if (change < history->LowDiffForeIndicator) {
          history->LowDiffForeIndicator = change;
          mask |= 1u << 2;
        }
        if (value > history->HighForeIndicatorValue) {
          history->HighForeIndicatorValue = value;
          mask |= 1u << 3;
        }
        mask |= 1u << 0 | 1u << 4;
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
    mask |= 1u << 2 | 1u << 3;
  }
  if (current.ForeIndicator != indicator) {
    current.ForeIndicator = indicator;
    current.ForeIndicatorStatus = ForeIndicatorStatusOf(indicator);
    mask |= 1u << 0 | 1u << 1;
  }
  PutField(current.ForeIndicatorIndex, index, 5, mask);
  AnnounceRecordChange(lock.Get(), id, VG::eSectorForeIndicatorData, mask);
  return 1;
}

int UpdateData_C23M2(IPSCSession& session, const BYTE* payload, DWORD length) {
  static constexpr const char* kName = "PSC::PSCChannel23Converter::UpdateData_C23M2";
  if (length < 9) return ReportShortPayload(session, kName, length);
  const int count = Wire::U8(payload, 8);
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
    const int32_t change = Wire::I32(payload, 9 + 8u * i);
    const int32_t value = Wire::I32(payload, 13 + 8u * i);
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
  static const SPSCDecoderRow kRows[] = {
      {1, UpdateData_C24M1}, {2, UpdateData_C24M2}, {3, UpdateData_C24M3}, {4, UpdateData_C24M4}};
  return ConvertByMessageType(session, 24, "PSC::PSCChannel24Converter::UpdateData_C24", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C24M1(IPSCSession& session, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage(session, payload, length, 18, "PSC::PSCChannel24Converter::UpdateData_C24M1",
                            VG::eMarketEntrustData, kEntrustOrderFields);
}
int UpdateData_C24M2(IPSCSession& session, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage(session, payload, length, 14, "PSC::PSCChannel24Converter::UpdateData_C24M2",
                            VG::eMarketPriceStatusCount, kStatusCountFields);
}
int UpdateData_C24M3(IPSCSession& session, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage(session, payload, length, 10, "PSC::PSCChannel24Converter::UpdateData_C24M3",
                            VG::eMarketEntrustData, kEntrustDealFields);
}
int UpdateData_C24M4(IPSCSession& session, const BYTE* payload, DWORD length) {
  return ApplyMarketMessage(session, payload, length, 14, "PSC::PSCChannel24Converter::UpdateData_C24M4",
                            VG::eMarketPostTradeData, kPostTradeFields, ApplyPostTradeValue);
}

}  // namespace PSCChannel24Converter

namespace PSCChannel45Converter {

int UpdateData_C45(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType >= 1 && messageType <= 3) return 1;  // accepted, nothing to keep
  static const SPSCDecoderRow kRows[] = {{4, UpdateData_C45M4}};
  return ConvertByMessageType(session, 45, "PSC::PSCChannel45Converter::UpdateData_C45", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C45M4(IPSCSession& session, const BYTE* payload, DWORD length) {
  static constexpr const char* kName = "PSC::PSCChannel45Converter::UpdateData_C45M4";
  if (length < 6) return session.AllowInvaliadDataType(-1, -1, kName, "SIZE");
  const uint32_t id = FindMarketIndexCommodity(session, Wire::U16(payload, 0), kName);
  if (id == kNoCommodityID || !HoldsMarketGroup(id, VG::eMarketBidAskCommonData)) return 1;
  CTypedDataLock lock(id, VG::eMarketBidAskCommonData);
  if (!lock) return session.AllowInvaliadDataType(-1, -1, kName, "DataGroupInValid");
  uint32_t mask = 0;
  PutField(lock.As<VG::CMarketBidAskCommonData>()->PredictValue, Wire::I32(payload, 2), 6, mask);
  AnnounceRecordChange(lock.Get(), id, VG::eMarketBidAskCommonData, mask);
  return 1;
}

}  // namespace PSCChannel45Converter

namespace PSCChannel53Converter {

int UpdateData_C53(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  static const SPSCDecoderRow kRows[] = {{2, UpdateData_C53M2}};
  return ConvertByMessageType(session, 53, "PSC::PSCChannel53Converter::UpdateData_C53", kRows, std::size(kRows),
                              messageType, payload, length);
}

int UpdateData_C53M2(IPSCSession& session, const BYTE* payload, DWORD length) {
  static constexpr const char* kName = "PSC::PSCChannel53Converter::UpdateData_C53M2";
  if (length < 42) return ReportShortPayload(session, kName, length);
  const uint16_t marketId = Wire::U16(payload, 0);
  const EMarketType type = MarketIdToMarketTypeEx(marketId);
  if (type != eMarketTSEI && type != eMarketOTCI)
    return session.AllowInvaliadDataType(-1, -1, kName, "不需處理的市場別");
  // The summary commodities are serial number 0 of the two index markets.
  const uint32_t id = static_cast<uint32_t>(type);
  if (!FindCommodity(id)) return session.AllowInvaliadDataType(-1, -1, kName, "非法商品");
  const BYTE hour = payload[3], minute = payload[4], second = payload[5];
  if (!VeskUtility::IsValidTime(hour, minute, second)) {
    ::VeskDataLib::WriteMDLibLogEx(kName, kPSCConverterSource, __LINE__, " 收到非法時間 : %u:%u:%u", hour, minute,
                                   second);
    return 1;
  }
  CTypedDataLock lock(id, VG::eMarketEntrustCommonData);
  if (!lock) return 1;
  auto& record = *lock.As<VG::CMarketEntrustCommonData>();
  uint32_t mask = ApplyWireFields(record, payload, marketId, kEntrustCommonFields);
  // The flag is stored and announced with every message.
  record.MessageFlag = Wire::U8(payload, 2);
  mask |= 1u << 10;
  AnnounceRecordChange(lock.Get(), id, VG::eMarketEntrustCommonData, mask);
  return 1;
}

}  // namespace PSCChannel53Converter

}  // namespace PSC
