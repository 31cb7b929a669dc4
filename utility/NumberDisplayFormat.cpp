#include "NumberDisplayFormat.h"

#include "FormatBuffer.h"
#include "FormatOptions.h"

namespace VeskUtility {

using namespace Detail;

namespace {

constexpr int64_t kPowers[19] = {1LL,
                                 10LL,
                                 100LL,
                                 1000LL,
                                 10000LL,
                                 100000LL,
                                 1000000LL,
                                 10000000LL,
                                 100000000LL,
                                 1000000000LL,
                                 10000000000LL,
                                 100000000000LL,
                                 1000000000000LL,
                                 10000000000000LL,
                                 100000000000000LL,
                                 1000000000000000LL,
                                 10000000000000000LL,
                                 100000000000000000LL,
                                 1000000000000000000LL};

template <class Ch>
void AppendPrefix(FormatBuffer<Ch>& b, const Prefix& p) {
  if constexpr (sizeof(Ch) == 1) {
    b.Append(p.text, p.length);
  } else {
    b.Append(p.wide, p.wideLength);
  }
}

// The status group of the price format; -1 for a status it does not show.
int PriceGroupOf(DWORD status, bool is64) {
  switch (status) {
    case 1: return PG_CEILING;
    case 2: return PG_RISES;
    case 3:
    case 6: return PG_FLAT;
    case 7: return is64 ? -1 : PG_FLAT;
    case 4: return PG_FALL;
    case 5: return PG_FLOOR;
    default: return -1;
  }
}

template <class Ch, class Int, class Out>
void PriceFormatT(Out& out, Int value, DWORD status, LONG dot, Int divisor, int zeroFlag) {
  constexpr bool is64 = sizeof(Int) == 8;
  const FormatOptions& o = Options();
  FormatBuffer<Ch> b;
  if (value == 0 && zeroFlag) {
    AppendChar(b, o.priceZero);
  } else if (status == 0) {
    AppendChar(b, o.priceNonDeal);
  } else if (int group = PriceGroupOf(status, is64); group >= 0) {
    bool negative = value < 0;
    AppendPrefix(b, o.pricePrefix[group][negative ? 1 : 0]);
    AppendScaled(b, Magnitude(value), dot, DivisorOf<Int>(dot, divisor), dot > 0);
  }
  Store(out, b);
}

// The change group of the difference formats; -1 for a status they do not show.
int ChangeGroupOf(DWORD status) {
  switch (status) {
    case 0:
    case 3:
    case 6:  // a special reference shows as flat, as in the price format
    case 7: return CG_FLAT;
    case 1:
    case 2: return CG_RISES;
    case 4:
    case 5: return CG_FALL;
    default: return -1;
  }
}

template <class Ch, class Out>
void SignedChangeFormatT(Out& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag, bool percent) {
  const FormatOptions& o = Options();
  FormatBuffer<Ch> b;
  if (value == 0 && zeroFlag) {
    AppendChar(b, percent ? o.pctSignZero : o.diffZero);
  } else {
    int group = ChangeGroupOf(status);
    if (group < 0) return;  // the output stays as it was
    AppendPrefix(b, percent ? o.pctSignPrefix[group] : o.diffPrefix[group]);
    AppendScaled(b, Magnitude(value), dot, DivisorOf<LONG>(dot, divisor), dot > 0);
    if (percent && o.pctSignEnablePercent) AppendChar(b, o.pctSignPercent);
  }
  Store(out, b);
}

// "- " before a negative magnitude, decimals when dot >= 1.
template <class Ch, class Int>
void AppendMinusSpaced(FormatBuffer<Ch>& b, Int value, LONG dot, Int divisor) {
  if (value < 0) b.AppendAscii("- ");
  AppendScaled(b, Magnitude(value), dot, DivisorOf<Int>(dot, divisor), dot >= 1);
}

template <class Ch, class Out>
void PercentFormatT(Out& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  const FormatOptions& o = Options();
  FormatBuffer<Ch> b;
  if (value == 0 && zeroFlag) {
    AppendChar(b, o.pctZero);
  } else {
    if (dot < 1) {
      b.AppendSigned(value);
    } else {
      AppendMinusSpaced(b, value, dot, divisor);
    }
    if (o.pctEnablePercent) AppendChar(b, o.pctPercent);
  }
  Store(out, b);
}

template <class Ch, class Int, class Out>
void NumberFormatT(Out& out, Int value, LONG dot, Int divisor, int zeroFlag) {
  FormatBuffer<Ch> b;
  if (value == 0 && zeroFlag) {
    AppendChar(b, Options().numberZero);
  } else {
    AppendMinusSpaced(b, value, dot, divisor);
  }
  Store(out, b);
}

}  // namespace

LONG DotToDivisor(LONG dot) { return (dot >= 1 && dot <= 9) ? static_cast<LONG>(kPowers[dot]) : 1; }
int64_t DotToDivisor64(LONG dot) { return (dot >= 1 && dot <= 18) ? kPowers[dot] : 1; }
LONG StripDecimal(LONG value, LONG dot) { return value / DotToDivisor(dot); }
int64_t StripDecimal(int64_t value, LONG dot) { return value / DotToDivisor64(dot); }
// Wrapping multiplication: callers keep the product in range; an overflow must not be undefined.
LONG AppendDecimal(LONG value, LONG dot) {
  return static_cast<LONG>(static_cast<uint32_t>(value) * static_cast<uint32_t>(DotToDivisor(dot)));
}
int64_t AppendDecimal(int64_t value, LONG dot) {
  return static_cast<int64_t>(static_cast<uint64_t>(value) * static_cast<uint64_t>(DotToDivisor64(dot)));
}

void PriceFormatA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  PriceFormatT<char>(out, value, status, dot, divisor, zeroFlag);
}
void PriceFormatA(CString& out, int64_t value, DWORD status, LONG dot, int64_t divisor, int zeroFlag) {
  PriceFormatT<char>(out, value, status, dot, divisor, zeroFlag);
}
void PriceFormatW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  PriceFormatT<WCHAR>(out, value, status, dot, divisor, zeroFlag);
}
void PriceFormatW(CStringW& out, int64_t value, DWORD status, LONG dot, int64_t divisor, int zeroFlag) {
  PriceFormatT<WCHAR>(out, value, status, dot, divisor, zeroFlag);
}

void DiffPriceFormatA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  SignedChangeFormatT<char>(out, value, status, dot, divisor, zeroFlag, false);
}
void DiffPriceFormatW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  SignedChangeFormatT<WCHAR>(out, value, status, dot, divisor, zeroFlag, false);
}
void PercentFormatWithSignA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  SignedChangeFormatT<char>(out, value, status, dot, divisor, zeroFlag, true);
}
void PercentFormatWithSignW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag) {
  SignedChangeFormatT<WCHAR>(out, value, status, dot, divisor, zeroFlag, true);
}

void PercentFormatA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  PercentFormatT<char>(out, value, dot, divisor, zeroFlag);
}
void PercentFormatW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  PercentFormatT<WCHAR>(out, value, dot, divisor, zeroFlag);
}

void NumberFormatA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  NumberFormatT<char>(out, value, dot, divisor, zeroFlag);
}
void NumberFormatA(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag) {
  NumberFormatT<char>(out, value, dot, divisor, zeroFlag);
}
void NumberFormatW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag) {
  NumberFormatT<WCHAR>(out, value, dot, divisor, zeroFlag);
}
void NumberFormatW(CStringW& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag) {
  NumberFormatT<WCHAR>(out, value, dot, divisor, zeroFlag);
}

BOOL TrimDecimalRightZero(CString& text, int minDecimals) {
  // With "." as the thousands separator a point may not start decimals at all.
  if (Options().volumeComma == '.' || text.GetLength() == 1) return FALSE;
  int point = text.Find('.');
  if (point < 0) return FALSE;
  std::string& s = text.str();
  if (point == text.GetLength() - 1) {
    s.erase(static_cast<size_t>(point));
    return TRUE;
  }
  size_t end = s.size();
  while (end > static_cast<size_t>(point) + 1 && s[end - 1] == '0') --end;
  int kept = static_cast<int>(end) - point - 1;
  if (kept == 0 && minDecimals < 1) {
    s.erase(static_cast<size_t>(point));
    return TRUE;
  }
  s.erase(end);
  for (int i = kept; i < minDecimals; ++i) s += '0';
  return TRUE;
}

}  // namespace VeskUtility
