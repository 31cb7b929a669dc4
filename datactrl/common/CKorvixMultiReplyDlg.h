// CKorvixMultiReplyDlg: the batch order dialog. Opened modally by a change-order panel with the
// orders to delete, it sends the delete command of every order through the stock order handler at
// once, shows each order's answer in its row and sums the run up for the panel.
// UI thread; a local object of the panel's operation, its window ends with the modal run.
#pragma once

#include <deque>

#include "CKorvixInfoBarEx.h"
#include "CKorvixMultiReplyListctrl.h"
#include "platform/Dialog.h"

class CKorvixMultiReplyDlg : public CDialog {
  DECLARE_DYNAMIC(CKorvixMultiReplyDlg)
 public:
  using SOrderInfo = CKorvixMultiReplyListctrl::SOrderInfo;
  enum { IDC_TITLE_BAR = 2201, IDC_ORDER_LIST = 2202, IDC_SUMMARY = 2203 };
  enum { kTitleTextId = 1 };
  static constexpr const char* kTemplateName = "KorvixMultiReplyDlg";
  static constexpr int kDialogWidth = 640;
  static constexpr int kDialogHeight = 330;
  // Sent to itself to start sending once the dialog is up.
  static constexpr UINT kSendNextMessage = WM_APP + 0x235;

  // `left`, `top`, `width`, `height`: the rectangle the dialog is centred on (the main window);
  // `offset`: pixels added to the centred vertical position; `titleUpper`, `titleLower`,
  // `titleEdge`: the title bar's colours; `titleText`: its text colour.
  CKorvixMultiReplyDlg(CWnd* parent, CFont* titleFont, CFont* listFont, int left, int top, int width, int height,
                       const std::deque<SOrderInfo>& orders, int offset, COLORREF titleUpper, COLORREF titleLower,
                       COLORREF titleEdge, COLORREF titleText);

  void SetTitleString(const CString& text);
  const CString& GetTitleString() const { return m_strTitle; }
  // 2 when every order was accepted; 1 when none was refused but some have no answer yet (or
  // were never sent); 0 when at least one was refused or failed.
  int CheckAllOrderStatus() const;
  // The summary of the run: counts, and the order number and reason of every order that failed.
  CString GetErrorResultString() const;
  // The orders with their results (the list's rows).
  const std::deque<SOrderInfo>& GetOrders() const { return m_orders; }
  CKorvixMultiReplyListctrl& GetOrderList() { return m_list; }
  // Nonzero once every order has its answer.
  int IsAllOrderReplied() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnTradingResult(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendNext(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LayoutControls();
  void SendOrder(int row);
  // The row of a result: by its socket, or by the order number a retried command carries.
  int RowOfResult(LPARAM socketIndex);
  void FinishOrder(int row, CKorvixMultiReplyListctrl::EResultState state, const CString& code, const CString& text);
  void ShowSummary();

  CFont* m_pTitleFont;
  CFont* m_pListFont;
  CRect m_rcOwner;
  int m_nOffset;
  COLORREF m_crTitleUpper, m_crTitleLower, m_crTitleEdge, m_crTitleText;
  CString m_strTitle;
  std::deque<SOrderInfo> m_orders;
  int m_nSending = -1;  // the order inside SendTradingCmd, -1 when none
  bool m_bAllSent = false;
  bool m_bClosing = false;
  CKorvixInfoBarEx m_titleBar;
  CKorvixMultiReplyListctrl m_list;
};
