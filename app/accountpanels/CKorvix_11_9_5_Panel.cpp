#include "CKorvix_11_9_5_Panel.h"

#include <cstdlib>

#include "AccountPanelKit.h"
#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CTradingDlg.h"
#include "CTradingFutureHandler.h"
#include "PanelContextMenu.h"
#include "TradingMessages.h"
#include "VeskDisplayTexts.h"
#include "platform/Clock.h"

namespace {

using AccountPanelTables::Palette;
constexpr int kPreOrderInfoBarId = 0xD000, kPreOrderReportId = 0xD001, kPreOrderMessageBarId = 0xD002;
constexpr DWORD kPreOrderThumbPeriodMs = 200;

CString PreOrderPanelTrimmed(CString text) {
  text.Trim();
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_5_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_11_9_5_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_KORVIX_PAGE_WINDOW_MESSAGES()
  ON_WM_VSCROLL()
  ON_MESSAGE(CKorvixPreOrderRpt::kAccountLineNotice, OnAccountLine)
  ON_MESSAGE(CKorvixPreOrderRpt::kMessageNotice, OnReportMessage)
  ON_MESSAGE(CKorvixPreOrderRpt::kQueryDoneNotice, OnQueryDone)
  ON_MESSAGE(CKorvix_11_9_5_Panel::kRedrawNotice, OnRedrawNotice)
  ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnOrderLogsChanged)
END_MESSAGE_MAP()

CKorvix_11_9_5_Panel::CKorvix_11_9_5_Panel() {
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 1);
  m_accountKind = 2;
}

int CKorvix_11_9_5_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  AccountPanelTables::AddBarBodyBand(m_layout, kPreOrderInfoBarId, kPreOrderReportId, 25, kPreOrderMessageBarId);
  m_InfoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPreOrderInfoBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, kPreOrderReportId);
  m_MessageBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPreOrderMessageBarId);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_ScrollBar.SetParentCtrl(&m_Report);
  m_Report.SetScrollBarVPointer(&m_ScrollBar);

  const COLORREF back = Palette(177);
  using Bar = CKorvixInfoBarEx;
  m_InfoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(RGB(0x00, 0x36, 0x6C), RGB(0x00, 0x49, 0x93), RGB(0x00, 0x65, 0xCA));
  m_InfoBar.AddDrawText(kTitleCell, 250, m_strTitle, Palette(306), 1, Bar::eAlignCenter, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kAccountCell, 285, "姓名:　　　　　帳號:　　　　　", Palette(306), 2, Bar::eAlignRight,
                        Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kCountCell, 110, "筆數 : 0 ", Palette(306), 0, Bar::eAlignLeft, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kHintCell, 230, "重新查詢(\\)  刪單(DEL)", Palette(300), 0, Bar::eAlignLeft, Bar::eTextBkNone,
                        back);

  AccountPanelTables::StartMessageBar(m_MessageBar, kMessageCell, back, Palette(306));
  return 0;
}

void CKorvix_11_9_5_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  AccountPanelTables::SetThreeBands(m_layout, kPreOrderInfoBarId, cx, cy);
  m_layout.Apply();
  AccountPanelTables::PlaceReportAndBar(m_Report, m_ScrollBar, AccountPanelTables::ItemRect(m_layout, kPreOrderReportId));
  CView::OnSize(type, cx, cy);
  m_Report.Invalidate();
  m_ScrollBar.Invalidate();
}

BOOL CKorvix_11_9_5_Panel::OnEraseBkgnd(CDC*) {
  if (m_Report.GetSafeHwnd()) m_Report.Invalidate();
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  return TRUE;
}

void CKorvix_11_9_5_Panel::OnDestroy() {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

CString CKorvix_11_9_5_Panel::CellText(int id) const {
  CString text;
  const CKorvixInfoBarEx& bar = id == kMessageCell ? m_MessageBar : m_InfoBar;
  bar.GetStringText(id, text);
  return text;
}

void CKorvix_11_9_5_Panel::SetCell(int id, const CString& text) {
  CKorvixInfoBarEx& bar = id == kMessageCell ? m_MessageBar : m_InfoBar;
  bar.ModifyStringText(id, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  if (bar.GetSafeHwnd()) bar.Invalidate();
}

void CKorvix_11_9_5_Panel::ShowMessage(const CString& text) { SetCell(kMessageCell, text); }

int CKorvix_11_9_5_Panel::OnInputCommand(CString* text) {
  // An account starts a new query; the password that follows it goes on to that query (emptied
  // first, it would be taken for another account and no query could start).
  if (!m_Report.IsWaitingForPassword()) m_Report.ClearData(1);
  if (text) m_Report.UserEnter(*text);
  // The password is typed behind stars.
  m_inputBox.passwordInput = m_Report.IsWaitingForPassword();
  RedrawStatusBar(kPartInputBox);
  return 1;
}

BOOL CKorvix_11_9_5_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !m_Report.GetAccount().IsEmpty()) {
    m_Report.ClearData(1);
    m_inputBox.passwordInput = false;
    RedrawStatusBar(kPartInputBox);
    return TRUE;
  }
  if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL && m_ScrollBar.GetSafeHwnd()) {
    m_ScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvix_11_9_5_Panel::OnPanelKey(int code) {
  switch (code) {
    case 3: m_Report.Kor_MoveToFirstPage(); break;
    case 4: m_Report.Kor_MoveToLastPage(); break;
    case 5: m_Report.Kor_MoveToPriorPage(); break;
    case 6: m_Report.Kor_MoveToNextPage(); break;
    case 8: DeleteReservationOrder(); return 1;
    case 11: m_Report.Kor_MoveToPriorItem(); return 1;
    case 13: m_Report.Kor_MoveToNextItem(); return 1;
    case 24: m_Report.ReFresh(); return 1;
    default: return 0;
  }
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  return 1;
}

void CKorvix_11_9_5_Panel::DeleteReservationOrder() {
  TradingType::SQPreOrderRet row;
  if (!m_Report.GetCurrentOrder(row)) return ShowMessage("請選擇委託單...");
  if (PreOrderPanelTrimmed(row.strMODIFIABLE) != "Y") return ShowMessage("此委託單不可刪單.");
  if (atoi(PreOrderPanelTrimmed(row.strLOTS)) == 0) return ShowMessage("委託量為 0，無法刪單");

  CTradingDlg dialog;
  dialog.SetTradeMode("DELETE_F");
  CString account, orderNo, symbol, name;
  account.Format("帳　號 : %s", m_Report.GetAcc().GetString());
  orderNo.Format("預約單號 : %s", row.strRESERVE_SNO.GetString());
  symbol.Format("代　號 : %s", row.strCOMMODITY.GetString());
  name.Format("商　品 : %s", row.strCOMMODITY_FNAME.GetString());
  dialog.SetOrderTexts(account, orderNo, symbol, name);
  if (dialog.DoModal() != IDOK) return;

  TradingType::SFutureOrder order;
  order.strUSID = m_Report.GetUSID();
  order.strFUNC = "03";
  order.strOMKT = row.strCP.IsEmpty() ? "F" : "O";
  order.strMKTT = "1";
  order.strCMBF = "1";
  order.strACNO = m_Report.GetAcc();
  order.strODNO = PreOrderPanelTrimmed(row.strRESERVE_SNO);
  order.strBUYS = row.strBS.Find("買") >= 0 ? "B" : "S";
  order.strSYMB = row.strCOMMODITY;
  order.strOPRC = row.strPRICE;
  order.strOPRC.Remove(',');
  order.strOQTY = row.strLOTS;
  order.strOKND = " ";
  order.strOTYP = "M";
  order.strCOND = row.strORDER_CONDITION.IsEmpty() ? CString(" ") : row.strORDER_CONDITION.Left(1);
  bool sendFailed = false;
  const TradingType::ETradeFieldErr error = m_Report.DeleteOrder(order, sendFailed);
  if (error != TradingType::eFieldOK) {
    CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
    return ShowMessage((handler ? handler->GetFieldName(error) : CString()) + " 錯誤.");
  }
  // The report shows the host's progress; only a command that never left is told here.
  if (sendFailed) ShowMessage("傳送刪單指令失敗...");
}

void CKorvix_11_9_5_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_11_9_5_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  AccountPanelKit::AppendItems(*menu, {{"刪單", kCmdDelete},
                                       {"重新查詢", kCmdRefresh},
                                       {nullptr, 0},
                                       {STR_MENU_BACK, kCmdBack}});
}

BOOL CKorvix_11_9_5_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command == kCmdDelete) DeleteReservationOrder();
  else if (command == kCmdRefresh) m_Report.ReFresh();
  else if (command == kCmdBack) GoBackPanel();
  else return FALSE;
  return TRUE;
}

void CKorvix_11_9_5_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (code == SB_THUMBTRACK) {
    const DWORD now = ::GetTickCount();
    if (now - m_dwLastThumbTick < kPreOrderThumbPeriodMs) return;
    m_dwLastThumbTick = now;
  }
  const int page = AccountPanelTables::ScrollBarStep(m_ScrollBar, code, static_cast<int>(pos), true);
  if (page >= 0) m_Report.SetCurPage(page);
  Invalidate();
}

LRESULT CKorvix_11_9_5_Panel::OnAccountLine(WPARAM, LPARAM) {
  SetCell(kAccountCell, "姓名: " + m_Report.GetCustomerName() + "　帳號: " + m_Report.GetAcc());
  return 1;
}

LRESULT CKorvix_11_9_5_Panel::OnReportMessage(WPARAM text, LPARAM) {
  const char* message = reinterpret_cast<const char*>(text);
  ShowMessage(message ? message : "");
  return 1;
}

LRESULT CKorvix_11_9_5_Panel::OnQueryDone(WPARAM, LPARAM) {
  m_PreOrderResult.vecRecords = m_Report.GetPreOrderRet();
  CString count;
  count.Format("筆數 : %d", static_cast<int>(m_PreOrderResult.vecRecords.size()));
  SetCell(kCountCell, count);
  return 1;
}

LRESULT CKorvix_11_9_5_Panel::OnRedrawNotice(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvix_11_9_5_Panel::OnOrderLogsChanged(WPARAM, LPARAM) {
  m_Report.ReFresh();
  return 1;
}
