// The one entry point of the history feed: the main program starts, clears and stops the feed
// here, windows register for history here, and displays ask it to prepare volatilities. It owns
// the history source (made from the address's scheme), the volatility repository and the
// host-ping thread. A process-wide object used on the UI thread; it ends at library unload,
// where it stops the ping thread cooperatively and releases the rest.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "CPing.h"
#include "HistoryPeriods.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CBaseHistoryDataSource;
class CAdvHistoryDataRepository;

class CHistoryDataMgr {
 public:
  static CHistoryDataMgr& Instance();
  // The manager when one is made, else null (nothing is made).
  static CHistoryDataMgr* Existing() { return sm_pInstance; }
  static void CreateObject();
  [[noreturn]] static void ExceptionControl();

  // The address the main program hands over: user and password are percent-escaped, so that
  // any character of a password survives the URL.
  static CString MakeHistoryAddress(const char* scheme, const char* host, unsigned port, const char* user,
                                    const char* password);

  int InitializeHistoryMgr(const char* url);
  void InitializePingThread(CWnd* window);
  void FinalizeHistoryMgr();
  int RegisterStockHistoryData(HWND window, uint32_t commodity, EStdHistory type);
  void UnregisterStockHistoryData(HWND window, uint32_t commodity, EStdHistory type);
  void NotifyClearINTData(unsigned long exchange);
  void NotifyClearData();
  int RequestPrepareHVolatility(uint32_t commodity);
  long GetHistoryVolatilityRange() const;

  static EStdHistory QueryMarByTickType(EStdHistory type) { return HistoryPeriod::QueryMarByTickType(type); }
  static EStdHistory QueryTickByMarType(EStdHistory type) { return HistoryPeriod::QueryTickByMarType(type); }
  static EStdHistory QueryTAtoRecoverType(EStdHistory type, int restore) {
    return HistoryPeriod::QueryTAtoRecoverType(type, restore);
  }
  static EStdHistory QueryRecovertoTAType(EStdHistory type) { return HistoryPeriod::QueryRecovertoTAType(type); }

  CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
  void SetNotifyWnd(CWnd* window);
  CPing GetPingObject() const { return m_Ping; }
  void GetPingHost(CString& host) const;
  int GetPingDeltaTime() const { return m_nPingDeltaTime; }
  void SetPingDeltaTime(int seconds) { m_nPingDeltaTime = seconds; }

  CBaseHistoryDataSource* GetSource() const { return m_pSource; }
  CAdvHistoryDataRepository* GetRepository() const { return m_pRepository; }
  // Stops the ping thread (as unload does); true when it ended within the wait.
  bool StopPingThread(DWORD waitMs = 5000);
  bool IsPingThreadRunning() const;

 private:
  CHistoryDataMgr() = default;
  virtual ~CHistoryDataMgr();
  CHistoryDataMgr(const CHistoryDataMgr&) = delete;
  CHistoryDataMgr& operator=(const CHistoryDataMgr&) = delete;

  CBaseHistoryDataSource* CreateHistoryDataSource(const char* url);
  static DWORD PingThreadProc(LPVOID parameter);

  CBaseHistoryDataSource* m_pSource = nullptr;
  CAdvHistoryDataRepository* m_pRepository = nullptr;
  HANDLE m_hPingThread = nullptr;
  CPing m_Ping;
  CWnd* m_pNotifyWnd = nullptr;
  CString m_strPingHost;
  std::atomic<int> m_nPingDeltaTime{0};
  // What the ping thread reads while the UI thread may change it.
  mutable std::mutex m_pingLock;
  HWND m_hPingNotifyWnd = nullptr;

  static CHistoryDataMgr* sm_pInstance;
  static int sm_bIsDestoryed;
};
