// links: platform
// Addresses split into scheme, user, password, host and port: any text either splits or is
// refused, never read past its end; and any user name and password, escaped into an address,
// come back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Platform::SUrlParts parts;
  if (Platform::SplitUrl(text.c_str(), parts)) {
    if (parts.host.IsEmpty() || parts.port > 65535) std::abort();
  }
  // The first half as the user name, the rest as the password (texts end at a zero byte).
  const std::string user = text.substr(0, size / 2).c_str();
  const std::string password = text.substr(size / 2).c_str();
  const CString url = CString("PushServer://") + Platform::EscapeUrlComponent(user.c_str()) + ":" +
                      Platform::EscapeUrlComponent(password.c_str()) + "@127.0.0.1:8080";
  Platform::SUrlParts back;
  if (!Platform::SplitUrl(url, back)) std::abort();
  if (user != static_cast<const char*>(back.user) || password != static_cast<const char*>(back.password) ||
      back.port != 8080)
    std::abort();
  return 0;
}
