// The chip reports whose shown rows are records of one type: the shown list and its count, and
// for the reports ranked on a buy and a sell side, the two sides, the switch between them and the
// search of a side by stock. Internal to the chip reports.
#pragma once

#include <deque>

#include "CKorvixChipReport.h"

template <class Row>
class CKorvixChipRowsReport : public CKorvixChipReport {
 protected:
  using CKorvixChipReport::CKorvixChipReport;

  int RowCount() const override { return static_cast<int>(m_shown.size()); }

  std::deque<Row> m_shown;
};

template <class Row>
class CKorvixChipSidesReport : public CKorvixChipRowsReport<Row> {
 protected:
  using CKorvixChipRowsReport<Row>::CKorvixChipRowsReport;

  void ShowSide(int side) override { this->m_shown = side ? m_sell : m_buy; }
  void EmptySides() override {
    m_buy.clear();
    m_sell.clear();
    this->m_shown.clear();
  }
  int FindOnSide(int side, const CString& stock) const override {
    const std::deque<Row>& list = side ? m_sell : m_buy;
    for (size_t i = 0; i < list.size(); ++i) {
      CString symbol = list[i].szStockNo;
      if (symbol.Trim() == stock) return static_cast<int>(i);
    }
    return -1;
  }
  int SideCount() const override { return 2; }

  std::deque<Row> m_buy;
  std::deque<Row> m_sell;
};
