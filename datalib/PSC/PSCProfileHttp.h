// The one HTTP request shape of the profile and group downloads: no cache, a whole-transfer and
// a 60-second no-data time-out, a capped body. Blocking; any thread.
#pragma once

#include <string>

#include "platform/Internet.h"

namespace PSC {

// The largest body either download accepts.
constexpr uint64_t kMaxProfileBodyBytes = 256ull << 20;

Platform::InternetResult FetchProfileUrl(const char* url, std::string& body, int connectRetries);

}  // namespace PSC
