// CKorvixFutuTradingLog: the futures trading log, the grid of the futures and options orders this
// terminal sent today (or the change and cancel records of one of them). The panel builds the
// rows from the futures order day log and pushes them whole; the grid composes the cell texts,
// looks the product names up in the market data library and names the current row's order
// number to the panel. UI thread; a member of its panel.
#pragma once

#include <vector>

#include "TradingLogRows.h"
#include "TradingType.h"

class CKorvixFutuTradingLog : public CTradingLogRows<TradingType::STradingFutLog> {
  DECLARE_DYNAMIC(CKorvixFutuTradingLog)
 public:
  CKorvixFutuTradingLog();

  void PushData(std::vector<Row> rows);

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  void SortShownByKey(int key, int direction) override;
  bool TipTextOf(int row, int column, CString& text) const override;

  static CString GetChineseProductName(char market, const CString& symbol);

  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawOrderNo(CDC* dc, const CString& text, CRect rect, const Row& row);

  COLORREF m_clrFutureName = OTRPaletteColor(82);
  COLORREF m_clrOptionName = OTRPaletteColor(84);
};
