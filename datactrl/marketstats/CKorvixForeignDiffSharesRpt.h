// CKorvixForeignDiffSharesRpt: ranks a market's stocks by the foreign investors' net buying or
// net selling over one day or a range of days, with each stock's foreign holding beside it; the
// buy side holds the net purchases (and zeros), the sell side the net sales. A chip report on the
// frame's two-day answer. UI thread; a child of its panel.
#pragma once

#include "ChipRecords.h"
#include "ChipShownRows.h"

namespace KorvixChipRows {
#pragma pack(push, 1)
struct MY_STA_TWT47D {
  char szStockNo[12];
  int16_t nShareholdingRatio;
  uint32_t nInvestAvailVolume;
  int32_t nNetVolume;
  uint32_t nHoldingVolume;
  char cSpare;
};
#pragma pack(pop)
}  // namespace KorvixChipRows

class CKorvixForeignDiffSharesRpt : public CKorvixChipSidesReport<KorvixChipRows::MY_STA_TWT47D> {
  DECLARE_DYNAMIC(CKorvixForeignDiffSharesRpt)
 public:
  using MY_STA_TWT47D = KorvixChipRows::MY_STA_TWT47D;

  CKorvixForeignDiffSharesRpt();

  void ChangeMarket(int market);
  void ChangeDate(int market, int firstDate, int secondDate);

  const std::deque<MY_STA_TWT47D>& GetShownRows() const { return m_shown; }

 protected:
  std::deque<SColumn> Columns(int side) const override;
  CString RowSymbol(int row) const override;
  CString CellText(int row, int fieldType) const override;
  COLORREF CellColor(int row, int fieldType, int column) const override;
  void SortRows(int fieldType, int direction) override;
  struct ForeignDiffSharesRowLess;
  void OpenAnswer(const PSC::SF9MarketData& block) override;
  void JoinAnswer(const PSC::SF9MarketData& block) override;
  void SwapDays() override { m_latest.swap(m_earlier); }
  void ForgetEarlierDays() override { m_earlier.clear(); }
  void HandleData() override;

 private:
  std::deque<OrderType::STA_TWT47D> m_latest;
  std::deque<OrderType::STA_TWT47D> m_earlier;
  COLORREF m_ratioColor, m_buyColor, m_availColor, m_sellColor;
};
