// CKorvixTAHScrollBarWnd: the strip under a technical-analysis chart: a count text, a skinned
// scroll bar over all bars, fewer/more buttons around a bars-per-page slider, a bars-per-page
// edit and (in the lockable mode) a lock button. It reports the user's actions to a notify window
// and the chart answers with SetScrollBarPos. UI thread; a member of its chart window, whose
// window it ends with.
#pragma once

#include "CKorvixDrawButton.h"
#include "CKorvixSkinScrollBar.h"
#include "KorvixTATypes.h"
#include "platform/Controls.h"
#include "platform/Wnd.h"

class CVeskEdit;
class CVeskSliderCtrl;
class CVeskMemDC;

class CKorvixTAHScrollBarWnd : public CWnd {
  DECLARE_DYNAMIC(CKorvixTAHScrollBarWnd)

 public:
  enum : int { kScrollBarId = -1, kAddId = -2, kSubtractId = -3, kSliderId = -4, kEditId = -5, kLockId = -7 };

  CKorvixTAHScrollBarWnd();
  ~CKorvixTAHScrollBarWnd() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetNotifyWnd(HWND notify) { m_hNotifyWnd = notify; }
  void SetTAMode(OrderType::ETAMode mode);
  int GetIsElementTypeTA() const { return m_eMode != 0 ? 1 : 0; }
  void SetFont(CFont* font);
  void SetScrollBarPos(int lastIndex, int firstVisible, int barsPerPage);
  void GetScrollBarPos(int& lastVisible, int& firstVisible, int& barsPerPage);
  void GetScrollPosInfo(SCROLLINFO& info);
  void SetDataCount(int count) { m_nDataCount = count; }
  int GetDataCount() const { return m_nDataCount; }
  void SetIsHalfLogAndDividendStatus(BOOL semiLog, BOOL dividend);
  void SetTickNumLocked(BOOL locked) { m_btnLock.SetIsChoiced(locked); }
  BOOL GetTickNumLocked() const { return m_btnLock.GetIsChoiced(); }
  void SetPageEditNum(int n);
  void SetTAPageNum(int n);
  int GetTAPageNum();
  int GetEditNumber();
  void CheckEdit();
  void ShowScrollTip(int id, int delay);
  CString GetToolTipString(int id) const;
  int CheckIsSliderScrollBar(CScrollBar* bar);
  void OnBnTickNumAddClick();
  void OnBnTickNumSubClick();

  CKorvixSkinScrollBar& GetScrollBar() { return m_scrollBar; }
  CVeskSliderCtrl* GetSlider() const { return m_pSlider; }
  CVeskEdit* GetPageEdit() const { return m_pEdit; }
  CKorvixDrawButton& GetButton(int id);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void CheckNumByEditInput(BOOL fromKey);
  void PaintDataCountText(CVeskMemDC& dc, CRect rect);
  void NotifyTickNum(WPARAM wParam, LPARAM lParam, bool alsoParent);
  void SetUpPageEdit(CVeskEdit* edit);
  CWnd* ToolWindow(int id);

  CKorvixSkinScrollBar m_scrollBar;
  CVeskSliderCtrl* m_pSlider = nullptr;
  CKorvixDrawButton m_btnAdd;
  CKorvixDrawButton m_btnSubtract;
  CKorvixDrawButton m_btnLock;
  CToolTipCtrl m_toolTip;
  CVeskEdit* m_pEdit = nullptr;
  COLORREF m_crBackground = RGB(20, 20, 20);
  COLORREF m_crEditBackground = RGB(30, 30, 30);
  HBRUSH m_hBackground;
  HWND m_hNotifyWnd = nullptr;
  OrderType::ETAMode m_eMode = OrderType::ETA_MODE_MAIN;
  int m_nCountTextWidth = 150;
  CFont* m_pEditFont;
  int m_nDataCount = 0;
  int m_nMaxPageNum = 1000;
  BOOL m_bDividend = FALSE;
  BOOL m_bSemiLog = FALSE;
  CString m_strPageText;

  static CString s_strClassName;
};
