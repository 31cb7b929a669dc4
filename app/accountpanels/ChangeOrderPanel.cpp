#include "ChangeOrderPanel.h"

#include <algorithm>
#include <utility>

#include "AccountPanelTables.h"
#include "CUserSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "PanelViewMessages.h"
#include "TradingMessages.h"
#include "VeskReportMessages.h"
#include "platform/WinApp.h"

using AccountPanelTables::Palette;

IMPLEMENT_DYNAMIC(CKorvixChangeOrderPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixChangeOrderPanel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_KORVIX_PAGE_WINDOW_MESSAGES()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_KORVIX_EXTRA_STRIP_TOGGLED, OnStripToggled)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollRedraw)
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountStatusMessage)
  ON_MESSAGE(WM_KORVIX_LIST_NOTIFY, OnPasswordEcho)
  ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResultMessage)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

CKorvixChangeOrderPanel::CKorvixChangeOrderPanel(const ChangeOrderPanelRow& row, CKorvixOTRChangeOrderBase& report)
    : m_row(row), m_report(report), m_strTitle(row.title), m_kit(*this, m_inputBox, row.account) {
  m_inputBox.accountInput = true;
  m_accountKind = row.account.accountMarket == 1 ? 2 : 1;
}

int CKorvixChangeOrderPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  AccountPanelTables::AddBarBodyBand(m_layout, kInfoBarId, kReportId, 25, kMessageBarId);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kInfoBarId);
  CreateReport(kReportId);
  m_MessageBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMessageBarId);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_report.SetScrollBarVPointer(&m_ScrollBar);
  m_report.SetListFont(m_pListFont);
  m_report.SetLockedColWidth(1);
  m_report.ShowGridLine(0);
  m_report.SetSortEnable(1);
  BuildBars();
  m_kit.AcceptScroll(SB_THUMBTRACK);  // the throttle counts from the creation
  return 0;
}

void CKorvixChangeOrderPanel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  AccountPanelTables::SetThreeBands(m_layout, kInfoBarId, cx, cy);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  AccountPanelTables::PlaceReportAndBar(m_report, m_ScrollBar, AccountPanelTables::ItemRect(m_layout, kReportId));
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
}

BOOL CKorvixChangeOrderPanel::OnEraseBkgnd(CDC*) {
  const UINT flags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;
  if (m_report.GetSafeHwnd()) m_report.RedrawWindow(nullptr, nullptr, flags);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.RedrawWindow(nullptr, nullptr, flags);
  return TRUE;
}

void CKorvixChangeOrderPanel::OnDestroy() {
  m_bClosing = 1;
  KillTimer(kEnterTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixChangeOrderPanel::OnTimer(UINT_PTR id) {
  if (id == kEnterTimer) {
    KillTimer(id);
    EnterAccount(1);
  } else {
    OnOwnTimer(id);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixChangeOrderPanel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit.AcceptScroll(code)) return;
  // The report pages itself; only the thumb follows here.
  AccountPanelTables::ScrollBarStep(m_ScrollBar, code, static_cast<int>(pos), true);
  Invalidate();
  m_ScrollBar.Invalidate();
}

LRESULT CKorvixChangeOrderPanel::OnScrollRedraw(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvixChangeOrderPanel::OnStripToggled(WPARAM, LPARAM) {
  OnPanelKey(4);
  return 1;
}

LRESULT CKorvixChangeOrderPanel::OnPasswordEcho(WPARAM on, LPARAM) {
  m_kit.SetPasswordEcho(on);
  return 1;
}

LRESULT CKorvixChangeOrderPanel::OnTradingResultMessage(WPARAM event, LPARAM socket) {
  return OnTradingResult(event, socket);
}

LRESULT CKorvixChangeOrderPanel::OnAccountStatusMessage(WPARAM blank, LPARAM lParam) {
  if (m_bClosing) return 1;
  return OnAccountStatus(blank, lParam);
}

LRESULT CKorvixChangeOrderPanel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (!m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) return 1;
  KillTimer(kEnterTimer);
  EnterAccount(0);
  return 1;
}

int CKorvixChangeOrderPanel::OnInputCommand(CString* text) {
  if (text) m_report.UserEnter(*text);
  return 1;
}

BOOL CKorvixChangeOrderPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    m_ScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvixChangeOrderPanel::OnPanelKey(int code) {
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
      AccountPanelTables::MovePageAndBar(m_report, m_ScrollBar, code);
      RedrawStatusBar(kPartMessage);
      if (code >= 5) m_report.SetFocusLineInFirstItem();
      return 1;
    case 7:
      ToggleShowMode();
      return 1;
    case 8:
      DeleteFocusedOrder();
      return 1;
    case 11:
      m_report.Kor_MoveToPriorItem();
      return 1;
    case 13:
      m_report.Kor_MoveToNextItem();
      return 1;
    case 16:
      ChangeOrderQuantity();
      return 1;
    case 26:
      ChangeOrderPrice();
      return 1;
    default:
      return 0;
  }
}

void CKorvixChangeOrderPanel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_report.GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  const RECT rest =
      AccountPanelTables::DrawPageIndicator(dc, cell, m_report.GetCurPage(), m_report.GetTotalPage(), false, false);
  CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvixChangeOrderPanel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvixChangeOrderPanel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  BuildMenu(*menu);
}

BOOL CKorvixChangeOrderPanel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  return RunMenuCommand(command) ? TRUE : FALSE;
}

void CKorvixChangeOrderPanel::ShowMessage(const CString& text, int palette) {
  m_nMessagePalette = palette;
  m_MessageBar.ModifyStringText(m_row.messageCell, text, static_cast<COLORREF>(-1), Palette(static_cast<uint32_t>(palette)),
                                0);
  if (m_MessageBar.GetSafeHwnd()) m_MessageBar.Invalidate();
}

CString CKorvixChangeOrderPanel::MessageText() const {
  CString text;
  m_MessageBar.GetStringText(m_row.messageCell, text);
  return text;
}


CString CKorvixChangeOrderPanel::InfoText(int id) const {
  CString text;
  m_InfoBar.GetStringText(id, text);
  return text;
}

void CKorvixChangeOrderPanel::ShowAccountCells(int accountId, const CString& account, int statusId,
                                               const CString& status, int statusPalette) {
  for (const auto& [id, text] : {std::pair<int, CString>{accountId, account}, std::pair<int, CString>{statusId, status}}) {
    m_InfoBar.ModifyStringText(id, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
    int width = 0;
    if (m_InfoBar.GetSafeHwnd() && m_InfoBar.GetStringRealWidthByClacuteText(id, width, nullptr))
      m_InfoBar.ModifyObjectWidth(id, width + 2, 2);
  }
  m_InfoBar.ModifyStringColor(statusId, static_cast<COLORREF>(-1), Palette(static_cast<uint32_t>(statusPalette)));
  if (m_InfoBar.GetSafeHwnd()) {
    m_InfoBar.AdjustObjPosition();
    m_InfoBar.Invalidate();
  }
  RedrawStatusBar(kPartMessage);
}

void CKorvixChangeOrderPanel::ReadSort(int& field, int& type) const {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  field = settings.GetInt("SortedField", 0, m_row.sortSection);
  type = settings.GetInt("SortedType", 0, m_row.sortSection);
}

void CKorvixChangeOrderPanel::WriteSortAndShowMode() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_report.GetShowMode(), m_row.showModeKey, m_row.account.section);
  int field = 0, type = 0;
  m_report.GetSortedSetting(field, type);
  settings.SetInt(field, "SortedField", m_row.sortSection);
  settings.SetInt(type, "SortedType", m_row.sortSection);
}

void CKorvixChangeOrderPanel::SaveFocusKey(const CString& key) {
  m_strFocusKey = key;
  VeskConfig::CUserSetting::Instance().SetString(key, m_row.focusKey, m_row.account.section);
}

CRect CKorvixChangeOrderPanel::MainWindowRect() {
  CRect rect(0, 0, 0, 0);
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) main->GetWindowRect(&rect);
  return rect;
}
