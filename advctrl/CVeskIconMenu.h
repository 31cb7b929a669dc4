// Owner-drawn menus with an icon cell and the system menu font, and a popup menu copied from a
// frame's system menu.
#pragma once

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Image.h"
#include "platform/Menu.h"

// The item data of one owner-drawn icon-menu item. Owned by the menu it is appended to; its icon
// ends with it.
class CMenuItem {
 public:
  CMenuItem() = default;
  CMenuItem(UINT id, LPCSTR text, HICON icon = nullptr, int iconSize = 16, BOOL iconOnly = FALSE)
      : m_nID(id), m_bIconOnly(iconOnly), m_strText(text ? text : ""), m_hIcon(icon), m_nIconSize(iconSize) {}
  virtual ~CMenuItem();
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;

  int m_nMarker = 1;
  UINT m_nID = 0;
  BOOL m_bSeparator = FALSE;
  BOOL m_bIconOnly = FALSE;
  CString m_strText;
  HICON m_hIcon = nullptr;
  int m_nIconSize = 16;
};

// Owner-drawn menu: an icon cell at the left of each item, its text in the system menu font and
// its own colours. UI thread; owned by whoever made it; deletes its item records and the icon
// menus of its sub-menus when it ends.
class CVeskIconMenu : public CMenu {
  DECLARE_DYNAMIC(CVeskIconMenu)

 public:
  CVeskIconMenu();
  ~CVeskIconMenu() override;

  BOOL AppendODMenu(UINT flags, CMenuItem* item);
  BOOL AppendSeparator();
  BOOL SetMenuFont(LOGFONT logFont);
  void SetBackColor(COLORREF color) { m_crBk = color; }
  void SetSelectedBarColor(COLORREF color) { m_crSelectedBar = color; }
  void SetTextColor(COLORREF color) { m_crText = color; }
  void SetSelectedTextColor(COLORREF color) { m_crSelectedText = color; }
  void Clear();

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  static CMenuItem* RecordOf(ULONG_PTR data);

  COLORREF m_crBk;
  COLORREF m_crSelectedBar;
  COLORREF m_crText;
  COLORREF m_crSelectedText;
  UINT m_nDrawTextFlags = DT_SINGLELINE | DT_VCENTER;
  CFont m_font;
};

// A popup menu holding the entries of a frame's system menu. UI thread; owned by its caller.
class CVeskPopupMenu : public CMenu {
 public:
  void LoadFrameMenu(CFrameWnd* frame);
  void DestroyVeskPopupMenu() { DestroyMenu(); }
};
