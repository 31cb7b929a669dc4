#include "VeskCharset.h"

#include <algorithm>
#include <cstring>

#include "platform/Utf.h"

namespace VeskUtility {
namespace {

const BYTE kBomUtf8[] = {0xEF, 0xBB, 0xBF};
const BYTE kBomUtf16LE[] = {0xFF, 0xFE};
const BYTE kBomUtf16BE[] = {0xFE, 0xFF};
const BYTE kBomUtf32LE[] = {0xFF, 0xFE, 0x00, 0x00};
const BYTE kBomUtf32BE[] = {0x00, 0x00, 0xFE, 0xFF};

constexpr int kCheckLimit = 1024;

}  // namespace

int GetBOMLength(ECharsetType type) {
  switch (type) {
    case CHARSET_UTF8: return 3;
    case CHARSET_UTF16LE: case CHARSET_UTF16BE: return 2;
    case CHARSET_UTF32LE: case CHARSET_UTF32BE: return 4;
    default: return 0;
  }
}

const BYTE* GetBOM(ECharsetType type) {
  switch (type) {
    case CHARSET_UTF8: return kBomUtf8;
    case CHARSET_UTF16LE: return kBomUtf16LE;
    case CHARSET_UTF16BE: return kBomUtf16BE;
    case CHARSET_UTF32LE: return kBomUtf32LE;
    case CHARSET_UTF32BE: return kBomUtf32BE;
    default: return nullptr;
  }
}

int GetBytesPerChar(ECharsetType type) {
  switch (type) {
    case CHARSET_UTF16LE: case CHARSET_UTF16BE: return 2;
    case CHARSET_UTF32LE: case CHARSET_UTF32BE: return 4;
    default: return 0;
  }
}

ECharsetType ProbeCharset(const void* data, int size) {
  if (!data || size <= 0) return CHARSET_UNKNOWN;
  const auto* b = static_cast<const BYTE*>(data);
  if (size >= 4 && std::memcmp(b, kBomUtf32LE, 4) == 0) return CHARSET_UTF32LE;
  if (size >= 4 && std::memcmp(b, kBomUtf32BE, 4) == 0) return CHARSET_UTF32BE;
  if (size >= 3 && std::memcmp(b, kBomUtf8, 3) == 0) return CHARSET_UTF8;
  if (size < 2) return CHARSET_ANSI;
  if (b[0] == 0xFF && b[1] == 0xFE) return CHARSET_UTF16LE;
  if (b[0] == 0xFE && b[1] == 0xFF) return CHARSET_UTF16BE;
  return CHARSET_ANSI;
}

int ConvertLEBE(ECharsetType type, void* buffer, int size) {
  const int width = GetBytesPerChar(type);
  if (width == 0 || size < 0 || size % width != 0) return 0;
  if (size > 0 && !buffer) return 0;
  auto* b = static_cast<BYTE*>(buffer);
  for (int i = 0; i < size; i += width) std::reverse(b + i, b + i + width);
  return 1;
}

// The old test (a lead byte then a continuation byte, and not all double-byte ANSI) took a Big5
// text mixing ASCII for UTF-8 and garbled it; the whole text must be valid UTF-8 instead. The
// ANSI code page of this port is UTF-8, so a text taken as UTF-8 keeps its bytes.
void ConvertStringByCheckCT(CString& text) {
  const int length = text.GetLength();
  if (length >= kCheckLimit || length < 2) return;
  const auto b0 = static_cast<BYTE>(text[0]), b1 = static_cast<BYTE>(text[1]);
  if (b0 < 0x80 || b1 < 0x80 || b1 > 0xBF) return;
  if (!Platform::IsValidUtf8(text.view())) return;
  const std::u16string wide = Platform::Utf8ToUtf16(text.view());
  text = CString(Platform::Utf16ToUtf8(wide));
}

}  // namespace VeskUtility
