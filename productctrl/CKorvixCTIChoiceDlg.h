// CKorvixCTIChoiceDlg: picks one of the up to four customers of an incoming phone call: a title
// with the line number, a header row and four customer rows, moved over with the arrow keys or
// the mouse. Modal on the UI thread; the caller reads GetFocusIndex after IDOK. A row without a
// customer account cannot be confirmed, so IDOK always names a customer.
#pragma once

#include "CGlobalSetting.h"
#include "CKorvixOrderDlgBase.h"
#include "CVeskDisplay.h"

class CKorvixCTIChoiceDlg : public CKorvixOrderDlgBase {
 public:
  static constexpr int kCustomerCount = 4;

  CKorvixCTIChoiceDlg(CWnd* parent, int x, int y, int width, int height, VeskConfig::CTILINE& line, int lineNumber,
                      int unused = 0);

  int GetFocusIndex() const { return m_nFocusIndex; }
  // The customer of row k (0..3) as the record holds it.
  CString GetCustomerName(int k) const;
  CString GetCustomerAccount(int k) const;
  const CVeskDisplay& GetRow(int index) const { return m_rows[index]; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange*) override {}
  void OnOK() override;

  void InitializeDisplay();
  void SetFocusIndex(int index);
  CRect GetCtrlPos(CRect area, int part) const;
  void PaintTitle(CVeskMemDC& dc, CRect rect);

  afx_msg void OnPaint();
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskDisplay m_rows[kCustomerCount + 1];
  VeskConfig::CTILINE m_line;
  CKorvixDrawButton m_btnOK;
  CKorvixDrawButton m_btnCancel;
  int m_nFocusIndex = 0;
  int m_nLineNumber;
  COLORREF m_crNormalBk = RGB(157, 206, 255);
  COLORREF m_crNormalText;
  COLORREF m_crFocusBk = RGB(255, 128, 128);
  COLORREF m_crFocusText;
};
