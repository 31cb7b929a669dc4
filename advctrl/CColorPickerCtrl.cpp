#include "CColorPickerCtrl.h"

#include <cmath>

#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

const int kWheelWidth = 257;
const int kWheelHeight = 289;
// The picture keeps 5 bits per colour channel: what is read back has the low 3 bits cleared.
const COLORREF kWheelChannelMask = 0xF8F8F8;

}  // namespace

IMPLEMENT_DYNAMIC(CColorPickerCtrl, CStatic)

BEGIN_MESSAGE_MAP(CColorPickerCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CColorPickerCtrl::~CColorPickerCtrl() { DestroyColorWheel(); }

COLORREF CColorPickerCtrl::hsb2rgb(float h, float s, float b) {
  const float v = b * 51.0f / 20.0f;
  const float m = (1.0f - s / 100.0f) * v;
  auto channel = [](float x) { return static_cast<COLORREF>(static_cast<int>(x) & 0xFF); };
  if (v == m) return channel(v) | (channel(v) << 8) | (channel(v) << 16);
  const float f = h / 60.0f;
  const float d = v - m;
  float r, g, bl;
  if (f <= 1) {
    r = v, g = m + f * d, bl = m;
  } else if (f <= 2) {
    r = m - (f - 2) * d, g = v, bl = m;
  } else if (f <= 3) {
    r = m, g = v, bl = m + (f - 2) * d;
  } else if (f <= 4) {
    r = m, g = m - (f - 4) * d, bl = v;
  } else if (f <= 5) {
    r = m + (f - 4) * d, g = m, bl = v;
  } else {
    r = v, g = m, bl = m - (f - 6) * d;
  }
  return channel(r) | (channel(g) << 8) | (channel(bl) << 16);
}

BOOL CColorPickerCtrl::MakeShownImage(int width, int height) {
  auto* shown = new CImage;
  if (!shown->Create(width, height, 16)) {
    delete shown;
    return FALSE;
  }
  HDC dc = shown->GetDC();
  if (!dc) {
    delete shown;
    return FALSE;
  }
  m_pWheel->StretchBlt(dc, 0, 0, width, height, SRCCOPY);
  shown->ReleaseDC();
  delete m_pShown;
  m_pShown = shown;
  return TRUE;
}

BOOL CColorPickerCtrl::CreateColorWheel() {
  if (m_pWheel) return FALSE;
  CRect client(0, 0, kWheelWidth, kWheelHeight);
  if (GetSafeHwnd()) GetClientRect(&client);
  auto* wheel = new CImage;
  if (!wheel->Create(kWheelWidth, kWheelHeight, 16)) {
    delete wheel;
    return FALSE;
  }
  // Computed once per control on the UI thread: no lock and no change of the FPU modes.
  const float pi = 3.1415927f;
  for (int r = 0; r <= 256; ++r) {
    const int y = 128 - r;
    for (int c = 0; c <= 256; ++c) {
      const int x = c - 128;
      const float d = std::sqrt(static_cast<float>(x * x + y * y));
      const float v = d / 128.0f;
      COLORREF color;
      if (x == 0 && y == 0) {
        color = 0;
      } else if (v > 1.0f) {
        color = 0xFFFFFF;
      } else {
        float angle = std::acos(static_cast<float>(x) / d);
        if (y < 0) angle = 2 * pi - angle;
        const float hue = angle * 180.0f / pi;
        color = v < 0.5f ? hsb2rgb(hue, 100.0f, 200.0f * v) : hsb2rgb(hue, 100.0f - 200.0f * (v - 0.5f), 100.0f);
      }
      wheel->SetPixel(c, r, color & kWheelChannelMask);
    }
  }
  for (int r = 256; r < kWheelHeight; ++r)
    for (int c = 0; c < kWheelWidth; ++c) {
      const COLORREF grey = c == 256 ? 0xFFFFFF : RGB(c, c, c);
      wheel->SetPixel(c, r, grey & kWheelChannelMask);
    }
  CImage* oldWheel = m_pWheel;
  m_pWheel = wheel;
  if (client.Width() <= 0 || client.Height() <= 0 || !MakeShownImage(client.Width(), client.Height())) {
    m_pWheel = oldWheel;
    delete wheel;
    delete m_pShown;
    m_pShown = nullptr;
    return FALSE;
  }
  delete oldWheel;
  return TRUE;
}

BOOL CColorPickerCtrl::DestroyColorWheel() {
  delete m_pWheel;
  m_pWheel = nullptr;
  delete m_pShown;
  m_pShown = nullptr;
  return TRUE;
}

COLORREF CColorPickerCtrl::GetRGB(POINT point) const {
  if (!m_pShown || point.x < 0 || point.y < 0 || point.x >= m_pShown->GetWidth() || point.y >= m_pShown->GetHeight())
    return 0xFFFFFFFF;
  return m_pShown->GetPixel(point.x, point.y);
}

void CColorPickerCtrl::PreSubclassWindow() {
  CreateColorWheel();
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

BOOL CColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= SS_NOTIFY;
  return CStatic::PreCreateWindow(cs);
}

int CColorPickerCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CStatic::OnCreate(lpCreateStruct) == -1) return -1;
  CreateColorWheel();
  return 0;
}

void CColorPickerCtrl::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  if (!m_pWheel) {
    CreateColorWheel();
    return;
  }
  delete m_pShown;
  m_pShown = nullptr;
  MakeShownImage(cx, cy);
}

BOOL CColorPickerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorPickerCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_pShown) {
    m_pShown->BitBlt(dc.GetSafeHdc(), 0, 0, SRCCOPY);
    dc.ExcludeClipRect(0, 0, m_pShown->GetWidth(), m_pShown->GetHeight());
  }
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SelectClipRgn(nullptr);
}

void CColorPickerCtrl::OnDestroy() {
  CStatic::OnDestroy();
  DestroyColorWheel();
}
