// The favourites tree: folders of commodities kept under key paths ("/A/B/"), read from the
// private configuration folder's "Favorite.ini" at Start and written back at Stop. The data
// holder owns the one instance and starts and stops it with the library; every call and every
// change notice (sent to the registered windows in ascending handle order) is on the UI thread.
// A tree destroyed while started writes its file first.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/CVeskTreeNode.h"
#include "services/IVeskTree.h"

class CVeskTree : public IVeskTree {
 public:
  // treeFile: where the tree is kept (null: the private configuration folder's "Favorite.ini").
  // commodities: the symbols' repository (null: the data holder's).
  explicit CVeskTree(const char* treeFile = nullptr, const CVeskCommodityRepository* commodities = nullptr);
  ~CVeskTree() override;

  int Start() override;
  // 0 when the file could not be written: the tree then stays in memory (the next Start keeps it
  // and the next Stop writes it again).
  int Stop() override;
  // The data holder's initialisation step: the focus-keeping option (0 also empties the focus key);
  // the tree starts only after it.
  void SetFocusNodeEnabled(int enabled) override;
  int IsFocusNodeEnabled() override { return m_nFocusKeeping; }
  void SetFocusKey(const char* key) override { m_strFocusKey = key ? key : ""; }
  const char* GetFocusKey() override { return m_strFocusKey; }
  int RegisterWindow(HWND window) override;
  int UnregisterWindow(HWND window) override;

  CVeskTreeNode* GetRootNode() override { return &m_root; }
  const char* GetRootKey() override { return "/"; }
  CVeskTreeNode* FindNodeByKey(const char* key) override;
  int KeyExists(const char* key) override { return FindNodeByKey(key) ? 1 : 0; }
  void GetNodeKey(const CVeskTreeNode* node, CString& out) override;

  CVeskTreeNode* InsertNode(CVeskTreeNode* parent, const char* name, int notify) override;
  CVeskTreeNode* InsertNodeByKey(const char* parentKey, const char* name, int notify) override;
  int InsertLeaf(CVeskTreeNode* node, const char* symbol, int notify) override;
  int InsertLeafByKey(const char* key, const char* symbol, int notify) override;
  int InsertLeafCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) override;
  int InsertLeafCommodityIDByKey(const char* key, uint32_t commodityId, int notify) override;
  int InsertLeafCommodityIDWithIndexByKey(const char* key, uint32_t commodityId, int position, int notify) override;
  int RemoveNode(CVeskTreeNode* node, int notify) override;
  int RemoveNodeByKey(const char* key, int notify) override;
  int RemoveLeaves(CVeskTreeNode* node, const char* symbol, int notify) override;
  int RemoveLeavesByKey(const char* key, const char* symbol, int notify) override;
  int RemoveLeavesCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) override;
  int RemoveLeavesCommodityIDByKey(const char* key, uint32_t commodityId, int notify) override;
  int RemoveAllLeaves(CVeskTreeNode* node, int notify) override;
  int RemoveAllLeavesByKey(const char* key) override;
  int ReplaceNodeLeaves(CVeskTreeNode* node, const std::vector<uint32_t>& leaves, int notify) override;
  int ReplaceNodeLeavesByKey(const char* key, const std::vector<uint32_t>& leaves) override;
  int GetLeaves(CVeskTreeNode* node, std::vector<uint32_t>& out) override;
  int GetLeavesByKey(const char* key, std::vector<uint32_t>& out) override;
  void GetAllLeaves(CVeskTreeNode* node, std::vector<STreeLeafData>& out, uint32_t level) override;
  int GetAllLeavesByKey(const char* key, std::vector<STreeLeafData>& out) override;
  int UpdateNodeSymbol(CVeskTreeNode* node, const char* symbol) override;
  int UpdateNodeSymbolByKey(const char* key, const char* symbol) override;

  int IsStarted() const { return m_bStarted; }
  // The symbols of the node's leaves (see CVeskTreeNode::GetLeafNodeSymbol).
  int GetLeafNodeSymbol(const CVeskTreeNode* node, const char** out, int capacity) const;

 private:
  int ReadTreeFile(const CString& path);
  int WriteTreeFile(const CString& path) const;
  void ClearTree();
  CString TreeFilePath() const;
  // Removes the node's subtree from the index and deletes it; notices for the children when asked.
  void RemoveSubtree(CVeskTreeNode* node, bool notifyChildren);
  void IndexSubtree(CVeskTreeNode* node);
  void UnindexSubtree(CVeskTreeNode* node);
  int Rename(CVeskTreeNode* node, const char* symbol);
  void NotifyNode(WPARAM kind, const char* first, const char* second) const;
  void NotifyLeaves(const char* key) const;
  void NotifyLeaves(const CVeskTreeNode* node) const;

  int m_bInitialized = 0;
  int m_bStarted = 0;
  int m_nFocusKeeping = 1;
  CString m_strFocusKey;
  CVeskTreeNode m_root;
  std::unordered_map<std::string, CVeskTreeNode*> m_mapKeyIndex;
  std::set<HWND> m_setWindows;
  CString m_strTreeFile;
  int m_bUnsaved = 0;  // a failed Stop left the tree in memory
};
