#include "CTypeLibHolder.h"

#include <cstring>
#include <new>
#include <string>

#include "CSelfRegTypeLibMgr.h"
#include "platform/CString.h"
#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace {

std::string LowerName(const char* name) {
  CString text = name ? name : "";
  text.MakeLower();
  return text.GetString();
}

bool IsNullGuid(const GUID& id) {
  static const GUID zero{};
  return std::memcmp(&id, &zero, sizeof id) == 0;
}

// The file's name without its folder and extension ("C:\x\Quote.TLB" -> "Quote").
std::string FileTitle(const char* path) {
  std::string name = path;
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

CTypeLibHolder::~CTypeLibHolder() { Finalize(); }

int CTypeLibHolder::Initialize() {
  if (m_bInitialized) return 0;
  auto* manager = new (std::nothrow) CSelfRegTypeLibMgr;
  if (!manager) return 0;
  if (!manager->Initialize()) {
    manager->Finalize();
    delete manager;
    return 0;
  }
  m_pSelfRegTypeLibMgr = manager;
  m_bInitialized = 1;
  return 1;
}

int CTypeLibHolder::Finalize() {
  if (!m_bInitialized) return 0;
  ClearLibIDData();
  if (m_pSelfRegTypeLibMgr) {
    m_pSelfRegTypeLibMgr->Finalize();
    delete m_pSelfRegTypeLibMgr;
    m_pSelfRegTypeLibMgr = nullptr;
  }
  m_bInitialized = 0;
  return 1;
}

int CTypeLibHolder::InsertTypeLib(const char* path, const char* name) {
  if (!m_bInitialized || !m_pSelfRegTypeLibMgr || !path || !PathFileExists(path)) return 0;
  GUID libId{};
  WORD major = 0, minor = 0;
  DWORD lcid = 0;
  if (!VeskUtility::QueryTypeLibAttr(path, &libId, &major, &minor, &lcid, nullptr, nullptr) || IsNullGuid(libId))
    return 0;
  const bool registered = !m_bForceRegister && VeskUtility::TypeLibCoClassExists(libId);
  const std::string key = LowerName(name && *name ? name : FileTitle(path).c_str());

  std::deque<GUID> coClassIds;
  if (registered) {
    ITypeLib* library = VeskUtility::LoadRegTypeLib(libId, major, minor, lcid);
    if (!library) return 0;
    const int read = VeskUtility::QueryTypeLibAttr(library, nullptr, nullptr, nullptr, nullptr, nullptr, &coClassIds);
    library->Release();
    if (!read) return 0;
  } else if (!m_pSelfRegTypeLibMgr->RegisterTypeLib(path, coClassIds)) {
    return 0;
  }

  // A name already taken keeps its record; a registration just made stays until finalisation.
  auto [it, inserted] = m_libraries.try_emplace(key);
  if (!inserted) return 0;
  it->second.bRegistered = 1;
  it->second.libId = libId;
  it->second.coClassIds = std::move(coClassIds);
  return 1;
}

int CTypeLibHolder::LoadTypeLib(const char* folder, const char* pattern) {
  if (!m_bInitialized || !folder || !PathIsDirectory(folder)) return -1;
  std::string search = folder;
  if (!search.empty() && search.back() != '/' && search.back() != '\\') search += '\\';
  search += pattern ? pattern : "*.*";
  if (search.size() >= MAX_PATH) return -1;

  int stored = 0;
  CFileFind find;
  BOOL more = find.FindFile(search.c_str());
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    if (InsertTypeLib(find.GetFilePath().GetString(), nullptr) == 1) ++stored;
  }
  return stored;
}

int CTypeLibHolder::DeleteTypeLib(const char* name) {
  if (!m_bInitialized) return 0;
  auto it = m_libraries.find(LowerName(name));
  if (it == m_libraries.end()) return 0;
  if (it->second.bRegistered && m_pSelfRegTypeLibMgr) m_pSelfRegTypeLibMgr->UnRegisterTypeLib(it->second.libId);
  m_libraries.erase(it);
  return 1;
}

void CTypeLibHolder::ClearLibIDData() {
  if (!m_pSelfRegTypeLibMgr) return;
  for (const auto& entry : m_libraries)
    if (entry.second.bRegistered) m_pSelfRegTypeLibMgr->UnRegisterTypeLib(entry.second.libId);
  m_libraries.clear();
}

int CTypeLibHolder::QueryTypeLibLibID(const char* name, GUID* libId) const {
  auto it = m_libraries.find(LowerName(name));
  if (it == m_libraries.end()) return 0;
  if (libId) *libId = it->second.libId;
  return 1;
}

int CTypeLibHolder::QueryTypeLibCoClassID(const char* name, GUID* coClassId) const {
  auto it = m_libraries.find(LowerName(name));
  if (it == m_libraries.end() || it->second.coClassIds.empty()) return 0;
  if (coClassId) *coClassId = it->second.coClassIds.front();
  return 1;
}
