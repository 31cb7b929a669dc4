// The tick-size library's interface: its life cycle and configuration, and the price questions
// the rest of the system asks of it (nearest valid price, tick at a price, validity, ladders).
// Prices are signed 32-bit integers with the caller's number of decimals (its dot). Every int
// result is 1 for success and 0 for failure. UI thread only: lookups fill a per-commodity cache.
#pragma once

#include <cstdint>
#include <vector>

namespace VeskTickSizeLib {

enum ENearestPrice : int32_t {
  NearestDown = 0,     // the largest valid price not above the given one
  NearestUp = 1,       // the smallest valid price not below the given one
  NearestClosest = 2,  // the closer of the two; a tie goes to the lower one
};

int SetTickSizeConfigDir(const char* dir);
int SetTickSizeConfigFormat(const char* format);
int SetTickSizeRuleConfigFormat(const char* format);

int IsInitialized();
int Initialize();
int Finalize();
int IsStarted();
int Start();
int Stop();

int GetNearestPrice(uint32_t commodityId, int32_t price, int32_t dot, ENearestPrice direction, int32_t* out);
uint32_t GetMaxTickSizeCount();
// Appends the valid prices from low to high (at most maxCount of them; 0 or more than
// GetMaxTickSizeCount() means that many) to the caller's list; elements already there are kept.
int GetTickSizeList(uint32_t commodityId, int32_t low, int32_t high, int32_t dot, std::vector<int32_t>* list,
                    uint32_t maxCount);
// tick becomes INT_MIN, or the tick of the price's range when the price is not on it; with a
// rule, tickDot becomes the rule's dot.
void IsValidTickSizePrice(uint32_t commodityId, int32_t price, int32_t dot, int32_t& tick, int32_t& tickDot);
int GetTickSizeByPrice(uint32_t commodityId, int32_t price, int32_t dot, int32_t& tick, int32_t& tickDot);

}  // namespace VeskTickSizeLib
