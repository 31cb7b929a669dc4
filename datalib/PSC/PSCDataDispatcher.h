// The hand-over from the socket's thread to the one decoding thread: cut frames are copied once
// into reused frame buffers and queued in arrival order; exactly one worker thread takes them
// oldest first, inflates each by its tag into a reused output buffer and hands it to the channel
// dispatch, so no two frames are ever decoded at once. Owned by the quote-server session, started
// and stopped on the UI thread; Stop drops what is still queued, waits for the frame in hand
// while handling the messages sent to the UI thread, and ends the worker. The queue is bounded
// in bytes: at the bound it still takes what it is given, and the sockets stop reading until
// the worker has brought it down to half, so a peer faster than the decoder is slowed by TCP
// and nothing is dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PSCFrameCutter.h"
#include "platform/CompletionPort.h"
#include "platform/Sync.h"

namespace PSC {

// The channel dispatch the worker calls for every frame; the payload is valid during the call.
typedef void (*PFN_PSC_DISPATCH)(void* context, BYTE channel, BYTE messageType, DWORD length, const BYTE* payload);

// The frame bound of the data settings ("PushFrameMaxBytes"), or the default without a holder.
DWORD GetConfiguredMaxFrameBytes();

// The channel recorded before each dispatch of a channel other than 230 and 254 (read by the
// push-time watchdog); -1 before the first.
int GetLastDataChannel();
// Sets the marker back to 0 (a disconnection, the watchdog's third try).
void ResetLastDataChannel();

class CPSCDataDispatcher : public IPSCFrameQueue {
 public:
  // The dispatch defaults to PSC::UpdateData_.
  CPSCDataDispatcher();
  ~CPSCDataDispatcher() override;
  CPSCDataDispatcher(const CPSCDataDispatcher&) = delete;
  CPSCDataDispatcher& operator=(const CPSCDataDispatcher&) = delete;

  // Before Start.
  void SetDispatch(PFN_PSC_DISPATCH dispatch, void* context);
  // The most an inflated payload may grow to (also the frame bound of the cutter).
  void SetMaxFrameBytes(DWORD bytes) { m_nMaxFrameBytes = bytes ? bytes : kDefaultMaxFrameBytes; }
  DWORD GetMaxFrameBytes() const { return m_nMaxFrameBytes; }
  static constexpr size_t kDefaultMaxQueuedBytes = 16u * 1024 * 1024;
  // The bound of the queue: payload bytes plus a fixed cost per frame.
  void SetMaxQueuedBytes(size_t bytes) { m_nMaxQueuedBytes = bytes ? bytes : kDefaultMaxQueuedBytes; }
  size_t GetMaxQueuedBytes() const { return m_nMaxQueuedBytes; }
  static constexpr size_t kMaxFreeFrames = 64;
  static constexpr size_t kMaxFreeBytes = 8u * 1024 * 1024;

  // 1 started; 0 when already running or the worker could not start.
  int Start();
  // 1 stopped or not running; 0 when the frame in hand did not finish within the wait.
  int Stop(DWORD waitMs = 30000);
  BOOL IsRunning() const { return m_bRunning.load(std::memory_order_acquire) ? TRUE : FALSE; }
  // True from the start of Stop until it returns: deliveries to the UI thread are refused.
  bool IsStopping() const { return m_bStopping.load(std::memory_order_acquire); }

  // Any thread (the socket's). 1 queued; 0 when not running (the frame is dropped). A frame
  // queued without its arrival time is stamped when it is decoded.
  int EnqueuePushFrame(const SPushFrameHeader& header, const BYTE* payload) override;
  int EnqueueArrivedFrame(const SPushFrameHeader& header, const BYTE* payload, const Platform::TimeB& arrived) override;

  bool IsFull() const override;
  void AskForRoom(HWND window, UINT message) override;

  size_t GetQueuedCount() const;
  // Nothing queued and no frame in hand: every frame taken so far is decoded and dispatched
  // (the notices a dispatch posted may still wait in the window queues).
  bool IsIdle() const;
  size_t GetQueuedBytes() const;
  // The most the queue held since Start.
  size_t GetPeakQueuedBytes() const;
  size_t GetFreeFrameCount() const;
  uint64_t GetDecodedCount() const { return m_nDecoded.load(std::memory_order_relaxed); }
  // Frames whose payload did not decompress (unknown tag, damaged, beyond the bound).
  uint64_t GetDroppedCount() const { return m_nDropped.load(std::memory_order_relaxed); }

  struct SFrame;
  class CInflateFile;

  // On the worker thread, for each packet: decodes the oldest frame, then the next, until the
  // queue is empty (public for the pool's worker).
  void ExecuteOne();

 private:
  int Enqueue(const SPushFrameHeader& header, const BYTE* payload, const Platform::TimeB* arrived);
  SFrame* TakeFreeFrame();      // under m_csQueue
  // Under m_csQueue: the waiters to tell once the queue is down to half its bound.
  std::vector<std::pair<HWND, UINT>> TakeRoomWaiters(bool any);
  static void TellRoomWaiters(const std::vector<std::pair<HWND, UINT>>& waiters);
  void RecycleFrame(SFrame* frame);  // under m_csQueue
  void Decode(SFrame& frame);

  PFN_PSC_DISPATCH m_pfnDispatch;
  void* m_pDispatchContext = nullptr;
  DWORD m_nMaxFrameBytes = kDefaultMaxFrameBytes;

  mutable CRITICAL_SECTION m_csQueue;
  SFrame* m_pHead = nullptr;  // oldest queued
  SFrame* m_pTail = nullptr;
  size_t m_nQueued = 0;
  size_t m_nQueuedBytes = 0;
  size_t m_nPeakQueuedBytes = 0;
  size_t m_nMaxQueuedBytes = kDefaultMaxQueuedBytes;
  std::vector<std::pair<HWND, UINT>> m_roomWaiters;
  SFrame* m_pFree = nullptr;  // frames kept for reuse
  size_t m_nFree = 0;
  size_t m_nFreeBytes = 0;
  bool m_bBusy = false;       // the worker holds a frame
  bool m_bWakePending = false;  // a packet is posted or the worker is draining

  std::unique_ptr<Platform::CompletionPortPool> m_pPool;
  std::unique_ptr<CInflateFile> m_pInflated;  // worker thread only
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bStopping{false};
  std::atomic<uint64_t> m_nDecoded{0};
  std::atomic<uint64_t> m_nDropped{0};
};

}  // namespace PSC
