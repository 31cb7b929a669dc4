// The caption a report's header shows over a column.
#pragma once

#include <string>

#include "platform/Controls/ListCtrl.h"

inline std::string HeaderCaption(CHeaderCtrl& header, int column) {
  char buffer[64] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 63;
  header.GetItem(column, &item);
  return buffer;
}
