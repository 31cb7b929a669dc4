#include "CSectorSetupDlg.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskBitmapMgr.h"
#include "CVeskCommodity.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

const DWORD kSectorListStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOTIFY |
                               LBS_NOINTEGRALHEIGHT;
const DLGITEMTEMPLATEEX_TABLE kSectorItems[] = {
    {"Button", "集中市場", CSectorSetupDlg::IDC_LISTED, 7, 5, 52, 13, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {"Button", "店頭市場", CSectorSetupDlg::IDC_OTC, 60, 5, 56, 13, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"SysTabControl32", "", CSectorSetupDlg::IDC_TABS, 7, 22, 278, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"Button", "", static_cast<UINT>(-1), 7, 34, 278, 185, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Static", "可選類股", static_cast<UINT>(-1), 15, 44, 63, 10, WS_VISIBLE, 0},
    {"Static", "己選類股", static_cast<UINT>(-1), 150, 44, 63, 10, WS_VISIBLE, 0},
    {"ListBox", "", CSectorSetupDlg::IDC_AVAILABLE, 15, 54, 101, 155, kSectorListStyle, 0},
    {"ListBox", "", CSectorSetupDlg::IDC_SELECTED, 150, 54, 101, 155, kSectorListStyle, 0},
    {"Button", "", CSectorSetupDlg::IDC_ADD, 122, 106, 21, 20, WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 0},
    {"Button", "", CSectorSetupDlg::IDC_REMOVE, 122, 130, 21, 20, WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 0},
    {"Button", "", CSectorSetupDlg::IDC_UP, 257, 106, 20, 20, WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 0},
    {"Button", "", CSectorSetupDlg::IDC_DOWN, 257, 130, 20, 20, WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 0},
    {"Button", "確  定", IDOK, 212, 223, 31, 15, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "離  開", IDCANCEL, 251, 223, 31, 15, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "預設群組", CSectorSetupDlg::IDC_DEFAULT_LABEL, 155, 7, 43, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"ComboBox", "", CSectorSetupDlg::IDC_DEFAULT, 206, 5, 69, 80, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {"Button", "載入預設", CSectorSetupDlg::IDC_LOAD_DEFAULT, 7, 224, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kSectorTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                           WS_EX_TOPMOST, 0, 0, 294, 245, "類股長條圖 設定", 9, "MS Sans Serif", 400, 0, 1,
                                           kSectorItems,
                                           static_cast<int>(sizeof(kSectorItems) / sizeof(kSectorItems[0]))};

const char kSectorFileName[] = "SectorSetting.ini";

const CVeskCommodity* SectorCommodityBySymbol(const CString& symbol) {
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  return id == 0xFFFFFFFFu ? nullptr : VeskDataLib::QueryCommodity(id);
}

// A name the settings file cannot give back is refused like an empty one: "=" would cut it,
// and a line beginning "#", "/" or "[" is a comment or a section.
bool SectorNameCanBeStored(const CString& name) {
  if (name.IsEmpty() || name == KorvixPanelTables::kNewGroupName || name.Find('=') >= 0) return false;
  const char first = name[0];
  return first != '#' && first != '/' && first != '[';
}

std::vector<CString> SectorSplit(const CString& value) {
  std::vector<CString> symbols;
  if (value.IsEmpty()) return symbols;
  int start = 0;
  for (int i = 0; i <= value.GetLength(); ++i) {
    if (i == value.GetLength() || value[i] == ',') {
      // A comma at the very end adds nothing.
      if (i < value.GetLength() || i > start) symbols.push_back(value.Mid(start, i - start));
      start = i + 1;
    }
  }
  return symbols;
}

CString SectorJoin(const std::vector<CString>& symbols) {
  CString joined;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i) joined += ",";
    joined += symbols[i];
  }
  return joined;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSectorSetupDlg, CDialog)
  ON_BN_CLICKED(IDC_LISTED, OnListed)
  ON_BN_CLICKED(IDC_OTC, OnOtc)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabChange)
  ON_NOTIFY(NM_RCLICK, IDC_TABS, OnTabRightClick)
  ON_COMMAND_RANGE(kGroupMenuFirst, kGroupMenuLast, OnGroupMenu)
  ON_CBN_SELCHANGE(IDC_DEFAULT, OnDefaultChange)
  ON_BN_CLICKED(IDC_ADD, OnAdd)
  ON_BN_CLICKED(IDC_REMOVE, OnRemove)
  ON_BN_CLICKED(IDC_UP, OnMoveUp)
  ON_BN_CLICKED(IDC_DOWN, OnMoveDown)
  ON_BN_CLICKED(IDC_LOAD_DEFAULT, OnLoadDefault)
  ON_CONTROL(LBN_SETFOCUS, IDC_SELECTED, OnListFocus)
  ON_CONTROL(LBN_SETFOCUS, IDC_AVAILABLE, OnListFocus)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSectorSetupDlg::CSectorSetupDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<CSectorSetupDlg>(kSectorTemplate), parent) {
  if (!LoadSectorSettings()) SetDefaultSectorSettings();
}

const std::vector<const char*>& CSectorSetupDlg::BuiltInSymbols(int market) {
  using KorvixPanelTables::kListedSectorIndices;
  using KorvixPanelTables::kOtcSectorIndices;
  static const std::vector<const char*> listed(kListedSectorIndices.texts,
                                               kListedSectorIndices.texts + kListedSectorIndices.count);
  static const std::vector<const char*> otc(kOtcSectorIndices.texts, kOtcSectorIndices.texts + kOtcSectorIndices.count);
  return market == 2 ? otc : listed;
}

CString CSectorSetupDlg::SettingsPath() {
  CString path;
  VeskConfig::GetPrivateTemplateFilePath(path, kSectorFileName);
  return path;
}

int CSectorSetupDlg::LoadSectorSettings() {
  CVeskSetting file(0);
  if (!file.LoadFileByFileOrder(SettingsPath())) return 0;
  m_listedGroups.clear();
  m_otcGroups.clear();
  for (int market : {1, 2}) {
    const char* section = market == 1 ? "TSE" : "OTC";
    std::vector<const char*> keys(file.GetKeyListCount(section));
    // The user's order: the keys as the file lists them.
    const uint32_t count = keys.empty() ? 0 : file.GetKeyListByFileOrder(section, keys.data(), static_cast<uint32_t>(keys.size()));
    for (uint32_t i = 0; i < count; ++i)
      (market == 1 ? m_listedGroups : m_otcGroups)
          .push_back({keys[i], SectorSplit(file.QueryString(section, keys[i], ""))});
  }
  if (file.GetKeyListCount("Default") == 0) return 1;
  m_listedDefault = file.QueryString("Default", "TSE", KorvixPanelTables::kDefaultSectorGroupName);
  m_otcDefault = file.QueryString("Default", "OTC", KorvixPanelTables::kDefaultSectorGroupName);
  return 1;
}

void CSectorSetupDlg::SetDefaultSectorSettings() {
  m_listedGroups.clear();
  m_otcGroups.clear();
  SSectorGroup listed{KorvixPanelTables::kDefaultSectorGroupName, {}}, otc{KorvixPanelTables::kDefaultSectorGroupName, {}};
  for (const char* symbol : BuiltInSymbols(1)) listed.symbols.push_back(symbol);
  for (const char* symbol : BuiltInSymbols(2)) otc.symbols.push_back(symbol);
  m_listedGroups.push_back(listed);
  m_otcGroups.push_back(otc);
  m_listedDefault = m_otcDefault = KorvixPanelTables::kDefaultSectorGroupName;
}

BOOL CSectorSetupDlg::SaveSectorSettings() {
  const CString path = SettingsPath();
  if (!::PathFileExists(path)) VeskConfig::CreateDirectoryParentsWithoutFileSpec(path, nullptr);
  CVeskSetting file(0);
  for (int market : {1, 2}) {
    const char* section = market == 1 ? "TSE" : "OTC";
    file.AddSection(section);
    for (const SSectorGroup& group : market == 1 ? m_listedGroups : m_otcGroups)
      file.AddString(section, group.strName, SectorJoin(group.symbols));
  }
  file.AddSection("Default");
  file.AddString("Default", "TSE", m_listedDefault);
  file.AddString("Default", "OTC", m_otcDefault);
  if (file.SaveFile(path)) return TRUE;
  CString message;
  message.Format("抱歉，類股個人化無法儲存於路徑「 %s 」\n!", path.GetString());
  AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

void CSectorSetupDlg::SetMarketType(int marketType) {
  m_nCurrentTab = 0;
  if (marketType == 1 || marketType == 5) m_nMarket = 1;
  else if (marketType == 2 || marketType == 6) m_nMarket = 2;
  else return;
  const std::vector<SSectorGroup>& groups = GetGroups(m_nMarket);
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].strName == GetDefaultName(m_nMarket)) m_nCurrentTab = static_cast<int>(i);
}

void CSectorSetupDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AVAILABLE, m_available);
  DDX_Control(pDX, IDC_SELECTED, m_selected);
  DDX_Control(pDX, IDC_LISTED, m_listedRadio);
  DDX_Control(pDX, IDC_OTC, m_otcRadio);
  DDX_Control(pDX, IDC_TABS, m_tabs);
  DDX_Control(pDX, IDC_DEFAULT, m_defaultCombo);
}

BOOL CSectorSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CVeskBitmapMgr* bitmaps = CVeskUIObjectSingletonPool::Instance().GetVeskBitmapMgr()) {
    const struct {
      UINT id;
      const char* name;
    } arrows[] = {{IDC_ADD, "RightArrow"}, {IDC_REMOVE, "LeftArrow"}, {IDC_UP, "UpArrow"}, {IDC_DOWN, "DownArrow"}};
    for (const auto& arrow : arrows)
      if (auto* button = static_cast<CButton*>(GetDlgItem(static_cast<int>(arrow.id))))
        if (HBITMAP bitmap = bitmaps->FindBitmap(arrow.name, 0)) button->SetBitmap(bitmap);
  }
  m_pNameEdit = std::make_unique<CEdit>();
  m_pNameEdit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, IDC_NAME_EDIT);
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    if (CFont* small = holder->GetSmallFont()) m_pNameEdit->SetFont(small);
  ShowMarket(m_nMarket);
  return TRUE;
}

void CSectorSetupDlg::OnDestroy() {
  CDialog::OnDestroy();
  if (m_pNameEdit && m_pNameEdit->GetSafeHwnd()) m_pNameEdit->DestroyWindow();
  m_pNameEdit.reset();
}

void CSectorSetupDlg::OnListed() { ShowMarket(1); }
void CSectorSetupDlg::OnOtc() { ShowMarket(2); }

void CSectorSetupDlg::ShowMarket(int market) {
  if (m_bFirstShow)
    m_bFirstShow = false;
  else
    StoreLists();
  m_listedRadio.SetCheck(market == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_otcRadio.SetCheck(market == 2 ? BST_CHECKED : BST_UNCHECKED);
  m_nMarket = market;
  RefillDefaultCombo();
  RebuildTabs();
  const int tab = (m_nCurrentTab >= 0 && m_nCurrentTab < m_tabs.GetItemCount() - 1) ? m_nCurrentTab : 0;
  m_tabs.SetCurSel(tab);
  ShowSelectedTab();
}

void CSectorSetupDlg::RebuildTabs() {
  m_tabs.DeleteAllItems();
  const std::vector<SSectorGroup>& groups = Groups();
  for (size_t i = 0; i < groups.size(); ++i) m_tabs.InsertItem(static_cast<int>(i), groups[i].strName);
  m_bAddTabShown = groups.size() < static_cast<size_t>(kMaxGroups);
  if (m_bAddTabShown) m_tabs.InsertItem(static_cast<int>(groups.size()), KorvixPanelTables::kNewGroupName);
}

void CSectorSetupDlg::SelectTab(int tab) {
  StoreLists();
  m_tabs.SetCurSel(tab);
  ShowSelectedTab();
}

void CSectorSetupDlg::OnTabChange(NMHDR*, LRESULT* pResult) {
  StoreLists();
  ShowSelectedTab();
  if (pResult) *pResult = 0;
}

void CSectorSetupDlg::ShowSelectedTab() {
  m_currentSymbols.clear();
  m_nCurrentTab = m_tabs.GetCurSel();
  if (m_nCurrentTab < 0) return;
  const int count = m_tabs.GetItemCount();
  const bool addTab = m_nCurrentTab == count - 1 && count < kMaxGroups + 1 && m_bAddTabShown;
  m_available.EnableWindow(!addTab);
  m_selected.EnableWindow(!addTab);
  m_bAddingGroup = addTab;
  if (addTab) BeginNameEdit(m_nCurrentTab);
  const std::vector<SSectorGroup>& groups = Groups();
  if (m_nCurrentTab < static_cast<int>(groups.size())) m_currentSymbols = groups[static_cast<size_t>(m_nCurrentTab)].symbols;
  m_available.ResetContent();
  m_selected.ResetContent();
  std::vector<uint32_t> shown;
  for (const CString& symbol : m_currentSymbols) {
    if (const CVeskCommodity* commodity = SectorCommodityBySymbol(symbol)) {
      m_selected.AddString(commodity->GetName());
      shown.push_back(commodity->GetCommodityID());
    }
  }
  const uint32_t total = VeskDataLib::GetMarketGroupCommodityIDCount(m_nMarket);
  std::vector<uint32_t> ids(total);
  const uint32_t copied = total ? VeskDataLib::GetMarketGroupCommodityIDRange(m_nMarket, 0, ids.data(), total) : 0;
  for (uint32_t i = 0; i < copied && i < total; ++i) {
    if (std::find(shown.begin(), shown.end(), ids[i]) != shown.end()) continue;
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(ids[i])) m_available.AddString(commodity->GetName());
  }
}

void CSectorSetupDlg::StoreLists() {
  if (!m_selected.GetSafeHwnd()) return;
  std::vector<CString> symbols;
  for (int i = 0; i < m_selected.GetCount(); ++i) {
    CString name;
    m_selected.GetText(i, name);
    const uint32_t id = VeskDataLib::QueryCommodityIDByName(name);
    if (const CVeskCommodity* commodity = id == 0xFFFFFFFFu ? nullptr : VeskDataLib::QueryCommodity(id))
      symbols.push_back(commodity->GetSymbol());
  }
  std::vector<SSectorGroup>& groups = Groups();
  if (m_nCurrentTab >= 0 && m_nCurrentTab < static_cast<int>(groups.size()))
    groups[static_cast<size_t>(m_nCurrentTab)].symbols = symbols;
}

void CSectorSetupDlg::RefillDefaultCombo() {
  m_defaultCombo.ResetContent();
  int selected = 0;
  const std::vector<SSectorGroup>& groups = Groups();
  for (size_t i = 0; i < groups.size(); ++i) {
    m_defaultCombo.AddString(groups[i].strName);
    if (groups[i].strName == DefaultName()) selected = static_cast<int>(i);
  }
  m_defaultCombo.SetCurSel(selected);
}

void CSectorSetupDlg::OnDefaultChange() {
  const int index = m_defaultCombo.GetCurSel();
  const std::vector<SSectorGroup>& groups = Groups();
  if (index >= 0 && index < static_cast<int>(groups.size())) DefaultName() = groups[static_cast<size_t>(index)].strName;
}

void CSectorSetupDlg::SetActiveList(UINT listId) { m_pActiveList = listId == IDC_SELECTED ? &m_selected : nullptr; }

void CSectorSetupDlg::OnListFocus() {
  const MSG* msg = GetCurrentMessage();
  SetActiveList(msg ? LOWORD(msg->wParam) : 0);
}

void CSectorSetupDlg::MoveEntries(CListBox& from, CListBox& to, bool all) {
  std::vector<CString> moved;
  for (int i = 0; i < from.GetCount(); ++i) {
    if (!all && from.GetSel(i) <= 0) continue;
    CString text;
    from.GetText(i, text);
    moved.push_back(text);
  }
  for (const CString& text : moved) {
    to.AddString(text);
    const int at = from.FindStringExact(-1, text);
    if (at >= 0) from.DeleteString(static_cast<UINT>(at));
  }
}

void CSectorSetupDlg::OnAdd() { MoveEntries(m_available, m_selected, false); }

void CSectorSetupDlg::OnRemove() {
  if (m_pActiveList == &m_selected) MoveEntries(m_selected, m_available, false);
}

void CSectorSetupDlg::OnMoveUp() {
  if (m_pActiveList != &m_selected || m_selected.GetSelCount() <= 0) return;
  std::vector<int> picked(static_cast<size_t>(m_selected.GetSelCount()));
  m_selected.GetSelItems(static_cast<int>(picked.size()), picked.data());
  std::sort(picked.begin(), picked.end());
  if (picked.front() == 0) return;
  for (int i : picked) {
    if (i - 1 < 0) break;
    CString text;
    m_selected.GetText(i, text);
    m_selected.DeleteString(static_cast<UINT>(i));
    m_selected.InsertString(i - 1, text);
    m_selected.SetSel(i, FALSE);
    m_selected.SetSel(i - 1, TRUE);
  }
}

void CSectorSetupDlg::OnMoveDown() {
  if (m_pActiveList != &m_selected || m_selected.GetSelCount() <= 0) return;
  std::vector<int> picked(static_cast<size_t>(m_selected.GetSelCount()));
  m_selected.GetSelItems(static_cast<int>(picked.size()), picked.data());
  std::sort(picked.rbegin(), picked.rend());
  for (int i : picked) {
    if (i + 1 >= m_selected.GetCount()) break;
    CString text;
    m_selected.GetText(i, text);
    m_selected.DeleteString(static_cast<UINT>(i));
    m_selected.InsertString(i + 1, text);
    m_selected.SetSel(i, FALSE);
    m_selected.SetSel(i + 1, TRUE);
  }
}

void CSectorSetupDlg::OnLoadDefault() {
  MoveEntries(m_selected, m_available, true);
  for (int i = 0; i < m_available.GetCount(); ++i) m_available.SetSel(i, FALSE);
  for (const char* symbol : BuiltInSymbols(m_nMarket)) {
    const CVeskCommodity* commodity = SectorCommodityBySymbol(symbol);
    if (!commodity) continue;
    const int at = m_available.FindString(-1, commodity->GetName());
    if (at < 0) continue;
    CString text;
    m_available.GetText(at, text);
    m_selected.AddString(text);
    m_available.DeleteString(static_cast<UINT>(at));
  }
}

int CSectorSetupDlg::TabAtCursor() const {
  TCHITTESTINFO hit{};
  ::GetCursorPos(&hit.pt);
  m_tabs.ScreenToClient(&hit.pt);
  return m_tabs.HitTest(&hit);
}

void CSectorSetupDlg::BeginNameEdit(int tab) {
  if (m_bEditing || tab < 0 || tab >= m_tabs.GetItemCount() || !m_pNameEdit) return;
  const std::vector<SSectorGroup>& groups = Groups();
  m_pNameEdit->SetWindowText(tab < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(tab)].strName : CString());
  m_pNameEdit->SetSel(0, -1);
  CRect rect;
  m_tabs.GetItemRect(tab, &rect);
  m_tabs.ClientToScreen(&rect);
  ScreenToClient(&rect);
  m_pNameEdit->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
  m_pNameEdit->SetFocus();
  m_nEditTab = tab;
  m_bEditing = true;
}

void CSectorSetupDlg::EndNameEdit() {
  if (!m_bEditing || !m_pNameEdit) return;
  m_pNameEdit->ShowWindow(SW_HIDE);
  CString name;
  m_pNameEdit->GetWindowText(name);
  name.TrimRight();
  if (!SectorNameCanBeStored(name)) {
    m_bEditing = false;
    return;
  }
  std::vector<SSectorGroup>& groups = Groups();
  const bool taken = std::any_of(groups.begin(), groups.end(), [&](const SSectorGroup& g) { return g.strName == name; });
  if (!taken) {
    if (m_bAddingGroup) {
      m_available.EnableWindow(TRUE);
      m_selected.EnableWindow(TRUE);
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(name.GetString());
      m_tabs.SetItem(m_nEditTab, &item);
      groups.push_back({name, {}});
      const int at = static_cast<int>(groups.size()) - 1;
      m_bAddTabShown = at != kMaxGroups - 1;
      if (m_bAddTabShown) m_tabs.InsertItem(at + 1, KorvixPanelTables::kNewGroupName);
      m_bAddingGroup = false;
    } else if (m_nEditTab >= 0 && m_nEditTab < static_cast<int>(groups.size())) {
      SSectorGroup& group = groups[static_cast<size_t>(m_nEditTab)];
      if (group.strName == DefaultName()) DefaultName() = name;
      group.strName = name;
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(name.GetString());
      m_tabs.SetItem(m_nEditTab, &item);
    }
  }
  const bool overAddTab = m_bAddTabShown && TabAtCursor() == m_tabs.GetItemCount() - 1 && m_bAddingGroup;
  m_available.EnableWindow(!overAddTab);
  m_selected.EnableWindow(!overAddTab);
  m_bEditing = false;
  RefillDefaultCombo();
}

BOOL CSectorSetupDlg::PreTranslateMessage(MSG* pMsg) {
  const HWND edit = m_pNameEdit ? m_pNameEdit->GetSafeHwnd() : nullptr;
  if (m_bEditing && edit) {
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == edit && pMsg->wParam == VK_RETURN) {
      EndNameEdit();
      return TRUE;
    }
    if (pMsg->message == WM_CHAR && pMsg->hwnd == edit) {
      ::SendMessage(edit, pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd != edit) EndNameEdit();
  }
  if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_tabs.GetSafeHwnd()) BeginNameEdit(TabAtCursor());
  return CDialog::PreTranslateMessage(pMsg);
}

void CSectorSetupDlg::OnTabRightClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  m_nMenuTab = TabAtCursor();
  if (m_nMenuTab < 0) return;
  if (m_tabMenu.GetSafeHmenu()) m_tabMenu.DestroyMenu();
  m_tabMenu.CreatePopupMenu();
  const int groups = static_cast<int>(Groups().size());
  if (m_nMenuTab < groups)
    m_tabMenu.AppendMenu(MF_STRING | (groups < 2 ? MF_GRAYED : 0), kDeleteGroupCommand, "刪除群組");
  POINT at{};
  ::GetCursorPos(&at);
  m_tabMenu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CSectorSetupDlg::DeleteGroupAt(int tab) {
  m_nMenuTab = tab;
  OnGroupMenu(kDeleteGroupCommand);
}

void CSectorSetupDlg::OnGroupMenu(UINT id) {
  std::vector<SSectorGroup>& groups = Groups();
  if (id == kDeleteGroupCommand && m_nMenuTab >= 0 && m_nMenuTab < static_cast<int>(groups.size()) && groups.size() >= 2) {
    if (groups[static_cast<size_t>(m_nMenuTab)].strName == DefaultName())
      DefaultName() = groups[m_nMenuTab == 0 ? 1 : 0].strName;
    if (m_nMenuTab != m_nCurrentTab) StoreLists();
    groups.erase(groups.begin() + m_nMenuTab);
    RebuildTabs();
    // The current group's list went into it above; the tab at the same index is shown now.
    m_tabs.SetCurSel(m_nCurrentTab < m_tabs.GetItemCount() - 1 ? m_nCurrentTab : 0);
    ShowSelectedTab();
    RefillDefaultCombo();
  }
  RedrawWindow();
}

void CSectorSetupDlg::OnOK() {
  if (m_bEditing) EndNameEdit();
  StoreLists();
  UpdateData(TRUE);
  SaveSectorSettings();
  EndDialog(IDOK);
}

std::vector<CString> CSectorSetupDlg::GetTabTexts() const {
  std::vector<CString> texts;
  for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    m_tabs.GetItem(i, &item);
    texts.push_back(text);
  }
  return texts;
}

std::vector<CString> CSectorSetupDlg::GetListNames(UINT listId) const {
  const CListBox& list = listId == IDC_SELECTED ? m_selected : m_available;
  std::vector<CString> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    names.push_back(text);
  }
  return names;
}
