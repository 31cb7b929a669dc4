// Turns the stored commodity profiles into live commodities and builds the groups around them:
// the commodities of every market (with their properties, per market family), the market
// groups, the sector groups of each market (industries, major indices, full-delivery stocks,
// spreads, option chains, ABULA categories), the related groups, and the links that need every
// commodity to exist first (related options and futures, stock-futures groups, the related-group
// settings). It holds what the loading collects on the way: the commodity-key maps, the
// underlying-symbol map, the options by product, the stock-futures records and the related-group
// index. Owned by the quote-server session, which fills the market profiles and the
// configuration before a loading run and empties the collections with ClearStartupMaps; runs on
// the thread of the start-up loading. The commodity-key maps alone have a lock: the frame
// decoders look keys up while a loading is still filling them.
#pragma once

#include <functional>

#include <cstdint>
#include <deque>
#include <map>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "EMarketType.h"
#include "PSCProfileRecords.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskCommodity;
class CVeskCommodityGroup;
class CVeskCommodityGroupRepository;
class CVeskCommodityRepository;

namespace PSC {

class CPSCCommodityCfg;
class CPSCCommodityProfileReader;

// A futures group row kept for the stock-futures groups (group number above 8999).
struct SFutureGroupEntry {
  CString GroupText;    // the row's name, the group's caption
  CString GroupNumber;  // the row's symbol
  CString FirstMember;
  std::deque<CString> Members;  // the whole member list, the first member included
};

struct SStockRelatedGroupRecord {
  int32_t Kind = 0;
  uint32_t Position = 0;
  CString Symbol;
  CString Name;
};

// The futures-option markets whose commodity data the quote server sends over the session.
constexpr uint16_t kMarketTFO = 46;
constexpr uint16_t kMarketTFO2 = 56;

class CPSCCommodityBuilder {
 public:
  CPSCCommodityBuilder(CVeskCommodityRepository& commodities, CVeskCommodityGroupRepository& groups);
  ~CPSCCommodityBuilder();
  CPSCCommodityBuilder(const CPSCCommodityBuilder&) = delete;
  CPSCCommodityBuilder& operator=(const CPSCCommodityBuilder&) = delete;

  // ---- what the session gives before a run ----
  // Not owned; null: every profile row gives no commodity and no configured group is made.
  void SetCommodityCfg(const CPSCCommodityCfg* cfg) { m_pCfg = cfg; }
  const CPSCCommodityCfg* GetCommodityCfg() const { return m_pCfg; }
  // The trading date (YYYYMMDD) and the open and close times of a market type.
  void SetMarketProfile(int32_t marketType, LONG date, LONG openTime, LONG closeTime);
  // Column 0 date, 1 open time, 2 close time; FALSE for an unknown type or column.
  BOOL QueryMarketProfile(int32_t marketType, int32_t column, LONG& value) const;
  // Empties every collection of a loading run (the key maps stay until FreeData).
  void ClearStartupMaps();
  // Empties the collections and the key maps.
  void FreeData();

  // ---- commodity keys, dates and labels ----
  void MapCommodityServerKey(uint32_t commodityId, uint32_t serverKey);
  // 0xFFFFFFFF when none.
  uint32_t QueryCommodityIDByServerKey(uint32_t serverKey) const;
  uint32_t QueryServerKeyByCommodityID(uint32_t commodityId) const;
  // Whole days from the market type's trading date to `date` (YYYYMMDD); 0 when the market has
  // no trading date or either date is not a calendar date.
  LONG DaysFromMarketDate(int32_t marketType, LONG date) const;
  CString FormatCommodityLabel(const char* name, const char* secondName, const std::deque<CString>& symbols) const;

  // ---- commodities ----
  // The commodity of one profile row: its identifier, or 0xFFFFFFFF when none was made.
  uint32_t InsertCommodityFromProfile(const SCommodityProfile* record);
  // Builds the commodities of one market from the reader and puts them, in row order, into the
  // market's group (emptied first). Returns how many were built.
  uint32_t LoadMarketCommodities(CPSCCommodityProfileReader& reader, uint16_t marketId);
  // What the loading needs of the session: whether the futures-option markets (46, 56) have
  // their commodity data from it, and where their flags are kept. Without `socketData` (a
  // loading from the file alone) every market is built from the file.
  struct SSessionMarketData {
    std::function<LONG(uint16_t marketId)> socketData;
    LONG* tfoFlag = nullptr;
    LONG* tfo2Flag = nullptr;
  };
  // Every market of Commodity.sdb in the fixed market order, denied markets and the
  // futures-option markets without session data left out, each announced in the progress (which
  // can cancel), then the underlying symbols that were still unknown. FALSE when the file cannot
  // be read, on a cancel, and when a market cannot be read, which deletes the file.
  BOOL LoadAllMarkets(const char* commodityDbPath, const SSessionMarketData& session);
  BOOL LoadAllMarkets(const char* commodityDbPath);
  // Fills the -1 entries of the underlying-symbol map whose commodity exists now.
  void ResolveUnderlyingSymbols();

  // ---- groups ----
  // The whole group building with its progress report; FALSE on cancel or failure.
  BOOL InitializeCommodityGroup(const char* groupDbPath);
  BOOL InitializeMajorIndexGroup();
  BOOL InitializeSectorGroup(const char* groupDbPath);
  BOOL InitializeRelatedGroup(const char* groupDbPath);
  BOOL InitializeOptionGroup();
  BOOL InitializeOption2Group();
  BOOL InitializeFullDeliveryGroup();
  BOOL InitializeABULASectorGroup();
  BOOL InitializeSpreadGroup();
  BOOL InitializeSpread2Group();

  // ---- links after the groups ----
  BOOL AddOptionOfProduct(const char* productCode, uint32_t optionId);
  BOOL AddUnderlyingSymbol(const char* symbol);
  BOOL BackfillCommodityLinks();
  BOOL MakeStockFuturesGroups();
  BOOL MakeNightStockFuturesGroups();
  BOOL ExportRelatedGroups();

  // ---- what a run collected ----
  const std::multimap<CString, uint32_t>& GetOptionsByProduct() const { return m_mapOptionsByProduct; }
  const std::map<CString, uint32_t>& GetUnderlyingIds() const { return m_mapUnderlyingIds; }
  const std::deque<SFutureGroupEntry>& GetStockFuturesGroupRecords() const { return m_lstStockFuturesGroups; }
  const std::map<CString, std::vector<SStockRelatedGroupRecord>>& GetStockRelatedGroupIndex() const {
    return m_mapStockRelatedGroupIndex;
  }
  const std::deque<uint32_t>& GetCBWarrantCommodityIDList() const { return m_lstCBWarrants; }

 private:
  struct SMarketDates {
    LONG date = 0;
    LONG openTime = -1;
    LONG closeTime = -1;
  };

  // `properties`: how many properties the caller will set, so the bag is sized once.
  CVeskCommodity* AddCommodity(EMarketType type, const SCommodityProfile& r, const char* symbol, const char* name,
                               const char* idText, const char* easyId, size_t properties);
  uint32_t Finish(CVeskCommodity* commodity, const SCommodityProfile& r);
  // The commodities of rows already prepared under `token` (released here), into the market's group.
  uint32_t BuildMarketCommodities(CPSCCommodityProfileReader& reader, DWORD token, uint16_t marketId);
  uint32_t InsertTWIndexCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertTWStockCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertTWFuturesCommodity(const SCommodityProfile& r);
  uint32_t InsertTWOptionCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertTWSpreadCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertTWFutures2Commodity(const SCommodityProfile& r);
  uint32_t InsertForeignIndexCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertHKStockCommodity(const SCommodityProfile& r, EMarketType type);
  uint32_t InsertCanonicalCommodity(const SCommodityProfile& r, EMarketType type, uint16_t cfgMarketId);
  uint32_t InsertGFTCommodity(const SCommodityProfile& r);
  void SetMarginProperties(CVeskCommodity* c, const SCommodityProfile& r, bool option);
  void SetDayCount(CVeskCommodity* c, const SCommodityProfile& r, EMarketType type, int dayRemainOffset);

  // Sector group helpers.
  CVeskCommodityGroup* AddSector(const char* symbol, EMarketType type, const char* caption, uint32_t& position);
  bool AddWithSectorIndex(CVeskCommodityGroup* group, uint32_t position, uint32_t commodityId);
  uint32_t FindMember(const CString& symbol, bool tryIdText) const;
  BOOL InitializeOptionGroupOf(EMarketType type, const char* noGroupText, const char* emptyText);
  BOOL InitializeSpreadGroupOf(EMarketType type);
  void GroupStockFuturesRecords(std::map<CString, std::vector<const SFutureGroupEntry*>>& byKey) const;

  CVeskCommodityRepository& m_commodities;
  CVeskCommodityGroupRepository& m_groups;
  const CPSCCommodityCfg* m_pCfg = nullptr;
  SMarketDates m_marketDates[eMarketTypeCount];
  mutable std::shared_mutex m_keyLock;
  std::unordered_map<uint32_t, uint32_t> m_mapServerKeyById;
  std::unordered_map<uint32_t, uint32_t> m_mapIdByServerKey;
  std::multimap<CString, uint32_t> m_mapOptionsByProduct;
  std::map<CString, uint32_t> m_mapUnderlyingIds;
  std::deque<SFutureGroupEntry> m_lstStockFuturesGroups;
  std::map<CString, std::vector<SStockRelatedGroupRecord>> m_mapStockRelatedGroupIndex;
  std::deque<uint32_t> m_lstCBWarrants;
};

}  // namespace PSC
