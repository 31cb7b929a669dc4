// The rows of the stock order/trade report windows for one account: the day's records without
// duplicates, with settled quantities per order, shown as orders, trades, both or odd lots, by
// price, row by row or summed, filtered by currency, sorted, split into order/trade pairs,
// spaced and paged, with the day's totals beside them. Owned by value by its window on the UI
// thread (a copy has its own rows and totals); it ends with the window.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "CCalTotalData.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class CSOList {
 public:
  enum TZeroType : int { ZERO_TYPE_0 = 0, ZERO_TYPE_1 = 1 };

  CSOList() = default;

  void clear();
  void fill(KorvixOTRProtocol::TStockOT* records, int count);
  void add(KorvixOTRProtocol::TStockOT record, int rebuild);
  void addCal();

  int size() const;
  int srcSize() const { return static_cast<int>(m_sourceStale ? m_set.size() : m_source.size()); }
  KorvixOTRProtocol::TStockOT getRecNo(int index) const;
  KorvixOTRProtocol::TStockCmbOT getCmbRecNo(int index) const;

  int SetDataGroup(int group);
  int SetDataType(int dataType);
  int SetSortMethod(int sortMethod);
  void SetCurrencyType(int currency);
  void SetALL(int group, int dataType, int sortMethod, int currency);
  void SetScrType(int type) { m_scrType = type; }
  void SetZeroScrType(int type) { m_zeroScrType = type; }
  int getCurrentScrTypePos() const { return m_scrType; }
  int getCurrentZeroScrTypePos() const { return m_zeroScrType; }
  int getCurrentMainMenuPos() const { return m_group; }
  int getCurrentSubMenuPos() const { return m_dataType; }
  int getCurrentSortMenuPos() const { return m_dataType; }
  void setZeroDispalyType(TZeroType type);
  TZeroType GetZeroType() const { return m_zeroType; }
  void setInsertSpaceMode(int mode);
  int getInsertSpaceMode() const { return m_spaceMode; }
  void setOnePageCount(int rows) { m_pageRows = rows; }
  int getOnePageCount() const { return m_pageRows; }
  int getPagesTotalCount() const;

  KorvixOTRProtocol::TCalTotal GetCalTotalData() const { return m_totals.getCalTotalData(); }
  int movePriorPercentPos() { return m_totals.movePriorPercentPos(); }
  int moveNextPercentPos() { return m_totals.moveNextPercentPos(); }
  int movePriorCalTypePos() { return m_totals.movePriorCalTypePos(); }
  int moveNextCalTypePos() { return m_totals.moveNextCalTypePos(); }
  int getCurrentPercentPos() const { return m_totals.getCurrentPercentPos(); }
  int getCurrentCalTypePos() const { return m_totals.getCurrentCalTypePos(); }

  // Sorts rows by one ordering of the list (selectors -7..5, above 5 by order number); the
  // selector is part of the comparison, never shared between lists.
  static void SortRows(std::vector<KorvixOTRProtocol::TStockOT>& rows, int selector);

 private:
  void Prepare(KorvixOTRProtocol::TStockOT& record) const;
  void Take(KorvixOTRProtocol::TStockOT& record, bool markChange);
  void RefreshSource();
  void SettleQuantities();
  void FilterStep();
  void Rebuild(bool filter, bool oddLotsCombined);
  void combineData(int dataType);
  void SumRows();
  void DIV_OTVecttoCmbOTVect();
  void SUM_OTVecttoCmbOTVect();
  void calTotalQTY();
  void calTotalCmbQTY();
  void InsertSpaces();
  bool SplitView() const;

  std::set<KorvixOTRProtocol::TStockOT> m_set;
  std::vector<KorvixOTRProtocol::TStockOT> m_source;
  bool m_sourceStale = false;
  std::vector<KorvixOTRProtocol::TStockOT> m_trades;
  std::set<CString> m_tradedOrders;
  std::vector<KorvixOTRProtocol::TStockOT> m_display;
  std::vector<KorvixOTRProtocol::TStockOT> m_filtered;
  std::vector<KorvixOTRProtocol::TStockCmbOT> m_combined;
  std::map<CString, double> m_priceMemory;
  std::set<CString> m_changedOrders;
  int m_group = 2;
  int m_dataType = 0;
  int m_sortMethod = 0;
  int m_scrType = 0;
  int m_zeroScrType = 0;
  TZeroType m_zeroType = ZERO_TYPE_0;
  int m_spaceMode = 0;
  int m_pageRows = 0;
  CString m_currency = "台";
  CCalTotalData m_totals;
};
