// The quote cells of the futures position reports: one cell per contract and per related commodity
// (underlying, related futures), subscribed by identifier, and the target maps that lead from a
// row's commodity to the commodity whose price another column shows. The cells follow the shared
// quote rules; the reports register and look up as their rows need. UI thread of the report window.
#pragma once

#include <cstdint>
#include <map>

#include "OTRQuoteCells.h"

class COTRPositionQuotes {
 public:
  using TargetMap = std::map<uint32_t, uint32_t>;

  explicit COTRPositionQuotes(const SOTRQuoteCellRules& rules = SOTRQuoteCellRules()) : m_QuoteCells(rules) {}

  // Adds a default cell and subscribes groups 3 and 0 (and 4 when asked); false when it was there.
  bool AddCell(CWnd* window, uint32_t commodityId, bool group4);
  bool HasCell(uint32_t commodityId) const { return m_QuoteCells.Find(commodityId) != nullptr; }
  const SOTRQuoteCell* Find(uint32_t commodityId) const { return m_QuoteCells.Find(commodityId); }
  // Unsubscribes every cell (group 4 too when asked) and empties the cells and the target maps.
  void Clear(CWnd* window, bool group4);
  LRESULT OnVeskDataTrigger(CWnd* window, WPARAM wParam, LPARAM lParam, const COTRQuoteCellMap::Repaint& repaint) {
    return m_QuoteCells.OnVeskDataTrigger(window, wParam, lParam, repaint);
  }
  // The combined position rules: a row over a "FITG", "FIRHF" or "FIRTF" contract takes that contract as its
  // futures target (and keeps its own cell, so its own price shows); any other row its underlying as
  // the spot target and the underlying's futures of the row's contract date as the futures target.
  // Without `futuresUnderlyings` every row takes the ordinary rule.
  void RegisterWithTargets(CWnd* window, uint32_t commodityId, bool futuresUnderlyings = true);
  static uint32_t Target(const TargetMap& map, uint32_t commodityId) {
    const auto found = map.find(commodityId);
    return found == map.end() ? 0xFFFFFFFF : found->second;
  }
  size_t size() const { return m_QuoteCells.size(); }

  TargetMap m_FutureTargets;
  TargetMap m_SpotTargets;
  COTRQuoteCellMap m_QuoteCells;
};

struct SFuturesCellStyle;

// The cells every futures position row shows alike: side (7), open interest (66), settlement day
// (67) and currency (80); empty for other kinds. A negative quantity is held on the other side.
CString OTRPositionText(int kind, char side, int qty, const CString& date, const CString& currency,
                        const CString& reportDate);
// Their colours and alignment; false for other kinds.
bool OTRPositionStyle(int kind, char side, int qty, SFuturesCellStyle& style);
// A price column's style from the commodity's quote cell: its last price in the cell's colours;
// false (nothing drawn) without a cell.
bool OTRQuoteStyle(const COTRPositionQuotes& quotes, uint32_t commodityId, SFuturesCellStyle& style);
