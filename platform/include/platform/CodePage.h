// Code-page conversion between UTF-8 (this port's ANSI code page), Big5 (code page 950, the
// code page of the stored files and wire formats the system shares with others) and UTF-16.
// Every function may be called from any thread; the Big5 tables are built once, on first use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/LastError.h"
#include "platform/WinTypes.h"

// Code pages. The ANSI, OEM and thread code pages of this port are all UTF-8.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400


// Accepted code pages: CP_ACP, CP_OEMCP, CP_THREAD_ACP, CP_UTF8 (all UTF-8) and 950 (Big5).
// A length of -1 takes the text up to and including its terminator, and the count returned
// then includes the terminator. An output size of 0 asks for the size needed. Failures return 0
// with the last error set: ERROR_INVALID_PARAMETER, ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS
// or (with the ..._ERR_INVALID_CHARS flag) ERROR_NO_UNICODE_TRANSLATION.
// Big5 bytes that are not a character become '?'; so do characters that Big5 lacks, unless the
// caller gives another default character (a single byte); *usedDefaultChar tells whether any was.
// For UTF-8 the default character and its flag must both be null, as on Windows.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);
UINT GetACP();    // CP_UTF8
UINT GetOEMCP();  // CP_UTF8

namespace Platform {

constexpr UINT kBig5CodePage = 950;

// Big5 -> UTF-8. Bytes that are not a Big5 character become '?' (a lead byte with a trail byte
// that together name no character: one '?'), counted in *badCount.
std::string Big5ToUtf8(std::string_view big5, size_t* badCount = nullptr);
// UTF-8 -> Big5. Characters that Big5 lacks (and invalid UTF-8 bytes) become '?', counted in
// *unmappableCount.
std::string Utf8ToBig5(std::string_view utf8, size_t* unmappableCount = nullptr);
std::u16string Big5ToUtf16(std::string_view big5, size_t* badCount = nullptr);
std::string Utf16ToBig5(std::u16string_view utf16, size_t* unmappableCount = nullptr);

// The number of bytes the UTF-8 text takes once written in Big5: ASCII 1, a character Big5 has
// 2, one it lacks 1 (the '?' it becomes). Invalid UTF-8 bytes count 1 each.
size_t Big5Width(std::string_view utf8);
// How many bytes of the UTF-8 text make its longest start that takes at most `big5Bytes` bytes in
// Big5; never ends inside a character.
size_t Big5FittingPrefix(std::string_view utf8, size_t big5Bytes);
// The number of characters of a UTF-8 text; a byte that starts no character counts as one.
size_t Utf8CharacterCount(std::string_view utf8);
// True when Big5 has the character (ASCII included).
bool IsBig5Mappable(char32_t codePoint);

}  // namespace Platform
