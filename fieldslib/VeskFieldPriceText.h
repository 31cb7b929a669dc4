// Finishing touches on a price cell after a field has formatted it: the short price form whose
// decimals the cell painter draws small and underlined, the trimming of trailing zero decimals of
// derivative prices, and the month-name table. Stateless; UI thread, called while cells paint.
#pragma once

#include "VeskFieldsClass.h"

class CVeskCommodity;

// Writes the price without its point and keeps the decimal count as the underline count.
void ApplyShortPriceFormat(const CVeskCommodity* commodity, _FIELDINDIRECT* record);
// Drops trailing zero decimals of futures and options prices when the data setting asks for it.
void TrimTrailingZeroDecimals(const CVeskCommodity* commodity, _FIELDINDIRECT* record);
// The name of month 1 to 12; the empty string for any other number.
const char* GetMonthName(int month);
