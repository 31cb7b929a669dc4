#include "CVeskCommodityRepository.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The loaders' identifiers carry the market type in the low 16 bits and the system number above.
inline bool HasMarketForm(uint32_t commodityId) { return IsValidMarketType(static_cast<int32_t>(commodityId & 0xFFFFu)); }

}  // namespace

CVeskCommodityRepository::~CVeskCommodityRepository() { Clear(); }

void CVeskCommodityRepository::Clear() {
  std::unique_lock lock(m_lock);
  m_mapSymbol.clear();
  m_mapID.clear();
  m_mapEasyID.clear();
  m_mapName.clear();
  for (auto& slots : m_vByMarket) {
    for (CVeskCommodity* commodity : slots) delete commodity;
    slots.clear();
    slots.shrink_to_fit();
  }
  for (auto& entry : m_mapOtherIds) delete entry.second;
  m_mapOtherIds.clear();
  m_nCount = 0;
}

CVeskCommodity* CVeskCommodityRepository::FindLocked(uint32_t commodityId) const {
  if (HasMarketForm(commodityId)) {
    const auto& slots = m_vByMarket[commodityId & 0xFFFFu];
    uint32_t system = commodityId >> 16;
    return system < slots.size() ? slots[system] : nullptr;
  }
  if (commodityId == kNoCommodityID) return nullptr;
  auto it = m_mapOtherIds.find(commodityId);
  return it == m_mapOtherIds.end() ? nullptr : it->second;
}

bool CVeskCommodityRepository::InsertId(uint32_t commodityId, CVeskCommodity* commodity) {
  if (HasMarketForm(commodityId)) {
    auto& slots = m_vByMarket[commodityId & 0xFFFFu];
    uint32_t system = commodityId >> 16;
    if (system >= slots.size()) slots.resize(system + 1, nullptr);
    slots[system] = commodity;
  } else {
    m_mapOtherIds.emplace(commodityId, commodity);
  }
  ++m_nCount;
  return true;
}

void CVeskCommodityRepository::EraseId(uint32_t commodityId) {
  if (HasMarketForm(commodityId)) {
    auto& slots = m_vByMarket[commodityId & 0xFFFFu];
    uint32_t system = commodityId >> 16;
    if (system < slots.size() && slots[system]) {
      slots[system] = nullptr;
      --m_nCount;
    }
  } else if (m_mapOtherIds.erase(commodityId)) {
    --m_nCount;
  }
}

void CVeskCommodityRepository::EraseText(CTextIndex& index, const char* key, uint32_t commodityId) {
  auto it = index.find(std::string_view(key));
  if (it != index.end() && it->second == commodityId) index.erase(it);
}

BOOL CVeskCommodityRepository::AddCommodity(EMarketType type, uint32_t commodityId, const char* symbol,
                                            const char* name, const char* id, const char* easyId, LONG dot,
                                            CVeskCommodity** out) {
  if (!IsValidMarketType(type) || !symbol || !name || !id || commodityId == kNoCommodityID) return FALSE;
  std::unique_lock lock(m_lock);
  if (FindLocked(commodityId) || m_mapSymbol.find(std::string_view(symbol)) != m_mapSymbol.end()) return FALSE;
  CVeskCommodity* commodity = CVeskCommodity::CreateCommodity(type, dot, symbol, name, id, easyId);
  if (!commodity) return FALSE;
  try {
    InsertId(commodityId, commodity);
  } catch (const std::bad_alloc&) {
    delete commodity;
    return FALSE;
  }
  commodity->m_nCommodityID = commodityId;

  bool symbolIn = false, idIn = false, easyIn = false, nameIn = false;
  bool ok = true;
  try {
    symbolIn = m_mapSymbol.emplace(symbol, commodityId).second;
    ok = symbolIn;
    if (ok) {
      idIn = m_mapID.emplace(id, commodityId).second;
      ok = idIn || type == eMarketGFT;
    }
    if (ok && easyId && *easyId) {
      easyIn = m_mapEasyID.emplace(easyId, commodityId).second;
      ok = easyIn;
    }
    if (ok) nameIn = m_mapName.emplace(name, commodityId).second;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    if (symbolIn) m_mapSymbol.erase(std::string(symbol));
    if (idIn) m_mapID.erase(std::string(id));
    if (easyIn) m_mapEasyID.erase(std::string(easyId));
    if (nameIn) m_mapName.erase(std::string(name));
    EraseId(commodityId);
    delete commodity;
    return FALSE;
  }
  if (out) *out = commodity;
  return TRUE;
}

BOOL CVeskCommodityRepository::RemoveCommodity(uint32_t commodityId) {
  std::unique_lock lock(m_lock);
  CVeskCommodity* commodity = FindLocked(commodityId);
  if (!commodity) return FALSE;
  EraseText(m_mapName, commodity->GetName(), commodityId);
  EraseText(m_mapEasyID, commodity->GetEasyID(), commodityId);
  EraseText(m_mapID, commodity->GetID(), commodityId);
  EraseText(m_mapSymbol, commodity->GetSymbol(), commodityId);
  EraseId(commodityId);
  delete commodity;
  return TRUE;
}

CVeskCommodity* CVeskCommodityRepository::FindCommodity(uint32_t commodityId) const {
  std::shared_lock lock(m_lock);
  return FindLocked(commodityId);
}

uint32_t CVeskCommodityRepository::Lookup(const CTextIndex& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? kNoCommodityID : it->second;
}

uint32_t CVeskCommodityRepository::QueryCommodityIDBySymbol(const char* symbol) const {
  if (!symbol) return kNoCommodityID;
  std::string_view text(symbol);
  std::shared_lock lock(m_lock);
  uint32_t found = Lookup(m_mapSymbol, text);
  if (found != kNoCommodityID || text.size() < 4 || text.substr(text.size() - 3) != ".HK") return found;
  // A Hong Kong symbol written with five digits; the index holds it without leading zeros.
  if (text.size() != 8) return Lookup(m_mapSymbol, std::string_view());
  char digits[6];
  std::memcpy(digits, symbol, 5);
  digits[5] = 0;
  char key[32];
  char* end = std::to_chars(key, key + 24, std::strtol(digits, nullptr, 10)).ptr;
  std::memcpy(end, ".HK", 3);
  return Lookup(m_mapSymbol, std::string_view(key, static_cast<size_t>(end + 3 - key)));
}

uint32_t CVeskCommodityRepository::QueryCommodityIDByID(const char* id) const {
  if (!id) return kNoCommodityID;
  std::shared_lock lock(m_lock);
  return Lookup(m_mapID, id);
}

uint32_t CVeskCommodityRepository::QueryCommodityIDByEasyID(const char* easyId) const {
  if (!easyId) return kNoCommodityID;
  std::shared_lock lock(m_lock);
  return Lookup(m_mapEasyID, easyId);
}

uint32_t CVeskCommodityRepository::QueryCommodityIDByName(const char* name) const {
  if (!name) return kNoCommodityID;
  std::shared_lock lock(m_lock);
  return Lookup(m_mapName, name);
}

uint32_t CVeskCommodityRepository::GetCount() const {
  std::shared_lock lock(m_lock);
  return m_nCount;
}
