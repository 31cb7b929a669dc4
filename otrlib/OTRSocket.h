// The one TCP connection to the order/trade-report host. OTRSocketTalk (owned by the data
// manager) keeps the host and the request sequence, paces requests at one per 50 ms and replaces
// a closed socket every 5 s; OTRSocket is the asynchronous socket of one connection: it cuts the
// received bytes into frames, drops acknowledgements, hands reports to the decoder, and writes
// each request frame whole (a short or blocked write goes on when the socket is writable).
// Everything lives on the UI thread that created it; the timer window and the socket end with
// OTRSocketTalk.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CLogCtrl.h"
#include "OTRFrame.h"
#include "platform/Socket.h"
#include "platform/Wnd.h"

class CKorvixOTRDM;
class OTRSocketTalk;

// Delivery of an accepted report payload to the data manager's decoder.
typedef int (*OTRSocketTalkCallback)(const CString* payload, CKorvixOTRDM* owner);

class OTRSocket : public CAsyncSocket, private KorvixOTRProtocol::IOTRFrameSink {
 public:
  static constexpr int kReceiveBufferSize = 2097152;

  OTRSocket(const CString& host, UINT port);
  ~OTRSocket() override;

  void Close() override;
  void OnReceive(int nErrorCode) override;
  void OnSend(int nErrorCode) override;
  void OnConnect(int nErrorCode) override;
  void OnClose(int nErrorCode) override;
  virtual BOOL CreateSocket();
  virtual BOOL ConnectHost();

  void SetOwner(OTRSocketTalk* owner) { m_pOwner = owner; }
  int IsConnected() const { return m_nConnected; }
  // Queues a request text (code and account block) for the pace timer.
  void QueueRequest(const CString& text) { m_sendQueue.push_back(text); }
  bool HasQueuedRequest() const { return !m_sendQueue.empty(); }
  // True while a frame is still being written.
  bool IsSending() const { return m_outOffset < m_out.size(); }
  // Takes the head of the queue (it leaves at most once).
  CString TakeRequest();
  // Starts writing one frame; the rest follows on OnSend.
  void SendFrame(std::string frame);
  void ReGetLogLevel();
  const KorvixOTRProtocol::COTRFrameAssembler& Assembler() const { return m_assembler; }

 private:
  void OnOTRFrame(const char* frame, int length, bool checkPassed) override;
  void OnOTRFrameDropped(const char* partial, int length, bool tooLong) override;
  void DispatchOTRPayload(const char* payload, int length);
  void FlushFrame();
  // Logs and forgets every request that will not leave on this connection.
  void DropUnsent(const char* reason);

  CString m_host;
  UINT m_port;
  std::vector<BYTE> m_receive;
  KorvixOTRProtocol::COTRFrameAssembler m_assembler;
  OTRSocketTalk* m_pOwner = nullptr;
  int m_nConnected = 0;
  std::deque<CString> m_sendQueue;
  std::string m_out;
  size_t m_outOffset = 0;
  VeskConfig::CLogCtrl m_log;
  VeskConfig::CLogCtrl m_dumpLog;
};

class OTRSocketTalkWnd : public CWnd {
 public:
  static constexpr UINT_PTR kSendTimer = 1;
  static constexpr UINT kSendPaceMs = 50;
  static constexpr UINT_PTR kReconnectTimer = 2;
  static constexpr UINT kReconnectMs = 5000;

  explicit OTRSocketTalkWnd(OTRSocketTalk* talk) : m_pTalk(talk) {}
  ~OTRSocketTalkWnd() override;
  BOOL CreateTimerWindow();

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  OTRSocketTalk* m_pTalk;
};

class OTRSocketTalk {
 public:
  OTRSocketTalk(const CString& host, UINT port, CKorvixOTRDM* owner, OTRSocketTalkCallback callback);
  ~OTRSocketTalk();
  OTRSocketTalk(const OTRSocketTalk&) = delete;
  OTRSocketTalk& operator=(const OTRSocketTalk&) = delete;

  // Queues a request text while connected; otherwise it is dropped (and logged).
  void Send(const CString& text);
  int IsConnected() const { return m_pSocket ? m_pSocket->IsConnected() : 0; }
  void ReGetLogLevel();
  int GetSequence() const { return m_nSequence; }
  OTRSocket* GetSocket() const { return m_pSocket.get(); }
  HWND GetTimerWindow() const { return m_wnd.GetSafeHwnd(); }

  // ---- from the socket and the timer window ----
  void Deliver(const CString& payload);
  void ArmReconnect();
  void KillReconnect();
  void OnSendTimer();
  void OnReconnectTimer();
  VeskConfig::CLogCtrl& Log() { return m_log; }

 private:
  void NewSocket();

  OTRSocketTalkWnd m_wnd;
  VeskConfig::CLogCtrl m_log;
  int m_nSequence = 0;
  std::unique_ptr<OTRSocket> m_pSocket;
  CString m_host;
  UINT m_port;
  CKorvixOTRDM* m_pOwner;
  OTRSocketTalkCallback m_callback;
};
