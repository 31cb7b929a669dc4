// The three quick-search indexes over a set of commodities that the search edit and the search
// dialog build from the identifiers their owner gives them: by symbol, by name without spaces
// and by easy code, and the choice of index for a typed text. A plain value of its owner; UI
// thread.
#pragma once

#include "CVeskQuickSearch.h"

class CVeskCommoditySearchIndexes {
 public:
  // Rebuilds the indexes from the commodities the data library knows; FALSE for a null array
  // or when memory runs out (the indexes then stay as they were).
  BOOL InsertCommodityID(const UINT* ids, UINT count);
  // Null for a null text; the name index for a text with Chinese characters, the easy-code index
  // for one starting with ".", else the symbol index.
  const CVeskQuickSearch<unsigned int>* GetQueryTarget(const char* text) const;
  // The column of a result row (0 symbol, 1 name, 2 easy code) that completes the typed text.
  static int CompletionColumn(const char* typed);

  const CVeskQuickSearch<unsigned int>& Symbols() const { return m_symbols; }
  const CVeskQuickSearch<unsigned int>& Names() const { return m_names; }
  const CVeskQuickSearch<unsigned int>& EasyCodes() const { return m_easyCodes; }

 private:
  CVeskQuickSearch<unsigned int> m_symbols;
  CVeskQuickSearch<unsigned int> m_names;
  CVeskQuickSearch<unsigned int> m_easyCodes;
};

// The name with every half- and full-width space removed, as the name index keeps it.
CString CommodityNameWithoutSpaces(const char* name);
