// The day's futures and option orders and trades of one account in one list: both record types
// turned into one row with its contract identity, market type and currency; filtered by kind,
// market type and currency, combined, sorted and totalled. Owned by the combined report, used
// on the UI thread only; ends with the report.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "KorvixOTRProtocol.h"

class CFutOptList {
 public:
  CFutOptList();

  void Clear();
  int Size() const { return static_cast<int>(m_shown.size()); }
  int SrcSize() const { return static_cast<int>(m_source.size()); }
  KorvixOTRProtocol::TFutureOT3 GetRecNo(int index) const;
  void FillFut(const KorvixOTRProtocol::TFutureOT* records, int count);
  void FillOPT(const KorvixOTRProtocol::TOptionOT* records, int count);
  void AddFut(KorvixOTRProtocol::TFutureOT record);
  void AddOPT(KorvixOTRProtocol::TOptionOT record);

  int SetOOGroup(int group);
  int SetDataType(int dataType, int sortMethod, int currency, int marketType);
  int SetSortMethod(int sortMethod, int currency, int marketType);
  void SetCurrency(int currency);
  void SetMarketType(int marketType);
  int GetCurrentMainMenuPos() const { return m_group; }
  int GetCurrentSubMenuPos() const { return m_dataType; }
  int GetCurrentSortMenuPos() const { return m_sortMethod; }

  static KorvixOTRProtocol::TFutureOT3 ConvertFutureData(const KorvixOTRProtocol::TFutureOT& record);
  static KorvixOTRProtocol::TFutureOT3 ConvertOPTIONData(const KorvixOTRProtocol::TOptionOT& record);
  static bool IsDualOption(const CString& symbol);
  int DelRightful(const KorvixOTRProtocol::TFutureOT3& record) const;
  void FilterData(int group);
  void CombineData(int dataType);
  void SortData(int key);
  void CalTotalQTY();
  void CalNonTrade();

 private:
  struct SIdentityLess {
    bool operator()(const KorvixOTRProtocol::TFutureOT3& a, const KorvixOTRProtocol::TFutureOT3& b) const;
  };
  // The records of one order number, in arrival order.
  struct SOrder {
    std::vector<const KorvixOTRProtocol::TFutureOT3*> records;
    int marketType = 0;
    bool mixed = false;
  };
  void Insert(KorvixOTRProtocol::TFutureOT3 row);
  void Push(KorvixOTRProtocol::TFutureOT3 row);
  void Rebuild();
  void RebuildOrder(const CString& orderNo);
  void ReplaceShownRows(const CString& orderNo, std::vector<KorvixOTRProtocol::TFutureOT3>& rows,
                        std::vector<CString>& keys);
  void Refresh();
  // Refresh after a change of the view: the rows are no longer those of a rebuild from the records.
  void RefreshView();
  void InheritFromEntry();

  std::set<KorvixOTRProtocol::TFutureOT3, SIdentityLess> m_records;
  std::vector<KorvixOTRProtocol::TFutureOT3> m_source;
  std::vector<KorvixOTRProtocol::TFutureOT3> m_shown;
  std::vector<CString> m_shownKeys;  // the shown rows' texts of the last sort's key
  int m_shownSortKey = 0;
  std::map<CString, SOrder> m_orders;
  std::map<CString, int> m_padUsers;  // order numbers by their first five characters
  int m_irregular = 0;                // orders whose rows could meet another order's
  bool m_fresh = false;               // the rows are those of a rebuild from the records
  int m_group = 2;
  int m_dataType = 0;
  int m_sortMethod = 0;
  CString m_currency;
  int m_marketFilter = 0;
  int m_groupMode = 0;  // how key 2 orders: from the last group of 0 to 2
};
