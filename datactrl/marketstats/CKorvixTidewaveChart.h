// CKorvixTidewaveChart: one of the three bid/ask charts of the entrust-chart panel: bids, asks and
// trades of one order kind through the day, cumulative or per period, in orders, volumes or
// averages, with a query line and, in the 15-second view, half-hour paging. The panel registers
// for the history and relays data, query-line and page messages to all three charts, which take
// their curves from one shared cache. UI thread; a child of its panel.
#pragma once

#include <memory>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseCurve.h"
#include "CVeskDisplay.h"
#include "EMarketType.h"
#include "MarketEntrustKinds.h"
#include "TidewaveSeries.h"

class CKorvixTidewaveChart : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTidewaveChart)
 public:
  enum EnChartType : int32_t {
    eOrders = 0, eVolumes = 1, eAverage = 2, ePeriodOrders = 3, ePeriodVolumes = 4, ePeriodAverage = 5
  };

  CKorvixTidewaveChart();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  // The panel's cache, shared by its charts; without one the chart keeps its own.
  void SetSeriesCache(TidewaveSeries::CCache* cache) { m_pCache = cache; }

  void SetMarketType(EMarketType type);
  void SetDataType(EMarketEntrustData kind) { m_eKind = kind; }
  EMarketEntrustData GetDataType() const { return m_eKind; }
  void SetIsCanDrawDC(BOOL on) { m_bCanDrawInfo = on; }
  void ChangeChart(EnChartType type, BOOL redraw);
  void ChangeJumpTick(int jump, BOOL redraw);
  void MoveCursorLineLeft(int n);
  void MoveCursorLineRight(int n);
  void CancelQueryLine();
  int SetChart(EnChartType type);
  void UpdateData();

  EnChartType GetChartType() const { return m_eChartType; }
  int GetJumpTick() const { return m_nJumpTick; }
  BOOL IsQueryMode() const { return m_bQueryMode; }
  int GetCursor() const { return m_nCursor; }
  int GetPoints() const { return m_nPoints; }
  int GetCapacity() const { return m_nCapacity; }
  const TidewaveSeries::SWindow& GetWindow() const { return m_window; }
  const std::vector<long>& GetTimes() const { return m_times; }
  const std::vector<std::vector<LONG>>& GetSeries() const { return m_series; }
  const CVeskDisplay& GetInfoLine() const { return m_info; }
  CRect GetPageButtonRect(int direction) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMovePageMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The curve's font size from `font` as drawn; the info line's font and height from its width.
  void FitCurveFontSize(CFont* font);
  void FitInfoFont(int width);
  void UpdateChart(BOOL refetch, BOOL relabel);
  void CommonTail(BOOL showQueryLine);
  void MakeQuarterLabels(BOOL force);
  void SetDataInfo();
  void SetChartColors();
  void MovePage(int direction);
  CRect PlotRect() const;
  void RedrawNow();

  UINT m_uIndexID = kNoCommodity;
  EMarketEntrustData m_eKind = eMarketEntrustNone;
  EnChartType m_eChartType = eOrders;
  int m_nJumpTick = 4;
  CVeskBaseCurve m_curve;
  CLineFont m_lineFont;
  CVeskDisplay m_info;
  int m_nInfoCellHeight = 0;  // the info line's font cell
  TidewaveSeries::CCache m_ownCache;
  TidewaveSeries::CCache* m_pCache = nullptr;
  std::vector<long> m_times;
  std::vector<std::vector<LONG>> m_series;
  int m_nPoints = 0;
  long m_lMax = 0, m_lMin = 0;
  long m_lDivisor = 1;
  int m_nCapacity = 271;
  TidewaveSeries::SWindow m_window;
  long m_lLabelStart = -1;
  std::vector<CString> m_labels;
  BOOL m_bCanDrawInfo = FALSE;
  BOOL m_bQueryMode = FALSE;
  int m_nCursor = -1;
  BOOL m_bBusy = FALSE;
  BOOL m_bRedrawQueryLine = TRUE;
  BOOL m_bTracking = FALSE;
  int m_nLastMouseX = -1;
  DWORD m_dwLastMove = 0;
  COLORREF m_crQueryLine = 0;
};
