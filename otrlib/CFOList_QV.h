// The broker edition's futures and options order list: futures and option records in one row
// type with the time of each trade's order, order changes folded into one row per order, paged,
// with the day's fees. Owned by the broker-edition order report, UI thread only; ends with it.
#pragma once

#include <set>
#include <vector>

#include "KorvixOTRFuturesPages.h"
#include "KorvixOTRProtocol.h"

class CFOList_QV : public CKorvixOTRFuturesPages {
 public:
  enum FutureOT_DataType : int { FutureOT_All = 0, FutureOT_Single = 1, FutureOT_Spread = 2 };

  CFOList_QV();

  void clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int ShownRows() const override { return size(); }
  int srcSize() const { return static_cast<int>(m_source.size()); }
  void fillFUT(const KorvixOTRProtocol::TFutureOT* records, int count, FutureOT_DataType type);
  void fillOPT(const KorvixOTRProtocol::TOptionOT* records, int count, FutureOT_DataType type);
  void addFUT(KorvixOTRProtocol::TFutureOT record, FutureOT_DataType type);
  void addOPT(KorvixOTRProtocol::TOptionOT record, FutureOT_DataType type);
  KorvixOTRProtocol::TFutureOT2 getRecNo(int index) const;

  int SetFOGroup(int group);
  int SetDataType(int dataType);
  int SetSortMethod(int sortMethod);
  void SetALL(int group, int dataType, int sortMethod);
  int movePriorMainMenuPos();
  int moveNextMainMenuPos();
  int movePriorSubMenuPos();
  int moveNextSubMenuPos();
  int movePriorSortMenuPos();
  int getCurrentMainMenuPos() const { return m_group; }
  int getCurrentSubMenuPos() const { return m_dataType; }
  int getCurrentSortMenuPos() const { return m_sortMethod; }

  int getGuarantee(const CString& productCode) const;

  static KorvixOTRProtocol::TFutureOT2 MakeRow(const KorvixOTRProtocol::TFutureOT& record);
  static KorvixOTRProtocol::TFutureOT2 MakeRow(const KorvixOTRProtocol::TOptionOT& record);
  bool DelRightful(KorvixOTRProtocol::TFutureOT2 record) const;
  void filterData(int group);
  void combineData(int dataType);
  void sortData(int key);
  void calNonTrade();
  void InsertOrderTime();
  int GetTradedQty(unsigned index, const CString& orderNo) const;

 private:
  struct SIdentityLess {
    bool operator()(const KorvixOTRProtocol::TFutureOT2& a, const KorvixOTRProtocol::TFutureOT2& b) const;
  };
  static bool Accepts(const CString& symbol2, FutureOT_DataType type);
  void Refresh();
  void InheritFromEntry();
  void Rebuilt(bool fromFill, const KorvixOTRProtocol::TFutureOT2* added);

  std::set<KorvixOTRProtocol::TFutureOT2, SIdentityLess> m_records;
  std::vector<KorvixOTRProtocol::TFutureOT2> m_source;
  std::vector<KorvixOTRProtocol::TFutureOT2> m_shown;
  int m_group = 2;
  int m_dataType = 0;
  int m_sortMethod = 4;
};
