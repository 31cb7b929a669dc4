#include "CKorvixNewsReportList.h"

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "ListThumbScroll.h"
#include "platform/CommCtrl.h"

BEGIN_MESSAGE_MAP(CKorvixNewsReportList, CVeskListCtrl)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CKorvixNewsReportList::Create(const RECT& rect, CWnd* parent, UINT id) {
  m_pOwner = parent;
  if (!CVeskListCtrl::Create(rect, parent, id)) return FALSE;
  long unit = 8;
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) unit = fonts->GetUnitWidth();
  for (int c = 0; c < m_nColumnCount; ++c)
    InsertColumn(c, m_columns[c].caption, m_columns[c].format, static_cast<int>(unit) * m_columns[c].units);
  return TRUE;
}

void CKorvixNewsReportList::TellOwnerPicked(WPARAM flag, int row) {
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(WM_KORVIX_NEWS_ROW_PICKED, flag, static_cast<LPARAM>(row));
}

void CKorvixNewsReportList::OnClick(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  if (activate->iItem >= 0) SetSelIndexChange(activate->iItem, 0);
  *result = 0;
}

void CKorvixNewsReportList::OnDblClick(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  if (activate->iItem >= 0) SetSelIndexChange(activate->iItem, 1);
  *result = 0;
}

void CKorvixNewsReportList::OnItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // Only a row that becomes selected is a pick: the row losing the selection must not be shown.
  if (change->iItem < 0 || !HoldsRows() || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  m_nSelectedRow = change->iItem;
  if (!m_bSelecting) OnRowSelected(change->iItem);
}

void CKorvixNewsReportList::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixNewsReportList::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) {
    CVeskListCtrl::OnVScroll(code, position, bar);
    return;
  }
  Scroll(CSize(0, ListThumbScrollDistance(*this, SB_VERT, position)));
}
