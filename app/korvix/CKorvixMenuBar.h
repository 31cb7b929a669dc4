// The main frame's menu bar: a system menu (home page, previous page, new window, manual clear,
// forgetting the saved login, exit) and one drop-down per function-key page group with the
// group's pages, in the order of the panel settings, each page's command its quick code. The bar
// and its drop-downs are owner-drawn on the panels' background. Rebuilt whenever the panel tables
// change. UI thread; a member of its frame, ended with it.
#pragma once

#include <memory>
#include <vector>

#include "CKorvixFrameMenu.h"
#include "PanelViewMessages.h"
#include "platform/Menu.h"

class CWnd;
class PanelRegistry;

// Commands of the frame's menus. The page commands are the pages' quick codes.
enum : UINT {
  ID_KORVIX_HOME_PANEL = 33110,
  ID_KORVIX_GO_BACK_PANEL = 33111,
  ID_KORVIX_NEW_FRAME = 33112,
  ID_KORVIX_CLEAR_SAVED_LOGIN = 33113,
  ID_KORVIX_APP_EXIT = 57345,
  ID_KORVIX_SYSTEM_INFO = 33035,
  ID_KORVIX_SYSTEM_INFO_OTHER = 33037,
  ID_KORVIX_DDE_LINK = 33055,
  ID_KORVIX_PAGE_FIRST = 10100,
  ID_KORVIX_PAGE_LAST = 11299,
};

// The system menu's item that forgets the saved login, and the boxes that answer it.
extern const char* const kClearSavedLoginMenuText;
extern const char* const kSavedLoginClearedText;
extern const char* const kNoSavedLoginText;

class CKorvixMenuBar {
 public:
  CKorvixMenuBar() = default;
  ~CKorvixMenuBar();
  CKorvixMenuBar(const CKorvixMenuBar&) = delete;
  CKorvixMenuBar& operator=(const CKorvixMenuBar&) = delete;

  // Replaces the window's menu bar with one built from the registry's page tables. A page whose
  // code opens no panel under the current switches is left out, and so is a group left empty.
  bool Build(CWnd& window, const PanelRegistry& registry);
  // Takes the bar off the window and frees it.
  void Detach(CWnd& window);

  HMENU GetSafeHmenu() const { return m_bar ? m_bar->GetSafeHmenu() : nullptr; }
  // The drop-down of a bar position, or null.
  CKorvixFrameMenu* GetDropDown(int position) const;
  int GetDropDownCount() const { return static_cast<int>(m_dropDowns.size()); }
  // The caption of a bar position as drawn.
  CString GetBarCaption(int position) const { return m_bar ? m_bar->GetItemCaption(position) : CString(); }

  // The text of the group drop-down of a function-key group (1 to 12) named `name`.
  static CString GroupCaption(const CString& name, int group);

 private:
  void Clear();

  std::unique_ptr<CKorvixFrameMenu> m_bar;
  // Owned by the bar.
  std::vector<CKorvixFrameMenu*> m_dropDowns;
  // Behind the bar's row and the drop-downs' edges.
  CBrush m_background;
};
