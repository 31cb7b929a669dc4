#include "PSCProfileHttp.h"

#include <chrono>
#include <optional>

#include "PSCTrace.h"
#include "VeskDataInterface.h"

namespace PSC {

namespace {

// The file part of the address, for the lines the trader and the log see.
CString FileNameOfUrl(const char* url) {
  std::string text(url ? url : "");
  const size_t query = text.find('?');
  if (query != std::string::npos) text.resize(query);
  const size_t slash = text.find_last_of('/');
  if (slash != std::string::npos && slash + 1 < text.size()) text.erase(0, slash + 1);
  return CString(text.c_str());
}

}  // namespace

Platform::InternetResult FetchProfileUrl(const char* url, std::string& body, int connectRetries) {
  PSC_TRACE_FUNCTION(FetchProfileUrl);
  const CString name = FileNameOfUrl(url);
  Platform::HttpGetOptions options;
  options.connectTimeoutSeconds = 15;
  options.transferTimeoutSeconds = 600;
  options.noDataTimeoutSeconds = 60;
  options.noCache = true;
  options.connectRetries = connectRetries;
  options.maxBodyBytes = kMaxProfileBodyBytes;

  // Real time: the bound is on the server's pace, not the program's clock.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastShown = start - std::chrono::seconds(1);
  uint64_t bytes = 0;
  bool tooSlow = false, cancelled = false;
  auto show = [&](const CString& text) {
    if (!VeskDataLib::ReportDownloadProgress(text)) cancelled = true;
  };
  CString line;
  line.Format("下載 %s", name.GetString());
  show(line);
  options.onConnectRetry = [&](int retry, const CString& reason) {
    CString text;
    text.Format("下載 %s 連線失敗(%s), 第 %d 次重試", name.GetString(), reason.GetString(), retry);
    show(text);
    PSC_LOG(" %s", text.GetString());
  };
  // The server has the no-data time-out to begin its answer; the rate counts from its first byte.
  std::optional<Clock::time_point> firstByte;
  options.onProgress = [&](uint64_t received, int64_t expected) {
    bytes = received;
    const Clock::time_point now = Clock::now();
    if (received > 0 && !firstByte) firstByte = now;
    const double seconds = firstByte ? std::chrono::duration<double>(now - *firstByte).count() : 0;
    if (seconds >= kProfileRateGraceSeconds &&
        static_cast<double>(received) < seconds * static_cast<double>(kLeastProfileBytesPerSecond)) {
      tooSlow = true;
      return false;
    }
    if (now - lastShown >= std::chrono::seconds(1) || (expected > 0 && received == uint64_t(expected))) {
      lastShown = now;
      CString text;
      if (expected > 0)
        text.Format("下載 %s 已接收 %llu / %lld 位元組", name.GetString(), static_cast<unsigned long long>(received),
                    static_cast<long long>(expected));
      else
        text.Format("下載 %s 已接收 %llu 位元組", name.GetString(), static_cast<unsigned long long>(received));
      show(text);
    }
    return !cancelled;
  };
  Platform::InternetResult answer = Platform::HttpGetToMemory(url, body, options);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (answer.ok) {
    PSC_LOG(" %s: %llu bytes in %.1f s", name.GetString(), static_cast<unsigned long long>(body.size()), seconds);
    return answer;
  }
  CString reason;
  if (tooSlow) {
    reason.Format("傳輸過慢(每秒不足 %llu 位元組)", static_cast<unsigned long long>(kLeastProfileBytesPerSecond));
    answer.error = "transfer slower than the least rate";
    answer.lastError = kProfileTooSlowError;
  } else if (cancelled) {
    reason = "主動取消";
  } else {
    reason = answer.error;
  }
  line.Format("下載 %s 失敗: %s (已接收 %llu 位元組)", name.GetString(), reason.GetString(),
              static_cast<unsigned long long>(bytes));
  VeskDataLib::ReportDownloadProgress(line);
  PSC_LOG(" %s failed after %.1f s: %s", name.GetString(), seconds, line.GetString());
  return answer;
}

}  // namespace PSC
