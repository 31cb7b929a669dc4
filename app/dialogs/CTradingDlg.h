// CTradingDlg: the modal box in which the user confirms an order's deletion, a change of its
// quantity or of its price, or reads an order host's error. The account-report panels make it on
// their stack, choose the mode by keyword, hand it the order's texts, run it and on IDOK read back
// what was typed; they check the values and send the command themselves. The dialog only sees
// that the field it needs is filled in. UI thread; every control is made by code at opening.
#pragma once

#include <vector>

#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "CVeskButton.h"
#include "TradingType.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CTradingDlg : public CDialog {
 public:
  enum { IDD = 189 };
  enum EMode : int { eDelete = 0, eChange = 1, ePrice = 2, eDeleteFuture = 3, eChangeFuture = 4, ePriceFuture = 5,
                     eErrorMsg = 6 };
  enum : UINT {
    IDC_TITLE = 50000, IDC_ACCOUNT = 50001, IDC_ORDER_NO = 50002, IDC_SYMBOL = 50003, IDC_COMMODITY = 50004,
    IDC_REMAINING = 50005, IDC_DELETE_LABEL = 50006, IDC_DELETE_QTY_LABEL = 50007, IDC_OLD_PRICE = 50008,
    IDC_PRICE_FLAG_LABEL = 50009, IDC_NEW_PRICE_LABEL = 50010, IDC_QTY = 50011, IDC_PRICE_FLAG = 50012,
    IDC_NEW_PRICE = 50013, IDC_ERROR_TEXT = 50014, IDC_CONFIRM = 50015, IDC_CANCEL = 50016
  };

  CTradingDlg();
  ~CTradingDlg() override;

  // "DELETE", "CHANGE", "PRICE", "DELETE_F", "CHANGE_F", "PRICE_F", "ERROR_MSG", exactly; any
  // other keyword keeps the mode.
  void SetTradeMode(const CString& keyword);
  int GetTradeMode() const { return m_nMode; }
  void SetOrderTexts(const CString& account, const CString& orderNo, const CString& symbol, const CString& commodity);
  void SetStockChangeTexts(const CString& orderNo, const CString& commodity, const CString& remaining,
                           const CString& deleteLabel, int buy);
  void SetFutureChangeTexts(const CString& account, const CString& orderNo, const CString& symbol,
                            const CString& commodity, const CString& remaining, int buy);
  void SetStockOrderTexts(const CString& account, const CString& orderNo, const CString& symbol,
                          const CString& commodity, const CString& oldPrice, const CString& oldPriceFlag, int buy);
  void SetErrorTexts(const CString& title, const CString& message);

  CString GetChangeQty() const;
  CString GetNewPrice() const;
  CString GetPriceFlag() const;
  // 'M' for a flag beginning with '1', 'P' with '3', 'L' for anything else.
  char GetPriceType() const { return PriceTypeOf(m_strEnteredPriceFlag); }
  static char PriceTypeOf(const CString& flag);
  // Whether the flag's price type takes the typed new price.
  static bool TakesPrice(const CString& flag);
  // The quantity a stock quantity change sends: the entry itself, or under the marked odd-share
  // label ("*欲刪除:") the shares left after the cut, remaining - entered. An entry above the
  // remaining quantity there is refused with the quantity field (nothing may be sent); else OK.
  static TradingType::ETradeFieldErr StockChangeQuantity(const CString& inputLabel, const CString& remaining,
                                                         const CString& entered, CString& toSend);
  BOOL IsConfirmed() const { return m_nConfirmed; }
  COLORREF GetBackgroundColor() const { return m_crBackground; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  // The confirmation step: the needed field filled in, or the focus moves to it.
  void OnConfirm();
  void OnCancelChoice();
  // The mode-5 choice rectangles "1-市價", "2-限價", "3-範圍市價".
  static CRect PriceChoiceRect(int index);

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnConfirmButton();
  afx_msg void OnCancelButton();
  afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskLabel* AddLabel(UINT id, const CString& text, const CRect& rect, COLORREF textColor, CFont* font,
                       UINT align = DT_LEFT);
  CVeskEdit* AddEdit(UINT id, const CRect& rect, int limit, BOOL digits, BOOL centred, COLORREF textColor,
                     COLORREF bkColor);
  void AddButtons(int y);
  void BuildLayout();
  void ApplyPriceFieldRule();
  CString FieldText(UINT id) const;
  void FocusField(UINT id);
  std::vector<UINT> FocusCycle() const;
  bool IsTitleSideTagged() const { return m_nMode == eChange || m_nMode == ePrice || m_nMode == eChangeFuture ||
                                          m_nMode == ePriceFuture; }

  int m_nMode = eChange;
  CString m_strAccount, m_strOrderNo, m_strSymbol, m_strCommodity, m_strRemaining, m_strDeleteLabel;
  CString m_strEnteredQty, m_strOldPrice, m_strOldPriceFlag, m_strEnteredPrice, m_strEnteredPriceFlag;
  CString m_strErrorTitle, m_strErrorText;
  int m_nConfirmed = 0;
  int m_nBuy = 0;
  COLORREF m_crBackground = RGB(0, 57, 115);
  CBrush m_brBackground;
  CFont m_titleFont;
  CFont m_fieldFont;
  std::vector<CWnd*> m_controls;
};
