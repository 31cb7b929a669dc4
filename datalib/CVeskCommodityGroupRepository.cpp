#include "CVeskCommodityGroupRepository.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CVeskCommodityRepository.h"

CVeskCommodityGroupRepository::~CVeskCommodityGroupRepository() { Clear(); }

void CVeskCommodityGroupRepository::Clear() {
  m_mapMarketSymbol.clear();
  m_mapSectorSymbol.clear();
  for (auto& index : m_mapRelatedSymbol) index.clear();
  m_mapFutureUnderlying.clear();
  for (auto& group : m_pMarketGroups) group.reset();
  for (auto& list : m_vSectorGroups) list.clear();
  for (auto& list : m_vRelated) list.clear();
  // The order holds the commodities of the profiles just dropped; the next load builds it anew.
  m_vAllMarkets.clear();
  m_mapAllMarketsPosition.clear();
}

// ---- filling ----------------------------------------------------------------------------------

CVeskCommodityGroup* CVeskCommodityGroupRepository::AddMarketGroup(EMarketType type, const char* symbol,
                                                                   const char* name) {
  if (!IsValidMarketType(type) || !symbol || !name) return nullptr;
  if (m_pMarketGroups[type]) return m_pMarketGroups[type].get();
  m_pMarketGroups[type] = std::make_unique<CVeskCommodityGroup>(name, symbol);
  m_mapMarketSymbol.emplace(symbol, m_pMarketGroups[type].get());
  return m_pMarketGroups[type].get();
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::AddSectorGroup(const char* symbol, EMarketType type,
                                                                   uint32_t* position, const char* name) {
  if (!IsValidMarketType(type) || !symbol || !name) return nullptr;
  auto& list = m_vSectorGroups[type];
  list.push_back(std::make_unique<CVeskCommodityGroup>(name, symbol));
  m_mapSectorSymbol.emplace(symbol, list.back().get());
  if (position) *position = static_cast<uint32_t>(list.size() - 1);
  return list.back().get();
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::AddRelatedGroup(uint32_t kind, uint32_t key, uint32_t* position,
                                                                    const char* name, const char* symbol) {
  if (kind < 1 || kind > kRelatedKindCount || key == 0 || !name || !symbol) return nullptr;
  auto& entries = m_vRelated[kind];
  auto it = std::lower_bound(entries.begin(), entries.end(), key,
                             [](const SKeyEntry& entry, uint32_t k) { return entry.key < k; });
  if (it == entries.end() || it->key != key) it = entries.insert(it, SKeyEntry{key, {}});
  it->groups.push_back(std::make_unique<CVeskCommodityGroup>(name, symbol));
  m_mapRelatedSymbol[kind].emplace(symbol, it->groups.back().get());
  if (position) *position = static_cast<uint32_t>(it->groups.size() - 1);
  return it->groups.back().get();
}

void CVeskCommodityGroupRepository::ClearRelatedGroups() {
  for (auto& index : m_mapRelatedSymbol) index.clear();
  for (auto& list : m_vRelated) list.clear();
}

void CVeskCommodityGroupRepository::ClearFutureRelatedUnderlyingSymbols() { m_mapFutureUnderlying.clear(); }

void CVeskCommodityGroupRepository::AddFutureRelatedUnderlyingSymbol(const char* futureSymbol,
                                                                     const char* underlyingSymbol) {
  if (!futureSymbol || !underlyingSymbol) return;
  m_mapFutureUnderlying.emplace(futureSymbol, CString(underlyingSymbol));
}

// ---- queries ----------------------------------------------------------------------------------

CVeskCommodityGroup* CVeskCommodityGroupRepository::GetMarketGroup(int32_t type) const {
  return IsValidMarketType(type) ? m_pMarketGroups[type].get() : nullptr;
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::FindMarketGroupBySymbol(const char* symbol) const {
  if (!symbol) return nullptr;
  auto it = m_mapMarketSymbol.find(std::string_view(symbol));
  return it == m_mapMarketSymbol.end() ? nullptr : it->second;
}

uint32_t CVeskCommodityGroupRepository::GetSectorGroupCount(int32_t type) const {
  return IsValidMarketType(type) ? static_cast<uint32_t>(m_vSectorGroups[type].size()) : 0;
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::GetSectorGroup(int32_t type, uint32_t sectorIndex) const {
  if (!IsValidMarketType(type) || sectorIndex >= m_vSectorGroups[type].size()) return nullptr;
  return m_vSectorGroups[type][sectorIndex].get();
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::FindSectorGroupBySymbol(const char* symbol) const {
  if (!symbol) return nullptr;
  auto it = m_mapSectorSymbol.find(std::string_view(symbol));
  return it == m_mapSectorSymbol.end() ? nullptr : it->second;
}

const CVeskCommodityGroupRepository::SKeyEntry* CVeskCommodityGroupRepository::FindKey(uint32_t kind,
                                                                                        uint32_t key) const {
  if (kind < 1 || kind > kRelatedKindCount || key == 0) return nullptr;
  const auto& entries = m_vRelated[kind];
  auto it = std::lower_bound(entries.begin(), entries.end(), key,
                             [](const SKeyEntry& entry, uint32_t k) { return entry.key < k; });
  return it != entries.end() && it->key == key ? &*it : nullptr;
}

uint32_t CVeskCommodityGroupRepository::GetRelatedGroupCount(uint32_t kind, uint32_t key) const {
  const SKeyEntry* entry = FindKey(kind, key);
  return entry ? static_cast<uint32_t>(entry->groups.size()) : 0;
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::GetRelatedGroup(uint32_t kind, uint32_t key,
                                                                    uint32_t position) const {
  const SKeyEntry* entry = FindKey(kind, key);
  return entry && position < entry->groups.size() ? entry->groups[position].get() : nullptr;
}

CVeskCommodityGroup* CVeskCommodityGroupRepository::FindRelatedGroupBySymbol(uint32_t kind, uint32_t key,
                                                                             const char* symbol) const {
  if (kind < 1 || kind > kRelatedKindCount || key == 0 || !symbol) return nullptr;
  const auto& index = m_mapRelatedSymbol[kind];
  auto it = index.find(std::string_view(symbol));
  return it == index.end() ? nullptr : it->second;
}

BOOL CVeskCommodityGroupRepository::GetFutureRelatedUnderlyingSymbol(const char* futureSymbol,
                                                                     CString& underlying) const {
  if (!futureSymbol) return FALSE;
  auto it = m_mapFutureUnderlying.find(std::string_view(futureSymbol));
  if (it == m_mapFutureUnderlying.end()) return FALSE;
  underlying = it->second;
  return TRUE;
}

uint32_t CVeskCommodityGroupRepository::CopyCommodityIDRange(const CVeskCommodityGroup* group, uint32_t start,
                                                             uint32_t* out, uint32_t count) {
  if (!group || !out || start >= group->GetCount()) return 0;
  uint32_t copied = std::min(count, group->GetCount() - start);
  std::memcpy(out, group->GetData() + start, copied * sizeof(uint32_t));
  return copied;
}

uint32_t* CVeskCommodityGroupRepository::AllocCommodityIDArray(uint32_t count) {
  return static_cast<uint32_t*>(std::calloc(count ? count : 1, sizeof(uint32_t)));
}

void CVeskCommodityGroupRepository::SafeHeapFree(uint32_t** array) {
  if (!array || !*array) return;
  std::free(*array);
  *array = nullptr;
}

// ---- stepping ---------------------------------------------------------------------------------

void CVeskCommodityGroupRepository::BuildAllMarketsOrder() {
  m_vAllMarkets.clear();
  m_mapAllMarketsPosition.clear();
  for (int32_t type = 1; type <= 24; ++type) {
    const CVeskCommodityGroup* group = m_pMarketGroups[type].get();
    if (!group) continue;
    for (uint32_t i = 0; i < group->GetCount(); ++i) {
      uint32_t id = group->GetAt(i);
      m_mapAllMarketsPosition.emplace(id, static_cast<uint32_t>(m_vAllMarkets.size()));
      m_vAllMarkets.push_back(id);
    }
  }
}

const CVeskCommodityGroup* CVeskCommodityGroupRepository::SelectGroup(uint32_t commodityId, int32_t sectorIndex,
                                                                     int32_t type) const {
  if (sectorIndex == -2) return GetMarketGroup(type);
  if (sectorIndex == -1) {
    const CVeskCommodity* commodity = m_pCommodities ? m_pCommodities->FindCommodity(commodityId) : nullptr;
    LONG sector = 0;
    if (!commodity || !commodity->GetProperty(eCPSector, &sector)) return GetMarketGroup(type);
    return GetSectorGroup(type, static_cast<uint32_t>(sector));
  }
  return GetSectorGroup(type, static_cast<uint32_t>(sectorIndex));
}

bool CVeskCommodityGroupRepository::IsQualifyingContract(uint32_t commodityId) const {
  const CVeskCommodity* commodity = m_pCommodities ? m_pCommodities->FindCommodity(commodityId) : nullptr;
  if (!commodity) return false;
  LONG series = 0;
  if (commodity->GetProperty(eCPContractSerise, &series) && series > 0) return true;
  CString product;
  return commodity->GetProperty(eCPCommId, &product) && product.GetLength() == 3;
}

uint32_t CVeskCommodityGroupRepository::Step(uint32_t commodityId, int32_t sectorIndex, int32_t type, bool forward) {
  if (type == eMarketTypeCount) {
    if (m_vAllMarkets.empty()) BuildAllMarketsOrder();
    auto it = m_mapAllMarketsPosition.find(commodityId);
    if (it == m_mapAllMarketsPosition.end()) return kNoCommodityID;
    size_t count = m_vAllMarkets.size();
    size_t position = it->second;
    return forward ? m_vAllMarkets[(position + 1) % count] : m_vAllMarkets[(position + count - 1) % count];
  }
  const CVeskCommodityGroup* group = SelectGroup(commodityId, sectorIndex, type);
  if (!group) return kNoCommodityID;
  uint32_t current = commodityId;
  // Repeated identifiers can make a cycle that misses the start: the count bounds the walk too.
  for (uint32_t steps = 0; steps <= group->GetCount(); ++steps) {
    uint32_t next = forward ? group->GetNext(current) : group->GetPrev(current);
    if (next == kNoCommodityID) return next;
    if (type != eMarketFUT && type != eMarketFUT2) return next;
    // Futures skip the contracts that are neither a series nor a three-letter product; a group
    // without any such contract ends where it began.
    if (IsQualifyingContract(next)) return next;
    if (!m_pCommodities || !m_pCommodities->FindCommodity(next)) return kNoCommodityID;
    if (next == commodityId) return kNoCommodityID;
    current = next;
  }
  return kNoCommodityID;
}

uint32_t CVeskCommodityGroupRepository::GetPrevCommodityID(uint32_t commodityId, int32_t sectorIndex, int32_t type) {
  return Step(commodityId, sectorIndex, type, false);
}

uint32_t CVeskCommodityGroupRepository::GetNextCommodityID(uint32_t commodityId, int32_t sectorIndex, int32_t type) {
  return Step(commodityId, sectorIndex, type, true);
}

uint32_t CVeskCommodityGroupRepository::GetPrevRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key,
                                                                  uint32_t position) const {
  if (position == 0xFFFFFFFFu) return kNoCommodityID;
  const CVeskCommodityGroup* group = GetRelatedGroup(kind, key, position);
  return group ? group->GetPrev(commodityId) : kNoCommodityID;
}

uint32_t CVeskCommodityGroupRepository::GetNextRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key,
                                                                  uint32_t position) const {
  if (position == 0xFFFFFFFFu) return kNoCommodityID;
  const CVeskCommodityGroup* group = GetRelatedGroup(kind, key, position);
  return group ? group->GetNext(commodityId) : kNoCommodityID;
}
