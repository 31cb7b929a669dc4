#include "platform/Time.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

// 100-nanosecond units from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;
constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kMsPerDay = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }


bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

int64_t FileTimeValue(const FILETIME& ft) {
  return static_cast<int64_t>(static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime);
}

FILETIME MakeFileTime(int64_t value) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(value) & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(value) >> 32);
  return ft;
}

void SystemTimeFromTm(const std::tm& t, int ms, SYSTEMTIME* st) {
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
}

}  // namespace

namespace Platform {

int64_t NowTimeT() { return FloorDiv(NowUnixMs(), 1000); }

namespace {

// The zone fields of the last stamp of this thread: localtime_r costs far more than a record
// update, and the fields can only change with the second or with TZ. A TZ longer than the key
// is never cached.
struct STimeBZoneMemo {
  int64_t second;
  bool valid;
  bool hasTz;
  int16_t timezone;
  int16_t dstflag;
  char tz[96];
};

thread_local STimeBZoneMemo t_timeBZoneMemo{};

bool TimeBZoneMemoFits(const STimeBZoneMemo& memo, int64_t second, const char* tz) {
  if (!memo.valid || memo.second != second) return false;
  if (!tz) return !memo.hasTz;
  return memo.hasTz && std::strcmp(memo.tz, tz) == 0;
}

}  // namespace

TimeB NowTimeB() {
  const int64_t ms = NowUnixMs();
  TimeB b{};
  b.time = FloorDiv(ms, 1000);
  b.millitm = static_cast<uint16_t>(ms - b.time * 1000);
  STimeBZoneMemo& memo = t_timeBZoneMemo;
  const char* tz = std::getenv("TZ");
  if (TimeBZoneMemoFits(memo, b.time, tz)) {
    b.timezone = memo.timezone;
    b.dstflag = memo.dstflag;
    return b;
  }
  memo.valid = false;
  std::tm t{};
  if (ToLocalTm(b.time, &t)) {
    // Minutes west of UTC of the zone's standard time, as the C library's timeb gives it.
    const long standardOffset = t.tm_gmtoff - (t.tm_isdst > 0 ? 3600 : 0);
    b.timezone = static_cast<int16_t>(-standardOffset / 60);
    b.dstflag = static_cast<int16_t>(t.tm_isdst > 0 ? 1 : 0);
    const size_t tzLength = tz ? std::strlen(tz) : 0;
    if (tzLength < sizeof memo.tz) {
      memo.second = b.time;
      memo.hasTz = tz != nullptr;
      if (tz) std::memcpy(memo.tz, tz, tzLength + 1);
      memo.timezone = b.timezone;
      memo.dstflag = b.dstflag;
      memo.valid = true;
    }
  }
  return b;
}

int64_t FileTimeToUnixMs(const FILETIME& fileTime) {
  return FloorDiv(FileTimeValue(fileTime) - kFileTimeUnixEpoch, kTicksPerMs);
}

FILETIME UnixMsToFileTime(int64_t unixMs) { return MakeFileTime(unixMs * kTicksPerMs + kFileTimeUnixEpoch); }

bool ToLocalTm(int64_t unixSeconds, std::tm* out) {
  const time_t t = static_cast<time_t>(unixSeconds);
  return localtime_r(&t, out) != nullptr;
}

bool ToUtcTm(int64_t unixSeconds, std::tm* out) {
  const time_t t = static_cast<time_t>(unixSeconds);
  return gmtime_r(&t, out) != nullptr;
}

int64_t FromLocalTm(std::tm* fields) {
  const time_t t = mktime(fields);
  return static_cast<int64_t>(t);
}

CString FormatTm(const char* format, const std::tm& fields) {
  if (!format || !*format) return CString();
  // "%#d" (no leading zero) is "%-d" here; on %c, %x and friends the flag has no use.
  std::string fmt;
  for (const char* p = format; *p; ++p) {
    fmt += *p;
    if (*p == '%' && p[1] == '#') {
      ++p;
      if (p[1] && std::string_view("dHIjmMSUwWyY").find(p[1]) != std::string_view::npos) fmt += '-';
    } else if (*p == '%' && p[1]) {
      fmt += *++p;
    }
  }
  for (size_t size = 128; size <= 65536; size *= 8) {
    std::string buffer(size, '\0');
    const size_t n = strftime(buffer.data(), size, fmt.c_str(), &fields);
    if (n > 0) return CString(buffer.data(), static_cast<int>(n));
  }
  return CString();  // the result is empty, or too long to be meant
}

// Proleptic Gregorian calendar <-> days since 1970-01-01 (eras of 400 years).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* year, unsigned* month, unsigned* day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = doy - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<int64_t>(yoe) + era * 400 + (*month <= 2);
}

}  // namespace Platform

void GetSystemTime(LPSYSTEMTIME systemTime) {
  if (!systemTime) return;
  FILETIME ft = Platform::UnixMsToFileTime(Platform::NowUnixMs());
  FileTimeToSystemTime(&ft, systemTime);
}

void GetLocalTime(LPSYSTEMTIME localTime) {
  if (!localTime) return;
  const int64_t ms = Platform::NowUnixMs();
  const int64_t seconds = FloorDiv(ms, 1000);
  std::tm t{};
  if (!Platform::ToLocalTm(seconds, &t)) {
    GetSystemTime(localTime);
    return;
  }
  SystemTimeFromTm(t, static_cast<int>(ms - seconds * 1000), localTime);
}

void GetSystemTimeAsFileTime(LPFILETIME fileTime) {
  if (fileTime) *fileTime = Platform::UnixMsToFileTime(Platform::NowUnixMs());
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
  if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
      st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t days = Platform::DaysFromCivil(st->wYear, st->wMonth, st->wDay);
  const int64_t ms = days * kMsPerDay + ((st->wHour * 60 + st->wMinute) * 60 + st->wSecond) * 1000LL +
                     st->wMilliseconds;
  *fileTime = Platform::UnixMsToFileTime(ms);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME st) {
  if (!fileTime || !st || (fileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t ms = Platform::FileTimeToUnixMs(*fileTime);
  const int64_t days = FloorDiv(ms, kMsPerDay);
  int64_t msOfDay = ms - days * kMsPerDay;
  int64_t year;
  unsigned month, day;
  Platform::CivilFromDays(days, &year, &month, &day);
  st->wYear = static_cast<WORD>(year);
  st->wMonth = static_cast<WORD>(month);
  st->wDay = static_cast<WORD>(day);
  st->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  st->wMilliseconds = static_cast<WORD>(msOfDay % 1000);
  msOfDay /= 1000;
  st->wSecond = static_cast<WORD>(msOfDay % 60);
  st->wMinute = static_cast<WORD>(msOfDay / 60 % 60);
  st->wHour = static_cast<WORD>(msOfDay / 3600);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t value = FileTimeValue(*fileTime);
  std::tm t{};
  if (!Platform::ToLocalTm(FloorDiv(Platform::FileTimeToUnixMs(*fileTime), 1000), &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *localFileTime = MakeFileTime(value + static_cast<int64_t>(t.tm_gmtoff) * 1000 * kTicksPerMs);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  if (!localFileTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t value = FileTimeValue(*localFileTime);
  const int64_t localMs = Platform::FileTimeToUnixMs(*localFileTime);
  const int64_t localSeconds = FloorDiv(localMs, 1000);
  std::tm t{};
  if (!Platform::ToUtcTm(localSeconds, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  t.tm_isdst = -1;
  const int64_t utcSeconds = Platform::FromLocalTm(&t);
  if (utcSeconds == -1 && t.tm_year != 69) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *fileTime = MakeFileTime(value - (localSeconds - utcSeconds) * 1000 * kTicksPerMs);
  return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  const uint64_t x = static_cast<uint64_t>(a->dwHighDateTime) << 32 | a->dwLowDateTime;
  const uint64_t y = static_cast<uint64_t>(b->dwHighDateTime) << 32 | b->dwLowDateTime;
  return x < y ? -1 : x > y ? 1 : 0;
}

CString CTimeSpan::Format(const char* format) const {
  CString out;
  if (!format) return out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat("%lld", static_cast<long long>(GetDays())); break;
      case 'H': out.AppendFormat("%02d", static_cast<int>(GetHours())); break;
      case 'M': out.AppendFormat("%02d", static_cast<int>(GetMinutes())); break;
      case 'S': out.AppendFormat("%02d", static_cast<int>(GetSeconds())); break;
      case '%': out += '%'; break;
      default: out += '%'; out += *p; break;
    }
  }
  return out;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  if (year < 1900) {
    m_time = -1;
    return;
  }
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = dst;
  m_time = Platform::FromLocalTm(&t);
}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}

CTime::CTime(const FILETIME& fileTime, int /*dst*/)
    : m_time(FloorDiv(Platform::FileTimeToUnixMs(fileTime), 1000)) {}

CTime CTime::GetCurrentTime() { return CTime(Platform::NowTimeT()); }

bool CTime::GetLocalTm(std::tm* out) const { return Platform::ToLocalTm(m_time, out); }
bool CTime::GetGmtTm(std::tm* out) const { return Platform::ToUtcTm(m_time, out); }

int CTime::Field(int std::tm::*member, int offset) const {
  std::tm t{};
  if (!GetLocalTm(&t)) return 0;
  return t.*member + offset;
}

int CTime::GetYear() const { return Field(&std::tm::tm_year, 1900); }
int CTime::GetMonth() const { return Field(&std::tm::tm_mon, 1); }
int CTime::GetDay() const { return Field(&std::tm::tm_mday, 0); }
int CTime::GetHour() const { return Field(&std::tm::tm_hour, 0); }
int CTime::GetMinute() const { return Field(&std::tm::tm_min, 0); }
int CTime::GetSecond() const { return Field(&std::tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return Field(&std::tm::tm_wday, 1); }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  std::tm t{};
  if (!GetLocalTm(&t)) return FALSE;
  SystemTimeFromTm(t, 0, &st);
  return TRUE;
}

CString CTime::Format(const char* format) const {
  std::tm t{};
  return GetLocalTm(&t) ? Platform::FormatTm(format, t) : CString();
}

CString CTime::FormatGmt(const char* format) const {
  std::tm t{};
  return GetGmtTm(&t) ? Platform::FormatTm(format, t) : CString();
}
