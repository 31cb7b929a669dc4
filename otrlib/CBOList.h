// The orders and trades of one sub-brokerage account for one day, with the totals strip of its
// report. Owned by the sub-brokerage order report, used on the UI thread: filled with the day's
// records, given each pushed record, re-shown on every menu change; ends with its report.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "KorvixOTRProtocol.h"

// The totals strip of the sub-brokerage order report: the day's order amounts by order type,
// the bought and sold trade amounts per order, the borrowing fee and the net. Owned by its
// order list (copied with it) on the UI thread; recalculated by the list's Fill and Add.
class CBoCalTotalData {
 public:
  struct SBoCalTotal {
    double CashOrderAmt = 0;
    double BuyCreditOrderAmt = 0;
    double SellCreditOrderAmt = 0;
    double BoughtAmt = 0;
    double SoldAmt = 0;
    double Value6 = 0;
    double Value7 = 0;
    double BorrowFee = 0;
    double NetAmt = 0;
  };
  struct SEntry {
    CString OrderNo;
    CString Symbol;
    char BSType = ' ';
    char OrderType = ' ';
    int Qty = 0;
    double Price = 0;
    double BorrowFee = 0;
  };

  void Clear();
  void Calculate(const std::vector<KorvixOTRProtocol::TSubBrokerageOT>& rows);
  const SBoCalTotal& Totals() const { return m_total; }
  const std::vector<SEntry>& Entries() const { return m_entries; }

 private:
  SBoCalTotal m_total;
  std::vector<SEntry> m_entries;
  double m_orders[6] = {};  // bought cash, sold cash, bought 1/3/7, sold 2/4/8, two unused
  double m_trades[6] = {};  // bought 0, 1/3/7, 2/4/8; sold 0, 1/3/7, 2/4/8
};

class CBOList {
 public:
  CBOList() = default;

  void Clear();
  void Fill(KorvixOTRProtocol::TSubBrokerageOT* records, int count, int market);
  int Add(KorvixOTRProtocol::TSubBrokerageOT record, int market);
  int Size() const { return static_cast<int>(m_shown.size()); }
  int SrcSize() const { return static_cast<int>(m_source.size()); }
  KorvixOTRProtocol::TSubBrokerageOT GetRecNo(int index) const;
  CBoCalTotalData::SBoCalTotal GetCalTotalData() const { return m_totals.Totals(); }

  int SetDataGroup(int group);
  int SetDataType(int type);
  int SetSortMethod(int method);
  void SetALL(int group, int type, int method);
  int GetCurMainMenuPos() const { return m_group; }
  int GetCurSubMenuPos() const { return m_type; }
  int GetCurSortMenuPos() const { return m_sort; }
  int movePriorSortMenuPos();
  int moveNextSortMenuPos();
  void setInsertSpaceMode(bool on);
  bool getInsertSpaceMode() const { return m_insertSpace; }

  // Sorts the shown rows by a key: 0..3 the sort positions, -3 and -4 the merging orders.
  void sortData(int key);

 private:
  struct SRecordLess {
    bool operator()(const KorvixOTRProtocol::TSubBrokerageOT& a, const KorvixOTRProtocol::TSubBrokerageOT& b) const;
  };
  void Intake(KorvixOTRProtocol::TSubBrokerageOT& record);
  void Recalculate();
  void Rebuild();
  void calNonTrade();
  int GetTradedQty(unsigned start, const CString& orderNo, char marketCode) const;
  bool DelRightful(int start, const KorvixOTRProtocol::TSubBrokerageOT& record) const;
  void filterData(int group);
  void combineData(int type);
  void calTotalQTY();
  void InsertSpaceLine();

  std::set<KorvixOTRProtocol::TSubBrokerageOT, SRecordLess> m_records;
  std::vector<KorvixOTRProtocol::TSubBrokerageOT> m_source;
  std::vector<KorvixOTRProtocol::TSubBrokerageOT> m_shown;
  int m_sort = 0;
  int m_group = 0;
  int m_type = 2;
  bool m_insertSpace = false;
  CBoCalTotalData m_totals;
};
