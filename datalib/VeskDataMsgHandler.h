// The update fan-out: keeps which windows watch which commodity and data group, and on the UI
// thread sends WM_VESK_DATA_TRIGGER to them when the decoders post WM_VESK_DATA_ARRIVED to its
// hidden notification window. Also keeps the one-shot queries, the delayed release of unused
// subscriptions, the system-event and message-type registrations, the data-stream registrations
// and the connection state, and relays log lines to the main window. One object, owned by the
// data holder; every entry point but the posted message runs on the UI thread, so the tables
// take no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "BaseData.h"
#include "VeskStreamRegistry.h"
#include "WindowRequest.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CVeskCommodityRepository;
class CVeskDataMsgHandler;
class IVeskDataHandler;

// The hidden window that receives the posted updates and runs the delayed-release timer.
class CVeskDataMsgHandlerNotifyWnd : public CWnd {
 public:
  explicit CVeskDataMsgHandlerNotifyWnd(CVeskDataMsgHandler* owner) : m_pOwner(owner) {}
  BOOL CreateSink();
  UINT_PTR m_nTimerID = 0;

 protected:
  LRESULT OnVeskDataArrived(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardToMain(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CVeskDataMsgHandler* m_pOwner;
};

class CVeskDataMsgHandler {
 public:
  enum ERegistrationKind { eTrigger = 0, eQuery = 1 };
  static constexpr UINT_PTR kDelayTimerID = 1;
  static constexpr int kMsgKeyCount = 7;
  static constexpr int kSysEventCount = 19;

  CVeskDataMsgHandler();
  ~CVeskDataMsgHandler();
  CVeskDataMsgHandler(const CVeskDataMsgHandler&) = delete;
  CVeskDataMsgHandler& operator=(const CVeskDataMsgHandler&) = delete;

  // Where commodities are looked up; the data holder sets it before Initialize.
  void SetCommodityRepository(CVeskCommodityRepository* repository) { m_pRepository = repository; }
  // The quote-server side; null makes the subscriptions no-ops (tests of the tables alone).
  void SetDataHandlerSource(IVeskDataHandler* (*source)()) { m_pfnDataHandler = source; }

  // cacheTimeMs: the data setting's RegisterTriggerCacheTime (1 to 999 become 1000).
  int Initialize(int cacheTimeMs);
  int Finalize();
  int Start();
  int Stop();
  BOOL IsInitialized() const { return m_bInitialized; }
  BOOL IsStarted() const { return m_bStarted; }
  void Clear();

  // ---- triggers ----
  int Register(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group, int kind, int extra);
  int Unregister(HWND window, uint32_t commodityId, VeskDataGroup::EDataGroupType group, int extra);
  // Drops the window from every table (triggers, queries, events, message types, streams).
  // Drops every registration of the window; `logForgotten` names each trigger it still had.
  void RemoveWindow(HWND window, bool logForgotten = false);
  VeskDataGroup::CBaseData* GetCommodityGroupData(uint32_t commodityId, VeskDataGroup::EDataGroupType group) const;
  // The handler of WM_VESK_DATA_ARRIVED.
  void DataIn_(uint32_t commodityId, LPARAM lParam);
  BOOL IsDispatching() const { return m_bDispatching; }
  size_t GetRegistrationCount(uint32_t commodityId, VeskDataGroup::EDataGroupType group) const;

  // ---- delayed release ----
  int GetTriggerCacheTime() const { return m_nCacheTime; }
  BOOL IsDelayedRelease() const { return m_bDelayedRelease; }
  void SetDelayedRelease(BOOL on) { m_bDelayedRelease = on; }
  // Releases every queued entry now (the timer keeps running).
  void FlushDelayedRelease();
  void OnDelayTimer();

  // ---- push time, system events, message types ----
  LONG GetPushTime();
  LONG GetPushMinute();
  int RegisterSysEvent(HWND window, int event);
  int UnregisterSysEvent(HWND window, int event);
  int RegisterMsgType(HWND window, int kind, int type);
  int UnregisterMsgType(HWND window, int kind, int type);
  // 0 when the event must also be broadcast, 1 when it is fully handled.
  int PostSystemEvent(int event, int value);
  int BroadcastSysEvent(int event, int value);
  int BroadcastMsgIn(int kind, int type, LPARAM value);
  static int SendNewsDetail(const std::vector<HWND>& windows, int kind, int serialNo, const char* text);
  int GetConnectionState() const { return m_nConnectionState; }
  int GetConnectionStateValue() const { return m_nConnectionValue; }

  CVeskStreamRegistry& GetStreams() { return m_streams; }
  // What the window holds (triggers, queries, streams; not the pushed messages and events), appended to `out`.
  void RequestsOf(HWND window, WindowRequests& out) const;

  // WM_VESK_FORWARD_TO_MAIN: sends (message, 0, value) to the main window; 1.
  int ForwardToMain(UINT message, LPARAM value);
  HWND GetNotifyWnd() const { return m_pNotifyWnd ? m_pNotifyWnd->GetSafeHwnd() : nullptr; }
  // The notification window of the live handler, for the log relays (any thread).
  static HWND GetNotifyWindowHandle() { return sm_hNotify.load(std::memory_order_acquire); }

 private:
  struct SRegistration {
    HWND hwnd;
    int kind;
  };
  struct SGroupEntry {
    int arrived = 0;
    std::vector<SRegistration> regs;  // ascending by handle, one per window
  };
  struct SCommodityEntry {
    std::map<int, SGroupEntry> groups;
  };
  struct SDelayEntry {
    uint32_t tick;
    uint32_t commodityId;
    VeskDataGroup::EDataGroupType group;
  };

  IVeskDataHandler* DataHandler() const { return m_pfnDataHandler ? m_pfnDataHandler() : nullptr; }
  void ReleaseRecord(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
  void CancelAndRelease(uint32_t commodityId, VeskDataGroup::EDataGroupType group, bool cancel);
  void RemoveGroupEntry(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
  void ReleaseDueEntries(bool all);
  void ClearCurrentIf(uint32_t commodityId, VeskDataGroup::EDataGroupType group);
  // The class name of every window with trigger registrations, counted per registration.
  void RememberWindowName(HWND window);
  void ForgetWindowName(HWND window);
  void PostToMain(UINT message, WPARAM wParam, LPARAM lParam);

  CVeskCommodityRepository* m_pRepository = nullptr;
  IVeskDataHandler* (*m_pfnDataHandler)() = nullptr;
  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  BOOL m_bDelayedRelease = FALSE;
  int m_nCacheTime = 0;
  std::deque<SDelayEntry> m_delayQueue;
  struct SWindowName {
    CString name;
    int count = 0;
  };
  std::map<HWND, SWindowName> m_mapWindowName;
  std::unordered_map<uint32_t, SCommodityEntry> m_mapTrigger;
  std::vector<HWND> m_msgTypes[kMsgKeyCount][kMsgKeyCount];
  std::set<HWND> m_sysEvents[kSysEventCount];
  int m_nConnectionState = 6;
  int m_nConnectionValue = 0;
  BOOL m_bDispatching = FALSE;
  int m_nDestroyHook = 0;  // the platform's window-end notice, while initialised
  static void OnWindowDestroyed(HWND window, void* context);
  CVeskDataMsgHandlerNotifyWnd* m_pNotifyWnd = nullptr;
  uint32_t m_nCurrentID = 0xFFFFFFFFu;
  int m_nCurrentGroup = VeskDataGroup::eDataGroupCount;
  VeskDataGroup::CBaseData* m_pCurrentData = nullptr;
  // Written on the window thread, read by the decoders (a big trade is checked against it).
  std::atomic<LONG> m_nPushTime{-1};
  LONG m_nPushMinute = -1;
  CVeskStreamRegistry m_streams;

  static std::atomic<HWND> sm_hNotify;
};
