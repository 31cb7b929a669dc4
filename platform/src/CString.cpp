#include "platform/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Utf.h"

namespace {

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Clamps a (first, count) pair the way the class library does: negatives become 0, a range past
// the end is cut at the end.
void ClampRange(size_t size, int& first, int& count) {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (static_cast<size_t>(first) > size) first = static_cast<int>(size);
  if (static_cast<size_t>(first) + static_cast<size_t>(count) > size) count = static_cast<int>(size) - first;
}

void AppendV(std::string& out, const char* format, va_list args) {
  if (!format) return;
  char small[256];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t old = out.size();
  out.resize(old + static_cast<size_t>(n) + 1);
  std::vsnprintf(&out[old], static_cast<size_t>(n) + 1, format, args);
  out.resize(old + static_cast<size_t>(n));
}

// Replaces every `from` in `s` by `to`; how many there were.
template <class Text, class Char>
int ReplaceEach(Text& s, Char from, Char to) {
  int n = 0;
  for (auto& c : s) {
    if (c == from) {
      c = to;
      ++n;
    }
  }
  return n;
}

// Where the character or text first stands at or after `start` (a negative start is 0); -1 when
// nowhere.
template <class Text, class Needle>
int FindFrom(const Text& text, Needle needle, int start) {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > text.size()) return -1;
  const auto pos = text.find(needle, static_cast<size_t>(start));
  return pos == Text::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

CString::CString(const char* s, int length) {
  if (s && length > 0) m_s.assign(s, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const CStringW& w) : m_s(Platform::Utf16ToUtf8(w.str())) {}
CString::CString(const WCHAR* w) : m_s(w ? Platform::Utf16ToUtf8(w) : std::string()) {}

char* CString::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size()) m_s.resize(static_cast<size_t>(minLength), '\0');
  return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(std::max(0, length)), '\0');
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    m_s.resize(std::strlen(m_s.c_str()));
  } else if (static_cast<size_t>(newLength) <= m_s.size()) {
    m_s.resize(static_cast<size_t>(newLength));
  }
}

void CString::Truncate(int newLength) {
  if (newLength >= 0 && static_cast<size_t>(newLength) < m_s.size()) m_s.resize(static_cast<size_t>(newLength));
}

void CString::Append(const char* s, int length) {
  if (s && length > 0) m_s.append(s, static_cast<size_t>(length));
}

void CString::SetString(const char* s, int length) {
  m_s.clear();
  Append(s, length);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  std::string out;
  AppendV(out, format, args);
  m_s.swap(out);
}

void CString::AppendFormatV(const char* format, va_list args) { AppendV(m_s, format, args); }

int CString::Compare(const char* s) const {
  const int r = std::strcmp(m_s.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
  const char* a = m_s.c_str();
  const char* b = s ? s : "";
  for (;; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(AsciiLower(*a));
    const auto cb = static_cast<unsigned char>(AsciiLower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  ClampRange(m_s.size(), first, count);
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  if (count < 0) count = 0;
  if (static_cast<size_t>(count) >= m_s.size()) return *this;
  return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* charSet) const {
  if (!charSet) return CString();
  return Left(static_cast<int>(std::strspn(m_s.c_str(), charSet)));
}

CString CString::SpanExcluding(const char* charSet) const {
  if (!charSet) return *this;
  return Left(static_cast<int>(std::strcspn(m_s.c_str(), charSet)));
}

CString CString::Tokenize(const char* delimiters, int& start) const {
  if (start < 0 || static_cast<size_t>(start) > m_s.size()) {
    start = -1;
    return CString();
  }
  const char* base = m_s.c_str();
  if (!delimiters || !*delimiters) {
    // No delimiters: the rest is one token.
    if (static_cast<size_t>(start) < m_s.size()) {
      CString token(base + start);
      start = GetLength();
      return token;
    }
    start = -1;
    return CString();
  }
  const char* p = base + start;
  p += std::strspn(p, delimiters);
  if (!*p) {
    start = -1;
    return CString();
  }
  const size_t len = std::strcspn(p, delimiters);
  CString token(p, static_cast<int>(len));
  start = static_cast<int>(p - base + len);
  if (static_cast<size_t>(start) < m_s.size()) ++start;  // step over the delimiter
  return token;
}

int CString::Find(char ch, int start) const { return FindFrom(m_s, ch, start); }

int CString::Find(const char* sub, int start) const { return sub ? FindFrom(m_s, sub, start) : -1; }

int CString::ReverseFind(char ch) const {
  const auto pos = m_s.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const {
  if (!charSet) return -1;
  const auto pos = m_s.find_first_of(charSet);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper() {
  for (auto& c : m_s) c = AsciiUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_s) c = AsciiLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsSpace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char target) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == target) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(const char* targets) {
  if (!targets || !*targets) return *this;
  const auto i = m_s.find_first_not_of(targets);
  m_s.erase(0, i == std::string::npos ? m_s.size() : i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && IsSpace(m_s[n - 1])) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimRight(char target) {
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == target) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  if (!targets || !*targets) return *this;
  const auto i = m_s.find_last_not_of(targets);
  m_s.resize(i == std::string::npos ? 0 : i + 1);
  return *this;
}

int CString::Replace(char oldCh, char newCh) { return ReplaceEach(m_s, oldCh, newCh); }

int CString::Replace(const char* oldText, const char* newText) {
  if (!oldText || !*oldText) return 0;
  const std::string from(oldText), to(newText ? newText : "");
  std::string out;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    const size_t hit = m_s.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(m_s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    out.append(m_s, pos, std::string::npos);
    m_s.swap(out);
  }
  return n;
}

int CString::Remove(char ch) {
  const auto old = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(old - m_s.size());
}

int CString::Insert(int index, char ch) {
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) > m_s.size()) index = GetLength();
  m_s.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* s) {
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) > m_s.size()) index = GetLength();
  if (s) m_s.insert(static_cast<size_t>(index), s);
  return GetLength();
}

int CString::Delete(int index, int count) {
  ClampRange(m_s.size(), index, count);
  m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

// ---- CStringW

namespace {
size_t WLen(const WCHAR* s) {
  size_t n = 0;
  if (s) while (s[n]) ++n;
  return n;
}
inline bool IsWSpace(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }
}  // namespace

CStringW::CStringW(const WCHAR* s) : m_s(s ? std::u16string(s, WLen(s)) : std::u16string()) {}
CStringW::CStringW(const WCHAR* s, int length) {
  if (s && length > 0) m_s.assign(s, static_cast<size_t>(length));
}
CStringW::CStringW(const char* utf8) : m_s(utf8 ? Platform::Utf8ToUtf16(utf8) : std::u16string()) {}

CStringW& CStringW::operator=(const WCHAR* s) {
  m_s = s ? std::u16string(s, WLen(s)) : std::u16string();
  return *this;
}

WCHAR* CStringW::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size()) m_s.resize(static_cast<size_t>(minLength), 0);
  return m_s.data();
}

void CStringW::ReleaseBuffer(int newLength) {
  if (newLength < 0) m_s.resize(WLen(m_s.c_str()));
  else if (static_cast<size_t>(newLength) <= m_s.size()) m_s.resize(static_cast<size_t>(newLength));
}

CStringW CStringW::Mid(int first, int count) const {
  if (count < 0) count = GetLength();
  ClampRange(m_s.size(), first, count);
  return CStringW(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CStringW CStringW::Left(int count) const { return Mid(0, count < 0 ? 0 : count); }

CStringW CStringW::Right(int count) const {
  if (count < 0) count = 0;
  if (static_cast<size_t>(count) >= m_s.size()) return *this;
  return CStringW(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

int CStringW::Find(WCHAR ch, int start) const { return FindFrom(m_s, ch, start); }

int CStringW::Find(const WCHAR* sub, int start) const { return sub ? FindFrom(m_s, sub, start) : -1; }

CStringW& CStringW::Trim() { return TrimRight().TrimLeft(); }

CStringW& CStringW::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsWSpace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

CStringW& CStringW::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && IsWSpace(m_s[n - 1])) --n;
  m_s.resize(n);
  return *this;
}

int CStringW::Replace(WCHAR oldCh, WCHAR newCh) { return ReplaceEach(m_s, oldCh, newCh); }

int CStringW::Compare(const WCHAR* s) const {
  const int r = m_s.compare(s ? std::u16string(s, WLen(s)) : std::u16string());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
