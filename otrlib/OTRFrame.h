// The report host's framing: 0x01, payload, 0x03, check byte; the assembler that cuts frames out
// of a received byte stream (a frame may span any number of reads, a read may hold several), and
// the masking of password fields in every data text a log quotes. No state beyond the assembler's
// pending bytes; the link owns one assembler per socket on the UI thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace KorvixOTRProtocol {

// Exclusive-or of the payload, raised by 20 when it would be 0 to 3.
BYTE OTRCheckByte(const char* payload, int length);
// 0x01, payload, 0x03 and the check byte.
std::string MakeOTRFrame(std::string_view payload);
// A whole frame (start to check byte): more than 3 bytes, and its check byte matches (or is 32
// below the computed value, taken as signed bytes).
bool CheckOTRFrame(int length, const BYTE* frame);

// Who receives what the assembler cuts.
class IOTRFrameSink {
 public:
  virtual ~IOTRFrameSink() = default;
  // A complete frame (start to check byte) and whether its check byte passed.
  virtual void OnOTRFrame(const char* frame, int length, bool checkPassed) = 0;
  // An open frame given up: cut short by a new 0x01 (tooLong false) or past the size bound.
  virtual void OnOTRFrameDropped(const char* partial, int length, bool tooLong) = 0;
};

class COTRFrameAssembler {
 public:
  // Far above the largest batch reply; a frame growing past it is dropped.
  static constexpr size_t kDefaultMaxFrameBytes = 64u * 1024u * 1024u;

  explicit COTRFrameAssembler(IOTRFrameSink* sink, size_t maxFrameBytes = kDefaultMaxFrameBytes)
      : m_sink(sink), m_maxFrameBytes(maxFrameBytes) {}

  void Feed(const BYTE* data, size_t length);
  size_t PendingBytes() const { return m_pending.size(); }
  bool InFrame() const { return m_inFrame; }

 private:
  IOTRFrameSink* m_sink;
  size_t m_maxFrameBytes;
  std::string m_pending;
  bool m_inFrame = false;
};

// Which way a quoted text went: requests carry the account block after the sequence number and
// the code; reports carry blocks, warning accounts and account data in known lines.
enum class OTRTextDirection { Sent, Received };

// A copy of `text` (a payload, or a frame beginning with 0x01) with every password field
// written as asterisks. The one masking used by every log that quotes host data.
std::string MaskOTRPasswords(std::string_view text, OTRTextDirection direction);
// The same, as a loggable UTF-8 text (the data is Big5; control bytes are shown as <XX>).
CString MaskedOTRLogText(std::string_view text, OTRTextDirection direction);

}  // namespace KorvixOTRProtocol
