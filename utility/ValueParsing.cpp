#include "ValueParsing.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "FormatOptions.h"
#include "NumberDisplayFormat.h"
#include "VeskValueText.h"
#include "platform/Exceptions.h"
#include "platform/Time.h"

namespace VeskUtility {

using namespace Detail;

namespace {

const LONG kFitScale[9][7] = {
    {15, 50, 100, 300, 1000, 2000, 4000},
    {15, 50, 100, 500, 1500, 3000, 5000},
    {50, 100, 500, 1000, 2000, 5000, 10000},
    {50, 100, 500, 1500, 3000, 10000, 30000},
    {100, 500, 1000, 2000, 5000, 15000, 50000},
    {100, 500, 1000, 3000, 10000, 30000, 90000},
    {1000, 2000, 5000, 15000, 50000, 80000, 100000},
    {5000, 10000, 50000, 100000, 150000, 200000, 500000},
    {10000, 30000, 50000, 300000, 500000, 800000, 1000000},
};

// The platform's string-to-integer rule (a '-', digits) and the C library's text-to-double rule,
// as the settings file reads its values.
LONG ReadInteger(std::string_view s) { return ParseValueInteger(std::string(s).c_str()); }
double ReadDouble(std::string_view s) { return ParseValueDouble(std::string(s).c_str()); }

bool AllDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

LONG Saturate(__int128 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

LONG PercentWithRound(__int128 part, __int128 whole) {
  if (whole == 0) return 0;
  __int128 q = part * 10000 / whole;
  __int128 d = (part * 100000 / whole) % 10;
  if (d >= 5) return Saturate(q + 1);
  if (d <= -5) return Saturate(q - 1);
  return Saturate(q);
}

// Local midnight of the date, normalised (31 April is 1 May); raises on impossible dates.
std::tm LocalMidnight(int year, int month, int day) {
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) AfxThrowOleException(E_FAIL);
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_isdst = -1;
  if (Platform::FromLocalTm(&fields) == -1) AfxThrowOleException(E_INVALIDARG);
  return fields;
}

}  // namespace

void FindFitScale(double maximum, std::vector<LONG>& scale) {
  scale.clear();
  for (int column = 4; column <= 6; ++column) {
    for (const auto& row : kFitScale) {
      if (row[column] > maximum) {
        scale.assign(row, row + 7);
        return;
      }
    }
  }
}

int GetFitScaleCount() { return 5; }

double Round(double value, DWORD decimals) {
  if (decimals > 18) return value;
  // The powers std::pow gives for these exponents, exactly; rounding runs per bar in the charts.
  static constexpr double kPowersOfTen[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double p = kPowersOfTen[decimals];
  if (value >= 0) return std::floor((value + 0.5 / p) * p) / p;
  return std::ceil((value - 0.5 / p) * p) / p;
}

LONG GetPercentValueWithRound(LONG part, LONG whole) { return PercentWithRound(part, whole); }
LONG GetPercentValueWithRound(int64_t part, int64_t whole) { return PercentWithRound(part, whole); }

void AnalyzeValue_Normal(CString text, LONG& value, LONG& dot) {
  text.Trim();
  char comma = Options().volumeComma;
  if (comma) {
    text.Remove(comma);
  } else {
    text.Remove(' ');
  }
  value = 0;
  dot = 0;
  if (text.IsEmpty() || std::string_view("0123456789.-").find(text[0]) == std::string_view::npos) return;
  int point = text.Find('.');
  if (point < 0) {
    value = ReadInteger(text.view());
    return;
  }
  int length = text.GetLength();
  if (point == 0) {
    if (length == 1) return;
    text.Remove('.');
    value = ReadInteger(text.view());
    dot = text.GetLength();
    return;
  }
  dot = length - point - 1;
  text.Remove('.');
  value = ReadInteger(text.view());
}

void AnalyzeValue_Price(CString text, LONG& value, LONG& dot) {
  text.Trim();
  bool negative = !text.IsEmpty() && text[0] == '-';
  if (negative) text.Remove('-');
  std::string_view s = text.view();
  size_t point = s.find('.');
  bool plain = AllDigits(s);
  bool decimal = point != std::string_view::npos && AllDigits(s.substr(0, point)) && point + 1 < s.size() &&
                 AllDigits(s.substr(point + 1));
  if (!plain && !decimal) {
    value = kInvalidPriceValue;
    dot = kInvalidPriceValue;
    return;
  }
  int n = text.GetLength();
  if (plain) {
    if (n > 5) {
      value = kInvalidPriceValue;
      dot = 0;
      return;
    }
    value = ReadInteger(s);
    dot = 0;
  } else if (point == 0) {
    text.Remove('.');
    if (n - 1 > 4) {
      value = ReadInteger(text.view().substr(0, 4));
      dot = 4;
    } else {
      value = ReadInteger(text.view());
      dot = n - 1;
    }
  } else {
    if (point > 6) {
      value = kInvalidPriceValue;
      dot = 0;
      return;
    }
    dot = n - static_cast<int>(point) - 1;
    text.Remove('.');
    value = ReadInteger(text.view());
  }
  if (negative) value = -value;  // at most 6 + n digits read: held below the 32-bit ends
}

void AnalyzeValue_PriceEx(CString text, double& value) {
  text.TrimLeft('0');
  LONG integer = 0, dot = 0;
  AnalyzeValue_Normal(text, integer, dot);
  if (dot > 0) {
    // 0.1 to the power of dot by repeated squaring.
    double base = 0.1, power = 1.0;
    for (unsigned e = static_cast<unsigned>(dot); e; e >>= 1) {
      if (e & 1) power *= base;
      base *= base;
    }
    value = integer * power;
  } else {
    value = integer;
  }
}

LONG GetCommodity_PriceValue(CString text, LONG divisor) {
  LONG integer = 0, dot = 0;
  AnalyzeValue_Normal(text, integer, dot);
  if (divisor == DotToDivisor(dot)) return integer;
  double scaled = (ReadDouble(text.view()) + 0.00001) * divisor;
  if (!(scaled > INT_MIN - 1.0)) return INT_MIN;  // NaN and below the range
  if (scaled >= INT_MAX + 1.0) return INT_MAX;
  return static_cast<LONG>(scaled);
}

LONG DotOffSet(LONG value, LONG targetDot, LONG sourceDot) {
  LONG diff = targetDot - sourceDot;
  if (diff > 0) return AppendDecimal(value, diff);
  if (diff < 0) return value / DotToDivisor(-diff);
  return value;
}

int CheckTenToTwoBitCode(LONG value, LONG bit) {
  if (value <= 0 || bit < 0 || bit > 30) return 0;
  return (value >> bit) & 1;
}

int GetMonthFirstDay(int year, int month) {
  int a = (14 - month) / 12;
  int y = year - a;
  int m = month + 12 * a - 2;
  return (1 + y + y / 4 - y / 100 + y / 400 + 31 * m / 12) % 7;
}

int GetMonthDays(int year, BYTE month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2:
      if (year % 400 == 0) return 29;
      if (year % 4 != 0 || year % 100 == 0) return 28;
      return 29;
    default: return 30;
  }
}

int GetWeekNo(int year, int month, int day) {
  int n = (GetMonthFirstDay(year, month) + day - 1) / 7;
  if (n != 0) return n;
  int prevYear = month == 1 ? year - 1 : year;
  int prevMonth = month == 1 ? 12 : month - 1;
  int t = GetMonthFirstDay(prevYear, prevMonth) + GetMonthDays(prevYear, static_cast<BYTE>(prevMonth)) - 1;
  if (t % 7 == 6) return 0;
  return t / 7;
}

int CheckTwoDayIsSameWeek(int year1, int month1, int day1, int year2, int month2, int day2) {
  if (year1 == year2) {
    std::tm a = LocalMidnight(year1, month1, day1);
    std::tm b = LocalMidnight(year2, month2, day2);
    return Platform::FormatTm("%U", a) == Platform::FormatTm("%U", b) ? 1 : 0;
  }
  bool acrossNewYear = (year2 == year1 + 1 && month1 == 12 && month2 == 1) ||
                       (year1 == year2 + 1 && month2 == 12 && month1 == 1);
  if (!acrossNewYear) return 0;
  return GetWeekNo(year1, month1, day1) == GetWeekNo(year2, month2, day2) ? 1 : 0;
}

CString GetWeekDay(int year, int month, int day) {
  static const char* const kDays[7] = {"日", "一", "二", "三", "四", "五", "六"};
  if (year < 1970) return CString();
  std::tm fields = LocalMidnight(year, month, day);
  return CString(kDays[fields.tm_wday % 7]);
}

}  // namespace VeskUtility
