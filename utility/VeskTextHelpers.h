// Small text decisions made all over the system: stripping half- and full-width spaces, telling
// plain printable ASCII from anything else, wildcard and regular-expression matching, cutting a
// name into characters and breaking it into two display lines, and binding an option
// underlying's symbol to a sector name. Texts are UTF-8 (the process's ANSI code page); the
// full-width space is U+3000. Stateless; any thread.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

// Removes spaces and full-width spaces in place, up to `length` bytes or the first NUL
// (length 0: the whole NUL-terminated text); terminates the result and returns its length.
uint32_t StripSpaceA(char* text, uint32_t length);
// The same on UTF-16 units (U+0020 and U+3000), length in units.
uint32_t StripSpaceW(WCHAR* text, uint32_t length);

// TRUE when some byte (unit) lies outside 0x20-0x7E; length < 0: NUL-terminated.
BOOL IsContainChineseA(const char* text, int32_t length);
BOOL IsContainChineseW(const WCHAR* text, int32_t length);

// "*" any run, "?" any one character, case-sensitive. The A form counts UTF-8 characters.
BOOL WildcardMatchA(const char* pattern, const char* text);
BOOL WildcardMatchW(const WCHAR* pattern, const WCHAR* text);

// TRUE when the expression (the dialect of Platform::AtlRegex) matches anywhere in the text.
// FALSE for null arguments or an expression that does not compile.
BOOL RegexMatchA(const char* expression, const char* text, BOOL caseSensitive);
BOOL RegexMatchW(const WCHAR* expression, const WCHAR* text, BOOL caseSensitive);

// Appends the text's characters to `pieces` and, for each, 1 (single byte) or 0 (a
// multi-byte character) to `singleByte`. Only the first 255 bytes of the text's Big5 width are
// cut (the old fixed buffer); the rest is left out.
void GetCutStringDQByIsChinese(CString text, std::deque<CString>& pieces, std::deque<int>& singleByte);
// Breaks the text into two lines near its middle, never inside a run of single-byte
// characters; twoLines is 1 when it did.
CString GetAutoMultiString(CString text, int& twoLines);

// name = symbol + separator + name; the separator depends on the symbol's length in bytes.
void GetOptionSectorNameAddUndlySymbol(CString symbol, CString& name);
// Removes every symbol + separator that the add function puts in front (leaving one space).
void GetOptionSectorNameCutUndlySymbol(CString symbol, CString& name);

// TRUE for a byte below 0x80.
BOOL GetIsEngNumChar(char ch);

}  // namespace VeskUtility
