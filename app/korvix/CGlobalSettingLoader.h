// The program's loader of the process-wide settings: reads "Core.ini" at start-up and fills the
// settings only the loader may set. UI thread, during start-up; no state of its own.
#pragma once

namespace VeskConfig {

class CGlobalSettingLoader {
 public:
  // Reads the quote-server endpoint, its start retries and the push name from the file; false
  // when the file cannot be read or names no usable endpoint.
  static bool LoadCoreIni(const char* path, const char* publicConfigDir);
  // The order/trade-report host the report client connects to.
  static void SetOrderReportHost(const char* address, unsigned port);
};

}  // namespace VeskConfig
