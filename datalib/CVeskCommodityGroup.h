// A named, ordered list of commodity identifiers (a market, a sector, the warrants of a stock,
// the contracts of a product) with a position index and previous/next stepping that wraps.
// Filled while the market profiles load, then read from the UI thread; owned by the group
// repository. Identifiers may repeat; the position of one is its first occurrence.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskCommodityGroup {
 public:
  CVeskCommodityGroup(const char* name, const char* symbol) : m_strName(name), m_strSymbol(symbol) {}

  const char* GetName() const { return m_strName; }
  const char* GetSymbol() const { return m_strSymbol; }

  void Add(uint32_t commodityId);
  // Appends count identifiers in array order (none for 0); returns 1.
  BOOL AddCommodityIDs(uint32_t count, const uint32_t* ids);
  void ClearCommodityID();
  // Keeps the first occurrence of each identifier, drops later ones and every 0xFFFFFFFF.
  void RemoveDuplicateCommodityID();
  uint32_t GetCount() const { return static_cast<uint32_t>(m_vIds.size()); }
  // 0xFFFFFFFF past the end.
  uint32_t GetAt(uint32_t position) const { return position < m_vIds.size() ? m_vIds[position] : 0xFFFFFFFFu; }
  const uint32_t* GetData() const { return m_vIds.data(); }
  // The number of identifiers when absent.
  uint32_t Find(uint32_t commodityId) const;
  // 1 for an empty group, or when the identifier's first occurrence is the last member.
  BOOL IsLastCommodityID(uint32_t commodityId) const;
  // 1 and the last member; 2 and 0xFFFFFFFF for an empty group.
  int GetLastCommodityID(uint32_t* last) const;
  // 0xFFFFFFFF when absent; wraps at the ends.
  uint32_t GetPrev(uint32_t commodityId) const;
  uint32_t GetNext(uint32_t commodityId) const;
  // Stepping with a result: 1 found, 5 found after wrapping round the end, 2 not found (the
  // out-identifier is then 0xFFFFFFFF). Next follows the first occurrence, previous the last.
  int GetNextCommodityID(uint32_t commodityId, uint32_t* next) const;
  int GetPrevCommodityID(uint32_t commodityId, uint32_t* prev) const;

 private:
  CString m_strName;
  CString m_strSymbol;
  std::vector<uint32_t> m_vIds;
  std::unordered_map<uint32_t, uint32_t> m_mapPosition;  // first position of each identifier
};
