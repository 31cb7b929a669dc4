// The geometry and frame drawing shared by the window-less cell grids: the edge inset, the row
// split (last row to the bottom), the start of equal columns (half the remainder at the left),
// the edge lines chosen by a left/top/right/bottom mask and the one-pixel grid rectangles.
// Stateless; called on the UI thread while a grid lays out or paints.
#pragma once

#include "platform/Gdi.h"
#include "platform/Geometry.h"

namespace VeskCellGrid {

enum : UINT { EDGE_LEFT = 1, EDGE_TOP = 2, EDGE_RIGHT = 4, EDGE_BOTTOM = 8 };

// The area inset on every side by the edge width when the edge is shown.
RECT LayoutArea(const RECT& area, BOOL showEdge, int edgeWidth);
// Top and bottom of a row: equal integer heights from the top, the last row to the bottom.
void RowSpan(const RECT& area, unsigned long rows, unsigned long row, LONG& top, LONG& bottom);
// Left edge of the first of `columns` equal columns: half the division remainder at the left.
LONG EqualColumnStart(const RECT& area, unsigned long columns);
// Edge lines of the mask on `area` with a pen of the style, width and colour.
void DrawEdgeLines(CDC* dc, const RECT& area, UINT mask, int style, int width, COLORREF color);
// One grid line as a filled rectangle (x, y, width, height).
void FillGridLine(CDC* dc, int x, int y, int width, int height, COLORREF color);

}  // namespace VeskCellGrid
