// The text-fit log's lines written while a piece of drawing runs, through a scratch file of the
// process's own that is removed afterwards; the log is switched off again whatever the drawing did.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/TextFitLog.h"

namespace TestSupport {

template <class Draw>
std::string TextFitLinesWhile(Draw&& draw, const std::string& name = "text-fit") {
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
    for (std::string line; std::getline(in, line);) lines += line + "\n";
  }
  std::filesystem::remove(log);
  return lines;
}

}  // namespace TestSupport
