// The text-fit log's lines written while a piece of drawing runs, through a scratch file of the
// process's own that is removed afterwards; the log is switched off again whatever the drawing did.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextFitLog.h"

namespace TestSupport {

// Which lines: those of texts cut only, or those of texts meeting too (not yet mended on every
// page: a chart's marks over its scale labels, a report's cells drawn over the last ones).
enum class FitLines { Cut, CutAndMeeting };

template <class Draw>
std::string TextFitLinesWhile(Draw&& draw, const std::string& name = "text-fit", FitLines which = FitLines::Cut) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".log");
  setenv("KORVIX_TEXT_FIT_LOG", log.c_str(), 1);
  Platform::ReopenTextFitLog();
  struct Off {
    ~Off() {
      unsetenv("KORVIX_TEXT_FIT_LOG");
      Platform::ReopenTextFitLog();
    }
  };
  {
    Off off;
    std::forward<Draw>(draw)();
  }
  std::string lines;
  {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
      if (which == FitLines::CutAndMeeting || line.find("\tmeets\t") == std::string::npos) lines += line + "\n";
  }
  std::filesystem::remove(log);
  return lines;
}

// The text-fit log written to `path` while the object lives (a fixture's test from its set-up on),
// switched off when it goes.
class TextFitLogFile {
 public:
  explicit TextFitLogFile(std::string path) : m_path(std::move(path)) {
    setenv("KORVIX_TEXT_FIT_LOG", m_path.c_str(), 1);
    Platform::ReopenTextFitLog();
  }
  ~TextFitLogFile() {
    unsetenv("KORVIX_TEXT_FIT_LOG");
    Platform::ReopenTextFitLog();
  }
  TextFitLogFile(const TextFitLogFile&) = delete;
  TextFitLogFile& operator=(const TextFitLogFile&) = delete;
  void Clear() const { std::ofstream(m_path, std::ios::trunc).close(); }
  // Every line of a text cut written since the last Clear, each ended by a newline.
  std::string Lines() const {
    std::ifstream in(m_path);
    std::string lines;
    for (std::string line; std::getline(in, line);)
      if (line.find("\tmeets\t") == std::string::npos) lines += line + "\n";
    return lines;
  }

 private:
  std::string m_path;
};

// Of such lines, those a window of class `windowClass` wrote (the class is a line's first field).
inline std::vector<std::string> TextFitLinesOf(const std::string& lines, const std::string& windowClass) {
  std::vector<std::string> found;
  const std::string head = windowClass + "\t";
  for (size_t start = 0, end; start < lines.size(); start = end + 1) {
    end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    if (lines.compare(start, head.size(), head) == 0) found.push_back(lines.substr(start, end - start));
  }
  return found;
}

}  // namespace TestSupport
