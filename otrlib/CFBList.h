// The futures open positions of one account: the previous day's positions with the day's
// futures trades applied, filtered by currency and sorted for the position report. Owned by
// that report and used on the UI thread only; ends with it.
#pragma once

#include <vector>

#include "KorvixOTRPositionRows.h"

class CFBList : public CKorvixOTRPositionRows<KorvixOTRProtocol::TFutureBalance, false> {
 public:
  void Fill(const KorvixOTRProtocol::TFutureBalance* records, int count);
  void Fill(KorvixOTRProtocol::TFutureOT* records, int count);
  // Applies one trade to the positions; the caller runs FillData afterwards.
  void Add(KorvixOTRProtocol::TFutureOT trade);

 private:
  KorvixOTRProtocol::TFutureBalance GetDFutuOTR(const KorvixOTRProtocol::TFutureOT& trade, char leg) const;
};
