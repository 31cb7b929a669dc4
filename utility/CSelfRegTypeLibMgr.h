// Registration of self-registering component libraries for the running user while the program
// runs, and questions about type libraries. A component library here is a shared object that
// exports "DllRegisterServer", "DllUnregisterServer" and "VeskTypeLibDescribe" (its type
// library: identity, version, locale, system kind and coclass identifiers, as a
// VeskTypeLibDescription). Registrations are kept in the layer's settings store under the
// keys the system always used: HKEY_CURRENT_USER\Software\Classes\TypeLib\{id}\<major>.<minor>
// \<locale>\win64 (the library's path) and, written by the library itself, Classes\CLSID\{id}.
// The manager is owned by the type-library holder; its table is guarded by a lock.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

typedef int SYSKIND;
#define SYS_WIN16 0
#define SYS_WIN32 1
#define SYS_MAC 2
#define SYS_WIN64 3

extern "C" {
struct VeskTypeLibDescription {
  GUID guid;
  uint16_t major;
  uint16_t minor;
  uint32_t lcid;
  int32_t syskind;
  uint32_t coclassCount;
  const GUID* coclasses;
};
typedef const VeskTypeLibDescription* (*VeskTypeLibDescribeFunction)();
typedef HRESULT (*DllRegisterFunction)();
}

// A loaded type library (the described shared object); reference counted.
class ITypeLib {
 public:
  static ITypeLib* Load(const char* path);  // null when the file is not a type library
  void AddRef() { ++m_refs; }
  void Release();
  const VeskTypeLibDescription& Description() const { return m_description; }

 private:
  ITypeLib() = default;
  ~ITypeLib();
  void* m_module = nullptr;
  VeskTypeLibDescription m_description{};
  int m_refs = 1;
};

class CSelfRegTypeLibMgr {
 public:
  struct _SSelfRegTypeLibData {
    void* hModule;
    DllRegisterFunction pfnDllRegisterServer;
    DllRegisterFunction pfnDllUnregisterServer;
    GUID guid;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    DWORD lcid;
    SYSKIND syskind;
    int bTypeLibRegistered;
    int bServerRegistered;
  };
  struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const;
  };

  CSelfRegTypeLibMgr();
  virtual ~CSelfRegTypeLibMgr();
  CSelfRegTypeLibMgr(const CSelfRegTypeLibMgr&) = delete;
  CSelfRegTypeLibMgr& operator=(const CSelfRegTypeLibMgr&) = delete;

  int Initialize();
  int Finalize();
  int RegisterTypeLib(const char* path, std::deque<GUID>& coclasses);
  int RegisterTypeLib(const char* path, GUID* firstCoclass);
  int UnRegisterTypeLib(const GUID& libraryId);

 protected:
  int ClearRegisterTypeLib();
  int LoadSelfRegTypeLib(const char* path, _SSelfRegTypeLibData& data);
  int FreeSelfRegTypeLib(_SSelfRegTypeLibData& data);
  int IsAllowAccessHKLM() const;
  int InitializeOleaut32();
  int FinalizeOleaut32();

 private:
  typedef HRESULT (*RegisterFunction)(ITypeLib* library, const char* fullPath, const char* helpDir);
  typedef HRESULT (*UnRegisterFunction)(const GUID& id, WORD major, WORD minor, DWORD lcid, SYSKIND syskind);

  int m_bInitialized = 0;
  CCriticalSection m_Lock;
  std::map<GUID, _SSelfRegTypeLibData, GuidLess> m_Table;
  int m_bOleaut32Loaded = 0;
  RegisterFunction m_pfnRegister = nullptr;
  UnRegisterFunction m_pfnUnRegister = nullptr;
};

namespace VeskUtility {

CString StringFromCLSID(const GUID& id);
int IsTypeLib(const char* path);
int TypeLibExists(const GUID& libraryId, WORD major, WORD minor, DWORD lcid);
// The library a per-user registration of that identity names, loaded; null when there is none
// or its file no longer loads. The caller releases it.
ITypeLib* LoadRegTypeLib(const GUID& libraryId, WORD major, WORD minor, DWORD lcid);
int QueryTypeLibAttr(ITypeLib* library, GUID* libraryId, WORD* major, WORD* minor, DWORD* lcid, SYSKIND* syskind,
                     std::deque<GUID>* coclasses);
int QueryTypeLibAttr(const char* path, GUID* libraryId, WORD* major, WORD* minor, DWORD* lcid, SYSKIND* syskind,
                     std::deque<GUID>* coclasses);
// 1 when the class is registered with a server library that loads.
int TypeLibCoClassExists(const GUID& classId);

}  // namespace VeskUtility
