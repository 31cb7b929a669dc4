#include "PSCCommodityProfileConnector.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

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
  // A commit waits for readers and a read for a commit, rather than failing the start.
  sqlite3_busy_timeout(db, kProfileBusyTimeoutMs);
  m_pDb = db;
  m_bBorrowed = FALSE;
  return TRUE;
}

bool CPSCCommodityProfileConnector::LooksDamaged(const char* path) {
  if (!path) return false;
  const std::string resolved = Platform::ResolvePath(path);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(resolved, error);
  if (error || size == 0) return false;
  if (std::filesystem::exists(resolved + "-journal", error)) return false;
  unsigned char header[100] = {};
  std::ifstream in(resolved, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return true;
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return true;
  const auto be32 = [&](int at) {
    return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
           static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
  };
  uint32_t pageSize = static_cast<uint32_t>(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return true;
  // The page count is trusted only when the header says it is current.
  if (be32(92) != be32(24)) return false;
  return static_cast<uintmax_t>(be32(28)) * pageSize > size;
}

CString CPSCCommodityProfileConnector::MoveAside(const char* path) {
  if (!path) return CString();
  const std::string resolved = Platform::ResolvePath(path);
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
  std::string target = resolved + ".damaged-" + stamp;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) target = resolved + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(resolved, target, error);
  if (error) return CString();
  std::filesystem::rename(resolved + "-journal", target + "-journal", error);
  return CString(target.c_str());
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
