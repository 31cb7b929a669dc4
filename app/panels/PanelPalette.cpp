#include "PanelPalette.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"

COLORREF PanelPaletteColor(uint32_t entry) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

COLORREF PanelLayoutColor(uint32_t item) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(item) : RGB(0, 0, 0);
}
