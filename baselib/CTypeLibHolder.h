// CTypeLibHolder: the component type libraries the application keeps under short names. A library
// file is registered for the running user through the utility library's self-registration
// manager (or, when its registration is already in the settings store, loaded from there); the
// holder remembers its library identifier and co-class identifiers under a lower-case name and
// undoes the registrations it made when a name is deleted or the holder is finalised.
// Owned by the object pool; owns its self-registration manager while initialised. UI thread only.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/WinTypes.h"

class CSelfRegTypeLibMgr;

class CTypeLibHolder {
  friend class CVeskObjectSingletonPool;

 public:
  int IsInitialized() const { return m_bInitialized; }

  // 1 when the library file was registered (or loaded from its registration) and stored under
  // the name; a null or empty name stands for the file's name without folder and extension.
  int InsertTypeLib(const char* path, const char* name);
  // Number of files of the folder matching the pattern ("*.*" when null) that InsertTypeLib
  // stored; -1 when not initialised or the folder is not a folder.
  int LoadTypeLib(const char* folder, const char* pattern);
  int DeleteTypeLib(const char* name);
  void ClearLibIDData();
  int QueryTypeLibLibID(const char* name, GUID* libId) const;
  int QueryTypeLibCoClassID(const char* name, GUID* coClassId) const;
  // Register library files again even when they already appear registered.
  void SetForceRegister(int on) { m_bForceRegister = on; }
  int IsForceRegister() const { return m_bForceRegister; }

 private:
  struct SLibrary {
    int bRegistered = 0;
    GUID libId{};
    std::deque<GUID> coClassIds;  // in the library's declaration order
  };

  CTypeLibHolder() = default;
  ~CTypeLibHolder();
  CTypeLibHolder(const CTypeLibHolder&) = delete;
  CTypeLibHolder& operator=(const CTypeLibHolder&) = delete;
  int Initialize();
  int Finalize();

  int m_bInitialized = 0;
  CSelfRegTypeLibMgr* m_pSelfRegTypeLibMgr = nullptr;  // owned; null while not initialised
  int m_bForceRegister = 0;
  std::unordered_map<std::string, SLibrary> m_libraries;
};
