#include "CommodityLinkGroupData.h"

#include <cstdlib>
#include <string>

#include "VeskDataInterface.h"

namespace CommodityLinkGroups {

std::vector<std::pair<int, int>> ParseRelatedGroupValue(const CString& value) {
  std::vector<std::pair<int, int>> items;
  const std::string text(value.GetString(), static_cast<size_t>(value.GetLength()));
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    at = end;
    while (at < text.size() && text[at] == ',') ++at;
    const size_t bar = item.find('_');
    if (bar == std::string::npos) continue;
    items.emplace_back(std::atoi(item.substr(0, bar).c_str()), std::atoi(item.substr(bar + 1).c_str()));
  }
  return items;
}

std::deque<OrderType::SCommodityLinkGroupData> NameRelatedGroups(const CString& value) {
  std::deque<OrderType::SCommodityLinkGroupData> groups;
  for (const auto& [kind, index] : ParseRelatedGroupValue(value)) {
    OrderType::SCommodityLinkGroupData group;
    group.nKind = kind;
    group.nIndex = index;
    const char* name = VeskDataLib::GetRelatedGroupName(kind, kAreaTW, index);
    const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kind, kAreaTW, index);
    group.strName = name ? name : "";
    group.strSymbol = symbol ? symbol : "";
    if (group.strSymbol == "E008") continue;
    if (kind == 1) group.strName += "集團";
    groups.push_back(group);
  }
  return groups;
}

}  // namespace CommodityLinkGroups
