// Display of scaled integers with decimals: prices with their status sign, price differences,
// percentages and plain numbers, and the divisor helpers behind them. The look comes from the
// format settings store (FormatSetting.h). Reentrant; called on every repaint of every grid, so
// they allocate nothing beyond the output string.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskUtility {

// 10^dot for dot 1..9 (1..18 in the 64-bit form); 1 for anything else.
LONG DotToDivisor(LONG dot);
int64_t DotToDivisor64(LONG dot);
LONG StripDecimal(LONG value, LONG dot);
int64_t StripDecimal(int64_t value, LONG dot);
LONG AppendDecimal(LONG value, LONG dot);
int64_t AppendDecimal(int64_t value, LONG dot);

// status: 0 no deal, 1 limit up, 2 up, 3 flat, 4 down, 5 limit down, 6 special reference,
// 7 plain. divisor 0 means DotToDivisor(dot). zeroFlag: a 0 value shows the zero text.
void PriceFormatA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);
void PriceFormatA(CString& out, int64_t value, DWORD status, LONG dot, int64_t divisor, int zeroFlag);
void PriceFormatW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);
void PriceFormatW(CStringW& out, int64_t value, DWORD status, LONG dot, int64_t divisor, int zeroFlag);

void DiffPriceFormatA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);
void DiffPriceFormatW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);
void PercentFormatWithSignA(CString& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);
void PercentFormatWithSignW(CStringW& out, LONG value, DWORD status, LONG dot, LONG divisor, int zeroFlag);

void PercentFormatA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag);
void PercentFormatW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag);

void NumberFormatA(CString& out, LONG value, LONG dot, LONG divisor, int zeroFlag);
void NumberFormatA(CString& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag);
void NumberFormatW(CStringW& out, LONG value, LONG dot, LONG divisor, int zeroFlag);
void NumberFormatW(CStringW& out, int64_t value, LONG dot, int64_t divisor, int zeroFlag);

// Drops trailing zeros of the decimals, keeping at least minDecimals; TRUE when rewritten.
BOOL TrimDecimalRightZero(CString& text, int minDecimals);

}  // namespace VeskUtility
