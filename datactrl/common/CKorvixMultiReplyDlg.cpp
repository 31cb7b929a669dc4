#include "CKorvixMultiReplyDlg.h"

#include <algorithm>

#include "CTradingStockHandler.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TradeStockSocket.h"
#include "TradingMessages.h"
#include "VeskDataInterface.h"
#include "platform/Controls/BasicControls.h"

namespace {

using MultiReplyList = CKorvixMultiReplyListctrl;

constexpr uint32_t kMultiReplyAcceptedColor = 306;
constexpr uint32_t kMultiReplyFailedColor = 318;
constexpr uint32_t kMultiReplySendingColor = 324;
constexpr int kMultiReplyTitleHeight = 30;
constexpr int kMultiReplyButtonHeight = 26;
constexpr int kMultiReplySummaryHeight = 22;
// The change kind of a whole-order deletion.
constexpr char kMultiReplyDeleteKind = '2';

const DLGITEMTEMPLATEEX_TABLE kMultiReplyItems[] = {
    {"Static", "", CKorvixMultiReplyDlg::IDC_SUMMARY, 4, 150, 300, 10, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"Button", "確  定", IDOK, 270, 164, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};

const DLGTEMPLATE_TABLE kMultiReplyTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 320, 180, "批次刪單", 9,
    "Microsoft Sans Serif", 0, 0, 0, kMultiReplyItems,
    static_cast<int>(sizeof(kMultiReplyItems) / sizeof(kMultiReplyItems[0]))};

const char* MultiReplyRegisteredTemplate() {
  return Platform::RegisterNamedDialogTemplateOnce<CKorvixMultiReplyDlg>(kMultiReplyTemplate);
}

COLORREF MultiReplyColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(255, 255, 255);
}

// What an event of the stock order handler that ends a command means to the user.
CString MultiReplyEventText(unsigned event) {
  switch (event) {
    case TradingType::eEvtReceiveFailed: return "未知的錯誤";
    case TradingType::eEvtNoHost: return "主機IP未設定";
    case TradingType::eEvtConnectFailed: return "連線失敗";
    case TradingType::eEvtSendFailed: return "指令傳送失敗";
    case TradingType::eEvtTimeOut: return "等待指令回應 TIME OUT";
    case TradingType::eEvtHostReplyFailed: return "主機回應失敗";
    case TradingType::eEvtLengthError: return "長度錯誤";
    default: return "未知的狀態";
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMultiReplyDlg, CDialog)

BEGIN_MESSAGE_MAP(CKorvixMultiReplyDlg, CDialog)
  ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResult)
  ON_MESSAGE(CKorvixMultiReplyDlg::kSendNextMessage, OnSendNext)
END_MESSAGE_MAP()

CKorvixMultiReplyDlg::CKorvixMultiReplyDlg(CWnd* parent, CFont* titleFont, CFont* listFont, int left, int top,
                                           int width, int height, const std::deque<SOrderInfo>& orders, int offset,
                                           COLORREF titleUpper, COLORREF titleLower, COLORREF titleEdge,
                                           COLORREF titleText)
    : CDialog(MultiReplyRegisteredTemplate(), parent),
      m_pTitleFont(titleFont),
      m_pListFont(listFont),
      m_rcOwner(left, top, left + width, top + height),
      m_nOffset(offset),
      m_crTitleUpper(titleUpper),
      m_crTitleLower(titleLower),
      m_crTitleEdge(titleEdge),
      m_crTitleText(titleText),
      m_orders(orders) {
  for (SOrderInfo& order : m_orders) {
    order.nResultState = MultiReplyList::eResultWaiting;
    order.nSocketIndex = 0;
  }
}

void CKorvixMultiReplyDlg::SetTitleString(const CString& text) {
  m_strTitle = text;
  if (m_titleBar.GetSafeHwnd()) {
    m_titleBar.ModifyStringText(kTitleTextId, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
    m_titleBar.Invalidate(FALSE);
  }
}

BOOL CKorvixMultiReplyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_rcOwner.Width() > 0 && m_rcOwner.Height() > 0) {
    const int x = m_rcOwner.left + (m_rcOwner.Width() - kDialogWidth) / 2;
    const int y = m_rcOwner.top + (m_rcOwner.Height() - kDialogHeight) / 2 + m_nOffset;
    MoveWindow(x, y, kDialogWidth, kDialogHeight, FALSE);
  } else {
    CRect now;
    GetWindowRect(&now);
    MoveWindow(now.left, now.top, kDialogWidth, kDialogHeight, FALSE);
  }
  m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kDialogWidth, kMultiReplyTitleHeight), this, IDC_TITLE_BAR);
  m_titleBar.SetTitleBarBkColor(m_crTitleUpper, m_crTitleLower, m_crTitleEdge);
  m_titleBar.AddDrawText(kTitleTextId, kDialogWidth - 2 * CKorvixInfoBarEx::kObjectGap, m_strTitle, m_crTitleText,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, CKorvixInfoBarEx::eAlignLeft,
                         CKorvixInfoBarEx::eTextBkNone, 0);
  if (m_pTitleFont) m_titleBar.ModifyStringFont(kTitleTextId, m_pTitleFont);
  m_list.Create(CRect(0, kMultiReplyTitleHeight, kDialogWidth, 200), this, IDC_ORDER_LIST);
  m_list.SetListFont(m_pListFont);
  m_list.SetOrderData(m_orders);
  LayoutControls();
  // OK waits for the last answer; the sending starts once the dialog is up.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_orders.empty());
  PostMessage(kSendNextMessage, 0, 0);
  return TRUE;
}

void CKorvixMultiReplyDlg::LayoutControls() {
  CRect client;
  GetClientRect(&client);
  const int gap = 4;
  const int buttonTop = client.bottom - gap - kMultiReplyButtonHeight;
  const int summaryTop = buttonTop - gap - kMultiReplySummaryHeight;
  m_titleBar.MoveWindow(0, 0, client.Width(), kMultiReplyTitleHeight);
  m_titleBar.ModifyObjectWidth(kTitleTextId, client.Width() - 2 * CKorvixInfoBarEx::kObjectGap, 1);
  m_list.MoveWindow(0, kMultiReplyTitleHeight, client.Width(), std::max(0, summaryTop - gap - kMultiReplyTitleHeight));
  if (CWnd* summary = GetDlgItem(IDC_SUMMARY))
    summary->MoveWindow(gap, summaryTop, client.Width() - 2 * gap, kMultiReplySummaryHeight);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow((client.Width() - 90) / 2, buttonTop, 90, kMultiReplyButtonHeight);
}

LRESULT CKorvixMultiReplyDlg::OnSendNext(WPARAM, LPARAM) {
  if (m_bClosing || !GetSafeHwnd() || m_bAllSent) return 0;
  for (int row = 0; row < static_cast<int>(m_orders.size()) && !m_bClosing; ++row) SendOrder(row);
  m_bAllSent = true;
  if (IsAllOrderReplied()) ShowSummary();
  return 0;
}

void CKorvixMultiReplyDlg::SendOrder(int row) {
  SOrderInfo& order = m_orders[static_cast<size_t>(row)];
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  if (!handler) {
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), "傳送刪單指令失敗...");
    return;
  }
  const CString symbol = CString(order.strSymbol).Trim();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (!commodity) {
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), "查無商品，未送出");
    return;
  }
  char tradeType = order.cTradeType;
  TradingType::ETradeFieldErr fieldError = TradingType::eFieldOK;
  CString command, funcCode;
  handler->DoMakeStkChangeCmd(kMultiReplyDeleteKind, commodity, tradeType, fieldError, order.strBrokerID,
                              order.strTraderID, order.strAccount, order.strOrderNo, symbol, order.cBS,
                              order.cOrderKind, order.cPriceType, order.strPrice, CString(order.strQty).Trim(),
                              command, funcCode);
  if (fieldError != TradingType::eFieldOK) {
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), handler->GetFieldName(fieldError) + " 錯誤.");
    return;
  }
  if (command.IsEmpty()) {  // the broker interface setting let no command be built
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), "傳送刪單指令失敗...");
    return;
  }
  order.nResultState = MultiReplyList::eResultSending;
  order.strResultMsg = "傳送刪單指令...";
  order.crResult = MultiReplyColor(kMultiReplySendingColor);
  m_list.SetOrderResult(row, MultiReplyList::eResultSending, CString(), order.strResultMsg, order.crResult);
  // The order number tags the log lines of the batch, so each result is found under its order.
  m_nSending = row;
  const int sent = handler->SendTradingCmd(GetSafeHwnd(), funcCode, command, 1, 1, CString(order.strOrderNo).Trim());
  m_nSending = -1;
  if (order.nResultState != MultiReplyList::eResultSending) return;  // answered already (no host)
  if (sent)
    order.nSocketIndex = handler->GetSocketIndex();
  else
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), "傳送刪單指令失敗...");
}

int CKorvixMultiReplyDlg::RowOfResult(LPARAM lParam) {
  const int index = static_cast<int>(lParam);
  if (index != 0)
    for (size_t row = 0; row < m_orders.size(); ++row)
      if (m_orders[row].nSocketIndex == index) return static_cast<int>(row);
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  const TradeStockSocket* socket = handler && index != 0 ? handler->GetStockSocketByIndex(index) : nullptr;
  if (socket && m_nSending < 0) {
    // A command retried on the next host answers under its new socket.
    for (size_t row = 0; row < m_orders.size(); ++row) {
      SOrderInfo& order = m_orders[row];
      if (order.nResultState == MultiReplyList::eResultSending && CString(order.strOrderNo).Trim() == socket->GetLogTag()) {
        order.nSocketIndex = index;
        return static_cast<int>(row);
      }
    }
  }
  return m_nSending;
}

LRESULT CKorvixMultiReplyDlg::OnTradingResult(WPARAM wParam, LPARAM lParam) {
  const int row = RowOfResult(lParam);
  if (row < 0 || row >= static_cast<int>(m_orders.size())) return 1;
  if (m_orders[static_cast<size_t>(row)].nResultState != MultiReplyList::eResultSending) return 1;
  const unsigned event = static_cast<unsigned>(wParam);
  if (event == TradingType::eEvtSending) {
    SOrderInfo& order = m_orders[static_cast<size_t>(row)];
    order.strResultMsg = "送出指令等待回應....";
    m_list.SetOrderResult(row, MultiReplyList::eResultSending, CString(), order.strResultMsg, order.crResult);
    return 1;
  }
  if (event != TradingType::eEvtReply) {
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), MultiReplyEventText(event));
    return 1;
  }
  CTradingStockHandler* handler = KorvixTrading::GetStockTrading();
  const TradeStockSocket* socket = handler ? handler->GetStockSocketByIndex(static_cast<int>(lParam)) : nullptr;
  if (!socket) {
    FinishOrder(row, MultiReplyList::eResultFailed, CString(), MultiReplyEventText(TradingType::eEvtReceiveFailed));
    return 1;
  }
  CString code, text, volume;
  handler->GetResultCode(code, socket);
  handler->GetResultString(text, socket);
  handler->GetOrderVolumn(volume, socket);
  code.Trim();
  text.Trim();
  if (CTradingStockHandler::CheckResultCodeIsSuccess(code)) {
    FinishOrder(row, MultiReplyList::eResultAccepted, code, text);
  } else {
    CString shown = CTradingStockHandler::CheckIsMsgAppendSuccessNum(code, volume) + text;
    if (shown.IsEmpty()) shown = code;
    FinishOrder(row, MultiReplyList::eResultFailed, code, shown);
  }
  return 1;
}

void CKorvixMultiReplyDlg::FinishOrder(int row, CKorvixMultiReplyListctrl::EResultState state, const CString& code,
                                       const CString& text) {
  SOrderInfo& order = m_orders[static_cast<size_t>(row)];
  order.nResultState = state;
  order.strResultCode = code;
  order.strResultMsg = text;
  order.crResult =
      MultiReplyColor(state == MultiReplyList::eResultAccepted ? kMultiReplyAcceptedColor : kMultiReplyFailedColor);
  m_list.SetOrderResult(row, state, code, text, order.crResult);
  if (m_bAllSent && !m_bClosing && GetSafeHwnd() && IsAllOrderReplied()) ShowSummary();
}

int CKorvixMultiReplyDlg::IsAllOrderReplied() const {
  for (const SOrderInfo& order : m_orders)
    if (order.nResultState != MultiReplyList::eResultAccepted && order.nResultState != MultiReplyList::eResultFailed)
      return 0;
  return 1;
}

void CKorvixMultiReplyDlg::ShowSummary() {
  if (CWnd* summary = GetDlgItem(IDC_SUMMARY)) summary->SetWindowText(GetErrorResultString());
  if (CWnd* ok = GetDlgItem(IDOK)) {
    ok->EnableWindow(TRUE);
    GotoDlgCtrl(ok);
  }
}

int CKorvixMultiReplyDlg::CheckAllOrderStatus() const {
  if (m_orders.empty()) return 0;
  int accepted = 0;
  for (const SOrderInfo& order : m_orders) {
    if (order.nResultState == MultiReplyList::eResultFailed) return 0;
    if (order.nResultState == MultiReplyList::eResultAccepted) ++accepted;
  }
  return accepted == static_cast<int>(m_orders.size()) ? 2 : 1;
}

CString CKorvixMultiReplyDlg::GetErrorResultString() const {
  const int total = static_cast<int>(m_orders.size());
  int accepted = 0, failed = 0;
  for (const SOrderInfo& order : m_orders) {
    if (order.nResultState == MultiReplyList::eResultAccepted) ++accepted;
    if (order.nResultState == MultiReplyList::eResultFailed) ++failed;
  }
  CString summary;
  if (total > 0 && accepted == total) {
    summary.Format("刪單 %d 筆全部成功", total);
    return summary;
  }
  summary.Format("刪單 %d 筆，成功 %d 筆，失敗 %d 筆", total, accepted, failed);
  const int unanswered = total - accepted - failed;
  if (unanswered > 0) {
    CString part;
    part.Format("，未完成 %d 筆", unanswered);
    summary += part;
  }
  for (const SOrderInfo& order : m_orders) {
    if (order.nResultState != MultiReplyList::eResultFailed) continue;
    CString part;
    part.Format("；委託號 %s %s", CString(order.strOrderNo).Trim().GetString(), order.strResultMsg.GetString());
    summary += part;
  }
  return summary;
}

// OK stands for the whole run, so it waits for the last answer (a host that never answers still
// ends its command with a time-out).
void CKorvixMultiReplyDlg::OnOK() {
  if (!IsAllOrderReplied()) return;
  m_bClosing = true;
  CDialog::OnOK();
}

// A command already on its way still reaches the host; its answer is no longer shown.
void CKorvixMultiReplyDlg::OnCancel() {
  m_bClosing = true;
  CDialog::OnCancel();
}
