#include "PSCCommodityProfileConnector.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>

#include "platform/FileSystem.h"

namespace PSC {

CPSCCommodityProfileConnector::~CPSCCommodityProfileConnector() {
  if (m_pDb && !m_bBorrowed) sqlite3_close(m_pDb);
}

BOOL CPSCCommodityProfileConnector::Attach(CPSCCommodityProfileConnector* other) {
  if (!other) return FALSE;
  return Attach(other->GetHandle());
}

BOOL CPSCCommodityProfileConnector::Open(const char* path) {
  if (m_pDb || !path) return FALSE;
  const std::string resolved = Platform::ResolvePath(path);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(resolved.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    if (db) sqlite3_close(db);
    return FALSE;
  }
  m_pDb = db;
  m_bBorrowed = FALSE;
  return TRUE;
}

BOOL CPSCCommodityProfileConnector::Attach(sqlite3* handle) {
  if (m_pDb || !handle) return FALSE;
  m_pDb = handle;
  m_bBorrowed = TRUE;
  return TRUE;
}

BOOL CPSCCommodityProfileConnector::Close() {
  if (!m_pDb) return FALSE;
  FinalizeStatements();
  if (m_bBorrowed) {
    m_pDb = nullptr;
    m_bBorrowed = FALSE;
    return TRUE;
  }
  if (sqlite3_close(m_pDb) != SQLITE_OK) return FALSE;
  m_pDb = nullptr;
  return TRUE;
}

BOOL CPSCCommodityProfileConnector::Execute(const char* sql) {
  if (!m_pDb || !sql) return FALSE;
  return sqlite3_exec(m_pDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? TRUE : FALSE;
}

BOOL CPSCCommodityProfileConnector::Compact() {
  if (!m_pDb) return FALSE;
  sqlite3_stmt* statement = nullptr;
  int64_t freePages = -1;
  if (sqlite3_prepare_v2(m_pDb, "PRAGMA freelist_count", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    freePages = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  if (freePages == 0) return TRUE;
  return Execute("VACUUM");
}

BOOL CPSCCommodityProfileConnector::StepOnce(const char* sql) {
  if (!m_pDb || !sql) return FALSE;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_pDb, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return FALSE;
  }
  const int rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? TRUE : FALSE;
}

}  // namespace PSC
