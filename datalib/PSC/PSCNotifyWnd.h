// The quote-server session's hidden sink window "PSCDataHandler Notification Sink": the only way
// from the decoding thread and the socket back to the session on the UI thread. Posted: events,
// message-item drain, list reset, lost connection (reconnect timer) or fast reconnect, notices,
// keep-alive, the login box and the push name. Sent (synchronous, data valid during the call):
// stream deliveries and news details to the registered windows. Created and destroyed by the
// session on the UI thread; destroying it stops the reconnect timer.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "VeskStreamRegistry.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CVeskDataMsgHandler;

namespace OrderType {
struct SStockNews;
}  // namespace OrderType

namespace PSC {

class CPSCDataDispatcher;
class CPSCMessageItemQueue;

// The session's side of the sink (UI thread).
class IPSCSinkOwner {
 public:
  virtual ~IPSCSinkOwner() = default;
  // The session's event step (event 1 to 19, value).
  virtual void RaiseEvent(int event, LONG value) = 0;
  // Reconnects the push connection: 0 fast, 1 from the reconnect timer; nonzero on success.
  virtual int PSCReconnect(int fromTimer) = 0;
  virtual void SendKeepAliveRequest() = 0;
  // Reconnecting happens only while the data library is started.
  virtual BOOL IsLibraryStarted() = 0;
  // A market's profile data is wanted (asked for on the UI thread, where the socket lives).
  virtual void RequestMarketData(uint16_t /*marketId*/) {}
  // The decoding queue has room again: the push socket reads what waits.
  virtual void ResumeReading() {}
  // A commodity's stock news for the windows registered for it (single: one pushed item); the
  // number of windows that received it. The default sends the list as it stands.
  virtual int DeliverStockNewsToWindows(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list,
                                        bool single, const std::vector<HWND>& windows);
};

class CPSCNotifyWnd : public CWnd {
 public:
  static constexpr UINT kEvent = WM_USER;                  // 1024
  static constexpr UINT kDrainMessages = WM_USER + 1;      // 1025
  static constexpr UINT kResetMessageList = WM_USER + 2;   // 1026
  static constexpr UINT kLostConnection = WM_USER + 3;     // 1027
  static constexpr UINT kNotice = WM_USER + 4;             // 1028
  static constexpr UINT kKeepAlive = WM_USER + 5;          // 1029
  static constexpr UINT kUserMessage = WM_USER + 6;        // lParam: CString*, the handler deletes it
  static constexpr UINT kPushName = WM_USER + 7;           // lParam: CString*, the handler deletes it
  static constexpr UINT kStreamDelivery = WM_USER + 8;     // sent; lParam: SStreamDelivery*
  static constexpr UINT kNewsDetail = WM_USER + 9;         // sent; lParam: SNewsDetail*
  static constexpr UINT kRestartQuestion = WM_USER + 10;   // lParam: CString*, the handler deletes it
  static constexpr UINT kMarketDataWanted = WM_USER + 11;  // wParam: the market id
  static constexpr UINT kNewsDate = WM_USER + 12;          // wParam: the category, lParam: the date
  static constexpr UINT kNoticeText = WM_USER + 13;        // lParam: CString*, the handler deletes it
  static constexpr UINT kErrorSnapshot = WM_USER + 14;     // the watchdog's long silence: a picture
  static constexpr UINT kQueueRoom = WM_USER + 15;         // the decoding queue has room again
  static constexpr UINT_PTR kReconnectTimerID = 1;

  CPSCNotifyWnd(IPSCSinkOwner* owner, CPSCMessageItemQueue* items);
  ~CPSCNotifyWnd() override;

  BOOL CreateSink();
  // The fan-out whose stream registrations the deliveries use (null: the data holder's).
  void SetMsgHandler(CVeskDataMsgHandler* handler) { m_pMsgHandler = handler; }
  // Deliveries are refused while this dispatcher stops.
  void SetDispatcher(const CPSCDataDispatcher* dispatcher) { m_pDispatcher = dispatcher; }
  // The reconnect settings (the data settings' "ReconnectTimerInterval" and
  // "ReconnectTimerRandomSeed"); without a call they are read from the data holder's settings.
  void SetReconnectSettings(int intervalMs, int randomSeedMs);

  // 1 when timer 1 was started (a delay of 0 or a running timer: 0).
  int SetReconnectTimer(UINT delayMs);
  UINT_PTR GetReconnectTimerID() const { return m_nReconnectTimerID; }
  // The delay a lost connection arms the timer with.
  UINT ReconnectDelay() const;
  // Set while a reconnect timer runs (process-wide).
  static BOOL IsReconnectPending();

  // ---- any thread ----
  BOOL PostEvent(int event, LPARAM value);
  BOOL PostUserMessage(const char* text);
  BOOL PostPushName(const char* name, int length);
  // A category's news date, stored in the global settings on the UI thread.
  BOOL PostNewsDate(int category, LONG date);
  // A notice text for the main window (WM_VESK_PSC_NOTICE, wParam 0, lParam the text), kept
  // until the main window has had it.
  BOOL PostNoticeText(const CString& text);
  // The restart question of a changed commodity profile (Yes/No), asked on the UI thread; Yes
  // closes the application. lines: the log lines of the answers (yes, then no).
  BOOL PostRestartQuestion(const char* text, const char* yesLine, const char* noLine);
  BOOL PostMarketDataWanted(uint16_t marketId);
  // Sent: the number of windows that received it; 0 while stopping or without a sink.
  int DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam);
  // A commodity's stock news, handed to the owner with the windows registered for it.
  int DeliverStockNews(uint32_t commodityId, std::deque<OrderType::SStockNews>* list, bool single);
  int DeliverNewsDetail(int kind, int serialNo, const char* text);

  struct SStreamDelivery {
    EVeskStream stream;
    const std::string* key;
    WPARAM wParam;
    LPARAM lParam;
    int stockNews = 0;  // 1 a commodity's news list, 2 one pushed item: the owner delivers it
  };
  struct SNewsDetail {
    int kind;
    int serialNo;
    const char* text;
  };

 protected:
  LRESULT OnPSCEvent(WPARAM wParam, LPARAM lParam);
  LRESULT OnPushMessagesQueued(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewsDateNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnAsyncSocketLostConnection(WPARAM wParam, LPARAM lParam);
  LRESULT OnPSCNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeepAlive(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPushName(WPARAM wParam, LPARAM lParam);
  LRESULT OnStreamDelivery(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewsDetail(WPARAM wParam, LPARAM lParam);
  LRESULT OnRestartQuestion(WPARAM wParam, LPARAM lParam);
  LRESULT OnMarketDataWanted(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewsDate(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM lParam);
  LRESULT OnErrorSnapshot(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueueRoom(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool DeliveriesRefused() const;
  CVeskDataMsgHandler* MsgHandler() const;

  IPSCSinkOwner* m_pOwner;
  CPSCMessageItemQueue* m_pItems;
  CVeskDataMsgHandler* m_pMsgHandler = nullptr;
  const CPSCDataDispatcher* m_pDispatcher = nullptr;
  UINT_PTR m_nReconnectTimerID = 0;
  bool m_bHaveSettings = false;
  int m_nReconnectInterval = 10000;
  int m_nReconnectSeed = 5000;
  std::atomic<HWND> m_hSafe{nullptr};
};

}  // namespace PSC
