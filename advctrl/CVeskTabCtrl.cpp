#include "CVeskTabCtrl.h"

#include <cstring>
#include <utility>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"

namespace {

constexpr UINT kTabRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

COLORREF TabPaletteColor(uint32_t entry, COLORREF fallback) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : fallback;
}

}  // namespace

// ---- owner-drawn base ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskBaseTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(CVeskBaseTabCtrl, CTabCtrl)
  ON_WM_LBUTTONDOWN()
  ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnTcnSelchange)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
END_MESSAGE_MAP()

CVeskBaseTabCtrl::CVeskBaseTabCtrl() : m_crText(GetSysColor(COLOR_BTNTEXT)), m_crBk(GetSysColor(COLOR_BTNFACE)) {}

BOOL CVeskBaseTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CTabCtrl::Create(dwStyle | TCS_OWNERDRAWFIXED | TCS_HOTTRACK, rect, pParentWnd, nID);
}

void CVeskBaseTabCtrl::SetFontColor(COLORREF color) {
  m_crText = color;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, kTabRedrawFlags);
}

void CVeskBaseTabCtrl::SetBkColor(COLORREF color) {
  m_crBk = color;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, kTabRedrawFlags);
}

void CVeskBaseTabCtrl::SetFontType(CFont* font) {
  if (!font || !font->GetSafeHandle()) return;
  LOGFONT lf{};
  font->GetLogFont(&lf);
  SetFontType(&lf);
}

void CVeskBaseTabCtrl::SetFontType(LOGFONT* logFont) {
  if (!logFont) return;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(logFont);
  if (GetSafeHwnd()) SetFont(&m_font, TRUE);
}

void CVeskBaseTabCtrl::SwapItem(int a, int b) {
  char textA[256] = {0};
  char textB[256] = {0};
  TCITEM itemA{};
  itemA.mask = TCIF_TEXT | TCIF_IMAGE;
  itemA.pszText = textA;
  itemA.cchTextMax = 256;
  TCITEM itemB = itemA;
  itemB.pszText = textB;
  // A position outside the tabs reads nothing; then nothing is written either.
  if (!CTabCtrl::GetItem(a, &itemA) || !CTabCtrl::GetItem(b, &itemB)) return;
  SetItem(b, &itemA);
  SetItem(a, &itemB);
}

void CVeskBaseTabCtrl::OnTcnSelchange(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  m_nDragSource = GetCurSel();
}

void CVeskBaseTabCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  const BOOL hover = m_nHoverItem != -1 && m_nHoverItem == static_cast<int>(dis->itemID);
  const BOOL pressed = (dis->itemState & TCIS_BUTTONPRESSED) == TCIS_BUTTONPRESSED;
  PrepareDrawItem(dis, pressed, hover);
  char buffer[256] = {0};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 255;
  CTabCtrl::GetItem(static_cast<int>(dis->itemID), &item);
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  HGDIOBJ oldFont = m_font.GetSafeHandle() ? dc->SelectObject(m_font.GetSafeHandle()) : nullptr;
  dc->DrawText(CString(buffer), &r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  if (oldFont) dc->SelectObject(oldFont);
}

void CVeskBaseTabCtrl::PrepareDrawItem(DRAWITEMSTRUCT* dis, BOOL pressed, BOOL hover) {
  COLORREF bk = m_crBk;
  COLORREF text = m_crText;
  if (pressed) {
    bk = TabPaletteColor(251, m_crBk);
    text = TabPaletteColor(250, m_crText);
  } else if (hover) {
    text = TabPaletteColor(246, m_crText);
  }
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  dc->SetBkColor(bk);
  dc->ExtTextOut(r.left, r.top, ETO_OPAQUE, &r, "", 0, nullptr);
  dc->SetTextColor(text);
}

int CVeskBaseTabCtrl::TabAt(CPoint point, UINT* flags) const {
  TCHITTESTINFO hit{};
  hit.pt = point;
  const int item = HitTest(&hit);
  if (flags) *flags = hit.flags;
  return item;
}

void CVeskBaseTabCtrl::RedrawTab(int item) {
  if (item < 0) return;
  CRect r;
  if (GetItemRect(item, &r)) RedrawWindow(&r, nullptr, kTabRedrawFlags);
}

void CVeskBaseTabCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  m_nDragSource = GetCurSel();
  m_bMouseDown = TRUE;
  SetCapture();
  CTabCtrl::OnLButtonDown(nFlags, point);
}

void CVeskBaseTabCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  m_bMouseDown = FALSE;
  ReleaseCapture();
  CTabCtrl::OnLButtonUp(nFlags, point);
}

void CVeskBaseTabCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  if (nFlags == MK_LBUTTON) {
    if (!m_bDragEnabled) return;
    UINT flags = 0;
    m_nHitItem = TabAt(point, &flags);
    // The second move over the same other tab swaps: a brush across a tab does not.
    if (flags != TCHT_NOWHERE && m_nHitItem != -1 && m_nHitItem != m_nDragSource && m_bMouseDown &&
        m_nHitItem == m_nHoverItem) {
      SwapItem(m_nDragSource, m_nHitItem);
      SetCurSel(m_nHitItem);
      SetCurSel(m_nHitItem);
      m_nDragSource = m_nHitItem;
    }
  }
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE | TME_HOVER;
    tme.hwndTrack = GetSafeHwnd();
    tme.dwHoverTime = 10;
    m_bTracking = TrackMouseEvent(&tme);
  }
  if (m_bTracking) {
    const int under = TabAt(point);
    if (m_nHoverItem == -1 || m_nHoverItem != under) {
      const int old = m_nHoverItem;
      m_nHoverItem = under;
      RedrawTab(old);
      RedrawTab(under);
    }
  }
  CTabCtrl::OnMouseMove(nFlags, point);
}

void CVeskBaseTabCtrl::OnMouseLeave() {
  if (m_nHoverItem != -1) {
    const int old = m_nHoverItem;
    m_nHoverItem = -1;
    RedrawTab(old);
  }
  RedrawTab(GetCurSel());
  m_bTracking = FALSE;
}

LRESULT CVeskBaseTabCtrl::OnVeskColorChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, kTabRedrawFlags);
  return 1;
}

// ---- keyed tabs ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskTabCtrl, CVeskBaseTabCtrl)

BEGIN_MESSAGE_MAP(CVeskTabCtrl, CVeskBaseTabCtrl)
END_MESSAGE_MAP()

BOOL CVeskTabCtrl::AppendItem(long key, const char* text, void* data, unsigned short itemId) {
  if (m_itemData.count(key)) return FALSE;
  const int n = GetItemCount();
  m_itemData[key] = data;
  m_items.push_back(SItem{key, itemId});
  m_itemIndex[key] = n;
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(text ? text : "");
  item.iImage = 0;
  item.lParam = 0;
  InsertItem(n, &item);
  return TRUE;
}

BOOL CVeskTabCtrl::RemoveItem(int position) {
  if (position < 0 || position >= GetItemCount() || position >= static_cast<int>(m_items.size())) return FALSE;
  const long key = m_items[static_cast<size_t>(position)].key;
  auto data = m_itemData.find(key);
  auto index = m_itemIndex.find(key);
  if (data == m_itemData.end() || index == m_itemIndex.end()) return FALSE;
  m_itemData.erase(data);
  m_itemIndex.erase(index);
  for (auto& [k, pos] : m_itemIndex) {
    if (pos > position) --pos;
  }
  m_items.erase(m_items.begin() + position);
  DeleteItem(position);
  return TRUE;
}

BOOL CVeskTabCtrl::RemoveItem(long key) { return RemoveItem(GetItemIndex(key)); }

long CVeskTabCtrl::GetItemKey(int position) const {
  if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
  return m_items[static_cast<size_t>(position)].key;
}

unsigned long CVeskTabCtrl::GetItemID(int position) const {
  if (position < 0 || position >= static_cast<int>(m_items.size())) return 0;
  return m_items[static_cast<size_t>(position)].itemId;
}

int CVeskTabCtrl::GetItemIndex(long key) const {
  auto it = m_itemIndex.find(key);
  return it == m_itemIndex.end() ? -1 : it->second;
}

int CVeskTabCtrl::GetItemIndexByItemID(unsigned short itemId) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].itemId == itemId) return static_cast<int>(i);
  }
  return -1;
}

void* CVeskTabCtrl::GetItem(int position) const {
  if (position < 0 || position >= static_cast<int>(m_items.size())) return nullptr;
  auto it = m_itemData.find(m_items[static_cast<size_t>(position)].key);
  return it == m_itemData.end() ? nullptr : it->second;
}

void* CVeskTabCtrl::GetItem(long key) const { return GetItem(GetItemIndex(key)); }

void* CVeskTabCtrl::GetCurSelItem() const { return GetItem(GetCurSel()); }

void CVeskTabCtrl::SetItemFocus(long key) { SetCurFocus(GetItemIndex(key)); }

void CVeskTabCtrl::GetAllItemkey(std::deque<HWND>& keys) const {
  for (const SItem& item : m_items) keys.push_back(reinterpret_cast<HWND>(static_cast<intptr_t>(item.key)));
}

void CVeskTabCtrl::SwapItem(int a, int b) {
  const int count = static_cast<int>(m_items.size());
  // Positions outside the tabs would break the key/position bookkeeping: leave everything alone.
  if (a < 0 || b < 0 || a >= count || b >= count) return;
  CVeskBaseTabCtrl::SwapItem(a, b);
  std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
  m_itemIndex[m_items[static_cast<size_t>(a)].key] = a;
  m_itemIndex[m_items[static_cast<size_t>(b)].key] = b;
}
