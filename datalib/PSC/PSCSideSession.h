// The side sessions: the stock-news and warrant services each keep a TCP session of their own
// to the query endpoint, log in with the main session's login block, and send their request
// lines there. What the server sends back enters the main session's frame queue, so the same
// decoders and the same stream hand-over serve it. The news service keeps every line it has
// active (one per key, counted by registered windows), the warrant service its newest query of
// each kind, and each sends them again after a reconnect.
// Owned by the quote-server session; lives on the UI thread (sockets, timers, registrations).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PSCAsyncSocket.h"
#include "ServiceRecords.h"
#include "platform/CString.h"
#include "platform/Wnd.h"
#include "platform/WinTypes.h"

namespace PSC {

class IPSCSinkOwner;
class CPSCSideSession;

// The reconnect delay: the interval raised to 2000 ms and the spread to 3000 ms when they are
// non-zero and lower; a spread of 0 (or below) gives the interval alone.
DWORD SideSessionReconnectDelay(int intervalMs, int spreadMs, DWORD tick);

// Sends the whole buffer; 1 when every byte went out. A full send buffer waits for writability,
// at most timeoutMs in all: a peer that stops reading is reported (WSAETIMEDOUT) and logged as
// any other send error, and gives 0.
int SendAll(CAsyncSocket* socket, const char* buffer, int length, DWORD timeoutMs);

// The socket of one side session. Frames go to the main session's queue; a close by the server
// tells the service that owns this socket, which arms its reconnect timer.
class CPSCSideSessionSocket : public CPSCAsyncSocket {
 public:
  CPSCSideSessionSocket(IPSCFrameQueue* queue, CPSCSideSession* service, DWORD maxFrameBytes);
  void OnClose(int nErrorCode) override;

 private:
  CPSCSideSession* m_pService;
};

// The log texts of one service's connect sequence.
struct SSideSessionTexts {
  const char* function;        // the log's function name
  const char* createFailed;
  const char* connectFailed;
  const char* loginFailed;
  const char* attachFailed;
};

class CPSCSideSession : public IPSCSocketOwner {
 public:
  CPSCSideSession(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes, const SSideSessionTexts& texts,
                  const char* windowName);
  ~CPSCSideSession() override;
  CPSCSideSession(const CPSCSideSession&) = delete;
  CPSCSideSession& operator=(const CPSCSideSession&) = delete;

  // Makes the hidden window that carries the reconnect timer.
  BOOL CreateNotifyWindow();
  int PSCConnect();
  int PSCDisconnect();
  int IsConnected() const { return m_bConnected; }
  CPSCSideSessionSocket* GetSocket() const { return m_pSocket.get(); }

  // Arms the reconnect timer once; 1 when a timer was started.
  int ScheduleReconnect();
  // Timer 1: disconnect, connect, and on success restore the session's requests.
  void OnReconnectTimer();
  BOOL IsReconnectPending() const { return m_nReconnectTimerID != 0 ? TRUE : FALSE; }
  // The delay the next schedule uses (the data settings unless a test set them).
  DWORD ReconnectDelay() const;
  void SetReconnectSettings(int intervalMs, int spreadMs);
  void SetSendTimeout(DWORD milliseconds) { m_nSendTimeout = milliseconds; }

  // IPSCSocketOwner: a socket broken by a bad frame is a lost session as well.
  void AsyncNotifyLostConnection() override { ScheduleReconnect(); }

  // Sends every active line again; 1 when all went out.
  int ResendActiveLines();
  size_t GetActiveLineCount() const { return m_lstActive.size(); }

 protected:
  // Whether a lost session is worth reconnecting now.
  virtual bool WantsReconnect() const;
  // Right after a successful connect (before PSCConnect returns 1).
  virtual void OnSessionConnected() {}
  // After the reconnect timer made a new session: sends the requests again (default: every
  // active line).
  virtual void OnSessionRestored() { ResendActiveLines(); }
  // A message of the notify window before its own handling; true when handled (result set).
  virtual bool OnNotifyMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }
  CWnd* GetNotifyWindow() const;
  const SSideSessionTexts& Texts() const { return m_texts; }
  DWORD SendTimeout() const { return m_nSendTimeout; }
  // Counts a window under the key; the first one sends (and keeps) addLine. 1 when the line
  // went out or was not needed.
  int AddKeyedLine(const std::string& key, const CString& addLine, const char* failure);
  // Uncounts a window; the last one drops the key and sends cancelLine (none when empty).
  int RemoveKeyedLine(const std::string& key, const CString& cancelLine, const char* failure);
  // Sends one line, connecting first when needed; logs failure with the error code otherwise.
  int SendLine(const CString& line, const char* failure);
  // A registration is served only by a connected session: connects when needed, else logs failure.
  int ConnectForRegistration(const char* failure);
  bool HasActiveKeys() const { return !m_lstActive.empty(); }
  bool HasActiveKey(const std::string& key) const { return m_mapWindows.count(key) != 0; }
  IPSCSinkOwner* Owner() const { return m_pOwner; }

 private:
  class CNotifyWindow;

  IPSCSinkOwner* m_pOwner;
  IPSCFrameQueue* m_pQueue;
  DWORD m_nMaxFrameBytes;
  SSideSessionTexts m_texts;
  CString m_strWindowName;
  std::unique_ptr<CPSCSideSessionSocket> m_pSocket;
  int m_bConnected = 0;
  DWORD m_nSendTimeout = 5000;
  bool m_bHaveSettings = false;
  int m_nReconnectInterval = 10000;
  int m_nReconnectSpread = 5000;
  UINT_PTR m_nReconnectTimerID = 0;
  std::unique_ptr<CNotifyWindow> m_pWnd;
  // The active lines in first-sent order, and the windows counted under each key.
  std::vector<std::pair<std::string, CString>> m_lstActive;
  std::map<std::string, int> m_mapWindows;
};

// The stock-news service: a commodity's news subscription (channel 43) and the content queries
// of single news items, each counted by the windows registered in the stream registry.
class CPSCNewsDataHandler : public CPSCSideSession {
 public:
  CPSCNewsDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes);
  // A window joined or left a commodity's news list.
  int AddStockNewsWindow(uint32_t commodityId);
  int RemoveStockNewsWindow(uint32_t commodityId);
  // The last full list that came for a subscribed commodity; null before one came.
  const std::deque<OrderType::SStockNews>* CachedStockNews(uint32_t commodityId) const;
  // A window joined or left a content key ("kind_date_serial").
  int AddStockNewsContentWindow(const char* key);
  int RemoveStockNewsContentWindow(const char* key);
  // The number of items older than today the window wants; the first count given stays.
  void SetWindowCount(HWND window, int count);
  // A commodity's news to its windows: a whole list replaces the commodity's cached list, a
  // pushed item goes out on top of that cached list (which stays as it was). A window with a
  // count gets today's items (today: YYYYMMDD) and at most that many older ones, in list order.
  // The number of windows that received it.
  int DeliverStockNews(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list, bool single,
                       const std::vector<HWND>& windows, long today);

 protected:
  bool WantsReconnect() const override;

 private:
  // UI thread only: the deliveries reach it through the sink.
  std::map<uint32_t, std::deque<OrderType::SStockNews>> m_mapCachedNews;
  std::map<HWND, int> m_mapWindowCounts;
};

// The warrant service: a warrant's exercise information and a stock's related warrants
// (channel 41). Every registration connects when needed and asks; the newest query of each kind
// is remembered and asked again after a reconnect. It reconnects whenever the library runs.
class CPSCWarrantDataHandler : public CPSCSideSession {
 public:
  CPSCWarrantDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes);
  // 0 (logged) when the session cannot connect; the query is sent otherwise.
  int RegisterWarrantInfo(uint32_t commodityId);
  int RegisterWarrantGroup(uint32_t commodityId);
  void SendWarrantInfoQuery(uint32_t commodityId);
  void SendWarrantGroupQuery(uint32_t commodityId);
  // The newest line of each kind again, the exercise information first.
  void ResendStockNewsCommand();
  const CString& GetLastWarrantInfoLine() const { return m_strInfoLine; }
  const CString& GetLastWarrantGroupLine() const { return m_strGroupLine; }

 protected:
  void OnSessionRestored() override { ResendStockNewsCommand(); }

 private:
  int Register(uint32_t commodityId, bool group);
  void SendQuery(const CString& line, const char* failure);

  CString m_strInfoLine;
  CString m_strGroupLine;
};

// The symbol of a commodity the data holder knows; empty for none.
CString SideSessionCommoditySymbol(uint32_t commodityId);

}  // namespace PSC
