#include "OTRFrame.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/CodePage.h"

namespace KorvixOTRProtocol {

namespace {

constexpr char kOTRFrameStart = 0x01;
constexpr char kOTRFrameEnd = 0x03;
constexpr int kOTRBlockLength = 82;

// Password fields of the account block: (offset in the block, width).
constexpr int kBlockPasswordFields[][2] = {{17, 10}, {43, 10}, {62, 10}};

void MaskRange(std::string& text, size_t from, size_t width, size_t limit) {
  for (size_t i = from; i < from + width && i < limit; ++i) text[i] = '*';
}

void MaskBlockAt(std::string& text, size_t blockStart, size_t limit) {
  for (const auto& field : kBlockPasswordFields) MaskRange(text, blockStart + field[0], field[1], limit);
}

bool AllHexDigits(std::string_view text) {
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

BYTE OTRCheckByte(const char* payload, int length) {
  BYTE value = 0;
  for (int i = 0; i < length; ++i) value ^= static_cast<BYTE>(payload[i]);
  if (value <= 3) value = static_cast<BYTE>(value + 20);
  return value;
}

std::string MakeOTRFrame(std::string_view payload) {
  std::string frame;
  frame.reserve(payload.size() + 3);
  frame += kOTRFrameStart;
  frame.append(payload);
  frame += kOTRFrameEnd;
  frame += static_cast<char>(OTRCheckByte(payload.data(), static_cast<int>(payload.size())));
  return frame;
}

bool CheckOTRFrame(int length, const BYTE* frame) {
  if (length <= 3 || !frame) return false;
  const BYTE computed = OTRCheckByte(reinterpret_cast<const char*>(frame) + 1, length - 3);
  const BYTE received = frame[length - 1];
  if (computed == received) return true;
  // Accepted as the host's peers have always sent it: 32 below the computed value.
  return static_cast<int>(static_cast<signed char>(computed)) ==
         static_cast<int>(static_cast<signed char>(received)) + 32;
}

void COTRFrameAssembler::Feed(const BYTE* data, size_t length) {
  const char* bytes = reinterpret_cast<const char*>(data);
  size_t i = 0;
  while (i < length) {
    const char b = bytes[i];
    if (b == kOTRFrameStart) {
      if (m_inFrame && m_sink) m_sink->OnOTRFrameDropped(m_pending.data(), static_cast<int>(m_pending.size()), false);
      m_pending.assign(1, kOTRFrameStart);
      m_inFrame = true;
      ++i;
      continue;
    }
    if (!m_inFrame) {
      // Bytes between a frame and the next start are dropped without a word.
      const void* next = std::memchr(bytes + i, kOTRFrameStart, length - i);
      i = next ? static_cast<size_t>(static_cast<const char*>(next) - bytes) : length;
      continue;
    }
    if (m_pending.back() == kOTRFrameEnd) {
      m_pending += b;
      ++i;
      m_inFrame = false;
      std::string frame;
      frame.swap(m_pending);
      const bool passed =
          CheckOTRFrame(static_cast<int>(frame.size()), reinterpret_cast<const BYTE*>(frame.data()));
      if (m_sink) m_sink->OnOTRFrame(frame.data(), static_cast<int>(frame.size()), passed);
      continue;
    }
    // Inside a payload: take everything up to the next start or end byte in one piece.
    size_t j = i;
    while (j < length && bytes[j] != kOTRFrameStart && bytes[j] != kOTRFrameEnd) ++j;
    if (j < length && bytes[j] == kOTRFrameEnd) ++j;
    m_pending.append(bytes + i, j - i);
    i = j;
    if (m_pending.size() > m_maxFrameBytes) {
      if (m_sink) m_sink->OnOTRFrameDropped(m_pending.data(), static_cast<int>(m_pending.size()), true);
      m_pending.clear();
      m_pending.shrink_to_fit();
      m_inFrame = false;
    }
  }
}

std::string MaskOTRPasswords(std::string_view text, OTRTextDirection direction) {
  std::string out(text);
  size_t begin = 0, end = out.size();
  if (end > 0 && out[0] == kOTRFrameStart) begin = 1;
  // A whole frame: leave out the end and check bytes.
  if (end >= begin + 2 && out[end - 2] == kOTRFrameEnd) end -= 2;
  if (end <= begin) return out;
  const size_t length = end - begin;

  if (direction == OTRTextDirection::Sent) {
    const std::string_view payload(out.data() + begin, length);
    if (length >= 10 && payload.substr(8, 2) == "OK" && AllHexDigits(payload.substr(0, 8))) return out;
    // A request ends with its account block; a cut one is masked from where the block would be.
    size_t blockStart;
    if (length >= static_cast<size_t>(kOTRBlockLength))
      blockStart = begin + length - kOTRBlockLength;
    else
      blockStart = begin + ((length >= 8 && AllHexDigits(payload.substr(0, 8))) ? 10 : 2);
    MaskBlockAt(out, blockStart, end);
    return out;
  }

  // Received: the report code of the first line says which lines carry passwords.
  std::string code = out.substr(begin, std::min<size_t>(2, length));
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool login = code == "LO";
  const bool blockReply = login || code == "SS" || code == "SH" || code == "SF" || code == "SR";
  const bool accountData = code == "CS" || code == "CF";
  if (!blockReply && !accountData) return out;
  size_t lineIndex = 0, lineStart = begin;
  while (lineStart < end) {
    size_t lineEnd = lineStart;
    while (lineEnd < end && out[lineEnd] != '\r' && out[lineEnd] != '\n') ++lineEnd;
    if (lineEnd > lineStart) {
      if (lineIndex == 1 && blockReply) MaskBlockAt(out, lineStart + 2, lineEnd);
      if (lineIndex == 1 && accountData) MaskRange(out, lineStart + 2 + 12, 10, lineEnd);
      if (lineIndex >= 2 && login) MaskRange(out, lineStart + 2 + 16, 10, lineEnd);
      ++lineIndex;
    }
    lineStart = lineEnd;
    while (lineStart < end && (out[lineStart] == '\r' || out[lineStart] == '\n')) ++lineStart;
  }
  return out;
}

CString MaskedOTRLogText(std::string_view text, OTRTextDirection direction) {
  const std::string masked = MaskOTRPasswords(text, direction);
  std::string shown;
  shown.reserve(masked.size());
  for (unsigned char c : masked) {
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return CString(Platform::Big5ToUtf8(shown));
}

}  // namespace KorvixOTRProtocol
