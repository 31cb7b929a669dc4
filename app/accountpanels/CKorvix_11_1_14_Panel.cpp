#include "CKorvix_11_1_14_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRReportMessages.h"
#include "PanelContextMenu.h"
#include "QueryPanelParts.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"

namespace {

using AccountPanelTables::Palette;

const AccountPanelRow kBalanceQueryRow{CKorvix_11_1_14_Panel::kPanelId, "F11_1_14", 0, false, 'S', 0, 23};

constexpr PanelId kFirstStockQuery = 524555;  // 11_1_8
constexpr PanelId kLastStockQuery = 721163;   // 11_1_11
constexpr PanelId kFutureQuery = 786699;      // 11_1_12
constexpr PanelId kFuturePositions = 328715;  // 11_4_5
constexpr PanelId kTechnicalPanel = 66567;    // 7_4_1
constexpr PanelId kQuickViewPanel = 66057;    // 9_2_1

enum : UINT {
  kBalCmdFull = 20206, kBalCmdSimple = 20207, kBalCmdChart = 20208, kBalCmdTechnical = 20209, kBalCmdQuickView = 20210,
  kBalCmdNews = 20211, kBalCmdRealPrice = 20213, kBalCmdChange = 20214, kBalCmdBack = 20215
};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_14_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_11_1_14_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_BALANCE_INFO, OnAccountStatus)
  ON_MESSAGE(WM_KORVIX_OTR_BALANCE_INPUT_MODE, OnPasswordEcho)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
END_MESSAGE_MAP()

CKorvix_11_1_14_Panel::CKorvix_11_1_14_Panel() : m_kit(*this, m_inputBox, kBalanceQueryRow) {
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(0);
  m_accountKind = 1;
}

CKorvix_11_1_14_Panel::~CKorvix_11_1_14_Panel() = default;

int CKorvix_11_1_14_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_layout.designWidth = 100;
  m_layout.designHeight = 26;
  m_layout.AddItem(QueryPanelParts::kInfoBarId, CPoint(0, 0), CPoint(100, 1));
  m_layout.AddItem(QueryPanelParts::kReportId, CPoint(0, 1), CPoint(100, 50));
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
  m_Report.SetLockedColWidth(1);
  m_Report.ShowGridLine(0);
  ApplyDisplayMode(0, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
  return 0;
}

void CKorvix_11_1_14_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  QueryPanelParts::SetBarAndReport(m_layout, cx, cy, cy);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  AccountPanelTables::PlaceReportAndBar(m_Report, m_ScrollBar, AccountPanelTables::ItemRect(m_layout, QueryPanelParts::kReportId));
  m_Report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_ScrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvix_11_1_14_Panel::OnEraseBkgnd(CDC*) { return TRUE; }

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

void CKorvix_11_1_14_Panel::OnDestroy() {
  KillTimer(AccountPanelKit::kEnterTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (m_Report.GetSafeHwnd()) m_Report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_11_1_14_Panel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    m_Report.EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

int CKorvix_11_1_14_Panel::OnInputCommand(CString* text) {
  if (text) m_Report.UserEnter(*text);
  return 1;
}

BOOL CKorvix_11_1_14_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (m_Report.IsAccActive()) {
      m_Report.SetAccUnActive();
      return TRUE;
    }
    if (m_Report.GetEnterStatus() == 1) {
      m_Report.ReSetEnterStatus();
      return TRUE;
    }
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    if (m_Report.GetSafeHwnd() && m_Report.GetItemCount() > 0 && GetInputText().IsEmpty()) {
      OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
      return TRUE;
    }
  } else if (msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's')) {
    m_Report.ShowCommodityName(!m_Report.GetCommodityNameFlag());
    return TRUE;
  } else if (msg->message == WM_SYSCHAR && (msg->wParam == 'Z' || msg->wParam == 'z')) {
    m_kit.OpenSibling(kFutureQuery, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
    return TRUE;
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  } else if (msg->message == WM_MOUSEWHEEL) {
    m_ScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    RedrawStatusBar(kPartMessage);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvix_11_1_14_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const PanelId last = VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID();
      const PanelId target = last >= kFirstStockQuery && last <= kLastStockQuery ? last : kFirstStockQuery;
      m_kit.OpenSibling(target, 0, 0, m_Report.GetCurAcc(), m_Report.GetCurPwd());
      return 1;
    }
    case 3:
    case 4:
    case 5:
    case 6:
      AccountPanelTables::MovePage(m_Report, code);
      m_ScrollBar.Invalidate();
      RedrawStatusBar(kPartMessage);
      return 1;
    case 7:
      ToggleDisplayMode();
      return 1;
    case 8:
      m_Report.SetPriceFieldType();
      return 1;
    case 11:
    case 13:
      if (code == 11) m_Report.Kor_MoveToPriorItem();
      else m_Report.Kor_MoveToNextItem();
      m_ScrollBar.Invalidate();
      return 1;
    case 16:
      m_kit.OpenSibling(kFuturePositions, kFuturePositions, -1, CString(), CString());
      return 1;
    default:
      return 0;
  }
}

void CKorvix_11_1_14_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_11_1_14_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  const int mode = m_Report.GetDisplayMode(), price = m_Report.GetPriceFieldType();
  AccountPanelKit::AppendItems(*menu, {{"完整顯示\t\tIns", kBalCmdFull, true, mode == 0},
                                       {"簡易顯示\t\tIns", kBalCmdSimple, true, mode == 1},
                                       {nullptr, 0},
                                       {"即時價\t\tDel", kBalCmdRealPrice, true, price != 0},
                                       {"漲跌價\t\tDel", kBalCmdChange, true, price == 0},
                                       {nullptr, 0},
                                       {"走勢圖\t\tEnter", kBalCmdChart},
                                       {"技術分析\t\tAlt+F7", kBalCmdTechnical},
                                       {"個股速覽", kBalCmdQuickView},
                                       {"相關新聞", kBalCmdNews},
                                       {nullptr, 0},
                                       {"回上一畫面\t\tEsc", kBalCmdBack}});
}

void CKorvix_11_1_14_Panel::OpenRelatedNews() {
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_Report.GetCurrentCommodityID()))
    OpenStockNewsPanel(static_cast<int>(commodity->GetType()));
}

BOOL CKorvix_11_1_14_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  switch (command) {
    case kBalCmdFull:
    case kBalCmdSimple:
      ApplyDisplayMode(command == kBalCmdFull ? 0 : 1, 1);
      break;
    case kBalCmdRealPrice:
    case kBalCmdChange:
      m_Report.SetPriceFieldType();
      break;
    case kBalCmdChart:
      OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
      break;
    case kBalCmdTechnical:
      OpenPanel(kTechnicalPanel, true, nullptr);
      break;
    case kBalCmdQuickView:
      OpenPanel(kQuickViewPanel, true, nullptr);
      break;
    case kBalCmdNews:
      OpenRelatedNews();
      break;
    case kBalCmdBack:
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

LRESULT CKorvix_11_1_14_Panel::OnReportScrolled(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvix_11_1_14_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  m_accountLine =
      QueryPanelParts::AccountLine(blank != 0, m_Report.GetAccountWithCheckCode(), m_Report.GetEnterStatusMsg(), true);
  QueryPanelParts::ShowAccountLine(m_InfoBar, m_accountLine);
  return 1;
}

LRESULT CKorvix_11_1_14_Panel::OnPasswordEcho(WPARAM on, LPARAM) {
  m_kit.SetPasswordEcho(on);
  return 1;
}

LRESULT CKorvix_11_1_14_Panel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_Report.EnterPreAccount();
  return 1;
}

LRESULT CKorvix_11_1_14_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  m_nCommodityID = static_cast<uint32_t>(commodityId);
  if (m_nCommodityID != 0xFFFFFFFFu) OpenPanel(AccountPanelTables::kChartPanel, true, nullptr);
  return 1;
}
