// CKorvixOTRFutureDReport: the day's futures spread orders and trades of one futures account as a
// paged owner-drawn list with its own columns per view, and the two legs of the selected spread as
// product information for the panel. No live prices. UI thread; a child of its account report panel.
#pragma once

#include "CKorvixOTRFOListReport.h"
#include "OTRLegInfo.h"

class CKorvixOTRFutureDReport : public CKorvixOTRFOListReport {
  DECLARE_DYNAMIC(CKorvixOTRFutureDReport)
 public:
  using StrProductInfo = SOTRLegInfo;

  CKorvixOTRFutureDReport();

  void CreateColumns(int group);
  int SetDataGroup(int group);
  void SetCurrentyType(int currency);
  void ShowCommodityName(bool on);
  void ClearData() override;

  StrProductInfo GetProductInfo(int n) const { return n == 1 ? m_info[0] : m_info[1]; }
  void ShowInfo();
  void ShowSelectedInfo(int row);
  void ClearProductInfo();
  int GetSelectedRow() const { return m_nSelected; }

  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;

  void SaveLastCommodity() override;
  void SetSelectedItemByFirstIn() override {}

 protected:
  void RowsChanged() override { ShowInfo(); }
  void RowSelected(int) override {
    m_nSelected = GetDMCurrentSelectItemNo();
    ShowSelectedInfo(m_nSelected);
  }
  void SelectionCleared() override { ClearProductInfo(); }

 private:
  StrProductInfo m_info[2];
  int m_nSelected = 0;
};
