// The quote record that the account reports keep per registered commodity: its current price text
// and colours, and the reference and limit prices their order-price cells are coloured against.
// One map per report, filled from the data library's trade-price (group 0) and reference-price
// (group 3) notices; the reports differ only in a few switches. UI thread of the report window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "OTRQuoteRecordMap.h"
#include "platform/WinTypes.h"

struct SOTRQuoteCell : SOTRQuotePrices {
  COLORREF crText = 0xFFFF80;
  COLORREF crBack = 0;
  CString strLastPrice;
};

// The per-report switches of the quote rules.
struct SOTRQuoteCellRules {
  // Drop the last character of a price text when the commodity has more than 2 decimals.
  bool cutLastDecimal = false;
  // The reference rule colours the cell's background and repaints the rows.
  bool referenceSetsBackground = true;
  // Copy updates of a focus commodity into the report's two focus slots and tell the parent.
  bool focusSlots = false;
};

// One focus slot of the reports that show two commodities apart from their rows.
struct SOTRFocusSlot {
  uint32_t nCommodityID = 0xFFFFFFFF;
  COLORREF crText = 0;
  CString strText;
};

class COTRQuoteCellMap : public COTRQuoteRecordMap<SOTRQuoteCell> {
 public:
  // Called with a commodity whose rows show new quote values.
  using Repaint = std::function<void(uint32_t commodityId, const CString& symbol)>;

  explicit COTRQuoteCellMap(const SOTRQuoteCellRules& rules = SOTRQuoteCellRules());

  // The WM_VESK_DATA_TRIGGER handler's work; returns 0.
  LRESULT OnVeskDataTrigger(CWnd* window, WPARAM wParam, LPARAM lParam, const Repaint& repaint);
  void UpdateCommonPriceVolumeData(CWnd* window, uint32_t commodityId, uint32_t mask, const Repaint& repaint);
  void UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask, const Repaint& repaint);
  // Copies the record's text and colour into the focus slot of the commodity and tells the parent.
  void SendLastPriceUpdate(CWnd* window, uint32_t commodityId);

  std::array<SOTRFocusSlot, 2> m_focusSlots;

 private:
  void CutLastDecimal(CString& text, int dot) const;

  SOTRQuoteCellRules m_rules;
};
