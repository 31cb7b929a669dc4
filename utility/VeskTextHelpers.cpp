#include "VeskTextHelpers.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/AtlRegex.h"
#include "platform/CodePage.h"

namespace VeskUtility {
namespace {

constexpr char kIdeographicSpace[] = "\xE3\x80\x80";  // U+3000
constexpr size_t kCutBufferBytes = 255;            // the old 256-byte buffer, terminator excluded

// The length of the UTF-8 sequence starting at s[i] (1 for an invalid or cut sequence).
size_t SequenceLength(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

std::u32string CharactersOf(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    char32_t c = 0;
    for (size_t k = 0; k < n; ++k) c = (c << 8) | static_cast<unsigned char>(s[i + k]);  // identity only
    out.push_back(c);
    i += n;
  }
  return out;
}

template <class C>
bool Wildcard(const C* p, size_t pn, const C* t, size_t tn) {
  size_t pi = 0, ti = 0;
  while (ti < tn && (pi >= pn || p[pi] != C('*'))) {
    if (pi >= pn || (p[pi] != C('?') && p[pi] != t[ti])) return false;
    ++pi, ++ti;
  }
  size_t mark = 0, textMark = 0;
  while (ti < tn) {
    if (pi < pn && p[pi] == C('*')) {
      if (++pi >= pn) return true;
      mark = pi;
      textMark = ti + 1;
    } else if (pi < pn && (p[pi] == C('?') || p[pi] == t[ti])) {
      ++pi, ++ti;
    } else {
      pi = mark;
      ti = textMark++;
    }
  }
  while (pi < pn && p[pi] == C('*')) ++pi;
  return pi >= pn;
}

}  // namespace

uint32_t StripSpaceA(char* text, uint32_t length) {
  if (!text) return 0;
  const size_t limit = length ? length : std::strlen(text);
  if (limit == 0) return 0;
  size_t end = 0;
  while (end < limit && text[end]) ++end;
  const std::string_view in(text, end);
  size_t out = 0;
  for (size_t i = 0; i < in.size();) {
    if (in[i] == ' ') {
      ++i;
      continue;
    }
    if (in.compare(i, 3, kIdeographicSpace) == 0) {
      i += 3;
      continue;
    }
    const size_t n = SequenceLength(in, i);
    std::memmove(text + out, text + i, n);  // out <= i: moving left in place is safe
    out += n;
    i += n;
  }
  text[out] = '\0';
  return static_cast<uint32_t>(out);
}

uint32_t StripSpaceW(WCHAR* text, uint32_t length) {
  if (!text) return 0;
  const size_t limit = length ? length : std::char_traits<WCHAR>::length(text);
  if (limit == 0) return 0;
  size_t out = 0;
  for (size_t i = 0; i < limit && text[i]; ++i) {
    if (text[i] == u' ' || text[i] == u'\u3000') continue;
    text[out++] = text[i];
  }
  text[out] = 0;
  return static_cast<uint32_t>(out);
}

BOOL IsContainChineseA(const char* text, int32_t length) {
  if (!text) return FALSE;
  const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b > 0x7E) return TRUE;
  }
  return FALSE;
}

BOOL IsContainChineseW(const WCHAR* text, int32_t length) {
  if (!text) return FALSE;
  const size_t n = length < 0 ? std::char_traits<WCHAR>::length(text) : static_cast<size_t>(length);
  for (size_t i = 0; i < n; ++i)
    if (text[i] < 0x20 || text[i] > 0x7E) return TRUE;
  return FALSE;
}

BOOL WildcardMatchA(const char* pattern, const char* text) {
  if (!pattern || !text) return FALSE;
  const std::u32string p = CharactersOf(pattern), t = CharactersOf(text);
  return Wildcard(p.data(), p.size(), t.data(), t.size()) ? TRUE : FALSE;
}

BOOL WildcardMatchW(const WCHAR* pattern, const WCHAR* text) {
  if (!pattern || !text) return FALSE;
  return Wildcard(pattern, std::char_traits<WCHAR>::length(pattern), text, std::char_traits<WCHAR>::length(text))
             ? TRUE
             : FALSE;
}

namespace {

template <class Ch>
BOOL RegexMatchT(const Ch* expression, const Ch* text, BOOL caseSensitive) {
  if (!expression || !text) return FALSE;
  Platform::AtlRegex regex;
  if (regex.Parse(std::basic_string_view<Ch>(expression), caseSensitive != FALSE) != Platform::AtlRegex::ParseError::Ok)
    return FALSE;
  return regex.Match(std::basic_string_view<Ch>(text)) ? TRUE : FALSE;
}

}  // namespace

BOOL RegexMatchA(const char* expression, const char* text, BOOL caseSensitive) {
  return RegexMatchT(expression, text, caseSensitive);
}

BOOL RegexMatchW(const WCHAR* expression, const WCHAR* text, BOOL caseSensitive) {
  return RegexMatchT(expression, text, caseSensitive);
}

void GetCutStringDQByIsChinese(CString text, std::deque<CString>& pieces, std::deque<int>& singleByte) {
  const std::string_view s = text.view();
  size_t width = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    const std::string_view piece = s.substr(i, n);
    width += Platform::Big5Width(piece);
    if (width > kCutBufferBytes) break;
    pieces.emplace_back(piece);
    singleByte.push_back(static_cast<unsigned char>(s[i]) <= 0x7F ? 1 : 0);
    i += n;
  }
}

CString GetAutoMultiString(CString text, int& twoLines) {
  twoLines = 0;
  if (text.IsEmpty()) return text;
  std::deque<CString> pieces;
  std::deque<int> singleByte;
  GetCutStringDQByIsChinese(text, pieces, singleByte);
  const int n = static_cast<int>(pieces.size());
  int k = n / 2 - 1;
  if (k < 0) return text;
  while (k >= 0 && singleByte[static_cast<size_t>(k)]) --k;
  if (k < 1) return text;
  CString result;
  for (int i = 0; i <= k; ++i) result += pieces[static_cast<size_t>(i)];
  result += '\n';
  for (int i = k + 1; i < n; ++i) result += pieces[static_cast<size_t>(i)];
  twoLines = 1;
  return result;
}

void GetOptionSectorNameAddUndlySymbol(CString symbol, CString& name) {
  const int length = symbol.GetLength();
  const char* separator = length == 6 ? " " : length == 5 ? "  " : "\xE3\x80\x80 ";
  name = symbol + separator + name;
}

void GetOptionSectorNameCutUndlySymbol(CString symbol, CString& name) {
  const int length = symbol.GetLength();
  const char* separator = length == 6 ? "" : length == 5 ? " " : kIdeographicSpace;
  const CString prefix = symbol + separator;
  if (!prefix.IsEmpty()) name.Replace(prefix, "");
}

BOOL GetIsEngNumChar(char ch) { return static_cast<unsigned char>(ch) < 0x80 ? TRUE : FALSE; }

}  // namespace VeskUtility
