#include "CKorvixPVIntChart.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixGlobalSmallChart.h"
#include "CQuoteDisplayShell.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixPVIntChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixPVIntChart, CKorvixSmallChartGridCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixPVIntChart::~CKorvixPVIntChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixPVIntChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "KorvixPVIntChart", style, rect, parent, id);
}

int CKorvixPVIntChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  LoadDefaultInt();
  return 0;
}

void CKorvixPVIntChart::SetUpChart(CKorvixGlobalSmallChart& chart) {
  chart.SetFixRangScale(TRUE, CVeskPriceVolumeChart::eDayRange);
}

void CKorvixPVIntChart::SetRowColCount(int rows, int columns) {
  if (rows < 1 || columns < 1) return;  // a grid needs a cell
  m_nRows = rows;
  m_nColumns = columns;
}

void CKorvixPVIntChart::LoadDefaultInt() {
  m_default.clear();
  for (int market : {1, 2}) m_default.push_back(VeskDataLib::GetMarketIndexCommodityID(market));
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(23);
  std::vector<uint32_t> ids(count);
  if (count) ids.resize(VeskDataLib::GetMarketGroupCommodityIDRange(23, 0, ids.data(), count));
  for (uint32_t id : ids) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (commodity && CString(commodity->GetSymbol()) == "DINI") continue;
    m_default.push_back(id);
  }
}

void CKorvixPVIntChart::GetUserInt() {
  m_shown.clear();
  const CString order = VeskConfig::CUserSetting::Instance().GetString("INT_ORDER", "", "F10");
  if (order.IsEmpty()) {
    m_shown = m_default;
    return;
  }
  int start = 0;
  while (start <= order.GetLength()) {
    int comma = order.Find(',', start);
    if (comma < 0) comma = order.GetLength();
    CString part = order.Mid(start, comma - start);
    part.Trim();
    if (part.IsEmpty()) break;
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(part.GetString());
    if (id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) m_shown.push_back(id);
    start = comma + 1;
  }
  for (UINT id : m_default)
    if (std::find(m_shown.begin(), m_shown.end(), id) == m_shown.end()) m_shown.push_back(id);
}

void CKorvixPVIntChart::LoadCommodity() {
  GetUserInt();
  CheckWndChartSize(0);
  CheckWndChartSize(static_cast<int>(std::min<size_t>(m_shown.size(), static_cast<size_t>(m_nRows * m_nColumns))));
  ShowChart();
}

void CKorvixPVIntChart::PageCount() {
  const int perPage = m_nRows * m_nColumns;
  m_nTotalPage = (static_cast<int>(m_shown.size()) + perPage - 1) / perPage;
  if (m_nCurPage < 0) m_nCurPage = m_nTotalPage - 1;  // before the first page comes the last
  else if (m_nCurPage >= m_nTotalPage) m_nCurPage = 0;
  if (m_nCurPage < 0) m_nCurPage = 0;
}

void CKorvixPVIntChart::ShowChart() {
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  area.DeflateRect(1, 1, 1, 1);
  PageCount();
  const int w = (client.Width() - 2) / m_nColumns, h = (client.Height() - 2) / m_nRows;
  const int perPage = m_nRows * m_nColumns;
  long long first = static_cast<long long>(perPage) * m_nCurPage;
  if (first < 0 || first > static_cast<long long>(m_shown.size())) first = 0;
  const size_t begin = static_cast<size_t>(first), end = std::min(begin + static_cast<size_t>(perPage), m_shown.size());
  for (size_t i = 0; i < m_vecChart.size(); ++i) {
    const int column = static_cast<int>(i) % m_nColumns, row = static_cast<int>(i) / m_nColumns;
    m_vecChart[i]->MoveWindow(area.left + column * w, area.top + row * h, w, h, TRUE);
  }
  for (size_t i = 0; i < end - begin && i < m_vecChart.size(); ++i) m_vecChart[i]->SetCommodityID(m_shown[begin + i]);
  for (size_t i = end - begin; i < m_vecChart.size(); ++i) RenewChart(i);  // the cells beyond the list stay empty
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_CHART_NOTIFY, 0, 0);
}

int CKorvixPVIntChart::PageUp() {
  --m_nCurPage;
  ShowChart();
  return m_nCurPage;
}

int CKorvixPVIntChart::PageDown() {
  ++m_nCurPage;
  ShowChart();
  return m_nCurPage;
}

int CKorvixPVIntChart::PageFirst() {
  m_nCurPage = 0;
  ShowChart();
  return m_nCurPage;
}

int CKorvixPVIntChart::PageLast() {
  m_nCurPage = m_nTotalPage - 1;
  ShowChart();
  return m_nCurPage;
}

void CKorvixPVIntChart::ChangeTitleInfo(int kind) {
  const size_t perPage = static_cast<size_t>(m_nRows * m_nColumns);
  const size_t begin = std::min(static_cast<size_t>(std::max(m_nCurPage, 0)) * perPage, m_shown.size());
  const size_t end = std::min(begin + perPage, m_shown.size());
  for (size_t j = begin; j < end && j - begin < m_vecChart.size(); ++j)
    GetSmallChart(j - begin)->ChangeTitalInfo(m_shown[j], kind);
  ShowChart();
}

void CKorvixPVIntChart::OnDestroy() {
  VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(m_nCurPage);
  DestroyCharts();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixPVIntChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx > 0 && cy > 0) ShowChart();
}
