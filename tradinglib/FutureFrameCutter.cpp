#include "FutureFrameCutter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
int32_t FutCutReadInt32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int32_t>(v);
}
}  // namespace

void FutureFrameCutter::Reset() {
  m_nDropped += Held();
  m_held.clear();
  m_start = 0;
  m_scanFrom = 0;
  m_bResync = false;
}

void FutureFrameCutter::Compact() {
  if (m_start == 0) return;
  if (m_start >= m_held.size()) {
    m_held.clear();
  } else if (m_start > m_held.size() / 2 || m_start > 64 * 1024) {
    m_held.erase(0, m_start);
  } else {
    return;
  }
  m_scanFrom = m_scanFrom > m_start ? m_scanFrom - m_start : 0;
  m_start = 0;
}

bool FutureFrameCutter::Feed(const char* bytes, size_t count) {
  Compact();
  if (Held() + count > kCapacity) {
    // The partial frame held can never be completed: drop it and skip to the next terminator.
    Reset();
    m_nDropped += count;
    m_bResync = true;
    return false;
  }
  m_held.append(bytes, count);
  if (m_bResync) {
    const size_t at = m_held.find(kTerminator, m_start);
    if (at == std::string::npos) {
      // Keep only what could be the start of a terminator split across chunks.
      if (m_held.size() - m_start > kTerminatorLength - 1) {
        m_nDropped += m_held.size() - (kTerminatorLength - 1) - m_start;
        m_start = m_held.size() - (kTerminatorLength - 1);
      }
      m_scanFrom = m_start;
      return true;
    }
    m_nDropped += at + kTerminatorLength - m_start;
    m_start = at + kTerminatorLength;
    m_scanFrom = m_start;
    m_bResync = false;
  }
  return true;
}

FutureFrameCutter::ETake FutureFrameCutter::Take(SFrame& frame) {
  if (m_bResync || Held() <= 8) return eNone;
  const char* base = m_held.data() + m_start;
  const int32_t type = FutCutReadInt32(base);
  const int32_t word = FutCutReadInt32(base + 4);
  const size_t from = std::max(m_scanFrom, m_start + 8);
  const size_t at = m_held.find(kTerminator, from);
  if (type < 99 && word == 1) {
    if (at == std::string::npos) {
      m_scanFrom = m_held.size() >= kTerminatorLength - 1 ? std::max(m_start + 8, m_held.size() - (kTerminatorLength - 1))
                                                          : m_start + 8;
      return eNone;
    }
    frame.nCmdType = type;
    frame.text.assign(m_held, m_start + 8, at - (m_start + 8));
    m_start = at + kTerminatorLength;
    m_scanFrom = m_start;
    return eFrame;
  }
  // A bad head: drop through the next terminator, or one byte while none is held.
  if (at != std::string::npos) {
    m_nDropped += at + kTerminatorLength - m_start;
    m_start = at + kTerminatorLength;
  } else {
    m_nDropped += 1;
    m_start += 1;
    m_scanFrom = m_start;
    return eNone;
  }
  m_scanFrom = m_start;
  return eDropped;
}
