#include "HistoryRecords.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Time.h"

namespace HistoryRecord {

namespace {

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
  // The text's digits run together: month and day below 100 take two places, 100 to 255 three.
  // Record bytes always fall in this range; anything else goes through the text itself.
  if (year >= 0 && year <= 255 && month >= 0 && month <= 255 && day >= 0 && day <= 255) {
    int64_t value = year;
    value = value * (month < 100 ? 100 : 1000) + month;
    value = value * (day < 100 ? 100 : 1000) + day;
    return static_cast<int32_t>(value);
  }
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
  Platform::CivilFromDays(Platform::DaysFromCivil(year, bar.month, bar.day) + days, &y, &m, &d);
  if (y - kRocYearOffset < 0 || y - kRocYearOffset > 255) return false;
  bar.year = static_cast<uint8_t>(y - kRocYearOffset);
  bar.month = static_cast<uint8_t>(m);
  bar.day = static_cast<uint8_t>(d);
  return true;
}

}  // namespace HistoryRecord
