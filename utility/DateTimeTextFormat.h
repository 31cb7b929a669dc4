// Packed times (hour << 16 | minute << 8 | second) and dates (year << 16 | month << 8 | day):
// checks, tick conversions, parsing and display with the user's separators; the six-mark change
// sign; account, commodity-name and module-code texts; "800x600" size texts. Reentrant.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

enum ETimeFormatType { TFT_HMS = 0, TFT_HM = 1 };
enum EDateFormatType { DFT_YMD = 0, DFT_YM = 1, DFT_MD = 2 };

BOOL IsValidTime(LONG packed);
BOOL IsValidTime(BYTE hour, BYTE minute, BYTE second);
void ByteToTime(LONG& packed, BYTE hour, BYTE minute, BYTE second);
void TimeToByte(LONG packed, BYTE& hour, BYTE& minute, BYTE& second);
void TimeToSecTick(LONG packed, LONG& tick);
void TimeToMinTick(LONG packed, LONG& tick);
void SecTickToTime(LONG& packed, LONG tick);
void MinTickToTime(LONG& packed, LONG tick);
LONG SecTickDiff(LONG a, LONG b);
LONG MinTickDiff(LONG a, LONG b);

void TimeStringToMinTick(CString text, LONG& minutes);
// HHMMSS (or, with digitsOnly, the first six digits anywhere); outputs untouched on FALSE.
BOOL TimeStringToByteA(const char* text, int length, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly);
BOOL TimeStringToByteA(const CString& text, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly);
BOOL TimeStringToByteW(const WCHAR* text, int length, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly);
BOOL TimeStringToByteW(const CStringW& text, BYTE& hour, BYTE& minute, BYTE& second, BOOL digitsOnly);

void TimeFormatA(CString& out, BYTE hour, BYTE minute, BYTE second);
void TimeFormatA(CString& out, BYTE hour, BYTE minute);
void TimeFormatA(CString& out, LONG packed, ETimeFormatType type);
void TimeFormatW(CStringW& out, BYTE hour, BYTE minute, BYTE second);
void TimeFormatW(CStringW& out, BYTE hour, BYTE minute);
void TimeFormatW(CStringW& out, LONG packed, ETimeFormatType type);

BOOL IsValidDate(LONG packed);
BOOL IsValidDate(WORD year, BYTE month, BYTE day);
void ByteToDate(LONG& packed, WORD year, BYTE month, BYTE day);
void DateToByte(LONG packed, WORD& year, BYTE& month, BYTE& day);
// YYYYMMDD (or, with digitsOnly, the first eight digits anywhere); outputs untouched on FALSE.
BOOL DateStringToByteA(const char* text, int length, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly);
BOOL DateStringToByteA(const CString& text, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly);
BOOL DateStringToByteW(const WCHAR* text, int length, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly);
BOOL DateStringToByteW(const CStringW& text, WORD& year, BYTE& month, BYTE& day, BOOL digitsOnly);

void DateFormatA(CString& out, WORD year, BYTE month, BYTE day);
void DateFormatA(CString& out, WORD year, BYTE month);
void DateFormatA(CString& out, BYTE month, BYTE day);
void DateFormatA(CString& out, LONG packed, EDateFormatType type);
void DateFormatW(CStringW& out, WORD year, BYTE month, BYTE day);
void DateFormatW(CStringW& out, WORD year, BYTE month);
void DateFormatW(CStringW& out, BYTE month, BYTE day);
void DateFormatW(CStringW& out, LONG packed, EDateFormatType type);
BOOL GetYearMonthDayFormateByString(CString text, int& year, int& month, int& day);

// Six marks of four bits (1 fall, 2 flat, 4 rise), the first in the lowest bits.
void ByteToChangeSign(char m1, char m2, char m3, char m4, char m5, char m6, LONG& packed);
void ChangeSignToByte(LONG packed, char& m1, char& m2, char& m3, char& m4, char& m5, char& m6);
void ChangeSignFormatA(CString& out, char m1, char m2, char m3, char m4, char m5, char m6);
void ChangeSignFormatA(CString& out, LONG packed);
void ChangeSignFormatW(CStringW& out, char m1, char m2, char m3, char m4, char m5, char m6);
void ChangeSignFormatW(CStringW& out, LONG packed);

BOOL AccountFormatA(CString& out, const char* part1, const char* part2, const char* part3);
BOOL AccountFormatA(CString& out, const char* part1, const char* part2, const char* part3, BYTE kind);
BOOL AccountFormatW(CStringW& out, const WCHAR* part1, const WCHAR* part2, const WCHAR* part3);
BOOL AccountFormatW(CStringW& out, const WCHAR* part1, const WCHAR* part2, const WCHAR* part3, BYTE kind);
void GetAccountUserKey(CString& out, const CString& a, const CString& b, BYTE c);

// Pads two-character Chinese names so they line up with three-character ones.
void CommodityNameFormatA(CString& name);
void CommodityNameFormatW(CStringW& name);

void ModuleIdFormatA(WORD id, CString& out);
void ModuleIdFormatW(WORD id, CStringW& out);

CSize ConvertStringToSize(const char* text, int length, char separator);

}  // namespace VeskUtility
