// CTAObject: a drawing object the user places over a price pane (a line, channel, rectangle,
// ellipse, golden section, Gann fan, tack or interval band). Each defining point is kept twice:
// as a screen position the kind draws from, and as an anchor (bar time and price) the pane
// re-anchors it from whenever its scale changes. The kinds (CTAObjectKinds.h) draw the finished
// object with GDI+ and its rubber band with GDI on the window's DC. Created by the factory,
// owned by the window while placed and by the pane from InsertDrawObject on. UI thread only.
#pragma once

#include <cstdint>

#include "platform/GdiPlus.h"
#include "platform/Geometry.h"
#include "platform/Wnd.h"

class CDC;

// One defining point: working position and anchor (time, price, screen point at last anchoring).
class CTAObject_Point {
 public:
  CTAObject_Point() = default;
  CTAObject_Point(int x, int y) : m_x(x), m_y(y) {}
  explicit CTAObject_Point(const CPoint& p) : m_x(p.x), m_y(p.y) {}
  explicit CTAObject_Point(const Gdiplus::Point& p) : m_x(p.X), m_y(p.Y) {}
  // Copies carry the working position only; the target's anchor stays as it was.
  CTAObject_Point(const CTAObject_Point& other) : m_x(other.m_x), m_y(other.m_y) {}
  CTAObject_Point& operator=(const CTAObject_Point& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
  }
  virtual ~CTAObject_Point() = default;

  CPoint GetPoint() const { return CPoint(m_x, m_y); }
  Gdiplus::Point GetGDIPoint() const { return Gdiplus::Point(m_x, m_y); }
  Gdiplus::PointF GetGDIPointF() const { return Gdiplus::PointF(static_cast<float>(m_x), static_cast<float>(m_y)); }
  void UpdatePoint(const CPoint& p) { m_x = p.x, m_y = p.y; }
  void UpdateGDIPoint(const Gdiplus::Point& p) { m_x = p.X, m_y = p.Y; }
  void InitializeUpdate() { m_nTime = 0, m_nPrice = 0, m_nOrgX = 0, m_nOrgY = 0; }

  uint64_t GetOriginalDataTime() const { return m_nTime; }
  void SetOriginalDataTime(uint64_t time) { m_nTime = time; }
  long GetOriginalPrice() const { return m_nPrice; }
  void SetOriginalPrice(long price) { m_nPrice = static_cast<int32_t>(price); }
  int GetOriginalPointX() const { return m_nOrgX; }
  int GetOriginalPointY() const { return m_nOrgY; }
  void SetOriginalPointX(int x) { m_nOrgX = x; }
  void SetOriginalPointY(int y) { m_nOrgY = y; }

 private:
  int32_t m_x = 0, m_y = 0;
  uint64_t m_nTime = 0;
  int32_t m_nPrice = 0;
  int32_t m_nOrgX = 0, m_nOrgY = 0;
};

class CTAObject : public CObject {
  DECLARE_DYNAMIC(CTAObject)

 public:
  enum ETaDrawType : int {
    DRAW_LINE = 1,
    DRAW_LINE_SEGMENT = 2,
    DRAW_DOUBLE_LINE = 3,
    DRAW_HORIZONTAL_LINE = 4,
    DRAW_VERTICAL_LINE = 5,
    DRAW_RECTANGLE = 6,
    DRAW_ELLIPSE = 7,
    DRAW_GOLDEN_SECTION = 8,
    DRAW_GANN_FAN = 9,
    DRAW_PRICE_TACK = 10,
    DRAW_DATE_TACK = 11,
    DRAW_INTERVAL = 12,
  };
  enum EUpdateType : int { UPDATE_MOVE_OBJECT = 0, UPDATE_MOVE_NODE = 1, UPDATE_NONE = 2 };

  CTAObject();
  ~CTAObject() override = default;

  virtual void DrawObject(Gdiplus::Graphics& graphics) = 0;
  virtual int IsPtOnObject(const CPoint& point) const = 0;
  virtual void CalcRelativePoint() = 0;
  virtual void DrawVirtualObject(CDC* dc, CPoint* points, int count) = 0;
  virtual void UpdateVirtualObject(CDC* dc, CPoint* points, int count) = 0;
  virtual void ObjectPointsOffSet(const CPoint* drag, int count, Gdiplus::Point* out);
  virtual int IsIllegalObject();
  virtual int PtInObjectNode(const CPoint& point);
  virtual unsigned SetPoint(CPoint point) = 0;
  virtual CTAObject_Point* GetObjectPts() = 0;
  virtual void DrawNode(Gdiplus::Graphics& graphics);

  void Initialize();
  float GetDrawPenWidth() const { return m_fPenWidth; }
  void SetDrawPenWidth(float width) { m_fPenWidth = width; }
  ETaDrawType GetObjectType() const { return m_eType; }
  void SetObjectType(ETaDrawType type) { m_eType = type; }
  Gdiplus::Color GetDrawColor() const { return m_crDraw; }
  void SetDrawColor(const Gdiplus::Color& color) { m_crDraw = color; }
  Gdiplus::Color GetNodeColor() const { return m_crNode; }
  void SetNodeColor(const Gdiplus::Color& color) { m_crNode = color; }
  CRect GetDrawArea() const { return m_rcArea; }
  void SetDrawArea(const CRect& area) { m_rcArea = area; }
  unsigned GetNeedPointNum() const { return m_nNeedPointNum; }
  void SetNeedPointNum(unsigned count) { m_nNeedPointNum = count; }
  int GetDisabelObject() const { return m_bDisabled; }
  void SetDisableObject(int disabled) { m_bDisabled = disabled; }
  int GetObjectSelect() const { return m_bSelected; }
  void SetObjectSelect(int selected) { m_bSelected = selected; }
  EUpdateType GetObUpateType() const { return m_eUpdateType; }
  void SetObUpdateType(EUpdateType type) { m_eUpdateType = type; }
  int GetMoveNodeIdx() const { return m_nMoveNodeIdx; }
  void SetMoveNodeIdx(int index) { m_nMoveNodeIdx = index; }
  long GetPriceDot() const { return m_nPriceDot; }
  void SetPriceDot(long dot) { m_nPriceDot = dot; }
  CPoint GetBoundPoint() const { return CPoint(m_nBoundX, m_nBoundY); }
  int GetBoundPointIdx() const { return m_nBoundIdx; }

  CPoint GetPointAt(unsigned i) { return GetObjectPts()[i].GetPoint(); }
  void UpdatePointAt(const CPoint& point, unsigned i) { GetObjectPts()[i].UpdatePoint(point); }
  CPoint GetOriginalPointAt(unsigned i) {
    const CTAObject_Point& p = GetObjectPts()[i];
    return CPoint(p.GetOriginalPointX(), p.GetOriginalPointY());
  }
  uint64_t GetDataTimeFromPoint(unsigned i) { return GetObjectPts()[i].GetOriginalDataTime(); }
  void SetDataTimeToPoint(unsigned i, uint64_t time) { GetObjectPts()[i].SetOriginalDataTime(time); }
  long GetPriceFromPoint(unsigned i) { return GetObjectPts()[i].GetOriginalPrice(); }
  void SetPriceToPoint(unsigned i, long price) { GetObjectPts()[i].SetOriginalPrice(price); }
  int GetOriginalPtXFromPoint(unsigned i) { return GetObjectPts()[i].GetOriginalPointX(); }
  int GetOriginalPtYFromPoint(unsigned i) { return GetObjectPts()[i].GetOriginalPointY(); }
  void SetOriginalPtXToPoint(unsigned i, int x) { GetObjectPts()[i].SetOriginalPointX(x); }
  void SetOriginalPtYToPoint(unsigned i, int y) { GetObjectPts()[i].SetOriginalPointY(y); }

  static Gdiplus::Rect Point2Rect(const Gdiplus::Point& a, const Gdiplus::Point& b);
  static CRect Point2CRect(const Gdiplus::Point& a, const Gdiplus::Point& b);
  static CRect CPoint2CRect(const CPoint& a, const CPoint& b);

  // Public for the kinds' shared geometry and its tests.
  // The line through p0 and p1 extended to the draw area: up to `maximum` edge crossings
  // (top, bottom, then left and right) written to `out`; 1 when one was written. A vertical or
  // horizontal line gives its two crossings with the top and bottom (left and right) edges.
  int ConvertNormalPtToBoundPt(const Gdiplus::Point& p0, const Gdiplus::Point& p1, int maximum,
                               Gdiplus::Point* out) const;
  int IsIllegalPoint(const Gdiplus::Point& point) const;
  // The fixed-point slope (1/10000 pixel of y per pixel of x) of two points, + 1; formed in 64
  // bits. The caller ensures the x differ.
  static int64_t SlopeOf(int x0, int y0, int x1, int y1);

 protected:
  void GetPoints(Gdiplus::Point* out, int count);
  static Gdiplus::Font* GetGdiFont();
  // Inside the area with the right and bottom edges outside (anchor points of legality).
  bool AnchorInside(unsigned i);
  // The outline test shared by the kinds: a path of the drawn geometry, probed at the point and
  // along its diagonal up to `steps` pixels.
  int OutlineHit(const Gdiplus::GraphicsPath& path, const CPoint& point, int steps) const;

  float m_fPenWidth = 1.0f;
  ETaDrawType m_eType = static_cast<ETaDrawType>(0);
  Gdiplus::Color m_crDraw{0xFF000000u};
  Gdiplus::Color m_crNode{0xFF000000u};
  CRect m_rcArea;
  unsigned m_nNeedPointNum = 0;
  int m_bDisabled = 0;
  int m_bSelected = 0;
  EUpdateType m_eUpdateType = UPDATE_NONE;
  int m_nMoveNodeIdx = -1;
  long m_nPriceDot = 2;
  int m_nBoundX = 0, m_nBoundY = 0;
  int m_nBoundIdx = -1;
};
