// The data library's session with the quote server: one TCP connection on which it logs in,
// subscribes and queries, and through which pushed frames reach the decoding thread. It loads the
// markets and commodities at start-up, keeps the reference-counted subscriptions, replays them
// after every reconnect and relays the session's events to the application. Made by the library's
// handler factory (handler type 1) and owned by the library; lives on the UI thread. The decoding
// thread reaches it only through IPSCSession, whose steps post or send to the session's sink.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "IVeskDataHandler.h"
#include "PSCAsyncSocket.h"
#include "PSCMessageItems.h"
#include "PSCNotifyWnd.h"
#include "PSCSideSession.h"
#include "IPSCSession.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

class CPSCAlarmDataHandler;
class CPSCCommodityBuilder;
class CPSCCommodityCfg;
class CPSCDataDispatcher;
class CPSCWatchdog;
struct STimeCheckParam;

class CPSCDataHandler : public IVeskDataHandler,
                        public IPSCSession,
                        public IPSCSinkOwner,
                        public IPSCMessageItemOwner,
                        public IPSCSocketOwner {
 public:
  CPSCDataHandler();
  ~CPSCDataHandler() override;
  CPSCDataHandler(const CPSCDataHandler&) = delete;
  CPSCDataHandler& operator=(const CPSCDataHandler&) = delete;
  // A picture of the window as "ErrCheck_<local time>.jpg" in the private log folder (older ones
  // pruned); 1 when written.
  static int SaveErrorSnapshot(HWND window);
  // A request serial (0-9999) that no pending request uses; it stays pending until released.
  // -1 when all 10,000 are pending.
  int NewRequestSerial();
  void ReleaseRequestSerial(int serial);

  // ---- life cycle ----
  int Initialize() override;
  int Finalize() override;
  int LoadData(int reloadKind) override;
  void FreeData() override;
  int Start() override;
  int Stop() override;
  int ImplInitializeStockData() override;

  // ---- connection ----
  int PSCConnect();
  int PSCDisconnect();
  int PSCReconnect(int full) override;
  // Writes one line completely; 1 when every byte went out. A peer that does not read makes it
  // wait for writability up to the send time-out, then fail (WSAETIMEDOUT) and go to the
  // reconnect path.
  int SendCommand(int length, const char* text);
  int SendCommand(const CString& line) { return SendCommand(line.GetLength(), line); }
  void SendKeepAliveRequest() override;
  void AsyncNotifyLostConnection() override;
  int NotifyConnectionLost() override;
  void RelayNotifyEvent(int event, LONG value);
  BOOL IsLibraryStarted() override { return m_bStarted ? TRUE : FALSE; }
  void RequestMarketData(uint16_t marketId) override { SendStockDataQuery(marketId); }
  void ResumeReading() override;
  // Reloading on a profile date that differs from the server's open date (off by default).
  void SetReloadSwitch(BOOL on) { m_bReloadSwitch = on ? 1 : 0; }
  // Whether a market's profile on the server differs from the database (before a full reconnect).
  int IsPSCModifyCommofityProfile();
  int GetReFetchCount(int index) const { return index >= 0 && index < 3 ? m_nReFetchCount[index] : -1; }
  int IsInitialized() const { return m_bInitialized; }
  // The watchdog's block as Initialize fills it; a test may shorten the intervals before then.
  void SetWatchdogIntervals(DWORD startupLimit, DWORD normalWait, DWORD interruptedWait, DWORD silenceLimit);
  CPSCWatchdog* GetWatchdog() const { return m_pWatchdog.get(); }
  int IsDataLoaded() const { return m_bDataLoaded; }
  int IsStarted() const { return m_bStarted; }
  int GetLoginState() const { return m_nLoginState.load(); }
  EQuoteLoginState GetQuoteLoginState() const override;
  // Logged in and the push socket still open.
  bool IsLinkUp() const;
  void SetSendTimeout(DWORD milliseconds) { m_nSendTimeout = milliseconds; }
  DWORD GetSendTimeout() const { return m_nSendTimeout; }
  // The fast-reconnect spacing (2000 ms).
  static constexpr DWORD kFastReconnectSpacing = 2000;

  // ---- subscriptions ----
  int AddSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) override;
  int CancelSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) override;
  int AddSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) override;
  int CancelSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) override;
  int AddMsgTypeSubscribe(int, int) override { return 1; }
  int CancelMsgTypeSubscribe(int, int) override { return 1; }
  int SubscribeCommodityData(uint32_t commodityId, int group, int extra);
  // The start time the handler keeps for an international commodity's tick list; false for any
  // other commodity or group, or when none is known.
  bool TickStartTimeOf(uint32_t commodityId, int group, LONG& start);
  int UnsubscribeCommodityData(uint32_t commodityId, int group, int extra);
  int SendSubscribe(uint32_t commodityId, int group, int extra);
  int SendUnsubscribe(uint32_t commodityId, int group, int extra);
  int SendStartupSubscriptions();
  void SendStartupCancellations();
  int ResendSubscriptions();
  void SendQuoteHostNameQuery();
  // The subscription count of (server key, channel, data group); 0 when none.
  uint32_t GetSubscriptionCount(uint32_t serverKey, BYTE channel, int group) const;

  // ---- query senders (each line is kept and sent again after a reconnect) ----
  void SendNewsContentQuery(int kind, int number) override;
  void SendMarDataQuery(uint32_t commodityId) override;
  void SendStockAnalysisQuery(uint32_t commodityId) override;
  void SendPublicNewsQuery(int number) override;
  void SendREGBrokerQuery(uint32_t commodityId) override;
  void SendF9DataQuery(int marketType, int item, int range) override;
  void SendRegionPriceQuery(const char* key) override;
  void SendPriceDataAfterClearQuery(uint32_t commodityId) override;
  void SendBrokerInvestItemQuery(const char* key) override;
  void SendInvestReportQuery(int a, int b, int c, const char* text) override;
  void SubscribeTaipeiExchangeTick() override;
  void SubscribeTaipeiExchange() override;
  // The side-session streams (news lists, news texts, warrant data).
  int StockNewsWindowChanged(uint32_t commodityId, bool added) override;
  void SetStockNewsWindowCount(HWND window, int count) override;
  int DeliverStockNews(uint32_t commodityId, std::deque<OrderType::SStockNews>* list, bool single) override;
  int DeliverStockNewsToWindows(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list, bool single,
                                const std::vector<HWND>& windows) override;
  int StockNewsContentWindowChanged(const char* key, bool added) override;
  int WarrantQueryRegistered(uint32_t commodityId, bool group) override;
  CPSCNewsDataHandler* GetNewsSession() const { return m_pNews.get(); }
  CPSCWarrantDataHandler* GetWarrantSession() const { return m_pWarrant.get(); }
  // Sends the kept stream lines again; 1 when all went out.
  int ResendStreamQueries();
  size_t GetStreamLineCount() const { return m_lstStreamLines.size(); }
  void SendStockMD5Query(uint16_t marketId);
  void SendStockDataQuery(uint16_t marketId);
  void SendStockDataQuery_BK(uint16_t marketId);

  // ---- commodity keys and market tables ----
  void MapCommodityServerKey(uint32_t commodityId, uint32_t serverKey);
  uint32_t QueryServerKeyByCommodityID(uint32_t commodityId) const;
  uint32_t QueryCommodityIDByMarketAndSysId(int market, int systemNumber) override;
  BOOL GetMarketMD5(uint16_t marketId, CString& text) const;
  void SetMarketSocketData(uint16_t marketId, LONG value);
  LONG GetMarketSocketData(uint16_t marketId) const;
  CPSCCommodityBuilder* GetBuilder() const { return m_pBuilder.get(); }
  CPSCNotifyWnd* GetSink() const { return m_pSink.get(); }
  CPSCDataDispatcher* GetDispatcher() const { return m_pDispatcher.get(); }
  CPSCAsyncSocket* GetSocket() const { return m_pSocket; }

  // ---- IVeskDataHandler: profiles and counters ----
  int ReGetMarketINTData(int value) override;
  int ReGetMarketData(int market, int extra) override;
  LONG GetPushTime() override { return m_nPushTime.load(); }
  uint64_t GetNetworkFlowReceiveInBytes() override;
  uint64_t GetNetworkFlowSendInBytes() override;
  int IsPushConnected() override { return m_bConnected; }
  void SetCommodityProperty(uint32_t commodityId, LONG value, ECommodityProperty property) override;
  BOOL QueryMarketProfile(int marketType, int item, LONG* value) override;
  BOOL QueryMarketNonTradeTime(int marketType, int* start, int* end) override;
  BOOL QueryINTProfile(uint32_t commodityId, int item, int* value) override;
  BOOL QueryINTNonTradeTime(uint32_t commodityId, int* start, int* end) override;
  // ---- international exchanges ----
  BOOL QueryINTTradeDay(int commodityId, WORD* year, BYTE* month, BYTE* day) override;
  // One exchange's query.
  int SendQueryINTDataInfoToPSC(int exchange) override;
  // "sendQUERY:1*18*48*<exchange>...\n"; 0 for an empty list or a line not sent.
  int SendQueryINTDataInfoToPSC(const std::vector<int>& exchanges);
  // Rebuilds the exchange table from the international market group and queries every exchange.
  int SendINTMarketQuery();
  // The index-th commodity of an exchange; 0xFFFFFFFF past the end or for an unknown exchange.
  uint32_t GetINTCommodityIdByExchID(int exchange, int index) override;
  BOOL GetINTCommodityIdsByExchID(int exchange, std::vector<int32_t>& ids) const;
  void SetMarketProfile(int marketType, LONG date, LONG openTime, LONG closeTime, LONG extTime);

  // ---- alerts: forwarded to the alert session (0, or -1 for the generators, without one) ----
  int AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) override;
  int RemoveAlarmGroup(int32_t groupIndex) override;
  int AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) override;
  int UpdateAlarmCommodityID(SAlarmCommodityMap alarms) override;
  int RemoveAlarmCommodityID(int32_t alarmIndex) override;
  int RegisterAlarmTriggerNotify(HWND window) override;
  int UnregisterAlarmTriggerNotify(HWND window) override;
  int GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) override;
  int GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) override;
  // Also the channel-230 decoder's lookup (decoding thread).
  int GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) override;
  int AlarmStockMediaChange() override;
  int GenerateAlarmGroupIndex() override;
  int GenerateAlarmIndex() override;
  int SaveAlarmToFile() override;
  CPSCAlarmDataHandler* GetAlarmSession() const { return m_pAlarm.get(); }
  // The usage report line; its texts cannot add fields or lines.
  void SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e, const char* f) override;

  // ---- IPSCSession (decoding thread) ----
  BOOL FindCommodityByServerKey(uint32_t serverKey, uint32_t* commodityId) override;
  void SetLastError(const char* text, HRESULT code) override;
  BOOL PostEvent(int event, LPARAM value) override;
  BOOL PostUserMessage(const char* text) override;
  BOOL PostPushName(const char* name, int length) override;
  CString GetPushName() override;
  BOOL PostNotice(WPARAM wParam, LPARAM lParam) override;
  int EnqueueMessageItem(int type, int subtype, LONG time, LONG serialNo, const char* text, int length) override;
  int EnqueueNewsItem(int type, LONG serialNo, int notify, LONG time, const char* text, int length,
                      const std::vector<BYTE>& newsGroup) override;
  BOOL PostMessageListReset(int type, int subtype, LONG value) override;
  LONG GetStoredNewsDate(int kind) override;
  int DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) override;
  int DeliverNewsDetail(int type, int key, const char* text, int length) override;
  void OnLoginRefused(const char* text) override;
  void OnLoginAccepted() override;
  void SetMarketDateAndZone(uint16_t marketId, LONG marketDate, int offsetMinutes, BOOL daylight) override;
  void CheckProfileOpenDate(uint16_t marketId, LONG openDate) override;
  int AsyncNotifyMarketDataUpdated(BOOL allMarkets, uint16_t marketId) override;
  int AsyncNotifyMarketMD5Updated(uint16_t marketId, const char* digest) override;
  int ApplyMarketProfileData(uint16_t marketId, const char* text, size_t length) override;
  int GetAlarmIndexByRid(int rid) override;
  BOOL PostNewsDate(int category, LONG date) override;
  CString GetRegionPriceQueryString() override;
  BOOL PostNoticeText(const CString& text) override;
  // Takes the ranking query text from the global settings (UI thread).
  void RefreshRegionPriceQueryString();

  // ---- sink and message items (UI thread) ----
  void RaiseEvent(int event, LONG value) override { RelayNotifyEvent(event, value); }
  BOOL IsEventEnabled(int event) override;
  void SetEventSwitch(int event, BOOL on);

 protected:
  // For a start-up loading done elsewhere (tests load commodities themselves).
  void SetDataLoaded(BOOL loaded) { m_bDataLoaded = loaded ? 1 : 0; }
  int PSCFetchData(BOOL ignoreSpecialMarkets);
  int WaitStockMD5(DWORD limitMs, DWORD sleepMs);
  int WaitSocketData(uint16_t marketId, DWORD limitMs);
  int WaitStockMD5Reconnect();
  int WaitSocketDataAfterHours();
  // The start-up loading's steps: configuration files, market rows, then every market's commodities.
  int ImplInitialAllCfgDB();
  int InitializeCommodityCfg();
  int FinalizeCommodityCfg();
  int InitializeAllMarketProfile(const CString& path);
  int FinalizeMarketProfile();
  BOOL GetCommodityDbPath(CString& path) const;
  BOOL GetGroupDbPath(CString& path) const;

 private:
  void RecordLastError(const char* text, HRESULT code);
  void RecordSendError(const char* text);
  // Sends a stream's line, keeping it for the replay after a reconnect.
  void SendStreamLine(const CString& line, const char* failure);
  void ReleaseSocket();
  void CleanUpInitialize();
  BOOL DataRegistrationRemove(uint32_t commodityId, int group, bool removeCommodity);

  int m_bInitialized = 0;
  int m_bDataLoaded = 0;
  int m_bStarted = 0;
  std::atomic<int> m_bConnected{0};  // also read by the watchdog thread
  std::atomic<int> m_nLoginState{0};  // the login decoder refuses on the decoding thread
  DWORD m_nSendTimeout = 5000;
  DWORD m_watchdogIntervals[4] = {15000, 0, 2000, 12000};  // 0: the push time-out setting
  DWORD m_nLastFastReconnect = 0;
  int m_nReFetchCount[3] = {2, 2, 2};  // markets 32, 40, 50 (decoding thread after Initialize)
  int m_bReloadSwitch = 0;
  std::atomic<int> m_bReconnectMD5Check{0};

  CPSCMessageItemQueue m_items;
  std::unique_ptr<CPSCNotifyWnd> m_pSink;
  std::unique_ptr<CPSCDataDispatcher> m_pDispatcher;
  std::unique_ptr<CPSCCommodityBuilder> m_pBuilder;
  std::unique_ptr<CPSCCommodityCfg> m_pCfg;
  std::unique_ptr<CPSCWatchdog> m_pWatchdog;
  CPSCAsyncSocket* m_pSocket = nullptr;
  std::unique_ptr<CPSCAlarmDataHandler> m_pAlarm;
  std::unique_ptr<CPSCNewsDataHandler> m_pNews;
  std::unique_ptr<CPSCWarrantDataHandler> m_pWarrant;

  std::atomic<LONG> m_nPushTime{0};
  // Frames the push socket cut whole over every connection: the watchdog's sign of life.
  std::atomic<uint64_t> m_nLinkFrames{0};
  // A login answer accepted, for the watchdog: written on the decoder thread, the watchdog may be gone.
  std::atomic<bool> m_bStallReset{false};
  std::atomic<DWORD> m_nPushTick{0};
  int m_eventSwitch[19];

  mutable std::mutex m_profileLock;
  LONG m_marketProfile[25][4] = {};

  // Commodity -> data groups registered by windows.
  std::map<uint32_t, std::set<int>> m_mapDataRegistration;
  // Server key -> channel -> data group -> count.
  std::unordered_map<uint32_t, std::map<BYTE, std::map<int, uint32_t>>> m_mapSubscription;

  struct SExchangeEntry {
    WORD year = 0;
    BYTE month = 0;
    BYTE day = 0;
    LONG offset = 0;
    std::vector<int32_t> commodities;
  };
  mutable std::mutex m_exchangeLock;  // replies arrive on the decoding thread
  std::map<int, SExchangeEntry> m_mapExchange;

  // The stream queries and exchange-rate subscriptions sent so far, in first-sent order.
  std::vector<CString> m_lstStreamLines;
  std::set<CString> m_setStreamLines;

  // Answers of channel 31 (written on the decoding thread).
  mutable std::mutex m_marketLock;
  std::map<uint16_t, CString> m_mapMarketMD5;
  std::map<uint16_t, LONG> m_mapMarketSocketData;
  std::atomic<int> m_bMD5Received{0};
  LONG m_bTFOData = 0;
  LONG m_bTFO2Data = 0;
  CString m_strPushName;
  CString m_strRegionPriceQuery;  // the UI thread's copy for the decoding thread
  mutable std::mutex m_regionQueryLock;
  std::mutex m_pushNameLock;
  std::mutex m_serialLock;
  int m_nLastRequestSerial = 0;
  std::set<int> m_setPendingSerials;
};

// The factory the library installs for handler type 1.
IVeskDataHandler* CreatePSCDataHandler();

}  // namespace PSC
