// The groups that screens page through: one market group per market type, the sector groups of
// each market (a group's position is the sector index of commodity property 5), related groups
// by kind (1 to 8) and key, the futures-to-underlying symbol index, and the order of all markets
// together. One repository, owned by the data holder; filled by the market-profile loaders and
// read from the UI thread afterwards (no lock, as the loaders and the readers do not overlap).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CVeskCommodityGroup.h"
#include "EMarketType.h"
#include "platform/CString.h"

class CVeskCommodityRepository;

class CVeskCommodityGroupRepository {
 public:
  static constexpr uint32_t kRelatedKindCount = 8;

  // The repository looks commodities up (sector index, futures stepping) in `commodities`.
  explicit CVeskCommodityGroupRepository(const CVeskCommodityRepository* commodities = nullptr)
      : m_pCommodities(commodities) {}
  ~CVeskCommodityGroupRepository();
  CVeskCommodityGroupRepository(const CVeskCommodityGroupRepository&) = delete;
  CVeskCommodityGroupRepository& operator=(const CVeskCommodityGroupRepository&) = delete;

  void SetCommodityRepository(const CVeskCommodityRepository* commodities) { m_pCommodities = commodities; }
  void SetInitialized(BOOL on) { m_bInitialized = on; }
  void SetStarted(BOOL on) { m_bStarted = on; }
  BOOL IsInitialized() const { return m_bInitialized; }
  BOOL IsStarted() const { return m_bStarted; }
  // Deletes every group and empties the indexes (the all-markets order is rebuilt on next use).
  void Clear();

  // ---- filling ----
  CVeskCommodityGroup* AddMarketGroup(EMarketType type, const char* symbol, const char* name);
  CVeskCommodityGroup* AddSectorGroup(const char* symbol, EMarketType type, uint32_t* position, const char* name);
  CVeskCommodityGroup* AddRelatedGroup(uint32_t kind, uint32_t key, uint32_t* position, const char* name,
                                       const char* symbol);
  // Deletes the related groups of every kind (the loaders rebuild them); the rest stays.
  void ClearRelatedGroups();
  void ClearFutureRelatedUnderlyingSymbols();
  void AddFutureRelatedUnderlyingSymbol(const char* futureSymbol, const char* underlyingSymbol);

  // ---- queries ----
  CVeskCommodityGroup* GetMarketGroup(int32_t type) const;
  CVeskCommodityGroup* FindMarketGroupBySymbol(const char* symbol) const;
  uint32_t GetSectorGroupCount(int32_t type) const;
  CVeskCommodityGroup* GetSectorGroup(int32_t type, uint32_t sectorIndex) const;
  CVeskCommodityGroup* FindSectorGroupBySymbol(const char* symbol) const;
  uint32_t GetRelatedGroupCount(uint32_t kind, uint32_t key) const;
  CVeskCommodityGroup* GetRelatedGroup(uint32_t kind, uint32_t key, uint32_t position) const;
  CVeskCommodityGroup* FindRelatedGroupBySymbol(uint32_t kind, uint32_t key, const char* symbol) const;
  // FALSE when the symbol has no entry.
  BOOL GetFutureRelatedUnderlyingSymbol(const char* futureSymbol, CString& underlying) const;

  static uint32_t CopyCommodityIDRange(const CVeskCommodityGroup* group, uint32_t start, uint32_t* out,
                                       uint32_t count);
  static uint32_t* AllocCommodityIDArray(uint32_t count);
  static void SafeHeapFree(uint32_t** array);

  // sectorIndex -2: the market group; -1: the commodity's own sector (else its market group);
  // other: that sector of the market. Market type 25: all markets in order.
  uint32_t GetPrevCommodityID(uint32_t commodityId, int32_t sectorIndex, int32_t type);
  uint32_t GetNextCommodityID(uint32_t commodityId, int32_t sectorIndex, int32_t type);
  uint32_t GetPrevRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t position) const;
  uint32_t GetNextRelatedCommodityID(uint32_t commodityId, uint32_t kind, uint32_t key, uint32_t position) const;

 private:
  struct STextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  template <class V>
  using CTextMap = std::unordered_map<std::string, V, STextHash, std::equal_to<>>;
  struct SKeyEntry {
    uint32_t key;
    std::vector<std::unique_ptr<CVeskCommodityGroup>> groups;
  };

  const SKeyEntry* FindKey(uint32_t kind, uint32_t key) const;
  const CVeskCommodityGroup* SelectGroup(uint32_t commodityId, int32_t sectorIndex, int32_t type) const;
  uint32_t Step(uint32_t commodityId, int32_t sectorIndex, int32_t type, bool forward);
  void BuildAllMarketsOrder();
  bool IsQualifyingContract(uint32_t commodityId) const;

  const CVeskCommodityRepository* m_pCommodities;
  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  std::unique_ptr<CVeskCommodityGroup> m_pMarketGroups[eMarketTypeCount];
  std::vector<std::unique_ptr<CVeskCommodityGroup>> m_vSectorGroups[eMarketTypeCount];
  std::vector<SKeyEntry> m_vRelated[kRelatedKindCount + 1];
  CTextMap<CVeskCommodityGroup*> m_mapMarketSymbol;
  CTextMap<CVeskCommodityGroup*> m_mapSectorSymbol;
  CTextMap<CVeskCommodityGroup*> m_mapRelatedSymbol[kRelatedKindCount + 1];
  CTextMap<CString> m_mapFutureUnderlying;
  std::vector<uint32_t> m_vAllMarkets;
  std::unordered_map<uint32_t, uint32_t> m_mapAllMarketsPosition;
};
