#include "CVeskCommoditySearchIndexes.h"

#include <new>

#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "VeskTextHelpers.h"
#include "platform/Utf.h"

CString CommodityNameWithoutSpaces(const char* name) {
  std::u16string wide = Platform::Utf8ToUtf16(name ? name : "");
  wide.resize(VeskUtility::StripSpaceW(wide.data(), static_cast<uint32_t>(wide.size())));
  return CString(Platform::Utf16ToUtf8(wide).c_str());
}

BOOL CVeskCommoditySearchIndexes::InsertCommodityID(const UINT* ids, UINT count) {
  if (!ids) return FALSE;
  try {
    typedef CVeskQuickSearch<unsigned int>::Entry Entry;
    std::vector<Entry> symbols, names, easyCodes;
    symbols.reserve(count);
    names.reserve(count);
    easyCodes.reserve(count);
    for (UINT i = 0; i < count; ++i) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(ids[i]);
      if (!commodity) continue;
      std::u16string name = Platform::Utf8ToUtf16(commodity->GetName());
      name.resize(VeskUtility::StripSpaceW(name.data(), static_cast<uint32_t>(name.size())));
      symbols.emplace_back(Platform::Utf8ToUtf16(commodity->GetSymbol()), ids[i]);
      names.emplace_back(std::move(name), ids[i]);
      easyCodes.emplace_back(Platform::Utf8ToUtf16(commodity->GetEasyID()), ids[i]);
    }
    // Built aside, so that a failure leaves all three as they were.
    CVeskQuickSearch<unsigned int> symbolIndex, nameIndex, easyIndex;
    if (!symbolIndex.Build(std::move(symbols)) || !nameIndex.Build(std::move(names)) ||
        !easyIndex.Build(std::move(easyCodes)))
      return FALSE;
    m_symbols = std::move(symbolIndex);
    m_names = std::move(nameIndex);
    m_easyCodes = std::move(easyIndex);
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

const CVeskQuickSearch<unsigned int>* CVeskCommoditySearchIndexes::GetQueryTarget(const char* text) const {
  if (!text) return nullptr;
  if (VeskUtility::IsContainChineseA(text, -1)) return &m_names;
  if (*text == '.') return &m_easyCodes;
  return &m_symbols;
}

int CVeskCommoditySearchIndexes::CompletionColumn(const char* typed) {
  if (typed && VeskUtility::IsContainChineseA(typed, -1)) return 1;
  if (typed && *typed == '.') return 2;
  return 0;
}
