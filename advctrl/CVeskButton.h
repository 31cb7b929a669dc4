// CVeskButton: an owner-drawn push button in the palette's button colours, with a "shiny"
// variant for emphasised buttons. Created by a dialog or panel on the UI thread and destroyed
// with its parent; owns its background brush, freed in WM_DESTROY.
#pragma once

#include "platform/Controls.h"

class CVeskButton : public CButton {
  DECLARE_DYNCREATE(CVeskButton)

 public:
  CVeskButton();
  ~CVeskButton() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  void SetTextColor(COLORREF color) { m_crText = color; }
  void SetBKColor(COLORREF color);
  void SetBeShinyButton(BOOL shiny);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBKColor() const { return m_crBk; }

  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  void RemakeBrush();

  HBRUSH m_hBrush = nullptr;
  COLORREF m_crBk;
  COLORREF m_crText;

  DECLARE_MESSAGE_MAP()
};
