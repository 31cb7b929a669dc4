#include "platform/CodePage.h"

#include <iconv.h>

#include <cstring>
#include <memory>

#include "platform/LastError.h"
#include "platform/Utf.h"

namespace Platform {
namespace {

// Big5 as Windows' code page 950 maps it. glibc offers "BIG5" (with "CP950" only an alias of
// it), "BIG5-HKSCS" and "CN-BIG5". Its BIG5 already carries the cp950 choices (euro sign at
// A3E1, U+2027 at A145, U+FF5E at A1E3, the box-drawing extension F9F9-F9FE, the user-defined
// block C6A1-C8FE on private-use U+F6B1...); BIG5-HKSCS instead assigns thousands of codes
// that cp950 leaves undefined and differs from it on common punctuation, so BIG5 is the one.
// Left as in glibc: the other user-defined blocks (8140-A0FE, FA40-FEFE) stay undefined.
constexpr const char* kIconvBig5 = "BIG5";

// The mapping is read out of iconv once into two flat tables; conversions are then plain
// lookups, lock-free and safe from any thread, with no iconv handle per call.
struct Big5Tables {
  // Index (lead << 8 | trail) for a pair, or the byte itself for a single byte >= 0x80;
  // value the UTF-16 unit, 0 when the bytes are no character.
  uint16_t decode[0x10000] = {};
  // Index a UTF-16 unit >= 0x80; value the pair (lead << 8 | trail) or a single byte (< 0x100);
  // 0 when Big5 lacks the character.
  uint16_t encode[0x10000] = {};
};

bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

// Converts one short sequence; true when iconv took all of it.
bool IconvOne(iconv_t cd, const unsigned char* in, size_t inLength, unsigned char* out, size_t outSize,
              size_t* outLength) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* ip = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
  char* op = reinterpret_cast<char*>(out);
  size_t il = inLength, ol = outSize;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
  *outLength = outSize - ol;
  return true;
}

std::unique_ptr<Big5Tables> BuildTables() {
  auto t = std::make_unique<Big5Tables>();
  iconv_t toUtf16 = iconv_open("UTF-16LE", kIconvBig5);
  iconv_t fromUtf16 = iconv_open(kIconvBig5, "UTF-16LE");
  if (toUtf16 != reinterpret_cast<iconv_t>(-1)) {
    unsigned char in[2], out[8];
    size_t n = 0;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      in[0] = static_cast<unsigned char>(b);
      if (IconvOne(toUtf16, in, 1, out, sizeof out, &n) && n == 2)
        t->decode[b] = static_cast<uint16_t>(out[0] | out[1] << 8);
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
        in[0] = static_cast<unsigned char>(lead);
        in[1] = static_cast<unsigned char>(trail);
        // A pair that maps outside the BMP or to several units is left undefined.
        if (IconvOne(toUtf16, in, 2, out, sizeof out, &n) && n == 2)
          t->decode[lead << 8 | trail] = static_cast<uint16_t>(out[0] | out[1] << 8);
      }
    }
    iconv_close(toUtf16);
  }
  if (fromUtf16 != reinterpret_cast<iconv_t>(-1)) {
    // Asking the encoder (not inverting the decoder) keeps iconv's choice where two codes
    // decode to one character (U+5341 is A451, not A2CC).
    unsigned char in[2], out[8];
    size_t n = 0;
    for (unsigned c = 0x80; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      in[0] = static_cast<unsigned char>(c & 0xFF);
      in[1] = static_cast<unsigned char>(c >> 8);
      if (!IconvOne(fromUtf16, in, 2, out, sizeof out, &n)) continue;
      if (n == 2 && IsLeadByte(out[0]) && IsTrailByte(out[1]))
        t->encode[c] = static_cast<uint16_t>(out[0] << 8 | out[1]);
      else if (n == 1 && out[0] >= 0x80)
        t->encode[c] = out[0];
    }
    iconv_close(fromUtf16);
  }
  return t;
}

const Big5Tables& Tables() {
  static const std::unique_ptr<Big5Tables> tables = BuildTables();
  return *tables;
}

// Writes one BMP unit as UTF-8 (Big5 maps to no surrogates); returns the end.
char* PutUtf8(char* out, uint16_t unit) {
  if (unit < 0x80) {
    *out++ = static_cast<char>(unit);
  } else if (unit < 0x800) {
    *out++ = static_cast<char>(0xC0 | unit >> 6);
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | unit >> 12);
    *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
  }
  return out;
}

// Walks Big5 bytes, calling emit(unit) per character ('?' for bytes that are none).
template <typename Emit>
size_t DecodeBig5(std::string_view big5, Emit emit) {
  const Big5Tables& t = Tables();
  const auto* p = reinterpret_cast<const unsigned char*>(big5.data());
  const size_t n = big5.size();
  size_t bad = 0;
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      emit(b);
      ++i;
    } else if (t.decode[b] != 0) {
      emit(t.decode[b]);
      ++i;
    } else if (IsLeadByte(b) && i + 1 < n && IsTrailByte(p[i + 1])) {
      const uint16_t unit = t.decode[b << 8 | p[i + 1]];
      if (unit == 0) {
        emit(u'?');
        ++bad;
      } else {
        emit(unit);
      }
      i += 2;
    } else {
      // A lone lead byte: the byte after it is read again as the start of a character.
      emit(u'?');
      ++bad;
      ++i;
    }
  }
  return bad;
}

// Encodes UTF-16 to Big5; each character Big5 lacks becomes defaultChar.
std::string EncodeBig5(std::u16string_view text, char defaultChar, size_t* unmappableCount) {
  const Big5Tables& t = Tables();
  std::string out;
  out.reserve(text.size() * 2);
  size_t missing = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u < 0x80) {
      out += static_cast<char>(u);
      continue;
    }
    const uint16_t code = t.encode[u];
    if (code >= 0x100) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else if (code != 0) {
      out += static_cast<char>(code);
    } else {
      // A surrogate pair is one character, so it becomes one default character.
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
      out += defaultChar;
      ++missing;
    }
  }
  if (unmappableCount) *unmappableCount = missing;
  return out;
}

bool IsUtf8CodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

bool HasLoneSurrogate(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
      else
        return true;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

template <typename Char>
int CopyOut(const std::basic_string<Char>& result, Char* out, int outLength) {
  if (outLength == 0) return static_cast<int>(result.size());
  if (result.size() > static_cast<size_t>(outLength)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, result.data(), result.size() * sizeof(Char));
  return static_cast<int>(result.size());
}

}  // namespace

std::string Big5ToUtf8(std::string_view big5, size_t* badCount) {
  // At most two UTF-8 bytes per Big5 byte (a pair gives three, the single byte 0x80 two).
  std::string out(big5.size() * 2, '\0');
  char* end = out.data();
  const size_t bad = DecodeBig5(big5, [&end](uint16_t unit) { end = PutUtf8(end, unit); });
  out.resize(static_cast<size_t>(end - out.data()));
  if (badCount) *badCount = bad;
  return out;
}

std::u16string Big5ToUtf16(std::string_view big5, size_t* badCount) {
  std::u16string out;
  out.reserve(big5.size());
  const size_t bad = DecodeBig5(big5, [&out](uint16_t unit) { out += static_cast<char16_t>(unit); });
  if (badCount) *badCount = bad;
  return out;
}

std::string Utf16ToBig5(std::u16string_view utf16, size_t* unmappableCount) {
  return EncodeBig5(utf16, '?', unmappableCount);
}

std::string Utf8ToBig5(std::string_view utf8, size_t* unmappableCount) {
  return EncodeBig5(Utf8ToUtf16(utf8), '?', unmappableCount);
}

bool IsBig5Mappable(char32_t codePoint) {
  if (codePoint < 0x80) return true;
  if (codePoint > 0xFFFF) return false;
  return Tables().encode[codePoint] != 0;
}

size_t Utf8CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++count) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i++]);
    const size_t trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    for (size_t k = 0; k < trail && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80; ++k) ++i;
  }
  return count;
}

size_t Big5Width(std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  const Big5Tables& t = Tables();
  size_t width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u < 0x80) {
      width += 1;
    } else if (t.encode[u] >= 0x100) {
      width += 2;
    } else {
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        ++i;
      width += 1;  // a single-byte character, or the '?' an unmappable one becomes
    }
  }
  return width;
}

size_t Big5FittingPrefix(std::string_view utf8, size_t big5Bytes) {
  if (Big5Width(utf8) <= big5Bytes) return utf8.size();
  size_t end = 0, used = 0;
  while (end < utf8.size()) {
    size_t next = end + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const size_t width = Big5Width(utf8.substr(end, next - end));
    if (used + width > big5Bytes) break;
    used += width;
    end = next;
  }
  return end;
}

}  // namespace Platform

UINT GetACP() { return CP_UTF8; }
UINT GetOEMCP() { return CP_UTF8; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
  const bool big5 = codePage == Platform::kBig5CodePage;
  if (!multiByte || multiByteLength == 0 || multiByteLength < -1 || wideLength < 0 || (wideLength > 0 && !wide) ||
      (!big5 && !Platform::IsUtf8CodePage(codePage))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // MB_PRECOMPOSED is accepted for UTF-8 too: code written for an ANSI code page passes it with
  // CP_ACP, which is UTF-8 here. Big5 text is precomposed already.
  if (flags & ~static_cast<DWORD>(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const size_t length =
      multiByteLength == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
  const std::string_view in(multiByte, length);
  std::u16string result;
  bool invalid;
  if (big5) {
    size_t bad = 0;
    result = Platform::Big5ToUtf16(in, &bad);
    invalid = bad != 0;
  } else {
    result = Platform::Utf8ToUtf16(in);
    invalid = (flags & MB_ERR_INVALID_CHARS) && !Platform::IsValidUtf8(in);
  }
  if (invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Platform::CopyOut(result, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  const bool big5 = codePage == Platform::kBig5CodePage;
  if (!wide || wideLength == 0 || wideLength < -1 || multiByteLength < 0 || (multiByteLength > 0 && !multiByte) ||
      (!big5 && !Platform::IsUtf8CodePage(codePage)) ||
      (codePage == CP_UTF8 && (defaultChar || usedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS | WC_NO_BEST_FIT_CHARS)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  size_t length = 0;
  if (wideLength == -1) {
    while (wide[length] != 0) ++length;
    ++length;
  } else {
    length = static_cast<size_t>(wideLength);
  }
  const std::u16string_view in(wide, length);
  std::string result;
  if (big5) {
    size_t missing = 0;
    // No best-fit approximations: a character Big5 lacks always becomes the default character.
    result = Platform::EncodeBig5(in, defaultChar && *defaultChar ? *defaultChar : '?', &missing);
    if (usedDefaultChar) *usedDefaultChar = missing != 0;
  } else {
    const bool lone = Platform::HasLoneSurrogate(in);
    if (lone && (flags & WC_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    result = Platform::Utf16ToUtf8(in);
    // CP_ACP callers written for a Windows ANSI code page may pass the flag pointer.
    if (usedDefaultChar) *usedDefaultChar = lone;
  }
  return Platform::CopyOut(result, multiByte, multiByteLength);
}
