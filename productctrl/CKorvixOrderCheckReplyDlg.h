// CKorvixOrderCheckReplyDlg: the stock order confirmation: the account, one row of order fields,
// an optional hint and a blinking question (or, for a buy over the limits, a blinking warning),
// red for a buy and blue otherwise; Y confirms, N and Esc decline. Modal on the UI thread; the
// stock order entry makes it on its stack, runs DoModal and sends the order only on IDOK.
#pragma once

#include "CKorvixOrderDlgBase.h"
#include "CVeskDisplay.h"

class CKorvixOrderCheckReplyDlg : public CKorvixOrderDlgBase {
 public:
  static constexpr UINT_PTR kShowPhase = 1000;
  static constexpr UINT_PTR kHidePhase = 1001;

  struct SOrderData {
    CString strAccount;
    CString strSide;
    CString strName;
    CString strCode;
    CString strOrderType;
    CString strQuantity;
    CString strPriceType;
    CString strPrice;
    CString strCondition;
    int nOverLimit = 0;
    int nShortLayout = 0;
    CString strHint;
  };
  struct SMessageRecord {
    int nBuy = 0;
    CString strText;
    COLORREF crBackground = 0;
    COLORREF crText = 0;
    CString strSecond;
  };

  CKorvixOrderCheckReplyDlg(CWnd* parent, CFont* font1, CFont* font2, int x, int y, int width, int height,
                            SOrderData order, int number, CString text);

  void SetFieldData(SOrderData order);
  CRect GetCtrlPos(CRect area, int part) const;
  void SetDlgColor(COLORREF dialogColour, COLORREF secondColour);
  void GetDlgColor(COLORREF& dialogColour, COLORREF& secondColour) const;

  BOOL IsBuy() const { return m_bBuy; }
  BOOL IsOverLimit() const { return m_bOverLimit; }
  const SMessageRecord& GetMessageRecord() const { return m_message; }
  const CVeskDisplay& GetGrid() const { return m_grid; }
  int GetGridColumnCount() const { return m_nColumns; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange*) override {}

  void PaintColorEdge(CVeskMemDC& dc, CRect rect);
  void PaintText(CVeskMemDC& dc, CRect rect, int part);
  void ShowText(UINT phase);

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF SideColor() const { return m_bBuy ? RGB(255, 80, 80) : RGB(0, 170, 255); }

  CVeskDisplay m_grid;
  CKorvixDrawButton m_btnConfirm;
  CKorvixDrawButton m_btnCancel;
  BOOL m_bBuy = FALSE;
  CString m_strHeader;
  COLORREF m_crDialog;
  COLORREF m_crSecond;
  [[maybe_unused]] CWnd* m_pParent;
  [[maybe_unused]] int m_nNumber;
  SMessageRecord m_message;
  CString m_strCallerText;
  BOOL m_bOverLimit = FALSE;
  CString m_strHint;
  BOOL m_bShortLayout = FALSE;
  CFont* m_pFont1;
  CFont* m_pFont2;
  int m_nColumns = 0;
};
