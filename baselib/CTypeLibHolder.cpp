#include "CTypeLibHolder.h"

#include <string>

#include "platform/CString.h"
#include "platform/FileSystem.h"

namespace {

std::string LowerName(const char* name) {
  CString text = name ? name : "";
  text.MakeLower();
  return text.GetString();
}

}  // namespace

CTypeLibHolder::~CTypeLibHolder() { Finalize(); }

int CTypeLibHolder::Initialize() {
  if (m_bInitialized) return 0;
  m_bInitialized = 1;
  return 1;
}

int CTypeLibHolder::Finalize() {
  if (!m_bInitialized) return 0;
  ClearLibIDData();
  m_bInitialized = 0;
  return 1;
}

int CTypeLibHolder::InsertTypeLib(const char* path, const char* name) { return 0; }

int CTypeLibHolder::LoadTypeLib(const char* folder, const char* pattern) {
  if (!m_bInitialized || !folder || !PathIsDirectory(folder)) return -1;
  return 0;
}

int CTypeLibHolder::DeleteTypeLib(const char* name) {
  if (!m_bInitialized) return 0;
  return m_libraries.erase(LowerName(name)) ? 1 : 0;
}

void CTypeLibHolder::ClearLibIDData() { m_libraries.clear(); }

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
