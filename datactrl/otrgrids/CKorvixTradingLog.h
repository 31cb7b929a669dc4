// CKorvixTradingLog: the stock trading log, the grid of the stock orders this terminal sent today
// (or, in detail mode, the change and cancel records of one of them). The panel reads the day's
// order logs and pushes the rows whole; the grid composes the cell texts from the raw fields,
// follows the listed stocks' passive price-volume data and names the current row's order number
// to the panel. UI thread; a member of its panel.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TradingLogRows.h"
#include "TradingType.h"

class CKorvixTradingLog : public CTradingLogRows<TradingType::STradingStkLog> {
  DECLARE_DYNAMIC(CKorvixTradingLog)
 public:
  CKorvixTradingLog();

  void SetIsCDDetail(int on) { m_bDetail = on; }
  void PushData(const std::vector<Row>& rows);
  size_t GetSubscriptionCount() const { return m_subscriptions.size(); }

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int item) override;

 protected:
  void SortShownByKey(int key, int direction) override;
  bool TipTextOf(int row, int column, CString& text) const override;

  int AvoidMarketShowZeroPrice_Detail(const Row& row, CString& text) const;
  void ShowPriceString(const Row& row, CString& text);
  CString GetBuySellStr(const CString& symbol, char tradeType, char creditKind, char side);
  static COLORREF GetDrawTextColor(char side);
  void DrawOddUnderLine(const Row& row, CDC* dc, const CString& text, CRect& rect);
  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity();

  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawOrderNo(CDC* dc, const CString& text, CRect rect, const Row& row);
  void DrawStatus(CDC* dc, CString text, CRect rect, const Row& row);

  COLORREF m_clrRowBack = OTRLayoutColor(4);
  COLORREF m_clrLegacyBack = OTRLayoutColor(6);
  COLORREF m_clrAccount = OTRPaletteColor(306);
  int m_bDetail = 0;
  std::map<std::string, UINT> m_subscriptions;
};
