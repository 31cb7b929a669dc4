// CKorvixDrawTabCtrl: the product's painted single-row tab strip. It paints every tab itself in
// one of three looks, keeps the plain tab names in a list of its own and, when the tabs reach
// beyond the edge, puts two painted scroll buttons where the control's arrows would be. Tells its
// parent of picks, swaps and which ends are in view. UI thread; a member of its owner window.
#pragma once

#include <deque>

#include "CKorvixDrawButton.h"
#include "CVeskTabCtrl.h"
#include "KorvixCtrlMessages.h"

class CVeskMemDC;

class CKorvixDrawTabCtrl : public CVeskTabCtrl {
  DECLARE_DYNAMIC(CKorvixDrawTabCtrl)

 public:
  // Any other value is kept and drawn in the default look.
  enum EnStyle : int { eStyleDefault = 0, eStyleF7 = 1, eStyleF3 = 2 };
  static constexpr UINT kScrollRightId = 100;
  static constexpr UINT kScrollLeftId = 101;

  CKorvixDrawTabCtrl();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void SwapItem(int a, int b) override;
  void OnTcnSelchange(NMHDR* notify, LRESULT* result) override;

  void InsertItemEx(CString name);
  void DeselectAllEx();
  void GetAllItemName(std::deque<CString>& names) const { names = m_names; }
  CString GetTabIndexName(int index) const;
  int GetTabIndexByItemName(CString name) const;
  void SetTabSelIndex(int index);
  int GetTabSelIndex() const { return m_nSelIndex; }
  void PaintTabCtrlLine(CVeskMemDC& dc, CRect rect);
  void SetTabStyle(EnStyle style);
  EnStyle GetTabStyle() const { return m_eStyle; }
  void SetGradientColor(COLORREF first, COLORREF second) {
    m_crGradient1 = first;
    m_crGradient2 = second;
  }
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetIsPosDown(BOOL lineAtTop) { m_bLineAtTop = lineAtTop; }
  void SetTabCtrlFont(CFont* font);
  COLORREF GetBtnEdgeColor() const { return m_crGradient1; }
  COLORREF GetEdgeLineColor() const { return m_crGradient1; }
  void ScrollRight();
  void ScrollLeft();
  void GetIsBtnDisabled(int& firstVisible, int& lastVisible);

  CKorvixDrawButton& GetScrollButton(int index) { return m_btns[index == 0 ? 0 : 1]; }
  int GetVisibleRight() const { return m_nVisibleRight; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void PaintTabs(CVeskMemDC& dc, const CRect& client);
  void PlaceScrollButtons(const CRect& client);
  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);

  COLORREF m_crGradient1 = RGB(0, 128, 192);
  COLORREF m_crGradient2 = RGB(0, 32, 47);
  COLORREF m_crEdge = RGB(0, 128, 192);
  std::deque<CString> m_names;
  CKorvixDrawButton m_btns[2];
  CToolTipCtrl m_toolTip;
  BOOL m_bLineAtTop = TRUE;
  CFont* m_pTabFont = nullptr;
  EnStyle m_eStyle = eStyleDefault;
  int m_nVisibleRight = 0;
  int m_nSelIndex = -1;
};
