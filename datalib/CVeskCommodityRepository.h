// Owns every commodity of the data library and finds it by identifier and by symbol,
// identifier text, easy code and name. One repository, owned by the data holder; filled by the
// market-profile loaders, read per update by the quote-server worker and per cell by the
// displays. A reader/writer lock guards the indexes because a profile reload can overlap worker
// lookups. Look-ups allocate nothing: identifiers of the loaders' form (market type in the low
// 16 bits) are one array read, texts one hash look-up on a string view.
#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CVeskCommodity.h"

class CVeskCommodityRepository {
 public:
  CVeskCommodityRepository() = default;
  ~CVeskCommodityRepository();
  CVeskCommodityRepository(const CVeskCommodityRepository&) = delete;
  CVeskCommodityRepository& operator=(const CVeskCommodityRepository&) = delete;

  // Life cycle flags driven by the data holder.
  void SetInitialized(BOOL on) { m_bInitialized = on; }
  void SetStarted(BOOL on) { m_bStarted = on; }
  BOOL IsInitialized() const { return m_bInitialized; }
  BOOL IsStarted() const { return m_bStarted; }
  // Deletes every commodity.
  void Clear();

  BOOL AddCommodity(EMarketType type, uint32_t commodityId, const char* symbol, const char* name, const char* id,
                    const char* easyId, LONG dot, CVeskCommodity** out);
  BOOL RemoveCommodity(uint32_t commodityId);

  // Null for an unknown identifier (0xFFFFFFFF never exists).
  CVeskCommodity* FindCommodity(uint32_t commodityId) const;
  BOOL IsValidCommodityID(uint32_t commodityId) const { return FindCommodity(commodityId) ? TRUE : FALSE; }
  // 0xFFFFFFFF for a null text or no match. The symbol look-up also takes a Hong Kong symbol
  // written with five digits ("00005.HK" for "5.HK").
  uint32_t QueryCommodityIDBySymbol(const char* symbol) const;
  uint32_t QueryCommodityIDByID(const char* id) const;
  uint32_t QueryCommodityIDByEasyID(const char* easyId) const;
  uint32_t QueryCommodityIDByName(const char* name) const;
  uint32_t GetCount() const;

 private:
  struct STextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using CTextIndex = std::unordered_map<std::string, uint32_t, STextHash, std::equal_to<>>;

  static uint32_t Lookup(const CTextIndex& index, std::string_view key);
  CVeskCommodity* FindLocked(uint32_t commodityId) const;
  bool InsertId(uint32_t commodityId, CVeskCommodity* commodity);
  void EraseId(uint32_t commodityId);
  static void EraseText(CTextIndex& index, const char* key, uint32_t commodityId);

  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  // Identifier index: [market type][system number] for the loaders' identifiers, a map for any
  // other form.
  std::vector<CVeskCommodity*> m_vByMarket[eMarketTypeCount];
  std::unordered_map<uint32_t, CVeskCommodity*> m_mapOtherIds;
  uint32_t m_nCount = 0;
  CTextIndex m_mapSymbol;
  CTextIndex m_mapID;
  CTextIndex m_mapEasyID;
  CTextIndex m_mapName;
  mutable std::shared_mutex m_lock;
};
