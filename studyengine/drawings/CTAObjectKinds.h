// The kinds of drawing object: each fixes its point count, turns its points' working positions
// into the geometry it draws (CalcRelativePoint, never while painting), draws itself with GDI+,
// draws its rubber band with the DC's current pen and brush while placed or dragged, and says
// where the mouse hits it and when it is illegal. Created by CTADrswObjectFactory; UI thread.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "CTAObject.h"
#include "platform/CString.h"

// What every kind holds besides the base: its points, the drawn points or the segment queue,
// and how many points were added.
class CTAObjectShape : public CTAObject {
 public:
  struct Segment {
    int x1, y1, x2, y2;
  };

  CTAObject_Point* GetObjectPts() override { return m_pts.data(); }
  unsigned SetPoint(CPoint point) override;
  unsigned GetAddedPointCount() const { return m_nAddPointCount; }
  const std::array<Gdiplus::Point, 2>& GetDrawnPoints() const { return m_drawn; }
  const std::deque<Segment>& GetSegments() const { return m_segments; }

 protected:
  CTAObjectShape(unsigned points, bool singlePoint);
  void Configure(const Gdiplus::Color& color, float width) {
    m_crDraw = color;
    m_fPenWidth = width;
  }
  Gdiplus::Point Pt(unsigned i) const { return m_pts[i].GetGDIPoint(); }
  // The extended line through two points drawn with the DC's pen; nothing when it misses.
  void DrawExtendedLine(CDC* dc, const Gdiplus::Point& a, const Gdiplus::Point& b);
  // The extended line through `through` parallel to slope m (the auxiliary point rule).
  void DrawParallel(CDC* dc, const Gdiplus::Point& through, int64_t m);
  static Gdiplus::Point AuxiliaryPoint(const Gdiplus::Point& p, int64_t m);
  void AddSegment(const Gdiplus::Point& a, const Gdiplus::Point& b) { m_segments.push_back({a.X, a.Y, b.X, b.Y}); }
  static void DrawSegment(Gdiplus::Graphics& g, const Gdiplus::Pen& pen, const Segment& s) {
    g.DrawLine(&pen, s.x1, s.y1, s.x2, s.y2);
  }
  static void PathSegment(Gdiplus::GraphicsPath& path, const Segment& s) {
    path.StartFigure();
    path.AddLine(s.x1, s.y1, s.x2, s.y2);
  }
  // The outer segments inside the area (all edges inside): the golden section's and the band's rule.
  int OuterSegmentsIllegal() const;
  // Whether the point is on the outer segments (the golden section's and the band's hit), within
  // the pen widths `steps` allows.
  int OuterSegmentsHit(const CPoint& point, int steps) const;
  // The drawn pair as one line (the line's and the horizontal and vertical lines' figure): drawn,
  // and hit within the pen widths `steps` allows.
  void DrawDrawnLine(Gdiplus::Graphics& graphics);
  int DrawnLineHit(const CPoint& point, int steps) const;
  bool InsideAll(int x, int y) const {
    return x >= m_rcArea.left && x <= m_rcArea.right && y >= m_rcArea.top && y <= m_rcArea.bottom;
  }

  std::vector<CTAObject_Point> m_pts;
  std::array<Gdiplus::Point, 2> m_drawn{};
  std::deque<Segment> m_segments;
  unsigned m_nAddPointCount = 0;
  bool m_bSinglePoint = false;
};

// A kind's run-time class, its point count and whether every added point lands on the first, and
// the constructors every kind has: the default one for the factory, and one with a colour and a
// pen width.
template <unsigned Points, bool SinglePoint = false>
class CTAObjectKind : public CTAObjectShape {
 public:
  static constexpr unsigned sm_NeedPointNum = Points;
  CTAObjectKind() : CTAObjectShape(Points, SinglePoint) {}
  CTAObjectKind(const Gdiplus::Color& color, float width) : CTAObjectKind() { Configure(color, width); }
};

// The members each kind defines for itself: what it draws, where the mouse hits it, the geometry
// of its points and its rubber band.
#define DECLARE_TA_OBJECT_KIND(class_name)                              \
  DECLARE_DYNCREATE(class_name)                                         \
  using CTAObjectKind::CTAObjectKind;                                   \
  void DrawObject(Gdiplus::Graphics& graphics) override;                \
  int IsPtOnObject(const CPoint& point) const override;                 \
  void CalcRelativePoint() override;                                    \
  void DrawVirtualObject(CDC* dc, CPoint* points, int count) override;  \
  void UpdateVirtualObject(CDC* dc, CPoint* points, int count) override;

class CTAObject_Line : public CTAObjectKind<2> {
  DECLARE_TA_OBJECT_KIND(CTAObject_Line)
  int IsIllegalObject() override;
  // The drawn pair for two points: the extended crossings for type 1, the points otherwise.
  int GetSpecialPoints(const Gdiplus::Point& a, const Gdiplus::Point& b, Gdiplus::Point* out) const;
};

class CTAObject_DoubleLine : public CTAObjectKind<3> {
  DECLARE_TA_OBJECT_KIND(CTAObject_DoubleLine)
  void ObjectPointsOffSet(const CPoint* drag, int count, Gdiplus::Point* out) override;
};

class CTAObject_HVLine : public CTAObjectKind<1, true> {
  DECLARE_TA_OBJECT_KIND(CTAObject_HVLine)
  void ObjectPointsOffSet(const CPoint* drag, int count, Gdiplus::Point* out) override;
  int IsIllegalObject() override { return AnchorInside(0) ? 0 : 1; }
  void DrawNode(Gdiplus::Graphics& graphics) override;
  int GetSpecialPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const;
  void GetHorizontalPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const;
  void GetVerticalPoints(const Gdiplus::Point& p, Gdiplus::Point* out) const;
  void DrawNode_Hor(Gdiplus::Graphics& graphics) { CTAObject::DrawNode(graphics); }
  void DrawNode_Ver(Gdiplus::Graphics& graphics) { CTAObject::DrawNode(graphics); }
};

// The rectangle and the ellipse: the box through two corners, drawn, hit and banded as its
// outline; they differ only in which outline.
template <bool Ellipse>
class CTAObjectBox : public CTAObjectKind<2> {
 public:
  using CTAObjectKind::CTAObjectKind;
  void DrawObject(Gdiplus::Graphics& graphics) override;
  int IsPtOnObject(const CPoint& point) const override;
  void CalcRelativePoint() override;
  void DrawVirtualObject(CDC* dc, CPoint* points, int count) override;
  void UpdateVirtualObject(CDC* dc, CPoint* points, int count) override;

 private:
  static void DrawOutline(CDC* dc, const CRect& box);
};

class CTAObject_Rectangle : public CTAObjectBox<false> {
  DECLARE_DYNCREATE(CTAObject_Rectangle)
  using CTAObjectBox::CTAObjectBox;
};

class CTAObject_Ellipse : public CTAObjectBox<true> {
  DECLARE_DYNCREATE(CTAObject_Ellipse)
  using CTAObjectBox::CTAObjectBox;
};

class CTAObject_GoldenSection : public CTAObjectKind<2> {
  DECLARE_TA_OBJECT_KIND(CTAObject_GoldenSection)
  int IsIllegalObject() override { return OuterSegmentsIllegal(); }
};

class CTAObject_GannFan : public CTAObjectKind<2> {
  DECLARE_TA_OBJECT_KIND(CTAObject_GannFan)
  int IsIllegalObject() override;
  void PaintVirtualObject(CDC* dc, const Gdiplus::Point& origin, const Gdiplus::Point& second);
  // The end of a ray of slope s from the origin on the right, bottom or top edge; 1 when found.
  int GetBoundPoint(int64_t slope, const Gdiplus::Point& origin, Gdiplus::Point& out) const;
};

class CTAObject_Tack : public CTAObjectKind<1, true> {
  DECLARE_TA_OBJECT_KIND(CTAObject_Tack)
  void ObjectPointsOffSet(const CPoint* drag, int count, Gdiplus::Point* out) override;
  int IsIllegalObject() override { return AnchorInside(0) ? 0 : 1; }
  int PtInObjectNode(const CPoint&) override { return -1; }
  // The label: the anchor price (price tack) or the anchor date (date tack).
  CString GetLabel();
};

class CTAObject_2VLines : public CTAObjectKind<2> {
  DECLARE_TA_OBJECT_KIND(CTAObject_2VLines)
  int IsIllegalObject() override { return OuterSegmentsIllegal(); }
};
