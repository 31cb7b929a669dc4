#include "DateTimeTextFormat.h"

#include <climits>
#include <cstring>
#include <string>

#include "FormatBuffer.h"
#include "FormatOptions.h"
#include "FormatSetting.h"

namespace VeskUtility {

using namespace Detail;

namespace {

// The C library's string-to-integer rule over a range: blanks, a sign, digits, stop at the rest.
template <class Ch>
int LeadingInt(const Ch* text, int length) {
  int i = 0;
  while (i < length && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

template <class Ch>
int TextLength(const Ch* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// Reads `count` numbers of the given widths, either at fixed places or from the digits of the
// text in order; false when the text is too short or has too few digits.
template <class Ch>
bool ReadFields(const Ch* text, int length, const int* widths, int count, int* values, BOOL digitsOnly) {
  if (!text) return false;
  if (length < 0) length = TextLength(text);
  int total = 0;
  for (int i = 0; i < count; ++i) total += widths[i];
  if (length < total) return false;
  Ch digits[16];  // the digits read with digitsOnly; outlives the block that fills it
  if (digitsOnly) {
    int n = 0;
    for (int i = 0; i < length && n < total; ++i) {
      if (text[i] >= '0' && text[i] <= '9') digits[n++] = text[i];
    }
    if (n < total) return false;
    text = digits;
  }
  int at = 0;
  for (int i = 0; i < count; ++i) {
    values[i] = LeadingInt(text + at, widths[i]);
    at += widths[i];
  }
  return true;
}

bool ValidTimeParts(int hour, int minute, int second) {
  if (hour == 24) return minute == 0 && second == 0;
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

template <class Ch>
BOOL TimeStringToByteT(const Ch* text, int length, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly) {
  static const int widths[3] = {2, 2, 2};
  int v[3];
  if (!ReadFields(text, length, widths, 3, v, digitsOnly) || !ValidTimeParts(v[0], v[1], v[2])) return FALSE;
  hour = static_cast<BYTE>(v[0]);
  minute = static_cast<BYTE>(v[1]);
  second = static_cast<BYTE>(v[2]);
  return TRUE;
}

template <class Ch>
BOOL DateStringToByteT(const Ch* text, int length, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly) {
  static const int widths[3] = {4, 2, 2};
  int v[3];
  if (!ReadFields(text, length, widths, 3, v, digitsOnly)) return FALSE;
  if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31) return FALSE;
  year = static_cast<WORD>(v[0]);
  month = static_cast<BYTE>(v[1]);
  day = static_cast<BYTE>(v[2]);
  return TRUE;
}

// Numbers joined by a separator (none: joined directly), each zero-padded to its width.
template <class Ch, class Out>
void JoinParts(Out& out, char separator, std::initializer_list<std::pair<unsigned, int>> parts) {
  FormatBuffer<Ch> b;
  bool first = true;
  for (auto [value, width] : parts) {
    if (!first) AppendChar(b, separator);
    first = false;
    b.AppendUnsigned(value, width);
  }
  Store(out, b);
}

template <class Ch, class Out>
void ChangeSignT(Out& out, const char (&marks)[6]) {
  const FormatOptions& o = Options();
  FormatBuffer<Ch> b;
  for (char m : marks) {
    char shown = (m & 1) ? o.changeFall : (m & 2) ? o.changeFlat : (m & 4) ? o.changeRises : ' ';
    b.Append(static_cast<Ch>(shown));
  }
  Store(out, b);
}

template <class Ch, class Str>
BOOL AccountT(Str& out, const Ch* part1, const Ch* part2, const Ch* part3) {
  int type = Options().accountFormatType;
  const Ch* parts[3] = {part1, part2, part3};
  for (int i = 0; i < 3; ++i) {
    if ((type & (1 << i)) && !parts[i]) return FALSE;
  }
  out.Empty();
  for (int i = 0; i < 3; ++i) {
    if (!(type & (1 << i))) continue;
    if (!out.IsEmpty()) out += static_cast<Ch>(AccountFormat_GetDelimitSign());
    out += Str(parts[i]);
  }
  return out.IsEmpty() ? FALSE : TRUE;
}

int Utf8CharBytes(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

// Times
BOOL IsValidTime(LONG packed) {
  return ((packed >> 16) & 0xFF) <= 24 && ((packed >> 8) & 0xFF) < 60 && (packed & 0xFF) < 60;
}
BOOL IsValidTime(BYTE hour, BYTE minute, BYTE second) { return ValidTimeParts(hour, minute, second); }
void ByteToTime(LONG& packed, BYTE hour, BYTE minute, BYTE second) {
  packed = IsValidTime(hour, minute, second) ? (hour << 16) | (minute << 8) | second : 0;
}
void TimeToByte(LONG packed, BYTE& hour, BYTE& minute, BYTE& second) {
  hour = static_cast<BYTE>(packed >> 16);
  minute = static_cast<BYTE>(packed >> 8);
  second = static_cast<BYTE>(packed);
}
void TimeToSecTick(LONG packed, LONG& tick) {
  BYTE h, m, s;
  TimeToByte(packed, h, m, s);
  tick = h * 3600 + m * 60 + s;
}
void TimeToMinTick(LONG packed, LONG& tick) {
  BYTE h, m, s;
  TimeToByte(packed, h, m, s);
  tick = h * 60 + m;
}
void SecTickToTime(LONG& packed, LONG tick) {
  LONG hour = tick / 3600, minute = (tick / 60) % 60, second = tick - (tick / 60) * 60;
  packed = static_cast<LONG>((static_cast<uint32_t>(hour) << 16) + (minute << 8) + second);
}
void MinTickToTime(LONG& packed, LONG tick) {
  LONG hour = tick / 60, minute = tick - hour * 60;
  packed = static_cast<LONG>((static_cast<uint32_t>(hour) << 16) + (minute << 8));
}
LONG SecTickDiff(LONG a, LONG b) {
  LONG ta, tb;
  TimeToSecTick(a, ta);
  TimeToSecTick(b, tb);
  return ta - tb;
}
LONG MinTickDiff(LONG a, LONG b) {
  LONG ta, tb;
  TimeToMinTick(a, ta);
  TimeToMinTick(b, tb);
  return ta - tb;
}

void TimeStringToMinTick(CString text, LONG& minutes) {
  minutes = 0;
  if (text.GetLength() >= 4) minutes = LeadingInt(text.GetString(), 2) * 60 + LeadingInt(text.GetString() + 2, 2);
}
BOOL TimeStringToByteA(const char* text, int length, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly) {
  return TimeStringToByteT(text, length, hour, minute, second, digitsOnly);
}
BOOL TimeStringToByteA(const CString& text, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly) {
  return TimeStringToByteT(text.GetString(), text.GetLength(), hour, minute, second, digitsOnly);
}
BOOL TimeStringToByteW(const WCHAR* text, int length, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly) {
  return TimeStringToByteT(text, length, hour, minute, second, digitsOnly);
}
BOOL TimeStringToByteW(const CStringW& text, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly) {
  return TimeStringToByteT(text.GetString(), text.GetLength(), hour, minute, second, digitsOnly);
}

void TimeFormatA(CString& out, BYTE hour, BYTE minute, BYTE second) {
  JoinParts<char>(out, Options().timeSplit, {{hour, 2}, {minute, 2}, {second, 2}});
}
void TimeFormatA(CString& out, BYTE hour, BYTE minute) {
  JoinParts<char>(out, Options().timeSplit, {{hour, 2}, {minute, 2}});
}
void TimeFormatA(CString& out, LONG packed, ETimeFormatType type) {
  BYTE h, m, s;
  TimeToByte(packed, h, m, s);
  if (type == TFT_HM) {
    TimeFormatA(out, h, m);
  } else {
    TimeFormatA(out, h, m, s);
  }
}
void TimeFormatW(CStringW& out, BYTE hour, BYTE minute, BYTE second) {
  JoinParts<WCHAR>(out, Options().timeSplit, {{hour, 2}, {minute, 2}, {second, 2}});
}
void TimeFormatW(CStringW& out, BYTE hour, BYTE minute) {
  JoinParts<WCHAR>(out, Options().timeSplit, {{hour, 2}, {minute, 2}});
}
void TimeFormatW(CStringW& out, LONG packed, ETimeFormatType type) {
  BYTE h, m, s;
  TimeToByte(packed, h, m, s);
  if (type == TFT_HM) {
    TimeFormatW(out, h, m);
  } else {
    TimeFormatW(out, h, m, s);
  }
}

// Dates
BOOL IsValidDate(LONG packed) { return ((packed >> 8) & 0xFF) < 13 && (packed & 0xFF) < 32; }
BOOL IsValidDate(WORD year, BYTE month, BYTE day) { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }
void ByteToDate(LONG& packed, WORD year, BYTE month, BYTE day) {
  packed = static_cast<LONG>((static_cast<uint32_t>(year) << 16) | (month << 8) | day);
}
void DateToByte(LONG packed, WORD& year, BYTE& month, BYTE& day) {
  year = static_cast<WORD>(static_cast<uint32_t>(packed) >> 16);
  month = static_cast<BYTE>(packed >> 8);
  day = static_cast<BYTE>(packed);
}
BOOL DateStringToByteA(const char* text, int length, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly) {
  return DateStringToByteT(text, length, year, month, day, digitsOnly);
}
BOOL DateStringToByteA(const CString& text, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly) {
  return DateStringToByteT(text.GetString(), text.GetLength(), year, month, day, digitsOnly);
}
BOOL DateStringToByteW(const WCHAR* text, int length, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly) {
  return DateStringToByteT(text, length, year, month, day, digitsOnly);
}
BOOL DateStringToByteW(const CStringW& text, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly) {
  return DateStringToByteT(text.GetString(), text.GetLength(), year, month, day, digitsOnly);
}

void DateFormatA(CString& out, WORD year, BYTE month, BYTE day) {
  JoinParts<char>(out, Options().dateSplit, {{year, 4}, {month, 2}, {day, 2}});
}
void DateFormatA(CString& out, WORD year, BYTE month) {
  JoinParts<char>(out, Options().dateSplit, {{year, 4}, {month, 2}});
}
void DateFormatA(CString& out, BYTE month, BYTE day) {
  JoinParts<char>(out, Options().dateSplit, {{month, 2}, {day, 2}});
}
void DateFormatA(CString& out, LONG packed, EDateFormatType type) {
  WORD y;
  BYTE m, d;
  DateToByte(packed, y, m, d);
  if (type == DFT_YM) {
    DateFormatA(out, y, m);
  } else if (type == DFT_MD) {
    DateFormatA(out, m, d);
  } else {
    DateFormatA(out, y, m, d);
  }
}
void DateFormatW(CStringW& out, WORD year, BYTE month, BYTE day) {
  JoinParts<WCHAR>(out, Options().dateSplit, {{year, 4}, {month, 2}, {day, 2}});
}
void DateFormatW(CStringW& out, WORD year, BYTE month) {
  JoinParts<WCHAR>(out, Options().dateSplit, {{year, 4}, {month, 2}});
}
void DateFormatW(CStringW& out, BYTE month, BYTE day) {
  JoinParts<WCHAR>(out, Options().dateSplit, {{month, 2}, {day, 2}});
}
void DateFormatW(CStringW& out, LONG packed, EDateFormatType type) {
  WORD y;
  BYTE m, d;
  DateToByte(packed, y, m, d);
  if (type == DFT_YM) {
    DateFormatW(out, y, m);
  } else if (type == DFT_MD) {
    DateFormatW(out, m, d);
  } else {
    DateFormatW(out, y, m, d);
  }
}

BOOL GetYearMonthDayFormateByString(CString text, int& year, int& month, int& day) {
  if (text.GetLength() != 8) return FALSE;
  const char* s = text.GetString();
  year = LeadingInt(s, 4);
  month = LeadingInt(s + 4, 2);
  day = LeadingInt(s + 6, 2);
  return TRUE;
}

// Change sign
void ByteToChangeSign(char m1, char m2, char m3, char m4, char m5, char m6, LONG& packed) {
  const char marks[6] = {m1, m2, m3, m4, m5, m6};
  uint32_t v = 0;
  for (int i = 0; i < 6; ++i) v |= static_cast<uint32_t>(marks[i] & 0x0F) << (4 * i);
  packed = static_cast<LONG>(v);
}
void ChangeSignToByte(LONG packed, char& m1, char& m2, char& m3, char& m4, char& m5, char& m6) {
  char* marks[6] = {&m1, &m2, &m3, &m4, &m5, &m6};
  for (int i = 0; i < 6; ++i) *marks[i] = static_cast<char>((packed >> (4 * i)) & 0x0F);
}
void ChangeSignFormatA(CString& out, char m1, char m2, char m3, char m4, char m5, char m6) {
  const char marks[6] = {m1, m2, m3, m4, m5, m6};
  ChangeSignT<char>(out, marks);
}
void ChangeSignFormatA(CString& out, LONG packed) {
  char m[6];
  ChangeSignToByte(packed, m[0], m[1], m[2], m[3], m[4], m[5]);
  ChangeSignT<char>(out, m);
}
void ChangeSignFormatW(CStringW& out, char m1, char m2, char m3, char m4, char m5, char m6) {
  const char marks[6] = {m1, m2, m3, m4, m5, m6};
  ChangeSignT<WCHAR>(out, marks);
}
void ChangeSignFormatW(CStringW& out, LONG packed) {
  char m[6];
  ChangeSignToByte(packed, m[0], m[1], m[2], m[3], m[4], m[5]);
  ChangeSignT<WCHAR>(out, m);
}

// Accounts
BOOL AccountFormatA(CString& out, const char* part1, const char* part2, const char* part3) {
  return AccountT<char>(out, part1, part2, part3);
}
BOOL AccountFormatA(CString& out, const char* part1, const char* part2, const char* part3, BYTE kind) {
  if (!AccountFormatA(out, part1, part2, part3)) return FALSE;
  if (kind == 'F') out += " [期]";
  if (kind == 'S') out += " [證]";
  return TRUE;
}
BOOL AccountFormatW(CStringW& out, const WCHAR* part1, const WCHAR* part2, const WCHAR* part3) {
  return AccountT<WCHAR>(out, part1, part2, part3);
}
BOOL AccountFormatW(CStringW& out, const WCHAR* part1, const WCHAR* part2, const WCHAR* part3, BYTE kind) {
  if (!AccountFormatW(out, part1, part2, part3)) return FALSE;
  if (kind == 'F') out += CStringW(" [期]");
  if (kind == 'S') out += CStringW(" [證]");
  return TRUE;
}
void GetAccountUserKey(CString& out, const CString& a, const CString& b, BYTE c) {
  out = a;
  out += '_';
  out += b;
  out += '_';
  out += static_cast<char>(c);
}

// Commodity names
void CommodityNameFormatA(CString& name) {
  // Characters of the name: a Chinese character is two columns wide, as in Big5.
  int bytes[4];
  int count = 0;
  for (int i = 0; i < name.GetLength() && count < 4;) {
    int n = Utf8CharBytes(static_cast<unsigned char>(name[i]));
    bytes[count++] = n;
    i += n;
  }
  int total = 0;
  for (int i = 0; i < count; ++i) total += bytes[i];
  if (total != name.GetLength()) return;  // more than three characters, or a cut character
  bool twoChinese = count == 2 && bytes[0] > 1 && bytes[1] > 1;
  bool twoChineseAndOne = count == 3 && bytes[0] > 1 && bytes[1] > 1 && bytes[2] == 1;
  if (twoChinese || twoChineseAndOne) name.Insert(bytes[0], "\xE3\x80\x80");  // full-width space
}
void CommodityNameFormatW(CStringW& name) {
  if (name.GetLength() != 2 || !Options().commodityNameEnablePending) return;
  name = name.Left(1) + CStringW(u"  ") + name.Mid(1);
}

// Module codes
void ModuleIdFormatA(WORD id, CString& out) {
  FormatBuffer<char> b;
  b.Append(ModuleIdFormat_GetPrefixSign());
  b.AppendUnsigned(id, 4);
  Store(out, b);
}
void ModuleIdFormatW(WORD id, CStringW& out) {
  FormatBuffer<WCHAR> b;
  b.Append(static_cast<WCHAR>(ModuleIdFormat_GetPrefixSign()));
  b.AppendUnsigned(id, 4);
  Store(out, b);
}

CSize ConvertStringToSize(const char* text, int length, char separator) {
  if (!text) return CSize(0, 0);
  if (length < 1) length = static_cast<int>(std::strlen(text));
  if (length == 0) return CSize(0, 0);
  const void* found = std::memchr(text, separator, static_cast<size_t>(length));
  if (!found) return CSize(0, 0);
  int at = static_cast<int>(static_cast<const char*>(found) - text);
  if (at == 0 || at == length - 1) return CSize(0, 0);
  return CSize(LeadingInt(text, at), LeadingInt(text + at + 1, length - at - 1));
}

}  // namespace VeskUtility
