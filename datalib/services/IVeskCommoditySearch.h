// What the data library asks of its commodity search (symbol, name and phonetic-code matching).
// The search service implements it and installs its instance in the data holder, which then owns
// it and starts and stops it with the library. UI thread only.
#pragma once

#include <cstdint>
#include <set>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class IVeskCommoditySearch {
 public:
  virtual ~IVeskCommoditySearch() = default;

  // Start builds the search indexes; Stop frees the search buffers and clears the indexes.
  virtual int Start() = 0;
  virtual int Stop() = 0;

  // 1 when the window was added, 0 when it was already registered.
  virtual int RegisterWindow(HWND window) = 0;
  virtual int UnregisterWindow(HWND window) = 0;
  // The identifiers of the matching commodities (text in UTF-8), held for a registered window
  // until its next search, its unregistration or Stop; their number in *count. Null when nothing
  // was searched (the count is then left as it was).
  virtual const uint32_t* GetMatchedSymbols(HWND window, const char* text, int* count, int filter, int warrants,
                                            int exact) = 0;
  virtual int SetSearchableMarketTypes(const std::set<int>& marketTypes) = 0;
  virtual int SetInputMarketType(int marketType) = 0;
  virtual int GetInputMarketType() = 0;
  virtual int GetPhoneticCode(const char* text, CString& out) = 0;
};
