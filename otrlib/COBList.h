// The open option positions of one account for one position window: the start-of-day positions
// of one kind (single legs or combinations), optionally moved by the day's trades, in one of
// three sort orders, and those of one currency as the shown rows. Owned by value by its window
// on the UI thread; it ends with the window.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class COBList {
 public:
  COBList() = default;

  void Clear();
  int Size() const { return static_cast<int>(m_display.size()); }
  KorvixOTRProtocol::TOptionBalance GetRecNo(int index) const;
  int SrcSize() const { return static_cast<int>(m_source.size()); }
  KorvixOTRProtocol::TOptionBalance GetRecSrcNo(int index) const;

  void Fill(KorvixOTRProtocol::TOptionBalance* positions, int count, KorvixOTRProtocol::TOptionType kind);
  void Fill(KorvixOTRProtocol::TOptionOT* entries, int count, KorvixOTRProtocol::TOptionType kind);
  void Add(KorvixOTRProtocol::TOptionOT entry, KorvixOTRProtocol::TOptionType kind);
  void FillData();

  int SetSortType(int sortType, int currency);
  int GetSortType() const { return m_sortType; }
  void SetCurrencyType(int currency);

 private:
  void AddBalance(const KorvixOTRProtocol::TOptionOT& trade);
  void AddDupBalance(const KorvixOTRProtocol::TOptionOT& trade);
  void SortSource();

  std::vector<KorvixOTRProtocol::TOptionBalance> m_source;
  std::vector<KorvixOTRProtocol::TOptionBalance> m_display;
  int m_sortType = 0;
  CString m_currency = "台";
};
