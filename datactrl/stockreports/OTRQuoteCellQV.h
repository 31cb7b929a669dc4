// The broker edition's quote record per listed commodity: the live price and the change since the
// reference price, each with its own colours, and the reference and limit prices. One map per
// report, filled from the data library's trade (group 0) and reference (group 3) notices; a row
// repaint follows only the part the report shows. UI thread of the report window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CWnd;

struct SOTRQuoteCell_QV {
  int nDot = 2;
  int nDivisor = 100;
  COLORREF crPriceText = 0xFFFF80;
  COLORREF crPriceBack = 0;
  COLORREF crDiffText = 0xFFFF80;
  COLORREF crDiffBack = 0;
  int nRefPrice = static_cast<int>(0x80000001u);
  int nCeiling = static_cast<int>(0x80000001u);
  int nFloor = static_cast<int>(0x80000001u);
  CString strPrice;
  CString strDiff;
};

class COTRQuoteCellMapQV {
 public:
  using Repaint = std::function<void(const CString& symbol)>;

  // Adds a default record and subscribes `window` for groups 3 and 0; nothing for an unknown
  // symbol or one already held.
  bool RegisterCommodity(CWnd* window, const CString& symbol);
  void UnRegisterCommodity(CWnd* window);
  // `showDiff` 0: the rows show the price, 1: the change; only that part's update repaints.
  LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int showDiff, const Repaint& repaint);
  const SOTRQuoteCell_QV* Find(uint32_t commodityId) const;
  size_t size() const { return m_cells.size(); }

 private:
  void UpdateCommonPriceVolumeData(uint32_t commodityId, uint32_t mask, int showDiff, const Repaint& repaint);
  void UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask);

  std::map<uint32_t, SOTRQuoteCell_QV> m_cells;
};
