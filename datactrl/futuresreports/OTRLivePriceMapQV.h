// The broker edition's live prices per listed futures contract or option: the last price and the
// change, each with the palette colours of its price state, trailing decimal zeros removed. Only
// trade-price updates (group 0) count; the rows are repainted for the part the report shows.
// UI thread of the report window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CWnd;

struct SOTRLivePriceQV {
  CString strPrice;
  COLORREF crPriceText = 0;
  COLORREF crPriceBack = 0;
  CString strDiff;
  COLORREF crDiffText = 0;
  COLORREF crDiffBack = 0;
};

class COTRLivePriceMapQV {
 public:
  using Repaint = std::function<void(const CString& symbol, uint32_t commodityId)>;

  // A new commodity gets an empty entry and `window` subscribes its groups 3 and 0.
  void Register(CWnd* window, uint32_t commodityId);
  void Clear(CWnd* window);
  // `diffType` 0: the rows show the last price, 1: the change; only that part repaints them.
  LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int diffType, const Repaint& repaint);
  const SOTRLivePriceQV* Find(uint32_t commodityId) const;
  size_t size() const { return m_prices.size(); }

 private:
  std::map<uint32_t, SOTRLivePriceQV> m_prices;
};
