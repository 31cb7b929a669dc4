#include "CKorvixLinkGroupInfoListctrl.h"

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"

IMPLEMENT_DYNCREATE(CKorvixLinkGroupInfoListctrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixLinkGroupInfoListctrl, CVeskListCtrl)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kLinkGroupRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

COLORREF LinkGroupPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

}  // namespace

CKorvixLinkGroupInfoListctrl::CKorvixLinkGroupInfoListctrl() { SetRowHeightPending(4, FALSE); }

BOOL CKorvixLinkGroupInfoListctrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  m_pNotifyWnd = parent;
  return CVeskListCtrl::Create(rect, parent, id);
}

int CKorvixLinkGroupInfoListctrl::GetChoiceString(int index, CString& out) const {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return 0;
  out = m_items[static_cast<size_t>(index)];
  return 1;
}

int CKorvixLinkGroupInfoListctrl::GetListIndex(UINT row, UINT column) const {
  return static_cast<int>(static_cast<UINT>(GetItemCount()) * column + row);
}

void CKorvixLinkGroupInfoListctrl::PreMoveOtherRow(int previousRow, int newRow) {
  if (previousRow != newRow)
    SetSelectedItem(previousRow);
  else if (newRow + 1 < GetItemCount())
    SetSelectedItem(newRow + 1);
  else
    SetSelectedItem(newRow - 1 < 0 ? 0 : newRow - 1);
}

void CKorvixLinkGroupInfoListctrl::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  if (result) *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || activate->iSubItem < 0) return;
  const int cell = GetItemCount() * activate->iSubItem + activate->iItem;
  if (cell >= static_cast<int>(m_items.size())) return;
  SetSelectedItem(cell);
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
    m_pNotifyWnd->SendMessage(WM_KORVIX_LINKGROUP_CLICK, static_cast<WPARAM>(activate->iItem), GetDlgCtrlID());
}

void CKorvixLinkGroupInfoListctrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem != -1 && hit.iSubItem != -1) {
    PreMoveOtherRow(m_nHoverRow, hit.iItem);
    m_nHoverRow = hit.iItem;
    m_nHoverCol = hit.iSubItem;
    SetSelectedItem(hit.iItem);
    RedrawWindow(nullptr, nullptr, kLinkGroupRedrawFlags);
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  }
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  CVeskListCtrl::OnMouseMove(flags, point);
}

void CKorvixLinkGroupInfoListctrl::OnMouseLeave() {
  m_nHoverRow = m_nHoverCol = -1;
  RedrawWindow(nullptr, nullptr, kLinkGroupRedrawFlags);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  Default();
}

LRESULT CKorvixLinkGroupInfoListctrl::OnMouseHover(WPARAM, LPARAM) { return Default(); }

BOOL CKorvixLinkGroupInfoListctrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixLinkGroupInfoListctrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, GetStyle() & ~static_cast<DWORD>(WS_HSCROLL));
  ShowScrollBar(SB_VERT, TRUE);
  Default();
}

void CKorvixLinkGroupInfoListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  const int index = GetListIndex(item, subItem);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  CFont* font = fonts ? fonts->GetFont() : nullptr;
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const bool exists = index >= 0 && index < static_cast<int>(m_items.size());
  const CString text = exists ? m_items[static_cast<size_t>(index)] : CString();
  const COLORREF background = GetBkColor();
  dc->SetBkColor(background);
  CRect rect(*cellRect);
  COLORREF textColor;
  if (static_cast<int>(item) == m_nHoverRow && static_cast<int>(subItem) == m_nHoverCol && exists) {
    CRect fill(rect);
    fill.right -= 2;
    dc->FillSolidRect(&fill, m_crSelectedBk);
    textColor = LinkGroupPalette(320);
  } else {
    dc->FillSolidRect(&rect, background);
    textColor = LinkGroupPalette(298);
  }
  const COLORREF oldColor = dc->SetTextColor(textColor);
  rect.left += fonts ? fonts->GetUnitWidth() / 2 : 0;
  dc->DrawText(text, &rect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);
  dc->SetTextColor(oldColor);
  if (oldFont) dc->SelectObject(oldFont);
}

LRESULT CKorvixLinkGroupInfoListctrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (VeskTickList::ThumbScrollByPixels(this, message, wParam, result)) return result;
  return CVeskListCtrl::WindowProc(message, wParam, lParam);
}
