// CKorvixSmallChartGridCtrl: a chart grid whose cells are titled small charts (the favourites
// chart page and the international chart grid): it makes the cells, finds the one under a point,
// fills the gaps between them and passes a title click up to its parent. How a cell is scaled,
// and what the grid lays out, belongs to the derived window. UI thread.
#pragma once

#include "CKorvixChartGridCtrl.h"

class CKorvixGlobalSmallChart;

class CKorvixSmallChartGridCtrl : public CKorvixChartGridCtrl {
 public:
  CKorvixGlobalSmallChart* GetSmallChart(size_t index) const;
  // The commodity of the chart under a screen point; all bits set when none.
  UINT GetChartCommodity(CPoint screenPoint) const;

 protected:
  CKorvixControlWnd* MakeChart(UINT id) override;
  // The scale a new cell starts with.
  virtual void SetUpChart(CKorvixGlobalSmallChart& chart) = 0;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnCommodityTitleClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
