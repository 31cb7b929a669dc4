// An owner-drawn menu of the main frame, drawn in the program's colours and bar font: the menu bar
// itself (captions centred in the row) or one of its drop-downs (the caption on the left, a key or
// page code on the right (the text after a tab), greyed items in grey and an arrow on items that
// open a sub-menu). It owns its sub-menus and its item records. UI thread; owned by the frame's
// menu bar (CKorvixMenuBar) and ended with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"

class CKorvixFrameMenu : public CMenu {
 public:
  enum class Kind { DropDown, MenuBar };
  // Makes the menu's handle.
  explicit CKorvixFrameMenu(Kind kind = Kind::DropDown);
  ~CKorvixFrameMenu() override;
  CKorvixFrameMenu(const CKorvixFrameMenu&) = delete;
  CKorvixFrameMenu& operator=(const CKorvixFrameMenu&) = delete;

  BOOL AppendItem(UINT id, const CString& text);
  BOOL AppendSeparatorItem();
  // A sub-menu under an item of that caption; null when it cannot be made. Owned by this menu.
  CKorvixFrameMenu* AppendSubMenu(const CString& text);
  // The sub-menu of that caption made last by AppendSubMenu, or null.
  CKorvixFrameMenu* FindSubMenu(const CString& text) const;
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // The caption and key of the item at a position, as drawn.
  CString GetItemCaption(int position) const;

  // The colours and font every frame menu draws with.
  static COLORREF BackColor();
  // maxHeight > 0: the font's cell is kept within that many pixels (the bar's row).
  static void CreateMenuFont(CFont& font, int maxHeight = 0);

  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 private:
  struct Item {
    CString caption;  // left part
    CString key;      // right part, after the tab
    bool separator = false;
    bool subMenu = false;
  };
  Item* AddRecord(const CString& text, bool separator, bool subMenu);
  // MF_MENUBARBREAK when the next item starts a new column.
  UINT NextItemFlags() const;
  void DrawBarItem(CDC* dc, const CRect& r, const Item& item, UINT state) const;

  Kind m_kind;
  std::vector<std::unique_ptr<Item>> m_items;
  std::vector<std::pair<CString, std::unique_ptr<CKorvixFrameMenu>>> m_subMenus;
};
