// CKorvixTabCtrlWnd: the product's composite tab bar: a button opening a drop list of every tab
// name, two buttons scrolling the painted strip, the strip itself and an optional column-lock
// box at the right end. It reports picks and lock clicks to its parent, which answers with
// SetTabSel. UI thread; a member of the panel that creates it; owns its open drop list.
#pragma once

#include <deque>

#include "CKorvixDrawButton.h"
#include "CKorvixDrawTabCtrl.h"
#include "KorvixCtrlMessages.h"

class CKorvixDropDownDlg;
class CVeskMemDC;

class CKorvixTabCtrlWnd : public CWnd {
  DECLARE_DYNAMIC(CKorvixTabCtrlWnd)

 public:
  static constexpr UINT kStripId = 1;
  static constexpr int kListButtonId = 0;
  static constexpr int kScrollLeftId = -1;
  static constexpr int kScrollRightId = -2;
  static constexpr int kLockBoxId = -3;

  CKorvixTabCtrlWnd();
  ~CKorvixTabCtrlWnd() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;

  void InsertTabItem(CString name) { m_tabCtrl.InsertItemEx(name); }
  void DeleteAllTabItem() { m_tabCtrl.DeselectAllEx(); }
  int GetTabItemCount() const { return m_tabCtrl.GetSafeHwnd() ? m_tabCtrl.GetItemCount() : 0; }
  int GetTabItemSel() const { return m_tabCtrl.GetTabSelIndex(); }
  void SetTabSel(int index, CString subText);
  void SetTabCtrlFont(CFont* font) { m_tabCtrl.SetTabCtrlFont(font); }
  void SetTabStyle(CKorvixDrawTabCtrl::EnStyle style) { m_tabCtrl.SetTabStyle(style); }
  void SetDlgTitle(CString title) { m_strDlgTitle = title; }
  void SetDropListWidth(int width) { m_nDropListWidth = width; }
  void SetIsShowLockSortBtn(BOOL show) { m_bShowLockBtn = show; }
  void SetIsLockSort(BOOL locked);
  BOOL GetIsLockSort() const { return m_bLocked; }
  void DoShowDropDownList();
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);

  CKorvixDrawTabCtrl& GetTabCtrl() { return m_tabCtrl; }
  CKorvixDrawButton& GetButton(int index) { return m_btns[index]; }
  CKorvixDrawButton& GetLockButton() { return m_lockBtn; }
  CKorvixDropDownDlg* GetDropDownDlg() const { return m_pDropDownDlg; }
  CRect GetLockBtnCheckBoxPos();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseDlg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnDisable(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteRetiredDlg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SetLockSort();
  void DrawLockSortBtn(CDC* dc);
  void MoveLockBox(const CRect& rect);
  void InitialDropDownDlg(int x, int y, int width);
  void DeleteDropDownDlg();
  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);

  CKorvixDrawTabCtrl m_tabCtrl;
  CKorvixDrawButton m_btns[3];
  CToolTipCtrl m_toolTip;
  CKorvixDropDownDlg* m_pDropDownDlg = nullptr;
  // An answered list, hidden, waiting for the next turn of the message loop to be deleted: its
  // answer comes from inside its own handlers.
  CKorvixDropDownDlg* m_pRetiredDlg = nullptr;
  std::deque<CString> m_itemNames;
  CString m_strDlgTitle;
  int m_nDropListWidth = 120;
  BOOL m_bShowLockBtn = FALSE;
  CKorvixDrawButton m_lockBtn;
  BOOL m_bLocked = FALSE;

  static CString sm_strClass;
};
