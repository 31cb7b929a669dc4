// The rows of one option order/trade report window: the account's day entries without
// duplicates, with open and done quantities per order, filtered by group and currency, merged
// by price or totalled per product, sorted and with running traded quantities. Owned by value by
// its window on the UI thread; it ends with the window.
#pragma once

#include <set>
#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class COOList {
 public:
  COOList() = default;

  void Clear();
  int Size() const { return static_cast<int>(m_display.size()); }
  int SrcSize() const { return static_cast<int>(m_source.size()); }
  KorvixOTRProtocol::TOptionOT GetRecNo(int index) const;

  void Fill(KorvixOTRProtocol::TOptionOT* entries, int count, KorvixOTRProtocol::TOptionType kind);
  // Takes one pushed entry when it is of the kind the list was loaded with.
  void Add(KorvixOTRProtocol::TOptionOT entry);

  int SetOOGroup(int group);
  int SetDataType(int dataType, int sortMethod, int currency);
  int SetSortMethod(int sortMethod, int currency);
  void SetCurrency(int currency);
  void SetALL(int group, int dataType, int sortMethod, int currency);
  int GetCurrentMainMenuPos() const { return m_group; }
  int GetCurrentSubMenuPos() const { return m_dataType; }
  int GetCurrentSortMenuPos() const { return m_sortMethod; }

  // A combination symbol holds '/', ':' or '-' after its first character.
  static bool IsDualOption(const CString& symbol);
  // Sorts rows by one of the list's sort keys (-3..3; 2 depends on the group).
  static void SortData(std::vector<KorvixOTRProtocol::TOptionOT>& rows, int sortKey, int group);

 private:
  void Prepare(KorvixOTRProtocol::TOptionOT& entry) const;
  void Rebuild();
  void RebuildDisplay();
  void CalNonTrade();
  void FilterData(int group);
  void CombineData(int dataType);
  void CalTotalQTY();

  std::set<KorvixOTRProtocol::TOptionOT> m_entries;
  std::vector<KorvixOTRProtocol::TOptionOT> m_source;
  std::vector<KorvixOTRProtocol::TOptionOT> m_display;
  int m_group = 2;
  int m_dataType = 0;
  int m_sortMethod = 0;
  CString m_currency = "台";
  int m_kind = -1;  // the kind of the last load; -1 before any
};
