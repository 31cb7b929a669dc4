// Display of integers with thousands separators (volumes, counts, trade values), numbers reduced
// to a unit (K, M, 億, B, T), shortened volumes and prices for narrow cells, and a few
// number-text helpers. The look comes from the format settings store (FormatSetting.h).
// Reentrant; the volume and trade-value forms run for every grid cell and allocate nothing
// beyond their output.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

enum ENumberConvert {
  NC_NONE = 1,
  NC_KILO = 2,
  NC_MEGA = 3,
  NC_HUNDRED_MEGA = 4,
  NC_GIGA = 5,
  NC_TERA = 6,
  NC_AUTO = 7,
};

enum ENumberConvertFormatType {
  NCF_PLAIN = 1,
  NCF_COMMA = 2,
  NCF_NUMBER = 3,
  NCF_VOLUME = 4,
};

void VolumeFormatA(CString& out, LONG value, int zeroFlag);
void VolumeFormatA(CString& out, int64_t value, int zeroFlag);
void VolumeFormatW(CStringW& out, LONG value, int zeroFlag);
void VolumeFormatW(CStringW& out, int64_t value, int zeroFlag);
void VolumeFormatWithUnit(CString& out, LONG value, const CString& unit);
void VolumeFormatWithUnit(CString& out, int64_t value, const CString& unit);

void CommaFormatA(CString& out, LONG value, int zeroFlag);
void CommaFormatA(CString& out, int64_t value, int zeroFlag);
void CommaFormatW(CStringW& out, LONG value, int zeroFlag);
void CommaFormatW(CStringW& out, int64_t value, int zeroFlag);

// Trade values: grouped integer part, dot decimals; divisor 0 means ten to the power of dot.
void CommaFormatWithDotA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag);
void CommaFormatWithDotA(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag);
void CommaFormatWithDotW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag);
void CommaFormatWithDotW(CStringW& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag);

LONG NumberConvert_GetFugures(ENumberConvert unit);
LONG NumberConvert_GetDivisor(ENumberConvert unit);
int64_t NumberConvert_GetDivisor64(ENumberConvert unit);
char NumberConvert_GetSign(ENumberConvert unit);
CString NumberConvert_GetSignT(ENumberConvert unit);
BOOL NumberConvert_SetSign(ENumberConvert unit, char sign);
BOOL NumberConvert_SetSignT(ENumberConvert unit, const CString& sign);
void NumberConvert_LoadDefault();

// Value divided by its unit, in the chosen style, followed by the unit's sign. Always 1.
int NumberConvertA(LONG value, CString& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag);
int NumberConvertA(int64_t value, CString& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag);
int NumberConvertW(LONG value, CStringW& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag);
int NumberConvertW(int64_t value, CStringW& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag);
int NumberConvertT(LONG value, LONG dot, int64_t divisor, CString& out, ENumberConvert unit,
                   ENumberConvertFormatType style, int lessThanOneFlag);
int NumberConvertT(int64_t value, LONG dot, int64_t divisor, CString& out, ENumberConvert unit,
                   ENumberConvertFormatType style, int lessThanOneFlag);

// number: the value in hundredths of its unit (dot 2), or the whole value (dot 0, no unit).
void ShortenVolume(int64_t value, CString& number, CString& unit, unsigned& dot);
// out: the price text without its point; dot: the digits that followed the point.
void ShortenPrice(const CString& in, CString& out, unsigned& dot);

// Trade value text, shortened to thousands ("1,234K" for 1,234,567) when asked and grouped.
void CommaAutoShortenFormatWithDot(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag,
                                   int shorten);
// "1234567.50" -> "1,234,567.50" (trailing decimal zeros dropped when trimZeros).
CString AmouontFormatStrNumber(CString number, int trimZeros);
// Cuts the decimals to at most `decimals` digits (none: the integer part); FALSE for a
// one-character text.
BOOL TrimStringToDotNum(CString& text, int decimals);
CString SpecificDotFloatStringFormat(unsigned decimals);
CString SpecificDotFloatString(CString number, unsigned decimals);
// A byte count as "%8s B ", "%8s KB" or "%8s MB".
CString MakeFlowString(int64_t bytes);

}  // namespace VeskUtility
