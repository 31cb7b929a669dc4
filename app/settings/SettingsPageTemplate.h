// The dialog templates of the settings sheet's pages: child pages in "MS Sans Serif" 9, most of
// 331 x 292 dialog units; each page class registers its own with RegisterDialogTemplateOnce.
#pragma once

#include <cstddef>

#include "platform/Dialog.h"

// A page's template of `items` under `title`.
template <std::size_t N>
constexpr DLGTEMPLATE_TABLE SettingsPageTemplate(const char* title, const DLGITEMTEMPLATEEX_TABLE (&items)[N],
                                                 short width = 331, short height = 292) {
  return {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, width, height, title, 9, "MS Sans Serif", 400, 0, 1, items,
          static_cast<int>(N)};
}

// The same, 331 x 292, for items made at run time.
constexpr DLGTEMPLATE_TABLE SettingsPageTemplate(const char* title, const DLGITEMTEMPLATEEX_TABLE* items, int count) {
  return {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 331, 292, title, 9, "MS Sans Serif", 400, 0, 1, items, count};
}
