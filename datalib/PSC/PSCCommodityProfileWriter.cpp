#include "PSCCommodityProfileWriter.h"

#include <sqlite3.h>

#include <atomic>

#include "PSCTrace.h"

namespace PSC {

namespace {

std::atomic<int32_t> g_groupOrderNo{1};

BOOL BeginWriterTransaction(sqlite3* db, DWORD& token) {
  if (!db) return 0;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "BEGIN TRANSACTION", -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FALSE;
  token = NewProfileToken(token);
  return TRUE;
}

BOOL EndWriterTransaction(sqlite3* db, DWORD& held, DWORD token, BOOL commit) {
  if (!db || token == 0 || token != held) return FALSE;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, commit ? "COMMIT" : "ROLLBACK", -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FALSE;
  held = 0;
  return TRUE;
}

// DROP TABLE IF EXISTS <table>, then its CREATE text.
bool WriterRecreateTable(sqlite3* db, const char* table, const char* create) {
  CString drop;
  drop.Format("DROP TABLE IF EXISTS %s", table);
  for (const char* sql : {drop.GetString(), create}) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return false;
  }
  return true;
}

void InsertDbSignature(sqlite3* db, const CString& signature) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO DbSignature VALUES( ? )", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_bind_text(statement, 1, signature.GetString(), -1, SQLITE_TRANSIENT) == SQLITE_OK) {
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
}

// Whether "SELECT 0 FROM <table> limit 1" can run (a busy database counts as usable).
bool WriterTableUsable(sqlite3* db, const char* table) {
  CString sql;
  sql.Format("SELECT 0 FROM %s limit 1", table);
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.GetString(), -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE || rc == SQLITE_BUSY;
}

}  // namespace

// ---- Commodity.sdb ------------------------------------------------------------------------------

CPSCCommodityProfileWriter::~CPSCCommodityProfileWriter() { FinalizeInsertCommodityProfile(); }

DWORD CPSCCommodityProfileWriter::GetToken() {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, GetToken);
  return BeginWriterTransaction(m_pDb, m_dwToken) ? m_dwToken : 0;
}

BOOL CPSCCommodityProfileWriter::EndTransaction(DWORD token, BOOL commit) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, EndTransaction);
  return EndWriterTransaction(m_pDb, m_dwToken, token, commit);
}

BOOL CPSCCommodityProfileWriter::ResetDatabase() {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, ResetDatabase);
  if (!m_pDb) return FALSE;
  if (!WriterRecreateTable(m_pDb, "ServerId", kSqlCreateServerId)) return FALSE;
  if (!WriterRecreateTable(m_pDb, "MarketProfile", kSqlCreateMarketProfile)) return FALSE;
  for (uint16_t marketId : kProfileMarketList) {
    if (!ResetCommodityProfile(marketId)) return FALSE;
  }
  if (!WriterRecreateTable(m_pDb, "DbSignature", kSqlCreateDbSignature)) return FALSE;
  InsertDbSignature(m_pDb, CalcCommodityDbSignature());
  return TRUE;
}

BOOL CPSCCommodityProfileWriter::ResetCommodityProfile(uint16_t marketId) {
  const CString table = GetProfileTableName(marketId);
  if (table.IsEmpty() || !m_pDb) return FALSE;
  FinalizeExistStatement();
  CString create;
  create.Format(kSqlCreateCommodityProfileFormat, table.GetString());
  return WriterRecreateTable(m_pDb, table, create) ? TRUE : FALSE;
}

sqlite3_stmt* CPSCCommodityProfileWriter::PrepareInsertCommodityProfile(const char* marketCode) {
  FinalizeInsertCommodityProfile();
  if (!m_pDb || !marketCode) return nullptr;
  CString sql;
  sql.Format(
      "INSERT INTO CommodityProfile_%s VALUES( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?,?,?, ?, ?, ?,?,?,?,?,?,?,?)",
      marketCode);
  if (sqlite3_prepare_v2(m_pDb, sql.GetString(), -1, &m_pInsert, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_pInsert);
    m_pInsert = nullptr;
  }
  return m_pInsert;
}

void CPSCCommodityProfileWriter::FinalizeInsertCommodityProfile() {
  if (m_pInsert) sqlite3_finalize(m_pInsert);
  m_pInsert = nullptr;
  FinalizeExistStatement();
}

bool CPSCCommodityProfileWriter::InternalExistCommodityProfile(const char* code, int32_t uniqueId) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, InternalExistCommodityProfile);
  // Asked once per stored row: the statement is kept for the market until the insert ends.
  if (!m_pExist || m_strExistCode != code) {
    FinalizeExistStatement();
    CString sql;
    sql.Format("SELECT COUNT(UniqueId) FROM CommodityProfile_%s WHERE UniqueId = ?", code);
    if (sqlite3_prepare_v2(m_pDb, sql.GetString(), -1, &m_pExist, nullptr) != SQLITE_OK) {
      PSC_LOG(" market profile table failed.");
      FinalizeExistStatement();
      return false;
    }
    m_strExistCode = code;
  }
  sqlite3_stmt* statement = m_pExist;
  bool stored = false;
  if (sqlite3_bind_int(statement, 1, uniqueId) != SQLITE_OK) {
    PSC_LOG(" BindInt failed.");
  } else if (sqlite3_step(statement) != SQLITE_ROW) {
    PSC_LOG(" SQLITE_ROW Step failed.");
  } else {
    const int count = sqlite3_column_int(statement, 0);
    if (count > 0) {
      PSC_LOG(" %s Data Count = %d; UniqueId = %d (商品UniqueId重複)", code, count, uniqueId);
      stored = true;
    }
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return stored;
}

void CPSCCommodityProfileWriter::FinalizeExistStatement() {
  if (m_pExist) sqlite3_finalize(m_pExist);
  m_pExist = nullptr;
  m_strExistCode.Empty();
}

BOOL CPSCCommodityProfileWriter::InternalInsertCommodityProfile(const SCommodityProfile& r) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, InternalInsertCommodityProfile);
  if (!m_pInsert) return FALSE;
  sqlite3_stmt* s = m_pInsert;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  int column = 0;
  bool ok = true;
  auto bindInt = [&](int32_t value) { ok = ok && sqlite3_bind_int(s, ++column, value) == SQLITE_OK; };
  auto bindText = [&](const CString& value) {
    ok = ok && sqlite3_bind_text(s, ++column, value.GetString(), value.GetLength(), SQLITE_TRANSIENT) == SQLITE_OK;
  };
  bindInt(r.OrderNo);
  bindInt(r.UniqueId);
  bindInt(r.MarketId);
  bindInt(r.SysId);
  bindText(r.Symbol);
  bindText(r.Name);
  bindText(r.EasyId);
  bindInt(r.Dot);
  bindInt(r.TradeUnit);
  bindInt(r.IsAlteredTradingMethod);
  bindInt(r.WarningStatus);
  bindText(r.CommId);
  bindInt(r.RefPrice);
  bindInt(r.CeilingPrice);
  bindInt(r.FloorPrice);
  bindInt(r.PrevVolume);
  bindText(r.ContractSerise);
  bindInt(r.SettlementPrice);
  bindInt(r.StrikePriceDot);
  bindInt(r.TradingStatus);
  bindInt(r.DayRemain);
  bindInt(r.WarningStatusEx);
  bindText(r.SecondName);
  bindInt(r.StockType);
  bindText(r.TargetSymbol);
  bindInt(r.WarrantDateLine);
  bindInt(r.WarrantStrikePrice);
  bindInt(r.ExchangeRatio);
  bindInt(r.WarrantLimitPrice);
  bindInt(r.Capital);
  bindInt(r.WarrantBeginDate);
  bindInt(r.StockTradingInfo);
  bindText(r.Currency);
  bindInt(r.OfferPrice);
  if (!ok) {
    PSC_LOG(" %s 資料不齊", r.Symbol.GetString());
    return FALSE;
  }
  return sqlite3_step(s) == SQLITE_DONE ? TRUE : FALSE;
}

BOOL CPSCCommodityProfileWriter::SetCommodityProfile(DWORD token, const SCommodityProfile& record) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, SetCommodityProfile);
  if (token == 0 || token != m_dwToken || !m_pDb) return FALSE;
  const char* code = GetProfileMarketCode(record.MarketId);
  if (!code) return FALSE;
  if (InternalExistCommodityProfile(code, record.UniqueId)) {
    PSC_LOG(" Ingore 重複UniqueId的商品 - %s %s ", record.Symbol.GetString(), record.Name.GetString());
    return TRUE;
  }
  return InternalInsertCommodityProfile(record);
}

bool CPSCCommodityProfileWriter::EnsureMarketProfileTable() {
  if (WriterTableUsable(m_pDb, "MarketProfile")) return true;
  return WriterRecreateTable(m_pDb, "MarketProfile", kSqlCreateMarketProfile);
}

int CPSCCommodityProfileWriter::CountMarketRows(const char* code) {
  sqlite3_stmt* statement = nullptr;
  int count = -1;
  if (sqlite3_prepare_v2(m_pDb, "SELECT COUNT(Market) FROM MarketProfile WHERE Market = ?", -1, &statement,
                         nullptr) == SQLITE_OK &&
      sqlite3_bind_text(statement, 1, code, -1, SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    count = sqlite3_column_int(statement, 0);
  }
  sqlite3_finalize(statement);
  return count;
}

namespace {

// One bound statement stepped once; binds are (kind, int, text) in order.
struct SMarketBind {
  bool text;
  int32_t number;
  const char* string;
};

BOOL RunMarketStatement(sqlite3* db, const char* sql, std::initializer_list<SMarketBind> binds) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return FALSE;
  }
  int column = 0;
  bool ok = true;
  for (const SMarketBind& bind : binds) {
    ++column;
    if (bind.text) {
      ok = ok && sqlite3_bind_text(statement, column, bind.string ? bind.string : "", -1, SQLITE_TRANSIENT) == SQLITE_OK;
    } else {
      ok = ok && sqlite3_bind_int(statement, column, bind.number) == SQLITE_OK;
    }
  }
  const int rc = ok ? sqlite3_step(statement) : SQLITE_ERROR;
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? TRUE : FALSE;
}

SMarketBind MarketInt(int32_t value) { return {false, value, nullptr}; }
SMarketBind MarketText(const char* value) { return {true, 0, value}; }

}  // namespace

BOOL CPSCCommodityProfileWriter::SetMarketProfile(DWORD token, const char* signature, uint16_t marketId, LONG date,
                                                  LONG openTime, LONG closeTime, LONG extTime) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, SetMarketProfile);
  if (token == 0 || token != m_dwToken || !m_pDb) return FALSE;
  const char* code = GetProfileMarketCode(marketId);
  if (!code || !EnsureMarketProfileTable()) return FALSE;
  if (CountMarketRows(code) > 0) {
    return RunMarketStatement(m_pDb,
                              "UPDATE MarketProfile SET Date = ?, OpenTime = ?, CloseTime = ?, ExtTime = ?, Signature "
                              "= ? WHERE Market = ?",
                              {MarketInt(date), MarketInt(openTime), MarketInt(closeTime), MarketInt(extTime),
                               MarketText(signature), MarketText(code)});
  }
  return RunMarketStatement(m_pDb, "INSERT INTO MarketProfile VALUES( ?, ?, ?, ?, ?, ? )",
                            {MarketText(code), MarketInt(date), MarketInt(openTime), MarketInt(closeTime),
                             MarketInt(extTime), MarketText(signature)});
}

BOOL CPSCCommodityProfileWriter::SetMarketProfileDate(DWORD token, LONG date, uint16_t marketId) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, SetMarketProfileDate);
  if (token == 0 || token != m_dwToken || !m_pDb) return FALSE;
  const char* code = GetProfileMarketCode(marketId);
  if (!code || !EnsureMarketProfileTable()) return FALSE;
  if (CountMarketRows(code) > 0) {
    return RunMarketStatement(m_pDb, "UPDATE MarketProfile SET Date = ? WHERE Market = ?",
                              {MarketInt(date), MarketText(code)});
  }
  return RunMarketStatement(m_pDb, "INSERT INTO MarketProfile VALUES( ?, ?, ?, ?, ?, ? )",
                            {MarketText(code), MarketInt(date), MarketInt(0), MarketInt(0), MarketInt(0),
                             MarketText("")});
}

BOOL CPSCCommodityProfileWriter::SetMarketProfileSignature(DWORD token, uint16_t marketId, const char* signature) {
  PSC_TRACE_METHOD(CPSCCommodityProfileWriter, SetMarketProfileSignature);
  if (token == 0 || token != m_dwToken || !m_pDb) return FALSE;
  const char* code = GetProfileMarketCode(marketId);
  if (!code || !EnsureMarketProfileTable()) return FALSE;
  if (CountMarketRows(code) <= 0) return FALSE;
  return RunMarketStatement(m_pDb, "UPDATE MarketProfile SET Signature = ? WHERE Market = ?",
                            {MarketText(signature), MarketText(code)});
}

// ---- Group.sdb ----------------------------------------------------------------------------------

CPSCCommodityGroupWriter::~CPSCCommodityGroupWriter() { FinalizeInsertCommodityGroup(); }

DWORD CPSCCommodityGroupWriter::GetToken() {
  PSC_TRACE_METHOD(CPSCCommodityGroupWriter, GetToken);
  return BeginWriterTransaction(m_pDb, m_dwToken) ? m_dwToken : 0;
}

BOOL CPSCCommodityGroupWriter::EndTransaction(DWORD token, BOOL commit) {
  PSC_TRACE_METHOD(CPSCCommodityGroupWriter, EndTransaction);
  return EndWriterTransaction(m_pDb, m_dwToken, token, commit);
}

BOOL CPSCCommodityGroupWriter::ResetDatabase() {
  PSC_TRACE_METHOD(CPSCCommodityGroupWriter, ResetDatabase);
  if (!m_pDb) return FALSE;
  if (!WriterRecreateTable(m_pDb, "GroupProfile", kSqlCreateGroupProfile)) return FALSE;
  if (!WriterRecreateTable(m_pDb, "CommodityGroup", kSqlCreateCommodityGroup)) return FALSE;
  if (!WriterRecreateTable(m_pDb, "DbSignature", kSqlCreateDbSignature)) return FALSE;
  InsertDbSignature(m_pDb, CalcGroupDbSignature());
  return TRUE;
}

sqlite3_stmt* CPSCCommodityGroupWriter::PrepareInsertCommodityGroup() {
  FinalizeInsertCommodityGroup();
  if (!m_pDb) return nullptr;
  if (sqlite3_prepare_v2(m_pDb, "INSERT INTO CommodityGroup VALUES( ?, ?, ?, ?, ?, ?, ? )", -1, &m_pInsert,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_pInsert);
    m_pInsert = nullptr;
  }
  return m_pInsert;
}

void CPSCCommodityGroupWriter::FinalizeInsertCommodityGroup() {
  if (m_pInsert) sqlite3_finalize(m_pInsert);
  m_pInsert = nullptr;
}

BOOL CPSCCommodityGroupWriter::InsertCommodityGroup(const SCommodityGroupRow& row, sqlite3_stmt* statement) {
  if (!statement) return FALSE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  const int32_t orderNo = g_groupOrderNo.load();
  bool ok = sqlite3_bind_int(statement, 1, orderNo) == SQLITE_OK;
  ok = ok && sqlite3_bind_int(statement, 2, row.Type) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(statement, 3, row.CountryCode, -1, SQLITE_TRANSIENT) == SQLITE_OK;
  ok = ok && sqlite3_bind_int(statement, 4, row.MarketId) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(statement, 5, row.Symbol, -1, SQLITE_TRANSIENT) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(statement, 6, row.Name, -1, SQLITE_TRANSIENT) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(statement, 7, row.CommoditySymbol, -1, SQLITE_TRANSIENT) == SQLITE_OK;
  if (!ok || sqlite3_step(statement) != SQLITE_DONE) return FALSE;
  g_groupOrderNo.fetch_add(1);
  return TRUE;
}

BOOL CPSCCommodityGroupWriter::SetGroupProfile(DWORD token, int64_t date, const char* contextMd5) {
  PSC_TRACE_METHOD(CPSCCommodityGroupWriter, SetGroupProfile);
  if (token == 0 || token != m_dwToken || !m_pDb) return FALSE;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(m_pDb, "INSERT INTO GroupProfile VALUES( ?, ? )", -1, &statement, nullptr);
  if (rc == SQLITE_OK && sqlite3_bind_int64(statement, 1, date) == SQLITE_OK &&
      sqlite3_bind_text(statement, 2, contextMd5 ? contextMd5 : "", -1, SQLITE_TRANSIENT) == SQLITE_OK) {
    rc = sqlite3_step(statement);
  } else {
    rc = SQLITE_ERROR;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? TRUE : FALSE;
}

BOOL CPSCCommodityGroupWriter::EnsureGroupProfileTable() {
  if (!m_pDb) return FALSE;
  if (WriterTableUsable(m_pDb, "GroupProfile")) return TRUE;
  return WriterRecreateTable(m_pDb, "GroupProfile", kSqlCreateGroupProfile) ? TRUE : FALSE;
}

}  // namespace PSC
