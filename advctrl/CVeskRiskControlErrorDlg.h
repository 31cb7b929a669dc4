// The prompt shown when an order breaks one of the user's own risk-control limits: send it
// anyway, give it up, or open the risk-control settings.
#pragma once

#include "CColoredStatic.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "VeskViewMessages.h"

// Modal risk-control prompt. UI thread; made on the stack by the order window that shows it.
class CVeskRiskControlErrorDlg : public CDialog {
  DECLARE_DYNCREATE(CVeskRiskControlErrorDlg)

 public:
  enum { IDD = 3020 };

  explicit CVeskRiskControlErrorDlg(CWnd* pParent = nullptr);

  void SetErrorTextString(const CString& text) { m_strErrorText = text; }
  void SetErrorAmountString(const CString& text) { m_strAmount = text; }
  BOOL GetIsForceSendOrder() const { return m_bForceSend; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedForceSendOrder();
  afx_msg void OnBnClickedGiveupOrder();
  afx_msg void OnBnClickedBnEnterSetting();
  DECLARE_MESSAGE_MAP()

  CStatic m_icon;
  CStatic m_text;
  CColoredStatic m_amount;
  CString m_strErrorText;
  CString m_strAmount;
  BOOL m_bForceSend = FALSE;
  HICON m_hIcon = nullptr;
};
