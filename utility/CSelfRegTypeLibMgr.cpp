#include "CSelfRegTypeLibMgr.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace {

const char kUserClasses[] = "Software\\Classes";

bool IsNullGuid(const GUID& id) {
  static const GUID zero{};
  return std::memcmp(&id, &zero, sizeof id) == 0;
}

CString TypeLibKey(const GUID& id) {
  return CString(kUserClasses) + "\\TypeLib\\" + VeskUtility::StringFromCLSID(id);
}

CString VersionKey(const GUID& id, WORD major, WORD minor) {
  CString key;
  key.Format("%s\\%x.%x", TypeLibKey(id).GetString(), major, minor);
  return key;
}

const char* SysKindName(SYSKIND kind) {
  switch (kind) {
    case SYS_WIN16: return "win16";
    case SYS_WIN32: return "win32";
    case SYS_MAC: return "mac";
    default: return "win64";
  }
}

// The per-user registration the system offers.
HRESULT RegisterTypeLibForUser(ITypeLib* library, const char* fullPath, const char*) {
  if (!library || !fullPath) return E_INVALIDARG;
  const VeskTypeLibDescription& d = library->Description();
  CString key;
  key.Format("%s\\%lx\\%s", VersionKey(d.guid, d.major, d.minor).GetString(), static_cast<unsigned long>(d.lcid),
             SysKindName(d.syskind));
  HKEY handle = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  const LSTATUS status = RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(fullPath),
                                       static_cast<DWORD>(std::strlen(fullPath) + 1));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS ? S_OK : E_FAIL;
}

HRESULT UnRegisterTypeLibForUser(const GUID& id, WORD major, WORD minor, DWORD, SYSKIND) {
  HKEY handle = nullptr;
  const CString version = VersionKey(id, major, minor);
  if (RegOpenKeyEx(HKEY_CURRENT_USER, version, 0, KEY_READ, &handle) != ERROR_SUCCESS) return E_FAIL;
  RegCloseKey(handle);
  RegDeleteTree(HKEY_CURRENT_USER, version);
  RegDeleteKey(HKEY_CURRENT_USER, version);
  // The library's key goes with its last version.
  const CString library = TypeLibKey(id);
  if (RegOpenKeyEx(HKEY_CURRENT_USER, library, 0, KEY_READ, &handle) == ERROR_SUCCESS) {
    char name[256];
    DWORD length = sizeof name;
    const bool empty = RegEnumKeyEx(handle, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS;
    RegCloseKey(handle);
    if (empty) RegDeleteKey(HKEY_CURRENT_USER, library);
  }
  return S_OK;
}

bool ReadDefaultValue(const CString& keyPath, CString& value) {
  HKEY handle = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  char buffer[4096] = {};
  DWORD type = 0, size = sizeof buffer - 1;
  const LSTATUS status = RegQueryValueEx(handle, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  value = buffer;
  return true;
}

}  // namespace

// ---- ITypeLib -------------------------------------------------------------------------------

ITypeLib* ITypeLib::Load(const char* path) {
  if (!path || !PathFileExists(path)) return nullptr;
  const std::string native = Platform::ResolvePath(path);
  void* module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  auto describe = reinterpret_cast<VeskTypeLibDescribeFunction>(dlsym(module, "VeskTypeLibDescribe"));
  const VeskTypeLibDescription* d = describe ? describe() : nullptr;
  if (!d || (d->coclassCount > 0 && !d->coclasses)) {
    dlclose(module);
    return nullptr;
  }
  auto* library = new ITypeLib;
  library->m_module = module;
  library->m_description = *d;
  return library;
}

void ITypeLib::Release() {
  if (--m_refs == 0) delete this;
}

ITypeLib::~ITypeLib() {
  if (m_module) dlclose(m_module);
}

// ---- CSelfRegTypeLibMgr ---------------------------------------------------------------------

bool CSelfRegTypeLibMgr::GuidLess::operator()(const GUID& a, const GUID& b) const {
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

CSelfRegTypeLibMgr::CSelfRegTypeLibMgr() = default;

CSelfRegTypeLibMgr::~CSelfRegTypeLibMgr() {
  if (m_bInitialized) {
    ClearRegisterTypeLib();
    FinalizeOleaut32();
  }
  m_Table.clear();
}

int CSelfRegTypeLibMgr::IsAllowAccessHKLM() const {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes", 0, 0x2001F, &key) != ERROR_SUCCESS) return 0;
  RegCloseKey(key);
  return 1;
}

int CSelfRegTypeLibMgr::InitializeOleaut32() {
  if (m_bOleaut32Loaded) return 0;
  // The per-user pair always exists here, so the machine-wide fallback is never needed.
  m_pfnRegister = &RegisterTypeLibForUser;
  m_pfnUnRegister = &UnRegisterTypeLibForUser;
  m_bOleaut32Loaded = 1;
  return 1;
}

int CSelfRegTypeLibMgr::FinalizeOleaut32() {
  m_pfnRegister = nullptr;
  m_pfnUnRegister = nullptr;
  m_bOleaut32Loaded = 0;
  return 1;
}

int CSelfRegTypeLibMgr::Initialize() {
  if (m_bInitialized) return 0;
  if (!InitializeOleaut32()) {
    FinalizeOleaut32();
    return 0;
  }
  m_bInitialized = 1;
  return 1;
}

int CSelfRegTypeLibMgr::Finalize() {
  if (!m_bInitialized) return 0;
  ClearRegisterTypeLib();
  FinalizeOleaut32();
  m_bInitialized = 0;
  return 1;
}

int CSelfRegTypeLibMgr::LoadSelfRegTypeLib(const char* path, _SSelfRegTypeLibData& data) {
  if (!path || !PathFileExists(path)) return 0;
  _SSelfRegTypeLibData work{};
  const std::string native = Platform::ResolvePath(path);
  work.hModule = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!work.hModule) return 0;
  work.pfnDllRegisterServer = reinterpret_cast<DllRegisterFunction>(dlsym(work.hModule, "DllRegisterServer"));
  work.pfnDllUnregisterServer = reinterpret_cast<DllRegisterFunction>(dlsym(work.hModule, "DllUnregisterServer"));
  ITypeLib* library = nullptr;
  if (work.pfnDllRegisterServer && work.pfnDllUnregisterServer && (library = ITypeLib::Load(path))) {
    const VeskTypeLibDescription& d = library->Description();
    work.guid = d.guid;
    work.wMajorVerNum = d.major;
    work.wMinorVerNum = d.minor;
    work.lcid = d.lcid;
    work.syskind = d.syskind;
    library->Release();
    data = work;
    return 1;
  }
  dlclose(work.hModule);
  return 0;
}

int CSelfRegTypeLibMgr::FreeSelfRegTypeLib(_SSelfRegTypeLibData& data) {
  if (data.hModule) dlclose(data.hModule);
  data = _SSelfRegTypeLibData{};
  return 1;
}

int CSelfRegTypeLibMgr::RegisterTypeLib(const char* path, std::deque<GUID>& coclasses) {
  if (!m_bInitialized || !path || !PathFileExists(path)) return 0;
  _SSelfRegTypeLibData data{};
  if (!LoadSelfRegTypeLib(path, data)) return 0;
  ITypeLib* library = ITypeLib::Load(path);
  if (!library) {
    FreeSelfRegTypeLib(data);
    return 0;
  }
  const std::string fullPath = Platform::ResolvePath(path);
  if (FAILED(m_pfnRegister(library, fullPath.c_str(), nullptr))) {
    library->Release();
    FreeSelfRegTypeLib(data);
    return 0;
  }
  data.bTypeLibRegistered = 1;
  auto undo = [&] {
    if (data.bServerRegistered) data.pfnDllUnregisterServer();
    m_pfnUnRegister(data.guid, data.wMajorVerNum, data.wMinorVerNum, data.lcid, data.syskind);
    library->Release();
    FreeSelfRegTypeLib(data);
  };
  if (FAILED(data.pfnDllRegisterServer())) {
    undo();
    return 0;
  }
  data.bServerRegistered = 1;
  bool inserted;
  {
    CSingleLock guard(&m_Lock, TRUE);
    inserted = m_Table.emplace(data.guid, data).second;
  }
  if (!inserted) {
    // The same library is registered already: its entries were just written again, and undoing
    // them would leave the table's entry without its registration. Only the extra load goes.
    library->Release();
    FreeSelfRegTypeLib(data);
    return 0;
  }
  std::deque<GUID> collected;
  const VeskTypeLibDescription& d = library->Description();
  for (uint32_t i = 0; i < d.coclassCount; ++i) collected.push_back(d.coclasses[i]);
  library->Release();
  coclasses = std::move(collected);
  return 1;
}

int CSelfRegTypeLibMgr::RegisterTypeLib(const char* path, GUID* firstCoclass) {
  std::deque<GUID> coclasses;
  if (!RegisterTypeLib(path, coclasses)) return 0;
  if (firstCoclass) *firstCoclass = coclasses.empty() ? GUID{} : coclasses.front();
  return 1;
}

int CSelfRegTypeLibMgr::UnRegisterTypeLib(const GUID& libraryId) {
  if (!m_bInitialized) return 0;
  CSingleLock guard(&m_Lock, TRUE);
  auto it = m_Table.find(libraryId);
  if (it == m_Table.end()) return 0;
  _SSelfRegTypeLibData& data = it->second;
  if (data.bTypeLibRegistered) {
    if (data.bServerRegistered) {
      data.pfnDllUnregisterServer();
      data.bServerRegistered = 0;
    }
    m_pfnUnRegister(data.guid, data.wMajorVerNum, data.wMinorVerNum, data.lcid, data.syskind);
    data.bTypeLibRegistered = 0;
  }
  FreeSelfRegTypeLib(data);
  m_Table.erase(it);
  return 1;
}

int CSelfRegTypeLibMgr::ClearRegisterTypeLib() {
  std::vector<GUID> ids;
  {
    CSingleLock guard(&m_Lock, TRUE);
    for (const auto& entry : m_Table) ids.push_back(entry.first);
  }
  for (const GUID& id : ids) UnRegisterTypeLib(id);
  return 1;
}

// ---- free functions -------------------------------------------------------------------------

namespace VeskUtility {

CString StringFromCLSID(const GUID& id) {
  CString text;
  text.Format("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3, id.Data4[0],
              id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

int IsTypeLib(const char* path) {
  ITypeLib* library = ITypeLib::Load(path);
  if (!library) return 0;
  library->Release();
  return 1;
}

namespace {
// The file a per-user registration of that identity names (64-bit entry first), when it is a
// type library; empty otherwise.
CString RegisteredTypeLibPath(const GUID& libraryId, WORD major, WORD minor, DWORD lcid) {
  CString key;
  for (SYSKIND kind : {SYS_WIN64, SYS_WIN32}) {
    key.Format("%s\\%lx\\%s", VersionKey(libraryId, major, minor).GetString(), static_cast<unsigned long>(lcid),
               SysKindName(kind));
    CString path;
    if (ReadDefaultValue(key, path) && IsTypeLib(path)) return path;
  }
  return CString();
}
}  // namespace

int TypeLibExists(const GUID& libraryId, WORD major, WORD minor, DWORD lcid) {
  return RegisteredTypeLibPath(libraryId, major, minor, lcid).IsEmpty() ? 0 : 1;
}

ITypeLib* LoadRegTypeLib(const GUID& libraryId, WORD major, WORD minor, DWORD lcid) {
  const CString path = RegisteredTypeLibPath(libraryId, major, minor, lcid);
  return path.IsEmpty() ? nullptr : ITypeLib::Load(path);
}

int QueryTypeLibAttr(ITypeLib* library, GUID* libraryId, WORD* major, WORD* minor, DWORD* lcid, SYSKIND* syskind,
                     std::deque<GUID>* coclasses) {
  if (!library) return 0;
  const VeskTypeLibDescription& d = library->Description();
  if (libraryId) *libraryId = d.guid;
  if (major) *major = d.major;
  if (minor) *minor = d.minor;
  if (lcid) *lcid = d.lcid;
  if (syskind) *syskind = d.syskind;
  if (coclasses) coclasses->assign(d.coclasses, d.coclasses + d.coclassCount);
  return 1;
}

int QueryTypeLibAttr(const char* path, GUID* libraryId, WORD* major, WORD* minor, DWORD* lcid, SYSKIND* syskind,
                     std::deque<GUID>* coclasses) {
  ITypeLib* library = ITypeLib::Load(path);
  if (!library) return 0;
  const int result = QueryTypeLibAttr(library, libraryId, major, minor, lcid, syskind, coclasses);
  library->Release();
  return result;
}

int TypeLibCoClassExists(const GUID& classId) {
  if (IsNullGuid(classId)) return 0;
  CString server;
  if (!ReadDefaultValue(CString(kUserClasses) + "\\CLSID\\" + StringFromCLSID(classId) + "\\InprocServer32", server))
    return 0;
  void* module = dlopen(Platform::ResolvePath(server.GetString()).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return 0;
  dlclose(module);
  return 1;
}

}  // namespace VeskUtility
