// Drawing helpers the owner-drawn windows share: coloured rectangle edges, two-colour gradient
// fills, alpha premultiplication of 32-bit pictures, a two-line text layout, text measurement in
// a given font, and a half-size snapshot of the program's windows saved as a picture file.
// Stateless; UI thread (they draw on its DCs).
#pragma once

#include "CVeskMemDC.h"
#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

namespace VeskUtility {

enum EDrawEdgeStyle {
  EDGE_ALL = 0,
  EDGE_TOP_BOTTOM = 1,
  EDGE_LEFT_RIGHT = 2,
  EDGE_LEFT = 3,
  EDGE_RIGHT = 4,
  EDGE_TOP = 5,
  EDGE_BOTTOM = 6,
  EDGE_NO_RIGHT = 7,
  EDGE_NO_LEFT = 8,
  EDGE_LEFT_BOTTOM = 9,
  EDGE_RIGHT_BOTTOM = 10,
};

void DrawColorEdge(CVeskMemDC& dc, CRect rect, COLORREF color, int penWidth, EDrawEdgeStyle style);
void DrawColorEdge(CDC* dc, CRect rect, COLORREF color, int penWidth, EDrawEdgeStyle style);
// Mode 0 runs from the start colour (left) to the end colour (right), mode 1 from top to bottom.
void GradientColor(CDC* dc, CRect rect, COLORREF endColor, COLORREF startColor, CRect insets, int mode);
void GradientColor(CVeskMemDC& dc, CRect rect, COLORREF endColor, COLORREF startColor, CRect insets, int mode);
void CrossImage(CImage& image);
void DrawMultiLineString(CVeskMemDC& dc, CString text, CRect rect, UINT format, int gap);
void GetFontExtentSize(CDC* dc, CFont* font, CString text, CSize& size);
// Takes over `dc` (obtained from `window`) and releases it. The picture is written to `path`
// and then renamed with ".jpg" replaced by ".korvix"; raises CFileException* when that name exists.
void SaveSnapshot(HWND window, CDC* dc, CString path);

}  // namespace VeskUtility
