// The GDI+ pen settings the bar and curve elements share for their line pens.
#pragma once

#include "platform/GdiPlus.h"

namespace ChartPens {

inline void SetStyle(Gdiplus::Pen& pen, Gdiplus::DashStyle style, float width) {
  pen.SetDashStyle(style);
  pen.SetWidth(width);
}

// The pen's colour; opaque black when the pen cannot answer.
inline Gdiplus::Color ColorOf(const Gdiplus::Pen& pen) {
  Gdiplus::Color c;
  if (pen.GetColor(&c) != Gdiplus::Ok) return Gdiplus::Color(0xFF000000u);
  return c;
}

}  // namespace ChartPens
