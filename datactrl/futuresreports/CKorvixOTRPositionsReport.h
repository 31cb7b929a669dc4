// The futures position report and the futures-and-options position report: one account's open
// positions, yesterday's (data type 0) or real-time (1), sorted and filtered by currency. What
// differs between them is their list's row type, which they reach through the hooks below.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixOTRFuturesBase.h"

class CKorvixOTRPositionsReport : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTRPositionsReport)
 public:
  int SetDataType(int dataType, int sortType, int currencyType);
  int SetSortMethod(int sortType, int currencyType);
  void SetCurrentyType(int currencyType);
  // The quoted commodities of the shown rows that the data library knows.
  void GetCommodityIDList(std::vector<uint32_t>& ids) const;

 protected:
  using CKorvixOTRFuturesBase::CKorvixOTRFuturesBase;
  int EntrySourceSize() const override { return RowCount(); }
  // The list's sort (its answer is the sort it keeps) and currency, and a shown row's symbol.
  virtual int PositionsSortType(int sortType, int currencyType) = 0;
  virtual void PositionsCurrency(int currencyType) = 0;
  virtual CString PositionsSymbol(int row) const = 0;

  int m_nDataType = 0;
  int m_nSortType = 0;
};
