// The ticks of a day for the chart benchmarks: a price walk and the tick records along it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ElementArrayData.h"

// The next price of a walk: up to ten `step`s either way (a linear congruential step on `seed`),
// kept within low..high.
inline LONG NextRandomWalkPrice(uint32_t& seed, LONG price, LONG step, LONG low, LONG high) {
  seed = seed * 1103515245u + 12345u;
  return std::clamp<LONG>(price + (static_cast<int>((seed >> 16) % 21) - 10) * step, low, high);
}

// Tick `e` at `time` and `price`, its volume drawn from `seed`, adding it to the day's `total`.
inline void SetRandomWalkTick(VeskDataGroup::CCommonAskBidPriceVolumeData::SElement& e, LONG time, LONG price,
                              uint32_t seed, int64_t& total) {
  e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
  e.Time = time;
  e.TradePrice = price;
  e.TickVolume = (seed >> 8) % 900 + 100;
  total += e.TickVolume;
  e.TradeVolume = total;
}

// `count` ticks of a walk from `price` into `record`, which has room for them, tick i at
// `timeOf(i)`; the walk's bounds are the day's high and low.
template <class TimeOf>
void FillRandomWalkDay(VeskDataGroup::CCommonAskBidPriceVolumeData& record, int count, uint32_t seed, LONG price,
                       LONG step, LONG low, LONG high, TimeOf&& timeOf) {
  int64_t total = 0;
  for (int i = 0; i < count; ++i) {
    price = NextRandomWalkPrice(seed, price, step, low, high);
    SetRandomWalkTick(record.Element[i], timeOf(i), price, seed, total);
  }
  record.Size = count;
  record.HighPrice = high;
  record.LowPrice = low;
  record.SetTimeStamp();
}
