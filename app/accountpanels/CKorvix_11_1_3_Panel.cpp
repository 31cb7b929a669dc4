#include "CKorvix_11_1_3_Panel.h"

#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kOptionReportRow{CKorvix_11_1_3_Panel::kPanelId, "F11", 1, false, 'F', 2, 24};
constexpr PanelId kOptionBalancePanel = 132107;  // 11_4_2
constexpr PanelId kOptionComboPanel = 327947;    // 11_1_5

const char* const kOptionTitles[3] = {"《選擇權單式 委託回報》", "《選擇權單式 成交回報》", "《選擇權單式 合併回報》"};

enum : UINT {
  kOptCmdGroupFirst = 20201, kOptCmdModeFirst = 20204, kOptCmdSortFirst = 20207, kOptCmdWarning = 20211,
  kOptCmdExport = 20212, kOptCmdColours = 20213, kOptCmdName = 20214, kOptCmdCurrencyFirst = 20216, kOptCmdBack = 20221
};

const AccountPanelShape kOptionShape{0, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, true, true,
                                     kOptCmdName, kOptCmdWarning, kOptCmdExport, kOptCmdColours, kOptCmdBack};

// The older currency key is written in capitals here.
const SlotChoiceKeys kOptionKeys{"GROUP_IDX_3", "DATA_IDX_3", "DATASORT_1_3_IDX_%d", "SORTCURRENCY_1_3_IDX_%d", "SORT_IDX_3",
                                 "CURRENCY_IDX_3", 1, 1, 5, -1, INT_MIN};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_3_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_3_Panel, CKorvixAccountReportPanel)
  ON_WM_CREATE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_1_3_Panel::CKorvix_11_1_3_Panel()
    : CKorvixAccountReportPanel(kOptionShape), m_kit(*this, m_inputBox, kOptionReportRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, &m_ButtonBar, nullptr, m_Menu, &m_accountLine, m_kit);
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
  m_accountKind = 3;
}

CKorvix_11_1_3_Panel::~CKorvix_11_1_3_Panel() = default;

int CKorvix_11_1_3_Panel::CurrencySlot(int sort, int mode) { return AccountSlotChoices::Slot(sort, mode); }

int CKorvix_11_1_3_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  // No totals: the button bar takes the strip's place.
  CreateBars();
  m_TitleBar.AddBtnDropDown(0, 3, FutureModeItems(), 1);
  m_TitleBar.AddBtnDropDown(0, 4, FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 5, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_3_Panel::LoadPanelState(CVeskSerializableMap*) {
  AccountSlotChoices::Load(m_kit, kOptionKeys, m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_SortByData,
                           m_CurrencyBySlot);
  m_nGroupIdx = SelectGroup(1, m_nGroupIdx);
  ApplyChoice(3, m_nDataIdx);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_3_Panel::SaveUserSettings() {
  AccountSlotChoices::Save(m_kit, kOptionKeys, m_nGroupIdx, m_nDataIdx, m_SortByData, m_CurrencyBySlot);
}

void CKorvix_11_1_3_Panel::TakeKindWord(int group) {
  const CString word = FutureKindWord(group);
  if (m_bFirstGroupChange)
    m_subTitle = word;
  else
    UpdateFrameTitle(word, nullptr);
  m_bFirstGroupChange = false;
}

void CKorvix_11_1_3_Panel::ApplyChoice(int kind, int value) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
      ChangeGroup(kind);
      m_ButtonBar.SetBtnClick(kind, -1);
      break;
    case 3:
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
    case 4:
      if (m_SortByData.size() == 3 && m_nDataIdx >= 0 && m_nDataIdx < 3) m_SortByData[static_cast<size_t>(m_nDataIdx)] = value;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_nCurrencyIdx = m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(value, m_nDataIdx))];
      if (value >= 0 && value <= 3) {
        m_nSortIdx = value;
        m_Report.SetALL(m_nGroupIdx, m_nDataIdx, value, m_nCurrencyIdx);
      }
      ShowDropDown(4, m_nSortIdx);
      ShowDropDown(5, m_nCurrencyIdx);
      break;
    case 5:
      if (value > 4 || value < 0) value = 0;
      if (m_CurrencyBySlot.size() == kCurrencySlots)
        m_CurrencyBySlot[static_cast<size_t>(CurrencySlot(m_nSortIdx, m_nDataIdx))] = value;
      ChangeCurrency(value);
      ShowDropDown(5, value);
      break;
    default:
      break;
  }
}

void CKorvix_11_1_3_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  TakeKindWord(group);
}

int CKorvix_11_1_3_Panel::SelectGroup(int select, int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group < 0 || group > 2) return group;
  if (select != 0) {
    // The kind reaches the report with the SetALL of the display mode that follows.
    m_ButtonBar.SetBtnClick(group, -1);
    TakeKindWord(group);
  } else {
    ApplyChoice(group, group);
  }
  return group;
}

void CKorvix_11_1_3_Panel::ChangeDataType(int mode) {
  if (mode < 0 || mode > 2) return;
  m_nDataIdx = mode;
  UpdateSortDropDown(mode);
  m_Report.SetALL(m_nGroupIdx, mode, m_nSortIdx, m_nCurrencyIdx);
}

void CKorvix_11_1_3_Panel::UpdateSortDropDown(int mode) {
  if (mode < 0) return;
  m_TitleBar.ChangeBtnDropDownContent(4, FutureSortItems(mode), 1);
}

void CKorvix_11_1_3_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = 0;
  m_nCurrencyIdx = currency;
  m_Report.SetALL(m_nGroupIdx, m_nDataIdx, m_nSortIdx, currency);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvix_11_1_3_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kOptionTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

int CKorvix_11_1_3_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      const PanelId target = VeskConfig::CGlobalSetting::Instance().IsEnableOPTIONBALPage() ? kOptionBalancePanel : 0;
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
      m_kit.OpenSibling(kOptionComboPanel, kOptionComboPanel, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_3_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({FutureKindWord(i), kOptCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> modes;
  const char* const kModes[3] = {"分價", "分筆", "加總"};
  for (int i = 0; i < 3; ++i) modes.push_back({kModes[i], kOptCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  std::deque<AccountMenuItem> sorts;
  const char* const kSorts[4] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};
  for (int i = 0; i < 4; ++i)
    sorts.push_back({kSorts[i], kOptCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i, m_nDataIdx == 2 && i != 2});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({CurrencyMenuText(i), kOptCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_3_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kOptCmdGroupFirst && command < kOptCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - kOptCmdGroupFirst);
    ApplyChoice(kind, kind);
    m_TitleBar.Invalidate();
  } else if (command >= kOptCmdModeFirst && command < kOptCmdModeFirst + 3) {
    ApplyChoice(3, static_cast<int>(command - kOptCmdModeFirst));
  } else if (command >= kOptCmdSortFirst && command < kOptCmdSortFirst + 4) {
    ApplyChoice(4, static_cast<int>(command - kOptCmdSortFirst));
  } else if (command >= kOptCmdCurrencyFirst && command < kOptCmdCurrencyFirst + 5) {
    ApplyChoice(5, static_cast<int>(command - kOptCmdCurrencyFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_3_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 5) return 1;
  int value = static_cast<int>(item);
  if (button == 4) value = m_TitleBar.GetDropDownSelectedID(4, value);
  ApplyChoice(static_cast<int>(button), value);
  return 1;
}
