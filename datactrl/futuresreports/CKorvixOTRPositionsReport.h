// The futures position report and the futures-and-options position report: one account's open
// positions, yesterday's (data type 0) or real-time (1), sorted and filtered by currency. What
// differs between them is their list's row type, which they reach through the hooks below.
#pragma once

#include <cstdint>
#include <memory>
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

// The futures identifier of a position's product code and contract month, trimmed.
CString PositionFutureID(const CString& productCode, const CString& contractDate);

// A position report over its list of rows of one type: the list, its rows and the hooks the
// positions frame reaches them through.
template <class List, class Row>
class CKorvixOTRPositionsListReport : public CKorvixOTRPositionsReport {
 public:
  Row GetRecNo(int row) const {
    if (row < 0 || row >= m_pList->size()) return Row();
    return m_pList->GetRecNo(row);
  }
  int RowCount() const override { return m_pList->size(); }
  void ClearData() override {
    m_pList->Clear();
    ShowClearedRows();
    Repaint();
  }
  // The row of the stored symbol, as the futures identifier of its product and month.
  void SetSelectedItemByFirstIn() override {
    const CString wanted = GetSymbolFromLocalSetting();
    SelectStoredSymbolRow(wanted, [&](int row) {
      const Row r = GetRecNo(row);
      return PositionFutureID(r.Symbol, r.Month) == wanted;
    });
  }

 protected:
  CKorvixOTRPositionsListReport(const SOTRFutureEntryRow& row, SFuturesFontRule font)
      : CKorvixOTRPositionsReport(row, font), m_pList(std::make_unique<List>()) {}

  int PositionsSortType(int sortType, int currencyType) override { return m_pList->SetSortType(sortType, currencyType); }
  void PositionsCurrency(int currencyType) override { m_pList->SetCurrentyType(currencyType); }
  CString PositionsSymbol(int row) const override { return FuturesTrimmed(GetRecNo(row).Symbol); }

  std::unique_ptr<List> m_pList;
};
