// CVeskBarClass: a painter (no window) that draws three amounts as one horizontal bar split in
// proportion, with an optional ten-division scale and frame. A plain value held by the display
// that paints with it, on the UI thread; the pens it makes live for one DrawBar call.
#pragma once

#include <cstdint>

#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CVeskBarClass {
 public:
  CVeskBarClass() = default;
  CVeskBarClass(const CVeskBarClass&) = default;
  CVeskBarClass& operator=(const CVeskBarClass&) = default;
  virtual ~CVeskBarClass();

  void SetColor(COLORREF first, COLORREF second, COLORREF third) {
    m_crFirst = first;
    m_crSecond = second;
    m_crThird = third;
  }
  void SetLineColor(COLORREF color) { m_crLine = color; }
  void SetLineStyle(int style) { m_nLineStyle = style; }
  void SetLineWidth(int width) { m_nLineWidth = width; }
  void ShowLine(BOOL show) { m_bShowLine = show; }

  void DrawBar(CDC* dc, CRect rect, int64_t a, int64_t b, int64_t c);

 protected:
  COLORREF m_crFirst = 0x0000FF;
  COLORREF m_crSecond = 0x00FF00;
  COLORREF m_crThird = 0xFF0000;
  COLORREF m_crLine = 0;
  int m_nLineStyle = 2;
  int m_nLineWidth = 0;
  BOOL m_bShowLine = TRUE;
};
