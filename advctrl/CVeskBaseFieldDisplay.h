// CVeskBaseFieldDisplay: a window-less grid of rectangular cells that its owner lays out inside a
// rectangle and paints into any DC: equal, weighted or fixed-width columns, a gap after each
// column, grid and edge lines and the background. What a cell shows is the derived class's
// DrawCell. A plain value held by its owner (a window or a list row) on the UI thread; the font
// it is given belongs to the caller.
#pragma once

#include <deque>

#include "CellGridStyle.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CVeskBaseFieldDisplay : public CellGridStyle {
 public:
  CVeskBaseFieldDisplay();
  CVeskBaseFieldDisplay(const CVeskBaseFieldDisplay&) = default;
  CVeskBaseFieldDisplay& operator=(const CVeskBaseFieldDisplay&) = default;
  virtual ~CVeskBaseFieldDisplay();

  virtual BOOL SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage);
  void SetPercentage(const unsigned long* weights, unsigned long count);
  // Pixel widths for `width` px from the shares `weights` where each column's texts need `needs`
  // px: a column whose share is too narrow takes what it needs, and the others share what is left
  // in proportion, until each of them has room at its share. Columns flagged in `taking` take
  // their needs whatever their shares. False (and `widths` untouched) when the weights are all 0.
  static bool WidthsForNeeds(const unsigned long* weights, const int* needs, const bool* taking, unsigned long count,
                             int width, unsigned long* widths);
  // SetPercentage with those widths (also left in `widths` if given); nothing when the weights are all 0.
  void SetPercentageForNeeds(const unsigned long* weights, const int* needs, unsigned long count, int width,
                             const bool* taking = nullptr, unsigned long* widths = nullptr);
  void SetColWidth(const unsigned long* widths, unsigned long count, CRect& area);

  void GetFieldRect(unsigned long row, unsigned long column, CRect& out) const;

  void DrawDC(CDC* dc, const RECT* area);
  void DrawDC(CDC* dc, unsigned long row, unsigned long column);
  // Lays the cells out in `area` without drawing: an owner that knows its area before the first
  // whole draw gives it here, so a cell redrawn alone meanwhile lands where that draw puts it.
  void SetArea(const RECT& area);
  void UpdateField(int row, int column, CDC* dc);

 protected:
  virtual void DrawCell(CDC* dc, unsigned long row, unsigned long column) const = 0;
  CFont* GetCurFont() const { return m_pFont; }
  void DrawGridLine(CDC* dc, unsigned long row, unsigned long column) const;
  void RecalcLayout();
  // TRUE while DrawDC paints the whole area: the area is already filled with the background and
  // the grid lines follow each cell.
  BOOL IsPaintingArea() const { return m_bPaintingArea; }

  std::deque<CRect> m_rects;
  std::deque<unsigned long> m_weights;
  unsigned long m_ulWeightTotal = 0;
  BOOL m_bPercentage = FALSE;
  BOOL m_bAutoRecalc = TRUE;
  BOOL m_bPaintingArea = FALSE;
};
