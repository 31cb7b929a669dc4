// The futures and options positions of one account in one list, each row marked 'F' or 'O':
// the previous day's balances with the day's trades applied, filtered by currency and sorted.
// Owned by the combined position report, used on the UI thread only; ends with it.
#pragma once

#include <vector>

#include "KorvixOTRPositionRows.h"

class CFOBList : public CKorvixOTRPositionRows<KorvixOTRProtocol::TFOBalance, true> {
 public:
  void FillFUT(const KorvixOTRProtocol::TFutureBalance* records, int count);
  void FillOPT(const KorvixOTRProtocol::TOptionBalance* records, int count);
  void FillFUT(KorvixOTRProtocol::TFutureOT* records, int count);
  void FillOPT(KorvixOTRProtocol::TOptionOT* records, int count);
  // Apply one trade; the caller runs FillData afterwards.
  void AddFUT(KorvixOTRProtocol::TFutureOT trade);
  void AddOPT(KorvixOTRProtocol::TOptionOT trade);

 private:
  KorvixOTRProtocol::TFOBalance GetDFutuOTR(const KorvixOTRProtocol::TFutureOT& trade, char leg) const;
};
