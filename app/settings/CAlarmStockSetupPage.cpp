#include "CAlarmStockSetupPage.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "EMarketType.h"
#include "PanelConstantTables.h"
#include "PriceHelpers.h"
#include "SettingsPage.h"
#include "SettingsPageTemplate.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kAlarmPageNoId = static_cast<UINT>(-1);
constexpr DWORD kAlarmPageRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kAlarmPageValue = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kAlarmPagePush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kAlarmPageCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
const char kAlarmPageNotice[] =
    "『到價警示報價僅供參考，如因網路問題導致更新延誤或傳輸中斷，本公司不負任何責任。』";
const char kAlarmPageTitle[] = "到價警示設定";
constexpr int kAlarmPageFavourites = -1;
// The market type of each entry of the market list, the favourites entry last.
constexpr int kAlarmPageMarketTypes[] = {5, 6, 7, 10, kAlarmPageFavourites};

const DLGITEMTEMPLATEEX_TABLE kAlarmPageItems[] = {
    {"Static", "商品搜尋", kAlarmPageNoId, 7, 8, 36, 10, WS_VISIBLE, 0},
    {"Edit", "", CAlarmStockSetupPage::IDC_SEARCH, 45, 5, 80, 14, kAlarmPageValue, 0},
    {"Static", "市場別：", kAlarmPageNoId, 7, 25, 36, 10, WS_VISIBLE, 0},
    {"ComboBox", "", CAlarmStockSetupPage::IDC_MARKET, 45, 22, 80, 100, kAlarmPageCombo, 0},
    {"Static", "產業別：", kAlarmPageNoId, 7, 42, 36, 10, WS_VISIBLE, 0},
    {"ComboBox", "", CAlarmStockSetupPage::IDC_SECTOR, 45, 39, 80, 100, kAlarmPageCombo, 0},
    {"ListBox", "", CAlarmStockSetupPage::IDC_COMMODITIES, 7, 56, 118, 110,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    {"Static", "", CAlarmStockSetupPage::IDC_SYMBOL, 135, 5, 60, 14, WS_VISIBLE, 0},
    {"Static", "", CAlarmStockSetupPage::IDC_NAME, 198, 5, 126, 14, WS_VISIBLE, 0},
    {"Button", "瞬量", 1331, 135, 24, 44, 10, kAlarmPageRadio | WS_GROUP | WS_TABSTOP, 0},
    {"Edit", "", 1318, 180, 22, 35, 12, kAlarmPageValue, 0},
    {"Static", ">= 10", 1329, 218, 24, 28, 10, WS_VISIBLE, 0},
    {"Button", "價格高於", 1332, 135, 38, 44, 10, kAlarmPageRadio, 0},
    {"Edit", "", 1319, 180, 36, 35, 12, kAlarmPageValue, 0},
    {"Button", "價格低於", 1333, 135, 52, 44, 10, kAlarmPageRadio, 0},
    {"Edit", "", 1320, 180, 50, 35, 12, kAlarmPageValue, 0},
    {"Button", "高於昨收", 1334, 255, 24, 60, 10, kAlarmPageRadio, 0},
    {"Button", "創新高價", 1335, 255, 38, 60, 10, kAlarmPageRadio, 0},
    {"Button", "創新低價", 1336, 255, 52, 60, 10, kAlarmPageRadio, 0},
    {"Button", "漲停", 1337, 135, 66, 44, 10, kAlarmPageRadio, 0},
    {"Button", "漲停鎖死", 1338, 185, 66, 50, 10, kAlarmPageRadio, 0},
    {"Button", "漲停打開", 1339, 240, 66, 50, 10, kAlarmPageRadio, 0},
    {"Button", "跌停", 1340, 135, 80, 44, 10, kAlarmPageRadio, 0},
    {"Button", "跌停鎖死", 1341, 185, 80, 50, 10, kAlarmPageRadio, 0},
    {"Button", "跌停打開", 1342, 240, 80, 50, 10, kAlarmPageRadio, 0},
    {"Button", "漲幅超過", 1413, 135, 94, 44, 10, kAlarmPageRadio, 0},
    {"Edit", "", 1415, 180, 92, 20, 12, kAlarmPageValue, 0},
    {"Static", "%", kAlarmPageNoId, 202, 94, 8, 10, WS_VISIBLE, 0},
    {"Button", "跌幅超過", 1414, 215, 94, 44, 10, kAlarmPageRadio, 0},
    {"Edit", "", 1416, 260, 92, 20, 12, kAlarmPageValue, 0},
    {"Static", "%", kAlarmPageNoId, 282, 94, 8, 10, WS_VISIBLE, 0},
    {"Button", "總量", 1438, 135, 108, 44, 10, kAlarmPageRadio, 0},
    {"Edit", "", 1439, 180, 106, 35, 12, kAlarmPageValue, 0},
    {"Static", "( 僅提示一次 )", kAlarmPageNoId, 218, 108, 60, 10, WS_VISIBLE, 0},
    {"Static", "備註:", kAlarmPageNoId, 135, 125, 22, 10, WS_VISIBLE, 0},
    {"Edit", "", CAlarmStockSetupPage::IDC_REMARK, 160, 122, 164, 14, kAlarmPageValue, 0},
    {"Button", "新增", CAlarmStockSetupPage::IDC_ADD, 135, 140, 40, 14, kAlarmPagePush, 0},
    {"Button", "更新", CAlarmStockSetupPage::IDC_UPDATE, 180, 140, 40, 14, kAlarmPagePush, 0},
    {"Button", "刪除", CAlarmStockSetupPage::IDC_DELETE, 225, 140, 40, 14, kAlarmPagePush, 0},
    {"Button", "全刪", CAlarmStockSetupPage::IDC_DELETE_ALL, 270, 140, 40, 14, kAlarmPagePush, 0},
    {"Button", "觸發時彈出提示視窗", CAlarmStockSetupPage::IDC_SHOW_HINT, 135, 157, 120, 10,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0},
    {"Button", "3. 商品列表", CAlarmStockSetupPage::IDC_ROWS_BOX, 7, 170, 317, 100, WS_VISIBLE | BS_GROUPBOX, 0},
    {"SysListView32", "", CAlarmStockSetupPage::IDC_ROWS, 12, 182, 307, 84,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0},
    {"Static", "", CAlarmStockSetupPage::IDC_NOTICE, 7, 274, 317, 12, WS_VISIBLE, 0},
};
const DLGTEMPLATE_TABLE kAlarmPageTemplate = SettingsPageTemplate(kAlarmPageTitle, kAlarmPageItems);

bool AlarmPageMarketAllowed(int type) { return type == 5 || type == 6 || type == 7 || type == 10; }

CVeskCommodity* AlarmPageCommodity(uint32_t id) { return id == 0xFFFFFFFFu ? nullptr : VeskDataLib::QueryCommodity(id); }

}  // namespace

const CAlarmStockSetupPage::Kind CAlarmStockSetupPage::kKinds[15] = {
    {0x100, "瞬量", 1331, 1318, ValueRule::Tick},       {0x400, "價格高於", 1332, 1319, ValueRule::Price},
    {0x800, "價格低於", 1333, 1320, ValueRule::Price},  {0x1000, "高於昨收", 1334, 0, ValueRule::None},
    {0x40, "創新高價", 1335, 0, ValueRule::None},       {0x80, "創新低價", 1336, 0, ValueRule::None},
    {0x1, "漲停", 1337, 0, ValueRule::None},            {0x4, "漲停鎖死", 1338, 0, ValueRule::None},
    {0x10, "漲停打開", 1339, 0, ValueRule::None},       {0x2, "跌停", 1340, 0, ValueRule::None},
    {0x8, "跌停鎖死", 1341, 0, ValueRule::None},        {0x20, "跌停打開", 1342, 0, ValueRule::None},
    {0x2000, "漲幅超過", 1413, 1415, ValueRule::Percent}, {0x4000, "跌幅超過", 1414, 1416, ValueRule::Percent},
    {0x200, "總量", 1438, 1439, ValueRule::Total},
};

const CAlarmStockSetupPage::Kind* CAlarmStockSetupPage::FindKind(int bit) {
  for (const Kind& kind : kKinds)
    if (kind.bit == bit) return &kind;
  return nullptr;
}

// The kinds in ascending bit order, as conditions are made.
static std::vector<const CAlarmStockSetupPage::Kind*> AlarmPageKindsByBit() {
  std::vector<const CAlarmStockSetupPage::Kind*> out;
  for (const auto& kind : CAlarmStockSetupPage::kKinds) out.push_back(&kind);
  std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->bit < b->bit; });
  return out;
}

BEGIN_MESSAGE_MAP(CAlarmStockSetupPage, CPropertyPage)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAlarmStockSetupPage::CAlarmStockSetupPage()
    : CPropertyPage(Platform::RegisterDialogTemplateOnce<CAlarmStockSetupPage>(kAlarmPageTemplate)) {
  SetSettingsPageTitle(*this, kAlarmPageTitle);
}

int CAlarmStockSetupPage::OnCreate(LPCREATESTRUCT create) {
  if (CPropertyPage::OnCreate(create) == -1) return -1;
  m_tip.Create(this);
  VeskDataLib::WriteMDLibLog("<開啟> AlarmStock 設定頁.");
  return 0;
}

void CAlarmStockSetupPage::OnDestroy() {
  VeskDataLib::UnregisterAlarmTriggerNotify(GetSafeHwnd());
  // The search keeps a window's registration until told; this page's window is going.
  if (m_searchRegistered) VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  m_searchRegistered = false;
  if (::IsWindow(m_rows.GetSafeHwnd())) m_rows.DestroyWindow();
  if (::IsWindow(m_tip.GetSafeHwnd())) m_tip.DestroyWindow();
  VeskDataLib::WriteMDLibLog("<離開> AlarmStock 設定頁.");
  CPropertyPage::OnDestroy();
}

BOOL CAlarmStockSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_searchRegistered = VeskDataLib::RegisterSearch(GetSafeHwnd()) != 0;
  VeskDataLib::RegisterAlarmTriggerNotify(GetSafeHwnd());
  VeskDataLib::GetSimpleSelGroupList(m_favouriteGroups);
  m_search.SubclassDlgItem(IDC_SEARCH, this);
  m_rows.SubclassDlgItem(IDC_ROWS, this);
  m_symbol.SubclassDlgItem(IDC_SYMBOL, this);
  m_name.SubclassDlgItem(IDC_NAME, this);
  m_notice.SubclassDlgItem(IDC_NOTICE, this);
  FillMarkets();

  VeskDataLib::GetAlarmGroupInfo(m_groups, m_order);
  m_snapshot = m_groups;
  VeskDataLib::GetRegisterAlarmStockState(m_alarms);
  ShowRowCount();

  m_rows.SetExtendedStyle(m_rows.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CString headings;
  for (size_t i = 0; i < KorvixPanelTables::kAlarmColumnHeadings.count; ++i) {
    CString part;
    part.Format(KorvixPanelTables::kAlarmColumnFormat, KorvixPanelTables::kAlarmColumnHeadings[i],
                KorvixPanelTables::kAlarmColumnWidths[i]);
    headings += part;
  }
  m_rows.SetHeadings(headings);
  for (size_t place = 0; place < m_order.size(); ++place) AddRow(static_cast<int>(place));
  m_rows.Sort(0, TRUE);
  m_rows.Invalidate();

  m_bigFont.CreatePointFont(140, "細明體");
  m_labelFont.CreatePointFont(120, "細明體");
  m_search.SetFont(&m_bigFont);
  if (CWnd* remark = GetDlgItem(IDC_REMARK)) remark->SetFont(&m_bigFont);
  m_symbol.SetFont(&m_labelFont);
  m_name.SetFont(&m_labelFont);
  SendDlgItemMessage(1415, EM_LIMITTEXT, 2, 0);
  SendDlgItemMessage(1416, EM_LIMITTEXT, 2, 0);
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (CVeskPalette* palette = pool.IsInitialized() ? pool.GetVeskPalette() : nullptr) {
    for (CVeskLabel* label : {&m_symbol, &m_name}) {
      label->SetBackGroundColor(palette->GetColor(298));
      label->SetFontColor(palette->GetColor(322));
    }
  }
  m_notice.SetAlignType(DT_LEFT);
  m_notice.SetFontColor(RGB(255, 0, 0));
  m_notice.SetBackGroundColor(RGB(215, 215, 215));
  m_notice.SetWindowText(kAlarmPageNotice);
  CheckDlgButton(IDC_SHOW_HINT, VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg() ? BST_CHECKED : BST_UNCHECKED);
  ClearConditionControls();
  if (CWnd* list = GetDlgItem(IDC_COMMODITIES)) list->SetFocus();
  return FALSE;
}

CString CAlarmStockSetupPage::CommodityText(uint32_t id) const {
  CVeskCommodity* commodity = AlarmPageCommodity(id);
  CString text;
  if (!commodity) return text;
  if (commodity->GetType() == 11) {
    CommodityHelper::GetTFOStockName(commodity, text);
    return text;
  }
  text.Format("%-6s %s", commodity->GetSymbol(), commodity->GetName());
  return text;
}

void CAlarmStockSetupPage::FillMarkets() {
  CComboBox* markets = static_cast<CComboBox*>(GetDlgItem(IDC_MARKET));
  if (!markets) return;
  markets->ResetContent();
  const KorvixTextList texts = KorvixPanelTables::AlarmMarkets(!m_favouriteGroups.empty());
  for (size_t i = 0; i < texts.count && i < std::size(kAlarmPageMarketTypes); ++i)
    markets->SetItemData(markets->AddString(texts[i]), static_cast<DWORD_PTR>(kAlarmPageMarketTypes[i]));
  markets->SetCurSel(0);
  FillSectors();
}

void CAlarmStockSetupPage::FillSectors() {
  auto* markets = static_cast<CComboBox*>(GetDlgItem(IDC_MARKET));
  auto* sectors = static_cast<CComboBox*>(GetDlgItem(IDC_SECTOR));
  if (!markets || !sectors) return;
  sectors->ResetContent();
  const int market = static_cast<int>(markets->GetItemData(markets->GetCurSel()));
  if (market == kAlarmPageFavourites) {
    for (const CString& group : m_favouriteGroups) sectors->AddString(group);
  } else {
    const uint32_t count = VeskDataLib::GetSectorGroupCount(market);
    for (uint32_t i = 0; i < count; ++i) {
      const char* name = VeskDataLib::GetSectorGroupName(market, i);
      sectors->AddString(name ? name : "");
    }
  }
  sectors->SetCurSel(0);
  FillCommodityList();
}

void CAlarmStockSetupPage::FillCommodityList() {
  auto* markets = static_cast<CComboBox*>(GetDlgItem(IDC_MARKET));
  auto* sectors = static_cast<CComboBox*>(GetDlgItem(IDC_SECTOR));
  if (!markets || !sectors) return;
  const int market = static_cast<int>(markets->GetItemData(markets->GetCurSel()));
  const int sector = sectors->GetCurSel();
  std::vector<uint32_t> ids;
  if (market == kAlarmPageFavourites) {
    CString group;
    if (sector >= 0) sectors->GetLBText(sector, group);
    if (!group.IsEmpty()) VeskDataLib::GetSimpleSelCommodityList(group, ids);
  } else if (sector >= 0) {
    const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(market, static_cast<uint32_t>(sector));
    for (uint32_t i = 0; i < count; ++i)
      ids.push_back(VeskDataLib::GetSectorGroupCommodityID(market, static_cast<uint32_t>(sector), i));
  }
  ListCommodities(ids, false);
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COMMODITIES));
  if (list && list->GetCount() > 0) {
    list->SetCurSel(0);
    ChooseCommodity(m_commodities.front());
  }
}

void CAlarmStockSetupPage::ListCommodities(const std::vector<uint32_t>& ids, bool searchMarketsOnly) {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COMMODITIES));
  if (!list) return;
  list->ResetContent();
  m_commodities.clear();
  for (uint32_t id : ids) {
    CVeskCommodity* commodity = AlarmPageCommodity(id);
    if (!commodity) continue;
    if (searchMarketsOnly && !AlarmPageMarketAllowed(commodity->GetType())) continue;
    list->AddString(CommodityText(id));
    m_commodities.push_back(id);
  }
}

void CAlarmStockSetupPage::Search() {
  CString text;
  m_search.GetWindowText(text);
  ListCommodities({}, true);
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
  if (text.IsEmpty()) return;
  int count = 0;
  const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), text, &count, 0, 1, 1);
  std::vector<uint32_t> ids;
  for (int i = 0; found && i < count; ++i) ids.push_back(found[i]);
  ListCommodities(ids, true);
  for (uint32_t id : m_commodities) {
    CVeskCommodity* commodity = AlarmPageCommodity(id);
    if (commodity && text == commodity->GetSymbol()) {
      static_cast<CListBox*>(GetDlgItem(IDC_COMMODITIES))->SetCurSel(0);
      ChooseCommodity(m_commodities.front());
      break;
    }
  }
}

void CAlarmStockSetupPage::ShowRowCount() {
  CString text;
  text.Format("3. 商品列表  已設定筆數： %d/%d", static_cast<int>(m_order.size()), kMaxRows);
  SetDlgItemText(IDC_ROWS_BOX, text);
}

void CAlarmStockSetupPage::ClearConditionControls() {
  m_symbol.SetWindowText("");
  m_name.SetWindowText("");
  SetDlgItemText(IDC_REMARK, "");
  for (const Kind& kind : kKinds) {
    CheckDlgButton(static_cast<int>(kind.radio), BST_UNCHECKED);
    if (!kind.box) continue;
    SetDlgItemText(static_cast<int>(kind.box), " ");
    if (CWnd* box = GetDlgItem(static_cast<int>(kind.box))) box->EnableWindow(FALSE);
  }
}

bool CAlarmStockSetupPage::ChooseCommodity(uint32_t commodityId) {
  CVeskCommodity* commodity = AlarmPageCommodity(commodityId);
  if (!commodity) return false;
  m_current = commodityId;
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
  ClearConditionControls();
  m_symbol.SetWindowText(commodity->GetSymbol());
  m_name.SetWindowText(commodity->GetName());
  for (int i = 0; i < m_rows.GetItemCount(); ++i) m_rows.SetItemState(i, 0, LVIS_SELECTED);
  return true;
}

void CAlarmStockSetupPage::TickKind(const Kind& ticked) {
  for (const Kind& kind : kKinds) {
    if (&kind == &ticked) continue;
    CheckDlgButton(static_cast<int>(kind.radio), BST_UNCHECKED);
    if (kind.box)
      if (CWnd* box = GetDlgItem(static_cast<int>(kind.box))) box->EnableWindow(FALSE);
  }
  if (!ticked.box) return;
  const bool on = IsDlgButtonChecked(static_cast<int>(ticked.radio)) == BST_CHECKED;
  SetDlgItemText(static_cast<int>(ticked.box), "");
  if (CWnd* box = GetDlgItem(static_cast<int>(ticked.box))) {
    box->EnableWindow(on);
    if (on) box->SetFocus();
  }
}

bool CAlarmStockSetupPage::ReadValue(const Kind& kind, LONG& value) {
  CString text;
  GetDlgItemText(static_cast<int>(kind.box), text);
  LONG dot = 0;
  bool valid = false;
  switch (kind.rule) {
    case ValueRule::Tick:
    case ValueRule::Total:
      VeskUtility::AnalyzeValue_Normal(text, value, dot);
      valid = dot == 0 && value >= (kind.rule == ValueRule::Tick ? 10 : 1);
      break;
    case ValueRule::Price:
      VeskUtility::AnalyzeValue_Price(text, value, dot);
      if (value != VeskUtility::kInvalidPriceValue) {
        value = VeskUtility::DotOffSet(value, 2, dot);
        valid = value > 0;
      }
      break;
    case ValueRule::Percent:
      VeskUtility::AnalyzeValue_Normal(text, value, dot);
      valid = value >= 0;
      break;
    case ValueRule::None:
      value = 0;
      return true;
  }
  if (!valid) {
    m_lastRefusedBox = kind.box;
    CRect rect;
    if (CWnd* box = GetDlgItem(static_cast<int>(kind.box))) {
      box->GetWindowRect(&rect);
      CPoint centre = rect.CenterPoint();
      if (::IsWindow(m_tip.GetSafeHwnd())) m_tip.Show("非合理數值", &centre);
    }
  }
  return valid;
}

CAlarmStockSetupPage::KindState CAlarmStockSetupPage::ReadKind(const Kind& kind) {
  KindState state;
  state.ticked = IsDlgButtonChecked(static_cast<int>(kind.radio)) == BST_CHECKED;
  if (state.ticked && kind.box && !ReadValue(kind, state.value)) state.ticked = false;
  return state;
}

int CAlarmStockSetupPage::MakeCondition(int groupIndex, uint32_t commodityId, const Kind& kind, LONG value) {
  if (groupIndex == -1 || commodityId == 0xFFFFFFFFu) {
    ::AfxMessageBox("群組資訊有誤！");
    return -1;
  }
  if (!AlarmPageCommodity(commodityId)) {
    ::AfxMessageBox("商品資訊有誤！");
    return -1;
  }
  int index = VeskDataLib::GenerateAlarmIndex();
  // The service's numbers wrap; one this page already holds is drawn again.
  for (int tries = 0; m_alarms.count(index) && tries < 100000; ++tries) index = VeskDataLib::GenerateAlarmIndex();
  if (index < 0 || m_alarms.count(index)) return -1;
  SAlarmCommodityInfo info;
  info.GroupIndex = groupIndex;
  info.AlarmIndex = index;
  info.CommodityID = commodityId;
  info.RegistType = kind.bit;
  info.AlarmValue = value;
  info.Dot = kind.rule == ValueRule::Price ? 2 : 0;
  CString remark;
  GetDlgItemText(IDC_REMARK, remark);
  info.Remark = remark.GetString();
  info.IsTradable = 0;
  info.IsOpenOrderModule = 1;
  info.IsTriggered = 0;
  m_alarms[index] = info;
  return index;
}

CString CAlarmStockSetupPage::ConditionText(const SAlarmGroupInfo& group) const {
  CString text, part;
  for (int32_t index : group.AlarmIndexes) {
    const auto found = m_alarms.find(index);
    if (found == m_alarms.end()) continue;
    GetAlarmString(found->second.RegistType, found->second.AlarmValue, found->second.Dot, part);
    text += part;
    text += " ";
  }
  return text;
}

int CAlarmStockSetupPage::AddRow(int place) {
  const auto group = m_groups.find(m_order[static_cast<size_t>(place)]);
  if (group == m_groups.end()) return -1;
  CVeskCommodity* commodity = AlarmPageCommodity(group->second.CommodityID);
  // A group whose commodity is gone keeps its place (and is handed back on OK) without a row.
  if (!commodity) return -1;
  CString number;
  number.Format("%03d", place + 1);
  CString remark;
  if (!group->second.AlarmIndexes.empty()) {
    const auto first = m_alarms.find(group->second.AlarmIndexes.front());
    if (first != m_alarms.end()) remark = first->second.Remark.c_str();
  }
  const CString condition = ConditionText(group->second);
  const int row = m_rows.AddItem(number.GetString(), commodity->GetSymbol(), commodity->GetName(), condition.GetString(), remark.GetString());
  if (row >= 0) m_rows.SetItemData(row, static_cast<DWORD_PTR>(place));
  return row;
}

int CAlarmStockSetupPage::SelectedRowCount() const { return static_cast<int>(m_rows.GetSelectedCount()); }

void CAlarmStockSetupPage::ShowRow(int row) {
  const size_t place = static_cast<size_t>(m_rows.GetItemData(row));
  if (place >= m_order.size()) return;
  const auto group = m_groups.find(m_order[place]);
  if (group == m_groups.end()) return;
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(TRUE);
  ClearConditionControls();
  CVeskCommodity* commodity = AlarmPageCommodity(group->second.CommodityID);
  if (commodity) {
    m_current = group->second.CommodityID;
    m_symbol.SetWindowText(commodity->GetSymbol());
    m_name.SetWindowText(commodity->GetName());
  }
  m_shownAlarms.clear();
  CString text, part;
  for (const Kind& kind : kKinds) {
    for (int32_t index : group->second.AlarmIndexes) {
      const auto found = m_alarms.find(index);
      if (found == m_alarms.end() || found->second.RegistType != kind.bit) continue;
      const SAlarmCommodityInfo& info = found->second;
      SetDlgItemText(IDC_REMARK, info.Remark.c_str());
      CheckDlgButton(static_cast<int>(kind.radio), BST_CHECKED);
      if (kind.box) {
        CString value;
        if (kind.rule == ValueRule::Price) value.Format("%.2f", info.AlarmValue / 100.0);
        else value.Format("%d", info.AlarmValue);
        SetDlgItemText(static_cast<int>(kind.box), value);
        if (CWnd* box = GetDlgItem(static_cast<int>(kind.box))) box->EnableWindow(TRUE);
      }
      GetAlarmString(info.RegistType, info.AlarmValue, info.Dot, part);
      text += part;
      m_shownAlarms.push_back(index);
    }
  }
  m_rows.SetItemText(row, 3, text);
}

void CAlarmStockSetupPage::Add() {
  CString symbol;
  m_symbol.GetWindowText(symbol);
  const uint32_t id = symbol.IsEmpty() ? 0xFFFFFFFFu : VeskDataLib::QueryCommodityIDBySymbol(symbol);
  CVeskCommodity* commodity = AlarmPageCommodity(id);
  if (!commodity) {
    ::AfxMessageBox("商品錯誤，請重新選取！", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!AlarmPageMarketAllowed(commodity->GetType())) {
    ::AfxMessageBox("此商品非為可警示之市場！\n", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (static_cast<int>(m_order.size()) >= kMaxRows) {
    CString text;
    text.Format("已超過可設定條件數%d！", kMaxRows);
    ::AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int groupIndex = VeskDataLib::GenerateAlarmGroupIndex();
  SAlarmGroupInfo group;
  group.GroupIndex = groupIndex;
  group.CommodityID = id;
  for (const Kind* kind : AlarmPageKindsByBit()) {
    if (IsDlgButtonChecked(static_cast<int>(kind->radio)) != BST_CHECKED) continue;
    LONG value = 0;
    if (kind->box && !ReadValue(*kind, value)) continue;
    const int index = MakeCondition(groupIndex, id, *kind, value);
    if (index >= 0) group.AlarmIndexes.push_back(index);
  }
  if (group.AlarmIndexes.empty()) {
    ::AfxMessageBox("無設定條件！");
    return;
  }
  m_groups[groupIndex] = group;
  m_order.push_back(groupIndex);
  AddRow(static_cast<int>(m_order.size()) - 1);
  m_rows.Sort(0, TRUE);
  ShowRowCount();
  ChooseCommodity(id);
}

void CAlarmStockSetupPage::Update() {
  CString symbol;
  m_symbol.GetWindowText(symbol);
  const uint32_t id = symbol.IsEmpty() ? 0xFFFFFFFFu : VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (!AlarmPageCommodity(id)) return;
  const int row = SelectedRowCount() == 1 ? m_rows.GetNextItem(-1, LVNI_SELECTED) : -1;
  const size_t place = row >= 0 ? static_cast<size_t>(m_rows.GetItemData(row)) : m_order.size();
  const auto found = place < m_order.size() ? m_groups.find(m_order[place]) : m_groups.end();
  if (found == m_groups.end()) {
    ::AfxMessageBox("警示群組選取錯誤，請重新選取商品群組！");
    return;
  }
  SAlarmGroupInfo& group = found->second;
  const auto removeCondition = [&](int32_t index) {
    group.AlarmIndexes.erase(std::remove(group.AlarmIndexes.begin(), group.AlarmIndexes.end(), index), group.AlarmIndexes.end());
    m_alarms.erase(index);
  };
  for (const Kind* kind : AlarmPageKindsByBit()) {
    const KindState state = ReadKind(*kind);
    int32_t existing = -1;
    for (int32_t index : group.AlarmIndexes) {
      const auto alarm = m_alarms.find(index);
      if (alarm != m_alarms.end() && alarm->second.RegistType == kind->bit) existing = index;
    }
    if (existing >= 0 && !state.ticked) {
      removeCondition(existing);
    } else if (existing >= 0 && m_alarms[existing].AlarmValue != state.value) {
      removeCondition(existing);
      const int made = MakeCondition(group.GroupIndex, group.CommodityID, *kind, state.value);
      if (made >= 0) group.AlarmIndexes.push_back(made);
    } else if (existing < 0 && state.ticked) {
      const int made = MakeCondition(group.GroupIndex, group.CommodityID, *kind, state.value);
      if (made >= 0) group.AlarmIndexes.push_back(made);
    }
  }
  // Every condition again, with the remark as it stands now.
  const std::deque<int32_t> old = group.AlarmIndexes;
  group.AlarmIndexes.clear();
  for (int32_t index : old) {
    const SAlarmCommodityInfo info = m_alarms[index];
    m_alarms.erase(index);
    const Kind* kind = FindKind(info.RegistType);
    if (!kind) continue;
    const int made = MakeCondition(group.GroupIndex, group.CommodityID, *kind, info.AlarmValue);
    if (made >= 0) group.AlarmIndexes.push_back(made);
  }
  CString remark;
  GetDlgItemText(IDC_REMARK, remark);
  m_rows.SetItemText(row, 4, remark);
  ShowRow(row);
  ShowRowCount();
}

void CAlarmStockSetupPage::RemoveGroup(int place) {
  const int32_t groupIndex = m_order[static_cast<size_t>(place)];
  const auto group = m_groups.find(groupIndex);
  if (group != m_groups.end()) {
    for (int32_t index : group->second.AlarmIndexes) m_alarms.erase(index);
    m_groups.erase(group);
  }
  m_order.erase(m_order.begin() + place);
}

void CAlarmStockSetupPage::Renumber(const std::vector<int32_t>& rowGroups) {
  for (int row = 0; row < m_rows.GetItemCount() && static_cast<size_t>(row) < rowGroups.size(); ++row) {
    const auto at = std::find(m_order.begin(), m_order.end(), rowGroups[static_cast<size_t>(row)]);
    if (at == m_order.end()) continue;
    const int place = static_cast<int>(at - m_order.begin());
    CString number;
    number.Format("%03d", place + 1);
    m_rows.SetItemData(row, static_cast<DWORD_PTR>(place));
    m_rows.SetItemText(row, 0, number);
  }
}

void CAlarmStockSetupPage::Delete() {
  if (SelectedRowCount() == 0) {
    ::AfxMessageBox("請選擇欲刪除之商品！");
    return;
  }
  std::vector<int> places;
  for (int row = m_rows.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_rows.GetNextItem(row, LVNI_SELECTED))
    places.push_back(static_cast<int>(m_rows.GetItemData(row)));
  std::sort(places.rbegin(), places.rend());
  for (int place : places) {
    if (place < 0 || static_cast<size_t>(place) >= m_order.size()) continue;
    for (int row = 0; row < m_rows.GetItemCount(); ++row)
      if (static_cast<int>(m_rows.GetItemData(row)) == place) {
        m_rows.DeleteItem(row);
        break;
      }
    // The rows after it still carry their old places until renumbered below.
    std::vector<int32_t> rowGroups;
    for (int row = 0; row < m_rows.GetItemCount(); ++row) {
      const size_t at = static_cast<size_t>(m_rows.GetItemData(row));
      rowGroups.push_back(at < m_order.size() ? m_order[at] : -1);
    }
    RemoveGroup(place);
    Renumber(rowGroups);
  }
  ShowRowCount();
  auto* markets = static_cast<CComboBox*>(GetDlgItem(IDC_MARKET));
  if (markets) markets->SetCurSel(0);
  FillSectors();
}

void CAlarmStockSetupPage::DeleteAll() {
  if (::AfxMessageBox("確定刪除所有商品之警示設定？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  while (m_rows.GetItemCount() > 0) {
    for (int row = 0; row < m_rows.GetItemCount(); ++row) m_rows.SetItemState(row, row == 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    Delete();
  }
}

BOOL CAlarmStockSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    for (const Kind& kind : kKinds)
      if (kind.radio == id) {
        const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
        TickKind(kind);
        return handled;
      }
    switch (id) {
      case IDC_ADD: Add(); return TRUE;
      case IDC_UPDATE: Update(); return TRUE;
      case IDC_DELETE: Delete(); return TRUE;
      case IDC_DELETE_ALL: DeleteAll(); return TRUE;
      default: break;
    }
  }
  if (id == IDC_SEARCH && code == EN_CHANGE) {
    Search();
    return TRUE;
  }
  if (id == IDC_MARKET && code == CBN_SELCHANGE) {
    FillSectors();
    return TRUE;
  }
  if (id == IDC_SECTOR && code == CBN_SELCHANGE) {
    FillCommodityList();
    return TRUE;
  }
  if (id == IDC_COMMODITIES && code == LBN_SELCHANGE) {
    const int at = static_cast<int>(SendDlgItemMessage(IDC_COMMODITIES, LB_GETCURSEL, 0, 0));
    if (at >= 0 && static_cast<size_t>(at) < m_commodities.size()) ChooseCommodity(m_commodities[static_cast<size_t>(at)]);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CAlarmStockSetupPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_ROWS && (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED)) {
    const BOOL handled = CPropertyPage::OnNotify(wParam, lParam, pResult);
    if (header->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED)) return handled;
      ShowRow(change->iItem);
      return handled;
    }
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    if (click->iItem < 0) {
      if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
      ClearConditionControls();
    } else {
      ShowRow(click->iItem);
    }
    return handled;
  }
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CAlarmStockSetupPage::PreTranslateMessage(MSG* pMsg) {
  // Enter never closes the sheet from this page.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetFocus()) return TRUE;
  return CPropertyPage::PreTranslateMessage(pMsg);
}

void CAlarmStockSetupPage::OnOK() {
  VeskDataLib::WriteMDLibLog("按下[確定] AlarmStock 設定頁.");
  for (const auto& [groupIndex, group] : m_snapshot) VeskDataLib::RemoveAlarmGroup(groupIndex);
  for (int32_t groupIndex : m_order) {
    const auto group = m_groups.find(groupIndex);
    if (group != m_groups.end()) VeskDataLib::AddAlarmGroup(groupIndex, group->second);
  }
  VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(IsDlgButtonChecked(IDC_SHOW_HINT) == BST_CHECKED);
  VeskDataLib::UpdateAlarmCommodityID(m_alarms);
  VeskDataLib::SaveAlarmToFile();
  CPropertyPage::OnOK();
}
