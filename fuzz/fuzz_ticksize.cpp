// links: VeskTickSizeLib VeskDataLib VeskUtilityLib
// Tick-size table and rule files come from the configuration folder: every line must parse into
// a usable table or be refused, and every lookup on a table that parsed must answer without
// dividing by zero, overflowing or looping. The input is a table file, then (after a NUL) a rule
// file; each parsed table is asked about prices taken from the input's last bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "CTickSizeManager.h"
#include "platform/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace TS = VeskTickSizeLib;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view tables = input.substr(0, split);
  const std::string_view rules = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  int32_t probes[4] = {0, 1003, 5005, 2147483647};
  if (size >= 16) std::memcpy(probes, data + size - 16, 16);

  for (std::string_view line : Platform::SplitTextLines(tables)) {
    TS::STickSizeTable table;
    if (!TS::ParseTickSizeLine(line, table)) continue;
    TS::STickSizeRule rule;
    rule.dot = table.dot;
    rule.kind = table.kind;
    rule.bands = table.bands;
    for (int32_t price : probes) {
      for (int32_t dot : {0, 2, rule.dot, static_cast<int32_t>(price & 15)}) {
        int32_t out = 0, tick = 0;
        int64_t converted = 0;
        for (auto direction : {TS::NearestDown, TS::NearestUp, TS::NearestClosest})
          TS::RuleNearestPrice(rule, price, dot, direction, out);
        TS::RuleTickAtPrice(rule, price, dot, tick, converted);
        std::vector<int32_t> ladder;
        TS::RuleLadder(rule, price, probes[3], dot, 64, ladder);
        if (ladder.size() > 64) __builtin_trap();
        for (size_t i = 1; i < ladder.size(); ++i)
          if (ladder[i] < ladder[i - 1]) __builtin_trap();
      }
    }
  }
  for (std::string_view line : Platform::SplitTextLines(rules)) {
    std::string pattern, name;
    if (!TS::ParseTickSizeRuleLine(line, pattern, name)) continue;
    Platform::AtlRegex regex;
    if (regex.Parse(pattern, true) == Platform::AtlRegex::ParseError::Ok) regex.Match(std::string_view("2330"));
  }
  return 0;
}
