// CKorvixChartGridCtrl: a window that owns a grid of chart windows, three by three, and makes or
// destroys them to match a count; the favourites chart page and the two-market container page
// through their commodities with it. What a cell chart is, and what it shows, belongs to the
// derived window. UI thread; it owns, destroys and deletes its charts.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"

class CKorvixChartGridCtrl : public CKorvixControlWnd {
 public:
  static constexpr int kCellsPerRow = 3;
  static constexpr int kCellsPerPage = 9;

  ~CKorvixChartGridCtrl() override;
  size_t GetChartCount() const { return m_vecChart.size(); }
  CKorvixControlWnd* GetChart(size_t index) const { return index < m_vecChart.size() ? m_vecChart[index] : nullptr; }

 protected:
  // A new cell chart, created as a visible child with an empty rectangle and control identifier `id`.
  virtual CKorvixControlWnd* MakeChart(UINT id) = 0;
  int AddCtrl();
  int RemoveCtrl();
  int CheckWndChartSize(int count);
  // Chart `index` replaced by a fresh one that keeps its empty rectangle (a blank cell).
  void RenewChart(size_t index);
  void DestroyCharts();
  // The cell rectangles of the client area less a pixel on every side, a third of each way.
  CRect CellRect(const CRect& area, size_t index) const;

  std::vector<CKorvixControlWnd*> m_vecChart;
};
