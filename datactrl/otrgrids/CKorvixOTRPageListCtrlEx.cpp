#include "CKorvixOTRPageListCtrlEx.h"

#include "CGlobalSetting.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskCommodity.h"
#include "KorvixOTRGridMessages.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/Controls/CommonControls.h"
#include "platform/PaintDC.h"

namespace {

const SOTRPagingStyle kPagedExStyle{false, true, true, true, false};

void SaveCommodityAsLastEx(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity)
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                              static_cast<unsigned>(commodity->GetType()));
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRPageListCtrlEx, CKorvixOTRListCtrlEx)

BEGIN_MESSAGE_MAP(CKorvixOTRPageListCtrlEx, CKorvixOTRListCtrlEx)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChangedReflect)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMclk)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
END_MESSAGE_MAP()

CKorvixOTRPageListCtrlEx::CKorvixOTRPageListCtrlEx() : m_paging(*this, *this, kPagedExStyle) {}

CKorvixOTRPageListCtrlEx::~CKorvixOTRPageListCtrlEx() = default;

int CKorvixOTRPageListCtrlEx::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRListCtrlEx::OnCreate(create) == -1) return -1;
  m_paging.OnCreate();
  return 0;
}

void CKorvixOTRPageListCtrlEx::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRListCtrlEx::OnSize(type, cx, cy);
  m_paging.OnSize(cx, cy);
}

BOOL CKorvixOTRPageListCtrlEx::OnEraseBkgnd(CDC* dc) {
  m_paging.OnEraseBkgnd(dc);
  return TRUE;
}

void CKorvixOTRPageListCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
  if (m_paging.OnLButtonDown(point)) CKorvixOTRListCtrlEx::OnLButtonDown(flags, point);
}

void CKorvixOTRPageListCtrlEx::OnMouseMove(UINT flags, CPoint point) {
  m_paging.OnMouseMove(point);
  CKorvixOTRListCtrlEx::OnMouseMove(flags, point);
}

void CKorvixOTRPageListCtrlEx::OnTimer(UINT_PTR id) {
  CKorvixOTRListCtrlEx::OnTimer(id);
  m_paging.OnTimer(id);
}

void CKorvixOTRPageListCtrlEx::OnNMclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMClick(click->iItem, click->iSubItem, click->ptAction);
  *result = 0;
}

void CKorvixOTRPageListCtrlEx::OnNMDblclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMDblclk(click->iItem, click->iSubItem);
  *result = 0;
}

void CKorvixOTRPageListCtrlEx::OnItemChangedReflect(NMHDR* notify, LRESULT* result) { OnLvnItemchanged(notify, result); }

void CKorvixOTRPageListCtrlEx::OnLvnItemchanged(NMHDR*, LRESULT* result) {
  SaveLastCommodity();
  *result = 0;
}

BOOL CKorvixOTRPageListCtrlEx::PreTranslateMessage(MSG* msg) {
  m_paging.RelayToolTip(msg);
  return CKorvixOTRListCtrlEx::PreTranslateMessage(msg);
}

void CKorvixOTRPageListCtrlEx::DrawItem(LPDRAWITEMSTRUCT draw) { m_paging.DrawItem(draw); }

void CKorvixOTRPageListCtrlEx::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  CKorvixOTRListCtrlEx::OnGetDisplayInfo(item, column, cell);
}

// The export covers every data item, not only the page on screen.
CString CKorvixOTRPageListCtrlEx::GetExportItemText(int item, int column) {
  _FIELDINDIRECT cell;
  cell.strText.Empty();
  cell.strUnit.Empty();
  OnGetDisplayInfo(static_cast<UINT>(item), static_cast<UINT>(column), cell);
  return cell.strText;
}

int CKorvixOTRPageListCtrlEx::GetExportItemCout() { return m_paging.GetDMTotalItemCount(); }

BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToPriorPage() { return m_paging.MoveToPriorPage(); }
BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToNextPage() { return m_paging.MoveToNextPage(); }
BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToFirstPage() { return m_paging.MoveToFirstPage(); }
BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToLastPage() { return m_paging.MoveToLastPage(); }
BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToPriorItem() { return m_paging.MoveToPriorItem(); }
BOOL CKorvixOTRPageListCtrlEx::Kor_MoveToNextItem() { return m_paging.MoveToNextItem(); }

BOOL CKorvixOTRPageListCtrlEx::GetIsColAcceptMouseClick(int column) { return column == m_paging.m_nLinkColumn; }
BOOL CKorvixOTRPageListCtrlEx::GetIsMouseClickOrderType(int column) { return column == m_paging.m_nOrderTypeColumn; }
BOOL CKorvixOTRPageListCtrlEx::GetIsMouseClickMarginPurchase(int column) {
  return column == m_paging.m_nMarginPurchaseColumn;
}
BOOL CKorvixOTRPageListCtrlEx::GetIsMouseClickShortSale(int column) { return column == m_paging.m_nShortSaleColumn; }
BOOL CKorvixOTRPageListCtrlEx::GetIsMouseClickQTY(int column) { return column == m_paging.m_nQuantityColumn; }

void CKorvixOTRPageListCtrlEx::SaveLastCommodity() { SaveCommodityAsLastEx(GetCurrentCommodityID()); }
UINT CKorvixOTRPageListCtrlEx::GetCurrentCommodityID() const { return COTRPagingEngine::kNoCommodity; }
int CKorvixOTRPageListCtrlEx::GetTotalPage() { return m_paging.GetTotalPage(); }
int CKorvixOTRPageListCtrlEx::GetCurPage() { return m_paging.GetCurPage(); }
CString CKorvixOTRPageListCtrlEx::GetStockSymbol(int) { return CString(); }
double CKorvixOTRPageListCtrlEx::GetStockQTY(int, int) { return 0; }
CString CKorvixOTRPageListCtrlEx::GetOrderTypeName(int, int) { return CString(); }
void CKorvixOTRPageListCtrlEx::SetSelectedItemByFirstIn() {}

void CKorvixOTRPageListCtrlEx::SetScrollBarVPointer(CKorvixSkinScrollBar* bar) { m_paging.SetScrollBarVPointer(bar); }

