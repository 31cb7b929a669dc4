#include "HistoryRecords.h"

#include <cstdio>
#include <cstdlib>

namespace HistoryRecord {

namespace {

// Days since 1970-01-01 of a Gregorian date, and back (proleptic calendar, no time zone).
int64_t HistoryDaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void HistoryCivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool HistoryIsCalendarDate(int64_t y, unsigned m, unsigned d) {
  if (m < 1 || m > 12 || d < 1) return false;
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned last = kDays[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) last = 29;
  return d <= last;
}

}  // namespace

sRealTimeInfo MakeRealTimeInfo() {
  sRealTimeInfo info{};
  info.open = info.high = info.low = info.close = kNoValue;
  info.openState = info.highState = info.lowState = info.closeState = 2;
  info.reference = kNoValue;
  info.commodityId = kNoCommodity;
  return info;
}

int32_t DateNumber(int year, int month, int day) {
  char text[48];
  std::snprintf(text, sizeof(text), "%d%02d%02d", year, month, day);
  return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

int32_t DateNumberOf(const _StTa& bar) { return DateNumber(bar.year, bar.month, bar.day); }

bool SameTimeStamp(const _StTa& a, const _StTa& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

bool StepRecordDate(_StTa& bar, int days) {
  const int64_t year = bar.year + kRocYearOffset;
  if (!HistoryIsCalendarDate(year, bar.month, bar.day)) return false;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  HistoryCivilFromDays(HistoryDaysFromCivil(year, bar.month, bar.day) + days, y, m, d);
  if (y - kRocYearOffset < 0 || y - kRocYearOffset > 255) return false;
  bar.year = static_cast<uint8_t>(y - kRocYearOffset);
  bar.month = static_cast<uint8_t>(m);
  bar.day = static_cast<uint8_t>(d);
  return true;
}

}  // namespace HistoryRecord
