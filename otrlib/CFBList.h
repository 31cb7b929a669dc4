// The futures open positions of one account: the previous day's positions with the day's
// futures trades applied, filtered by currency and sorted for the position report. Owned by
// that report and used on the UI thread only; ends with it.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"

class CFBList {
 public:
  void Clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int srcsize() const { return static_cast<int>(m_source.size()); }
  void Fill(const KorvixOTRProtocol::TFutureBalance* records, int count);
  void Fill(KorvixOTRProtocol::TFutureOT* records, int count);
  // Applies one trade to the positions; the caller runs FillData afterwards.
  void Add(KorvixOTRProtocol::TFutureOT trade);
  void FillData();
  KorvixOTRProtocol::TFutureBalance GetRecNo(int index) const;
  KorvixOTRProtocol::TFutureBalance GetSRCRecNo(int index) const;
  int SetSortType(int sortType, int currency);
  int GetSortType() const { return m_sortType; }
  int SetCurrentyType(int currency);

 private:
  KorvixOTRProtocol::TFutureBalance GetDFutuOTR(const KorvixOTRProtocol::TFutureOT& trade, char leg) const;

  std::vector<KorvixOTRProtocol::TFutureBalance> m_source;
  std::vector<KorvixOTRProtocol::TFutureBalance> m_shown;
  int m_sortType = 0;  // 0 futures identifier, 1 date
  CString m_currency;
};
