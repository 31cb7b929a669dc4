// A related group of a commodity as the link-group displays show it, and the one reader of the
// stored "RelatedGroup" value of the commodity link-group store: items "kind_index," in order.
// Plain values and a stateless parser; any thread.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/CString.h"

namespace OrderType {

struct SCommodityLinkGroupData {
  int nKind = 0;
  int nIndex = 0;
  CString strSymbol;
  CString strName;
  void Empty() { *this = SCommodityLinkGroupData(); }
};

}  // namespace OrderType

namespace CommodityLinkGroups {

// The related groups' area "TW" as the data library keys it.
constexpr uint32_t kAreaTW = 0x5754;

// The (kind, index) of every item of a stored value, in order: an item is the text up to the
// next ","; one without "_" is skipped; kind and index are the decimal numbers before and after
// the first "_" (0 when not a number).
std::vector<std::pair<int, int>> ParseRelatedGroupValue(const CString& value);

// The groups of a stored value named by the data library, in order: a group whose symbol is
// "E008" is left out and a business group (kind 1) has "集團" after its name. UI thread.
std::deque<OrderType::SCommodityLinkGroupData> NameRelatedGroups(const CString& value);

}  // namespace CommodityLinkGroups
