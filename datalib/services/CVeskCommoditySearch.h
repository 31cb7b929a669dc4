// The commodity search: indexes every commodity's symbol, name, "." easy code and phonetic key
// when the library starts and answers each typed text with the identifiers of the matching
// commodities, held per registered window. Made by the library's start-up and owned by the data
// holder, which starts and stops it; UI thread only (Start lends slices of its indexing to short-
// lived workers and joins them before it returns).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/IVeskCommoditySearch.h"

class CVeskCommodity;
class CVeskCommodityRepository;
class CVeskCommodityGroupRepository;

class CVeskCommoditySearch : public IVeskCommoditySearch {
 public:
  // keyMapFolder: where "EnToPhon.chs" and "Phone.chs" lie (null: the public template folder's
  // "Vesk/KeyMaping"). The repositories are read at Start (null: the data holder's).
  explicit CVeskCommoditySearch(const char* keyMapFolder = nullptr, const CVeskCommodityRepository* commodities = nullptr,
                                const CVeskCommodityGroupRepository* groups = nullptr);
  ~CVeskCommoditySearch() override;

  int Start() override;
  int Stop() override;
  int RegisterWindow(HWND window) override;
  int UnregisterWindow(HWND window) override;
  const uint32_t* GetMatchedSymbols(HWND window, const char* text, int* count, int filter, int warrants,
                                    int exact) override;
  int SetSearchableMarketTypes(const std::set<int>& marketTypes) override;
  int SetInputMarketType(int marketType) override;
  int GetInputMarketType() override { return m_nInputMarketType; }
  int GetPhoneticCode(const char* text, CString& out) override;

  BOOL IsStarted() const { return m_bStarted; }

 protected:
  // The configured input type (2: phonetic input), as the command box last set it.
  virtual int GetConfiguredInputType() const;

 private:
  struct SPhoneticEntry {
    std::u16string symbol;
    uint32_t commodityId;
    int marketType;
  };
  typedef std::vector<std::pair<std::u16string, uint32_t>> EntryList;
  // What one slice of the commodities gives the indexes, in the slice's order.
  struct SIndexSlice {
    EntryList symbols, names, easyCodes;
    std::vector<std::pair<int, std::pair<std::string, SPhoneticEntry>>> phonetic;  // bucket, key, entry
  };

  void LoadKeyFiles(const CString& folder);
  // Reads only the commodities and the key tables, so slices can run on several threads at once.
  void IndexSlice(const CVeskCommodityRepository* commodities, const uint32_t* ids, size_t count,
                  SIndexSlice& out) const;
  const CVeskCommodity* Find(uint32_t commodityId) const;
  bool PassesMarketRule(uint32_t commodityId, int warrants) const;
  // The [first, last) range of the list's entries that begin with prefix.
  static std::pair<size_t, size_t> PrefixRange(const EntryList& list, const std::u16string& prefix);
  std::vector<uint32_t> MatchPattern(const std::u16string& text, int filter, int warrants, int exact,
                                     bool* refused) const;
  bool PhoneticSearch(const std::string& text, std::vector<uint32_t>& out) const;
  const uint32_t* StoreResult(HWND window, const std::vector<uint32_t>& ids, int* count);

  BOOL m_bStarted = FALSE;
  const CVeskCommodityRepository* m_pCommodities;
  const CVeskCommodityGroupRepository* m_pGroups;
  const CVeskCommodityRepository* m_pActiveCommodities = nullptr;
  EntryList m_symbols, m_names, m_easyCodes;
  std::map<HWND, std::unique_ptr<uint32_t[]>> m_windows;
  std::map<std::string, std::pair<int, std::string>> m_keyTable;  // key -> (bucket, phonetic symbol)
  std::map<std::string, std::string> m_symbolTable;               // phonetic symbol -> key
  std::map<std::string, std::string> m_characterTable;            // character -> key of its initial
  std::vector<std::multimap<std::string, SPhoneticEntry>> m_buckets;
  std::set<int> m_searchable;
  int m_nInputMarketType = 0;
};
