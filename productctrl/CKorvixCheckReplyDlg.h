// CKorvixCheckReplyDlg: the futures and options order confirmation: any number of label/value
// rows and hint lines under a title the caller sets, in the caller's colours; Y confirms, N and
// Esc decline. Modal on the UI thread; the order entry makes it on its stack, runs DoModal and
// sends the order only on IDOK.
#pragma once

#include <deque>

#include "CKorvixOrderDlgBase.h"
#include "CVeskDisplay.h"

class CKorvixCheckReplyDlg : public CKorvixOrderDlgBase {
 public:
  struct SRowData {
    CString label;
    CString value;
  };

  CKorvixCheckReplyDlg(CWnd* parent, CFont* font1, CFont* font2, int x, int y, int width, int height,
                       std::deque<SRowData>& rows, int number, std::deque<CString>& lines, int labelWeight,
                       int valueWeight, COLORREF background, COLORREF labelBackground, COLORREF valueBackground,
                       COLORREF valueTextColour);

  void SetTitleString(CString title) { m_strTitle = title; }
  const CVeskDisplay& GetGrid() const { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange*) override {}

  CRect GetCtrlPos(CRect area, int part) const;
  void PaintText(CVeskMemDC& dc, CRect rect, int isTitle);
  void PaintColorEdge(CVeskMemDC&, CRect) {}

  afx_msg void OnPaint();
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  static int UnitHeight();

  [[maybe_unused]] CWnd* m_pParent;
  std::deque<SRowData> m_rows;
  std::deque<CString> m_lines;
  CVeskDisplay m_grid;
  CKorvixDrawButton m_btnConfirm;
  CKorvixDrawButton m_btnCancel;
  CString m_strTitle;
  [[maybe_unused]] int m_nNumber;
  COLORREF m_crBackground;
  [[maybe_unused]] COLORREF m_crValueText;
  CFont* m_pFont1;
  CFont* m_pFont2;
};
