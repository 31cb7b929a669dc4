// The tick-size library's model: per market an ordered list of rules (a symbol pattern and its
// own copy of a tick-size table), loaded from the market's table and rule files, and a cache of
// the rule found for each commodity. One process-wide instance, made on first use and destroyed
// at exit; UI thread only. Stop (ClearTickSizeRules) empties it; the configuration stays.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VeskTickSizeLib.h"
#include "platform/AtlRegex.h"

namespace VeskTickSizeLib {

// A boundary at which a range begins (INT_MAX: open end), the tick of the range that begins
// there (0 in the last band) and of the range that ends there (0 in the first band).
struct STickBand {
  int32_t boundary;
  int32_t tickAbove;
  int32_t tickBelow;
  bool operator==(const STickBand&) const = default;
};

struct STickSizeTable {
  std::string name;
  int32_t kind = -1;
  int32_t dot = 0;
  std::vector<STickBand> bands;
};

struct STickSizeRule {
  std::string pattern;
  std::string tableName;
  int32_t dot = 0;
  int32_t kind = 0;
  std::vector<STickBand> bands;
  // Compiled once at load; a pattern that does not compile matches nothing.
  Platform::AtlRegex regex;
  bool regexOk = false;
};

// One table line into a table; false (and `table` reset) for a malformed line, including one
// that gives a range a tick of 0.
bool ParseTickSizeLine(std::string_view line, STickSizeTable& table);
// One rule line into its pattern and table name; false (both emptied) for a malformed line.
bool ParseTickSizeRuleLine(std::string_view line, std::string& pattern, std::string& tableName);

// The lookups on one rule, prices at the caller's dot (scaled between dots in 64 bits).
bool RuleNearestPrice(const STickSizeRule& rule, int32_t price, int32_t dot, ENearestPrice direction, int32_t& out);
// The tick of the range holding the price, in the rule's units; `converted` is the price there.
bool RuleTickAtPrice(const STickSizeRule& rule, int32_t price, int32_t dot, int32_t& tick, int64_t& converted);
// The valid prices from the one at or below low to the one at or above high, at most maxCount.
bool RuleLadder(const STickSizeRule& rule, int32_t low, int32_t high, int32_t dot, uint32_t maxCount,
                std::vector<int32_t>& ladder);

class CTickSizeManager {
 public:
  static CTickSizeManager& Instance();
  ~CTickSizeManager();

  bool SetConfigDir(const char* dir);
  void SetTableFormat(const char* format) { m_tableFormat = format; }
  void SetRuleFormat(const char* format) { m_ruleFormat = format; }
  const std::string& GetConfigDir() const { return m_configDir; }

  void LoadTickSizeRules();
  void ClearTickSizeRules();
  bool IsLoaded() const { return m_loaded; }

  // The rule of a commodity, matched once and cached; null when none applies.
  STickSizeRule* FindTickSizeRule(uint32_t commodityId);
  const std::vector<std::unique_ptr<STickSizeRule>>* GetMarketRules(int32_t market) const;

 private:
  CTickSizeManager() = default;
  bool m_loaded = false;
  std::string m_configDir;
  std::string m_tableFormat = "TickSize%s.cfg";
  std::string m_ruleFormat = "TickSizeRule%s.cfg";
  std::unordered_map<uint32_t, STickSizeRule*> m_cache;
  std::map<int32_t, std::vector<std::unique_ptr<STickSizeRule>>> m_markets;
};

}  // namespace VeskTickSizeLib
