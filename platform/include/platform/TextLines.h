// Read text cut into lines the way the settings and list files are read: at each LF, a CR
// before it dropped, no line after a final LF. The views point into the text.
#pragma once

#include <string_view>
#include <vector>

namespace Platform {

inline std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace Platform
