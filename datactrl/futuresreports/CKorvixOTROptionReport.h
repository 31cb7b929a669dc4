// CKorvixOTROptionReport: the day's single-leg option orders and trades of one futures account as a
// paged owner-drawn list: each order followed by its trades, the list's total rows under a line,
// the state letter of each order and its source. No live prices. The combination report derives
// from it. UI thread; a child of its account report panel.
#pragma once

#include <memory>

#include "CKorvixOTRFuturesBase.h"
#include "COOList.h"

class CKorvixOTROptionReport : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTROptionReport)
 public:
  CKorvixOTROptionReport();

  void CreateColumns();
  void SetALL(int group, int dataType, int sort, int currency);
  int SetDataType(int dataType, int sort, int currency);
  int SetDataGroup(int group);
  int SetSortMethod(int sort, int currency);
  void SetCurrency(int currency);
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bShowCommodityName; }
  void ClearData() override;

  KorvixOTRProtocol::TOptionOT GetRecNo(int row) const;
  static CString OptionSymbol(const KorvixOTRProtocol::TOptionOT& r);
  // The series' name, or "%6s %s 月 %9.2f %c" when the flag is off or the series is unknown.
  CString GetChineseProductName(const KorvixOTRProtocol::TOptionOT& r) const;
  // "範圍市價", "市  價", or the price with the series' decimals ("%.4f" for an unknown series).
  static CString GetProductPrice(const KorvixOTRProtocol::TOptionOT& r);
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  int RowCount() const override { return m_list.Size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  CKorvixOTROptionReport(const SOTRFutureEntryRow& row, KorvixOTRProtocol::TOptionType kind, SFuturesFontRule font);
  // The option answer empties the status text first.
  virtual bool AnswerClearsStatus() const { return true; }
  bool OpensOrder(int row) const;

  void EntryAskData() override { m_entry.Ask(KorvixOTRProtocol::OTRKindOptionOrders); }
  int EntrySourceSize() const override { return m_list.SrcSize(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

 private:
  void UpdateOptOD();
  void UpdateWarnOptOD();

 protected:
  COOList m_list;
  KorvixOTRProtocol::TOptionType m_kind = KorvixOTRProtocol::Single;
  bool m_bShowCommodityName = true;
};
