// What the data library asks of its favourites tree: nodes named by key paths ("/" is the root)
// holding commodity leaves. The tree service implements it and installs its instance in the data
// holder, which owns it and starts it (loads "Favorite.ini") and stops it (writes the file when
// modified) with the library. UI thread only. A notify argument of 1 sends the change messages
// to the windows registered with RegisterWindow.
#pragma once

#include <cstdint>
#include <list>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskTreeNode;  // the tree's own node class

// One leaf below a node, as listed by GetAllLeaves.
struct STreeLeafData {
  CString strNodeKey;
  uint32_t nCommodityID = 0xFFFFFFFFu;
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
  virtual int RemoveAllLeavesByKey(const char* key) = 0;
  virtual int ReplaceNodeLeaves(CVeskTreeNode* node, const std::list<uint32_t>& leaves, int notify) = 0;
  virtual int ReplaceNodeLeavesByKey(const char* key, const std::list<uint32_t>& leaves) = 0;
  virtual int GetLeaves(CVeskTreeNode* node, std::list<uint32_t>& out) = 0;
  virtual int GetLeavesByKey(const char* key, std::list<uint32_t>& out) = 0;
  // Appends every leaf below the node.
  virtual void GetAllLeaves(CVeskTreeNode* node, std::list<STreeLeafData>& out, int flags) = 0;
  virtual int GetAllLeavesByKey(const char* key, std::list<STreeLeafData>& out) = 0;
  virtual int UpdateNodeSymbol(CVeskTreeNode* node, const char* symbol) = 0;
  virtual int UpdateNodeSymbolByKey(const char* key, const char* symbol) = 0;
};
