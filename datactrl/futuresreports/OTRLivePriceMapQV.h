// The broker edition's live prices per listed futures contract or option: the last price and the
// change, each with the palette colours of its price state, trailing decimal zeros removed. Only
// trade-price updates (group 0) count; the rows are repainted for the part the report shows.
// UI thread of the report window.
#pragma once

#include <cstdint>
#include <functional>

#include "OTRQuoteRecordMap.h"
#include "platform/WinTypes.h"

struct SOTRLivePriceQV {
  CString strPrice;
  COLORREF crPriceText = 0;
  COLORREF crPriceBack = 0;
  CString strDiff;
  COLORREF crDiffText = 0;
  COLORREF crDiffBack = 0;
};

class COTRLivePriceMapQV : public COTRQuoteRecordMap<SOTRLivePriceQV> {
 public:
  using Repaint = std::function<void(const CString& symbol, uint32_t commodityId)>;

  // `diffType` 0: the rows show the last price, 1: the change; only that part repaints them.
  LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int diffType, const Repaint& repaint);
};
