// CKorvixMainAccessBuySellRpt: ranks a market's stocks by the main force's buying and selling on
// one day: stocks with a net purchase (or none) on the buy side, net sales on the sell side. Every
// answer to its request is complete. A chip report; UI thread; a child of its panel.
#pragma once

#include "CKorvixChipReport.h"
#include "ChipRecords.h"

class CKorvixMainAccessBuySellRpt : public CKorvixChipReport {
  DECLARE_DYNAMIC(CKorvixMainAccessBuySellRpt)
 public:
  struct MySTOTAL_STRU {
    char szStockNo[7];
    char szName[41];
    int32_t nTotalVolume;
    int32_t nBuyVolume;
    int32_t nSellVolume;
    int32_t nBuyAmount;
    int32_t nSellAmount;
    int32_t nNet;
  };

  CKorvixMainAccessBuySellRpt();
  ~CKorvixMainAccessBuySellRpt() override;

  void ChangeMarket(int market, int date) { RequestOne(market, m_kind, date, false); }
  void ChangeDate(int date) { RequestOne(m_market, m_kind, date, false); }

 protected:
  std::deque<SColumn> Columns(int side) const override;
  int RowCount() const override { return static_cast<int>(m_shown.size()); }
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].szStockNo; }
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void ShowSide(int side) override { m_shown = side ? m_sell : m_buy; }
  void SortRows(int fieldType, int direction) override;
  void EmptySides() override;
  int FindOnSide(int side, const CString& stock) const override;
  int SideCount() const override { return 2; }
  int SideSwitchDirection(int side) const override { return side ? 1 : 2; }
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;
  void HandleData() override;

 private:
  std::deque<SStockBuySellRow> m_source;
  std::deque<MySTOTAL_STRU> m_buy;
  std::deque<MySTOTAL_STRU> m_sell;
  std::deque<MySTOTAL_STRU> m_shown;
};
