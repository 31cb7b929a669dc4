#include "StripBoxFrame.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace StripBoxFrame {

const CString& ClassName() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

COLORREF Color(uint32_t index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

void CalcSize(NCCALCSIZE_PARAMS* params) {
  if (params) ::InflateRect(&params->rgrc[0], -1, -1);
}

void Paint(CWnd& box, COLORREF color) {
  CWindowDC dc(&box);
  CRect window;
  box.GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  CBrush brush(color);
  dc.FrameRect(&window, &brush);
}

}  // namespace StripBoxFrame
