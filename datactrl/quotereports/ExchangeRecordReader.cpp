#include "ExchangeRecordReader.h"

#include <cstring>

namespace ExchangeRecordReader {
namespace {
int32_t ExchangeI32(const uint8_t* bytes, int offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
  return static_cast<int32_t>(value);
}
}  // namespace

STick ReadTick(const PSC::SExchangeTick& record) {
  const auto* b = reinterpret_cast<const uint8_t*>(&record);
  return STick{b[0], b[1], b[2], ExchangeI32(b, 3), ExchangeI32(b, 7), ExchangeI32(b, 11), ExchangeI32(b, 15)};
}

int32_t SummaryValueAt(const PSC::SExchangeQuote& record, int offset) {
  return ExchangeI32(reinterpret_cast<const uint8_t*>(&record), offset);
}

SSummary ReadSummary(const PSC::SExchangeQuote& record) {
  const auto* b = reinterpret_cast<const uint8_t*>(&record);
  SSummary s{};
  s.hour = b[4];
  s.minute = b[5];
  s.second = b[6];
  s.open = ExchangeI32(b, 7);
  s.close = ExchangeI32(b, 11);
  s.high = ExchangeI32(b, 15);
  s.low = ExchangeI32(b, 19);
  s.previousOpen = ExchangeI32(b, 23);
  s.previousClose = ExchangeI32(b, 27);
  s.previousHigh = ExchangeI32(b, 31);
  s.previousLow = ExchangeI32(b, 35);
  s.buy = ExchangeI32(b, 39);
  s.sell = ExchangeI32(b, 43);
  s.trade = ExchangeI32(b, 47);
  return s;
}
}  // namespace ExchangeRecordReader
