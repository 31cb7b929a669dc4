// CKorvixCompositePriceVolumeChart: the price-volume chart the chart panels place. It holds a
// stock chart and an international chart as child windows, shows the one that fits the market of
// its commodity, relays the children's notices to its parent and carries the shown child through
// the daily clear. UI thread; a child window of its panel, owning both charts.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskPriceVolumeINTChart.h"

class CKorvixCompositePriceVolumeChart : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixCompositePriceVolumeChart)
 public:
  static constexpr UINT kStockChartID = static_cast<UINT>(-1);
  static constexpr UINT kINTChartID = static_cast<UINT>(-2);
  static constexpr const char* kFirstSymbol = "1101";

  ~CKorvixCompositePriceVolumeChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void SetCtrlWndByMarket(int market);

  // Operations of the stock chart, whichever child is shown.
  void ShowCDPLines(BOOL show) { m_StockChart.ShowCDPLines(show); }
  void SetCDPValues(LONG cdp, LONG ah, LONG nh, LONG nl, LONG al) { m_StockChart.SetCDPValues(cdp, ah, nh, nl, al); }
  CVeskPriceVolumeChart::EnRangeScale GetDisplayRangeScale() const { return m_StockChart.GetDisplayRangeScale(); }
  void SetPriceRangeScale(CVeskPriceVolumeChart::EnRangeScale scale) { m_StockChart.SetPriceRangeScale(scale); }
  BOOL IsCanAppendOtherStock() const { return m_StockChart.IsCanAppendOtherStock(); }
  BOOL HaveAppendStocks() const { return m_StockChart.HaveAppendStocks(); }
  BOOL IsAssignPrice() const { return m_StockChart.IsAssignPrice(); }
  BOOL IsShowCDPLines() const { return m_StockChart.IsShowCDPLines(); }
  void RemoveStocks(int all, UINT index) { m_StockChart.RemoveStocks(all, static_cast<int>(index)); }
  void AppendStock(UINT commodityId) { m_StockChart.AppendStock(commodityId); }
  BOOL DisableAppendStocks() const { return m_StockChart.DisableAppendStocks(); }
  void GetAppendStocks(std::vector<CString>& names) const { m_StockChart.GetAppendStocks(names); }
  BOOL IsLogRatio() const { return m_StockChart.IsLogRatio(); }
  void ShowLogRatio(BOOL on) { m_StockChart.ShowLogRatio(on); }
  BOOL GetAppendList(std::vector<CVeskPriceVolumeChart::SAppendItem>& items) const {
    return m_StockChart.GetAppendList(items);
  }
  void CallForOverlap() { m_StockChart.CallForOverlap(); }

  // Operations of the shown child.
  BOOL IsShowQueryLine() { return Shown().IsShowQueryLine(); }
  void MoveCursorLineHome() { Shown().MoveCursorLineHome(); }
  void MoveCursorLineEnd() { Shown().MoveCursorLineEnd(); }
  void MoveCursorLineLeft() { Shown().MoveCursorLineLeft(); }
  void MoveCursorLineRight() { Shown().MoveCursorLineRight(); }
  BOOL IsShowHighLowPrice() { return Shown().IsShowHighLowPrice(); }
  void ShowHighLowPrice(BOOL show) { Shown().ShowHighLowPrice(show); }
  void ShowAvgPriceLine(BOOL show) { Shown().ShowAvgPriceLine(show); }
  int GetOverLapTwIndexID() { return Shown().GetOverLapTwIndexID(); }
  // 1 moves the line left (showing it at the last minute of data), 2 hides it, else toggles.
  void ChangeQuryLineState(int action);

  BOOL IsInitializeINTChartMenu() const { return ShownID() == kINTChartID; }
  // Whether the review of a stock can be shown for a market: listed, OTC, emerging and HK stocks.
  static BOOL IsCanShowStockReview(int market);
  void SetTWTimeDisplay(BOOL taiwan);
  BOOL GetIsTWTime(int& out) const;
  // Appends (1) or removes (0) the main market index on the stock chart, while it is shown.
  void SetAppendTwIndex(int on);
  int GetIsStockAppended(UINT commodityId) const;

  CVeskPriceVolumeChart& GetStockChart() { return m_StockChart; }
  CVeskPriceVolumeINTChart& GetINTChart() { return m_INTChart; }
  CWnd* GetShownChart() const { return m_pShownChart; }
  const CString& GetSavedSymbol() const { return m_strSavedSymbol; }

 protected:
  void ChangeCtrlWnd(UINT id);
  UINT ShownID() const;
  CVeskPriceVolumeChart& Shown();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRelay(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CVeskPriceVolumeChart m_StockChart;
  CVeskPriceVolumeINTChart m_INTChart;
  CWnd* m_pShownChart = nullptr;
  BOOL m_bTWTime = TRUE;
  // Kept per window: two composites come back after the clear on their own commodities.
  CString m_strSavedSymbol = kFirstSymbol;
};
