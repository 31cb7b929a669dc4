#include "PSCFrameCutter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PSCHeapMemFile.h"
#include "VeskDataLibLog.h"
#include "platform/Heap.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

DWORD CutterLe32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

constexpr size_t kCutterSevenByteHeader = 7;
constexpr size_t kCutterFullHeader = sizeof(SPushFrameHeader);

}  // namespace

void IPSCFrameQueue::AskForRoom(HWND window, UINT message) {
  if (window) ::PostMessage(window, message, 0, 0);
}

CPSCFrameCutter::CPSCFrameCutter(IPSCFrameQueue* queue, DWORD maxFrameBytes)
    : m_pQueue(queue), m_nMaxFrameBytes(maxFrameBytes ? maxFrameBytes : kDefaultMaxFrameBytes) {
  const uint64_t need = static_cast<uint64_t>(m_nMaxFrameBytes) + kCutterFullHeader;
  const uint64_t steps = (need + kGrowStep - 1) / kGrowStep;
  m_nLimit = static_cast<DWORD>(std::min<uint64_t>(steps * kGrowStep, 0xFFFFFFFFu - kGrowStep));
  // On the quote client's private heap, with the frames' payloads.
  m_pBuffer = static_cast<BYTE*>(::HeapAlloc(GetPrivateHeapOrNull(), HEAP_ZERO_MEMORY, kGrowStep));
  if (m_pBuffer) m_nCapacity = kGrowStep;
}

CPSCFrameCutter::~CPSCFrameCutter() {
  if (m_pBuffer) ::HeapFree(GetPrivateHeap(), 0, m_pBuffer);
}

void CPSCFrameCutter::Reset() {
  m_nHeld = 0;
  m_bProtocolError = FALSE;
  m_szError[0] = 0;
  ShrinkToUsual();
}

void CPSCFrameCutter::Fail(const char* what, BYTE channel, BYTE type, int64_t length) {
  m_bProtocolError = TRUE;
  std::snprintf(m_szError, sizeof m_szError, "%s: C%d-M%d length %lld", what, channel, type,
                static_cast<long long>(length));
  MDLIB_TRACE("PSC::CPSCFrameCutter::ParseFrame", " Protocol error, %s (bound %u).", m_szError, m_nMaxFrameBytes);
}

size_t CPSCFrameCutter::ParseFrame(const BYTE* data, size_t available, bool* protocolError) {
  if (protocolError) *protocolError = false;
  if (available < 3) return 0;
  const BYTE channel = data[0], type = data[1];
  SPushFrameHeader header{};
  header.byChannel = channel;
  header.byMessageType = type;
  size_t headerBytes;
  int64_t length;
  if (IsShortHeaderFrame(channel, type)) {
    if (available < kCutterSevenByteHeader) return 0;
    length = CutterLe32(data + 3);
    headerBytes = kCutterSevenByteHeader;
    header.dwTag = data[2] == 'G' ? kTagGz : data[2] == 'X' ? kTagX : kTagRaw;
  } else if (IsPrefixHeaderFrame(channel, type)) {
    SPrefixLength rule;
    GetPrefixFrameLength(data, available, &rule);
    if (rule.needMore) return 0;
    if (rule.negative) {
      Fail("negative length", channel, type, rule.length - 5);
      if (protocolError) *protocolError = true;
      return 0;
    }
    length = rule.length;
    headerBytes = 2;
    header.dwTag = kTagRaw;
  } else {
    if (available < kCutterFullHeader) return 0;
    std::memcpy(&header, data, kCutterFullHeader);
    length = header.dwLength;
    headerBytes = kCutterFullHeader;
  }
  if (length > static_cast<int64_t>(m_nMaxFrameBytes)) {
    Fail("frame beyond the bound", channel, type, length);
    if (protocolError) *protocolError = true;
    return 0;
  }
  const size_t total = headerBytes + static_cast<size_t>(length);
  if (available < total) return 0;
  if (headerBytes != kCutterFullHeader) {
    header.dwLength = static_cast<DWORD>(length);
    header.dwRawLength = static_cast<DWORD>(length);
  }
  ++m_nFramesCut;
  if (!m_bSkip && m_pQueue) m_pQueue->EnqueueArrivedFrame(header, length > 0 ? data + headerBytes : nullptr, m_tArrived);
  return total;
}

int CPSCFrameCutter::Cut(bool skip) {
  const BOOL wasSkip = m_bSkip;
  m_bSkip = skip ? TRUE : FALSE;
  int rounds = 0;
  size_t at = 0;
  while (!m_bProtocolError) {
    bool error = false;
    const size_t used = ParseFrame(m_pBuffer + at, m_nHeld - at, &error);
    ++rounds;
    if (used == 0) break;
    at += used;
  }
  m_bSkip = wasSkip;
  if (at > 0) {
    std::memmove(m_pBuffer, m_pBuffer + at, m_nHeld - at);
    m_nHeld -= static_cast<DWORD>(at);
  }
  return rounds;
}

int CPSCFrameCutter::CutFrames() { return Cut(false); }
int CPSCFrameCutter::SkipFrames() { return Cut(true); }

bool CPSCFrameCutter::Grow() {
  if (m_nCapacity >= m_nLimit) return false;
  const DWORD capacity = std::min<DWORD>(m_nCapacity + kGrowStep, m_nLimit);
  HANDLE heap = GetPrivateHeapOrNull();
  BYTE* grown = static_cast<BYTE*>(m_pBuffer ? ::HeapReAlloc(heap, HEAP_ZERO_MEMORY, m_pBuffer, capacity)
                                             : ::HeapAlloc(heap, HEAP_ZERO_MEMORY, capacity));
  if (!grown) return false;
  m_pBuffer = grown;
  m_nCapacity = capacity;
  return true;
}

void CPSCFrameCutter::ShrinkToUsual() {
  if (m_nCapacity <= kGrowStep || m_nHeld > kGrowStep || !m_pBuffer) return;
  HANDLE heap = GetPrivateHeapOrNull();
  BYTE* usual = static_cast<BYTE*>(::HeapAlloc(heap, HEAP_ZERO_MEMORY, kGrowStep));
  if (!usual) return;
  std::memcpy(usual, m_pBuffer, m_nHeld);
  ::HeapFree(heap, 0, m_pBuffer);
  m_pBuffer = usual;
  m_nCapacity = kGrowStep;
  // Kept for reuse, the large block would stay in memory for a frame that seldom comes again.
  ::HeapCompact(heap, 0);
}

int CPSCFrameCutter::ReadAndCut(PFN_READ read, void* context, size_t budgetBytes) {
  if (m_bProtocolError || !read) return 0;
  const uint64_t before = m_nFramesCut;
  size_t taken = 0;
  for (;;) {
    if (m_nHeld == m_nCapacity) {
      // Full: hand on what is complete first; grow only for a frame that does not fit.
      if (m_bSkip) SkipFrames();
      else CutFrames();
      if (m_bProtocolError) return static_cast<int>(m_nFramesCut - before);
      if (m_nHeld == m_nCapacity && !Grow()) {
        Fail("receive buffer exhausted", m_pBuffer ? m_pBuffer[0] : 0, m_pBuffer ? m_pBuffer[1] : 0, m_nHeld);
        return static_cast<int>(m_nFramesCut - before);
      }
    }
    DWORD space = m_nCapacity - m_nHeld;
    if (budgetBytes) space = static_cast<DWORD>(std::min<size_t>(space, budgetBytes - taken));
    const int got = read(context, m_pBuffer + m_nHeld, static_cast<int>(std::min<DWORD>(space, 0x7FFFFFFF)));
    if (got <= 0) break;
    m_tArrived = Platform::NowTimeB();
    m_nHeld += static_cast<DWORD>(got);
    taken += static_cast<size_t>(got);
    if (static_cast<DWORD>(got) < space) break;
    if (budgetBytes && taken >= budgetBytes) break;
  }
  if (m_bSkip) SkipFrames();
  else CutFrames();
  ShrinkToUsual();
  return static_cast<int>(m_nFramesCut - before);
}

int CPSCFrameCutter::Feed(const BYTE* bytes, size_t length) {
  struct SFeedSource {
    const BYTE* p;
    size_t left;
  } source{bytes, length};
  return ReadAndCut(
      [](void* context, BYTE* buffer, int room) -> int {
        auto* s = static_cast<SFeedSource*>(context);
        const size_t n = std::min<size_t>(s->left, static_cast<size_t>(room));
        if (n == 0) return -1;
        std::memcpy(buffer, s->p, n);
        s->p += n;
        s->left -= n;
        return static_cast<int>(n);
      },
      &source);
}

}  // namespace PSC
