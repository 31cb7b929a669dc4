// CKorvixMainAccessRpt: the brokers that traded one stock on one day, with their volumes, average
// prices and net against the stock's volume. It asks for the day's main-force rows first (the
// stock's total) and, 50 ms after they arrive, for the broker lists. A chip report; UI thread; a
// child of its panel.
#pragma once

#include "CKorvixChipReport.h"
#include "ChipRecords.h"

class CKorvixMainAccessRpt : public CKorvixChipReport {
  DECLARE_DYNAMIC(CKorvixMainAccessRpt)
 public:
  struct MySBROKER_NEW {
    char szBrokerId[5];
    char szBrokerName[43];
    uint32_t nBuyVolume;
    uint32_t nSellVolume;
    int32_t nBuyAmount;
    int32_t nSellAmount;
    double dBuyAverage;
    double dSellAverage;
    int32_t nNet;
    double dNetShare;
    int32_t nTotal;
  };

  CKorvixMainAccessRpt();

  int ChangeStkNo(CString symbol, int date, int kind);
  void ChangeDate(int date) { GetDataByDate(m_market, date, m_kind, false); }
  void ChangeMarket(int market, int date) { GetDataByDate(market, date, m_kind, false); }
  CString GetCurStkNo() const { return m_stockNo; }
  CString GetCurStkName() const;

 protected:
  std::deque<SColumn> Columns(int side) const override;
  int RowCount() const override { return static_cast<int>(m_shown.size()); }
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].szBrokerId; }
  CString SelectedNoticeText(int row) const override;
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  bool IsCommodityCell(int) const override { return false; }
  UINT CellAlignment(int fieldType) const override;
  void ShowSide(int) override { m_shown = m_built; }
  void SortRows(int fieldType, int direction) override;
  struct MainAccessRowLess;
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;
  void HandleData() override;
  void OnFetchTimer() override { GetDataByDate(m_market, m_registeredDate, 4, true); }

 private:
  void GetDataByDate(int market, int date, int kind, bool joinsAnswer);

  CString m_stockNo = "1101";
  std::deque<SStockBuySellRow> m_mainRows;
  std::deque<SStockBrokerList> m_brokerLists;
  std::deque<MySBROKER_NEW> m_built;
  std::deque<MySBROKER_NEW> m_shown;
};
