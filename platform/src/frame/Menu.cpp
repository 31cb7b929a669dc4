// Menu handles and their items, menu bars and system menus of windows, CMenu and CCmdUI.
#include "platform/Menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/MenuInternal.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"

namespace {

struct MenuItemRec {
  UINT type = 0;   // MFT_ bits (string, separator, owner-draw, breaks, radio check)
  UINT state = 0;  // MFS_ bits
  UINT id = 0;
  HMENU sub = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;
};

struct MenuRec {
  bool popup = false;
  HBRUSH background = nullptr;
  std::vector<MenuItemRec> items;
  CMenu* permanent = nullptr;
  std::unique_ptr<CMenu> temporary;
};

// Process-wide: menus are made and used on UI threads, and a handle may travel in messages.
struct MenuStore {
  std::recursive_mutex mutex;
  std::map<HMENU, std::unique_ptr<MenuRec>> menus;
  std::map<HWND, HMENU> bars;
  std::map<HWND, HMENU> systemMenus;
  uintptr_t next = 0x7100;
  int destroyedCallback = 0;
};

MenuStore& Menus() {
  static MenuStore* store = new MenuStore;  // outlives every static CMenu
  return *store;
}

MenuRec* FindMenuRec(HMENU menu) {
  auto& s = Menus();
  auto it = s.menus.find(menu);
  return it == s.menus.end() ? nullptr : it->second.get();
}

// The item named by position, or by command anywhere below `menu`; its menu and index.
bool LocateItem(HMENU menu, UINT item, UINT flags, MenuRec** owner, size_t* index, HMENU* ownerHandle = nullptr) {
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= rec->items.size()) return false;
    *owner = rec, *index = item;
    if (ownerHandle) *ownerHandle = menu;
    return true;
  }
  for (size_t i = 0; i < rec->items.size(); ++i) {
    const MenuItemRec& it = rec->items[i];
    if (!it.sub && it.id == item) {
      *owner = rec, *index = i;
      if (ownerHandle) *ownerHandle = menu;
      return true;
    }
  }
  for (size_t i = 0; i < rec->items.size(); ++i) {
    if (rec->items[i].sub && LocateItem(rec->items[i].sub, item, flags, owner, index, ownerHandle)) return true;
  }
  // A pop-up item may be named by its own id too.
  for (size_t i = 0; i < rec->items.size(); ++i) {
    if (rec->items[i].sub && rec->items[i].id == item) {
      *owner = rec, *index = i;
      if (ownerHandle) *ownerHandle = menu;
      return true;
    }
  }
  return false;
}

// Under the menus' lock: `act(owner, index)` on the located item, or `missing` when there is none.
template <class Result, class Act>
Result WithItem(HMENU menu, UINT item, UINT flags, Result missing, Act act) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!LocateItem(menu, item, flags, &owner, &index)) return missing;
  return act(*owner, index);
}

// With the menus' lock held: the item goes in before the one with that command, wherever it is.
BOOL InsertBeforeCommandLocked(HMENU menu, UINT command, MenuItemRec&& it) {
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!LocateItem(menu, command, MF_BYCOMMAND, &owner, &index)) return FALSE;
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(it));
  return TRUE;
}

void MenuFillItem(MenuItemRec& it, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  it.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(idOrPopup);
    it.id = static_cast<UINT>(-1);
  } else {
    it.sub = nullptr;
    it.id = static_cast<UINT>(idOrPopup);
  }
  it.text.clear();
  it.data = 0;
  it.bitmap = nullptr;
  if (flags & MF_OWNERDRAW)
    it.data = reinterpret_cast<ULONG_PTR>(text);
  else if (flags & MF_BITMAP)
    it.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  else if (!(flags & MF_SEPARATOR) && text)
    it.text = text;
}

UINT ItemFlags(const MenuItemRec& it) {
  UINT f = it.type | (it.state & (MF_CHECKED | MF_DEFAULT | MF_HILITE));
  f |= it.state & (MF_GRAYED | MF_DISABLED);
  if (it.sub) f |= MF_POPUP;
  return f;
}

void DestroyMenuLocked(HMENU menu);

void DropMenuRec(HMENU menu) {
  auto& s = Menus();
  auto it = s.menus.find(menu);
  if (it == s.menus.end()) return;
  std::unique_ptr<MenuRec> rec = std::move(it->second);
  s.menus.erase(it);
  if (rec->permanent) rec->permanent->m_hMenu = nullptr;
  if (rec->temporary) rec->temporary->m_hMenu = nullptr;
  for (auto& item : rec->items)
    if (item.sub) DestroyMenuLocked(item.sub);
}

void DestroyMenuLocked(HMENU menu) { DropMenuRec(menu); }

HMENU NewMenu(bool popup) {
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  auto rec = std::make_unique<MenuRec>();
  rec->popup = popup;
  s.next += 4;
  HMENU h = reinterpret_cast<HMENU>(s.next);
  s.menus.emplace(h, std::move(rec));
  return h;
}

void MenuWindowGone(HWND hwnd, void*) {
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  s.bars.erase(hwnd);  // the bar itself belongs to whoever set it; a window's system menu goes with it
  auto it = s.systemMenus.find(hwnd);
  if (it != s.systemMenus.end()) {
    DestroyMenuLocked(it->second);
    s.systemMenus.erase(it);
  }
}

void WatchWindowsForMenus() {
  auto& s = Menus();
  if (!s.destroyedCallback) s.destroyedCallback = Platform::AddWindowDestroyedCallback(MenuWindowGone, nullptr);
}

}  // namespace

// ---- the menu functions ------------------------------------------------------------------------------

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  if (!FindMenuRec(menu)) return FALSE;
  DestroyMenuLocked(menu);
  return TRUE;
}

BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info) {
  if (!info) return FALSE;
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  if (!FindMenuRec(menu)) return FALSE;
  if (!(info->fMask & MIM_BACKGROUND)) return TRUE;
  // The menu, and with MIM_APPLYTOSUBMENUS every menu below it.
  std::vector<HMENU> pending{menu};
  while (!pending.empty()) {
    MenuRec* rec = FindMenuRec(pending.back());
    pending.pop_back();
    if (!rec) continue;
    rec->background = info->hbrBack;
    if (info->fMask & MIM_APPLYTOSUBMENUS)
      for (const auto& item : rec->items)
        if (item.sub) pending.push_back(item.sub);
  }
  return TRUE;
}

BOOL GetMenuInfo(HMENU menu, LPMENUINFO info) {
  if (!info) return FALSE;
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return FALSE;
  const DWORD mask = info->fMask;
  const DWORD size = info->cbSize;
  *info = MENUINFO{};
  info->cbSize = size;
  info->fMask = mask;
  if (mask & MIM_BACKGROUND) info->hbrBack = rec->background;
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(Menus().mutex);
  return FindMenuRec(menu) != nullptr;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR item) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return FALSE;
  MenuItemRec it;
  MenuFillItem(it, flags, idOrPopup, item);
  if (it.sub) {
    if (MenuRec* sub = FindMenuRec(it.sub)) sub->popup = true;
  }
  if (flags & MF_BYPOSITION) {
    const size_t at = position >= rec->items.size() ? rec->items.size() : position;
    rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return TRUE;
  }
  if (position == static_cast<UINT>(-1)) {
    rec->items.push_back(std::move(it));
    return TRUE;
  }
  return InsertBeforeCommandLocked(menu, position, std::move(it));
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR item) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return FALSE;
  return InsertMenu(menu, static_cast<UINT>(rec->items.size()), flags | MF_BYPOSITION, idOrPopup, item);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR item) {
  return WithItem(menu, position, flags, FALSE, [&](MenuRec& owner, size_t index) {
    MenuItemRec& it = owner.items[index];
    HMENU oldSub = it.sub;
    MenuFillItem(it, flags, idOrPopup, item);
    if (oldSub && oldSub != it.sub) DestroyMenuLocked(oldSub);
    return TRUE;
  });
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return WithItem(menu, position, flags, FALSE, [](MenuRec& owner, size_t index) {
    owner.items.erase(owner.items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
  });
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return WithItem(menu, position, flags, FALSE, [](MenuRec& owner, size_t index) {
    HMENU sub = owner.items[index].sub;
    owner.items.erase(owner.items.begin() + static_cast<std::ptrdiff_t>(index));
    if (sub) DestroyMenuLocked(sub);
    return TRUE;
  });
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  return rec ? static_cast<int>(rec->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec || position < 0 || static_cast<size_t>(position) >= rec->items.size()) return static_cast<UINT>(-1);
  const MenuItemRec& it = rec->items[static_cast<size_t>(position)];
  return it.sub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec || position < 0 || static_cast<size_t>(position) >= rec->items.size()) return nullptr;
  return rec->items[static_cast<size_t>(position)].sub;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  return WithItem(menu, item, flags, static_cast<UINT>(-1), [](MenuRec& owner, size_t index) {
    const MenuItemRec& it = owner.items[index];
    UINT f = ItemFlags(it);
    if (it.sub) {
      MenuRec* sub = FindMenuRec(it.sub);
      f = (f & 0xFF) | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
    }
    return f;
  });
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags) {
  return WithItem(menu, item, flags, 0, [&](MenuRec& owner, size_t index) {
    const std::string& text = owner.items[index].text;
    if (!buffer || maxCount <= 0) return static_cast<int>(text.size());
    const int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
  });
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  return WithItem(menu, item, check, static_cast<DWORD>(-1), [&](MenuRec& owner, size_t index) {
    MenuItemRec& it = owner.items[index];
    const DWORD old = it.state & MF_CHECKED;
    it.state = (it.state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return old;
  });
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  return WithItem(menu, item, enable, static_cast<BOOL>(-1), [&](MenuRec& owner, size_t index) {
    MenuItemRec& it = owner.items[index];
    const UINT old = it.state & MFS_GRAYED;
    it.state &= ~static_cast<UINT>(MFS_GRAYED);
    if (enable & MF_GRAYED) it.state |= MF_GRAYED;
    if (enable & MF_DISABLED) it.state |= MF_DISABLED;
    return static_cast<BOOL>(old);
  });
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!LocateItem(menu, check, flags, &owner, &index)) return FALSE;
  if (flags & MF_BYPOSITION) {
    for (UINT p = first; p <= last && p < owner->items.size(); ++p) {
      MenuItemRec& it = owner->items[p];
      it.state &= ~static_cast<UINT>(MF_CHECKED);
      if (p == check) it.state |= MF_CHECKED, it.type |= MFT_RADIOCHECK;
    }
    return TRUE;
  }
  for (MenuItemRec& it : owner->items) {
    if (it.sub || it.id < first || it.id > last) continue;
    it.state &= ~static_cast<UINT>(MF_CHECKED);
    if (it.id == check) it.state |= MF_CHECKED, it.type |= MFT_RADIOCHECK;
  }
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return FALSE;
  for (auto& it : rec->items) it.state &= ~static_cast<UINT>(MF_DEFAULT);
  if (item == static_cast<UINT>(-1)) return TRUE;
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!LocateItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index) || owner != rec) return FALSE;
  rec->items[index].state |= MF_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return static_cast<UINT>(-1);
  for (size_t i = 0; i < rec->items.size(); ++i)
    if (rec->items[i].state & MF_DEFAULT) return byPosition ? static_cast<UINT>(i) : rec->items[i].id;
  return static_cast<UINT>(-1);
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
  if (!info) return FALSE;
  return WithItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, FALSE, [&](MenuRec& owner, size_t index) {
    const MenuItemRec& it = owner.items[index];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
    if (info->fMask & MIIM_STATE) info->fState = it.state;
    if (info->fMask & MIIM_ID) info->wID = it.id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.sub;
    if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
    if (info->fMask & MIIM_BITMAP) info->hbmpItem = it.bitmap;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
      const UINT capacity = info->cch;
      info->cch = static_cast<UINT>(it.text.size());
      if (info->dwTypeData && capacity > 0) {
        const size_t n = std::min<size_t>(it.text.size(), capacity - 1);
        std::memcpy(info->dwTypeData, it.text.data(), n);
        info->dwTypeData[n] = 0;
      }
    }
    return TRUE;
  });
}

namespace {

void MenuApplyInfo(MenuItemRec& it, LPCMENUITEMINFO info) {
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) it.type = info->fType & ~static_cast<UINT>(MF_POPUP);
  if (info->fMask & MIIM_STATE) it.state = info->fState;
  if (info->fMask & MIIM_ID) it.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) it.sub = info->hSubMenu;
  if (info->fMask & MIIM_DATA) it.data = info->dwItemData;
  if (info->fMask & MIIM_BITMAP) it.bitmap = info->hbmpItem;
  if ((info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && !(info->fType & (MFT_SEPARATOR | MFT_BITMAP))))
    it.text = info->dwTypeData ? info->dwTypeData : "";
}

}  // namespace

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  return WithItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, FALSE, [&](MenuRec& owner, size_t index) {
    MenuApplyInfo(owner.items[index], info);
    return TRUE;
  });
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return FALSE;
  MenuItemRec it;
  MenuApplyInfo(it, info);
  if (byPosition || item == static_cast<UINT>(-1)) {
    const size_t at = item >= rec->items.size() ? rec->items.size() : item;
    rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return TRUE;
  }
  return InsertBeforeCommandLocked(menu, item, std::move(it));
}

BOOL HiliteMenuItem(HWND, HMENU menu, UINT item, UINT hilite) {
  return WithItem(menu, item, hilite, FALSE, [&](MenuRec& owner, size_t index) {
    owner.items[index].state = (owner.items[index].state & ~static_cast<UINT>(MF_HILITE)) | (hilite & MF_HILITE);
    return TRUE;
  });
}

HMENU GetMenu(HWND hwnd) {
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  auto it = s.bars.find(hwnd);
  return it == s.bars.end() ? nullptr : it->second;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!::IsWindow(hwnd) || (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return FALSE;
  bool had = false;
  {
    auto& s = Menus();
    std::lock_guard lock(s.mutex);
    if (menu && !FindMenuRec(menu)) return FALSE;
    WatchWindowsForMenus();
    had = s.bars.count(hwnd) != 0;
    if (menu)
      s.bars[hwnd] = menu;
    else
      s.bars.erase(hwnd);
  }
  if (had == (menu != nullptr)) {
    ::DrawMenuBar(hwnd);
    return TRUE;
  }
  // The bar takes its row of the non-client area (or gives it back): the client area changes.
  RECT before{}, after{};
  ::GetClientRect(hwnd, &before);
  ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::GetClientRect(hwnd, &after);
  if (after.right != before.right || after.bottom != before.bottom)
    ::SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!::IsWindow(hwnd) || !GetMenu(hwnd)) return FALSE;
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL bRevert) {
  if (!::IsWindow(hwnd)) return nullptr;
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  WatchWindowsForMenus();
  auto it = s.systemMenus.find(hwnd);
  if (bRevert) {
    if (it != s.systemMenus.end()) {
      DestroyMenuLocked(it->second);
      s.systemMenus.erase(it);
    }
    return nullptr;
  }
  if (it != s.systemMenus.end()) return it->second;
  const DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & WS_SYSMENU)) return nullptr;
  HMENU menu = CreatePopupMenu();
  const UINT sizeState = (style & WS_THICKFRAME) ? MF_ENABLED : MF_GRAYED;
  AppendMenu(menu, MF_STRING | MF_GRAYED, SC_RESTORE, "還原(&R)");
  AppendMenu(menu, MF_STRING, SC_MOVE, "移動(&M)");
  AppendMenu(menu, MF_STRING | sizeState, SC_SIZE, "大小(&S)");
  AppendMenu(menu, MF_STRING | ((style & WS_MINIMIZEBOX) ? MF_ENABLED : MF_GRAYED), SC_MINIMIZE, "最小化(&N)");
  AppendMenu(menu, MF_STRING | ((style & WS_MAXIMIZEBOX) ? MF_ENABLED : MF_GRAYED), SC_MAXIMIZE, "最大化(&X)");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  // No key text: the program decides what Alt+F4 does (here it opens a page group).
  AppendMenu(menu, MF_STRING, SC_CLOSE, "關閉(&C)");
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  s.systemMenus[hwnd] = menu;
  return menu;
}

UINT GetMenuCheckMarkDimensions() {
  return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}

namespace Platform {

HBRUSH MenuBackgroundBrush(HMENU menu) {
  auto& s = Menus();
  std::lock_guard lock(s.mutex);
  MenuRec* rec = FindMenuRec(menu);
  return rec && rec->background ? rec->background : ::GetSysColorBrush(COLOR_MENU);
}

}  // namespace Platform

namespace Platform {

std::vector<MenuItemView> MenuItemsOf(HMENU menu) {
  std::lock_guard lock(Menus().mutex);
  std::vector<MenuItemView> out;
  MenuRec* rec = FindMenuRec(menu);
  if (!rec) return out;
  for (const auto& it : rec->items)
    out.push_back(MenuItemView{it.type, it.state, it.id, it.sub, it.text, it.data, ItemFlags(it)});
  return out;
}

bool FindMenuPath(HMENU menu, UINT id, std::vector<std::pair<HMENU, UINT>>& path) {
  std::vector<MenuItemView> items = MenuItemsOf(menu);
  for (UINT i = 0; i < items.size(); ++i) {
    if (!items[i].sub && items[i].id == id && !(items[i].type & MFT_SEPARATOR)) {
      path.emplace_back(menu, i);
      return true;
    }
  }
  for (UINT i = 0; i < items.size(); ++i) {
    if (!items[i].sub) continue;
    path.emplace_back(menu, i);
    if (FindMenuPath(items[i].sub, id, path)) return true;
    path.pop_back();
  }
  return false;
}

void RegisterMenuTemplateItems(HMENU root, const MenuTemplateItem* items, int count) {
  std::vector<HMENU> stack{root};
  for (int i = 0; i < count; ++i) {
    const MenuTemplateItem& t = items[i];
    const size_t depth = static_cast<size_t>(std::max(0, t.depth));
    if (depth + 1 > stack.size()) continue;  // a nesting without its pop-up: skipped
    stack.resize(depth + 1);
    if (t.flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      AppendMenu(stack.back(), t.flags, reinterpret_cast<UINT_PTR>(sub), t.text);
      stack.push_back(sub);
    } else {
      AppendMenu(stack.back(), t.flags, t.id, t.text);
    }
  }
}

}  // namespace Platform

// ---- menu templates ------------------------------------------------------------------------------------

namespace {

struct MenuTemplateStore {
  std::mutex mutex;
  std::map<std::string, std::vector<Platform::MenuTemplateItem>> templates;
  std::vector<std::unique_ptr<std::string>> texts;  // copies the items point to
};

MenuTemplateStore& MenuTemplates() {
  static MenuTemplateStore* store = new MenuTemplateStore;
  return *store;
}

std::string MenuTemplateKey(UINT id) { return "#" + std::to_string(id); }

void StoreMenuTemplate(const std::string& key, const Platform::MenuTemplateItem* items, int count) {
  auto& s = MenuTemplates();
  std::lock_guard lock(s.mutex);
  std::vector<Platform::MenuTemplateItem> copy;
  for (int i = 0; i < count; ++i) {
    Platform::MenuTemplateItem item = items[i];
    if (item.text) {
      s.texts.push_back(std::make_unique<std::string>(item.text));
      item.text = s.texts.back()->c_str();
    }
    copy.push_back(item);
  }
  s.templates[key] = std::move(copy);
}

HMENU LoadMenuTemplate(const std::string& key) {
  std::vector<Platform::MenuTemplateItem> items;
  {
    auto& s = MenuTemplates();
    std::lock_guard lock(s.mutex);
    auto it = s.templates.find(key);
    if (it == s.templates.end()) return nullptr;
    items = it->second;
  }
  HMENU menu = CreateMenu();
  Platform::RegisterMenuTemplateItems(menu, items.data(), static_cast<int>(items.size()));
  return menu;
}

}  // namespace

namespace Platform {
void RegisterMenuTemplate(UINT id, const MenuTemplateItem* items, int count) {
  StoreMenuTemplate(MenuTemplateKey(id), items, count);
}
void RegisterMenuTemplate(LPCSTR name, const MenuTemplateItem* items, int count) {
  if (name) StoreMenuTemplate(name, items, count);
}
}  // namespace Platform

// ---- CMenu ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu* AfxMenuFromHandle(HMENU menu) { return CMenu::FromHandle(menu); }

CMenu::~CMenu() {
  if (m_hMenu && FromHandlePermanent(m_hMenu) == this) DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const {
  // Called through pointers that may be null; keep the optimiser from dropping the test.
  const CMenu* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(hMenu);
  return rec ? rec->permanent : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(hMenu);
  if (!rec) return nullptr;
  if (rec->permanent) return rec->permanent;
  if (!rec->temporary) {
    rec->temporary = std::make_unique<CMenu>();
    rec->temporary->m_hMenu = hMenu;
  }
  return rec->temporary.get();
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (m_hMenu || !hMenu) return FALSE;
  std::lock_guard lock(Menus().mutex);
  MenuRec* rec = FindMenuRec(hMenu);
  if (!rec) return FALSE;
  rec->permanent = this;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (!h) return nullptr;
  std::lock_guard lock(Menus().mutex);
  if (MenuRec* rec = FindMenuRec(h); rec && rec->permanent == this) rec->permanent = nullptr;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(LoadMenuTemplate(MenuTemplateKey(nIDResource))); }
BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  if (!lpszResourceName) return FALSE;
  const auto value = reinterpret_cast<uintptr_t>(lpszResourceName);
  if (value < 0x10000) return LoadMenu(static_cast<UINT>(value));
  return Attach(LoadMenuTemplate(lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = Detach();
  return ::DestroyMenu(h);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  const int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  std::string buffer(static_cast<size_t>(n) + 1, '\0');
  ::GetMenuString(m_hMenu, nIDItem, buffer.data(), n + 1, nFlags);
  rString = buffer.c_str();
  return n;
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO info, BOOL fByPos) {
  return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, info);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO info, BOOL fByPos) {
  return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, info);
}
BOOL CMenu::InsertMenuItem(UINT uItem, LPCMENUITEMINFO info, BOOL fByPos) {
  return ::InsertMenuItem(m_hMenu, uItem, fByPos, info);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
BOOL CMenu::TrackPopupMenuEx(UINT nFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

// ---- CCmdUI -----------------------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (!m_pSubMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  SetCheck(bOn ? 1 : 0);
  if (m_pMenu && !m_pSubMenu) {
    MENUITEMINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
      info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~static_cast<UINT>(MFT_RADIOCHECK));
      m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
  }
}

void CCmdUI::SetText(LPCSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)), m_nID,
                        lpszText);
  } else if (m_pOther) {
    CString current;
    m_pOther->GetWindowText(current);
    if (current != CString(lpszText ? lpszText : "")) m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget || m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
  m_bEnableChanged = FALSE;
  const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // A command without an update handler is enabled exactly when some target would carry it out;
  // system commands are the window's own and stay as they are.
  if (bDisableIfNoHndler && !m_bEnableChanged && m_nID < 0xF000) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
  }
  return handled;
}

// ---- CWnd's menus ---------------------------------------------------------------------------------------

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->GetSafeHmenu() : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
