// Reading rsync's output: the exit code of its closing error line, the message for a code, and
// the percentage of a progress line. Pure functions; any thread.
#pragma once

#include <string>

namespace Upgrex {

// The number in "(code N)" of an "rsync error:" line, 0 when none can be taken.
int ParseRsyncErrorCode(const std::string& line);
// The message for an rsync exit code; empty for 0 and codes without one.
std::string RsyncErrorText(int code);
// The percentage of a progress line (the three characters before its first "%"), or -1 when the
// line holds none.
int ProgressPercentOf(const std::string& line);

}  // namespace Upgrex
