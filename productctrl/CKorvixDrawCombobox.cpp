#include "CKorvixDrawCombobox.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kComboRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

COLORREF DrawComboPalette(uint32_t entry) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry); }

CKorvixFontHolder* DrawComboFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

LPCSTR DrawComboClass() {
  static LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixDrawCombobox, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_MOVE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_KORVIX_SELECT_CLICK, OnListChoice)
  ON_MESSAGE(WM_KORVIX_SELECT_CHANGED, OnListSelChanged)
  ON_MESSAGE(WM_KORVIX_CLOSE_DROPLIST, OnListClose)
  ON_MESSAGE(WM_KORVIX_FUNCTION_KEY_PRESS, OnListFunctionKey)
END_MESSAGE_MAP()

CKorvixDrawCombobox::CKorvixDrawCombobox()
    : m_crListText(DrawComboPalette(306)),
      m_crText(DrawComboPalette(298)),
      m_crEdge(DrawComboPalette(302)),
      m_crActive(DrawComboPalette(326)),
      m_crBkBottom(DrawComboPalette(304)),
      m_crBkTop(DrawComboPalette(336)) {
  if (CKorvixFontHolder* fonts = DrawComboFonts()) {
    m_pFont = fonts->GetFont();
    m_pSmallFont = fonts->GetSmallFont();
    m_nRowHeight = static_cast<int>(fonts->GetUnitHeight());
  }
}

CKorvixDrawCombobox::~CKorvixDrawCombobox() {
  delete m_pDropDown;
  m_pDropDown = nullptr;
}

BOOL CKorvixDrawCombobox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_nId = id;
  return CWnd::Create(DrawComboClass(), "", style, rect, parent, id);
}

int CKorvixDrawCombobox::OnCreate(LPCREATESTRUCT create) { return CWnd::OnCreate(create) == -1 ? -1 : 0; }

void CKorvixDrawCombobox::SendToParent(UINT message, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, m_nId, lParam);
}

void CKorvixDrawCombobox::Repaint() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, kComboRepaint);
}

void CKorvixDrawCombobox::SetSelectList(const std::deque<CString>& list, int numbered) {
  m_strShown.Empty();
  m_items.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!numbered) {
      m_items.push_back(list[i]);
      continue;
    }
    CString text;
    text.Format("%d.%s", static_cast<int>(i + 1), list[i].GetString());
    m_items.push_back(text);
  }
}

CString CKorvixDrawCombobox::GetItemName(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)] : CString();
}

int CKorvixDrawCombobox::DoSetCurSelectNoSendMessage(int index) {
  if (index < 0 || index >= GetItemCount()) return 0;
  m_nCurIndex = index;
  m_strShown = m_items[static_cast<size_t>(index)];
  Repaint();
  SendToParent(WM_KORVIX_COMBO_SEL_SET, index);
  return 1;
}

int CKorvixDrawCombobox::SetCurSelect(int index, int quiet) {
  if (!DoSetCurSelectNoSendMessage(index)) return 0;
  if (!quiet) SendToParent(WM_KORVIX_COMBO_SEL_CHANGE, m_nCurIndex);
  return 1;
}

void CKorvixDrawCombobox::SetSelectIndex(int index) {
  if (index >= 0 && index < GetItemCount()) m_nCurIndex = index;
}

int CKorvixDrawCombobox::GetCurSelect(int& index) const {
  if (m_items.empty() || m_nCurIndex >= GetItemCount()) return 0;
  index = m_nCurIndex;
  return 1;
}

int CKorvixDrawCombobox::GetCurSelectString(CString& text) const {
  if (m_items.empty() || m_nCurIndex >= GetItemCount()) return 0;
  text = m_strShown;
  return 1;
}

void CKorvixDrawCombobox::SetAssignFont(CFont* font, CFont* smallFont, int rowHeight) {
  m_pFont = font;
  m_pSmallFont = smallFont;
  if (rowHeight > 0) m_nRowHeight = rowHeight;
}

void CKorvixDrawCombobox::DeleteDropDownDlg() {
  if (!m_pDropDown) return;
  delete m_pDropDown;
  m_pDropDown = nullptr;
  Repaint();
}

void CKorvixDrawCombobox::HideDropDownDlg() {
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) m_pDropDown->ShowWindow(SW_HIDE);
}

void CKorvixDrawCombobox::DoHandleKeyDown(UINT key) {
  if (m_pDropDown) m_pDropDown->DoHandleKeyDown(key);
}

void CKorvixDrawCombobox::ShowDropDownChoice(int width) {
  DeleteDropDownDlg();
  CRect window;
  GetWindowRect(&window);
  int w = width;
  if (w == -1) w = (m_eListStyle == CKorvixComboxListctrl::eListHorizontal && m_nItemWidth != -1) ? m_nItemWidth : window.Width();
  BuildDropDown(window.left, m_bDownList ? window.bottom : window.top, w);
  if (m_pDropDown) {
    m_pDropDown->GetList().SetFocus();
    Repaint();
  }
}

void CKorvixDrawCombobox::BuildDropDown(int x, int y, int width) {
  if (m_eListStyle != CKorvixComboxListctrl::eListVertical && m_eListStyle != CKorvixComboxListctrl::eListHorizontal) return;
  CKorvixFontHolder* fonts = DrawComboFonts();
  const int fontH = fonts ? static_cast<int>(fonts->GetUnitHeight()) : m_nRowHeight;
  const int rowH = m_nRowHeight;
  if (m_ePaintStyle == ePaintArrowBtn) x -= width / 2;
  m_pDropDown = new CKorvixComboxDownDlg(this, 1234);
  m_pDropDown->SetMainSelectIsParentHandle(m_bParentHandles);
  m_pDropDown->SetIsDownList(m_bDownList);
  m_pDropDown->SetSmallFont(m_eListStyle == CKorvixComboxListctrl::eListHorizontal ? 1 : m_bSmallFont);
  m_pDropDown->SetAssignFont(m_pFont, m_pSmallFont);
  m_pDropDown->SetListTextColor(m_crListText);
  m_pDropDown->SeListStyleMode(m_eListStyle);
  m_pDropDown->SetListAlignFormat(m_nListAlign);
  for (const auto& [key, index] : m_keyMap) m_pDropDown->AddCharKey2CurSelItem(key, index);
  const double ratio = fontH > 0 ? static_cast<double>(rowH) / fontH : 1.0;
  if (m_eListStyle == CKorvixComboxListctrl::eListHorizontal) {
    const int cell = static_cast<int>(ratio * width);
    const int total = GetItemCount() * cell;
    m_pDropDown->SetShowStringList(m_nCurIndex, m_items, cell, CKorvixComboxListctrl::eListHorizontal);
    const int extra = std::max(rowH - fontH, 0);
    CRect client;
    GetClientRect(&client);
    const int left = m_bGrowRight ? x : x + (client.Width() - total);
    m_pDropDown->SetWindowPos(nullptr, left, y + 2, total, rowH, SWP_FRAMECHANGED);
    m_pDropDown->SetObjectSize(CRect(0, 0, total, rowH), extra);
    return;
  }
  const int cell = static_cast<int>(std::max(ratio, 1.0) * width);
  const int extra = rowH - fontH;
  m_pDropDown->SetShowStringList(m_nCurIndex, m_items, cell, CKorvixComboxListctrl::eListVertical);
  m_pDropDown->SetMaxListCount(m_nMaxListCount);
  int rows = GetItemCount();
  bool scrolled = false;
  if (rows > m_nMaxListCount) {
    rows = m_nMaxListCount;
    scrolled = true;
  }
  const int h = std::max(rowH, fontH);
  const int height = m_items.empty() ? 3 * h : h * rows;
  if (!m_bDownList) y -= height;
  m_pDropDown->SetWindowPos(nullptr, x, y, cell, height, SWP_FRAMECHANGED);
  m_pDropDown->SetObjectSize(scrolled ? CRect(-2, 0, cell - 1, height) : CRect(-1, 0, cell, height), extra);
}

int CKorvixDrawCombobox::TransMsgToCtrl(MSG* msg) {
  if (!m_pDropDown) return 1;
  if (msg->message == WM_LBUTTONDOWN && ::GetFocus()) {
    if (!m_bParentHandles && ::GetFocus() != m_pDropDown->GetList().GetSafeHwnd()) {
      DeleteDropDownDlg();
    } else if (m_bParentHandles && !m_pDropDown->IsWindowVisible()) {
      ShowDropDownChoice(-1);
    }
  } else if (msg->message == WM_KEYDOWN && !m_pDropDown->IsWindowVisible()) {
    m_pDropDown->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
  }
  return 1;
}

bool CKorvixDrawCombobox::IsTypedKey(UINT key) {
  return key == VK_SPACE || key == VK_BACK || key == VK_DELETE || (key >= '0' && key <= '9') ||
         (key >= 'A' && key <= 'Z') || (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= 0xBA && key <= 0xC0) ||
         (key >= 0xDB && key <= 0xDF);
}

bool CKorvixDrawCombobox::IsNavigationKey(UINT key) {
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: case VK_LEFT: case VK_RIGHT:
      return true;
    default:
      return false;
  }
}

bool CKorvixDrawCombobox::TakesKey(UINT key) const { return m_keyMap.count(key) != 0 || IsNavigationKey(key); }

// Closed and holding the keys, the box answers them as its list would: a mapped key makes its
// choice, the list's moves move the choice (round at the ends, a one-column list staying put
// sideways), and any other typed key beeps, so none goes unnoticed.
void CKorvixDrawCombobox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (m_pDropDown || m_items.empty()) {
    CWnd::OnKeyDown(key, repeat, flags);
    return;
  }
  if (const auto mapped = m_keyMap.find(key); mapped != m_keyMap.end()) {
    OnListChoice(0, mapped->second);
    return;
  }
  const int count = GetItemCount();
  int next = m_nCurIndex;
  switch (key) {
    case VK_UP: next = m_nCurIndex - 1; break;
    case VK_DOWN: next = m_nCurIndex + 1; break;
    case VK_PRIOR: next = m_nCurIndex - m_nMaxListCount; break;
    case VK_NEXT: next = m_nCurIndex + m_nMaxListCount; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_LEFT: case VK_RIGHT: return;
    default:
      if (IsTypedKey(key)) MessageBeep(0);
      else CWnd::OnKeyDown(key, repeat, flags);
      return;
  }
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  if (next != m_nCurIndex) SetCurSelect(next, 0);
}

LRESULT CKorvixDrawCombobox::OnListChoice(WPARAM, LPARAM lParam) {
  DeleteDropDownDlg();
  const int index = static_cast<int>(lParam);
  if (index < GetItemCount() && DoSetCurSelectNoSendMessage(index)) SendToParent(WM_KORVIX_COMBO_SEL_CHANGE, m_nCurIndex);
  Repaint();
  SendToParent(WM_KORVIX_COMBO_ITEM_CLICK, index);
  return 1;
}

LRESULT CKorvixDrawCombobox::OnListSelChanged(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(lParam);
  if (wParam == 0) {
    DoSetCurSelectNoSendMessage(index);
  } else if (index < GetItemCount() && DoSetCurSelectNoSendMessage(index)) {
    SendToParent(WM_KORVIX_COMBO_SEL_CHANGE, m_nCurIndex);
  }
  return 1;
}

LRESULT CKorvixDrawCombobox::OnListClose(WPARAM, LPARAM) {
  DeleteDropDownDlg();
  m_bHovered = FALSE;
  Repaint();
  SendToParent(WM_KORVIX_COMBO_CLOSE, 0);
  return 1;
}

LRESULT CKorvixDrawCombobox::OnListFunctionKey(WPARAM, LPARAM lParam) {
  SendToParent(WM_KORVIX_FUNCTION_KEY_PRESS, lParam);
  return 1;
}

void CKorvixDrawCombobox::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // A box its owner laid out with no room (a chart window its arrangement leaves out) shows nothing.
  if (client.IsRectEmpty()) return;
  CVeskMemDC memory(paint, &client);
  memory.SetBkMode(TRANSPARENT);
  if (m_ePaintStyle == ePaintArrowBtn)
    PaintArrowBtn(&memory, client);
  else
    PaintDrawCombox(&memory, client);
}

void CKorvixDrawCombobox::PaintDrawCombox(CDC* dc, const CRect& r) {
  const bool active = m_bHovered || m_pDropDown;
  dc->FillSolidRect(&r, active ? m_crActive : m_crEdge);
  CFont* font = m_bSmallFont ? m_pSmallFont : m_pFont;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  CRect inner = r;
  inner.DeflateRect(1, 1);
  VeskUtility::GradientColor(dc, inner, m_crBkBottom, m_crBkTop, CRect(0, 0, 0, 0), 1);
  dc->SetTextColor(m_crText);
  CRect text(r.left + 5, r.top, r.right - 10, r.bottom);
  dc->DrawText(m_strShown, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | static_cast<UINT>(m_nListAlign));
  const CRect arrow(r.right - 14, r.top, r.right - 4, r.bottom);
  const int t = r.Height() / 3;
  const int cx = arrow.left + 5;
  POINT points[3];
  if (m_bDownList) {
    points[0] = {cx, r.bottom - t};
    points[1] = {arrow.left, r.top + t};
    points[2] = {arrow.right, r.top + t};
  } else {
    points[0] = {cx, r.top + t};
    points[1] = {arrow.left, r.bottom - t};
    points[2] = {arrow.right, r.bottom - t};
  }
  if (active) dc->FillSolidRect(CRect(r.right - 16, r.top + 2, r.right - 2, r.bottom - 2), RGB(0, 98, 196));
  CRgn triangle;
  triangle.CreatePolygonRgn(points, 3, WINDING);
  CBrush brush(m_crText);
  dc->FillRgn(&triangle, &brush);
  // Holding the keys with its list closed, it marks its choice as a drop-list combo box does, so
  // that the user sees where the next key goes (an open list shows the focus itself).
  if (!m_pDropDown && ::GetFocus() == m_hWnd) {
    CRect focus(r.left + 2, r.top + 2, r.right - 17, r.bottom - 2);
    if (!focus.IsRectEmpty()) dc->DrawFocusRect(&focus);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

void CKorvixDrawCombobox::PaintArrowBtn(CDC* dc, const CRect& r) {
  CKorvixFontHolder* fonts = DrawComboFonts();
  CFont* font = fonts ? (m_bSmallFont ? fonts->GetSmallFont() : fonts->GetFont()) : nullptr;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  VeskUtility::GradientColor(dc, r, m_crBkBottom, m_crBkTop, CRect(0, -1, 0, 0), 1);
  dc->SetTextColor(m_bHovered ? m_crActive : m_crText);
  CRect text = r;
  if (m_bDownList)
    dc->DrawText("▼", &text, DT_RIGHT | DT_BOTTOM);
  else
    dc->DrawText("▲", &text, DT_CENTER | DT_VCENTER);
  if (!m_pDropDown && ::GetFocus() == m_hWnd) {
    CRect focus = r;
    focus.DeflateRect(1, 1);
    if (!focus.IsRectEmpty()) dc->DrawFocusRect(&focus);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

BOOL CKorvixDrawCombobox::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixDrawCombobox::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  Repaint();
}

void CKorvixDrawCombobox::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  Repaint();
}

void CKorvixDrawCombobox::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  SendToParent(WM_KORVIX_COMBO_CLICK, 0);
  if (!m_bParentHandles) ShowDropDownChoice(m_nItemWidth);
}

void CKorvixDrawCombobox::OnMouseMove(UINT flags, CPoint point) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  track.dwHoverTime = 10;
  if (::TrackMouseEvent(&track)) m_bTracking = TRUE;
  CWnd::OnMouseMove(flags, point);
}

LRESULT CKorvixDrawCombobox::OnMouseHover(WPARAM, LPARAM) {
  m_bHovered = TRUE;
  Repaint();
  return Default();
}

LRESULT CKorvixDrawCombobox::OnMouseLeave(WPARAM, LPARAM) {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(cursor)) {
    m_bTracking = FALSE;
    m_bHovered = FALSE;
    Repaint();
  }
  return Default();
}

void CKorvixDrawCombobox::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  if (m_pDropDown) ShowDropDownChoice(m_nItemWidth);
}

void CKorvixDrawCombobox::OnDestroy() {
  delete m_pDropDown;
  m_pDropDown = nullptr;
  CWnd::OnDestroy();
}
