// The session's commodity configuration tables: index names and marks, sector definitions,
// canonical symbols of two foreign markets, margins and contract multipliers, the trading hours
// of international commodities and the non-trading interval of markets, each read from a small
// file per market beside the program. Owned by the session handler; built and loaded on the
// start-up thread, then read there and by the session's query paths (the international profile
// entries' times are the only thing written afterwards); cleared and destroyed with the session.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PSCCommodityCfgLines.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

class CPSCCommodityCfg {
 public:
  CPSCCommodityCfg();
  ~CPSCCommodityCfg();
  CPSCCommodityCfg(const CPSCCommodityCfg&) = delete;
  CPSCCommodityCfg& operator=(const CPSCCommodityCfg&) = delete;

  // Absolute: taken as it is; relative: under the program's folder; empty: ".\etc\psccfg" under
  // the program's folder. Refused for null or once loaded.
  BOOL SetFolder(const char* folder);
  const CString& GetFolder() const { return m_strFolder; }
  BOOL SetIndexFormat(const char* format);
  BOOL SetMarginFormat(const char* format);

  BOOL Load();
  BOOL Clear();
  BOOL IsLoaded() const { return m_bLoaded; }

  uint32_t GetSectorEntryCount(uint16_t marketId) const;
  const SSectorCfgLine* GetSectorEntries(uint16_t marketId) const;
  uint32_t GetIndexEntryCount(uint16_t marketId) const;
  const SIndexCfgLine* GetIndexEntries(uint16_t marketId) const;
  uint32_t GetMarginEntryCount(uint16_t marketId) const;
  const SMarginCfgLine* GetMarginEntries(uint16_t marketId) const;
  uint32_t GetProfileEntryCount(uint16_t marketId) const;
  SProfileCfgLine* GetProfileEntries(uint16_t marketId);
  uint32_t GetINTProfileCount() const { return GetProfileEntryCount(48); }
  SProfileCfgLine* GetINTProfileList() { return GetProfileEntries(48); }
  // Null when the market has no entry for the symbol.
  const SCanonicalNameCfgLine* FindCanonicalName(uint16_t marketId, const char* symbol) const;
  // The replacement symbols of market 39, in file order.
  const std::deque<CString>& GetABULAOrderList() const { return m_lstABULAOrder; }
  BOOL GetMarketNoTrade(uint16_t marketId, int32_t& start, int32_t& end) const;
  // Market id -> the code in the file names, for the 24 market types.
  const std::map<uint16_t, CString>& GetMarketList() const { return m_mapMarketCode; }

 private:
  template <class Line>
  using CTable = std::map<uint16_t, std::vector<Line>>;
  template <class Line>
  bool ReadPerMarket(const CString& format, bool (*reader)(std::string_view, Line&), CTable<Line>& table);
  bool ReadCanonicalNames();
  bool ReadMarketNoTrade();
  CString PathOf(const CString& name) const;
  void FreeTables();

  BOOL m_bLoaded = FALSE;
  CString m_strFolder;
  CString m_strIndexFormat;
  CString m_strMarginFormat;
  std::map<uint16_t, CString> m_mapMarketCode;
  std::map<CString, uint16_t> m_mapCodeMarket;
  CTable<SIndexCfgLine> m_mapIndexNameTable;
  CTable<SSectorCfgLine> m_mapSectorTable;
  std::deque<CString> m_lstABULAOrder;
  std::map<uint16_t, std::unordered_map<std::string, SCanonicalNameCfgLine>> m_mapCanonicalNameTable;
  CTable<SMarginCfgLine> m_mapMarginTable;
  CTable<SProfileCfgLine> m_mapProfileTable;
  std::map<uint16_t, std::pair<int32_t, int32_t>> m_mapMarketNoTradeTable;
};

}  // namespace PSC
