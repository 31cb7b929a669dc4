#include "SpotCallPutSwitch.h"

#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "VeskDataInterface.h"

namespace SpotCallPutSwitch {

UINT Target(UINT commodity, bool wantCall) {
  const CVeskCommodity* shown = commodity == kNone ? nullptr : VeskDataLib::QueryCommodity(commodity);
  LONG month = 0, strike = 0;
  unsigned char side = 0;
  if (!shown || !CommodityHelper::GetTFOInfo(shown, month, strike, side)) return kNone;
  if ((side == 'C' && wantCall) || (side == 'P' && !wantCall)) return kNone;
  CString opposite;
  if (!CommodityHelper::MakeTFOCallPutExchangeSymbol(shown, opposite)) return kNone;
  const UINT target = VeskDataLib::QueryCommodityIDBySymbol(opposite);
  return VeskDataLib::QueryCommodity(target) ? target : kNone;
}

}  // namespace SpotCallPutSwitch
