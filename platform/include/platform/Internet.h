// A small internet client in place of the class library's internet classes: FTP upload of one
// file and HTTP/HTTPS GET into memory or a file, each a blocking call with time-outs that
// reports the real outcome (transfer done and the server's final answer accepted). Any thread;
// one call at a time per calling thread, no state kept between calls. Nothing here logs the
// password it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/CString.h"

namespace Platform {

struct InternetResult {
  bool ok = false;
  // The protocol's last answer: the HTTP status, or the FTP reply code (226 after an upload).
  long responseCode = 0;
  // Why it failed, for a message or a log ("" on success). Never holds the password.
  CString error;
  // The failure as the class library's internet errors number it (0 on success or when the
  // server answered with a status): 12002 time-out, 12007 name not resolved, 12029 no
  // connection, 12030 connection cut mid-answer, 12057 certificate revocation not checkable,
  // 12157 other secure-channel failures, 12004 anything else.
  DWORD lastError = 0;
  // HTTP: whether a status line arrived (a failure after it is a failure while reading).
  bool answered = false;
  // HTTP: the answer's Content-Length (-1 when it gave none) and Last-Modified as seconds since
  // 1970 UTC (-1 when it gave none).
  int64_t contentLength = -1;
  int64_t lastModified = -1;
};

struct FtpUploadOptions {
  int port = 0;                  // 0: the protocol's default (21)
  bool activeMode = true;        // PORT/EPRT; false: passive (EPSV/PASV)
  long connectTimeoutSeconds = 15;
  long transferTimeoutSeconds = 300;  // whole transfer
};

// Logs in with user/password, stays in the directory where the login starts and stores the
// local file under remoteName in binary mode.
InternetResult FtpUploadFile(const char* host, const char* user, const char* password, const char* localPath,
                             const char* remoteName, const FtpUploadOptions& options = {});

struct HttpGetOptions {
  long connectTimeoutSeconds = 15;
  long transferTimeoutSeconds = 60;
  // Stop when the body grows beyond this (0: no cap); the result then fails.
  uint64_t maxBodyBytes = 64ull << 20;
  bool followRedirects = true;
  // Fail when no byte arrives for this long (0: only the whole-transfer time-out).
  long noDataTimeoutSeconds = 0;
  // Ask caches on the way not to answer from a stored copy (Cache-Control and Pragma no-cache).
  bool noCache = false;
  // Further connect attempts after a refused or timed-out connect (not after a server that took
  // the request and then kept silent: the no-data bound is one bound).
  int connectRetries = 0;
  // Called on the calling thread before each further attempt, with its number (1 for the first
  // retry) and why the one before failed.
  std::function<void(int retry, const CString& reason)> onConnectRetry;
  // Called on the calling thread while the body arrives, with the bytes so far and the announced
  // length (-1 when none yet); returning false ends the transfer, which then fails.
  std::function<bool(uint64_t received, int64_t expected)> onProgress;
};

// ok only for a 2xx status with the whole body read.
InternetResult HttpGetToMemory(const char* url, std::string& body, const HttpGetOptions& options = {});
// The body goes to a temporary beside `path`, renamed over it only on success.
InternetResult HttpGetToFile(const char* url, const char* path, const HttpGetOptions& options = {});

}  // namespace Platform
