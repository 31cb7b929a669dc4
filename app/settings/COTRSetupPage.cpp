#include "COTRSetupPage.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "KorvixSettingsSheet.h"
#include "PanelId.h"
#include "PanelRegistry.h"
#include "SettingsPageTemplate.h"
#include "platform/Controls/BasicControls.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

using VeskConfig::CGlobalSetting;

CGlobalSetting& OtrSettings() { return CGlobalSetting::Instance(); }

constexpr DWORD kOtrCheck = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
constexpr UINT kOtrNoId = static_cast<UINT>(-1);
constexpr int kOtrRowCount = 6;
constexpr int kOtrIdleRow = 5;

const DLGITEMTEMPLATEEX_TABLE kOtrPageItems[] = {
    {"Button", "F11頁面切換保留查詢客戶帳號(未按 ESC 前不清除帳號)", 1346, 7, 7, 300, 12, kOtrCheck, 0},
    {"Button", "帳號連動( 證券下單 )", 1351, 7, 21, 150, 12, kOtrCheck, 0},
    {"Button", "帳號連動( 期貨下單 )", COTRSetupPage::IDC_FUTURE_ACCOUNT, 160, 21, 150, 12, kOtrCheck, 0},
    {"Button", "自動登入", 1347, 7, 35, 100, 12, kOtrCheck, 0},
    {"Button", "自動登出", 1348, 7, 49, 50, 12, kOtrCheck, 0},
    {"Edit", "", COTRSetupPage::IDC_IDLE_MINUTES, 60, 48, 30, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0},
    {"Static", "分鐘後滑鼠/鍵盤未有動作則登出", kOtrNoId, 94, 50, 200, 10, WS_VISIBLE, 0},
    {"Button", "Log 檔案設定", kOtrNoId, 7, 66, 317, 40, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Static", "Log 檔記錄模式", kOtrNoId, 14, 80, 60, 10, WS_VISIBLE, 0},
    {"ComboBox", "", COTRSetupPage::IDC_LOG_LEVEL, 78, 78, 90, 80, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {"Static", "***說明區***", COTRSetupPage::IDC_LOG_TEXT, 14, 93, 300, 10, WS_VISIBLE, 0},
    {"Button", "F11 循環鍵設定", COTRSetupPage::IDC_F11_GROUP, 7, 110, 317, 150, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "回復預設", COTRSetupPage::IDC_DEFAULTS, 7, 266, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kOtrPageTemplate = SettingsPageTemplate("委託成交回報設定", kOtrPageItems);

int OtrFlag(BOOL value) { return value ? 1 : 0; }

// The two panels the defaults leave out of the F11 cycle.
bool OtrOffInDefaultCycle(PanelId panel) { return panel == MakePanelId(11, 1, 18) || panel == MakePanelId(11, 4, 6); }

}  // namespace

const COTRSetupPage::Row COTRSetupPage::kRows[6] = {
    {1346, [] { return OtrFlag(OtrSettings().GetOTRKeepAccount()); }, [](int v) { OtrSettings().SetOTRKeepAccount(v); },
     "KEEP_ACC", "KEEP_ACCOUNT", 0},
    {1351, [] { return OtrFlag(OtrSettings().GetOTRAccToTrade()); }, [](int v) { OtrSettings().SetOTRAccToTrade(v); },
     "ACC_TO_TRADE", "ACC_TO_TRADE", 0},
    {IDC_FUTURE_ACCOUNT, [] { return OtrFlag(OtrSettings().GetOTRAccToFTrade()); },
     [](int v) { OtrSettings().SetOTRAccToFTrade(v); }, "ACC_TO_FTRADE", "ACC_TO_FTRADE", 0},
    {1347, [] { return OtrFlag(OtrSettings().GetOTRAutoLogin()); }, [](int v) { OtrSettings().SetOTRAutoLogin(v); },
     "AUTO_LOGIN", "AUTO_LOGIN", 0},
    {1348, [] { return OtrFlag(OtrSettings().GetOTRAutoLogout()); }, [](int v) { OtrSettings().SetOTRAutoLogout(v); },
     "AUTO_LOGOUT", "AUTO_LOGOUT", 0},
    {IDC_IDLE_MINUTES, [] { return OtrSettings().GetOTRDefaultAutoLogoutCount(); },
     [](int v) { OtrSettings().SetOTRDefaultAutoLogoutCount(v); }, "AUTO_LOGOUT_COUNT", "DEFAULT_AUTO_LOGOUT_COUNT", 20},
};

// There is no level 3.
const COTRSetupPage::LogLevel COTRSetupPage::kLogLevels[5] = {
    {"不記錄", 0, " 委成回不留Log"},
    {"異常錯誤", 1, " 只記錄錯誤訊息"},
    {"標準", 2, " 記錄異常錯誤及登入登出資訊"},
    {"全記錄", 4, " 全部記錄，含原始封包"},
    {"全記錄(含下單)", 5, " 全部記錄，含原始封包及下單資料"},
};

COTRSetupPage::COTRSetupPage()
    : CSettingsPage(Platform::RegisterDialogTemplateOnce<COTRSetupPage>(kOtrPageTemplate), "委託成交回報設定") {}

COTRSetupPage::~COTRSetupPage() = default;

void COTRSetupPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  for (int i = 0; i < kOtrRowCount; ++i) {
    if (i == kOtrIdleRow) {
      DDX_Text(pDX, static_cast<int>(kRows[i].id), m_values[i]);
      DDV_MinMaxInt(pDX, m_values[i], 1, 600);
    } else {
      DDX_Check(pDX, static_cast<int>(kRows[i].id), m_values[i]);
    }
  }
}

BOOL COTRSetupPage::OnInitDialog() {
  for (int i = 0; i < kOtrRowCount; ++i) m_values[i] = kRows[i].get();
  CPropertyPage::OnInitDialog();
  for (int i = 0; i < 5; ++i) {
    const int at = static_cast<int>(SendDlgItemMessage(IDC_LOG_LEVEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kLogLevels[i].text)));
    SendDlgItemMessage(IDC_LOG_LEVEL, CB_SETITEMDATA, static_cast<WPARAM>(at), kLogLevels[i].level);
  }
  // Hidden without futures trading, yet loaded, compared and stored all the same.
  if (CWnd* future = GetDlgItem(IDC_FUTURE_ACCOUNT)) future->ShowWindow(OtrSettings().IsEnableFutureTrade() ? SW_SHOW : SW_HIDE);

  m_f11.clear();
  PanelCommandTable::Instance().GetF11Rotation(m_f11);
  CRect group(0, 0, 0, 0);
  if (CWnd* box = GetDlgItem(IDC_F11_GROUP)) {
    box->GetWindowRect(&group);
    ScreenToClient(&group);
  }
  PanelRegistry* registry = GetPanelRegistry();
  for (size_t i = 0; i < m_f11.size(); ++i) {
    const PanelRegistration* panel = registry ? registry->FindPanel(m_f11[i].panel) : nullptr;
    CString title;
    if (panel) title = panel->title;
    else title.Format("%d", static_cast<int>(m_f11[i].panel));
    const int top = group.top + 20 + 23 * static_cast<int>(i);
    const CRect place(group.left + 10, top, group.right - 20, top + 20);
    auto button = std::make_unique<CButton>();
    button->Create(title, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place, this,
                   IDC_F11_FIRST + static_cast<UINT>(i));
    button->SetFont(GetFont());
    button->SetCheck(m_f11[i].included ? BST_CHECKED : BST_UNCHECKED);
    m_f11Boxes.push_back(std::move(button));
  }
  SelectLevel(OtrSettings().GetOTRLogLevel());
  return TRUE;
}

void COTRSetupPage::SelectLevel(int level) {
  int position = -1;
  for (int i = 0; i < 5; ++i)
    if (kLogLevels[i].level == level) position = i;
  SendDlgItemMessage(IDC_LOG_LEVEL, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  ShowDescription();
}

void COTRSetupPage::ShowDescription() {
  const int position = static_cast<int>(SendDlgItemMessage(IDC_LOG_LEVEL, CB_GETCURSEL, 0, 0));
  SetDlgItemText(IDC_LOG_TEXT, position >= 0 && position < 5 ? kLogLevels[position].description : "***說明區***");
}

int COTRSetupPage::ChosenLevel() const {
  const int position = static_cast<int>(SendDlgItemMessage(IDC_LOG_LEVEL, CB_GETCURSEL, 0, 0));
  if (position < 0) return -1;
  return static_cast<int>(SendDlgItemMessage(IDC_LOG_LEVEL, CB_GETITEMDATA, static_cast<WPARAM>(position), 0));
}

int COTRSetupPage::F11Checked(size_t index) const {
  return index < m_f11Boxes.size() && m_f11Boxes[index]->GetCheck() == BST_CHECKED ? 1 : 0;
}

bool COTRSetupPage::DiffersFromLive() {
  for (int i = 0; i < kOtrRowCount; ++i)
    if (m_values[i] != kRows[i].get()) return true;
  const int level = ChosenLevel();
  if (level >= 0 && level != OtrSettings().GetOTRLogLevel()) return true;
  for (size_t i = 0; i < m_f11.size(); ++i)
    if (F11Checked(i) != (m_f11[i].included ? 1 : 0)) return true;
  return false;
}

void COTRSetupPage::ApplyChanges() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int i = 0; i < kOtrRowCount; ++i) {
    user.SetInt(m_values[i], kRows[i].key, "OTR");
    kRows[i].set(m_values[i]);
  }
  // With no entry chosen the level in force stays.
  const int level = ChosenLevel();
  if (level >= 0) {
    user.SetInt(level, "LOG_LEVEL", "OTR");
    OtrSettings().SetOTRLogLevel(level);
  }
  PanelCommandTable& table = PanelCommandTable::Instance();
  for (size_t i = 0; i < m_f11.size(); ++i) {
    const int on = F11Checked(i);
    table.SetRotationPanelIncluded("F11", m_f11[i].panel, on);
    CString key;
    key.Format("%u", static_cast<unsigned>(m_f11[i].panel));
    user.SetInt(on, key, "F11");
  }
  user.SaveToFile();
  if (AfxGetApp()) SendKorvixSettingsNotice(ID_KORVIX_OTR_SETTING_CHANGED);
}

BOOL COTRSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_LOG_LEVEL && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowDescription();
    return TRUE;
  }
  if (id == IDC_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
    CVeskSetting otr;
    CString path;
    if (VeskConfig::GetPublicConfigFilePath(path, "Basic", "Otr.ini", nullptr, nullptr) && !path.IsEmpty())
      otr.LoadFile(path);
    for (int i = 0; i < kOtrRowCount; ++i) m_values[i] = otr.QueryInteger("OTR", kRows[i].otrKey, kRows[i].otrDefault);
    UpdateData(FALSE);
    SelectLevel(otr.QueryInteger("OTR", "LOG_LEVEL", 4));
    for (size_t i = 0; i < m_f11Boxes.size(); ++i)
      m_f11Boxes[i]->SetCheck(OtrOffInDefaultCycle(m_f11[i].panel) ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
