#include "VeskValueText.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VeskUtility {
namespace {

locale_t ClassicLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::string FormatValueInteger(int32_t value) { return std::to_string(value); }

std::string FormatValueInteger64(int64_t value) { return std::to_string(value); }

std::string FormatValueDouble(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char buffer[64];
  locale_t old = uselocale(ClassicLocale());
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  uselocale(old);
  std::string text = buffer;
  const size_t e = text.find('e');
  if (e == std::string::npos) {
    if (text.find('.') == std::string::npos) text += '.';
    return text;
  }
  // The stored files carry at least three exponent digits: 1.23e-005.
  std::string mantissa = text.substr(0, e + 2);  // through the sign
  std::string digits = text.substr(e + 2);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return mantissa + digits;
}

int32_t ParseValueInteger(const char* text) {
  if (!text) return 0;
  bool negative = false;
  if (*text == '-') {
    negative = true;
    ++text;
  }
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;  // saturate, keep reading
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int64_t ParseValueInteger64(const char* text) {
  if (!text) return 0;
  return std::strtoll(text, nullptr, 10);
}

double ParseValueDouble(const char* text) {
  if (!text) return 0.0;
  return strtod_l(text, nullptr, ClassicLocale());
}

}  // namespace VeskUtility
