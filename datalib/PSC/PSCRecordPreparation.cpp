#include "PSCRecordPreparation.h"

#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "PSCDataConverter.h"
#include "SnapshotData.h"
#include "VeskDataLibLog.h"

namespace PSC {

namespace {

using namespace VeskDataGroup;

// Fills a record's start state; false leaves it unchanged and prepares nothing.
typedef bool (*PFN_FILL_START)(CBaseData& record, const CVeskCommodity& commodity, const LONG* startTime);

LONG PreparationPropertyOr(const CVeskCommodity& commodity, ECommodityProperty property, LONG fallback) {
  int found = 0;
  return commodity.GetProperty(property, fallback, &found);
}

LONG PreparationOpenTime(const CVeskCommodity& commodity, bool* known) {
  LONG time = -1;
  *known = CommodityHelper::GetProductOpenTime(&commodity, time) ? true : false;
  return time;
}

bool FillPassivePriceVolume(CBaseData& base, const CVeskCommodity& commodity, const LONG*) {
  auto& record = static_cast<CCommonPassivatePriceVolumeData&>(base);
  record.RefPrice = PreparationPropertyOr(commodity, eCPRefPrice, kNoPrice);
  record.PrevVolume = PreparationPropertyOr(commodity, eCPPrevVolume, 0);
  record.PostMarketSessionVolume = 0;
  record.CeilingPrice = PreparationPropertyOr(commodity, eCPCeilingPrice, kNoPrice);
  record.FloorPrice = PreparationPropertyOr(commodity, eCPFloorPrice, kNoPrice);
  record.OpenPrice = kNoPrice;
  LONG time = -1;
  if (CommodityHelper::GetProductOpenTime(&commodity, time)) record.OpenTime = time;
  time = -1;
  if (CommodityHelper::GetProductCloseTime(&commodity, time)) record.CloseTime = time;
  return true;
}

bool FillFuturesPassive(CBaseData& base, const CVeskCommodity& commodity, const LONG*) {
  auto& record = static_cast<CFuturesPassivateData&>(base);
  record.Basis = 0;
  record.SettlementPrice = PreparationPropertyOr(commodity, eCPSettlementPrice, -1);
  record.SettlementPriceDot = commodity.GetDot();
  record.OpenInterest = 0;
  return true;
}

bool FillTicks(CBaseData& base, const CVeskCommodity& commodity, const LONG* startTime) {
  auto& record = static_cast<CCommonAskBidPriceVolumeData&>(base);
  LONG start = -1;
  if (commodity.GetType() == eMarketINT) {
    if (!startTime) return false;
    start = *startTime;
  } else {
    bool known = false;
    start = PreparationOpenTime(commodity, &known);
    if (!known) return false;
  }
  if (!record.ReserveElements(1)) return false;
  CCommonAskBidPriceVolumeData::SElement& first = record.Element[0];
  first = CCommonAskBidPriceVolumeData::SElement();
  using Tick = CCommonAskBidPriceVolumeData::SElement::Column;
  first.ElementMask = ColumnBits({Tick::Time, Tick::TradePrice, Tick::PriceStatus});
  first.Time = start;
  first.TradePrice = CommodityHelper::GetRefPrice(&commodity);
  first.PriceStatus = 3;
  record.Size = 1;
  record.DummyDataFlag |= 1;
  record.CeilingPrice = CommodityHelper::GetCeilingPrice(&commodity);
  record.FloorPrice = CommodityHelper::GetFloorPrice(&commodity);
  return true;
}

bool FillMarketHistory(CBaseData& base, const CVeskCommodity& commodity, const LONG*) {
  auto& record = static_cast<CMarketPriceVolumeHistoryData&>(base);
  bool known = false;
  const LONG open = PreparationOpenTime(commodity, &known);
  if (!known || !record.ReserveElements(1)) return false;
  CMarketPriceVolumeHistoryData::SElement& first = record.Element[0];
  first = CMarketPriceVolumeHistoryData::SElement();
  using Minute = CMarketPriceVolumeHistoryData::SElement::Column;
  first.ElementMask = ColumnBits({Minute::Time, Minute::Index, Minute::PriceStatus});
  first.Time = open;
  first.Index = CommodityHelper::GetRefPrice(&commodity);
  first.PriceStatus = 3;
  record.Size = 1;
  record.DummyDataFlag |= 1;
  return true;
}

bool FillStatusCountHistory(CBaseData& base, const CVeskCommodity& commodity, const LONG*) {
  auto& record = static_cast<CMarketPriceStatusCountHistoryData&>(base);
  bool known = false;
  const LONG open = PreparationOpenTime(commodity, &known);
  if (!known || !record.ReserveElements(1)) return false;
  record.Element[0] = CMarketPriceStatusCountHistoryData::SElement();
  record.Element[0].ElementMask = AllColumnBits(CMarketPriceStatusCountHistoryData::SElement::Column::kCount);
  record.Element[0].Time = open;
  record.Size = 1;
  return true;
}

bool FillEntrustHistory(CBaseData& base, const CVeskCommodity& commodity, const LONG*) {
  auto& record = static_cast<CMarketEntrustFullData&>(base);
  bool known = false;
  const LONG open = PreparationOpenTime(commodity, &known);
  if (!known || !record.ReserveElements(1)) return false;
  record.Element[0] = CMarketEntrustFullData::SElement();
  record.Element[0].ElementMask = AllColumnBits(CMarketEntrustFullData::SElement::Column::kCount);
  record.Element[0].Time = open;
  record.Size = 1;
  return true;
}

// The per-second history gets a fresh table of its 61 seconds, each element's time its position;
// the decoders fill a second only inside the table.
bool FillForeIndicatorHistory(CBaseData& base, const CVeskCommodity&, const LONG*) {
  constexpr int32_t kSeconds = 61;
  auto& record = static_cast<CSectorForeIndicatorHistoryData&>(base);
  if (!record.ReserveElements(kSeconds)) return false;
  for (int32_t i = 0; i < record.GetCapacity(); ++i)
    record.Element[i] = CSectorForeIndicatorHistoryData::SElement(0, i < kSeconds ? i : 0, 0, 0);
  return true;
}

// The elements a day-history record holds already (groups 10, 11, 18, 19; 0 for any other).
int32_t HeldHistoryElements(int group, const CBaseData& record) {
  switch (group) {
    case 10: return static_cast<const CCommonAskBidPriceVolumeData&>(record).Size;
    case 11: return static_cast<const CMarketPriceVolumeHistoryData&>(record).Size;
    case 18: return static_cast<const CMarketPriceStatusCountHistoryData&>(record).Size;
    case 19: return static_cast<const CMarketEntrustFullData&>(record).Size;
    default: return 0;
  }
}

struct SPreparationRow {
  bool prepared;          // false: the group needs no preparation
  PFN_FILL_START pfnFill;  // null: announce only
};

const SPreparationRow kPreparation[22] = {
    {true, nullptr},                  // 0
    {true, nullptr},                  // 1
    {true, nullptr},                  // 2
    {true, FillPassivePriceVolume},   // 3
    {true, nullptr},                  // 4
    {true, FillFuturesPassive},       // 5
    {true, nullptr},                  // 6
    {false, nullptr},                 // 7
    {false, nullptr},                 // 8
    {true, nullptr},                  // 9
    {true, FillTicks},                // 10
    {true, FillMarketHistory},        // 11
    {true, FillForeIndicatorHistory}, // 12
    {true, nullptr},                  // 13
    {false, nullptr},                 // 14
    {false, nullptr},                 // 15
    {true, nullptr},                  // 16
    {true, nullptr},                  // 17
    {true, FillStatusCountHistory},   // 18
    {true, FillEntrustHistory},       // 19
    {true, nullptr},                  // 20
    {true, nullptr},                  // 21
};

}  // namespace

int PrepareGroupRecord(int group, uint32_t commodityId, const LONG* startTime, bool keepHistory) {
  if (group < 0 || group > 21) return 1;
  const SPreparationRow& row = kPreparation[group];
  if (!row.prepared) return 1;
  CVeskCommodity* commodity = FindCommodity(commodityId);
  if (!commodity || !commodity->IsValid()) return 0;
  CTypedDataLock lock(commodityId, static_cast<EDataGroupType>(group));
  if (!lock) return 0;
  const bool kept = keepHistory && HeldHistoryElements(group, *lock.Get()) > 0;
  if (!kept && row.pfnFill && !row.pfnFill(*lock.Get(), *commodity, startTime)) return 0;
  const uint32_t mask = lock.Get()->GetDataMask();
  AnnounceRecordChange(lock.Get(), commodityId, group, mask);
  return 1;
}

void AdjustStateByOpenTime(IPSCSession& session, uint32_t commodityId, LONG now) {
  CVeskCommodity* commodity = FindCommodity(commodityId);
  if (!commodity) return;
  LONG open = -1;
  if (!CommodityHelper::GetProductOpenTime(commodity, open)) return;
  LONG nowMinutes = 0, openMinutes = 0, window = 0;
  VeskUtility::TimeToMinTick(now, nowMinutes);
  VeskUtility::TimeToMinTick(open, openMinutes);
  session.QueryMarketProfile(commodity->GetType(), 3, &window);
  if (nowMinutes < openMinutes || nowMinutes >= openMinutes + window) return;
  const BOOL extendOpen = CommodityHelper::IsExtendOpenStock(commodity);
  const BOOL testTrade = CommodityHelper::IsFutureTestTradeStock(commodity);
  if (!extendOpen && !testTrade) return;
  ::VeskDataLib::WriteMDLibLogEx("PSC::AdjustStateByOpenTime", ".\\PSC\\PSCDataConverter.cpp", __LINE__,
                                 "+++++++++ AP自動解開延開/試戳++++++++[%s]%s, 延開(%d) 試戳(%d) \n",
                                 commodity->GetSymbol(), commodity->GetName(), extendOpen, testTrade);
  session.SetCommodityProperty(commodityId, 0, eCPFutureContractState);
  session.SetCommodityProperty(commodityId, 0, eCPExtendTrade);
}

}  // namespace PSC
