// The notice a list view sends its parent about one of its items (a click, a double click, an
// activation): from `list`, whose control id is `id`, at `item` and column `subItem`.
#pragma once

#include "platform/CommCtrl.h"

inline NMITEMACTIVATE ItemNotice(HWND list, UINT_PTR id, UINT code, int item, int subItem) {
  NMITEMACTIVATE notice{};
  notice.hdr.hwndFrom = list;
  notice.hdr.idFrom = id;
  notice.hdr.code = code;
  notice.iItem = item;
  notice.iSubItem = subItem;
  return notice;
}
