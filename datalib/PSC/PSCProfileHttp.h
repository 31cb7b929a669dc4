// The one HTTP request shape of the profile and group downloads: no cache, a whole-transfer and
// a 60-second no-data time-out, a least rate, a capped body; each file's progress, each retry of
// a failed connect and its failure go to the download line of the start-up and to the log.
// Blocking; the thread that loads.
#pragma once

#include <string>

#include "platform/Internet.h"

namespace PSC {

// The largest body either download accepts.
constexpr uint64_t kMaxProfileBodyBytes = 256ull << 20;
// A download slower on average than this, measured from the body's first byte once the grace has
// passed, is given up: a server that drips its body would otherwise hold the start for as long as
// the whole-transfer bound.
constexpr uint64_t kLeastProfileBytesPerSecond = 1024;
constexpr double kProfileRateGraceSeconds = 10;
// The internet error number such a download fails with: a time-out.
constexpr DWORD kProfileTooSlowError = 12002;

Platform::InternetResult FetchProfileUrl(const char* url, std::string& body, int connectRetries);

}  // namespace PSC
