#include "CKorvixSmallChartGridCtrl.h"

#include "CKorvixGlobalSmallChart.h"
#include "ChartBackground.h"
#include "KorvixDataCtrlMessages.h"

BEGIN_MESSAGE_MAP(CKorvixSmallChartGridCtrl, CKorvixControlWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_CHART_TITLE_CLICK, OnCommodityTitleClick)
END_MESSAGE_MAP()

CKorvixControlWnd* CKorvixSmallChartGridCtrl::MakeChart(UINT id) {
  auto* chart = new CKorvixGlobalSmallChart();
  if (!chart->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id)) {
    delete chart;
    return nullptr;
  }
  SetUpChart(*chart);
  return chart;
}

CKorvixGlobalSmallChart* CKorvixSmallChartGridCtrl::GetSmallChart(size_t index) const {
  return static_cast<CKorvixGlobalSmallChart*>(GetChart(index));
}

UINT CKorvixSmallChartGridCtrl::GetChartCommodity(CPoint screenPoint) const {
  for (size_t i = 0; i < m_vecChart.size(); ++i) {
    CRect rect;
    m_vecChart[i]->GetWindowRect(&rect);
    if (rect.PtInRect(screenPoint)) return GetSmallChart(i)->GetCurCommodity();
  }
  return 0xFFFFFFFFu;
}

void CKorvixSmallChartGridCtrl::OnPaint() { IntradayChart::PaintChartBackground(*this); }

BOOL CKorvixSmallChartGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixSmallChartGridCtrl::OnCommodityTitleClick(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_CHART_TITLE_CLICK, wParam, lParam);
  return 1;
}
