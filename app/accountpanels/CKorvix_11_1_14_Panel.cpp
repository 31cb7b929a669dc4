#include "CKorvix_11_1_14_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QueryPanelParts.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

namespace {

using AccountPanelTables::Palette;

const AccountPanelRow kBalanceQueryRow{CKorvix_11_1_14_Panel::kPanelId, "F11_1_14", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};

constexpr PanelId kFirstStockQuery = 524555;  // 11_1_8
constexpr PanelId kLastStockQuery = 721163;   // 11_1_11
constexpr PanelId kFutureQuery = 786699;      // 11_1_12
constexpr PanelId kFuturePositions = 328715;  // 11_4_5
constexpr PanelId kTechnicalPanel = 66567;    // 7_4_1
constexpr PanelId kQuickViewPanel = 66057;    // 9_2_1

enum : UINT {
  kBrokerBalCmdFull = 20206, kBrokerBalCmdSimple = 20207, kBrokerBalCmdChart = 20208, kBrokerBalCmdTechnical = 20209,
  kBrokerBalCmdQuickView = 20210, kBrokerBalCmdNews = 20211, kBrokerBalCmdRealPrice = 20213, kBrokerBalCmdChange = 20214,
  kBrokerBalCmdBack = 20215
};

// The balance entry's own notices; Enter opens the chart; the info bar, report and menu are the panel's.
const AccountPanelShape kBalanceQueryShape{0, 0, WM_KORVIX_OTR_BALANCE_INPUT_MODE, true, false, false, 0, 0, 0, 0, 0,
                                           true, 1, false, true, false, WM_KORVIX_OTR_BALANCE_INFO};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_14_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_14_Panel, CKorvixAccountReportPanel)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
END_MESSAGE_MAP()

CKorvix_11_1_14_Panel::CKorvix_11_1_14_Panel()
    : CKorvixAccountReportPanel(kBalanceQueryShape), m_kit(*this, m_inputBox, kBalanceQueryRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, nullptr, nullptr, nullptr, m_Menu, nullptr, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_1_14_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  QueryPanelParts::AddBarAndReport(m_layout, 50);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, QueryPanelParts::kInfoBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, QueryPanelParts::kReportId);
  QueryPanelParts::DressInfoBar(m_InfoBar, " 帳號:", 48, 0, CString(), 0);
  m_InfoBar.AddDrawBtn(kModeButton, 65, 1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                       "DeposeQvMode_1", 2, CString(), CKorvixInfoBarEx::eAlignCenter, 0);
  m_InfoBar.AddDrawText(4, 200, m_strTitle, Palette(306), 0, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, Palette(177));
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 5);
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  m_Report.SetListFont(m_pListFont);
  DressGrid(m_Report);
  ApplyDisplayMode(0, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
  return 0;
}

void CKorvix_11_1_14_Panel::OnSize(UINT type, int cx, int cy) {
  ResizeQueryParts(type, cx, cy, cy, m_Report, m_ScrollBar, true, false);
}

void CKorvix_11_1_14_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_Report.GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(
      dc, QueryPanelParts::DrawPageIndicator(dc, cell, m_Report.GetCurPage(), m_Report.GetTotalPage(), false));
}

// The stored display mode is kept as it was read: the panel opens in full display.
void CKorvix_11_1_14_Panel::LoadPanelState(CVeskSerializableMap*) { m_storedDisplayMode = m_kit.ReadRaw("DisplayMode", 0); }

void CKorvix_11_1_14_Panel::SaveStateToHistory(CVeskSerializableMap*) { m_kit.Write("DisplayMode", m_storedDisplayMode); }

bool CKorvix_11_1_14_Panel::ModeButtonChosen() const {
  const CKorvixDrawButton* button = m_InfoBar.GetButtonPointer(kModeButton);
  return button && button->GetIsChoiced();
}

void CKorvix_11_1_14_Panel::ApplyDisplayMode(int mode, int remember) {
  if (CKorvixDrawButton* button = m_InfoBar.GetButtonPointer(kModeButton)) {
    if (mode == 0) button->SetIsChoiced(TRUE);
    else if (mode == 1) button->SetIsChoiced(FALSE);
  }
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  m_Report.SetDisplayMode(mode, remember);
}

void CKorvix_11_1_14_Panel::ToggleDisplayMode() { ApplyDisplayMode(m_Report.GetDisplayMode() == 0 ? 1 : 0, 1); }

AccountKeyStep CKorvix_11_1_14_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    // Enter opens the chart of the chosen balance, not the warning accounts.
    if (!m_Report.GetSafeHwnd() || m_Report.GetItemCount() <= 0 || !GetInputText().IsEmpty())
      return AccountKeyStep::kPassOn;
    OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
    return AccountKeyStep::kConsumed;
  }
  if (msg->message == WM_SYSCHAR && (msg->wParam == 'Z' || msg->wParam == 'z')) {
    m_kit.OpenSibling(kFutureQuery, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
    return AccountKeyStep::kConsumed;
  }
  return AccountKeyStep::kShared;
}

int CKorvix_11_1_14_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const PanelId last = VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID();
      const PanelId target = last >= kFirstStockQuery && last <= kLastStockQuery ? last : kFirstStockQuery;
      m_kit.OpenSibling(target, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
      return 1;
    }
    case 7:
      ToggleDisplayMode();
      return 1;
    case 8:
      m_Report.SetPriceFieldType();
      return 1;
    case 11:
    case 13:
      AccountPanelTables::MoveItemAndBar(m_Report, m_ScrollBar, code);
      return 1;
    case 16:
      m_kit.OpenSibling(kFuturePositions, kFuturePositions, -1, CString(), CString());
      return 1;
    default:
      // The page keys; 7 is the panel's own.
      return SharedPanelKey(code) ? 1 : 0;
  }
}

void CKorvix_11_1_14_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const int mode = m_Report.GetDisplayMode(), price = m_Report.GetPriceFieldType();
  AccountPanelKit::AppendItems(*menu, {{"完整顯示\t\tIns", kBrokerBalCmdFull, true, mode == 0},
                                       {"簡易顯示\t\tIns", kBrokerBalCmdSimple, true, mode == 1},
                                       {nullptr, 0},
                                       {"即時價\t\tDel", kBrokerBalCmdRealPrice, true, price != 0},
                                       {"漲跌價\t\tDel", kBrokerBalCmdChange, true, price == 0},
                                       {nullptr, 0},
                                       {STR_MENU_TREND, kBrokerBalCmdChart},
                                       {STR_MENU_TA_ALT_F7, kBrokerBalCmdTechnical},
                                       {"個股速覽", kBrokerBalCmdQuickView},
                                       {"相關新聞", kBrokerBalCmdNews},
                                       {nullptr, 0},
                                       {STR_MENU_BACK, kBrokerBalCmdBack}});
}

void CKorvix_11_1_14_Panel::OpenRelatedNews() {
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_Report.GetCurrentCommodityID()))
    OpenStockNewsPanel(static_cast<int>(commodity->GetType()));
}

BOOL CKorvix_11_1_14_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  switch (command) {
    case kBrokerBalCmdFull:
    case kBrokerBalCmdSimple:
      ApplyDisplayMode(command == kBrokerBalCmdFull ? 0 : 1, 1);
      break;
    case kBrokerBalCmdRealPrice:
    case kBrokerBalCmdChange:
      m_Report.SetPriceFieldType();
      break;
    case kBrokerBalCmdChart:
      OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
      break;
    case kBrokerBalCmdTechnical:
      OpenPanel(kTechnicalPanel, true, nullptr);
      break;
    case kBrokerBalCmdQuickView:
      OpenPanel(kQuickViewPanel, true, nullptr);
      break;
    case kBrokerBalCmdNews:
      OpenRelatedNews();
      break;
    case kBrokerBalCmdBack:
      GoBackPanel();
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_1_14_Panel::OnInfoBarButton(WPARAM button, LPARAM) {
  if (button == kModeButton) ToggleDisplayMode();
  return 1;
}

void CKorvix_11_1_14_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit.AcceptScroll(code)) return;
  Invalidate();
  AccountPanelTables::ScrollBarStep(m_ScrollBar, code, static_cast<int>(pos), false);
}

void CKorvix_11_1_14_Panel::ShowAccountStatus(bool blank) {
  m_accountLine =
      QueryPanelParts::AccountLine(blank, m_Report.GetAccountWithCheckCode(), m_Report.GetEnterStatusMsg(), true);
  QueryPanelParts::ShowAccountLine(m_InfoBar, m_accountLine);
}

LRESULT CKorvix_11_1_14_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  AccountPanelTables::OpenChartOfRow(*this, m_nCommodityID, commodityId);
  return 1;
}
