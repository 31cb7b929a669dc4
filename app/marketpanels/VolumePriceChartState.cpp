#include "VolumePriceChartState.h"

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "EMarketType.h"
#include "VeskDataInterface.h"

namespace VolumePriceChartState {
namespace {

const CVeskCommodity* KnownCommodity(UINT id) {
  return id == SVolumePriceChartHandOver::kNone ? nullptr : VeskDataLib::QueryCommodity(id);
}

void WriteLastFutureSymbol(CVeskSerializableMap& map) {
  if (const CVeskCommodity* future = KnownCommodity(VeskConfig::CGlobalSetting::Instance().GetLastFutureCommodityID()))
    map.AddString("FutureSymbol", future->GetSymbol());
}

}  // namespace

CString ResolveTargetSymbol(UINT warrant) {
  CString target = CommodityHelper::GetTargetSymbol(KnownCommodity(warrant));
  if (target.IsEmpty()) return target;
  if (const CVeskCommodity* named = KnownCommodity(VeskDataLib::QueryCommodityIDByAny(target))) target = named->GetSymbol();
  return target;
}

void Write(CVeskSerializableMap& map, const SVolumePriceChartHandOver& state) {
  const CVeskCommodity* shown = KnownCommodity(state.commodity);
  if (!shown) return;
  const int market = static_cast<int>(shown->GetType());
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(state.commodity, static_cast<unsigned>(market));
  if (CommodityHelper::GetIsODDingCommodity(shown)) {
    CString sectorName, sectorSymbol;
    CommodityHelper::SetCommditySectorSymbol(shown, sectorName, sectorSymbol);
    if (!sectorSymbol.IsEmpty()) map.AddString("GroupSymbol", sectorSymbol);
  }
  if (market == eMarketSHS || market == eMarketSZS) {
    const char* name = VeskDataLib::GetSectorGroupName(market, CommodityHelper::GetSector(shown));
    map.AddString("GroupName", name ? name : "");
  }
  if (market == eMarketREG) map.AddInteger("SectorIndex", static_cast<int32_t>(CommodityHelper::GetSector(shown)));
  map.AddInteger("MarketType", market);
  map.AddInteger("CommodityID", static_cast<int32_t>(state.commodity));
  map.AddInteger("AutoDisplay", state.autoDisplay);
  if (CommodityHelper::IsWarrantStock(shown) || CommodityHelper::IsWarrantStock(KnownCommodity(state.secondCommodity))) {
    map.AddString("TargetSymbol", state.targetSymbol);
    map.AddString("TargetWarrantSymbol", ResolveTargetSymbol(state.commodity));
    map.AddInteger("TypeIndex", state.warrantTypeIndex);
  }
  map.AddString("StockUnderlyingSymbol", shown->GetSymbol());
  WriteLastFutureSymbol(map);
  if (const CVeskCommodity* underlying = KnownCommodity(state.underlying)) {
    map.AddString("StockUnderlyingSymbol", underlying->GetSymbol());
    const CString contract = CommodityHelper::GetContractDate(shown);
    if (!contract.IsEmpty()) map.AddString("StockUnderlyingContractSerise", contract);
    WriteLastFutureSymbol(map);
  }
  if (!state.futureSymbol.IsEmpty())
    if (const CVeskCommodity* month = KnownCommodity(VeskDataLib::QueryCommodityIDByAny(state.futureSymbol)))
      map.AddString("FutureSymbol", month->GetSymbol());
}

}  // namespace VolumePriceChartState
