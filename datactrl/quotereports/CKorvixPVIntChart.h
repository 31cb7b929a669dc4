// CKorvixPVIntChart: a grid of titled small charts, three by three unless told otherwise, one per
// commodity of a list: the two Taiwan market indices and the international commodities, in the
// user's order ("INT_ORDER" of "F10") when one is set. The panel pages through it, switches the
// titles between names and symbols and hears the clicks on a chart's title. UI thread; a child of
// its panel, it owns its charts.
#pragma once

#include <vector>

#include "CKorvixSmallChartGridCtrl.h"
#include "CLineFont.h"

class CKorvixGlobalSmallChart;

class CKorvixPVIntChart : public CKorvixSmallChartGridCtrl {
  DECLARE_DYNAMIC(CKorvixPVIntChart)
 public:
  ~CKorvixPVIntChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetRowColCount(int rows, int columns);
  void LoadCommodity();
  void SetCurPage(int page) { m_nCurPage = page; }
  int GetCurPage() const { return m_nCurPage; }
  int GetTotalPage() const { return m_nTotalPage; }
  int PageUp();
  int PageDown();
  int PageFirst();
  int PageLast();
  void ChangeTitleInfo(int kind);

  const std::vector<UINT>& GetDefaultList() const { return m_default; }
  const std::vector<UINT>& GetShownList() const { return m_shown; }

 protected:
  void SetUpChart(CKorvixGlobalSmallChart& chart) override;
  void LoadDefaultInt();
  void GetUserInt();
  void PageCount();
  void ShowChart();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CLineFont m_lineFont{this, true, true};
  std::vector<UINT> m_default;
  std::vector<UINT> m_shown;
  int m_nRows = 3;
  int m_nColumns = 3;
  int m_nTotalPage = 1;
  int m_nCurPage = 0;
};
