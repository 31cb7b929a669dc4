#include "services/CVeskTree.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "VeskDataMessages.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kTreeNoID = 0xFFFFFFFFu;
constexpr const char* kTreeNodeSection = "Node";
constexpr const char* kTreeLeavesSection = "Leaves";

// Cuts at every ",", keeping empty pieces (the file keeps names exactly as they were given).
std::vector<std::string> SplitTreeList(const char* text) {
  std::vector<std::string> pieces;
  std::string current;
  for (const char* p = text; p && *p; ++p) {
    if (*p == ',') {
      pieces.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  pieces.push_back(current);
  return pieces;
}

// The tree file in the settings files' form. Its keys begin with "/", which the settings reader
// takes for a comment, so the file is read here: "[section]" lines and "key=value" lines (the
// first "=" ends the key), the keys of each section in file order. A file that is not UTF-8 as a
// whole is the older system's Big5 and is converted as it is read.
typedef std::vector<std::pair<std::string, std::string>> TreeSectionLines;

bool ReadTreeSections(const CString& path, TreeSectionLines& nodes, TreeSectionLines& leaves) {
  std::string text;
  if (Platform::ReadRegularFile(Platform::ResolvePath(static_cast<const char*>(path)), Platform::kSettingsFileBound,
                                text) != Platform::FileRead::kRead)
    return false;
  if (!Platform::IsValidUtf8(text)) text = Platform::Big5ToUtf8(text);
  TreeSectionLines* current = nullptr;
  for (const std::string_view view : Platform::SplitTextLines(text)) {
    const std::string line(view);
    if (line.empty()) continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      current = name == kTreeNodeSection ? &nodes : name == kTreeLeavesSection ? &leaves : nullptr;
      continue;
    }
    const size_t eq = line.find('=');
    if (!current || eq == std::string::npos || eq == 0) continue;
    current->emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return true;
}

}  // namespace

CVeskTree::CVeskTree(const char* treeFile, const CVeskCommodityRepository* commodities)
    : m_root(nullptr, "/", commodities), m_strTreeFile(treeFile ? treeFile : "") {}

CVeskTree::~CVeskTree() {
  if (m_bStarted) Stop();
  m_setWindows.clear();
  m_mapKeyIndex.clear();
  m_root.RemoveAllNode();
}

void CVeskTree::SetFocusNodeEnabled(int enabled) {
  m_nFocusKeeping = enabled;
  if (!enabled) m_strFocusKey.Empty();
  m_bInitialized = 1;
}

CString CVeskTree::TreeFilePath() const {
  if (!m_strTreeFile.IsEmpty()) return m_strTreeFile;
  CString path;
  const char* folder = VeskConfig::GetPrivateConfigDir();
  if (!folder || !*folder || !VeskConfig::GetPrivateConfigFilePath(path, "Favorite.ini")) path.Empty();
  return path;
}

int CVeskTree::Start() {
  if (!m_bInitialized || m_bStarted) return 0;
  if (!m_bUnsaved) {
    const CString path = TreeFilePath();
    if (!path.IsEmpty() && ::PathFileExists(path) && !ReadTreeFile(path)) ClearTree();
  }
  m_bStarted = 1;
  return 1;
}

int CVeskTree::Stop() {
  if (!m_bInitialized || !m_bStarted) return 0;
  m_bStarted = 0;
  const CString path = TreeFilePath();
  if (path.IsEmpty() || !WriteTreeFile(path)) {
    // Keep what the user built: the next Start keeps it and the next Stop tries the file again.
    m_bUnsaved = 1;
    return 0;
  }
  m_bUnsaved = 0;
  ClearTree();
  return 1;
}

int CVeskTree::RegisterWindow(HWND window) { return window && m_setWindows.insert(window).second ? 1 : 0; }

int CVeskTree::UnregisterWindow(HWND window) { return m_setWindows.erase(window) ? 1 : 0; }

CVeskTreeNode* CVeskTree::FindNodeByKey(const char* key) {
  if (!key) return nullptr;
  if (std::strcmp(key, "/") == 0) return &m_root;
  auto it = m_mapKeyIndex.find(key);
  return it == m_mapKeyIndex.end() ? nullptr : it->second;
}

void CVeskTree::GetNodeKey(const CVeskTreeNode* node, CString& out) {
  if (node)
    out = node->MakeKey();
  else
    out.Empty();
}

// ---- notices ---------------------------------------------------------------------------------------------

void CVeskTree::NotifyNode(WPARAM kind, const char* first, const char* second) const {
  const char* pair[2] = {first, second};
  const std::set<HWND> windows = m_setWindows;  // a window may unregister while it handles the notice
  for (HWND window : windows)
    ::SendMessage(window, WM_VESK_TREE_NODE_CHANGED, kind, reinterpret_cast<LPARAM>(pair));
}

void CVeskTree::NotifyLeaves(const char* key) const {
  const std::set<HWND> windows = m_setWindows;
  for (HWND window : windows) ::SendMessage(window, WM_VESK_TREE_LEAF_CHANGED, 0, reinterpret_cast<LPARAM>(key));
}

void CVeskTree::NotifyLeaves(const CVeskTreeNode* node) const {
  const CString key = node->MakeKey();
  NotifyLeaves(static_cast<const char*>(key));
}

// ---- nodes -----------------------------------------------------------------------------------------------

CVeskTreeNode* CVeskTree::InsertNode(CVeskTreeNode* parent, const char* name, int notify) {
  if (!name) return nullptr;
  if (!parent) parent = &m_root;
  CVeskTreeNode* child = parent->InsertNode(name);
  if (!child) return nullptr;
  m_mapKeyIndex[std::string(child->MakeKey())] = child;
  if (notify) {
    const CString parentKey = parent->MakeKey();
    NotifyNode(0, parentKey, name);
  }
  return child;
}

CVeskTreeNode* CVeskTree::InsertNodeByKey(const char* parentKey, const char* name, int notify) {
  CVeskTreeNode* parent = name ? FindNodeByKey(parentKey) : nullptr;
  if (!parent) return nullptr;
  CVeskTreeNode* child = parent->InsertNode(name);
  if (!child) return nullptr;
  m_mapKeyIndex[std::string(child->MakeKey())] = child;
  if (notify) NotifyNode(0, parentKey, name);
  return child;
}

void CVeskTree::RemoveSubtree(CVeskTreeNode* node, bool notifyChildren) {
  while (!node->m_mapChildren.empty()) {
    CVeskTreeNode* child = node->m_mapChildren.begin()->second;
    const CString childKey = child->MakeKey();
    RemoveSubtree(child, false);
    if (notifyChildren) NotifyNode(1, childKey, nullptr);
  }
  node->RemoveAllLeaves();
  m_mapKeyIndex.erase(std::string(node->MakeKey()));
  const std::string symbol(node->GetNodeSymbol());
  node->m_pParent->RemoveNode(symbol.c_str());
}

int CVeskTree::RemoveNode(CVeskTreeNode* node, int notify) {
  if (!node || node == &m_root) return 0;
  const CString key = node->MakeKey();
  auto it = m_mapKeyIndex.find(std::string(key));
  if (it == m_mapKeyIndex.end() || it->second != node) return 0;
  RemoveSubtree(node, false);
  if (notify) NotifyNode(1, key, nullptr);
  return 1;
}

int CVeskTree::RemoveNodeByKey(const char* key, int notify) {
  auto it = key ? m_mapKeyIndex.find(key) : m_mapKeyIndex.end();
  if (it == m_mapKeyIndex.end()) return 0;
  RemoveSubtree(it->second, true);
  if (notify) NotifyNode(1, key, nullptr);
  return 1;
}

void CVeskTree::IndexSubtree(CVeskTreeNode* node) {
  m_mapKeyIndex[std::string(node->MakeKey())] = node;
  for (auto& child : node->m_mapChildren) IndexSubtree(child.second);
}

void CVeskTree::UnindexSubtree(CVeskTreeNode* node) {
  m_mapKeyIndex.erase(std::string(node->MakeKey()));
  for (auto& child : node->m_mapChildren) UnindexSubtree(child.second);
}

int CVeskTree::Rename(CVeskTreeNode* node, const char* symbol) {
  CVeskTreeNode* parent = node->GetParentNode();
  if (!parent || parent->m_mapChildren.count(symbol)) return 0;
  UnindexSubtree(node);
  parent->m_mapChildren.erase(std::string(node->GetNodeSymbol()));
  parent->m_mapChildren.emplace(symbol, node);
  node->SetNodeSymbol(symbol);
  IndexSubtree(node);
  return 1;
}

int CVeskTree::UpdateNodeSymbol(CVeskTreeNode* node, const char* symbol) {
  if (!node || !symbol || node == &m_root) return 0;
  auto it = m_mapKeyIndex.find(std::string(node->MakeKey()));
  if (it == m_mapKeyIndex.end() || it->second != node) return 0;
  return Rename(node, symbol);
}

int CVeskTree::UpdateNodeSymbolByKey(const char* key, const char* symbol) {
  if (!key || !symbol) return 0;
  auto it = m_mapKeyIndex.find(key);  // the root is not renamed: it has no parent to re-file it under
  if (it == m_mapKeyIndex.end()) return 0;
  CVeskTreeNode* node = it->second;
  if (!Rename(node, symbol)) return 0;
  const CString newKey = node->MakeKey();
  NotifyNode(2, key, newKey);
  return 1;
}

// ---- leaves ----------------------------------------------------------------------------------------------

int CVeskTree::InsertLeaf(CVeskTreeNode* node, const char* symbol, int notify) {
  if (!node || !symbol) return 0;
  const int result = node->InsertLeaf(symbol);
  if (result && notify) NotifyLeaves(node);
  return result;
}

int CVeskTree::InsertLeafByKey(const char* key, const char* symbol, int notify) {
  CVeskTreeNode* node = symbol ? FindNodeByKey(key) : nullptr;
  if (!node) return 0;
  const int result = node->InsertLeaf(symbol);
  if (result && notify) NotifyLeaves(key);
  return result;
}

int CVeskTree::InsertLeafCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) {
  if (!node || commodityId == kTreeNoID) return 0;
  const int result = node->InsertLeaf(commodityId);
  if (result && notify) NotifyLeaves(node);
  return result;
}

int CVeskTree::InsertLeafCommodityIDByKey(const char* key, uint32_t commodityId, int notify) {
  CVeskTreeNode* node = commodityId != kTreeNoID ? FindNodeByKey(key) : nullptr;
  if (!node) return 0;
  const int result = node->InsertLeaf(commodityId);
  if (result && notify) NotifyLeaves(key);
  return result;
}

int CVeskTree::InsertLeafCommodityIDWithIndexByKey(const char* key, uint32_t commodityId, int position, int notify) {
  CVeskTreeNode* node = commodityId != kTreeNoID ? FindNodeByKey(key) : nullptr;
  if (!node) return 0;
  const int result = node->InsertLeafWithIndex(commodityId, position);
  if (result && notify) NotifyLeaves(key);
  return result;
}

int CVeskTree::RemoveLeaves(CVeskTreeNode* node, const char* symbol, int notify) {
  if (!node || !symbol) return 0;
  const int result = node->RemoveLeaf(symbol);
  if (result && notify) NotifyLeaves(node);
  return result;
}

int CVeskTree::RemoveLeavesByKey(const char* key, const char* symbol, int notify) {
  CVeskTreeNode* node = symbol ? FindNodeByKey(key) : nullptr;
  if (!node) return 0;
  const int result = node->RemoveLeaf(symbol);
  if (result && notify) NotifyLeaves(key);
  return result;
}

int CVeskTree::RemoveLeavesCommodityID(CVeskTreeNode* node, uint32_t commodityId, int notify) {
  if (!node || commodityId == kTreeNoID) return 0;
  const int result = node->RemoveLeaf(commodityId);
  if (result && notify) NotifyLeaves(node);
  return result;
}

int CVeskTree::RemoveLeavesCommodityIDByKey(const char* key, uint32_t commodityId, int notify) {
  CVeskTreeNode* node = commodityId != kTreeNoID ? FindNodeByKey(key) : nullptr;
  if (!node) return 0;
  const int result = node->RemoveLeaf(commodityId);
  if (result && notify) NotifyLeaves(key);
  return result;
}

int CVeskTree::RemoveAllLeaves(CVeskTreeNode* node, int notify) {
  if (!node) return 0;
  node->RemoveAllLeaves();
  if (notify) NotifyLeaves(node);
  return 1;
}

int CVeskTree::RemoveAllLeavesByKey(const char* key) {
  CVeskTreeNode* node = FindNodeByKey(key);
  if (!node) return 0;
  node->RemoveAllLeaves();
  NotifyLeaves(node);
  return 1;
}

int CVeskTree::ReplaceNodeLeaves(CVeskTreeNode* node, const std::vector<uint32_t>& leaves, int notify) {
  if (!node) return 0;
  node->ReplaceAllLeaves(leaves);
  if (notify) NotifyLeaves(node);
  return 1;
}

int CVeskTree::ReplaceNodeLeavesByKey(const char* key, const std::vector<uint32_t>& leaves) {
  CVeskTreeNode* node = FindNodeByKey(key);
  if (!node) return 0;
  node->ReplaceAllLeaves(leaves);
  NotifyLeaves(node);
  return 1;
}

int CVeskTree::GetLeaves(CVeskTreeNode* node, std::vector<uint32_t>& out) {
  if (!node) return 0;
  out = node->m_vLeaves;
  return static_cast<int>(out.size());
}

int CVeskTree::GetLeavesByKey(const char* key, std::vector<uint32_t>& out) {
  return GetLeaves(FindNodeByKey(key), out);
}

void CVeskTree::GetAllLeaves(CVeskTreeNode* node, std::vector<STreeLeafData>& out, uint32_t level) {
  if (node) node->GetAllLeaves(out, level);
}

int CVeskTree::GetAllLeavesByKey(const char* key, std::vector<STreeLeafData>& out) {
  CVeskTreeNode* node = FindNodeByKey(key);
  if (!node) return 0;
  out.clear();
  node->GetAllLeaves(out, 0);
  return static_cast<int>(out.size());
}

int CVeskTree::GetLeafNodeSymbol(const CVeskTreeNode* node, const char** out, int capacity) const {
  return node ? node->GetLeafNodeSymbol(out, capacity) : 0;
}

// ---- the file --------------------------------------------------------------------------------------------

int CVeskTree::ReadTreeFile(const CString& path) {
  TreeSectionLines nodes, leaves;
  if (!ReadTreeSections(path, nodes, leaves)) return 0;
  // Shorter keys first, so every parent exists before its children are read.
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
  for (const auto& entry : nodes) {
    CVeskTreeNode* node = FindNodeByKey(entry.first.c_str());
    if (!node) continue;
    for (const std::string& name : SplitTreeList(entry.second.c_str())) InsertNode(node, name.c_str(), 1);
  }
  for (const auto& entry : leaves) {
    CVeskTreeNode* node = FindNodeByKey(entry.first.c_str());
    if (!node) continue;
    for (const std::string& symbol : SplitTreeList(entry.second.c_str()))
      if (!symbol.empty()) node->InsertLeaf(symbol.c_str());
  }
  return 1;
}

int CVeskTree::WriteTreeFile(const CString& path) const {
  CVeskSetting setting(0);
  setting.AddSection(kTreeNodeSection);
  setting.AddSection(kTreeLeavesSection);
  const CVeskCommodityRepository* commodities = m_root.Commodities();
  std::vector<const CVeskTreeNode*> pending{&m_root};
  while (!pending.empty()) {
    const CVeskTreeNode* node = pending.back();
    pending.pop_back();
    const CString key = node->MakeKey();
    if (!node->m_mapChildren.empty()) {
      std::string names;
      bool firstName = true;
      for (const auto& child : node->m_mapChildren) {
        if (!firstName) names += ',';
        names += child.first;
        firstName = false;
      }
      setting.AddString(kTreeNodeSection, key, names.c_str());
    }
    if (!node->m_vLeaves.empty()) {
      std::string symbols;
      bool first = true;
      for (uint32_t id : node->m_vLeaves) {
        const CVeskCommodity* commodity = commodities ? commodities->FindCommodity(id) : nullptr;
        if (!commodity) continue;
        if (!first) symbols += ',';
        symbols += commodity->GetSymbol();
        first = false;
      }
      setting.AddString(kTreeLeavesSection, key, symbols.c_str());
    }
    // Depth first in name order: push the children last-first.
    for (auto it = node->m_mapChildren.rbegin(); it != node->m_mapChildren.rend(); ++it) pending.push_back(it->second);
  }
  return setting.SaveFile(path) ? 1 : 0;
}

void CVeskTree::ClearTree() {
  m_root.RemoveAllNode();
  m_root.RemoveAllLeaves();
  m_mapKeyIndex.clear();
}
