// The ranking handle: asks the quote server's query port for one (market, ranking) list at a
// time on the request engine's pool, turns the answer's symbols into commodity identifiers on the
// UI thread and hands each list to its owner's window (a sent message, lParam an SRankingAnswer
// valid during the call). Every registered list is asked again at second 0 of each minute of the
// quote server's clock. Owned and driven by the ranking service on the UI thread.
#pragma once

#include <vector>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "VeskAsyncRequestEngine.h"
#include "platform/CString.h"

namespace PSC {

// What the owner receives.
struct SRankingAnswer {
  HRESULT result = E_FAIL;
  int market = 0;
  int data = 0;
  std::deque<uint32_t> commodityIds;
};

// (ranking << 16) | market for a valid pair, else 0; and back.
uint32_t MakeRankingKey(int market, int data);
int RankingKeyMarket(uint32_t key);
int RankingKeyData(uint32_t key);
// Rankings that are never cut to the list size limit.
bool IsUncutRanking(int data);
// "sendQUERY:27*<data code>*<market code>\n".
CString MakeRankingQueryLine(int serverMarket, int serverData);
// Reads an answer (market byte, then "*"-separated or 6-character symbols) into symbols; the
// status when it does not fit (0x8000FFFF), else S_OK.
HRESULT ParseRankingAnswer(const std::vector<BYTE>& answer, int serverMarket, std::deque<std::string>& symbols);

struct SRankingRequest {
  typedef uint32_t Key;
  DWORD flags = 0;
  SRankingAnswer answer;
  int serverMarket = -1;
  int serverData = -1;
  std::deque<std::string> replySymbols;
  HRESULT queryResult = E_FAIL;
  const int* limit = nullptr;       // the handle's list size limit
  const DWORD* timeoutMs = nullptr;  // the handle's exchange time-out

  void Execute(const SVeskQueryContext& context);
  bool Finish();
  LPARAM Public() { return reinterpret_cast<LPARAM>(&answer); }
};

class CRankingClockWnd;

class CPSCCommodityRankingHandle {
 public:
  static constexpr DWORD kQueryTimeoutMs = 30000;
  static constexpr int kDefaultLimit = 150;
  CPSCCommodityRankingHandle();
  ~CPSCCommodityRankingHandle();
  CPSCCommodityRankingHandle(const CPSCCommodityRankingHandle&) = delete;
  CPSCCommodityRankingHandle& operator=(const CPSCCommodityRankingHandle&) = delete;

  void SetClient(HWND window, UINT message) { m_engine.SetClient(window, message); }
  void SetLimit(int limit) { m_nLimit = limit; }
  int GetLimit() const { return m_nLimit; }
  void SetQueryTimeout(DWORD milliseconds) { m_nTimeoutMs = milliseconds; }
  // The query server's address (the push server's when it is not configured) and the login.
  BOOL Initialize();
  BOOL Initialize(const SVeskQueryLogin& login);
  // Also makes the window that follows the quote server's clock (system event 1).
  BOOL Start();
  BOOL Stop();
  BOOL Finalize();
  BOOL Register(int market, int data);
  BOOL Unregister(int market, int data);
  BOOL IsStarted() const { return m_engine.IsStarted(); }
  const SVeskQueryLogin* GetLogin() const { return m_engine.GetLogin(); }
  HWND GetClockHwnd() const;
  size_t RequestCount() const { return m_engine.RequestCount(); }

  // System event 1 (lParam packed time): at second 0 every idle list is asked again. 1 for
  // event 1, 0 for the others.
  LRESULT OnSysEvent(WPARAM event, LPARAM packedTime);
  // Queues every idle request again; cancelled idle ones are dropped. How many went out.
  int RefreshAll();

 private:
  CVeskAsyncRequestEngine<SRankingRequest> m_engine;
  int m_nLimit = kDefaultLimit;
  DWORD m_nTimeoutMs = kQueryTimeoutMs;
  std::unique_ptr<CRankingClockWnd> m_pClock;
};

}  // namespace PSC
