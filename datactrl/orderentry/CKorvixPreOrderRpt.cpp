#include "CKorvixPreOrderRpt.h"

#include <cstdlib>
#include <deque>

#include "CTradingFutureHandler.h"
#include "TradingMessages.h"
#include "VeskFieldsClass.h"

namespace {

// The list's columns and the member of a reserved order each shows.
struct PreOrderColumn {
  const char* key;
  int width;
  CString TradingType::SQPreOrderRet::*member;
};
const PreOrderColumn kPreOrderColumns[] = {
    {"COL_DATE", 2, &TradingType::SQPreOrderRet::strRESERVE_DATE},
    {"COL_TIME", 2, &TradingType::SQPreOrderRet::strRESERVE_TIME},
    {"COL_SYMBOL", 2, &TradingType::SQPreOrderRet::strCOMMODITY},
    // one width for all: a price with its thousands separator ("1,234.5") and the three-character
    // captions ("買賣別") want as much as the dates, at 1024 x 768 too
    {"COL_SIDE", 2, &TradingType::SQPreOrderRet::strBS},
    {"COL_PRICE", 2, &TradingType::SQPreOrderRet::strPRICE},
    {"COL_ORDER_QTY", 2, &TradingType::SQPreOrderRet::strLOTS},
    {"COL_STATUS", 2, &TradingType::SQPreOrderRet::strSTATUS},
};

CString PreOrderTrimmed(CString text) {
  text.Trim();
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixPreOrderRpt, CKorvixOTRPageListCtrl)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResult)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixPreOrderRpt::~CKorvixPreOrderRpt() { m_strPassword.Empty(); }

int CKorvixPreOrderRpt::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixOTRPageListCtrl::OnCreate(cs) == -1) return -1;
  std::deque<SColumn> columns;
  for (const PreOrderColumn& column : kPreOrderColumns) columns.push_back({column.key, column.width});
  // One block of the columns: with none the list shows no column, and its rows draw nothing.
  InitDefaultColumn(columns, 1);
  SetDefaultColumn();
  return 0;
}

void CKorvixPreOrderRpt::Notify(UINT notice, WPARAM wParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(notice, wParam, 0);
}

CString CKorvixPreOrderRpt::GetAccount() const {
  if (m_strCustomerName.IsEmpty()) return m_strAcc;
  return m_strAcc + " " + m_strCustomerName;
}

void CKorvixPreOrderRpt::UserEnter(const CString& text) {
  if (m_nEntryStep != 1) {
    ClearData(1);
    m_strAcc = PreOrderTrimmed(text);
    m_strAcc.Remove('-');
    if (!m_strAcc.IsEmpty()) m_nEntryStep = 1;
    return;
  }
  // The password only opens the query: the reservation query itself carries the customer's
  // identity, not the password, so it is kept in memory and goes nowhere else.
  m_strPassword = text;
  m_nEntryStep = 2;
  AskCustomer();
}

void CKorvixPreOrderRpt::ReFresh() {
  if (m_nEntryStep != 2) return;
  if (m_strUSID.IsEmpty())
    AskCustomer();
  else
    AskReservations();
}

void CKorvixPreOrderRpt::ClearData(int flag) {
  if (flag && GetSafeHwnd()) KillTimer(kAskAgainTimer);
  m_rows.clear();
  SetDMItemCount(0);
  if (GetSafeHwnd()) Invalidate();
  if (!flag) return;
  m_strAcc.Empty();
  m_strPassword.Empty();
  m_strCustomerName.Empty();
  m_strUSID.Empty();
  m_nEntryStep = 0;
}

void CKorvixPreOrderRpt::AskCustomer() {
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) return;
  TradingType::SQueryName query;
  query.strACNO = m_strAcc;
  CString text;
  SendQuery(*handler, handler->MakeQueryNameCmd(query, text), query, text);
}

void CKorvixPreOrderRpt::AskReservations() {
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) return;
  TradingType::SQueryPreOrder query;
  query.strUSID = m_strUSID;
  query.strACNO = m_strAcc;
  CString text;
  SendQuery(*handler, handler->MakeQueryPreOrderCmd(query, text), query, text);
}

void CKorvixPreOrderRpt::SendQuery(CTradingFutureHandler& handler, TradingType::ETradeFieldErr built,
                                   const TradingType::SQueryHead& query, const CString& text) {
  if (built != TradingType::eFieldOK) {
    m_strMessage = handler.GetFieldName(built) + " 錯誤";
    Notify(kMessageNotice, reinterpret_cast<WPARAM>(m_strMessage.GetString()));
    return;
  }
  handler.SendCmd(m_hWnd, query.nCmdType, query.strKey, query.strQueryCode, text, 0);
}

LRESULT CKorvixPreOrderRpt::OnTradingResult(WPARAM wParam, LPARAM) {
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) return 0;
  switch (static_cast<unsigned>(wParam)) {
    case TradingType::eEvtPending:
      // The link answers one query at a time (another page's, maybe): the entered account's
      // query goes once it is free, not never.
      if (m_nEntryStep == 2) SetTimer(kAskAgainTimer, kAskAgainMs, nullptr);
      return 0;
    case TradingType::eEvtNameQuery: {
      const TradingType::SQueryNameResult result = handler->GetQueryNameResult();
      if (!result.nSuccess || result.vecRecords.empty()) {
        m_strMessage = result.strMessage;
        Notify(kMessageNotice, reinterpret_cast<WPARAM>(m_strMessage.GetString()));
        return 0;
      }
      m_strCustomerName = PreOrderTrimmed(result.vecRecords[0].strNAME);
      m_strUSID = PreOrderTrimmed(result.vecRecords[0].strIDNO);
      Notify(kAccountLineNotice);
      AskReservations();
      return 0;
    }
    case TradingType::eEvtPreOrderQuery: {
      const TradingType::SQueryPreOrderResult result = handler->GetQueryPreOrderResult();
      m_rows = result.vecRecords;
      SetDMItemCount(static_cast<int>(m_rows.size()));
      if (GetSafeHwnd()) Invalidate();
      if (!result.strMessage.IsEmpty()) {
        m_strMessage = result.strMessage;
        Notify(kMessageNotice, reinterpret_cast<WPARAM>(m_strMessage.GetString()));
      }
      Notify(kQueryDoneNotice);
      return 0;
    }
    case TradingType::eEvtOrderReply: {
      const TradingType::STradeOrderResult result = handler->GetOrderResult();
      m_strMessage = result.strMessage.IsEmpty() ? result.strRetInfo : result.strMessage;
      Notify(kMessageNotice, reinterpret_cast<WPARAM>(m_strMessage.GetString()));
      if (result.nSuccess) AskReservations();
      return 0;
    }
    default:
      return 0;
  }
}

void CKorvixPreOrderRpt::OnTimer(UINT_PTR id) {
  if (id != kAskAgainTimer) return CKorvixOTRPageListCtrl::OnTimer(id);
  KillTimer(kAskAgainTimer);
  ReFresh();
}

int CKorvixPreOrderRpt::GetCurrentOrder(TradingType::SQPreOrderRet& row) const {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= static_cast<int>(m_rows.size())) return 0;
  row = m_rows[static_cast<size_t>(item)];
  return 1;
}

TradingType::ETradeFieldErr CKorvixPreOrderRpt::DeleteOrder(const TradingType::SQPreOrderRet& order) {
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) return TradingType::eFieldFUNC;
  TradingType::SFutureOrder command;
  command.strFUNC = "03";
  command.strOMKT = PreOrderTrimmed(order.strCP).IsEmpty() ? "F" : "O";
  command.strCMBF = "1";
  command.strACNO = m_strAcc;
  command.strODNO = PreOrderTrimmed(order.strRESERVE_SNO);
  command.strBUYS = PreOrderTrimmed(order.strBS);
  command.strSYMB = PreOrderTrimmed(order.strCOMMODITY);
  command.strOTYP = PreOrderTrimmed(order.strORDER_TYPE);
  command.strOPRC = PreOrderTrimmed(order.strPRICE);
  command.strOQTY = PreOrderTrimmed(order.strLOTS);
  command.strOKND = order.strNEW_OFFSET.IsEmpty() ? CString(" ") : order.strNEW_OFFSET.Left(1);
  command.strCOND = order.strORDER_CONDITION.IsEmpty() ? CString(" ") : order.strORDER_CONDITION.Left(1);
  CString text;
  const TradingType::ETradeFieldErr result = handler->MakeOrderCmd(command, text);
  if (result != TradingType::eFieldOK) return result;
  handler->SendCmd(m_hWnd, command.nCmdType, command.strKey, command.strQueryCode, text, 0);
  return TradingType::eFieldOK;
}

TradingType::ETradeFieldErr CKorvixPreOrderRpt::DeleteOrder(TradingType::SFutureOrder& order, bool& sendFailed) {
  sendFailed = false;
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) {
    sendFailed = true;
    return TradingType::eFieldOK;
  }
  CString text;
  const TradingType::ETradeFieldErr result = handler->MakeOrderCmd(order, text);
  if (result != TradingType::eFieldOK) return result;
  if (!handler->SendCmd(m_hWnd, order.nCmdType, order.strKey, order.strQueryCode, text, 0))
    sendFailed = !handler->IsKeptForLogin(order.strKey);
  return TradingType::eFieldOK;
}

void CKorvixPreOrderRpt::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (item >= m_rows.size() || column >= sizeof(kPreOrderColumns) / sizeof(kPreOrderColumns[0])) return;
  cell.strText = m_rows[item].*(kPreOrderColumns[column].member);
}

// The paged grid draws only what its cells draw: each cell's text, centred in the page's font, or
// in the largest smaller level of the line font that holds it (an option's ten-character code on
// the small screen), not cut.
void CKorvixPreOrderRpt::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || item >= m_rows.size()) return;
  constexpr int kSmallestLevel = 10;
  _FIELDINDIRECT cell;
  OnGetDisplayInfo(item, column, cell);
  CRect text(cellRect->left + 1, cellRect->top, cellRect->right - 1, cellRect->bottom);
  CFont* previous = nullptr;
  LOGFONTA lf{};
  CFont* current = dc->GetCurrentFont();
  if (dc->GetTextExtent(cell.strText).cx > text.Width() && current && current->GetLogFont(&lf))
    if (CFont* smaller = m_lineFont.LevelFontFittingWidth(*dc, cell.strText, text.Width(),
                                                          static_cast<int>(std::abs(lf.lfHeight)) - 1, kSmallestLevel))
      previous = dc->SelectObject(smaller);
  dc->SetTextColor(OTRLayoutColor(5));
  dc->DrawText(cell.strText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (previous) dc->SelectObject(previous);
}
