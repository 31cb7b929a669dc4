#include "CVeskListCtrl.h"

#include <cstdlib>

#include "CLineFont.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskModuleMgr.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

namespace {
CVeskPalette* VeskListPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
}  // namespace

IMPLEMENT_DYNAMIC(CVeskListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CVeskListCtrl, CListCtrl)
  ON_WM_ERASEBKGND()
  ON_NOTIFY(HDN_DIVIDERDBLCLICKA, 0, OnHdnDividerdblclick)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, OnHdnDividerdblclick)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_DESTROY()
  ON_WM_MEASUREITEM_REFLECT()
  ON_WM_NCPAINT()
END_MESSAGE_MAP()

CVeskListCtrl::~CVeskListCtrl() {
  delete m_pCursorPen;
  delete m_pGridPen;
}

BOOL CVeskListCtrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_REPORT, rect,
                           parent, id);
}

void CVeskListCtrl::OnGetDisplayInfo(UINT, UINT, _FIELDINDIRECT&) {}
void CVeskListCtrl::OnVItemPrepair(UINT, UINT, LPARAM&) {}
void CVeskListCtrl::OnVItemUnPrepair(UINT, UINT, LPARAM&) {}
void CVeskListCtrl::PreDrawItem(CDC*, UINT, UINT, RECT*) {}
void CVeskListCtrl::PostDrawItem(CDC*, UINT, UINT, RECT*) {}

void CVeskListCtrl::InitFont() {
  const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  if (fonts) ReplaceFont(fonts->GetFont());
}

void CVeskListCtrl::InitPen() {
  CVeskPalette* palette = VeskListPalette();
  const COLORREF cursor = palette->GetLayoutColor(7);
  const COLORREF grid = palette->GetLayoutColor(6);
  const COLORREF bk = palette->GetLayoutColor(4);
  if (GetSafeHwnd() && GetBkColor() != bk) SetBkColor(bk);
  m_crCursor = cursor;
  m_crGridLine = grid;
  delete m_pCursorPen;
  delete m_pGridPen;
  m_pCursorPen = new CPen(PS_SOLID, 1, cursor);
  m_pGridPen = new CPen(PS_SOLID, 1, grid);
}

void CVeskListCtrl::ChangePenColor(CPen*& pen, COLORREF& current, COLORREF colour) {
  if (colour == current && pen) return;
  delete pen;
  pen = new CPen(PS_SOLID, 1, colour);
  current = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CVeskListCtrl::SetCursorColor(COLORREF colour) { ChangePenColor(m_pCursorPen, m_crCursor, colour); }

void CVeskListCtrl::SetGridLineColor(COLORREF colour) { ChangePenColor(m_pGridPen, m_crGridLine, colour); }

void CVeskListCtrl::SetHeaderBkColor(COLORREF colour) { m_header.SetBkColor(colour); }
void CVeskListCtrl::SetHeaderTextColor(COLORREF colour) { m_header.SetTextColor(colour); }
void CVeskListCtrl::SetHeaderGridLineColor(COLORREF colour) { m_header.SetGridLineColor(colour); }

void CVeskListCtrl::SetLockedColWidth(int width) {
  m_nLockedColWidth = width;
  m_header.SetLockedColWidth(width);
}

BOOL CVeskListCtrl::EnableFixedFontWidthItemChanging(BOOL on) {
  if (on && m_nFontWidth <= 0) return FALSE;
  m_bFixedFontWidthItemChanging = on;
  return TRUE;
}

BOOL CVeskListCtrl::SetRowHeightPending(int pixels, BOOL now) {
  m_nRowHeightPending = pixels;
  if (now && GetSafeHwnd()) DoMeasureItem();
  return TRUE;
}

void CVeskListCtrl::SetCursorColumn(int column) {
  if (column < 0 || column >= GetColumnCount()) return;
  m_nCursorColumn = column;
}

int CVeskListCtrl::GetColumnCount() const {
  const CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  return header && header->GetSafeHwnd() ? header->GetItemCount() : 0;
}

void CVeskListCtrl::SetSelectedItem(int row) {
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_nSelectedItem = row;
}

BOOL CVeskListCtrl::MovePageToItem(int row) {
  if (row < 0 || row >= GetItemCount()) return FALSE;
  CRect first;
  GetItemRect(0, &first, LVIR_LABEL);
  const int h = first.Height();
  SetRedraw(FALSE);
  SetSelectedItem(row);
  Scroll(CSize(0, (row - GetCountPerPage() / 2 - GetTopIndex()) * h));
  SetRedraw(TRUE);
  Invalidate();
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return TRUE;
}

void CVeskListCtrl::ReplaceFont(CFont* font) {
  if (!font) return;
  CWnd* main = AfxGetMainWnd();
  CDC* dc = main && main->GetSafeHwnd() ? main->GetDC() : CWnd::GetDesktopWindow()->GetDC();
  long width = 0, height = 0;
  if (dc) {
    CalcFontWidthHeight(&width, &height, font, dc);
    (main && main->GetSafeHwnd() ? main : CWnd::GetDesktopWindow())->ReleaseDC(dc);
  }
  const int oldHeight = m_nFontHeight;
  m_nFontWidth = std::abs(static_cast<int>(width));
  m_nFontHeight = std::abs(static_cast<int>(height));
  m_pFont = font;
  // The rows are as high as the font: whoever changed it (a WM_SETFONT a derived class passed
  // straight to the control, a font made by the report itself), they are measured again.
  if (m_nFontHeight != oldHeight) DoMeasureItem();
}

void CVeskListCtrl::DoMeasureItem() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  WINDOWPOS pos{};
  pos.hwnd = GetSafeHwnd();
  pos.cx = client.Width();
  pos.cy = client.Height();
  pos.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CVeskListCtrl::RemoveHeaderDragDropStyle() { SetExtendedStyle(GetExtendedStyle() & ~LVS_EX_HEADERDRAGDROP); }
void CVeskListCtrl::AddHeaderDragDropStyle() { SetExtendedStyle(GetExtendedStyle() | LVS_EX_HEADERDRAGDROP); }

int CVeskListCtrl::CheckKey(int column) const {
  return column > m_nLastFixedCheckColumn ? column + m_nCurrentMoveColumn : column;
}

void CVeskListCtrl::WriteCheckHeaderItem(int column, int state) {
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (!header || !header->GetSafeHwnd()) return;
  char buffer[257] = {};
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_IMAGE;
  item.pszText = buffer;
  item.cchTextMax = 256;
  header->GetItem(column, &item);
  item.iImage = state ? 2 : 1;
  header->SetItem(column, &item);
  header->Invalidate();
}

void CVeskListCtrl::AddHeaderCheckItem(int column, int state, int lastFixed) {
  m_checkItems.emplace(column, state);
  m_nLastFixedCheckColumn = lastFixed;
  WriteCheckHeaderItem(column, m_checkItems[column]);
}

void CVeskListCtrl::SetHeaderCheckItemStatus(int column, int state) {
  const auto found = m_checkItems.find(CheckKey(column));
  if (found == m_checkItems.end()) return;
  found->second = state;
  WriteCheckHeaderItem(column, state);
}

int CVeskListCtrl::SetHeaderCheckItemStatus(int column) {
  const auto found = m_checkItems.find(CheckKey(column));
  if (found == m_checkItems.end()) return -1;
  found->second = found->second != 1 ? 1 : 0;
  WriteCheckHeaderItem(column, found->second);
  return found->second;
}

int CVeskListCtrl::GetHeaderCheckItemStatus(int column) const {
  const auto found = m_checkItems.find(CheckKey(column));
  return found == m_checkItems.end() ? -1 : found->second;
}

void CVeskListCtrl::QuickCreateModule(WORD moduleId, UINT commodityId) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return;
  CVeskModuleMgr* modules = CVeskObjectSingletonPool::Instance().GetVeskModuleMgr();
  if (!modules) return;
  CFrameWnd* frame = nullptr;
  if (modules->IsModuleExistInFrame(main->GetSafeHwnd(), moduleId)) {
    main->SendMessage(kFindModuleFrameMessage, moduleId, reinterpret_cast<LPARAM>(&frame));
    if (!frame) return;
    frame->SendMessage(WM_SYSCOMMAND, 0xE101, 0);
  } else {
    if (!modules->FindModuleInfo(moduleId)) return;
    frame = reinterpret_cast<CFrameWnd*>(
        main->SendMessage(kOpenModuleFrameMessage, moduleId, reinterpret_cast<LPARAM>(&frame)));
    if (!frame) return;
    frame->InitialUpdateFrame(nullptr, TRUE);
    if (CView* view = frame->GetActiveView()) {
      CVeskSerializableMap settings;
      view->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&settings));
    }
  }
  VeskMessage::SModuleEventData event;
  event.wEventCode = moduleId;
  event.nEventKind = VeskMessage::SModuleEventData::eKindCommodity;
  event.value = commodityId;
  frame->SendMessage(WM_VESK_RECV_MODULE_EVENT, 0xFFFF, reinterpret_cast<LPARAM>(&event));
}

void CVeskListCtrl::LoadColours(uint32_t group) {
  CVeskPalette* p = VeskListPalette();
  const bool layout = group != 0;
  const COLORREF headerBk = layout ? p->GetLayoutColor(group, 2) : p->GetColor(m_bFromQuote ? 263 : 302);
  const COLORREF headerText = layout ? p->GetLayoutColor(group, 1) : p->GetColor(262);
  const COLORREF bk = layout ? p->GetLayoutColor(group, 4) : p->GetColor(177);
  const COLORREF grid = layout ? p->GetLayoutColor(group, 6) : p->GetColor(258);
  const COLORREF cursor = layout ? p->GetLayoutColor(group, 7) : p->GetColor(240);
  SetHeaderBkColor(headerBk);
  SetHeaderTextColor(headerText);
  SetBkColor(bk);
  SetGridLineColor(grid);
  SetCursorColor(cursor);
}

LRESULT CVeskListCtrl::OnLayoutColorChanged(WPARAM, LPARAM lParam) {
  LoadColours(static_cast<uint32_t>(lParam));
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

int CVeskListCtrl::OnCreate(LPCREATESTRUCT create) {
  InitFont();
  if (CListCtrl::OnCreate(create) == -1) return -1;
  InitPen();
  if (CHeaderCtrl* own = GetHeaderCtrl(); own && own->GetSafeHwnd() && !m_header.GetSafeHwnd())
    m_header.SubclassWindow(own->GetSafeHwnd());
  SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  LoadColours(VeskListPalette()->GetLayoutGroupIndex());
  return 0;
}

void CVeskListCtrl::PreSubclassWindow() {
  InitPen();
  if (!m_header.GetSafeHwnd()) {
    if (CWnd* own = GetDlgItem(0)) m_header.SubclassWindow(own->GetSafeHwnd());
  }
  SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  CListCtrl::PreSubclassWindow();
}

void CVeskListCtrl::OnDestroy() {
  if (m_header.GetSafeHwnd() && GetSafeHwnd()) m_header.UnsubclassWindow();
  CListCtrl::OnDestroy();
  delete m_pCursorPen;
  m_pCursorPen = nullptr;
  delete m_pGridPen;
  m_pGridPen = nullptr;
}

void CVeskListCtrl::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure || m_nFontHeight == 0) return;
  measure->itemHeight = static_cast<UINT>(m_nFontHeight + m_nRowHeightPending);
}

void CVeskListCtrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  dc->SetTextColor(GetTextColor());
  dc->DrawText(GetItemText(static_cast<int>(item), static_cast<int>(subItem)), cellRect,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CVeskListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  SDrawnRow row{*draw, draw->itemID, draw->itemAction};
  OnVItemPrepair(row.item, row.action, row.data);
  row.client = GetDC();
  GetClientRect(&row.clientRect);
  row.itemRect = CRect(draw->rcItem);
  row.rowRect = row.itemRect;
  row.rowRect.right = row.clientRect.right;
  AdjustRowRect(row);
  CRgn clip;
  clip.CreateRectRgnIndirect(&row.rowRect);
  row.client->SelectClipRgn(&clip);
  PreDrawItem(row.client, row.item, row.action, &row.rowRect);
  PaintRow(row);
  row.client->SelectClipRgn(nullptr);
  PostDrawItem(row.client, row.item, row.action, &row.rowRect);
  ReleaseDC(row.client);
  OnVItemUnPrepair(row.item, row.action, row.data);
}

void CVeskListCtrl::AdjustRowRect(SDrawnRow& row) {
  const UINT item = row.item;
  const CRect& clientRect = row.clientRect;
  CRect& rowRect = row.rowRect;
  if (row.draw.itemState & ODS_SELECTED) m_nSelectedItem = static_cast<int>(item);
  if (m_bAutoAdjustRowTop) {
    if (static_cast<int>(item) == GetTopIndex()) {
      CRect headerRect;
      if (m_header.GetSafeHwnd()) {
        m_header.GetClientRect(&headerRect);
        rowRect.top = headerRect.bottom;
      }
      if (GetItemCount() == 1) rowRect.bottom = clientRect.bottom;
    } else if (static_cast<int>(item) == GetItemCount() - 1) {
      rowRect.bottom = clientRect.bottom;
    }
  }
}

void CVeskListCtrl::PaintRow(SDrawnRow& row) {
  CDC* client = row.client;
  const UINT item = row.item;
  const UINT action = row.action;
  LPARAM& data = row.data;
  const CRect& clientRect = row.clientRect;
  const CRect& itemRect = row.itemRect;
  const CRect& rowRect = row.rowRect;
  const bool selected = (row.draw.itemState & ODS_SELECTED) != 0;
  // The row's memory DC starts filled with the target's background colour: made the list's
  // for that moment, it is the row's fill (one fill of the row instead of two).
  const COLORREF clientBk = client->SetBkColor(GetBkColor());
  CVeskMemDC mem(*client, &rowRect);
  client->SetBkColor(clientBk);
  mem.SetBkMode(TRANSPARENT);
  if (m_bShowSelectedBk && selected) mem.FillSolidRect(&itemRect, m_crSelectedBk);
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  CPen* oldPen = (m_bShowGridLine && m_pGridPen) ? mem.SelectObject(m_pGridPen) : nullptr;
  CRect cell;
  const int count = m_header.GetSafeHwnd() ? m_header.GetItemCount() : GetColumnCount();
  CHeaderCtrl* header = GetHeaderCtrl();
  for (int p = 0; p < count; ++p) {
    const int column = header->OrderToIndex(p);
    CRect r;
    GetSubItemRect(static_cast<int>(item), column, LVIR_LABEL, r);
    if (r.right < 0) continue;
    if (r.left > clientRect.right) break;
    cell = r;
    if (m_bShowGridLine) {
      const bool selectedText = m_bShowSelectedText && selected;
      const COLORREF normal = GetTextColor();
      if (selectedText) SetTextColor(m_crSelectedText);
      OnVDrawCell(&mem, &r, action, item, static_cast<UINT>(column), data);
      if (selectedText) SetTextColor(normal);
      DrawCellGridLine(mem, r);
    } else {
      OnVDrawCell(&mem, &r, action, item, static_cast<UINT>(column), data);
    }
  }
  if (m_bShowGridLine) DrawRowGridLines(mem, rowRect, itemRect);
  if (selected && m_bShowCursor) DrawCursorLine(mem, static_cast<int>(item), cell, itemRect, rowRect);
  if (oldPen) mem.SelectObject(oldPen);
  if (oldFont) mem.SelectObject(oldFont);
}

void CVeskListCtrl::DrawCellGridLine(CDC& dc, const CRect& cell) {
  if (m_pGridPen) dc.SelectObject(m_pGridPen);
  dc.MoveTo(cell.right - 1, cell.top);
  dc.LineTo(cell.right - 1, cell.bottom);
}

void CVeskListCtrl::DrawRowGridLines(CDC& dc, const CRect& rowRect, const CRect& itemRect) {
  dc.MoveTo(rowRect.left, itemRect.top);
  dc.LineTo(rowRect.right, itemRect.top);
  dc.MoveTo(rowRect.left, itemRect.bottom);
  dc.LineTo(rowRect.right, itemRect.bottom);
}

void CVeskListCtrl::DrawCursorLine(CVeskMemDC& dc, int item, CRect, CRect itemRect, CRect rowRect) {
  if (!m_pCursorPen) return;
  CPen* old = dc.SelectObject(m_pCursorPen);
  int left = rowRect.left, right = rowRect.right;
  if (m_nCursorColumn != -1 && m_nCursorColumn < GetColumnCount()) {
    CRect span;
    GetSubItemRect(item, m_nCursorColumn, LVIR_LABEL, span);
    left = span.left;
    right = span.right;
  }
  dc.MoveTo(left, itemRect.bottom - 1);
  dc.LineTo(right, itemRect.bottom - 1);
  dc.SelectObject(old);
}

BOOL CVeskListCtrl::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int count = GetItemCount();
  if (count > 0) {
    CRect first, last;
    GetItemRect(0, &first, LVIR_BOUNDS);
    GetItemRect(count - 1, &last, LVIR_BOUNDS);
    const int top = first.top > client.top ? first.top : client.top;
    const int bottom = last.bottom < client.bottom ? last.bottom + 1 : client.bottom;
    if (top <= client.top && bottom >= client.bottom) return TRUE;
    dc->ExcludeClipRect(client.left, top, client.right, bottom);
  }
  const COLORREF old = dc->SetBkColor(GetBkColor());
  dc->FillSolidRect(&client, GetBkColor());
  dc->SetBkColor(old);
  dc->SelectClipRgn(nullptr);
  return TRUE;
}

void CVeskListCtrl::OnNcPaint() {
  Default();
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (!header || !header->GetSafeHwnd()) return;
  const int count = header->GetItemCount();
  CRect client;
  GetClientRect(&client);
  int right = client.left;
  if (count > 0) {
    CRect lastItem;
    header->GetItemRect(header->OrderToIndex(count - 1), &lastItem);
    right = lastItem.right;
  }
  CRect headerRect;
  header->GetClientRect(&headerRect);
  CRect strip(right, headerRect.bottom, client.right, client.bottom);
  if (strip.IsRectEmpty()) return;
  CDC* dc = GetDC();
  {
    CVeskMemDC mem(*dc, &strip);
    mem.FillSolidRect(&strip, GetBkColor());
    if (m_bShowGridLine && m_pGridPen) {
      CPen* old = mem.SelectObject(m_pGridPen);
      const int top = GetTopIndex();
      const int perPage = GetCountPerPage();
      int lastBottom = -1;
      for (int i = top; i < top + perPage && i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r, LVIR_BOUNDS);
        mem.MoveTo(strip.left, r.top);
        mem.LineTo(strip.right, r.top);
        lastBottom = r.bottom;
      }
      if (lastBottom >= 0) {
        mem.MoveTo(strip.left, lastBottom);
        mem.LineTo(strip.right, lastBottom);
      }
      mem.SelectObject(old);
    }
  }
  ReleaseDC(dc);
}

LRESULT CVeskListCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  const int top = GetTopIndex();
  if (GetItemCount() > 0 && top > 0) {
    CRect row;
    GetItemRect(0, &row, LVIR_LABEL);
    Scroll(CSize(0, -top * row.Height()));
  }
  const LRESULT result = Default();
  (void)lParam;
  if (wParam) ReplaceFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  DoMeasureItem();  // the control measured with the old font when it took the new one
  if (GetItemCount() > 0 && top > 0) {
    CRect row;
    GetItemRect(0, &row, LVIR_LABEL);
    Scroll(CSize(0, top * row.Height()));
  }
  return result;
}

void CVeskListCtrl::OnHdnItemchanging(NMHDR* notify, LRESULT* result) {
  NMHEADER* header = reinterpret_cast<NMHEADER*>(notify);
  if (m_bFixedFontWidthItemChanging && header && header->pitem && (header->pitem->mask & HDI_WIDTH)) {
    const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
    const int least = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 0;
    int width = header->pitem->cxy;
    if (width < least) width = least;
    if (m_nFontWidth > 0 && width % m_nFontWidth != 0) width = (width / m_nFontWidth + 1) * m_nFontWidth;
    header->pitem->cxy = width;
  }
  Default();
  Invalidate();
  *result = 0;
}

BOOL CVeskListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notify = reinterpret_cast<const NMHDR*>(lParam);
  if (ColumnWidthsFixed() && notify && notify->code == HDN_ITEMCHANGINGW) {
    *result = 1;
    return TRUE;
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}

BOOL CVeskListCtrl::PreTranslateMessage(MSG* msg) {
  if (!m_bHScrollAction && msg && msg->message == WM_MOUSEWHEEL && msg->hwnd == GetSafeHwnd() &&
      GetItemCount() < GetCountPerPage())
    return TRUE;
  return CListCtrl::PreTranslateMessage(msg);
}
