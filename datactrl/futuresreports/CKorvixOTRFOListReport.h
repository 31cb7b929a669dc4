// CKorvixOTRFOListReport: what the single-leg futures order report and the spread report share
// over the futures order and trade list: the list (single legs or spreads only), its menu setters,
// the stored answer and the pushed record that fill it, the rows and the commodity-name flag. Each
// report brings its columns and cells. UI thread; a child of its account report panel, which reads
// the list's fee and tax totals through m_pList.
#pragma once

#include <memory>

#include "CFOList.h"
#include "CKorvixOTRFuturesBase.h"

class CKorvixOTRFOListReport : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTRFOListReport)
 public:
  int SetDataType(int dataType, int sort, int currency);
  int SetSortMethod(int sort, int currency);
  void SetALL(int group, int dataType, int sort, int currency);
  bool GetCommodityNameFlag() const { return m_bCommodityName; }

  KorvixOTRProtocol::TFutureOT GetRecNo(int row) const;
  int RowCount() const override { return m_pList->size(); }

  // The futures order and trade list of the report's legs.
  std::unique_ptr<CFOList> m_pList;

 protected:
  CKorvixOTRFOListReport(const SOTRFutureEntryRow& row, SFuturesFontRule font, CFOList::FutureOT_DataType legs);

  void EntryAskData() override { m_entry.Ask(KorvixOTRProtocol::OTRKindFutureOrders); }
  int EntrySourceSize() const override { return m_pList->srcSize(); }
  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;
  // After the stored answer or a pushed record (the order report's totals strip).
  virtual void OrdersChanged() {}
  bool FirstOfOrder(int row) const;

  bool m_bCommodityName = true;

 private:
  void LoadOrders();
  void MergePushedOrder();

  CFOList::FutureOT_DataType m_legs;
};
