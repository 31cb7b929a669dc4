#include "CKorvixMenuBar.h"

#include <map>

#include "CGlobalSetting.h"
#include "KorvixConstants.h"
#include "KorvixOrderReportCommands.h"
#include "PanelCommandTable.h"
#include "PanelConstantTables.h"
#include "KorvixSettingsSheet.h"
#include "PanelRegistry.h"
#include "platform/Wnd.h"

namespace {

// The fields of a page text: cut at commas, a run of commas counting as one.
std::vector<CString> MenuBarPageFields(const CString& pageText) {
  std::vector<CString> fields;
  const int length = pageText.GetLength();
  int at = 0;
  while (at < length) {
    int comma = pageText.Find(',', at);
    if (comma < 0) comma = length;
    fields.push_back(pageText.Mid(at, comma - at));
    at = comma;
    while (at < length && pageText[at] == ',') ++at;
  }
  return fields;
}

const char* const kMenuBarSystemCaption = "系統";

}  // namespace

const char* const kClearSavedLoginMenuText = "清除記憶帳號";
const char* const kSavedLoginClearedText = "已清除記憶的帳號密碼，下次啟動時請重新登入。";
const char* const kNoSavedLoginText = "沒有記憶的帳號密碼。";

CKorvixMenuBar::~CKorvixMenuBar() { Clear(); }

CString CKorvixMenuBar::GroupCaption(const CString& name, int group) {
  CString caption;
  caption.Format("%s(F%d)", name.GetString(), group);
  return caption;
}

CKorvixFrameMenu* CKorvixMenuBar::GetDropDown(int position) const {
  return position >= 0 && position < GetDropDownCount() ? m_dropDowns[static_cast<size_t>(position)] : nullptr;
}

void CKorvixMenuBar::Clear() {
  m_dropDowns.clear();
  m_bar.reset();
  m_background.DeleteObject();
}

void CKorvixMenuBar::Detach(CWnd& window) {
  if (window.GetSafeHwnd() && m_bar && ::GetMenu(window.GetSafeHwnd()) == m_bar->GetSafeHmenu())
    ::SetMenu(window.GetSafeHwnd(), nullptr);
  Clear();
}

bool CKorvixMenuBar::Build(CWnd& window, const PanelRegistry& registry) {
  Detach(window);
  m_bar = std::make_unique<CKorvixFrameMenu>(CKorvixFrameMenu::Kind::MenuBar);
  if (!m_bar->GetSafeHmenu()) return false;

  CKorvixFrameMenu* system = m_bar->AppendSubMenu(kMenuBarSystemCaption);
  if (!system) return false;
  system->AppendItem(ID_KORVIX_HOME_PANEL, KorvixConstants::kHomeCommandText);
  system->AppendItem(ID_KORVIX_GO_BACK_PANEL, KorvixPanelTables::kMenuBack);
  system->AppendSeparatorItem();
  system->AppendItem(ID_KORVIX_NEW_FRAME, "開新視窗\tCtrl+N");
  system->AppendItem(ID_KORVIX_MANUAL_CLEAR, "手動清盤");
  if (VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR()) system->AppendItem(ID_KORVIX_OTR_LOGIN, "委成回登入  Ctrl+L");
  system->AppendItem(ID_KORVIX_SYSTEM_INFO, "系統資訊      Ctrl+A");
  system->AppendItem(ID_KORVIX_DDE_LINK, "DDE連結");
  system->AppendItem(ID_KORVIX_CLEAR_SAVED_LOGIN, kClearSavedLoginMenuText);
  system->AppendSeparatorItem();
  for (const SKorvixSettingsCommand& command : KorvixSettingsCommands())
    if (command.menuText) system->AppendItem(command.command, command.menuText);
  system->AppendSeparatorItem();
  system->AppendItem(ID_KORVIX_APP_EXIT, "結束");
  m_dropDowns.push_back(system);

  // One drop-down per named group, in file order, when it has a page that opens; its pages follow
  // by the group digits of their codes.
  const PanelCommandTable& commands = PanelCommandTable::Instance();
  std::map<int, bool> sectionsWithPages;
  for (size_t i = 0; i < registry.GetPageCount(); ++i) {
    const PanelPage* page = registry.GetPage(i);
    if (page && commands.FindPanelByQuickCode(page->quickCode) != static_cast<PanelId>(-1))
      sectionsWithPages[page->quickCode / 100] = true;
  }
  std::map<int, CKorvixFrameMenu*> bySection;
  for (const PanelPageGroup& group : registry.GetPageGroups()) {
    const int section = group.firstQuickCode / 100;
    if (bySection.count(section) || !sectionsWithPages.count(section)) continue;
    CKorvixFrameMenu* dropDown = m_bar->AppendSubMenu(GroupCaption(group.name, section - 100));
    if (!dropDown) continue;
    bySection[section] = dropDown;
    m_dropDowns.push_back(dropDown);
  }
  for (size_t i = 0; i < registry.GetPageCount(); ++i) {
    const PanelPage* page = registry.GetPage(i);
    if (!page) break;
    const auto owner = bySection.find(page->quickCode / 100);
    if (owner == bySection.end()) continue;
    if (commands.FindPanelByQuickCode(page->quickCode) == static_cast<PanelId>(-1)) continue;
    const std::vector<CString> fields = MenuBarPageFields(page->pageText);
    if (fields.empty()) continue;
    // The first field names the group; the ones between it and the page's own name are sub-menus.
    CKorvixFrameMenu* menu = owner->second;
    for (size_t f = 1; f + 1 < fields.size() && menu; ++f) {
      CKorvixFrameMenu* sub = menu->FindSubMenu(fields[f]);
      menu = sub ? sub : menu->AppendSubMenu(fields[f]);
    }
    if (!menu) continue;
    CString text;
    text.Format("%s\t%u", fields.back().GetString(), static_cast<unsigned>(page->quickCode));
    menu->AppendItem(page->quickCode, text);
  }
  m_background.CreateSolidBrush(CKorvixFrameMenu::BackColor());
  MENUINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
  info.hbrBack = static_cast<HBRUSH>(m_background.GetSafeHandle());
  m_bar->SetMenuInfo(&info);
  if (!window.GetSafeHwnd()) return true;
  ::SetMenu(window.GetSafeHwnd(), m_bar->GetSafeHmenu());
  ::DrawMenuBar(window.GetSafeHwnd());
  return true;
}
