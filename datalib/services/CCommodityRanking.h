// The ranking service: windows register for one (market, ranking) pair; the service keeps one
// data object per pair, lets the ranking handle fetch the list (again every minute) and sends the
// data object to every registered window whenever the list or its result changes. Owned by the
// data holder; UI thread only; stopped and finalised with the library.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "services/ICommodityRanking.h"

enum ERankingMarket : int32_t { eRankingMarketNone = 0 };
enum ERankingData : int32_t { eRankingDataNone = 0 };

// What a registered window receives (lParam), valid during the message. A negative result means
// the last query failed; the list is then empty.
class CCommodityRankingData {
 public:
  ERankingMarket GetRankingMarket() const { return m_eMarket; }
  ERankingData GetRankingData() const { return m_eData; }
  const std::deque<uint32_t>& GetContainerRankingCommodityID() const { return m_ids; }
  HRESULT GetResult() const { return m_nResult; }

 protected:
  friend class CCommodityRanking;
  friend struct std::default_delete<CCommodityRankingData>;
  CCommodityRankingData() = default;
  virtual ~CCommodityRankingData() = default;
  int SetRankingMarket(int market) {
    if (market < 1 || market > 7) return 0;
    m_eMarket = static_cast<ERankingMarket>(market);
    return 1;
  }
  int SetRankingData(int data) {
    if (data < 1 || data > 44) return 0;
    m_eData = static_cast<ERankingData>(data);
    return 1;
  }
  int SetResult(HRESULT result) {
    m_nResult = result;
    return 1;
  }

 private:
  ERankingMarket m_eMarket = eRankingMarketNone;
  ERankingData m_eData = eRankingDataNone;
  std::deque<uint32_t> m_ids;
  HRESULT m_nResult = E_FAIL;
};

// The windows of one registration (window, message number), told in list order.
class CRankingWindowList {
 public:
  virtual ~CRankingWindowList() = default;
  virtual void Append(HWND window, UINT message) { m_windows.emplace_back(window, message); }
  virtual bool Remove(HWND window, UINT message);
  virtual void Clear() { m_windows.clear(); }
  virtual bool Contains(HWND window, UINT message) const;
  bool IsEmpty() const { return m_windows.empty(); }
  const std::deque<std::pair<HWND, UINT>>& Pairs() const { return m_windows; }

 private:
  std::deque<std::pair<HWND, UINT>> m_windows;
};

namespace PSC {
class CPSCCommodityRankingHandle;
struct SRankingAnswer;
}  // namespace PSC
class CCommodityRankingNotifyWnd;

class CCommodityRanking : public ICommodityRanking {
 public:
  CCommodityRanking();
  ~CCommodityRanking() override;
  CCommodityRanking(const CCommodityRanking&) = delete;
  CCommodityRanking& operator=(const CCommodityRanking&) = delete;

  int Initialize() override;
  int Finalize() override;
  // The list size limit the handle starts with (the data setting; 0 keeps the default).
  void SetMaxCount(int maxCount) override;
  int Start() override;
  int Stop() override;
  int Register(int rankingMarket, int rankingKind, HWND window, UINT message) override;
  int Unregister(int rankingMarket, int rankingKind, HWND window, UINT message) override;
  void RequestsOf(HWND window, WindowRequests& out) const override;

  PSC::CPSCCommodityRankingHandle* GetHandle() const { return m_pHandle.get(); }
  size_t RegistrationCount() const { return m_registrations.size(); }
  // The handle's answer (the notify window's message).
  void OnAnswer(const PSC::SRankingAnswer& answer);

 private:
  struct SEntry {
    std::unique_ptr<CCommodityRankingData> data;
    std::unique_ptr<CRankingWindowList> windows;
  };

  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  int m_nMaxCount = 0;
  std::unique_ptr<PSC::CPSCCommodityRankingHandle> m_pHandle;
  std::unique_ptr<CCommodityRankingNotifyWnd> m_pWnd;
  std::map<uint32_t, SEntry> m_registrations;
};
