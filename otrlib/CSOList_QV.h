// The rows of the second-layout stock order/trade report windows for one account: the day's
// records without duplicates, with traded and changed quantities per order and the order time on
// every trade, kept by group, merged per order or summed into buy and sell subtotals, sorted and
// optionally spaced, with the day's totals. Owned by value by its window on the UI thread (a copy
// has its own rows and totals); it ends with the window.
#pragma once

#include <set>
#include <vector>

#include "CCalTotalData.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class CSOList_QV {
 public:
  enum TZeroType : int { ZERO_TRADES = 0, ZERO_ORDERS = 1 };

  CSOList_QV() = default;

  void clear();
  void fill(KorvixOTRProtocol::TStockOT* records, int count);
  void add(KorvixOTRProtocol::TStockOT record);
  int size() const { return static_cast<int>(m_show.size()); }
  int srcSize() const { return static_cast<int>(m_source.size()); }
  KorvixOTRProtocol::TStockOT getRecNo(int index) const;

  int SetDataGroup(int group);
  int SetDataType(int dataType);
  int SetSortMethod(int sortMethod);
  void SetALL(int group, int dataType, int sortMethod);
  int getCurrentMainMenuPos() const { return m_group; }
  int getCurrentSubMenuPos() const { return m_dataType; }
  int getCurrentSortMenuPos() const { return m_sortMethod; }
  int SetScrType();
  int getCurrentScrTypePos() const { return m_scrType; }
  void setOnePageCount(int rows) { m_pageRows = rows; }
  int getOnePageCount() const { return m_pageRows; }
  int getPagesTotalCount() const;
  TZeroType GetZeroType() const { return m_zeroType; }
  void setInsertSpaceMode(bool on);
  bool getInsertSpaceMode() const { return m_spaceMode; }

  int moveNextCalTypePos() { return m_totals.moveNextCalTypePos(); }
  int movePriorCalTypePos() { return m_totals.movePriorCalTypePos(); }
  int moveNextPercentPos() { return m_totals.moveNextPercentPos(); }
  int movePriorPercentPos() { return m_totals.movePriorPercentPos(); }
  int getCurrentCalTypePos() const { return m_totals.getCurrentCalTypePos(); }
  int getCurrentPercentPos() const { return m_totals.getCurrentPercentPos(); }
  KorvixOTRProtocol::TCalTotal GetCalTotalData() const { return m_totals.getCalTotalData(); }

  // Sorts rows by one sort method of this layout (-6..6, any other by order number).
  static void sortData(std::vector<KorvixOTRProtocol::TStockOT>& rows, int method);

 private:
  void Intake(KorvixOTRProtocol::TStockOT& record, bool pushed) const;
  void RebuildAll();
  void Derive();
  void calNonTrade();
  void InsertOrderTime();
  void filterData(int group);
  void combineData(int dataType);
  void InsertSpaceLine();
  int GetTradedUQty(size_t start, const CString& orderNo) const;
  int GetTradedQty(size_t start, const CString& orderNo) const;
  int GetChangedQty(size_t start, const CString& orderNo) const;
  bool DelRightful(size_t start, const KorvixOTRProtocol::TStockOT& record) const;

  TZeroType m_zeroType = ZERO_TRADES;
  std::set<KorvixOTRProtocol::TStockOT> m_set;
  std::vector<KorvixOTRProtocol::TStockOT> m_source;
  std::vector<KorvixOTRProtocol::TStockOT> m_show;
  int m_pageRows = 0;
  int m_group = 2;
  int m_dataType = 2;
  int m_sortMethod = 0;
  int m_scrType = 0;
  bool m_spaceMode = false;
  CCalTotalData m_totals;
};
