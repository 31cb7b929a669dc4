// The plain background of a window that holds charts, in the layout's chart-gap colour.
#pragma once

class CWnd;

namespace IntradayChart {

// Paints the whole client area; for a window's WM_PAINT.
void PaintChartBackground(CWnd& wnd);

}  // namespace IntradayChart
