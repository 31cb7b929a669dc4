// What the window-less cell grids share: the font, the gap after each column, the edge and grid
// lines with their colours, the background, and the row and column counts that index the cells.
// A plain value inside its grid; the font belongs to the caller.
#pragma once

#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CellGridStyle {
 public:
  void SetFont(CFont* font) { m_pFont = font; }
  void SetSplitWidth(unsigned long width) { m_ulSplitWidth = width; }
  void ShowGridLine(BOOL show) { m_bShowGridLine = show; }
  void ShowEdge(BOOL show) { m_bShowEdge = show; }
  void SetEdgeLineMask(UINT mask) { m_uEdgeLineMask = mask; }
  void SetEdgeStyle(int style) { m_nEdgeStyle = style; }
  void SetEdgeWidth(int width) { m_nEdgeWidth = width; }
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetBackGroundColor(COLORREF color) { m_crBackground = color; }
  void SetGridLineColor(COLORREF color) { m_crGridLine = color; }
  COLORREF GetGridLineColor() const { return m_crGridLine; }
  // What the edge takes from each side of the area before the cells are laid out.
  int GetEdgeInset() const { return m_bShowEdge ? m_nEdgeWidth : 0; }

  unsigned long GetRowCount() const { return m_ulRows; }
  unsigned long GetColCount() const { return m_ulCols; }
  int GetFieldIndex(unsigned long row, unsigned long column) const {
    return static_cast<int>(column + row * m_ulCols);
  }

 protected:
  // Edges and grid lines start in the button face colour.
  explicit CellGridStyle(COLORREF background)
      : m_crEdge(GetSysColor(COLOR_BTNFACE)), m_crBackground(background), m_crGridLine(GetSysColor(COLOR_BTNFACE)) {}

  BOOL IsValid(unsigned long row, unsigned long column) const { return column < m_ulCols && row < m_ulRows; }

  unsigned long m_ulRows = 0;
  unsigned long m_ulCols = 0;
  unsigned long m_ulSplitWidth = 0;
  CFont* m_pFont = nullptr;
  BOOL m_bShowEdge = TRUE;
  BOOL m_bShowGridLine = FALSE;
  UINT m_uEdgeLineMask = 0;
  int m_nEdgeStyle = PS_SOLID;
  int m_nEdgeWidth = 1;
  COLORREF m_crEdge;
  COLORREF m_crBackground;
  COLORREF m_crGridLine;
  RECT m_area{};
};
