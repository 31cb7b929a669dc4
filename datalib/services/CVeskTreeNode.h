// One folder of the favourites tree: named sub-folders (kept in byte order of their names) and
// an ordered list of commodity leaves. Made, renamed and deleted by CVeskTree on the UI thread;
// a parent owns its children through the tree, which deletes them (the destructor frees only the
// node's own containers).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "services/IVeskTree.h"

class CVeskCommodityRepository;

class CVeskTreeNode {
 public:
  CVeskTreeNode(CVeskTreeNode* parent, const char* symbol, const CVeskCommodityRepository* commodities = nullptr);
  CVeskTreeNode(const CVeskTreeNode& other) = default;
  CVeskTreeNode& operator=(const CVeskTreeNode& other) = default;
  virtual ~CVeskTreeNode();

  int IsLeafExist(uint32_t commodityId) const;
  // 0 for null or a symbol that names no commodity.
  int IsLeafExist(const char* symbol) const;
  int IsNodeExist(const char* symbol) const;
  // Children in name order; returns how many were written.
  int GetChildNode(CVeskTreeNode** out, int capacity) const;
  int GetChildNodeCount() const { return static_cast<int>(m_mapChildren.size()); }
  int GetChildLeavesCount() const { return static_cast<int>(m_vLeaves.size()); }
  int GetLeafNodeCommodityID(uint32_t* out, int capacity) const;
  const char* GetNodeSymbol() const { return m_strSymbol; }

 protected:
  friend class CVeskTree;

  CVeskTreeNode* InsertNode(const char* symbol);
  int RemoveNode(const char* symbol);
  CVeskTreeNode* FindNode(const char* symbol) const;
  int InsertLeaf(uint32_t commodityId);
  int InsertLeaf(const char* symbol);
  int InsertLeafWithIndex(uint32_t commodityId, int index);
  int RemoveLeaf(uint32_t commodityId);
  int RemoveLeaf(const char* symbol);
  void ReplaceAllLeaves(const std::vector<uint32_t>& leaves);
  void RemoveAllLeaves();
  void RemoveAllNode();
  // Symbols of leaves that name no commodity at the moment are skipped.
  int GetLeafNodeSymbol(const char** out, int capacity) const;
  void GetAllLeaves(std::vector<STreeLeafData>& out, uint32_t level) const;
  void SetNodeSymbol(const char* symbol) { m_strSymbol = symbol ? symbol : ""; }
  CVeskTreeNode* GetParentNode() const { return m_pParent; }
  // The node's key: "/" for the root, else the parent's key, the name and "/".
  CString MakeKey() const;
  const CVeskCommodityRepository* Commodities() const;
  uint32_t SymbolToID(const char* symbol) const;

  std::map<std::string, CVeskTreeNode*> m_mapChildren;
  std::vector<uint32_t> m_vLeaves;
  std::set<uint32_t> m_setLeaves;
  CString m_strSymbol;
  CVeskTreeNode* m_pParent = nullptr;
  const CVeskCommodityRepository* m_pCommodities = nullptr;  // null: the data holder's
};
