// The quote-server session's pending message items: the decoders append news headlines,
// announcements and alert messages on the decoding thread; the sink drains them on the UI thread
// into the message repository and tells the windows registered for their kind and type. Also the
// futures group entries the session collects for its related-group builder.
// Owned by the session; Enqueue on the decoding thread, everything else on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/CString.h"
#include "platform/Messages.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

class CVeskMsgRepository;
class CVeskDataMsgHandler;

namespace PSC {

// One pending item. Kind: the repository's message kind (1 to 6, the low half of the bucket key);
// type: its message type (1 to 6, the high half).
struct SPushMessageItem {
  int32_t nKind = 0;
  int32_t nType = 0;
  int32_t nTime = -1;
  int32_t nSerialNo = 0;
  CString strText;
  int32_t nNotify = 0;
  std::deque<BYTE> newsGroups;
};

// What the drain and the reset need of the session besides the repository.
class IPSCMessageItemOwner {
 public:
  virtual ~IPSCMessageItemOwner() = default;
  // Raises a data-library system event (the reset raises event 3).
  virtual void RaiseEvent(int event, LONG value) = 0;
  // Whether event 3 is switched on.
  virtual BOOL IsEventEnabled(int event) = 0;
};

class CPSCMessageItemQueue {
 public:
  static constexpr UINT kDrainMessage = WM_USER + 1;

  CPSCMessageItemQueue();
  ~CPSCMessageItemQueue();
  CPSCMessageItemQueue(const CPSCMessageItemQueue&) = delete;
  CPSCMessageItemQueue& operator=(const CPSCMessageItemQueue&) = delete;

  // Where the drain posts its message (the session's sink); where items go; who raises events.
  void SetSink(HWND sink) { m_hSink.store(sink, std::memory_order_release); }
  void Attach(CVeskMsgRepository* repository, CVeskDataMsgHandler* handler, IPSCMessageItemOwner* owner);
  // The content-address pattern of a message kind (0 to 6), one "%d" for the serial number.
  void SetContentFormat(int kind, const char* format);

  // Decoding thread. 0 (nothing queued or posted) for an invalid time or no text; a negative
  // length measures the text. Posts kDrainMessage with type << 16 | kind.
  int EnqueueMessageItem(int kind, int type, LONG time, LONG serialNo, const char* text, int length);
  // A news record: type 2, the caller's notify flag and news groups.
  int EnqueueNewsItem(int kind, LONG serialNo, int notify, LONG time, const char* text, int length,
                      const std::vector<BYTE>& newsGroups);

  // UI thread: takes every item under the lock, then stores and notifies outside it. 1.
  int DrainMessageItems();
  // UI thread: the list reset (also the news-date notice): keeps the value for the kind, raises
  // event 3 with type << 16 | kind when switched on and empties the repository's bucket. 1.
  int ResetMessageList(int kind, int type, LONG value);
  // Any thread: the decoders compare a news date with it.
  LONG GetLastResetValue(int kind) const {
    return kind >= 0 && kind <= 6 ? m_lastReset[kind].load(std::memory_order_acquire) : 0;
  }

  size_t GetPendingCount() const;

 private:
  int Enqueue(SPushMessageItem&& item);

  mutable CRITICAL_SECTION m_csQueue;
  std::deque<SPushMessageItem> m_items;
  std::deque<SPushMessageItem> m_draining;  // UI thread only
  std::atomic<HWND> m_hSink{nullptr};
  CVeskMsgRepository* m_pRepository = nullptr;
  CVeskDataMsgHandler* m_pHandler = nullptr;
  IPSCMessageItemOwner* m_pOwner = nullptr;
  CString m_contentFormats[7];
  std::atomic<LONG> m_lastReset[7] = {};
};

// Fills a content-address pattern with a serial number: its first "%d" takes the number and
// "%%" stands for '%'; every other character stays as it is.
CString FormatContentAddress(const char* pattern, LONG serialNo);

}  // namespace PSC
