// What the tick-list displays share: the two data groups they watch and how they clear the
// selected row. UI thread.
#pragma once

#include <functional>

#include "SnapshotData.h"
#include "platform/WinTypes.h"

class CVeskTickListBase;

namespace TickListDisplay {
// Watches the commodity's passive and ask-bid price-volume groups, in that order.
void Watch(HWND window, UINT commodityId);
// Drops both, in the reverse order.
void Unwatch(HWND window, UINT commodityId);
// The commodity's passive price-volume record, locked while `read` runs; null when there is none.
void ReadPassive(UINT commodityId,
                 const std::function<void(const VeskDataGroup::CCommonPassivatePriceVolumeData*)>& read);
// Clears the selected row and scrolls to the newest end: the bottom for orders type 0.
void Deselect(CVeskTickListBase& list, int ordersType);
// Clears the row only while it is still selected, and scrolls only when `scroll`.
void DeselectSelected(CVeskTickListBase& list, int ordersType, bool scroll);
}  // namespace TickListDisplay
