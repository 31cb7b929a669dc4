// CVeskBaseFieldDisplay: a window-less grid of rectangular cells that its owner lays out inside a
// rectangle and paints into any DC: equal, weighted or fixed-width columns, a gap after each
// column, grid and edge lines and the background. What a cell shows is the derived class's
// DrawCell. A plain value held by its owner (a window or a list row) on the UI thread; the font
// it is given belongs to the caller.
#pragma once

#include <deque>

#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CVeskBaseFieldDisplay {
 public:
  CVeskBaseFieldDisplay();
  CVeskBaseFieldDisplay(const CVeskBaseFieldDisplay&) = default;
  CVeskBaseFieldDisplay& operator=(const CVeskBaseFieldDisplay&) = default;
  virtual ~CVeskBaseFieldDisplay();

  virtual BOOL SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage);
  void SetPercentage(const unsigned long* weights, unsigned long count);
  void SetColWidth(const unsigned long* widths, unsigned long count, CRect& area);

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

  unsigned long GetRowCount() const { return m_ulRows; }
  unsigned long GetColCount() const { return m_ulCols; }
  void GetFieldRect(unsigned long row, unsigned long column, CRect& out) const;
  int GetFieldIndex(unsigned long row, unsigned long column) const {
    return static_cast<int>(column + row * m_ulCols);
  }

  void DrawDC(CDC* dc, const RECT* area);
  void DrawDC(CDC* dc, unsigned long row, unsigned long column);
  // Lays the cells out in `area` without drawing: an owner that knows its area before the first
  // whole draw gives it here, so a cell redrawn alone meanwhile lands where that draw puts it.
  void SetArea(const RECT& area);
  void UpdateField(int row, int column, CDC* dc);

 protected:
  virtual void DrawCell(CDC* dc, unsigned long row, unsigned long column) const = 0;
  CFont* GetCurFont() const { return m_pFont; }
  BOOL IsValid(unsigned long row, unsigned long column) const { return column < m_ulCols && row < m_ulRows; }
  void DrawGridLine(CDC* dc, unsigned long row, unsigned long column) const;
  void RecalcLayout();
  // TRUE while DrawDC paints the whole area: the area is already filled with the background and
  // the grid lines follow each cell.
  BOOL IsPaintingArea() const { return m_bPaintingArea; }

  std::deque<CRect> m_rects;
  std::deque<unsigned long> m_weights;
  unsigned long m_ulRows = 0;
  unsigned long m_ulCols = 0;
  unsigned long m_ulSplitWidth = 0;
  unsigned long m_ulWeightTotal = 0;
  CFont* m_pFont = nullptr;
  BOOL m_bPercentage = FALSE;
  BOOL m_bShowEdge = TRUE;
  BOOL m_bShowGridLine = FALSE;
  BOOL m_bAutoRecalc = TRUE;
  UINT m_uEdgeLineMask = 0;
  int m_nEdgeStyle = PS_SOLID;
  int m_nEdgeWidth = 1;
  COLORREF m_crEdge;
  COLORREF m_crBackground;
  COLORREF m_crGridLine;
  RECT m_area{};
  BOOL m_bPaintingArea = FALSE;
};
