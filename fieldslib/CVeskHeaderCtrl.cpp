#include "CVeskHeaderCtrl.h"

#include <algorithm>

#include "CLineFont.h"
#include "CVeskFontHolder.h"
#include "CVeskAdvListCtrl.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CodePage.h"
#include "platform/GdiPlus.h"
#include "platform/PaintDC.h"
#include "platform/Menu.h"

IMPLEMENT_DYNAMIC(CVeskHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CVeskHeaderCtrl, CHeaderCtrl)
  ON_COMMAND_RANGE(10800, 10900, OnCheckPopupMenu)
  ON_MESSAGE(HDM_INSERTITEMA, OnInsertColumn)
  ON_MESSAGE(HDM_INSERTITEMW, OnInsertColumn)
  ON_MESSAGE(HDM_SETITEMA, OnInsertColumn)
  ON_MESSAGE(HDM_SETITEMW, OnInsertColumn)
  ON_MESSAGE(HDM_LAYOUT, OnLayout)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_INITMENU()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CVeskHeaderCtrl::ChangeHeaderText(int, CString&) { return FALSE; }
void CVeskHeaderCtrl::FillItemBkColor(int, CDC* dc, CRect rect) { dc->FillSolidRect(&rect, m_crBk); }
void CVeskHeaderCtrl::DrawItemTextColor(int, CDC* dc) { dc->SetTextColor(m_crText); }

void CVeskHeaderCtrl::SetBkColor(COLORREF colour) {
  m_crBk = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}
void CVeskHeaderCtrl::SetTextColor(COLORREF colour) {
  m_crText = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}
void CVeskHeaderCtrl::SetGridLineColor(COLORREF colour) {
  m_crGridLine = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

int CVeskHeaderCtrl::GetCursorItem() const {
  if (!GetSafeHwnd()) return -1;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  for (int i = 0, n = GetItemCount(); i < n; ++i) {
    CRect r;
    GetItemRect(i, &r);
    if (r.left < pt.x && pt.x <= r.right) return i;
  }
  return -1;
}

LRESULT CVeskHeaderCtrl::OnInsertColumn(WPARAM wParam, LPARAM lParam) {
  if (HDITEM* item = reinterpret_cast<HDITEM*>(lParam)) {
    item->mask |= HDI_FORMAT;
    item->fmt |= HDF_OWNERDRAW;
  }
  return Default();
}

LRESULT CVeskHeaderCtrl::OnLayout(WPARAM, LPARAM lParam) {
  if (GetStyle() & HDS_HIDDEN) return Default();
  HDLAYOUT* layout = reinterpret_cast<HDLAYOUT*>(lParam);
  if (!layout || !layout->prc || !layout->pwpos) return Default();
  const int height = m_nMultiLineNum * (m_nExtraHeight + m_nLineHeight);
  RECT* area = layout->prc;
  WINDOWPOS* pos = layout->pwpos;
  pos->hwnd = GetSafeHwnd();
  pos->hwndInsertAfter = nullptr;
  pos->x = area->left;
  pos->y = area->top;
  pos->cx = area->right - area->left;
  pos->cy = height;
  pos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
  area->top += height;
  CRect client;
  GetClientRect(&client);
  if (client.Height() != height && GetParent()) GetParent()->Invalidate();
  return TRUE;
}

LRESULT CVeskHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM) {
  m_hFont = reinterpret_cast<HFONT>(wParam);
  CDC* dc = GetDC();
  if (dc) {
    CFont* font = CFont::FromHandle(m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    long width = 0, height = 0;
    if (CalcFontWidthHeight(&width, &height, font, dc)) m_nLineHeight = std::abs(static_cast<int>(height));
    ReleaseDC(dc);
  }
  return Default();
}

void CVeskHeaderCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bTracking) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, GetSafeHwnd(), 10};
    if (!::TrackMouseEvent(&track)) {
      CHeaderCtrl::OnMouseMove(flags, point);
      return;
    }
    m_bTracking = TRUE;
  }
  if (m_bShowMouseMove) {
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
      CRect r;
      GetItemRect(i, &r);
      if (r.PtInRect(point)) m_nHoverItem = i;
    }
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
  CHeaderCtrl::OnMouseMove(flags, point);
}

void CVeskHeaderCtrl::OnMouseLeave() {
  if (m_bShowMouseMove && m_nHoverItem != -1) {
    m_nHoverItem = -1;
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
  m_bTracking = FALSE;
}

int CVeskHeaderCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CHeaderCtrl::OnCreate(create) == -1) return -1;
  return 0;
}

BOOL CVeskHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskHeaderCtrl::PaintCheckItem(CDC* dc, const CRect& textRect, int image, int offset) {
  float x = static_cast<float>(textRect.left + textRect.right) / 2.0f;
  const float y = static_cast<float>(textRect.top + textRect.bottom) / 2.0f;
  const float h = static_cast<float>(m_nCheckHalf);
  if (offset != 0) {
    const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
    const long unit = fonts ? fonts->GetUnitWidth() : 0;
    x -= static_cast<float>(offset * unit) + h;
  }
  Gdiplus::Graphics g(dc->GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFFu), 1.5f);
  g.DrawLine(&pen, x - h, y - h, x + h, y - h);
  g.DrawLine(&pen, x + h, y - h, x + h, y + h);
  g.DrawLine(&pen, x + h, y + h, x - h, y + h);
  g.DrawLine(&pen, x - h, y + h, x - h, y - h);
  if (image == 2) {
    g.DrawLine(&pen, x - h + 1, y, x, y + h - 1);
    g.DrawLine(&pen, x, y + h - 1, x + h - 1, y - h + 1);
  }
}

void CVeskHeaderCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  CFont* oldFont = m_hFont ? dc.SelectObject(CFont::FromHandle(m_hFont)) : nullptr;
  CPen grid(PS_SOLID, 1, m_crGridLine);
  CPen* oldPen = dc.SelectObject(&grid);
  dc.FillSolidRect(&client, m_crBk);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0, n = GetItemCount(); i < n; ++i) {
    char buffer[257] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = 256;
    GetItem(i, &item);
    CString caption(buffer);
    CString replaced;
    if (ChangeHeaderText(i, replaced)) caption = replaced;
    CRect rect;
    GetItemRect(i, &rect);
    FillItemBkColor(i, &dc, rect);
    if (m_bShowMouseMove && i == m_nHoverItem) dc.FillSolidRect(&rect, m_crMouseOver);
    CRect text = rect;
    if (m_nMultiLineNum > 1) {
      if (caption.Find('\n') < 0) {
        text.top = rect.Height() / 2 - m_nLineHeight / 2;
      } else {
        int lines = 1;
        for (int c = 0; c < caption.GetLength(); ++c)
          if (caption[c] == '\n') ++lines;
        text.top = (rect.Height() - lines * m_nLineHeight) / 2 + 1;
      }
    }
    DrawItemTextColor(i, &dc);
    if (item.iImage == 1 || item.iImage == 2) {
      int offset = 0;
      if (caption != "$") {
        dc.DrawText(caption, &text, m_uTextStyle);
        // Half the caption in character units: a Chinese character is two of them.
        offset = static_cast<int>(Platform::Big5Width(caption.GetString())) / 2;
      }
      PaintCheckItem(&dc, text, item.iImage, offset);
    } else {
      dc.DrawText(caption, &text, m_uTextStyle);
    }
    dc.MoveTo(rect.right - 1, rect.top);
    dc.LineTo(rect.right - 1, rect.bottom);
  }
  dc.MoveTo(client.left, client.top);
  dc.LineTo(client.right, client.top);
  dc.MoveTo(client.left, client.bottom - 1);
  dc.LineTo(client.right, client.bottom - 1);
  dc.SelectObject(oldPen);
  if (oldFont) dc.SelectObject(oldFont);
}

void CVeskHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  char buffer[257] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  GetItem(static_cast<int>(draw->itemID), &item);
  CDC* target = CDC::FromHandle(draw->hDC);
  CRect rect(draw->rcItem);
  CVeskMemDC dc(*target, &rect);
  dc.SelectObject(target->GetCurrentFont());
  dc.FillSolidRect(&rect, m_crBk);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_crText);
  dc.DrawText(CString(buffer), &rect, m_uTextStyle);
}

void CVeskHeaderCtrl::OnInitMenu(CMenu* menu) {
  m_nPopupItem = GetCursorItem();
  if (menu) {
    menu->AppendMenu(MF_STRING, kSortAscendingCommand, "升冪");
    menu->AppendMenu(MF_STRING, kSortDescendingCommand, "降冪");
    menu->AppendMenu(MF_STRING, kSortRestoreCommand, "還原");
    menu->AppendMenu(MF_SEPARATOR);
  }
  Default();
}

void CVeskHeaderCtrl::OnCheckPopupMenu(UINT id) {
  if (m_nPopupItem == -1) return;
  int type = -1;
  if (id == kSortAscendingCommand) type = 1;
  else if (id == kSortDescendingCommand) type = 2;
  else if (id == kSortRestoreCommand) type = 0;
  if (type < 0) return;
  if (auto* list = dynamic_cast<CVeskAdvListCtrl*>(GetParent()))
    list->SortByColumn(static_cast<UINT>(m_nPopupItem), static_cast<CVeskAdvListCtrl::EFieldSortType>(type));
}

void CVeskHeaderCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (CWnd* parent = GetParent()) parent->SetFocus();
  CHeaderCtrl::OnLButtonDown(flags, point);
}

IMPLEMENT_DYNAMIC(CVeskColorfulHeaderCtrl, CVeskHeaderCtrl)

BEGIN_MESSAGE_MAP(CVeskColorfulHeaderCtrl, CVeskHeaderCtrl)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CVeskColorfulHeaderCtrl::ChangeHeaderText(int item, CString& text) {
  const auto found = m_columnCaption.find(item);
  if (found == m_columnCaption.end()) return FALSE;
  text = found->second;
  return TRUE;
}

void CVeskColorfulHeaderCtrl::FillItemBkColor(int item, CDC* dc, CRect rect) {
  const auto found = m_columnBk.find(item);
  dc->FillSolidRect(&rect, found == m_columnBk.end() ? m_crBk : found->second);
}

void CVeskColorfulHeaderCtrl::DrawItemTextColor(int item, CDC* dc) {
  const auto found = m_columnText.find(item);
  dc->SetTextColor(found == m_columnText.end() ? m_crText : found->second);
}

BOOL CVeskColorfulHeaderCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_nLockedColWidth != 0) return TRUE;
  return CVeskHeaderCtrl::OnSetCursor(wnd, hitTest, message);
}
