// links: platform
// Expressions come from rule files: any pattern on any text must parse or be refused, and match
// within the step budget, never crash or hang.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/AtlRegex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte splits the input into pattern and text and picks the case mode.
  const size_t split = 1 + data[0] % (size - 1);
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view pattern = all.substr(0, split - 1), text = all.substr(split - 1);
  Platform::AtlRegex regex;
  if (regex.Parse(pattern, (data[0] & 0x80) == 0) != Platform::AtlRegex::ParseError::Ok) return 0;
  regex.SetStepLimit(200000);
  Platform::AtlRegex::Span whole;
  std::vector<Platform::AtlRegex::Span> groups;
  if (regex.Match(text, &whole, &groups)) {
    if (whole.begin < 0 || whole.end < whole.begin || whole.end > static_cast<int>(text.size())) __builtin_trap();
    for (const auto& g : groups)
      if (g.begin != -1 && (g.end < g.begin || g.end > static_cast<int>(text.size()))) __builtin_trap();
  }
  return 0;
}
