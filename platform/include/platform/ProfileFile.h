// Windows profile files ("[Section]" then "key=value" lines) read and written by name, as the
// private-profile functions did: section and key names match without regard to ASCII case,
// blanks around names and values are dropped, and one pair of matching quotes around a value is
// removed. A write keeps every other line of the file as it stands and replaces the file through
// a temporary and a rename. Stateless (each call reads the file anew); any thread.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The value, or `defaultValue` when the file, section or key is missing. Copies at most
// size - 1 bytes and a terminating zero; returns the bytes copied.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
// The value's leading decimal integer (optionally signed); 0 when the value does not start with
// one, `defaultValue` when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets the key (a missing section is added at the end). A null value removes the key, a null key
// removes the whole section. Keys or values holding a line break are refused.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

namespace Platform {

// The value whole (no buffer limit); `found` tells whether the key exists.
CString ReadProfileString(const char* fileName, const char* section, const char* key, const char* defaultValue,
                          bool* found = nullptr);

}  // namespace Platform
