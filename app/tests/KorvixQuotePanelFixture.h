// What the program's tests of the quote panels share: the probe-panel session (configuration,
// pool, a data library over the handler double, a main frame) with the panel tables loaded and
// a small Taiwan market in the data library: the two market indexes, listed and OTC stocks in
// sector groups under the program's sector codes, related groups of kinds 1 to 4 and favourites
// groups. A test opens numbered panels in the frame's first pane and drives them as the user
// and the data library would. UI thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "KorvixProbePanelFixture.h"
#include "PanelId.h"
#include "platform/Clock.h"

class CKorvixBaseView;
class CListCtrl;
class CWnd;
struct CRuntimeClass;
struct PanelCatalogueRow;

namespace KorvixTest {

class QuotePanelFixture : public ProbePanelFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A sector group of the market with its stocks (made here, their sector set to the group).
  uint32_t AddSector(EMarketType market, const char* code, const char* name, std::initializer_list<const char*> symbols);
  // A related group of the Taiwan market with the commodities of the given symbols.
  void AddRelatedGroup(uint32_t kind, const char* name, const char* symbol, std::initializer_list<const char*> members);
  void AddFavouritesGroups(int count);
  // The two market indexes under the identifiers the data library names for them (its loaders
  // give them these), beside the fixture's own "TSE" and "OTC" of other identifiers.
  void AddMarketIndexes();

  // Opens the panel in the first pane: the view shown then (null when none).
  CKorvixBaseView* Open(PanelId panel);
  template <class T>
  T* OpenAs(PanelId panel) {
    return dynamic_cast<T*>(Open(panel));
  }
  CKorvixBaseView* Shown() const;
  PanelId ShownPanelId() const;
  // Opens `away` over the shown panel, then goes back in the pane's history: the view shown then.
  CKorvixBaseView* AwayAndBack(PanelId away);
  // A character or key (modifiers held) as the pane's panel gets it from the message loop.
  bool Char(char c);
  bool Key(UINT virtualKey, std::initializer_list<UINT> modifiers = {});
  // A trade of the commodity as the data library announces it.
  void Trade(uint32_t commodityId, long price, long volume);
  uint32_t Id(const char* symbol) const;

  Platform::VirtualClock clock{1718000000000};
};

// One item of a panel's context menu as the panel built it, its sub-menu's items under it.
struct PanelMenuItem {
  std::string text;
  UINT id = 0;
  UINT state = 0;
  std::vector<PanelMenuItem> sub;
};
std::vector<PanelMenuItem> ReadPanelMenu(HMENU menu);
// The item of the menu with the text, not looking into sub-menus (null when none).
const PanelMenuItem* FindPanelMenuItem(const std::vector<PanelMenuItem>& items, const std::string& text);
// The catalogue row that names the view class (null when none does).
const PanelCatalogueRow* CatalogueRowOf(const CRuntimeClass* viewClass);
// The menu's favourites submenu holds `count` groups, the last one's command `lastId`; fatal
// failures where it does not.
void ExpectFavouritesSubmenu(const std::vector<PanelMenuItem>& menu, size_t count, UINT lastId);
// The command ids of the items, in their order.
std::vector<UINT> MenuItemIds(const std::vector<PanelMenuItem>& items);
// Where the child window stands in its parent's client area.
CRect PlacedIn(CWnd& parent, CWnd& child);
// The menu a right click at (x, y) of `view` opens, choosing `choose` (0: nothing).
std::vector<PanelMenuItem> RightClickMenu(CWnd* view, UINT choose, int x = 50, int y = 80);
// The column headings of a list control, in their order.
std::vector<std::string> ListColumnHeadings(const CListCtrl& list);
// The menu a right click on `child` opens as the click reaches `view`'s key filter, choosing
// `choose` (0: nothing); `taken` says whether the filter took the click.
std::vector<PanelMenuItem> RightClickOnChild(CWnd& view, CWnd& child, UINT choose, bool& taken);

// The data library's log written to `path` while the object lives.
class DataLibLogFile {
 public:
  explicit DataLibLogFile(std::string path);
  ~DataLibLogFile();
  DataLibLogFile(const DataLibLogFile&) = delete;
  DataLibLogFile& operator=(const DataLibLogFile&) = delete;
  bool Started() const { return m_started; }
  std::string Text() const;

 private:
  std::string m_path;
  bool m_started = false;
};

}  // namespace KorvixTest
