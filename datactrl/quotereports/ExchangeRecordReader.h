// One reader for the spot exchange records the data library delivers (the tick of a quarter hour
// and the day's summary), shared by the spot exchange lists and chart. Fields are read at their
// byte offsets: signed 32-bit little-endian integers, unaligned.
#pragma once

#include <cstdint>

#include "ServiceRecords.h"

namespace ExchangeRecordReader {
struct STick {
  uint8_t hour, minute, second;
  int32_t rate, low, high, amount;  // rates 3 decimals, amount 1 decimal
};
struct SSummary {
  uint8_t hour, minute, second;
  int32_t open, close, high, low;                                  // today, 3 decimals
  int32_t previousOpen, previousClose, previousHigh, previousLow;  // the previous day
  int32_t buy, sell, trade;
};
STick ReadTick(const PSC::SExchangeTick& record);
SSummary ReadSummary(const PSC::SExchangeQuote& record);
// The signed 32-bit value at `offset` of a summary record (the offsets the day table names).
int32_t SummaryValueAt(const PSC::SExchangeQuote& record, int offset);
}  // namespace ExchangeRecordReader
