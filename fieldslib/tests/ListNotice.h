// The WM_NOTIFY record a list control sends its parent about one cell, for the report tests.
#pragma once

#include "platform/CommCtrl.h"
#include "platform/Wnd.h"

// Notice `code` from `list` (control `id`) about row `item`, column `subItem`.
inline NMITEMACTIVATE ItemNotice(CWnd& list, UINT id, UINT code, int item, int subItem) {
  NMITEMACTIVATE notice{};
  notice.hdr.hwndFrom = list.GetSafeHwnd();
  notice.hdr.idFrom = id;
  notice.hdr.code = code;
  notice.iItem = item;
  notice.iSubItem = subItem;
  return notice;
}
