#include "CKorvix_11_1_5_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "LegReportParts.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kComboReportRow{CKorvix_11_1_5_Panel::kPanelId, "F11", 1, false,
    'F', 2, KorvixOTRProtocol::OTRKindFuturePassword};
constexpr PanelId kComboBalancePanel = 197643;   // 11_4_3

const char* const kComboTitles[3] = {"《選擇權複式 委託回報》", "《選擇權複式 成交回報》", "《選擇權複式 合併回報》"};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_5_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_5_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_LEG_REPORT_MESSAGES()
END_MESSAGE_MAP()

CKorvix_11_1_5_Panel::CKorvix_11_1_5_Panel()
    : LegReportPanel(kComboReportRow, "《選擇權複式 合併回報》") {
  m_accountKind = 3;
}

int CKorvix_11_1_5_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 3, FutureSortItems(0), 1);
  m_TitleBar.AddBtnDropDown(0, 4, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();

  LegReportParts::SetupLegStrip(m_Display, m_pListFont);
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_5_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_5", 2, 3);
  m_nSortIdx = m_kit.ReadChoice("SORT_IDX_5", 0, LegReportParts::kSorts);
  const bool currencyStored = m_kit.Stored("SORTCURRENCY_1_5_IDX_1");
  m_CurrencyBySort = m_kit.ReadSlots("SORTCURRENCY_1_5_IDX_%d", LegReportParts::kSorts, 1, 5);
  if (!currencyStored) {
    m_nCurrencyIdx = m_kit.ReadChoice("Currency_IDX_5", 1, 5);
    m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)] = m_nCurrencyIdx;
  } else {
    m_nCurrencyIdx = m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)];
  }
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) m_nGroupIdx = 1;
  ApplyChoice(m_nGroupIdx);
  ApplyChoice(3, m_nSortIdx);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_5_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_5", m_nGroupIdx);
  m_kit.Write("SORT_IDX_5", m_nSortIdx);
  m_kit.WriteSlots("SORTCURRENCY_1_5_IDX_%d", m_CurrencyBySort);
}

void CKorvix_11_1_5_Panel::ApplyChoice(int kind, int value) {
  if (kind >= 0 && kind <= 2) {
    ChangeGroup(kind);
    m_ButtonBar.SetBtnClick(kind, -1);
    if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  } else if (kind == 3) {
    if (value >= 0 && value < static_cast<int>(m_CurrencyBySort.size()))
      m_nCurrencyIdx = m_CurrencyBySort[static_cast<size_t>(value)];
    if (value >= 0 && value < LegReportParts::kSorts) {
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
    }
    ShowDropDown(3, value);
    ShowDropDown(4, m_nCurrencyIdx);
  } else if (kind == 4) {
    if (value < 0 || value > 4) value = 0;
    if (m_nSortIdx >= 0 && m_nSortIdx < static_cast<int>(m_CurrencyBySort.size()))
      m_CurrencyBySort[static_cast<size_t>(m_nSortIdx)] = value;
    m_nCurrencyIdx = value;
    m_Report.SetCurrency(value);
    ShowDropDown(4, value);
  }
}

void CKorvix_11_1_5_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
}

void CKorvix_11_1_5_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kComboTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvix_11_1_5_Panel::ShowLegs() {
  const SOTRLegInfo legs[2] = {m_Report.GetProductInfo(1), m_Report.GetProductInfo(2)};
  LegReportParts::ShowLegRows(m_Display, legs, 0, 84);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

int CKorvix_11_1_5_Panel::OnPanelKey(int code) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      const PanelId target = settings.IsEnableDOPTIONBALPage() ? kComboBalancePanel : 0;
      m_kit.OpenSibling(target, target, 1, account, password);
      return 1;
    }
    case 10:
    case 12: {
      int group = (m_nGroupIdx + (code == 10 ? 2 : 1)) % 3;
      if (settings.GetOTRTradeOnly()) group = 1;
      ApplyChoice(group);
      return 1;
    }
    case 14:
    case 15:
      ApplyChoice(3, LegReportParts::StepSort(m_nSortIdx, code));
      return 1;
    case 16: {
      const PanelId target = settings.IsEnableHKOTRPage() ? kSubBrokerReportPage
                             : settings.IsEnableOTRPage() ? kStockReportPage
                                                          : kFutureReportPage;
      m_kit.OpenSibling(target, target, -1, CString(), CString());
      return 1;
    }
    default:
      return (LegReportParts::MoveRowShowingLegs(m_Report, code) || SharedPanelKey(code)) ? 1 : 0;
  }
}

void CKorvix_11_1_5_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  LegReportParts::AppendChoiceMenus(*menu, m_nGroupIdx, m_nSortIdx, m_nCurrencyIdx);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_5_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= LegReportParts::kCmdGroupFirst && command < LegReportParts::kCmdGroupFirst + 3) {
    ApplyChoice(static_cast<int>(command - LegReportParts::kCmdGroupFirst));
    m_TitleBar.Invalidate();
  } else if (command >= LegReportParts::kCmdSortFirst &&
             command < LegReportParts::kCmdSortFirst + LegReportParts::kSorts) {
    ApplyChoice(3, static_cast<int>(command - LegReportParts::kCmdSortFirst));
  } else if (command >= LegReportParts::kCmdCurrencyFirst && command < LegReportParts::kCmdCurrencyFirst + 5) {
    ApplyChoice(4, static_cast<int>(command - LegReportParts::kCmdCurrencyFirst));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_5_Panel::OnLegNotice(WPARAM, LPARAM) {
  ShowLegs();
  return 1;
}

LRESULT CKorvix_11_1_5_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 4) return 1;
  int value = static_cast<int>(item);
  if (button == 3) value = m_TitleBar.GetDropDownSelectedID(3, value);
  ApplyChoice(static_cast<int>(button), value);
  return 1;
}
