#include "AccountReportPanel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CVeskCommodity.h"
#include "CVeskDisplay.h"
#include "CVeskSerializableMap.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "PanelContextMenu.h"
#include "VeskDataInterface.h"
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
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountStatus)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

using namespace AccountPanelTables;

CKorvixAccountReportPanel::CKorvixAccountReportPanel(const AccountPanelShape& shape) : m_shape(shape) {}

CKorvixAccountReportPanel::~CKorvixAccountReportPanel() = default;

void CKorvixAccountReportPanel::BindParts(IAccountReport& report, CKorvixSkinScrollBar& bar, CKorvixTitleBarEx& titleBar,
                                          CKorvixTitleBarEx& buttonBar, CVeskDisplay* strip, CMenu& menu,
                                          CString& accountLine, AccountPanelKit& kit) {
  m_report = &report;
  m_bar = &bar;
  m_titleBar = &titleBar;
  m_buttonBar = &buttonBar;
  m_strip = strip;
  m_menu = &menu;
  m_line = &accountLine;
  m_kit = &kit;
}

void CKorvixAccountReportPanel::CreateBars() {
  const bool hasStrip = m_shape.stripHeight > 0;
  m_layout.designWidth = 100;
  m_layout.designHeight = 26;
  m_layout.AddItem(kTitleBarId, CPoint(0, 0), CPoint(100, 1));
  m_layout.AddItem(kReportId, CPoint(0, 1), CPoint(100, hasStrip ? 23 : 25));
  if (hasStrip) m_layout.AddItem(kStripId, CPoint(0, 23), CPoint(100, 25));
  m_layout.AddItem(hasStrip ? kButtonBarId : kStripId, CPoint(0, 25), CPoint(100, 26));
  m_titleBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_buttonBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, hasStrip ? kButtonBarId : kStripId);
  m_bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_report->Grid().SetScrollBarVPointer(m_bar);
  DressButtonBar(*m_buttonBar);
}

void CKorvixAccountReportPanel::ShowEmptyAccountLine() {
  *m_line = AccountPanelKit::AccountLine("", "", "");
  m_titleBar->SetShowRightEndText(*m_line, 0xFFFFFFFFu);
}

void CKorvixAccountReportPanel::DressGrid(CKorvixOTRPageListCtrl& grid) {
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
    m_layout.SetItemRect(kButtonBarId, &barTl, &barBr);
  } else {
    m_layout.SetItemRect(kStripId, &barTl, &barBr);
  }
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  CWnd& grid = m_report->Grid();
  PlaceReportAndBar(grid, *m_bar, ItemRect(m_layout, kReportId));
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawStatusBar(kPartMessage);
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
  CKorvixOTRPageListCtrl& grid = m_report->Grid();
  CKorvixBaseView::DrawStatusMessage(dc, DrawPageIndicator(dc, cell, grid.GetCurPage(), grid.GetTotalPage()));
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
    m_report->EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixAccountReportPanel::ShowDropDown(int button, int id) {
  const int index = m_titleBar->GetDropDownItemIndexByID(button, id);
  if (index >= 0) m_titleBar->SetBtnDropDownIndex(button, index);
}

void CKorvixAccountReportPanel::ToggleCommodityName() { m_report->ShowCommodityName(!m_report->CommodityNameShown()); }

void CKorvixAccountReportPanel::ShowWarningAccounts() { m_kit->ShowWarningAccounts(m_report->Grid().GetSafeHwnd()); }

int CKorvixAccountReportPanel::OnInputCommand(CString* text) {
  if (text) m_report->UserEnter(*text);
  return 1;
}

BOOL CKorvixAccountReportPanel::PreTranslateMessage(MSG* msg) {
  if (FilterOwnKey(msg)) return TRUE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (m_report->IsAccActive()) {
      m_report->SetAccUnActive();
      return TRUE;
    }
    if (m_report->GetEnterStatus() == 1) {
      m_report->ReSetEnterStatus();
      return TRUE;
    }
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    if (AccountPanelKit::IsOrderReportLoggedIn() && GetInputText().IsEmpty()) {
      ShowWarningAccounts();
      return TRUE;
    }
  } else if (msg->message == WM_CHAR && (msg->wParam == 'S' || msg->wParam == 's')) {
    ToggleCommodityName();
    return TRUE;
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  } else if (msg->message == WM_MOUSEWHEEL) {
    m_bar->SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    if (m_shape.wheelRepaintsStatus) RedrawStatusBar(kPartMessage);
    return TRUE;
  }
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

void CKorvixAccountReportPanel::AppendMenuTail(CMenu& menu) {
  AccountPanelKit::AppendItems(menu, {{"顯示股名\t\tShift+S", m_shape.nameCommand, true, m_report->CommodityNameShown()},
                                      {nullptr, 0},
                                      {"警示帳戶\t\tEnter", m_shape.warningCommand},
                                      {"匯出至檔案", m_shape.exportCommand},
                                      {"委成回顏色設定", m_shape.coloursCommand},
                                      {nullptr, 0},
                                      {"回上一畫面\t\tEsc", m_shape.backCommand}});
}

bool CKorvixAccountReportPanel::RunTailCommand(UINT command, const CString& exportTitle) {
  if (command == m_shape.nameCommand) {
    ToggleCommodityName();
  } else if (command == m_shape.warningCommand) {
    if (AccountPanelKit::IsOrderReportLoggedIn()) ShowWarningAccounts();
  } else if (command == m_shape.exportCommand) {
    m_report->Grid().ExportToExcel(AccountPanelKit::ExportName(m_report->GetCustomerName(), m_report->GetAccount()),
                                   exportTitle);
  } else if (command == m_shape.coloursCommand) {
    if (CWnd* frame = GetParentFrame()) frame->SendMessage(WM_COMMAND, AccountPanelKit::kOtrColourCommand, 0);
  } else if (command == m_shape.backCommand) {
    GoBackPanel();
  } else {
    return false;
  }
  return true;
}

void CKorvixAccountReportPanel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit->AcceptScroll(code)) return;
  const int page = ScrollBarStep(*m_bar, code, static_cast<int>(pos), true);
  if (page >= 0) {
    m_report->Grid().SetCurPage(page);
    RedrawStatusBar(kPartMessage);
  }
  Invalidate();
}

LRESULT CKorvixAccountReportPanel::OnReportScrolled(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnRowChosen(WPARAM, LPARAM commodityId) {
  if (!m_shape.opensChart) return 0;
  m_nCommodityID = static_cast<uint32_t>(commodityId);
  if (m_nCommodityID != 0xFFFFFFFFu) OpenPanel(kChartPanel, true, nullptr);
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnCellOrder(WPARAM, LPARAM commodityId) {
  if (!m_shape.ordersFromCell) return 0;
  OrderFromReport(static_cast<uint32_t>(commodityId));
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnAccountStatus(WPARAM blank, LPARAM) {
  *m_line = blank != 0 ? AccountPanelKit::AccountLine("", "", "")
                       : AccountPanelKit::AccountLine(m_report->GetCustomerName(), m_report->GetAccountWithCheckCode(),
                                                      m_report->GetEnterStatusMsg());
  m_titleBar->SetShowRightEndText(*m_line, 0xFFFFFFFFu);
  m_titleBar->Invalidate();
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvixAccountReportPanel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (m_kit->TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_report->EnterPreAccount();
  return 1;
}

LRESULT CKorvixAccountReportPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The password notice's number depends on the report's family, so it is no map entry.
  if (message == m_shape.passwordNotice && m_kit) {
    m_kit->SetPasswordEcho(wParam);
    return 1;
  }
  return CKorvixAutoLayoutBaseView::WindowProc(message, wParam, lParam);
}
