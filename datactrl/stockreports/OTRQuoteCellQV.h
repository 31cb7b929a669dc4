// The broker edition's quote record per listed commodity: the live price and the change since the
// reference price, each with its own colours, and the reference and limit prices. One map per
// report, filled from the data library's trade (group 0) and reference (group 3) notices; a row
// repaint follows only the part the report shows. UI thread of the report window.
#pragma once

#include <cstdint>
#include <functional>

#include "OTRQuoteRecordMap.h"
#include "platform/WinTypes.h"

struct SOTRQuoteCell_QV : SOTRQuotePrices {
  COLORREF crPriceText = 0xFFFF80;
  COLORREF crPriceBack = 0;
  COLORREF crDiffText = 0xFFFF80;
  COLORREF crDiffBack = 0;
  CString strPrice;
  CString strDiff;
};

class COTRQuoteCellMapQV : public COTRQuoteRecordMap<SOTRQuoteCell_QV> {
 public:
  using Repaint = std::function<void(const CString& symbol)>;

  // `showDiff` 0: the rows show the price, 1: the change; only that part's update repaints.
  LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int showDiff, const Repaint& repaint);

 private:
  void UpdateCommonPriceVolumeData(uint32_t commodityId, uint32_t mask, int showDiff, const Repaint& repaint);
  void UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask);
};
