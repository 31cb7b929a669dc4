// CKorvixTwoMarketChartCtrl and CKorvixTwoMarketChart: the listed and the over-the-counter index
// stacked in one window under a strip that reads both at the query line. Each chart redraws on
// every tick, reports every move of its query line to the container, and the container passes it
// on so that both lines stand at the same x. UI thread; the container owns its two charts.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixChartGridCtrl.h"
#include "CVeskDisplay.h"
#include "CVeskPriceVolumeChart.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
class CMarketEntrustData;
class CMarketPriceStatusCount;
}  // namespace VeskDataGroup

class CKorvixTwoMarketChartCtrl : public CVeskPriceVolumeChart {
 public:
  CKorvixTwoMarketChartCtrl();
  ~CKorvixTwoMarketChartCtrl() override;

  BOOL SetCommodityID(UINT commodityId) override;
  // Only the two index markets are shown; 0 for any other.
  BOOL SetDataSource(UINT commodityId);
  void AddSessionTimes(LONG open, LONG close) { SetMarketParameter(open, close, TRUE); }
  BOOL IsQueryLineShowing() const { return m_bShowQueryLine; }
  int GetQueryXPos() const { return m_nQueryX; }
  double GetStepWidth() const { return m_dXStep; }
  int GetBeginStep() const { return m_nOpenX; }
  int GetEndStep() const { return m_nOpenX + static_cast<int>(m_nSessionMinutes * m_dXStep); }
  int GetAxisStartX() const { return m_nAxisStartX; }
  int GetAxisEndX() const { return m_nAxisEndX; }
  void ShowQueryLine(CPoint point);
  void MoveQueryLine(CPoint point);
  void CancelQueryLine();
  CString GetsTime() const { return m_strTime; }
  CString GetsPrice() const { return m_strPrice; }
  CString GetsValue() const { return m_strValue; }

  void UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask, UINT commodityId);
  void UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask);
  void UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record, DWORD mask);
  CString GetQuoteCell(int r, int c) const { return Cell(m_QuoteDisplay, r, c); }
  CString GetEntrustCell(int r, int c) const { return Cell(m_EntrustDisplay, r, c); }
  CString GetStatusCell(int r, int c) const { return Cell(m_StatusDisplay, r, c); }
  // The line-font level the quote pane took for the window's height.
  unsigned GetQuoteFontLevel() const { return m_nQuoteLevel; }
  int GetQuoteFontHeight() const;

 protected:
  static CString Cell(const CVeskDisplay& display, int r, int c);
  void RegisterTrigger(UINT commodityId) override;
  void UnregisterTrigger() override;
  void UpdatePassivateData(size_t index) override;
  void WidenScaleForReference();
  void FitColumns(CDC& dc, CVeskDisplay& pane, const CRect& area, unsigned heightLevel, unsigned& level,
                  const unsigned long* shares, int rows, int columns);
  void GetPriceVolumeData() override;
  void SetTimeData(LONG first, LONG last) override { SetHalfHourTimeData(first, last); }
  void ReSetBmpDeflate() override;
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  void DrawBaseChart(CDC& dc, const CRect& rect) override;
  void DrawPriceChart(CDC& dc, const CRect& price) override;
  void DrawVolumeChart(CDC& dc, const CRect& volume) override;
  void DrawQueryPriceLine(CDC& dc, const CRect& rect) override;
  void SetChartColors() override;
  void SetQueryLineInfo(UINT index, BOOL last);
  void UpdateLastQueryLineInfo();
  void SetFontResize();
  void InitPanes();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CVeskDisplay m_QuoteDisplay, m_EntrustDisplay, m_StatusDisplay;
  int m_nInfoWidth = 150;
  int m_nLastX = 0;
  DWORD m_dwMoveTick = 0, m_dwMoveHandledTick = 0;
  BOOL m_bInfoReady = FALSE;
  unsigned m_nQuoteLevel = 30, m_nEntrustLevel = 30, m_nStatusLevel = 30;
  unsigned m_nHeightLevels[3] = {30, 30, 30};  // quote, entrust, status: the levels the height gives
  CString m_strTime, m_strPrice, m_strValue;
  static CPoint s_ptLastMouse;  // one last point for every chart of the class
};

class CKorvixTwoMarketChart : public CKorvixChartGridCtrl {
 public:
  static constexpr int kTitleHeight = 30;

  ~CKorvixTwoMarketChart() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetCommodityIdx(UINT first, UINT second);
  void LoadCommodity();
  void QueryLineHome();
  void QueryLineEnd();
  void QueryLineLeft(int steps);
  void QueryLineRight(int steps);
  void CancelQueryLine();
  CKorvixTwoMarketChartCtrl* Chart(size_t i) const { return static_cast<CKorvixTwoMarketChartCtrl*>(GetChart(i)); }
  CString GetTitleCell(int column) const;
  BOOL IsLoaded() const { return m_bLoaded; }
  CFont* GetTitleFont() const { return m_pTitleFont; }

 protected:
  CKorvixControlWnd* MakeChart(UINT id) override;
  void initLineFieldInfo();
  void updateLineInfo();
  int ChartMidY() const;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryLineLastMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_LineFont{this, true, true};
  CFont* m_pTitleFont = nullptr;
  std::vector<UINT> m_vecCommodityIDs;
  CVeskDisplay m_TitleDisplay;
  CRect m_rcTitle;
  CString m_strQueryTime, m_strPrice1, m_strValue1, m_strPrice2, m_strValue2;
  BOOL m_bLoaded = FALSE;
};
