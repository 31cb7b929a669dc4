#include "services/CVeskTreeNode.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "VeskDataHolder.h"

namespace {
constexpr uint32_t kTreeNoCommodity = 0xFFFFFFFFu;
}  // namespace

CVeskTreeNode::CVeskTreeNode(CVeskTreeNode* parent, const char* symbol, const CVeskCommodityRepository* commodities)
    : m_strSymbol(symbol ? symbol : ""), m_pParent(parent), m_pCommodities(commodities) {
  if (!m_pCommodities && parent) m_pCommodities = parent->m_pCommodities;
}

CVeskTreeNode::~CVeskTreeNode() = default;

const CVeskCommodityRepository* CVeskTreeNode::Commodities() const {
  if (m_pCommodities) return m_pCommodities;
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  return holder ? holder->GetRepository() : nullptr;
}

uint32_t CVeskTreeNode::SymbolToID(const char* symbol) const {
  const CVeskCommodityRepository* commodities = symbol ? Commodities() : nullptr;
  return commodities ? commodities->QueryCommodityIDBySymbol(symbol) : kTreeNoCommodity;
}

int CVeskTreeNode::IsLeafExist(uint32_t commodityId) const {
  return commodityId != kTreeNoCommodity && m_setLeaves.count(commodityId) ? 1 : 0;
}

int CVeskTreeNode::IsLeafExist(const char* symbol) const { return IsLeafExist(SymbolToID(symbol)); }

int CVeskTreeNode::IsNodeExist(const char* symbol) const { return FindNode(symbol) ? 1 : 0; }

int CVeskTreeNode::GetChildNode(CVeskTreeNode** out, int capacity) const {
  int n = 0;
  for (auto it = m_mapChildren.begin(); out && it != m_mapChildren.end() && n < capacity; ++it) out[n++] = it->second;
  return n;
}

int CVeskTreeNode::GetLeafNodeCommodityID(uint32_t* out, int capacity) const {
  int n = 0;
  for (; out && n < capacity && n < static_cast<int>(m_vLeaves.size()); ++n) out[n] = m_vLeaves[n];
  return n;
}

CVeskTreeNode* CVeskTreeNode::InsertNode(const char* symbol) {
  if (!symbol || m_mapChildren.count(symbol)) return nullptr;
  CVeskTreeNode* child = new CVeskTreeNode(this, symbol);
  m_mapChildren.emplace(symbol, child);
  return child;
}

int CVeskTreeNode::RemoveNode(const char* symbol) {
  auto it = symbol ? m_mapChildren.find(symbol) : m_mapChildren.end();
  if (it == m_mapChildren.end()) return 0;
  delete it->second;
  m_mapChildren.erase(it);
  return 1;
}

CVeskTreeNode* CVeskTreeNode::FindNode(const char* symbol) const {
  auto it = symbol ? m_mapChildren.find(symbol) : m_mapChildren.end();
  return it == m_mapChildren.end() ? nullptr : it->second;
}

int CVeskTreeNode::InsertLeaf(uint32_t commodityId) {
  if (commodityId == kTreeNoCommodity || !m_setLeaves.insert(commodityId).second) return 0;
  m_vLeaves.push_back(commodityId);
  return 1;
}

int CVeskTreeNode::InsertLeaf(const char* symbol) { return InsertLeaf(SymbolToID(symbol)); }

int CVeskTreeNode::InsertLeafWithIndex(uint32_t commodityId, int index) {
  if (commodityId == kTreeNoCommodity || index < 0 || index > static_cast<int>(m_vLeaves.size()) ||
      m_setLeaves.count(commodityId))
    return 0;
  m_setLeaves.insert(commodityId);
  m_vLeaves.insert(m_vLeaves.begin() + index, commodityId);
  return 1;
}

int CVeskTreeNode::RemoveLeaf(uint32_t commodityId) {
  if (commodityId == kTreeNoCommodity) return 0;
  if (m_setLeaves.erase(commodityId)) m_vLeaves.erase(std::find(m_vLeaves.begin(), m_vLeaves.end(), commodityId));
  return 1;
}

int CVeskTreeNode::RemoveLeaf(const char* symbol) { return RemoveLeaf(SymbolToID(symbol)); }

void CVeskTreeNode::ReplaceAllLeaves(const std::vector<uint32_t>& leaves) {
  RemoveAllLeaves();
  for (uint32_t id : leaves) InsertLeaf(id);
}

void CVeskTreeNode::RemoveAllLeaves() {
  m_vLeaves.clear();
  m_setLeaves.clear();
}

void CVeskTreeNode::RemoveAllNode() {
  for (auto& child : m_mapChildren) {
    child.second->RemoveAllNode();
    delete child.second;
  }
  m_mapChildren.clear();
}

int CVeskTreeNode::GetLeafNodeSymbol(const char** out, int capacity) const {
  const CVeskCommodityRepository* commodities = Commodities();
  int n = 0;
  for (size_t i = 0; out && commodities && i < m_vLeaves.size() && n < capacity; ++i) {
    const CVeskCommodity* commodity = commodities->FindCommodity(m_vLeaves[i]);
    if (commodity) out[n++] = commodity->GetSymbol();
  }
  return n;
}

void CVeskTreeNode::GetAllLeaves(std::vector<STreeLeafData>& out, uint32_t level) const {
  STreeLeafData entry;
  entry.pszSymbol = m_strSymbol;
  entry.strKey = MakeKey();
  entry.nLevel = level;
  entry.dqLeaves.assign(m_vLeaves.begin(), m_vLeaves.end());
  out.push_back(std::move(entry));
  for (const auto& child : m_mapChildren) child.second->GetAllLeaves(out, level + 1);
}

CString CVeskTreeNode::MakeKey() const {
  if (!m_pParent) return m_strSymbol.IsEmpty() ? CString("/") : m_strSymbol;
  CString key = m_pParent->MakeKey();
  key += m_strSymbol;
  key += "/";
  return key;
}
