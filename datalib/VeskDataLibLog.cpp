#include "VeskDataLibLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "VeskCharset.h"
#include "CGlobalSetting.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"
#include "platform/WindowApi.h"

namespace VeskDataLib {
namespace {

struct SLogState {
  std::mutex lock;  // the file and the settings: any thread may write lines
  int enabled = 0;
  int longFormat = 0;
  std::string path;
  int expireDays = 0;
  FILE* file = nullptr;
  SYSTEMTIME startTime{};
};

SLogState& State() {
  static SLogState state;
  return state;
}

// There is no debugger channel here. Its lines (raw order frames among them) are a developer's,
// not a trader's terminal's: they reach the standard error stream only while KORVIX_DEBUG_OUTPUT
// is set to something other than "0".
void DebuggerOutput(const char* text) {
  const char* debug = std::getenv("KORVIX_DEBUG_OUTPUT");
  if (!debug || !*debug || std::strcmp(debug, "0") == 0) return;
  std::fputs(text, stderr);
}

// Writes one line to the file, or to the debugger output while the log is enabled but closed.
void OutputMDLibLog(const char* line) {
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.enabled) return;
  if (s.file) {
    std::fputs(line, s.file);
    std::fputs("\n", s.file);
    std::fflush(s.file);
  } else {
    DebuggerOutput(line);
    DebuggerOutput("\n");
  }
}

bool Enabled() {
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.enabled != 0;
}

CString LongTimeText() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  CString text;
  text.Format("%d/%02u/%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
              t.wMilliseconds);
  return text;
}

const char* BaseName(const char* file) {
  if (!file) return "";
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

CString FormatV(const char* format, va_list args) {
  CString text;
  text.FormatV(format, args);
  return text;
}

void Relay(UINT message, const char* text) {
  HWND notify = CVeskDataMsgHandler::GetNotifyWindowHandle();
  if (!notify || !text) return;
  CString copy(text);
  ::SendMessage(notify, WM_VESK_FORWARD_TO_MAIN, message, reinterpret_cast<LPARAM>(static_cast<const char*>(copy)));
}

// The time of the log's first line (its start); -1 when it has none.
int64_t FirstLineTime(const char* path) {
  std::string head;
  if (Platform::ReadRegularFileHead(Platform::ResolvePath(path), Platform::kLogFirstLineBound, head) !=
      Platform::FileRead::kRead)
    return -1;
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int fields = std::sscanf(head.c_str(), "%d/%u/%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second);
  if (fields != 6 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return -1;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = static_cast<int>(month) - 1;
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace

namespace {

// The channels whose trace lines go to the panel log, when the setting asks for them.
bool IsPSCTraceRelayed(int channel) {
  switch (channel & 0xFF) {
    case 16:
    case 24:
    case 43:
    case 51:
    case 230:
      break;
    default:
      return false;
  }
  return VeskConfig::CGlobalSetting::Instance().GetRecordPSCToLog() == 1;
}

}  // namespace

extern "C" {

int EnableMDLibLog(int enable) {
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) return 0;
  s.enabled = enable ? 1 : 0;
  return 1;
}

int SetMDLibLogLongFormat(int longFormat) {
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) return 0;
  s.longFormat = longFormat ? 1 : 0;
  return 1;
}

int IsMDLibLogEnabled() { return Enabled() ? 1 : 0; }

int SetMDLibLogPath(const char* path) {
  if (!path) return 0;
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.path = path;
  return 1;
}

int SetMDLibLogExpireTime(int days) {
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.expireDays = days;
  return 1;
}

int IsMDLibLogExpired() {
  std::string path;
  int days;
  {
    SLogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    path = s.path;
    days = s.expireDays;
  }
  return IsLogFileExpired(path.c_str(), days);
}

// Linux keeps no settable creation time, so a log's age is that of its first line, which the
// roll-over always writes; a file without a readable first line counts from its last change.
int IsLogFileExpired(const char* path, int days) {
  if (!path || !*path) return 1;
  struct stat st;
  if (::stat(Platform::ResolvePath(path).c_str(), &st) != 0) return 1;
  // What is no file holds no log to keep: it is started anew.
  if (!S_ISREG(st.st_mode)) return 1;
  int64_t started = FirstLineTime(path);
  if (started < 0) started = static_cast<int64_t>(st.st_mtime);
  const int64_t now = Platform::NowUnixMs() / 1000;
  if (started > now) return 1;
  return now - started > static_cast<int64_t>(days) * 86400 ? 1 : 0;
}

int StartMDLibLog() {
  SLogState& s = State();
  std::string path;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    GetSystemTime(&s.startTime);
    if (!s.enabled || s.path.empty()) return 1;
    if (s.file) return 0;
    path = s.path;
  }
  const std::string native = Platform::ResolvePath(path.c_str());
  FILE* file = nullptr;
  if (IsMDLibLogExpired()) {
    struct stat st;
    if (::stat(native.c_str(), &st) == 0) {
      std::string backup = path;
      for (size_t at = backup.find(".log"); at != std::string::npos; at = backup.find(".log", at + 7))
        backup.replace(at, 4, "_bk.log");
      // A pipe or a device in the log's place is moved aside whole: an open would wait on it.
      if (S_ISREG(st.st_mode)) {
        CopyFile(path.c_str(), backup.c_str(), FALSE);
      } else {
        std::rename(native.c_str(), Platform::ResolvePath(backup.c_str()).c_str());
      }
    }
    file = std::fopen(native.c_str(), "w");
  } else {
    file = std::fopen(native.c_str(), "a");
  }
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.file) {  // another thread opened it meanwhile
      std::fclose(file);
      return 0;
    }
    s.file = file;
  }
  WriteMDLibLogEx("VeskDataLib::StartMDLibLog", "VeskDataInterface", __LINE__, "log started");
  return 1;
}

int StopMDLibLog() {
  SLogState& s = State();
  bool open;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    open = s.enabled && s.file;
  }
  if (!open) return 1;
  WriteMDLibLogEx("VeskDataLib::StopMDLibLog", "VeskDataInterface", __LINE__, "log end");
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  return 1;
}

SYSTEMTIME* GetStartMDLibTime(SYSTEMTIME* out) {
  if (!out) return out;
  SLogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  *out = s.startTime;
  return out;
}

void WriteMDLibLog(const char* text) {
  if (!Enabled()) return;
  SYSTEMTIME t;
  GetLocalTime(&t);
  CString line;
  line.Format("%02u:%02u:%02u.%03u - %s", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, text ? text : "");
  OutputMDLibLog(line);
}

void WriteMDLibLogForOrderLOog(const char* format, ...) {
  if (!format || !Enabled()) return;
  va_list args;
  va_start(args, format);
  CString text = "[ 下單 ]" + FormatV(format, args);
  va_end(args);
  WriteMDLibLog(text);
}

void OutputDSFunction(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  CString text = FormatV(format, args);
  va_end(args);
  DebuggerOutput(text);
}

void WritePanelLog(const char* text) { Relay(WM_KORVIX_PANEL_LOG, text); }

void WritePanelLogAll(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  CString text = FormatV(format, args);
  va_end(args);
  WritePanelLog(text);
}

void WritePSClLog(const char* text, int channel) {
  if (!IsPSCTraceRelayed(channel)) return;
  Relay(WM_KORVIX_PSC_LOG, text);
}

void WritePSClLogWithName(const char* text, int channel, int messageType) {
  // Called for every frame: the line is made only for the few channels that are relayed.
  if (!IsPSCTraceRelayed(channel)) return;
  CString line;
  line.Format("C%d-M%d [%s]", channel & 0xFF, messageType & 0xFF, text ? text : "");
  Relay(WM_KORVIX_PSC_LOG, line);
}

}  // extern "C"

void WriteMDLibLogExV(const char* function, const char* file, int line, const char* format, va_list args) {
  if (!Enabled()) return;
  SLogState& s = State();
  int longFormat;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    longFormat = s.longFormat;
  }
  CString head;
  if (longFormat)
    head.Format("%s - %s:%d - %s - ", static_cast<const char*>(LongTimeText()), BaseName(file), line,
                function ? function : "");
  else
    head.Format("%s - %s - ", static_cast<const char*>(LongTimeText()), function ? function : "");
  OutputMDLibLog(head + (format ? FormatV(format, args) : CString()));
}

void WriteMDLibLogEx(const char* function, const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteMDLibLogExV(function, file, line, format, args);
  va_end(args);
}

void WriteMDLibErrorLog(const char* function, const char* file, int line) {
  if (!Enabled()) return;
  const char* errorText = nullptr;
  const HRESULT code = GetMDLibLastError(&errorText);
  CString text(errorText ? errorText : "");
  VeskUtility::ConvertStringByCheckCT(text);
  int longFormat;
  {
    SLogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    longFormat = s.longFormat;
  }
  CString out;
  if (longFormat)
    out.Format("%s - %s:%d - %s - hr = 0x%08x - %s", static_cast<const char*>(LongTimeText()), BaseName(file), line,
               function ? function : "", static_cast<unsigned>(code), static_cast<const char*>(text));
  else
    out.Format("%s - %s - hr = 0x%08x - %s", static_cast<const char*>(LongTimeText()), function ? function : "",
               static_cast<unsigned>(code), static_cast<const char*>(text));
  OutputMDLibLog(out);
}

}  // namespace VeskDataLib
