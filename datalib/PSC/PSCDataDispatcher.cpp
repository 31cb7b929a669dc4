#include "PSCDataDispatcher.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CVeskDataSetting.h"
#include "PSCDataConverter.h"
#include "PSCHeapMemFile.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Heap.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

std::atomic<int> g_lastDataChannel{-1};

// Buffers above these sizes go back to the system after use instead of waiting for reuse.
constexpr DWORD kKeepFramePayloadBytes = 4u * 1024 * 1024;
constexpr SIZE_T kKeepInflatedFrameBytes = 16u * 1024 * 1024;
// What a queued frame costs beside its payload.
constexpr size_t kQueuedFrameOverhead = 64;

void DispatchFrameToChannels(void*, BYTE channel, BYTE messageType, DWORD length, const BYTE* payload) {
  UpdateData_(channel, messageType, length, payload);
}

// The pool's one decoding thread: each packet decodes the queue's frames, oldest first.
class CPSCFrameWorker : public Platform::CompletionPortPool::ThreadWorker {
 public:
  explicit CPSCFrameWorker(CPSCDataDispatcher* owner) : m_pOwner(owner) {}
  void Execute(ULONG_PTR, DWORD, OVERLAPPED*) override { m_pOwner->ExecuteOne(); }

 private:
  CPSCDataDispatcher* m_pOwner;
};

}  // namespace

DWORD GetConfiguredMaxFrameBytes() {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  return holder && holder->GetDataSetting() ? holder->GetDataSetting()->GetPushFrameMaxBytes() : kDefaultMaxFrameBytes;
}

int GetLastDataChannel() { return g_lastDataChannel.load(std::memory_order_relaxed); }
void ResetLastDataChannel() { g_lastDataChannel.store(0, std::memory_order_relaxed); }

// A queued frame: the record and its payload's memory file are on the private heap; the file
// keeps its buffer while the record waits on the free list for the next frame.
struct CPSCDataDispatcher::SFrame {
  SPushFrameHeader header{};
  CPSCHeapMemFile payload;
  DWORD nLength = 0;
  Platform::TimeB arrived{};
  bool bArrived = false;  // `arrived` holds the time the bytes came in
  SFrame* pNext = nullptr;
  DWORD Capacity() const { return static_cast<DWORD>(payload.GetBufferSize()); }
  const BYTE* Payload() const { return payload.GetBufferPtrForRead(); }
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return ::HeapAlloc(GetPrivateHeapOrNull(), HEAP_ZERO_MEMORY, bytes);
  }
  static void operator delete(void* block) {
    if (block) ::HeapFree(GetPrivateHeap(), 0, block);
  }
};

// The worker's output file: keeps its buffer from frame to frame, so inflating allocates only
// when a payload is larger than any before.
class CPSCDataDispatcher::CInflateFile : public CMemFile {
 public:
  CInflateFile() : CMemFile(4096) {}
  ~CInflateFile() override { Close(); }
  void Reuse(UINT growBytes) {
    m_nGrowBytes = std::max<UINT>(growBytes, 1);
    m_nPosition = 0;
    m_nFileSize = 0;
  }
  void ReleaseIfLarge() {
    if (m_nBufferSize > kKeepInflatedFrameBytes) Close();
  }
};

CPSCDataDispatcher::CPSCDataDispatcher() : m_pfnDispatch(DispatchFrameToChannels) {
  InitializeCriticalSection(&m_csQueue);
}

CPSCDataDispatcher::~CPSCDataDispatcher() {
  Stop();
  EnterCriticalSection(&m_csQueue);
  while (SFrame* frame = m_pHead) {
    m_pHead = frame->pNext;
    delete frame;
  }
  while (SFrame* frame = m_pFree) {
    m_pFree = frame->pNext;
    delete frame;
  }
  m_nFree = 0;
  m_nFreeBytes = 0;
  LeaveCriticalSection(&m_csQueue);
  DeleteCriticalSection(&m_csQueue);
}

void CPSCDataDispatcher::SetDispatch(PFN_PSC_DISPATCH dispatch, void* context) {
  m_pfnDispatch = dispatch ? dispatch : DispatchFrameToChannels;
  m_pDispatchContext = context;
}

int CPSCDataDispatcher::Start() {
  if (m_bRunning.load()) return 0;
  auto pool = std::make_unique<Platform::CompletionPortPool>();
  if (!m_pInflated) m_pInflated = std::make_unique<CInflateFile>();
  const HRESULT hr = pool->Initialize(
      [this]() -> std::unique_ptr<Platform::CompletionPortPool::ThreadWorker> {
        return std::make_unique<CPSCFrameWorker>(this);
      },
      1);
  if (FAILED(hr)) return 0;
  m_pPool = std::move(pool);
  EnterCriticalSection(&m_csQueue);
  m_nPeakQueuedBytes = m_nQueuedBytes;
  LeaveCriticalSection(&m_csQueue);
  m_bStopping.store(false);
  m_bRunning.store(true, std::memory_order_release);
  return 1;
}

int CPSCDataDispatcher::Stop(DWORD waitMs) {
  if (!m_bRunning.load()) return 1;
  m_bStopping.store(true, std::memory_order_release);
  EnterCriticalSection(&m_csQueue);
  while (SFrame* frame = m_pHead) {
    m_pHead = frame->pNext;
    RecycleFrame(frame);
  }
  m_pTail = nullptr;
  m_nQueued = 0;
  m_nQueuedBytes = 0;
  const std::vector<std::pair<HWND, UINT>> waiters = TakeRoomWaiters(true);
  LeaveCriticalSection(&m_csQueue);
  TellRoomWaiters(waiters);
  // A decoder may be inside a send to this (the UI) thread: keep handling messages meanwhile.
  const bool idle = VeskDataLib::WaitPumpingMessages(
      [](void* self) -> bool {
        auto* me = static_cast<CPSCDataDispatcher*>(self);
        EnterCriticalSection(&me->m_csQueue);
        const bool busy = me->m_bBusy;
        LeaveCriticalSection(&me->m_csQueue);
        return !busy;
      },
      this, waitMs);
  if (!idle) {
    m_bStopping.store(false, std::memory_order_release);
    return 0;
  }
  m_pPool->Shutdown();
  m_pPool.reset();
  m_bWakePending = false;
  m_bRunning.store(false, std::memory_order_release);
  m_bStopping.store(false, std::memory_order_release);
  return 1;
}

CPSCDataDispatcher::SFrame* CPSCDataDispatcher::TakeFreeFrame() {
  SFrame* frame = m_pFree;
  if (frame) {
    m_pFree = frame->pNext;
    frame->pNext = nullptr;
    --m_nFree;
    m_nFreeBytes -= frame->Capacity();
    return frame;
  }
  return new (std::nothrow) SFrame();
}

void CPSCDataDispatcher::RecycleFrame(SFrame* frame) {
  // The free list is bounded too: after a flood the memory goes back instead of waiting for one.
  if (m_nFree >= kMaxFreeFrames) {
    delete frame;
    return;
  }
  if (frame->Capacity() > kKeepFramePayloadBytes || m_nFreeBytes + frame->Capacity() > kMaxFreeBytes) {
    const bool large = frame->Capacity() > kKeepFramePayloadBytes;
    frame->payload.Close();
    // Nor does the private heap keep a large payload's memory for a frame that seldom comes again.
    if (large) ::HeapCompact(GetPrivateHeapOrNull(), 0);
  }
  frame->nLength = 0;
  frame->pNext = m_pFree;
  m_pFree = frame;
  ++m_nFree;
  m_nFreeBytes += frame->Capacity();
}

std::vector<std::pair<HWND, UINT>> CPSCDataDispatcher::TakeRoomWaiters(bool any) {
  std::vector<std::pair<HWND, UINT>> waiters;
  if (!m_roomWaiters.empty() && (any || m_nQueuedBytes <= m_nMaxQueuedBytes / 2)) waiters.swap(m_roomWaiters);
  return waiters;
}

void CPSCDataDispatcher::TellRoomWaiters(const std::vector<std::pair<HWND, UINT>>& waiters) {
  for (const auto& waiter : waiters) ::PostMessage(waiter.first, waiter.second, 0, 0);
}

bool CPSCDataDispatcher::IsFull() const {
  EnterCriticalSection(&m_csQueue);
  const bool full = m_nQueuedBytes >= m_nMaxQueuedBytes;
  LeaveCriticalSection(&m_csQueue);
  return full;
}

void CPSCDataDispatcher::AskForRoom(HWND window, UINT message) {
  if (!window) return;
  EnterCriticalSection(&m_csQueue);
  const bool room = m_nQueuedBytes <= m_nMaxQueuedBytes / 2 || !m_bRunning.load(std::memory_order_acquire);
  if (!room && std::find(m_roomWaiters.begin(), m_roomWaiters.end(), std::make_pair(window, message)) ==
                   m_roomWaiters.end()) {
    m_roomWaiters.emplace_back(window, message);
  }
  LeaveCriticalSection(&m_csQueue);
  if (room) ::PostMessage(window, message, 0, 0);
}

size_t CPSCDataDispatcher::GetQueuedBytes() const {
  EnterCriticalSection(&m_csQueue);
  const size_t n = m_nQueuedBytes;
  LeaveCriticalSection(&m_csQueue);
  return n;
}

size_t CPSCDataDispatcher::GetPeakQueuedBytes() const {
  EnterCriticalSection(&m_csQueue);
  const size_t n = m_nPeakQueuedBytes;
  LeaveCriticalSection(&m_csQueue);
  return n;
}

size_t CPSCDataDispatcher::GetFreeFrameCount() const {
  EnterCriticalSection(&m_csQueue);
  const size_t n = m_nFree;
  LeaveCriticalSection(&m_csQueue);
  return n;
}

int CPSCDataDispatcher::EnqueuePushFrame(const SPushFrameHeader& header, const BYTE* payload) {
  return Enqueue(header, payload, nullptr);
}

int CPSCDataDispatcher::EnqueueArrivedFrame(const SPushFrameHeader& header, const BYTE* payload,
                                            const Platform::TimeB& arrived) {
  return Enqueue(header, payload, &arrived);
}

int CPSCDataDispatcher::Enqueue(const SPushFrameHeader& header, const BYTE* payload, const Platform::TimeB* arrived) {
  if (!m_bRunning.load(std::memory_order_acquire) || m_bStopping.load(std::memory_order_acquire)) return 0;
  const DWORD length = payload ? header.dwLength : 0;
  EnterCriticalSection(&m_csQueue);
  SFrame* frame = TakeFreeFrame();
  if (frame) {
    try {
      // One growth step of the payload's length holds it; a reused buffer large enough is kept.
      frame->payload.SetGrowBytes(length);
      frame->payload.SetLength(0);
      if (length) frame->payload.Write(payload, length);
    } catch (CException* e) {
      e->Delete();
      RecycleFrame(frame);
      frame = nullptr;
    }
  }
  if (!frame) {
    LeaveCriticalSection(&m_csQueue);
    return 0;
  }
  frame->header = header;
  frame->nLength = length;
  frame->bArrived = arrived && (arrived->time != 0 || arrived->millitm != 0);
  if (frame->bArrived) frame->arrived = *arrived;
  if (m_pTail) m_pTail->pNext = frame;
  else m_pHead = frame;
  m_pTail = frame;
  ++m_nQueued;
  m_nQueuedBytes += length + kQueuedFrameOverhead;
  m_nPeakQueuedBytes = std::max(m_nPeakQueuedBytes, m_nQueuedBytes);
  // The packet carries nothing: it wakes the worker, which takes the oldest frame and goes on
  // until the queue is empty; while it runs, no further packet is needed.
  const bool wake = !m_bWakePending;
  m_bWakePending = true;
  LeaveCriticalSection(&m_csQueue);
  if (wake) m_pPool->QueueRequest(0);
  return 1;
}

size_t CPSCDataDispatcher::GetQueuedCount() const {
  EnterCriticalSection(&m_csQueue);
  const size_t n = m_nQueued;
  LeaveCriticalSection(&m_csQueue);
  return n;
}

bool CPSCDataDispatcher::IsIdle() const {
  EnterCriticalSection(&m_csQueue);
  const bool idle = m_nQueued == 0 && !m_bBusy;
  LeaveCriticalSection(&m_csQueue);
  return idle;
}

void CPSCDataDispatcher::ExecuteOne() {
  // The frame just decoded goes back to the free list in the same lock that takes the next.
  SFrame* done = nullptr;
  for (;;) {
    EnterCriticalSection(&m_csQueue);
    if (done) {
      RecycleFrame(done);
      done = nullptr;
    }
    SFrame* frame = m_pHead;
    if (!frame || m_bStopping.load(std::memory_order_acquire)) {
      m_bBusy = false;
      m_bWakePending = false;
      LeaveCriticalSection(&m_csQueue);
      return;
    }
    m_pHead = frame->pNext;
    if (!m_pHead) m_pTail = nullptr;
    --m_nQueued;
    m_nQueuedBytes -= std::min<size_t>(m_nQueuedBytes, frame->nLength + kQueuedFrameOverhead);
    frame->pNext = nullptr;
    m_bBusy = true;
    const std::vector<std::pair<HWND, UINT>> waiters = TakeRoomWaiters(false);
    LeaveCriticalSection(&m_csQueue);
    TellRoomWaiters(waiters);
    Decode(*frame);
    done = frame;
  }
}

void CPSCDataDispatcher::Decode(SFrame& frame) {
  const CFrameArrivalScope arrival(frame.bArrived ? &frame.arrived : nullptr);
  const SPushFrameHeader& header = frame.header;
  const BYTE channel = header.byChannel;
  const auto markChannel = [channel]() {
    if (channel != 230 && channel != 254) g_lastDataChannel.store(channel, std::memory_order_relaxed);
  };
  if (frame.nLength > 0 && header.dwTag != kTagRaw) {
    // Grow toward the expected size in one step; without a raw length by eight times the
    // payload, never past the bound.
    uint64_t step = header.dwRawLength != kUnknownRawLength && header.dwRawLength != 0
                        ? header.dwRawLength
                        : static_cast<uint64_t>(frame.nLength) * 8;
    step = std::min<uint64_t>(step, m_nMaxFrameBytes);
    CInflateFile& output = *m_pInflated;
    output.Reuse(static_cast<UINT>(step));
    int ok = 0;
    try {
      CMemFile input(const_cast<BYTE*>(frame.Payload()), frame.nLength, 0);
      ok = DecompressByTag(header.dwTag, &input, &output, m_nMaxFrameBytes);
    } catch (CException* e) {
      e->Delete();
      ok = 0;
    }
    if (!ok) {
      m_nDropped.fetch_add(1, std::memory_order_relaxed);
      output.ReleaseIfLarge();
      return;
    }
    markChannel();
    const DWORD length = static_cast<DWORD>(output.GetLength());
    m_pfnDispatch(m_pDispatchContext, channel, header.byMessageType, length,
                  length ? output.GetBufferPtrForRead() : nullptr);
    output.ReleaseIfLarge();
  } else if (frame.nLength > 0) {
    // The raw length of a "RAW " frame is informative only: its payload is the data.
    markChannel();
    m_pfnDispatch(m_pDispatchContext, channel, header.byMessageType, frame.nLength, frame.Payload());
  } else {
    markChannel();
    m_pfnDispatch(m_pDispatchContext, channel, header.byMessageType, 0, nullptr);
  }
  m_nDecoded.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace PSC
