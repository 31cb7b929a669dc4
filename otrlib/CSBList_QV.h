// The stock position list of the second record layout: per stock, the start-of-day cash, margin
// and short holdings beside the day's ordered and traded quantities per side and holding. Owned
// by value by the position window of that layout on the UI thread; it ends with the window.
#pragma once

#include <map>
#include <vector>

#include "CCalTotalData.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class CSBList_QV {
 public:
  enum TSBType : int { SB_STOCK = 0, SB_RECORD = 1 };

  CSBList_QV();

  void Clear();
  void Fill(KorvixOTRProtocol::TStockBalance* records, int count);
  void Fill(KorvixOTRProtocol::TStockOT* rows, int count);
  // Counts one aggregated order or report row and brings the shown rows up to date.
  void Add(KorvixOTRProtocol::TStockOT row);
  void UpdateKEEP_RATE(const CString&, double) {}

  void SetSBType(TSBType type) { m_type = type; }
  TSBType GetSBType() const { return m_type; }
  int Size() const { return static_cast<int>(m_rows.size()); }
  KorvixOTRProtocol::TSBL_Data_QV GetRecNo(int index) const;
  double GetSNG_CRLT() const { return m_sngCrlt; }
  double GetSNG_DBLT() const { return m_sngDblt; }

 private:
  static KorvixOTRProtocol::TSBL_Data_QV Bal2Sbl(const KorvixOTRProtocol::TStockBalance& record);
  static std::vector<KorvixOTRProtocol::TStockOT> filterData(const std::vector<KorvixOTRProtocol::TStockOT>& rows);
  static bool DelRightful(size_t start, const KorvixOTRProtocol::TStockOT& row,
                          const std::vector<KorvixOTRProtocol::TStockOT>& rows);
  static void Clear(KorvixOTRProtocol::TSBL_Data_QV& row);
  void Count(const KorvixOTRProtocol::TStockOT& row);
  void BuildRows();

  std::vector<KorvixOTRProtocol::TSBL_Data_QV> m_rows;
  std::map<CString, KorvixOTRProtocol::TStockOT> m_orders;
  std::map<CString, KorvixOTRProtocol::TSBL_Data_QV> m_stocks;
  KorvixOTRProtocol::TStockRateSet m_tse;
  KorvixOTRProtocol::TStockRateSet m_otc;
  TSBType m_type = SB_STOCK;
  CString m_latestDate;
  double m_sngCrlt = 0;
  double m_sngDblt = 0;
  bool m_built = false;
};
