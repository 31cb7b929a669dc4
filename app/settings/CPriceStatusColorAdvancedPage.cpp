#include "CPriceStatusColorAdvancedPage.h"

#include "CGlobalSetting.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixSettingsSheet.h"
#include "PanelConstantTables.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"

namespace {

constexpr UINT kFirstFieldEntry = 160;
constexpr UINT kButtonBackEntry = 304;
const char* const kPriceLabels[] = {"買進價", "賣出價", "成交價", "開盤價", "最高價", "最低價", "漲跌價", "漲跌幅"};
const char* const kPriceKeys[] = {"BUY", "SELL", "TRADE", "OPEN", "HIGH", "LOW", "DIFF", "PERCENT"};

std::vector<DLGITEMTEMPLATEEX_TABLE> MakeAdvancedPageItems() {
  std::vector<DLGITEMTEMPLATEEX_TABLE> items = {
      {"Static", "設定價格揭示變色方式，用於買進、賣出、成交、開盤、最高、最低、漲跌、漲跌幅，若為平盤價皆以欄位色顯示。",
       static_cast<UINT>(-1), 7, 7, 330, 20, WS_VISIBLE, 0},
      {"Button", "欄位", static_cast<UINT>(-1), 7, 30, 60, 170, WS_VISIBLE | BS_GROUPBOX, 0},
      {"Button", "變色方式", static_cast<UINT>(-1), 72, 30, 150, 170, WS_VISIBLE | BS_GROUPBOX, 0},
      {"Button", "欄位顏色設定", static_cast<UINT>(-1), 227, 30, 110, 170, WS_VISIBLE | BS_GROUPBOX, 0},
  };
  for (int row = 0; row < CPriceStatusColorAdvancedPage::kPriceCount; ++row) {
    const short y = static_cast<short>(44 + row * 19);
    items.push_back({"Static", kPriceLabels[row], static_cast<UINT>(-1), 14, static_cast<short>(y + 2), 48, 10, WS_VISIBLE, 0});
    items.push_back({"ComboBox", "", CPriceStatusColorAdvancedPage::IDC_FIRST_RULE + static_cast<UINT>(row), 78, y, 138,
                     100, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0});
    items.push_back({"Button", "欄位色", CPriceStatusColorAdvancedPage::IDC_FIRST_COLOR + static_cast<UINT>(row), 233, y,
                     98, 14, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0});
  }
  items.push_back({"Button", "回復預設", CPriceStatusColorAdvancedPage::IDC_RESTORE, 7, 206, 60, 14,
                   WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
  items.push_back({"Static", "-依價格狀態變色：該數值高於/低於昨收價", static_cast<UINT>(-1), 7, 226, 330, 10, WS_VISIBLE, 0});
  items.push_back({"Static", "-依成交價變色　：成交價高於/低於昨收價", static_cast<UINT>(-1), 7, 237, 330, 10, WS_VISIBLE, 0});
  items.push_back({"Static", "-依漲跌停變色　：只隨漲停/跌停變色，其它漲/跌/平依系統欄位色", static_cast<UINT>(-1), 7, 248,
                   330, 10, WS_VISIBLE, 0});
  items.push_back({"Static", "-依欄位變色　　：依系統欄位色", static_cast<UINT>(-1), 7, 259, 330, 10, WS_VISIBLE, 0});
  return items;
}

UINT RegisterAdvancedPageTemplate() {
  static const std::vector<DLGITEMTEMPLATEEX_TABLE> items = MakeAdvancedPageItems();
  static const DLGTEMPLATE_TABLE dialog = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 345, 274,
                                           "顏色::狀態顏色::價格變色方式*", 8, "MS Shell Dlg", 400, 0, 1, items.data(),
                                           static_cast<int>(items.size())};
  return Platform::RegisterDialogTemplateOnce<CPriceStatusColorAdvancedPage>(dialog);
}

CVeskPalette* AdvancedPagePalette() {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  return pool.IsInitialized() ? pool.GetVeskPalette() : nullptr;
}

UINT EntryOfRow(int row) { return kFirstFieldEntry + 2u * static_cast<UINT>(row); }

}  // namespace

unsigned CPriceStatusColorAdvancedPage::GetRule(int row) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  switch (row) {
    case 0: return s.GetPriceColorRuleBUY();
    case 1: return s.GetPriceColorRuleSELL();
    case 2: return s.GetPriceColorRuleTRADE();
    case 3: return s.GetPriceColorRuleOPEN();
    case 4: return s.GetPriceColorRuleHIGH();
    case 5: return s.GetPriceColorRuleLOW();
    case 6: return s.GetPriceColorRuleDIFF();
    default: return s.GetPriceColorRulePERCENT();
  }
}

void CPriceStatusColorAdvancedPage::SetRule(int row, unsigned rule) {
  VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  switch (row) {
    case 0: s.SetPriceColorRuleBUY(rule); break;
    case 1: s.SetPriceColorRuleSELL(rule); break;
    case 2: s.SetPriceColorRuleTRADE(rule); break;
    case 3: s.SetPriceColorRuleOPEN(rule); break;
    case 4: s.SetPriceColorRuleHIGH(rule); break;
    case 5: s.SetPriceColorRuleLOW(rule); break;
    case 6: s.SetPriceColorRuleDIFF(rule); break;
    default: s.SetPriceColorRulePERCENT(rule); break;
  }
}

const char* CPriceStatusColorAdvancedPage::RuleText(unsigned rule) { return KorvixPanelTables::kPriceStatusColorRules[rule]; }

CPriceStatusColorAdvancedPage::CPriceStatusColorAdvancedPage()
    : CSettingsPage(RegisterAdvancedPageTemplate(), "顏色::狀態顏色::價格變色方式*") {}

COLORREF CPriceStatusColorAdvancedPage::GetPendingColor(int row) const {
  auto found = m_pendingColor.find(EntryOfRow(row));
  return found == m_pendingColor.end() ? 0xFFFFFFFFu : found->second;
}

void CPriceStatusColorAdvancedPage::SelectRule(int row, unsigned rule) {
  CComboBox* list = GetRuleList(row);
  if (!list) return;
  int position = static_cast<int>(rule);
  // The trade price's list lacks rule 1.
  if (row == kTradeRow) position = rule > 0 ? static_cast<int>(rule) - 1 : 0;
  list->SetCurSel(position < list->GetCount() ? position : -1);
}

BOOL CPriceStatusColorAdvancedPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CVeskPalette* palette = AdvancedPagePalette();
  for (int row = 0; row < kPriceCount; ++row) {
    if (CComboBox* list = GetRuleList(row)) {
      for (unsigned rule = 0; rule <= 3; ++rule)
        if (row != kTradeRow || rule != 1) list->AddString(KorvixPanelTables::kPriceStatusColorRules[rule]);
    }
    auto button = std::make_unique<CVeskButton>();
    if (button->SubclassDlgItem(IDC_FIRST_COLOR + static_cast<UINT>(row), this)) {
      button->SetWindowText("編輯前景色");
      button->SetBeShinyButton(TRUE);
      if (palette) button->SetBKColor(palette->GetColor(kButtonBackEntry));
      button->SetFont(GetFont());
    }
    m_buttons.push_back(std::move(button));
  }
  for (int row = 0; row < kPriceCount; ++row) {
    const UINT entry = EntryOfRow(row);
    m_buttonOfEntry[entry] = IDC_FIRST_COLOR + static_cast<UINT>(row);
    const COLORREF color = palette ? palette->GetColor(entry) : 0;
    m_pendingColor[entry] = color;
    m_buttons[static_cast<size_t>(row)]->SetTextColor(color);
  }
  for (int row = 0; row < kPriceCount; ++row) SelectRule(row, GetRule(row));
  return TRUE;
}

void CPriceStatusColorAdvancedPage::ChooseFieldColor(int row, COLORREF color) {
  if (row < 0 || row >= kPriceCount) return;
  m_pendingColor[EntryOfRow(row)] = color;
  m_buttons[static_cast<size_t>(row)]->SetTextColor(color);
  Invalidate();
}

bool CPriceStatusColorAdvancedPage::DiffersFromLive() {
  for (int row = 0; row < kPriceCount; ++row) {
    CComboBox* list = GetRuleList(row);
    CString shown;
    if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), shown);
    const char* live = RuleText(GetRule(row));
    if (!live || shown != live) return true;
  }
  CVeskPalette* palette = AdvancedPagePalette();
  if (!palette) return false;
  for (const auto& [entry, color] : m_pendingColor)
    if (palette->GetColor(entry) != color) return true;
  return false;
}

void CPriceStatusColorAdvancedPage::ApplyChanges() {
  for (int row = 0; row < kPriceCount; ++row) {
    CComboBox* list = GetRuleList(row);
    const int position = list ? list->GetCurSel() : -1;
    unsigned rule = position >= 0 && position <= 3 ? static_cast<unsigned>(position) : 0;
    if (row == kTradeRow && rule > 0) rule += 1;
    SetRule(row, rule);
  }
  if (CVeskPalette* palette = AdvancedPagePalette())
    for (const auto& [entry, color] : m_pendingColor) palette->SetColor(entry, color);
  SendKorvixSettingsNotice(ID_KORVIX_COLOR_CHANGED);
  g_bFormatSettingChanged = 1;
}

void CPriceStatusColorAdvancedPage::RestoreDefaults() {
  CString path;
  CVeskSetting defaults;
  if (VeskConfig::GetPublicConfigFilePath(path, "FormatDefault.ini") && defaults.LoadFile(path) &&
      defaults.IsExist("PriceColorRule")) {
    for (int row = 0; row < kPriceCount; ++row) {
      const int value = defaults.QueryInteger("PriceColorRule", kPriceKeys[row], static_cast<int>(GetRule(row)));
      CComboBox* list = GetRuleList(row);
      int position = row == kTradeRow && value > 0 ? value - 1 : value;
      if (list && position >= 0 && position < list->GetCount()) list->SetCurSel(position);
    }
  }
  CVeskPalette* palette = AdvancedPagePalette();
  for (int row = 0; palette && row < kPriceCount; ++row) {
    const COLORREF color = palette->GetDefaultColor(EntryOfRow(row));
    m_pendingColor[EntryOfRow(row)] = color;
    m_buttons[static_cast<size_t>(row)]->SetTextColor(color);
    m_buttons[static_cast<size_t>(row)]->Invalidate();
  }
  // The format file is saved by the next OK, even after a Cancel now.
  g_bFormatSettingChanged = 1;
}

BOOL CPriceStatusColorAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_RESTORE) {
      RestoreDefaults();
      return TRUE;
    }
    if (id >= IDC_FIRST_COLOR && id < IDC_FIRST_COLOR + kPriceCount) {
      CColorDialog dialog(0, 0, this);
      if (dialog.DoModal() == IDOK) ChooseFieldColor(static_cast<int>(id - IDC_FIRST_COLOR), dialog.GetColor());
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
