// Figure and group curves and the XY charts, regions and points of the curve element.
#include <algorithm>
#include <cmath>

#include "CVeskBaseCurve.h"

namespace {

// The scales of the XY drawings over the rectangle R with the chart's horizontal inset.
struct XYScale {
  double xScale, yScale;
  double left, bottom;
  LONG xMin, yMin;
  double X(double x) const { return left + (x - xMin) * xScale; }
  double Y(double y) const { return bottom - (y - yMin) * yScale; }
};

// The pen of each segment of a figure curve: the default one, or by direction the rising or the
// falling pen, a level segment keeping the direction before it.
struct SegmentPens {
  const Gdiplus::Pen& flat;
  const Gdiplus::Pen& up;
  const Gdiplus::Pen& down;
  bool byDirection;
  LONG prevValue;
  bool rising = true;

  const Gdiplus::Pen* For(LONG v) {
    if (!byDirection) return &flat;
    if (v > prevValue)
      rising = true;
    else if (v < prevValue)
      rising = false;
    prevValue = v;
    return rising ? &up : &down;
  }
};

XYScale MakeXYScale(const CRect& r, int inset, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin) {
  XYScale s;
  s.xScale = static_cast<double>(r.right - 2 * inset - r.left) / (static_cast<double>(lXMax) - lXMin);
  s.yScale = static_cast<double>(r.bottom - r.top) / (static_cast<double>(lYMax) - lYMin);
  s.left = r.left + inset;
  s.bottom = r.bottom;
  s.xMin = lXMin;
  s.yMin = lYMin;
  return s;
}

}  // namespace

// ---- figure curves ----

namespace {

// Where the points of a figure curve lie; segment k ends at point k and starts at point k - 1, or
// for k = 0 at the middle of the left edge when the curve comes from the middle.
struct FigureGeometry {
  FigureGeometry(const CRect& rc, int inset, LONG lMax, LONG lMin, LONG lCount)
      : x0(rc.left + inset),
        bottom(rc.bottom),
        xRatio(static_cast<double>(rc.right - 2 * inset - rc.left) / lCount),
        yScale(static_cast<double>(rc.Height()) / (static_cast<double>(lMax) - lMin)),
        min(lMin),
        middleY(static_cast<int>(rc.bottom - static_cast<double>((lMax - lMin) / 2) * yScale)) {}
  POINT At(const std::vector<LONG>& values, size_t k) const {
    return POINT{static_cast<int>(x0 + k * xRatio),
                 static_cast<int>(bottom - (static_cast<double>(values[k]) - min) * yScale)};
  }
  POINT Start(const std::vector<LONG>& values, size_t k, int bFromMiddle) const {
    return k > 0 ? At(values, k - 1) : bFromMiddle ? POINT{x0, middleY} : At(values, 0);
  }
  int x0, bottom;
  double xRatio, yScale;
  LONG min;
  int middleY;
};

}  // namespace

int CVeskBaseCurve::FigurePenReach() const {
  // Half the widest pen rounded up and the half-pixel offset of the stroke.
  const float width = std::max({m_penDefault.GetWidth(), m_penUp.GetWidth(), m_penDown.GetWidth(), 1.0f});
  return static_cast<int>(std::ceil(width / 2)) + 1;
}

CRect CVeskBaseCurve::FigureSegmentsBox(const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                        const std::vector<LONG>& values, int bFromMiddle, size_t first) const {
  CRect box;
  if (lMax == lMin || lCount == 0 || first >= values.size()) return box;
  const FigureGeometry at(rc, m_nLineOffSet, lMax, lMin, lCount);
  for (size_t k = std::max<size_t>(first, bFromMiddle ? 0 : 1); k < values.size(); ++k) {
    const POINT a = at.Start(values, k, bFromMiddle), b = at.At(values, k);
    const CRect segment(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    box.IsRectEmpty() ? void(box = segment) : void(box.UnionRect(&box, &segment));
  }
  if (!box.IsRectEmpty()) box.InflateRect(FigurePenReach(), FigurePenReach());
  return box;
}

void CVeskBaseCurve::DrawFigure(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                const std::vector<LONG>& values, int bFromMiddle, bool byDirection,
                                const CRect* within, size_t from, const CRect* recorded) {
  if (lMax == lMin || values.empty() || lCount == 0) return;
  const FigureGeometry at(rc, m_nLineOffSet, lMax, lMin, lCount);
  m_dXRatio = at.xRatio;
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const size_t n = values.size();
  m_nFirstTickPos = at.x0;
  m_nEndTickPos = static_cast<int>(at.x0 + (n - 1) * m_dXRatio);
  const int reach = within ? FigurePenReach() : 0;
  SegmentPens pens{m_penDefault, m_penUp, m_penDown, byDirection, values[0]};
  // A curve by direction takes its pens from the points before: it is drawn from its start.
  size_t first = std::max<size_t>(bFromMiddle ? 0 : 1, byDirection ? 0 : from);
  // The points go right with k: the segments ending left of `within` are a prefix, those
  // starting right of it a suffix, and neither is visited (a curve has hundreds).
  const bool ordered = within && !byDirection && at.xRatio > 0;
  if (ordered) {
    auto endsLeft = [&](size_t k) { return at.At(values, k).x + reach < within->left; };
    const double estimate = std::floor((within->left - reach - at.x0) / at.xRatio) - 2;
    size_t k = first;
    if (estimate > static_cast<double>(first)) k = estimate >= static_cast<double>(n) ? n : static_cast<size_t>(estimate);
    while (k > first && !endsLeft(k - 1)) --k;
    first = k;
  }
  for (size_t k = first; k < n; ++k) {
    if (ordered && k > 0 && at.At(values, k - 1).x - reach >= within->right) break;
    const LONG v = values[k];
    const Gdiplus::Pen* pen = pens.For(v);
    if (v < lMin || lMax < v) continue;
    const POINT a = at.Start(values, k, bFromMiddle), b = at.At(values, k);
    if (within && (std::max(a.x, b.x) + reach < within->left || std::min(a.x, b.x) - reach >= within->right ||
                   std::max(a.y, b.y) + reach < within->top || std::min(a.y, b.y) - reach >= within->bottom))
      continue;
    if (recorded && !(recorded->PtInRect(a) && recorded->PtInRect(b))) {
      // The same stroke, left out of the record.
      Gdiplus::GraphicsPath segment;
      segment.AddLine(a.x, a.y, b.x, b.y);
      g.DrawPath(pen, &segment);
      continue;
    }
    g.DrawLine(pen, a.x, a.y, b.x, b.y);
  }
}

void CVeskBaseCurve::DrawFigureCurve(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                     const std::vector<LONG>& values, int bFromMiddle) {
  DrawFigure(pDC, rc, lMax, lMin, lCount, values, bFromMiddle, false);
}

void CVeskBaseCurve::DrawFigureCurveWithin(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                           const std::vector<LONG>& values, int bFromMiddle, const CRect& within,
                                           const CRect* recorded) {
  DrawFigure(pDC, rc, lMax, lMin, lCount, values, bFromMiddle, false, &within, 0, recorded);
}

void CVeskBaseCurve::DrawFigureCurveFrom(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                         const std::vector<LONG>& values, int bFromMiddle, size_t first) {
  DrawFigure(pDC, rc, lMax, lMin, lCount, values, bFromMiddle, false, nullptr, first);
}

void CVeskBaseCurve::DrawFigureCurveEx(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                       const std::vector<LONG>& values, int bFromMiddle) {
  DrawFigure(pDC, rc, lMax, lMin, lCount, values, bFromMiddle, true);
}

void CVeskBaseCurve::DrawDivideFigure(CDC* pDC, const CRect& rc, const _SDataInfor& info, int bLeadIn,
                                      bool byDirection) {
  const std::vector<LONG>& values = info.vecLevels;
  if (info.lMax < info.lRef || info.lRef < info.lMin || info.lMax == info.lMin || values.empty() || info.nCount == 0)
    return;
  const int inset = m_nLineOffSet;
  const double step = static_cast<double>(rc.right - 2 * inset - rc.left) / info.nCount;
  const double half = rc.Height() * 0.5;
  // one half without span keeps its values on the middle line
  const double upScale = info.lMax > info.lRef ? half / (info.lMax - info.lRef) : 0.0;
  const double downScale = info.lRef > info.lMin ? half / (info.lRef - info.lMin) : 0.0;
  auto Y = [&](LONG v) {
    return static_cast<float>(v >= info.lRef ? rc.top + half - (static_cast<double>(v) - info.lRef) * upScale
                                             : rc.top + half + (static_cast<double>(info.lRef) - v) * downScale);
  };
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  float prevX = static_cast<float>(rc.left + inset), prevY = Y(values[0]);
  const double a = bLeadIn ? 0.0 : 1.0;
  SegmentPens pens{m_penDefault, m_penUp, m_penDown, byDirection, values[0]};
  for (size_t i = 1; i < values.size(); ++i) {
    const LONG v = values[i];
    const float x = static_cast<float>(rc.left + inset + (i - 1 + a) * step);
    const float y = Y(v);
    const Gdiplus::Pen* pen = pens.For(v);
    if (info.lMin <= v && v <= info.lMax) g.DrawLine(pen, prevX, prevY, x, y);
    prevX = x, prevY = y;
  }
}

void CVeskBaseCurve::DrawDivideFigureCurve(CDC* pDC, const CRect& rc, _SDataInfor info, int bLeadIn) {
  DrawDivideFigure(pDC, rc, info, bLeadIn, false);
}

void CVeskBaseCurve::DrawDivideFigureUpDownCurve(CDC* pDC, const CRect& rc, _SDataInfor info, int bLeadIn) {
  DrawDivideFigure(pDC, rc, info, bLeadIn, true);
}

// ---- group charts ----

void CVeskBaseCurve::DrawGroupAxisLabels(CDC* pDC, const CRect& plot, LONG lMax, LONG lMin, LONG lDivisor) {
  if (lMax % lDivisor != 0)
    DrawYGridText(pDC, plot, static_cast<double>(lMax) / lDivisor, static_cast<double>(lMin) / lDivisor);
  else
    DrawHorizontalText(pDC, plot, static_cast<int64_t>(lMax / lDivisor), static_cast<int64_t>(lMin / lDivisor),
                       m_nGridYCells, 1, 0, 0, 0, 0, 0xFFFFFFFFu);
}

void CVeskBaseCurve::UpdateCurveGroupData(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                          const std::vector<std::vector<LONG>>& curves, LONG lDivisor) {
  if (lDivisor == 0) return;
  if (!m_bmpCurve.m_hObject) m_bmpCurve.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
  const CRect plot = PlotArea(rc);
  if (plot.IsRectEmpty()) return;
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* old = mem.SelectObject(&m_bmpCurve);
  mem.FillSolidRect(&rc, LayerBackground());
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  DrawGroupAxisLabels(&mem, plot, lMax, lMin, lDivisor);
  for (size_t i = 0; i < curves.size(); ++i) {
    m_penDefault.SetColor(m_vCurveNumStyles[i % m_vCurveNumStyles.size()].clrCurve);
    DrawFigureCurve(&mem, plot, lMax, lMin, lCount, curves[i], 0);
  }
  if (oldFont) mem.SelectObject(oldFont);
  if (old) mem.SelectObject(old);
  mem.DeleteDC();
}

void CVeskBaseCurve::DrawEasyCurveGroupChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                             const std::vector<std::vector<LONG>>& curves, LONG lDivisor) {
  DrawGroupChart(pDC, rc, lMax, lMin, lCount, curves, lDivisor, std::nullopt);
}

void CVeskBaseCurve::DrawEasyCurveGroupChartNew(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                                const std::vector<std::vector<LONG>>& curves, LONG lDivisor,
                                                int nXGrid) {
  DrawGroupChart(pDC, rc, lMax, lMin, lCount, curves, lDivisor, nXGrid);
}

void CVeskBaseCurve::DrawGroupChart(CDC* pDC, const CRect& rc, LONG lMax, LONG lMin, LONG lCount,
                                    const std::vector<std::vector<LONG>>& curves, LONG lDivisor,
                                    std::optional<int> nXGrid) {
  if (lDivisor == 0) return;
  DrawLayers(
      pDC, rc,
      [&](CDC& mem, const CRect& plot) {
        if (nXGrid)
          DrawBaseNew(&mem, plot, 0, *nXGrid, lCount, 0);
        else
          DrawBase(&mem, plot, 0, 0);
      },
      [&] { UpdateCurveGroupData(pDC, rc, lMax, lMin, lCount, curves, lDivisor); });
}

void CVeskBaseCurve::UpdateCurveGroupDataEx(CDC* pDC, const CRect& rc, const std::vector<SGroupCurveEx>& areas) {
  if (areas.empty()) return;
  CBitmapCanvas canvas(pDC, m_bmpCurve, rc, LayerBackground());
  CDC& mem = canvas.dc();
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  for (const SGroupCurveEx& area : areas) {
    const CRect plot = PlotArea(area.rcArea);
    if (plot.IsRectEmpty() || area.lDivisor == 0) continue;
    SetYCells(area.nYCells);
    SetLeftUnit(area.strLeftUnit, 0);
    DrawGroupAxisLabels(&mem, plot, area.lMax, area.lMin, area.lDivisor);
    for (size_t j = 0; j < area.vecCurves.size(); ++j) {
      m_penDefault.SetColor(m_vCurveNumStyles[j % m_vCurveNumStyles.size()].clrCurve);
      if (m_nGridXCells != 0) SetLineOffSet(static_cast<int>(static_cast<double>(plot.Width()) / m_nGridXCells * 0.5));
      DrawFigureCurve(&mem, plot, area.lMax, area.lMin, area.lCount, area.vecCurves[j], 0);
    }
  }
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskBaseCurve::DrawEasyCurveGroupChartEx(CDC* pDC, const CRect& rc, const std::vector<SGroupCurveEx>& areas) {
  if (areas.empty()) return;
  if (rc.IsRectEmpty()) {
    pDC->FillSolidRect(&rc, LayerBackground());
    return;
  }
  if (m_bRedrawBase) {
    {
      CBitmapCanvas canvas(pDC, m_bmpBase, rc, LayerBackground());
      CDC& mem = canvas.dc();
      for (const SGroupCurveEx& area : areas) {
        SetYCells(area.nYCells);
        DrawBase(&mem, PlotArea(area.rcArea), 0, 0);
      }
    }
    UpdateCurveGroupDataEx(pDC, rc, areas);
    m_bRedrawBase = FALSE;
  }
  BindBmp(pDC, rc);
}

// ---- XY charts, regions and points ----

void CVeskBaseCurve::SetRgnPointsValue(const std::vector<std::vector<XYValue>>& regions) {
  m_vRgnPoints = regions;
  while (m_vROIStyles.size() < regions.size()) {
    SROIStyle s;
    s.clrCurve = Gdiplus::Color(0xFFFF0000u);
    s.clrBrush = Gdiplus::Color(0x80C80000u);
    m_vROIStyles.push_back(s);
  }
}

void CVeskBaseCurve::DrawXYCurve(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                                 const std::vector<XYValue>& points) {
  if (lXMax == lXMin || lYMax == lYMin || points.empty()) return;
  const XYScale s = MakeXYScale(rc, m_nLineOffSet, lXMax, lXMin, lYMax, lYMin);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  int prevX = static_cast<int>(s.X(points[0].lX)), prevY = static_cast<int>(s.Y(points[0].lY));
  for (size_t i = 1; i < points.size(); ++i) {
    const XYValue& p = points[i];
    const int x = static_cast<int>(s.X(p.lX)), y = static_cast<int>(s.Y(p.lY));
    if (lXMin <= p.lX && p.lX <= lXMax && lYMin <= p.lY && p.lY <= lYMax) g.DrawLine(&m_penDefault, prevX, prevY, x, y);
    prevX = x, prevY = y;
  }
}

void CVeskBaseCurve::DrawROIRgn(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                                const std::vector<XYValue>& points) {
  if (lXMax == lXMin || lYMax == lYMin || rc.IsRectEmpty() || points.empty()) return;
  const XYScale s = MakeXYScale(rc, m_nLineOffSet, lXMax, lXMin, lYMax, lYMin);
  std::vector<Gdiplus::PointF> vertices;
  vertices.reserve(points.size());
  for (const XYValue& p : points)
    vertices.emplace_back(static_cast<float>(s.X(p.lX)), static_cast<float>(s.Y(p.lY)));
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
  path.AddPolygon(vertices.data(), static_cast<INT>(vertices.size()));
  Gdiplus::Region region(&path);
  g.DrawPath(&m_penROI, &path);
  g.SetClip(&region);
  g.FillRegion(&m_brushROI, &region);
  g.ResetClip();
}

void CVeskBaseCurve::DrawEasyPoints(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin) {
  if (lXMax == lXMin || lYMax == lYMin) return;
  const XYScale s = MakeXYScale(rc, m_nLineOffSet, lXMax, lXMin, lYMax, lYMin);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  for (const EasyPoint& p : m_vEasyPoints) {
    const float cx = static_cast<float>(s.X(p.fX)), cy = static_cast<float>(s.Y(p.fY));
    m_brushPoint.SetColor(p.clrPoint);
    g.FillPie(&m_brushPoint, cx - p.fSize / 2, cy - p.fSize / 2, p.fSize, p.fSize, 0.0f, 360.0f);
  }
}

void CVeskBaseCurve::DrawPoints(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG lYMax, LONG lYMin,
                                std::vector<XYValue> points) {
  pDC->SetBkMode(TRANSPARENT);
  const CRect plot = PlotArea(rc);
  if (plot.IsRectEmpty() || lXMax == lXMin || lYMax == lYMin) return;
  const XYScale s = MakeXYScale(plot, m_nLineOffSet, lXMax, lXMin, lYMax, lYMin);
  Gdiplus::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const float d = m_fPointSize;
  for (const XYValue& p : points) {
    const float cx = static_cast<float>(s.X(p.lX)), cy = static_cast<float>(s.Y(p.lY));
    g.FillPie(&m_brushPoint, cx - d / 2, cy - d / 2, d, d, 0.0f, 360.0f);
  }
}

void CVeskBaseCurve::DrawEasyXYChart(CDC* pDC, const CRect& rc, LONG lXMax, LONG lXMin, LONG nXLabels, LONG lYMax,
                                     LONG lYMin, LONG nYLabels, std::vector<std::vector<XYValue>> curves) {
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->FillSolidRect(&rc, m_clrBk);
  const CRect plot = PlotArea(rc);
  pDC->SetBkMode(TRANSPARENT);
  DrawXSubXGrid(pDC, plot, m_nGridXCells, 1);
  DrawXGridTextWithRange(pDC, plot, lXMax, lXMin, nXLabels, 0, 0);
  DrawHorizontalLine(pDC, plot, m_nGridYCells);
  DrawYGridTextEx(pDC, plot, lYMax, (static_cast<double>(lYMax) + lYMin) * 0.5, lYMin, nYLabels, 0);
  for (size_t i = 0; i < curves.size(); ++i) {
    const SCurveNumStyle& style = m_vCurveNumStyles[i % m_vCurveNumStyles.size()];
    m_penDefault.SetDashStyle(style.eStyle);
    m_penDefault.SetColor(style.clrCurve);
    m_penDefault.SetWidth(style.fWidth);
    DrawXYCurve(pDC, plot, lXMax, lXMin, lYMax, lYMin, curves[i]);
  }
  CPen* oldPen = pDC->SelectObject(&m_penAxis);
  pDC->MoveTo(plot.left, plot.top - m_nOverDrawOffset);
  pDC->LineTo(plot.left, plot.bottom);
  pDC->LineTo(plot.right, plot.bottom);
  if (oldPen) pDC->SelectObject(oldPen);
  if (m_bShowROI && !m_vRgnPoints.empty()) {
    for (size_t i = 0; i < m_vRgnPoints.size(); ++i) {
      const SROIStyle& style = m_vROIStyles[i % m_vROIStyles.size()];
      m_penROI.SetDashStyle(style.eStyle);
      m_penROI.SetColor(style.clrCurve);
      m_penROI.SetWidth(style.fWidth);
      m_brushROI.SetColor(style.clrBrush);
      DrawROIRgn(pDC, plot, lXMax, lXMin, lYMax, lYMin, m_vRgnPoints[i]);
    }
  }
  if (m_bShowSpecialPoints && !m_vEasyPoints.empty()) DrawEasyPoints(pDC, plot, lXMax, lXMin, lYMax, lYMin);
  if (oldFont) pDC->SelectObject(oldFont);
}
