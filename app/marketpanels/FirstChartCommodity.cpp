#include "FirstChartCommodity.h"

#include "CGlobalSetting.h"
#include "CVeskSerializableMap.h"
#include "EMarketType.h"
#include "VeskDataInterface.h"

namespace FirstChartCommodity {
namespace {

// The first commodity of sector group 0 of `market`, or `otherwise` when the group is empty.
UINT FirstOfSectorGroup(int market, UINT otherwise) {
  return VeskDataLib::GetSectorGroupCommodityIDCount(market, 0) != 0 ? VeskDataLib::GetSectorGroupCommodityID(market, 0, 0)
                                                                      : otherwise;
}

bool HasParameters(const CVeskSerializableMap* map) { return map && !map->IsEmpty(); }

}  // namespace

UINT ForVolumePriceChart(const CVeskSerializableMap* frameParameters, bool& autoDisplay) {
  UINT pending = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  autoDisplay = false;
  if (HasParameters(frameParameters)) {
    const UINT passed = static_cast<UINT>(frameParameters->QueryInteger("CommodityID", -1));
    if (passed != kNone) pending = passed;
    autoDisplay = frameParameters->QueryInteger("AutoDisplay", 0) != 0;
  }
  if (!VeskDataLib::QueryCommodity(pending)) pending = FirstOfSectorGroup(eMarketTSE, pending);
  return pending;
}

UINT ForTAPanel(const CVeskSerializableMap* frameParameters) {
  UINT first = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  if (HasParameters(frameParameters))
    first = static_cast<UINT>(frameParameters->QueryInteger("CommodityID", static_cast<int32_t>(first)));
  if (first == kNone) first = FirstOfSectorGroup(eMarketTSE, first);
  return first;
}

UINT ForIndexTAPanel() {
  const UINT first = VeskConfig::CGlobalSetting::Instance().GetLastTWIndexCommodityID();
  return first == kNone ? FirstOfSectorGroup(eMarketTSEI, first) : first;
}

int NextIndexMarket(int market) {
  switch (market) {
    case eMarketTSEI: return eMarketOTCI;
    case eMarketOTCI: return eMarketNTWI;
    case eMarketNTWI:
    case eMarketOTCNTWI: return eMarketTSEI;
    default: return 0;
  }
}

}  // namespace FirstChartCommodity
