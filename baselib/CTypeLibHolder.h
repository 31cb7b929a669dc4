// CTypeLibHolder: the COM type libraries the application keeps under short names. This platform
// has no COM type-library registry, so nothing can be registered or loaded: the holder keeps its
// life cycle and answers every insertion and query with "not found". Owned by the object pool;
// UI thread only.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/WinTypes.h"

class CTypeLibHolder {
  friend class CVeskObjectSingletonPool;

 public:
  int IsInitialized() const { return m_bInitialized; }

  // 0: no type library can be registered here.
  int InsertTypeLib(const char* path, const char* name);
  // Files of the folder matching the pattern that were stored (always 0 here); -1 when not
  // initialised or the folder is not a folder.
  int LoadTypeLib(const char* folder, const char* pattern);
  int DeleteTypeLib(const char* name);
  void ClearLibIDData();
  int QueryTypeLibLibID(const char* name, GUID* libId) const;
  int QueryTypeLibCoClassID(const char* name, GUID* coClassId) const;
  void SetForceRegister(int on) { m_bForceRegister = on; }
  int IsForceRegister() const { return m_bForceRegister; }

 private:
  struct SLibrary {
    int bRegistered = 0;
    GUID libId{};
    std::deque<GUID> coClassIds;
  };

  CTypeLibHolder() = default;
  ~CTypeLibHolder();
  CTypeLibHolder(const CTypeLibHolder&) = delete;
  CTypeLibHolder& operator=(const CTypeLibHolder&) = delete;
  int Initialize();
  int Finalize();

  int m_bInitialized = 0;
  int m_bForceRegister = 0;
  std::unordered_map<std::string, SLibrary> m_libraries;
};
