// A width change of a header item as the header reports it to its list.
#pragma once

#include "platform/Controls/ListCtrl.h"

struct SHeaderWidthAnswer {
  int width;       // the width the list's handlers left in the item
  LRESULT result;  // the notification's result
};

// Sends `list` the notification `code` (HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK...) of
// `column` taking `width` pixels, from the list's own header.
inline SHeaderWidthAnswer SendHeaderWidth(CListCtrl& list, UINT code, int column, int width) {
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  NMHEADER notify{};
  CHeaderCtrl* header = list.GetHeaderCtrl();
  notify.hdr.hwndFrom = header ? header->GetSafeHwnd() : nullptr;
  notify.hdr.code = code;
  notify.iItem = column;
  notify.pitem = &item;
  const LRESULT result = list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return {item.cxy, result};
}
