#include "CVeskAdvListCtrl.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldCellPainter.h"

IMPLEMENT_DYNAMIC(CVeskAdvListCtrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CVeskAdvListCtrl, CVeskListCtrl)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnVeskFormatChanged)
  ON_NOTIFY_EX(HDN_TRACKA, 0, OnHdnTrack)
  ON_NOTIFY_EX(HDN_TRACKW, 0, OnHdnTrack)
END_MESSAGE_MAP()

CVeskAdvListCtrl::CVeskAdvListCtrl() {
  m_cell.strText.GetBuffer(64);
  m_cell.strText.ReleaseBuffer(0);
  EnableHScrollAction(FALSE);
}

void CVeskAdvListCtrl::SortByField(CVeskFieldsClass::enumFieldType, EFieldSortType) {}
void CVeskAdvListCtrl::SortByColumn(UINT, EFieldSortType) {}

int CVeskAdvListCtrl::NextSortState(int state, EFieldSortType request) {
  switch (request) {
    case eSortNext: return (state + 1) % 3;
    case eSortAgain: return state;
    case eSortAscending: return 1;
    case eSortDescending: return 2;
    default: return 0;
  }
}

void CVeskAdvListCtrl::SetLockedColWidth(int width) {
  m_nLockedColWidth = width;
  CVeskListCtrl::SetLockedColWidth(width);
}

void CVeskAdvListCtrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  m_cell.strText.Empty();
  m_cell.clrBk = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4);
  m_cell.nTailLength = 0;
  m_cell.strUnit.Empty();
  OnGetDisplayInfo(item, subItem, m_cell);
  PaintFieldCell(dc, *cellRect, m_cell);
}

void CVeskAdvListCtrl::ChangeFieldLayoutColor(_FIELDINDIRECT& cell) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (p->GetLayoutGroupIndex() == 0) return;
  const int kind = cell.nColorKind;
  if (kind == 0 || kind == 2 || kind == 7) cell.clrText = p->GetLayoutColor(5);
  if (kind != 4 && kind != 6 && kind != 8) cell.clrBk = p->GetLayoutColor(4);
}

LRESULT CVeskAdvListCtrl::OnVeskColorChanged(WPARAM, LPARAM) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  bool changed = false;
  if (GetBkColor() != p->GetLayoutColor(4)) {
    SetBkColor(p->GetLayoutColor(4));
    changed = true;
  }
  if (GetCursorColor() != p->GetLayoutColor(7)) {
    SetCursorColor(p->GetLayoutColor(7));
    changed = true;
  }
  if (GetGridLineColor() != p->GetLayoutColor(6)) {
    SetGridLineColor(p->GetLayoutColor(6));
    changed = true;
  }
  if (changed) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 0;
}

LRESULT CVeskAdvListCtrl::OnVeskFormatChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 0;
}

BOOL CVeskAdvListCtrl::OnHdnTrack(UINT, NMHDR* notify, LRESULT* result) {
  NMHEADER* header = reinterpret_cast<NMHEADER*>(notify);
  const int unit = GetCurFontWidth();
  if (IsEnabledFixedFontWidthItemChanging() && header && header->pitem && (header->pitem->mask & HDI_WIDTH) &&
      unit > 0 && header->pitem->cxy % unit != 0)
    header->pitem->cxy = (header->pitem->cxy / unit + 1) * unit;
  *result = 0;
  return FALSE;
}
