// The spot exchange tests' records, laid out byte for byte as the decoder delivers them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "ServiceRecords.h"

namespace SpotExchangeTest {

inline void Put32(uint8_t* bytes, int offset, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}

// A summary record: time at 4..6, then from offset 7 open, close, high, low, the previous day's
// open, close, high, low, buy, sell and trade.
inline PSC::SExchangeQuote Summary(int h, int m, int s, std::initializer_list<int32_t> values) {
  uint8_t bytes[51] = {};
  bytes[4] = static_cast<uint8_t>(h);
  bytes[5] = static_cast<uint8_t>(m);
  bytes[6] = static_cast<uint8_t>(s);
  int offset = 7;
  for (int32_t v : values) {
    Put32(bytes, offset, v);
    offset += 4;
  }
  PSC::SExchangeQuote quote;
  std::memcpy(&quote, bytes, sizeof(quote));
  return quote;
}

// A tick record laid out as the decoder delivers it: h, m, s, rate, low, high, amount.
inline PSC::SExchangeTick SpotTick(int h, int m, int32_t rate, int32_t low, int32_t high, int32_t amount) {
  uint8_t bytes[19] = {static_cast<uint8_t>(h), static_cast<uint8_t>(m), 0};
  Put32(bytes, 3, rate);
  Put32(bytes, 7, low);
  Put32(bytes, 11, high);
  Put32(bytes, 15, amount);
  PSC::SExchangeTick tick;
  std::memcpy(&tick, bytes, sizeof(tick));
  return tick;
}

}  // namespace SpotExchangeTest
