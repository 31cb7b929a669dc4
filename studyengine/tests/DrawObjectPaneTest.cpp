// The drawing objects on a pane: creation, the cursor messages while placing, snapping to the
// flag price, address order, finishing and dragging, new prices, restoring saved objects and
// the transparency of the painted objects.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "CTAIndicator_KLine.h"
#include "CTAObjectKinds.h"
#include "EngineTestSupport.h"
#include "platform/Wnd.h"

namespace {

// The window's part in the cursor messages: it keeps what it was sent.
class DrawObjectParentWnd : public CWnd {
 public:
  std::vector<UINT> received;
  std::vector<LPARAM> params;
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "ta", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TA_LOCK_CURSOR || message == WM_TA_UNLOCK_CURSOR || message == WM_TA_AUTO_PASTE_POINT) {
      received.push_back(message);
      params.push_back(lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class DrawObjectOpenPane : public PlainPricePane {
 public:
  CTAObject* ObjectAt(unsigned i) { return GetDrawObjectPt(i); }
};

class DrawObjectPaneTest : public EngineTest {
 protected:
  void ShowBars(CTAIndicatorBaseClass& pane, int count = 300) {
    SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
    Deliver(pane, DailyBars(2024, 1, 2, count), StdDay, 2);
  }
  // Places an object of `type` by clicks, then finishes it as the window does.
  CTAObject* Place(CTAIndicatorBaseClass& pane, CTAObject::ETaDrawType type, std::initializer_list<CPoint> clicks) {
    CTAObject* object = pane.CreateDrawObject(type);
    if (!object) return nullptr;
    for (const CPoint& p : clicks) pane.AddPointToObject(object, p);
    pane.InsertDrawObject(object, Gdiplus::Color(0xFFFF0000u), 1.0f);
    return object;
  }
  CPoint SlotPoint(CTAIndicatorBaseClass& pane, long slot, long y) { return CPoint(pane.GetSlotCenterX(slot), y); }
};

TEST_F(DrawObjectPaneTest, CreatingAndPlacing) {
  PlainPricePane empty;
  SetUpPane(empty, IT_KLINE, CRect(0, 0, 800, 300));
  EXPECT_EQ(empty.CreateDrawObject(CTAObject::DRAW_LINE), nullptr) << "no data";
  DrawObjectParentWnd parent;
  ASSERT_TRUE(parent.Make());
  PlainPricePane pane;
  pane.SetParent(&parent);
  ShowBars(pane);
  EXPECT_EQ(pane.CreateDrawObject(static_cast<CTAObject::ETaDrawType>(0)), nullptr);
  EXPECT_EQ(pane.CreateDrawObject(static_cast<CTAObject::ETaDrawType>(13)), nullptr);
  CTAObject* interval = pane.CreateDrawObject(CTAObject::DRAW_INTERVAL);
  ASSERT_NE(interval, nullptr);
  EXPECT_STREQ(interval->GetRuntimeClass()->m_lpszClassName, "CTAObject_2VLines");
  EXPECT_EQ(interval->GetDrawArea(), pane.GetDataRect());
  pane.AddPointToObject(interval, SlotPoint(pane, 3, 100));
  pane.AddPointToObject(interval, SlotPoint(pane, 8, 100));
  pane.InsertDrawObject(interval, Gdiplus::Color(0xFF00FF00u), 1.0f);
  EXPECT_EQ(pane.GetDarwObjectCount(), 0u) << "an interval never stays";
  // A three-point channel: lock, lock, unlock; each point anchored at its bar and price.
  parent.received.clear();
  CTAObject* channel = pane.CreateDrawObject(CTAObject::DRAW_DOUBLE_LINE);
  for (long slot : {5, 15, 10}) pane.AddPointToObject(channel, SlotPoint(pane, slot, 60 + slot));
  EXPECT_EQ(parent.received, (std::vector<UINT>{WM_TA_LOCK_CURSOR, WM_TA_LOCK_CURSOR, WM_TA_UNLOCK_CURSOR}));
  EXPECT_EQ(channel->GetDataTimeFromPoint(1), pane.GetHistoryDataTime(pane.GetPosStart() + 15));
  EXPECT_EQ(channel->GetPriceFromPoint(1), pane.ConvertPointToPrice(SlotPoint(pane, 15, 75)));
  EXPECT_EQ(channel->GetPriceDot(), 2);
  pane.InsertDrawObject(channel, Gdiplus::Color(0xFF00FF00u), 2.0f);
  EXPECT_EQ(pane.GetDarwObjectCount(), 1u);
  CTAIndicatorBaseClass::SDrawObjectInfo info;
  pane.GetObjectInfo(info, 0);
  EXPECT_EQ(info.type, CTAObject::DRAW_DOUBLE_LINE);
  EXPECT_EQ(info.width, 2.0f);
  ASSERT_EQ(info.points.size(), 3u);
  EXPECT_EQ(static_cast<uint64_t>(info.points[2].time), pane.GetHistoryDataTime(pane.GetPosStart() + 10));
  EXPECT_NE(info.points[2].time, 0);
  pane.DeleteDrawObjectAll();
  EXPECT_EQ(pane.GetDarwObjectCount(), 0u);
}

TEST_F(DrawObjectPaneTest, SnapToTheFlagPrice) {
  DrawObjectParentWnd parent;
  ASSERT_TRUE(parent.Make());
  CTAIndicator_KLine pane;
  pane.SetParent(&parent);
  ShowBars(pane);
  long start = 0, end = 0;
  pane.GetDataRange(start, end);
  CPoint flag;
  ASSERT_TRUE(pane.GetFlagPoint(start + 10, flag));
  const struct {
    int above;
    bool snaps;
  } cases[] = {{2, false}, {3, true}, {30, true}, {31, false}};
  for (const auto& c : cases) {
    parent.received.clear();
    pane.AutoPastePoint(CTAObject::DRAW_LINE, CPoint(flag.x, flag.y - c.above));
    if (c.snaps) {
      ASSERT_EQ(parent.received, std::vector<UINT>{WM_TA_AUTO_PASTE_POINT}) << c.above;
      EXPECT_EQ(parent.params[0], start + 10);
    } else {
      EXPECT_TRUE(parent.received.empty()) << c.above;
    }
  }
  // A pane without flag points never snaps, wherever the mouse is, and gives no flag point.
  PlainPricePane plain;
  plain.SetParent(&parent);
  ShowBars(plain);
  parent.received.clear();
  const CRect data = plain.GetDataRect();
  for (int y : {static_cast<int>(flag.y - 10), static_cast<int>(data.top + 8), static_cast<int>(data.bottom - 20)})
    plain.AutoPastePoint(CTAObject::DRAW_LINE, CPoint(flag.x, y));
  EXPECT_TRUE(parent.received.empty());
  CPoint untouched(7, 9);
  EXPECT_EQ(plain.GetFlagPoint(start + 10, untouched), 0);
  EXPECT_EQ(untouched, CPoint(7, 9));
}

TEST_F(DrawObjectPaneTest, AddressOrderDecidesHitsAndIndexes) {
  PlainPricePane pane;
  ShowBars(pane);
  const CPoint a = SlotPoint(pane, 5, 100), b = SlotPoint(pane, 20, 150);
  CTAObject* first = Place(pane, CTAObject::DRAW_RECTANGLE, {a, b});
  CTAObject* second = Place(pane, CTAObject::DRAW_ELLIPSE, {a, SlotPoint(pane, 25, 200)});
  ASSERT_EQ(pane.GetDarwObjectCount(), 2u);
  CTAObject* lower = std::min(first, second);
  CTAObject::EUpdateType type = CTAObject::UPDATE_NONE;
  EXPECT_EQ(pane.IsMoveOnObject(a, type), lower) << "both have a node under the mouse";
  EXPECT_EQ(type, CTAObject::UPDATE_MOVE_NODE);
  EXPECT_EQ(lower->GetMoveNodeIdx(), 0);
  CTAIndicatorBaseClass::SDrawObjectInfo info;
  pane.GetObjectInfo(info, 0);
  EXPECT_EQ(info.type, lower->GetObjectType());
  // Selection: the selected object last in address order; recolouring only the selected.
  first->SetObjectSelect(1);
  second->SetObjectSelect(1);
  EXPECT_EQ(pane.GetObjectSelect(), std::max(first, second));
  pane.CancelObjSelect();
  EXPECT_EQ(pane.GetObjectSelect(), nullptr);
  second->SetObjectSelect(1);
  pane.ChangeObjectColor(Gdiplus::Color(0xFF0000FFu));
  pane.ChangeObjectLineWidth(3);
  EXPECT_EQ(second->GetDrawColor().GetValue(), 0xFF0000FFu);
  EXPECT_EQ(first->GetDrawColor().GetValue(), 0xFFFF0000u);
  EXPECT_EQ(second->GetDrawPenWidth(), 3.0f);
  pane.DeleteDrawObjectSel();
  EXPECT_EQ(pane.GetDarwObjectCount(), 1u);
  EXPECT_EQ(pane.IsMoveOnObject(CPoint(1, 1), type), nullptr);
  EXPECT_EQ(type, CTAObject::UPDATE_NONE);
  pane.DeleteDrawObjectAll();
}

TEST_F(DrawObjectPaneTest, TackDragModesPriceDotsAndObjectsOutsideTheArea) {
  PlainPricePane pane;
  ShowBars(pane);
  const CRect data = pane.GetDataRect();
  CTAObject* price = Place(pane, CTAObject::DRAW_PRICE_TACK, {SlotPoint(pane, 5, data.top + 40)});
  CTAObject* date = Place(pane, CTAObject::DRAW_DATE_TACK, {SlotPoint(pane, 9, data.top + 60)});
  CTAObject* box = Place(pane, CTAObject::DRAW_RECTANGLE,
                         {SlotPoint(pane, 12, data.top + 20), SlotPoint(pane, 30, data.top + 90)});
  ASSERT_EQ(pane.GetDarwObjectCount(), 3u);
  box->SetObUpdateType(CTAObject::UPDATE_MOVE_OBJECT);
  date->SetObUpdateType(CTAObject::UPDATE_MOVE_OBJECT);
  // Only tacks take the hovered one's mode; the other tack has none.
  pane.SetObjectUpdateType(price, CTAObject::UPDATE_MOVE_OBJECT);
  EXPECT_EQ(price->GetObUpateType(), CTAObject::UPDATE_MOVE_OBJECT);
  EXPECT_EQ(date->GetObUpateType(), CTAObject::UPDATE_NONE);
  EXPECT_EQ(box->GetObUpateType(), CTAObject::UPDATE_MOVE_OBJECT);
  pane.SetPriceDot(3);
  for (CTAObject* object : {price, date, box}) EXPECT_EQ(object->GetPriceDot(), 3);
  // A rectangle with a corner left of the bars cannot be kept; a tack there neither.
  Place(pane, CTAObject::DRAW_RECTANGLE, {CPoint(data.left - 20, data.top + 20), SlotPoint(pane, 30, data.top + 90)});
  Place(pane, CTAObject::DRAW_PRICE_TACK, {CPoint(data.right + 5, data.top + 20)});
  EXPECT_EQ(pane.GetDarwObjectCount(), 3u);
  pane.DeleteDrawObjectAll();
}

TEST_F(DrawObjectPaneTest, DraggingOffTheBars) {
  PlainPricePane pane;
  ShowBars(pane);
  const CRect data = pane.GetDataRect();
  const CPoint p0 = SlotPoint(pane, 10, data.top + 40), p1 = SlotPoint(pane, 20, data.top + 80);
  // Dragging a segment so that one end leaves the data area is refused.
  CTAObject* segment = Place(pane, CTAObject::DRAW_LINE_SEGMENT, {p0, p1});
  CTAObject::EUpdateType type = CTAObject::UPDATE_NONE;
  ASSERT_EQ(pane.IsMoveOnObject(p0, type), segment);
  CPoint drag[2] = {p0, CPoint(p0.x, data.top - 30)};
  pane.UpdateVirtualObject(segment, &dc, type, drag, 2);
  pane.UpdateDrawObject(segment, drag, 2);
  ASSERT_EQ(pane.GetDarwObjectCount(), 1u);
  EXPECT_EQ(pane.GetObjectSelect(), nullptr) << "the old object stays, unselected";
  EXPECT_EQ(segment->GetPointAt(0), p0);
  pane.DeleteDrawObjectAll();
  // The extended line moves, with that end brought back onto the edge along the line.
  CTAObject* line = Place(pane, CTAObject::DRAW_LINE, {p0, p1});
  ASSERT_EQ(pane.IsMoveOnObject(p0, type), line);
  CPoint drag2[2] = {p0, CPoint(p0.x, data.top - 30)};
  pane.UpdateVirtualObject(line, &dc, type, drag2, 2);
  pane.UpdateDrawObject(line, drag2, 2);
  ASSERT_EQ(pane.GetDarwObjectCount(), 1u);
  CTAObject* moved = pane.GetObjectSelect();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetOriginalPtYFromPoint(0), data.top);
  EXPECT_EQ(moved->GetBoundPointIdx(), 0);
  EXPECT_GT(moved->GetOriginalPtXFromPoint(0), p0.x) << "along the line towards the second point";
  pane.DeleteDrawObjectAll();
}

TEST_F(DrawObjectPaneTest, NewPricesAndSavedObjects) {
  DrawObjectOpenPane pane;
  ShowBars(pane, 300);
  long start = 0, end = 0;
  pane.GetDataRange(start, end);
  ASSERT_GT(start, 50);
  const CRect data = pane.GetDataRect();
  CTAObject* line = Place(pane, CTAObject::DRAW_LINE_SEGMENT,
                          {SlotPoint(pane, 10, data.top + 40), SlotPoint(pane, 20, data.top + 80)});
  const CPoint before0 = line->GetPointAt(0);
  const long price0 = line->GetPriceFromPoint(0);
  pane.SetObjectNewPrice(line, {-1, 1200});
  EXPECT_EQ(line->GetPointAt(0), before0);
  EXPECT_EQ(line->GetPriceFromPoint(0), price0);
  EXPECT_EQ(line->GetPriceFromPoint(1), 1200);
  EXPECT_EQ(line->GetPointAt(1).y, pane.GetInRectY(1200, pane.GetIsDrawKeepSpace(), 0));
  std::deque<CPoint> anchors;
  pane.GetObjectPoints(line, anchors);
  ASSERT_EQ(anchors.size(), 2u);
  EXPECT_EQ(anchors[1], line->GetPointAt(1));
  pane.DeleteDrawObjectAll();
  // A saved golden section whose bars lie before the page is still recreated from its anchors.
  std::deque<CTAIndicatorBaseClass::SPointLocal> records = {{static_cast<int64_t>(pane.GetHistoryDataTime(10)), 1050},
                                                            {static_cast<int64_t>(pane.GetHistoryDataTime(20)), 1100}};
  pane.LoadOldObject(records, CTAObject::DRAW_GOLDEN_SECTION, Gdiplus::Color(0xFF00FFFFu), 1.0f);
  ASSERT_EQ(pane.GetDarwObjectCount(), 1u);
  CTAIndicatorBaseClass::SDrawObjectInfo info;
  pane.GetObjectInfo(info, 0);
  EXPECT_EQ(info.points[1].price, 1100);
  CTAObject* golden = pane.ObjectAt(0);
  ASSERT_NE(golden, nullptr);
  EXPECT_LT(golden->GetPointAt(0).x, data.left) << "its bar lies before the page";
  EXPECT_EQ(golden->GetPointAt(0).y, pane.GetInRectY(1050, pane.GetIsDrawKeepSpace(), 0));
  // Paging back to its bars places it on them.
  pane.SetDataRange(0, end - start);
  pane.ReSetDrawObjectPoint();
  EXPECT_EQ(golden->GetPointAt(0).x, pane.GetSlotCenterX(10));
  EXPECT_EQ(golden->GetPointAt(1).x, pane.GetSlotCenterX(20));
  // Too few records recreate nothing.
  std::deque<CTAIndicatorBaseClass::SPointLocal> one = {records[0]};
  pane.LoadOldObject(one, CTAObject::DRAW_GOLDEN_SECTION, Gdiplus::Color(0xFF00FFFFu), 1.0f);
  EXPECT_EQ(pane.GetDarwObjectCount(), 1u);
  pane.DeleteDrawObjectAll();
}

// Paging, zoom and a query line that scrolls the page each place the objects on their bars again.
TEST_F(DrawObjectPaneTest, ObjectsFollowPagingZoomAndScrollingQueryLines) {
  PlainPricePane pane;
  ShowBars(pane, 300);
  const CRect data = pane.GetDataRect();
  CTAObject* line = Place(pane, CTAObject::DRAW_LINE_SEGMENT,
                          {SlotPoint(pane, 40, data.top + 40), SlotPoint(pane, 60, data.top + 80)});
  ASSERT_NE(line, nullptr);
  const long first = pane.QueryHisDataPosition(line->GetDataTimeFromPoint(0));
  const long second = pane.QueryHisDataPosition(line->GetDataTimeFromPoint(1));
  auto onTheirBars = [&](const char* step) {
    const long start = pane.GetPosStart();
    EXPECT_EQ(line->GetPointAt(0).x, pane.GetSlotCenterX(first - start)) << step;
    EXPECT_EQ(line->GetPointAt(1).x, pane.GetSlotCenterX(second - start)) << step;
    EXPECT_EQ(line->GetPointAt(1).y, pane.GetInRectY(line->GetPriceFromPoint(1), pane.GetIsDrawKeepSpace(), 0)) << step;
  };
  pane.SetDataRange(pane.GetPosStart() - 10, pane.GetPosEnd() - 10);
  onTheirBars("a page ten bars earlier");
  pane.SetQueryLinePos(50);
  ASSERT_EQ(pane.ChangePageNum(150), 1);
  onTheirBars("zoomed out");
  ASSERT_EQ(pane.ChangePageNum(80), 1);
  onTheirBars("zoomed in");
  pane.QueryLineMoveToEnd();
  ASSERT_EQ(pane.MoveQueryRight(3), 0) << "scrolls";
  onTheirBars("scrolled right by the query line");
  pane.SetQueryLinePos(0);
  ASSERT_EQ(pane.MoveQueryLeft(4), 0) << "scrolls";
  onTheirBars("scrolled left by the query line");
  pane.DeleteDrawObjectAll();
}

TEST_F(DrawObjectPaneTest, RubberBandsWithTheWindowsPen) {
  PlainPricePane pane;
  ShowBars(pane);
  const CRect data = pane.GetDataRect();
  // The window selects a 1-pixel pen and the hollow brush before a rubber band.
  CPen pen(PS_SOLID, 1, RGB(10, 200, 30));
  CPen* oldPen = dc.SelectObject(&pen);
  CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
  CTAObject* line = pane.CreateDrawObject(CTAObject::DRAW_LINE);
  const CPoint first(pane.GetSlotCenterX(10), data.top + 50);
  pane.AddPointToObject(line, first);
  // A mouse straight below the first click: the click is moved by (-1, -1) so the line slants.
  CPoint band[2] = {first, CPoint(first.x, data.top + 150)};
  Reset();
  pane.DrawVirtualObject(line, &dc, band, 2);
  EXPECT_EQ(band[0], CPoint(first.x - 1, first.y - 1));
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 1u);
  EXPECT_EQ(rec.lines[0].color, RGB(10, 200, 30));
  EXPECT_EQ(rec.lines[0].from.y, data.top) << "extended to the top edge";
  EXPECT_EQ(rec.lines[0].to.y, data.bottom) << "and to the bottom edge";
  pane.DestroyDrawObject(line);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

TEST_F(DrawObjectPaneTest, TransparencyScalesTheObjectsAlpha) {
  PlainPricePane pane;
  ShowBars(pane);
  const CRect data = pane.GetDataRect();
  const CPoint at = SlotPoint(pane, 12, data.top + 50);
  pane.PaintIndicator(&dc);
  const COLORREF background = dc.GetPixel(at.x, at.y);
  // A price tack's marker is a filled circle: its centre pixel is fully covered.
  CTAObject* tack = pane.CreateDrawObject(CTAObject::DRAW_PRICE_TACK);
  pane.AddPointToObject(tack, at);
  pane.InsertDrawObject(tack, Gdiplus::Color(0xFFFF0000u), 5.0f);
  ASSERT_EQ(pane.GetDarwObjectCount(), 1u);
  pane.PaintIndicator(&dc);
  EXPECT_EQ(dc.GetPixel(at.x, at.y), RGB(255, 0, 0));
  pane.ChangeTransparency(50);
  pane.PaintIndicator(&dc);
  const COLORREF half = dc.GetPixel(at.x, at.y);
  EXPECT_NEAR(GetRValue(half), (255 + GetRValue(background)) / 2, 2);
  EXPECT_NEAR(GetGValue(half), GetGValue(background) / 2, 2);
  pane.DeleteDrawObjectAll();
}

}  // namespace
