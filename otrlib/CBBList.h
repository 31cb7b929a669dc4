// The holdings of one sub-brokerage account, one row per stock: the host's holding records
// corrected by the day's trades. Owned by the holdings report, used on the UI thread, rebuilt
// with Clear / Fill / Fill and read by index; ends with its report.
#pragma once

#include <map>
#include <vector>

#include "KorvixOTRProtocol.h"

class CBBList {
 public:
  void Clear();
  void Fill(KorvixOTRProtocol::TSubBrokerageBA* records, int count);
  void Fill(KorvixOTRProtocol::TSubBrokerageOT* records, int count);
  void Add(KorvixOTRProtocol::TSubBrokerageBA holding);
  void Add(KorvixOTRProtocol::TSubBrokerageOT trade);
  int Size() const { return static_cast<int>(m_rows.size()); }
  KorvixOTRProtocol::TSBL_Data GetRecNo(int index) const;
  double GetSNG_CRLT() const { return m_sngCrlt; }
  double GetSNG_DBLT() const { return m_sngDblt; }

 private:
  static void Clear(KorvixOTRProtocol::TSBL_Data& row);
  // A cleared row of a stock with its market and name.
  static KorvixOTRProtocol::TSBL_Data NewRow(const CString& symbol, const CString& market, const CString& name);
  void Finish();

  std::vector<KorvixOTRProtocol::TSBL_Data> m_rows;
  std::map<CString, KorvixOTRProtocol::TSubBrokerageOT> m_gathered;
  double m_sngCrlt = 0;
  double m_sngDblt = 0;
};
