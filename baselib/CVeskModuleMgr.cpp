#include "CVeskModuleMgr.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "CLogCtrl.h"
#include "ConfigPaths.h"
#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/XmlDom.h"

namespace {

std::string CanonicalModulePath(const char* path) {
  char buffer[PATH_MAX];
  if (!path || !realpath(Platform::ResolvePath(path).c_str(), buffer)) return {};
  return buffer;
}

}  // namespace

CVeskModuleMgr::~CVeskModuleMgr() {
  Finalize();
  for (CVeskModuleInfo* module : m_modules) delete module;
}

void CVeskModuleMgr::Refuse(const CString& text) {
  m_refusals.push_back(text);
  if (m_pLog) m_pLog->WriteLog("%s", text.GetString());
}

BOOL CVeskModuleMgr::InsertModuleDirectory(const char* path) {
  if (!path || !PathIsDirectory(path)) return FALSE;
  const std::string moduleFolder = CanonicalModulePath(VeskConfig::GetPublicModuleDir());
  if (moduleFolder.empty() || CanonicalModulePath(path) != moduleFolder) {
    CString text;
    text.Format("module folder %s refused: plug-ins load only from the installation's module folder", path);
    Refuse(text);
    return FALSE;
  }
  for (const CString& listed : m_moduleDirectories)
    if (listed.CompareNoCase(path) == 0) return FALSE;
  m_moduleDirectories.push_back(path);
  return TRUE;
}

BOOL CVeskModuleMgr::RemoveModuleDirectory(const char* path) {
  if (!path) return FALSE;
  for (auto it = m_moduleDirectories.begin(); it != m_moduleDirectories.end(); ++it) {
    if (it->CompareNoCase(path) == 0) {
      m_moduleDirectories.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

int CVeskModuleMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_bInitialized = 1;
  if (m_bLoadLimit) LoadModuleCreateLimit();
  return 1;
}

int CVeskModuleMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_modulesById.clear();
  m_groups.clear();
  for (CVeskModuleInfo* module : m_modules) delete module;
  m_modules.clear();
  m_frames.clear();
  m_bInitialized = 0;
  return 1;
}

BOOL CVeskModuleMgr::InsertModuleInfo(CVeskModuleInfo* module) {
  if (!module) return FALSE;
  if (m_modulesById.count(module->GetID())) return FALSE;
  if (std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end()) return FALSE;
  m_modules.push_back(module);
  auto& group = m_groups[static_cast<uint16_t>(module->GetID() / 100)];
  group.push_back(module);
  m_modulesById[module->GetID()] = module;
  std::stable_sort(group.begin(), group.end(),
                   [](const CVeskModuleInfo* a, const CVeskModuleInfo* b) { return a->GetID() < b->GetID(); });
  return TRUE;
}

void CVeskModuleMgr::RemoveFromGroup(CVeskModuleInfo* module) {
  const uint16_t groupNumber = static_cast<uint16_t>(module->GetID() / 100);
  auto group = m_groups.find(groupNumber);
  if (group == m_groups.end()) return;
  auto& members = group->second;
  members.erase(std::remove(members.begin(), members.end(), module), members.end());
  if (members.empty()) m_groups.erase(group);
}

BOOL CVeskModuleMgr::DeleteModuleInfo(CVeskModuleInfo* module) {
  auto it = std::find(m_modules.begin(), m_modules.end(), module);
  if (it == m_modules.end()) return FALSE;
  RemoveFromGroup(module);
  m_modulesById.erase(module->GetID());
  m_modules.erase(it);
  return TRUE;
}

void CVeskModuleMgr::LoadModuleInfo() {
  const CString moduleFolder = VeskConfig::GetPublicModuleDir();
  for (const CString& directory : m_moduleDirectories) {
    const std::string canonical = CanonicalModulePath(directory);
    if (canonical.empty()) continue;
    CFileFind finder;
    BOOL more = finder.FindFile((canonical + "/*.so").c_str());
    while (more) {
      more = finder.FindNextFile();
      if (finder.IsDots() || finder.IsDirectory()) continue;
      const CString path = finder.GetFilePath();
      CVeskModuleInfo* module = CVeskModuleInfo::FromPath(path, moduleFolder);
      if (!module) {
        if (!CVeskModuleInfo::LastRefusal().IsEmpty()) Refuse(CVeskModuleInfo::LastRefusal());
        continue;
      }
      if (m_modulesById.count(module->GetID()) || !InsertModuleInfo(module)) delete module;
    }
  }
}

void CVeskModuleMgr::FreeModuleInfo() {
  std::deque<CVeskModuleInfo*> kept;
  for (CVeskModuleInfo* module : m_modules) {
    const bool unload = module->IsDummy() || (module->m_hLibrary && module->m_pfnGetRefCount &&
                                              module->m_pfnGetRefCount() == 0);
    if (unload) {
      m_modulesById.erase(module->GetID());
      RemoveFromGroup(module);
      delete module;
    } else {
      kept.push_back(module);
    }
  }
  m_modules.swap(kept);
}

void CVeskModuleMgr::RefreshModuleInfo() {
  FreeModuleInfo();
  LoadModuleInfo();
}

BOOL CVeskModuleMgr::InsertDummyModuleInfo(uint16_t id, const char* name, const char* brief) {
  CVeskModuleInfo* module = CVeskModuleInfo::FromDummyData(id, name, brief);
  if (!module) return FALSE;
  if (!InsertModuleInfo(module)) {
    delete module;
    return FALSE;
  }
  return TRUE;
}

BOOL CVeskModuleMgr::InsertHyperLinkModuleInfo(uint16_t id, const char* name, const char* hyperLink,
                                               const char* brief) {
  CVeskModuleInfo* module = CVeskModuleInfo::FromHyperLinkData(id, name, hyperLink, brief);
  if (!module) return FALSE;
  if (!InsertModuleInfo(module)) {
    delete module;
    return FALSE;
  }
  return TRUE;
}

CVeskModuleInfo* CVeskModuleMgr::FindModuleInfo(uint16_t id) const {
  auto it = m_modulesById.find(id);
  return it == m_modulesById.end() ? nullptr : it->second;
}

CVeskModuleInfo* CVeskModuleMgr::GetModuleInfo(int position) const {
  if (position < 0 || position >= static_cast<int>(m_modules.size())) return nullptr;
  return m_modules[static_cast<size_t>(position)];
}

int CVeskModuleMgr::GetModuleGroup(uint16_t* buffer, int capacity) const {
  if (!buffer || capacity <= 0) return 0;
  int count = 0;
  for (const auto& group : m_groups) {
    if (count >= capacity) break;
    buffer[count++] = group.first;
  }
  return count;
}

int CVeskModuleMgr::GetModuleGroupIDCount(uint16_t group) const {
  auto it = m_groups.find(group);
  return it == m_groups.end() ? 0 : static_cast<int>(it->second.size());
}

int CVeskModuleMgr::GetModuleGroupID(uint16_t group, uint16_t* buffer, int capacity) const {
  if (!buffer || capacity <= 0) return 0;
  auto it = m_groups.find(group);
  if (it == m_groups.end()) return 0;
  int count = 0;
  for (const CVeskModuleInfo* module : it->second) {
    if (count >= capacity) break;
    buffer[count++] = module->GetID();
  }
  return count;
}

BOOL CVeskModuleMgr::InsertFrameToMgr(HWND frame) {
  m_frames[frame].clear();
  return TRUE;
}

BOOL CVeskModuleMgr::DeleteFrameFromMgr(HWND frame) {
  m_frames.erase(frame);
  return TRUE;
}

BOOL CVeskModuleMgr::AppendModuleToFrame(HWND frame, uint16_t id) {
  auto it = m_frames.find(frame);
  if (it == m_frames.end()) return FALSE;
  auto entry = std::find_if(it->second.begin(), it->second.end(), [id](const auto& e) { return e.first == id; });
  if (entry != it->second.end())
    ++entry->second;
  else
    it->second.emplace_back(id, 1u);
  ++m_usageCounts[id];
  return TRUE;
}

BOOL CVeskModuleMgr::RemoveModuleFromFrame(HWND frame, uint16_t id) {
  auto it = m_frames.find(frame);
  if (it == m_frames.end()) return FALSE;
  auto entry = std::find_if(it->second.begin(), it->second.end(), [id](const auto& e) { return e.first == id; });
  if (entry != it->second.end() && --entry->second == 0) it->second.erase(entry);
  return TRUE;
}

BOOL CVeskModuleMgr::IsModuleExistInFrame(HWND frame, uint16_t id) const {
  auto it = m_frames.find(frame);
  if (it == m_frames.end()) return FALSE;
  return std::any_of(it->second.begin(), it->second.end(), [id](const auto& e) { return e.first == id; });
}

BOOL CVeskModuleMgr::IsAllowCreateModule(HWND frame, uint16_t id) const {
  if (!m_bLimitLoaded) return TRUE;
  auto it = m_frames.find(frame);
  if (it == m_frames.end()) return FALSE;
  uint32_t count = 0;
  for (const auto& entry : it->second)
    if (entry.first == id) count = entry.second & 0xFFFFu;
  auto limit = m_createLimits.find(id);
  if (limit == m_createLimits.end() || !FindModuleInfo(id)) return FALSE;
  return count < limit->second ? TRUE : FALSE;
}

void CVeskModuleMgr::LoadModuleCreateLimit() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "ModuleCreate.xml") || !PathFileExists(path)) return;
  XmlPtr<IXMLDOMDocument> document(IXMLDOMDocument::Create());
  if (!document || !document->Load(path)) return;
  XmlPtr<IXMLDOMNode> node(document->SelectSingleNode("Vesk/Module"));
  while (node) {
    // Comments and white space between the elements are not entries.
    if (node->GetNodeType() == NODE_ELEMENT) {
      CString id;
      if (!node->GetAttribute("id", id)) break;
      const CString text = node->GetText();
      if (text.GetLength() <= 3) {
        uint32_t limit = 0;
        bool valid = true;
        for (int i = 0; i < text.GetLength(); ++i) {
          const char c = text[i];
          if (c != '0' && c != '1') {
            valid = false;
            break;
          }
          limit = (limit << 1) | static_cast<uint32_t>(c - '0');
        }
        if (valid) m_createLimits.emplace(static_cast<uint16_t>(std::atoi(id)), limit);
      }
    }
    node.reset(node->GetNextSibling());
  }
  m_bLimitLoaded = 1;
}

CString CVeskModuleMgr::GetModuleUtilityRateXMLSing() const {
  if (m_usageCounts.empty()) return CString();
  CString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><UtilityRate>";
  for (const auto& [id, count] : m_usageCounts)
    xml.AppendFormat("<%s %s=\"%d\" %s=\"%d\" %s>", "Module", "id", static_cast<int>(id), "Times", count, "/");
  xml += "</UtilityRate>";
  return xml;
}
