#include "CKorvixTAChartCells.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTAChartCell, CKorvixControlWnd)
IMPLEMENT_DYNAMIC(CKorvixTAPeriods, CKorvixTAChartCell)
IMPLEMENT_DYNAMIC(CKorvixTAStocks, CKorvixTAChartCell)

BEGIN_MESSAGE_MAP(CKorvixTAChartCell, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKorvixTAPeriods, CKorvixTAChartCell)
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboSelect)
  ON_MESSAGE(WM_KORVIX_TA_LOCK_TICKNUM, OnLockTickNum)
  ON_MESSAGE(WM_KORVIX_TA_TICKNUM_CHANGE, OnPageSize)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKorvixTAStocks, CKorvixTAChartCell)
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboSelect)
  ON_MESSAGE(WM_KORVIX_TA_HISTORY_LOADED, OnHistoryLoaded)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kTACellInset = 5;

}  // namespace

// ---- the shared cell ----

CKorvixTAChartCell::CKorvixTAChartCell(OrderType::ETAMode mode, const char* windowName, UINT clickMessage)
    : m_eMode(mode), m_pszWindowName(windowName), m_uClickMessage(clickMessage) {}

BOOL CKorvixTAChartCell::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), m_pszWindowName, style,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  parent ? parent->GetSafeHwnd() : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CKorvixTAChartCell::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  return CreateParts() ? 0 : -1;
}

BOOL CKorvixTAChartCell::CreateChart() {
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kScrollId)) return FALSE;
  if (!m_chart.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kChartId)) return FALSE;
  m_chart.Initialize(m_eMode);
  m_chart.SetScrollBartPointer(&m_scrollBar);
  m_scrollBar.SetNotifyWnd(m_chart.GetSafeHwnd());
  m_scrollBar.SetTAMode(m_eMode);
  m_chart.SetLeftInfoShowType(static_cast<ELeftKBarDOHLShowType>(0));
  return TRUE;
}

void CKorvixTAChartCell::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}

BOOL CKorvixTAChartCell::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  if (msg->message == WM_LBUTTONDOWN) NotifyParent(m_uClickMessage, static_cast<WPARAM>(GetDlgCtrlID()), 0);
  if (PreTranslateOwn(msg)) return TRUE;
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

void CKorvixTAChartCell::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    VeskUtility::DrawColorEdge(&dc, client, palette->GetColor(177), 10, VeskUtility::EDGE_ALL);
  client.DeflateRect(4, 4);
  if (m_bFocus)
    VeskUtility::DrawColorEdge(&dc, client, kFocusFrameColor, 2, VeskUtility::EDGE_ALL);
  else
    VeskUtility::DrawColorEdge(&dc, client, kFrameColor, 1, VeskUtility::EDGE_ALL);
}

// ---- periods cell ----

CKorvixTAPeriods::CKorvixTAPeriods()
    : CKorvixTAChartCell(OrderType::ETA_MODE_PERIODS, "KorvixTAPeriods", WM_KORVIX_TA_PERIODS_CLICK) {}

BOOL CKorvixTAPeriods::CreateParts() {
  if (!CreateChart()) return FALSE;
  if (!m_periodList.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kPeriodListId)) return FALSE;
  m_periodList.SetSmallFont(0);
  m_periodList.SetMaxListCount(15);
  m_periodList.SetListAlignFormat(1);
  std::deque<CString> names;
  CKorvixTAMainWnd::GetPeroidNameList(names);
  m_periodList.SetSelectList(names, 0);
  m_periodList.SetCurSelect(m_chart.GetCurPeriod(), 1);
  return TRUE;
}

BOOL CKorvixTAPeriods::SetCommodityID(UINT commodityId) {
  m_chart.SetCommodityID(commodityId);
  return 1;
}

void CKorvixTAPeriods::ChangeTAPeriod(unsigned code) {
  const int taken = m_chart.TransMsgToChangePeriod(code);
  if (taken != -1) m_periodList.SetCurSelect(taken - 1, 0);
}

LRESULT CKorvixTAPeriods::OnComboSelect(WPARAM wParam, LPARAM lParam) {
  m_chart.OnPeriodComboxClick(wParam, lParam);
  NotifyParent(WM_KORVIX_TA_PERIODS_COMBO, static_cast<WPARAM>(GetDlgCtrlID()), 0);
  return 1;
}

LRESULT CKorvixTAPeriods::OnLockTickNum(WPARAM wParam, LPARAM lParam) {
  NotifyParent(WM_KORVIX_TA_LOCK_TICKNUM, wParam, lParam);
  return 1;
}

LRESULT CKorvixTAPeriods::OnPageSize(WPARAM wParam, LPARAM lParam) {
  // A step button reports no number: the panel gets the one now in the edit box.
  if (lParam != 2) wParam = static_cast<WPARAM>(m_scrollBar.GetEditNumber());
  NotifyParent(WM_KORVIX_TA_TICKNUM_CHANGE, wParam, lParam);
  return 1;
}

CRect CKorvixTAPeriods::PeriodListScreenRect() const {
  CRect rect = m_chart.GetPeroidComboxRect();
  if (m_chart.GetSafeHwnd()) m_chart.ClientToScreen(&rect);
  return rect;
}

BOOL CKorvixTAPeriods::PreTranslateOwn(MSG* msg) {
  if (!m_periodList.GetSafeHwnd()) return FALSE;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  const bool over = PeriodListScreenRect().PtInRect(cursor) != 0;
  switch (msg->message) {
    case WM_LBUTTONDOWN:
      if (over) m_periodList.ShowDropDownChoice(-1);
      return FALSE;
    case WM_MOUSEMOVE:
      if (over) {
        m_periodList.SendMessage(WM_MOUSEHOVER, 0, 0);
        return TRUE;
      }
      m_periodList.SendMessage(WM_MOUSELEAVE, 0, 0);
      return FALSE;
    case WM_MOUSELEAVE:
      m_periodList.SendMessage(WM_MOUSELEAVE, 0, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

void CKorvixTAPeriods::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  CRect inset;
  GetClientRect(&inset);
  const int bottom = inset.bottom;
  inset.DeflateRect(kTACellInset, kTACellInset);
  if (m_chart.GetSafeHwnd()) m_chart.MoveWindow(inset.left, inset.top, inset.Width(), bottom - 22 - inset.top);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.MoveWindow(inset.left, bottom - 22, inset.Width(), 17);
  if (m_periodList.GetSafeHwnd()) {
    CRect list = m_chart.GetPeroidComboxRect();
    list.OffsetRect(inset.left + 3, inset.top + 5);
    m_periodList.MoveWindow(list);
  }
}

// ---- stocks cell ----

CKorvixTAStocks::CKorvixTAStocks()
    : CKorvixTAChartCell(OrderType::ETA_MODE_STOCKS, "KorvixTAStocks", WM_KORVIX_TA_STOCKS_CLICK) {}

BOOL CKorvixTAStocks::CreateParts() {
  if (!CreateChart()) return FALSE;
  if (!m_priceBar.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kPriceBarId)) return FALSE;
  m_priceBar.AddPriceDisplay(1, 450, CKorvixInfoBarEx::eAlignCenter);
  m_priceBar.SetPriceMode(2);
  m_priceBar.SetBKStyle(CKorvixInfoBarEx::eBkPartingLine);
  m_priceBar.SetIsDepartLineUp(0);
  return TRUE;
}

BOOL CKorvixTAStocks::SetCommodityID(UINT commodityId) {
  m_chart.SetCommodityID(commodityId);
  m_priceBar.SetPriceDisplayCommodityId(commodityId);
  return 1;
}

LRESULT CKorvixTAStocks::OnComboSelect(WPARAM wParam, LPARAM lParam) {
  m_chart.OnPeriodComboxClick(wParam, lParam);
  return 1;
}

LRESULT CKorvixTAStocks::OnHistoryLoaded(WPARAM wParam, LPARAM lParam) {
  NotifyParent(WM_KORVIX_TA_HISTORY_LOADED, wParam, lParam);
  return 1;
}

void CKorvixTAStocks::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  CRect inset = client;
  inset.DeflateRect(kTACellInset, kTACellInset);
  if (m_priceBar.GetSafeHwnd()) m_priceBar.MoveWindow(inset.left, inset.top, inset.Width(), 35);
  if (m_chart.GetSafeHwnd()) m_chart.MoveWindow(inset.left, client.top + 40, inset.Width(), inset.bottom - (client.top + 40));
}
