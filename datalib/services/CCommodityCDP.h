// The CDP service: windows register for one commodity; the service asks the quote server once
// per commodity through the CDP handle, keeps the answer, sends it to the registered windows and
// keeps a copy in a cache of recent commodities. Owned by the data holder; UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "services/ICommodityCDP.h"

struct _StCDPData {
  int32_t nValue1;
  int32_t nHigh;
  int32_t nLow;
  int32_t nClose;
};
static_assert(sizeof(_StCDPData) == 16, "four values");

// What a registered window receives (lParam), valid during the message.
class CCommodityCDPData {
 public:
  uint32_t GetRegisterCommodityID() const { return m_nCommodityID; }
  const _StCDPData& GetCDPResponse() const { return m_response; }
  HRESULT GetResult() const { return m_nResult; }
  int SetCDPResponse(_StCDPData response) {
    m_response = response;
    return 1;
  }
  int SetResult(HRESULT result) {
    m_nResult = result;
    return 1;
  }

 protected:
  friend class CCommodityCDP;
  friend struct std::default_delete<CCommodityCDPData>;
  CCommodityCDPData() = default;
  virtual ~CCommodityCDPData() = default;
  int SetRegisterCommodityID(uint32_t commodityId) {
    if (commodityId == 0xFFFFFFFFu) return 0;
    m_nCommodityID = commodityId;
    return 1;
  }

 private:
  uint32_t m_nCommodityID = 0xFFFFFFFFu;
  _StCDPData m_response{0, 0, 0, 0};
  HRESULT m_nResult = E_FAIL;
};

namespace PSC {
class CPSCCommodityCDPHandle;
struct SCDPAnswer;
}  // namespace PSC
class CCommodityCDPNotifyWnd;

class CCommodityCDP : public ICommodityCDP {
 public:
  static constexpr size_t kCacheSize = 100;
  CCommodityCDP();
  ~CCommodityCDP() override;

  int Initialize() override;
  int Finalize() override;
  int Start() override;
  int Stop() override;
  void CleanCDPCatchData() override;
  int Register(uint32_t commodityId, HWND window, UINT message) override;
  int Unregister(uint32_t commodityId, HWND window, UINT message) override;
  void RequestsOf(HWND window, WindowRequests& out) const override;

  size_t CacheCount() const { return m_cache.size(); }
  PSC::CPSCCommodityCDPHandle* GetHandle() const { return m_pHandle.get(); }
  // The handle's answer (the notify window's message).
  void OnAnswer(const PSC::SCDPAnswer& answer);

 private:
  struct SEntry {
    std::unique_ptr<CCommodityCDPData> data;
    std::vector<std::pair<HWND, UINT>> windows;
  };
  struct SCached {
    std::unique_ptr<CCommodityCDPData> data;
    uint32_t commodityId;
  };
  static std::unique_ptr<CCommodityCDPData> NewData() {
    return std::unique_ptr<CCommodityCDPData>(new CCommodityCDPData());
  }

  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  std::unique_ptr<PSC::CPSCCommodityCDPHandle> m_pHandle;
  std::unique_ptr<CCommodityCDPNotifyWnd> m_pWnd;
  std::map<uint32_t, SEntry> m_registrations;
  std::deque<SCached> m_cache;
};
