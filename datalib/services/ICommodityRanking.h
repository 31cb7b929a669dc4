// What the data library asks of its ranking subscriptions (ranking market and kind per window).
// The ranking service implements it and installs its instance in the data holder, which owns it:
// initialised on install, started with the data setting's maximum count, stopped and finalised
// with the library. UI thread only.
#pragma once

#include "WindowRequest.h"
#include "platform/WinTypes.h"

class ICommodityRanking {
 public:
  virtual ~ICommodityRanking() = default;

  virtual int Initialize() = 0;
  virtual int Finalize() = 0;
  virtual void SetMaxCount(int maxCount) = 0;
  virtual int Start() = 0;
  virtual int Stop() = 0;
  // 1 on success, 0 otherwise; the window receives its own message number.
  virtual int Register(int rankingMarket, int rankingKind, HWND window, UINT message) = 0;
  virtual int Unregister(int rankingMarket, int rankingKind, HWND window, UINT message) = 0;
  // What the window holds, appended to `out`.
  virtual void RequestsOf(HWND /*window*/, WindowRequests& /*out*/) const {}
};
