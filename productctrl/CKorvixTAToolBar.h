// CKorvixTAToolBar: the strip of picture buttons above a technical-analysis chart. It paints the
// buttons and their tips, keeps the drawing colour and line width, runs its own line-width list
// and relays every other press to one notify window, which decides what the chart does. UI
// thread; a member of the chart panel or info bar that creates it; owns its open width list.
#pragma once

#include <deque>

#include "CKorvixDrawButton.h"
#include "KorvixCtrlMessages.h"

class CKorvixComboxDownDlg;
class CVeskMemDC;

class CKorvixTAToolBar : public CWnd {
  DECLARE_DYNAMIC(CKorvixTAToolBar)

 public:
  enum ETOOLSTYLE { eToolFull = 0, eToolPeriods = 1, eToolViews = 2 };
  static constexpr int kButtonCount = 36;
  static constexpr int kWidthButton = 32;
  static constexpr int kColorButton = 31;

  CKorvixTAToolBar();
  ~CKorvixTAToolBar() override;

  virtual BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;

  void SetNotifyWnd(HWND wnd) { m_hNotifyWnd = wnd; }
  void SetToolStyle(ETOOLSTYLE style);
  void SetToolBtnIsClicked(int index, int state);
  int GetIsToolBtnClicked(int index) const;
  void SetDrawBtnIsClicked(int index, int state);
  void GetDrawBtnCtrlIDRange(int& first, int& last) const {
    first = 18;
    last = 35;
  }
  int GetIsPressHalfLog() const { return m_btns[3].GetIsChoiced(); }
  int GetIsDividendStatus() const { return m_btns[2].GetIsChoiced(); }
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_crDrawColor; }
  void SetLineWidth(int width) { SetCurLineWidthSelect(width - 1); }
  UINT GetLineWidth() const { return m_nLineWidth; }
  static UINT GetRevolveCurRID() { return 1013; }
  void ShowDropDownChoice(CRect rc);
  int TransMsgToCtrl(MSG* msg);
  void SetSelectList(std::deque<CString> list) { m_widthList = std::move(list); }
  void UpdatePixelBtnText();

  CKorvixDrawButton& GetButton(int index) { return m_btns[index]; }
  CKorvixComboxDownDlg* GetDropDown() const { return m_pDropDown; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteRetiredList(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateTollBtn();
  void PaintToolBtn(CVeskMemDC& dc, const CRect& client);
  void PaintTitle(CVeskMemDC& dc, const CRect& client);
  void InitialDropDownDlg(int x, int y, int width);
  void DeleteDropDownDlg();
  void SetCurLineWidthSelect(int index);
  void RedrawNow();
  void Notify(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hNotifyWnd = nullptr;
  COLORREF m_crBkColor = RGB(40, 40, 40);
  COLORREF m_crTitleColor = RGB(0, 91, 136);
  CKorvixDrawButton m_btns[kButtonCount];
  CToolTipCtrl m_toolTip;
  COLORREF m_crDrawColor;
  UINT m_nLineWidth = 2;
  std::deque<CString> m_widthList;
  CKorvixComboxDownDlg* m_pDropDown = nullptr;
  // A list already answered, hidden, deleted on the next turn of the message loop: its answer
  // comes from inside its own handlers.
  CKorvixComboxDownDlg* m_pRetiredDropDown = nullptr;
  int m_nCurWidthSel = 0;
  ETOOLSTYLE m_eToolStyle = eToolFull;
  int m_nBtnSize = 28;

  static CString s_strClassName;
};
