// Small icon buttons for tool strips with a flat hover border and their own tip, the thin
// separator between groups of them, and a self-drawn balloon tip pointing at a spot.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

// Icon button with a flat raised/sunken border under the mouse, optionally split with a
// drop-down third, and its caption as its tool tip. UI thread; created and owned by its parent
// window; the brush ends with the object.
class CVeskToolButton : public CButton {
  DECLARE_DYNCREATE(CVeskToolButton)

 public:
  enum EToolButtonType { eToolButtonSmall = 0, eToolButtonMedium = 1, eToolButtonWide = 2 };
  enum EButtonPushType { ePushPlain = 0, ePushDropDown = 1, ePushDropDownLine = 2 };

  CVeskToolButton() = default;

  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetToolButtonType(EToolButtonType type);
  void SetButtonPushType(EButtonPushType type) { m_ePushType = type; }
  void SetButtonFrameEdge(BOOL frame) { m_bFrameEdge = frame; }
  EToolButtonType GetToolButtonType() const { return m_eType; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

 protected:
  BOOL IsDropDown() const { return m_ePushType == ePushDropDown || m_ePushType == ePushDropDownLine; }
  CRect DropDownRect() const;
  void DrawBorder(const CRect& rect, BOOL raised);
  void DrawFaceBorder(const CRect& rect);

  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseHover(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  COLORREF m_crText = 0;
  COLORREF m_crBk = 0;
  CBrush m_brushBk;
  BOOL m_bTracking = FALSE;
  int m_nIconWidth = 16;
  int m_nIconHeight = 16;
  CToolTipCtrl m_toolTip;
  int m_nButtonWidth = 20;
  int m_nButtonHeight = 20;
  EToolButtonType m_eType = eToolButtonSmall;
  EButtonPushType m_ePushType = ePushPlain;
  BOOL m_bFrameEdge = FALSE;
};

// The thin raised bar between groups of tool buttons. UI thread; owned by its parent window.
class CVeskSepButton : public CButton {
  DECLARE_DYNCREATE(CVeskSepButton)

 public:
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

// Balloon tip: a rounded box whose pointer touches a screen point, shown after a delay and
// hidden once the cursor leaves that point. UI thread; owned by the window that shows hints;
// the icon given to it ends with its window.
class CVeskToolTip : public CWnd {
 public:
  CVeskToolTip() = default;
  ~CVeskToolTip() override;

  BOOL Create(CWnd* pParentWnd);
  using CWnd::Create;
  void Show(CString text, CPoint* point);
  void Hide();
  void SetFont(CFont* font);
  void SetIcon(HICON icon);
  void SetShowDelay(int milliseconds) { m_nShowDelay = milliseconds; }
  // The balloon's shape in window coordinates and the size of the box without the pointer.
  void GetWindowRegion(CDC* pDC, HRGN* region, CSize* size);
  int GetIconWidth() const { return m_nIconWidth; }
  int GetIconHeight() const { return m_nIconHeight; }

 protected:
  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  int m_nShowDelay = 500;
  int m_x = 0;
  int m_y = 0;
  UINT m_nTimer = 0;
  CString m_strText;
  HICON m_hIcon = nullptr;
  int m_nIconWidth = 0;
  int m_nIconHeight = 0;
  CFont* m_pFont = nullptr;
};
