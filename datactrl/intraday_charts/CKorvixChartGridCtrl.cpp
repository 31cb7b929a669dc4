#include "CKorvixChartGridCtrl.h"

CKorvixChartGridCtrl::~CKorvixChartGridCtrl() { DestroyCharts(); }

int CKorvixChartGridCtrl::AddCtrl() {
  CKorvixControlWnd* chart = MakeChart(static_cast<UINT>(m_vecChart.size()));
  if (chart) m_vecChart.push_back(chart);
  return static_cast<int>(m_vecChart.size());
}

int CKorvixChartGridCtrl::RemoveCtrl() {
  if (m_vecChart.empty()) return 0;
  CKorvixControlWnd* chart = m_vecChart.back();
  m_vecChart.pop_back();
  if (::IsWindow(chart->GetSafeHwnd())) chart->DestroyWindow();
  delete chart;
  return static_cast<int>(m_vecChart.size());
}

int CKorvixChartGridCtrl::CheckWndChartSize(int count) {
  while (static_cast<int>(m_vecChart.size()) > count) RemoveCtrl();
  while (static_cast<int>(m_vecChart.size()) < count) {
    const size_t before = m_vecChart.size();
    if (static_cast<size_t>(AddCtrl()) == before) break;  // a chart that cannot be made ends the growth
  }
  return static_cast<int>(m_vecChart.size());
}

void CKorvixChartGridCtrl::RenewChart(size_t index) {
  if (index >= m_vecChart.size()) return;
  CKorvixControlWnd* old = m_vecChart[index];
  if (::IsWindow(old->GetSafeHwnd())) old->DestroyWindow();
  delete old;
  m_vecChart[index] = MakeChart(static_cast<UINT>(index));
  if (!m_vecChart[index]) m_vecChart.erase(m_vecChart.begin() + static_cast<std::ptrdiff_t>(index));
}

void CKorvixChartGridCtrl::DestroyCharts() {
  while (!m_vecChart.empty()) RemoveCtrl();
}

CRect CKorvixChartGridCtrl::CellRect(const CRect& area, size_t index) const {
  const int w = area.Width() / kCellsPerRow, h = area.Height() / kCellsPerRow;
  const int col = static_cast<int>(index % kCellsPerRow), row = static_cast<int>(index / kCellsPerRow);
  return CRect(area.left + col * w, area.top + row * h, area.left + col * w + w, area.top + row * h + h);
}
