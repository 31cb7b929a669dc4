#include "RsyncOutput.h"

#include <cstdlib>

namespace Upgrex {

namespace {

std::string TrimRsyncBlanks(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

int ParseRsyncErrorCode(const std::string& line) {
  // Positions counted from 1, 0 when missing, as the line was always read.
  const size_t codeAt = line.find("code");
  const size_t closeAt = line.find(')');
  const long p = codeAt == std::string::npos ? 0 : static_cast<long>(codeAt) + 1;
  const long q = closeAt == std::string::npos ? 0 : static_cast<long>(closeAt) + 1;
  const long length = q - (p + 5);
  if (length <= 0) return 0;
  const long start = p + 5 - 1;
  if (start < 0 || static_cast<size_t>(start) >= line.size()) return 0;
  const std::string digits = line.substr(static_cast<size_t>(start), static_cast<size_t>(length));
  if (digits.empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, 10);
  if (end == digits.c_str() || *end != '\0' || digits[0] == ' ') return 0;
  return static_cast<int>(value);
}

std::string RsyncErrorText(int code) {
  struct Row {
    int code;
    const char* text;
  };
  static const Row kRows[] = {
      {1, "Syntax or usage error"},
      {2, "Protocol incompatibility"},
      {3, "Errors selecting input/output files, dirs"},
      {4, "Requested action not supported: an attempt was made to manipulate 64-bit files on a platform that cannot "
          "support them; or an option was specified that is supported by the client and not by the server."},
      {5, "Error starting client-server protocol"},
      {6, "Daemon unable to append to log-file"},
      {10, "連接更新主機失敗"},
      {11, "檔案寫入錯誤"},
      {12, "Error in rsync protocol data stream"},
      {13, "Errors with program diagnostics"},
      {14, "Error in IPC code"},
      {20, "Received SIGUSR1 or SIGINT"},
      {21, "Some error returned by waitpid()"},
      {22, "Error allocating core memory buffers"},
      {23, "Partial transfer due to error"},
      {24, "Partial transfer due to vanished source files"},
      {25, "The --max-delete limit stopped deletions"},
      {30, "接收/傳送資料愈時"},
  };
  for (const Row& row : kRows)
    if (row.code == code) return TrimRsyncBlanks(row.text);
  return std::string();
}

int ProgressPercentOf(const std::string& line) {
  const size_t percent = line.find('%');
  if (percent == std::string::npos || percent < 3) return -1;
  const std::string number = TrimRsyncBlanks(line.substr(percent - 3, 3));
  if (number.empty() || number.find_first_not_of("0123456789.+-") != std::string::npos) return -1;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || *end != '\0') return -1;
  return static_cast<int>(value);
}

}  // namespace Upgrex
