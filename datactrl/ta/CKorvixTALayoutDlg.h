// CKorvixTALayoutDlg: the modal dialog in which the user picks one of the fourteen pane layouts of
// the technical-analysis window, by picture (click, double click) or with the arrow keys.
#pragma once

#include "CKorvixDrawButton.h"
#include "platform/Dialog.h"

class CKorvixTALayoutDlg : public CDialog {
  DECLARE_DYNAMIC(CKorvixTALayoutDlg)
 public:
  enum { IDD = 8009, IDC_OK = 8140, IDC_BASIC_GROUP = 8141, IDC_VALUE_GROUP = 8142 };
  static constexpr unsigned kLayoutCount = 14;
  // The layout an arrow key leads to from `layout`; `layout` itself for another key.
  static unsigned ArrowTarget(unsigned layout, UINT key);

  explicit CKorvixTALayoutDlg(CWnd* parent);
  ~CKorvixTALayoutDlg() override;

  void SetLayoutType(unsigned layout) { m_nLayoutType = layout; }
  unsigned GetLayoutType() const { return m_nLayoutType; }
  BOOL PreTranslateMessage(MSG* msg) override;
  CKorvixDrawButton& GetLayoutButton(unsigned layout) { return m_buttons[layout]; }

  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnDBClick(WPARAM wParam, LPARAM lParam);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange*) override {}
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnPaint();
  afx_msg void OnOkButton() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(unsigned layout);
  void FitToPictures();

  unsigned m_nLayoutType = 0;
  COLORREF m_crBack;
  CKorvixDrawButton m_buttons[kLayoutCount];
  CBrush m_brushBack;
};
