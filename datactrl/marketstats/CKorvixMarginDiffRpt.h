// CKorvixMarginDiffRpt: the margin trading of one market on two days, stock by stock: balances,
// their increases over the earlier day, usages, the short-to-financing ratio and the close's
// change. It asks for the first day and, 100 ms after it arrives, for the second. A chip report;
// UI thread; a child of its panel.
#pragma once

#include "CKorvixChipReport.h"
#include "ChipRecords.h"

class CKorvixMarginDiffRpt : public CKorvixChipReport {
  DECLARE_DYNAMIC(CKorvixMarginDiffRpt)
 public:
#pragma pack(push, 1)
  struct MY_STA_HBOURU : OrderType::SMarginFigures<7> {
    int32_t nFinanceIncrease;
    int32_t nBearishIncrease;
    double dFinanceUsing;
    double dBearishUsing;
    double dFinancingRatio;
    double dPriceRate;
  };
#pragma pack(pop)

  CKorvixMarginDiffRpt();

  void ChangeMarket(int market);
  void ChangeDate(int market, int firstDate, int secondDate);

 protected:
  std::deque<SColumn> Columns(int side) const override;
  int RowCount() const override { return static_cast<int>(m_shown.size()); }
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].szStockNo; }
  CString SelectedNoticeText(int row) const override;
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void ShowSide(int) override { m_shown = m_arrival; }
  void SortRows(int fieldType, int direction) override;
  struct MarginDiffRowLess;
  void EmptySides() override { m_shown.clear(); m_arrival.clear(); }
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;
  void HandleData() override;
  void OnFetchTimer() override { RequestOne(m_market, m_kind, m_secondDate, true); }

 private:
  std::deque<OrderType::STA_HBOURU> m_firstDay;
  std::deque<OrderType::STA_HBOURU> m_secondDay;
  std::deque<MY_STA_HBOURU> m_arrival;
  std::deque<MY_STA_HBOURU> m_shown;
};
