#include "KorvixComponentStockPanels.h"

#include <deque>

#include "VeskDataInterface.h"

namespace KorvixComponentStock {

int StepGroup(int index, int count, int code) {
  if (code != 16 && code != 22 && code != 20) return kNotAGroupKey;
  // Without groups the previous-group rule would load group -1: the keys do nothing.
  if (count <= 0) return -1;
  if (code != 20) return index + 1 >= count ? 0 : index + 1;
  if (index == 0) return count - 1;
  if (index >= 1 && index <= count - 1) return index - 1;
  return index;
}

int SetUpGroups(CKorvixMarketGroupQuotationPanel& kind, uint32_t marketKey, const char* caption, int index) {
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kRelatedGroupType, marketKey);
  std::deque<CString> names;
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = VeskDataLib::GetRelatedGroupName(kRelatedGroupType, marketKey, i);
    // A group without a name is still stepped through by the keys, but has no entry.
    if (name && *name) names.emplace_back(name);
  }
  kind.SetMarketIndexCommodity(5);
  kind.panelTitle = caption;
  kind.relatedGroupType = kRelatedGroupType;
  kind.marketCode = marketKey;
  kind.SetGroupNames(names);
  kind.UpdateGroupTitle(index);
  return static_cast<int>(count);
}

}  // namespace KorvixComponentStock

KORVIX_COMPONENT_STOCK_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
