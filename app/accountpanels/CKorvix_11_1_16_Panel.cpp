#include "CKorvix_11_1_16_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelViewMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace AccountPanelTables;

const AccountPanelRow kDetailRow{CKorvix_11_1_16_Panel::kPanelId, "F11EX", 0, false,
    'S', 0, KorvixOTRProtocol::OTRKindStockPassword};
constexpr int kDetailTitleId = 0xD000, kDetailOrdersId = 0xD001, kDetailTradesId = 0xD002, kDetailStripId = 0xD003;

enum : UINT {
  kDetailCmdWarning = 20202, kDetailCmdExport = 20203, kDetailCmdColours = 20204, kDetailCmdFit = 20205,
  kDetailCmdCurrencyFirst = 20206, kDetailCmdToggle = 20211, kDetailCmdBack = 20212
};

// Two lists and no bottom bar (its own layout); no name column; Esc also forgets the kept account
// and shows the account line as it stands.
const AccountPanelShape kDetailShape{kTotalsStripHeight, 0, WM_KORVIX_OTR_INPUT_MODE, false, true, true,
                                     0, kDetailCmdWarning, kDetailCmdExport, kDetailCmdColours, kDetailCmdBack,
                                     true, 0, true, false};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_1_16_Panel, CKorvixAccountReportPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_1_16_Panel, CKorvixAccountReportPanel)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_VSCROLL()
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnListsScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_TOTAL_INFO, OnTotals)
  ON_MESSAGE(WM_KORVIX_OTR_DETAIL_ROW, OnOrdersUpdated)
  ON_MESSAGE(WM_KORVIX_OTR_DETAIL_RECORD, OnWarnRecord)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
  ON_MESSAGE(WM_KORVIX_OTR_ROW_CLICK, OnRowClicked)
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
  ON_MESSAGE(WM_KORVIX_ORDER_REPORT_PAGE, OnCtiLine)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColourChanged)
END_MESSAGE_MAP()

CKorvix_11_1_16_Panel::CKorvix_11_1_16_Panel()
    : CKorvixAccountReportPanel(kDetailShape), m_kit(*this, m_inputBox, kDetailRow) {
  BindParts(&m_ReportAccess, m_ScrollBar, &m_TitleBar, nullptr, nullptr, m_Menu, &m_accountLine, m_kit);
  AccountPanelKit::TakeAccountNumbers(m_inputBox, 0);
  m_accountKind = 1;
}

int CKorvix_11_1_16_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateListView(cs)) return -1;
  m_layout.designWidth = 100;
  m_layout.designHeight = 100;
  m_layout.AddItem(kDetailTitleId, CPoint(0, 0), CPoint(100, 5));
  m_layout.AddItem(kDetailOrdersId, CPoint(0, 5), CPoint(100, 50));
  m_layout.AddItem(kDetailTradesId, CPoint(0, 50), CPoint(100, 80));
  m_layout.AddItem(kDetailStripId, CPoint(0, 80), CPoint(100, 100));
  m_TitleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kDetailTitleId);
  m_Report.Create(CRect(0, 0, 0, 0), this, kDetailOrdersId);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-2));
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  m_TradeReport.Create(CRect(0, 0, 0, 0), this, kDetailTradesId);
  m_TradeScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-3));
  m_TradeReport.SetScrollBarVPointer(&m_TradeScrollBar);
  for (int k = 0; k < 2; ++k) {
    m_HScroll[k].Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 30980);
    m_HScroll[k].ShowWindow(SW_HIDE);
  }
  m_Report.BindHScroll(&m_HScroll[0]);
  m_TradeReport.BindHScroll(&m_HScroll[1]);
  m_TitleBar.AddBtnDropDown(m_nCurrencyIdx, 0, CurrencyDropDownItems(5), 1);
  for (CKorvixOTRPageListCtrlEx* list : {static_cast<CKorvixOTRPageListCtrlEx*>(&m_Report),
                                         static_cast<CKorvixOTRPageListCtrlEx*>(&m_TradeReport)}) {
    list->ShowGridLine(0);
    list->EnableFreezeColumn(m_bFreezeColumn);
  }
  m_Report.SetListFont(m_pListFont);
  m_TradeReport.SetListFont(m_pListFont);
  m_Report.SetFixedFloatColumn();
  m_TradeReport.SetFixedFloatColumn();
  DressSubAccountTotals(m_Display, m_FeeDisplay, m_pListFont);
  m_TitleBar.SetShowText(m_strTitle, 0);
  m_accountLine.Format("帳號：%8s %10s", "", "");
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  m_nPendingCtiLine = CKorvixBaseView::SelectedOrderReportPage;
  return 0;
}

namespace {

// A list and its bar placed in `area` and shown; the list's own rectangle (the bar's 17 pixels off).
template <class List>
CRect ShowListIn(List& list, CWnd& bar, const CRect& area) {
  PlaceReportAndBar(list, bar, area);
  list.SetScrollSize(std::max(0, area.Width() - 17));
  list.ShowWindow(SW_SHOW);
  bar.ShowWindow(SW_SHOW);
  return CRect(area.left, area.top, std::max(area.left, area.right - 17), area.bottom);
}

}  // namespace

void CKorvix_11_1_16_Panel::PlaceLists() {
  m_rcOrders = ShowListIn(m_Report, m_ScrollBar, ItemRect(m_layout, kDetailOrdersId));
  if (m_bShowDetail) {
    m_rcTrades = ShowListIn(m_TradeReport, m_TradeScrollBar, ItemRect(m_layout, kDetailTradesId));
  } else {
    m_rcTrades.SetRectEmpty();
    m_TradeReport.ShowWindow(SW_HIDE);
    m_TradeScrollBar.ShowWindow(SW_HIDE);
  }
}

void CKorvix_11_1_16_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_cx = cx;
  m_cy = cy;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const int stripTop = cy - kTotalsStripHeight, split = (stripTop / 3) * 2;
  const CPoint titleTl(0, 0), titleBr(cx, 30);
  const CPoint ordersTl(0, 30), ordersBr(cx, m_bShowDetail ? split : stripTop);
  const CPoint tradesTl(0, split), tradesBr(cx, stripTop);
  const CPoint stripTl(0, stripTop), stripBr(cx, cy);
  m_layout.SetItemRect(kDetailTitleId, &titleTl, &titleBr);
  m_layout.SetItemRect(kDetailOrdersId, &ordersTl, &ordersBr);
  m_layout.SetItemRect(kDetailTradesId, &tradesTl, &tradesBr);
  m_layout.SetItemRect(kDetailStripId, &stripTl, &stripBr);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  PlaceLists();
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvix_11_1_16_Panel::OnEraseBkgnd(CDC*) {
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.Invalidate();
  if (m_TradeScrollBar.GetSafeHwnd()) m_TradeScrollBar.Invalidate();
  RedrawStatusBar(kPartMessage);
  return TRUE;
}

void CKorvix_11_1_16_Panel::OnDraw(CDC* dc) { DrawTotalsLines(dc, ItemRect(m_layout, kDetailStripId), m_Display, m_FeeDisplay, m_pListFont, kSubAccountTotalsWidths, 8);
}

void CKorvix_11_1_16_Panel::LoadPanelState(CVeskSerializableMap* map) {
  const char* symbol = map && map->IsExist("CommoditySymbol") ? map->QueryString("CommoditySymbol") : nullptr;
  if (symbol) m_Report.SetSymbolFromLocalSetting(symbol);
  if (m_nCurrencyIdx < 0 || m_nCurrencyIdx > 4) m_nCurrencyIdx = 0;
  m_Report.SetCurrencyType(m_nCurrencyIdx);
  m_ScrollBar.Invalidate();
  ShowDropDown(0, m_nCurrencyIdx);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_1_16_Panel::SaveUserSettings() {
  m_kit.Write("ShowDetail", m_bShowDetail);
  m_kit.Write("CURRENCY_IDX_1", m_nCurrencyIdx);
}

void CKorvix_11_1_16_Panel::OnDestroy() {
  if (m_TradeReport.GetSafeHwnd()) {
    m_TradeReport.SetClearData();
    m_TradeReport.DestroyWindow();
  }
  CKorvixAccountReportPanel::OnDestroy();
}

void CKorvix_11_1_16_Panel::AccountEntered() {
  if (m_nPendingCtiLine > 0) {
    const int line = m_nPendingCtiLine;
    m_nPendingCtiLine = 0;
    CKorvixBaseView::SelectedOrderReportPage = 0;
    LoadCtiLine(line);
  }
}

void CKorvix_11_1_16_Panel::ChangeCurrency(int currency) {
  if (currency < 0 || currency > 4) currency = 0;
  m_nCurrencyIdx = currency;
  m_Report.SetCurrencyType(currency);
  m_ScrollBar.Invalidate();
  ShowDropDown(0, currency);
}

void CKorvix_11_1_16_Panel::ShowTradeDetail(int row, bool useRow) {
  if (!m_bShowDetail) return;
  const int chosen = useRow ? row : m_Report.GetDMCurrentSelectItemNo();
  CString orderNo = m_Report.GetWSID(chosen);
  orderNo.Trim();
  if (orderNo.IsEmpty()) return;
  m_TradeReport.SetClearData();
  m_TradeReport.ClearData();
  std::vector<KorvixOTRProtocol::TStockOT> fills;
  m_Report.GetTradeDeatil(orderNo, fills);
  m_TradeReport.SetSelWS_ID(orderNo);
  m_TradeReport.SetTradeDeatilInfo(fills);
}

void CKorvix_11_1_16_Panel::ToggleTradeDetail() {
  m_bShowDetail = m_bShowDetail ? 0 : 1;
  m_Report.SetShowTradeDetail(m_bShowDetail);
  if (m_cx > 0 && m_cy > 0) OnSize(SIZE_RESTORED, m_cx, m_cy);
  ShowTradeDetail(-1, false);
  Invalidate();
}

void CKorvix_11_1_16_Panel::LoadCtiLine(int line) {
  CString account;
  if (!m_kit.ChooseCtiAccount(line, -1, m_CtiLine, account)) return;
  if (AccountPanelKit::TakeStockAccount(account)) m_Report.EnterPreAccount();
}

int CKorvix_11_1_16_Panel::OnInputCommand(CString* text) {
  if (!text) return 1;
  // A password never reaches the log.
  if (!m_kit.PasswordEcho()) {
    CString line;
    line.Format("%s 手動輸入帳號: %s", m_strTitle.GetString(), text->GetString());
    m_kit.WritePanelLog(line);
  }
  m_Report.UserEnter(*text);
  m_Report.SetFocus();
  return 1;
}

int CKorvix_11_1_16_Panel::FocusedList() const {
  const HWND focus = ::GetFocus();
  if (!focus) return -1;
  if (focus == m_Report.GetSafeHwnd()) return 0;
  if (focus == m_TradeReport.GetSafeHwnd()) return 1;
  return -1;
}

AccountKeyStep CKorvix_11_1_16_Panel::FilterOwnKey(MSG* msg) {
  if (msg->message == WM_CHAR && (msg->wParam == 'D' || msg->wParam == 'd')) {
    ToggleTradeDetail();
    return AccountKeyStep::kConsumed;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    // Only the focused list scrolls; with neither focused the wheel is swallowed.
    const int list = FocusedList();
    if (list == 0) m_ScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    if (list == 1) m_TradeScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return AccountKeyStep::kConsumed;
  }
  return AccountKeyStep::kShared;
}

int CKorvix_11_1_16_Panel::OnPanelKey(int code) {
  if (!::GetFocus()) return 0;
  const int list = FocusedList();
  CKorvixOTRPageListCtrlEx* focused = list == 0 ? static_cast<CKorvixOTRPageListCtrlEx*>(&m_Report)
                                    : list == 1 ? static_cast<CKorvixOTRPageListCtrlEx*>(&m_TradeReport)
                                                : nullptr;
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  switch (code) {
    case 3:
    case 4:
    case 5:
    case 6:
      if (focused) MovePage(*focused, code);
      if (list == 0) RedrawStatusBar(kPartMessage);
      return 1;
    case 11:
    case 13:
      if (focused) {
        if (code == 11)
          focused->Kor_MoveToPriorItem();
        else
          focused->Kor_MoveToNextItem();
      }
      if (list == 0) ShowTradeDetail(-1, false);
      return 1;
    case 7:
      return SharedPanelKey(code) ? 1 : 0;
    case 16: {
      const PanelId target = g.IsEnableFOOTRPage() ? kFutureReportPage : (g.IsEnableHKOTRPage() ? kSubBrokerReportPage : 0);
      if (target != 0) m_kit.OpenSibling(target, kFutureReportPage, -1, CString(), CString());
      return 1;
    }
    default:
      return 0;
  }
}

void CKorvix_11_1_16_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const KorvixTextList& texts = KorvixPanelTables::kCurrency;
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({texts[static_cast<size_t>(i)], kDetailCmdCurrencyFirst + static_cast<UINT>(i), true, m_nCurrencyIdx == i});
  AccountPanelKit::AppendSubmenu(*menu, "切換幣別", currencies);
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0},
                                       {"揭示成交明細\t\tD", kDetailCmdToggle, true, m_bShowDetail == 1},
                                       {nullptr, 0}});
  AppendMenuTail(*menu, {}, {{"最適欄寬", kDetailCmdFit}});
}

BOOL CKorvix_11_1_16_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command >= kDetailCmdCurrencyFirst && command < kDetailCmdCurrencyFirst + 5) {
    ChangeCurrency(static_cast<int>(command - kDetailCmdCurrencyFirst));
  } else if (command == kDetailCmdToggle) {
    ToggleTradeDetail();
  } else if (command == kDetailCmdFit) {
    m_Report.ReSizeFieldWidthAndFont();
  } else if (!RunTailCommand(command, m_strTitle)) {
    return FALSE;
  }
  return TRUE;
}

void CKorvix_11_1_16_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit.AcceptScroll(code)) return;
  CKorvixSkinScrollBar* target = nullptr;
  if (bar) {
    target = bar->GetDlgCtrlID() == -3 ? &m_TradeScrollBar : &m_ScrollBar;
  } else {
    if (!::GetFocus()) return;
    target = FocusedList() == 1 ? &m_TradeScrollBar : &m_ScrollBar;
  }
  const int page = ScrollBarStep(*target, code, static_cast<int>(pos), true);
  if (page >= 0 && target == &m_ScrollBar) {
    m_Report.SetCurPage(page);
    RedrawStatusBar(kPartMessage);
  }
  Invalidate();
}

BOOL CKorvix_11_1_16_Panel::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (m_rcOrders.PtInRect(cursor))
      m_Report.SetFocus();
    else if (m_rcTrades.PtInRect(cursor))
      m_TradeReport.SetFocus();
  }
  return CView::OnSetCursor(wnd, hitTest, message);
}

LRESULT CKorvix_11_1_16_Panel::OnListsScrolled(WPARAM, LPARAM) {
  m_ScrollBar.Invalidate();
  if (m_bShowDetail) m_TradeScrollBar.Invalidate();
  return 1;
}

void CKorvix_11_1_16_Panel::ShowAccountStatus(bool blank) {
  if (blank) {
    m_accountLine = AccountPanelKit::AccountLine("", "", m_Report.GetEnterStatusMsg());
    m_TradeReport.SetClearData();
  } else {
    m_accountLine = AccountPanelKit::AccountLine(m_Report.GetCustomerName(), m_Report.GetAccountWithCheckCode(),
                                                 m_Report.GetEnterStatusMsg());
    m_TradeReport.SetSelAccount(m_Report.GetAccount());
  }
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  m_TitleBar.Invalidate();
}

LRESULT CKorvix_11_1_16_Panel::OnTotals(WPARAM blank, LPARAM) {
  StockTotals totals{};
  if (blank == 0 && m_nCurrencyIdx != 0) {
    const KorvixOTRProtocol::TCalTotal t = m_Report.GetCalTotalData();
    totals = {t.OrderCashAmt, t.OrderMarginAmt, t.OrderShortAmt, t.BuyAmt, t.SellAmt, t.TaxAmt, t.FeeAmt, t.NetAmt};
  }
  FillStockTotals(m_Display, m_FeeDisplay, kSubAccountTotals, totals, 1, m_Report.GetCurrentCalTypePos() != 0,
                  m_Report.GetCurrentPercentPos() == 0);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kDetailStripId), FALSE);
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnOrdersUpdated(WPARAM row, LPARAM) {
  ShowTradeDetail(static_cast<int>(row), true);
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnWarnRecord(WPARAM, LPARAM) {
  m_TradeReport.UpdateWarnStockOD(m_Report.GetWarnStockTrade());
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button == 0) ChangeCurrency(static_cast<int>(item));
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnRowClicked(WPARAM, LPARAM) {
  ShowTradeDetail(-1, false);
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  m_nCommodityID = static_cast<uint32_t>(commodityId);
  if (m_nCommodityID == 0xFFFFFFFFu) return 1;
  std::vector<UINT> ids;
  m_Report.GetCommodityIDList(ids);
  if (!ids.empty()) VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(ids.begin(), ids.end()));
  OpenPanel(kChartPanel, true, nullptr);
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnCtiLine(WPARAM, LPARAM line) {
  if (line < 1 || line > 8) return 0;
  LoadCtiLine(static_cast<int>(line));
  return 1;
}

LRESULT CKorvix_11_1_16_Panel::OnColourChanged(WPARAM, LPARAM) {
  static const uint32_t kDetailColours[3] = {30, 32, 324};
  for (int pair = 0; pair < 3; ++pair)
    for (int k = 0; k < 2; ++k) m_Display.SetFieldTextColor(0, static_cast<unsigned long>(2 * pair + k), Palette(kDetailColours[pair]));
  Invalidate();
  return 1;
}
