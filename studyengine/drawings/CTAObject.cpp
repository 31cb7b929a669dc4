#include "CTAObject.h"

#include <algorithm>
#include <cstdlib>

#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"

IMPLEMENT_DYNAMIC(CTAObject, CObject)

CTAObject::CTAObject() = default;

void CTAObject::Initialize() {
  m_eType = static_cast<ETaDrawType>(0);
  m_bSelected = 0;
  m_bDisabled = 0;
  m_crNode = Gdiplus::Color(0xFFFEBCF9u);
}

Gdiplus::Rect CTAObject::Point2Rect(const Gdiplus::Point& a, const Gdiplus::Point& b) {
  return Gdiplus::Rect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(a.X - b.X), std::abs(a.Y - b.Y));
}

CRect CTAObject::Point2CRect(const Gdiplus::Point& a, const Gdiplus::Point& b) {
  return CRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

CRect CTAObject::CPoint2CRect(const CPoint& a, const CPoint& b) {
  return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

int64_t CTAObject::SlopeOf(int x0, int y0, int x1, int y1) {
  return (static_cast<int64_t>(y0) - y1) * 10000 / (static_cast<int64_t>(x0) - x1) + 1;
}

int CTAObject::IsIllegalPoint(const Gdiplus::Point& p) const {
  return (p.X < m_rcArea.left || p.X > m_rcArea.right || p.Y < m_rcArea.top || p.Y > m_rcArea.bottom) ? 1 : 0;
}

bool CTAObject::AnchorInside(unsigned i) {
  const CTAObject_Point& p = GetObjectPts()[i];
  const int x = p.GetOriginalPointX(), y = p.GetOriginalPointY();
  return x >= m_rcArea.left && x < m_rcArea.right && y >= m_rcArea.top && y < m_rcArea.bottom;
}

void CTAObject::GetPoints(Gdiplus::Point* out, int count) {
  CTAObject_Point* pts = GetObjectPts();
  for (int i = 0; i < count; ++i) out[i] = pts[i].GetGDIPoint();
}

Gdiplus::Font* CTAObject::GetGdiFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetSmallGPFont() : nullptr;
}

int CTAObject::ConvertNormalPtToBoundPt(const Gdiplus::Point& p0, const Gdiplus::Point& p1, int maximum,
                                        Gdiplus::Point* out) const {
  const CRect& a = m_rcArea;
  // A vertical or horizontal line has no finite slope: it crosses the area as the horizontal
  // and vertical line kinds draw it.
  if (p0.X == p1.X) {
    if (p1.X < a.left || p1.X > a.right || maximum < 2) return 0;
    out[0] = Gdiplus::Point(p1.X, a.top);
    out[1] = Gdiplus::Point(p1.X, a.bottom);
    return 1;
  }
  if (p0.Y == p1.Y) {
    if (p1.Y < a.top || p1.Y > a.bottom || maximum < 2) return 0;
    out[0] = Gdiplus::Point(a.left, p1.Y);
    out[1] = Gdiplus::Point(a.right, p1.Y);
    return 1;
  }
  const int64_t m = SlopeOf(p0.X, p0.Y, p1.X, p1.Y);
  const int64_t x1 = p1.X, y1 = p1.Y;
  auto inside = [&a](int64_t x, int64_t y) { return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom; };
  int written = 0;
  // A slope that rounds to 0 is a practically flat line: it meets no horizontal edge.
  if (m != 0) {
    for (const int64_t edge : {static_cast<int64_t>(a.top), static_cast<int64_t>(a.bottom)}) {
      const int64_t x = x1 + (edge * 10000 - y1 * 10000) / m;
      if (inside(x, edge)) out[written++] = Gdiplus::Point(static_cast<int>(x), static_cast<int>(edge));
    }
  }
  for (const int64_t edge : {static_cast<int64_t>(a.left), static_cast<int64_t>(a.right)}) {
    if (written >= maximum) break;
    const int64_t y = (edge - x1) * m / 10000 + y1;
    if (inside(edge, y)) out[written++] = Gdiplus::Point(static_cast<int>(edge), static_cast<int>(y));
  }
  return written > 0 ? 1 : 0;
}

void CTAObject::ObjectPointsOffSet(const CPoint* drag, int count, Gdiplus::Point* out) {
  const Gdiplus::Point d(drag[1].x - drag[0].x, drag[1].y - drag[0].y);
  CTAObject_Point* pts = GetObjectPts();
  switch (m_eUpdateType) {
    case UPDATE_MOVE_OBJECT:
      out[0] = pts[0].GetGDIPoint() + d;
      out[1] = pts[1].GetGDIPoint() + d;
      break;
    case UPDATE_MOVE_NODE: {
      if (m_nMoveNodeIdx < 0 || count <= 0) break;
      const int k = m_nMoveNodeIdx;
      out[k] = pts[k].GetGDIPoint() + d;
      const int other = (k + 1) % count;
      out[other] = pts[other].GetGDIPoint();
      break;
    }
    case UPDATE_NONE:
      break;
  }
}

int CTAObject::IsIllegalObject() {
  for (unsigned i = 0; i < m_nNeedPointNum; ++i)
    if (!AnchorInside(i)) return 1;
  return 0;
}

int CTAObject::PtInObjectNode(const CPoint& point) {
  const int t = static_cast<int>(m_fPenWidth) + 5;
  CTAObject_Point* pts = GetObjectPts();
  for (unsigned i = 0; i < m_nNeedPointNum; ++i) {
    const CPoint p = pts[i].GetPoint();
    if (point.x >= p.x - t && point.x < p.x + t && point.y >= p.y - t && point.y < p.y + t) return static_cast<int>(i);
  }
  return -1;
}

void CTAObject::DrawNode(Gdiplus::Graphics& graphics) {
  const int h = static_cast<int>(m_fPenWidth) + 1;
  Gdiplus::SolidBrush brush(m_crNode);
  Gdiplus::Pen pen(m_crNode, 1.0f);
  CTAObject_Point* pts = GetObjectPts();
  for (unsigned i = 0; i < m_nNeedPointNum; ++i) {
    const CPoint p = pts[i].GetPoint();
    graphics.FillRectangle(&brush, p.x - h, p.y - h, 2 * h, 2 * h);
    graphics.DrawRectangle(&pen, p.x - h, p.y - h, 2 * h, 2 * h);
  }
}

int CTAObject::OutlineHit(const Gdiplus::GraphicsPath& path, const CPoint& point, int steps) const {
  Gdiplus::Pen pen(m_crDraw, m_fPenWidth);
  if (path.IsOutlineVisible(point.x, point.y, &pen)) return 1;
  for (int i = 1; i <= steps; ++i) {
    if (path.IsOutlineVisible(point.x + i, point.y + i, &pen)) return 1;
    if (path.IsOutlineVisible(point.x - i, point.y - i, &pen)) return 1;
  }
  return 0;
}
