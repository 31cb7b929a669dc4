// The favourites group tree in a tree view: each item is bound to the key path of its node in
// the data library's tree ("/" the root, "/A/" a group, "/A/B/" a subgroup); groups are added,
// deleted and renamed from a context menu and by label editing, through the data library's key
// functions, which tell the windows registered with the tree.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Controls.h"
#include "VeskLibMessages.h"

class CVeskTreeNode;
struct STreeLeafData;


// Group tree control. UI thread; created and owned by its window, which follows the data tree's
// notices (InsertNode, RemoveNode or SerializeFromBaseTree); the key map ends with the object.
class CVeskTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CVeskTreeCtrl)

 public:
  CVeskTreeCtrl() = default;
  ~CVeskTreeCtrl() override;

  void SerializeFromBaseTree();
  void SerializeTree(const CVeskTreeNode* node, HTREEITEM parent);
  BOOL InsertNode(HTREEITEM parent, LPCSTR name, int unused = 0);
  CString MakeItemKey(HTREEITEM parent, LPCSTR name) const;
  const char* GetItemKey(HTREEITEM item) const;
  HTREEITEM FindTreeItem(LPCSTR key) const;
  BOOL RenameNode(HTREEITEM item, LPCSTR text);
  BOOL RemoveNode(HTREEITEM item);

  BOOL InsertNodeToPhysicalTree(HTREEITEM parent, LPCSTR name);
  BOOL RemoveNodeToPhysicalTree(LPCSTR key, BOOL notify);
  BOOL InsertLeaf(HTREEITEM item, uint32_t commodityId, BOOL notify);
  BOOL RemoveLeaf(HTREEITEM item, uint32_t commodityId, BOOL notify);
  BOOL InsertLeafByIndex(HTREEITEM item, uint32_t commodityId, int index, BOOL notify);
  BOOL ReplaceLeaf(HTREEITEM item, const std::vector<uint32_t>& leaves, BOOL notify);
  BOOL MoveLeafByIndex(HTREEITEM item, int from, int to);
  BOOL GetLeaves(std::vector<uint32_t>& leaves);
  BOOL GetAllLeaves(HTREEITEM item, std::vector<STreeLeafData>& leaves);
  HTREEITEM GetMenuTreeItem() const { return m_hMenuItem; }
  BOOL IsSerializing() const { return m_bSerializing; }

 protected:
  afx_msg void OnCheckPopupMenu(UINT nID);
  afx_msg LRESULT OnRecvModuleEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnTvnBeginlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTvnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void DestroyContextMenu();

  HMENU m_hContextMenu = nullptr;
  HTREEITEM m_hMenuItem = nullptr;
  BOOL m_bSerializing = FALSE;
  std::map<HTREEITEM, CString> m_itemKeys;
};
