#include "ListWholeRows.h"

#include "platform/Controls/ListCtrl.h"
#include "platform/Gdi.h"

bool ListRowStandsWhole(CListCtrl& list, const DRAWITEMSTRUCT& draw) {
  CRect client;
  list.GetClientRect(&client);
  if (draw.rcItem.bottom <= client.bottom) return true;
  CDC* dc = list.GetDC();
  dc->FillSolidRect(CRect(client.left, draw.rcItem.top, client.right, client.bottom), list.GetBkColor());
  list.ReleaseDC(dc);
  return false;
}
