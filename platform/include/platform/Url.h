// Splitting of a URL of the standard form scheme://user:password@host:port/path, as the class
// library's URL parser did: the scheme is compared without regard to case, percent-escapes in
// the user name, password and host are decoded (so a password may hold "@", ":" or "/"), and a
// URL without a port takes its scheme's standard port (http 80, https 443, ftp 21), 0 for any
// other scheme. Pure functions; any thread.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Platform {

struct SUrlParts {
  CString scheme;
  CString user;
  CString password;
  CString host;
  UINT port = 0;
  CString path;  // from the "/" after the authority; "/" when none
};

// FALSE (parts untouched) when the text is no URL: no "://", an empty scheme or host, a port that
// is not a number from 1 to 65535, or a bad percent-escape.
BOOL SplitUrl(const char* url, SUrlParts& parts);
// Percent-encodes every byte outside the unreserved set, for a user name or password put into a
// URL text.
CString EscapeUrlComponent(const char* text);
// The standard port of a scheme (case-insensitive); 0 when it has none.
UINT DefaultPortOfScheme(const char* scheme);

}  // namespace Platform
