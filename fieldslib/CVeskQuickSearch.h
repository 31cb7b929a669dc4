// An in-memory index of (text key, value) pairs that answers prefix and wildcard queries as the
// user types: the pairs sorted by key, with a prefix tree over them that knows, for every key
// prefix, the first entry and how many entries share it. Used with commodity identifiers by the
// search edit and the search dialog. A plain value of its owner; UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

template <class T>
class CVeskQuickSearch {
 public:
  typedef std::pair<std::u16string, T> Entry;
  typedef std::pair<CString, T> Result;

  // Replaces the contents; nothing is built for count 0. FALSE when memory runs out (the
  // previous contents then stay).
  BOOL Build(const Entry* pairs, size_t count);
  BOOL Build(std::vector<Entry>&& pairs);
  void Clear();
  // The matches in key order (see the .cpp for the query forms); their number.
  size_t Query(const char* text, std::vector<Result>* results) const;
  size_t QueryValues(const char* text, std::vector<T>& values) const;
  size_t GetCount() const { return m_entries.size(); }

 private:
  struct SNode {
    std::vector<std::pair<char16_t, uint32_t>> children;  // ascending by character
    uint32_t parent = 0;
    uint32_t first = 0;
    uint32_t count = 0;
  };
  // The [first, first + count) entries whose keys the query matches, in key order.
  void Match(const char* text, std::vector<uint32_t>& out) const;

  std::vector<Entry> m_entries;
  std::vector<SNode> m_nodes;
};

extern template class CVeskQuickSearch<unsigned int>;
