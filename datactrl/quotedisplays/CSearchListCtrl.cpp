#include "CSearchListCtrl.h"

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "platform/Gdi.h"

namespace {

}  // namespace

IMPLEMENT_DYNAMIC(CSearchListCtrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CSearchListCtrl, CVeskListCtrl)
END_MESSAGE_MAP()

CSearchListCtrl::~CSearchListCtrl() { m_choiced.clear(); }

void CSearchListCtrl::SetItemChoiced(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  m_choiced.emplace(row, 1);
}

int CSearchListCtrl::GetChoicedCount() const { return static_cast<int>(GetSelectedCount()); }

void CSearchListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  const UINT item = draw->itemID;
  const UINT action = draw->itemAction;
  const bool marked = IsChoiced(static_cast<int>(item));
  LPARAM data = 0;
  OnVItemPrepair(item, action, data);
  CDC* client = GetDC();
  CRect clientRect;
  GetClientRect(&clientRect);
  CRect itemRect(draw->rcItem);
  CRect rowRect = itemRect;
  rowRect.right = clientRect.right;
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  if (selected) m_nSelectedItem = static_cast<int>(item);
  if (static_cast<int>(item) == GetTopIndex()) {
    CRect headerRect;
    if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->GetSafeHwnd()) {
      header->GetClientRect(&headerRect);
      rowRect.top = headerRect.bottom;
    }
    if (GetItemCount() == 1) rowRect.bottom = clientRect.bottom;
  } else if (static_cast<int>(item) == GetItemCount() - 1) {
    rowRect.bottom = clientRect.bottom;
  }
  CRgn clip;
  clip.CreateRectRgnIndirect(&rowRect);
  client->SelectClipRgn(&clip);
  PreDrawItem(client, item, action, &rowRect);
  {
    const COLORREF clientBk = client->SetBkColor(GetBkColor());
    CVeskMemDC mem(*client, &rowRect);
    client->SetBkColor(clientBk);
    mem.SetBkMode(TRANSPARENT);
    if (m_bShowSelectedBk && selected)
      mem.FillSolidRect(&itemRect, marked ? DisplayPaletteColor(kMarkedSelectedBkPalette) : m_crSelectedBk);
    CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
    CPen* oldPen = (m_bShowGridLine && m_pGridPen) ? mem.SelectObject(m_pGridPen) : nullptr;
    CHeaderCtrl* header = GetHeaderCtrl();
    const int count = m_header.GetSafeHwnd() ? m_header.GetItemCount() : GetColumnCount();
    for (int p = 0; p < count; ++p) {
      const int column = header ? header->OrderToIndex(p) : p;
      CRect r;
      GetSubItemRect(static_cast<int>(item), column, LVIR_LABEL, r);
      if (r.right < 0) continue;
      if (r.left > clientRect.right) break;
      if (m_bShowGridLine) {
        // A marked row keeps its own text colour, selected or not.
        // The colour goes to the cell, not the control: setting the control's repaints it again.
        const bool recolour = marked || (m_bShowSelectedText && selected);
        if (recolour) m_crCellText = marked ? DisplayPaletteColor(kMarkedTextPalette) : m_crSelectedText;
        OnVDrawCell(&mem, &r, action, item, static_cast<UINT>(column), data);
        m_crCellText = CLR_INVALID;
        DrawCellGridLine(mem, r);
      } else {
        OnVDrawCell(&mem, &r, action, item, static_cast<UINT>(column), data);
      }
    }
    if (m_bShowGridLine) DrawRowGridLines(mem, rowRect, itemRect);
    if (selected && m_bShowCursor && m_pCursorPen) {
      CPen* previous = mem.SelectObject(m_pCursorPen);
      mem.MoveTo(rowRect.left, itemRect.bottom - 1);
      mem.LineTo(rowRect.right, itemRect.bottom - 1);
      mem.SelectObject(previous);
    }
    if (oldPen) mem.SelectObject(oldPen);
    if (oldFont) mem.SelectObject(oldFont);
  }
  client->SelectClipRgn(nullptr);
  PostDrawItem(client, item, action, &rowRect);
  ReleaseDC(client);
  OnVItemUnPrepair(item, action, data);
}

void CSearchListCtrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) {
  if (m_crCellText == CLR_INVALID) {
    CVeskListCtrl::OnVDrawCell(dc, cellRect, action, item, subItem, data);
    return;
  }
  dc->SetTextColor(m_crCellText);
  dc->DrawText(GetItemText(static_cast<int>(item), static_cast<int>(subItem)), cellRect,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
