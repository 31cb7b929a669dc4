#include "CKorvixDrawButton.h"

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixPictureCache.h"
#include "VeskDrawing.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

CString CKorvixDrawButton::s_strClassName;

namespace {

COLORREF DrawButtonPaletteColor(UINT index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

CFont* DrawButtonProductFont(BOOL small) {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (!holder) return nullptr;
  return small ? holder->GetSmallFont() : holder->GetFont();
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixDrawButton, CWnd)
  ON_WM_CREATE()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_TIMER()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixDrawButton::CKorvixDrawButton()
    : m_crText(DrawButtonPaletteColor(298)),
      m_crHoverText(DrawButtonPaletteColor(320)),
      m_crChoiceText(DrawButtonPaletteColor(306)),
      m_crUnchoiceText(DrawButtonPaletteColor(298)) {
  if (s_strClassName.IsEmpty())
    s_strClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
}

CKorvixDrawButton::~CKorvixDrawButton() {
  if (m_nRepeatTimer && ::IsWindow(m_hWnd)) KillTimer(m_nRepeatTimer);
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixDrawButton::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_nCtrlId = id;
  return CWnd::Create(s_strClassName, "", style, rect, parent, id);
}

int CKorvixDrawButton::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_toolTip.Create(this, 0);
  if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "");
  if (CFont* small = DrawButtonProductFont(TRUE)) m_toolTip.SetFont(small);
  m_toolTip.SetMaxTipWidth(300);
  EnableToolTips(TRUE);
  return 0;
}

void CKorvixDrawButton::OnDestroy() {
  StopRepeat();
  if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.DestroyWindow();
  CWnd::OnDestroy();
}

BOOL CKorvixDrawButton::PreTranslateMessage(MSG* pMsg) {
  if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CKorvixDrawButton::MoveBtnPos(CRect rect) {
  m_rcBtn = rect;
  if (::IsWindow(m_hWnd)) MoveWindow(rect, TRUE);
}

void CKorvixDrawButton::ReDrawBtn(int wParam) {
  if (m_rcBtn.IsRectEmpty()) return;
  NotifyParent(WM_KORVIX_BTN_REDRAW, static_cast<WPARAM>(wParam), reinterpret_cast<LPARAM>(&m_rcBtn));
}

void CKorvixDrawButton::SetBTNStyle(ButtonBKTextStyle style) {
  m_eStyle = style;
  if (style == eStylePicture || style == eStylePictureText || style == eStylePictureOnShape) m_bPictureMode = TRUE;
  if (style == eStylePicture) m_eShape = eShapeTransparent;
}

void CKorvixDrawButton::SetBkGradientColor(int r1, int g1, int b1, int r2, int g2, int b2) {
  auto byte = [](int v) { return static_cast<BYTE>(((v % 256) + 256) % 256); };
  m_clrGradient1 = Gdiplus::Color(255, byte(r1), byte(g1), byte(b1));
  m_clrGradient2 = Gdiplus::Color(255, byte(r2), byte(g2), byte(b2));
}

void CKorvixDrawButton::SetToolTipString(const CString& text) {
  if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.UpdateTipText(text, this);
}

void CKorvixDrawButton::SetMouseStatus(ButtonStatus status) {
  m_ePrevStatus = m_eStatus;
  m_eStatus = status;
}

COLORREF CKorvixDrawButton::ToColorRef(const Gdiplus::Color& color) {
  return RGB(color.GetR(), color.GetG(), color.GetB());
}

BOOL CKorvixDrawButton::IsInRect(CRect& rect, CPoint& point) {
  const int x = point.x - rect.left, y = point.y - rect.top;
  return x >= 0 && x <= rect.Width() && y >= 0 && y <= rect.Height();
}

float CKorvixDrawButton::GetEllipseR(CRect rect) {
  return static_cast<float>(rect.Width() < rect.Height() ? rect.Width() : rect.Height());
}

Gdiplus::Color CKorvixDrawButton::CovertColorToARGB(COLORREF color, int alpha) {
  return Gdiplus::Color(static_cast<BYTE>(alpha), GetRValue(color), GetGValue(color), GetBValue(color));
}

UINT CKorvixDrawButton::GetDrawBtnDlgCtrlID() const {
  return m_nCtrlId == kNoControlId ? static_cast<UINT>(GetDlgCtrlID()) : m_nCtrlId;
}

// ---- mouse -------------------------------------------------------------------------------------

bool CKorvixDrawButton::PointInsideWindow(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  return point.x >= 0 && point.x <= client.Width() && point.y >= 0 && point.y <= client.Height();
}

void CKorvixDrawButton::ChangeStatus(ButtonStatus status) {
  m_ePrevStatus = m_eStatus;
  m_eStatus = status;
}

void CKorvixDrawButton::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (parent && ::IsWindow(parent->m_hWnd)) parent->SendMessage(message, wParam, lParam);
}

void CKorvixDrawButton::StopRepeat() {
  if (m_nRepeatTimer && ::IsWindow(m_hWnd)) KillTimer(m_nRepeatTimer);
  m_nRepeatTimer = 0;
}

BOOL CKorvixDrawButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_bDisable) return CWnd::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

void CKorvixDrawButton::OnMouseMove(UINT flags, CPoint point) {
  if (m_bLeaveArmed) return;
  if (PointInsideWindow(point)) {
    ChangeStatus(eStatusHover);
    ReDrawBtn(1);
    if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.Activate(TRUE);
  }
  CWnd::OnMouseMove(flags, point);
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  if (::TrackMouseEvent(&track)) m_bLeaveArmed = TRUE;
}

void CKorvixDrawButton::OnLButtonDown(UINT flags, CPoint point) {
  if (m_bDisable || !PointInsideWindow(point)) return;
  ChangeStatus(eStatusPressed);
  SetCapture();
  ReDrawBtn(0);
  CWnd* parent = GetParent();
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  if (m_bAutoRepeat) m_nRepeatTimer = SetTimer(kRepeatTimerId, 500);
  parent->SendMessage(WM_KORVIX_BTN_CLICK, GetDrawBtnDlgCtrlID(), m_nGroupIndex);
}

void CKorvixDrawButton::OnLButtonUp(UINT flags, CPoint point) {
  ChangeStatus(eStatusNormal);
  ::ReleaseCapture();
  ReDrawBtn(0);
  m_bLeaveArmed = FALSE;
  StopRepeat();
}

void CKorvixDrawButton::OnMouseLeave() {
  m_bLeaveArmed = FALSE;
  ChangeStatus(eStatusNormal);
  ReDrawBtn(1);
  if (::IsWindow(m_toolTip.m_hWnd)) m_toolTip.Activate(FALSE);
  StopRepeat();
}

void CKorvixDrawButton::OnTimer(UINT_PTR id) {
  if (id == kRepeatTimerId && m_nRepeatTimer) {
    NotifyParent(WM_KORVIX_BTN_CLICK, GetDrawBtnDlgCtrlID(), m_nGroupIndex);
    return;
  }
  CWnd::OnTimer(id);
}

void CKorvixDrawButton::OnLButtonDblClk(UINT flags, CPoint point) {
  NotifyParent(WM_KORVIX_BTN_DBLCLK, GetDrawBtnDlgCtrlID(), m_nGroupIndex);
}

BOOL CKorvixDrawButton::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- painting ----------------------------------------------------------------------------------

int CKorvixDrawButton::GetDrawStringWidth(CDC* dc) {
  if (!dc || m_strText.IsEmpty()) return 0;
  CFont* font = m_pFont ? m_pFont : DrawButtonProductFont(m_bSmallFont);
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  CRect measure(0, 0, 0, 0);
  dc->DrawText(m_strText, &measure, DT_CALCRECT);
  if (old) dc->SelectObject(old);
  return measure.Width();
}

int CKorvixDrawButton::GetDrawStringWidth(CVeskMemDC& dc) { return GetDrawStringWidth(static_cast<CDC*>(&dc)); }

void CKorvixDrawButton::PaintBtn(CVeskMemDC& memDC) {
  if (m_rcBtn.Width() == 0 || m_rcBtn.Height() == 0) return;
  CDC& dc = memDC;
  CFont* font = m_pFont ? m_pFont : DrawButtonProductFont(m_bSmallFont);
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  CRect rect = m_rcBtn;
  if (m_bFill) dc.FillSolidRect(rect, m_crFill);
  dc.SetTextColor(GetDrawTextColorByStatus(TRUE));
  if (m_eStyle == eStyleCheckBox)
    PaintCheckBoxBkByType(dc, rect);
  else
    PaintBtnBkGroundByType(dc, rect, m_crShape);
  PaintContent(dc, rect);
  if (oldFont) dc.SelectObject(oldFont);
}

COLORREF CKorvixDrawButton::GetDrawTextColorByStatus(BOOL ignoreUnderline) const {
  if (m_bDisable) return m_crDisableText;
  if (m_eStyle == eStyleCheckBox) return m_crText;
  if (m_eStyle == eStyleChoiceText) return m_bChoiced ? m_crChoiceText : m_crUnchoiceText;
  COLORREF color = (m_eStyle == eStylePictureText && m_bChoiced) ? m_crChoiceText : m_crText;
  if (m_crUnderLine != 0xFFFFFFFF && !ignoreUnderline) color = m_crUnderLine;
  switch (m_eStatus) {
    case eStatusNormal:
    case eStatusPressed:
      return color;
    case eStatusHover:
      return m_crHoverText;
  }
  return m_crText;
}

void CKorvixDrawButton::PaintBtnBkGroundByType(CDC& dc, CRect& rect, COLORREF shapeColor) {
  const bool active = !m_bDisable && (m_eStatus == eStatusHover || m_eStatus == eStatusPressed);
  const int side = rect.Width() < rect.Height() ? rect.Width() : rect.Height();
  switch (m_eShape) {
    case eShapeRoundRect: {
      CRgn region;
      region.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 4, 4);
      CBrush brush(ToColorRef(active ? m_clrGradient2 : m_clrGradient1));
      dc.FillRgn(&region, &brush);
      break;
    }
    case eShapeCircle: {
      Gdiplus::Graphics graphics(dc.GetSafeHdc());
      Gdiplus::SolidBrush brush(CovertColorToARGB(shapeColor, 255));
      graphics.FillEllipse(&brush, rect.left, rect.top, side, side);
      break;
    }
    case eShapeGradientCircle: {
      Gdiplus::Graphics graphics(dc.GetSafeHdc());
      const Gdiplus::Rect square(rect.left, rect.top, side, side);
      Gdiplus::Color first = m_clrGradient2, second = m_clrGradient1;
      float angle = 0.0f;
      if (m_bDisable) {
        first = second = m_clrDisable;
      } else if (active) {
        first = m_clrGradient1, second = m_clrGradient2, angle = 1.0f;
      }
      Gdiplus::LinearGradientBrush brush(square, first, second, angle, TRUE);
      brush.SetWrapMode(Gdiplus::WrapModeTile);
      graphics.FillEllipse(&brush, square);
      break;
    }
    case eShapeGradientRect:
      VeskUtility::GradientColor(&dc, rect, ToColorRef(m_clrGradient1), ToColorRef(m_clrGradient2), CRect(0, 1, 0, 0), 1);
      break;
    case eShapeTube: {
      dc.SetTextColor(m_crText);
      dc.SetBkMode(TRANSPARENT);
      rect.left += 2;
      if (!m_bChoiced) {
        const int middle = rect.top + rect.Height() / 2;
        VeskUtility::GradientColor(&dc, CRect(rect.left, rect.top, rect.right, middle), ToColorRef(m_clrGradient2),
                                   ToColorRef(m_clrGradient1), CRect(0, 0, 0, 0), 1);
        VeskUtility::GradientColor(&dc, CRect(rect.left, middle, rect.right, middle + rect.Height() / 2),
                                   ToColorRef(m_clrGradient1), ToColorRef(m_clrGradient2), CRect(0, 0, 0, 0), 1);
      } else {
        dc.SetTextColor(RGB(200, 200, 0));
        VeskUtility::GradientColor(&dc, rect, RGB(0, 0, 0), RGB(150, 0, 0), CRect(0, 0, 0, 0), 1);
      }
      break;
    }
    default:
      break;
  }
  const bool edge = m_eEdgeMode == eEdgeAlways || (m_eStyle == eStyleChoiceText && m_bChoiced) ||
                    (m_eEdgeMode == eEdgeHoverTransparent && m_eStatus == eStatusHover &&
                     m_eShape == eShapeTransparent && !m_bDisable);
  if (edge) VeskUtility::DrawColorEdge(&dc, rect, m_crEdge, m_nEdgeWidth, VeskUtility::EDGE_ALL);
}

void CKorvixDrawButton::PaintCheckBoxBkByType(CDC& dc, const CRect& rect) {
  COLORREF color = m_crShape;
  if (m_eStatus == eStatusHover) color = DrawButtonPaletteColor(320);
  if (m_bDisable) color = ToColorRef(m_clrDisable);
  VeskUtility::DrawColorEdge(&dc, rect, color, 2, VeskUtility::EDGE_ALL);
}

void CKorvixDrawButton::PaintContent(CDC& dc, CRect rect) {
  if (m_bPictureMode) {
    PaintPngBtn(dc, rect);
    if (m_eStyle == eStylePictureText) {
      // A caption padded with blanks wider than the button draws what shows of it: the blanks,
      // even on both sides, only centred it.
      CString caption = m_strText;
      if (dc.GetTextExtent(caption).cx > rect.Width()) {
        CString left = caption, right = caption;
        left.TrimLeft(' ');
        right.TrimRight(' ');
        if (left.GetLength() == right.GetLength()) caption.Trim(' ');
      }
      dc.DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    return;
  }
  if (m_eShape == eShapeTube && (m_bChoiced || m_eStatus == eStatusHover)) rect.left += 2;
  if (m_eStyle == eStyleText || m_eStyle == eStyleChoiceText)
    dc.DrawText(m_strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  else if (m_eStyle == eStyleCheckBox)
    PaintCheckContent(dc, rect);
  PaintUnderLine(dc, rect);
}

void CKorvixDrawButton::PaintCheckContent(CDC& dc, const CRect& rect) {
  if (!m_bChoiced) return;
  CPen pen(PS_SOLID, 2, GetDrawTextColorByStatus(TRUE));
  CPen* old = dc.SelectObject(&pen);
  const int l = rect.left + 2, t = rect.top + 2, r = rect.right - 2, b = rect.bottom - 2;
  dc.MoveTo(l, t + (b - t) / 2);
  dc.LineTo(l + (r - l) / 2, b);
  dc.LineTo(r, t);
  dc.SelectObject(old);
}

void CKorvixDrawButton::PaintUnderLine(CDC& dc, const CRect& rect) {
  if (!m_bUnderLine || m_strText.IsEmpty()) return;
  CRect measure(0, 0, 0, 0);
  dc.DrawText(m_strText, &measure, DT_CALCRECT);
  const int margin = (rect.Width() - measure.Width()) / 2;
  const int bottom = rect.bottom - m_nUnderLineLift;
  dc.FillSolidRect(CRect(rect.left + margin, bottom - m_nUnderLineThick, rect.right - margin, bottom),
                   GetDrawTextColorByStatus(FALSE));
}

CString CKorvixDrawButton::GetCurrentPngPath() const {
  if (m_strPngName.IsEmpty()) return CString();
  const CString folder = VeskConfig::GetPublicImageDir();
  CString path;
  if (m_bDisable) {
    path.Format("%s\\%sDisable.png", folder.GetString(), m_strPngName.GetString());
    if (!PathFileExists(path)) path.Format("%s\\%s.png", folder.GetString(), m_strPngName.GetString());
    return path;
  }
  path.Format("%s\\%s.png", folder.GetString(), m_strPngName.GetString());
  if (m_nPngCount == 1) return path;
  CString base = m_strPngName, suffix = "Click";
  if (const int cut = m_strPngName.Find("_1"); cut >= 0) base = m_strPngName.Left(cut), suffix = "_2";
  const bool active = m_ePicMode == ePicFollowChoice ? m_bChoiced != FALSE
                                                     : (m_eStatus == eStatusHover || m_eStatus == eStatusPressed);
  if (active) path.Format("%s\\%s%s.png", folder.GetString(), base.GetString(), suffix.GetString());
  return path;
}

void CKorvixDrawButton::PaintPngBtn(CDC& dc, const CRect& rect) {
  const CImage* picture = KorvixPictureCache::Find(GetCurrentPngPath());
  if (!picture) return;
  const int width = picture->GetWidth(), height = picture->GetHeight();
  int x = rect.left, y = rect.top;
  if (width <= rect.Width() && height <= rect.Height()) {
    x += (rect.Width() - width) / 2;
    y += (rect.Height() - height) / 2;
  }
  picture->AlphaBlend(dc.GetSafeHdc(), x, y, 255, AC_SRC_OVER);
}

void CKorvixDrawButton::PaintTriangle(CVeskMemDC& dc, CRect rect, Gdiplus::Color color, ETriangleType type) {
  const int l = rect.left + 1, t = rect.top + 2, r = rect.right - 1, b = rect.bottom - 2;
  const int q = (r - l) / 4, h = b - t;
  Gdiplus::Point points[3];
  if (type == eTriangleLeft) {
    points[0] = Gdiplus::Point(l, t + h / 2), points[1] = Gdiplus::Point(l + 3 * q, b), points[2] = Gdiplus::Point(l + 3 * q, t);
  } else if (type == eTriangleRight) {
    points[0] = Gdiplus::Point(l + q, b), points[1] = Gdiplus::Point(r, t + h / 2), points[2] = Gdiplus::Point(l + q, t);
  }
  Gdiplus::Graphics graphics(dc.GetSafeHdc());
  Gdiplus::SolidBrush brush(color);
  graphics.FillPolygon(&brush, points, 3, Gdiplus::FillModeAlternate);
}
