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

namespace {

// One item up (step -1) or down (+1) within the rows on screen; a step that leaves them lands on
// the last row on screen going up and on the top row going down.
BOOL StepOTRListItem(CVeskListCtrl& list, int step) {
  const int count = list.GetItemCount();
  if (count <= 0) return TRUE;
  const int top = list.GetTopIndex(), selected = list.GetSelectedItem();
  if (selected < 0) {
    list.SetSelectedItem(top);
    return TRUE;
  }
  const int perPage = list.GetCountPerPage();
  int item = selected + step;
  const bool offScreen = item < top || item >= top + perPage;
  if (step < 0) {
    if (offScreen) item = std::min(top + perPage - 1, count - 1);
  } else if (item >= count || offScreen) {
    item = top;
  }
  list.SetSelectedItem(item);
  return TRUE;
}

}  // namespace

BOOL OTRListMoves::PriorItem(CVeskListCtrl& list) { return StepOTRListItem(list, -1); }
BOOL OTRListMoves::NextItem(CVeskListCtrl& list) { return StepOTRListItem(list, +1); }
