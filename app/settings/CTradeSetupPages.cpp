#include "CTradeSetupPages.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CUserSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "KorvixSettingsSheet.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/WinApp.h"

namespace {

using VeskConfig::CGlobalSetting;

const char kTradePageUserSection[] = "TRADE";
const char kTradePageOtrSection[] = "TRADING_TYPE_SEGMENT";

CGlobalSetting& TradePageSettings() { return CGlobalSetting::Instance(); }

constexpr DWORD kTradePageRadioFirst = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kTradePageRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kTradePageCheck = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
constexpr DWORD kTradePageGroupBox = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kTradePagePush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kTradePageNumberEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER;
constexpr DWORD kTradePageStatic = WS_VISIBLE;
constexpr UINT kTradePageNoId = static_cast<UINT>(-1);

UINT RegisterTradePageTemplate(UINT id, const char* caption, const DLGITEMTEMPLATEEX_TABLE* items, int count) {
  // One template per page id, kept for the process.
  static std::vector<std::unique_ptr<DLGTEMPLATE_TABLE>> templates;
  for (const auto& made : templates)
    if (made->items == items) return id;
  templates.push_back(std::make_unique<DLGTEMPLATE_TABLE>(DLGTEMPLATE_TABLE{
      WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 331, 292, caption, 9, "MS Sans Serif", 400, 0, 1, items, count}));
  Platform::RegisterDialogTemplate(id, templates.back().get());
  return id;
}

template <size_t N>
UINT RegisterTradePage(UINT id, const char* caption, const DLGITEMTEMPLATEEX_TABLE (&items)[N]) {
  return RegisterTradePageTemplate(id, caption, items, static_cast<int>(N));
}


// "Basic\Otr.ini" in the public configuration folder, loaded; false when its path cannot be built.
bool LoadTradePageOtrDefaults(CVeskSetting& otr) {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "Basic", "Otr.ini", nullptr, nullptr) || path.IsEmpty()) return false;
  otr.LoadFile(path);
  return true;
}

// ---- the general order page ----

const char kTradeGeneralTitle[] = "下單::通用設定";
const DLGITEMTEMPLATEEX_TABLE kTradeGeneralItems[] = {
    {"Button", "下單成功後 ", kTradePageNoId, 7, 4, 317, 30, kTradePageGroupBox, 0},
    {"Button", "保留下單內容", 1311, 14, 16, 90, 12, kTradePageRadioFirst, 0},
    {"Button", "保留下單帳號，其他清空", 1312, 108, 16, 110, 12, kTradePageRadio, 0},
    {"Button", "清空下單內容 ", 1313, 222, 16, 90, 12, kTradePageRadio, 0},
    {"Button", "[現貨]", kTradePageNoId, 7, 38, 317, 58, kTradePageGroupBox, 0},
    {"Button", "啟動報價商品連動", 1378, 14, 50, 120, 12, kTradePageCheck, 0},
    {"Button", "保留下單內容", 1401, 24, 64, 290, 10, kTradePageRadioFirst, 0},
    {"Button", "恢復下單預設( 現股 /  1單位 /.... )", 1402, 24, 74, 290, 10, kTradePageRadio, 0},
    {"Button", "恢復下單預設 且 清除帳號與價格", 1403, 24, 84, 290, 10, kTradePageRadio, 0},
    {"Button", "[期選]", kTradePageNoId, 7, 100, 317, 58, kTradePageGroupBox, 0},
    {"Button", "啟動報價商品連動", 1379, 14, 112, 120, 12, kTradePageCheck, 0},
    {"Button", "保留下單內容", 1404, 24, 126, 290, 10, kTradePageRadioFirst, 0},
    {"Button", "恢復下單預設( 1口 / ROD   /.... )", 1405, 24, 136, 290, 10, kTradePageRadio, 0},
    {"Button", "恢復下單預設 且 清除帳號與價格", 1406, 24, 146, 290, 10, kTradePageRadio, 0},
    {"Button", "報價商品不連動下單", kTradePageNoId, 7, 162, 317, 30, kTradePageGroupBox, 0},
    {"Button", "清空下單內容", 1388, 14, 174, 90, 12, kTradePageRadioFirst, 0},
    {"Button", "保留下單內容( 帳號 / 委託書號 / 價格 ..........)", 1389, 108, 174, 210, 12, kTradePageRadio, 0},
    {"Button", "刪單/改單-底色設定", kTradePageNoId, 7, 196, 317, 30, kTradePageGroupBox, 0},
    {"Button", "使用預設底色(固定深藍)", 1464, 14, 208, 120, 12, kTradePageRadioFirst, 0},
    {"Button", "隨著買賣底色(買:紅，賣:藍)", 1465, 140, 208, 160, 12, kTradePageRadio, 0},
    {"Button", "下單輸入股號後，商品自動帶入上方F7走勢圖 (SCD)", 1384, 7, 232, 317, 12, kTradePageCheck, 0},
    {"Button", "回復預設", CTradeGeneralSetupPage::IDC_DEFAULTS, 7, 254, 60, 14, kTradePagePush, 0},
};

int TradePageFlag(BOOL value) { return value ? 1 : 0; }

}  // namespace

// Shown and read back in this order; the two plain switches count any stored nonzero as on.
const CTradeGeneralSetupPage::Row CTradeGeneralSetupPage::kRows[8] = {
    {{1311, 1312, 1313}, {0, 1, 2}, 3, 2,
     [] { return static_cast<int>(TradePageSettings().GetClearBarAfterOrderByOrderOK()); },
     [](int v) { TradePageSettings().SetClearBarAfterOrder(v); }, "CLEAR_BAR_AFTER_ORDER", "AFTER_ORDER_CLEAR_BAR", 2},
    {{1378}, {1}, 1, 0, [] { return TradePageFlag(TradePageSettings().GetIsStockOrderProductFromReportClick()); },
     [](int v) { TradePageSettings().SetIsStockOrderProductFromReportClick(v); }, "AFTER_ORDER_PRODUCT_FROMREPORT",
     "AFTER_ORDER_PRODUCT_FROMREPORT", 1},
    {{1379}, {1}, 1, 0, [] { return TradePageFlag(TradePageSettings().GetIsFutureOrderProductFromReportClick()); },
     [](int v) { TradePageSettings().SetIsFutureOrderProductFromReportClick(v); }, "AFTER_FUTURE_ORDER_PRODUCT_FROMREPORT",
     "AFTER_FUTURE_ORDER_PRODUCT_FROMREPORT", 1},
    {{1401, 1402, 1403}, {1, 0, 2}, 3, 1,
     [] { return static_cast<int>(TradePageSettings().GetStockOrderFromReport_KeepOrderDataMode()); },
     [](int v) { TradePageSettings().SetStockOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(v)); },
     "STOCK_ORDER_KEEP_ALL_DATA_FROM_REPORT", "STOCK_ORDER_KEEP_ALL_DATA_FROM_REPORT", 1},
    {{1404, 1405, 1406}, {1, 0, 2}, 3, 1,
     [] { return static_cast<int>(TradePageSettings().GetFutureOrderFromReport_KeepOrderDataMode()); },
     [](int v) { TradePageSettings().SetFutureOrderFromReport_KeepOrderDataMode(static_cast<VeskConfig::EFROMREPORT_KEEP_ORDERDATAMODE>(v)); },
     "FUTURE_ORDER_KEEP_ALL_DATA_FROM_REPORT", "FUTURE_ORDER_KEEP_ALL_DATA_FROM_REPORT", 1},
    {{1388, 1389}, {1, 0}, 2, 1, [] { return TradePageFlag(TradePageSettings().GetIsClearOrderDataFromTAB()); },
     [](int v) { TradePageSettings().SetIsClearOrderDataFromTAB(v); }, "CLEAR_ORDERDATA_FROM_TAB", "CLEAR_ORDERDATA_FROM_TAB", 1},
    {{1464, 1465}, {0, 1}, 2, 1, [] { return TradePageFlag(TradePageSettings().GetIsChangeDlgBKByBSMode()); },
     [](int v) { TradePageSettings().SetIsChangeDlgBKBYBS(v); }, "CHANGEDLG_BKMODE_BYBS", "CHANGEDLG_BKMODE_BYBS", 0},
    {{1384}, {1}, 1, 0, [] { return TradePageFlag(TradePageSettings().GetIsOrderOpenF7ByChangeSymbol_SCD()); },
     [](int v) { TradePageSettings().SetIsOrderOpenF7ByChangeSymbol(v); }, "ORDER_OPENF7_BYCHANGESYMBOL",
     "ORDER_OPENF7_BYCHANGESYMBOL", 0},
};

CTradeGeneralSetupPage::CTradeGeneralSetupPage()
    : CSettingsPage(RegisterTradePage(IDD, kTradeGeneralTitle, kTradeGeneralItems), kTradeGeneralTitle) {}

void CTradeGeneralSetupPage::Show(const Row& row, int value) {
  if (row.count == 1) {
    CheckDlgButton(static_cast<int>(row.ids[0]), value ? BST_CHECKED : BST_UNCHECKED);
    return;
  }
  int shown = row.fallback;
  for (int i = 0; i < row.count; ++i)
    if (row.values[i] == value) shown = i;
  CheckRadioButton(static_cast<int>(row.ids[0]), static_cast<int>(row.ids[row.count - 1]), static_cast<int>(row.ids[shown]));
}

int CTradeGeneralSetupPage::ShownValue(const Row& row) const {
  if (row.count == 1) return IsDlgButtonChecked(static_cast<int>(row.ids[0])) == BST_CHECKED ? 1 : 0;
  for (int i = 0; i < row.count; ++i)
    if (i != row.fallback && IsDlgButtonChecked(static_cast<int>(row.ids[i])) == BST_CHECKED) return row.values[i];
  return row.values[row.fallback];
}

void CTradeGeneralSetupPage::ApplyEnabling() {
  const bool stock = IsDlgButtonChecked(1378) == BST_CHECKED;
  const bool future = IsDlgButtonChecked(1379) == BST_CHECKED;
  for (int id = 1401; id <= 1403; ++id)
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(stock);
  for (int id = 1404; id <= 1406; ++id)
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(future);
}

BOOL CTradeGeneralSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (const Row& row : kRows) Show(row, row.get());
  ApplyEnabling();
  return TRUE;
}

bool CTradeGeneralSetupPage::DiffersFromLive() {
  for (const Row& row : kRows)
    if (ShownValue(row) != row.get()) return true;
  return false;
}

void CTradeGeneralSetupPage::ApplyChanges() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (const Row& row : kRows) {
    const int value = ShownValue(row);
    user.SetInt(value, row.key, kTradePageUserSection);
    row.set(value);
  }
  user.SaveToFile();
}

BOOL CTradeGeneralSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == 1378 || id == 1379) {
      const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
      ApplyEnabling();
      return handled;
    }
    if (id == IDC_DEFAULTS) {
      CVeskSetting otr;
      if (LoadTradePageOtrDefaults(otr)) {
        for (const Row& row : kRows) Show(row, otr.QueryInteger(kTradePageOtrSection, row.otrKey, row.otrDefault));
        ApplyEnabling();
      }
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- the stock order page ----

namespace {

const char kTradeStockTitle[] = "下單::現貨";
const DLGITEMTEMPLATEEX_TABLE kTradeStockItems[] = {
    {"Static", "上限張數警示", kTradePageNoId, 7, 9, 120, 10, kTradePageStatic, 0},
    {"Edit", "", CTradeStockSetupPage::IDC_LOTS, 130, 7, 70, 12, kTradePageNumberEdit, 0},
    {"Static", "上限金額警示", kTradePageNoId, 7, 27, 120, 10, kTradePageStatic, 0},
    {"Edit", "", CTradeStockSetupPage::IDC_AMOUNT, 130, 25, 70, 12, kTradePageNumberEdit, 0},
    {"Static", "上限委託價警示(超過平盤價)   ±", kTradePageNoId, 7, 45, 120, 10, kTradePageStatic, 0},
    {"Edit", "", CTradeStockSetupPage::IDC_PERCENT, 130, 43, 30, 12, kTradePageNumberEdit, 0},
    {"Button", "啟動確認框", CTradeStockSetupPage::IDC_CONFIRM, 7, 62, 120, 12, kTradePageCheck, 0},
    {"Static", "(  僅提供警示，不阻擋下單，實際風控由後台提供  )", kTradePageNoId, 7, 80, 300, 10, kTradePageStatic, 0},
    {"Button", "回復預設", CTradeStockSetupPage::IDC_DEFAULTS, 7, 100, 60, 14, kTradePagePush, 0},
};

CString TradePageWithSeparators(int value) {
  CString text;
  VeskUtility::CommaFormatA(text, static_cast<LONG>(value), 0);
  return text;
}

// The broker file's warning limits, when start-up found that file; none is made elsewhere.
void WriteTradePagePravexLimits(int lots, int amount, int percent) {
  const auto* app = dynamic_cast<const CKorvixApp*>(AfxGetApp());
  if (!app || app->GetPravexCfgPath().IsEmpty()) return;
  const CString path = app->GetPravexCfgPath();
  CString text;
  // Each write replaces the file whole, keeping its other lines.
  text.Format("%d", lots);
  WritePrivateProfileString("WARN", "AMOUNT", text, path);
  text.Format("%d", amount);
  WritePrivateProfileString("WARN", "PRICE", text, path);
  text.Format("%d", percent);
  WritePrivateProfileString("WARN", "RANGE", text, path);
}

}  // namespace

CTradeStockSetupPage::CTradeStockSetupPage()
    : CSettingsPage(RegisterTradePage(IDD, kTradeStockTitle, kTradeStockItems), kTradeStockTitle) {
  m_amountText = TradePageWithSeparators(m_amount);
}

void CTradeStockSetupPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LOTS, m_lots);
  DDV_MinMaxInt(pDX, m_lots, 1, 500);
  if (pDX->m_bSaveAndValidate) CheckAmount();
  else DDX_Text(pDX, IDC_AMOUNT, m_amountText);
  DDX_Text(pDX, IDC_PERCENT, m_percent);
  DDV_MinMaxInt(pDX, m_percent, 1, 99);
  DDX_Check(pDX, IDC_CONFIRM, m_confirm);
}

BOOL CTradeStockSetupPage::OnInitDialog() {
  const CGlobalSetting& settings = TradePageSettings();
  m_lots = settings.GetTradeStockLimitVolume();
  m_amount = settings.GetTradeStockLimitPrice();
  m_amountText = TradePageWithSeparators(m_amount);
  m_percent = settings.GetTradeStockLimitPriceRange();
  m_confirm = settings.GetTradeStockAlertDlg() ? 1 : 0;
  m_inAmountCheck = true;  // the first showing is no change of the box
  CPropertyPage::OnInitDialog();
  m_inAmountCheck = false;
  SendDlgItemMessage(IDC_PERCENT, EM_LIMITTEXT, 2, 0);
  CheckAmount();
  return TRUE;
}

void CTradeStockSetupPage::ShowAmount() {
  m_amountText = TradePageWithSeparators(m_amount);
  CString shown;
  GetDlgItemText(IDC_AMOUNT, shown);
  if (shown != m_amountText) SetDlgItemText(IDC_AMOUNT, m_amountText);
  const int end = m_amountText.GetLength();
  SendDlgItemMessage(IDC_AMOUNT, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void CTradeStockSetupPage::CheckAmount() {
  if (m_inAmountCheck) return;
  m_inAmountCheck = true;
  CString text;
  GetDlgItemText(IDC_AMOUNT, text);
  text.Remove(',');
  const long long typed = text.IsEmpty() ? 0 : std::atoll(text.GetString());
  const bool out = typed <= 0 || typed > kMaxAmount;
  m_amount = typed <= 0 ? 1 : typed > kMaxAmount ? kMaxAmount : static_cast<int>(typed);
  if (out) {
    CString message;
    message.Format("上限金額 需介於：%s ~ %s ", TradePageWithSeparators(1).GetString(), TradePageWithSeparators(kMaxAmount).GetString());
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
  }
  ShowAmount();
  if (CWnd* box = GetDlgItem(IDC_AMOUNT)) box->SetFocus();
  m_inAmountCheck = false;
}

bool CTradeStockSetupPage::DiffersFromLive() {
  const CGlobalSetting& settings = TradePageSettings();
  return m_lots != settings.GetTradeStockLimitVolume() || m_amount != settings.GetTradeStockLimitPrice() ||
         m_percent != settings.GetTradeStockLimitPriceRange() || m_confirm != (settings.GetTradeStockAlertDlg() ? 1 : 0);
}

void CTradeStockSetupPage::ApplyChanges() {
  CGlobalSetting& settings = TradePageSettings();
  settings.SetTradeStockLimitVolume(m_lots);
  settings.SetTradeStockLimitPrice(m_amount);
  settings.SetTradeStockLimitPriceRange(m_percent);
  settings.SetTradeStockAlertDlg(m_confirm);
  WriteTradePagePravexLimits(m_lots, m_amount, m_percent);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(m_confirm, "STOCK_WARN_RANGE_ALERT", kTradePageUserSection);
  user.SaveToFile();
}

BOOL CTradeStockSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_AMOUNT && HIWORD(wParam) == EN_CHANGE) {
    CheckAmount();
    return TRUE;
  }
  if (id == IDC_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
    m_lots = 50;
    m_amount = 10000000;
    m_amountText = TradePageWithSeparators(m_amount);
    m_percent = 20;
    m_confirm = 0;
    m_inAmountCheck = true;
    UpdateData(FALSE);
    m_inAmountCheck = false;
    CheckAmount();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- the futures order page ----

namespace {

const char kTradeFutureTitle[] = "下單::期權";
const DLGITEMTEMPLATEEX_TABLE kTradeFutureItems[] = {
    {"Button", "自行輸入商品代號", CTradeFutureSetupPage::IDC_SELF_TYPING, 7, 7, 150, 12, kTradePageCheck, 0},
    {"Button", "回復預設", CTradeFutureSetupPage::IDC_DEFAULTS, 7, 30, 60, 14, kTradePagePush, 0},
};

}  // namespace

CTradeFutureSetupPage::CTradeFutureSetupPage()
    : CSettingsPage(RegisterTradePage(IDD, kTradeFutureTitle, kTradeFutureItems), kTradeFutureTitle) {}

BOOL CTradeFutureSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CheckDlgButton(IDC_SELF_TYPING, TradePageSettings().GetTradeFutureSelfTypingCommodityMode() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool CTradeFutureSetupPage::DiffersFromLive() {
  const int shown = IsDlgButtonChecked(IDC_SELF_TYPING) == BST_CHECKED ? 1 : 0;
  return shown != TradePageSettings().GetTradeFutureSelfTypingCommodityMode();
}

void CTradeFutureSetupPage::ApplyChanges() {
  const int shown = IsDlgButtonChecked(IDC_SELF_TYPING) == BST_CHECKED ? 1 : 0;
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(shown, "SELF_TYPING", kTradePageUserSection);
  TradePageSettings().SetTradeFutureSelfTypingCommodityMode(shown);
  user.SaveToFile();
  if (AfxGetApp()) SendKorvixSettingsNotice(ID_KORVIX_FUTURE_ORDER_MODE_CHANGED);
}

BOOL CTradeFutureSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
    CVeskSetting otr;
    if (LoadTradePageOtrDefaults(otr))
      CheckDlgButton(IDC_SELF_TYPING,
                     otr.QueryInteger(kTradePageOtrSection, "FUTURE_SELF_TYPING", 1) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- the large-volume page ----

namespace {

constexpr int kVolumePageAlarmLow = 100;
constexpr int kVolumePageAlarmHigh = 65535;

const char kVolumePageTitle[] = "格式::巨量";
const DLGITEMTEMPLATEEX_TABLE kVolumePageItems[] = {
    {"Static",
     "設定巨量揭示格式，用於盤面報價、分時量表、巨量報價...等的瞬量欄位。\n超過此巨量標準時，會以內盤巨量或外盤巨量或無法判定巨量的顏色揭示。",
     kTradePageNoId, 7, 7, 317, 30, kTradePageStatic, 0},
    {"Static", "巨量標準", kTradePageNoId, 7, 42, 60, 10, kTradePageStatic, 0},
    {"Edit", "", CVolumeOverSetupPage::IDC_THRESHOLD, 70, 40, 60, 12, kTradePageNumberEdit, 0},
    {"Static", "設定警示巨量(Alt+E) 過濾的標準，設定值需 >=100", kTradePageNoId, 7, 62, 317, 10, kTradePageStatic, 0},
    {"Static", "警示巨量", kTradePageNoId, 7, 78, 60, 10, kTradePageStatic, 0},
    {"Edit", "", CVolumeOverSetupPage::IDC_ALARM_THRESHOLD, 70, 76, 60, 12, kTradePageNumberEdit, 0},
    {"Static", "設定警示瞬量(Alt+E) 過濾的標準", kTradePageNoId, 7, 98, 317, 10, kTradePageStatic, 0},
    {"Static", "警示瞬量", kTradePageNoId, 7, 114, 60, 10, kTradePageStatic, 0},
    {"Edit", "", CVolumeOverSetupPage::IDC_ALARM_TICK, 70, 112, 60, 12, kTradePageNumberEdit, 0},
    {"Button", "回復預設", CVolumeOverSetupPage::IDC_DEFAULTS, 7, 136, 60, 14, kTradePagePush, 0},
};

}  // namespace

CVolumeOverSetupPage::CVolumeOverSetupPage()
    : CSettingsPage(RegisterTradePage(IDD, kVolumePageTitle, kVolumePageItems), kVolumePageTitle) {}

void CVolumeOverSetupPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_THRESHOLD, m_threshold);
  DDV_MinMaxInt(pDX, m_threshold, 1, 65535);
  DDX_Text(pDX, IDC_ALARM_THRESHOLD, m_alarmThreshold);
  DDX_Text(pDX, IDC_ALARM_TICK, m_alarmTick);
}

BOOL CVolumeOverSetupPage::OnInitDialog() {
  m_threshold = static_cast<int>(VeskUtility::VolumeOver_GetThreshold());
  m_alarmThreshold = static_cast<int>(VeskUtility::VolumeOverAlarm_GetThreshold());
  m_alarmTick = static_cast<int>(VeskUtility::VolumeOverAlarm_GetTickVolume());
  CPropertyPage::OnInitDialog();
  return TRUE;
}

void CVolumeOverSetupPage::CheckAlarmThreshold() {
  const long long typed = static_cast<long long>(GetDlgItemInt(IDC_ALARM_THRESHOLD, nullptr, FALSE));
  if (typed >= kVolumePageAlarmLow && typed <= kVolumePageAlarmHigh) return;
  CString message;
  if (typed < kVolumePageAlarmLow) message.Format("警示巨量的設定值需大於或等於 %d ， 謝謝 ！", kVolumePageAlarmLow);
  // Above the top the box goes back to the lowest value, not to the top.
  else message.Format("警示巨量的設定值需小於 %d ， 謝謝 ！", kVolumePageAlarmHigh);
  SetDlgItemInt(IDC_ALARM_THRESHOLD, kVolumePageAlarmLow, FALSE);
  AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

BOOL CVolumeOverSetupPage::OnKillActive() {
  // OK may come before the box was left.
  CheckAlarmThreshold();
  return CSettingsPage::OnKillActive();
}

bool CVolumeOverSetupPage::DiffersFromLive() {
  return m_threshold != VeskUtility::VolumeOver_GetThreshold() ||
         m_alarmThreshold != VeskUtility::VolumeOverAlarm_GetThreshold() ||
         m_alarmTick != VeskUtility::VolumeOverAlarm_GetTickVolume();
}

void CVolumeOverSetupPage::ApplyChanges() {
  VeskUtility::VolumeOver_SetThreshold(m_threshold);
  VeskUtility::VolumeOverAlarm_SetThreshold(m_alarmThreshold);
  VeskUtility::VolumeOverAlarm_SetTickVolume(m_alarmTick);
  SendKorvixSettingsNotice(ID_KORVIX_FORMAT_CHANGED);
  g_bFormatSettingChanged = 1;
}

BOOL CVolumeOverSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_ALARM_THRESHOLD && HIWORD(wParam) == EN_KILLFOCUS) {
    CheckAlarmThreshold();
    return TRUE;
  }
  if (id == IDC_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
    // Takes effect at once; Cancel does not bring the old values back.
    VeskUtility::VolumeOver_LoadDefault();
    m_threshold = static_cast<int>(VeskUtility::VolumeOver_GetThreshold());
    m_alarmThreshold = static_cast<int>(VeskUtility::VolumeOverAlarm_GetThreshold());
    m_alarmTick = static_cast<int>(VeskUtility::VolumeOverAlarm_GetTickVolume());
    UpdateData(FALSE);
    g_bFormatSettingChanged = 1;
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
