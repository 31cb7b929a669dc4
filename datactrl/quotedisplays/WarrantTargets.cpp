#include "WarrantTargets.h"

#include <algorithm>

#include "CommodityHelper.h"
#include "VeskDataInterface.h"

namespace WarrantTargets {

std::vector<unsigned> BuildTargetTable() {
  std::vector<unsigned> table;
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kStockTargetKind, kAreaTW);
  for (uint32_t position = 0; position < count; ++position) {
    const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kStockTargetKind, kAreaTW, position);
    if (!symbol || !*symbol) continue;
    const uint32_t id = VeskDataLib::QueryCommodityIDByAny(symbol);
    if (id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) table.push_back(id);
  }
  return table;
}

bool IsTarget(const std::vector<unsigned>& table, unsigned id) {
  return std::find(table.begin(), table.end(), id) != table.end();
}

std::vector<unsigned> WarrantsOf(const char* symbol, bool isTarget) {
  std::vector<unsigned> out;
  if (!symbol) return out;
  const uint32_t kind = isTarget ? kStockTargetKind : kOtherTargetKind;
  const uint32_t count = VeskDataLib::GetRelatedGroupCommodityIDCountByGroupSymbol(kind, kAreaTW, symbol);
  std::vector<LONG> dates;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = VeskDataLib::GetRelatedGroupCommodityIDByGroupSymbol(kind, kAreaTW, symbol, i);
    if (isTarget) {
      out.push_back(id);
      continue;
    }
    const CVeskCommodity* warrant = VeskDataLib::QueryCommodity(id);
    if (!warrant) continue;
    // After every entry whose date is not earlier than its own.
    const LONG date = CommodityHelper::GetWarrantDateLine(warrant);
    size_t at = 0;
    while (at < dates.size() && dates[at] >= date) ++at;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), id);
    dates.insert(dates.begin() + static_cast<std::ptrdiff_t>(at), date);
  }
  return out;
}

}  // namespace WarrantTargets
