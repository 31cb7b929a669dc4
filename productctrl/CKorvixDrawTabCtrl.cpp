#include "CKorvixDrawTabCtrl.h"

#include <algorithm>

#include <utility>

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixDrawTabCtrl, CVeskTabCtrl)

BEGIN_MESSAGE_MAP(CKorvixDrawTabCtrl, CVeskTabCtrl)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
END_MESSAGE_MAP()

namespace {

COLORREF DrawTabPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

CFont* DrawTabSmallFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetSmallFont() : nullptr;
}

// A vertical gradient over `rect` from `top` to `bottom`.
void DrawTabGradient(CVeskMemDC& dc, const CRect& rect, COLORREF top, COLORREF bottom, int topInset = 0) {
  VeskUtility::GradientColor(dc, rect, bottom, top, CRect(0, topInset, 0, 0), 1);
}

}  // namespace

CKorvixDrawTabCtrl::CKorvixDrawTabCtrl() : m_pTabFont(DrawTabSmallFont()) {}

BOOL CKorvixDrawTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CVeskBaseTabCtrl::Create(style, rect, parent, id);
}

int CKorvixDrawTabCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskTabCtrl::OnCreate(create) == -1) return -1;
  m_toolTip.Create(this, 0);
  const struct {
    const char* picture;
    const char* tip;
  } looks[2] = {{"NextItem", "右移"}, {"PreItem", "左移"}};
  for (int i = 0; i < 2; ++i) {
    CKorvixDrawButton& button = m_btns[i];
    button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kScrollRightId + static_cast<UINT>(i));
    button.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
    button.SetBkFillColor(DrawTabPalette(304), TRUE);
    button.SetEdgeColor(m_crGradient1);
    button.SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
    button.SetBTNStyle(CKorvixDrawButton::eStylePictureOnShape);
    button.SetPngBtnFileName(looks[i].picture);
    button.SetSimulateMousePress(TRUE);
    m_toolTip.AddTool(&button, looks[i].tip);
  }
  if (CFont* small = DrawTabSmallFont()) m_toolTip.SetFont(small);
  SetTabStyle(eStyleDefault);
  m_toolTip.SetMaxTipWidth(150);
  EnableToolTips(TRUE);
  SetMinTabWidth(12);
  return 0;
}

BOOL CKorvixDrawTabCtrl::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CVeskTabCtrl::PreTranslateMessage(msg);
}

void CKorvixDrawTabCtrl::InsertItemEx(CString name) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(name.GetString());
  InsertItem(GetItemCount(), &item);
  m_names.push_back(name);
}

void CKorvixDrawTabCtrl::DeselectAllEx() {
  SendMessage(TCM_DELETEALLITEMS);
  m_names.clear();
}

CString CKorvixDrawTabCtrl::GetTabIndexName(int index) const {
  if (index < 0 || index >= GetItemCount() || index >= static_cast<int>(m_names.size())) return CString();
  return m_names[static_cast<size_t>(index)];
}

int CKorvixDrawTabCtrl::GetTabIndexByItemName(CString name) const {
  if (name.IsEmpty()) return -1;
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return static_cast<int>(i);
  return -1;
}

void CKorvixDrawTabCtrl::SetTabSelIndex(int index) {
  m_nSelIndex = index;
  if (GetSafeHwnd() && index < GetItemCount()) {
    SetCurSel(index);
    if (index != -1) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

void CKorvixDrawTabCtrl::SetTabCtrlFont(CFont* font) {
  m_pTabFont = font;
  SetFontType(font);
}

void CKorvixDrawTabCtrl::SetTabStyle(EnStyle style) {
  m_eStyle = style;
  switch (style) {
    case eStyleDefault:
      m_crGradient1 = RGB(80, 80, 80);
      m_crGradient2 = DrawTabPalette(304);
      break;
    case eStyleF7:
      m_crGradient1 = RGB(0, 128, 192);
      m_crGradient2 = RGB(0, 32, 47);
      m_crEdge = RGB(0, 128, 192);
      break;
    case eStyleF3:
      m_crGradient1 = RGB(2, 88, 151);
      m_crGradient2 = RGB(2, 65, 111);
      m_crEdge = RGB(0, 128, 192);
      m_bLineAtTop = FALSE;
      break;
    default:
      return;
  }
  for (CKorvixDrawButton& button : m_btns) {
    button.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
    if (style == eStyleDefault) {
      button.SetBkFillColor(DrawTabPalette(304), TRUE);
      button.SetEdgeColor(DrawTabPalette(304));
      button.SetBkGradientColor(0, 0, 0, 80, 80, 80);
    } else {
      button.SetBkFillColor(m_crGradient2, TRUE);
      button.SetEdgeColor(m_crGradient1);
      button.SetBkGradientColor(0, 50, 100, 0, 50, 100);
    }
  }
}

void CKorvixDrawTabCtrl::SwapItem(int a, int b) {
  const int count = GetItemCount();
  if (a < 0 || b < 0 || a >= count || b >= count) return;
  // Tabs added by name carry no keys; the keyed swap covers those that do.
  if (a < static_cast<int>(m_items.size()) && b < static_cast<int>(m_items.size()))
    CVeskTabCtrl::SwapItem(a, b);
  else
    CVeskBaseTabCtrl::SwapItem(a, b);
  if (a < static_cast<int>(m_names.size()) && b < static_cast<int>(m_names.size()))
    std::swap(m_names[static_cast<size_t>(a)], m_names[static_cast<size_t>(b)]);
  NotifyParent(WM_KORVIX_TAB_SWAP, static_cast<WPARAM>(a), b);
}

void CKorvixDrawTabCtrl::OnTcnSelchange(NMHDR* notify, LRESULT* result) {
  CVeskTabCtrl::OnTcnSelchange(notify, result);
  const int current = GetCurSel();
  if (current != -1) NotifyParent(WM_KORVIX_TAB_CHANGE, static_cast<WPARAM>(current), 0);
}

void CKorvixDrawTabCtrl::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}

void CKorvixDrawTabCtrl::ScrollRight() {
  if (!GetTabsBeyondEdge(nullptr)) return;
  ScrollTabs(TRUE);
  Invalidate(TRUE);
}

void CKorvixDrawTabCtrl::ScrollLeft() {
  if (!GetTabsBeyondEdge(nullptr)) return;
  ScrollTabs(FALSE);
  Invalidate(TRUE);
}

void CKorvixDrawTabCtrl::GetIsBtnDisabled(int& firstVisible, int& lastVisible) {
  firstVisible = lastVisible = 0;
  const int count = GetItemCount();
  if (count > 0) {
    CRect client;
    GetClientRect(&client);
    CRect first, last;
    GetItemRect(0, &first);
    GetItemRect(count - 1, &last);
    const int centre = first.left + first.Width() / 2;
    firstVisible = centre >= client.left && centre <= m_nVisibleRight;
    lastVisible = last.right >= client.left && last.right <= m_nVisibleRight;
  }
  NotifyParent(WM_KORVIX_TAB_BTN_DISABLE, static_cast<WPARAM>(firstVisible), lastVisible);
}

void CKorvixDrawTabCtrl::PlaceScrollButtons(const CRect& client) {
  m_nVisibleRight = client.right;
  CRect arrows;
  // The arrows' place, when the tabs reach beyond the edge, takes the two buttons side by side.
  if (GetTabsBeyondEdge(&arrows) && !arrows.IsRectEmpty()) {
    const int w = arrows.Width();
    const int h = w / 2;
    const CRect left(client.right - w, client.top, client.right - w + h, client.bottom);
    const CRect right(client.right - w + h, client.top, client.right - w + 2 * h, client.bottom);
    // Moving while painting would ask for another paint: move only when the place changes.
    CRect now;
    m_btns[1].GetBtnPos(now);
    if (now != left) m_btns[1].MoveBtnPos(left);
    m_btns[0].GetBtnPos(now);
    if (now != right) m_btns[0].MoveBtnPos(right);
    m_nVisibleRight = client.right - w;
  }
  int firstVisible = 0;
  int lastVisible = 0;
  GetIsBtnDisabled(firstVisible, lastVisible);
  m_btns[1].SetDisable(firstVisible);
  m_btns[0].SetDisable(lastVisible);
}

void CKorvixDrawTabCtrl::PaintTabs(CVeskMemDC& dc, const CRect& client) {
  dc.FillSolidRect(client, DrawTabPalette(177));
  CFont* oldFont = m_pTabFont ? dc.SelectObject(m_pTabFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const int count = GetItemCount();
  const int current = GetCurSel();
  const int hover = GetHoverItem();
  // A tab's caption drops 2 pixels below a raised one's, but never below the strip's bottom.
  const int cell = dc.GetTextExtent(CString("0")).cy;
  const int drop = std::max(0, std::min(2, static_cast<int>(client.bottom) - cell));
  for (int i = 0; i < count; ++i) {
    const bool pressed = m_nSelIndex != -1 && current == i;
    const bool hovered = hover == i;
    CRect item;
    GetItemRect(i, &item);
    // A tab draws only inside its own rectangle (at most 2 pixels wider); the tabs run left to
    // right, so the first one past the right edge ends the visible ones.
    if (item.left - 2 >= client.right) break;
    // Beside the arrows a tab shows whole or not at all: the arrows bring the rest in.
    if (m_nVisibleRight < client.right && item.right > m_nVisibleRight) break;
    if (item.right + 2 <= client.left) continue;
    char buffer[256] = {0};
    TCITEM tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = buffer;
    tab.cchTextMax = 256;
    GetItem(i, &tab);
    CRect text;
    if (m_eStyle == eStyleF7) {
      dc.FillSolidRect(CRect(item.left, 0, item.right, item.bottom), RGB(0, 0, 0));
      if (pressed) {
        text = CRect(item.left - 2, 0, item.right, item.bottom);
        dc.SetTextColor(DrawTabPalette(306));
        DrawTabGradient(dc, text, m_crGradient1, m_crGradient2, 1);
      } else {
        text = CRect(item.left - 1, 1, item.right, item.bottom);
        dc.SetTextColor(DrawTabPalette(298));
        DrawTabGradient(dc, text, m_crGradient2, m_crGradient1);
        if (hovered) text.top = -1;
      }
      dc.DrawText(CString(buffer), &text, DT_CENTER | DT_SINGLELINE);
      CPen edge(PS_SOLID, 1, m_crEdge);
      CPen dark(PS_SOLID, 1, RGB(20, 20, 20));
      CPen* oldPen = dc.SelectObject(&edge);
      dc.MoveTo(text.right - 2, text.top + 3);
      dc.LineTo(text.right - 2, text.bottom - 3);
      dc.SelectObject(&dark);
      dc.MoveTo(text.right - 3, text.top + 3);
      dc.LineTo(text.right - 3, text.bottom - 3);
      dc.SelectObject(oldPen);
      continue;
    }
    if (pressed) {
      text = CRect(item.left - 1, 0, item.right + 2, item.bottom);
      dc.SetTextColor(DrawTabPalette(306));
      DrawTabGradient(dc, text, RGB(150, 0, 0), RGB(0, 0, 0));
    } else {
      text = CRect(item.left + 1, drop, item.right - 2, item.bottom);
      dc.SetTextColor(DrawTabPalette(300));
      DrawTabGradient(dc, text, m_crGradient1, m_crGradient2);
      if (hovered && m_eStyle == eStyleF3) dc.SetTextColor(DrawTabPalette(320));
      else if (hovered) text.top = 0;
    }
    dc.DrawText(CString(buffer), &text, DT_CENTER | DT_SINGLELINE);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

void CKorvixDrawTabCtrl::PaintTabCtrlLine(CVeskMemDC& dc, CRect rect) {
  if (m_eStyle == eStyleF3) m_bLineAtTop = FALSE;
  const int y = m_bLineAtTop ? rect.top : rect.bottom - 1;
  dc.FillSolidRect(CRect(rect.left, y, rect.right, y + 1), m_crGradient1);
}

void CKorvixDrawTabCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  // The arrows' place first: the tabs beside them show whole or not at all, at this size.
  PlaceScrollButtons(client);
  PaintTabs(dc, client);
  m_btns[0].PaintBtn(dc);
  m_btns[1].PaintBtn(dc);
  PaintTabCtrlLine(dc, client);
}

void CKorvixDrawTabCtrl::OnSize(UINT type, int cx, int cy) {
  for (CKorvixDrawButton& button : m_btns) {
    button.MoveBtnPos(CRect(0, 0, 0, 0));
  }
  CVeskTabCtrl::OnSize(type, cx, cy);
}

BOOL CKorvixDrawTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixDrawTabCtrl::OnBtnClick(WPARAM wParam, LPARAM) {
  if (wParam == kScrollRightId) ScrollRight();
  if (wParam == kScrollLeftId) ScrollLeft();
  return 1;
}

LRESULT CKorvixDrawTabCtrl::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}
