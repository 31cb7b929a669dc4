// CKorvixHotBrokerBuySellRpt: for one market and day, the stocks in which one broker carried a
// large part of the trading: per stock the broker that bought most, sold most, and bought and
// sold most, measured against the stock's volume, on three sides. It asks for the broker lists
// and the main-force rows together and builds once it holds both of the same date.
// A chip report; UI thread; a child of its panel.
#pragma once

#include <string>

#include "CKorvixChipReport.h"
#include "ChipRecords.h"

class CKorvixHotBrokerBuySellRpt : public CKorvixChipReport {
  DECLARE_DYNAMIC(CKorvixHotBrokerBuySellRpt)
 public:
  struct MyHotTopBroker {
    CString strStockNo;
    CString strStockName;
    CString strBrokerName;
    uint32_t nBuyVolume = 0;
    uint32_t nSellVolume = 0;
    int32_t nDiff = 0;
    int32_t nTotal = 0;
    double dRatio = 0.0;
    int16_t nBuyBrokerCount = 0;
    int16_t nSellBrokerCount = 0;
    double dBuyAverage = 0.0;
    double dSellAverage = 0.0;
  };

  CKorvixHotBrokerBuySellRpt();

  void ChangeMarket(int market, int date) { GetDataByDate(market, date); }
  void ChangeDate(int date) { GetDataByDate(m_market, date); }

  // The arrival step alone, as the data library's decoding thread waits on it.
  LRESULT TakeArrival(int market, const PSC::SF9MarketData& block) { return OnArrival(market, block); }
  const std::deque<MyHotTopBroker>& GetSideList(int side) const;

 protected:
  std::deque<SColumn> Columns(int side) const override;
  int RowCount() const override { return static_cast<int>(m_shown.size()); }
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].strStockNo; }
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void ShowSide(int side) override { m_shown = GetSideList(side); }
  void SortRows(int fieldType, int direction) override;
  struct HotBrokerRowLess;
  int SideSwitchDirection(int) const override { return 1; }
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;
  void HandleData() override;
  void OnFetchTimer() override { GetDataByDate(m_market, m_registeredDate); }
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void GetDataByDate(int market, int date);

  std::deque<SStockBrokerList> m_brokerLists;
  int m_brokerDate = 0;
  std::deque<SStockBuySellRow> m_mainRows;
  int m_mainDate = 0;
  std::deque<MyHotTopBroker> m_buy;
  std::deque<MyHotTopBroker> m_sell;
  std::deque<MyHotTopBroker> m_total;
  std::deque<MyHotTopBroker> m_shown;
};
