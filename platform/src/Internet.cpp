#include "platform/Internet.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/FileSystem.h"

namespace Platform {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Easy {
  CURL* handle = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Easy() {
    GlobalInit();
    handle = curl_easy_init();
    if (handle) {
      curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    }
  }
  ~Easy() {
    if (handle) curl_easy_cleanup(handle);
  }
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;

  CString Error(CURLcode code) const {
    return CString(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
  }
};

struct MemorySink {
  std::string* body;
  uint64_t cap;
  bool overflow = false;
};

size_t WriteToMemory(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<MemorySink*>(user);
  const size_t bytes = size * count;
  if (sink->cap && sink->body->size() + bytes > sink->cap) {
    sink->overflow = true;
    return 0;
  }
  sink->body->append(data, bytes);
  return bytes;
}

struct FileSink {
  FILE* file;
  uint64_t written = 0;
  uint64_t cap;
  bool overflow = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  const size_t bytes = size * count;
  if (sink->cap && sink->written + bytes > sink->cap) {
    sink->overflow = true;
    return 0;
  }
  sink->written += bytes;
  return std::fwrite(data, 1, bytes, sink->file);
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* user) {
  return std::fread(buffer, 1, size * count, static_cast<FILE*>(user));
}

// The class library's internet error numbers, which callers log and act on.
DWORD InternetErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return 0;
    case CURLE_OPERATION_TIMEDOUT:
      return 12002;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return 12007;
    case CURLE_COULDNT_CONNECT:
      return 12029;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
      return 12030;
    case CURLE_SSL_INVALIDCERTSTATUS:
      return 12057;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return 12157;
    default:
      return 12004;
  }
}

int ReportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  const auto& onProgress = *static_cast<const std::function<bool(uint64_t, int64_t)>*>(user);
  return onProgress(static_cast<uint64_t>(received), expected > 0 ? static_cast<int64_t>(expected) : -1) ? 0 : 1;
}

// A refused connect, or a time-out before the request could be sent: the server never had it. A
// time-out after the request went out is the server's silence, which another try only repeats.
bool IsConnectFailure(Easy& easy, CURLcode code) {
  long status = 0, sent = 0;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(easy.handle, CURLINFO_REQUEST_SIZE, &sent);
  if (status != 0) return false;
  return code == CURLE_COULDNT_CONNECT || (code == CURLE_OPERATION_TIMEDOUT && sent == 0);
}

void SetHttpOptions(Easy& easy, const char* url, const HttpGetOptions& options) {
  curl_easy_setopt(easy.handle, CURLOPT_URL, url);
  curl_easy_setopt(easy.handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.handle, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy.handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy.handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_TIMEOUT, options.transferTimeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy.handle, CURLOPT_FILETIME, 1L);
  if (options.noDataTimeoutSeconds > 0) {
    curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.handle, CURLOPT_LOW_SPEED_TIME, options.noDataTimeoutSeconds);
  }
  if (options.onProgress) {
    curl_easy_setopt(easy.handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(easy.handle, CURLOPT_XFERINFODATA, &options.onProgress);
    curl_easy_setopt(easy.handle, CURLOPT_NOPROGRESS, 0L);
  }
}

// Runs the request, again after a failed connect as often as the options allow. The sink is
// emptied before each new attempt.
template <class ResetSink>
CURLcode PerformWithRetries(Easy& easy, const HttpGetOptions& options, ResetSink resetSink) {
  curl_slist* headers = nullptr;
  if (options.noCache) {
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, headers);
  }
  CURLcode code = CURLE_OK;
  for (int attempt = 0;; ++attempt) {
    code = curl_easy_perform(easy.handle);
    if (attempt >= options.connectRetries || !IsConnectFailure(easy, code)) break;
    if (options.onConnectRetry) options.onConnectRetry(attempt + 1, easy.Error(code));
    resetSink();
  }
  curl_easy_setopt(easy.handle, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  return code;
}

InternetResult FinishHttp(Easy& easy, CURLcode code, bool overflow) {
  InternetResult result;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &result.responseCode);
  result.answered = result.responseCode != 0;
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
    result.contentLength = length;
  }
  curl_off_t modified = -1;
  if (curl_easy_getinfo(easy.handle, CURLINFO_FILETIME_T, &modified) == CURLE_OK) result.lastModified = modified;
  result.lastError = overflow ? 0 : InternetErrorFromCurl(code);
  if (overflow) {
    result.error = "response body too large";
  } else if (code != CURLE_OK) {
    result.error = easy.Error(code);
  } else if (result.responseCode < 200 || result.responseCode > 299) {
    result.error.Format("HTTP status %ld", result.responseCode);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace

InternetResult FtpUploadFile(const char* host, const char* user, const char* password, const char* localPath,
                             const char* remoteName, const FtpUploadOptions& options) {
  InternetResult result;
  if (!host || !*host || !localPath || !remoteName || !*remoteName) {
    result.error = "missing host, file or remote name";
    return result;
  }
  // The remote name is a plain file name in the login directory, nothing else.
  const std::string name = remoteName;
  if (name.find_first_of("/\\\r\n") != std::string::npos || name == "." || name == "..") {
    result.error = "invalid remote name";
    return result;
  }
  FILE* file = std::fopen(ResolvePath(localPath).c_str(), "rb");
  if (!file) {
    result.error.Format("cannot open %s", localPath);
    return result;
  }
  Easy easy;
  if (!easy.handle) {
    std::fclose(file);
    result.error = "cannot start the internet client";
    return result;
  }
  char* escaped = curl_easy_escape(easy.handle, remoteName, 0);
  std::string url = std::string("ftp://") + host + "/" + (escaped ? escaped : "");
  curl_free(escaped);
  curl_easy_setopt(easy.handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.handle, CURLOPT_PROTOCOLS_STR, "ftp");
  if (options.port > 0) curl_easy_setopt(easy.handle, CURLOPT_PORT, static_cast<long>(options.port));
  curl_easy_setopt(easy.handle, CURLOPT_USERNAME, user ? user : "");
  curl_easy_setopt(easy.handle, CURLOPT_PASSWORD, password ? password : "");
  curl_easy_setopt(easy.handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(easy.handle, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(easy.handle, CURLOPT_READFUNCTION, &ReadFromFile);
  curl_easy_setopt(easy.handle, CURLOPT_READDATA, file);
  if (options.activeMode) curl_easy_setopt(easy.handle, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(easy.handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_TIMEOUT, options.transferTimeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_ACCEPTTIMEOUT_MS, options.connectTimeoutSeconds * 1000L);
  const CURLcode code = curl_easy_perform(easy.handle);
  std::fclose(file);
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &result.responseCode);
  if (code != CURLE_OK) {
    result.error = easy.Error(code);
    return result;
  }
  result.ok = true;
  return result;
}

InternetResult HttpGetToMemory(const char* url, std::string& body, const HttpGetOptions& options) {
  body.clear();
  InternetResult result;
  if (!url || !*url) {
    result.error = "missing address";
    return result;
  }
  Easy easy;
  if (!easy.handle) {
    result.error = "cannot start the internet client";
    return result;
  }
  SetHttpOptions(easy, url, options);
  MemorySink sink{&body, options.maxBodyBytes};
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, &WriteToMemory);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = PerformWithRetries(easy, options, [&] {
    body.clear();
    sink.overflow = false;
  });
  result = FinishHttp(easy, code, sink.overflow);
  if (!result.ok) body.clear();
  return result;
}

InternetResult HttpGetToFile(const char* url, const char* path, const HttpGetOptions& options) {
  InternetResult result;
  if (!url || !*url || !path || !*path) {
    result.error = "missing address or file";
    return result;
  }
  const std::string target = ResolvePath(path);
  const std::string temporary = target + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    result.error.Format("cannot create %s", path);
    return result;
  }
  Easy easy;
  if (!easy.handle) {
    std::fclose(file);
    std::remove(temporary.c_str());
    result.error = "cannot start the internet client";
    return result;
  }
  SetHttpOptions(easy, url, options);
  FileSink sink{file, 0, options.maxBodyBytes};
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = PerformWithRetries(easy, options, [&] {
    std::rewind(file);
    sink.written = 0;
    sink.overflow = false;
  });
  const bool closed = std::fclose(file) == 0;
  result = FinishHttp(easy, code, sink.overflow);
  if (result.ok && (!closed || std::rename(temporary.c_str(), target.c_str()) != 0)) {
    result.ok = false;
    result.error.Format("cannot write %s", path);
  }
  if (!result.ok) std::remove(temporary.c_str());
  return result;
}

}  // namespace Platform
