#include "CKorvix_11_4_4_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PositionPanelRing.h"
#include "PositionPanelStrip.h"
#include "VeskReportMessages.h"

namespace {

// The holdings read the sub-brokerage account: switches and Space store it there.
const AccountPanelRow kSubBrokerageHoldingsRow{CKorvix_11_4_4_Panel::kPanelId, "F11", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword, true};

using namespace AccountPanelTables;

enum : UINT { kHoldCmdYesterday = 20201, kHoldCmdRealTime = 20202, kHoldCmdExport = 20204, kHoldCmdBack = 20205 };

// Title bar and report only; Esc, the right button and the wheel are its keys.
const AccountPanelShape kHoldingsShape{0, 0, WM_KORVIX_OTR_ENTRY_INPUT_MODE, true, false, false,
                                       0, 0, kHoldCmdExport, 0, kHoldCmdBack,
                                       true, 0, false, true, false};

std::deque<CKorvixTitleBarEx::sMenu> HoldingModeItems() { return {{"昨日", 0}, {"即時", 1}}; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_4_4_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_4_4_Panel, CKorvixAccountReportPanel)
  ON_KORVIX_MENU_PAGE_MESSAGES()
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
END_MESSAGE_MAP()

CKorvix_11_4_4_Panel::CKorvix_11_4_4_Panel()
    : CKorvixAccountReportPanel(kHoldingsShape), m_kit(*this, m_inputBox, kSubBrokerageHoldingsRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, nullptr, nullptr, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 4;
}

int CKorvix_11_4_4_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateReportAndBars(cs)) return -1;
  m_TitleBar.AddBtnDropDown(0, 0, HoldingModeItems(), 1);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  m_Report.CreateColumns();
  ShowEmptyAccountLine();
  return 0;
}

void CKorvix_11_4_4_Panel::LoadPanelState(CVeskSerializableMap*) {
  // A stored mode outside 0-1 is left to SetDataMode, which changes nothing for it.
  SetDataMode(m_kit.ReadRaw("DATA_IDX_110404", 1));
  m_loaded = true;
  m_TitleBar.SetShowText(m_strTitle, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_4_4_Panel::SetDataMode(int mode) {
  if (mode == 0 || mode == 1) {
    m_realTimeLook = mode == 1;
    PositionPanelStrip::DressTitleBar(m_TitleBar, m_realTimeLook);
    m_nDataIdx = mode;
    m_Report.SetDataType(mode);
  }
  ShowDropDown(0, mode);
}

void CKorvix_11_4_4_Panel::SaveUserSettings() { m_kit.Write("DATA_IDX_110404", m_nDataIdx); }

int CKorvix_11_4_4_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      m_kit.OpenSiblingWith(m_Report, kSubBrokerReportPage, kSubBrokerReportPage,
                            AccountPanelKit::kSubBrokerageMarket);
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      return SharedPanelKey(code) ? 1 : 0;
    case 8:
    case 18:
      SetDataMode(m_nDataIdx == 0 ? 1 : 0);
      return 1;
    case 11:
      m_Report.Kor_MoveToPriorItem();
      return 1;
    case 13:
      m_Report.Kor_MoveToNextItem();
      return 1;
    case 16:
      PositionPanelRing::OpenNext(m_kit, kPanelId);
      return 1;
    default:
      return 0;
  }
}

void CKorvix_11_4_4_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式",
                                 {{"昨日", kHoldCmdYesterday, true, m_nDataIdx == 0}, {"即時", kHoldCmdRealTime, true, m_nDataIdx == 1}});
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0}});
  AppendMenuTail(*menu);
}

BOOL CKorvix_11_4_4_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command == kHoldCmdYesterday || command == kHoldCmdRealTime) {
    SetDataMode(static_cast<int>(command - kHoldCmdYesterday));
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_4_4_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button == 0) SetDataMode(static_cast<int>(item));
  return 1;
}
