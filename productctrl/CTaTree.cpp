#include "CTaTree.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Menu.h"

IMPLEMENT_DYNAMIC(CTaTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTaTree, CTreeCtrl)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_RANGE(CTaTree::ID_TATREE_SET_FREQUENT, CTaTree::ID_TATREE_CANCEL_FREQUENT, OnFrequentCommand)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

COLORREF TaTreePaletteColor(UINT index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

uintptr_t TaTreeNodeKey(HTREEITEM node) { return reinterpret_cast<uintptr_t>(node); }

}  // namespace

CTaTree::CTaTree() : m_crGroupText(TaTreePaletteColor(306)), m_crTreeText(TaTreePaletteColor(324)) {}

CTaTree::~CTaTree() {
  m_marks.clear();
  if (m_hContextMenu) ::DestroyMenu(m_hContextMenu);
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CTaTree::SetNodeMark(HTREEITEM node, ENodeMark mark) {
  auto it = m_marks.find(TaTreeNodeKey(node));
  if (it == m_marks.end()) {
    m_marks.emplace(TaTreeNodeKey(node), mark);
    return;
  }
  it->second = mark;
  if (::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CTaTree::ENodeMark CTaTree::GetNodeMark(HTREEITEM node) const {
  const auto it = m_marks.find(TaTreeNodeKey(node));
  return it == m_marks.end() ? NODE_MARK_NONE : it->second;
}

BOOL CTaTree::IsNodeInUse(HTREEITEM node) const { return GetNodeMark(node) == NODE_MARK_IN_USE; }

void CTaTree::NotifyParent(UINT message, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, 0, lParam);
}

LRESULT CTaTree::OnLayoutColorChanged(WPARAM, LPARAM) { return 1; }

void CTaTree::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CTreeCtrl::OnNcCalcSize(calcValidRects, params);
}

void CTaTree::OnLButtonDown(UINT flags, CPoint point) {
  CTreeCtrl::OnLButtonDown(flags, point);
  NotifyParent(WM_VESK_SKINSCROLLBAR_REDRAW);
}

void CTaTree::OnLButtonDblClk(UINT flags, CPoint point) {
  HTREEITEM node = HitTest(point);
  if (node && GetParentItem(node)) NotifyParent(WM_KORVIX_TA_SELECT_TREE_NODE, reinterpret_cast<LPARAM>(this));
  CTreeCtrl::OnLButtonDblClk(flags, point);
  NotifyParent(WM_VESK_SKINSCROLLBAR_REDRAW);
}

void CTaTree::OnRButtonDown(UINT flags, CPoint point) {
  if (m_hContextMenu) {
    ::DestroyMenu(m_hContextMenu);
    m_hContextMenu = nullptr;
  }
  HTREEITEM node = HitTest(point);
  if (!node || !GetParentItem(node)) return;
  SelectItem(node);
  m_hContextMenu = ::CreatePopupMenu();
  const bool main = m_eRole == TREE_ROLE_MAIN;
  ::AppendMenu(m_hContextMenu, MF_STRING | (main ? MF_ENABLED : MF_GRAYED | MF_DISABLED), ID_TATREE_SET_FREQUENT,
               "設為常用");
  ::AppendMenu(m_hContextMenu, MF_STRING | (main ? MF_GRAYED | MF_DISABLED : MF_ENABLED), ID_TATREE_CANCEL_FREQUENT,
               "取消常用");
  CPoint screen = point;
  ClientToScreen(&screen);
  ::TrackPopupMenu(m_hContextMenu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
  CTreeCtrl::OnRButtonDown(flags, point);
}

void CTaTree::OnFrequentCommand(UINT id) {
  if (m_eRole == TREE_ROLE_MAIN && id == ID_TATREE_SET_FREQUENT) NotifyParent(WM_KORVIX_TA_INSERT_TO_SELF_SELECT);
  if (m_eRole == TREE_ROLE_SELF_SELECT && id == ID_TATREE_CANCEL_FREQUENT)
    NotifyParent(WM_KORVIX_TA_DELETE_FROM_SELF_SELECT);
}

void CTaTree::OnCustomDraw(NMHDR* notify, LRESULT* result) {
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(notify);
  *result = CDRF_DODEFAULT;
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *result = CDRF_NOTIFYITEMDRAW;
    return;
  }
  if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return;
  switch (GetNodeMark(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec))) {
    case NODE_MARK_GROUP:
      draw->clrText = m_crGroupText;
      break;
    case NODE_MARK_IN_USE:
      draw->clrText = kInUseText;
      draw->clrTextBk = kInUseBackground;
      break;
    default:
      break;
  }
}
