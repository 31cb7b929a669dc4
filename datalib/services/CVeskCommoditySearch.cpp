#include "services/CVeskCommoditySearch.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityReferenceHelper.h"
#include "ConfigPaths.h"
#include "VeskDataHolder.h"
#include "VeskTextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"

namespace {

// The longest pattern walked through the prefix index.
constexpr size_t kSearchLongestPrefixPattern = 63;
// Start indexes a slice per this many commodities on a thread of its own, at most this many.
constexpr size_t kSearchRowsPerSlice = 4096;
constexpr size_t kSearchMostSlices = 4;

std::string SearchUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Splits a UTF-16 text into its characters (a surrogate pair stays one), each in UTF-8.
// `limit` characters at most.
std::vector<std::string> SearchCharacters(const std::u16string& text, size_t limit = std::string::npos) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
    size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    out.push_back(Platform::Utf16ToUtf8(std::u16string_view(text).substr(i, n)));
    i += n - 1;
  }
  return out;
}

// Reads "key<sep>rest" lines; comments, empty lines and lines without a rest are skipped.
template <class Fn>
void ReadSearchKeyFile(const CString& path, char separator, Fn&& line) {
  std::string bytes;
  if (Platform::ReadRegularFile(Platform::ResolvePath(static_cast<const char*>(path)), Platform::kPhoneticTableFileBound,
                                bytes) != Platform::FileRead::kRead)
    return;
  std::istringstream in(bytes);
  bytes.clear();
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    const size_t at = text.find(separator);
    if (at == std::string::npos || at + 1 >= text.size()) continue;
    line(SearchUpper(text.substr(0, at)), text.substr(at + 1));
  }
}

}  // namespace

CVeskCommoditySearch::CVeskCommoditySearch(const char* keyMapFolder, const CVeskCommodityRepository* commodities,
                                           const CVeskCommodityGroupRepository* groups)
    : m_pCommodities(commodities), m_pGroups(groups) {
  CString folder;
  if (keyMapFolder)
    folder = keyMapFolder;
  else
    VeskConfig::GetPublicTemplateFilePath(folder, "Vesk", "KeyMaping", nullptr, nullptr);
  LoadKeyFiles(folder);
  m_buckets.resize(m_keyTable.size());
  SetInputMarketType(0);
}

CVeskCommoditySearch::~CVeskCommoditySearch() { Stop(); }

int CVeskCommoditySearch::GetConfiguredInputType() const {
  return static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetInputType());
}

void CVeskCommoditySearch::LoadKeyFiles(const CString& folder) {
  CString base = folder;
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '/') base += "/";
  int bucket = 0;
  ReadSearchKeyFile(base + "EnToPhon.chs", '@', [&](const std::string& key, const std::string& symbol) {
    if (m_keyTable.emplace(key, std::make_pair(bucket, symbol)).second) ++bucket;
    m_symbolTable.emplace(symbol, key);
  });
  ReadSearchKeyFile(base + "Phone.chs", ',', [&](const std::string& key, const std::string& character) {
    m_characterTable.emplace(character, key);
  });
}

const CVeskCommodity* CVeskCommoditySearch::Find(uint32_t commodityId) const {
  return m_pActiveCommodities ? m_pActiveCommodities->FindCommodity(commodityId) : nullptr;
}

void CVeskCommoditySearch::IndexSlice(const CVeskCommodityRepository* commodities, const uint32_t* ids, size_t count,
                                      SIndexSlice& out) const {
  for (size_t at = 0; at < count; ++at) {
    const uint32_t id = ids[at];
    const CVeskCommodity* commodity = commodities->FindCommodity(id);
    if (!commodity) continue;
    std::u16string name = Platform::Utf8ToUtf16(commodity->GetName());
    name.erase(std::remove_if(name.begin(), name.end(), [](char16_t c) { return c == u' ' || c == u'\x3000'; }),
               name.end());
    if (!name.empty()) out.names.emplace_back(name, id);
    std::string phoneticKey;
    int bucket = -1;
    const std::vector<std::string> characters = SearchCharacters(name, 3);
    for (size_t n = 0; n < characters.size(); ++n) {
      auto found = m_characterTable.find(SearchUpper(characters[n]));
      if (found == m_characterTable.end()) continue;
      phoneticKey += SearchUpper(found->second);
      if (n == 0) {
        auto key = m_keyTable.find(SearchUpper(found->second));
        if (key != m_keyTable.end()) bucket = key->second.first;
      }
    }
    const std::u16string symbol =
        Platform::Utf8ToUtf16(static_cast<const char*>(CommodityHelper::GetDisplaySymbol(commodity)));
    if (!symbol.empty()) out.symbols.emplace_back(symbol, id);
    const std::u16string easy = Platform::Utf8ToUtf16(commodity->GetEasyID());
    if (!easy.empty() && easy[0] == u'.') out.easyCodes.emplace_back(easy, id);
    if (bucket >= 0 && bucket < static_cast<int>(m_buckets.size()))
      out.phonetic.push_back({bucket, {phoneticKey, SPhoneticEntry{symbol, id, static_cast<int>(commodity->GetType())}}});
  }
}

int CVeskCommoditySearch::Start() {
  const CVeskCommodityRepository* commodities = m_pCommodities;
  const CVeskCommodityGroupRepository* groups = m_pGroups;
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  if (!commodities && holder) commodities = holder->GetRepository();
  if (!groups && holder) groups = holder->GetGroupRepository();
  m_pActiveCommodities = commodities;
  if (commodities && groups) {
    std::vector<uint32_t> ids;
    for (int type = 1; type <= 24; ++type) {
      if (const CVeskCommodityGroup* group = groups->GetMarketGroup(type)) {
        for (uint32_t i = 0; i < group->GetCount(); ++i) ids.push_back(group->GetAt(i));
      }
    }
    for (EntryList* list : {&m_symbols, &m_names, &m_easyCodes}) list->reserve(list->size() + ids.size());
    // A whole market is indexed in slices on several threads; the slices are joined in their
    // order, so every list and bucket holds what one pass over the commodities would give.
    const size_t sliceCount = std::clamp<size_t>(ids.size() / kSearchRowsPerSlice, 1, kSearchMostSlices);
    std::vector<SIndexSlice> slices(sliceCount);
    const size_t step = (ids.size() + sliceCount - 1) / sliceCount;
    auto indexSlice = [&](size_t n) {
      const size_t begin = std::min(ids.size(), n * step);
      IndexSlice(commodities, ids.data() + begin, std::min(ids.size(), begin + step) - begin, slices[n]);
    };
    {
      std::vector<std::thread> workers;
      for (size_t n = 1; n < sliceCount; ++n) {
        try {
          workers.emplace_back(indexSlice, n);
        } catch (const std::system_error&) {
          indexSlice(n);  // no thread to be had: this slice here
        }
      }
      indexSlice(0);
      for (std::thread& worker : workers) worker.join();
    }
    for (SIndexSlice& slice : slices) {
      auto append = [](EntryList& to, EntryList& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
      };
      append(m_names, slice.names);
      append(m_symbols, slice.symbols);
      append(m_easyCodes, slice.easyCodes);
      for (auto& [bucket, entry] : slice.phonetic) m_buckets[bucket].emplace(std::move(entry.first), std::move(entry.second));
    }
  }
  auto sortList = [](EntryList* list) {
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  const bool sortApart = m_names.size() + m_symbols.size() + m_easyCodes.size() >= kSearchRowsPerSlice;
  std::vector<std::thread> sorters;
  for (EntryList* list : {&m_names, &m_easyCodes}) {
    bool started = false;
    if (sortApart) {
      try {
        sorters.emplace_back(sortList, list);
        started = true;
      } catch (const std::system_error&) {
      }
    }
    if (!started) sortList(list);  // a small index, or no thread to be had
  }
  sortList(&m_symbols);
  for (std::thread& sorter : sorters) sorter.join();
  m_bStarted = TRUE;
  return 1;
}

int CVeskCommoditySearch::Stop() {
  m_windows.clear();
  m_symbols.clear();
  m_names.clear();
  m_easyCodes.clear();
  for (auto& bucket : m_buckets) bucket.clear();
  m_pActiveCommodities = nullptr;
  m_bStarted = FALSE;
  return 1;
}

int CVeskCommoditySearch::RegisterWindow(HWND window) {
  return m_windows.emplace(window, nullptr).second ? 1 : 0;
}

int CVeskCommoditySearch::UnregisterWindow(HWND window) { return m_windows.erase(window) ? 1 : 0; }

int CVeskCommoditySearch::SetSearchableMarketTypes(const std::set<int>& marketTypes) {
  m_searchable = marketTypes;
  return 1;
}

int CVeskCommoditySearch::SetInputMarketType(int marketType) {
  static const std::vector<int> kByInputType[] = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 12, 13, 15}, {11, 14}, {5, 6}, {}, {22, 23}, {16, 17}, {18, 19}, {20, 21}};
  m_nInputMarketType = marketType;
  m_searchable.clear();
  if (marketType == 4) {
    for (int type = 1; type <= 24; ++type) m_searchable.insert(type);
  } else if (marketType >= 0 && marketType <= 8) {
    m_searchable.insert(kByInputType[marketType].begin(), kByInputType[marketType].end());
  }
  return 1;
}

int CVeskCommoditySearch::GetPhoneticCode(const char* text, CString& out) {
  if (!text) return 1;
  for (const char* p = text; *p; ++p) {
    if (!VeskUtility::GetIsEngNumChar(*p)) continue;
    auto found = m_keyTable.find(SearchUpper(std::string(1, *p)));
    if (found != m_keyTable.end()) out = found->second.second.c_str();
  }
  return 1;
}

bool CVeskCommoditySearch::PassesMarketRule(uint32_t commodityId, int warrants) const {
  const CVeskCommodity* commodity = Find(commodityId);
  if (!commodity) return false;
  const int type = static_cast<int>(commodity->GetType());
  if (type == 0 || !m_searchable.count(type)) return false;
  switch (m_nInputMarketType) {
    case 0:
      return warrants == 0 || !CommodityHelper::IsWarrantStock(commodity);
    case 3:
      return CommodityHelper::IsWarrantStock(commodity) != FALSE;
    case 6:
      return !CommodityHelper::IsHKWarrantStock(commodity);
    default:
      return true;
  }
}

std::pair<size_t, size_t> CVeskCommoditySearch::PrefixRange(const EntryList& list, const std::u16string& prefix) {
  auto first = std::lower_bound(list.begin(), list.end(), prefix,
                                [](const auto& entry, const std::u16string& p) { return entry.first < p; });
  auto last = first;
  while (last != list.end() && last->first.compare(0, prefix.size(), prefix) == 0) ++last;
  return {static_cast<size_t>(first - list.begin()), static_cast<size_t>(last - list.begin())};
}

std::vector<uint32_t> CVeskCommoditySearch::MatchPattern(const std::u16string& text, int filter, int warrants,
                                                         int exact, bool* refused) const {
  std::vector<uint32_t> ids;
  *refused = false;
  // The index: names for anything beyond printable ASCII, easy codes for a leading ".", symbols
  // for a plain text, else symbols only when the text begins some symbol.
  const EntryList* index = &m_symbols;
  bool plain = false;
  if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c > 0x7E; }))
    index = &m_names;
  else if (text[0] == u'.')
    index = &m_easyCodes;
  else if (text.find_first_of(u"*?.") == std::u16string::npos)
    plain = true;
  else {
    auto range = PrefixRange(m_symbols, text);
    index = range.first < range.second ? &m_symbols : &m_names;
  }
  const std::u16string pattern = plain && !exact ? u"*" + text + u"*" : text;

  if (pattern[0] != u'*' && pattern[0] != u'?') {
    if (pattern.size() > kSearchLongestPrefixPattern) {
      *refused = true;
      return ids;
    }
    const size_t cut = pattern.find_first_of(u"*?");
    const std::u16string prefix = pattern.substr(0, cut);
    auto range = PrefixRange(*index, prefix);
    for (size_t i = range.first; i < range.second; ++i) {
      const auto& entry = (*index)[i];
      if (cut != std::u16string::npos) {
        if (!VeskUtility::WildcardMatchW(pattern.c_str(), entry.first.c_str())) continue;
        if (filter && !PassesMarketRule(entry.second, 1)) continue;
      } else if (filter && !PassesMarketRule(entry.second, warrants)) {
        continue;
      }
      ids.push_back(entry.second);
    }
    return ids;
  }
  if (pattern == u"*") {
    for (const auto& entry : m_symbols)
      if (PassesMarketRule(entry.second, 1)) ids.push_back(entry.second);
    return ids;
  }
  if (pattern.size() == 1) return ids;  // a lone "?"
  for (const EntryList* list : {&m_symbols, &m_easyCodes, &m_names})
    for (const auto& entry : *list)
      if (VeskUtility::WildcardMatchW(pattern.c_str(), entry.first.c_str()) &&
          (!filter || PassesMarketRule(entry.second, 1)))
        ids.push_back(entry.second);
  return ids;
}

bool CVeskCommoditySearch::PhoneticSearch(const std::string& text, std::vector<uint32_t>& out) const {
  std::string keys;
  std::vector<std::string> keyList;
  for (const std::string& character : SearchCharacters(Platform::Utf8ToUtf16(text))) {
    auto found = m_symbolTable.find(SearchUpper(character));
    if (found != m_symbolTable.end()) {
      keys += found->second;
      keyList.push_back(found->second);
    }
  }
  if (keyList.empty()) return false;
  auto first = m_keyTable.find(keyList[0]);
  if (first == m_keyTable.end() || first->second.first >= static_cast<int>(m_buckets.size())) return false;
  const auto& bucket = m_buckets[first->second.first];
  std::map<std::string, uint32_t> preferred, others;
  for (const auto& entry : bucket) {
    bool take = false;
    if (keyList.size() == 1)
      take = true;
    else if (keyList.size() == 2)
      take = entry.first.compare(0, keys.size(), keys) == 0;
    else if (keyList.size() == 3)
      take = entry.first == keys;
    if (!take) continue;
    const CVeskCommodity* commodity = Find(entry.second.commodityId);
    if (!commodity) continue;
    const int type = static_cast<int>(commodity->GetType());
    if (type == 0 || !m_searchable.count(type)) continue;
    const bool warrant = CommodityHelper::IsWarrantStock(commodity) != FALSE;
    const std::string order = std::string(commodity->GetName()) + Platform::Utf16ToUtf8(entry.second.symbol);
    if (m_nInputMarketType == 0 && warrant) continue;
    if (m_nInputMarketType == 6 && CommodityHelper::IsHKWarrantStock(commodity)) continue;
    if (m_nInputMarketType == 3) {
      if (warrant) preferred.emplace(order, entry.second.commodityId);
      continue;
    }
    if ((type == 5 || type == 6 || type == 7) && !warrant)
      preferred.emplace(order, entry.second.commodityId);
    else
      others.emplace(order, entry.second.commodityId);
  }
  for (const auto& entry : preferred) out.push_back(entry.second);
  for (const auto& entry : others) out.push_back(entry.second);
  return true;
}

const uint32_t* CVeskCommoditySearch::StoreResult(HWND window, const std::vector<uint32_t>& ids, int* count) {
  auto& slot = m_windows[window];
  slot.reset(new (std::nothrow) uint32_t[ids.empty() ? 1 : ids.size()]());
  if (!slot) return nullptr;
  std::copy(ids.begin(), ids.end(), slot.get());
  if (count) *count = static_cast<int>(ids.size());
  return slot.get();
}

const uint32_t* CVeskCommoditySearch::GetMatchedSymbols(HWND window, const char* text, int* count, int filter,
                                                        int warrants, int exact) {
  if (!text) return nullptr;
  auto registered = m_windows.find(window);
  if (registered == m_windows.end()) return nullptr;
  registered->second.reset();
  std::vector<uint32_t> ids;
  if (filter && GetConfiguredInputType() == 2) {
    if (!PhoneticSearch(text, ids)) return nullptr;
    return StoreResult(window, ids, count);
  }
  const std::u16string wide = Platform::Utf8ToUtf16(text);
  if (wide.empty()) return nullptr;
  bool refused = false;
  ids = MatchPattern(wide, filter, warrants, exact, &refused);
  if (refused) return nullptr;
  return StoreResult(window, ids, count);
}
