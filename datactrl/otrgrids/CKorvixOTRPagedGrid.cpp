#include "CKorvixOTRPagedGrid.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRListCtrl.h"
#include "CKorvixOTRListCtrlEx.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/Controls/CommonControls.h"
#include "platform/PaintDC.h"

namespace {

void SaveOTRCommodityAsLast(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity)
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                              static_cast<unsigned>(commodity->GetType()));
}

}  // namespace

// The map macros name one class; a template's map is spelled out with the same entries.
template <class TList>
const AFX_MSGMAP* CKorvixOTRPagedGrid<TList>::GetMessageMap() const {
  return GetThisMessageMap();
}

template <class TList>
const AFX_MSGMAP* CKorvixOTRPagedGrid<TList>::GetThisMessageMap() {
  typedef CKorvixOTRPagedGrid<TList> ThisClass;
  typedef TList TheBaseClass;
  static const AFX_MSGMAP_ENTRY afxMessageEntries[] = {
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

template <class TList>
CKorvixOTRPagedGrid<TList>::CKorvixOTRPagedGrid(const SOTRPagingStyle& style) : m_paging(*this, *this, style) {}

template <class TList>
int CKorvixOTRPagedGrid<TList>::OnCreate(LPCREATESTRUCT create) {
  if (TList::OnCreate(create) == -1) return -1;
  m_paging.OnCreate();
  return 0;
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnSize(UINT type, int cx, int cy) {
  TList::OnSize(type, cx, cy);
  m_paging.OnSize(cx, cy);
}

template <class TList>
BOOL CKorvixOTRPagedGrid<TList>::OnEraseBkgnd(CDC* dc) {
  m_paging.OnEraseBkgnd(dc);
  return TRUE;
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnLButtonDown(UINT flags, CPoint point) {
  if (m_paging.OnLButtonDown(point)) TList::OnLButtonDown(flags, point);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnMouseMove(UINT flags, CPoint point) {
  m_paging.OnMouseMove(point);
  TList::OnMouseMove(flags, point);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnTimer(UINT_PTR id) {
  TList::OnTimer(id);
  m_paging.OnTimer(id);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnNMclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMClick(click->iItem, click->iSubItem, click->ptAction);
  *result = 0;
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnNMDblclk(NMHDR* notify, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  m_paging.OnNMDblclk(click->iItem, click->iSubItem);
  *result = 0;
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnItemChangedReflect(NMHDR* notify, LRESULT* result) {
  OnLvnItemchanged(notify, result);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnLvnItemchanged(NMHDR*, LRESULT* result) {
  SaveLastCommodity();
  *result = 0;
}

template <class TList>
BOOL CKorvixOTRPagedGrid<TList>::PreTranslateMessage(MSG* msg) {
  m_paging.RelayToolTip(msg);
  return TList::PreTranslateMessage(msg);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::DrawItem(LPDRAWITEMSTRUCT draw) {
  m_paging.DrawItem(draw);
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  TList::OnGetDisplayInfo(item, column, cell);
}

// The export covers every data item, not only the page on screen.
template <class TList>
CString CKorvixOTRPagedGrid<TList>::GetExportItemText(int item, int column) {
  return DisplayText(static_cast<UINT>(item), static_cast<UINT>(column));
}

template <class TList>
CString CKorvixOTRPagedGrid<TList>::DisplayText(UINT item, UINT column) {
  _FIELDINDIRECT cell;
  cell.strText.Empty();
  cell.strUnit.Empty();
  OnGetDisplayInfo(item, column, cell);
  return cell.strText;
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::SaveLastCommodity() {
  SaveOTRCommodityAsLast(GetCurrentCommodityID());
}

template <class TList>
void CKorvixOTRPagedGrid<TList>::SetScrollBarVPointer(CKorvixSkinScrollBar* bar) {
  m_paging.SetScrollBarVPointer(bar);
}

template class CKorvixOTRPagedGrid<CKorvixOTRListCtrl>;
template class CKorvixOTRPagedGrid<CKorvixOTRListCtrlEx>;
