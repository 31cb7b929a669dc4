// CColoredStatic: a static text control with its own text and background colours and a frame of
// up to four sides in a third colour. Created by its parent window on the UI thread and destroyed
// with it; owns no GDI objects beyond a paint.
#pragma once

#include "platform/Controls.h"

class CColoredStatic : public CStatic {
  DECLARE_DYNCREATE(CColoredStatic)

 public:
  CColoredStatic() = default;

  COLORREF GetTextColor() const { return m_crText; }
  void SetTextColor(COLORREF color) { m_crText = color; }
  COLORREF GetBKColor() const { return m_crBk; }
  void SetBKColor(COLORREF color) { m_crBk = color; }
  COLORREF GetRectColor() const { return m_crRect; }
  void SetRectColor(COLORREF color) { m_crRect = color; }
  UINT GetRectLineMask() const { return m_uRectMask; }
  void SetRectLineMask(UINT mask) { m_uRectMask = mask; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  COLORREF m_crText = 0xFFFFFFFF;
  COLORREF m_crBk = 0xFFFFFFFF;
  COLORREF m_crRect = 0xFFFFFFFF;
  UINT m_uRectMask = 15;

  DECLARE_MESSAGE_MAP()
};
