#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Time.h"

// Expected values below were computed with Python's datetime and zoneinfo (Asia/Taipei).
namespace {

class TaipeiTime : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) m_oldTz = tz;
    VeskTest::UseTaipeiTime();
  }
  void TearDown() override {
    if (m_oldTz)
      setenv("TZ", m_oldTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> m_oldTz;
};

FILETIME MakeFileTime(uint64_t v) {
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

uint64_t Value(const FILETIME& ft) { return static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime; }

}  // namespace

TEST_F(TaipeiTime, VirtualClockDrivesLocalAndSystemTime) {
  // 2024-02-29 04:34:56.789 UTC = 12:34:56.789 in Taipei, a Thursday.
  Platform::VirtualClock clock(1709181296789);
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_EQ(local.wYear, 2024);
  EXPECT_EQ(local.wMonth, 2);
  EXPECT_EQ(local.wDay, 29);
  EXPECT_EQ(local.wHour, 12);
  EXPECT_EQ(local.wMinute, 34);
  EXPECT_EQ(local.wSecond, 56);
  EXPECT_EQ(local.wMilliseconds, 789);
  EXPECT_EQ(local.wDayOfWeek, 4);
  EXPECT_EQ(utc.wHour, 4);
  EXPECT_EQ(utc.wDay, 29);
  EXPECT_EQ(utc.wMilliseconds, 789);
  EXPECT_EQ(Platform::NowTimeT(), 1709181296);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  EXPECT_EQ(Value(now), 133536548967890000ull);

  // 106 days, 7 hours and a second later from 2023-11-15 06:13:20: 2024-02-29 13:13:21.
  clock.SetUnixMs(1700000000000);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000000);
  clock.Advance((106LL * 86400 + 7 * 3600 + 1) * 1000);
  const CTime t = CTime::GetCurrentTime();
  EXPECT_EQ(t.Format("%Y/%m/%d %H:%M:%S"), "2024/02/29 13:13:21");
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday, with 1 = Sunday

  const Platform::TimeB stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.time, t.GetTime());
  EXPECT_EQ(stamp.millitm, 0);
  EXPECT_EQ(stamp.timezone, -480);
  EXPECT_EQ(stamp.dstflag, 0);
}

TEST_F(TaipeiTime, CTimeFromLocalFields) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t unix;
    int dayOfWeek;  // 1 = Sunday
  } cases[] = {
      {2024, 2, 29, 12, 34, 56, 1709181296, 5},
      {2000, 2, 29, 0, 0, 0, 951753600, 3},
      {1999, 12, 31, 23, 59, 59, 946655999, 6},
      {2023, 2, 29, 0, 0, 0, 1677600000, 4},  // no 29th in 2023: rolls to 1 March
      {2024, 1, 32, 0, 0, 0, 1706716800, 5},  // 1 February
  };
  for (const Case& c : cases) {
    const CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.GetTime(), c.unix) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
  }
  const CTime t(2024, 2, 29, 12, 34, 56);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 12);
  EXPECT_EQ(t.GetMinute(), 34);
  EXPECT_EQ(t.GetSecond(), 56);
  EXPECT_EQ(t.Format("%j %U %#d/%#m %A"), "060 08 29/2 Thursday");
  EXPECT_EQ(t.FormatGmt("%H:%M"), "04:34");
  SYSTEMTIME st{};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(CTime(st).GetTime(), t.GetTime());
  EXPECT_EQ(CTime(MakeFileTime(133536548967890000ull)).GetTime(), 1709181296);
  EXPECT_EQ(CTime(1899, 1, 1, 0, 0, 0).GetTime(), -1);
}

TEST(CTimeSpanTest, ArithmeticAndParts) {
  const CTimeSpan span(3, 4, 5, 6);
  EXPECT_EQ(span.GetTotalSeconds(), 3 * 86400 + 4 * 3600 + 5 * 60 + 6);
  EXPECT_EQ(span.GetDays(), 3);
  EXPECT_EQ(span.GetHours(), 4);
  EXPECT_EQ(span.GetMinutes(), 5);
  EXPECT_EQ(span.GetSeconds(), 6);
  EXPECT_EQ(span.GetTotalHours(), 76);
  EXPECT_EQ(span.Format("%D days %H:%M:%S %%"), "3 days 04:05:06 %");
  const CTime a(1709181296), b = a + CTimeSpan(0, 0, 0, 90);
  EXPECT_EQ((b - a).GetTotalSeconds(), 90);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b - CTimeSpan(90) == a);
  CTime c = a;
  c += CTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(c.GetTime(), 1709181296 + 86400);
}

TEST(FileTimeTest, SystemTimeRoundTripsAndEdges) {
  struct Case {
    SYSTEMTIME st;  // wDayOfWeek filled as expected
    uint64_t fileTime;
  } cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0ull},  // Monday
      {{2024, 2, 4, 29, 4, 34, 56, 789}, 133536548967890000ull},
      {{9999, 12, 5, 31, 23, 59, 59, 999}, 2650467743999990000ull},
  };
  for (const Case& c : cases) {
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
    EXPECT_EQ(Value(ft), c.fileTime);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
    EXPECT_EQ(back.wHour, c.st.wHour);
    EXPECT_EQ(back.wMinute, c.st.wMinute);
    EXPECT_EQ(back.wSecond, c.st.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
  }
  const SYSTEMTIME bad[] = {
      {1900, 2, 0, 29, 0, 0, 0, 0},  // 1900 is not a leap year
      {2023, 13, 0, 1, 0, 0, 0, 0},
      {2024, 4, 0, 31, 0, 0, 0, 0},
      {2024, 1, 0, 1, 24, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0},
  };
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft{};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  SYSTEMTIME leap{2000, 2, 0, 29, 0, 0, 0, 0};
  FILETIME ft{};
  EXPECT_TRUE(SystemTimeToFileTime(&leap, &ft));
  const FILETIME tooLarge = MakeFileTime(0x8000000000000000ull);
  SYSTEMTIME out{};
  EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &out));
  const FILETIME a = MakeFileTime(5), b = MakeFileTime(0x100000000ull);
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST_F(TaipeiTime, LocalFileTimeUsesTheOffsetOfThatMoment) {
  constexpr uint64_t kHour = 36000000000ull;
  // 2024-02-29 04:34:56.789 UTC: +8 hours.
  const FILETIME utc = MakeFileTime(133536548967890000ull);
  FILETIME local{}, back{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(Value(local), Value(utc) + 8 * kHour);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(Value(back), Value(utc));
  // Taiwan kept daylight-saving time in the summer of 1975 (+9 hours).
  SYSTEMTIME summer1975{1975, 7, 2, 1, 0, 0, 0, 0};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&summer1975, &ft));
  ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
  EXPECT_EQ(Value(local), Value(ft) + 9 * kHour);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(Value(back), Value(ft));
}

// Stamps taken many times a second must still follow the zone: a new TZ within the same second,
// and a daylight-saving change between two seconds.
TEST_F(TaipeiTime, TimeBStampFollowsZoneChanges) {
  Platform::VirtualClock clock(1719835200000);  // 2024-07-01 12:00:00 UTC, summer in London
  Platform::TimeB stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.timezone, -480);
  EXPECT_EQ(stamp.dstflag, 0);
  clock.Advance(250);
  setenv("TZ", "Europe/London", 1);
  tzset();
  stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.time, 1719835200);
  EXPECT_EQ(stamp.millitm, 250);
  EXPECT_EQ(stamp.timezone, 0);
  EXPECT_EQ(stamp.dstflag, 1);

  // 2024-10-27 01:00:00 UTC: summer time ends in London.
  clock.SetUnixMs(1729990799999);
  stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.dstflag, 1);
  clock.SetUnixMs(1729990800000);
  stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.timezone, 0);
  EXPECT_EQ(stamp.dstflag, 0);

  unsetenv("TZ");
  VeskTest::UseTaipeiTime();
  stamp = Platform::NowTimeB();
  EXPECT_EQ(stamp.timezone, -480);
  EXPECT_EQ(stamp.dstflag, 0);
}
