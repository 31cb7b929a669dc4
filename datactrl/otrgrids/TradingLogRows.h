// TradingLogRows: the rows of one trading log, as they arrived and as shown, with the hooks of
// the log base that only read or copy them. Over the stock and the futures log rows. UI thread;
// part of its log.
#pragma once

#include <vector>

#include "CKorvixTradingLogBase.h"
#include "OTRRowSort.h"

template <class TRow>
class CTradingLogRows : public CKorvixTradingLogBase {
 public:
  using Row = TRow;

  const std::vector<Row>& GetShownRows() const { return m_shown; }

 protected:
  explicit CTradingLogRows(const STradingLogStyle& style) : CKorvixTradingLogBase(style) {}

  int ShownCount() const override { return static_cast<int>(m_shown.size()); }
  void ShowArrivalOrder() override { m_shown = m_arrival; }
  CString OrderNoOf(int row) const override { return m_shown[static_cast<size_t>(row)].strOrderNo; }
  // Sorts the shown rows by a three-way `compare` of two rows: direction 1 ascending, 2 descending.
  template <class Compare>
  void SortShownWith(int direction, Compare compare) {
    if (direction == 1)
      OTRStableSortRows(m_shown, [&compare](const Row& a, const Row& b) { return compare(a, b) < 0; });
    else if (direction == 2)
      OTRStableSortRows(m_shown, [&compare](const Row& a, const Row& b) { return compare(a, b) > 0; });
  }

  std::vector<Row> m_arrival;
  std::vector<Row> m_shown;
};
