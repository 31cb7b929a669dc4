// The quote-server push socket: an asynchronous socket whose read notifications, on the thread
// that owns it (the UI thread), read everything waiting into the frame cutter and hand the cut
// frames to the decoding thread's queue; it counts the bytes sent and received and reports a
// connection lost by the peer, or broken by a frame that breaks the protocol, to its owner.
// A notice reads at most kReadBudget bytes and goes back to the message loop; while the
// decoding queue is full it reads nothing (TCP slows the peer) until the queue's room notice,
// posted to the owner's window, comes back through ResumeReading.
// Made by the session after its login exchange (attached to the connected handle for read and
// close notices) and deleted by it when it disconnects.
#pragma once

#include <atomic>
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
  static constexpr size_t kReadBudget = 256u * 1024;
  // Where the queue's room notice goes (the session's sink); without one the socket never pauses.
  void SetRoomNotice(HWND window, UINT message) {
    m_hRoomWindow = window;
    m_nRoomMessage = message;
  }
  // Raised by every frame cut whole, for the watchdog's thread (null: none). Bytes are no sign
  // of life: a length that lies makes every later byte part of one frame that never ends.
  void SetFrameCounter(std::atomic<uint64_t>* counter) { m_pFrameCounter = counter; }
  // The room notice: reads what waits, as a read notice would.
  void ResumeReading();
  bool IsReadingPaused() const { return m_bReadPaused; }
  // The most one read notice took in.
  size_t GetMostReadInOneNotice() const { return m_nMostReadInOneNotice; }
  // A stream socket for every event, bound to no address.
  virtual BOOL Create(UINT nSocketPort = 0);

  uint64_t GetBytesSent() const { return m_nBytesSent; }
  uint64_t GetBytesReceived() const { return m_nBytesReceived; }
  void SetSkip(BOOL skip) { m_cutter.SetSkip(skip); }
  const CPSCFrameCutter& GetCutter() const { return m_cutter; }

 private:
  void ConnectionLost();
  // One log line of what the end of this connection leaves unhandled.
  void LogWhatCloseDrops(const char* function, int line);
  void ReadNotice();

  IPSCSocketOwner* m_pOwner;
  IPSCFrameQueue* m_pQueue;
  HWND m_hRoomWindow = nullptr;
  UINT m_nRoomMessage = 0;
  bool m_bReadPaused = false;
  std::atomic<uint64_t>* m_pFrameCounter = nullptr;
  size_t m_nMostReadInOneNotice = 0;
  CPSCFrameCutter m_cutter;
  uint64_t m_nBytesSent = 0;
  uint64_t m_nBytesReceived = 0;
  bool m_bClosing = false;
};

}  // namespace PSC
