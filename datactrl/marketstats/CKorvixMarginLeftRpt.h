// CKorvixMarginLeftRpt: every stock's financing and short-sale movements of one market and day
// with the balances they leave, and the market's margin totals of that day for the totals window.
// Every answer to its request is complete. A chip report; UI thread; a child of its panel.
#pragma once

#include "ChipRecords.h"
#include "ChipShownRows.h"

class CKorvixMarginLeftRpt : public CKorvixChipRowsReport<OrderType::STA_HBOURU> {
  DECLARE_DYNAMIC(CKorvixMarginLeftRpt)
 public:
  CKorvixMarginLeftRpt();

  void ChangeMarket(int market, int date) { RequestOne(market, m_kind, date, false); }
  void ChangeDate(int date) {
    if (date != m_registeredDate) RequestOne(m_market, m_kind, date, false);
  }
  OrderType::STA_HBOURU_TOTAL GetTotalInfo() const { return m_total; }

 protected:
  std::deque<SColumn> Columns(int side) const override;
  CString RowSymbol(int row) const override;
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void ShowSide(int) override { m_shown = m_received; }
  void SortRows(int fieldType, int direction) override;
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;

 private:
  OrderType::STA_HBOURU_TOTAL m_total{};
  std::deque<OrderType::STA_HBOURU> m_received;
};
