// COwnerDrawWnd: a text window that paints its window text with its own font, colours and
// DrawText format; CSimpleBar: two values shown as one bar split in proportion with both values
// written on it. Created and owned by a parent window on the UI thread, destroyed with it; the
// font is the caller's.
#pragma once

#include "platform/Wnd.h"

class COwnerDrawWnd : public CWnd {
  DECLARE_DYNAMIC(COwnerDrawWnd)

 public:
  static constexpr const char* WndClassName = "OwnerDrawWnd";

  COwnerDrawWnd();

  static LPCSTR RegisterWndClass();
  virtual BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  UINT SetDrawTextFormat(UINT format);
  UINT ModityDrawTextFormat(UINT remove, UINT add);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBkColor() const { return m_crBk; }
  UINT GetDrawTextFormat() const { return m_uFormat; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);

  HFONT m_hFont;
  COLORREF m_crText;
  COLORREF m_crBk;
  UINT m_uFormat = 0;

  DECLARE_MESSAGE_MAP()
};

class CSimpleBar : public CWnd {
  DECLARE_DYNAMIC(CSimpleBar)

 public:
  CSimpleBar() = default;

  void SetBarValue(double first, double second);
  void SetBarColor(COLORREF first, COLORREF second);
  void SetBkColor(COLORREF color) { m_crBk = color; }
  COLORREF GetBkColor() const { return m_crBk; }
  COLORREF Get1stBarColor() const { return m_crFirst; }
  COLORREF Get2ndBarColor() const { return m_crSecond; }
  double Get1stBarValue() const { return m_dFirst; }
  double Get2ndBarValue() const { return m_dSecond; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  COLORREF m_crBk = 0;
  COLORREF m_crFirst = 0;
  COLORREF m_crSecond = 0;
  double m_dFirst = 0;
  double m_dSecond = 0;

  DECLARE_MESSAGE_MAP()
};
