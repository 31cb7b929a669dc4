// One SQLite connection to a profile database, either its own or borrowed from another
// connector. The usual use: open a plain connector on the file, attach a reader or writer to it,
// work, close the reader or writer (which forgets the borrowed handle), close the connector.
// Lives for one operation on the thread that made it; not shared between threads.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct sqlite3;

namespace PSC {

// How long a profile database's reader or writer waits for the other's lock on a busy machine.
constexpr int kProfileBusyTimeoutMs = 10000;

class CPSCCommodityProfileConnector {
 public:
  CPSCCommodityProfileConnector() = default;
  // An own handle still open is closed here, so a forgotten Close leaks nothing.
  virtual ~CPSCCommodityProfileConnector();
  CPSCCommodityProfileConnector(const CPSCCommodityProfileConnector&) = delete;
  CPSCCommodityProfileConnector& operator=(const CPSCCommodityProfileConnector&) = delete;

  virtual BOOL Attach(CPSCCommodityProfileConnector* other);
  // Creates the file when missing. Refused while a handle is held or for a null path.
  virtual BOOL Open(const char* path);
  virtual BOOL Attach(sqlite3* handle);
  // A borrowed handle is only forgotten; an own one is closed (kept when closing fails).
  virtual BOOL Close();

  sqlite3* GetHandle() const { return m_pDb; }
  BOOL IsBorrowed() const { return m_bBorrowed; }
  // Runs one statement without results (VACUUM and kin); 1 when it ran.
  BOOL Execute(const char* sql);
  // VACUUM when the file holds free pages; a file without any is already as compact as VACUUM
  // would make it, and rewriting it whole would only cost time. 1 when nothing failed.
  BOOL Compact();

  // Whether the file at `path` cannot be a whole database: not one at all, or shorter than its
  // own header says (cut). Only the header is read. A missing or empty file, or one with a
  // journal that SQLite will roll back on opening, is not taken as damaged.
  static bool LooksDamaged(const char* path);
  // Renames the file (and its journal) to "<name>.damaged-<local time>"; the new name, empty when
  // it could not be moved.
  static CString MoveAside(const char* path);

 protected:
  // Runs one statement that returns no rows; 1 only when its step ends in SQLITE_DONE.
  BOOL StepOnce(const char* sql);
  // Called before an own handle is closed: statements the subclass keeps.
  virtual void FinalizeStatements() {}

  sqlite3* m_pDb = nullptr;
  BOOL m_bBorrowed = FALSE;
};

}  // namespace PSC
