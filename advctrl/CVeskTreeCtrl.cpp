#include "CVeskTreeCtrl.h"

#include <vector>

#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "services/CVeskTreeNode.h"

namespace {

constexpr UINT kTreeAddGroup = 40001;
constexpr UINT kTreeDeleteGroup = 40002;
constexpr UINT kTreeRenameGroup = 40003;

CString TreeGroupName(int n) {
  CString name;
  name.Format("群組%d", n);
  return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CVeskTreeCtrl, CTreeCtrl)
  ON_COMMAND_RANGE(40000, 41000, OnCheckPopupMenu)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnRecvModuleEvent)
  ON_WM_RBUTTONDOWN()
  ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITA, OnTvnBeginlabeledit)
  ON_NOTIFY_REFLECT(TVN_ENDLABELEDITA, OnTvnEndlabeledit)
END_MESSAGE_MAP()

CVeskTreeCtrl::~CVeskTreeCtrl() {
  DestroyContextMenu();
  m_itemKeys.clear();
}

void CVeskTreeCtrl::DestroyContextMenu() {
  if (m_hContextMenu) ::DestroyMenu(m_hContextMenu);
  m_hContextMenu = nullptr;
}

void CVeskTreeCtrl::SerializeFromBaseTree() {
  DeleteAllItems();
  m_itemKeys.clear();
  m_bSerializing = TRUE;
  SerializeTree(VeskDataLib::GetRootNode_(), nullptr);
  m_bSerializing = FALSE;
}

void CVeskTreeCtrl::SerializeTree(const CVeskTreeNode* node, HTREEITEM parent) {
  if (!node) return;
  const int count = node->GetChildNodeCount();
  if (count <= 0) return;
  std::vector<CVeskTreeNode*> children(static_cast<size_t>(count), nullptr);
  const int given = node->GetChildNode(children.data(), count);
  for (int i = 0; i < given && i < count; ++i) {
    const CVeskTreeNode* child = children[static_cast<size_t>(i)];
    if (!child) continue;
    HTREEITEM item = InsertItem(child->GetNodeSymbol(), parent ? parent : TVI_ROOT);
    if (!item) continue;
    CString key;
    VeskDataLib::MakeKey(child, key);
    auto& stored = m_itemKeys[item] = key;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(&stored));
    SerializeTree(child, item);
  }
}

CString CVeskTreeCtrl::MakeItemKey(HTREEITEM parent, LPCSTR name) const {
  CString key;
  if (!parent) {
    key.Format("/%s/", name ? name : "");
    return key;
  }
  // A parent that has no key gives no key either: nothing can be placed under it.
  const char* parentKey = GetItemKey(parent);
  if (!parentKey) return key;
  key.Format("%s%s/", parentKey, name ? name : "");
  return key;
}

BOOL CVeskTreeCtrl::InsertNode(HTREEITEM parent, LPCSTR name, int) {
  const CString key = MakeItemKey(parent, name);
  if (key.IsEmpty()) return FALSE;
  HTREEITEM item = InsertItem(name ? name : "", 0, 0, parent ? parent : TVI_ROOT);
  if (!item) return FALSE;
  auto& stored = m_itemKeys[item] = key;
  SetItemData(item, reinterpret_cast<DWORD_PTR>(&stored));
  if (parent) Expand(parent, TVE_EXPAND);
  SelectItem(item);
  SortChildren(parent ? parent : TVI_ROOT);
  return TRUE;
}

const char* CVeskTreeCtrl::GetItemKey(HTREEITEM item) const {
  auto it = m_itemKeys.find(item);
  return it != m_itemKeys.end() ? it->second.GetString() : nullptr;
}

HTREEITEM CVeskTreeCtrl::FindTreeItem(LPCSTR key) const {
  if (!key) return nullptr;
  for (const auto& [item, stored] : m_itemKeys)
    if (stored == key) return item;
  return nullptr;
}

BOOL CVeskTreeCtrl::RenameNode(HTREEITEM item, LPCSTR text) {
  auto it = m_itemKeys.find(item);
  if (it == m_itemKeys.end()) return FALSE;
  it->second = text ? text : "";
  return TRUE;
}

BOOL CVeskTreeCtrl::RemoveNode(HTREEITEM item) {
  if (!item) return FALSE;
  m_itemKeys.erase(item);
  return DeleteItem(item);
}

BOOL CVeskTreeCtrl::InsertNodeToPhysicalTree(HTREEITEM parent, LPCSTR name) {
  const char* key = GetItemKey(parent);
  if (!key) return FALSE;
  return VeskDataLib::InsertNodeByKey(key, name, TRUE) ? TRUE : FALSE;
}

BOOL CVeskTreeCtrl::RemoveNodeToPhysicalTree(LPCSTR key, BOOL notify) {
  if (!key) return FALSE;
  return VeskDataLib::RemoveNodeByKey(key, notify) ? TRUE : FALSE;
}

BOOL CVeskTreeCtrl::InsertLeaf(HTREEITEM item, uint32_t commodityId, BOOL notify) {
  const char* key = GetItemKey(item);
  if (!key || commodityId == 0xFFFFFFFFu) return FALSE;
  VeskDataLib::InsertLeafCommodityIDByKey(key, commodityId, notify);
  return TRUE;
}

BOOL CVeskTreeCtrl::RemoveLeaf(HTREEITEM item, uint32_t commodityId, BOOL notify) {
  const char* key = GetItemKey(item);
  if (!key || commodityId == 0xFFFFFFFFu) return FALSE;
  VeskDataLib::RemoveLeavesCommodityIDByKey(key, commodityId, notify);
  return TRUE;
}

BOOL CVeskTreeCtrl::InsertLeafByIndex(HTREEITEM item, uint32_t commodityId, int index, BOOL notify) {
  const char* key = GetItemKey(item);
  if (!key || commodityId == 0xFFFFFFFFu) return FALSE;
  return VeskDataLib::InsertLeafCommodityIDWithIndexByKey(key, commodityId, index, notify) ? TRUE : FALSE;
}

BOOL CVeskTreeCtrl::ReplaceLeaf(HTREEITEM item, const std::vector<uint32_t>& leaves, BOOL) {
  const char* key = GetItemKey(item);
  if (!key) return FALSE;
  return VeskDataLib::ReplaceNodeLeavesByKey(key, leaves) ? TRUE : FALSE;
}

BOOL CVeskTreeCtrl::MoveLeafByIndex(HTREEITEM item, int from, int to) {
  if (from == to) return FALSE;
  const char* key = GetItemKey(item);
  if (!key) return FALSE;
  std::vector<uint32_t> leaves;
  VeskDataLib::GetLeavesByKey(key, leaves);
  const int count = static_cast<int>(leaves.size());
  // Positions outside the group's leaves would read or write past them: refused, nothing moves.
  if (from < 0 || from >= count || to < 0 || to > count) return FALSE;
  const uint32_t moved = leaves[static_cast<size_t>(from)];
  leaves.erase(leaves.begin() + from);
  // It goes before the leaf that stood at `to`, which moved up by one when it came after `from`.
  const int at = to > from ? to - 1 : to;
  leaves.insert(leaves.begin() + at, moved);
  ReplaceLeaf(item, leaves, FALSE);
  return TRUE;
}

BOOL CVeskTreeCtrl::GetLeaves(std::vector<uint32_t>& leaves) {
  leaves.clear();
  const char* key = GetItemKey(GetSelectedItem());
  if (!key) return FALSE;
  VeskDataLib::GetLeavesByKey(key, leaves);
  return TRUE;
}

BOOL CVeskTreeCtrl::GetAllLeaves(HTREEITEM item, std::vector<STreeLeafData>& leaves) {
  const char* key = item ? GetItemKey(item) : nullptr;
  if (!key) return FALSE;
  return VeskDataLib::GetAllLeavesByKey(key, leaves) ? TRUE : FALSE;
}

void CVeskTreeCtrl::OnRButtonDown(UINT, CPoint point) {
  HTREEITEM item = HitTest(point);
  if (!item) item = GetRootItem();
  if (!item) return;
  m_hMenuItem = item;
  SelectItem(item);
  DestroyContextMenu();
  m_hContextMenu = ::CreatePopupMenu();
  const BOOL first = item == GetRootItem();
  ::AppendMenu(m_hContextMenu, MF_STRING, kTreeAddGroup, "新增群組");
  if (!first) {
    ::AppendMenu(m_hContextMenu, MF_STRING, kTreeDeleteGroup, "刪除群組");
    if (!ItemHasChildren(item)) ::AppendMenu(m_hContextMenu, MF_STRING, kTreeRenameGroup, "重新命名群組");
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  ::TrackPopupMenu(m_hContextMenu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
}

void CVeskTreeCtrl::OnCheckPopupMenu(UINT nID) {
  const char* key = GetItemKey(m_hMenuItem);
  switch (nID) {
    case kTreeAddGroup: {
      if (!key) return;
      int n = 1;
      CString name = TreeGroupName(n);
      if (ItemHasChildren(m_hMenuItem)) {
        SortChildren(m_hMenuItem);
        for (HTREEITEM child = GetChildItem(m_hMenuItem); child; child = GetNextSiblingItem(child)) {
          if (GetItemText(child) == name) name = TreeGroupName(++n);
        }
      }
      const CString parentKey = key;
      if (CVeskTreeNode* node = VeskDataLib::InsertNodeByKey(parentKey, name, TRUE)) {
        CString newKey;
        VeskDataLib::MakeKey(node, newKey);
        if (HTREEITEM added = FindTreeItem(newKey)) {
          SelectItem(added);
          EditLabel(added);
        }
      }
      break;
    }
    case kTreeDeleteGroup: {
      if (!m_hMenuItem || !key) return;
      CVeskTreeNode* node = VeskDataLib::FindTreeNodeByKey_(key);
      if (!node) return;
      CString text;
      text.Format("確定要刪除群組( %s ) ? ", node->GetNodeSymbol());
      const CString nodeKey = key;
      if (::MessageBox(m_hWnd, text, "刪除群組", MB_ICONQUESTION | MB_OKCANCEL) == IDOK)
        VeskDataLib::RemoveNodeByKey(nodeKey, TRUE);
      break;
    }
    case kTreeRenameGroup:
      if (m_hMenuItem) EditLabel(m_hMenuItem);
      break;
    default: break;
  }
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CVeskTreeCtrl::OnRecvModuleEvent(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_USER + 3, wParam, lParam);
    parent->SendMessage(WM_VESK_RECV_MODULE_EVENT, wParam, lParam);
  }
  return 1;
}

void CVeskTreeCtrl::OnTvnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<const NMTVDISPINFO*>(pNMHDR);
  const bool editable = info && (info->item.mask & TVIF_HANDLE) && info->item.hItem &&
                        !ItemHasChildren(info->item.hItem);
  *pResult = editable ? FALSE : TRUE;
}

void CVeskTreeCtrl::OnTvnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<const NMTVDISPINFO*>(pNMHDR);
  *pResult = FALSE;
  if (!info || !info->item.pszText || !*info->item.pszText) return;
  const char* key = GetItemKey(info->item.hItem);
  if (!key || !VeskDataLib::FindTreeNodeByKey_(key)) return;
  if (VeskDataLib::UpdateNodeSymbolByKey(key, info->item.pszText)) *pResult = TRUE;
}
