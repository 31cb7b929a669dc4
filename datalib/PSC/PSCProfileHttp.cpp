#include "PSCProfileHttp.h"

namespace PSC {

Platform::InternetResult FetchProfileUrl(const char* url, std::string& body, int connectRetries) {
  Platform::HttpGetOptions options;
  options.connectTimeoutSeconds = 15;
  options.transferTimeoutSeconds = 600;
  options.noDataTimeoutSeconds = 60;
  options.noCache = true;
  options.connectRetries = connectRetries;
  options.maxBodyBytes = kMaxProfileBodyBytes;
  return Platform::HttpGetToMemory(url, body, options);
}

}  // namespace PSC
