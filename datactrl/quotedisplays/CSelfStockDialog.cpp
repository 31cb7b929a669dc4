#include "CSelfStockDialog.h"

#include <algorithm>

#include "CFilterDlg.h"
#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DisplayPalette.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

namespace {

constexpr const char* kSelfStockSection = "F3";

const DLGTEMPLATE_TABLE& SelfStockTemplateTable() {
  static const std::vector<DLGITEMTEMPLATEEX_TABLE> items = [] {
    std::vector<DLGITEMTEMPLATEEX_TABLE> rows = {
        {"Button", "確定", IDOK, 293, 250, 36, 16, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {"Button", "取消", IDCANCEL, 331, 250, 35, 16, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {"Static", "市場別：", 0xFFFF, 9, 8, 40, 8, WS_VISIBLE | SS_LEFT, 0},
        {"ComboBox", "", CSelfStockDialog::IDC_MARKET, 51, 5, 108, 59, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
        {"Static", "產業別：", 0xFFFF, 9, 24, 40, 8, WS_VISIBLE | SS_LEFT, 0},
        {"ComboBox", "", CSelfStockDialog::IDC_SECTOR, 50, 22, 109, 48, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
        {"Static", "自選股    ：", 0xFFFF, 203, 8, 48, 8, WS_VISIBLE | SS_LEFT, 0},
        {"ComboBox", "", CSelfStockDialog::IDC_GROUP, 252, 4, 114, 67, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
        {"Static", "重新命名：", 0xFFFF, 203, 24, 48, 8, WS_VISIBLE | SS_LEFT, 0},
        {"Edit", "", CSelfStockDialog::IDC_RENAME, 252, 21, 114, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
        {"SysListView32", "", CSelfStockDialog::IDC_SEARCH_LIST, 7, 37, 152, 187,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER |
             LVS_NOSORTHEADER | LVS_SINGLESEL,
         0},
        {"ListBox", "", CSelfStockDialog::IDC_GROUP_LIST, 206, 37, 160, 187,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    };
    CFavouritesEditDialog::AddButtonColumn(rows, 160, 56, 46);
    rows.insert(rows.end(), {
        {"Static", "商品搜尋", 0xFFFF, 13, 235, 18, 16, WS_VISIBLE | SS_LEFT, 0},
        {"Edit", "", CSelfStockDialog::IDC_SEARCH, 32, 234, 121, 16,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, 0},
        {"Static", "0/0", CSelfStockDialog::IDC_SEARCH_COUNT, 7, 225, 149, 8, WS_VISIBLE | SS_CENTER, 0},
        {"Static", "", CSelfStockDialog::IDC_COUNT, 206, 224, 157, 14, WS_VISIBLE | SS_CENTER, 0},
        {"Button", "CheckHK", CSelfStockDialog::IDC_CHECK_HK, 14, 259, 8, 8, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
        {"Static", "港股", 0xFFFF, 24, 259, 20, 8, WS_VISIBLE | SS_LEFT, 0},
        {"Button", "CheckSH", CSelfStockDialog::IDC_CHECK_SH, 63, 259, 8, 8, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
        {"Static", "滬股", 0xFFFF, 73, 259, 20, 8, WS_VISIBLE | SS_LEFT, 0},
    });
    return rows;
  }();
  static const DLGTEMPLATE_TABLE table = {
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 373, 274, "自選股設定", 8,
      "MS Shell Dlg", 0, 0, 0, items.data(), static_cast<int>(items.size())};
  return table;
}

UINT SelfStockTemplate() { return Platform::RegisterDialogTemplateOnce<CSelfStockDialog>(SelfStockTemplateTable()); }

struct SSelfStockMarket {
  const char* text;
  int type;
  unsigned short board;
};
const SSelfStockMarket kSelfStockMarkets[] = {
    {"集中市場", 5, 0}, {"店頭市場", 6, 0}, {"興櫃股票", 7, 0},     {"台指期貨", 10, 0},     {"選擇權", 11, 0},
    {"國際指數", 23, 0}, {"滬股", 19, 0},    {"港股(主板)", 17, 1}, {"港股(創業板)", 17, 2},
};
constexpr int kSixMarkets = 6;
constexpr int kNineMarkets = 9;

CString SelfStockText(unsigned id, const char* format) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return CString();
  const int type = static_cast<int>(c->GetType());
  if (type == 11 || type == 14) return CSelfStockDialog::GetTFOName(c);
  CString text;
  text.Format(format, CommodityHelper::GetDisplaySymbol(c).GetString(), c->GetName());
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CSelfStockDialog, CDialog)

BEGIN_MESSAGE_MAP(CSelfStockDialog, CFavouritesEditDialog)
  ON_CBN_SELCHANGE(CSelfStockDialog::IDC_MARKET, OnCbnChangeMarketType)
  ON_CBN_SELCHANGE(CSelfStockDialog::IDC_SECTOR, OnCbnChangeSectorType)
  ON_CBN_SELCHANGE(CSelfStockDialog::IDC_GROUP, OnCbnChangeOwnerGroup)
  ON_EN_CHANGE(CSelfStockDialog::IDC_SEARCH, OnEnChangeSearchEdit)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_CBN_SETFOCUS(CSelfStockDialog::IDC_GROUP, OnCbnSetfocusOwnergroup)
  ON_EN_CHANGE(CSelfStockDialog::IDC_RENAME, OnEnChangeRenameEdit)
  ON_MESSAGE(WM_VESK_SELF_SELECT_CHANGED, OnVeskSimpleSelChanged)
  ON_NOTIFY(LVN_GETDISPINFO, CSelfStockDialog::IDC_SEARCH_LIST, OnLvnGetdispinfo)
  ON_NOTIFY(LVN_HOTTRACK, CSelfStockDialog::IDC_SEARCH_LIST, OnLvnHotTrackList)
  ON_NOTIFY(LVN_BEGINDRAG, CSelfStockDialog::IDC_SEARCH_LIST, OnLvnBegindrag)
  ON_NOTIFY(NM_DBLCLK, CSelfStockDialog::IDC_SEARCH_LIST, OnDBNMClickList)
  ON_NOTIFY(NM_CLICK, CSelfStockDialog::IDC_SEARCH_LIST, OnNMClickList)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelfStockDialog::CSelfStockDialog() : CSelfStockDialog(nullptr, nullptr) {}

CSelfStockDialog::CSelfStockDialog(CWnd* parent, const char* initialGroup)
    : CFavouritesEditDialog(SelfStockTemplate(), parent, "%d / %d"),
      m_initialGroup(initialGroup ? initialGroup : "") {}

CString CSelfStockDialog::GetTFOName(const CVeskCommodity* c) {
  CString text;
  if (!c) return text;
  const int type = static_cast<int>(c->GetType());
  const char* group = VeskDataLib::GetSectorGroupName(type, CommodityHelper::GetSector(c));
  text.Format(type == 14 ? "%s %d %s%d(夜)" : "%s %d %s%d", group ? group : "",
              static_cast<int>(CommodityHelper::GetContractSerise(c)),
              CommodityHelper::GetCallPut(c) == 'C' ? "買權" : "賣權", static_cast<int>(CommodityHelper::GetStrikePrice(c)));
  return text;
}

unsigned short CSelfStockDialog::ConvertToHKGroupType(const CString& symbol) {
  const CString board = symbol.Left(2);
  if (board == "HM") return 1;
  if (board == "HG") return 2;
  if (board == "HN") return 3;
  if (board == "HE") return 4;
  return 0;
}

void CSelfStockDialog::DoDataExchange(CDataExchange* dx) {
  CFavouritesEditDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_MARKET, m_marketCombo);
  DDX_Control(dx, IDC_GROUP, m_groupCombo);
  DDX_Control(dx, IDC_SEARCH_LIST, m_searchList);
  DDX_Control(dx, IDC_SEARCH, m_searchEdit);
  DDX_Control(dx, IDC_RENAME, m_renameEdit);
  DDX_Control(dx, IDC_SEARCH_COUNT, m_searchCountLabel);
}

BOOL CSelfStockDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_searchList.SetFont(GetFont());
  m_editedList.SetFont(GetFont());
  m_searchList.InsertColumn(0, "股票", LVCFMT_CENTER, 200);
  m_searchList.SetBkColor(DisplayPaletteColor(298));
  m_searchList.SetTextColor(DisplayPaletteColor(304));
  m_searchList.SetGridLineColor(RGB(230, 230, 230));
  m_searchList.SetSelectedBkColor(DisplayPaletteColor(326));
  m_searchList.SetSelectedTextColor(DisplayPaletteColor(298));
  m_searchList.ShowSelectedBk(TRUE);
  m_searchList.ShowSelectedText(TRUE);
  m_searchList.ModifyStyle(LVS_SINGLESEL, 0);
  VeskDataLib::RegisterSimpleSel(GetSafeHwnd());
  VeskDataLib::RegisterSearch(GetSafeHwnd());
  const VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  m_bHKEnabled = global.IsEnableHKPanel() ? 1 : 0;
  m_bSHEnabled = global.IsEnableSHPanel() ? 1 : 0;
  const int markets = (m_bHKEnabled || m_bSHEnabled) ? kNineMarkets : kSixMarkets;
  for (int i = 0; i < markets; ++i) m_marketCombo.AddString(kSelfStockMarkets[i].text);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  if (m_bHKEnabled) {
    CheckDlgButton(IDC_CHECK_HK, user.GetInt("SelfQuota_SearchHK", 0, kSelfStockSection) ? BST_CHECKED : BST_UNCHECKED);
    if (!VeskDataLib::IsMarketTypeDeny(17)) InitialHKDataSet();
  } else {
    CheckDlgButton(IDC_CHECK_HK, BST_UNCHECKED);
    if (CWnd* check = GetDlgItem(IDC_CHECK_HK)) check->EnableWindow(FALSE);
  }
  if (m_bSHEnabled) {
    CheckDlgButton(IDC_CHECK_SH, user.GetInt("SelfQuota_SearchSH", 0, kSelfStockSection) ? BST_CHECKED : BST_UNCHECKED);
  } else {
    CheckDlgButton(IDC_CHECK_SH, BST_UNCHECKED);
    if (CWnd* check = GetDlgItem(IDC_CHECK_SH)) check->EnableWindow(FALSE);
  }
  m_countLabel.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
  m_countLabel.SetGridLineColor(::GetSysColor(COLOR_BTNFACE));
  m_marketCombo.SetCurSel(0);
  OnCbnChangeMarketType();
  LoadSimpleSelGroup();
  SetGeoupComboBox();
  m_searchCountLabel.SetAlignType(DT_CENTER);
  m_searchCountLabel.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
  m_searchCountLabel.SetGridLineColor(::GetSysColor(COLOR_BTNFACE));
  m_searchCountLabel.SetFontColor(DisplayPaletteColor(322));
  CRect client;
  m_searchList.GetClientRect(&client);
  if (client.Width() - 5 > 0) m_searchList.SetColumnWidth(0, client.Width() - 5);
  return TRUE;
}

void CSelfStockDialog::InitialHKDataSet() {
  m_hkSectorIndexes.clear();
  m_hkSectorNames.clear();
  std::vector<std::pair<unsigned short, int>> last;
  const int count = static_cast<int>(VeskDataLib::GetSectorGroupCount(17));
  for (int i = 0; i < count; ++i) {
    const char* symbol = VeskDataLib::GetSectorGroupSymbol(17, i);
    const CString text = symbol ? symbol : "";
    const unsigned short board = ConvertToHKGroupType(text);
    if (text.Right(2) == "00") {
      last.emplace_back(board, i);
      continue;
    }
    const char* name = VeskDataLib::GetSectorGroupName(17, i);
    m_hkSectorIndexes[board].push_back(i);
    m_hkSectorNames[board].push_back(name ? name : "");
  }
  for (const auto& [board, i] : last) {
    const char* name = VeskDataLib::GetSectorGroupName(17, i);
    m_hkSectorIndexes[board].push_back(i);
    m_hkSectorNames[board].push_back(name ? name : "");
  }
}

int CSelfStockDialog::MarketTypeOfSelection(unsigned short& board) const {
  int selected = m_marketCombo.GetCurSel();
  if (selected < 0 || selected >= m_marketCombo.GetCount()) selected = 0;
  board = m_marketCombo.GetCount() == kNineMarkets ? kSelfStockMarkets[selected].board : 0;
  return kSelfStockMarkets[selected].type;
}

void CSelfStockDialog::OnCbnChangeMarketType() {
  unsigned short board = 0;
  const int type = MarketTypeOfSelection(board);
  SetSectorComboBox(type, board);
}

void CSelfStockDialog::SetSectorComboBox(int type, unsigned short board) {
  m_sectorCombo.ResetContent();
  if (type == 23) {
    m_sectorCombo.AddString("-");
    m_sectorCombo.SetCurSel(0);
    SetSymbolListBox(23, 0);
  } else if (type == 17 && m_bHKEnabled) {
    const auto names = m_hkSectorNames.find(board);
    if (names == m_hkSectorNames.end() || names->second.empty()) return;
    for (const CString& name : names->second) m_sectorCombo.AddString(name);
    m_sectorCombo.SetCurSel(0);
    SetSymbolListBox(17, board, 0);
  } else if ((type == 17 && !m_bHKEnabled) || (type == 19 && !m_bSHEnabled)) {
    m_sectorCombo.AddString("-");
    m_sectorCombo.SetCurSel(0);
    ClearListBox();
  } else {
    ListSectors(type);
  }
}

void CSelfStockDialog::OnCbnChangeSectorType() {
  unsigned short board = 0;
  const int type = MarketTypeOfSelection(board);
  const int selected = m_sectorCombo.GetCurSel();
  m_sectorCombo.SetCurSel(selected);
  if (type == 17 && board != 0)
    SetSymbolListBox(17, board, selected);
  else
    SetSymbolListBox(type, std::max(selected, 0));
}

void CSelfStockDialog::AddSearchRow(unsigned id, const char* format) {
  m_rowIds.push_back(id);
  m_rows.push_back({SelfStockText(id, format), id});
}

void CSelfStockDialog::SetSymbolListBox(int type, int sector) {
  m_rowIds.clear();
  m_rows.clear();
  UpdateListCount();
  std::vector<unsigned> ids;
  if (type == 23) {
    const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(23);
    for (uint32_t i = 0; i < count; ++i) ids.push_back(VeskDataLib::GetMarketGroupCommodityID(23, i));
  } else {
    const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(type, sector);
    for (uint32_t i = 0; i < count; ++i) ids.push_back(VeskDataLib::GetSectorGroupCommodityID(type, sector, i));
  }
  if ((type == 11 || type == 14) && !ids.empty()) {
    CFilterDlg filter(this, &ids);
    filter.DoModal();
    // Whichever button closed it, its choice applies.
    const int month = filter.GetSettlementMonth();
    const char side = filter.GetCallPut();
    std::vector<unsigned> kept;
    for (unsigned id : ids) {
      const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
      if (c && static_cast<int>(CommodityHelper::GetContractSerise(c)) == month && CommodityHelper::GetCallPut(c) == side)
        kept.push_back(id);
    }
    ids.swap(kept);
  }
  for (unsigned id : ids)
    if (VeskDataLib::QueryCommodity(id)) AddSearchRow(id, "%-6s  %s");
  UpdateListCount();
  SetListBKColor();
}

void CSelfStockDialog::SetSymbolListBox(int type, unsigned short board, int position) {
  if (!m_bHKEnabled) return;
  const auto indexes = m_hkSectorIndexes.find(board);
  if (indexes == m_hkSectorIndexes.end() || position < 0 || position >= static_cast<int>(indexes->second.size()))
    return;
  const int sector = indexes->second[static_cast<size_t>(position)];
  m_rowIds.clear();
  m_rows.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(type, sector);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = VeskDataLib::GetSectorGroupCommodityID(type, sector, i);
    if (VeskDataLib::QueryCommodity(id)) AddSearchRow(id, "%-7s  %s");
  }
  UpdateListCount();
  SetListBKColor();
}

void CSelfStockDialog::OnEnChangeSearchEdit() {
  m_rowIds.clear();
  CString text;
  m_searchEdit.GetWindowText(text);
  if (text.IsEmpty()) {
    m_sectorCombo.SetCurSel(0);
    OnCbnChangeSectorType();
  } else {
    const bool hk = IsDlgButtonChecked(IDC_CHECK_HK) == BST_CHECKED;
    const bool sh = IsDlgButtonChecked(IDC_CHECK_SH) == BST_CHECKED;
    m_rows.clear();
    UpdateListCount();
    int count = 0;
    const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), text, &count, 0, 1, 1);
    if (!found || count <= 0) return;
    for (int i = 0; i < count; ++i) {
      const CVeskCommodity* c = VeskDataLib::QueryCommodity(found[i]);
      if (!c) continue;
      const int type = static_cast<int>(c->GetType());
      if ((type == 16 || type == 17) && !hk) continue;
      if ((type == 18 || type == 19) && !sh) continue;
      AddSearchRow(found[i], "%-6s  %s");
    }
    UpdateListCount();
    SetListBKColor();
  }
  m_searchList.SetSelectedItem(0);
  SetSearchNumCount();
}

void CSelfStockDialog::UpdateListCount() {
  m_searchList.SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
  m_searchList.ClearChoiced();
  SetSearchNumCount();
}

void CSelfStockDialog::ClearListBox() {
  m_rows.clear();
  UpdateListCount();
}

void CSelfStockDialog::SetSearchNumCount() {
  CString text;
  text.Format("%d / %d", m_searchList.GetChoicedCount(), static_cast<int>(m_rows.size()));
  m_searchCountLabel.SetFontColor(DisplayPaletteColor(322));
  CString shown;
  m_searchCountLabel.GetWindowText(shown);
  if (shown != text) m_searchCountLabel.SetWindowText(text);
}

int CSelfStockDialog::FindData(unsigned id) const {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].id == id) return static_cast<int>(i);
  return -1;
}

void CSelfStockDialog::SetListBKColor() {
  m_searchList.ClearChoiced();
  for (int i = 0; i < m_searchList.GetItemCount(); ++i) m_searchList.SetItemState(i, 0, LVIS_SELECTED);
  for (unsigned id : m_working.Ids()) {
    const int row = FindData(id);
    if (row >= 0) m_searchList.SetItemChoiced(row);
  }
  m_searchList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSelfStockDialog::OnLvnGetdispinfo(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  const int row = info->item.iItem;
  if (row >= 0 && row < static_cast<int>(m_rows.size()) && info->item.iSubItem == 0 && (info->item.mask & LVIF_TEXT) &&
      info->item.pszText && info->item.cchTextMax > 0) {
    const CString& text = m_rows[static_cast<size_t>(row)].text;
    const int n = std::min(text.GetLength(), info->item.cchTextMax - 1);
    std::copy(text.GetString(), text.GetString() + n, info->item.pszText);
    info->item.pszText[n] = '\0';
  }
  *result = 0;
}

void CSelfStockDialog::OnLvnHotTrackList(NMHDR* header, LRESULT* result) {
  if (m_bDragSelecting) {
    const auto* view = reinterpret_cast<NMLISTVIEW*>(header);
    if (view->iItem >= 0) m_searchList.SetItemState(view->iItem, LVIS_SELECTED, LVIS_SELECTED);
  }
  SetSearchNumCount();
  *result = 0;
}

void CSelfStockDialog::OnLvnBegindrag(NMHDR*, LRESULT* result) {
  m_bDragSelecting = 1;
  SetSearchNumCount();
  *result = 0;
}

void CSelfStockDialog::OnDBNMClickList(NMHDR*, LRESULT* result) {
  const int mark = m_searchList.GetSelectionMark();
  if (mark >= 0) m_searchList.SetItemState(mark, LVIS_SELECTED, LVIS_SELECTED);
  OnBnClickedButtonAdd();
  SetSearchNumCount();
  *result = 0;
}

void CSelfStockDialog::OnNMClickList(NMHDR*, LRESULT* result) {
  SetSearchNumCount();
  *result = 0;
}

// ---- groups ----

void CSelfStockDialog::LoadSimpleSelGroup() {
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_groups.clear();
  m_groupNames.clear();
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxGroups); ++i) {
    std::vector<uint32_t> ids;
    VeskDataLib::GetSimpleSelCommodityList(names[i], ids);
    m_groups[names[i]] = std::vector<unsigned>(ids.begin(), ids.end());
    m_groupNames.push_back(names[i]);
  }
}

void CSelfStockDialog::SetGeoupComboBox() {
  m_groupCombo.ResetContent();
  for (const CString& name : m_groupNames) m_groupCombo.AddString(name);
  if (!m_initialGroup.IsEmpty()) {
    m_nCurrentGroup = 0;
    CString wanted = m_initialGroup;
    wanted.MakeLower();
    for (size_t i = 0; i < m_groupNames.size(); ++i) {
      CString name = m_groupNames[i];
      name.MakeLower();
      if (name.Find(wanted) == 0) {
        m_nCurrentGroup = static_cast<int>(i);
        break;
      }
    }
    m_initialGroup.Empty();
  }
  if (m_nCurrentGroup >= static_cast<int>(m_groupNames.size())) m_nCurrentGroup = m_groupNames.empty() ? -1 : 0;
  if (m_nCurrentGroup >= 0) m_groupCombo.SetCurSel(m_nCurrentGroup);
  ChangePrivateGroup();
  SetPrivateSelList();
  SetNumCount();
}

void CSelfStockDialog::ChangePrivateGroup() {
  const int selected = m_groupCombo.GetCurSel();
  // No group selected: an empty list that nothing is stored from.
  if (selected < 0 || selected >= static_cast<int>(m_groupNames.size())) {
    m_renameEdit.SetWindowText("");
    m_working.Assign({});
    m_nCurrentGroup = -1;
    return;
  }
  const CString& name = m_groupNames[static_cast<size_t>(selected)];
  m_renameEdit.SetWindowText(name);
  m_working.Assign(m_groups[name]);
  m_nCurrentGroup = selected;
}

void CSelfStockDialog::ResaveToGroupContainer() {
  if (m_nCurrentGroup < 0 || m_nCurrentGroup >= static_cast<int>(m_groupNames.size())) return;
  m_groups[m_groupNames[static_cast<size_t>(m_nCurrentGroup)]] = m_working.Ids();
}

void CSelfStockDialog::OnCbnChangeOwnerGroup() {
  ResaveToGroupContainer();
  ChangePrivateGroup();
  SetPrivateSelList();
  SetNumCount();
}

CString CSelfStockDialog::EditedLineText(unsigned id) const { return SelfStockText(id, "%-6s  %s"); }

// ---- editing ----

std::vector<unsigned> CSelfStockDialog::PickedIds() {
  std::vector<unsigned> picked;
  for (int row = m_searchList.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_searchList.GetNextItem(row, LVNI_SELECTED))
    if (row < static_cast<int>(m_rowIds.size())) picked.push_back(m_rowIds[static_cast<size_t>(row)]);
  return picked;
}

void CSelfStockDialog::PickAllSources() {
  for (int i = 0; i < m_searchList.GetItemCount(); ++i) m_searchList.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

// ---- renaming ----

namespace {
// The limit is on what the user sees: characters, not the bytes a Chinese one takes here.
int SelfStockNameLength(const CString& name) { return static_cast<int>(Platform::Utf8CharacterCount(name.GetString())); }
}  // namespace

void CSelfStockDialog::OnEnChangeRenameEdit() {
  CString text;
  m_renameEdit.GetWindowText(text);
  if (SelfStockNameLength(text) > kMaxNameLength) RestoreEditText("字元數超出範圍!");
}

void CSelfStockDialog::RestoreEditText(const char* text) {
  ::MessageBox(GetSafeHwnd(), text, "自選股設定", MB_OK | MB_ICONINFORMATION);
  const int selected = m_groupCombo.GetCurSel();
  m_renameEdit.SetWindowText(selected >= 0 && selected < static_cast<int>(m_groupNames.size())
                                 ? m_groupNames[static_cast<size_t>(selected)].GetString()
                                 : "");
}

int CSelfStockDialog::CallGroupRename(const char* name) {
  const CString wanted = name ? name : "";
  const int selected = m_groupCombo.GetCurSel();
  if (wanted.IsEmpty() || selected < 0 || selected >= static_cast<int>(m_groupNames.size())) return 0;
  for (const CString& existing : m_groupNames)
    if (existing.CompareNoCase(wanted) == 0) return 0;
  const CString old = m_groupNames[static_cast<size_t>(selected)];
  std::vector<unsigned> ids = m_groups[old];
  m_groups.erase(old);
  m_groups[wanted] = ids;
  m_groupNames[static_cast<size_t>(selected)] = wanted;
  return 1;
}

void CSelfStockDialog::ApplyRenameText() {
  CString text;
  m_renameEdit.GetWindowText(text);
  if (text.IsEmpty() || SelfStockNameLength(text) > kMaxNameLength) return;
  if (CallGroupRename(text)) {
    m_nCurrentGroup = 0;
    SetGeoupComboBox();
  }
}

void CSelfStockDialog::OnCbnSetfocusOwnergroup() {
  // The edits of the list are kept before the groups are shown again.
  ResaveToGroupContainer();
  ApplyRenameText();
}

// ---- OK and the store ----

BOOL CSelfStockDialog::SaveSimpleSelGroup() {
  std::vector<CString> previousNames;
  VeskDataLib::GetSimpleSelGroupList(previousNames);
  std::vector<std::vector<uint32_t>> previous(previousNames.size());
  for (size_t i = 0; i < previousNames.size(); ++i) VeskDataLib::GetSimpleSelCommodityList(previousNames[i], previous[i]);
  m_bSaving = 1;
  VeskDataLib::ClearAllSimpleSelGroup();
  bool all = true;
  for (const CString& name : m_groupNames) {
    const std::vector<uint32_t> ids(m_groups[name].begin(), m_groups[name].end());
    if (VeskDataLib::InsertSimpleSelGroup(name, &ids, 1) != 1) {
      all = false;
      break;
    }
  }
  if (!all) {
    VeskDataLib::ClearAllSimpleSelGroup();
    for (size_t i = 0; i < previousNames.size(); ++i) VeskDataLib::InsertSimpleSelGroup(previousNames[i], &previous[i], 1);
  }
  m_bSaving = 0;
  if (!all) return FALSE;
  VeskDataLib::SaveSimpleSelToFile();
  return TRUE;
}

void CSelfStockDialog::OnBnClickedOk() {
  ResaveToGroupContainer();
  ApplyRenameText();
  if (!SaveSimpleSelGroup())
    ::MessageBox(GetSafeHwnd(), "自選股群組儲存失敗，已恢復原有的自選股!", "自選股設定", MB_OK | MB_ICONWARNING);
  CDialog::OnOK();
}

LRESULT CSelfStockDialog::OnVeskSimpleSelChanged(WPARAM, LPARAM) {
  if (m_bSaving) return 0;
  LoadSimpleSelGroup();
  SetGeoupComboBox();
  return 1;
}

BOOL CSelfStockDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONUP) m_bDragSelecting = 0;
  return CFavouritesEditDialog::PreTranslateMessage(msg);
}

void CSelfStockDialog::AddOnReturn() {
  if (!m_rows.empty()) OnBnClickedButtonAdd();
}

void CSelfStockDialog::OnDestroy() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(IsDlgButtonChecked(IDC_CHECK_HK) == BST_CHECKED ? 1 : 0, "SelfQuota_SearchHK", kSelfStockSection);
  user.SetInt(IsDlgButtonChecked(IDC_CHECK_SH) == BST_CHECKED ? 1 : 0, "SelfQuota_SearchSH", kSelfStockSection);
  CDialog::OnDestroy();
  VeskDataLib::UnregisterSimpleSel(GetSafeHwnd());
  VeskDataLib::UnRegisterSearch(GetSafeHwnd());
}
