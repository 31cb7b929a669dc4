// Linguistic text comparison for sorting names: the Traditional Chinese (Taiwan) order that the
// system's lists use, on ICU. One collator per locale, opened on first use and shared; every
// function may be called from any thread.
#pragma once

#include "platform/WinTypes.h"

typedef DWORD LCID;

#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_INVARIANT 0x007F
#define NORM_IGNORECASE 0x00000001

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

namespace Platform {

// UTF-8 in; < 0, 0 or > 0. Han characters order by stroke count (the order Taiwan users expect
// of a list of names, and the order of Big5's own character table); Latin letters and digits
// come before Han; case differences count after everything else. A null text sorts first.
int CompareTraditionalChinese(const char* a, const char* b);

}  // namespace Platform

// Locales: 1028 (Chinese, Taiwan), and the user and system defaults, which are 1028 in this
// port; 2052, 3076, 1033, 1041 and LOCALE_INVARIANT map to their own ICU orders. Flags: 0 or
// NORM_IGNORECASE; others give ERROR_INVALID_FLAGS. Lengths of -1 take the text to its
// terminator. Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 with the last error
// set on failure (ERROR_INVALID_PARAMETER for a null text or an unknown locale).
int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int lengthA, LPCSTR b, int lengthB);
// The user's default locale order, as CompareStringA with LOCALE_USER_DEFAULT: < 0, 0 or > 0.
// A null text sorts before any other.
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);
