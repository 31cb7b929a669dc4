#include "CKorvixSmallComposites.h"

#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DisplayPalette.h"
#include "OffScreenPaint.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

namespace {
void SendFontTo(CWnd& child, CFont* font) {
  if (child.GetSafeHwnd())
    child.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
}

void CreateEmptyChild(CKorvixControlWnd& child, CWnd* parent, int id) {
  child.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, static_cast<UINT>(id));
}
}  // namespace

// ---- shared ----

IMPLEMENT_DYNAMIC(CSmallCompositeWnd, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CSmallCompositeWnd, CKorvixControlWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegisterAfterClear)
END_MESSAGE_MAP()

CSmallCompositeWnd::CSmallCompositeWnd(const char* windowName, bool eraseFills)
    : m_font(this, true, true), m_windowName(windowName), m_bEraseFills(eraseFills) {}

BOOL CSmallCompositeWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), m_windowName, style, rect, parent, id);
}

void CSmallCompositeWnd::ShowChild(CKorvixControlWnd* child, int id) {
  if (id == m_nCurrentId && child == m_pCurrent) return;
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->ShowWindow(SW_HIDE);
  m_pCurrent = child;
  m_nCurrentId = id;
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->ShowWindow(SW_SHOW);
}

void CSmallCompositeWnd::RefreshCurrentChild() {
  if (m_pCurrent) m_pCurrent->SetCommodityID(m_uCommodityID);
  if (GetSafeHwnd()) SendMessage(WM_SIZE, 0, 0);
}

void CSmallCompositeWnd::OnSize(UINT type, int cx, int cy) {
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    m_pCurrent->MoveWindow(&client);
  }
  CKorvixControlWnd::OnSize(type, cx, cy);
}

void CSmallCompositeWnd::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    dc.FillSolidRect(&client, DisplayPaletteColor(177));
  });
}

BOOL CSmallCompositeWnd::OnEraseBkgnd(CDC* dc) {
  if (m_bEraseFills) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, DisplayPaletteColor(177));
  }
  return TRUE;
}

// Every composite keeps its own symbol: several on different commodities each come back to theirs.
LRESULT CSmallCompositeWnd::OnSaveBeforeClear(WPARAM, LPARAM) {
  if (m_pCurrent) {
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_pCurrent->GetCommodityID()))
      m_strSavedSymbol = commodity->GetSymbol();
  }
  EmptyCurrentChildForClear();
  return 1;
}

LRESULT CSmallCompositeWnd::OnRegisterAfterClear(WPARAM, LPARAM) {
  SetCommodityID(VeskDataLib::QueryCommodityIDBySymbol(m_strSavedSymbol));
  return 1;
}

// ---- five-level or warrant ----

IMPLEMENT_DYNAMIC(CKorvixCompositeSmall5W, CSmallCompositeWnd)

BEGIN_MESSAGE_MAP(CKorvixCompositeSmall5W, CSmallCompositeWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixCompositeSmall5W::CKorvixCompositeSmall5W() : CSmallCompositeWnd("KorvixCompositeSmall5W", false) {}

CKorvixCompositeSmall5W::~CKorvixCompositeSmall5W() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixCompositeSmall5W::OnCreate(LPCREATESTRUCT create) {
  if (CSmallCompositeWnd::OnCreate(create) == -1) return -1;
  CreateEmptyChild(m_fiveLevel, this, kFiveLevelId);
  CreateEmptyChild(m_warrant, this, kWarrantId);
  m_warrant.ShowWindow(SW_HIDE);
  ShowChild(&m_fiveLevel, kFiveLevelId);
  return 0;
}

void CKorvixCompositeSmall5W::OnDestroy() {
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->ShowWindow(SW_HIDE);
  if (m_fiveLevel.GetSafeHwnd()) m_fiveLevel.DestroyWindow();
  if (m_warrant.GetSafeHwnd()) m_warrant.DestroyWindow();
  CSmallCompositeWnd::OnDestroy();
}

BOOL CKorvixCompositeSmall5W::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  CKorvixControlWnd::SetCommodityID(commodityId);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return TRUE;
  m_strSymbol = commodity->GetSymbol();
  SetCtrlWndByStockType(CommodityHelper::IsWarrantStock(commodity) ? 1 : 0, m_strSymbol);
  return TRUE;
}

void CKorvixCompositeSmall5W::SetCtrlWndByStockType(int warrant, CString symbol) {
  m_nIsWarrant = warrant;
  if (warrant) {
    CString line;
    line.Format(" F3: (%s) Prepare to Change WarrantDetail.", symbol.GetString());
    VeskDataLib::WritePanelLog(line);
    ChangeCtrlWnd(kWarrantId);
  } else {
    ChangeCtrlWnd(kFiveLevelId);
  }
}

void CKorvixCompositeSmall5W::ChangeCtrlWnd(int id) {
  if (id != m_nCurrentId) {
    if (id == kWarrantId) {
      if (m_pPanelFont) m_warrant.SetFont(m_pPanelFont);
      ShowChild(&m_warrant, kWarrantId);
    } else if (id == kFiveLevelId) {
      m_fiveLevel.SetKeepWidthLeftRate(10);
      m_fiveLevel.SetEdgeColor(DisplayPaletteColor(302));
      if (m_pPanelFont) SendFontTo(m_fiveLevel, m_pPanelFont);
      ShowChild(&m_fiveLevel, kFiveLevelId);
    }
  }
  RefreshCurrentChild();
}

void CKorvixCompositeSmall5W::ChangeCtrl() {
  if (!m_nIsWarrant) return;
  CString line;
  if (m_nCurrentId == kFiveLevelId) {
    line.Format(" F3 右上 Change To WarrantDetail [%s]", m_strSymbol.GetString());
    VeskDataLib::WritePanelLog(line);
    ChangeCtrlWnd(kWarrantId);
  } else {
    line.Format(" F3 右上 Change To 5PV [%s]", m_strSymbol.GetString());
    VeskDataLib::WritePanelLog(line);
    ChangeCtrlWnd(kFiveLevelId);
  }
}

void CKorvixCompositeSmall5W::SetCtrlFont(CFont* font) {
  m_pPanelFont = font;
  m_warrant.SetFont(font);
  SendFontTo(m_fiveLevel, font);
}

void CKorvixCompositeSmall5W::ShowEmptyUI() {
  m_strSymbol.Empty();
  m_warrant.ShowEmptyUI();
  m_fiveLevel.ShowEmptyUI();
}

void CKorvixCompositeSmall5W::EmptyCurrentChildForClear() {
  if (m_pCurrent == &m_fiveLevel)
    m_fiveLevel.ShowEmptyUI();
  else if (m_pCurrent == &m_warrant)
    m_warrant.ShowEmptyUI();
}

// ---- chart, international chart or futures table ----

IMPLEMENT_DYNAMIC(CKorvixCompositeSmallPVChart, CSmallCompositeWnd)

BEGIN_MESSAGE_MAP(CKorvixCompositeSmallPVChart, CSmallCompositeWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixCompositeSmallPVChart::CKorvixCompositeSmallPVChart()
    : CSmallCompositeWnd("KorvixCompositeSmallPVChart", true) {}

CKorvixCompositeSmallPVChart::~CKorvixCompositeSmallPVChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixCompositeSmallPVChart::OnCreate(LPCREATESTRUCT create) {
  if (CSmallCompositeWnd::OnCreate(create) == -1) return -1;
  CreateEmptyChild(m_chart, this, kChartId);
  CreateEmptyChild(m_intChart, this, kINTChartId);
  CreateEmptyChild(m_futures, this, kFuturesId);
  m_chart.ShowEmptyUI();
  m_intChart.ShowEmptyUI();
  m_futures.ShowEmptyUI();
  m_futures.Invalidate();
  m_intChart.ShowWindow(SW_HIDE);
  m_futures.ShowWindow(SW_HIDE);
  ShowChild(&m_chart, kChartId);
  return 0;
}

void CKorvixCompositeSmallPVChart::OnDestroy() {
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->ShowWindow(SW_HIDE);
  m_pCurrent = nullptr;
  m_nCurrentId = 0;
  if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
  if (m_intChart.GetSafeHwnd()) m_intChart.DestroyWindow();
  if (m_futures.GetSafeHwnd()) m_futures.DestroyWindow();
  CSmallCompositeWnd::OnDestroy();
}

BOOL CKorvixCompositeSmallPVChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId))
    SetCtrlWndByMarket(static_cast<int>(commodity->GetType()));
  return TRUE;
}

void CKorvixCompositeSmallPVChart::SetCtrlWndByMarket(int marketType) {
  if (marketType == 10 || marketType == 13 || marketType == 24)
    ChangeCtrlWnd(kFuturesId);
  else if (marketType == 23)
    ChangeCtrlWnd(kINTChartId);
  else
    ChangeCtrlWnd(kChartId);
}

void CKorvixCompositeSmallPVChart::ChangeCtrlWnd(int id) {
  if (id != m_nCurrentId) {
    if (id == kFuturesId)
      ShowChild(&m_futures, kFuturesId);
    else if (id == kINTChartId)
      ShowChild(&m_intChart, kINTChartId);
    else if (id == kChartId)
      ShowChild(&m_chart, kChartId);
  }
  RefreshCurrentChild();
}

void CKorvixCompositeSmallPVChart::SetIsShowStockName(int show) {
  m_chart.SetIsShowStockName(show);
  m_intChart.SetIsShowStockName(show);
}

void CKorvixCompositeSmallPVChart::SetCtrlFont(CFont* font) { SendFontTo(m_futures, font); }

void CKorvixCompositeSmallPVChart::ShowEmptyUI() {
  m_chart.ShowEmptyUI();
  m_intChart.ShowEmptyUI();
  m_futures.ShowEmptyUI();
  if (m_futures.GetSafeHwnd()) m_futures.Invalidate();
}

void CKorvixCompositeSmallPVChart::EmptyCurrentChildForClear() {
  if (m_pCurrent == &m_intChart)
    m_intChart.UnregisterTrigger();
  else if (m_pCurrent == &m_futures)
    m_futures.UnRegisterFutureDtail();
  else if (m_pCurrent == &m_chart)
    m_chart.UnregisterTrigger();
}
