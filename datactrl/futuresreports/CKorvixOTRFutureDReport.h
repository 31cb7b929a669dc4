// CKorvixOTRFutureDReport: the day's futures spread orders and trades of one futures account as a
// paged owner-drawn list with its own columns per view, and the two legs of the selected spread as
// product information for the panel. No live prices. UI thread; a child of its account report panel.
#pragma once

#include <memory>

#include "CFOList.h"
#include "CKorvixOTRFuturesBase.h"
#include "OTRLegInfo.h"

class CKorvixOTRFutureDReport : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTRFutureDReport)
 public:
  using StrProductInfo = SOTRLegInfo;

  CKorvixOTRFutureDReport();
  ~CKorvixOTRFutureDReport() override;

  void CreateColumns(int group);
  int SetDataGroup(int group);
  int SetDataType(int dataType, int sort, int currency);
  int SetSortMethod(int sort, int currency);
  void SetCurrentyType(int currency);
  void SetALL(int group, int dataType, int sort, int currency);
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bCommodityName; }
  void ClearData();

  StrProductInfo GetProductInfo(int n) const { return n == 1 ? m_info[0] : m_info[1]; }
  void ShowInfo();
  void ShowSelectedInfo(int row);
  void ClearProductInfo();
  int GetSelectedRow() const { return m_nSelected; }

  KorvixOTRProtocol::TFutureOT GetRecNo(int row) const;
  CString CellText(int row, int column) const override;
  SFuturesCellStyle CellStyle(int row, int column) const override;
  int RowCount() const override { return m_pList->size(); }

  void SaveLastCommodity() override;
  void SetSelectedItemByFirstIn() override {}

  // The futures order and trade list, spreads only.
  std::unique_ptr<CFOList> m_pList;

 protected:
  void EntryClearData() override { ClearData(); }
  void EntryAskData() override { m_entry.Ask(10); }
  int EntrySourceSize() const override { return m_pList->srcSize(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;
  void RowsChanged() override { ShowInfo(); }
  void RowSelected(int) override {
    m_nSelected = GetDMCurrentSelectItemNo();
    ShowSelectedInfo(m_nSelected);
  }
  void SelectionCleared() override { ClearProductInfo(); }

 private:
  void UpdateTaimexOD2();
  void UpdateWarnTaimexOD();
  bool FirstOfOrder(int row) const;

  StrProductInfo m_info[2];
  int m_nSelected = 0;
  bool m_bCommodityName = true;
};
