// CVeskRichEdit: a read-mostly rich text box to which a window appends coloured runs and
// clickable link runs; shows a tip over links, reports link clicks and, when asked, the scroll
// to the end, to its parent. Created by its display window on the UI thread and destroyed with
// it; owns its background brush and tooltip.
#pragma once

#include <deque>

#include "platform/CString.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "VeskViewMessages.h"

class CVeskRichEdit : public CRichEditCtrl {
  DECLARE_DYNCREATE(CVeskRichEdit)

 public:
  struct SLinkData {
    CString strText;
    long lFirst = 0;
    long lEnd = 0;
  };

  CVeskRichEdit();
  ~CVeskRichEdit() override;

  using CRichEditCtrl::Create;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetBkColor(COLORREF color);
  void SetTextColor(COLORREF color);
  void AddText(CString text, COLORREF textColor, BOOL a, BOOL b, COLORREF background);
  void AddLinkText(CString text);
  void ClearEditText();
  void SetIsDetectScrollEndEnable(BOOL enable, UINT message);
  BOOL GetIsVScrollEnd() const { return m_bScrollEnd; }
  void DisableSelectFocus();
  const std::deque<SLinkData>& GetLinks() const { return m_links; }

  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  const SLinkData* LinkAt(CPoint point) const;
  void RemakeBrush();

  HBRUSH m_hBrush = nullptr;
  COLORREF m_crBk = 0xFFFFFFFF;
  COLORREF m_crText;
  BOOL m_bScrollEnd = FALSE;
  BOOL m_bDetectScrollEnd = FALSE;
  UINT m_uScrollEndMessage = 0;
  BOOL m_bBlockClicks = FALSE;
  CWnd* m_pParent = nullptr;
  CToolTipCtrl m_tip;
  std::deque<SLinkData> m_links;

  DECLARE_MESSAGE_MAP()
};
