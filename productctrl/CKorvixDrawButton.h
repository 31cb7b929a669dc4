// CKorvixDrawButton: the product's painted push button. A real child window (mouse input, hand
// cursor, tool tip) that never paints itself: its owner keeps it as a member, places it with
// MoveBtnPos and paints it into its own off-screen DC with PaintBtn when the button asks for a
// redraw. Lives on the UI thread as a member of its owner; the window ends with the owner's.
#pragma once

#include "KorvixCtrlMessages.h"
#include "platform/CString.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "platform/Wnd.h"

class CVeskMemDC;

class CKorvixDrawButton : public CWnd {
 public:
  enum EBTNShapeType { eShapeNone = 0, eShapeRoundRect = 1, eShapeCircle = 2, eShapeGradientCircle = 3,
                       eShapeGradientRect = 4, eShapeTube = 5, eShapeTransparent = 6 };
  enum ButtonBKTextStyle { eStyleText = 0, eStyleCheckBox = 1, eStylePicture = 2, eStyleChoiceText = 3,
                           eStylePictureText = 4, eStylePictureOnShape = 5 };
  enum EBTN_PngChangePic { ePicFollowChoice = 0, ePicFollowMouse = 1 };
  enum EBTN_EdgeMode { eEdgeNone = 0, eEdgeAlways = 1, eEdgeHoverTransparent = 2 };
  enum ButtonStatus { eStatusNormal = 0, eStatusHover = 1, eStatusPressed = 2 };
  enum ETriangleType { eTriangleLeft = 0, eTriangleRight = 1 };
  static constexpr UINT kNoControlId = 1234567;
  static constexpr UINT_PTR kRepeatTimerId = 12345;

  CKorvixDrawButton();
  ~CKorvixDrawButton() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void MoveBtnPos(CRect rect);
  void GetBtnPos(CRect& rect) const { rect = m_rcBtn; }
  void PaintBtn(CVeskMemDC& dc);
  void ReDrawBtn(int wParam);

  void SetGroupIndex(int index) { m_nGroupIndex = index; }
  int GetGroupIndex() const { return m_nGroupIndex; }
  void SetTextString(const CString& text) { m_strText = text; }
  CString GetTextString() const { return m_strText; }
  int GetTextLen() const { return m_strText.GetLength(); }
  void SetPngBtnFileName(const CString& name) { m_strPngName = name; }
  CString GetPngBtnFileName() const { return m_strPngName; }
  void SetBTNShapeType(EBTNShapeType shape) { m_eShape = shape; }
  EBTNShapeType GetBTNShapeType() const { return m_eShape; }
  void SetBTNStyle(ButtonBKTextStyle style);
  ButtonBKTextStyle GetBTNStyle() const { return m_eStyle; }
  BOOL GetIsPictureMode() const { return m_bPictureMode; }
  void SetPngChangePicMode(EBTN_PngChangePic mode) { m_ePicMode = mode; }
  void SetEdgeMode(EBTN_EdgeMode mode) { m_eEdgeMode = mode; }
  void SetDisable(BOOL disabled) { m_bDisable = disabled; }
  BOOL GetDisable() const { return m_bDisable; }
  void SetIsChoiced(BOOL selected) { m_bChoiced = selected; }
  BOOL GetIsChoiced() const { return m_bChoiced; }
  void SetPngAnimationNum(int count) { m_nPngCount = count; }
  void SetIsDrawUnderLine(BOOL on) { m_bUnderLine = on; }
  void SetCtrlFont(CFont* font) { m_pFont = font; }
  void SetFontIsSysSmall(BOOL small) { m_bSmallFont = small; }
  BOOL GetFontIsSysSmall() const { return m_bSmallFont; }
  void SetBkFillColor(COLORREF color, BOOL on) { m_crFill = color, m_bFill = on; }
  void SetBkDisableColor(Gdiplus::Color color) { m_clrDisable = color; }
  COLORREF GetDisableColor() const { return ToColorRef(m_clrDisable); }
  void SetBkGradientColor(int r1, int g1, int b1, int r2, int g2, int b2);
  void SetDisableTextColor(COLORREF color) { m_crDisableText = color; }
  void SetBkShapeColor(COLORREF color) { m_crShape = color; }
  void SetTextColor(COLORREF color) { m_crText = color; }
  void SetTextHoverColor(COLORREF color) { m_crHoverText = color; }
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetUnderLineColor(COLORREF color) { m_crUnderLine = color; }
  void SetEgdeColorPixel(int pixels) { m_nEdgeWidth = pixels; }
  void SetBottomLineBottomYDefault(int lift) { m_nUnderLineLift = lift; }
  void SetToolTipString(const CString& text);
  BOOL SetSimulateMousePress(BOOL on) { return m_bAutoRepeat = on; }
  void SetMouseStatus(ButtonStatus status);
  ButtonStatus GetMouseStatus() const { return m_eStatus; }
  int GetDrawStringWidth(CDC* dc);
  int GetDrawStringWidth(CVeskMemDC& dc);

  // The picture file PaintBtn would draw now (empty without a picture name).
  CString GetCurrentPngPath() const;

  static BOOL IsInRect(CRect& rect, CPoint& point);
  static float GetEllipseR(CRect rect);
  static Gdiplus::Color CovertColorToARGB(COLORREF color, int alpha);
  UINT GetDrawBtnDlgCtrlID() const;
  void PaintTriangle(CVeskMemDC& dc, CRect rect, Gdiplus::Color color, ETriangleType type);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  static COLORREF ToColorRef(const Gdiplus::Color& color);
  bool PointInsideWindow(CPoint point) const;
  void ChangeStatus(ButtonStatus status);
  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);
  void StopRepeat();
  COLORREF GetDrawTextColorByStatus(BOOL ignoreUnderline) const;
  void PaintBtnBkGroundByType(CDC& dc, CRect& rect, COLORREF shapeColor);
  void PaintCheckBoxBkByType(CDC& dc, const CRect& rect);
  void PaintContent(CDC& dc, CRect rect);
  void PaintCheckContent(CDC& dc, const CRect& rect);
  void PaintUnderLine(CDC& dc, const CRect& rect);
  void PaintPngBtn(CDC& dc, const CRect& rect);

  int m_nGroupIndex = -1;
  CString m_strText;
  CString m_strPngName;
  EBTNShapeType m_eShape = eShapeRoundRect;
  ButtonBKTextStyle m_eStyle = eStyleText;
  EBTN_PngChangePic m_ePicMode = ePicFollowMouse;
  EBTN_EdgeMode m_eEdgeMode = eEdgeNone;
  BOOL m_bDisable = FALSE;
  BOOL m_bChoiced = FALSE;
  BOOL m_bPictureMode = FALSE;
  int m_nPngCount = 2;
  BOOL m_bUnderLine = FALSE;
  CFont* m_pFont = nullptr;
  CToolTipCtrl m_toolTip;
  UINT m_nCtrlId = kNoControlId;
  BOOL m_bSmallFont = TRUE;
  BOOL m_bLeaveArmed = FALSE;
  BOOL m_bFill = FALSE;
  Gdiplus::Color m_clrDisable{255, 0, 52, 77};
  Gdiplus::Color m_clrGradient1{255, 0, 63, 94};
  Gdiplus::Color m_clrGradient2{255, 0, 128, 192};
  COLORREF m_crFill = RGB(0, 0, 0);
  COLORREF m_crDisableText = RGB(90, 90, 90);
  COLORREF m_crShape = RGB(0, 128, 192);
  COLORREF m_crText;
  COLORREF m_crHoverText;
  COLORREF m_crEdge = RGB(0, 119, 176);
  COLORREF m_crUnderLine = 0xFFFFFFFF;
  COLORREF m_crChoiceText;
  COLORREF m_crUnchoiceText;
  int m_nEdgeWidth = 2;
  int m_nUnderLineThick = 1;
  int m_nUnderLineLift = 0;
  ButtonStatus m_eStatus = eStatusNormal;
  ButtonStatus m_ePrevStatus = eStatusNormal;
  CRect m_rcBtn;
  BOOL m_bAutoRepeat = FALSE;
  UINT_PTR m_nRepeatTimer = 0;

  static CString s_strClassName;
};
