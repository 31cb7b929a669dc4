// The market index display of the tendency composite: CKorvixSectorChartCtrl shows one Taiwan
// market's weighted index as an intraday line chart (CKorvixSectorChart, top third, with a query
// line that follows the mouse) over an information pane (CKorvixSectorChartInfo) of the index,
// the leading indicator, the order and trade totals and the rise/fall counts. The host's commodity
// only picks the market. The chart composes three cached layers. UI thread; children of the
// composite, each unsubscribing when its window goes.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseCurve.h"
#include "CVeskDisplay.h"
#include "CVeskFieldDisplay.h"

namespace VeskDataGroup {
class CBaseData;
}

class CKorvixSectorChart : public CKorvixControlWnd, public CVeskBaseCurve {
  DECLARE_DYNCREATE(CKorvixSectorChart)
 public:
  CKorvixSectorChart();
  ~CKorvixSectorChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;
  BOOL SetCommodityID(UINT commodityId) override;

  BOOL SetSymbol(const char* symbol);
  void SetTickUnit(int seconds, int redraw);
  int GetTickUnit() const { return m_nTickUnit; }
  int GetXPositions() const { return m_nXPositions; }
  void SetYValueType(int type);
  void ShowYGridText(int show, int force);
  void ShowTitleInfo(int full);
  void ShowTradePrice(int flag);
  int GetShowTradePriceFlag() const { return m_nShowTradePrice; }
  void SetCurve1Style(Gdiplus::DashStyle style, float width);
  void UpdateChart();
  void ReDrawDataChart();
  void CancelQueryLine();
  void OnQueryLineMsg(int senderId, int index);
  int RegisterTrigger();
  int UnregisterTrigger();
  void GetTWTNoData();

  // The scale around reference `r` for the day's high and low, widened to steps of 2.00 points.
  static void ComputeScale(LONG r, LONG high, LONG low, LONG& top, LONG& bottom);

  const CString& GetTitleText() const { return m_strSymbol; }
  UINT GetSymbolID() const { return m_uSymbolID; }
  LONG GetRefPrice() const { return m_lRefPrice; }
  LONG GetTop() const { return m_lTop; }
  LONG GetBottom() const { return m_lBottom; }
  const std::vector<LONG>& GetPrices() const { return m_prices; }
  const std::vector<LONG>& GetTimes() const { return m_times; }
  int IsQueryActive() const { return m_nQueryActive; }
  int GetQueryIndex() const { return m_nQueryIndex; }
  const CRect& GetPlotArea() const { return m_rcPlot; }
  HBITMAP GetQueryLayer() const { return static_cast<HBITMAP>(m_bmpQuery.GetSafeHandle()); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void GetOpenCloseTime(const CVeskCommodity* commodity);
  void DrawBaseChart(const CRect& chartArea);
  void DrawDataChart(const CRect& chartArea);
  void DrawQueryPriceLine(CDC* dc, const CRect& area);
  void ReDrawQueryLineChart(CDC* dc, const CRect& area);
  void RedrawLayers();
  void RedrawTitleCell(CVeskFieldDisplay::enumFieldType field);
  int IndexAtX(int x) const;
  void SetTitleWidths(const unsigned long* widths);

  CLineFont m_lineFont;
  CString m_strSymbol;
  Gdiplus::DashStyle m_eCurveStyle = Gdiplus::DashStyleSolid;
  float m_fCurveWidth = 2.0f;
  LONG m_lRefPrice = 0;
  LONG m_lTop = 0;
  LONG m_lBottom = 0;
  LONG m_lHigh = 0;
  LONG m_lLow = 0;
  int m_nPointCount = 0;
  int m_nYValueType = 0;
  UINT m_uSymbolID = kNoCommodity;
  std::vector<LONG> m_prices;
  std::vector<LONG> m_times;
  CVeskFieldDisplay m_title;
  CBitmap m_bmpBaseLayer;
  CBitmap m_bmpDataLayer;
  CBitmap m_bmpQuery;
  int m_nMarginLeft = 5, m_nMarginTop = 5, m_nMarginRight = 5, m_nMarginBottom = 3;
  CRect m_rcTitle;
  CRect m_rcChart;
  CRect m_rcPlot;
  int m_nShowYText = 1;
  LONG m_lOpenTime = 0;
  LONG m_lCloseTime = 0;
  int m_nTickUnit = 60;
  int m_nXPositions = 271;
  int m_nShowTradePrice = 1;
  int m_nQueryDirty = 1;
  int m_nQueryActive = 0;
  int m_nLastMouseX = -1;
  DWORD m_dwLastQueryMove = 0;
  int m_nTrackingLeave = 0;
  int m_nQueryIndex = -1;
  int m_nRefFromFirst = 0;
  CFont* m_pTitleFont = nullptr;
  CFont* m_pQueryFont = nullptr;
  int m_nQueryFontHeight = 0;
  CFont* m_pChartFont = nullptr;
};

class CKorvixSectorChartInfo : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixSectorChartInfo)
 public:
  CKorvixSectorChartInfo();
  ~CKorvixSectorChartInfo() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL RegisterCommodityID() override;
  BOOL UnregisterCommodityID() override;
  BOOL SetMarketGroup(int marketType);
  int GetMarketGroup() const { return m_nMarketGroup; }

  // The text of a cell: grid 0 index line, 1 leading indicator, 2 order/trade table, 3 counts.
  CString GetCellText(int grid, unsigned long row, unsigned long column) const;
  COLORREF GetCellColor(int grid, unsigned long row, unsigned long column) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SetGridFont(CFont* font);
  void SetCell(CVeskDisplay& grid, unsigned long row, unsigned long column, const CString& text, COLORREF color);
  void UpdateCommonPriceVolumeData(const VeskDataGroup::CBaseData* data);
  void UpdateMarketEntrustData(const VeskDataGroup::CBaseData* data, uint32_t mask);
  void UpdateMarketPriceStatusCount(const VeskDataGroup::CBaseData* data);
  void UpdateSectorForeIndicatorData(const VeskDataGroup::CBaseData* data);
  void UpdateMarketPredictValue(const VeskDataGroup::CBaseData* data, uint32_t mask);
  void UpdateAverage(LONG volume, LONG orders, unsigned long column);

  CLineFont m_lineFont;
  CVeskDisplay m_grids[4];
  int m_nMarketGroup = 0;
  LONG m_lBidOrders = 0, m_lAskOrders = 0, m_lDealOrders = 0;
  LONG m_lBidVolume = 0, m_lAskVolume = 0, m_lDealVolume = 0;
  LONG m_lChange = 0;
  COLORREF m_crSell = 0, m_crBuy = 0, m_crHeading = 0, m_crValue = 0;
  int m_nRegistered = 0;
};

class CKorvixSectorChartCtrl : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixSectorChartCtrl)
 public:
  CKorvixSectorChartCtrl();
  ~CKorvixSectorChartCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL SetMarketType(int marketType);
  int GetMarketType() const { return m_nMarketType; }
  void SetTickUnit(int seconds, int redraw);
  int GetTickUnit() const { return m_nTickUnit; }

  CKorvixSectorChart& GetChart() { return m_chart; }
  CKorvixSectorChartInfo& GetInfo() { return m_info; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  CLineFont m_lineFont;
  CKorvixSectorChart m_chart;
  CKorvixSectorChartInfo m_info;
  int m_nTickUnit = 300;
  int m_nMarketType = 0;
};
