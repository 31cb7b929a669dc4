// What the menu tracking, the frames and the default owner-draw handling share about menus.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Menu.h"

namespace Platform {

struct MenuItemView {
  UINT type;
  UINT state;
  UINT id;
  HMENU sub;
  std::string text;
  ULONG_PTR data;
  UINT flags;  // as GetMenuState gives them
};

// A copy of the items of `menu` (empty for no menu).
std::vector<MenuItemView> MenuItemsOf(HMENU menu);
// The (menu, position) steps from `menu` down to the enabled-or-not item with command `id`.
bool FindMenuPath(HMENU menu, UINT id, std::vector<std::pair<HMENU, UINT>>& path);
void RegisterMenuTemplateItems(HMENU root, const MenuTemplateItem* items, int count);

// The default handling of an owner window for WM_MEASUREITEM / WM_DRAWITEM of menu items: the
// permanent CMenu that holds the item measures or draws it. False when there is none.
bool MenuMeasureItemDefault(MEASUREITEMSTRUCT* measure);
bool MenuDrawItemDefault(DRAWITEMSTRUCT* draw);
// An owner-drawn item of `menu` measured or drawn as a shown menu does it: the owner window is
// asked first, then the menu object.
void MeasureMenuItemFor(HWND owner, HMENU menu, MEASUREITEMSTRUCT* measure);
void DrawMenuItemFor(HWND owner, DRAWITEMSTRUCT* draw);
// The brush set with SetMenuInfo, or the system's menu colour.
HBRUSH MenuBackgroundBrush(HMENU menu);


}  // namespace Platform
