// CKorvixForeignInvestmentRpt: the foreign-investment figures of every stock of one market on one
// day, shown as the server sends them, without sides or sums. It takes every foreign-holding
// arrival of its market: each is a whole answer. A chip report; UI thread; a child of its panel.
#pragma once

#include "ChipRecords.h"
#include "ChipShownRows.h"

class CKorvixForeignInvestmentRpt : public CKorvixChipRowsReport<OrderType::SForeignFigures<7>> {
  DECLARE_DYNAMIC(CKorvixForeignInvestmentRpt)
 public:
  using SRow = OrderType::SForeignFigures<7>;

  CKorvixForeignInvestmentRpt();

  void ChangeMarket(int market, int date) { RequestOne(market, m_kind, date, false); }
  void ChangeDate(int date) {
    if (date != m_registeredDate) RequestOne(m_market, m_kind, date, false);
  }

 protected:
  std::deque<SColumn> Columns(int side) const override;
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].szStockNo; }
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  UINT CellAlignment(int fieldType) const override;
  void ShowSide(int) override { m_shown = m_arrived; }
  void SortRows(int fieldType, int direction) override;
  struct ForeignInvestmentRowLess;
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;

 private:
  std::deque<SRow> m_arrived;
};
