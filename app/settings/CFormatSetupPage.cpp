#include "CFormatSetupPage.h"

#include <map>

#include "CGlobalSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "KorvixSettingsSheet.h"
#include "PanelConstantTables.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"

using namespace VeskUtility;

namespace {

const char* const& kBlackSquare = KorvixPanelTables::kChangeSignText;
const std::vector<const char*> kZeroSigns = {"0", " ", "-", "*"};
const std::vector<const char*> kSplitSigns = {" ", "/", ":", "-"};

std::string OneByte(char sign) { return sign ? std::string(1, sign) : std::string(); }
char FirstByte(const std::string& value) { return value.empty() ? '\0' : value[0]; }
std::string TextOf(const char* sign) { return sign ? sign : ""; }

// The templates made from the rows: a note on top, one line per switch and per list, the
// defaults button below them.
struct FormatPageTemplate {
  std::vector<DLGITEMTEMPLATEEX_TABLE> items;
  DLGTEMPLATE_TABLE dialog{};
};

UINT RegisterFormatPageTemplate(const SFormatPageRow& row) {
  static std::map<UINT, FormatPageTemplate> made;
  if (made.count(row.templateId)) return row.templateId;
  FormatPageTemplate& page = made[row.templateId];
  page.items.push_back({"Static", row.note, static_cast<UINT>(-1), 7, 7, 300, 20, WS_VISIBLE, 0});
  short y = 32;
  for (const SFormatCheckRow& check : row.checks) {
    page.items.push_back({"Button", check.text, check.id, 7, y, 150, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0});
    y = static_cast<short>(y + 18);
  }
  for (const SFormatListRow& list : row.lists) {
    page.items.push_back({"Static", list.label, static_cast<UINT>(-1), 7, static_cast<short>(y + 2), 60, 10, WS_VISIBLE, 0});
    page.items.push_back({"ComboBox", "", list.id, 70, y, 60, 100, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0});
    y = static_cast<short>(y + 18);
  }
  page.items.push_back({"Button", "回復預設", row.restoreId, 7, static_cast<short>(y + 8), 60, 14,
                        WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
  page.dialog = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 331, 292, row.caption, 9, "MS Sans Serif", 400, 0, 1,
                 page.items.data(), static_cast<int>(page.items.size())};
  Platform::RegisterDialogTemplate(row.templateId, &page.dialog);
  return row.templateId;
}

}  // namespace

const std::vector<SFormatPageRow>& CFormatSetupPage::FormatPageRows() {
  static const std::vector<SFormatPageRow> rows = {
      {"CPriceFormatSetupPage", 126, "格式::價",
       "設定價格揭示格式，用於買進、賣出、最高、最低、成交、平均、開盤、收盤、漲停、跌停價...等。", 1209,
       {{1213, "顯示前置狀態符號", {1215, 1216, 1217, 1218, 1219}}, {1214, "顯示正負符號", {1220, 1221}}},
       {{1215, "漲停", {"+", " ", "C", "c", "△", "▲"}, 't'},
        {1216, "上漲", {" ", "△", "▲"}, 't'},
        {1217, "平盤", {" ", "E", "e", "="}, 't'},
        {1218, "下跌", {" ", "▽", "▼"}, 't'},
        {1219, "跌停", {"-", " ", "F", "f", "▽", "▼"}, 't'},
        {1220, "正", {" ", "+", "＋"}, 't'},
        {1221, "負", {" ", "-", "－"}, 't'},
        {1223, "未成交", {"0", " ", "x", "X", "-", "*"}, 'c'},
        {1222, "零", {"0", " ", "x", "X", "-", "*"}, 'c'}},
       [] {
         return std::vector<std::string>{TextOf(PriceFormat_GetCeilingSign()), TextOf(PriceFormat_GetRisesSign()),
                                         TextOf(PriceFormat_GetFlatSign()),    TextOf(PriceFormat_GetFallSign()),
                                         TextOf(PriceFormat_GetFloorSign()),   TextOf(PriceFormat_GetPlusSign()),
                                         TextOf(PriceFormat_GetMinusSign()),   OneByte(PriceFormat_GetNonDealSign()),
                                         OneByte(PriceFormat_GetZeroSign())};
       },
       [] { return std::vector<int>{PriceFormat_IsShowPrefixSign(), PriceFormat_IsShowPlusMinusSign()}; },
       [](const std::vector<std::string>& v) {
         PriceFormat_SetZeroSign(FirstByte(v[8]));
         PriceFormat_SetNonDealSign(FirstByte(v[7]));
         PriceFormat_SetPrefixSign(v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str(), v[4].c_str());
         PriceFormat_SetPlusMinusSign(v[5].c_str(), v[6].c_str());
       },
       {PriceFormat_EnablePrefixSign, PriceFormat_EnablePlusMinusSign}, PriceFormat_LoadDefault},
      {"CVolumeFormatSetupPage", 127, "格式::量",
       "設定價格揭示格式，用於買進、賣出、最高、最低、成交、平均、開盤、收盤、漲停、跌停價...等。", 1201,
       {{1224, "顯示千分位符號", {1225}}},
       {{1225, "千分位", {",", ".", " "}, 'c'}, {1226, "零", kZeroSigns, 'c'}},
       [] { return std::vector<std::string>{OneByte(VolumeFormat_GetCommaSign()), OneByte(VolumeFormat_GetZeroSign())}; },
       [] { return std::vector<int>{VolumeFormat_IsShowCommaSign()}; },
       [](const std::vector<std::string>& v) {
         VolumeFormat_SetCommaSign(FirstByte(v[0]));
         VolumeFormat_SetZeroSign(FirstByte(v[1]));
       },
       {VolumeFormat_EnableCommaSign}, VolumeFormat_LoadDefault},
      {"CCommaWithDotFormatSetupPage", 118, "格式::成交值", "設定成交值揭示格式，用於成交值。", 1203,
       {{1229, "顯示千分位符號", {1228}}},
       {{1228, "千分位", {".", ","}, 'c'}, {1227, "零", kZeroSigns, 'c'}},
       [] {
         return std::vector<std::string>{OneByte(CommaFormatWithDot_GetCommaSign()),
                                         OneByte(CommaFormatWithDot_GetZeroSign())};
       },
       [] { return std::vector<int>{CommaFormatWithDot_IsShowCommaSign()}; },
       [](const std::vector<std::string>& v) {
         CommaFormatWithDot_SetCommaSign(FirstByte(v[0]));
         CommaFormatWithDot_SetZeroSign(FirstByte(v[1]));
       },
       {CommaFormatWithDot_EnableCommaSign}, CommaFormatWithDot_LoadDefault},
      {"CDiffPriceFormatSetupPage", 120, "格式::漲跌價", "設定漲跌價揭示格式，用於漲跌價。", 1205,
       {{1230, "顯示前置狀態符號", {1231, 1232, 1233}}},
       {{1231, "上漲", {"+", "＋", "△", "▲", " "}, 't'},
        {1232, "平盤", {"=", "＝", " "}, 't'},
        {1233, "下跌", {"x", "-", "－", "▽", "▼", " "}, 't'},
        {1234, "零", kZeroSigns, 'c'}},
       [] {
         return std::vector<std::string>{TextOf(DiffPriceFormat_GetRisesSign()), TextOf(DiffPriceFormat_GetFlatSign()),
                                         TextOf(DiffPriceFormat_GetFallSign()), OneByte(DiffPriceFormat_GetZeroSign())};
       },
       [] { return std::vector<int>{DiffPriceFormat_IsShowPrefixSign()}; },
       [](const std::vector<std::string>& v) {
         DiffPriceFormat_SetZeroSign(FirstByte(v[3]));
         DiffPriceFormat_SetPrefixSign(v[0].c_str(), v[1].c_str(), v[2].c_str());
       },
       {DiffPriceFormat_EnablePrefixSign}, DiffPriceFormat_LoadDefault},
      {"CPercentWithSignFormatSetupPage", 125, "格式::漲跌幅", "設定漲跌幅揭示格式，用於漲跌幅。", 1208,
       {{1237, "顯示前置狀態符號", {1238, 1239, 1240}}, {1236, "顯示百分比符號", {1235}}},
       {{1238, "上漲", {"+", "＋", "△", "▲", " "}, 't'},
        {1239, "平盤", {"=", "＝", " "}, 't'},
        {1240, "下跌", {"-", "－", "▽", "▼", " "}, 't'},
        {1235, "百分比", {"%", " "}, 'c'},
        {1241, "零", {" ", "0", "-", "*"}, 'c'}},
       [] {
         return std::vector<std::string>{
             TextOf(PercentFormatWithSign_GetRisesSign()), TextOf(PercentFormatWithSign_GetFlatSign()),
             TextOf(PercentFormatWithSign_GetFallSign()), OneByte(PercentFormatWithSign_GetPercentSign()),
             OneByte(PercentFormatWithSign_GetZeroSign())};
       },
       [] {
         return std::vector<int>{PercentFormatWithSign_IsShowPrefixSign(), PercentFormatWithSign_IsShowPercentSign()};
       },
       [](const std::vector<std::string>& v) {
         PercentFormatWithSign_SetZeroSign(FirstByte(v[4]));
         PercentFormatWithSign_SetPercentSign(FirstByte(v[3]));
         PercentFormatWithSign_SetPrefixSign(v[0].c_str(), v[1].c_str(), v[2].c_str());
       },
       {PercentFormatWithSign_EnablePrefixSign, PercentFormatWithSign_EnablePercentSign},
       PercentFormatWithSign_LoadDefault},
      {"CPercentFormatSetupPage", 124, "格式::振幅", "設定振幅揭示格式，用於振幅。", 1207,
       {{1244, "顯示百分比符號", {1243}}},
       {{1243, "百分比", {"%", " "}, 'c'}, {1242, "零", {" ", "0", "-", "*"}, 'c'}},
       [] { return std::vector<std::string>{OneByte(PercentFormat_GetPercentSign()), OneByte(PercentFormat_GetZeroSign())}; },
       [] { return std::vector<int>{PercentFormat_IsShowPercentSign()}; },
       [](const std::vector<std::string>& v) {
         PercentFormat_SetPercentSign(FirstByte(v[0]));
         PercentFormat_SetZeroSign(FirstByte(v[1]));
       },
       {PercentFormat_EnablePercentSign}, PercentFormat_LoadDefault},
      {"CNumberFormatSetupPage", 121, "格式::數字(不含千分位)", "設定數字揭示格式，用於均量、量比率、內外比...等。", 1206,
       {},
       {{1245, "零", kZeroSigns, 'c'}},
       [] { return std::vector<std::string>{OneByte(NumberFormat_GetZeroSign())}; },
       [] { return std::vector<int>{}; },
       [](const std::vector<std::string>& v) { NumberFormat_SetZeroSign(FirstByte(v[0])); },
       {}, NumberFormat_LoadDefault},
      {"CCommaFormatSetupPage", 117, "格式::數字(含千分位)", "設定數字揭示格式，用於成交筆數。", 1202,
       {{1248, "顯示千分位符號", {1247}}},
       {{1247, "千分位", {".", ",", " "}, 'c'}, {1246, "零", kZeroSigns, 'c'}},
       [] { return std::vector<std::string>{OneByte(CommaFormat_GetCommaSign()), OneByte(CommaFormat_GetZeroSign())}; },
       [] { return std::vector<int>{CommaFormat_IsShowCommaSign()}; },
       [](const std::vector<std::string>& v) {
         CommaFormat_SetCommaSign(FirstByte(v[0]));
         CommaFormat_SetZeroSign(FirstByte(v[1]));
       },
       {CommaFormat_EnableCommaSign}, CommaFormat_LoadDefault},
      {"CTimeFormatSetupPage", 123, "格式::時間", "設定時間間隔符號。", 1210,
       {},
       {{1249, "時間間隔符號", kSplitSigns, 'c'}},
       [] { return std::vector<std::string>{OneByte(TimeFormat_GetSplitSign())}; },
       [] { return std::vector<int>{}; },
       // Nothing chosen keeps the sign.
       [](const std::vector<std::string>& v) {
         if (!v[0].empty()) TimeFormat_SetSplitSign(v[0][0]);
       },
       {}, TimeFormat_LoadDefault},
      {"CDateFormatSetupPage", 119, "格式::日期", "設定日期間隔符號。", 1204,
       {},
       {{1250, "日期間隔符號", kSplitSigns, 'c'}},
       [] { return std::vector<std::string>{OneByte(DateFormat_GetSplitSign())}; },
       [] { return std::vector<int>{}; },
       [](const std::vector<std::string>& v) { DateFormat_SetSplitSign(FirstByte(v[0])); },
       {}, DateFormat_LoadDefault},
      {"CChangeSignFormatSetupPage", 116, "格式::近六筆漲跌符號", "設定近六筆漲跌符號。", 1200,
       {},
       {{1253, "上漲", {"R", "r", "+", "/", kBlackSquare, " "}, '1'},
        {1251, "平盤", {"E", "e", "=", "-", kBlackSquare, " "}, '2'},
        {1252, "下跌", {"x", "F", "f", "-", kBlackSquare, " "}, '3'}},
       [] {
         return std::vector<std::string>{OneByte(ChangeSignFormat_GetRisesSign()), OneByte(ChangeSignFormat_GetFlatSign()),
                                         OneByte(ChangeSignFormat_GetFallSign())};
       },
       [] { return std::vector<int>{}; },
       [](const std::vector<std::string>& v) { ChangeSignFormat_SetSign(FirstByte(v[0]), FirstByte(v[1]), FirstByte(v[2])); },
       {}, ChangeSignFormat_LoadDefault},
  };
  return rows;
}

const SFormatPageRow* CFormatSetupPage::FindFormatPageRow(const char* className) {
  for (const SFormatPageRow& row : FormatPageRows())
    if (CString(row.className) == className) return &row;
  return nullptr;
}

CFormatSetupPage::CFormatSetupPage(const SFormatPageRow& row)
    : CSettingsPage(RegisterFormatPageTemplate(row), row.caption), m_row(row) {}

BOOL CFormatSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (const SFormatListRow& list : m_row.lists) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(list.id)));
    if (!combo) continue;
    for (const char* item : list.items) combo->AddString(item);
  }
  FillControls();
  return TRUE;
}

bool CFormatSetupPage::SelectSign(UINT listId, const char* text) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(listId)));
  if (!combo) return false;
  // Exact: "X" and "x" are different signs.
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString item;
    combo->GetLBText(i, item);
    if (item == text) {
      combo->SetCurSel(i);
      return true;
    }
  }
  combo->SetCurSel(-1);
  return false;
}

CString CFormatSetupPage::GetSignText(UINT listId) const {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(listId)));
  CString text;
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}

void CFormatSetupPage::FillControls() {
  const std::vector<std::string> signs = m_row.readSigns();
  for (size_t i = 0; i < m_row.lists.size() && i < signs.size(); ++i) {
    const SFormatListRow& list = m_row.lists[i];
    std::string shown = signs[i];
    if (list.kind >= '1' && list.kind <= '3' && shown.size() == 1 && shown[0] == list.kind) shown = kBlackSquare;
    // A format without the sign shows the blank item.
    if (shown.empty()) shown = " ";
    SelectSign(list.id, shown.c_str());
  }
  const std::vector<int> flags = m_row.readFlags();
  for (size_t i = 0; i < m_row.checks.size() && i < flags.size(); ++i)
    CheckDlgButton(static_cast<int>(m_row.checks[i].id), flags[i] ? BST_CHECKED : BST_UNCHECKED);
  EnableLists();
}

void CFormatSetupPage::EnableLists() {
  for (const SFormatCheckRow& check : m_row.checks) {
    const BOOL on = IsDlgButtonChecked(static_cast<int>(check.id)) == BST_CHECKED;
    for (UINT id : check.lists)
      if (CWnd* list = GetDlgItem(static_cast<int>(id))) list->EnableWindow(on);
  }
}

std::vector<std::string> CFormatSetupPage::ListValues() const {
  std::vector<std::string> values;
  for (const SFormatListRow& list : m_row.lists) {
    const std::string text = GetSignText(list.id).GetString();
    if (list.kind >= '1' && list.kind <= '3' && text == kBlackSquare) values.push_back(std::string(1, list.kind));
    else if (list.kind == 't') values.push_back(text);
    else values.push_back(text.empty() ? std::string() : text.substr(0, 1));
  }
  return values;
}

bool CFormatSetupPage::DiffersFromLive() {
  const std::vector<int> flags = m_row.readFlags();
  for (size_t i = 0; i < m_row.checks.size() && i < flags.size(); ++i)
    if ((IsDlgButtonChecked(static_cast<int>(m_row.checks[i].id)) == BST_CHECKED) != (flags[i] != 0)) return true;
  const std::vector<std::string> live = m_row.readSigns();
  const std::vector<std::string> shown = ListValues();
  for (size_t i = 0; i < m_row.lists.size() && i < live.size(); ++i) {
    if (m_row.lists[i].kind == 't') {
      if (shown[i] != live[i]) return true;
    } else if (shown[i].empty() ? !live[i].empty() : shown[i] != live[i]) {
      return true;
    }
  }
  return false;
}

void CFormatSetupPage::ApplyChanges() {
  m_row.applySigns(ListValues());
  const std::vector<int> flags = m_row.readFlags();
  for (size_t i = 0; i < m_row.checks.size() && i < flags.size() && i < m_row.enableFlags.size(); ++i) {
    const int ticked = IsDlgButtonChecked(static_cast<int>(m_row.checks[i].id)) == BST_CHECKED ? 1 : 0;
    if (ticked != (flags[i] ? 1 : 0)) m_row.enableFlags[i](ticked);
  }
  SendKorvixSettingsNotice(ID_KORVIX_FORMAT_CHANGED);
  g_bFormatSettingChanged = 1;
}

BOOL CFormatSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == m_row.restoreId) {
      // The defaults take effect at once; Cancel does not take them back.
      m_row.loadDefault();
      FillControls();
      g_bFormatSettingChanged = 1;
      return TRUE;
    }
    for (const SFormatCheckRow& check : m_row.checks) {
      if (check.id != id) continue;
      const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
      EnableLists();
      return handled || TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- the decimal display ----

namespace {

const DLGITEMTEMPLATEEX_TABLE kDotPageItems[] = {
    {"Static", "設定商品價格的小數顯示方式。", static_cast<UINT>(-1), 7, 7, 300, 12, WS_VISIBLE, 0},
    {"Button", "依國別設定", static_cast<UINT>(-1), 7, 24, 200, 112, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Static", "台股", static_cast<UINT>(-1), 15, 40, 50, 10, WS_VISIBLE, 0},
    {"Button", "小數點", 1367, 70, 38, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "畫底線", 1368, 130, 38, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "港股", static_cast<UINT>(-1), 15, 58, 50, 10, WS_VISIBLE, 0},
    {"Button", "小數點", 1369, 70, 56, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "畫底線", 1370, 130, 56, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "滬股", static_cast<UINT>(-1), 15, 76, 50, 10, WS_VISIBLE, 0},
    {"Button", "小數點", 1373, 70, 74, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "畫底線", 1374, 130, 74, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "深股", static_cast<UINT>(-1), 15, 94, 50, 10, WS_VISIBLE, 0},
    {"Button", "小數點", 1375, 70, 92, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "畫底線", 1376, 130, 92, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "國際指數", static_cast<UINT>(-1), 15, 112, 50, 10, WS_VISIBLE, 0},
    {"Button", "小數點", 1371, 70, 110, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "畫底線", 1372, 130, 110, 50, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Button", "回復預設", CDotFormatSetupPage::IDC_RESTORE, 7, 144, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kDotPageTemplate = SettingsPageTemplate("格式::小數點", kDotPageItems);

int DotValue(size_t market) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (market) {
    case 0: return settings.IsEnableTWShortenPrice();
    case 1: return settings.IsEnableHKShortenPrice();
    case 2: return settings.IsEnableSHShortenPrice();
    case 3: return settings.IsEnableSZShortenPrice();
    default: return settings.IsEnableINTShortenPrice();
  }
}

void SetDotValue(size_t market, BOOL value) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (market) {
    case 0: settings.EnableTWShortenPrice(value); break;
    case 1: settings.EnableHKShortenPrice(value); break;
    case 2: settings.EnableSHShortenPrice(value); break;
    case 3: settings.EnableSZShortenPrice(value); break;
    default: settings.EnableINTShortenPrice(value); break;
  }
}

}  // namespace

const std::vector<CDotFormatSetupPage::Market>& CDotFormatSetupPage::Markets() {
  static const std::vector<Market> markets = {
      {"台股", "TW", 1367, 1368}, {"港股", "HK", 1369, 1370}, {"滬股", "SH", 1373, 1374},
      {"深股", "SZ", 1375, 1376}, {"國際指數", "INT", 1371, 1372}};
  return markets;
}

CDotFormatSetupPage::CDotFormatSetupPage()
    : CPropertyPage(Platform::RegisterDialogTemplateOnce<CDotFormatSetupPage>(kDotPageTemplate)) {
  SetSettingsPageTitle(*this, "格式::小數點");
}

void CDotFormatSetupPage::ShowValue(size_t market, int value) {
  const Market& row = Markets()[market];
  CheckDlgButton(static_cast<int>(row.pointId), value == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(static_cast<int>(row.underlineId), value == 0 ? BST_UNCHECKED : BST_CHECKED);
}

BOOL CDotFormatSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (size_t i = 0; i < Markets().size(); ++i) ShowValue(i, DotValue(i));
  return TRUE;
}

void CDotFormatSetupPage::RestoreDefaults() {
  CString path;
  CVeskSetting defaults;
  if (VeskConfig::GetPublicConfigFilePath(path, "FormatDefault.ini") && defaults.LoadFile(path) &&
      defaults.IsExist("DotDisplay_Shorten")) {
    for (size_t i = 0; i < Markets().size(); ++i) {
      // A missing key keeps what the row shows.
      const int current = IsDlgButtonChecked(static_cast<int>(Markets()[i].pointId)) == BST_CHECKED ? 0 : 1;
      ShowValue(i, defaults.QueryInteger("DotDisplay_Shorten", Markets()[i].key, current));
    }
  }
  g_bFormatSettingChanged = 1;
}

BOOL CDotFormatSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_RESTORE && HIWORD(wParam) == BN_CLICKED) {
    RestoreDefaults();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CDotFormatSetupPage::OnOK() {
  for (size_t i = 0; i < Markets().size(); ++i)
    SetDotValue(i, IsDlgButtonChecked(static_cast<int>(Markets()[i].pointId)) == BST_CHECKED ? FALSE : TRUE);
  SendKorvixSettingsNotice(ID_KORVIX_FORMAT_CHANGED);
  g_bFormatSettingChanged = 1;
  CPropertyPage::OnOK();
}
