#include "AccountReportPanel.h"

#include "AccountPanelTables.h"
#include "AccountReportSteps.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRListCtrlBase.h"
#include "CVeskCommodity.h"
#include "CVeskDisplay.h"
#include "CVeskSerializableMap.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "QueryPanelParts.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

IMPLEMENT_DYNAMIC(CKorvixAccountReportPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixAccountReportPanel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_COMMODITY, OnCellOrder)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

using namespace AccountPanelTables;

CKorvixAccountReportPanel::CKorvixAccountReportPanel(const AccountPanelShape& shape) : m_shape(shape) {}

void CKorvixAccountReportPanel::BindParts(IAccountReport* report, CKorvixSkinScrollBar& bar,
                                          CKorvixTitleBarEx* titleBar, CKorvixTitleBarEx* buttonBar,
                                          CVeskDisplay* strip, CMenu& menu, CString* accountLine,
                                          AccountPanelKit& kit) {
  m_report = report;
  m_bar = &bar;
  m_titleBar = titleBar;
  m_buttonBar = buttonBar;
  m_strip = strip;
  m_menu = &menu;
  m_line = accountLine;
  m_kit = &kit;
}

void CKorvixAccountReportPanel::CreateBars() {
  const bool hasStrip = m_shape.stripHeight > 0, hasBar = m_buttonBar != nullptr;
  const int stripBottom = hasBar ? 25 : 26;
  m_layout.designWidth = 100;
  m_layout.designHeight = 26;
  m_layout.AddItem(kTitleBarId, CPoint(0, 0), CPoint(100, 1));
  m_layout.AddItem(kReportId, CPoint(0, 1), CPoint(100, hasStrip ? stripBottom - 2 : stripBottom));
  if (hasStrip) m_layout.AddItem(kStripId, CPoint(0, stripBottom - 2), CPoint(100, stripBottom));
  if (hasBar) m_layout.AddItem(hasStrip ? kButtonBarId : kStripId, CPoint(0, 25), CPoint(100, 26));
  if (m_titleBar) m_titleBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  if (m_buttonBar)
    m_buttonBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, hasStrip ? kButtonBarId : kStripId);
  m_bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_report->BindBar(*m_bar);
  if (m_buttonBar) DressButtonBar(*m_buttonBar);
}

void CKorvixAccountReportPanel::ShowEmptyAccountLine() {
  *m_line = AccountPanelKit::AccountLine("", "", "");
  m_titleBar->SetShowRightEndText(*m_line, 0xFFFFFFFFu);
}

void CKorvixAccountReportPanel::DressGrid(CKorvixOTRListCtrlBase& grid) {
  grid.SetLockedColWidth(1);
  grid.ShowGridLine(0);
}

void CKorvixAccountReportPanel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const int barTop = cy - m_shape.barHeight, reportBottom = barTop - m_shape.stripHeight;
  const CPoint titleTl(0, 0), titleBr(cx, 30), reportTl(0, 30), reportBr(cx, reportBottom);
  const CPoint stripTl(0, reportBottom), stripBr(cx, barTop), barTl(0, barTop), barBr(cx, cy);
  m_layout.SetItemRect(kTitleBarId, &titleTl, &titleBr);
  m_layout.SetItemRect(kReportId, &reportTl, &reportBr);
  if (m_shape.stripHeight > 0) {
    m_layout.SetItemRect(kStripId, &stripTl, &stripBr);
    if (m_buttonBar) m_layout.SetItemRect(kButtonBarId, &barTl, &barBr);
  } else if (m_buttonBar) {
    m_layout.SetItemRect(kStripId, &barTl, &barBr);
  }
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  CWnd& grid = m_report->Grid();
  PlaceAndRepaintReport(grid, *m_bar, ItemRect(m_layout, kReportId));
  RedrawStatusBar(kPartMessage);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

void CKorvixAccountReportPanel::ResizeQueryParts(UINT type, int cx, int cy, int reportBottom, CWnd& report, CWnd& bar,
                                                 bool paintReport, bool redrawMessage) {
  if (cx == 0 || cy == 0) return;
  QueryPanelParts::SetBarAndReport(m_layout, cx, cy, reportBottom);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  const CRect area = ItemRect(m_layout, QueryPanelParts::kReportId);
  if (paintReport) {
    PlaceAndRepaintReport(report, bar, area);
  } else {
    PlaceReportAndBar(report, bar, area);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  if (redrawMessage) RedrawStatusBar(kPartMessage);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvixAccountReportPanel::OnEraseBkgnd(CDC*) {
  const UINT flags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;
  if (m_report && m_report->Grid().GetSafeHwnd()) m_report->Grid().RedrawWindow(nullptr, nullptr, flags);
  if (m_bar && m_bar->GetSafeHwnd()) m_bar->RedrawWindow(nullptr, nullptr, flags);
  RedrawStatusBar(kPartMessage);
  return TRUE;
}

void CKorvixAccountReportPanel::OnDraw(CDC* dc) {
  if (!m_strip || m_shape.stripHeight <= 0) return;
  const CRect strip = ItemRect(m_layout, kStripId);
  dc->FillSolidRect(strip, Palette(177));
  m_strip->DrawDC(dc, &strip);
  dc->FillSolidRect(CRect(strip.left, strip.top, strip.right, strip.top + 1), ::GetSysColor(COLOR_BTNFACE));
}

void CKorvixAccountReportPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_report || !m_report->Grid().GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(dc, DrawPageIndicator(dc, cell, m_report->CurPage(), m_report->TotalPage()));
}

void CKorvixAccountReportPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!m_shape.opensChart || !map) {
    CKorvixAutoLayoutBaseView::SavePanelState(map);
    return;
  }
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityID)) {
    map->AddString("CommoditySymbol", commodity->GetSymbol());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_nCommodityID, static_cast<unsigned>(commodity->GetType()));
  }
  map->AddInteger("CommodityID", static_cast<int>(m_nCommodityID));
}

void CKorvixAccountReportPanel::OnDestroy() {
  if (SettingsLoaded()) SaveUserSettings();
  KillTimer(AccountPanelKit::kEnterTimer);
  if (m_menu && m_menu->GetSafeHmenu()) m_menu->DestroyMenu();
  if (m_report && m_report->Grid().GetSafeHwnd()) m_report->Grid().DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvixAccountReportPanel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    if (m_shape.entersOnTimer && m_report) {
      m_report->EnterPreAccount();
      AccountEntered();
    }
  }
  CKorvixBaseView::OnTimer(id);
}

bool CKorvixAccountReportPanel::CreateListView(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return false;
  m_pListFont = m_lineFont.GetLevelFont(26);
  return true;
}

bool CKorvixAccountReportPanel::CreateReportAndBars(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return false;
  m_report->Grid().Create(CRect(0, 0, 0, 0), this, kReportId);
  CreateBars();
  return true;
}

void CKorvixAccountReportPanel::ShowDropDown(int button, int id) {
  const int index = m_titleBar->GetDropDownItemIndexByID(button, id);
  if (index >= 0) m_titleBar->SetBtnDropDownIndex(button, index);
}

void CKorvixAccountReportPanel::ToggleCommodityName() { m_report->ShowCommodityName(!m_report->CommodityNameShown()); }

void CKorvixAccountReportPanel::ShowWarningAccounts() { m_kit->ShowWarningAccounts(m_report->Grid().GetSafeHwnd()); }

int CKorvixAccountReportPanel::OnInputCommand(CString* text) {
  // Without account entry typed text is the frame's (commands, pages).
  if (!m_report) return CKorvixAutoLayoutBaseView::OnInputCommand(text);
  if (text) m_report->UserEnter(*text);
  return 1;
}

BOOL CKorvixAccountReportPanel::PreTranslateMessage(MSG* msg) {
  const AccountKeyStep own = FilterOwnKey(msg);
  if (own == AccountKeyStep::kConsumed) return TRUE;
  if (own == AccountKeyStep::kPassOn) return CKorvixBaseView::PreTranslateMessage(msg);
  const bool entry = m_report != nullptr;
  const bool esc = msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
  if (entry && m_shape.escForgetsKept && esc && m_report->IsAccActive()) {
    VeskConfig::CGlobalSetting::Instance().SetKeepOTRAccountPWD(CString(), CString());
    m_report->SetAccUnActive();
    if (m_shape.escRefreshesLine) {
      m_report->ClearMacinfo();
      ShowAccountStatus(m_shape.escBlanksLine);
      RedrawStatusBar(kPartMessage);
    }
    return TRUE;
  }
  if (entry && m_shape.enterShowsWarnings && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
      AccountPanelKit::IsOrderReportLoggedIn() && GetInputText().IsEmpty()) {
    ShowWarningAccounts();
    return TRUE;
  }
  if (AccountReportSteps::FilterKey(*this, m_report, *m_bar, m_shape, msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

bool CKorvixAccountReportPanel::SharedPanelKey(int code) {
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
      MovePage(m_report->Grid(), code);
      m_bar->Invalidate();
      RedrawStatusBar(kPartMessage);
      return true;
    case 7:
      m_kit->ShowPasswordDialog(m_report->GetCurAcc(), m_report->GetCurPwd());
      return true;
    default:
      return false;
  }
}

void CKorvixAccountReportPanel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(*m_menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixAccountReportPanel::AppendMenuTail(CMenu& menu, const std::deque<AccountMenuItem>& afterName,
                                               const std::deque<AccountMenuItem>& beforeBack) {
  const bool name = m_shape.nameCommand != 0;
  AccountPanelKit::AppendItems(
      menu, {{"顯示股名\t\tShift+S", m_shape.nameCommand, name, m_report && m_report->CommodityNameShown()}});
  AccountPanelKit::AppendItems(menu, afterName);
  AccountPanelKit::AppendItems(menu, {{nullptr, 0, name},
                                      {"警示帳戶\t\tEnter", m_shape.warningCommand, m_shape.warningCommand != 0},
                                      {"匯出至檔案", m_shape.exportCommand, m_shape.exportCommand != 0},
                                      {"委成回顏色設定", m_shape.coloursCommand, m_shape.coloursCommand != 0}});
  AccountPanelKit::AppendItems(menu, beforeBack);
  AccountPanelKit::AppendItems(menu, {{nullptr, 0}, {STR_MENU_BACK, m_shape.backCommand}});
}

bool CKorvixAccountReportPanel::RunTailCommand(UINT command, const CString& exportTitle) {
  return RunTailCommand(command, exportTitle,
                        {m_shape.nameCommand, m_shape.warningCommand, m_shape.exportCommand, m_shape.coloursCommand,
                         m_shape.backCommand});
}

bool CKorvixAccountReportPanel::RunTailCommand(UINT command, const CString& exportTitle, const TailCommands& ids) {
  if (command == 0 || (!m_report && command != ids.colours && command != ids.back)) return false;
  if (command == ids.name) {
    ToggleCommodityName();
  } else if (command == ids.warning) {
    if (AccountPanelKit::IsOrderReportLoggedIn()) ShowWarningAccounts();
  } else if (command == ids.exportFile) {
    m_report->Grid().ExportToExcel(AccountPanelKit::ExportName(m_report->GetCustomerName(), m_report->GetAccount()),
                                   exportTitle);
  } else if (command == ids.colours) {
    SendToParentFrame(WM_COMMAND, AccountPanelKit::kOtrColourCommand, 0);
  } else if (command == ids.back) {
    GoBackPanel();
  } else {
    return false;
  }
  return true;
}

void CKorvixAccountReportPanel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (m_report) AccountReportSteps::Scroll(*this, *m_kit, *m_report, *m_bar, code, pos);
}

LRESULT CKorvixAccountReportPanel::OnReportScrolled(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnRowChosen(WPARAM, LPARAM commodityId) {
  if (!m_shape.opensChart) return 0;
  OpenChartOfRow(*this, m_nCommodityID, commodityId);
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnCellOrder(WPARAM, LPARAM commodityId) {
  if (!m_shape.ordersFromCell) return 0;
  OrderFromReport(static_cast<uint32_t>(commodityId));
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnAccountStatus(WPARAM blank, LPARAM) {
  if (!m_report) return 0;
  ShowAccountStatus(blank != 0);
  return 1;
}

void CKorvixAccountReportPanel::ShowAccountStatus(bool blank) {
  if (!m_line || !m_titleBar) return;
  AccountReportSteps::ShowAccountLine(*m_report, *m_titleBar, *m_line, blank);
  RedrawStatusBar(kPartMessage);
}

LRESULT CKorvixAccountReportPanel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (!m_report) return 0;
  const char* account = reinterpret_cast<const char*>(text);
  if (m_kit->TakeAccountSwitch(market, account)) AccountSwitched(account);
  return 1;
}

void CKorvixAccountReportPanel::AccountSwitched(const char*) { m_report->EnterPreAccount(); }

LRESULT CKorvixAccountReportPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The password and account-line notices' numbers depend on the report's family, so they are no
  // map entries.
  if (m_shape.passwordNotice != 0 && message == m_shape.passwordNotice && m_kit) {
    m_kit->SetPasswordEcho(wParam);
    return 1;
  }
  if (message == (m_shape.accountNotice != 0 ? m_shape.accountNotice : WM_KORVIX_OTR_ACCOUNT_INFO))
    return OnAccountStatus(wParam, lParam);
  return CKorvixAutoLayoutBaseView::WindowProc(message, wParam, lParam);
}

namespace AccountReportSteps {

namespace {

bool ShiftDown() {
  return ((::GetKeyState(VK_LSHIFT) | ::GetKeyState(VK_RSHIFT) | ::GetKeyState(VK_SHIFT)) & 0x8000) != 0;
}

}  // namespace

bool FilterKey(CKorvixBaseView& view, IAccountReport* report, CWnd& bar, const AccountPanelShape& shape, MSG* msg) {
  if (report && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (LeaveAccountEntry(*report)) return true;
  } else if (report && msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's')) {
    if (shape.nameKey == 1 || (shape.nameKey == 2 && ShiftDown())) {
      report->ShowCommodityName(!report->CommodityNameShown());
      return true;
    }
  } else if (msg->message == WM_RBUTTONDOWN) {
    view.SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return true;
  } else if (msg->message == WM_MOUSEWHEEL) {
    bar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    if (shape.wheelRepaintsStatus) view.RedrawStatusBar(CKorvixBaseView::kPartMessage);
    return true;
  }
  return false;
}

void Scroll(CKorvixBaseView& view, AccountPanelKit& kit, IAccountReport& report, CKorvixSkinScrollBar& bar, UINT code,
            UINT pos) {
  if (!kit.AcceptScroll(code)) return;
  const int page = ScrollBarStep(bar, code, static_cast<int>(pos), true);
  if (page >= 0) {
    report.SetCurPage(page);
    view.RedrawStatusBar(CKorvixBaseView::kPartMessage);
  }
  view.Invalidate();
}

void ShowAccountLine(IAccountReport& report, CKorvixTitleBarEx& titleBar, CString& line, bool blank) {
  line = blank ? AccountPanelKit::AccountLine("", "", "")
               : AccountPanelKit::AccountLine(report.GetCustomerName(), report.GetAccountWithCheckCode(),
                                              report.GetEnterStatusMsg());
  titleBar.SetShowRightEndText(line, 0xFFFFFFFFu);
  titleBar.Invalidate();
}

}  // namespace AccountReportSteps
