// The drawing objects: the extension of a line to the draw area (with vertical, horizontal and
// steep lines), the kinds' geometry (golden section, Gann fan, horizontal and vertical lines,
// double line, clipped extended line), nodes, point moves, tack labels and the factory.
#include <memory>
#include <tuple>
#include <vector>

#include "CKorvixFontHolder.h"
#include "CTADrswObjectFactory.h"
#include "CTAObjectKinds.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "platform/GdiPlus.h"

namespace {

// An object of one kind placed at working (and anchor) points inside a draw area.
template <typename Kind>
std::unique_ptr<Kind> DrawObjectPlaced(CTAObject::ETaDrawType type, const CRect& area,
                                       std::initializer_list<CPoint> points) {
  auto object = std::make_unique<Kind>();
  object->Initialize();
  object->SetDrawArea(area);
  object->SetObjectType(type);
  for (const CPoint& p : points) {
    const unsigned k = object->SetPoint(p);
    object->SetOriginalPtXToPoint(object->GetNeedPointNum() == 1 ? 0 : k, p.x);
    object->SetOriginalPtYToPoint(object->GetNeedPointNum() == 1 ? 0 : k, p.y);
  }
  object->CalcRelativePoint();
  return object;
}

bool DrawObjectInked(Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color c;
  bitmap.GetPixel(x, y, &c);
  return c.GetA() > 0;
}

using DrawObjectTest = EngineTest;

TEST_F(DrawObjectTest, ExtensionOfALineToTheDrawArea) {
  CTAObject_Line line;
  line.SetDrawArea(CRect(0, 0, 400, 300));
  const struct {
    Gdiplus::Point p0, p1;
    int result;
    Gdiplus::Point a, b;
  } cases[] = {
      {{100, 100}, {200, 150}, 1, {0, 50}, {400, 250}},
      {{100, 100}, {120, 300}, 1, {91, 0}, {120, 300}},
      // Same x and same y: the crossings the vertical and horizontal line kinds draw.
      {{50, 20}, {50, 200}, 1, {50, 0}, {50, 300}},
      {{20, 80}, {200, 80}, 1, {0, 80}, {400, 80}},
      // A slope of 3e9 in fixed point: the products need 64 bits.
      {{0, 0}, {1, 300000}, 1, {1, 0}, {1, 300}},
      {{500, 0}, {600, 50}, 0, {-7, -7}, {-7, -7}},
      // Crossing the top and the bottom and touching the left edge at the corner: the two edge
      // crossings found first are kept.
      {{0, 0}, {400, 300}, 1, {1, 0}, {400, 300}},
  };
  for (const auto& c : cases) {
    Gdiplus::Point out[2] = {{-7, -7}, {-7, -7}};
    EXPECT_EQ(line.ConvertNormalPtToBoundPt(c.p0, c.p1, 2, out), c.result) << c.p0.X << "," << c.p0.Y;
    EXPECT_TRUE(out[0].Equals(c.a) && out[1].Equals(c.b))
        << c.p0.X << "," << c.p0.Y << " -> " << out[0].X << "," << out[0].Y << " " << out[1].X << "," << out[1].Y;
  }
  EXPECT_EQ(CTAObject::SlopeOf(100, 100, 200, 150), 5001);
  EXPECT_EQ(CTAObject::SlopeOf(100, 100, 120, 300), 100001);
}

TEST_F(DrawObjectTest, ExtendedLineDrawsAndDisablesFromItsCrossings) {
  auto vertical = DrawObjectPlaced<CTAObject_Line>(CTAObject::DRAW_LINE, CRect(0, 0, 400, 300), {{50, 20}, {50, 200}});
  EXPECT_EQ(vertical->GetDisabelObject(), 0);
  EXPECT_TRUE(vertical->GetDrawnPoints()[0].Equals(Gdiplus::Point(50, 0)));
  EXPECT_TRUE(vertical->GetDrawnPoints()[1].Equals(Gdiplus::Point(50, 300)));
  auto segment =
      DrawObjectPlaced<CTAObject_Line>(CTAObject::DRAW_LINE_SEGMENT, CRect(0, 0, 400, 300), {{50, 20}, {60, 200}});
  EXPECT_TRUE(segment->GetDrawnPoints()[1].Equals(Gdiplus::Point(60, 200))) << "a segment keeps its points";
  // A line whose second anchor lies below the area is moved back onto the bottom edge.
  auto clipped =
      DrawObjectPlaced<CTAObject_Line>(CTAObject::DRAW_LINE_SEGMENT, CRect(0, 0, 400, 300), {{100, 100}, {200, 400}});
  EXPECT_EQ(clipped->IsIllegalObject(), 1);
  EXPECT_EQ(clipped->GetBoundPointIdx(), 1);
  EXPECT_EQ(clipped->GetBoundPoint(), CPoint(166, 300));
  EXPECT_EQ(clipped->GetPointAt(1), CPoint(166, 300));
  auto upright =
      DrawObjectPlaced<CTAObject_Line>(CTAObject::DRAW_LINE_SEGMENT, CRect(0, 0, 400, 300), {{100, 100}, {100, 400}});
  EXPECT_EQ(upright->IsIllegalObject(), 0) << "both anchors at one x are never illegal here";
}

TEST_F(DrawObjectTest, GoldenSectionLevels) {
  auto golden = DrawObjectPlaced<CTAObject_GoldenSection>(CTAObject::DRAW_GOLDEN_SECTION, CRect(0, 0, 400, 400),
                                                          {{100, 100}, {300, 300}});
  const int levels[] = {100, 138, 176, 200, 223, 261, 300};
  ASSERT_EQ(golden->GetSegments().size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const auto& s = golden->GetSegments()[i];
    EXPECT_EQ(s.y1, levels[i]);
    EXPECT_EQ(s.y2, levels[i]);
    EXPECT_EQ(s.x1, 100);
    EXPECT_EQ(s.x2, 300);
  }
  EXPECT_EQ(golden->IsIllegalObject(), 0);
  // Outer levels solid, the five between dash-dot: count the inked pixels along each level.
  Gdiplus::Bitmap bitmap(400, 400);
  {
    Gdiplus::Graphics graphics(&bitmap);
    golden->DrawObject(graphics);
  }
  for (size_t i = 0; i < 7; ++i) {
    int inked = 0;
    for (int x = 102; x < 298; ++x) inked += DrawObjectInked(bitmap, x, levels[i]) ? 1 : 0;
    if (i == 0 || i == 6)
      EXPECT_EQ(inked, 196) << "level " << levels[i] << " is solid";
    else
      EXPECT_LT(inked, 180) << "level " << levels[i] << " has gaps";
  }
}

TEST_F(DrawObjectTest, GannFanRays) {
  auto fan =
      DrawObjectPlaced<CTAObject_GannFan>(CTAObject::DRAW_GANN_FAN, CRect(0, 0, 400, 300), {{100, 200}, {200, 100}});
  EXPECT_EQ(CTAObject::SlopeOf(100, 200, 200, 100), -9999);
  const Gdiplus::Point ends[] = {{400, 163}, {400, 126}, {400, 101}, {400, 51}, {300, 0},
                                 {200, 0},   {166, 0},   {150, 0},   {125, 0}};
  ASSERT_EQ(fan->GetSegments().size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    const auto& s = fan->GetSegments()[i];
    EXPECT_EQ(s.x1, 100);
    EXPECT_EQ(s.y1, 200);
    EXPECT_TRUE(Gdiplus::Point(s.x2, s.y2).Equals(ends[i])) << i << ": " << s.x2 << "," << s.y2;
  }
  EXPECT_EQ(fan->IsIllegalObject(), 0);
  // The ray through the second point is the solid one and the one the mouse hits.
  Gdiplus::Bitmap bitmap(400, 300);
  {
    Gdiplus::Graphics graphics(&bitmap);
    fan->DrawObject(graphics);
  }
  int solid = 0;
  for (int x = 110; x < 190; ++x) solid += DrawObjectInked(bitmap, x, 300 - x) ? 1 : 0;
  EXPECT_EQ(solid, 80);
  EXPECT_EQ(fan->IsPtOnObject(CPoint(150, 150)), 1);
  EXPECT_EQ(fan->IsPtOnObject(CPoint(200, 125)), 0) << "another ray does not hit";
  // A second point 5 pixels or less to the right: illegal, and no rubber band.
  auto narrow =
      DrawObjectPlaced<CTAObject_GannFan>(CTAObject::DRAW_GANN_FAN, CRect(0, 0, 400, 300), {{100, 200}, {105, 100}});
  EXPECT_EQ(narrow->IsIllegalObject(), 1);
  Reset();
  CPoint rubber[2] = {{100, 200}, {105, 100}};
  narrow->DrawVirtualObject(&dc, rubber, 2);
  EXPECT_TRUE(Recorded().lines.empty());
  rubber[1] = CPoint(200, 100);
  narrow->DrawVirtualObject(&dc, rubber, 2);
  EXPECT_EQ(Recorded().lines.size(), 9u);
}

TEST_F(DrawObjectTest, HorizontalAndVerticalLines) {
  const CRect area(10, 20, 410, 220);
  auto horizontal = DrawObjectPlaced<CTAObject_HVLine>(CTAObject::DRAW_HORIZONTAL_LINE, area, {{50, 120}});
  EXPECT_TRUE(horizontal->GetDrawnPoints()[0].Equals(Gdiplus::Point(10, 120)));
  EXPECT_TRUE(horizontal->GetDrawnPoints()[1].Equals(Gdiplus::Point(410, 120)));
  auto vertical = DrawObjectPlaced<CTAObject_HVLine>(CTAObject::DRAW_VERTICAL_LINE, area, {{50, 120}});
  EXPECT_TRUE(vertical->GetDrawnPoints()[0].Equals(Gdiplus::Point(50, 20)));
  EXPECT_TRUE(vertical->GetDrawnPoints()[1].Equals(Gdiplus::Point(50, 220)));
  // One point, which jumps to the mouse whatever the drag.
  const CPoint drag[2] = {{50, 120}, {70, 90}};
  Gdiplus::Point out[1];
  horizontal->SetObUpdateType(CTAObject::UPDATE_MOVE_OBJECT);
  horizontal->ObjectPointsOffSet(drag, 2, out);
  EXPECT_TRUE(out[0].Equals(Gdiplus::Point(70, 90)));
}

TEST_F(DrawObjectTest, NodesAndPointMoves) {
  auto rect =
      DrawObjectPlaced<CTAObject_Rectangle>(CTAObject::DRAW_RECTANGLE, CRect(0, 0, 400, 300), {{100, 100}, {200, 150}});
  EXPECT_EQ(rect->PtInObjectNode(CPoint(94, 100)), 0) << "6 pixels left of a node hits it";
  EXPECT_EQ(rect->PtInObjectNode(CPoint(106, 100)), -1) << "6 pixels right does not";
  EXPECT_EQ(rect->PtInObjectNode(CPoint(205, 155)), 1);
  const CPoint drag[2] = {{0, 0}, {10, -5}};
  Gdiplus::Point out[2] = {{-1, -1}, {-1, -1}};
  rect->SetObUpdateType(CTAObject::UPDATE_MOVE_NODE);
  rect->SetMoveNodeIdx(-1);
  rect->ObjectPointsOffSet(drag, 2, out);
  EXPECT_TRUE(out[0].Equals(Gdiplus::Point(-1, -1)) && out[1].Equals(Gdiplus::Point(-1, -1))) << "nothing written";
  rect->SetMoveNodeIdx(1);
  rect->ObjectPointsOffSet(drag, 2, out);
  EXPECT_TRUE(out[1].Equals(Gdiplus::Point(210, 145)));
  EXPECT_TRUE(out[0].Equals(Gdiplus::Point(100, 100)));
  // A double line: a whole move carries the third point; moving node 2 moves only it.
  auto channel = DrawObjectPlaced<CTAObject_DoubleLine>(CTAObject::DRAW_DOUBLE_LINE, CRect(0, 0, 400, 300),
                                                        {{100, 100}, {200, 150}, {150, 200}});
  Gdiplus::Point three[3];
  channel->SetObUpdateType(CTAObject::UPDATE_MOVE_OBJECT);
  channel->ObjectPointsOffSet(drag, 2, three);
  EXPECT_TRUE(three[0].Equals(Gdiplus::Point(110, 95)) && three[1].Equals(Gdiplus::Point(210, 145)) &&
              three[2].Equals(Gdiplus::Point(160, 195)));
  channel->SetObUpdateType(CTAObject::UPDATE_MOVE_NODE);
  channel->SetMoveNodeIdx(2);
  channel->ObjectPointsOffSet(drag, 2, three);
  EXPECT_TRUE(three[0].Equals(Gdiplus::Point(100, 100)) && three[1].Equals(Gdiplus::Point(200, 150)) &&
              three[2].Equals(Gdiplus::Point(160, 195)));
  ASSERT_EQ(channel->GetSegments().size(), 2u) << "the line and its parallel";
  // The copy of a point carries its working position only.
  CTAObject_Point a(5, 6), b(1, 2);
  a.SetOriginalPrice(700);
  b.SetOriginalPrice(900);
  b = a;
  EXPECT_EQ(b.GetPoint(), CPoint(5, 6));
  EXPECT_EQ(b.GetOriginalPrice(), 900);
}

TEST_F(DrawObjectTest, BaseDefaultsLegalityAndTheRuntimeClass) {
  CTAObject_Rectangle object;
  EXPECT_EQ(object.GetDrawColor().GetValue(), 0xFF000000u);
  EXPECT_EQ(object.GetNodeColor().GetValue(), 0xFF000000u);
  EXPECT_EQ(object.GetObUpateType(), CTAObject::UPDATE_NONE);
  EXPECT_EQ(object.GetMoveNodeIdx(), -1);
  EXPECT_EQ(object.GetPriceDot(), 2);
  EXPECT_EQ(object.GetBoundPointIdx(), -1);
  EXPECT_EQ(object.GetBoundPoint(), CPoint(0, 0));
  object.SetObjectSelect(1);
  object.SetDisableObject(1);
  object.Initialize();
  EXPECT_EQ(object.GetNodeColor().GetValue(), 0xFFFEBCF9u);
  EXPECT_EQ(static_cast<int>(object.GetObjectType()), 0);
  EXPECT_EQ(object.GetObjectSelect(), 0);
  EXPECT_EQ(object.GetDisabelObject(), 0);
  const CRuntimeClass* base = RUNTIME_CLASS(CTAObject);
  EXPECT_STREQ(base->m_lpszClassName, "CTAObject");
  EXPECT_EQ(base->m_pfnCreateObject, nullptr) << "abstract: no creation function";
  ASSERT_NE(base->m_pfnGetBaseClass, nullptr);
  EXPECT_EQ(base->m_pfnGetBaseClass(), RUNTIME_CLASS(CObject));
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
  // The right edge belongs to the area for a point, but not for an anchor of the object.
  object.SetDrawArea(CRect(0, 0, 400, 300));
  EXPECT_EQ(object.IsIllegalPoint(Gdiplus::Point(400, 100)), 0);
  EXPECT_EQ(object.IsIllegalPoint(Gdiplus::Point(401, 100)), 1);
  EXPECT_EQ(object.IsIllegalPoint(Gdiplus::Point(0, 300)), 0);
  object.SetPoint(CPoint(100, 100));
  object.SetPoint(CPoint(400, 100));
  for (unsigned i = 0; i < 2; ++i) {
    object.SetOriginalPtXToPoint(i, object.GetPointAt(i).x);
    object.SetOriginalPtYToPoint(i, object.GetPointAt(i).y);
  }
  EXPECT_EQ(object.IsIllegalObject(), 1);
  object.SetOriginalPtXToPoint(1, 399);
  EXPECT_EQ(object.IsIllegalObject(), 0);
  object.SetOriginalPtYToPoint(0, 300);
  EXPECT_EQ(object.IsIllegalObject(), 1) << "nor the bottom edge";
}

TEST_F(DrawObjectTest, TackLabelsAndHits) {
  auto price = DrawObjectPlaced<CTAObject_Tack>(CTAObject::DRAW_PRICE_TACK, CRect(0, 0, 400, 300), {{100, 100}});
  price->SetPriceToPoint(0, 12350);
  price->SetPriceDot(2);
  EXPECT_EQ(std::string(price->GetLabel()), "123.5");
  auto date = DrawObjectPlaced<CTAObject_Tack>(CTAObject::DRAW_DATE_TACK, CRect(0, 0, 400, 300), {{100, 100}});
  date->SetDataTimeToPoint(0, static_cast<uint64_t>((2009u << 16) | (3u << 8) | 17u) << 32);
  EXPECT_EQ(std::string(date->GetLabel()), "2009/3/17");
  // The label is written in the product's small font.
  CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->SetSmallFont(taFont);
  Reset();
  {
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    date->DrawObject(graphics);
  }
  const Platform::RecordedText* label = Recorded().FindText("2009/3/17");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->position.x, 106);
  EXPECT_EQ(price->PtInObjectNode(CPoint(100, 100)), -1) << "a tack has no nodes";
  EXPECT_EQ(price->IsPtOnObject(CPoint(94, 94)), 1);
  EXPECT_EQ(price->IsPtOnObject(CPoint(106, 100)), 0);
}

TEST_F(DrawObjectTest, RubberBandsAndPointCounts) {
  const CRect area(0, 0, 400, 300);
  using Line = std::tuple<long, long, long, long>;
  auto lines = [&]() {
    std::vector<Line> out;
    for (const auto& l : Recorded().lines) out.emplace_back(l.from.x, l.from.y, l.to.x, l.to.y);
    return out;
  };
  // Placing a golden section: its two outer levels to the mouse.
  auto golden = DrawObjectPlaced<CTAObject_GoldenSection>(CTAObject::DRAW_GOLDEN_SECTION, area, {{100, 100}});
  CPoint mouse[2] = {{100, 100}, {250, 200}};
  Reset();
  golden->DrawVirtualObject(&dc, mouse, 2);
  EXPECT_EQ(lines(), (std::vector<Line>{{100, 100, 250, 100}, {100, 200, 250, 200}}));
  // Placing an interval: the band between the click and the mouse, over the area's height, in
  // palette colour 326.
  auto interval = DrawObjectPlaced<CTAObject_2VLines>(CTAObject::DRAW_INTERVAL, area, {{180, 50}});
  CPoint band[2] = {{180, 50}, {120, 90}};
  Reset();
  interval->DrawVirtualObject(&dc, band, 2);
  bool filled = false;
  for (const auto& r : Recorded().rects)
    filled |= r.color == Palette()->GetColor(326) && r.rect.left == 120 && r.rect.right == 180 && r.rect.top == 0 &&
              r.rect.bottom == 300;
  EXPECT_TRUE(filled);
  // Dragging a segment: red 8-pixel squares at both moved ends, then the segment between them.
  auto segment =
      DrawObjectPlaced<CTAObject_Line>(CTAObject::DRAW_LINE_SEGMENT, area, {{100, 100}, {200, 150}});
  segment->SetObUpdateType(CTAObject::UPDATE_MOVE_OBJECT);
  CPoint drag[2] = {{0, 0}, {10, 20}};
  Reset();
  segment->UpdateVirtualObject(&dc, drag, 2);
  int squares = 0;
  for (const auto& r : Recorded().rects)
    squares += r.color == RGB(255, 0, 0) && r.rect.right - r.rect.left == 8 && r.rect.bottom - r.rect.top == 8 &&
               ((r.rect.left == 106 && r.rect.top == 116) || (r.rect.left == 206 && r.rect.top == 166));
  EXPECT_EQ(squares, 2);
  EXPECT_EQ(lines(), (std::vector<Line>{{110, 120, 210, 170}}));
  // Point counts: kinds of one point keep writing point 0 and answer how many came before.
  CTAObject_HVLine horizontal;
  EXPECT_EQ(horizontal.SetPoint(CPoint(5, 6)), 0u);
  EXPECT_EQ(horizontal.SetPoint(CPoint(7, 8)), 1u);
  EXPECT_EQ(horizontal.GetPointAt(0), CPoint(7, 8));
  CTAObject_Rectangle rectangle;
  EXPECT_EQ(rectangle.SetPoint(CPoint(5, 6)), 0u);
  EXPECT_EQ(rectangle.SetPoint(CPoint(7, 8)), 1u);
  EXPECT_EQ(rectangle.GetPointAt(0), CPoint(5, 6));
}

TEST_F(DrawObjectTest, FactoryTypes) {
  CTADrswObjectFactory& factory = CTADrswObjectFactory::Instance();
  const char* kinds[] = {"CTAObject_Line",    "CTAObject_Line",      "CTAObject_DoubleLine", "CTAObject_HVLine",
                         "CTAObject_HVLine",  "CTAObject_Rectangle", "CTAObject_Ellipse",    "CTAObject_GoldenSection",
                         "CTAObject_GannFan", "CTAObject_Tack",      "CTAObject_Tack",       "CTAObject_2VLines"};
  for (int type = 1; type <= 12; ++type) {
    std::unique_ptr<CTAObject> object(factory.CreateObjectByType(static_cast<CTAObject::ETaDrawType>(type)));
    ASSERT_NE(object, nullptr) << type;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, kinds[type - 1]);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTAObject)));
  }
  EXPECT_EQ(factory.CreateObjectByType(static_cast<CTAObject::ETaDrawType>(0)), nullptr);
  EXPECT_EQ(factory.CreateObjectByType(static_cast<CTAObject::ETaDrawType>(13)), nullptr);
  EXPECT_EQ(factory.RegisterObjectClasses(), 0) << "the table is filled once";
}

}  // namespace
