#include "CKorvixOTRPageListCtrl.h"

#include "CGlobalSetting.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskCommodity.h"
#include "KorvixOTRGridMessages.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/Controls/CommonControls.h"
#include "platform/PaintDC.h"

namespace {

const SOTRPagingStyle kPagedStyle{true, false, false, false, true};

void SaveCommodityAsLast(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity)
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                              static_cast<unsigned>(commodity->GetType()));
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRPageListCtrl, CKorvixOTRListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRPageListCtrl, CKorvixOTRListCtrl)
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

CKorvixOTRPageListCtrl::CKorvixOTRPageListCtrl() : m_paging(*this, *this, kPagedStyle) {}

CKorvixOTRPageListCtrl::~CKorvixOTRPageListCtrl() = default;

int CKorvixOTRPageListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRListCtrl::OnCreate(create) == -1) return -1;
  m_paging.OnCreate();
  return 0;
}

void CKorvixOTRPageListCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRListCtrl::OnSize(type, cx, cy);
  m_paging.OnSize(cx, cy);
}

BOOL CKorvixOTRPageListCtrl::OnEraseBkgnd(CDC* dc) {
  m_paging.OnEraseBkgnd(dc);
  return TRUE;
}

void CKorvixOTRPageListCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (m_paging.OnLButtonDown(point)) CKorvixOTRListCtrl::OnLButtonDown(flags, point);
}

void CKorvixOTRPageListCtrl::OnMouseMove(UINT flags, CPoint point) {
  m_paging.OnMouseMove(point);
  CKorvixOTRListCtrl::OnMouseMove(flags, point);
}

void CKorvixOTRPageListCtrl::OnTimer(UINT_PTR id) {
  CKorvixOTRListCtrl::OnTimer(id);
  m_paging.OnTimer(id);
}

void CKorvixOTRPageListCtrl::OnNMclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMClick(click->iItem, click->iSubItem, click->ptAction);
  *result = 0;
}

void CKorvixOTRPageListCtrl::OnNMDblclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMDblclk(click->iItem, click->iSubItem);
  *result = 0;
}

void CKorvixOTRPageListCtrl::OnItemChangedReflect(NMHDR* notify, LRESULT* result) { OnLvnItemchanged(notify, result); }

void CKorvixOTRPageListCtrl::OnLvnItemchanged(NMHDR*, LRESULT* result) {
  SaveLastCommodity();
  *result = 0;
}

BOOL CKorvixOTRPageListCtrl::PreTranslateMessage(MSG* msg) {
  m_paging.RelayToolTip(msg);
  return CKorvixOTRListCtrl::PreTranslateMessage(msg);
}

void CKorvixOTRPageListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) { m_paging.DrawItem(draw); }

void CKorvixOTRPageListCtrl::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  CKorvixOTRListCtrl::OnGetDisplayInfo(item, column, cell);
}

// The export covers every data item, not only the page on screen.
CString CKorvixOTRPageListCtrl::GetExportItemText(int item, int column) {
  _FIELDINDIRECT cell;
  cell.strText.Empty();
  cell.strUnit.Empty();
  OnGetDisplayInfo(static_cast<UINT>(item), static_cast<UINT>(column), cell);
  return cell.strText;
}

int CKorvixOTRPageListCtrl::GetExportItemCout() { return m_paging.GetDMTotalItemCount(); }

BOOL CKorvixOTRPageListCtrl::Kor_MoveToPriorPage() { return m_paging.MoveToPriorPage(); }
BOOL CKorvixOTRPageListCtrl::Kor_MoveToNextPage() { return m_paging.MoveToNextPage(); }
BOOL CKorvixOTRPageListCtrl::Kor_MoveToFirstPage() { return m_paging.MoveToFirstPage(); }
BOOL CKorvixOTRPageListCtrl::Kor_MoveToLastPage() { return m_paging.MoveToLastPage(); }
BOOL CKorvixOTRPageListCtrl::Kor_MoveToPriorItem() { return m_paging.MoveToPriorItem(); }
BOOL CKorvixOTRPageListCtrl::Kor_MoveToNextItem() { return m_paging.MoveToNextItem(); }

BOOL CKorvixOTRPageListCtrl::GetIsColAcceptMouseClick(int column) { return column == m_paging.m_nLinkColumn; }
BOOL CKorvixOTRPageListCtrl::GetIsColAcceptMouseClickSceond(int column) {
  return column == m_paging.m_nSecondLinkColumn;
}
BOOL CKorvixOTRPageListCtrl::GetIsMouseClickOrderType(int column) { return column == m_paging.m_nOrderTypeColumn; }
BOOL CKorvixOTRPageListCtrl::GetIsMouseClickMarginPurchase(int column) {
  return column == m_paging.m_nMarginPurchaseColumn;
}
BOOL CKorvixOTRPageListCtrl::GetIsMouseClickShortSale(int column) { return column == m_paging.m_nShortSaleColumn; }
BOOL CKorvixOTRPageListCtrl::GetIsMouseClickQTY(int column) { return column == m_paging.m_nQuantityColumn; }

void CKorvixOTRPageListCtrl::SaveLastCommodity() { SaveCommodityAsLast(GetCurrentCommodityID()); }
UINT CKorvixOTRPageListCtrl::GetCurrentCommodityID() const { return COTRPagingEngine::kNoCommodity; }
int CKorvixOTRPageListCtrl::GetTotalPage() { return m_paging.GetTotalPage(); }
int CKorvixOTRPageListCtrl::GetCurPage() { return m_paging.GetCurPage(); }
CString CKorvixOTRPageListCtrl::GetStockSymbol(int) { return CString(); }
double CKorvixOTRPageListCtrl::GetStockQTY(int, int, int) { return 0; }
CString CKorvixOTRPageListCtrl::GetOrderTypeName(int, int) { return CString(); }
void CKorvixOTRPageListCtrl::SetSelectedItemByFirstIn() {}

void CKorvixOTRPageListCtrl::SetScrollBarVPointer(CKorvixSkinScrollBar* bar) { m_paging.SetScrollBarVPointer(bar); }

UINT CKorvixOTRPageListCtrl::GetCurrentRowCommodity(int listRow, int column) {
  return VeskDataLib::QueryCommodityIDBySymbol(GetStockSymbol(GetDataRowIndex(listRow, column)).GetString());
}

int CKorvixOTRPageListCtrl::GetIsSymbolREG(CString symbol) {
  symbol.Trim();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
  return commodity && static_cast<int>(commodity->GetType()) == 7 ? 1 : 0;
}

void CKorvixOTRPageListCtrl::SendExtraOrderMsg(const CString& text) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (parent) parent->SendMessage(WM_KORVIX_OTR_EXTRA_TEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CKorvixOTRPageListCtrl::DrawVolOddUnderLine(CDC* dc, const CString& text, const CRect& cell, COLORREF colour) {
  if (!dc) return;
  CPen pen(PS_SOLID, 2, colour);
  CPen* old = dc->SelectObject(&pen);
  const int y = cell.bottom - 3;
  dc->MoveTo(cell.right - dc->GetTextExtent(text).cx - 5, y);
  dc->LineTo(cell.right, y);
  dc->SelectObject(old);
}
