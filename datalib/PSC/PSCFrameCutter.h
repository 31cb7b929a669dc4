// The push socket's receive buffer and frame parser: bytes read from the socket are appended,
// every complete frame is cut in stream order and handed, normalised to the 14-byte header, to
// a frame queue; an incomplete rest moves to the buffer's start for the next read. Lives on the
// thread that owns the socket (the UI thread); owned by the socket. A frame longer than the
// bound, or a negative signed length, is a protocol error: cutting stops and the owner drops the
// connection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PSCFrameFormat.h"
#include "platform/Time.h"

namespace PSC {

// Where cut frames go. The payload is valid only during the call (the queue copies it).
class IPSCFrameQueue {
 public:
  virtual ~IPSCFrameQueue() = default;
  // Nonzero when queued; 0 drops the frame (it still counts as consumed).
  virtual int EnqueuePushFrame(const SPushFrameHeader& header, const BYTE* payload) = 0;
  // The same with the time its bytes came in: every frame completed by one read arrived at once,
  // so the reader takes the clock once for all of them. A queue that keeps no time ignores it.
  virtual int EnqueueArrivedFrame(const SPushFrameHeader& header, const BYTE* payload, const Platform::TimeB& arrived) {
    (void)arrived;
    return EnqueuePushFrame(header, payload);
  }
  // A full queue still takes what is handed to it; the socket stops reading until it has room.
  virtual bool IsFull() const { return false; }
  // Posts `message` to `window` once the queue has room again (at once when it has room now).
  virtual void AskForRoom(HWND window, UINT message);
};

class CPSCFrameCutter {
 public:
  static constexpr DWORD kGrowStep = 2u * 1024 * 1024;

  // Reads up to `length` bytes into `buffer`: the bytes read, 0 at an orderly end, below 0 on an
  // error or when nothing is waiting.
  typedef int (*PFN_READ)(void* context, BYTE* buffer, int length);

  explicit CPSCFrameCutter(IPSCFrameQueue* queue, DWORD maxFrameBytes = kDefaultMaxFrameBytes);
  ~CPSCFrameCutter();
  CPSCFrameCutter(const CPSCFrameCutter&) = delete;
  CPSCFrameCutter& operator=(const CPSCFrameCutter&) = delete;

  // One frame at `data`: its length when complete (queued, or dropped while skipping), 0 when the
  // bytes do not hold it yet or it breaks the protocol (*protocolError then set).
  size_t ParseFrame(const BYTE* data, size_t available, bool* protocolError);
  // Cuts (or, with the skip switch on, drops) every complete frame of the buffer and moves the
  // rest to its start; the number of ParseFrame rounds.
  int CutFrames();
  int SkipFrames();

  // The read step of a read notification: reads while a read fills all the free space (cutting
  // when the buffer is full, growing it only while one frame does not fit), then cuts; a buffer
  // grown for a large frame goes back to one step once what it holds fits there. The number
  // of frames cut. Stops at once after a protocol error. With a budget, reads at most that many
  // bytes, so that a flood cannot hold the thread: the rest waits for the next notice.
  int ReadAndCut(PFN_READ read, void* context, size_t budgetBytes = 0);
  // The same with bytes already in hand (tests, the query path, fuzzing).
  int Feed(const BYTE* bytes, size_t length);

  void SetSkip(BOOL skip) { m_bSkip = skip; }
  BOOL GetSkip() const { return m_bSkip; }
  BOOL HasProtocolError() const { return m_bProtocolError; }
  // What broke the protocol, for the owner's log line.
  const char* GetProtocolErrorText() const { return m_szError; }
  // Forgets the buffered bytes and a protocol error (a new connection).
  void Reset();

  DWORD GetCapacity() const { return m_nCapacity; }
  DWORD GetHeld() const { return m_nHeld; }
  DWORD GetMaxFrameBytes() const { return m_nMaxFrameBytes; }
  uint64_t GetFramesCut() const { return m_nFramesCut; }

 private:
  int Cut(bool skip);
  // Room for at least one more byte: grows by kGrowStep up to the bound's limit; false when the
  // buffer is at its limit or no memory is left.
  bool Grow();
  // Back to one step (kGrowStep) when grown and what is held fits; the large block goes back to
  // the system. Keeps the buffer as it is when no memory is left.
  void ShrinkToUsual();
  void Fail(const char* what, BYTE channel, BYTE type, int64_t length);

  IPSCFrameQueue* m_pQueue;
  DWORD m_nMaxFrameBytes;
  DWORD m_nLimit;  // the most the buffer ever holds: one largest frame with its header
  DWORD m_nCapacity = 0;
  DWORD m_nHeld = 0;
  BYTE* m_pBuffer = nullptr;
  BOOL m_bSkip = FALSE;
  BOOL m_bProtocolError = FALSE;
  uint64_t m_nFramesCut = 0;
  Platform::TimeB m_tArrived{};  // when the last read brought bytes
  char m_szError[128] = {};
};

}  // namespace PSC
