// The pane's side of the drawing objects: creating and placing them from clicks, snapping the
// mouse to a bar's flag price, finishing, dragging, selecting, saving and restoring them, and
// re-anchoring them from bar time and price whenever the scale changes.
#include <cstdlib>
#include <vector>

#include "CTADrswObjectFactory.h"
#include "CTAIndicatorBaseClass.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

long CTAIndicatorBaseClass::RecordCenterX(long index) const {
  const double w = m_dTickPixels;
  return static_cast<long>(w * (index - m_nPosStart) + 0.5 * w + w) + m_nLeftInfoWidth + m_rcPane.left;
}

void CTAIndicatorBaseClass::AnchorObjectPoint(CTAObject* object, unsigned i, const CPoint& point) {
  object->SetDataTimeToPoint(i, GetHistoryDataTime(m_nPosStart + GetClickPos(point, 1)));
  object->SetPriceToPoint(i, ConvertPointToPrice(point));
  object->SetOriginalPtXToPoint(i, point.x);
  object->SetOriginalPtYToPoint(i, point.y);
}

CTAObject* CTAIndicatorBaseClass::CreateDrawObject(CTAObject::ETaDrawType type) {
  if (m_nDataCount == 0 || type < CTAObject::DRAW_LINE || type > CTAObject::DRAW_INTERVAL) return nullptr;
  CTAObject* object = CTADrswObjectFactory::Instance().CreateObjectByType(type);
  if (!object) return nullptr;
  object->Initialize();
  object->SetDrawArea(m_rcData);
  object->SetObjectType(type);
  return object;
}

void CTAIndicatorBaseClass::AddPointToObject(CTAObject* object, CPoint point) {
  if (!object) return;
  const unsigned n = object->GetNeedPointNum();
  const unsigned i = object->SetPoint(point);
  if (i < n) AnchorObjectPoint(object, i, point);
  object->SetPriceDot(m_nPriceDot);
  if (m_pParent) m_pParent->SendMessage(i + 1 == n ? WM_TA_UNLOCK_CURSOR : WM_TA_LOCK_CURSOR, 0, 0);
}

int CTAIndicatorBaseClass::IsNearFlagPrice(CTAObject::ETaDrawType, const CPoint& point) {
  const long slot = GetClickPos(point, 1);
  if (slot == -1) return -1;
  const long r = m_nPosStart + slot;
  // The point stays where it is when the bar has no flag point.
  CPoint flag(point.x, INT32_MIN);
  GetFlagPoint(r, flag);
  if (flag.y == INT32_MIN) return -1;
  const long distance = std::labs(static_cast<long>(flag.y) - point.y);
  return distance >= 3 && distance <= 30 ? static_cast<int>(r) : -1;
}

void CTAIndicatorBaseClass::AutoPastePoint(CTAObject::ETaDrawType type, const CPoint& point) {
  const int r = IsNearFlagPrice(type, point);
  if (r != -1 && m_pParent) m_pParent->SendMessage(WM_TA_AUTO_PASTE_POINT, 0, r);
}

void CTAIndicatorBaseClass::DrawVirtualObject(CTAObject* object, CDC* dc, CPoint* points, int count) {
  if (!object || !dc) return;
  if (points[0].x == points[1].x || points[0].y == points[1].y) points[0].Offset(-1, -1);
  object->DrawVirtualObject(dc, points, count);
}

void CTAIndicatorBaseClass::UpdateVirtualObject(CTAObject* object, CDC* dc, CTAObject::EUpdateType type, CPoint* points,
                                                int count) {
  if (!object || !dc) return;
  if (points[0].x == points[1].x || points[0].y == points[1].y) points[0].Offset(-1, -1);
  object->SetObUpdateType(type);
  object->UpdateVirtualObject(dc, points, count);
}

void CTAIndicatorBaseClass::InsertDrawObject(CTAObject* object, Gdiplus::Color color, float width) {
  if (!object) return;
  object->SetDrawColor(color);
  object->SetDrawPenWidth(width);
  object->CalcRelativePoint();
  const CTAObject::ETaDrawType type = object->GetObjectType();
  if (!object->IsIllegalObject() && type != CTAObject::DRAW_INTERVAL) {
    m_setDrawObjects.insert(object);
    return;
  }
  if (object->IsIllegalObject() && (type == CTAObject::DRAW_LINE || type == CTAObject::DRAW_LINE_SEGMENT) &&
      object->GetBoundPointIdx() != -1) {
    AnchorObjectPoint(object, static_cast<unsigned>(object->GetBoundPointIdx()), object->GetBoundPoint());
    m_setDrawObjects.insert(object);
    return;
  }
  delete object;
}

void CTAIndicatorBaseClass::DestroyDrawObject(CTAObject* object) { delete object; }

void CTAIndicatorBaseClass::UpdateDrawObject(CTAObject* object, CPoint* drag, unsigned) {
  if (!object) return;
  const unsigned n = object->GetNeedPointNum();
  std::vector<Gdiplus::Point> moved(n, Gdiplus::Point(0, 0));
  object->ObjectPointsOffSet(drag, static_cast<int>(n), moved.data());
  CTAObject* replacement = CreateDrawObject(object->GetObjectType());
  if (!replacement) return;
  if (object->GetObjectType() != CTAObject::DRAW_LINE) {
    for (const Gdiplus::Point& p : moved) {
      if (GetClickPos(CPoint(p.X, p.Y), 1) == -1) {
        delete replacement;
        return;
      }
    }
  }
  const Gdiplus::Color color = object->GetDrawColor();
  const float width = object->GetDrawPenWidth();
  m_setDrawObjects.erase(object);
  delete object;
  for (const Gdiplus::Point& p : moved) {
    const CPoint at(p.X, p.Y);
    const unsigned i = replacement->SetPoint(at);
    if (i < n) AnchorObjectPoint(replacement, i, at);
  }
  replacement->SetPriceDot(m_nPriceDot);
  replacement->SetObjectSelect(1);
  InsertDrawObject(replacement, color, width);
}

CTAObject* CTAIndicatorBaseClass::IsMoveOnObject(CPoint point, CTAObject::EUpdateType& type) {
  for (CTAObject* object : m_setDrawObjects) {
    const int node = object->PtInObjectNode(point);
    if (node != -1) {
      object->SetMoveNodeIdx(node);
      type = CTAObject::UPDATE_MOVE_NODE;
      return object;
    }
  }
  for (CTAObject* object : m_setDrawObjects) {
    if (object->IsPtOnObject(point)) {
      type = CTAObject::UPDATE_MOVE_OBJECT;
      return object;
    }
  }
  type = CTAObject::UPDATE_NONE;
  return nullptr;
}

void CTAIndicatorBaseClass::SetObjectUpdateType(const CTAObject* object, CTAObject::EUpdateType type) {
  for (CTAObject* o : m_setDrawObjects) {
    const CTAObject::ETaDrawType t = o->GetObjectType();
    if (t == CTAObject::DRAW_PRICE_TACK || t == CTAObject::DRAW_DATE_TACK)
      o->SetObUpdateType(o == object ? type : CTAObject::UPDATE_NONE);
  }
}

CTAObject* CTAIndicatorBaseClass::GetObjectSelect() {
  CTAObject* selected = nullptr;
  for (CTAObject* object : m_setDrawObjects)
    if (object->GetObjectSelect()) selected = object;
  return selected;
}

void CTAIndicatorBaseClass::CancelObjSelect() {
  for (CTAObject* object : m_setDrawObjects) object->SetObjectSelect(0);
}

void CTAIndicatorBaseClass::ChangeObjectColor(Gdiplus::Color color) {
  for (CTAObject* object : m_setDrawObjects)
    if (object->GetObjectSelect()) object->SetDrawColor(color);
}

void CTAIndicatorBaseClass::ChangeObjectLineWidth(unsigned width) {
  for (CTAObject* object : m_setDrawObjects)
    if (object->GetObjectSelect()) object->SetDrawPenWidth(static_cast<float>(width));
}

void CTAIndicatorBaseClass::ChangeObjectPriceDot() {
  for (CTAObject* object : m_setDrawObjects) object->SetPriceDot(m_nPriceDot);
}

void CTAIndicatorBaseClass::DeleteDrawObjectSel() {
  std::vector<CTAObject*> selected;
  for (CTAObject* object : m_setDrawObjects)
    if (object->GetObjectSelect()) selected.push_back(object);
  for (CTAObject* object : selected) {
    // Reached before each deletion so that a use after process exit reports it.
    CTADrswObjectFactory::Instance();
    m_setDrawObjects.erase(object);
    delete object;
  }
}

void CTAIndicatorBaseClass::DeleteDrawObjectAll() {
  for (CTAObject* object : m_setDrawObjects) {
    CTADrswObjectFactory::Instance();
    delete object;
  }
  m_setDrawObjects.clear();
}

CTAObject* CTAIndicatorBaseClass::GetDrawObjectPt(unsigned index) {
  if (index >= m_setDrawObjects.size()) return nullptr;
  auto it = m_setDrawObjects.begin();
  std::advance(it, index);
  return *it;
}

void CTAIndicatorBaseClass::GetObjectInfo(SDrawObjectInfo& info, unsigned index) {
  CTAObject* object = GetDrawObjectPt(index);
  if (!object) return;
  info.type = object->GetObjectType();
  info.color = object->GetDrawColor();
  info.width = object->GetDrawPenWidth();
  for (unsigned i = 0; i < object->GetNeedPointNum(); ++i)
    info.points.push_back(
        SPointLocal{static_cast<int64_t>(object->GetDataTimeFromPoint(i)), object->GetPriceFromPoint(i)});
}

void CTAIndicatorBaseClass::GetObjectPoints(CTAObject* object, std::deque<CPoint>& points) {
  if (!object) return;
  for (unsigned i = 0; i < object->GetNeedPointNum(); ++i) points.push_back(object->GetOriginalPointAt(i));
}

void CTAIndicatorBaseClass::LoadOldObject(std::deque<SPointLocal>& records, CTAObject::ETaDrawType type,
                                          Gdiplus::Color color, float width) {
  CTAObject* object = CreateDrawObject(type);
  if (!object) return;
  const unsigned n = object->GetNeedPointNum();
  if (records.size() < n) {
    delete object;
    return;
  }
  for (unsigned k = 0; k < n; ++k) {
    const SPointLocal& record = records[k];
    const long r = QueryHisDataPosition(static_cast<uint64_t>(record.time));
    const CPoint at(RecordCenterX(r), GetInRectY(record.price, m_bDrawKeepSpace, 0));
    const bool inside =
        at.x >= m_rcData.left && at.x <= m_rcData.right && at.y >= m_rcData.top && at.y <= m_rcData.bottom;
    // A point off the page is parked inside the area; the re-anchoring below places it.
    const unsigned i = object->SetPoint(
        inside ? at : CPoint(m_rcData.left + 10 * static_cast<int>(k), m_rcData.top + 10 * static_cast<int>(k)));
    const CPoint anchor = inside ? at : CPoint(m_rcData.left, m_rcData.top);
    object->SetOriginalPtXToPoint(i, anchor.x);
    object->SetOriginalPtYToPoint(i, anchor.y);
    object->SetDataTimeToPoint(i, static_cast<uint64_t>(record.time));
    object->SetPriceToPoint(i, record.price);
  }
  object->SetPriceDot(m_nPriceDot);
  InsertDrawObject(object, color, width);
  ReSetDrawObjectPoint();
}

void CTAIndicatorBaseClass::ReSetDrawObjectPoint() {
  CalcSingleW();
  for (CTAObject* object : m_setDrawObjects) {
    object->SetDrawArea(m_rcData);
    for (unsigned i = 0; i < object->GetNeedPointNum(); ++i) {
      const long r = QueryHisDataPosition(object->GetDataTimeFromPoint(i));
      const CPoint at(RecordCenterX(r), GetInRectY(object->GetPriceFromPoint(i), m_bDrawKeepSpace, m_bHalfLog));
      object->SetOriginalPtXToPoint(i, at.x);
      object->SetOriginalPtYToPoint(i, at.y);
      object->UpdatePointAt(at, i);
    }
    object->SetDisableObject(0);
    object->CalcRelativePoint();
  }
}

void CTAIndicatorBaseClass::SetObjectNewPrice(CTAObject* object, std::deque<long> prices) {
  if (!object) return;
  object->SetDrawArea(m_rcData);
  for (unsigned j = 0; j < object->GetNeedPointNum(); ++j) {
    const long r = QueryHisDataPosition(object->GetDataTimeFromPoint(j));
    if (j >= prices.size() || prices[j] == -1) continue;
    object->SetDataTimeToPoint(j, GetHistoryDataTime(r));
    object->SetPriceToPoint(j, prices[j]);
    const CPoint at(RecordCenterX(r), GetInRectY(prices[j], m_bDrawKeepSpace, m_bHalfLog));
    object->SetOriginalPtXToPoint(j, at.x);
    object->SetOriginalPtYToPoint(j, at.y);
    object->UpdatePointAt(at, j);
  }
  object->CalcRelativePoint();
}

void CTAIndicatorBaseClass::DrawObject(CDC* dc) {
  if (!dc) return;
  Gdiplus::ColorMatrix matrix{};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  matrix.m[3][3] = static_cast<float>(m_nObjectTransparency / 100.0);
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  CRect client(0, 0, m_rcPane.right, m_rcPane.bottom);
  if (m_pParent) m_pParent->GetClientRect(&client);
  Gdiplus::Bitmap bitmap(client.Width(), client.Height(), PixelFormat32bppARGB);
  {
    Gdiplus::Graphics objects(&bitmap);
    objects.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (CTAObject* object : m_setDrawObjects) object->DrawObject(objects);
  }
  Gdiplus::Graphics pane(dc->GetSafeHdc());
  const int w = static_cast<int>(bitmap.GetWidth()), h = static_cast<int>(bitmap.GetHeight());
  pane.DrawImage(&bitmap, Gdiplus::Rect(m_rcPane.left, m_rcPane.top, w, h), m_rcPane.left, m_rcPane.top, w, h,
                 Gdiplus::UnitPixel, &attributes);
}
