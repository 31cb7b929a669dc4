#include <cmath>

#include "CVeskCommodity.h"
#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "PSCDataConverter.h"
#include "PSCDecodeSupport.h"
#include "PSCQuoteChannels.h"
#include "PSCRecordPreparation.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataLibLog.h"
#include "VeskStreamRegistry.h"
#include "VeskDataMessages.h"
#include "VeskSelfOperationData.h"
#include "platform/WindowApi.h"

namespace PSC {

uint32_t ConvertScaledVolume(uint32_t word) {
  static constexpr uint32_t kScale[4] = {1, 10, 100, 1000};
  return (word & 0x3FFFFFFFu) * kScale[word >> 30];
}

uint64_t ConvertScaledVolume64(uint32_t word) {
  static constexpr uint64_t kScale[4] = {1, 10, 100, 1000};
  return static_cast<uint64_t>(word & 0x3FFFFFFFu) * kScale[word >> 30];
}

int32_t ConvertChangeSign(uint32_t word) {
  uint32_t packed = 0;
  for (int i = 0; i < 6; ++i) {
    const uint32_t code = (word >> (4 * i)) & 0xF;
    const uint32_t library = code == 0 ? 2 : code == 1 ? 4 : code == 15 ? 1 : 0;
    packed |= library << (4 * i);
  }
  return static_cast<int32_t>(packed);
}

LONG ConvertDecimalTime(LONG hhmmss) {
  if (hhmmss < 0) return 0;
  const LONG hour = hhmmss / 10000, minute = hhmmss / 100 % 100, second = hhmmss % 100;
  if (hour >= 24 || minute >= 60 || second >= 60) return 0;
  return hour << 16 | minute << 8 | second;
}

namespace {

namespace VG = VeskDataGroup;

// The board quote's fields stored as they come; the rest of message 2 depends on the market.
constexpr SWireField<VG::CCommonPriceVolumeData> kBoardQuoteFields[] = {
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, HighPrice, 36, Price),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, LowPrice, 40, Price),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, AvgVolume, 52, Int32),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, VolPercent, 60, Int32),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, NonConfirmVolume, 64, Int32),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, AvgPrice, 48, Price),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, Deals, 68, Int32),
};
const SWireField<VG::CCommonPriceVolumeData> kBoardInnerOuterFields[] = {
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, InnerVolume, 12, Int32),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, OuterVolume, 16, Int32),
};
const SWireField<VG::CCommonPriceVolumeData> kBoardBidAskFields[] = {
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, BidVolume, 4, Int32),
    PSC_WIRE_FIELD(VG::CCommonPriceVolumeData, AskVolume, 8, Int32),
};
constexpr SWireField<VG::COddLotSpecialLotData> kOddLotVolumeFields[] = {
    PSC_WIRE_FIELD(VG::COddLotSpecialLotData, OLSTradeVolume, 12, Int32),
    PSC_WIRE_FIELD(VG::COddLotSpecialLotData, OLSPostMarketVolume, 24, Int32),
    PSC_WIRE_FIELD(VG::COddLotSpecialLotData, OLSPostBidVolume, 28, Int32),
    PSC_WIRE_FIELD(VG::COddLotSpecialLotData, OLSPostAskVolume, 32, Int32),
};
const SWireField<VG::CCommodityWarningData> kTradingStateFields[] = {
    PSC_WIRE_FIELD(VG::CCommodityWarningData, TradingStateTime, 5, Int32),
};

// What the decoders read themselves, message by message.
constexpr SWireFieldLayout kBoardLimitReads[] = {
    PSC_WIRE_READ(RefPrice, 4, Price),
    PSC_WIRE_READ(CeilingPrice, 8, Price),
    PSC_WIRE_READ(FloorPrice, 12, Price),
    PSC_WIRE_READ(PrevVolume, 16, Int32),
    PSC_WIRE_READ(EmergingPrevVolume, 20, Int32),
    PSC_WIRE_READ(StockFlags, 24, UInt32),
    PSC_WIRE_READ(TradeDate, 28, Int32),
    PSC_WIRE_READ(OpenTime, 36, Int16),  // HHMM
    PSC_WIRE_READ(CloseTime, 38, Int16),
};
// Two trade prices and tick volumes: the board lot's and the odd lot's, in either order by kind.
constexpr SWireFieldLayout kBoardQuoteReads[] = {
    PSC_WIRE_READ(BidPrice, 4, Price),
    PSC_WIRE_READ(AskPrice, 8, Price),
    PSC_WIRE_READ(TradePrice, 12, Price),
    PSC_WIRE_READ(TickVolume, 16, Low29),
    PSC_WIRE_READ(VolumeStatus, 16, Top3),
    PSC_WIRE_READ(ScaledTickVolume, 16, UInt32),  // the mainland indexes' whole word
    PSC_WIRE_READ(TradeVolume, 20, UInt32),
    PSC_WIRE_READ(TradeValue, 24, UInt32),
    PSC_WIRE_READ(InnerVolume, 28, Int32),
    PSC_WIRE_READ(OuterVolume, 32, Int32),
    PSC_WIRE_READ(OpenPrice, 44, Price),
    PSC_WIRE_READ(ChangeSign, 56, UInt32),
    PSC_WIRE_READ(BSType, 72, UInt8),
    PSC_WIRE_READ(TradeTime, 73, Time3),
    PSC_WIRE_READ(Pre_TradePrice, 76, Price),
    PSC_WIRE_READ(Pre_TickVolume, 80, Low29),
};
constexpr SWireFieldLayout kBoardTrendReads[] = {
    PSC_WIRE_READ(InstantPriceTrend, 4, UInt8),
};
constexpr SWireFieldLayout kOddLotReads[] = {
    PSC_WIRE_READ(OLSTime, 4, Time3),
    PSC_WIRE_READ(OLSTimeWord, 4, UInt32),
    PSC_WIRE_READ(OLSLastPrice, 8, Int32),
    PSC_WIRE_READ(OLSBidPrice, 16, Int32),
    PSC_WIRE_READ(OLSAskPrice, 20, Int32),
};
constexpr SWireFieldLayout kTradingStateReads[] = {
    PSC_WIRE_READ(TradingState, 4, UInt8),
};
constexpr SWireFieldLayout kBoardVolumeReads[] = {
    PSC_WIRE_READ(TickVolume, 4, Int32),
    PSC_WIRE_READ(TradeVolume, 8, UInt32),
};
constexpr SWireFieldLayout kClearingPriceReads[] = {
    PSC_WIRE_READ(FirstPrice, 4, Int32),
    PSC_WIRE_READ(SecondPrice, 8, Int32),
    PSC_WIRE_READ(ThirdPrice, 12, Int32),
};
constexpr SWireFieldLayout kContractStatusReads[] = {
    PSC_WIRE_READ(ContractStatus, 4, UInt8),
};
constexpr SWireFieldLayout kPriceControlReads[] = {
    PSC_WIRE_READ(PriceControlStatus, 4, UInt8),
    PSC_WIRE_READ(DpbExpandType, 5, UInt8),
    PSC_WIRE_READ(DpbStatusTime, 10, Int32),
    PSC_WIRE_READ(DpbExpandTime, 14, Int32),
    PSC_WIRE_READ(DpbUpRange, 18, Int32),
    PSC_WIRE_READ(DpbDownRange, 22, Int32),
};

bool BoardHoldsGroup(const CVeskCommodity* commodity, VG::EDataGroupType group) {
  return commodity && commodity->ExistData(group);
}

bool IsSpecialBoardPrice(int32_t price) { return price == VG::kNoPrice || price == VG::kSpecialPrice; }

// The values of a board quote that come from the reference price, not the wire.
struct SBoardDerived {
  int32_t absChange = 0;
  int32_t priceStatus = 0;
  int32_t oscillatePercent = 0;
  int32_t innerOuterPercent = 0;
  int32_t diffPercent = 0;
};

SBoardDerived DeriveBoardValues(const CVeskCommodity& commodity, const BYTE* p, uint16_t marketId) {
  SBoardDerived d;
  LONG reference = 0, ceiling = 0, floorPrice = 0;
  CommodityHelper::GetLimitPrices(&commodity, &reference, &ceiling, &floorPrice);
  const bool referenceSpecial = IsSpecialBoardPrice(reference);
  const int32_t price = (marketId == 16 || marketId == 17) ? ReadWire(p, PSC_WIRE(kBoardQuoteReads, Pre_TradePrice))
                                                            : ReadWire(p, PSC_WIRE(kBoardQuoteReads, TradePrice));
  const bool priceMissing = price == 0 || IsSpecialBoardPrice(price);
  if (!referenceSpecial && !priceMissing && price != GetServerNoPriceValue(marketId)) {
    const int64_t diff = static_cast<int64_t>(price) - reference;
    d.absChange = static_cast<int32_t>(diff < 0 ? -diff : diff);
  }
  if (priceMissing) d.priceStatus = 0;
  else if (referenceSpecial) d.priceStatus = ePriceStatusNoReference;
  else
    d.priceStatus = DeterminePriceStatus(price, reference, ceiling, floorPrice);
  if (!referenceSpecial && reference != 0) {
    // The day's range from the high and low as they came, before their sentinels are mapped.
    constexpr uint16_t kHighAt = WireFieldOffset(kBoardQuoteFields, &VG::CCommonPriceVolumeData::HighPrice);
    constexpr uint16_t kLowAt = WireFieldOffset(kBoardQuoteFields, &VG::CCommonPriceVolumeData::LowPrice);
    const int32_t range = static_cast<int32_t>(Wire::U32(p, kHighAt) - Wire::U32(p, kLowAt));
    d.oscillatePercent = static_cast<int32_t>(static_cast<int64_t>(range) * 10000 / reference);
    d.diffPercent = static_cast<int32_t>(std::lround(static_cast<double>(d.absChange) * 10000.0 / reference));
  }
  const int32_t inner = ReadWire(p, PSC_WIRE(kBoardQuoteReads, InnerVolume));
  if (inner != 0) {
    const int32_t outer = ReadWire(p, PSC_WIRE(kBoardQuoteReads, OuterVolume));
    d.innerOuterPercent = static_cast<int32_t>(static_cast<int64_t>(outer) * 1000 / inner);
  }
  return d;
}

void PostValuationRequest(uint32_t id, int group) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskSelfOperationData* valuation = holder ? holder->GetSelfOperationData() : nullptr;
  HWND window = valuation ? valuation->GetNotifyWnd() : nullptr;
  if (window) ::PostMessage(window, WM_VESK_VALUATION_REQUEST, static_cast<WPARAM>(id), group);
}

// The turnover of a changed total volume: volume * k / capital (k 10 for odd-lot markets).
void PutTurnOver(VG::CCommonPriceVolumeData& record, const CVeskCommodity* commodity, int64_t k, uint32_t& mask) {
  const LONG capital = commodity ? CommodityHelper::GetCapital(commodity) : 0;
  if (capital != 0) PSC_PUT_COLUMN(record, TurnOver, record.TradeVolume * k / capital, mask);
}

// A status value into its record and, when it changed, into its commodity property.
void PutStatusField(IPSCSession& session, uint32_t id, int32_t& field, int32_t value, int bit,
                    ECommodityProperty property, uint32_t& mask) {
  if (field == value) return;
  field = value;
  mask |= 1u << bit;
  session.SetCommodityProperty(id, value, property);
}

// Runs `fill` on the commodity's record of `group` under its lock and announces what it marked.
template <class R, class F>
int UpdateBoardRecord(uint32_t id, VG::EDataGroupType group, F fill) {
  CTypedDataLock lock(id, group);
  auto* r = lock.As<R>();
  if (!r) return 1;
  uint32_t mask = 0;
  fill(*r, mask);
  AnnounceRecordChange(lock.Get(), id, group, mask);
  return 1;
}

// The commodity of `id`, logged as unknown when there is none.
const CVeskCommodity* FindBoardCommodityLogged(const char* decoder, uint32_t id, const BYTE* payload) {
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!commodity)
    ::VeskDataLib::WriteMDLibLogEx(decoder, kPSCConverterSource, __LINE__, " 收到非法商品 : MarketId= %d SysId= %d.",
                                   ReadWire(payload, PSC_WIRE(kServerKeyReads, MarketId)),
                                   ReadWire(payload, PSC_WIRE(kServerKeyReads, SysId)));
  return commodity;
}

}  // namespace

namespace PSCChannel42Converter {

int UpdateData_C42(IPSCSession& session, int messageType, const BYTE* payload, DWORD length) {
  if (messageType == 14) return 1;  // accepted, nothing to keep
  return ConvertByMessageType(session, 42, PSC_CONVERTER_NAME(42), static_cast<BYTE>(messageType), payload, length);
}

// Limits, previous volume, date and session times; each also goes to the commodity's property.
PSC_MESSAGE(42, 1, 40, WireFieldSet(kServerKeyReads), WireFieldSet(kBoardLimitReads));
int UpdateData_C42M1(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  CTypedDataLock lock(commodity, VG::eCommonPassivatePriceVolumeData);
  if (!lock) return 1;
  auto& record = *lock.As<VG::CCommonPassivatePriceVolumeData>();
  const uint16_t marketId = ReadWireMarketId(payload);
  uint32_t mask = 0;
  // Each changed value goes to the record and to the commodity's property.
  const auto put = [&](int32_t& field, int32_t value, int bit, ECommodityProperty property) {
    PutStatusField(session, id, field, value, bit, property, mask);
  };
  const CWireReader read{payload, marketId};
  put(record.RefPrice, read.Price(PSC_WIRE(kBoardLimitReads, RefPrice)), PSC_COLUMN_OF(record, RefPrice), eCPRefPrice);
  put(record.CeilingPrice, read.Price(PSC_WIRE(kBoardLimitReads, CeilingPrice)), PSC_COLUMN_OF(record, CeilingPrice),
      eCPCeilingPrice);
  put(record.FloorPrice, read.Price(PSC_WIRE(kBoardLimitReads, FloorPrice)), PSC_COLUMN_OF(record, FloorPrice),
      eCPFloorPrice);
  if (commodity) {
    put(record.PrevVolume,
        commodity->GetType() == eMarketREG ? ReadWire(payload, PSC_WIRE(kBoardLimitReads, EmergingPrevVolume))
                                           : ReadWire(payload, PSC_WIRE(kBoardLimitReads, PrevVolume)),
        PSC_COLUMN_OF(record, PrevVolume), eCPPrevVolume);
    if (commodity->GetType() == eMarketINT)
      put(record.StockFlag, static_cast<int32_t>(ReadWireWord(payload, PSC_WIRE(kBoardLimitReads, StockFlags)) & 1),
          PSC_COLUMN_OF(record, StockFlag), eCPStopBusiness);
  }
  session.SetCommodityProperty(id, ReadWire(payload, PSC_WIRE(kBoardLimitReads, TradeDate)), eCPTradeDate);
  put(record.OpenTime, ConvertDecimalTime(ReadWire(payload, PSC_WIRE(kBoardLimitReads, OpenTime)) * 100),
      PSC_COLUMN_OF(record, OpenTime), eCPOpenTime);
  LONG close = commodity && CommodityHelper::GetIsTWNCommodity(commodity)
                   ? 1350
                   : ReadWire(payload, PSC_WIRE(kBoardLimitReads, CloseTime));
  LONG window = 0;
  if (commodity && session.QueryMarketProfile(commodity->GetType(), 3, &window)) close -= window;
  put(record.CloseTime, ConvertDecimalTime(close * 100), PSC_COLUMN_OF(record, CloseTime), eCPCloseTime);
  AnnounceRecordChange(lock.Get(), id, VG::eCommonPassivatePriceVolumeData, mask);
  return 1;
}

// Trade and tick prices, volumes and the change derived from the reference price by hand.
PSC_MESSAGE(42, 2, 84, WireFieldSet(kBoardQuoteFields), WireFieldSet(kServerKeyReads),
            WireFieldSet(kBoardQuoteReads));
int UpdateData_C42M2(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!commodity) return 1;
  const uint16_t marketId = ReadWireMarketId(payload);
  const SBoardDerived derived = DeriveBoardValues(*commodity, payload, marketId);
  const EMarketType type = commodity->GetType();
  const bool reg = type == eMarketREG;
  const bool odd = CommodityHelper::GetIsODDingCommodity(commodity) ? true : false;
  bool priceChanged = false;
  const CWireReader read{payload, marketId};

  // A commodity without the record holds no pin: the lock finds nothing.
  {
    CTypedDataLock lock(commodity, VG::eCommonPriceVolumeData);
    if (auto* r = lock.As<VG::CCommonPriceVolumeData>()) {
      uint32_t mask = 0;
      // A trade price into TradePrice (with the status reset on "no value") or Pre_TradePrice.
      const auto putTradePrice = [&](int32_t price, bool intoTrade) {
        if (!intoTrade) {
          PSC_PUT_COLUMN(*r, Pre_TradePrice, price, mask);
          return;
        }
        if (r->TradePrice != price) priceChanged = true;
        PSC_PUT_COLUMN(*r, TradePrice, price, mask);
        if (price == VG::kNoPrice && r->PriceStatus != 0) {
          r->PriceStatus = 0;
          mask |= 1u;
        }
      };
      PSC_PUT_COLUMN(*r, PriceStatus, derived.priceStatus, mask);
      PSC_PUT_COLUMN(*r, VolumeStatus, read(PSC_WIRE(kBoardQuoteReads, VolumeStatus)), mask);
      putTradePrice(read.Price(PSC_WIRE(kBoardQuoteReads, TradePrice)), !odd);
      if (!reg) {
        const uint32_t scaled = read.Word(PSC_WIRE(kBoardQuoteReads, TradeVolume));
        const int64_t volume = type >= eMarketHKS && type <= eMarketSZS
                                   ? static_cast<int64_t>(ConvertScaledVolume64(scaled))
                                   : static_cast<int64_t>(static_cast<int32_t>(ConvertScaledVolume(scaled)));
        if (r->TradeVolume != volume) {
          r->TradeVolume = volume;
          mask |= 1u << PSC_COLUMN_OF(*r, TradeVolume);
          PutTurnOver(*r, commodity, type == eMarketTSE_ODD || type == eMarketOTC_ODD ? 10 : 10000, mask);
        }
      }
      LONG diff = derived.absChange;
      ConvertSpecialPrice(marketId, diff);
      PSC_PUT_COLUMN(*r, DiffPrice, diff, mask);
      if (!reg) {
        if (type == eMarketSHI || type == eMarketSZI) {
          const uint32_t scaled = read.Word(PSC_WIRE(kBoardQuoteReads, ScaledTickVolume));
          PSC_PUT_COLUMN(*r, TickVolume, static_cast<int64_t>(ConvertScaledVolume64(scaled)), mask);
        } else if (odd)
          PSC_PUT_COLUMN(*r, Pre_TickVolume, static_cast<int64_t>(read(PSC_WIRE(kBoardQuoteReads, TickVolume))), mask);
        else
          PSC_PUT_COLUMN(*r, TickVolume, static_cast<int64_t>(read(PSC_WIRE(kBoardQuoteReads, TickVolume))), mask);
      }
      mask |= ApplyWireFields(*r, payload, marketId, layout);
      PSC_PUT_COLUMN(*r, ChangeSign, ConvertChangeSign(read.Word(PSC_WIRE(kBoardQuoteReads, ChangeSign))), mask);
      PSC_PUT_COLUMN(*r, OscillatePercent, derived.oscillatePercent, mask);
      if (!reg) {
        PSC_PUT_COLUMN(*r, InnerVolume, read(PSC_WIRE(kBoardQuoteReads, InnerVolume)), mask);
        PSC_PUT_COLUMN(*r, OuterVolume, read(PSC_WIRE(kBoardQuoteReads, OuterVolume)), mask);
      }
      PSC_PUT_COLUMN(*r, InnerOuterPercent, derived.innerOuterPercent, mask);
      PSC_PUT_COLUMN(*r, DiffPercent, derived.diffPercent, mask);
      const uint64_t value = read.Word(PSC_WIRE(kBoardQuoteReads, TradeValue));
      PSC_PUT_COLUMN(*r, TradeValue,
                     static_cast<int64_t>(type == eMarketSHI || type == eMarketSZI ? value * 1000000u : value), mask);
      const int32_t bid = read.Price(PSC_WIRE(kBoardQuoteReads, BidPrice));
      const int32_t ask = read.Price(PSC_WIRE(kBoardQuoteReads, AskPrice));
      if (r->BidPrice != bid || r->AskPrice != ask) priceChanged = true;
      PSC_PUT_COLUMN(*r, BidPrice, bid, mask);
      PSC_PUT_COLUMN(*r, AskPrice, ask, mask);
      PSC_PUT_COLUMN(*r, BSType, read(PSC_WIRE(kBoardQuoteReads, BSType)), mask);
      PSC_PUT_COLUMN(*r, TradeTime, read(PSC_WIRE(kBoardQuoteReads, TradeTime)), mask);
      putTradePrice(read.Price(PSC_WIRE(kBoardQuoteReads, Pre_TradePrice)), odd);
      if (!reg) {
        const int64_t tickB = read(PSC_WIRE(kBoardQuoteReads, Pre_TickVolume));
        if (odd) PSC_PUT_COLUMN(*r, TickVolume, tickB, mask);
        else PSC_PUT_COLUMN(*r, Pre_TickVolume, tickB, mask);
      }
      AnnounceRecordChange(lock.Get(), id, VG::eCommonPriceVolumeData, mask);
    }
  }

  {
    CTypedDataLock lock(commodity, VG::eCommonPassivatePriceVolumeData);
    if (auto* r = lock.As<VG::CCommonPassivatePriceVolumeData>()) {
      uint32_t mask = 0;
      PSC_PUT_COLUMN(*r, PostMarketSessionVolume, 0, mask);
      PSC_PUT_COLUMN(*r, OpenPrice, read.Price(PSC_WIRE(kBoardQuoteReads, OpenPrice)), mask);
      if (mask & (1u << VG::CCommonPassivatePriceVolumeData::Column::OpenPrice))
        AdjustStateByOpenTime(session, id, CommodityHelper::GetCurrentMarketTime());
      AnnounceRecordChange(lock.Get(), id, VG::eCommonPassivatePriceVolumeData, mask);
    }
  }

  if (priceChanged) {
    if (type == eMarketTFO || type == eMarketTFO2 || CommodityHelper::IsWarrantStock(commodity)) {
      if (BoardHoldsGroup(commodity, VG::eOptionAnalyticValuationData))
        PostValuationRequest(id, VG::eOptionAnalyticValuationData);
    } else if (type == eMarketFUT || type == eMarketFUT2) {
      if (BoardHoldsGroup(commodity, VG::eFuturesAnalyticValuationData))
        PostValuationRequest(id, VG::eFuturesAnalyticValuationData);
    }
  }
  return 1;
}

// The tick and total volumes (scaled) by hand.
PSC_MESSAGE(42, 8, 20, WireFieldSet(kBoardInnerOuterFields), WireFieldSet(kServerKeyReads),
            WireFieldSet(kBoardVolumeReads));
int UpdateData_C42M8(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  return UpdateBoardRecord<VG::CCommonPriceVolumeData>(id, VG::eCommonPriceVolumeData, [&](auto& r, uint32_t& mask) {
    PSC_PUT_COLUMN(r, TickVolume, static_cast<int64_t>(ReadWire(payload, PSC_WIRE(kBoardVolumeReads, TickVolume))),
                   mask);
    const int64_t volume =
        static_cast<int32_t>(ConvertScaledVolume(ReadWireWord(payload, PSC_WIRE(kBoardVolumeReads, TradeVolume))));
    if (r.TradeVolume != volume) {
      r.TradeVolume = volume;
      mask |= 1u << PSC_COLUMN_OF(r, TradeVolume);
      PutTurnOver(r, FindCommodity(id), 10, mask);
    }
    mask |= ApplyWireFields(r, payload, ReadWireMarketId(payload), layout);
  });
}

namespace {

// Messages 9 and 10: the bid and ask volumes, each for its own kind of commodity.
int ApplyBoardBidAskVolumes(uint32_t id, const BYTE* payload, const SWireMessageLayout& layout) {
  return UpdateBoardRecord<VG::CCommonPriceVolumeData>(id, VG::eCommonPriceVolumeData, [&](auto& r, uint32_t& mask) {
    mask |= ApplyWireFields(r, payload, ReadWireMarketId(payload), layout);
  });
}

}  // namespace

PSC_MESSAGE(42, 9, 12, WireFieldSet(kBoardBidAskFields), WireFieldSet(kServerKeyReads));
int UpdateData_C42M9(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindBoardCommodityLogged(layout.name, id, payload);
  if (!commodity) return 1;
  return commodity->GetType() == eMarketREG ? ApplyBoardBidAskVolumes(id, payload, layout) : 1;
}

PSC_MESSAGE(42, 10, 12, WireFieldSet(kBoardBidAskFields), WireFieldSet(kServerKeyReads));
int UpdateData_C42M10(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  return commodity && commodity->GetType() != eMarketREG ? ApplyBoardBidAskVolumes(id, payload, layout) : 1;
}

namespace {

int32_t StatusCodeInRange(int code, int last) { return code >= 0 && code <= last ? code : 0; }

int32_t TrendCode(int code) { return code == 1 || code == 2 || code == 4 || code == 8 ? code : 0; }

}  // namespace

PSC_MESSAGE(42, 3, 5, WireFieldSet(kBoardTrendReads));
int UpdateData_C42M3(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  return UpdateBoardRecord<VG::CCommodityWarningData>(id, VG::eCommodityWarningData, [&](auto& r, uint32_t& mask) {
    if (r.IsStopMatching == 0) {
      r.IsStopMatching = 1;
      mask |= 1u << PSC_COLUMN_OF(r, IsStopMatching);
    }
    PutStatusField(session, id, r.InstantPriceTrend,
                   TrendCode(ReadWire(payload, PSC_WIRE(kBoardTrendReads, InstantPriceTrend))),
                   PSC_COLUMN_OF(r, InstantPriceTrend), eCPExtendTrade, mask);
  });
}

PSC_MESSAGE(42, 4, 4);
int UpdateData_C42M4(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID || !BoardHoldsGroup(FindCommodity(id), VG::eCommodityWarningData)) return 1;
  return UpdateBoardRecord<VG::CCommodityWarningData>(id, VG::eCommodityWarningData, [&](auto& r, uint32_t& mask) {
    PSC_PUT_COLUMN(r, IsStopMatching, 0, mask);
    PutStatusField(session, id, r.InstantPriceTrend, 0, PSC_COLUMN_OF(r, InstantPriceTrend), eCPExtendTrade, mask);
  });
}

// Odd-lot and special-lot prices (0 is "no price") and time by hand.
PSC_MESSAGE(42, 5, 36, WireFieldSet(kOddLotVolumeFields), WireFieldSet(kServerKeyReads), WireFieldSet(kOddLotReads));
int UpdateData_C42M5(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (commodity && !BoardHoldsGroup(commodity, VG::eOddLotSpecialLotData)) return 1;
  CTypedDataLock lock(id, VG::eOddLotSpecialLotData);
  auto* r = lock.As<VG::COddLotSpecialLotData>();
  if (!r) return 1;
  // Used only with a time or a post-market volume.
  using VG::COddLotSpecialLotData;
  constexpr uint16_t kPostAt = WireFieldOffset(kOddLotVolumeFields, &COddLotSpecialLotData::OLSPostMarketVolume);
  constexpr uint16_t kPostBidAt = WireFieldOffset(kOddLotVolumeFields, &COddLotSpecialLotData::OLSPostBidVolume);
  constexpr uint16_t kPostAskAt = WireFieldOffset(kOddLotVolumeFields, &COddLotSpecialLotData::OLSPostAskVolume);
  const bool usable = commodity && (ReadWireWord(payload, PSC_WIRE(kOddLotReads, OLSTimeWord)) != 0 ||
                                    Wire::I32(payload, kPostAt) > 0 || Wire::I32(payload, kPostBidAt) > 0 ||
                                    Wire::I32(payload, kPostAskAt) > 0);
  if (!usable) return 1;
  const CWireReader read{payload};
  const auto price = [](int32_t value) { return value == 0 ? VG::kNoPrice : value; };
  uint32_t mask = 0;
  PSC_PUT_COLUMN(*r, OLSTime, read(PSC_WIRE(kOddLotReads, OLSTime)), mask);
  PSC_PUT_COLUMN(*r, OLSLastPrice, price(read(PSC_WIRE(kOddLotReads, OLSLastPrice))), mask);
  PSC_PUT_COLUMN(*r, OLSBidPrice, price(read(PSC_WIRE(kOddLotReads, OLSBidPrice))), mask);
  PSC_PUT_COLUMN(*r, OLSAskPrice, price(read(PSC_WIRE(kOddLotReads, OLSAskPrice))), mask);
  mask |= ApplyWireFields(*r, payload, ReadWireMarketId(payload), layout);
  AnnounceRecordChange(lock.Get(), id, VG::eOddLotSpecialLotData, mask);
  return 1;
}

// The name record is accepted and not kept.
PSC_MESSAGE(42, 6, 71);
int UpdateData_C42M6(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  CheckWireLength(session, layout, length);
  return 1;
}

PSC_MESSAGE(42, 7, 9, WireFieldSet(kTradingStateFields), WireFieldSet(kServerKeyReads),
            WireFieldSet(kTradingStateReads));
int UpdateData_C42M7(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  return UpdateBoardRecord<VG::CCommodityWarningData>(id, VG::eCommodityWarningData, [&](auto& r, uint32_t& mask) {
    const int code = ReadWire(payload, PSC_WIRE(kTradingStateReads, TradingState));
    PutStatusField(session, id, r.TradingState, code == 0 || code == 1 ? code : -1, PSC_COLUMN_OF(r, TradingState),
                   eCPPauseTrade, mask);
    mask |= ApplyWireFields(r, payload, ReadWireMarketId(payload), layout);
  });
}

// Prices before the clearing go to the window registered for the commodity, which handles them
// before the decoding goes on.
PSC_MESSAGE(42, 11, 16, WireFieldSet(kClearingPriceReads));
int UpdateData_C42M11(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  LONG prices[3] = {ReadWire(payload, PSC_WIRE(kClearingPriceReads, FirstPrice)),
                    ReadWire(payload, PSC_WIRE(kClearingPriceReads, SecondPrice)),
                    ReadWire(payload, PSC_WIRE(kClearingPriceReads, ThirdPrice))};
  session.DeliverStream(eStreamPriceDataAfterClear, CVeskStreamRegistry::Key(id), static_cast<WPARAM>(id),
                        reinterpret_cast<LPARAM>(prices));
  return 1;
}

PSC_MESSAGE(42, 12, 5, WireFieldSet(kContractStatusReads));
int UpdateData_C42M12(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindCommodity(id);
  if (!BoardHoldsGroup(commodity, VG::eCommodityWarningData)) return 1;
  return UpdateBoardRecord<VG::CCommodityWarningData>(id, VG::eCommodityWarningData, [&](auto& r, uint32_t& mask) {
    const int32_t status =
        commodity->GetType() == eMarketREG
            ? 0
            : StatusCodeInRange(ReadWire(payload, PSC_WIRE(kContractStatusReads, ContractStatus)), 5);
    PutStatusField(session, id, r.ContractStatus, status, PSC_COLUMN_OF(r, ContractStatus), eCPFutureContractState,
                   mask);
  });
}

// Status codes kept within their ranges and also stored as properties.
PSC_MESSAGE(42, 13, 26, WireFieldSet(kServerKeyReads), WireFieldSet(kPriceControlReads));
int UpdateData_C42M13(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  const uint32_t id = OpenWireMessage(session, layout, payload, length);
  const char* const kName = layout.name;
  if (id == kNoCommodityID) return 1;
  const CVeskCommodity* commodity = FindBoardCommodityLogged(kName, id, payload);
  if (!BoardHoldsGroup(commodity, VG::eCommodityWarningData)) return 1;
  const CWireReader read{payload};
  return UpdateBoardRecord<VG::CCommodityWarningData>(id, VG::eCommodityWarningData, [&](auto& r, uint32_t& mask) {
    PutStatusField(session, id, r.PriceControlStatus,
                   StatusCodeInRange(read(PSC_WIRE(kPriceControlReads, PriceControlStatus)), 4),
                   PSC_COLUMN_OF(r, PriceControlStatus), eCPPriceControlState, mask);
    PutStatusField(session, id, r.DpbExpandType,
                   StatusCodeInRange(read(PSC_WIRE(kPriceControlReads, DpbExpandType)), 3),
                   PSC_COLUMN_OF(r, DpbExpandType), eCPDpbExpandType, mask);
    PutStatusField(session, id, r.DpbUpRange, read(PSC_WIRE(kPriceControlReads, DpbUpRange)),
                   PSC_COLUMN_OF(r, DpbUpRange), eCPDpbUpRange, mask);
    PutStatusField(session, id, r.DpbDownRange, read(PSC_WIRE(kPriceControlReads, DpbDownRange)),
                   PSC_COLUMN_OF(r, DpbDownRange), eCPDpbDNRange, mask);
    PutStatusField(session, id, r.DpbStatusTime, read(PSC_WIRE(kPriceControlReads, DpbStatusTime)),
                   PSC_COLUMN_OF(r, DpbStatusTime), eCPDpbStatusTime, mask);
    PutStatusField(session, id, r.DpbExpandTime, read(PSC_WIRE(kPriceControlReads, DpbExpandTime)),
                   PSC_COLUMN_OF(r, DpbExpandTime), eCPDpbExpandTime, mask);
  });
}

}  // namespace PSCChannel42Converter

}  // namespace PSC
