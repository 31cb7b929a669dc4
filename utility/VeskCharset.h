// Character sets of text buffers: the byte-order marks, probing a buffer's mark, swapping the
// byte order of UTF-16/UTF-32 buffers in place, and repairing a text that arrived as UTF-8
// where the ANSI code page was expected. Reentrant; the mark table is constant.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

enum ECharsetType : int32_t {
  CHARSET_UNKNOWN = 0,  // nothing to probe
  CHARSET_ANSI = 1,     // no mark: the ANSI code page
  CHARSET_UTF8 = 2,     // EF BB BF
  CHARSET_UTF16LE = 3,  // FF FE
  CHARSET_UTF16BE = 4,  // FE FF
  CHARSET_UTF32LE = 5,  // FF FE 00 00
  CHARSET_UTF32BE = 6,  // 00 00 FE FF
};

int GetBOMLength(ECharsetType type);
// The mark's bytes (constant, owned by the library); null for types without a mark.
const BYTE* GetBOM(ECharsetType type);
// 2 for UTF-16, 4 for UTF-32, 0 for all others.
int GetBytesPerChar(ECharsetType type);
// Looks at the leading mark only.
ECharsetType ProbeCharset(const void* data, int size);
// Reverses the bytes of every 16- or 32-bit unit; 0 for another type or a size that is
// negative or not a whole number of units (the buffer is then untouched).
int ConvertLEBE(ECharsetType type, void* buffer, int size);
// A text below 1024 bytes that starts the way a UTF-8 sequence does and is valid UTF-8 as a
// whole is taken as UTF-8 and brought to the ANSI code page; anything else is left as it is.
void ConvertStringByCheckCT(CString& text);

}  // namespace VeskUtility
