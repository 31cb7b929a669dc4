// What the data library asks of its favourites tree: nodes named by key paths ("/" is the root)
// holding commodity leaves. The tree service implements it and installs its instance in the data
// holder, which owns it and starts it (loads "Favorite.ini") and stops it (writes the file) with
// the library. UI thread only. A notify argument other than 0 sends the change messages to the
// windows registered with RegisterWindow: WM_VESK_TREE_NODE_CHANGED with lParam pointing to two
// text pointers (const char* [2]: parent key and new name, removed key and null, or old and new
// key) and WM_VESK_TREE_LEAF_CHANGED with lParam the node's key text, both valid only during the
// send.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskTreeNode;  // the tree's own node class

// One node of a subtree walk (GetAllLeaves): the node's name (borrowed from the node, valid
// while it lives and keeps that name), its key, its depth below the walk's first node and a copy
// of its leaves in display order.
struct STreeLeafData {
  STreeLeafData() = default;
  STreeLeafData(const STreeLeafData& other) = default;
  STreeLeafData& operator=(const STreeLeafData& other) = default;
  ~STreeLeafData() = default;

  const char* pszSymbol = nullptr;
  CString strKey;
  uint32_t nLevel = 0;
  std::deque<uint32_t> dqLeaves;
};

class IVeskTree {
 public:
  virtual ~IVeskTree() = default;

  virtual int Start() = 0;
  virtual int Stop() = 0;
  // The focus-node switch, set from the data setting when the tree is installed; switching it
  // off empties the remembered focus key.
  virtual void SetFocusNodeEnabled(int enabled) = 0;
  virtual int IsFocusNodeEnabled() = 0;
  virtual void SetFocusKey(const char* key) = 0;
  virtual const char* GetFocusKey() = 0;

  virtual int RegisterWindow(HWND window) = 0;
  virtual int UnregisterWindow(HWND window) = 0;

  virtual CVeskTreeNode* GetRootNode() = 0;
  virtual const char* GetRootKey() = 0;
  virtual CVeskTreeNode* FindNodeByKey(const char* key) = 0;
  virtual int KeyExists(const char* key) = 0;
  // The node's key: its parent's key followed by its name and "/"; the root key for a parentless node.
  virtual void GetNodeKey(const CVeskTreeNode* node, CString& out) = 0;

  // parent null = the root.
  virtual CVeskTreeNode* InsertNode(CVeskTreeNode* parent, const char* name, int notify) = 0;
  virtual CVeskTreeNode* InsertNodeByKey(const char* parentKey, const char* name, int notify) = 0;
  virtual int InsertLeaf(CVeskTreeNode* node, const char* symbol, int notify) = 0;
  virtual int InsertLeafByKey(const char* key, const char* symbol, int notify) = 0;
  virtual int InsertLeafCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) = 0;
  virtual int InsertLeafCommodityIDByKey(const char* key, uint32_t commodityId, int notify) = 0;
  virtual int InsertLeafCommodityIDWithIndexByKey(const char* key, uint32_t commodityId, int position,
                                                  int notify) = 0;
  virtual int RemoveNode(CVeskTreeNode* node, int notify) = 0;
  virtual int RemoveNodeByKey(const char* key, int notify) = 0;
  virtual int RemoveLeaves(CVeskTreeNode* node, const char* symbol, int notify) = 0;
  virtual int RemoveLeavesByKey(const char* key, const char* symbol, int notify) = 0;
  virtual int RemoveLeavesCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) = 0;
  virtual int RemoveLeavesCommodityIDByKey(const char* key, uint32_t commodityId, int notify) = 0;
  virtual int RemoveAllLeaves(CVeskTreeNode* node, int notify) = 0;
  // Always notifies.
  virtual int RemoveAllLeavesByKey(const char* key) = 0;
  virtual int ReplaceNodeLeaves(CVeskTreeNode* node, const std::vector<uint32_t>& leaves, int notify) = 0;
  // Always notifies.
  virtual int ReplaceNodeLeavesByKey(const char* key, const std::vector<uint32_t>& leaves) = 0;
  virtual int GetLeaves(CVeskTreeNode* node, std::vector<uint32_t>& out) = 0;
  virtual int GetLeavesByKey(const char* key, std::vector<uint32_t>& out) = 0;
  // Appends the node (at `level`) and, depth first, every node below it.
  virtual void GetAllLeaves(CVeskTreeNode* node, std::vector<STreeLeafData>& out, uint32_t level) = 0;
  virtual int GetAllLeavesByKey(const char* key, std::vector<STreeLeafData>& out) = 0;
  virtual int UpdateNodeSymbol(CVeskTreeNode* node, const char* symbol) = 0;
  virtual int UpdateNodeSymbolByKey(const char* key, const char* symbol) = 0;
};
