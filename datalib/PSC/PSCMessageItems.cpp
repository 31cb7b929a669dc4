#include "PSCMessageItems.h"

#include <cstring>

#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "DateTimeTextFormat.h"
#include "VeskDataMsgHandler.h"
#include "platform/WindowApi.h"

namespace PSC {

CString FormatContentAddress(const char* pattern, LONG serialNo) {
  CString out;
  if (!pattern) return out;
  bool filled = false;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (!filled && p[0] == '%' && p[1] == 'd') {
      CString number;
      number.Format("%d", static_cast<int>(serialNo));
      out += number;
      filled = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

CPSCMessageItemQueue::CPSCMessageItemQueue() { InitializeCriticalSection(&m_csQueue); }

CPSCMessageItemQueue::~CPSCMessageItemQueue() { DeleteCriticalSection(&m_csQueue); }

void CPSCMessageItemQueue::Attach(CVeskMsgRepository* repository, CVeskDataMsgHandler* handler,
                                  IPSCMessageItemOwner* owner) {
  m_pRepository = repository;
  m_pHandler = handler;
  m_pOwner = owner;
}

void CPSCMessageItemQueue::SetContentFormat(int kind, const char* format) {
  if (kind >= 0 && kind <= 6) m_contentFormats[kind] = format ? format : "";
}

int CPSCMessageItemQueue::Enqueue(SPushMessageItem&& item) {
  const WPARAM wParam = static_cast<WPARAM>((static_cast<uint32_t>(item.nType) & 0xFFFF) << 16 |
                                            (static_cast<uint32_t>(item.nKind) & 0xFFFF));
  EnterCriticalSection(&m_csQueue);
  m_items.push_back(std::move(item));
  LeaveCriticalSection(&m_csQueue);
  if (HWND sink = m_hSink.load(std::memory_order_acquire)) ::PostMessage(sink, kDrainMessage, wParam, 0);
  return 1;
}

int CPSCMessageItemQueue::EnqueueMessageItem(int kind, int type, LONG time, LONG serialNo, const char* text,
                                             int length) {
  if (!text || !VeskUtility::IsValidTime(time)) return 0;
  SPushMessageItem item;
  item.nKind = kind;
  item.nType = type;
  item.nTime = time;
  item.nSerialNo = serialNo;
  item.strText = CString(text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
  item.nNotify = 1;
  return Enqueue(std::move(item));
}

int CPSCMessageItemQueue::EnqueueNewsItem(int kind, LONG serialNo, int notify, LONG time, const char* text,
                                          int length, const std::vector<BYTE>& newsGroups) {
  if (!text || !VeskUtility::IsValidTime(time)) return 0;
  SPushMessageItem item;
  item.nKind = kind;
  item.nType = 2;
  item.nTime = time;
  item.nSerialNo = serialNo;
  item.strText = CString(text, length < 0 ? static_cast<int>(std::strlen(text)) : length);
  item.nNotify = notify;
  item.newsGroups.assign(newsGroups.begin(), newsGroups.end());
  return Enqueue(std::move(item));
}

size_t CPSCMessageItemQueue::GetPendingCount() const {
  EnterCriticalSection(&m_csQueue);
  const size_t n = m_items.size();
  LeaveCriticalSection(&m_csQueue);
  return n;
}

int CPSCMessageItemQueue::DrainMessageItems() {
  // Only the hand-over holds the lock: a decoder never waits for the repository or the windows.
  EnterCriticalSection(&m_csQueue);
  m_draining.swap(m_items);
  LeaveCriticalSection(&m_csQueue);
  while (!m_draining.empty()) {
    SPushMessageItem item = std::move(m_draining.front());
    m_draining.pop_front();
    const int kind = item.nKind, type = item.nType;
    if (kind < 1 || kind > 6 || type < 1 || type > 6 || !m_pRepository) continue;
    if (m_pRepository->HasSerialNo(kind, type, item.nSerialNo)) continue;
    CMessageData message;
    if (item.nTime == -1 || VeskUtility::IsValidTime(item.nTime)) message.SetTime(item.nTime);
    message.SetSerialNo(item.nSerialNo);
    if (!item.strText.IsEmpty()) message.SetTitle(item.strText, item.strText.GetLength());
    const std::vector<BYTE> groups(item.newsGroups.begin(), item.newsGroups.end());
    message.SetNewsGroup(groups);
    switch (type) {
      case 1:
      case 2:
        if (m_contentFormats[kind].IsEmpty()) {
          message.SetContentType(eMessageContentText);
          message.SetContent("新聞內容網址設定錯誤", -1);
        } else {
          const CString address = FormatContentAddress(m_contentFormats[kind], item.nSerialNo);
          message.SetContentType(eMessageContentAddress);
          message.SetContent(address, address.GetLength());
        }
        break;
      case 4:
      case 5: message.SetContentType(eMessageContentText); break;
      default: break;
    }
    const int position = m_pRepository->AddMessage(kind, type, &message);
    if (position == -1) continue;
    if (kind >= 3 && kind <= 5 && !groups.empty())
      m_pRepository->AddToGroups(kind, type, item.nSerialNo, static_cast<uint32_t>(position), groups);
    if (item.nNotify && m_pHandler) m_pHandler->BroadcastMsgIn(kind, type, position);
  }
  return 1;
}

int CPSCMessageItemQueue::ResetMessageList(int kind, int type, LONG value) {
  if (kind >= 0 && kind <= 6) m_lastReset[kind].store(value, std::memory_order_release);
  const LONG key = static_cast<LONG>((static_cast<uint32_t>(type) & 0xFFFF) << 16 | (static_cast<uint32_t>(kind) & 0xFFFF));
  if (m_pOwner && m_pOwner->IsEventEnabled(3)) m_pOwner->RaiseEvent(3, key);
  if (m_pRepository && m_pRepository->HasBucket(kind, type)) m_pRepository->ClearBucket(kind, type);
  return 1;
}

}  // namespace PSC
