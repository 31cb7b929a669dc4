// What the data library asks of its CDP subscriptions and their cached results. The CDP service
// implements it and installs its instance in the data holder, which owns it: initialised on
// install, started, stopped and finalised with the library. UI thread only.
#pragma once

#include <cstdint>

#include "WindowRequest.h"
#include "platform/WinTypes.h"

class ICommodityCDP {
 public:
  virtual ~ICommodityCDP() = default;

  virtual int Initialize() = 0;
  virtual int Finalize() = 0;
  virtual int Start() = 0;
  virtual int Stop() = 0;
  // Drops every cached CDP result.
  virtual void CleanCDPCatchData() = 0;
  // 1 on success, 0 otherwise; the window receives its own message number.
  virtual int Register(uint32_t commodityId, HWND window, UINT message) = 0;
  virtual int Unregister(uint32_t commodityId, HWND window, UINT message) = 0;
  // What the window holds, appended to `out`.
  virtual void RequestsOf(HWND /*window*/, WindowRequests& /*out*/) const {}
};
