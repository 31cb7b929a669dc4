// The stock position list of one account: start-of-day cash, margin and short holdings from the
// broker's position records, moved to the quantities now by the day's trades, with margin and
// short-sale amounts, a per-stock maintenance rate and the account's two credit sums. Owned by
// value by the stock balance window on the UI thread; it ends with the window.
#pragma once

#include <map>
#include <vector>

#include "CCalTotalData.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class CSBList {
 public:
  // 0: one row per stock; 1: one row per position record.
  enum TSBType : int { SB_STOCK = 0, SB_RECORD = 1 };
  // 0 all, 1 "台", 2 "人", 3 "美", 4 "日".
  enum TCURRENCY : int { CUR_ALL = 0, CUR_TWD = 1, CUR_CNY = 2, CUR_USD = 3, CUR_JPY = 4 };

  CSBList();

  void Clear();
  void Fill(KorvixOTRProtocol::TStockBalance* records, int count, TCURRENCY currency);
  void Fill(KorvixOTRProtocol::TStockOT* rows, int count, TCURRENCY currency);
  void Add(KorvixOTRProtocol::TStockBalance record);
  void Add_QV(KorvixOTRProtocol::TStockBalance record);
  void Add(KorvixOTRProtocol::TStockOT trade);
  void UpdateKEEP_RATE(const CString& symbol, double price);

  void SetSBType(TSBType type) { m_type = type; }
  TSBType GetSBType() const { return m_type; }
  void SetCurrencyType(TCURRENCY currency) { m_currency = currency; }
  TCURRENCY GetCurrencyType() const { return m_currency; }

  int Size() const { return static_cast<int>(m_rows.size()); }
  KorvixOTRProtocol::TSBL_Data GetRecNo(int index) const;
  double GetSNG_CRLT() const { return m_sngCrlt; }
  double GetSNG_DBLT() const { return m_sngDblt; }

  // Whether a stock passes the currency filter of a fill.
  static bool PassesCurrency(TCURRENCY currency, const CString& symbol);
  // Maintenance rate in percent with two decimals (truncated); 0 when it cannot be computed.
  static double KeepRateAt(const KorvixOTRProtocol::TSBL_Data& row, double price);
  static void Clear(KorvixOTRProtocol::TSBL_Data& row);

 private:
  void AddRecord(const KorvixOTRProtocol::TStockBalance& record, bool secondLayout);

  std::vector<KorvixOTRProtocol::TSBL_Data> m_rows;
  std::map<CString, KorvixOTRProtocol::TStockOT> m_trades;
  KorvixOTRProtocol::TStockRateSet m_tse;
  KorvixOTRProtocol::TStockRateSet m_otc;
  TSBType m_type = SB_STOCK;
  TCURRENCY m_currency = CUR_ALL;
  CString m_latestDate;
  double m_sngCrlt = 0;
  double m_sngDblt = 0;
};
