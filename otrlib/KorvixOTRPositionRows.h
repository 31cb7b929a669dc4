// The rows of a futures position list: the start-of-day positions with the day's trades applied,
// and the shown ones of the chosen currency, sorted by contract or by date. Shared by the futures
// list and the futures-and-options list, which differ in their row type and currency rule.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

template <class Row, bool kOptionCurrencies>
class CKorvixOTRPositionRows {
 public:
  // Takes the list's day, kept for good: the date of every futures position a trade makes or
  // changes, so a list that outlives midnight (the night session) keeps its own day.
  CKorvixOTRPositionRows();
  void Clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int srcsize() const { return static_cast<int>(m_source.size()); }
  void FillData();
  Row GetRecNo(int index) const;
  Row GetSRCRecNo(int index) const;
  int SetSortType(int sortType, int currency);
  int GetSortType() const { return m_sortType; }
  int SetCurrentyType(int currency);

 protected:
  std::vector<Row> m_source;
  std::vector<Row> m_shown;
  int m_sortType = 0;  // 0 futures identifier, 1 date
  CString m_today;     // eight digits, local date at construction
  CString m_currency;
};

extern template class CKorvixOTRPositionRows<KorvixOTRProtocol::TFutureBalance, false>;
extern template class CKorvixOTRPositionRows<KorvixOTRProtocol::TFOBalance, true>;
