// The quote-server push socket: an asynchronous socket whose read notifications, on the thread
// that owns it (the UI thread), read everything waiting into the frame cutter and hand the cut
// frames to the decoding thread's queue; it counts the bytes sent and received and reports a
// connection lost by the peer, or broken by a frame that breaks the protocol, to its owner.
// Made by the session after its login exchange (attached to the connected handle for read and
// close notices) and deleted by it when it disconnects.
#pragma once

#include <cstdint>

#include "PSCFrameCutter.h"
#include "platform/Socket.h"

namespace PSC {

// What the socket tells its session.
class IPSCSocketOwner {
 public:
  virtual ~IPSCSocketOwner() = default;
  // The connection ended without the session closing it: posts the lost-connection message
  // (1027, wParam 0) to the session's sink, whose handler arms the reconnect timer.
  virtual void AsyncNotifyLostConnection() = 0;
};

class CPSCAsyncSocket : public CAsyncSocket {
 public:
  CPSCAsyncSocket(IPSCFrameQueue* queue, IPSCSocketOwner* owner, DWORD maxFrameBytes = kDefaultMaxFrameBytes);
  ~CPSCAsyncSocket() override;

  void Close() override;
  // Adds what was read (not peeked) to the received count.
  int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
  int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
  void OnReceive(int nErrorCode) override;
  void OnConnect(int nErrorCode) override;
  void OnClose(int nErrorCode) override;
  // A stream socket for every event, bound to no address.
  virtual BOOL Create(UINT nSocketPort = 0);

  uint64_t GetBytesSent() const { return m_nBytesSent; }
  uint64_t GetBytesReceived() const { return m_nBytesReceived; }
  void SetSkip(BOOL skip) { m_cutter.SetSkip(skip); }
  const CPSCFrameCutter& GetCutter() const { return m_cutter; }

 private:
  void ConnectionLost();

  IPSCSocketOwner* m_pOwner;
  CPSCFrameCutter m_cutter;
  uint64_t m_nBytesSent = 0;
  uint64_t m_nBytesReceived = 0;
  bool m_bClosing = false;
};

}  // namespace PSC
