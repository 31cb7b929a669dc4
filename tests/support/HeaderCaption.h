// The caption a list's header shows over a column.
#pragma once

#include <string>

#include "platform/Controls/ListCtrl.h"

inline std::string HeaderCaption(CHeaderCtrl& header, int column) {
  char text[260] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  header.GetItem(column, &item);
  return text;
}
