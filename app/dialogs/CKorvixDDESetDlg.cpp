#include "CKorvixDDESetDlg.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CVeskBitmapMgr.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "platform/Dialog.h"
#include "LoginInfo.h"
#include "VeskDataInterface.h"
#include "VeskDdeBox.h"
#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

namespace {

const DWORD kDDEListStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOTIFY |
                            LBS_NOINTEGRALHEIGHT;
const DWORD kDDEButton = WS_VISIBLE | WS_TABSTOP | BS_BITMAP;
const DLGITEMTEMPLATEEX_TABLE kDDEItems[] = {
    {"Static", "市場別：", static_cast<UINT>(-1), 7, 9, 36, 10, WS_VISIBLE, 0},
    {"ComboBox", "", CKorvixDDESetDlg::IDC_MARKET, 45, 7, 80, 120, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {"Static", "產業別：", static_cast<UINT>(-1), 7, 26, 36, 10, WS_VISIBLE, 0},
    {"ComboBox", "", CKorvixDDESetDlg::IDC_SECTOR, 45, 24, 80, 120, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {"Static", "商  品搜  尋", static_cast<UINT>(-1), 130, 9, 30, 20, WS_VISIBLE, 0},
    {"Edit", "", CKorvixDDESetDlg::IDC_SEARCH, 162, 7, 60, 20, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"ListBox", "", CKorvixDDESetDlg::IDC_COMMODITIES, 7, 42, 180, 110, kDDEListStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_ADD, 192, 60, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_ADD_ALL, 192, 78, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_REMOVE, 192, 100, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_REMOVE_ALL, 192, 118, 20, 16, kDDEButton, 0},
    {"Static", "巳選取商品：", static_cast<UINT>(-1), 217, 30, 60, 10, WS_VISIBLE, 0},
    {"Static", "(-/-)", CKorvixDDESetDlg::IDC_COUNT, 280, 30, 60, 10, WS_VISIBLE, 0},
    {"ListBox", "", CKorvixDDESetDlg::IDC_SELECTED, 217, 42, 170, 110, kDDEListStyle, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_UP, 392, 70, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_DOWN, 392, 92, 20, 16, kDDEButton, 0},
    {"Static", "可選取DDE項目欄位：", static_cast<UINT>(-1), 7, 158, 100, 10, WS_VISIBLE, 0},
    {"ListBox", "", CKorvixDDESetDlg::IDC_ITEMS, 7, 170, 180, 110, kDDEListStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_ADD_ITEMS, 192, 200, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_REMOVE_ITEMS, 192, 222, 20, 16, kDDEButton, 0},
    {"Static", "已選取DDE項目欄位：", static_cast<UINT>(-1), 217, 158, 100, 10, WS_VISIBLE, 0},
    {"ListBox", "", CKorvixDDESetDlg::IDC_SELECTED_ITEMS, 217, 170, 170, 110, kDDEListStyle, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_ITEM_UP, 392, 200, 20, 16, kDDEButton, 0},
    {"Button", "", CKorvixDDESetDlg::IDC_ITEM_DOWN, 392, 222, 20, 16, kDDEButton, 0},
    {"Button", "複製指令", CKorvixDDESetDlg::IDC_COPY, 260, 286, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", "匯出檔案", CKorvixDDESetDlg::IDC_EXPORT, 327, 286, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kDDETemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 419,
                                        306, "DDE設定畫面", 8, "MS Shell Dlg", 400, 0, 1, kDDEItems,
                                        static_cast<int>(sizeof(kDDEItems) / sizeof(kDDEItems[0]))};

struct DDEMarketRow {
  const char* text;
  int kind;
};
const DDEMarketRow kDDEMarkets[] = {{"集中市場", 5},     {"店頭市場", 6}, {"興櫃股票", 7},
                                    {"台指期貨", 10},    {"台指期貨(夜)", 13}, {"選擇權", 11},
                                    {"選擇權(夜)", 14},  {"國際指數", 23}, {"自選股", CKorvixDDESetDlg::kFavouritesKind}};
const char* const kDDEDefaultItems[] = {"商品名稱", "成交價", "漲跌價", "漲跌幅", "成交值"};

std::vector<CString> DDESplit(const CString& value) {
  std::vector<CString> parts;
  int start = 0;
  for (int i = 0; i <= value.GetLength(); ++i) {
    if (i == value.GetLength() || value[i] == ',') {
      parts.push_back(value.Mid(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

uint32_t DDEIdOfSymbol(const CString& symbol) {
  if (symbol.IsEmpty()) return 0xFFFFFFFFu;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  return (id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) ? id : 0xFFFFFFFFu;
}

std::vector<int> DDESelectedRows(const CListBox& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetSel(i) > 0) rows.push_back(i);
  return rows;
}

// Moves every selected row one place toward `step` (-1 up, +1 down), the selection with it, in
// the list and in `values` alike; nothing when the first row to move is blocked.
template <class T>
void DDEMoveRows(CListBox& list, std::vector<T>& values, int step) {
  std::vector<int> rows = DDESelectedRows(list);
  if (values.empty() || rows.empty()) return;
  if (step > 0) std::reverse(rows.begin(), rows.end());
  const int blocked = step < 0 ? 0 : list.GetCount() - 1;
  if (rows.front() == blocked) return;
  for (int row : rows) {
    const int to = row + step;
    CString text;
    list.GetText(row, text);
    list.DeleteString(static_cast<UINT>(row));
    list.InsertString(to, text);
    list.SetSel(to, TRUE);
    if (row < static_cast<int>(values.size()) && to < static_cast<int>(values.size()))
      std::swap(values[static_cast<size_t>(row)], values[static_cast<size_t>(to)]);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixDDESetDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_MARKET, OnMarketCombo)
  ON_CBN_SELCHANGE(IDC_SECTOR, OnSectorCombo)
  ON_EN_CHANGE(IDC_SEARCH, OnChangeSearch)
  ON_BN_CLICKED(IDC_ADD, OnAddCommodities)
  ON_BN_CLICKED(IDC_ADD_ALL, OnAddAllCommodities)
  ON_BN_CLICKED(IDC_REMOVE, OnRemoveCommodities)
  ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAllCommodities)
  ON_BN_CLICKED(IDC_UP, OnMoveCommoditiesUp)
  ON_BN_CLICKED(IDC_DOWN, OnMoveCommoditiesDown)
  ON_BN_CLICKED(IDC_ADD_ITEMS, OnAddItems)
  ON_BN_CLICKED(IDC_REMOVE_ITEMS, OnRemoveItems)
  ON_BN_CLICKED(IDC_ITEM_UP, OnMoveItemsUp)
  ON_BN_CLICKED(IDC_ITEM_DOWN, OnMoveItemsDown)
  ON_BN_CLICKED(IDC_COPY, OnCopyCommand)
  ON_BN_CLICKED(IDC_EXPORT, OnExportFile)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixDDESetDlg::CKorvixDDESetDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<CKorvixDDESetDlg>(kDDETemplate), parent) {}

CString CKorvixDDESetDlg::SettingPath() {
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, "DDE.ini");
  return path;
}

void CKorvixDDESetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MARKET, m_marketCombo);
  DDX_Control(pDX, IDC_SECTOR, m_sectorCombo);
  DDX_Control(pDX, IDC_COMMODITIES, m_commodityList);
  DDX_Control(pDX, IDC_SELECTED, m_selectedList);
  DDX_Control(pDX, IDC_ITEMS, m_itemList);
  DDX_Control(pDX, IDC_SELECTED_ITEMS, m_selectedItemList);
  DDX_Control(pDX, IDC_SEARCH, m_searchEdit);
  DDX_Control(pDX, IDC_COUNT, m_countLabel);
}

BOOL CKorvixDDESetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_registered = VeskDataLib::RegisterSearch(m_hWnd) != 0;
  ImportFavouriteGroups();
  for (const DDEMarketRow& row : kDDEMarkets) m_marketCombo.AddString(row.text);
  m_marketCombo.SetCurSel(0);
  OnSelChangeMarket(kDDEMarkets[0].kind);
  CStringArray names;
  VeskDdeBox::GetFixedDDEItemName(names);
  m_allItems.clear();
  for (int i = 0; i < names.GetSize(); ++i) m_allItems.push_back(names[i]);
  if (!LoadSettingFile(SettingPath()) && m_selectedItems.empty())
    m_selectedItems.assign(std::begin(kDDEDefaultItems), std::end(kDDEDefaultItems));
  RefillSelectedList();
  HighlightCommodities();
  m_itemList.ResetContent();
  for (const CString& item : m_allItems) m_itemList.AddString(item);
  m_itemList.SetKeepStringData(m_allItems);
  RefillSelectedItemList();
  HighlightItems();
  m_searchFont.CreatePointFont(180, "細明體");
  m_searchEdit.SetFont(&m_searchFont);
  if (CVeskBitmapMgr* bitmaps = CVeskUIObjectSingletonPool::Instance().GetVeskBitmapMgr()) {
    const struct {
      UINT id;
      const char* name;
    } pictures[] = {{IDC_ADD, "RightArrow"},     {IDC_ADD_ALL, "DRightArrow"}, {IDC_REMOVE, "LeftArrow"},
                    {IDC_REMOVE_ALL, "DLeftArrow"}, {IDC_UP, "UpArrow"},        {IDC_DOWN, "DownArrow"},
                    {IDC_ADD_ITEMS, "DDownArrow"},  {IDC_REMOVE_ITEMS, "DUpArrow"}, {IDC_ITEM_UP, "UpArrow"},
                    {IDC_ITEM_DOWN, "DownArrow"}};
    for (const auto& picture : pictures)
      if (auto* button = static_cast<CButton*>(GetDlgItem(static_cast<int>(picture.id))))
        if (HBITMAP bitmap = bitmaps->FindBitmap(picture.name, 0)) button->SetBitmap(bitmap);
  }
  RefreshCount();
  return TRUE;
}

void CKorvixDDESetDlg::OnDestroy() {
  CDialog::OnDestroy();
  if (m_registered) VeskDataLib::UnRegisterSearch(m_hWnd);
  m_registered = false;
}

CString CKorvixDDESetDlg::RowText(uint32_t id) {
  CString text;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return text;
  const int type = static_cast<int>(c->GetType());
  const bool option = type == 11 || type == 14;
  if (option && CommodityHelper::GetTFOStockName(c, text) && !text.IsEmpty()) return text;
  text.Format(option ? "%-10s  %s" : "%-6s  %s", c->GetSymbol(), c->GetName());
  return text;
}

int CKorvixDDESetDlg::CurrentKind() const {
  const int row = m_marketCombo.GetCurSel();
  return (row >= 0 && row < static_cast<int>(sizeof(kDDEMarkets) / sizeof(kDDEMarkets[0]))) ? kDDEMarkets[row].kind : 5;
}

void CKorvixDDESetDlg::OnMarketCombo() { OnSelChangeMarket(CurrentKind()); }
void CKorvixDDESetDlg::OnSectorCombo() { OnSelChangeSector(CurrentKind(), m_sectorCombo.GetCurSel()); }

void CKorvixDDESetDlg::OnSelChangeMarket(int kind) {
  m_sectorCombo.ResetContent();
  if (kind == 23) {
    m_sectorCombo.AddString("-");
  } else if (kind == kFavouritesKind) {
    for (const CString& name : m_favouriteGroupOrder) m_sectorCombo.AddString(name);
  } else {
    const uint32_t count = VeskDataLib::GetSectorGroupCount(kind);
    for (uint32_t i = 0; i < count; ++i) {
      const char* name = VeskDataLib::GetSectorGroupName(kind, i);
      CString text = name ? name : "";
      if (kind == 11 || kind == 14) {
        const char* symbol = VeskDataLib::GetSectorGroupSymbol(kind, i);
        text.Format("%s (%s)", name ? name : "", symbol ? symbol : "");
      }
      m_sectorCombo.AddString(text);
    }
  }
  m_sectorCombo.SetCurSel(0);
  OnSelChangeSector(kind, m_sectorCombo.GetCurSel());
}

void CKorvixDDESetDlg::OnSelChangeSector(int kind, int row) {
  m_listedIds.clear();
  m_commodityList.ResetContent();
  if (kind == kFavouritesKind) {
    if (!m_favouriteGroups.empty() && row >= 0) {
      CString name;
      m_sectorCombo.GetLBText(row, name);
      const auto group = m_favouriteGroups.find(name);
      if (group != m_favouriteGroups.end()) m_listedIds = group->second;
    }
  } else if (kind == 23) {
    const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(23);
    for (uint32_t i = 0; i < count; ++i) m_listedIds.push_back(VeskDataLib::GetMarketGroupCommodityID(23, i));
  } else if (row >= 0) {
    const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(kind, static_cast<uint32_t>(row));
    for (uint32_t i = 0; i < count; ++i)
      m_listedIds.push_back(VeskDataLib::GetSectorGroupCommodityID(kind, static_cast<uint32_t>(row), i));
  }
  for (uint32_t id : m_listedIds) m_commodityList.AddString(RowText(id));
  m_commodityList.SetKeepData(std::deque<uint32_t>(m_listedIds.begin(), m_listedIds.end()));
  HighlightCommodities();
}

void CKorvixDDESetDlg::OnChangeSearch() {
  CString text;
  m_searchEdit.GetWindowText(text);
  if (text.IsEmpty()) return;
  m_listedIds.clear();
  m_commodityList.ResetContent();
  int count = 0;
  const uint32_t* matches = VeskDataLib::GetMatchedCommoditySymbol(m_hWnd, text, &count, 0, 0, 0);
  std::vector<int> exact;
  for (int i = 0; matches && i < count; ++i) {
    m_listedIds.push_back(matches[i]);
    const int row = m_commodityList.AddString(RowText(matches[i]));
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(matches[i]);
    if (commodity && text == commodity->GetSymbol()) exact.push_back(row);
  }
  m_commodityList.SetKeepData(std::deque<uint32_t>(m_listedIds.begin(), m_listedIds.end()));
  HighlightCommodities();
  // After the highlight, which clears every selection: the row the user named stays selected.
  for (int row : exact) m_commodityList.SetSel(row, TRUE);
}

void CKorvixDDESetDlg::HighlightCommodities() {
  m_commodityList.ResetColor();
  for (uint32_t id : m_selectedIds) {
    const int row = m_commodityList.FindData(id);
    if (row >= 0) m_commodityList.ChangeBKColor(row);
  }
}

void CKorvixDDESetDlg::HighlightItems() {
  m_itemList.ResetColor();
  for (int i = 0; i < m_selectedItemList.GetCount(); ++i) {
    CString text;
    m_selectedItemList.GetText(i, text);
    const int row = m_itemList.FindStringData(text);
    if (row >= 0) m_itemList.ChangeBKColor(row);
  }
}

void CKorvixDDESetDlg::RefillSelectedList() {
  m_selectedList.ResetContent();
  for (uint32_t id : m_selectedIds) m_selectedList.AddString(RowText(id));
}

void CKorvixDDESetDlg::RefillSelectedItemList() {
  m_selectedItemList.ResetContent();
  for (const CString& item : m_selectedItems) m_selectedItemList.AddString(item);
}

CString CKorvixDDESetDlg::GetCountText() const {
  CString text;
  text.Format("( %d / %d )", static_cast<int>(m_selectedIds.size()), m_nMaxCommodities);
  return text;
}

void CKorvixDDESetDlg::RefreshCount() {
  if (m_countLabel.GetSafeHwnd()) m_countLabel.SetWindowText(GetCountText());
}

void CKorvixDDESetDlg::UpdateAddButtons() {
  const BOOL room = static_cast<int>(m_selectedIds.size()) < m_nMaxCommodities;
  for (UINT id : {IDC_ADD, IDC_ADD_ALL})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(room);
}

void CKorvixDDESetDlg::SetSelectedIds(const std::vector<uint32_t>& ids) {
  m_selectedIds = ids;
  RefillSelectedList();
  HighlightCommodities();
  UpdateAddButtons();
  RefreshCount();
}

void CKorvixDDESetDlg::OnAddCommodities() {
  const std::vector<int> rows = DDESelectedRows(m_commodityList);
  const int room = std::min(m_nMaxCommodities - static_cast<int>(m_selectedIds.size()), static_cast<int>(rows.size()));
  const std::vector<int> selectedRows = DDESelectedRows(m_selectedList);
  const bool afterCaret = !selectedRows.empty();
  const int caret = afterCaret ? m_selectedList.GetCaretIndex() : -1;
  const int oldSize = static_cast<int>(m_selectedIds.size());
  int added = 0;
  for (int row : rows) {
    if (added >= room) break;
    if (row >= static_cast<int>(m_listedIds.size())) continue;
    const uint32_t id = m_listedIds[static_cast<size_t>(row)];
    if (std::find(m_selectedIds.begin(), m_selectedIds.end(), id) != m_selectedIds.end()) continue;
    if (afterCaret)
      m_selectedIds.insert(m_selectedIds.begin() + caret + 1 + added, id);
    else
      m_selectedIds.push_back(id);
    ++added;
  }
  if (added > 0) {
    RefillSelectedList();
    HighlightCommodities();
    const int first = afterCaret ? caret + 1 : oldSize;
    for (int i = 0; i < added; ++i) m_selectedList.SetSel(first + i, TRUE);
  } else {
    for (int i = 0; i < m_commodityList.GetCount(); ++i) m_commodityList.SetSel(i, FALSE);
  }
  UpdateAddButtons();
  RefreshCount();
}

void CKorvixDDESetDlg::OnAddAllCommodities() {
  for (int i = 0; i < m_commodityList.GetCount(); ++i) m_commodityList.SetSel(i, TRUE);
  OnAddCommodities();
}

void CKorvixDDESetDlg::OnRemoveCommodities() {
  std::vector<uint32_t> removed;
  for (int row : DDESelectedRows(m_selectedList))
    if (row < static_cast<int>(m_selectedIds.size())) removed.push_back(m_selectedIds[static_cast<size_t>(row)]);
  for (uint32_t id : removed) m_selectedIds.erase(std::find(m_selectedIds.begin(), m_selectedIds.end(), id));
  UpdateAddButtons();
  RefillSelectedList();
  HighlightCommodities();
  RefreshCount();
}

void CKorvixDDESetDlg::OnRemoveAllCommodities() {
  for (int i = 0; i < m_selectedList.GetCount(); ++i) m_selectedList.SetSel(i, TRUE);
  OnRemoveCommodities();
}

void CKorvixDDESetDlg::OnMoveCommoditiesUp() { DDEMoveRows(m_selectedList, m_selectedIds, -1); }
void CKorvixDDESetDlg::OnMoveCommoditiesDown() { DDEMoveRows(m_selectedList, m_selectedIds, 1); }

void CKorvixDDESetDlg::OnAddItems() {
  for (int row : DDESelectedRows(m_itemList)) {
    if (row >= static_cast<int>(m_allItems.size())) continue;
    const CString& name = m_allItems[static_cast<size_t>(row)];
    if (std::find(m_selectedItems.begin(), m_selectedItems.end(), name) == m_selectedItems.end())
      m_selectedItems.push_back(name);
  }
  RefillSelectedItemList();
  HighlightItems();
}

void CKorvixDDESetDlg::OnRemoveItems() {
  for (int row : DDESelectedRows(m_selectedItemList)) {
    CString text;
    m_selectedItemList.GetText(row, text);
    m_selectedItems.erase(std::remove(m_selectedItems.begin(), m_selectedItems.end(), text), m_selectedItems.end());
  }
  RefillSelectedItemList();
  HighlightItems();
}

void CKorvixDDESetDlg::OnMoveItemsUp() { DDEMoveRows(m_selectedItemList, m_selectedItems, -1); }
void CKorvixDDESetDlg::OnMoveItemsDown() { DDEMoveRows(m_selectedItemList, m_selectedItems, 1); }

void CKorvixDDESetDlg::ImportFavouriteGroups() {
  m_favouriteGroupOrder.clear();
  m_favouriteGroups.clear();
  CString path;
  VeskConfig::GetPrivateTemplateFilePath(path, "MSimpleSelfSel\\Favorite.ini");
  CVeskSetting file(0);
  if (!file.LoadFileByFileOrder(path)) return;
  m_favouriteGroupOrder = DDESplit(file.QueryString("群組順序", "OrderNo", ""));
  std::vector<const char*> keys(file.GetKeyListCount("自選群組"));
  const uint32_t count = keys.empty() ? 0 : file.GetKeyListByFileOrder("自選群組", keys.data(), static_cast<uint32_t>(keys.size()));
  for (uint32_t i = 0; i < count; ++i) {
    if (m_favouriteGroups.count(keys[i])) continue;
    std::vector<uint32_t> ids;
    for (const CString& symbol : DDESplit(file.QueryString("自選群組", keys[i], "")))
      if (const uint32_t id = DDEIdOfSymbol(symbol); id != 0xFFFFFFFFu) ids.push_back(id);
    m_favouriteGroups[keys[i]] = ids;
  }
}

bool CKorvixDDESetDlg::LoadSettingFile(const CString& path) {
  CVeskSetting file(0);
  if (!file.LoadFile(path)) return false;
  if (file.GetKeyListCount("Stock") > 0)
    for (const CString& symbol : DDESplit(file.QueryString("Stock", "Stock", "")))
      if (const uint32_t id = DDEIdOfSymbol(symbol); id != 0xFFFFFFFFu) m_selectedIds.push_back(id);
  const uint32_t count = file.GetKeyListCount("DDEItem");
  for (uint32_t i = 1; i <= count; ++i) {
    CString key;
    key.Format("%02u", i);
    const CString name = file.QueryString("DDEItem", key, "");
    if (!name.IsEmpty() && VeskDdeBox::FindDDEColumnIndexByName(name) >= 0) m_selectedItems.push_back(name);
  }
  UpdateAddButtons();
  return true;
}

bool CKorvixDDESetDlg::SaveSettingFile(const CString& path) {
  CVeskSetting file(0);
  file.AddSection("DDEItem");
  std::vector<int32_t> orders;
  for (size_t i = 0; i < m_selectedItems.size(); ++i) {
    CString key;
    key.Format("%02u", static_cast<unsigned>(i + 1));
    file.AddString("DDEItem", key, m_selectedItems[i]);
    const int32_t column = VeskDdeBox::FindDDEColumnIndexByName(m_selectedItems[i]);
    if (column >= 0) orders.push_back(column);
  }
  if (!m_selectedItems.empty()) VeskDdeBox::SetDDEFunOrders(orders);
  file.AddSection("Stock");
  if (!m_selectedIds.empty()) {
    CString symbols;
    for (uint32_t id : m_selectedIds) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
      if (!commodity) continue;
      if (!symbols.IsEmpty()) symbols += ",";
      symbols += commodity->GetSymbol();
    }
    file.AddString("Stock", "Stock", symbols);
  }
  return file.SaveFile(path) != FALSE;
}

// The sheet is spreadsheet formulas by design: each cell links to the quote server.
CString CKorvixDDESetDlg::BuildClipboardSheet() const {
  CString sheet;
  for (size_t i = 0; i < m_selectedItems.size(); ++i) sheet += m_selectedItems[i] + (i + 1 < m_selectedItems.size() ? "\t" : "\n");
  for (uint32_t id : m_selectedIds) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    sheet += VeskDdeBox::GetNeededDDEFunByOrder(commodity->GetSymbol()) + "\r\n";
  }
  return sheet;
}

CString CKorvixDDESetDlg::BuildExportSheet() const {
  CString sheet;
  for (size_t i = 0; i < m_selectedItems.size(); ++i) sheet += m_selectedItems[i] + (i + 1 < m_selectedItems.size() ? "," : "\n");
  for (uint32_t id : m_selectedIds) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    CString row = VeskDdeBox::GetNeededDDEFunByOrder(commodity->GetSymbol());
    row.Replace("\t", ",");
    sheet += row + "\n";
  }
  return sheet;
}

void CKorvixDDESetDlg::CopyLinkSheet() {
  const int n = static_cast<int>(m_selectedIds.size());
  if (n > m_nMaxCommodities) {
    CString message;
    message.Format("目前預計匯出的股票共 %d筆\n超過限制筆數 %d筆\n", n, m_nMaxCommodities);
    AfxMessageBox(message, MB_OK);
    return;
  }
  const CString sheet = BuildClipboardSheet();
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  const size_t length = static_cast<size_t>(sheet.GetLength());
  if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, length + 1)) {
    if (char* bytes = static_cast<char*>(::GlobalLock(block))) {
      std::copy(sheet.GetString(), sheet.GetString() + length, bytes);
      ::GlobalUnlock(block);
      ::SetClipboardData(CF_TEXT, block);
    }
  }
  ::CloseClipboard();
}

bool CKorvixDDESetDlg::WriteExportFile(const CString& path) const {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite)) return false;
  const CString sheet = BuildExportSheet();
  file.Write(sheet.GetString(), static_cast<UINT>(sheet.GetLength()));
  file.Close();
  return true;
}

bool CKorvixDDESetDlg::ExportLinkSheet() {
  char desktop[MAX_PATH] = {};
  if (!::SHGetSpecialFolderPath(m_hWnd, desktop, CSIDL_DESKTOPDIRECTORY, TRUE)) return false;
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), year, month, day);
  CString name;
  name.Format("%s\\%04u%02u%02u_%s.csv", desktop, year, month, day, VeskConfig::GetLoginCustomerID());
  CFileDialog box(FALSE, "csv", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (逗號分隔) (*.csv)|*.csv||", this);
  if (box.DoModal() != IDOK) return false;
  const CString path = box.GetPathName();
  if (!WriteExportFile(path)) return false;
  return reinterpret_cast<intptr_t>(::ShellExecute(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

void CKorvixDDESetDlg::OnCopyCommand() {
  SaveSettingFile(SettingPath());
  CopyLinkSheet();
}

void CKorvixDDESetDlg::OnExportFile() {
  SaveSettingFile(SettingPath());
  ExportLinkSheet();
}

BOOL CKorvixDDESetDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_RBUTTONDOWN) {
    SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  if (pMsg->message == WM_CHAR && m_searchEdit.GetSafeHwnd() && pMsg->hwnd != m_searchEdit.GetSafeHwnd() &&
      pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE) {
    m_searchEdit.SetFocus();
    m_searchEdit.SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_searchEdit.GetSafeHwnd()) {
    if (m_commodityList.GetCount() > 0) m_commodityList.SetSel(0, TRUE);
    m_searchEdit.SetWindowText("");
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
