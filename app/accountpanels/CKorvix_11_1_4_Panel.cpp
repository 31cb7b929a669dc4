#include "CKorvix_11_1_4_Panel.h"

#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"

namespace {

const AccountPanelRow kFutureReportRow{CKorvix_11_1_4_Panel::kPanelId, "F11", 1, true, 'F', 1, 24};

using namespace AccountPanelTables;
constexpr PanelId kFutureBalancePanel = 66571;  // 11_4_1
constexpr PanelId kFutureSpreadPanel = 393483;  // 11_1_6

const char* const kFutureTitles[3] = {"《期貨委託回報》", "《期貨成交回報》", "《期貨合併回報》"};

// Menu commands.
enum : UINT {
  kFutCmdGroupFirst = 20201, kFutCmdModeFirst = 20204, kFutCmdSortFirst = 20207, kFutCmdWarning = 20211, kFutCmdExport = 20212,
  kFutCmdColours = 20213, kFutCmdName = 20215, kFutCmdCurrencyFirst = 20216, kFutCmdBack = 20221
};

const AccountPanelShape kFutureShape{50, 25, WM_KORVIX_OTR_ORDER_INPUT_MODE, true, true, true,
                                     kFutCmdName, kFutCmdWarning, kFutCmdExport, kFutCmdColours, kFutCmdBack};

const SlotChoiceKeys kFutureKeys{"GROUP_IDX_4", "DATA_IDX_4", "DATASORT_1_4_IDX_%d", "SORTCURRENCY_1_4_IDX_%d", "SORT_IDX_4",
                                 "Currency_IDX_4", 1, 1, 5, -1, INT_MIN};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_4_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_4_Panel, CKorvixAccountReportPanel)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_1_4_Panel::CKorvix_11_1_4_Panel()
    : CKorvixAccountReportPanel(kFutureShape), m_kit(*this, m_inputBox, kFutureReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, &m_Display, m_Menu, &m_accountLine, m_kit);
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
  m_accountKind = 2;
}

CKorvix_11_1_4_Panel::~CKorvix_11_1_4_Panel() = default;

bool CKorvix_11_1_4_Panel::SettingsLoaded() const { return !m_SortByData.empty(); }

int CKorvix_11_1_4_Panel::CurrencySlot(int sort, int mode) { return AccountSlotChoices::Slot(sort, mode); }

int CKorvix_11_1_4_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();

  m_TitleBar.AddBtnDropDown(0, 3, AccountPanelTables::FutureModeItems(), 1);
  m_TitleBar.AddBtnDropDown(0, 4, AccountPanelTables::FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 5, AccountPanelTables::CurrencyDropDownItems(5), 1);

  m_imageButtons = AccountPanelTables::AddKindButtons(m_ButtonBar, 0, 3);

  m_Display.SetFiledSize(2, 8, 1);
  AccountPanelTables::SetupFutureTaxStrip(m_Display, m_pListFont);

  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_4_Panel::LoadPanelState(CVeskSerializableMap*) {
  AccountSlotChoices::Load(m_kit, kFutureKeys, m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_SortByData,
                           m_CurrencyBySlot);
  m_nGroupIdx = SelectGroup(1, m_nGroupIdx);
  ApplyChoice(3, m_nDataIdx);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_4_Panel::SaveUserSettings() {
  AccountSlotChoices::Save(m_kit, kFutureKeys, m_nGroupIdx, m_nDataIdx, m_SortByData, m_CurrencyBySlot);
}

void CKorvix_11_1_4_Panel::ApplyChoice(int kind, int value) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
      ChangeGroup(kind);
      m_ButtonBar.SetBtnClick(kind, -1);
      break;
    case 3: {
      if (value < 0 || value > 2) return;
      m_nSortIdx = m_SortByData.size() == 3 ? m_SortByData[static_cast<size_t>(value)] : m_nSortIdx;
      if (value == 2) m_nSortIdx = 2;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, value))];
      ChangeDataType(value);
      ShowDropDown(3, value);
      ShowDropDown(4, m_nSortIdx);
      ShowDropDown(5, m_nCurrencyIdx);
      break;
    }
    case 4: {
      if (m_SortByData.size() == 3 && m_nDataIdx >= 0 && m_nDataIdx < 3)
        m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(value, m_nDataIdx))];
      if (value >= 0 && value <= 3) {
        m_nSortIdx = value;
        m_Report.SetSortMethod(value, m_nCurrencyIdx);
      }
      ShowDropDown(4, m_nSortIdx);
      ShowDropDown(5, m_nCurrencyIdx);
      break;
    }
    case 5: {
      if (value > 4 || value < 0) value = 0;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, m_nDataIdx))] = value;
      ChangeCurrency(value);
      ShowDropDown(5, value);
      break;
    }
    default:
      break;
  }
}

void CKorvix_11_1_4_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetALL(group, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  UpdateFrameTitle(AccountPanelTables::FutureKindWord(group), nullptr);
}

int CKorvix_11_1_4_Panel::SelectGroup(int select, int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  if (select != 0) {
    m_ButtonBar.SetBtnClick(group, -1);
    UpdateFrameTitle(AccountPanelTables::FutureKindWord(group), nullptr);
    m_Report.SetALL(group, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx);
  } else {
    ApplyChoice(group, group);
  }
  return group;
}

void CKorvix_11_1_4_Panel::ChangeDataType(int mode) {
  if (mode < 0 || mode > 2) return;
  m_nDataIdx = mode;
  UpdateSortDropDown(mode);
  m_Report.SetDataType(mode, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_1_4_Panel::UpdateSortDropDown(int mode) {
  if (mode < 0) return;
  m_TitleBar.ChangeBtnDropDownContent(4, AccountPanelTables::FutureSortItems(mode), 1);
}

void CKorvix_11_1_4_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = 1;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrentyType(currency);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvix_11_1_4_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kFutureTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

int CKorvix_11_1_4_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      const PanelId target = VeskConfig::CGlobalSetting::Instance().IsEnableFutureBALPage() ? kFutureBalancePanel : 0;
      m_kit.OpenSibling(target, target, 1, account, password);
      return 1;
    }
    case 10:
    case 12:
      SelectGroup(0, (m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 11:
    case 13:
      ApplyChoice(3, (m_nDataIdx + (code == 11 ? 2 : 1)) % 3);
      return 1;
    case 14:
    case 15:
      ApplyChoice(4, m_nDataIdx == 2 ? 2 : (m_nSortIdx + (code == 14 ? 1 : 3)) % 4);
      return 1;
    case 16:
      m_kit.OpenSibling(kFutureSpreadPanel, kFutureSpreadPanel, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_4_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  const char* const kKinds[3] = {"委託", "成交", "合併"};
  for (int i = 0; i < 3; ++i) kinds.push_back({kKinds[i], kFutCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> modes;
  const char* const kModes[3] = {"分價", "分筆", "加總"};
  for (int i = 0; i < 3; ++i) modes.push_back({kModes[i], kFutCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  std::deque<AccountMenuItem> sorts;
  const char* const kSorts[4] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};
  for (int i = 0; i < 4; ++i)
    sorts.push_back({kSorts[i], kFutCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i, m_nDataIdx == 2 && i != 2});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({AccountPanelTables::CurrencyMenuText(i), kFutCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_4_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kFutCmdGroupFirst && command < kFutCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - kFutCmdGroupFirst);
    ApplyChoice(kind, kind);
    m_TitleBar.Invalidate();
  } else if (command >= kFutCmdModeFirst && command < kFutCmdModeFirst + 3) {
    ApplyChoice(3, static_cast<int>(command - kFutCmdModeFirst));
  } else if (command >= kFutCmdSortFirst && command < kFutCmdSortFirst + 4) {
    ApplyChoice(4, static_cast<int>(command - kFutCmdSortFirst));
  } else if (command >= kFutCmdCurrencyFirst && command < kFutCmdCurrencyFirst + 5) {
    ApplyChoice(5, static_cast<int>(command - kFutCmdCurrencyFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_4_Panel::OnTotals(WPARAM, LPARAM) {
  if (m_nCurrencyIdx == 1 && m_Report.m_pList) {
    m_Display.SetString(1, 5, AccountPanelKit::Amount(static_cast<int64_t>(m_Report.m_pList->getTotalTax())));
    m_Display.SetString(1, 7, AccountPanelKit::Amount(static_cast<int64_t>(m_Report.m_pList->getTotalFee())));
  } else {
    m_Display.SetString(1, 5, CString());
    m_Display.SetString(1, 7, CString());
  }
  m_Display.SetString(1, 4, "交易稅:");
  m_Display.SetString(1, 6, "手續費:");
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 0;
}

LRESULT CKorvix_11_1_4_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 5) return 1;
  int value = static_cast<int>(item);
  if (button == 4) value = m_TitleBar.GetDropDownSelectedID(4, value);
  ApplyChoice(static_cast<int>(button), value);
  return 1;
}
