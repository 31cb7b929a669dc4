// The day's futures orders and trades of one account as the futures order/trade report shows
// them: distinct records, done quantities, filters by kind and currency, fills or contract
// subtotals combined, sorted, totalled and paged, with the day's fees. Owned by the report,
// used on the UI thread only; ends with the report.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "KorvixOTRFuturesPages.h"
#include "KorvixOTRProtocol.h"

class CFOList : public CKorvixOTRFuturesPages {
 public:
  enum FutureOT_DataType : int { FutureOT_All = 0, FutureOT_Single = 1, FutureOT_Spread = 2 };

  CFOList();

  void clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int ShownRows() const override { return size(); }
  int srcSize() const { return static_cast<int>(m_source.size()); }
  void fill(KorvixOTRProtocol::TFutureOT* records, int count, FutureOT_DataType type);
  void add(KorvixOTRProtocol::TFutureOT record, FutureOT_DataType type);
  KorvixOTRProtocol::TFutureOT getRecNo(int index) const;

  int SetFOGroup(int group);
  int SetDataType(int dataType, int sortMethod, int currency);
  int SetSortMethod(int sortMethod, int currency);
  int SetCurrentyType(int currency);
  void SetALL(int group, int dataType, int sortMethod, int currency);
  int movePriorMainMenuPos();
  int moveNextMainMenuPos();
  int movePriorSubMenuPos();
  int moveNextSubMenuPos();
  int getCurrentMainMenuPos() const { return m_group; }
  int getCurrentSubMenuPos() const { return m_dataType; }
  int getCurrentSortMenuPos() const { return m_sortMethod; }

  int64_t getGuarantee(const CString& productCode, const CString& symbol, long quantity, long price,
                       long decimals) const;

  // The processing steps, in the order a refresh runs them.
  bool DelRightful(KorvixOTRProtocol::TFutureOT record) const;
  void filterData(int group);
  void combineData(int dataType);
  void sortData(int key);
  void calTotalQTY();
  void calNonTrade();

 private:
  struct SIdentityLess {
    bool operator()(const KorvixOTRProtocol::TFutureOT& a, const KorvixOTRProtocol::TFutureOT& b) const;
  };
  static bool Accepts(const KorvixOTRProtocol::TFutureOT& record, FutureOT_DataType type);
  void Refresh();
  // The source rows again from the records, the fee of the added record (all of them when none), then
  // the done quantities and the shown rows.
  void Rebuilt(const KorvixOTRProtocol::TFutureOT* added);
  void InheritFromEntry();

  std::set<KorvixOTRProtocol::TFutureOT, SIdentityLess> m_records;
  std::vector<KorvixOTRProtocol::TFutureOT> m_source;
  std::vector<KorvixOTRProtocol::TFutureOT> m_shown;
  int m_group = 2;
  int m_dataType = 0;
  int m_sortMethod = 0;
  CString m_currency;
};

namespace KorvixOTRLists {
// Sorts futures order/trade records by a key of the futures order list (keys -3 to 4; any other
// key by order number); records of equal keys by their identity and contents.
void SortFutureRecords(std::vector<KorvixOTRProtocol::TFutureOT>& rows, int key);
}  // namespace KorvixOTRLists
