// Menus: menu handles with their items (text, command, state, sub-menu, owner-draw data), menu
// bars of top-level windows, the system menu, pop-up menus tracked with TrackPopupMenu, CMenu over
// a handle and CCmdUI, the command-state update of menu items and bars.
//
// A tracked menu runs its own modal loop: the mouse (press, drag, release), the arrow keys,
// Enter, Escape and the mnemonics move through it and its sub-menus; a press outside dismisses
// it. With a display the loop lasts until the user chooses or dismisses; headless it takes the
// input already queued (Platform::SendMouseInput, SendKeyInput) and is dismissed once the queue
// is empty. For tests a chooser (Platform::SetMenuChooser) is asked first, once the menu is on
// screen (initialised, measured and painted into its own pop-up window); a non-zero answer is
// the command chosen, 0 leaves the menu to the loop. Every tracked menu is logged with its answer.
// Menus belong to the UI thread that made them.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Wnd.h"

// ---- item flags ---------------------------------------------------------------------------------
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_RIGHTJUSTIFY 0x00004000L

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// ---- TrackPopupMenu ------------------------------------------------------------------------------
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L
#define TPM_NOANIMATION 0x4000L

// System menu commands beyond those of Messages.h.
#ifndef SC_NEXTWINDOW
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_TASKLIST 0xF130
#endif

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA MENUITEMINFO;
typedef MENUITEMINFOA* LPMENUITEMINFO;
typedef const MENUITEMINFOA* LPCMENUITEMINFO;

// MENUINFO: only the background brush (MIM_BACKGROUND) is kept; other members read back as zero.
#define MIM_MAXHEIGHT 0x00000001
#define MIM_BACKGROUND 0x00000002
#define MIM_HELPID 0x00000004
#define MIM_MENUDATA 0x00000008
#define MIM_STYLE 0x00000010
#define MIM_APPLYTOSUBMENUS 0x80000000

struct MENUINFO {
  DWORD cbSize;
  DWORD fMask;
  DWORD dwStyle;
  UINT cyMax;
  HBRUSH hbrBack;
  DWORD dwContextHelpID;
  ULONG_PTR dwMenuData;
};
typedef MENUINFO* LPMENUINFO;
typedef const MENUINFO* LPCMENUINFO;

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

// ---- the menu functions ----------------------------------------------------------------------------
// Handles are never reused. By command, items are searched in sub-menus too.
HMENU CreateMenu();       // a menu bar
HMENU CreatePopupMenu();  // a drop-down or pop-up menu
BOOL DestroyMenu(HMENU menu);  // with its sub-menus
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR item);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR item);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR item);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps the sub-menu
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys the sub-menu
int GetMenuItemCount(HMENU menu);  // -1 for no menu
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a sub-menu or no item
HMENU GetSubMenu(HMENU menu, int position);
// Item flags (MF_); for a sub-menu its item count in the high byte. 0xFFFFFFFF when not found.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);  // the previous check state, or -1
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);  // the previous state, or -1
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info);
BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info);
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite);
// The brush behind a menu's items (the menu bar's row, a pop-up's window); the menu does not own
// it. With MIM_APPLYTOSUBMENUS the sub-menus take it too.
BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info);
BOOL GetMenuInfo(HMENU menu, LPMENUINFO info);
// Shows the menu at (x, y) (screen) for `owner`, which gets WM_INITMENU, WM_INITMENUPOPUP,
// WM_MEASUREITEM/WM_DRAWITEM for owner-drawn items, WM_MENUSELECT and the chosen WM_COMMAND
// (posted). With TPM_RETURNCMD the command id is returned instead of posted (0: dismissed).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
// Closes the menu being tracked (its answer: dismissed).
BOOL EndMenu();
// The menu bar of a top-level window.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
// The window's system menu (made on first use for windows with WS_SYSMENU); bRevert TRUE restores
// the standard one and returns null.
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert);
UINT GetMenuCheckMarkDimensions();

// Map entries of the menu messages (the handler is the class's own).
// void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_MENUSELECT() \
  AFX_MSG_ENTRY(WM_MENUSELECT, self->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam)); return TRUE;)
// void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) / OnExitMenuLoop(BOOL bIsTrackPopupMenu)
#define ON_WM_ENTERMENULOOP() \
  AFX_MSG_ENTRY(WM_ENTERMENULOOP, self->OnEnterMenuLoop(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_EXITMENULOOP() \
  AFX_MSG_ENTRY(WM_EXITMENULOOP, self->OnExitMenuLoop(static_cast<BOOL>(call.wParam)); return TRUE;)

// ---- class library ----------------------------------------------------------------------------------

// A menu object over a menu handle. An object that made or attached its handle destroys it with
// itself (unless detached); FromHandle gives a temporary object for other handles, freed when
// the thread is idle. Owner-drawn items of a permanent CMenu are measured and drawn by its
// MeasureItem / DrawItem when the owner window leaves WM_MEASUREITEM / WM_DRAWITEM to the default.
class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  CMenu() = default;
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const;  // null for a null object pointer
  bool operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }
  bool operator!=(const CMenu& other) const { return m_hMenu != other.m_hMenu; }

  static CMenu* FromHandle(HMENU hMenu);
  static CMenu* FromHandlePermanent(HMENU hMenu);
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // A menu from a template registered under that id (Platform::RegisterMenuTemplate).
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenu(LPCSTR lpszResourceName);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  CMenu* GetSubMenu(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
  BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL SetMenuItemInfo(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL InsertMenuItem(UINT uItem, LPCMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL SetMenuInfo(LPCMENUINFO lpcmi) { return ::SetMenuInfo(m_hMenu, lpcmi); }
  BOOL GetMenuInfo(LPMENUINFO lpcmi) const { return ::GetMenuInfo(m_hMenu, lpcmi); }
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT nFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

  // Owner-drawn items (ODT_MENU): fill itemWidth/itemHeight; draw into hDC.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
};

// Asks command handlers for the state of one user-interface item (a menu item, a tool-bar button,
// a status-bar pane): DoUpdate routes CN_UPDATE_COMMAND_UI for m_nID through a command target,
// whose ON_UPDATE_COMMAND_UI handler calls Enable / SetCheck / SetText. Lives for one update pass.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;     // the menu of the item, when a menu item
  CMenu* m_pSubMenu = nullptr;  // the sub-menu of a pop-up item
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;     // the bar or window, when not a menu item
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Asks pTarget; an item nobody handles is disabled when bDisableIfNoHndler (menu items of
  // commands without a handler are greyed).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

namespace Platform {

class MenuTracking;

struct MenuTrackRecord {
  HWND owner;
  HMENU menu;
  POINT point;  // screen
  UINT flags;   // TPM_
  UINT answer;  // the command chosen, 0 when dismissed
};

// Answers a tracked menu with a command id (0: dismissed). The tracking gives the on-screen
// window, lets the chooser open sub-menus and highlight items as a user's pointer would.
using MenuChooser = std::function<UINT(MenuTracking& tracking)>;
MenuChooser SetMenuChooser(MenuChooser chooser);
std::vector<MenuTrackRecord> MenuTrackLog();
void ClearMenuTrackLog();

// One tracked menu on screen, handed to the chooser for the length of its answer: the pop-up
// windows, highlighting and opening items as the user's pointer or keys would. UI thread; owned
// by the tracking, gone when the chooser returns.
class MenuTracking {
 public:
  virtual ~MenuTracking() = default;
  virtual HMENU Menu() const = 0;
  virtual HWND Owner() const = 0;
  // The pop-up window showing `menu` (the tracked one or an opened sub-menu); null when not open.
  virtual HWND Window(HMENU menu = nullptr) const = 0;
  // Highlights the item at `position` of `menu` (WM_MENUSELECT, redrawn selected).
  virtual void Select(HMENU menu, UINT position) = 0;
  // Opens the sub-menu at `position` of `menu` (WM_INITMENUPOPUP, its window shown); its handle.
  virtual HMENU OpenSubMenu(HMENU menu, UINT position) = 0;
  // A key pressed in the open `menu`: the item whose caption carries that mnemonic is highlighted;
  // its command is returned (a pop-up item opens instead and gives 0; no such item gives 0).
  virtual UINT PressKey(HMENU menu, char key) = 0;
  // The text of each item of `menu` as the user reads it (owner-drawn ones: as drawn), for checks.
  virtual std::vector<CString> ItemTexts(HMENU menu) const = 0;
};

// Menu templates by resource id (or name) for LoadMenu: a flat table where `depth` nests items
// under the preceding pop-up item (depth + 1).
struct MenuTemplateItem {
  int depth;
  UINT flags;  // MF_POPUP for a sub-menu, MF_SEPARATOR, MF_CHECKED, MF_GRAYED ...
  UINT id;
  LPCSTR text;
};
void RegisterMenuTemplate(UINT id, const MenuTemplateItem* items, int count);
void RegisterMenuTemplate(LPCSTR name, const MenuTemplateItem* items, int count);

// A click on the menu bar item at `position` of `hwnd`'s menu: WM_INITMENU for the bar, then the
// item's pop-up is tracked as by TrackPopupMenu (the pointer or the arrow keys move on to the
// bar's other items), its command sent to hwnd. `byKeyboard` highlights the first item, as F10,
// Alt and a mnemonic do. The command, or 0.
UINT TrackMenuBarItem(HWND hwnd, UINT position, bool byKeyboard = false);

}  // namespace Platform
