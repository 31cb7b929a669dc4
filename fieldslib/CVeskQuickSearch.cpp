#include "CVeskQuickSearch.h"

#include <algorithm>
#include <new>

#include "VeskTextHelpers.h"
#include "platform/Utf.h"

namespace {

constexpr size_t kQuickSearchMaxPrefix = 127;

bool QuickSearchMatches(const std::u16string& pattern, const std::u16string& key) {
  return VeskUtility::WildcardMatchW(pattern.c_str(), key.c_str()) != FALSE;
}

}  // namespace

template <class T>
BOOL CVeskQuickSearch<T>::Build(const Entry* pairs, size_t count) {
  if (count && !pairs) return FALSE;
  try {
    return Build(std::vector<Entry>(pairs, pairs + count));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

template <class T>
BOOL CVeskQuickSearch<T>::Build(std::vector<Entry>&& pairs) {
  try {
    std::stable_sort(pairs.begin(), pairs.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<SNode> nodes;
    if (!pairs.empty()) {
      nodes.emplace_back();
      nodes[0].count = static_cast<uint32_t>(pairs.size());
      for (uint32_t i = 0; i < pairs.size(); ++i) {
        uint32_t node = 0;
        for (char16_t ch : pairs[i].first) {
          // Keys arrive sorted, so a child already made for this character is the newest one.
          auto& children = nodes[node].children;
          if (!children.empty() && children.back().first == ch) {
            node = children.back().second;
          } else {
            const uint32_t child = static_cast<uint32_t>(nodes.size());
            children.emplace_back(ch, child);
            SNode made;
            made.parent = node;
            made.first = i;
            nodes.push_back(std::move(made));
            node = child;
          }
          ++nodes[node].count;
        }
      }
    }
    m_entries.swap(pairs);
    m_nodes.swap(nodes);
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

template <class T>
void CVeskQuickSearch<T>::Clear() {
  m_entries.clear();
  m_nodes.clear();
}

// "*" alone gives every entry; a text that starts with a wildcard (and is longer than a lone "?")
// is matched against every key; otherwise the part before the first wildcard selects the entries
// with that prefix, which a following wildcard then filters by the whole pattern.
template <class T>
void CVeskQuickSearch<T>::Match(const char* text, std::vector<uint32_t>& out) const {
  out.clear();
  if (!text || !*text || m_nodes.empty()) return;
  const std::u16string wide = Platform::Utf8ToUtf16(text);
  const size_t wildcard = wide.find_first_of(u"*?");
  if (wildcard == 0 && !(wide == u"?")) {
    const bool all = wide == u"*";
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
      if (all || QuickSearchMatches(wide, m_entries[i].first)) out.push_back(i);
    }
    return;
  }
  const bool pattern = wildcard != std::u16string::npos && wide != u"?";
  if (wide.size() > kQuickSearchMaxPrefix) return;
  const size_t prefixLength = pattern ? wildcard : wide.size();
  uint32_t node = 0;
  for (size_t i = 0; i < prefixLength; ++i) {
    const auto& children = m_nodes[node].children;
    auto it = std::lower_bound(children.begin(), children.end(), wide[i],
                               [](const std::pair<char16_t, uint32_t>& c, char16_t ch) { return c.first < ch; });
    if (it == children.end() || it->first != wide[i]) return;
    node = it->second;
  }
  const SNode& found = m_nodes[node];
  for (uint32_t i = found.first; i < found.first + found.count; ++i) {
    if (!pattern || QuickSearchMatches(wide, m_entries[i].first)) out.push_back(i);
  }
}

template <class T>
size_t CVeskQuickSearch<T>::Query(const char* text, std::vector<Result>* results) const {
  std::vector<uint32_t> found;
  Match(text, found);
  if (results) {
    results->clear();
    results->reserve(found.size());
    for (uint32_t i : found) results->emplace_back(CString(Platform::Utf16ToUtf8(m_entries[i].first).c_str()), m_entries[i].second);
  }
  return found.size();
}

template <class T>
size_t CVeskQuickSearch<T>::QueryValues(const char* text, std::vector<T>& values) const {
  std::vector<uint32_t> found;
  Match(text, found);
  values.clear();
  values.reserve(found.size());
  for (uint32_t i : found) values.push_back(m_entries[i].second);
  return found.size();
}

template class CVeskQuickSearch<unsigned int>;
