#include "CKorvixCompositePriceVolumeChart.h"

#include "CQuoteDisplayShell.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "ChartBackground.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixCompositePriceVolumeChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixCompositePriceVolumeChart, CKorvixControlWnd)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegister)
  ON_MESSAGE(WM_KORVIX_CROSS_LINE, OnRelay)
  ON_MESSAGE(WM_KORVIX_UPDATE_STOCK_COLOR, OnRelay)
  ON_MESSAGE(WM_KORVIX_CHANGE_PRODUCT, OnRelay)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixCompositePriceVolumeChart::~CKorvixCompositePriceVolumeChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixCompositePriceVolumeChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "KorvixCompositePriceVolumeChart", style, rect,
                      parent, id);
}

int CKorvixCompositePriceVolumeChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  m_StockChart.Create(WS_CHILD | WS_VISIBLE, none, this, kStockChartID);
  m_INTChart.Create(WS_CHILD | WS_VISIBLE, none, this, kINTChartID);
  m_INTChart.ShowWindow(SW_HIDE);
  m_pShownChart = &m_StockChart;
  m_StockChart.ShowWindow(SW_SHOW);
  return 0;
}

UINT CKorvixCompositePriceVolumeChart::ShownID() const {
  return m_pShownChart ? static_cast<UINT>(m_pShownChart->GetDlgCtrlID()) : 0;
}

CVeskPriceVolumeChart& CKorvixCompositePriceVolumeChart::Shown() {
  return ShownID() == kINTChartID ? static_cast<CVeskPriceVolumeChart&>(m_INTChart) : m_StockChart;
}

BOOL CKorvixCompositePriceVolumeChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId))
    ChangeCtrlWnd(commodity->GetType() == 23 ? kINTChartID : kStockChartID);
  return TRUE;
}

void CKorvixCompositePriceVolumeChart::SetCtrlWndByMarket(int market) {
  ChangeCtrlWnd(market == 23 ? kINTChartID : kStockChartID);
}

void CKorvixCompositePriceVolumeChart::ChangeCtrlWnd(UINT id) {
  const BOOL avgLine = VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F7") != 0;
  if (id != ShownID()) {
    if (m_pShownChart) m_pShownChart->ShowWindow(SW_HIDE);
    if (id == kINTChartID) {
      m_INTChart.SetAvgPriceLine(avgLine);
      m_pShownChart = &m_INTChart;
    } else if (id == kStockChartID) {
      m_StockChart.SetAvgPriceLine(avgLine);
      m_pShownChart = &m_StockChart;
    }
    if (m_pShownChart) m_pShownChart->ShowWindow(SW_SHOW);
  }
  if (m_pShownChart && m_uCommodityID != kNoCommodity) Shown().SetCommodityID(m_uCommodityID);
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvixCompositePriceVolumeChart::ChangeQuryLineState(int action) {
  CVeskPriceVolumeChart& chart = Shown();
  if (action == 1)
    chart.MoveCursorLineLeft();
  else if (action == 2 || chart.IsShowQueryLine())
    chart.HideQueryLine();
  else
    chart.MoveCursorLineLeft();
}

BOOL CKorvixCompositePriceVolumeChart::IsCanShowStockReview(int market) {
  return market == 5 || market == 6 || market == 7 || market == 17;
}

void CKorvixCompositePriceVolumeChart::SetTWTimeDisplay(BOOL taiwan) {
  m_bTWTime = taiwan;
  m_INTChart.SetTWTimeDisplay(taiwan);
}

BOOL CKorvixCompositePriceVolumeChart::GetIsTWTime(int& out) const {
  if (ShownID() != kINTChartID) return FALSE;
  out = m_bTWTime;
  return TRUE;
}

void CKorvixCompositePriceVolumeChart::SetAppendTwIndex(int on) {
  if (ShownID() != kINTChartID) m_StockChart.SetAppendTwIndex(on);
}

int CKorvixCompositePriceVolumeChart::GetIsStockAppended(UINT commodityId) const {
  return ShownID() == kINTChartID ? -1 : m_StockChart.GetIsStockAppended(commodityId);
}

LRESULT CKorvixCompositePriceVolumeChart::OnSaveBeforeClear(WPARAM, LPARAM) {
  if (m_pShownChart) {
    CVeskPriceVolumeChart& chart = Shown();
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(chart.GetCommodityID()))
      m_strSavedSymbol = commodity->GetSymbol();
    chart.UnregisterTrigger();
  }
  return 1;
}

LRESULT CKorvixCompositePriceVolumeChart::OnRegister(WPARAM, LPARAM) {
  SetCommodityID(VeskDataLib::QueryCommodityIDBySymbol(m_strSavedSymbol.GetString()));
  return 1;
}

LRESULT CKorvixCompositePriceVolumeChart::OnRelay(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  const MSG* current = GetCurrentMessage();
  return parent && current ? parent->SendMessage(current->message, wParam, lParam) : 0;
}

void CKorvixCompositePriceVolumeChart::OnPaint() { IntradayChart::PaintChartBackground(*this); }

BOOL CKorvixCompositePriceVolumeChart::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixCompositePriceVolumeChart::OnSize(UINT type, int cx, int cy) {
  if (m_pShownChart && m_pShownChart->GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    m_pShownChart->MoveWindow(&client, TRUE);
  }
  CKorvixControlWnd::OnSize(type, cx, cy);
}
