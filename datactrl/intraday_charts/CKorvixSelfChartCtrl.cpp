#include "CKorvixSelfChartCtrl.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixGlobalSmallChart.h"
#include "CQuoteDisplayShell.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixSelfChartCtrl, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixSelfChartCtrl, CKorvixSmallChartGridCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixSelfChartCtrl::~CKorvixSelfChartCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixSelfChartCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "KorvixSelfChartCtrl", style, rect, parent, id);
}

void CKorvixSelfChartCtrl::ReloadGroupNames() {
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_dqGroupName.assign(names.begin(), names.end());
  m_nGroupCount = static_cast<int>(m_dqGroupName.size());
}

int CKorvixSelfChartCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  ReloadGroupNames();
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  if (settings.GetLastSelGroup() != 0xFFFFFFFFu) m_nGroupIdx = static_cast<int>(settings.GetLastSelGroup());
  settings.SetLastSelGroup(static_cast<unsigned>(m_nGroupIdx));
  m_nCurPage = settings.GetLastSel9ChartPage();
  return 0;
}

void CKorvixSelfChartCtrl::SetUpChart(CKorvixGlobalSmallChart& chart) {
  chart.SetDefaultRangScale(CVeskPriceVolumeChart::eLimitRange);
}

void CKorvixSelfChartCtrl::LoadCommodity(int groupIndex) {
  m_nGroupIdx = groupIndex;
  GetSelfStocks(groupIndex);
  CheckWndChartSize(0);
  CheckWndChartSize(static_cast<int>(std::min<size_t>(m_vecCommodity.size(), kCellsPerPage)));
  ShowChart(0);
}

void CKorvixSelfChartCtrl::GetSelfStocks(int groupIndex) {
  m_nGroupIdx = groupIndex;
  m_vecCommodity.clear();
  ReloadGroupNames();
  if (groupIndex < 0 || groupIndex >= m_nGroupCount) return;
  std::vector<uint32_t> ids;
  if (VeskDataLib::GetSimpleSelCommodityList(m_dqGroupName[static_cast<size_t>(groupIndex)].GetString(), ids))
    m_vecCommodity.assign(ids.begin(), ids.end());
}

int CKorvixSelfChartCtrl::SetGroupIdx(int groupIndex) {
  m_nGroupIdx = groupIndex;
  VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(static_cast<unsigned>(groupIndex));
  return m_nGroupIdx;
}

CString CKorvixSelfChartCtrl::GetCurGroupName() const {
  if (m_nGroupIdx < 0 || static_cast<size_t>(m_nGroupIdx) >= m_dqGroupName.size()) return CString();
  return m_dqGroupName[static_cast<size_t>(m_nGroupIdx)];
}

void CKorvixSelfChartCtrl::PageCount() {
  const int n = static_cast<int>(m_vecCommodity.size());
  m_nTotalPage = (n + kCellsPerPage - 1) / kCellsPerPage;
  if (m_nCurPage < 0)
    m_nCurPage = m_nTotalPage - 1;  // before the first page comes the last
  else if (m_nCurPage >= m_nTotalPage)
    m_nCurPage = 0;
  if (m_nCurPage < 0) m_nCurPage = 0;
}

void CKorvixSelfChartCtrl::PageRange(size_t& first, size_t& last) const {
  const size_t n = m_vecCommodity.size();
  const long long start = static_cast<long long>(m_nCurPage) * kCellsPerPage;
  first = start < 0 || start > static_cast<long long>(n) ? 0 : static_cast<size_t>(start);
  last = std::min(first + kCellsPerPage, n);
}

void CKorvixSelfChartCtrl::ShowChart(int keepPage) {
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(1, 1, 1, 1);
  if (!keepPage) PageCount();
  size_t first = 0, last = 0;
  PageRange(first, last);
  for (size_t i = 0; i < m_vecChart.size(); ++i) {
    const CRect cell = CellRect(area, i);
    m_vecChart[i]->MoveWindow(&cell, TRUE);
  }
  for (size_t i = 0; i < last - first && i < m_vecChart.size(); ++i) m_vecChart[i]->SetCommodityID(m_vecCommodity[first + i]);
  for (size_t i = last - first; i < m_vecChart.size(); ++i) RenewChart(i);  // blank cells
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_CHART_NOTIFY, 0, 0);
}

int CKorvixSelfChartCtrl::PageUp() {
  --m_nCurPage;
  ShowChart(0);
  return m_nCurPage;
}

int CKorvixSelfChartCtrl::PageDown() {
  ++m_nCurPage;
  ShowChart(0);
  return m_nCurPage;
}

int CKorvixSelfChartCtrl::PageFirst() {
  m_nCurPage = 0;
  ShowChart(0);
  return m_nCurPage;
}

int CKorvixSelfChartCtrl::PageLast() {
  m_nCurPage = m_nTotalPage - 1;
  ShowChart(0);
  return m_nCurPage;
}

void CKorvixSelfChartCtrl::ChangeTitleInfo(int showName, int noRelayout) {
  size_t first = 0, last = 0;
  PageRange(first, last);
  for (size_t j = first; j < last && j - first < m_vecChart.size(); ++j)
    GetSmallChart(j - first)->ChangeTitalInfo(m_vecCommodity[j], showName);
  if (!noRelayout) ShowChart(0);
}

void CKorvixSelfChartCtrl::OnDestroy() {
  VeskConfig::CGlobalSetting::Instance().SetLastSel9ChartPage(m_nCurPage);
  DestroyCharts();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixSelfChartCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx > 0 && cy > 0) ShowChart(1);
}
