// CKorvixIntChartCtrl and CKorvixIntChart: the intraday price-volume chart of one index
// (international, in Taiwan time by default, or one of the two Taiwan indices) with a six-row
// strip on its right fifth, and the host that stacks three of them on one common time range so
// their axes line up, passing each chart's query line to the others. The chart takes the
// international frame's time handling (profile hours, offsets, sessions across midnight).
// UI thread; the host owns its charts.
#pragma once

#include <vector>

#include "CKorvixChartGridCtrl.h"
#include "CVeskFieldDisplay.h"
#include "CVeskPriceVolumeINTChart.h"
#include "KorvixDataCtrlMessages.h"

// A chart's query line moved (wParam the chart's identifier, lParam its x, -1 when cancelled);
// the host passes it to every chart.

class CKorvixIntChartCtrl : public CVeskPriceVolumeINTChart {
  DECLARE_DYNAMIC(CKorvixIntChartCtrl)
 public:
  CKorvixIntChartCtrl();
  ~CKorvixIntChartCtrl() override;

  // 0 for no commodity; markets other than 1, 2 and 23 leave the chart empty.
  BOOL SetCommodityID(UINT commodityId) override;
  // The host's common range: a session counted into the axis (add 1) or out (add 0).
  void SetSessionRange(LONG open, LONG close, BOOL add) { SetMarketParameter(open, close, add); }
  void ShowQueryLine(CPoint point);
  void MoveQueryLine(CPoint point);
  void CancelQueryLine();
  BOOL IsQueryLineShowing() const { return m_bShowQueryLine; }
  int GetQueryXPos() const { return m_nQueryX; }
  double GetStepWidth() const { return m_dXStep; }
  int GetAxisStartX() const { return m_nAxisStartX; }
  int GetAxisEndX() const { return m_nAxisEndX; }
  CString GetStripCell(int row, int column) const;
  int GetStripWidth() const { return m_nStripWidth; }

 protected:
  void RegisterTrigger(UINT commodityId) override;
  const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* Merge(
      const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const override;
  LONG DisplayTime(LONG packed) const override;
  void SetTimeData(LONG first, LONG last) override;
  void ReSetBmpDeflate() override;
  // The strip width whose name column holds the commodity's name; 0 before a commodity.
  int NameStripWidth();
  // The price over the whole chart area, the volume in its lower half.
  void Layout(const CRect& client, CRect& price, CRect& volume) const override;
  void DrawBaseChart(CDC& dc, const CRect& rect) override;
  void DrawQueryPriceLine(CDC& dc, const CRect& rect) override;
  void InitStrip();
  void UpdateQueryCells();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnStripDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CVeskFieldDisplay m_strip;
  int m_nStripWidth = 150;
  // The volume's top is lowered by half the lower half's height over this.
  int m_nVolumeTopDivisor = 6;
  DWORD m_dwMoveTick = 0;
  static CPoint s_ptLastMouse;  // one last mouse point for every chart
};

class CKorvixIntChart : public CKorvixChartGridCtrl {
  DECLARE_DYNAMIC(CKorvixIntChart)
 public:
  static constexpr int kChartsPerPage = 3;

  ~CKorvixIntChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetCommodityIdx(UINT first, UINT second, UINT third);
  void LoadCommodity();
  // Position counted from 1; every chart is built again.
  void ChangeCommodity(int position, UINT commodityId);
  UINT GetBlockCommodity(int index) const;
  void QueryLineLeft(int steps);
  void QueryLineRight(int steps);
  void CancelQueryLine();
  CKorvixIntChartCtrl* Chart(size_t i) const { return static_cast<CKorvixIntChartCtrl*>(GetChart(i)); }
  int GetPageCount() const { return m_nPageCount; }
  // The range the charts share, from the last load.
  LONG GetCommonOpen() const { return m_lOpen; }
  LONG GetCommonClose() const { return m_lClose; }
  // A time shifted by an offset in minutes, wrapped into the day: always applied here.
  static LONG GetINTOffsetTime(LONG time, LONG offsetMinutes);

 protected:
  CKorvixControlWnd* MakeChart(UINT id) override;
  void PageCount();
  void ShowChart();
  int ChartMidY() const;

  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnQueryLineMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_lineFont{this, true, true};
  std::vector<UINT> m_commodities;
  int m_nPageCount = 1;
  int m_nCurPage = 0;
  LONG m_lOpen = 0, m_lClose = 0;
};
