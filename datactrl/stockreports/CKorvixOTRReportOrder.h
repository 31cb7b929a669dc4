// CKorvixOTRReportOrder: the day's stock orders of one account, one row per order number: the
// order as placed, what traded and was cancelled, what is left, the last trade price and amounts,
// beside the live price. Records are grouped by order number; each group is merged into its row
// by one function, for the full load and for every live record alike. The panel shows the trades
// of a chosen row in the trade list (GetWSID, GetTradeDeatil, WM_KORVIX_OTR_DETAIL_ROW/RECORD) and
// reads the totals. The account entry is the shared report frame. UI thread; a child of its panel.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCalTotalData.h"
#include "CKorvixOTRPageListCtrlEx.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRQuoteCells.h"
#include "OTRFrameReportList.h"

// The fields of a merged order row (KorvixOTRProtocol::TStockOT2) by name.
namespace StockOrderRow {
using Row = KorvixOTRProtocol::TStockOT2;
inline int& BaseQty(Row& r) { return r.Numbers[0]; }
inline int& OrderQty(Row& r) { return r.Numbers[1]; }
inline int& TradedQty(Row& r) { return r.Numbers[2]; }
inline int& CancelledQty(Row& r) { return r.Numbers[3]; }
inline int& OrderPrice(Row& r) { return r.Numbers[5]; }
inline int& LastTradePrice(Row& r) { return r.Numbers[6]; }
int64_t OrderAmount(const Row& r);
int64_t TradedAmount(const Row& r);
void SetOrderAmount(Row& r, int64_t value);
void SetTradedAmount(Row& r, int64_t value);
inline int& OrderUnits(Row& r) { return r.Numbers2[1]; }
inline int& TradedUnits(Row& r) { return r.Numbers2[2]; }
inline int& CancelledUnits(Row& r) { return r.Numbers2[3]; }
inline int& UntradedUnits(Row& r) { return r.Numbers3[1]; }
inline int& UntradedQty(Row& r) { return r.Numbers3[2]; }
inline int& TradingUnit(Row& r) { return r.Numbers4[0]; }
inline int& StockGroup(Row& r) { return r.Numbers4[1]; }
}  // namespace StockOrderRow

// The name other code gives this report's cells.
using SStockOrderCellStyle = SOTRReportCell;

class CKorvixOTRReportOrder : public COTRFrameReportList<CKorvixOTRPageListCtrlEx> {
  DECLARE_DYNAMIC(CKorvixOTRReportOrder)
 public:
  using TStockOT = KorvixOTRProtocol::TStockOT;
  using TStockOT2 = KorvixOTRProtocol::TStockOT2;

  CKorvixOTRReportOrder();
  ~CKorvixOTRReportOrder() override;

  // ---- account entry (the report frame) ----
  void EnterPreAccount();
  void ClearMacinfo() { m_entry.ClearMacinfo(); }
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_TOTAL_INFO, wParam); }
  void ClearData();

  // ---- columns, font, views ----
  void CreateColumns(int, int);
  void SetFixedFloatColumn();
  CFont* GetListFont() const { return m_pListFont; }
  void SetCurrencyType(int type);
  const CString& GetCurrencyView() const { return m_strCurrency; }
  void SetShowTradeDetail(BOOL on);
  KorvixOTRProtocol::TCalTotal GetCalTotalData() const { return m_total.getCalTotalData(); }
  int GetCurrentCalTypePos() const { return m_total.getCurrentCalTypePos(); }
  int GetCurrentPercentPos() const { return m_total.getCurrentPercentPos(); }
  int SetPriorPercentPos() { return m_total.movePriorPercentPos(); }

  // ---- trade detail ----
  CString GetWSID(int row);
  void GetTradeDeatil(const CString& orderNo, std::vector<TStockOT>& out) const;
  const TStockOT* GetWarnStockTrade() const { return m_pWarned; }

  // ---- rows ----
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  TStockOT2 GetRow(int row) const;
  const std::vector<TStockOT>& GetKeptRecords() const { return m_kept; }
  // One row from the records of one order, in arrival order.
  static TStockOT2 AddORDER(const std::vector<TStockOT>& group);
  static int PriceInHundredths(double price);
  CString CellText(int row, int column) const;
  SStockOrderCellStyle CellStyle(int row, int column) const;
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }

  // ---- selection and commodities ----
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override;
  void SetSelectFromLocalSettingSymbol();
  void GetCommodityIDList(std::vector<UINT>& out) const;
  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity();
  void UpdateViewItem(const CString& symbol);

  // ---- header sort ----
  int SetSortColumnData(int column, int row);
  int SortColumnData(int column, EFieldSortType type);
  int GetLastSortedColumn() const { return m_nLastSortColumn; }

  // ---- message box ----

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  BOOL GetIsColAcceptMouseClick(int column) override { return CKorvixOTRPageListCtrlEx::GetIsColAcceptMouseClick(column); }
  void GetOrderTypeColor(int row, COLORREF& text, COLORREF& back) const;

 protected:
  void FrameClearData() override { ClearData(); }
  void FrameDropQuotes() override { UnRegisterCommodity(); }
  int FrameSourceSize() const override { return GetRowCount(); }

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  void OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  using Groups = std::map<std::string, std::vector<TStockOT>>;

  void UpdateStockOD();
  void UpdateWarnStockOD();
  void fill(std::vector<TStockOT>& records);
  void add(TStockOT& record);
  void Complete(TStockOT& record, bool storeGroup) const;
  void filterData();
  void filterData(const TStockOT& record);
  void combineData();
  // The index of the row that took the group's merge.
  size_t combineData(const std::string& orderNo);
  void CopyToUnsorted();
  void ClearOTData(int all);
  bool PassesCurrency(const CString& currency) const;

  CPen m_penSeparator;
  const TStockOT* m_pWarned = nullptr;
  CCalTotalData m_total;
  COTRQuoteCellMap m_quotes;
  bool m_bShowTradeDetail = false;
  CString m_strDetailOrderNo;
  CString m_strCurrency;
  int m_nLastSortColumn = -1;
  int m_nDetailRow = -1;
  Groups m_all;
  Groups m_keptGroups;
  std::vector<TStockOT2> m_unsorted;
  bool m_bUnsortedSame = true;  // rows and unsorted rows are equal, so a live row need not copy all
  std::vector<TStockOT2> m_rows;
  std::vector<TStockOT> m_kept;
};
