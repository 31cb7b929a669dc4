#include "TickListDisplay.h"

#include "VeskDataInterface.h"
#include "VeskTickListBase.h"
#include "platform/CommCtrl.h"
#include "platform/Messages.h"

namespace TickListDisplay {

void Watch(HWND window, UINT commodityId) {
  VeskDataLib::RegisterTrigger(window, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(window, commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData);
}

void Unwatch(HWND window, UINT commodityId) {
  VeskDataLib::UnregisterTrigger(window, commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataLib::UnregisterTrigger(window, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
}

void ReadPassive(UINT commodityId,
                 const std::function<void(const VeskDataGroup::CCommonPassivatePriceVolumeData*)>& read) {
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataGroup::CBaseDataLock guard(data);
  read(dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(data));
}

void Deselect(CVeskTickListBase& list, int ordersType) {
  if (!list.GetSafeHwnd()) return;
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    list.SetItemState(row, 0, LVIS_SELECTED);
    list.RedrawItems(row, row);
  }
  list.PostMessage(WM_VSCROLL, ordersType == 0 ? SB_BOTTOM : SB_TOP, 0);
}

void DeselectSelected(CVeskTickListBase& list, int ordersType, bool scroll) {
  if (!list.GetSafeHwnd()) return;
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || !(list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) return;
  list.SetItemState(row, 0, LVIS_SELECTED);
  list.RedrawItems(row, row);
  if (scroll) list.PostMessage(WM_VSCROLL, ordersType == 0 ? SB_BOTTOM : SB_TOP, 0);
}

}  // namespace TickListDisplay
