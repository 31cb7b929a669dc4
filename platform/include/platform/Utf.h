// UTF-8 <-> UTF-16 conversion and UTF-8 validation, without locale or iconv: the one place
// that does it, used by CString, CStringW and the code-page layer.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Invalid UTF-8 sequences become U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The code points of a UTF-8 text; invalid sequences as in Utf8ToUtf16.
std::u32string Utf8ToCodePoints(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// True when the whole text is well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view text);
// Appends one code point (up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Platform
