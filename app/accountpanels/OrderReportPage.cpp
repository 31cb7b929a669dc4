#include "OrderReportPage.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"

IMPLEMENT_DYNAMIC(CKorvixOrderReportPage, CKorvixAccountReportPanel)
IMPLEMENT_DYNAMIC(CKorvixCurrencyReportPage, CKorvixOrderReportPage)

BEGIN_MESSAGE_MAP(CKorvixOrderReportPage, CKorvixAccountReportPanel)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvixOrderReportPage::CKorvixOrderReportPage(const AccountPanelShape& shape, const OrderReportPageRow& row)
    : CKorvixAccountReportPanel(shape), m_row(row), m_strTitle(row.titles[2]), m_kit(*this, m_inputBox, row.account) {}

int CKorvixOrderReportPage::CurrencySlot(int sort, int mode) { return AccountSlotChoices::Slot(sort, mode); }

void CKorvixOrderReportPage::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = m_row.titles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvixOrderReportPage::UpdateSortDropDown(int mode) {
  if (mode < 0) return;
  m_TitleBar.ChangeBtnDropDownContent(4, m_row.sortItems(mode), 1);
}

int CKorvixOrderReportPage::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      IAccountReport* report = BoundReport();
      const CString account = report->GetCurAcc(), password = report->GetCurPwd();
      const PanelId target = m_row.balanceShown() ? m_row.balancePanel : 0;
      m_kit.OpenSibling(target, target, m_row.balanceMarket, account, password);
      return 1;
    }
    case 10:
    case 12:
      SelectGroup(0, (m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 11:
    case 13:
      Choose(3, AccountPanelTables::StepMode(m_nDataIdx, code), 3);
      return 1;
    case 14:
    case 15:
      Choose(4, m_nDataIdx == 2 ? 2 : (m_nSortIdx + (code == 14 ? 1 : 3)) % 4, 4);
      return 1;
    case 16:
      m_kit.OpenSibling(m_row.neighbourPanel, m_row.neighbourPanel, -1, CString(), CString());
      return 1;
    default:
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvixOrderReportPage::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({AccountPanelTables::FutureKindWord(i), kCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1,
                     m_nGroupIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> modes;
  const KorvixTextList& modeTexts = KorvixPanelTables::kPriceGrouping;
  for (int i = 0; i < 3; ++i) modes.push_back({modeTexts[static_cast<size_t>(i)], kCmdModeFirst + static_cast<UINT>(i), true, m_nDataIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式", modes);
  std::deque<AccountMenuItem> sorts;
  for (int i = 0; i < 4; ++i)
    sorts.push_back(
        {m_row.sortWords[i], kCmdSortFirst + static_cast<UINT>(i), true, m_nSortIdx == i, m_nDataIdx == 2 && i != 2});
  AccountPanelKit::AppendSubmenu(*menu, "排序方式", sorts);
  AppendOwnItems(*menu);
}

BOOL CKorvixOrderReportPage::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kCmdGroupFirst && command < kCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - kCmdGroupFirst);
    Choose(kind, kind, kind);
    m_TitleBar.Invalidate();
  } else if (command >= kCmdModeFirst && command < kCmdModeFirst + 3) {
    Choose(3, static_cast<int>(command - kCmdModeFirst), 3);
  } else if (command >= kCmdSortFirst && command < kCmdSortFirst + 4) {
    Choose(4, static_cast<int>(command - kCmdSortFirst), 4);
  } else if (!RunOwnCommand(command) && !RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvixOrderReportPage::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 5) return 1;
  int value = static_cast<int>(item);
  if (button == 4) value = m_TitleBar.GetDropDownSelectedID(4, value);
  Choose(static_cast<int>(button), value, static_cast<int>(button));
  return 1;
}

// ---- pages whose fifth choice is the currency ----

CKorvixCurrencyReportPage::CKorvixCurrencyReportPage(const AccountPanelShape& shape, const OrderReportPageRow& row,
                                                     const SlotChoiceKeys& keys, int currencyFallback)
    : CKorvixOrderReportPage(shape, row), m_keys(keys), m_currencyFallback(currencyFallback) {}

void CKorvixCurrencyReportPage::LoadPanelState(CVeskSerializableMap*) {
  AccountSlotChoices::Load(m_kit, m_keys, m_nGroupIdx, m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_SortByData,
                           m_CurrencyBySlot);
  m_nGroupIdx = SelectGroup(1, m_nGroupIdx);
  ApplyChoice(3, m_nDataIdx);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvixCurrencyReportPage::SaveUserSettings() {
  AccountSlotChoices::Save(m_kit, m_keys, m_nGroupIdx, m_nDataIdx, m_SortByData, m_CurrencyBySlot);
}

void CKorvixCurrencyReportPage::ApplyChoice(int kind, int value) {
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
        ReportSort(value);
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

void CKorvixCurrencyReportPage::ChangeDataType(int mode) {
  if (mode < 0 || mode > 2) return;
  m_nDataIdx = mode;
  UpdateSortDropDown(mode);
  ReportDataType(mode);
}

void CKorvixCurrencyReportPage::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = m_currencyFallback;
  m_nCurrencyIdx = currency;
  ReportCurrency(currency);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvixCurrencyReportPage::AppendOwnItems(CMenu& menu) {
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back(
        {AccountPanelTables::CurrencyMenuText(i), kCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(menu, "切換幣別", currencies);
  AppendMenuTail(menu);
}

bool CKorvixCurrencyReportPage::RunOwnCommand(UINT command) {
  if (command < kCmdCurrencyFirst || command >= kCmdCurrencyFirst + 5) return false;
  ApplyChoice(5, static_cast<int>(command - kCmdCurrencyFirst));
  return true;
}
