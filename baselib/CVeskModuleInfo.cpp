#include "CVeskModuleInfo.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <new>
#include <string>

#include "CVeskIconMgr.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/FileSystem.h"

namespace {

CString g_lastRefusal;

using GetIDFunction = uint16_t (*)();
using GetTextFunction = const char* (*)();
using GetVerFunction = uint64_t (*)();
using GetRuntimeClassFunction = CRuntimeClass* (*)();

std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (!realpath(path.c_str(), buffer)) return {};
  return buffer;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A plug-in runs with the user's rights: refuse code that someone else could have planted.
bool IsTrusted(const struct stat& st) {
  if (st.st_uid != geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void* Symbol(void* library, const char* name) { return dlsym(library, name); }

}  // namespace

CVeskModuleInfo::~CVeskModuleInfo() {
  if (m_hLibrary) dlclose(m_hLibrary);
}

const CString& CVeskModuleInfo::LastRefusal() { return g_lastRefusal; }

uint32_t CVeskModuleInfo::GetRefCount() const {
  if (m_hLibrary) return m_pfnGetRefCount ? m_pfnGetRefCount() : 0xFFFFFFFFu;
  return IsDummy() ? 0u : 0xFFFFFFFFu;
}

HICON CVeskModuleInfo::GetIcon() const {
  CVeskIconMgr* icons = CVeskUIObjectSingletonPool::Instance().GetVeskIconMgr();
  if (!icons) return nullptr;
  CString name;
  name.Format("%u", static_cast<unsigned>(m_id));
  if (HICON icon = icons->FindIcon(name)) return icon;
  return icons->GetDefaultIcon();
}

CVeskModuleInfo* CVeskModuleInfo::FromPath(const char* path, const char* moduleFolder) {
  g_lastRefusal.Empty();
  if (!path || !PathFileExists(path)) return nullptr;
  const std::string resolved = Canonical(Platform::ResolvePath(path));
  const std::string folder = moduleFolder ? Canonical(Platform::ResolvePath(moduleFolder)) : std::string();
  if (resolved.empty() || folder.empty() || ParentOf(resolved) != folder) {
    g_lastRefusal.Format("module %s refused: not in the module folder %s", path, moduleFolder ? moduleFolder : "");
    return nullptr;
  }
  struct stat fileStat {};
  struct stat folderStat {};
  if (stat(resolved.c_str(), &fileStat) != 0 || !S_ISREG(fileStat.st_mode) || !IsTrusted(fileStat) ||
      stat(folder.c_str(), &folderStat) != 0 || !IsTrusted(folderStat)) {
    g_lastRefusal.Format("module %s refused: not owned by the user or root, or writable by others", path);
    return nullptr;
  }
  void* library = dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    g_lastRefusal.Format("module %s refused: %s", path, error ? error : "cannot be loaded");
    return nullptr;
  }
  auto getId = reinterpret_cast<GetIDFunction>(Symbol(library, "GetID"));
  auto getName = reinterpret_cast<GetTextFunction>(Symbol(library, "GetName"));
  auto getBrief = reinterpret_cast<GetTextFunction>(Symbol(library, "GetBrief"));
  auto getVer = reinterpret_cast<GetVerFunction>(Symbol(library, "GetVer"));
  auto getClass = reinterpret_cast<GetRuntimeClassFunction>(Symbol(library, "GetRuntimeClass"));
  auto getRefCount = reinterpret_cast<RefCountFunction>(Symbol(library, "GetRefCount"));
  if (getId && getName && getBrief && getVer && getClass && getRefCount) {
    const uint16_t id = getId();
    const char* name = getName();
    const uint64_t version = getVer();
    CRuntimeClass* runtimeClass = getClass();
    if (id >= 2000 && id <= 9999 && name && version != 0 && runtimeClass && getRefCount() == 0) {
      auto* module = new (std::nothrow) CVeskModuleInfo;
      if (module) {
        module->m_hLibrary = library;
        module->m_id = id;
        module->m_strName = name;
        module->m_strBrief = getBrief();
        module->m_version = version;
        module->m_pRuntimeClass = runtimeClass;
        module->m_pfnGetRefCount = getRefCount;
        return module;
      }
    }
  }
  g_lastRefusal.Format("module %s refused: missing exports or values out of range", path);
  dlclose(library);
  return nullptr;
}

CVeskModuleInfo* CVeskModuleInfo::FromDummyData(uint16_t id, const char* name, const char* brief) {
  if (id > 9999) return nullptr;
  auto* module = new (std::nothrow) CVeskModuleInfo;
  if (!module) return nullptr;
  module->m_id = id;
  module->m_strName = name;
  if (brief) module->m_strBrief = brief;
  return module;
}

CVeskModuleInfo* CVeskModuleInfo::FromHyperLinkData(uint16_t id, const char* name, const char* hyperLink,
                                                    const char* brief) {
  auto* module = new (std::nothrow) CVeskModuleInfo;
  if (!module) return nullptr;
  module->m_id = id;
  module->m_strName = name;
  module->m_strHyperLink = hyperLink;
  if (brief) module->m_strBrief = brief;
  return module;
}
