// Calendar time on the layer's one clock (Clock.h): the Windows time functions, the C-library
// style helpers the system's code needs, and the class library's CTime and CTimeSpan. Local time
// follows the TZ environment variable (the market's clock is Asia/Taipei). Any thread.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/CString.h"
#include "platform/WinTypes.h"

void GetLocalTime(LPSYSTEMTIME localTime);
void GetSystemTime(LPSYSTEMTIME systemTime);  // UTC
void GetSystemTimeAsFileTime(LPFILETIME fileTime);
// Fields out of range (month 1-12, day within the month, hour < 24, minute and second < 60,
// milliseconds < 1000, year 1601-30827) fail with ERROR_INVALID_PARAMETER. wDayOfWeek is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
// Fails for values at or above 2^63, as Windows does. Fills wDayOfWeek (0 = Sunday).
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// These apply the zone offset in force at the given moment (Windows applies today's offset;
// the two only differ across a daylight-saving change, which Taipei does not have).
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);  // -1, 0, 1

namespace Platform {

// time(): seconds since 1970-01-01 UTC.
int64_t NowTimeT();
// Proleptic Gregorian date <-> days since 1970-01-01 (no time zone).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);
void CivilFromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day);
// The time stamp of a record: the layout of the C library's "timeb" with 64-bit seconds:
// seconds since 1970 UTC, milliseconds, minutes west of UTC, daylight-saving flag.
struct TimeB {
  int64_t time;
  uint16_t millitm;
  int16_t timezone;
  int16_t dstflag;
};
TimeB NowTimeB();

int64_t FileTimeToUnixMs(const FILETIME& fileTime);
FILETIME UnixMsToFileTime(int64_t unixMs);
// Thread-safe localtime/gmtime/mktime on 64-bit seconds; false / -1 on failure.
bool ToLocalTm(int64_t unixSeconds, std::tm* out);
bool ToUtcTm(int64_t unixSeconds, std::tm* out);
int64_t FromLocalTm(std::tm* fields);  // normalises *fields like mktime
// strftime into a CString. The class library's "%#d"-style flag (no leading zero) is accepted.
CString FormatTm(const char* format, const std::tm& fields);

}  // namespace Platform

// A span of whole seconds. Value type.
class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(int64_t seconds) : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : m_span(((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

  LONGLONG GetDays() const { return m_span / 86400; }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }
  int64_t GetTimeSpan() const { return m_span; }
  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
  CString Format(const char* format) const;

  CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_span + s.m_span); }
  CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_span - s.m_span); }
  CTimeSpan& operator+=(CTimeSpan s) { m_span += s.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { m_span -= s.m_span; return *this; }
  bool operator==(CTimeSpan s) const { return m_span == s.m_span; }
  bool operator!=(CTimeSpan s) const { return m_span != s.m_span; }
  bool operator<(CTimeSpan s) const { return m_span < s.m_span; }
  bool operator>(CTimeSpan s) const { return m_span > s.m_span; }
  bool operator<=(CTimeSpan s) const { return m_span <= s.m_span; }
  bool operator>=(CTimeSpan s) const { return m_span >= s.m_span; }

 private:
  int64_t m_span = 0;
};

// A moment as seconds since 1970 UTC; the getters give local time. Fields that mktime cannot
// place give the invalid time -1 (GetTime() == -1). Value type.
class CTime {
 public:
  CTime() = default;
  CTime(int64_t unixSeconds) : m_time(unixSeconds) {}
  // Local calendar fields, normalised as mktime does (day 32 is the next month's first);
  // dst < 0 lets the zone decide.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& localTime, int dst = -1);  // milliseconds dropped
  CTime(const FILETIME& fileTime, int dst = -1);     // a UTC file time

  static CTime GetCurrentTime();

  int64_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
  bool GetLocalTm(std::tm* out) const;
  bool GetGmtTm(std::tm* out) const;
  BOOL GetAsSystemTime(SYSTEMTIME& localTime) const;
  CString Format(const char* format) const;     // local time, strftime codes
  CString FormatGmt(const char* format) const;  // UTC

  CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  bool operator==(CTime t) const { return m_time == t.m_time; }
  bool operator!=(CTime t) const { return m_time != t.m_time; }
  bool operator<(CTime t) const { return m_time < t.m_time; }
  bool operator>(CTime t) const { return m_time > t.m_time; }
  bool operator<=(CTime t) const { return m_time <= t.m_time; }
  bool operator>=(CTime t) const { return m_time >= t.m_time; }

 private:
  int Field(int std::tm::*member, int offset) const;

  int64_t m_time = 0;
};
