// How the settings file and the serialisable map write typed values as text and read them back:
// signed decimal integers, doubles in the general format with 12 significant digits (a three-digit
// exponent, and an integral value keeping its point, as the stored files have them), binary as
// upper-case hexadecimal. Stateless; any thread; independent of the process's locale.
#pragma once

#include <cstdint>
#include <string>

namespace VeskUtility {

std::string FormatValueInteger(int32_t value);
std::string FormatValueInteger64(int64_t value);
// 100 -> "100.", 0.5 -> "0.5", 0.0000123 -> "1.23e-005", 1e20 -> "1e+020".
std::string FormatValueDouble(double value);
// An optional '-' and decimal digits up to the first other character; anything else reads 0.
// Saturates at the 32-bit limits.
int32_t ParseValueInteger(const char* text);
// Optional leading white space and sign, then decimal digits; saturates.
int64_t ParseValueInteger64(const char* text);
// The leading part that the C library's strtod accepts, read in the "C" locale; 0.0 for none.
double ParseValueDouble(const char* text);

}  // namespace VeskUtility
