#include "OTRQuoteRecordMap.h"

#include "CVeskCommodity.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/Wnd.h"

namespace OTRQuoteRecords {

uint32_t CommodityOfSymbol(const CString& symbol) {
  CString trimmed = symbol;
  trimmed.Trim();
  return VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString());
}

void Subscribe(CWnd* window, uint32_t commodityId) {
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  VeskDataLib::RegisterTrigger(hwnd, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(hwnd, commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

void Unsubscribe(CWnd* window, uint32_t commodityId) {
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  VeskDataLib::UnregisterTrigger(hwnd, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(hwnd, commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

CVeskCommodity* TakeReferencePrices(uint32_t commodityId, uint32_t mask, SOTRQuotePrices& prices) {
  constexpr int32_t kNone = static_cast<int32_t>(0x80000001u);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(VeskDataLib::GetCommodityGroupData_(
                                 commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData))
                           : nullptr;
  if (!record) return nullptr;
  int32_t reference = kNone, ceiling = kNone, floor = kNone;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    reference = record->RefPrice;
    ceiling = record->CeilingPrice;
    floor = record->FloorPrice;
  }
  if (!(mask & VeskDataGroup::OrderToMask(0)) || reference == kNone) return nullptr;
  prices.nRefPrice = reference;
  prices.nCeiling = ceiling;
  prices.nFloor = floor;
  return commodity;
}

}  // namespace OTRQuoteRecords
