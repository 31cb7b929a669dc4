// One technical-analysis history fetch and the feed's query engine. A request is made on the UI
// thread by QueryHistoryAsync, runs its whole exchange (connect, log in, ask for the server's
// name and the history, read the answer) on a worker of the engine's pool, and comes back to the
// UI thread, where it is sent to the window that asked for it and then deleted by the engine.
// CPSCAsyncTAQuery is the process's one engine: its owner (the push-server source) initialises
// and starts it, and stops and finalises it; requests still queued then are deleted undelivered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "HistoryPeriods.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

struct SVeskQueryContext;

class CPSCAsyncTAQueryData : public CObject {
  DECLARE_DYNAMIC(CPSCAsyncTAQueryData)

 public:
  // What the engine needs of a request.
  typedef uint64_t Key;
  static constexpr bool kReleaseAfterFinish = true;
  DWORD flags = 0;

  CPSCAsyncTAQueryData();
  ~CPSCAsyncTAQueryData() override;
  CPSCAsyncTAQueryData(const CPSCAsyncTAQueryData&) = delete;
  CPSCAsyncTAQueryData& operator=(const CPSCAsyncTAQueryData&) = delete;

  virtual void Release() { delete this; }
  virtual BOOL HasReceiver() const { return m_hNotifyWnd && m_nNotifyMsg; }
  // The whole fetch on the calling thread.
  virtual void Execute();
  void Execute(const SVeskQueryContext&) { Execute(); }
  // UI thread: hands the finished request to its window (always false: it delivers itself).
  bool Finish();
  LPARAM Public() { return reinterpret_cast<LPARAM>(this); }

  // The seconds an exchange may take (20 unless changed, for example by a test).
  static void SetExchangeTimeoutMs(DWORD milliseconds);
  static DWORD GetExchangeTimeoutMs();

  int64_t* m_pDoneTime = nullptr;
  int64_t* m_pElapsedTime = nullptr;
  HRESULT m_hrResult;
  CString m_strHost;
  int m_nPort = 0;
  CString m_strUser;
  CString m_strPassword;
  EStdHistory m_eType = StdMarNone;
  uint32_t m_nCommodityID = 0xFFFFFFFFu;
  int m_nDataClass = 0;
  int m_nSubKind = -1;
  BYTE* m_pData = nullptr;
  uint32_t m_nDataLength = 0;
  int16_t m_nRecordSize = 0;
  int m_nRawSubKind = 0;
  HWND m_hNotifyWnd = nullptr;
  UINT m_nNotifyMsg = 0;
  BOOL m_bSucceeded = FALSE;
  // Taken on the UI thread when the request is made, so the worker never reads the data library.
  CString m_strSymbol;
  // The server's name from the answer; written to the settings on the UI thread.
  std::string m_strServerName;
};

// The history exchange itself (time-out `timeoutMs`), for the request and for tests.
struct STAExchangeResult;
HRESULT RunTAQueryExchange(const char* host, int port, const char* user, const char* password, const char* symbol,
                           int32_t kind, DWORD timeoutMs, STAExchangeResult& out);

class CPSCAsyncTAQuery {
 public:
  static BOOL Initialize();
  // Starts one worker per processor; the pool grows while every worker is busy (up to eight per
  // processor) and shrinks back once nothing runs. Both resizings happen off the UI thread.
  static BOOL Start();
  static BOOL Stop();
  static BOOL Finalize();
  static BOOL IsInitialized();
  static BOOL IsStarted();
  // 0 for no request or a stopped engine (the caller keeps it); otherwise the engine owns it.
  static BOOL AsyncQuery(CPSCAsyncTAQueryData* request);
  // Pool bounds (tests shrink them); 0 keeps the processor-based default.
  static void SetPoolBounds(int minThreads, int maxThreads);
  static int GetPoolSize();
  static int GetExecutingCount();
  // Requests queued, running or not yet back with their window: 0 once every answer was delivered.
  static size_t GetUndeliveredCount();
};

// Makes a request and queues it; 1 when queued, 0 (request deleted) when refused.
int QueryHistoryAsync(const char* host, int port, const char* user, const char* password, EStdHistory type,
                      uint32_t commodityId, HWND notifyWnd, UINT notifyMsg);
