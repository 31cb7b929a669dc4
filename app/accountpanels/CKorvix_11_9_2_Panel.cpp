#include "CKorvix_11_9_2_Panel.h"

#include <cmath>
#include <cstdlib>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CKorvixComboxDownDlg.h"
#include "CKorvixMultiReplyDlg.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CTradingDlg.h"
#include "CTradingStockHandler.h"
#include "CUserSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "OrderPriceRule.h"
#include "PanelConstantTables.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskEditControls.h"
#include "VeskTextHelpers.h"
#include "platform/MessageBox.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

namespace {

using AccountPanelTables::Palette;

const ChangeOrderPanelRow kStockChangeOrderRow{
    {CKorvix_11_9_2_Panel::kPanelId, "F11", 0, false, 'S', 0, KorvixOTRProtocol::OTRKindStockPassword},
    "《證券 刪/改單》", CKorvix_11_9_2_Panel::kMessageCell, "SHOWUNDEALONLYMODE", 0, "StockModityDeleteFocusKey",
    "F11_NewStockModify"};

constexpr UINT kStockRetiredDropDownMsg = WM_APP + 0x292;
constexpr const char* kStockLegacySortSection = "F11_StockModify";

CString ChangeOrderStockTrimmed(CString text) {
  text.Trim();
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_2_Panel, CKorvixChangeOrderPanel)

BEGIN_MESSAGE_MAP(CKorvix_11_9_2_Panel, CKorvixChangeOrderPanel)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_OTR_SHOW_CHART, OnRowChosen)
  ON_MESSAGE(WM_KORVIX_OTR_ORDER_COMMODITY, OnCellOrder)
  ON_MESSAGE(WM_KORVIX_OTR_EXTRA_TEXT, OnExtraText)
  ON_MESSAGE(WM_KORVIX_REPORT_NOTICE, OnExtraText)
  ON_MESSAGE(WM_KORVIX_CLOSE_DROPLIST, OnDropDownClosed)
  ON_MESSAGE(WM_KORVIX_SELECT_CLICK, OnDropDownChosen)
  ON_MESSAGE(WM_KORVIX_INFOBAR_EDIT_KEY, OnEditKey)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnBarButton)
  ON_MESSAGE(WM_KORVIX_ORDER_DELETE_REQUEST, OnDeleteRequest)
  ON_MESSAGE(WM_KORVIX_ORDER_CHANGE_QTY_REQUEST, OnQuantityRequest)
  ON_MESSAGE(WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST, OnPriceRequest)
  ON_MESSAGE(WM_KORVIX_ORDER_SELECTION_CHANGED, OnSelectionChanged)
  ON_MESSAGE(kStockRetiredDropDownMsg, OnDeleteRetiredDropDown)
END_MESSAGE_MAP()

CKorvix_11_9_2_Panel::CKorvix_11_9_2_Panel() : CKorvixChangeOrderPanel(kStockChangeOrderRow, m_Report) {
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(0);
}

CKorvix_11_9_2_Panel::~CKorvix_11_9_2_Panel() {
  delete m_pSymbolDropDown;
  delete m_pRetiredDropDown;
}

BOOL CKorvix_11_9_2_Panel::CreateReport(UINT id) { return m_Report.Create(CRect(0, 0, 0, 0), this, id); }

void CKorvix_11_9_2_Panel::BuildBars() {
  using Bar = CKorvixInfoBarEx;
  using Button = CKorvixDrawButton;
  const COLORREF back = Palette(177);
  const auto shape = static_cast<Button::EBTNShapeType>(6);
  const auto style = static_cast<Button::ButtonBKTextStyle>(2);
  m_InfoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_InfoBar.AddDrawText(kTitleCell, 140, m_strTitle, Palette(306), 2, Bar::eAlignCenter, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kStatusCell, 20, "  ", Palette(324), 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kAccountCell, 50, "帳號:", Palette(306), 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawBtn(kShowModeButton, 110, -1, shape, style, "Order_NoDealHint", 2, CString(), Bar::eAlignCenter, 0);
  m_InfoBar.AddDrawBtn(kDeleteSelectedButton, 90, -1, shape, style, "Order_DeleteSelect", 2, CString(), Bar::eAlignLeft,
                       0);
  m_InfoBar.AddDrawText(kFilterLabel, 50, "過濾:", Palette(324), 2, Bar::eAlignLeft, Bar::eTextBkNone, back);
  m_InfoBar.ModifyStringFont(kFilterLabel, 1);
  m_InfoBar.AddVeskEdit(kFilterEdit, 60, CString(), Bar::eAlignLeft, Palette(302), Palette(298), 0);
  if (CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit)) {
    edit->SetLimitText(6);
    edit->ModifyStyle(0, ES_UPPERCASE);
  }
  m_InfoBar.AddDrawBtn(kDropDownButton, 18, -1, shape, style, "Order_DropDown", 1, CString(), Bar::eAlignLeft, 0);
  m_InfoBar.AddDrawBtn(kClearFilterButton, 32, -1, shape, style, "Order_ClearEdit", 1, CString(), Bar::eAlignLeft, 0);

  AccountPanelTables::StartMessageBar(m_MessageBar, kMessageCell, back, Palette(306));
  m_MessageBar.AddDrawText(kTickCountCell, 60, "0/0(筆)", Palette(308), 0, Bar::eAlignCenter, Bar::eTextBkNone, back);
  const struct {
    int id, width, frames;
    const char* picture;
    Bar::EObjectAlignFormat align;
    bool followsMouse;
  } buttons[] = {{kTickButton, 72, 2, "Order_Select", Bar::eAlignLeft, true},
                 {kDeleteAllButton, 90, 2, "Order_AllDelete", Bar::eAlignLeft, true},
                 {kDeleteBuysButton, 72, 1, "Order_Buylete", Bar::eAlignLeft, false},
                 {kDeleteSellsButton, 72, 1, "Order_Selllete", Bar::eAlignLeft, false},
                 {kDeleteButton, 72, 2, "Order_Delete", Bar::eAlignRight, true},
                 {kQuantityButton, 58, 2, "Order_Modify", Bar::eAlignRight, true},
                 {kPriceButton, 73, 2, "Order_ModifyPrice", Bar::eAlignRight, true}};
  for (const auto& b : buttons) {
    m_MessageBar.AddDrawBtn(b.id, b.width, -1, shape, style, b.picture, b.frames, CString(), b.align, 0);
    if (b.followsMouse)
      if (Button* button = m_MessageBar.GetButtonPointer(b.id)) button->SetPngChangePicMode(Button::ePicFollowMouse);
  }
  UpdateSelectionCount();
}

void CKorvix_11_9_2_Panel::OnDestroy() {
  DestroyDropDown();
  CKorvixChangeOrderPanel::OnDestroy();
}

// ---- settings ----

void CKorvix_11_9_2_Panel::LoadPanelState(CVeskSerializableMap*) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_Report.SetDefaultShowMode(settings.GetInt(m_row.showModeKey, 0, m_row.account.section));
  UpdateShowModeButton();
  m_strFocusKey = settings.GetString(m_row.focusKey, CString(), m_row.account.section);
  if (!m_strFocusKey.IsEmpty()) m_Report.SetFocusOrderString(m_strFocusKey);
  int field = settings.GetInt("SortedField", -1, m_row.sortSection);
  int type = settings.GetInt("SortedType", 0, m_row.sortSection);
  if (field == -1) {
    type = settings.GetInt("SortedType", type, kStockLegacySortSection);
    field = settings.GetInt("SortedField", -1, kStockLegacySortSection);
    if (field == -1) {
      field = 0;
    } else {
      // The report has three more leading columns than the list the older keys were written for.
      field += 3;
      settings.SetInt(field, "SortedField", m_row.sortSection);
      settings.SetInt(type, "SortedType", m_row.sortSection);
    }
  }
  m_Report.SetSortedSetting(field, type);
  SetTimer(kEnterTimer, 10, nullptr);
}

void CKorvix_11_9_2_Panel::KeepCurrentAccount() {
  const CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  if (!comm || !dm || comm->GetCurAcc().IsEmpty()) return;
  VeskConfig::CGlobalSetting::Instance().SetKeepOTRAccountPWD(dm->getMAcntInfo().IdKind, comm->GetCurPwd());
}

void CKorvix_11_9_2_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  KeepCurrentAccount();
  CString key;
  if (m_Report.GetFocusOrderString(key)) SaveFocusKey(key);
  WriteSortAndShowMode();
}

// ---- keys ----

bool CKorvix_11_9_2_Panel::FilterEditHasFocus() const {
  CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit);
  return edit && edit->GetSafeHwnd() && ::GetFocus() == edit->GetSafeHwnd();
}

BOOL CKorvix_11_9_2_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && FilterEditHasFocus()) {
    // The edit takes the key first; the filter follows on the timer.
    KillTimer(kFilterTimer);
    SetTimer(kFilterTimer, 1, nullptr);
    CKorvixBaseView::PreTranslateMessage(msg);
    return FALSE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (m_Report.IsAccActive()) {
      VeskConfig::CGlobalSetting::Instance().SetKeepOTRAccountPWD(CString(), CString());
      m_Report.SetAccUnActive();
      m_Report.ClearMacinfo();
      OnAccountStatus(1, 0);
      ShowMessage(CString(), 314);
      RedrawStatusBar(kPartMessage);
      return TRUE;
    }
    if (m_Report.GetEnterStatus() == 1) {
      m_Report.ReSetEnterStatus();
      return TRUE;
    }
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_SHIFT) {
    m_Report.SetReportDataSelect();
  } else if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) &&
             (msg->wParam == 'A' || msg->wParam == 'a' || msg->wParam == 'S' || msg->wParam == 's')) {
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
    if (msg->wParam == 'A' || msg->wParam == 'a') DeleteAllOrders();
    else DeleteOrders(0);
    return TRUE;
  } else if (msg->message == WM_LBUTTONDOWN) {
    CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit);
    CRect rect;
    if (edit && edit->GetSafeHwnd()) edit->GetWindowRect(&rect);
    if (!rect.PtInRect(msg->pt) && m_Report.GetSafeHwnd()) m_Report.SetFocus();
  }
  return CKorvixChangeOrderPanel::PreTranslateMessage(msg);
}

bool CKorvix_11_9_2_Panel::OnOwnTimer(UINT_PTR id) {
  if (id != kFilterTimer) return false;
  KillTimer(id);
  CString text;
  if (CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit)) edit->GetWindowText(text);
  m_Report.SetFilterStockSymbol(text);
  return true;
}

LRESULT CKorvix_11_9_2_Panel::OnEditKey(WPARAM id, LPARAM key) {
  if (static_cast<int>(id) == kFilterEdit && key == VK_RETURN && m_Report.GetSafeHwnd()) m_Report.SetFocus();
  return 1;
}

// ---- menu and buttons ----

void CKorvix_11_9_2_Panel::BuildMenu(CMenu& menu) {
  AccountPanelKit::AppendItems(menu, {{"刪單\t\tDelete", kCmdDelete},
                                      {"全部刪單\t\tAlt+A", kCmdDeleteAll},
                                      {"刪除選取\t\tAlt+S", kCmdDeleteTicked},
                                      {nullptr, 0},
                                      {"改量\t\t/", kCmdQuantity},
                                      {"改價\t\t;", kCmdPrice},
                                      {nullptr, 0},
                                      {"勾選\t\tShift", kCmdTick},
                                      {"顯示未成交\t\tInsert", kCmdShowMode, true, m_Report.GetShowMode() == 1},
                                      {nullptr, 0},
                                      {STR_MENU_BACK, kCmdBack}});
}

bool CKorvix_11_9_2_Panel::RunMenuCommand(UINT command) {
  switch (command) {
    case kCmdDelete: DeleteOrders(1); break;
    case kCmdDeleteAll: DeleteAllOrders(); break;
    case kCmdDeleteTicked: DeleteOrders(0); break;
    case kCmdQuantity: ChangeOrderQuantity(); break;
    case kCmdPrice: ChangeOrderPrice(); break;
    case kCmdTick: m_Report.SetReportDataSelect(); break;
    case kCmdShowMode: ToggleShowMode(); break;
    case kCmdBack: GoBackPanel(); break;
    default: return false;
  }
  return true;
}

LRESULT CKorvix_11_9_2_Panel::OnBarButton(WPARAM id, LPARAM) {
  switch (static_cast<int>(id)) {
    case kShowModeButton: ToggleShowMode(); break;
    case kDeleteSelectedButton: DeleteOrders(0); break;
    case kDropDownButton: {
      CRect button;
      if (CKorvixDrawButton* drawn = m_InfoBar.GetButtonPointer(kDropDownButton)) {
        if (drawn->GetSafeHwnd()) drawn->GetWindowRect(&button);
      }
      ShowSymbolDropDown(button.left - 100, button.bottom);
      break;
    }
    case kClearFilterButton: ClearSymbolFilter(); break;
    case kDeleteButton: DeleteOrders(1); break;
    case kQuantityButton: ChangeOrderQuantity(); break;
    case kPriceButton: ChangeOrderPrice(); break;
    case kTickButton: m_Report.SetReportDataSelect(); break;
    case kDeleteAllButton: DeleteAllOrders(); break;
    case kDeleteBuysButton:
    case kDeleteSellsButton:
      m_Report.SetAllOrderSelectByBS(static_cast<int>(id) == kDeleteBuysButton ? 1 : 0);
      DeleteOrders(0);
      m_Report.SetAllOrderSelect(0);
      break;
    default: return 0;
  }
  return 1;
}

void CKorvix_11_9_2_Panel::ToggleShowMode() {
  m_Report.SetShowMode(m_Report.GetShowMode() ? 0 : 1);
  UpdateShowModeButton();
  VeskConfig::CUserSetting::Instance().SetInt(m_Report.GetShowMode(), m_row.showModeKey, m_row.account.section);
  m_kit.WritePanelLog(m_Report.GetShowMode() == 1 ? " [刪改]顯示未成交" : " [刪改]全部顯示");
}

void CKorvix_11_9_2_Panel::UpdateShowModeButton() {
  if (CKorvixDrawButton* button = m_InfoBar.GetButtonPointer(kShowModeButton))
    button->SetIsChoiced(m_Report.GetShowMode() != 0);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
}

void CKorvix_11_9_2_Panel::UpdateSelectionCount() {
  CString text;
  text.Format("%d/%d(筆)", m_Report.GetOrderSelCount(), m_Report.GetDataCount());
  m_MessageBar.ModifyStringText(kTickCountCell, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  if (CKorvixDrawButton* button = m_InfoBar.GetButtonPointer(kDeleteSelectedButton))
    button->SetIsChoiced(m_Report.GetOrderSelCount() < 1);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  if (m_MessageBar.GetSafeHwnd()) m_MessageBar.Invalidate();
}

LRESULT CKorvix_11_9_2_Panel::OnSelectionChanged(WPARAM, LPARAM) {
  UpdateSelectionCount();
  return 1;
}

CString CKorvix_11_9_2_Panel::MessageBarText(int id) const {
  CString text;
  m_MessageBar.GetStringText(id, text);
  return text;
}

bool CKorvix_11_9_2_Panel::ButtonPressed(int id) const {
  CKorvixDrawButton* button = m_InfoBar.GetButtonPointer(id);
  return button && button->GetIsChoiced();
}

// ---- the symbol filter ----

void CKorvix_11_9_2_Panel::DestroyDropDown() {
  if (!m_pSymbolDropDown) return;
  // Its answers come from inside its own handlers: hide it now, delete it on the next turn.
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = m_pSymbolDropDown;
  m_pSymbolDropDown = nullptr;
  if (m_pRetiredDropDown->GetSafeHwnd()) m_pRetiredDropDown->ShowWindow(SW_HIDE);
  if (GetSafeHwnd()) PostMessage(kStockRetiredDropDownMsg);
}

LRESULT CKorvix_11_9_2_Panel::OnDeleteRetiredDropDown(WPARAM, LPARAM) {
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = nullptr;
  return 1;
}

void CKorvix_11_9_2_Panel::ShowSymbolDropDown(int x, int y) {
  m_FilterSymbols.clear();
  DestroyDropDown();
  m_pSymbolDropDown = new CKorvixComboxDownDlg(this, -1);
  m_pSymbolDropDown->SetIsDownList(0);
  m_pSymbolDropDown->SetSmallFont(1);
  m_pSymbolDropDown->SetMaxListCount(30);
  m_Report.GetStockSymbolDQ(m_FilterSymbols);
  m_pSymbolDropDown->SetShowStringList(0, m_FilterSymbols, 200, static_cast<CKorvixComboxListctrl::EListStyle>(0));
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int row = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 16;
  const int height = std::min(static_cast<int>(m_FilterSymbols.size()), 30) * row;
  if (m_pSymbolDropDown->GetSafeHwnd()) {
    m_pSymbolDropDown->SetWindowPos(nullptr, x, y, 200, height, SWP_FRAMECHANGED | SWP_NOZORDER);
    m_pSymbolDropDown->SetObjectSize(CRect(0, 0, 202, height));
  }
}

LRESULT CKorvix_11_9_2_Panel::OnDropDownClosed(WPARAM, LPARAM) {
  DestroyDropDown();
  Invalidate();
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnDropDownChosen(WPARAM, LPARAM line) {
  DestroyDropDown();
  const int index = static_cast<int>(line);
  if (index < 0 || index >= static_cast<int>(m_FilterSymbols.size())) return 0;
  if (index == 0) {
    ClearSymbolFilter();
    return 1;
  }
  const CString& text = m_FilterSymbols[static_cast<size_t>(index)];
  if (text.GetLength() <= 5) return 1;
  const CString symbol = ChangeOrderStockTrimmed(text.Left(6));
  if (CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit)) edit->SetWindowText(symbol);
  m_Report.SetFilterStockSymbol(symbol);
  return 1;
}

void CKorvix_11_9_2_Panel::ClearSymbolFilter() {
  if (CVeskEdit* edit = m_InfoBar.GetVeskEditPointer(kFilterEdit)) edit->SetWindowText(CString());
  m_Report.SetFilterStockSymbol(CString());
}

// ---- the report's notices ----

LRESULT CKorvix_11_9_2_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  CString account;
  CKorvixOTRChangeOrderBase::ENQueryAccState state = eOTRQueryIdle;
  m_Report.GetQueryAcc(account, state);
  CString status;
  if (blank == 0) {
    if (state == eOTRQueryRunning) status = "資料查詢中，請稍候..";
    else if (state == eOTRQueryCheckCodeWrong) status = "檢查碼錯誤,請重新輸入!";
    else UpdateSelectionCount();
  }
  const CString line = m_Report.GetCustomerName() + "帳號:" + m_Report.GetAccountWithCheckCode();
  ShowAccountCells(kAccountCell, line, kStatusCell, status, state == eOTRQueryCheckCodeWrong ? 318 : 324);
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnExtraText(WPARAM, LPARAM text) {
  if (const char* shown = reinterpret_cast<const char*>(text)) {
    ShowMessage(CString(" ") + shown, 318);
    return 1;
  }
  // The report refreshed an order: the waiting note goes.
  CString current = MessageText();
  const int at = current.Find(KorvixPanelTables::kAwaitingReportMark);
  if (at >= 0) current = current.Left(at);
  ShowMessage(current, 314);
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnRowChosen(WPARAM, LPARAM commodityId) {
  AccountPanelTables::OpenChartOfRow(*this, m_nCommodityID, commodityId);
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnCellOrder(WPARAM, LPARAM commodityId) {
  OrderFromReport(static_cast<uint32_t>(commodityId));
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnDeleteRequest(WPARAM, LPARAM focusedOnly) {
  DeleteOrders(focusedOnly != 0 ? 1 : 0);
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnQuantityRequest(WPARAM, LPARAM) {
  ChangeOrderQuantity();
  return 1;
}

LRESULT CKorvix_11_9_2_Panel::OnPriceRequest(WPARAM, LPARAM) {
  ChangeOrderPrice();
  return 1;
}

// ---- the order changes ----

bool CKorvix_11_9_2_Panel::CheckLogin() {
  if (AccountPanelKit::IsOrderReportLoggedIn()) return true;
  ShowMessage("您尚未登入系統！", 306);
  return false;
}

void CKorvix_11_9_2_Panel::DeleteOrders(int focusedOnly) {
  if (!CheckLogin()) return;
  const CRect main = MainWindowRect();
  ShowMessage(CString(), 318);
  // With no focused row a delete of the focused order must not fall back to the ticked ones.
  const int focused = m_Report.GetDMCurrentSelectItemNo();
  std::deque<CKorvixMultiReplyDlg::SOrderInfo> orders;
  const CString refused = m_Report.GetDQOrderData(orders, focusedOnly ? (focused >= 0 ? focused : -2) : -1);
  if (!refused.IsEmpty()) {
    ShowMessage(refused, 318);
    return;
  }
  CKorvixMultiReplyDlg dialog(this, m_lineFont.GetLevelFont(30), m_lineFont.GetLevelFont(25), main.left, main.top,
                              main.Width(), main.Height(), orders, -9, 0x5050FF, 0x9B9BFF, 0xB5B5FF, Palette(322));
  dialog.SetTitleString(m_Report.GetCustomerName() + m_Report.GetAccountWithCheckCode());
  if (dialog.DoModal() != IDOK) return;
  if (dialog.CheckAllOrderStatus() == 2) {
    ShowMessage(dialog.GetErrorResultString() + "  " + KorvixPanelTables::kAwaitingReportMark, 306);
    m_Report.SetAllOrderSelect(0);
  } else {
    ShowMessage(dialog.GetErrorResultString(), 318);
  }
}

void CKorvix_11_9_2_Panel::DeleteAllOrders() {
  m_Report.SetAllOrderSelect(1);
  DeleteOrders(0);
  m_Report.SetAllOrderSelect(0);
}

struct CKorvix_11_9_2_Panel::SelectedOrder {
  CString broker, trader, account, orderNo, symbol, name, price, remaining;
  char tradeType = ' ', side = ' ', orderType = ' ', priceFlag = ' ';
};

bool CKorvix_11_9_2_Panel::TakeSelectedOrder(SelectedOrder& o) {
  if (!CheckLogin()) return false;
  if (!m_Report.GetOrderParam(o.broker, o.trader, o.account, o.orderNo, o.tradeType, o.symbol, o.name, o.side,
                              o.orderType, o.price, o.remaining, o.priceFlag, -1)) {
    ShowMessage("請選擇委託單...", 306);
    return false;
  }
  return true;
}

void CKorvix_11_9_2_Panel::ChangeOrderQuantity() {
  SelectedOrder order;
  if (!TakeSelectedOrder(order)) return;
  auto& [broker, trader, account, orderNo, symbol, name, price, remaining, tradeType, side, orderType, priceFlag] = order;
  const long left = atol(remaining.GetString());
  if (left == 0) {
    ShowMessage("剩餘委託量為 0，無法改單", 318);
    return;
  }
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const bool computed = tradeType == '3' && !settings.IsEnableContinuousTradingOrder() && settings.GetChangeType() != 0;
  CString orderLine, nameLine, remainingLine;
  orderLine.Format("委託號 : %s", orderNo.GetString());
  nameLine.Format("%s ( %s )", name.GetString(), symbol.GetString());
  remainingLine.Format(tradeType == '3' ? "剩餘股數 : %s" : "剩餘張數 : %s", remaining.GetString());
  CTradingDlg dialog;
  dialog.SetTradeMode("CHANGE");
  dialog.SetStockChangeTexts(orderLine, nameLine, remainingLine, computed ? "*欲刪除:" : "欲刪除:", side == 'B' ? 1 : 0);
  if (dialog.DoModal() != IDOK) return;
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  if (!handler) return;
  CString quantity;
  if (const TradingType::ETradeFieldErr refused =
          CTradingDlg::StockChangeQuantity(computed ? "*欲刪除:" : "欲刪除:", remaining, dialog.GetChangeQty(), quantity);
      refused != TradingType::eFieldOK) {
    ShowMessage(handler->GetFieldName(refused) + " 錯誤.", 318);
    return;
  }
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
  if (!commodity) return;
  TradingType::ETradeFieldErr error = TradingType::eFieldOK;
  CString cmd, funcCode;
  handler->DoMakeStkChangeCmd('3', commodity, tradeType, error, broker, trader, account, orderNo, symbol, side, orderType,
                              priceFlag, price, quantity, cmd, funcCode);
  if (error != TradingType::eFieldOK) {
    ShowMessage(handler->GetFieldName(error) + " 錯誤.", 318);
    return;
  }
  if (handler->SendTradingCmd(GetSafeHwnd(), funcCode, cmd, 1, 0, CString()))
    ShowMessage("傳送刪單指令...", 306);
  else
    ShowMessage("傳送刪單指令失敗...", 318);
}

void CKorvix_11_9_2_Panel::ChangeOrderPrice() {
  SelectedOrder order;
  if (!TakeSelectedOrder(order)) return;
  auto& [broker, trader, account, orderNo, symbol, name, price, remaining, tradeType, side, orderType, priceFlag] = order;
  CString refusal;
  if (!m_Report.CheckIsEnableChangePrice(priceFlag, refusal, atol(remaining.GetString()), tradeType, symbol, '3',
                                         m_Report.GetOrderINTime(-1))) {
    ShowMessage(refusal, 318);
    return;
  }
  CString accountLine, orderLine, symbolLine, nameLine, priceLine;
  accountLine.Format("帳　號 : %s", account.GetString());
  orderLine.Format("委託號 : %s", orderNo.GetString());
  symbolLine.Format("代　號 : %s", symbol.GetString());
  nameLine.Format("商　品 : %s", name.GetString());
  priceLine.Format("原委託價 : %s", price.GetString());
  CTradingDlg dialog;
  dialog.SetTradeMode("PRICE");
  dialog.SetStockOrderTexts(accountLine, orderLine, symbolLine, nameLine, priceLine, CString(orderType, 1),
                            side == 'B' ? 1 : 0);
  if (dialog.DoModal() != IDOK) return;
  CString newPrice = ChangeOrderStockTrimmed(dialog.GetNewPrice());
  if (newPrice.IsEmpty()) newPrice = price;
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (settings.GetTradeStockAlertDlg()) {
    const int range = settings.GetTradeStockLimitPriceRange();
    // A text that is no price reads 0 here; the packet refuses it after the question.
    double newTyped = 0, oldTyped = 0;
    OrderPriceRule::ToValue(newPrice, newTyped);
    OrderPriceRule::ToValue(price, oldTyped);
    const double newValue = VeskUtility::Round(newTyped * 100, 0) * 100;
    const double oldValue = VeskUtility::Round(oldTyped * 100, 0);
    if (std::fabs(newValue / oldValue - 100) > range) {
      CString question;
      question.Format("改價「%s」超過%d%s 「原委託價%s」,\n是否繼續執行下單 ?", newPrice.GetString(), range, "%",
                      price.GetString());
      if (MessageBox(question, AfxGetAppName(), MB_YESNO | MB_ICONWARNING) != IDYES) return;
    }
  }
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  if (!commodity || !handler) return;
  TradingType::ETradeFieldErr error = TradingType::eFieldOK;
  CString cmd, funcCode, unused;
  handler->DoMakeChangePriceCmd(commodity, tradeType, error, broker, trader, account, orderNo, symbol, side, orderType,
                                newPrice, remaining, cmd, funcCode, priceFlag == '1' ? 'M' : '0', unused);
  if (error != TradingType::eFieldOK) {
    ShowMessage(handler->GetFieldName(error) + " 錯誤.", 318);
    return;
  }
  if (handler->SendTradingCmd(GetSafeHwnd(), funcCode, cmd, 1, 0, CString()))
    ShowMessage("傳送改價指令...", 306);
  else
    ShowMessage("傳送改價指令失敗...", 318);
}

LRESULT CKorvix_11_9_2_Panel::OnTradingResult(WPARAM event, LPARAM socketIndex) {
  static const char* const kTexts[] = {"未知的錯誤", "主機IP未設定", "連線失敗", nullptr, "指令傳送失敗",
                                       "等待指令回應 TIME OUT", nullptr, "主機回應失敗", "長度錯誤"};
  if (event == 9) {
    ShowMessage("送出指令等待回應....", 306);
    return 1;
  }
  if (event == 6) {
    CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
    const TradeStockSocket* socket = handler ? handler->GetStockSocketByIndex(static_cast<int>(socketIndex)) : nullptr;
    if (!socket) {
      ShowMessage(CString(), 318);
      return 1;
    }
    CString code, text;
    handler->GetResultCode(code, socket);
    handler->GetResultString(text, socket);
    text.Trim();
    if (code.str() == "00000") {
      ShowMessage(text + KorvixPanelTables::kAwaitingReportMark, 306);
    } else {
      ShowOrderError(text);
      ShowMessage(text, 318);
    }
    return 1;
  }
  const char* text = event < sizeof kTexts / sizeof kTexts[0] ? kTexts[event] : nullptr;
  ShowMessage(text ? text : "未知的狀態", 318);
  return 1;
}

void CKorvix_11_9_2_Panel::ShowOrderError(const CString& text) {
  CString title;
  title.Format("%s 錯誤", m_strTitle.GetString());
  CString shown = text;
  CClientDC dc(this);
  CFont* old = nullptr;
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    if (CFont* font = fonts->GetFont()) old = dc.SelectObject(font);
  const int width = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  int lines = 0;
  if (width > 500) shown = VeskUtility::GetAutoMultiString(text, lines);
  CTradingDlg dialog;
  dialog.SetTradeMode("ERROR_MSG");
  dialog.SetErrorTexts(title, shown);
  ShowMessage(CString(), MessagePalette());
  dialog.DoModal();
}
