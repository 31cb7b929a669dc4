#include "PSCCommodityProfileReader.h"

#include <sqlite3.h>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "PSCTrace.h"
#include "VeskDataInterface.h"

namespace PSC {

namespace {

CString ReaderColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return CString(text ? reinterpret_cast<const char*>(text) : "");
}

CString ReadDbSignature(sqlite3* db) {
  if (!db) return CString();
  sqlite3_stmt* statement = nullptr;
  CString signature;
  if (sqlite3_prepare_v2(db, "SELECT Signature FROM DbSignature", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
    signature = ReaderColumnText(statement, 0);
  }
  sqlite3_finalize(statement);
  return signature;
}

}  // namespace

CPSCCommodityProfileReader::~CPSCCommodityProfileReader() { m_lstProfiles.clear(); }

BOOL CPSCCommodityProfileReader::GetMarketProfile(uint16_t marketId, LONG* date, LONG* openTime, LONG* closeTime,
                                                  LONG* extTime, CString* signature) {
  PSC_TRACE_METHOD(CPSCCommodityProfileReader, GetMarketProfile);
  if (date) *date = 0;
  if (openTime) *openTime = -1;
  if (closeTime) *closeTime = -1;
  if (extTime) *extTime = 0;
  if (signature) signature->Empty();
  if (!m_pDb) return FALSE;
  const char* code = GetProfileMarketCode(marketId);
  if (!code) {
    PSC_LOG(" Market[%d] 無法取得sqlite內的市場名稱. ", marketId);
    return FALSE;
  }
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(m_pDb, "SELECT Date, OpenTime, CloseTime, ExtTime, Signature FROM MarketProfile WHERE Market = ?",
                              -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    PSC_LOG(" Market[%d] sqlite3 Prepare Error (%d)", marketId, rc);
    sqlite3_finalize(statement);
    return FALSE;
  }
  if (sqlite3_bind_text(statement, 1, code, -1, SQLITE_STATIC) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return FALSE;
  }
  rc = sqlite3_step(statement);
  BOOL ok = FALSE;
  if (rc == SQLITE_DONE) {
    ok = TRUE;
  } else if (rc == SQLITE_ROW) {
    bool typed = true;
    for (int column = 0; column < 4; ++column) typed = typed && sqlite3_column_type(statement, column) == SQLITE_INTEGER;
    typed = typed && sqlite3_column_type(statement, 4) == SQLITE_TEXT;
    if (typed) {
      if (date) *date = sqlite3_column_int(statement, 0);
      if (openTime) *openTime = sqlite3_column_int(statement, 1);
      if (closeTime) *closeTime = sqlite3_column_int(statement, 2);
      if (extTime) *extTime = sqlite3_column_int(statement, 3);
      if (signature) *signature = ReaderColumnText(statement, 4);
      ok = TRUE;
    }
  }
  sqlite3_finalize(statement);
  return ok;
}

CString CPSCCommodityProfileReader::GetMarketSignature(uint16_t marketId) {
  CString signature;
  if (!GetMarketProfile(marketId, nullptr, nullptr, nullptr, nullptr, &signature)) signature.Empty();
  return signature;
}

CString CPSCCommodityProfileReader::GetDbSignature() { return ReadDbSignature(m_pDb); }

DWORD CPSCCommodityProfileReader::PrepareGetCommodityProfile(uint16_t marketId) {
  PSC_TRACE_METHOD(CPSCCommodityProfileReader, PrepareGetCommodityProfile);
  const CString table = GetProfileTableName(marketId);
  if (table.IsEmpty() || !m_pDb) return 0;
  std::deque<SCommodityProfile> rows;
  CString sql;
  sql.Format(
      "SELECT OrderNo, UniqueId, MarketId, SysId, Symbol, Name, EasyId, Dot, TradeUnit, IsAlteredTradingMethod, "
      "WarningStatus, CommId, RefPrice, CeilingPrice, FloorPrice, PrevVolume, ContractSerise, SettlementPrice, "
      "StrikePriceDot, TradingStatus, DayRemain, WarningStatusEx, SecondName, StockType, TargetSymbol, "
      "WarrantDateLine, WarrantStrikePrice, ExchangeRatio, WarrantLimitPrice, Capital, WarrantBeginDate, "
      "StockTradingInfo, Currency, OfferPrice FROM %s ORDER BY OrderNo",
      table.GetString());
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(m_pDb, sql.GetString(), -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return 0;
  }
  int rc = sqlite3_step(s);  // a commit under way is waited out (the connection's busy timeout)
  for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
    SCommodityProfile p;
    p.OrderNo = sqlite3_column_int(s, 0);
    p.UniqueId = sqlite3_column_int(s, 1);
    p.MarketId = static_cast<uint16_t>(sqlite3_column_int(s, 2));
    p.SysId = static_cast<uint16_t>(sqlite3_column_int(s, 3));
    p.Symbol = ReaderColumnText(s, 4);
    p.Name = ReaderColumnText(s, 5);
    p.EasyId = ReaderColumnText(s, 6);
    p.Dot = sqlite3_column_int(s, 7);
    p.TradeUnit = sqlite3_column_int(s, 8);
    p.IsAlteredTradingMethod = sqlite3_column_int(s, 9);
    p.WarningStatus = sqlite3_column_int(s, 10);
    p.CommId = ReaderColumnText(s, 11);
    p.RefPrice = sqlite3_column_int(s, 12);
    p.CeilingPrice = sqlite3_column_int(s, 13);
    p.FloorPrice = sqlite3_column_int(s, 14);
    p.PrevVolume = sqlite3_column_int(s, 15);
    p.ContractSeriesValue = sqlite3_column_int(s, 16);
    p.ContractSerise = ReaderColumnText(s, 16);
    p.SettlementPrice = sqlite3_column_int(s, 17);
    p.StrikePriceDot = sqlite3_column_int(s, 18);
    p.TradingStatus = sqlite3_column_int(s, 19);
    p.DayRemain = sqlite3_column_int(s, 20);
    p.WarningStatusEx = sqlite3_column_int(s, 21);
    p.SecondName = ReaderColumnText(s, 22);
    p.StockType = static_cast<uint16_t>(sqlite3_column_int(s, 23));
    p.TargetSymbol = ReaderColumnText(s, 24);
    p.WarrantDateLine = sqlite3_column_int(s, 25);
    p.WarrantStrikePrice = sqlite3_column_int(s, 26);
    p.ExchangeRatio = sqlite3_column_int(s, 27);
    p.WarrantLimitPrice = sqlite3_column_int(s, 28);
    p.Capital = sqlite3_column_int(s, 29);
    p.WarrantBeginDate = sqlite3_column_int(s, 30);
    p.StockTradingInfo = sqlite3_column_int(s, 31);
    p.Currency = ReaderColumnText(s, 32);
    p.OfferPrice = sqlite3_column_int(s, 33);
    if (p.Name.IsEmpty() && !p.Symbol.IsEmpty()) p.Name = p.Symbol;
    if (p.UniqueId == 0 || p.MarketId != marketId || p.Symbol.IsEmpty() || p.Name.IsEmpty() || p.EasyId.IsEmpty())
      continue;
    rows.push_back(std::move(p));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return 0;
  m_dwToken = NewProfileToken(m_dwToken);
  m_lstProfiles.swap(rows);
  return m_dwToken;
}

BOOL CPSCCommodityProfileReader::ReleaseCommodityProfile(DWORD token) {
  if (token == 0 || token != m_dwToken) return FALSE;
  m_lstProfiles.clear();
  m_dwToken = 0;
  return TRUE;
}

// ---- Group.sdb ----------------------------------------------------------------------------------

CString CPSCCommodityGroupReader::GetDbSignature() { return ReadDbSignature(m_pDb); }

CString CPSCCommodityGroupReader::GetGroupProfileMD5() {
  if (!m_pDb) return CString();
  sqlite3_stmt* statement = nullptr;
  CString md5;
  if (sqlite3_prepare_v2(m_pDb, "SELECT Date, ContextMD5 FROM GroupProfile", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 1) == SQLITE_TEXT) {
    md5 = ReaderColumnText(statement, 1);
  }
  sqlite3_finalize(statement);
  return md5;
}

DWORD CPSCCommodityGroupReader::PrepareGetCommodityGroup(int32_t type) {
  PSC_TRACE_METHOD(CPSCCommodityGroupReader, PrepareGetCommodityGroup);
  if (!m_pDb) return 0;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(m_pDb,
                         "SELECT Type, CountryCode, MarketId, Symbol, Name, CommoditySymbol FROM CommodityGroup WHERE "
                         "Type = ? ORDER BY OrderNo",
                         -1, &s, nullptr) != SQLITE_OK ||
      sqlite3_bind_int(s, 1, type) != SQLITE_OK) {
    sqlite3_finalize(s);
    return 0;
  }
  std::deque<SCommodityGroupRow> rows;
  int rc = sqlite3_step(s);  // a commit under way is waited out (the connection's busy timeout)
  for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
    SCommodityGroupRow row;
    row.Type = sqlite3_column_int(s, 0);
    row.CountryCode = ReaderColumnText(s, 1);
    row.MarketId = static_cast<uint16_t>(sqlite3_column_int(s, 2));
    row.Symbol = ReaderColumnText(s, 3);
    row.Name = ReaderColumnText(s, 4);
    row.CommoditySymbol = ReaderColumnText(s, 5);
    if (row.Type == 8) {
      const CVeskCommodity* commodity = nullptr;
      if (m_pCommodities) {
        commodity = m_pCommodities->FindCommodity(m_pCommodities->QueryCommodityIDBySymbol(row.Symbol));
      } else {
        commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(row.Symbol));
      }
      if (commodity) row.Name = commodity->GetName();
    } else if (row.Type == 9) {
      row.Name = VeskDataLib::QueryBrokerNameByBrokerId(row.Symbol);
    }
    if (row.Symbol.IsEmpty() || row.CountryCode.IsEmpty() || row.Name.IsEmpty()) continue;
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return 0;
  m_dwToken = NewProfileToken(m_dwToken);
  m_lstRows.swap(rows);
  return m_dwToken;
}

}  // namespace PSC
