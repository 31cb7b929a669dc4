// The drawing object being placed or dragged and the tags that follow the mouse while a drawing
// tool is chosen. The panes are not repainted for the rubber band: the client area as it was at
// mouse-down is copied and only the object is drawn over it.
#include "CKorvixTAMainWnd.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObject.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "platform/PaintDC.h"

void CKorvixTAMainWnd::TakeMouseDownSnapshot() {
  if (!GetSafeHwnd()) return;
  CClientDC window(this);
  for (CDC& dc : m_dcOffscreen)
    if (!dc.GetSafeHdc()) dc.CreateCompatibleDC(&window);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  m_bmpSnapshot.DeleteObject();
  if (!m_bmpSnapshot.CreateCompatibleBitmap(&window, client.Width(), client.Height())) return;
  m_sizeSnapshot = client.Size();
  CBitmap* previous = m_dcOffscreen[1].SelectObject(&m_bmpSnapshot);
  m_dcOffscreen[1].BitBlt(0, 0, client.Width(), client.Height(), &window, 0, 0, SRCCOPY);
  m_dcOffscreen[1].SelectObject(previous);
}

void CKorvixTAMainWnd::DrawViutualObject(CDC* dc, CRect& rect) {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN || !m_pCreatingObject || !dc) return;
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return;
  SIndicatorInfo& active = m_dqIndicators[m_nActive];
  CPen pen(PS_SOLID, 1, DisplayLayoutColor(31));
  CPoint points[2] = {m_ptMouseDown, m_ptLastMouse};
  if (m_bCursorLocked) {
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    active.indicator->DrawVirtualObject(m_pCreatingObject, dc, points, 2);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    return;
  }
  if (!m_bmpSnapshot.GetSafeHandle() || !m_dcOffscreen[0].GetSafeHdc() || !m_dcOffscreen[1].GetSafeHdc()) return;
  // A fresh copy of the snapshot each paint, so the previous outline never shows.
  m_bmpCache.DeleteObject();
  if (!m_bmpCache.CreateCompatibleBitmap(dc, m_sizeSnapshot.cx, m_sizeSnapshot.cy)) return;
  CBitmap* previousSource = m_dcOffscreen[1].SelectObject(&m_bmpSnapshot);
  CBitmap* previous = m_dcOffscreen[0].SelectObject(&m_bmpCache);
  m_dcOffscreen[0].BitBlt(0, 0, m_sizeSnapshot.cx, m_sizeSnapshot.cy, &m_dcOffscreen[1], 0, 0, SRCCOPY);
  m_dcOffscreen[1].SelectObject(previousSource);
  CPen* oldPen = m_dcOffscreen[0].SelectObject(&pen);
  CGdiObject* oldBrush = m_dcOffscreen[0].SelectStockObject(NULL_BRUSH);
  active.indicator->UpdateVirtualObject(m_pCreatingObject, &m_dcOffscreen[0], m_eHitPart, points, 2);
  if (m_eHitPart == CTAObject::UPDATE_MOVE_NODE) {
    // A point of an existing object: only the object's strokes go over the painted panes.
    m_dcOffscreen[0].SelectObject(oldBrush);
    m_dcOffscreen[0].SelectObject(oldPen);
    dc->TransparentBlt(0, 0, m_sizeSnapshot.cx, m_sizeSnapshot.cy, &m_dcOffscreen[0], 0, 0, m_sizeSnapshot.cx,
                       m_sizeSnapshot.cy, DisplayLayoutColor(4));
  } else {
    m_dcOffscreen[0].SelectObject(oldBrush);
    m_dcOffscreen[0].SelectObject(oldPen);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &m_dcOffscreen[0], rect.left, rect.top, SRCCOPY);
    DrawMoveObjectDateAndPrice(dc, active, 0);
  }
  m_dcOffscreen[0].SelectObject(previous);
}

void CKorvixTAMainWnd::DrawMoveObjectDateAndPrice(CDC* dc, SIndicatorInfo& pane, int painting) {
  if (!dc || !pane.indicator) return;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_fontText);
  bool date = false, price = false;
  bool ring = false;
  if (painting) {
    date = m_nDrawTool == CTAObject::DRAW_DATE_TACK || m_nDrawTool == CTAObject::DRAW_INTERVAL;
    price = !date;
    ring = date || m_nDrawTool == CTAObject::DRAW_PRICE_TACK;
  } else if (m_pCreatingObject) {
    const int tool = m_pCreatingObject->GetObjectType();
    date = tool == CTAObject::DRAW_DATE_TACK;
    price = tool == CTAObject::DRAW_PRICE_TACK;
    ring = date || price;
  }
  if (date) pane.indicator->ShowMouseMoveTag_Date(dc, m_ptLastMouse);
  if (price) pane.indicator->ShowMouseMoveTag(dc, m_ptLastMouse);
  if (ring) dc->Ellipse(m_ptLastMouse.x - 4, m_ptLastMouse.y - 4, m_ptLastMouse.x + 4, m_ptLastMouse.y + 4);
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}
