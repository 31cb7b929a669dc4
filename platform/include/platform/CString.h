// CString: the class library's string under its own name, holding UTF-8 bytes (the "ANSI code
// page" of this port). Positions and lengths are in bytes, as the system's code counts them.
// CStringW holds UTF-16 for the few interfaces that take wide text. Value types; any thread.
// Varargs: pass `(LPCSTR)s` or `s.GetString()` to Format, never the object itself.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

class CStringW;

class CString {
 public:
  CString() = default;
  CString(const char* s) : m_s(s ? s : "") {}
  CString(const char* s, int length);
  CString(char ch, int repeat = 1);
  CString(const std::string& s) : m_s(s) {}
  CString(std::string&& s) : m_s(std::move(s)) {}
  CString(std::string_view s) : m_s(s) {}
  explicit CString(const CStringW& w);  // UTF-16 -> UTF-8
  explicit CString(const WCHAR* w);

  // Access
  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  const char* GetString() const { return m_s.c_str(); }
  operator const char*() const { return m_s.c_str(); }
  char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
  void SetAt(int i, char ch) { m_s[static_cast<size_t>(i)] = ch; }
  char operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
  const std::string& str() const { return m_s; }
  std::string& str() { return m_s; }
  std::string_view view() const { return m_s; }

  // Buffer: a writable buffer of at least `minLength` bytes plus a terminator. ReleaseBuffer(-1)
  // takes the length up to the first NUL.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Truncate(int newLength);
  void Preallocate(int length) { m_s.reserve(static_cast<size_t>(length)); }

  // Assignment and concatenation
  CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
  CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
  CString& operator=(const std::string& s) { m_s = s; return *this; }
  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
  CString& operator+=(char ch) { m_s += ch; return *this; }
  void Append(const char* s) { if (s) m_s += s; }
  void Append(const char* s, int length);
  void AppendChar(char ch) { m_s += ch; }
  void SetString(const char* s) { m_s = s ? s : ""; }
  void SetString(const char* s, int length);

  // Formatting (printf rules of the C library)
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormatV(const char* format, va_list args);

  // Comparison
  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;  // ASCII letters fold; other bytes compare as is
  int Collate(const char* s) const { return Compare(s); }
  int CollateNoCase(const char* s) const { return CompareNoCase(s); }

  // Extraction
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;
  CString Tokenize(const char* delimiters, int& start) const;

  // Search: byte positions, -1 when absent
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // Modification
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);
  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* s);
  int Delete(int index, int count = 1);

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
  friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
  friend CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.m_s); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  friend bool operator==(const char* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
  friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
  friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
  friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

 private:
  std::string m_s;
};

typedef CString CStringA;

// UTF-16 text for the wide interfaces.
class CStringW {
 public:
  CStringW() = default;
  CStringW(const WCHAR* s);
  CStringW(const WCHAR* s, int length);
  CStringW(const std::u16string& s) : m_s(s) {}
  explicit CStringW(const char* utf8);  // UTF-8 -> UTF-16
  explicit CStringW(const CString& utf8) : CStringW(utf8.GetString()) {}

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  const WCHAR* GetString() const { return m_s.c_str(); }
  operator const WCHAR*() const { return m_s.c_str(); }
  WCHAR GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
  WCHAR operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
  const std::u16string& str() const { return m_s; }
  std::u16string& str() { return m_s; }

  WCHAR* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int newLength = -1);

  CStringW& operator=(const WCHAR* s);
  CStringW& operator+=(const CStringW& s) { m_s += s.m_s; return *this; }
  CStringW& operator+=(WCHAR ch) { m_s += ch; return *this; }
  CStringW Mid(int first, int count = -1) const;
  CStringW Left(int count) const;
  CStringW Right(int count) const;
  int Find(WCHAR ch, int start = 0) const;
  int Find(const WCHAR* sub, int start = 0) const;
  CStringW& Trim();
  CStringW& TrimLeft();
  CStringW& TrimRight();
  int Replace(WCHAR oldCh, WCHAR newCh);
  int Compare(const WCHAR* s) const;

  friend CStringW operator+(const CStringW& a, const CStringW& b) { return CStringW(a.m_s + b.m_s); }
  friend bool operator==(const CStringW& a, const CStringW& b) { return a.m_s == b.m_s; }
  friend bool operator!=(const CStringW& a, const CStringW& b) { return a.m_s != b.m_s; }
  friend bool operator<(const CStringW& a, const CStringW& b) { return a.m_s < b.m_s; }

 private:
  std::u16string m_s;
};

// Hash for unordered containers keyed by CString.
struct CStringHash {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
