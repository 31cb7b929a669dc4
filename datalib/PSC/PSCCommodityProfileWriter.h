// Writers of the two profile databases. A writer runs one transaction at a time, named by its
// token; every step is given the token back and refuses any other. The commodity writer rebuilds
// the schema, a market's table and its market row and stores commodity rows; the group writer
// rebuilds Group.sdb and stores the group rows and the group file's profile. Attached to a
// connector for one import on the thread that imports; owned by that import.
#pragma once

#include <cstdint>

#include "PSCCommodityProfileConnector.h"
#include "PSCProfileRecords.h"

struct sqlite3_stmt;

namespace PSC {

class CPSCCommodityProfileWriter : public CPSCCommodityProfileConnector {
 public:
  CPSCCommodityProfileWriter() = default;
  ~CPSCCommodityProfileWriter() override;

  // "BEGIN TRANSACTION", then a new token (0 on failure).
  DWORD GetToken();
  DWORD GetHeldToken() const { return m_dwToken; }
  // COMMIT (commit set) or ROLLBACK.
  BOOL EndTransaction(DWORD token, BOOL commit);
  BOOL ResetDatabase();
  BOOL ResetCommodityProfile(uint16_t marketId);
  // Prepares the insert of the market with this code and keeps it; null on failure.
  sqlite3_stmt* PrepareInsertCommodityProfile(const char* marketCode);
  void FinalizeInsertCommodityProfile();
  // A UniqueId already in the table is skipped (success): the first row wins.
  BOOL SetCommodityProfile(DWORD token, const SCommodityProfile& record);
  BOOL SetMarketProfile(DWORD token, const char* signature, uint16_t marketId, LONG date, LONG openTime,
                        LONG closeTime, LONG extTime);
  BOOL SetMarketProfileDate(DWORD token, LONG date, uint16_t marketId);
  BOOL SetMarketProfileSignature(DWORD token, uint16_t marketId, const char* signature);

 protected:
  void FinalizeStatements() override { FinalizeInsertCommodityProfile(); }

 private:
  bool EnsureMarketProfileTable();
  int CountMarketRows(const char* code);
  bool InternalExistCommodityProfile(const char* code, int32_t uniqueId);
  BOOL InternalInsertCommodityProfile(const SCommodityProfile& record);
  void FinalizeExistStatement();

  DWORD m_dwToken = 0;
  sqlite3_stmt* m_pInsert = nullptr;
  // The duplicate check of m_strExistCode's market, kept between rows.
  sqlite3_stmt* m_pExist = nullptr;
  CString m_strExistCode;
};

class CPSCCommodityGroupWriter : public CPSCCommodityProfileConnector {
 public:
  CPSCCommodityGroupWriter() = default;
  ~CPSCCommodityGroupWriter() override;

  DWORD GetToken();
  DWORD GetHeldToken() const { return m_dwToken; }
  BOOL EndTransaction(DWORD token, BOOL commit);
  BOOL ResetDatabase();
  sqlite3_stmt* PrepareInsertCommodityGroup();
  void FinalizeInsertCommodityGroup();
  // OrderNo comes from a process-wide counter that starts at 1 and is never reset.
  BOOL InsertCommodityGroup(const SCommodityGroupRow& row, sqlite3_stmt* statement);
  BOOL SetGroupProfile(DWORD token, int64_t date, const char* contextMd5);
  // Recreates GroupProfile when it cannot be read.
  BOOL EnsureGroupProfileTable();

 protected:
  void FinalizeStatements() override { FinalizeInsertCommodityGroup(); }

 private:
  DWORD m_dwToken = 0;
  sqlite3_stmt* m_pInsert = nullptr;
};

// Empties the database at `path` with a writer of this kind in one transaction; whether it
// committed.
template <class Writer>
BOOL RecreateProfileDatabase(const CString& path) {
  CPSCCommodityProfileConnector connector;
  if (!connector.Open(path)) return FALSE;
  Writer writer;
  if (!writer.Attach(&connector)) return FALSE;
  const DWORD token = writer.GetToken();
  if (!token) return FALSE;
  const BOOL ok = writer.ResetDatabase();
  const BOOL ended = writer.EndTransaction(token, ok);
  writer.Close();
  connector.Close();
  return ok && ended ? TRUE : FALSE;
}

}  // namespace PSC
