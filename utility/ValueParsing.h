// Small numeric and calendar answers shared by every layer: typed number texts to scaled
// integers, moving a value between numbers of decimals, rounding, percentages in hundredths,
// the volume-axis grid values, one bit of a received flag word, and week and weekday questions.
// Reentrant; the calendar functions read the local time zone.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

// The invalid marker of AnalyzeValue_Price (not the no-value sentinel 0x80000001).
constexpr LONG kInvalidPriceValue = static_cast<LONG>(0x80000000);

void FindFitScale(double maximum, std::vector<LONG>& scale);
int GetFitScaleCount();

// Halves away from zero; more than 18 decimals returns the value unchanged.
double Round(double value, DWORD decimals);
// part / whole in hundredths of a percent, rounded half away from zero; 0 for a whole of 0.
// Results beyond the 32-bit range are held at its ends.
LONG GetPercentValueWithRound(LONG part, LONG whole);
LONG GetPercentValueWithRound(int64_t part, int64_t whole);

// "1,234.50" -> 123450 with dot 2; text that is no number gives 0 with dot 0.
void AnalyzeValue_Normal(CString text, LONG& value, LONG& dot);
// A typed price: at most 5 integer digits, or 6 before a point; kInvalidPriceValue otherwise.
void AnalyzeValue_Price(CString text, LONG& value, LONG& dot);
void AnalyzeValue_PriceEx(CString text, double& value);
LONG GetCommodity_PriceValue(CString text, LONG divisor);
LONG DotOffSet(LONG value, LONG targetDot, LONG sourceDot);

int CheckTenToTwoBitCode(LONG value, LONG bit);

// Same Sunday-first week. Dates of one year with a year before 1900, a month outside 1-12 or a
// day outside 1-31, or that the time conversion cannot place, raise CInvalidArgException*.
int CheckTwoDayIsSameWeek(int year1, int month1, int day1, int year2, int month2, int day2);
// The row of the date in its month's Sunday-first calendar.
int GetWeekNo(int year, int month, int day);
// 0 = Sunday ... 6 = Saturday.
int GetMonthFirstDay(int year, int month);
int GetMonthDays(int year, BYTE month);
// "日", "一" ... "六"; empty before 1970 or when the date cannot be placed; impossible dates raise
// as CheckTwoDayIsSameWeek does.
CString GetWeekDay(int year, int month, int day);

}  // namespace VeskUtility
