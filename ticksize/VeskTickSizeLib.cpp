#include "VeskTickSizeLib.h"

#include <climits>

#include "CTickSizeManager.h"
#include "NumberDisplayFormat.h"

namespace VeskTickSizeLib {

namespace {

bool g_tickSizeInitialized = false;
bool g_tickSizeStarted = false;

constexpr uint32_t kTickSizeMaxLadder = 1024;
constexpr int64_t kTickSizeOpenEnd = INT64_MAX;

// A band in working units: prices and boundaries move between dots in 64 bits, so a scaled
// boundary or price never wraps.
struct SWorkBand {
  int64_t boundary;  // kTickSizeOpenEnd for an open end
  int64_t tickAbove;
  int64_t tickBelow;
};

// The rule's bands and the price in the working units of a lookup at the caller's dot.
struct SWorkUnits {
  std::vector<SWorkBand> bands;
  int32_t workDot = 0;
  int64_t scale = 1;  // 10^(workDot - dot) when the working dot exceeds the caller's, else 1
};

SWorkUnits TickSizeWorkUnits(const STickSizeRule& rule, int32_t dot) {
  SWorkUnits w;
  int64_t bandScale = 1;
  if (dot > rule.dot) {
    bandScale = VeskUtility::DotToDivisor(dot - rule.dot);
    w.workDot = dot;
  } else if (dot < rule.dot) {
    w.scale = VeskUtility::DotToDivisor(rule.dot - dot);
    w.workDot = rule.dot;
  } else {
    w.workDot = dot;
  }
  w.bands.reserve(rule.bands.size());
  for (const STickBand& b : rule.bands) {
    w.bands.push_back({b.boundary == INT_MAX ? kTickSizeOpenEnd : b.boundary * bandScale, b.tickAbove * bandScale,
                       b.tickBelow * bandScale});
  }
  return w;
}

// The nearest valid price in working units; false outside the ranges.
bool TickSizeNearest(const std::vector<SWorkBand>& bands, int64_t price, ENearestPrice direction, int64_t& out) {
  size_t lo = 0, hi = bands.size();
  while (lo < hi) {  // first band whose boundary is greater than the price
    size_t mid = (lo + hi) / 2;
    if (bands[mid].boundary > price) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (lo == 0 || lo == bands.size()) return false;
  const int64_t b = bands[lo].boundary;
  const int64_t t = bands[lo].tickBelow;
  const int64_t u = bands[lo].tickAbove;
  if (t <= 0) return false;
  int64_t lower, upper;
  if (b != kTickSizeOpenEnd && (b - price) % t == 0) {
    lower = upper = price;
  } else if (b != kTickSizeOpenEnd && u > t) {
    const int64_t q = (b - price) / t;
    lower = b - (q + 1) * t;
    upper = b - q * t;
  } else {
    lower = (price / t) * t;
    upper = lower == price ? lower : lower + t;
  }
  switch (direction) {
    case NearestDown: out = lower; break;
    case NearestUp: out = upper; break;
    default: out = upper - price < price - lower ? upper : lower; break;
  }
  return true;
}

bool TickSizeFits(int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

STickSizeRule* TickSizeRuleOf(uint32_t commodityId) {
  if (!g_tickSizeStarted) return nullptr;
  return CTickSizeManager::Instance().FindTickSizeRule(commodityId);
}

}  // namespace

bool RuleTickAtPrice(const STickSizeRule& rule, int32_t price, int32_t dot, int32_t& tick, int64_t& converted) {
  int64_t p = price;
  if (dot > rule.dot) p /= VeskUtility::DotToDivisor(dot - rule.dot);
  if (dot < rule.dot) p *= VeskUtility::DotToDivisor(rule.dot - dot);
  converted = p;
  const auto& bands = rule.bands;
  if (bands.size() <= 2) {
    tick = bands.empty() ? 0 : bands[0].tickAbove;
    return !bands.empty();
  }
  for (size_t i = 1; i < bands.size(); ++i) {
    const bool above = bands[i].boundary == INT_MAX || bands[i].boundary > p;
    if (bands[i - 1].boundary <= p && above) {
      tick = bands[i - 1].tickAbove;
      return true;
    }
  }
  return false;
}

bool RuleNearestPrice(const STickSizeRule& rule, int32_t price, int32_t dot, ENearestPrice direction, int32_t& out) {
  const SWorkUnits w = TickSizeWorkUnits(rule, dot);
  int64_t result = 0;
  if (!TickSizeNearest(w.bands, price * w.scale, direction, result)) return false;
  result /= w.scale;
  if (!TickSizeFits(result)) return false;
  out = static_cast<int32_t>(result);
  return true;
}

bool RuleLadder(const STickSizeRule& rule, int32_t low, int32_t high, int32_t dot, uint32_t maxCount,
                std::vector<int32_t>& ladder) {
  const SWorkUnits w = TickSizeWorkUnits(rule, dot);
  int64_t start = 0, end = 0;
  if (!TickSizeNearest(w.bands, low * w.scale, NearestDown, start) ||
      !TickSizeNearest(w.bands, high * w.scale, NearestUp, end))
    return false;
  int64_t p = start;
  while (ladder.size() < maxCount) {
    const int64_t value = p / w.scale;
    if (!TickSizeFits(value)) return false;
    ladder.push_back(static_cast<int32_t>(value));
    if (p >= end) break;
    // The next valid price above p: one tick of p's range on, or the next range's first
    // valid price when that step would leave the range.
    size_t band = 0;
    while (band < w.bands.size() && w.bands[band].boundary <= p) ++band;
    if (band == 0 || band == w.bands.size()) break;
    int64_t next = p + w.bands[band].tickBelow;
    if (w.bands[band].boundary != kTickSizeOpenEnd && next > w.bands[band].boundary) next = w.bands[band].boundary;
    if (!TickSizeNearest(w.bands, next, NearestUp, next) || next <= p) break;
    p = next;
  }
  return true;
}

int SetTickSizeConfigDir(const char* dir) { return CTickSizeManager::Instance().SetConfigDir(dir) ? 1 : 0; }

int SetTickSizeConfigFormat(const char* format) {
  if (!format) return 0;
  CTickSizeManager::Instance().SetTableFormat(format);
  return 1;
}

int SetTickSizeRuleConfigFormat(const char* format) {
  if (!format) return 0;
  CTickSizeManager::Instance().SetRuleFormat(format);
  return 1;
}

int IsInitialized() { return g_tickSizeInitialized ? 1 : 0; }

int Initialize() {
  if (g_tickSizeInitialized) return 0;
  g_tickSizeInitialized = true;
  return 1;
}

// Does not stop a started library: the rules stay loaded until Stop.
int Finalize() {
  if (!g_tickSizeInitialized) return 0;
  g_tickSizeInitialized = false;
  return 1;
}

int IsStarted() { return g_tickSizeStarted ? 1 : 0; }

int Start() {
  if (!g_tickSizeInitialized || g_tickSizeStarted) return 0;
  CTickSizeManager& manager = CTickSizeManager::Instance();
  manager.ClearTickSizeRules();
  manager.LoadTickSizeRules();
  g_tickSizeStarted = true;
  return 1;
}

int Stop() {
  if (!g_tickSizeStarted) return 0;
  CTickSizeManager::Instance().ClearTickSizeRules();
  g_tickSizeStarted = false;
  return 1;
}

int GetNearestPrice(uint32_t commodityId, int32_t price, int32_t dot, ENearestPrice direction, int32_t* out) {
  const STickSizeRule* rule = TickSizeRuleOf(commodityId);
  if (!rule) return 0;
  if (rule->kind == 1) {
    if (out) *out = price;
    return 1;
  }
  int32_t result = 0;
  if (!RuleNearestPrice(*rule, price, dot, direction, result)) return 0;
  if (out) *out = result;
  return 1;
}

uint32_t GetMaxTickSizeCount() { return kTickSizeMaxLadder; }

int GetTickSizeList(uint32_t commodityId, int32_t low, int32_t high, int32_t dot, std::vector<int32_t>* list,
                    uint32_t maxCount) {
  if (maxCount == 0 || maxCount > kTickSizeMaxLadder) maxCount = kTickSizeMaxLadder;
  const STickSizeRule* rule = TickSizeRuleOf(commodityId);
  if (!rule) return 0;
  if (!list || low > high) return 1;
  if (rule->kind == 1) return 0;
  std::vector<int32_t> ladder;
  if (!RuleLadder(*rule, low, high, dot, maxCount, ladder)) return 0;
  list->insert(list->end(), ladder.begin(), ladder.end());
  return 1;
}

void IsValidTickSizePrice(uint32_t commodityId, int32_t price, int32_t dot, int32_t& tick, int32_t& tickDot) {
  tick = INT_MIN;
  const STickSizeRule* rule = TickSizeRuleOf(commodityId);
  if (!rule) return;
  tickDot = rule->dot;
  int32_t t = 0;
  int64_t converted = 0;
  if (!RuleTickAtPrice(*rule, price, dot, t, converted)) return;
  tick = t;
  if (t == 0 || converted % t == 0) tick = INT_MIN;
}

int GetTickSizeByPrice(uint32_t commodityId, int32_t price, int32_t dot, int32_t& tick, int32_t& tickDot) {
  const STickSizeRule* rule = TickSizeRuleOf(commodityId);
  if (!rule) return 0;
  tickDot = rule->dot;
  int32_t t = 0;
  int64_t converted = 0;
  if (!RuleTickAtPrice(*rule, price, dot, t, converted)) return 0;
  tick = t;
  return 1;
}

}  // namespace VeskTickSizeLib
