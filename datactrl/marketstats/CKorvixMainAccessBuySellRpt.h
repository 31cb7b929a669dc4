// CKorvixMainAccessBuySellRpt: ranks a market's stocks by the main force's buying and selling on
// one day: stocks with a net purchase (or none) on the buy side, net sales on the sell side. Every
// answer to its request is complete. A chip report; UI thread; a child of its panel.
#pragma once

#include "ChipRecords.h"
#include "ChipShownRows.h"

namespace KorvixChipRows {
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
}  // namespace KorvixChipRows

class CKorvixMainAccessBuySellRpt : public CKorvixChipSidesReport<KorvixChipRows::MySTOTAL_STRU> {
  DECLARE_DYNAMIC(CKorvixMainAccessBuySellRpt)
 public:
  using MySTOTAL_STRU = KorvixChipRows::MySTOTAL_STRU;

  CKorvixMainAccessBuySellRpt();

  void ChangeMarket(int market, int date) { RequestOne(market, m_kind, date, false); }
  void ChangeDate(int date) { RequestOne(m_market, m_kind, date, false); }

 protected:
  std::deque<SColumn> Columns(int side) const override;
  CString RowSymbol(int row) const override { return m_shown[static_cast<size_t>(row)].szStockNo; }
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void SortRows(int fieldType, int direction) override;
  struct MainAccessBuySellRowLess;
  int SideSwitchDirection(int side) const override { return side ? 1 : 2; }
  LRESULT OnArrival(int market, const PSC::SF9MarketData& block) override;
  void HandleData() override;
  // The report starts no timer of its own; the fetch timer asks for the current day again.
  void OnFetchTimer() override { GetDataByDate(m_market, m_registeredDate); }

 private:
  std::deque<SStockBuySellRow> m_source;
};
