// The kit's thin subclasses of the standard controls: a combo box that follows the system-font
// broadcast and measures its longest item, a date-time picker with a fixed calendar font, and an
// edit with its own colours, key filters and notifications to its parent. Created by code or by
// runtime class on the UI thread and destroyed with their parent; GDI objects they make are
// freed with the window or object.
#pragma once

#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "VeskViewMessages.h"

class CVeskComboBox : public CComboBox {
  DECLARE_DYNCREATE(CVeskComboBox)

 public:
  CVeskComboBox() = default;
  using CComboBox::Create;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  int GetMaxContentStringLength();
  int GetMaxContentStringWidth();

 protected:
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CVeskDateTimeCtrl : public CDateTimeCtrl {
  DECLARE_DYNCREATE(CVeskDateTimeCtrl)

 public:
  CVeskDateTimeCtrl() = default;
  using CDateTimeCtrl::Create;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);

  CFont m_calendarFont;

  DECLARE_MESSAGE_MAP()
};

class CVeskEdit : public CEdit {
  DECLARE_DYNCREATE(CVeskEdit)

 public:
  CVeskEdit();
  ~CVeskEdit() override;
  using CEdit::Create;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetBkColor(COLORREF color);
  void SetTextColor(COLORREF color);
  void DisableSelectFocus();
  BOOL GetIsEditDisable() const { return m_bSelectFocusDisabled; }
  void SetIsAutoUpperWord(BOOL upper);
  void SetIsIgnoreOnCharByEnter(BOOL ignore) { m_bIgnoreEnter = ignore; }
  void SetIsDeleteKeyClearAllInput(BOOL clear) { m_bDeleteClearsAll = clear; }
  void SetDefaultMaxNum(int count) { m_nDefaultMaxNum = count; }
  int GetDefaultMaxNum() const { return m_nDefaultMaxNum; }

  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

 protected:
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void NotifyParent(UINT message, LPARAM lParam);

  HBRUSH m_hBrush = nullptr;
  COLORREF m_crBk = 0;
  COLORREF m_crText;
  BOOL m_bSelectFocusDisabled = FALSE;
  BOOL m_bAutoUpper = FALSE;
  BOOL m_bIgnoreEnter = TRUE;
  BOOL m_bDeleteClearsAll = FALSE;
  int m_nDefaultMaxNum = 6;

  DECLARE_MESSAGE_MAP()
};
