#include "VeskSmallControls.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>

#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskTickSizeLib.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

const double kSpinEpsilon = 2.220446049250313e-16;

}  // namespace

// ---- label ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskLabel, CStatic)

BEGIN_MESSAGE_MAP(CVeskLabel, CStatic)
  ON_WM_NCHITTEST()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

void CVeskLabel::SetFontColor(COLORREF color) {
  m_crFont = color;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CVeskLabel::SetBackGroundColor(COLORREF color) {
  m_crBk = color;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CVeskLabel::SetGridLineWidth(int width) {
  m_nGridLineWidth = width;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

LRESULT CVeskLabel::OnNcHitTest(CPoint) { return HTCLIENT; }

BOOL CVeskLabel::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CVeskLabel::OnSetFont(WPARAM wParam, LPARAM) {
  m_hFont = reinterpret_cast<HFONT>(wParam);
  Default();
  return 0;
}

void CVeskLabel::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  if (!m_hFont) m_hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = m_hFont ? dc.SelectObject(static_cast<HGDIOBJ>(m_hFont)) : nullptr;
  dc.FillSolidRect(&client, m_crBk);
  dc.SetTextColor(m_crFont);
  dc.SetBkColor(m_crBk);
  CString text;
  GetWindowText(text);
  if (text.GetLength() > 255) text = text.Left(255);
  CRect textRect = client;
  if (m_uAlignType == DT_RIGHT) textRect.right -= 2;
  if (m_uAlignType == DT_LEFT) textRect.left += 2;
  dc.DrawText(text, &textRect, m_uAlignType | m_uDrawTextType);
  if (m_bShowGridLine) {
    CPen pen(PS_SOLID, m_nGridLineWidth, m_crGridLine);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(client.left, client.top);
    dc.LineTo(client.right, client.top);
    dc.LineTo(client.right, client.bottom);
    dc.LineTo(client.left, client.bottom);
    dc.LineTo(client.left, client.top);
    dc.SelectObject(oldPen);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

// ---- light tab -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskLightTabCtrl, CTabCtrl)

CVeskLightTabCtrl::CVeskLightTabCtrl() : m_crBk(GetSysColor(COLOR_BTNFACE)), m_crFont(GetSysColor(COLOR_BTNTEXT)) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_crSelectedFont = palette ? palette->GetColor(330) : RGB(0, 0, 0);
}

void CVeskLightTabCtrl::SetFontColor(COLORREF color) {
  m_crFont = color;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskLightTabCtrl::SetBkColor(COLORREF color) {
  m_crBk = color;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskLightTabCtrl::SetSelectedFontColor(COLORREF color) {
  m_crSelectedFont = color;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskLightTabCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  dc->SetBkColor(m_crBk);
  dc->ExtTextOut(r.left, r.top, ETO_OPAQUE, &r, "", 0, nullptr);
  char buffer[256] = {0};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 255;
  GetItem(static_cast<int>(dis->itemID), &item);
  // The drawn item's state carries the pressed bit for the selected tab.
  const bool pressed = (dis->itemState & TCIS_BUTTONPRESSED) != 0;
  dc->SetTextColor(pressed ? m_crSelectedFont : m_crFont);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(CString(buffer), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
}

// ---- owner-drawn window --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskOwnerDraw, COwnerDrawWnd)

BOOL CVeskOwnerDraw::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                            CCreateContext*) {
  LPCSTR cls = COwnerDrawWnd::RegisterWndClass();
  if (!cls) return FALSE;
  return CWnd::Create(cls, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

// ---- slider --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CVeskSliderCtrl, CSliderCtrl)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskSliderCtrl::CVeskSliderCtrl() : m_crBk(GetSysColor(COLOR_BTNFACE)) { m_hBrush = CreateSolidBrush(m_crBk); }

CVeskSliderCtrl::~CVeskSliderCtrl() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

BOOL CVeskSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CSliderCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

void CVeskSliderCtrl::SetBKColor(COLORREF color) {
  m_crBk = color;
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = color <= 0xFFFFFF ? CreateSolidBrush(color) : nullptr;
}

int CVeskSliderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CSliderCtrl::OnCreate(lpCreateStruct); }

void CVeskSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The page is measured from where the thumb stood when the user clicked, so one page step lands
  // on the click.
  const int before = GetPos();
  CSliderCtrl::OnLButtonDown(nFlags, point);
  CRect client;
  GetWindowRect(&client);
  const int width = client.Width();
  if (width <= 0) return;
  int lo = 0, hi = 0;
  GetRange(lo, hi);
  const int page = std::abs(point.x * (hi - lo) / width - before);
  SendMessage(TBM_SETPAGESIZE, 0, page);
}

void CVeskSliderCtrl::OnDestroy() {
  CSliderCtrl::OnDestroy();
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

// ---- decimal spin --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVeskSpinCtrl, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPosition)
END_MESSAGE_MAP()

BOOL CVeskSpinCtrl::SetRangeAndStep(double minimum, double maximum, double step) {
  m_bCentred = FALSE;
  m_dMin = minimum;
  m_dMax = maximum;
  m_dStep = step;
  SetSpinRange();
  return TRUE;
}

BOOL CVeskSpinCtrl::SetMiddleAndStep(double middle, double step) {
  m_bCentred = TRUE;
  m_dMiddle = middle;
  m_dStep = step;
  m_dMax = middle + 100 * step;
  m_dMin = middle - 100 * step;
  if (!(m_dMin > kSpinEpsilon)) m_dMin = 0;
  SetSpinRange();
  return TRUE;
}

void CVeskSpinCtrl::GetRangeAndStep(double& minimum, double& maximum, double& step) const {
  minimum = m_dMin;
  maximum = m_dMax;
  step = m_dStep;
}

void CVeskSpinCtrl::SetSpinRange() {
  double count = m_dStep != 0 ? (m_dMax - m_dMin) / m_dStep : 0x7FFF;
  if (count > 0x7FFF) count = 0x7FFF;
  // Rounded to the nearest step: a quotient such as 149.99999999999997 stands for 150 steps.
  m_nStepCount = static_cast<int>(count + 1e-9);
  if (GetSafeHwnd()) {
    SetRange32(static_cast<int>(m_dMin), m_nStepCount);
    SetIntPos(GetSpinPosition());
  }
}

void CVeskSpinCtrl::SetIntPos(double value) {
  int pos;
  if (value < m_dMin)
    pos = 0;
  else if (value > m_dMax)
    pos = m_nStepCount;
  else
    pos = static_cast<int>((value - m_dMin) / (m_dMax - m_dMin) * m_nStepCount + 0.5);
  if (GetSafeHwnd()) SetPos32(pos);
}

void CVeskSpinCtrl::SetValueToBuddy(double value) {
  CWnd* buddy = GetSafeHwnd() ? GetBuddy() : nullptr;
  if (!buddy) return;
  char format[16];
  std::snprintf(format, sizeof format, "%%.%df", m_nDecimalPlaces);
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  buddy->SetWindowText(text);
}

BOOL CVeskSpinCtrl::SetSpinPosition(double value) {
  SetValueToBuddy(value);
  SetIntPos(value);
  return TRUE;
}

double CVeskSpinCtrl::GetSpinPosition() const {
  CWnd* buddy = GetSafeHwnd() ? GetBuddy() : nullptr;
  if (!buddy) return 0;
  CString text;
  buddy->GetWindowText(text);
  return std::atof(text);
}

void CVeskSpinCtrl::OnDeltaPosition(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  const int delta = ud->iDelta;
  double value = GetSpinPosition() + delta * m_dStep;
  if (!m_bCentred) {
    if (delta < 0 && value < m_dMin) value = m_dMin;
    if (delta >= 0 && value > m_dMax) value = m_dMax;
  } else {
    if (value < kSpinEpsilon) value = m_dMin;
    if ((delta > 0 && value > m_dMax) || (delta < 0 && value < m_dMin)) {
      SetMiddleAndStep(delta > 0 ? m_dMax : m_dMin, m_dStep);
    }
  }
  SetValueToBuddy(value);
  *pResult = 0;
}

// ---- tick-size spin ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVeskTickSizeSpinCtrl, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, OnDeltaPosition)
END_MESSAGE_MAP()

BOOL CVeskTickSizeSpinCtrl::SetCommodityID(unsigned id) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) {
    m_uCommodityID = 0xFFFFFFFF;
    m_nDot = 0;
    return FALSE;
  }
  m_uCommodityID = id;
  m_nDot = static_cast<int>(commodity->GetDot());
  return TRUE;
}

BOOL CVeskTickSizeSpinCtrl::OnDeltaPosition(NMHDR* pNMHDR, LRESULT* pResult) {
  if (m_uCommodityID == 0xFFFFFFFF) return FALSE;
  CWnd* buddy = GetBuddy();
  if (!buddy) return FALSE;
  CString text;
  buddy->GetWindowText(text);
  if (text.IsEmpty()) return FALSE;
  const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  const LONG divisor = VeskUtility::DotToDivisor(m_nDot);
  const int32_t price = static_cast<int32_t>(VeskUtility::Round(std::atof(text) * divisor, 0));
  int32_t result = price;
  if (ud->iDelta < 0)
    VeskTickSizeLib::GetNearestPrice(m_uCommodityID, price + 1, m_nDot, VeskTickSizeLib::NearestUp, &result);
  else
    VeskTickSizeLib::GetNearestPrice(m_uCommodityID, price - 1, m_nDot, VeskTickSizeLib::NearestDown, &result);
  CString out;
  if (result > 0) {
    VeskUtility::NumberFormatA(out, static_cast<LONG>(result), m_nDot, divisor, 1);
    VeskUtility::TrimDecimalRightZero(out, 0);
  }
  buddy->SetWindowText(out);
  *pResult = 0;
  return TRUE;
}
