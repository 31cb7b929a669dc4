#include "CellGridGeometry.h"

namespace VeskCellGrid {

RECT LayoutArea(const RECT& area, BOOL showEdge, int edgeWidth) {
  RECT r = area;
  if (showEdge) {
    r.left += edgeWidth;
    r.top += edgeWidth;
    r.right -= edgeWidth;
    r.bottom -= edgeWidth;
  }
  return r;
}

void RowSpan(const RECT& area, unsigned long rows, unsigned long row, LONG& top, LONG& bottom) {
  const LONG height = area.bottom - area.top;
  const LONG step = rows ? height / static_cast<LONG>(rows) : 0;
  top = area.top + static_cast<LONG>(row) * step;
  bottom = (row + 1 >= rows) ? area.bottom : top + step;
}

LONG EqualColumnStart(const RECT& area, unsigned long columns) {
  if (!columns) return area.left;
  const LONG width = area.right - area.left;
  return area.left + (width % static_cast<LONG>(columns)) / 2;
}

void DrawEdgeLines(CDC* dc, const RECT& area, UINT mask, int style, int width, COLORREF color) {
  CPen pen(style, width, color);
  CPen* old = dc->SelectObject(&pen);
  if (mask & EDGE_LEFT) {
    dc->MoveTo(area.left, area.top);
    dc->LineTo(area.left, area.bottom);
  }
  if (mask & EDGE_TOP) {
    dc->MoveTo(area.left, area.top);
    dc->LineTo(area.right, area.top);
  }
  if (mask & EDGE_RIGHT) {
    dc->MoveTo(area.right - width, area.top);
    dc->LineTo(area.right - width, area.bottom);
  }
  if (mask & EDGE_BOTTOM) {
    dc->MoveTo(area.left, area.bottom - width);
    dc->LineTo(area.right, area.bottom - width);
  }
  dc->SelectObject(old);
  pen.DeleteObject();
}

void FillGridLine(CDC* dc, int x, int y, int width, int height, COLORREF color) {
  dc->FillSolidRect(x, y, width, height, color);
}

}  // namespace VeskCellGrid
