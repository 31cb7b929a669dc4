// The converters of the service and news channels: emerging-board brokers and warrant values
// (41), F9 market reports and the broker code table (51), Taipei spot exchange (60), big trades
// (56), news headlines (26), categorised news, stock news and public news (43), the investment
// daily report (54), margin data (28) and the ranking list (27). Rows of the channel table; they
// run on the decoding thread, read every count and length against the payload before they use
// it, and reach windows only through IPSCSession's synchronous delivery or its message items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "IPSCSession.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

#define VESK_PSC_CONVERTER(N) int UpdateData_C##N(IPSCSession& session, int messageType, const BYTE* payload, DWORD length)

namespace PSCChannel26Converter {
VESK_PSC_CONVERTER(26);
}
namespace PSCChannel27Converter {
VESK_PSC_CONVERTER(27);
}
namespace PSCChannel28Converter {
VESK_PSC_CONVERTER(28);
}
namespace PSCChannel41Converter {
VESK_PSC_CONVERTER(41);
}
namespace PSCChannel43Converter {
VESK_PSC_CONVERTER(43);
}
namespace PSCChannel51Converter {
VESK_PSC_CONVERTER(51);
}
namespace PSCChannel54Converter {
VESK_PSC_CONVERTER(54);
}
namespace PSCChannel56Converter {
VESK_PSC_CONVERTER(56);
}
namespace PSCChannel60Converter {
VESK_PSC_CONVERTER(60);
}

#undef VESK_PSC_CONVERTER

// A read position over one payload. A read that would pass the end marks the cursor failed and
// gives zeros; decoders check Failed() before they hand anything on.
class CPayloadCursor {
 public:
  CPayloadCursor(const BYTE* payload, DWORD length, size_t at = 0) : m_p(payload), m_n(length), m_at(at) {
    if (at > length) m_failed = true;
  }
  bool Has(size_t bytes) const { return !m_failed && bytes <= m_n - m_at; }
  // The position of `bytes` bytes, then past them; null (and failed) when they are not all there.
  const BYTE* Take(size_t bytes) {
    if (!Has(bytes)) {
      m_failed = true;
      return nullptr;
    }
    const BYTE* at = m_p + m_at;
    m_at += bytes;
    return at;
  }
  uint8_t U8() { const BYTE* b = Take(1); return b ? b[0] : 0; }
  uint16_t U16() { const BYTE* b = Take(2); return b ? static_cast<uint16_t>(b[0] | b[1] << 8) : 0; }
  uint32_t U32() {
    const BYTE* b = Take(4);
    return b ? static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                   static_cast<uint32_t>(b[3]) << 24
             : 0;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  size_t Position() const { return m_at; }
  size_t Remaining() const { return m_failed ? 0 : m_n - m_at; }
  bool Failed() const { return m_failed; }
  void Fail() { m_failed = true; }

 private:
  const BYTE* m_p;
  size_t m_n;
  size_t m_at;
  bool m_failed = false;
};

// Text of a fixed-width field: up to its first NUL, never past its width.
CString FieldText(const BYTE* field, size_t width);
// Cuts a text at "*": runs of separators give no empty lines, a leading one gives one.
std::deque<CString> SplitStarLines(const CString& text);

}  // namespace PSC
