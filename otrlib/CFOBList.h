// The futures and options positions of one account in one list, each row marked 'F' or 'O':
// the previous day's balances with the day's trades applied, filtered by currency and sorted.
// Owned by the combined position report, used on the UI thread only; ends with it.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"

class CFOBList {
 public:
  void Clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int srcsize() const { return static_cast<int>(m_source.size()); }
  void FillFUT(const KorvixOTRProtocol::TFutureBalance* records, int count);
  void FillOPT(const KorvixOTRProtocol::TOptionBalance* records, int count);
  void FillFUT(KorvixOTRProtocol::TFutureOT* records, int count);
  void FillOPT(KorvixOTRProtocol::TOptionOT* records, int count);
  // Apply one trade; the caller runs FillData afterwards.
  void AddFUT(KorvixOTRProtocol::TFutureOT trade);
  void AddOPT(KorvixOTRProtocol::TOptionOT trade);
  void FillData();
  KorvixOTRProtocol::TFOBalance GetRecNo(int index) const;
  KorvixOTRProtocol::TFOBalance GetSRCRecNo(int index) const;
  int SetSortType(int sortType, int currency);
  int GetSortType() const { return m_sortType; }
  int SetCurrentyType(int currency);

 private:
  KorvixOTRProtocol::TFOBalance GetDFutuOTR(const KorvixOTRProtocol::TFutureOT& trade, char leg) const;

  std::vector<KorvixOTRProtocol::TFOBalance> m_source;
  std::vector<KorvixOTRProtocol::TFOBalance> m_shown;
  int m_sortType = 0;
  CString m_currency;
};
