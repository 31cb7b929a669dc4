// CColorPickerCtrl: a static control showing a colour wheel with a grey ramp below it, and
// telling which colour lies under a point. Put on a settings page by its dialog (UI thread) and
// destroyed with it; owns the computed wheel picture and its stretched copy.
#pragma once

#include "platform/Controls.h"
#include "platform/Image.h"

class CColorPickerCtrl : public CStatic {
  DECLARE_DYNAMIC(CColorPickerCtrl)

 public:
  CColorPickerCtrl() = default;
  ~CColorPickerCtrl() override;

  COLORREF GetRGB(POINT point) const;
  static COLORREF hsb2rgb(float hue, float saturation, float brightness);
  BOOL CreateColorWheel();
  BOOL DestroyColorWheel();

 protected:
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  BOOL MakeShownImage(int width, int height);

  CImage* m_pWheel = nullptr;
  CImage* m_pShown = nullptr;

  DECLARE_MESSAGE_MAP()
};
