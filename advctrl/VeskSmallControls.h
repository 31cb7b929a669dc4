// The kit's small controls: the coloured text label, the owner-drawn light tab control, the
// owner-drawn window, the slider that pages to the click, the decimal spin button and the spin
// that steps a price by the commodity's tick sizes. Each is created by a dialog or window on the
// UI thread and destroyed with it; GDI objects they make are freed with the window or object.
#pragma once

#include "COwnerDrawWnd.h"
#include "platform/CommCtrl.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"

class CVeskLabel : public CStatic {
  DECLARE_DYNCREATE(CVeskLabel)

 public:
  CVeskLabel() = default;

  void SetFontColor(COLORREF color);
  void SetBackGroundColor(COLORREF color);
  void SetGridLineWidth(int width);
  void SetGridLineColor(COLORREF color) { m_crGridLine = color; }
  void ShowGridLine(BOOL show) { m_bShowGridLine = show; }
  void SetAlignType(UINT type) { m_uAlignType = type; }
  void SetDrawTextType(UINT type) { m_uDrawTextType = type; }
  UINT GetDrawTextType() const { return m_uDrawTextType; }

 protected:
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

  COLORREF m_crFont = 0xFFFFFF;
  COLORREF m_crBk = 0;
  COLORREF m_crGridLine = 0xFFFFFF;
  int m_nGridLineWidth = 1;
  BOOL m_bShowGridLine = TRUE;
  HFONT m_hFont = nullptr;
  UINT m_uAlignType = DT_CENTER;
  UINT m_uDrawTextType = DT_SINGLELINE | DT_VCENTER;

  DECLARE_MESSAGE_MAP()
};

class CVeskLightTabCtrl : public CTabCtrl {
  DECLARE_DYNAMIC(CVeskLightTabCtrl)

 public:
  CVeskLightTabCtrl();

  void SetFontColor(COLORREF color);
  void SetBkColor(COLORREF color);
  void SetSelectedFontColor(COLORREF color);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  COLORREF m_crBk;
  COLORREF m_crFont;
  COLORREF m_crSelectedFont;
};

class CVeskOwnerDraw : public COwnerDrawWnd {
  DECLARE_DYNCREATE(CVeskOwnerDraw)

 public:
  CVeskOwnerDraw() = default;
  using COwnerDrawWnd::Create;
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
};

class CVeskSliderCtrl : public CSliderCtrl {
  DECLARE_DYNCREATE(CVeskSliderCtrl)

 public:
  CVeskSliderCtrl();
  ~CVeskSliderCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetBKColor(COLORREF color);
  COLORREF GetBKColor() const { return m_crBk; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();

  COLORREF m_crBk;
  HBRUSH m_hBrush = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CVeskSpinCtrl : public CSpinButtonCtrl {
 public:
  CVeskSpinCtrl() = default;

  BOOL SetRangeAndStep(double minimum, double maximum, double step);
  BOOL SetMiddleAndStep(double middle, double step);
  void GetRangeAndStep(double& minimum, double& maximum, double& step) const;
  BOOL SetSpinPosition(double value);
  double GetSpinPosition() const;
  void SetDecimalPlaces(int places) { m_nDecimalPlaces = places; }
  int GetDecimalPlaces() const { return m_nDecimalPlaces; }

 protected:
  void SetSpinRange();
  void SetIntPos(double value);
  void SetValueToBuddy(double value);
  afx_msg void OnDeltaPosition(NMHDR* pNMHDR, LRESULT* pResult);

  double m_dMax = 1024.0;
  double m_dMin = -1021.0;
  double m_dMiddle = 2.220446049250313e-16;
  double m_dStep = 2.220446049250313e-16;
  int m_nStepCount = 0;
  int m_nDecimalPlaces = 0;
  BOOL m_bCentred = FALSE;

  DECLARE_MESSAGE_MAP()
};

class CVeskTickSizeSpinCtrl : public CSpinButtonCtrl {
 public:
  CVeskTickSizeSpinCtrl() = default;

  BOOL SetCommodityID(unsigned id);
  unsigned GetCommodityID() const { return m_uCommodityID; }

 protected:
  afx_msg BOOL OnDeltaPosition(NMHDR* pNMHDR, LRESULT* pResult);

  unsigned m_uCommodityID = 0xFFFFFFFF;
  int m_nDot = 0;

  DECLARE_MESSAGE_MAP()
};
