#include "CF7FieldSetupPages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "SettingsPage.h"
#include "VeskFieldIds.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {

using namespace VeskFieldId;

using FieldType = CVeskFieldsClass::enumFieldType;

constexpr UINT kFieldPageNoId = static_cast<UINT>(-1);
constexpr int kFieldPageNormalColor = 322;
constexpr int kFieldPageOverColor = 318;
const char kF7DefaultFile[] = "F7FieldDefault.ini";
const char kF7UserFile[] = "F7FieldUserSet.ini";
const char kF7WUserFile[] = "F7WFieldUserSet.ini";
const char kF7WSection[] = "SECTION";
const char kFieldKey[] = "FIELDKEY";
const char kFieldCountKey[] = "FIELDCNT";

// The F7 candidates in list order; the warrant page takes the first 26 and its own six.
const FieldType kF7Candidates[] = {
    Ungrouped::StockSymbol, PriceVolume::BidPrice, PriceVolume::AskPrice, PriceVolume::TradePrice,
    PriceVolume::TradeVolume, PriceVolume::DiffPrice, PassivatePriceVolume::RefPrice, PassivatePriceVolume::OpenPrice,
    PriceVolume::HighPrice, PriceVolume::LowPrice, PriceVolume::InnerOuterPercent, PriceVolume::AvgPrice,
    PriceVolume::TradeValue, PriceVolume::DiffPercent, PassivatePriceVolume::CeilingPrice,
    PassivatePriceVolume::FloorPrice, PriceVolume::ChangeSign, PriceVolume::AvgVolume, PriceVolume::OscillatePercent,
    PriceVolume::InnerVolume, PriceVolume::OuterVolume, PriceVolume::Deals, PriceVolume::BidVolume,
    PriceVolume::AskVolume, PriceVolume::TickVolume, PassivatePriceVolume::PrevVolume, PriceVolume::VolPercent,
    OddLot::OLSPostMarketVolume, PriceVolume::TurnOver, Ungrouped::Capital,
};
constexpr size_t kWarrantSharedCandidates = 26;
const FieldType kWarrantOwnCandidates[] = {Ungrouped::DayRemain, Ungrouped::ExchangeRatio, Ungrouped::WTStrikePrice,
                                           Ungrouped::WTLimitPrice, Ungrouped::WarrantDateLine, Ungrouped::WTType};
const FieldType kWarrantDefaults[] = {Ungrouped::StockSymbol, PriceVolume::BidPrice, PriceVolume::AskPrice,
                                      PriceVolume::TradePrice, Ungrouped::DayRemain};

CString FieldPageCaption(FieldType type) {
  const char* name = CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(type));
  return name ? CString(name) : CString();
}

constexpr DWORD kFieldPageList = WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kFieldPagePush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The control IDs of a field list page.
struct FieldPageIds {
  UINT market, count, available, add, remove, up, down, defaults, chosen;
};
// The warrant page has no market row: its template starts after the first two rows.
constexpr int kFieldPageMarketRows = 2;
constexpr std::array<DLGITEMTEMPLATEEX_TABLE, 13> FieldPageItems(const FieldPageIds& id) {
  return {{
      {"Static", "市場區分：", kFieldPageNoId, 7, 8, 45, 10, WS_VISIBLE, 0},
      {"ComboBox", "", id.market, 52, 6, 100, 120, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
      {"Static", "可設定欄位數：", kFieldPageNoId, 160, 8, 56, 10, WS_VISIBLE, 0},
      {"Static", "", id.count, 216, 6, 38, 12, WS_VISIBLE, 0},
      {"Static", "可選欄位", kFieldPageNoId, 7, 24, 90, 10, WS_VISIBLE, 0},
      {"ListBox", "", id.available, 7, 34, 95, 166, kFieldPageList, 0},
      {"Button", "新增 >>", id.add, 108, 50, 42, 14, kFieldPagePush, 0},
      {"Button", "<< 刪除", id.remove, 108, 70, 42, 14, kFieldPagePush, 0},
      {"Button", "上移", id.up, 108, 100, 42, 14, kFieldPagePush, 0},
      {"Button", "下移", id.down, 108, 120, 42, 14, kFieldPagePush, 0},
      {"Button", "回復預設", id.defaults, 108, 180, 42, 14, kFieldPagePush, 0},
      {"Static", "已選欄位", kFieldPageNoId, 156, 24, 90, 10, WS_VISIBLE, 0},
      {"ListBox", "", id.chosen, 156, 34, 96, 166, kFieldPageList, 0},
  }};
}

using F7Page = CF7FieldSetupPage;
using F7WPage = CF7WFieldSetupPage;
constexpr auto kF7FieldPageItems = FieldPageItems({F7Page::IDC_MARKET, F7Page::IDC_COUNT, F7Page::IDC_AVAILABLE,
                                                   F7Page::IDC_ADD, F7Page::IDC_REMOVE, F7Page::IDC_UP, F7Page::IDC_DOWN,
                                                   F7Page::IDC_DEFAULTS, F7Page::IDC_CHOSEN});
constexpr auto kF7WFieldPageItems = FieldPageItems({kFieldPageNoId, F7WPage::IDC_COUNT, F7WPage::IDC_AVAILABLE,
                                                    F7WPage::IDC_ADD, F7WPage::IDC_REMOVE, F7WPage::IDC_UP,
                                                    F7WPage::IDC_DOWN, F7WPage::IDC_DEFAULTS, F7WPage::IDC_CHOSEN});
const DLGTEMPLATE_TABLE kF7FieldPageTemplate = {
    WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 259, 207, "F7走勢欄位設定", 8, "MS Shell Dlg", 400, 0, 1,
    kF7FieldPageItems.data(), static_cast<int>(kF7FieldPageItems.size())};
const DLGTEMPLATE_TABLE kF7WFieldPageTemplate = {
    WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 259, 207, "F7權證欄位設定", 8, "MS Shell Dlg", 400, 0, 1,
    kF7WFieldPageItems.data() + kFieldPageMarketRows,
    static_cast<int>(kF7WFieldPageItems.size()) - kFieldPageMarketRows};

UINT RegisterFieldPageTemplate(UINT id, const DLGTEMPLATE_TABLE* table) {
  static bool f7 = false, f7w = false;
  bool& done = id == CF7FieldSetupPage::IDD ? f7 : f7w;
  if (!done) {
    Platform::RegisterDialogTemplate(id, table);
    done = true;
  }
  return id;
}

COLORREF FieldPagePaletteColor(int entry) {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  CVeskPalette* palette = pool.IsInitialized() ? pool.GetVeskPalette() : nullptr;
  return palette ? palette->GetColor(static_cast<uint32_t>(entry)) : RGB(0, 0, 0);
}

std::vector<FieldType> F7BuiltInFields(int count) {
  const int n = std::min<int>(std::max(count, 0), static_cast<int>(sizeof(kF7Candidates) / sizeof(kF7Candidates[0])));
  return std::vector<FieldType>(kF7Candidates, kF7Candidates + n);
}

SF7FieldSet F7BuiltInSet(const CF7FieldSetupPage::Market& market) {
  return SF7FieldSet{market.section, market.count, F7BuiltInFields(std::atoi(market.count))};
}

// The keys of a section in file order.
std::vector<CString> FieldPageKeys(const CVeskSetting& file, const char* section) {
  const uint32_t count = file.GetKeyListCount(section);
  std::vector<const char*> keys(count);
  const uint32_t got = count ? file.GetKeyListByFileOrder(section, keys.data(), count) : 0;
  std::vector<CString> out;
  for (uint32_t i = 0; i < got; ++i)
    if (keys[i]) out.emplace_back(keys[i]);
  return out;
}

bool FieldPageFileExists(const CString& path) { return !path.IsEmpty() && ::PathFileExists(path); }

// Written to a temporary and renamed, so a failed save leaves the previous file whole.
bool SaveFieldPageFile(const CVeskSetting& file, const char* name) {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, name) || path.IsEmpty()) return false;
  return file.SaveFile(path) != FALSE;
}

}  // namespace

// ---- the shared list mechanism ----

CFieldSetListPage::CFieldSetListPage(UINT templateId, const SFieldSetPageControls& controls,
                                     std::vector<enumFieldType> candidates)
    : CPropertyPage(templateId), m_candidates(std::move(candidates)), m_controls(controls) {
  for (enumFieldType type : m_candidates) m_captionIds[FieldPageCaption(type)] = type;
}

BOOL CFieldSetListPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_available.SubclassDlgItem(m_controls.available, this);
  m_chosen.SubclassDlgItem(m_controls.chosen, this);
  m_countLabel.SubclassDlgItem(m_controls.countLabel, this);
  m_countLabel.SetAlignType(0);
  m_countLabel.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
  m_countLabel.SetGridLineColor(::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CFieldSetListPage::FillLists(const std::vector<enumFieldType>& chosen, const std::vector<enumFieldType>& defaults) {
  m_available.ResetContent();
  m_chosen.ResetContent();
  for (enumFieldType type : m_candidates) m_available.AddString(FieldPageCaption(type));
  for (enumFieldType type : chosen.empty() ? defaults : chosen) {
    const CString caption = FieldPageCaption(type);
    m_chosen.AddString(caption);
    const int at = m_available.FindStringExact(-1, caption);
    if (at >= 0) m_available.DeleteString(static_cast<UINT>(at));
  }
  ShowCount();
}

std::vector<CFieldSetListPage::enumFieldType> CFieldSetListPage::ShownFields() const {
  std::vector<enumFieldType> out;
  CString caption;
  for (int i = 0; i < m_chosen.GetCount(); ++i) {
    m_chosen.GetText(i, caption);
    const auto found = m_captionIds.find(caption);
    if (found != m_captionIds.end()) out.push_back(found->second);
  }
  return out;
}

std::vector<CFieldSetListPage::enumFieldType> CFieldSetListPage::ChosenToppedUp(size_t atLeast) const {
  std::vector<enumFieldType> out = ShownFields();
  CString caption;
  for (int i = 0; out.size() < atLeast && i < m_available.GetCount(); ++i) {
    m_available.GetText(i, caption);
    const auto found = m_captionIds.find(caption);
    if (found != m_captionIds.end()) out.push_back(found->second);
  }
  return out;
}

CString CFieldSetListPage::GetCountText() const {
  CString text;
  if (::IsWindow(m_countLabel.GetSafeHwnd())) m_countLabel.GetWindowText(text);
  return text;
}

void CFieldSetListPage::ShowCountText(const CString& text, int paletteEntry) {
  m_countLabel.SetFontColor(FieldPagePaletteColor(paletteEntry));
  m_countLabel.SetWindowText(text);
  m_countLabel.Invalidate();
}

void CFieldSetListPage::ShowCount() {
  CString text;
  text.Format("%d/%s", m_chosen.GetCount(), LimitText().GetString());
  ShowCountText(text, kFieldPageNormalColor);
}

void CFieldSetListPage::AddSelected() {
  const int selected = m_available.GetSelCount();
  if (selected <= 0) return;
  const int chosen = m_chosen.GetCount();
  if (chosen + selected > FieldLimit()) {
    CString text;
    text.Format("超過限制 %d/%d", chosen, FieldLimit());
    ShowCountText(text, kFieldPageOverColor);
    return;
  }
  std::vector<int> items(static_cast<size_t>(selected));
  m_available.GetSelItems(selected, items.data());
  std::sort(items.begin(), items.end());
  CString caption;
  for (int item : items) {
    m_available.GetText(item, caption);
    m_chosen.AddString(caption);
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it) m_available.DeleteString(static_cast<UINT>(*it));
  ShowCount();
}

void CFieldSetListPage::RemoveSelected() {
  if (!m_chosenClickedLast) return;
  const int selected = m_chosen.GetSelCount();
  if (selected <= 0) return;
  std::vector<int> items(static_cast<size_t>(selected));
  m_chosen.GetSelItems(selected, items.data());
  std::sort(items.begin(), items.end());
  CString caption;
  for (int item : items) {
    m_chosen.GetText(item, caption);
    m_available.AddString(caption);
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it) m_chosen.DeleteString(static_cast<UINT>(*it));
  ShowCount();
}

void CFieldSetListPage::MoveSelected(bool up) {
  if (!m_chosenClickedLast) return;
  const int count = m_chosen.GetCount();
  std::vector<int> items;
  for (int i = 0; i < count; ++i)
    if (m_chosen.GetSel(i) > 0) items.push_back(i);
  if (!up) std::reverse(items.begin(), items.end());
  CString caption;
  for (int item : items) {
    const int target = up ? item - 1 : item + 1;
    // An entry already at the end stops the walk.
    if (target < 0 || target >= count) break;
    m_chosen.GetText(item, caption);
    m_chosen.DeleteString(static_cast<UINT>(item));
    m_chosen.InsertString(target, caption);
    m_chosen.SetSel(target, TRUE);
  }
}

BOOL CFieldSetListPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_LBUTTONDOWN) {
    if (pMsg->hwnd == m_chosen.GetSafeHwnd()) {
      m_chosenClickedLast = true;
      if (m_available.GetCount() > 0) m_available.SetSel(-1, FALSE);
    } else if (pMsg->hwnd == m_available.GetSafeHwnd()) {
      m_chosenClickedLast = false;
      if (m_chosen.GetCount() > 0) m_chosen.SetSel(-1, FALSE);
    }
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CFieldSetListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const UINT id = LOWORD(wParam);
    if (id == m_controls.add) return AddSelected(), TRUE;
    if (id == m_controls.remove) return RemoveSelected(), TRUE;
    if (id == m_controls.up) return MoveSelected(true), TRUE;
    if (id == m_controls.down) return MoveSelected(false), TRUE;
    if (id == m_controls.defaults) return RestoreDefaults(), TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- "F7走勢欄位設定" ----

const CF7FieldSetupPage::Market CF7FieldSetupPage::kMarkets[7] = {
    {"台股個股(預設)", "DEFAULT", "12"}, {"興櫃市場", "REG", "12"},   {"台/港/滬/深指數", "INDEX", "8"},
    {"期貨/選擇權", "TAITFO", "12"},    {"國際指數", "INT", "8"},    {"港股個股", "HK", "12"},
    {"滬股/深股個股", "SH", "12"},
};

const std::vector<CF7FieldSetupPage::enumFieldType>& CF7FieldSetupPage::Candidates() {
  static const std::vector<enumFieldType> list(std::begin(kF7Candidates), std::end(kF7Candidates));
  return list;
}

CF7FieldSetupPage::CF7FieldSetupPage()
    : CFieldSetListPage(RegisterFieldPageTemplate(IDD, &kF7FieldPageTemplate),
                        {IDC_AVAILABLE, IDC_CHOSEN, IDC_COUNT, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN, IDC_DEFAULTS},
                        Candidates()) {
  SetSettingsPageTitle(*this, "F7走勢欄位設定");
  LoadDefaultSets();
  LoadUserSets();
}

void CF7FieldSetupPage::LoadDefaultSets() {
  CString path;
  VeskConfig::GetPublicConfigFilePath(path, kF7DefaultFile);
  if (!FieldPageFileExists(path)) {
    for (const Market& market : kMarkets) m_defaults.push_back(F7BuiltInSet(market));
    return;
  }
  CVeskSetting file;
  if (!file.LoadFileByFileOrder(path)) return;
  for (const Market& market : kMarkets) {
    const std::vector<CString> keys = FieldPageKeys(file, market.section);
    if (keys.empty()) continue;
    SF7FieldSet set{market.section, CString(), {}};
    for (const CString& key : keys) {
      if (key == kFieldCountKey) {
        set.count = file.QueryString(market.section, kFieldCountKey, "");
        set.count.Trim();
      } else if (key == kFieldKey && !set.count.IsEmpty()) {
        std::vector<enumFieldType> fields;
        CVeskFieldsClass::DisposeSavingString(file.QueryString(market.section, kFieldKey, ""), fields);
        set.fields.insert(set.fields.end(), fields.begin(), fields.end());
      }
    }
    m_defaults.push_back(std::move(set));
  }
}

const SF7FieldSet* CF7FieldSetupPage::DefaultSetOf(int market) const {
  if (market < 0 || market >= 7) return nullptr;
  for (const SF7FieldSet& set : m_defaults)
    if (set.section == kMarkets[market].section) return &set;
  return nullptr;
}

void CF7FieldSetupPage::LoadUserSets() {
  // A market the defaults file leaves out, or a defaults file that cannot be read, falls back
  // on the built-in record of that market rather than on whichever record sits at its place.
  const auto defaultsOf = [this](int market) {
    const SF7FieldSet* set = DefaultSetOf(market);
    return set ? *set : F7BuiltInSet(kMarkets[market]);
  };
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, kF7UserFile);
  CVeskSetting file;
  if (FieldPageFileExists(path) && file.LoadFileByFileOrder(path)) {
    for (int i = 0; i < 7; ++i) {
      const Market& market = kMarkets[i];
      if (FieldPageKeys(file, market.section).empty()) {
        m_user.push_back(defaultsOf(i));
        continue;
      }
      SF7FieldSet set{market.section, market.count, {}};
      CVeskFieldsClass::DisposeSavingString(file.QueryString(market.section, kFieldKey, ""), set.fields);
      m_user.push_back(std::move(set));
    }
    return;
  }
  // No user file, or one that cannot be read: the defaults are the user's choice, so an OK
  // writes what the page showed.
  for (int i = 0; i < 7; ++i) m_user.push_back(defaultsOf(i));
}

SF7FieldSet* CF7FieldSetupPage::UserSetOf(int market) {
  if (market < 0 || market >= 7) return nullptr;
  for (SF7FieldSet& set : m_user)
    if (set.section == kMarkets[market].section) return &set;
  return nullptr;
}

BOOL CF7FieldSetupPage::OnInitDialog() {
  CFieldSetListPage::OnInitDialog();
  for (const Market& market : kMarkets) SendDlgItemMessage(IDC_MARKET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(market.text));
  SendDlgItemMessage(IDC_MARKET, CB_SETCURSEL, 0, 0);
  ChangeMarket();
  return TRUE;
}

int CF7FieldSetupPage::FieldLimit() const { return std::atoi(LimitText().GetString()); }

CString CF7FieldSetupPage::LimitText() const {
  if (const SF7FieldSet* set = DefaultSetOf(m_market)) return set->count;
  return m_market >= 0 && m_market < 7 ? CString(kMarkets[m_market].count) : CString("0");
}

void CF7FieldSetupPage::ChangeMarket() {
  int selected = static_cast<int>(SendDlgItemMessage(IDC_MARKET, CB_GETCURSEL, 0, 0));
  if (selected < 0 || selected >= 7) selected = 0;
  if (selected == m_market) return;
  if (m_market >= 0) StoreCurrentMarket();
  m_market = selected;
  const SF7FieldSet* defaults = DefaultSetOf(m_market);
  m_marketDefaults = defaults ? defaults->fields : F7BuiltInFields(std::atoi(kMarkets[m_market].count));
  const SF7FieldSet* user = UserSetOf(m_market);
  m_marketChosen = user ? user->fields : m_marketDefaults;
  FillLists(m_marketChosen, m_marketDefaults);
}

void CF7FieldSetupPage::StoreCurrentMarket() {
  if (m_market < 0 || m_market >= 7) return;
  m_marketChosen = ChosenToppedUp(static_cast<size_t>(std::max(0, std::atoi(kMarkets[m_market].count))));
  if (SF7FieldSet* user = UserSetOf(m_market)) user->fields = m_marketChosen;
}

void CF7FieldSetupPage::RestoreDefaults() {
  m_marketChosen = m_marketDefaults;
  FillLists(m_marketChosen, m_marketDefaults);
}

BOOL CF7FieldSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_MARKET && HIWORD(wParam) == CBN_SELCHANGE) {
    ChangeMarket();
    return TRUE;
  }
  return CFieldSetListPage::OnCommand(wParam, lParam);
}

void CF7FieldSetupPage::OnOK() {
  StoreCurrentMarket();
  CVeskSetting file;
  CString text;
  for (const SF7FieldSet& set : m_user) {
    file.AddSection(set.section);
    CVeskFieldsClass::ComposeSavingString(set.fields, text);
    file.AddString(set.section, kFieldKey, text);
  }
  m_saved = SaveFieldPageFile(file, kF7UserFile);
  SendKorvixSettingsNotice(ID_KORVIX_F7_FIELD_CHANGED);
  CFieldSetListPage::OnOK();
}

// ---- "F7權證欄位設定" ----

const std::vector<CF7WFieldSetupPage::enumFieldType>& CF7WFieldSetupPage::Candidates() {
  static const std::vector<enumFieldType> list = [] {
    std::vector<enumFieldType> out(kF7Candidates, kF7Candidates + kWarrantSharedCandidates);
    out.insert(out.end(), std::begin(kWarrantOwnCandidates), std::end(kWarrantOwnCandidates));
    return out;
  }();
  return list;
}

const std::vector<CF7WFieldSetupPage::enumFieldType>& CF7WFieldSetupPage::Defaults() {
  static const std::vector<enumFieldType> list(std::begin(kWarrantDefaults), std::end(kWarrantDefaults));
  return list;
}

CF7WFieldSetupPage::CF7WFieldSetupPage()
    : CFieldSetListPage(RegisterFieldPageTemplate(IDD, &kF7WFieldPageTemplate),
                        {IDC_AVAILABLE, IDC_CHOSEN, IDC_COUNT, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN, IDC_DEFAULTS},
                        Candidates()) {
  SetSettingsPageTitle(*this, "F7權證欄位設定");
  CString path;
  VeskConfig::GetPrivateConfigFilePath(path, kF7WUserFile);
  if (!FieldPageFileExists(path)) {
    m_chosenIds = Defaults();
    return;
  }
  CVeskSetting file;
  if (!file.LoadFile(path)) return;  // unreadable: an empty choice, shown as the defaults
  if (!file.IsExist(kF7WSection, kFieldKey)) {
    m_chosenIds = Defaults();
    return;
  }
  CVeskFieldsClass::DisposeSavingString(file.QueryString(kF7WSection, kFieldKey, ""), m_chosenIds);
}

BOOL CF7WFieldSetupPage::OnInitDialog() {
  CFieldSetListPage::OnInitDialog();
  FillLists(m_chosenIds, Defaults());
  return TRUE;
}

CString CF7WFieldSetupPage::LimitText() const {
  CString text;
  text.Format("%d", kLimit);
  return text;
}

void CF7WFieldSetupPage::RestoreDefaults() {
  m_chosenIds = Defaults();
  FillLists(m_chosenIds, Defaults());
}

void CF7WFieldSetupPage::OnOK() {
  m_chosenIds = ChosenToppedUp(kLimit);
  CVeskSetting file;
  CString text;
  file.AddSection(kF7WSection);
  CVeskFieldsClass::ComposeSavingString(m_chosenIds, text);
  file.AddString(kF7WSection, kFieldKey, text);
  m_saved = SaveFieldPageFile(file, kF7WUserFile);
  SendKorvixSettingsNotice(ID_KORVIX_F7W_FIELD_CHANGED);
  CFieldSetListPage::OnOK();
}
