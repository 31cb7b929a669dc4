#include "GroupedNumberFormat.h"

#include <charconv>
#include <cstring>

#include "FormatBuffer.h"
#include "FormatOptions.h"
#include "FormatSetting.h"
#include "NumberDisplayFormat.h"
#include "VeskValueText.h"

namespace VeskUtility {

using namespace Detail;

namespace {

template <class Ch>
void AppendSign(FormatBuffer<Ch>& b, const SignText& s) {
  if constexpr (sizeof(Ch) == 1) {
    b.Append(s.text, s.length);
  } else {
    if (s.wide) b.Append(s.wide);
  }
}

// Digits of v grouped by `separator`; none (0) gives the bare digits.
template <class Ch>
void AppendGroupedOrPlain(FormatBuffer<Ch>& b, uint64_t v, char separator) {
  if (separator) {
    b.AppendGrouped(v, static_cast<Ch>(separator));
  } else {
    b.AppendUnsigned(v);
  }
}

template <class Ch, class Int>
void VolumeInto(FormatBuffer<Ch>& b, Int value, int zeroFlag) {
  const FormatOptions& o = Options();
  if (value == 0) {
    if (zeroFlag) {
      AppendChar(b, o.volumeZero);
    } else {
      b.Append(static_cast<Ch>('0'));
    }
  } else if (o.enableCommaShared && o.volumeComma) {
    if (value < 0) b.Append(static_cast<Ch>('-'));
    b.AppendGrouped(Magnitude(value), static_cast<Ch>(o.volumeComma));
  } else {
    b.AppendSigned(value);
  }
}

template <class Ch, class Int>
void CommaInto(FormatBuffer<Ch>& b, Int value, int zeroFlag) {
  const FormatOptions& o = Options();
  if (value == 0 && zeroFlag) {
    AppendChar(b, o.commaZero);
    return;
  }
  bool grouped = o.commaEnable && o.commaComma;
  if (grouped && value == 0) {
    b.Append(static_cast<Ch>('0'));
    return;
  }
  AppendSign(b, value < 0 ? o.commaMinus : o.commaPlus);
  if (grouped) {
    b.AppendGrouped(Magnitude(value), static_cast<Ch>(o.commaComma));
  } else {
    b.AppendUnsigned(Magnitude(value));
  }
}

template <class Ch, class Int>
void TradeValueInto(FormatBuffer<Ch>& b, Int value, LONG dot, Int divisor, int zeroFlag) {
  const FormatOptions& o = Options();
  if (value == 0 && zeroFlag) {
    AppendChar(b, o.tradeValueZero);
    return;
  }
  AppendSign(b, value < 0 ? o.tradeValueMinus : o.tradeValuePlus);
  uint64_t magnitude = Magnitude(value);
  if (o.enableCommaShared && o.tradeValueComma) {
    // The trade value's own sign switches grouping; the separator shown is the volume's.
    uint64_t div = DivisorOf<Int>(dot, divisor);
    AppendGroupedOrPlain(b, magnitude / div, o.volumeComma);
    if (dot != 0) {
      b.Append(static_cast<Ch>('.'));
      b.AppendUnsigned(magnitude % div, dot);
    }
  } else {
    AppendScaled(b, magnitude, dot, DivisorOf<Int>(dot, divisor), dot > 0);
  }
}

template <class Out, class Ch, class Int>
void VolumeT(Out& out, Int value, int zeroFlag) {
  FormatBuffer<Ch> b;
  VolumeInto(b, value, zeroFlag);
  Store(out, b);
}
template <class Out, class Ch, class Int>
void CommaT(Out& out, Int value, int zeroFlag) {
  FormatBuffer<Ch> b;
  CommaInto(b, value, zeroFlag);
  Store(out, b);
}
template <class Out, class Ch, class Int>
void TradeValueT(Out& out, Int value, LONG dot, Int divisor, int zeroFlag) {
  FormatBuffer<Ch> b;
  TradeValueInto(b, value, dot, divisor, zeroFlag);
  Store(out, b);
}

ENumberConvert AutoUnit32(LONG value) {
  uint64_t m = Magnitude(value);
  if (m > 1000000000ULL) return NC_GIGA;
  if (m > 1000000ULL) return NC_MEGA;
  if (m > 1000ULL) return NC_KILO;
  return NC_NONE;
}

ENumberConvert AutoUnit64(int64_t value) {
  uint64_t m = Magnitude(value);
  if (m >= 1000000000000ULL) return NC_TERA;
  if (m >= 1000000000ULL) return NC_GIGA;
  if (m >= 1000000ULL) return NC_MEGA;
  if (m >= 1000ULL) return NC_KILO;
  return NC_NONE;
}

// The unit picked for a value of this width.
template <class Int>
ENumberConvert AutoUnitOf(Int value) {
  if constexpr (sizeof(Int) == 8) {
    return AutoUnit64(value);
  } else {
    return AutoUnit32(value);
  }
}

bool HasCharSign(ENumberConvert unit) {
  return unit == NC_NONE || unit == NC_KILO || unit == NC_MEGA || unit == NC_GIGA || unit == NC_TERA;
}

// One quotient in a unit-conversion style; false for an unknown style (output untouched).
template <class Ch, class Int>
bool StyleInto(FormatBuffer<Ch>& b, Int q, ENumberConvertFormatType style) {
  switch (style) {
    case NCF_PLAIN: b.AppendSigned(q); return true;
    case NCF_COMMA: CommaInto(b, q, 1); return true;
    case NCF_NUMBER:
      if (q == 0) {
        AppendChar(b, Options().numberZero);
      } else {
        if (q < 0) b.AppendAscii("- ");
        b.AppendUnsigned(Magnitude(q));
      }
      return true;
    case NCF_VOLUME: VolumeInto(b, q, 1); return true;
    default: return false;
  }
}

template <class Out, class Ch, class Int>
int NumberConvertT_(Int value, Out& out, ENumberConvert unit, ENumberConvertFormatType style, int lessThanOneFlag) {
  FormatBuffer<Ch> b;
  if (value == 0) {
    if (StyleInto(b, value, style)) Store(out, b);
    return 1;
  }
  if (unit == NC_AUTO) unit = AutoUnitOf(value);
  char sign = HasCharSign(unit) ? Options().unitSign[unit] : 0;
  Int q;
  if constexpr (sizeof(Int) == 8) {
    q = value / NumberConvert_GetDivisor64(unit);
  } else {
    q = value / NumberConvert_GetDivisor(unit);
  }
  if (q == 0 && lessThanOneFlag) {
    b.AppendAscii("<1");
  } else if (!StyleInto(b, q, style)) {
    return 1;
  }
  AppendChar(b, sign);
  Store(out, b);
  return 1;
}

// The form with decimals: the number style shows dot decimals; the unit's sign is its text.
template <class Int>
int NumberConvertWithDot(Int value, LONG dot, int64_t divisor, CString& out, ENumberConvert unit,
                         ENumberConvertFormatType style, int lessThanOneFlag) {
  auto write = [&](int64_t q) -> bool {
    FormatBuffer<char> b;
    switch (style) {
      case NCF_PLAIN: b.AppendSigned(q); break;
      case NCF_COMMA: CommaInto(b, q, 1); break;
      case NCF_VOLUME: VolumeInto(b, q, 1); break;
      case NCF_NUMBER: NumberFormatA(out, q, dot, divisor, 1); return true;
      default: return false;
    }
    Store(out, b);
    return true;
  };
  if (value == 0) {
    write(0);
    return 1;
  }
  if (unit == NC_AUTO) unit = AutoUnitOf(value);
  int64_t q = static_cast<int64_t>(value) / NumberConvert_GetDivisor64(unit);
  if (q == 0 && lessThanOneFlag) {
    out = "<1";
  } else if (!write(q)) {
    return 1;
  }
  out += NumberConvert_GetSignT(unit);
  return 1;
}

}  // namespace

void VolumeFormatA(CString& out, LONG value, int zeroFlag) { VolumeT<CString, char>(out, value, zeroFlag); }
void VolumeFormatA(CString& out, int64_t value, int zeroFlag) { VolumeT<CString, char>(out, value, zeroFlag); }
void VolumeFormatW(CStringW& out, LONG value, int zeroFlag) { VolumeT<CStringW, WCHAR>(out, value, zeroFlag); }
void VolumeFormatW(CStringW& out, int64_t value, int zeroFlag) { VolumeT<CStringW, WCHAR>(out, value, zeroFlag); }

void VolumeFormatWithUnit(CString& out, LONG value, const CString& unit) {
  VolumeFormatA(out, value, 0);
  out += ' ';
  out += unit;
}
void VolumeFormatWithUnit(CString& out, int64_t value, const CString& unit) {
  VolumeFormatA(out, value, 0);
  out += ' ';
  out += unit;
}

void CommaFormatA(CString& out, LONG value, int zeroFlag) { CommaT<CString, char>(out, value, zeroFlag); }
void CommaFormatA(CString& out, int64_t value, int zeroFlag) { CommaT<CString, char>(out, value, zeroFlag); }
void CommaFormatW(CStringW& out, LONG value, int zeroFlag) { CommaT<CStringW, WCHAR>(out, value, zeroFlag); }
void CommaFormatW(CStringW& out, int64_t value, int zeroFlag) { CommaT<CStringW, WCHAR>(out, value, zeroFlag); }

void CommaFormatWithDotA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  TradeValueT<CString, char>(out, value, dot, divisor, zeroFlag);
}
void CommaFormatWithDotA(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag) {
  TradeValueT<CString, char>(out, value, dot, divisor, zeroFlag);
}
void CommaFormatWithDotW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  TradeValueT<CStringW, WCHAR>(out, value, dot, divisor, zeroFlag);
}
void CommaFormatWithDotW(CStringW& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag) {
  TradeValueT<CStringW, WCHAR>(out, value, dot, divisor, zeroFlag);
}

LONG NumberConvert_GetFugures(ENumberConvert unit) {
  switch (unit) {
    case NC_KILO: return 3;
    case NC_MEGA: return 6;
    case NC_HUNDRED_MEGA: return 8;
    case NC_GIGA: return 9;
    case NC_TERA: return 12;
    default: return 0;
  }
}

LONG NumberConvert_GetDivisor(ENumberConvert unit) {
  switch (unit) {
    case NC_NONE: return 1;
    case NC_KILO: return 1000;
    case NC_MEGA: return 1000000;
    case NC_HUNDRED_MEGA: return 100000000;
    case NC_GIGA: return 1000000000;
    default: return 2147483647;
  }
}

int64_t NumberConvert_GetDivisor64(ENumberConvert unit) {
  if (unit == NC_TERA) return 1000000000000LL;
  if (unit >= NC_NONE && unit <= NC_GIGA) return NumberConvert_GetDivisor(unit);
  return 9223372036854775807LL;
}

char NumberConvert_GetSign(ENumberConvert unit) { return HasCharSign(unit) ? Options().unitSign[unit] : 0; }

CString NumberConvert_GetSignT(ENumberConvert unit) {
  const FormatOptions& o = Options();
  if (unit == NC_HUNDRED_MEGA) return CString(o.hundredMega, o.hundredMegaLength);
  char sign = NumberConvert_GetSign(unit);
  return sign ? CString(sign) : CString();
}

BOOL NumberConvert_SetSign(ENumberConvert unit, char sign) {
  if (sign != 0 && !(sign >= 0x20 && sign <= 0x7E)) return FALSE;
  if (!HasCharSign(unit)) return FALSE;
  UpdateOptions([&](FormatOptions& o) { o.unitSign[unit] = sign; });
  return TRUE;
}

BOOL NumberConvert_SetSignT(ENumberConvert unit, const CString& sign) {
  if (unit != NC_HUNDRED_MEGA) return FALSE;
  UpdateOptions([&](FormatOptions& o) {
    // Whole characters only, as many as the slot holds.
    int n = 0;
    while (n < sign.GetLength()) {
      unsigned char lead = static_cast<unsigned char>(sign[n]);
      int bytes = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      if (n + bytes > static_cast<int>(sizeof(o.hundredMega)) - 1 || n + bytes > sign.GetLength()) break;
      n += bytes;
    }
    std::memset(o.hundredMega, 0, sizeof(o.hundredMega));
    std::memcpy(o.hundredMega, sign.GetString(), static_cast<size_t>(n));
    o.hundredMegaLength = static_cast<uint8_t>(n);
    CStringW wide(CString(sign.GetString(), n));
    int w = std::min(wide.GetLength(), 3);
    std::memset(o.hundredMegaWide, 0, sizeof(o.hundredMegaWide));
    std::memcpy(o.hundredMegaWide, wide.GetString(), static_cast<size_t>(w) * sizeof(WCHAR));
    o.hundredMegaWideLength = static_cast<uint8_t>(w);
  });
  return TRUE;
}

void NumberConvert_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) {
    const FormatOptions& d = StartOptions();
    std::memcpy(o.unitSign, d.unitSign, sizeof(o.unitSign));
    std::memcpy(o.hundredMega, d.hundredMega, sizeof(o.hundredMega));
    o.hundredMegaLength = d.hundredMegaLength;
    std::memcpy(o.hundredMegaWide, d.hundredMegaWide, sizeof(o.hundredMegaWide));
    o.hundredMegaWideLength = d.hundredMegaWideLength;
  });
}

int NumberConvertA(LONG value, CString& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag) {
  return NumberConvertT_<CString, char>(value, out, unit, style, lessThanOneFlag);
}
int NumberConvertA(int64_t value, CString& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag) {
  return NumberConvertT_<CString, char>(value, out, unit, style, lessThanOneFlag);
}
int NumberConvertW(LONG value, CStringW& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag) {
  return NumberConvertT_<CStringW, WCHAR>(value, out, unit, style, lessThanOneFlag);
}
int NumberConvertW(int64_t value, CStringW& out, ENumberConvert unit, ENumberConvertFormatType style,
                   int lessThanOneFlag) {
  return NumberConvertT_<CStringW, WCHAR>(value, out, unit, style, lessThanOneFlag);
}
int NumberConvertT(LONG value, LONG dot, int64_t divisor, CString& out, ENumberConvert unit,
                   ENumberConvertFormatType style, int lessThanOneFlag) {
  return NumberConvertWithDot(value, dot, divisor, out, unit, style, lessThanOneFlag);
}
int NumberConvertT(int64_t value, LONG dot, int64_t divisor, CString& out, ENumberConvert unit,
                   ENumberConvertFormatType style, int lessThanOneFlag) {
  return NumberConvertWithDot(value, dot, divisor, out, unit, style, lessThanOneFlag);
}

void ShortenVolume(int64_t value, CString& number, CString& unit, unsigned& dot) {
  ENumberConvert u = AutoUnit64(value);
  unit = u == NC_NONE ? CString() : NumberConvert_GetSignT(u);
  FormatBuffer<char> b;
  if (!unit.IsEmpty()) {
    // Hundredths of the unit, truncated; split so that value x 100 cannot overflow.
    int64_t div = NumberConvert_GetDivisor64(u);
    int64_t hundredths = (value / div) * 100 + (value % div) * 100 / div;
    b.AppendSigned(hundredths);
    dot = 2;
  } else {
    b.AppendSigned(value);
    dot = 0;
  }
  number.SetString(b.data, b.length);
}

void ShortenPrice(const CString& in, CString& out, unsigned& dot) {
  int point = in.Find('.');
  if (point < 0) {
    out = in;
    dot = 0;
    return;
  }
  dot = static_cast<unsigned>(in.GetLength() - point - 1);
  out = in;
  out.Remove('.');
}

void CommaAutoShortenFormatWithDot(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag,
                                   int shorten) {
  CommaFormatWithDotA(out, value, dot, divisor, zeroFlag);
  char separator = Options().volumeComma;
  if (out.IsEmpty() || !shorten || !separator) return;
  // Only the last group (the thousands) goes, so the text still stands for its value.
  int integerEnd = out.Find('.');
  if (integerEnd < 0) integerEnd = out.GetLength();
  int last = -1;
  for (int i = 0; i < integerEnd; ++i) {
    if (out[i] == separator) last = i;
  }
  if (last < 0) return;
  out.Truncate(last);
  out += 'K';
}

CString AmouontFormatStrNumber(CString number, int trimZeros) {
  int point = number.Find('.');
  CString integer = point < 0 ? number : number.Left(point);
  CString fraction = point < 0 ? CString() : number.Mid(point);
  // Group the integer text: an optional minus and digits; anything else gives no text, as the
  // system's number formatter failing would. It had room for 19 characters.
  CString grouped;
  std::string_view digits = integer.view();
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  bool valid = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (valid) {
    size_t first = digits.find_first_not_of('0');
    digits = first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
    std::string g;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i && (digits.size() - i) % 3 == 0) g += ',';
      g += digits[i];
    }
    if (negative && digits != "0") g.insert(g.begin(), '-');
    if (g.size() <= 19) grouped = CString(g);
  }
  CString result;
  if (negative && (grouped.IsEmpty() || grouped[0] != '-')) {
    result = "-" + grouped + fraction;
  } else {
    result = grouped + fraction;
  }
  if (trimZeros) TrimDecimalRightZero(result, 0);
  return result;
}

BOOL TrimStringToDotNum(CString& text, int decimals) {
  if (text.GetLength() == 1) return FALSE;
  int point = text.Find('.');
  if (point < 0) return TRUE;  // no decimals to cut
  if (decimals <= 0) {
    text.Truncate(point);
    return TRUE;
  }
  int have = text.GetLength() - point - 1;
  if (have > decimals) {
    text.Truncate(point + 1 + decimals);
  } else {
    for (int i = have; i < decimals; ++i) text += '0';
  }
  return TRUE;
}

CString SpecificDotFloatStringFormat(unsigned decimals) {
  CString format;
  format.Format("%%.%uf", decimals);
  return format;
}

CString SpecificDotFloatString(CString number, unsigned decimals) {
  if (number.CompareNoCase("0.00") == 0 || number.CompareNoCase("0.0") == 0) return CString("-");
  double value = ParseValueDouble(number.GetString());  // the C library's rule, free of the locale
  char buffer[400];
  int precision = decimals > 340 ? 340 : static_cast<int>(decimals);
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) {
    CString fallback;
    fallback.Format("%.*f", precision, value);
    return fallback;
  }
  return CString(buffer, static_cast<int>(result.ptr - buffer));
}

CString MakeFlowString(int64_t bytes) {
  CString number;
  const char* unit;
  if (bytes < 1024) {
    CommaFormatWithDotA(number, bytes, 0, int64_t{1}, 1);
    unit = " B ";
  } else if (bytes < 1048576) {
    CommaFormatWithDotA(number, static_cast<int64_t>((static_cast<__int128>(bytes) * 100) >> 10), 2,
                        int64_t{100}, 1);
    unit = " KB";
  } else {
    CommaFormatWithDotA(number, static_cast<int64_t>((static_cast<__int128>(bytes) * 100) >> 20), 2,
                        int64_t{100}, 1);
    unit = " MB";
  }
  CString out;
  out.Format("%8s%s", number.GetString(), unit);
  return out;
}

}  // namespace VeskUtility
