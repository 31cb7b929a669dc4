// CKorvixMultiReplyListctrl: the list of a batch order change or deletion: one row per order with
// its order number, stock, side, price and quantity, and the host's answer once it has come. The
// owner hands the orders in and writes each order's result as it arrives. UI thread; a member of
// the batch order dialog, its window ends with the dialog.
#pragma once

#include <deque>

#include "CVeskListCtrl.h"
#include "platform/CString.h"

class CKorvixMultiReplyListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixMultiReplyListctrl)
 public:
  // Where an order stands in the batch.
  enum EResultState : int { eResultWaiting = 0, eResultSending = 1, eResultAccepted = 2, eResultFailed = 3 };
  enum EColumn : int { eColOrderNo = 0, eColStock, eColSide, eColPrice, eColQty, eColResult, eColumnCount };

  // One order of a batch change or deletion, as the change-order report fills it, with the
  // answer the batch got for it.
  struct SOrderInfo {
    SOrderInfo();
    CString strBrokerID;
    CString strTraderID;
    CString strAccount;  // with its check character
    char cTradeType;     // ' '
    char cBS;            // ' '
    char cOrderKind;     // '0' (credit kind)
    char cPriceType;     // '0'
    CString strOrderNo;
    CString strSymbol;
    CString strStockName;
    CString strPrice;
    CString strQty;  // the remaining quantity
    CString strBuySellStr;
    CString strResultCode;
    CString strResultMsg;
    int nResultState;  // EResultState
    int nSocketIndex;  // the stock handler's socket of the command, 0 before sending
    COLORREF crResult;
  };

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;

  void SetOrderData(const std::deque<SOrderInfo>& orders);
  const std::deque<SOrderInfo>& GetOrderData() const { return m_orders; }
  int GetOrderCount() const { return static_cast<int>(m_orders.size()); }
  // The order of a row, null outside the list.
  SOrderInfo* GetOrderInfo(int row);
  // Writes a row's result and repaints that row; 0 for a row outside the list.
  int SetOrderResult(int row, EResultState state, const CString& code, const CString& text, COLORREF color);
  // The text a cell shows.
  CString GetCellText(int row, int column) const;
  void SetListFont(CFont* font);

  CString GetExportItemText(int row, int column) override;
  CString GetExportHeaderText(int column) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void FitReplyColumns();

  std::deque<SOrderInfo> m_orders;
};
