// A fixed stack buffer in which the display formatters build one text, so a formatter allocates
// nothing but its output string. Internal to the utility library; one per call, any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/CString.h"
#include "platform/CodePage.h"
#include "NumberDisplayFormat.h"

namespace VeskUtility::Detail {

// The formats hand out at most this many display columns (their fixed 32-byte buffers).
constexpr int kMaxFormatColumns = 31;

template <class Ch>
struct FormatBuffer {
  static constexpr int kCapacity = 128;
  Ch data[kCapacity];
  int length = 0;

  void Append(Ch c) {
    if (length < kCapacity) data[length++] = c;
  }
  void Append(const Ch* s, int n) {
    for (int i = 0; i < n; ++i) Append(s[i]);
  }
  // ASCII text into either width.
  void AppendAscii(std::string_view s) {
    for (char c : s) Append(static_cast<Ch>(c));
  }
  // Decimal digits of v, zero-padded to at least minDigits (capped: the text is cut anyway).
  void AppendUnsigned(uint64_t v, int minDigits = 0) {
    char digits[24];
    int n = 0;
    while (v > 0xFFFFFFFFu) {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    uint32_t small = static_cast<uint32_t>(v);  // 32-bit division is much cheaper
    do {
      digits[n++] = static_cast<char>('0' + small % 10);
      small /= 10;
    } while (small);
    if (minDigits > 48) minDigits = 48;
    for (int i = n; i < minDigits; ++i) Append(static_cast<Ch>('0'));
    while (n) Append(static_cast<Ch>(digits[--n]));
  }
  void AppendSigned(int64_t v) {
    if (v < 0) {
      Append(static_cast<Ch>('-'));
      AppendUnsigned(0 - static_cast<uint64_t>(v));
    } else {
      AppendUnsigned(static_cast<uint64_t>(v));
    }
  }
  // Digits grouped by three from the right, `separator` between groups.
  void AppendGrouped(uint64_t v, Ch separator) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    while (n) {
      Append(static_cast<Ch>(digits[--n]));
      if (n && n % 3 == 0) Append(separator);
    }
  }
};

// A format character (zero text, separator, percent): 0 stands for none.
template <class Ch>
inline void AppendChar(FormatBuffer<Ch>& b, char ch) {
  if (ch) b.Append(static_cast<Ch>(static_cast<unsigned char>(ch)));
}

template <class Int>
inline uint64_t Magnitude(Int value) {
  return value < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
}

// The divisor of a scaled value: the given one (its size: a negative divisor makes no sense),
// or ten to the power of the dot when it is 0, by the 32- or 64-bit rule of the value.
template <class Int>
inline uint64_t DivisorOf(LONG dot, Int divisor) {
  if (divisor == 0) {
    if constexpr (sizeof(Int) == 8) {
      return static_cast<uint64_t>(DotToDivisor64(dot));
    } else {
      return static_cast<uint64_t>(DotToDivisor(dot));
    }
  }
  return Magnitude(divisor);
}

// magnitude / divisor, then with decimals a point and the remainder zero-padded to dot digits.
template <class Ch>
inline void AppendScaled(FormatBuffer<Ch>& b, uint64_t magnitude, LONG dot, uint64_t divisor, bool withDecimals) {
  if (!withDecimals) {
    b.AppendUnsigned(magnitude);
    return;
  }
  b.AppendUnsigned(magnitude / divisor);
  b.Append(static_cast<Ch>('.'));
  b.AppendUnsigned(magnitude % divisor, dot);
}

// Copies the buffer into the output, cut to the formats' column limit.
inline void Store(CString& out, const FormatBuffer<char>& b) {
  if (b.length <= kMaxFormatColumns) {  // never more columns than bytes
    out.SetString(b.data, b.length);
    return;
  }
  int columns = 0, i = 0;
  while (i < b.length) {
    unsigned char lead = static_cast<unsigned char>(b.data[i]);
    int bytes = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + bytes > b.length) break;
    int add = bytes == 1 ? 1 : static_cast<int>(Platform::Big5Width(std::string_view(b.data + i, static_cast<size_t>(bytes))));
    if (columns + add > kMaxFormatColumns) break;
    columns += add;
    i += bytes;
  }
  out.SetString(b.data, i);
}

inline void Store(CStringW& out, const FormatBuffer<WCHAR>& b) {
  out = CStringW(b.data, b.length < kMaxFormatColumns ? b.length : kMaxFormatColumns);
}

}  // namespace VeskUtility::Detail
