// The current palette's colours as the displays, reports and panels ask for them. A control built
// as a member may ask before the program's object pool holds a palette: black then.
#pragma once

#include <cstdint>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"

inline COLORREF DisplayPaletteColor(uint32_t entry) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

inline COLORREF DisplayLayoutColor(uint32_t item) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(item) : RGB(0, 0, 0);
}
