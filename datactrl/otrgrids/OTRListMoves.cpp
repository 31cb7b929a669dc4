#include "OTRListMoves.h"

#include <algorithm>

#include "CVeskListCtrl.h"

BOOL OTRListMoves::FirstPage(CVeskListCtrl& list) {
  list.SendMessage(WM_VSCROLL, SB_TOP, 0);
  return TRUE;
}

BOOL OTRListMoves::LastPage(CVeskListCtrl& list) {
  list.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  return TRUE;
}

BOOL OTRListMoves::PriorPage(CVeskListCtrl& list) {
  const int top = list.GetTopIndex(), page = list.GetCountPerPage();
  CRect rect;
  list.GetItemRect(top, &rect, LVIR_LABEL);
  list.Scroll(CSize(0, -std::min(top, page) * rect.Height()));
  return TRUE;
}

BOOL OTRListMoves::NextPage(CVeskListCtrl& list) {
  const int top = list.GetTopIndex(), page = list.GetCountPerPage();
  if (top + page >= list.GetItemCount()) return FALSE;
  CRect rect;
  list.GetItemRect(top, &rect, LVIR_LABEL);
  list.Scroll(CSize(0, page * rect.Height()));
  return TRUE;
}

BOOL OTRListMoves::FirstItem(CVeskListCtrl& list) {
  if (list.GetItemCount() > 0) list.SetSelectedItem(list.GetTopIndex());
  return TRUE;
}

BOOL OTRListMoves::LastItem(CVeskListCtrl& list) {
  if (list.GetItemCount() > 0) list.SetSelectedItem(list.GetItemCount() - 1);
  return TRUE;
}

BOOL OTRListMoves::PriorItem(CVeskListCtrl& list) {
  const int count = list.GetItemCount();
  if (count <= 0) return TRUE;
  const int top = list.GetTopIndex(), selected = list.GetSelectedItem();
  if (selected < 0) {
    list.SetSelectedItem(top);
    return TRUE;
  }
  int item = selected - 1;
  if (item < top || item >= top + list.GetCountPerPage()) item = std::min(top + list.GetCountPerPage() - 1, count - 1);
  list.SetSelectedItem(item);
  return TRUE;
}

BOOL OTRListMoves::NextItem(CVeskListCtrl& list) {
  const int count = list.GetItemCount();
  if (count <= 0) return TRUE;
  const int top = list.GetTopIndex(), selected = list.GetSelectedItem();
  if (selected < 0) {
    list.SetSelectedItem(top);
    return TRUE;
  }
  int item = selected + 1;
  if (item >= count || item < top || item >= top + list.GetCountPerPage()) item = top;
  list.SetSelectedItem(item);
  return TRUE;
}
