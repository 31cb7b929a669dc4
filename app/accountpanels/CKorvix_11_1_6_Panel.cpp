#include "CKorvix_11_1_6_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "LegReportParts.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kSpreadReportRow{CKorvix_11_1_6_Panel::kPanelId, "F11", 1, false,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword};
constexpr PanelId kSpreadSiblingOptionPanel = 196875;  // 11_1_3

const char* const kSpreadTitles[3] = {"《期貨價差 委託回報》", "《期貨價差 成交回報》", "《期貨價差 合併回報》"};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_6_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_6_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_LEG_REPORT_MESSAGES()
END_MESSAGE_MAP()

CKorvix_11_1_6_Panel::CKorvix_11_1_6_Panel()
    : LegReportPanel(kSpreadReportRow, "《期貨價差 合併回報》") {
  m_accountKind = 2;
}

// The spread panel writes its three keys at every close.
bool CKorvix_11_1_6_Panel::SettingsLoaded() const { return true; }

int CKorvix_11_1_6_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 3, DropDownItems(KorvixPanelTables::kOrderSortingShort), 1);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 4, CurrencyDropDownItems(5), 1);
  AddKindButtons(m_ButtonBar, 0, 3);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns(2);

  LegReportParts::SetupLegStrip(m_Display, m_pListFont);
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_1_6_Panel::LoadPanelState(CVeskSerializableMap*) {
  m_nGroupIdx = m_kit.ReadChoice("GROUP_IDX_6", 2, 3);
  m_nSortIdx = m_kit.ReadChoice("SORT_IDX_6", 0, 4);
  m_nCurrencyIdx = m_kit.ReadChoice("Currency_IDX_6", 1, 5);
  m_nGroupIdx = SelectGroup(m_nGroupIdx);
  ApplyChoice(3, m_nSortIdx, 3);
  ApplyChoice(4, m_nCurrencyIdx, 4);
  UpdateTitleText();
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_6_Panel::SaveUserSettings() {
  m_kit.Write("GROUP_IDX_6", m_nGroupIdx);
  m_kit.Write("SORT_IDX_6", m_nSortIdx);
  m_kit.Write("Currency_IDX_6", m_nCurrencyIdx);
}

void CKorvix_11_1_6_Panel::ApplyChoice(int kind, int value, int button) {
  if (kind >= 0 && kind <= 2) {
    ChangeGroup(kind);
    m_ButtonBar.SetBtnClick(button, -1);
  } else if (kind == 3) {
    if (value >= 0 && value <= 3) {
      m_nSortIdx = value;
      m_Report.SetSortMethod(value, m_nCurrencyIdx);
    }
    ShowDropDown(3, value);
  } else if (kind == 4) {
    if (value < 0 || value > 4) value = 0;
    ChangeCurrency(value);
    ShowDropDown(4, value);
  }
}

void CKorvix_11_1_6_Panel::ChangeGroup(int group) {
  m_nGroupIdx = group;
  UpdateTitleText();
  m_TitleBar.Invalidate();
  m_Report.SetDataGroup(group);
  UpdateFrameTitle(FutureKindWord(group), nullptr);
}

int CKorvix_11_1_6_Panel::SelectGroup(int group) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly()) group = 1;
  if (group >= 0 && group <= 2) ApplyChoice(group, 0, group);
  return group;
}

void CKorvix_11_1_6_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = 1;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrentyType(currency);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
}

void CKorvix_11_1_6_Panel::UpdateTitleText() {
  if (m_nGroupIdx >= 0 && m_nGroupIdx <= 2) m_strTitle = kSpreadTitles[m_nGroupIdx];
  m_TitleBar.SetShowText(m_strTitle, 0);
}

void CKorvix_11_1_6_Panel::ShowLegs(int part) {
  const SOTRLegInfo legs[2] = {m_Report.GetProductInfo(1), m_Report.GetProductInfo(2)};
  LegReportParts::ShowLegRows(m_Display, legs, part, 82);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
}

int CKorvix_11_1_6_Panel::OnPanelKey(int code) {
  switch (code) {
    case 10:
    case 12:
      SelectGroup((m_nGroupIdx + (code == 10 ? 2 : 1)) % 3);
      return 1;
    case 14:
    case 15:
      ApplyChoice(3, LegReportParts::StepSort(m_nSortIdx, code), 3);
      return 1;
    case 16:
      m_kit.OpenSibling(kSpreadSiblingOptionPanel, kSpreadSiblingOptionPanel, -1, CString(), CString());
      return 1;
    default:
      return (LegReportParts::MoveRowShowingLegs(m_Report, code) || SharedPanelKey(code)) ? 1 : 0;
  }
}

void CKorvix_11_1_6_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  LegReportParts::AppendChoiceMenus(*menu, m_nGroupIdx, m_nSortIdx, m_nCurrencyIdx);
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_1_6_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= LegReportParts::kCmdGroupFirst && command < LegReportParts::kCmdGroupFirst + 3) {
    const int kind = static_cast<int>(command - LegReportParts::kCmdGroupFirst);
    ApplyChoice(kind, 0, kind);
    m_TitleBar.Invalidate();
  } else if (command >= LegReportParts::kCmdSortFirst && command < LegReportParts::kCmdSortFirst + 4) {
    ApplyChoice(3, static_cast<int>(command - LegReportParts::kCmdSortFirst), 3);
  } else if (command >= LegReportParts::kCmdCurrencyFirst && command < LegReportParts::kCmdCurrencyFirst + 5) {
    ApplyChoice(4, static_cast<int>(command - LegReportParts::kCmdCurrencyFirst), 4);
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_6_Panel::OnLegNotice(WPARAM part, LPARAM) {
  ShowLegs(static_cast<int>(part));
  return 1;
}

LRESULT CKorvix_11_1_6_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button > 4) return 1;
  int value = static_cast<int>(item);
  if (button == 3) value = m_TitleBar.GetDropDownSelectedID(3, value);
  ApplyChoice(static_cast<int>(button), value, static_cast<int>(button));
  return 1;
}
