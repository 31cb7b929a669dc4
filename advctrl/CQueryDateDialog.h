// Asks for an optional stock symbol and a begin and end date before a report query, optionally
// keeping the range within a number of days. UI thread; made on the stack by the report window,
// which reads the symbol and the two dates after DoModal returns IDOK.
#pragma once

#include "CColoredStatic.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CQueryDateDialog : public CDialog {
  DECLARE_DYNAMIC(CQueryDateDialog)

 public:
  enum { IDD = 3010 };

  explicit CQueryDateDialog(CWnd* pParent = nullptr);

  void SetLimitedRange(BOOL limited) { m_bLimitedRange = limited; }
  // Days; 0 or less is ignored.
  void SetDateRange(long days) {
    if (days > 0) m_nDateRange = days;
  }
  void SetInfo(const CString& text) { m_strInfo = text; }

  // Eight digits, year month day; valid after IDOK.
  CString GetBeginDate() const { return m_strBeginDate; }
  CString GetEndDate() const { return m_strEndDate; }
  CString GetSymbol() const { return m_strSymbol; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  afx_msg void OnEditSymbolKillFocus();
  afx_msg void OnDateBeginChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDateEndChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  void KeepRange(bool beginMoved);

  CEdit m_symbolEdit;
  CStatic m_nameLabel;
  CDateTimeCtrl m_beginPicker;
  CDateTimeCtrl m_endPicker;
  CColoredStatic m_infoLabel;
  CString m_strBeginDate;
  CString m_strEndDate;
  CString m_strSymbol;
  BOOL m_bLimitedRange = FALSE;
  long m_nDateRange = 0;
  CString m_strInfo;
};
