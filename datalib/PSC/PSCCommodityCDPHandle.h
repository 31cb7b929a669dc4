// The CDP handle: asks the quote server's query port for the four previous-day values of one
// commodity at a time, on the request engine's pool, and hands each answer to its owner's window
// on the UI thread (a sent message, lParam an SCDPAnswer valid during the call). Owned and driven
// by the CDP service on the UI thread.
#pragma once

#include <cstdint>
#include <memory>

#include "VeskAsyncRequestEngine.h"
#include "platform/CString.h"

namespace PSC {

// What the owner receives.
struct SCDPAnswer {
  HRESULT result = E_FAIL;
  uint32_t commodityId = 0xFFFFFFFFu;
  CString text;
  int32_t values[4] = {0, 0, 0, 0};
};

struct SCDPRequest {
  typedef uint32_t Key;
  DWORD flags = 0;
  SCDPAnswer answer;
  int32_t workerValues[4] = {0, 0, 0, 0};
  uint32_t workerCommodityId = 0xFFFFFFFFu;
  uint32_t requestCommodityId = 0;
  CString requestText;
  HRESULT status = E_FAIL;
  BOOL allSpeed = TRUE;

  void Execute(const SVeskQueryContext& context);
  bool Finish();
  LPARAM Public() { return reinterpret_cast<LPARAM>(&answer); }
};

// The trading day before the given date as ROC year, month and day run together ("%d%.2d%.2d").
CString MakeCDPRequestDate(int year, int month, int day);

class CPSCCommodityCDPHandle {
 public:
  static constexpr DWORD kQueryTimeoutMs = 30000;
  CPSCCommodityCDPHandle();

  void SetClient(HWND window, UINT message) { m_engine.SetClient(window, message); }
  // The query server's address (the push server's when it is not configured) and the login.
  BOOL Initialize();
  BOOL Initialize(const SVeskQueryLogin& login) { return m_engine.Initialize(login); }
  BOOL Start() { return m_engine.Start(); }
  BOOL Stop() { return m_engine.Stop(); }
  BOOL Finalize() { return m_engine.Finalize(); }
  BOOL Query(uint32_t commodityId);
  BOOL CancelQuery(uint32_t commodityId) { return m_engine.Unregister(commodityId); }
  const SVeskQueryLogin* GetLogin() const { return m_engine.GetLogin(); }

 private:
  CVeskAsyncRequestEngine<SCDPRequest> m_engine;
};

}  // namespace PSC
