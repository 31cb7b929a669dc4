// The futures and options positions of one account by market type (futures, single options,
// futures spread legs, option combinations), with combinations matched as a whole; filtered by
// market type and currency and sorted. Owned by its position report, UI thread only.
#pragma once

#include <vector>

#include "KorvixOTRProtocol.h"

class CFutOptBList {
 public:
  CFutOptBList();
  void Clear();
  int size() const { return static_cast<int>(m_shown.size()); }
  int srcsize() const { return static_cast<int>(m_source.size()); }
  void FillFut(const KorvixOTRProtocol::TFutureBalance* records, int count);
  void FillOpt(const KorvixOTRProtocol::TOptionBalance* records, int count);
  void FillFut(KorvixOTRProtocol::TFutureOT* records, int count);
  void FillOpt(KorvixOTRProtocol::TOptionOT* records, int count);
  // Apply one trade; the caller runs FillData afterwards.
  void AddFut(KorvixOTRProtocol::TFutureOT trade);
  void AddOpt(KorvixOTRProtocol::TOptionOT trade);
  void FillData();
  KorvixOTRProtocol::TFOBalance GetRecNo(int index) const;
  KorvixOTRProtocol::TFOBalance GetSRCRecNo(int index) const;
  void SetSortType(int sortType, int currency, int marketType);
  int GetSortType() const { return m_sortType; }
  void SetCurrentyType(int currency);
  void SetMarketType(int marketType);

 private:
  static int IsDualOption(const CString& symbol);
  KorvixOTRProtocol::TFOBalance ConvertFutureBalance(const KorvixOTRProtocol::TFutureBalance& balance) const;
  KorvixOTRProtocol::TFOBalance ConvertOptionBalance(const KorvixOTRProtocol::TOptionBalance& balance) const;
  KorvixOTRProtocol::TFOBalance GetDFutuOTR(const KorvixOTRProtocol::TFutureOT& trade, char leg) const;
  void SortSource();

  std::vector<KorvixOTRProtocol::TFOBalance> m_source;
  std::vector<KorvixOTRProtocol::TFOBalance> m_shown;
  int m_sortType = 0;  // 0 position identifier, 1 date (after the market type)
  int m_marketFilter = 0;
  CString m_today;  // the futures positions' date: the local day at construction, kept for good
  CString m_currency;
};
