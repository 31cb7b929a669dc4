#include "CTAObjectKinds.h"

#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "platform/Gdi.h"
#include "platform/Utf.h"

IMPLEMENT_DYNCREATE(CTAObject_Line, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_DoubleLine, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_HVLine, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_Rectangle, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_Ellipse, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_GoldenSection, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_GannFan, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_Tack, CTAObject)
IMPLEMENT_DYNCREATE(CTAObject_2VLines, CTAObject)

namespace {

// Levels of the golden section and ray ratios of the Gann fan, per mille.
constexpr int kGoldenLevels[] = {0, 191, 382, 500, 618, 809, 1000};
constexpr int kGannRatios[] = {125, 250, 333, 500, 1000, 2000, 3000, 4000, 8000};
constexpr int kGannThroughSecond = 4;
constexpr int kNoRayEnd = -99999;

}  // namespace

CTAObjectShape::CTAObjectShape(unsigned points, bool singlePoint) : m_pts(points), m_bSinglePoint(singlePoint) {
  m_nNeedPointNum = points;
}

unsigned CTAObjectShape::SetPoint(CPoint point) {
  const unsigned added = m_nAddPointCount;
  const unsigned i = m_bSinglePoint ? 0 : added;
  if (i < m_pts.size()) {
    m_pts[i].InitializeUpdate();
    m_pts[i].UpdatePoint(point);
  }
  ++m_nAddPointCount;
  return added;
}

void CTAObjectShape::DrawExtendedLine(CDC* dc, const Gdiplus::Point& a, const Gdiplus::Point& b) {
  Gdiplus::Point ends[2];
  if (ConvertNormalPtToBoundPt(a, b, 2, ends) != 1) return;
  dc->MoveTo(ends[0].X, ends[0].Y);
  dc->LineTo(ends[1].X, ends[1].Y);
}

Gdiplus::Point CTAObjectShape::AuxiliaryPoint(const Gdiplus::Point& p, int64_t m) {
  return Gdiplus::Point(static_cast<int>(p.X - static_cast<int64_t>(p.Y) * 9999 / m), p.Y / 10000);
}

void CTAObjectShape::DrawParallel(CDC* dc, const Gdiplus::Point& through, int64_t m) {
  DrawExtendedLine(dc, through, AuxiliaryPoint(through, m));
}

int CTAObjectShape::OuterSegmentsIllegal() const {
  if (m_segments.empty()) return 1;
  const Segment& first = m_segments.front();
  const Segment& last = m_segments.back();
  return InsideAll(first.x1, first.y1) && InsideAll(last.x2, last.y2) ? 0 : 1;
}

int CTAObjectShape::OuterSegmentsHit(const CPoint& point, int steps) const {
  if (m_segments.empty()) return 0;
  Gdiplus::GraphicsPath path;
  PathSegment(path, m_segments.front());
  PathSegment(path, m_segments.back());
  return OutlineHit(path, point, steps);
}

void CTAObjectShape::DrawDrawnLine(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  graphics.DrawLines(&pen, m_drawn.data(), 2);
  if (m_bSelected) DrawNode(graphics);
}

int CTAObjectShape::DrawnLineHit(const CPoint& point, int steps) const {
  Gdiplus::GraphicsPath path;
  path.AddLines(m_drawn.data(), 2);
  return OutlineHit(path, point, steps);
}

// ---- line ----

int CTAObject_Line::GetSpecialPoints(const Gdiplus::Point& a, const Gdiplus::Point& b, Gdiplus::Point* out) const {
  if (m_eType == DRAW_LINE) return ConvertNormalPtToBoundPt(a, b, 2, out);
  out[0] = a;
  out[1] = b;
  return 1;
}

void CTAObject_Line::CalcRelativePoint() {
  if (m_eType != DRAW_LINE) {
    m_drawn[0] = Pt(0);
    m_drawn[1] = Pt(1);
    return;
  }
  const int found = ConvertNormalPtToBoundPt(Pt(0), Pt(1), 2, m_drawn.data());
  m_bDisabled = (found != 1 || IsIllegalPoint(m_drawn[0]) || IsIllegalPoint(m_drawn[1])) ? 1 : 0;
}

void CTAObject_Line::DrawObject(Gdiplus::Graphics& graphics) { DrawDrawnLine(graphics); }

int CTAObject_Line::IsPtOnObject(const CPoint& point) const { return DrawnLineHit(point, 9); }

int CTAObject_Line::IsIllegalObject() {
  m_nBoundX = m_nBoundY = 0;
  m_nBoundIdx = -1;
  int outside = -1;
  for (unsigned i = 0; i < 2 && outside < 0; ++i)
    if (!AnchorInside(i)) outside = static_cast<int>(i);
  if (outside < 0) return 0;
  const CPoint a0 = GetOriginalPointAt(0), a1 = GetOriginalPointAt(1);
  const int64_t m = a0.x == a1.x ? 0 : SlopeOf(a0.x, a0.y, a1.x, a1.y);
  const CPoint fixed = outside == 0 ? a1 : a0;
  const CPoint moved = outside == 0 ? a0 : a1;
  bool found = false;
  int64_t x = 0, y = 0;
  if (moved.y >= m_rcArea.bottom || moved.y <= m_rcArea.top) {
    if (m != 0) {
      y = moved.y >= m_rcArea.bottom ? m_rcArea.bottom : m_rcArea.top;
      x = fixed.x + (y * 10000 - static_cast<int64_t>(fixed.y) * 10000) / m;
      found = true;
    }
  } else if (moved.x <= m_rcArea.left || moved.x >= m_rcArea.right) {
    x = moved.x <= m_rcArea.left ? m_rcArea.left : m_rcArea.right;
    y = (x - fixed.x) * m / 10000 + fixed.y;
    found = true;
  }
  if (found && InsideAll(static_cast<int>(x), static_cast<int>(y))) {
    const CPoint bound(static_cast<int>(x), static_cast<int>(y));
    UpdatePointAt(bound, static_cast<unsigned>(outside));
    m_nBoundX = bound.x;
    m_nBoundY = bound.y;
    m_nBoundIdx = outside;
  }
  return m != 0 ? 1 : 0;
}

void CTAObject_Line::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  const Gdiplus::Point mouse(points[1].x, points[1].y);
  if (m_eType == DRAW_LINE) {
    DrawExtendedLine(dc, Pt(0), mouse);
    return;
  }
  dc->MoveTo(Pt(0).X, Pt(0).Y);
  dc->LineTo(mouse.X, mouse.Y);
}

void CTAObject_Line::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[2] = {Pt(0), Pt(1)};
  ObjectPointsOffSet(points, count, out);
  for (const Gdiplus::Point& p : out) dc->FillSolidRect(p.X - 4, p.Y - 4, 8, 8, RGB(255, 0, 0));
  if (m_eType == DRAW_LINE) {
    DrawExtendedLine(dc, out[0], out[1]);
    return;
  }
  dc->MoveTo(out[0].X, out[0].Y);
  dc->LineTo(out[1].X, out[1].Y);
}

// ---- double line ----

void CTAObject_DoubleLine::CalcRelativePoint() {
  m_segments.clear();
  Gdiplus::Point first[2];
  ConvertNormalPtToBoundPt(Pt(0), Pt(1), 2, first);
  AddSegment(first[0], first[1]);
  if (Pt(0).X == Pt(1).X) return;
  const int64_t m = SlopeOf(Pt(0).X, Pt(0).Y, Pt(1).X, Pt(1).Y);
  if (m == 0) return;
  Gdiplus::Point parallel[2];
  ConvertNormalPtToBoundPt(Pt(2), AuxiliaryPoint(Pt(2), m), 2, parallel);
  AddSegment(parallel[0], parallel[1]);
}

void CTAObject_DoubleLine::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  for (const Segment& s : m_segments) DrawSegment(graphics, pen, s);
  if (m_bSelected) DrawNode(graphics);
}

int CTAObject_DoubleLine::IsPtOnObject(const CPoint& point) const {
  if (m_segments.empty()) return 0;
  Gdiplus::GraphicsPath path;
  PathSegment(path, m_segments.front());
  return OutlineHit(path, point, 9);
}

void CTAObject_DoubleLine::ObjectPointsOffSet(const CPoint* drag, int, Gdiplus::Point* out) {
  const Gdiplus::Point d(drag[1].x - drag[0].x, drag[1].y - drag[0].y);
  if (m_eUpdateType == UPDATE_MOVE_NODE && m_nMoveNodeIdx == 2) {
    out[0] = Pt(0);
    out[1] = Pt(1);
    out[2] = Pt(2) + d;
    return;
  }
  CTAObject::ObjectPointsOffSet(drag, 2, out);
  // The third point follows the second one's displacement.
  out[2] = Pt(2) + (out[1] - Pt(1));
}

void CTAObject_DoubleLine::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  const Gdiplus::Point mouse(points[1].x, points[1].y);
  if (m_nAddPointCount <= 1) {
    DrawExtendedLine(dc, Pt(0), mouse);
    return;
  }
  DrawExtendedLine(dc, Pt(0), Pt(1));
  if (Pt(0).X == Pt(1).X) return;
  const int64_t m = SlopeOf(Pt(0).X, Pt(0).Y, Pt(1).X, Pt(1).Y);
  if (m != 0) DrawParallel(dc, mouse, m);
}

void CTAObject_DoubleLine::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[3] = {Pt(0), Pt(1), Pt(2)};
  ObjectPointsOffSet(points, count, out);
  DrawExtendedLine(dc, out[0], out[1]);
  if (out[0].X == out[1].X) return;
  const int64_t m = SlopeOf(out[0].X, out[0].Y, out[1].X, out[1].Y);
  if (m != 0) DrawParallel(dc, out[2], m);
}

// ---- horizontal and vertical line ----

void CTAObject_HVLine::GetHorizontalPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const {
  out[0] = Gdiplus::Point(m_rcArea.left, p.Y);
  out[1] = Gdiplus::Point(m_rcArea.right, p.Y);
}

void CTAObject_HVLine::GetVerticalPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const {
  out[0] = Gdiplus::Point(p.X, m_rcArea.top);
  out[1] = Gdiplus::Point(p.X, m_rcArea.bottom);
}

int CTAObject_HVLine::GetSpecialPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const {
  if (m_eType == DRAW_HORIZONTAL_LINE) {
    GetHorizontalPoints(p, out);
    return 1;
  }
  if (m_eType == DRAW_VERTICAL_LINE) {
    GetVerticalPoints(p, out);
    return 1;
  }
  return 0;
}

void CTAObject_HVLine::CalcRelativePoint() { GetSpecialPoints(Pt(0), m_drawn.data()); }

// One point: nothing to draw while it is placed.
void CTAObject_HVLine::DrawVirtualObject(CDC*, CPoint*, int) {}

void CTAObject_HVLine::DrawObject(Gdiplus::Graphics& graphics) { DrawDrawnLine(graphics); }

int CTAObject_HVLine::IsPtOnObject(const CPoint& point) const { return DrawnLineHit(point, 1); }

void CTAObject_HVLine::ObjectPointsOffSet(const CPoint* drag, int, Gdiplus::Point* out) {
  out[0] = Gdiplus::Point(drag[1].x, drag[1].y);
}

void CTAObject_HVLine::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[1] = {Pt(0)};
  ObjectPointsOffSet(points, count, out);
  Gdiplus::Point ends[2];
  if (!GetSpecialPoints(out[0], ends)) return;
  dc->MoveTo(ends[0].X, ends[0].Y);
  dc->LineTo(ends[1].X, ends[1].Y);
}

void CTAObject_HVLine::DrawNode(Gdiplus::Graphics& graphics) {
  if (m_eType == DRAW_HORIZONTAL_LINE)
    DrawNode_Hor(graphics);
  else if (m_eType == DRAW_VERTICAL_LINE)
    DrawNode_Ver(graphics);
}

// ---- rectangle and ellipse ----

template <bool Ellipse>
void CTAObjectBox<Ellipse>::CalcRelativePoint() {
  m_drawn[0] = Pt(0);
  m_drawn[1] = Pt(1);
}

template <bool Ellipse>
void CTAObjectBox<Ellipse>::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  if constexpr (Ellipse)
    graphics.DrawEllipse(&pen, Point2Rect(m_drawn[0], m_drawn[1]));
  else
    graphics.DrawRectangle(&pen, Point2Rect(m_drawn[0], m_drawn[1]));
  if (m_bSelected) DrawNode(graphics);
}

template <bool Ellipse>
int CTAObjectBox<Ellipse>::IsPtOnObject(const CPoint& point) const {
  Gdiplus::GraphicsPath path;
  if constexpr (Ellipse)
    path.AddEllipse(Point2Rect(m_drawn[0], m_drawn[1]));
  else
    path.AddRectangle(Point2Rect(m_drawn[0], m_drawn[1]));
  return OutlineHit(path, point, 9);
}

template <bool Ellipse>
void CTAObjectBox<Ellipse>::DrawOutline(CDC* dc, const CRect& box) {
  if constexpr (Ellipse)
    dc->Ellipse(&box);
  else
    dc->Rectangle(&box);
}

template <bool Ellipse>
void CTAObjectBox<Ellipse>::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  DrawOutline(dc, Point2CRect(Pt(0), Gdiplus::Point(points[1].x, points[1].y)));
}

template <bool Ellipse>
void CTAObjectBox<Ellipse>::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[2] = {Pt(0), Pt(1)};
  ObjectPointsOffSet(points, count, out);
  DrawOutline(dc, Point2CRect(out[0], out[1]));
}

template class CTAObjectBox<false>;
template class CTAObjectBox<true>;

// ---- golden section ----

void CTAObject_GoldenSection::CalcRelativePoint() {
  m_segments.clear();
  const Gdiplus::Point p0 = Pt(0), p1 = Pt(1);
  for (int level : kGoldenLevels) {
    const int y = static_cast<int>(p0.Y + static_cast<int64_t>(level) * (p1.Y - p0.Y) / 1000);
    AddSegment(Gdiplus::Point(p0.X, y), Gdiplus::Point(p1.X, y));
  }
}

void CTAObject_GoldenSection::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  if (!m_segments.empty()) {
    pen.SetDashStyle(Gdiplus::DashStyleSolid);
    DrawSegment(graphics, pen, m_segments.front());
    DrawSegment(graphics, pen, m_segments.back());
    pen.SetDashStyle(Gdiplus::DashStyleDashDot);
    for (size_t i = 1; i + 1 < m_segments.size(); ++i) DrawSegment(graphics, pen, m_segments[i]);
  }
  if (m_bSelected) DrawNode(graphics);
}

int CTAObject_GoldenSection::IsPtOnObject(const CPoint& point) const { return OuterSegmentsHit(point, 9); }

void CTAObject_GoldenSection::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  const Gdiplus::Point p0 = Pt(0);
  dc->MoveTo(p0.X, p0.Y);
  dc->LineTo(points[1].x, p0.Y);
  dc->MoveTo(p0.X, points[1].y);
  dc->LineTo(points[1].x, points[1].y);
}

void CTAObject_GoldenSection::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[2] = {Pt(0), Pt(1)};
  ObjectPointsOffSet(points, count, out);
  dc->MoveTo(out[0].X, out[0].Y);
  dc->LineTo(out[1].X, out[0].Y);
  dc->MoveTo(out[0].X, out[1].Y);
  dc->LineTo(out[1].X, out[1].Y);
}

// ---- Gann fan ----

int CTAObject_GannFan::GetBoundPoint(int64_t s, const Gdiplus::Point& origin, Gdiplus::Point& out) const {
  const int64_t right = m_rcArea.right;
  const int64_t y = (right - origin.X) * s / 10000 + origin.Y;
  if (InsideAll(static_cast<int>(right), static_cast<int>(y))) {
    out = Gdiplus::Point(static_cast<int>(right), static_cast<int>(y));
    return 1;
  }
  // A flat ray that misses the right edge meets no other edge.
  if (s == 0) return 0;
  const int64_t edge = s >= 0 ? m_rcArea.bottom : m_rcArea.top;
  const int64_t x = origin.X + (edge * 10000 - static_cast<int64_t>(origin.Y) * 10000) / s;
  if (!InsideAll(static_cast<int>(x), static_cast<int>(edge))) return 0;
  out = Gdiplus::Point(static_cast<int>(x), static_cast<int>(edge));
  return 1;
}

void CTAObject_GannFan::CalcRelativePoint() {
  m_segments.clear();
  const Gdiplus::Point p0 = Pt(0), p1 = Pt(1);
  if (p0.X == p1.X || p0.Y == p1.Y) return;
  const int64_t c = SlopeOf(p0.X, p0.Y, p1.X, p1.Y);
  for (int ratio : kGannRatios) {
    Gdiplus::Point end(kNoRayEnd, kNoRayEnd);
    if (!GetBoundPoint(c * ratio / 1000, p0, end)) end = Gdiplus::Point(kNoRayEnd, kNoRayEnd);
    AddSegment(p0, end);
  }
}

void CTAObject_GannFan::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  if (m_segments.size() >= 5) {
    pen.SetDashStyle(Gdiplus::DashStyleSolid);
    DrawSegment(graphics, pen, m_segments[kGannThroughSecond]);
    pen.SetDashStyle(Gdiplus::DashStyleDashDot);
    for (size_t i = 0; i < m_segments.size(); ++i) {
      const Segment& s = m_segments[i];
      if (i == kGannThroughSecond || (s.x2 == kNoRayEnd && s.y2 == kNoRayEnd)) continue;
      DrawSegment(graphics, pen, s);
    }
  }
  if (m_bSelected) DrawNode(graphics);
}

int CTAObject_GannFan::IsPtOnObject(const CPoint& point) const {
  if (m_segments.size() < 5) return 0;
  Gdiplus::GraphicsPath path;
  PathSegment(path, m_segments[kGannThroughSecond]);
  return OutlineHit(path, point, 9);
}

int CTAObject_GannFan::IsIllegalObject() {
  if (CTAObject::IsIllegalObject()) return 1;
  return (Pt(1).X - Pt(0).X > 5 && Pt(0).Y != Pt(1).Y) ? 0 : 1;
}

void CTAObject_GannFan::PaintVirtualObject(CDC* dc, const Gdiplus::Point& origin, const Gdiplus::Point& second) {
  if (origin.X == second.X) return;
  const int64_t c = SlopeOf(origin.X, origin.Y, second.X, second.Y);
  if (c == 0) return;
  for (int ratio : kGannRatios) {
    Gdiplus::Point end;
    if (!GetBoundPoint(c * ratio / 1000, origin, end)) continue;
    dc->MoveTo(origin.X, origin.Y);
    dc->LineTo(end.X, end.Y);
  }
}

void CTAObject_GannFan::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  const Gdiplus::Point mouse(points[1].x, points[1].y);
  if (mouse.X - Pt(0).X > 5 && mouse.Y != Pt(0).Y) PaintVirtualObject(dc, Pt(0), mouse);
}

void CTAObject_GannFan::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[2] = {Pt(0), Pt(1)};
  ObjectPointsOffSet(points, count, out);
  if (out[1].X - out[0].X > 5 && out[0].Y != out[1].Y) PaintVirtualObject(dc, out[0], out[1]);
}

// ---- tack ----

void CTAObject_Tack::CalcRelativePoint() { m_drawn[0] = Pt(0); }

// One point: nothing to draw while it is placed.
void CTAObject_Tack::DrawVirtualObject(CDC*, CPoint*, int) {}

CString CTAObject_Tack::GetLabel() {
  CString text;
  if (m_eType == DRAW_PRICE_TACK) {
    VeskUtility::NumberFormatA(text, static_cast<LONG>(GetPriceFromPoint(0)), m_nPriceDot,
                               VeskUtility::DotToDivisor(m_nPriceDot), 1);
    VeskUtility::TrimDecimalRightZero(text, 0);
  } else if (m_eType == DRAW_DATE_TACK) {
    const uint32_t date = static_cast<uint32_t>(GetDataTimeFromPoint(0) >> 32);
    text.Format("%d/%d/%d", static_cast<int>(date >> 16), static_cast<int>((date >> 8) & 0xFF),
                static_cast<int>(date & 0xFF));
  }
  return text;
}

void CTAObject_Tack::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  const int r = static_cast<int>(m_fPenWidth) + 1;
  const Gdiplus::Color marker = m_bSelected ? m_crNode : m_crDraw;
  const Gdiplus::Point at = m_drawn[0];
  const std::u16string label = Platform::Utf8ToUtf16(static_cast<const char*>(GetLabel()));
  Gdiplus::SolidBrush textBrush(m_crDraw);
  if (Gdiplus::Font* font = GetGdiFont())
    graphics.DrawString(reinterpret_cast<const WCHAR*>(label.c_str()), -1, font,
                        Gdiplus::PointF(static_cast<float>(at.X + 6), static_cast<float>(at.Y + 6)), &textBrush);
  Gdiplus::SolidBrush brush(marker);
  Gdiplus::Pen pen(marker, m_fPenWidth);
  graphics.FillEllipse(&brush, at.X - r, at.Y - r, 2 * r, 2 * r);
  graphics.DrawEllipse(&pen, at.X - r, at.Y - r, 2 * r, 2 * r);
}

int CTAObject_Tack::IsPtOnObject(const CPoint& point) const {
  const int t = static_cast<int>(m_fPenWidth) + 5;
  const Gdiplus::Point at = m_drawn[0];
  return point.x >= at.X - t && point.x < at.X + t && point.y >= at.Y - t && point.y < at.Y + t ? 1 : 0;
}

void CTAObject_Tack::ObjectPointsOffSet(const CPoint* drag, int, Gdiplus::Point* out) {
  out[0] = Gdiplus::Point(drag[1].x, drag[1].y);
}

void CTAObject_Tack::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[1] = {Pt(0)};
  ObjectPointsOffSet(points, count, out);
  const int r = static_cast<int>(m_fPenWidth) + 1;
  dc->Ellipse(out[0].X - r, out[0].Y - r, out[0].X + r, out[0].Y + r);
}

// ---- interval band ----

void CTAObject_2VLines::CalcRelativePoint() {
  m_segments.clear();
  for (unsigned i = 0; i < 2; ++i)
    AddSegment(Gdiplus::Point(Pt(i).X, m_rcArea.top), Gdiplus::Point(Pt(i).X, m_rcArea.bottom));
}

void CTAObject_2VLines::DrawObject(Gdiplus::Graphics& graphics) {
  if (m_bDisabled) return;
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  if (!m_segments.empty()) {
    DrawSegment(graphics, pen, m_segments.front());
    DrawSegment(graphics, pen, m_segments.back());
  }
  if (m_bSelected) DrawNode(graphics);
}

int CTAObject_2VLines::IsPtOnObject(const CPoint& point) const { return OuterSegmentsHit(point, 4); }

void CTAObject_2VLines::DrawVirtualObject(CDC* dc, CPoint* points, int) {
  const CRect band = CPoint2CRect(CPoint(points[0].x, m_rcArea.top), CPoint(points[1].x, m_rcArea.bottom));
  CRgn region;
  region.CreateRectRgn(band.left, band.top, band.right, band.bottom);
  CBrush brush;
  brush.CreateSolidBrush(CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(326));
  const int oldRop = dc->SetROP2(R2_MERGEPEN);
  dc->FillRgn(&region, &brush);
  dc->SetROP2(oldRop);
}

void CTAObject_2VLines::UpdateVirtualObject(CDC* dc, CPoint* points, int count) {
  Gdiplus::Point out[2] = {Pt(0), Pt(1)};
  ObjectPointsOffSet(points, count, out);
  for (const Gdiplus::Point& p : out) {
    dc->MoveTo(p.X, m_rcArea.top);
    dc->LineTo(p.X, m_rcArea.bottom);
  }
}
