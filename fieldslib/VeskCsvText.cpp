#include "VeskCsvText.h"

#include <cstdlib>

namespace {
bool VeskCsvIsNumber(const CString& text) {
  if (text.IsEmpty()) return false;
  char* end = nullptr;
  std::strtod(text.GetString(), &end);
  return end && *end == '\0';
}
}  // namespace

void AppendVeskCsvField(CString& line, const CString& field) {
  CString text = field;
  const char first = text.IsEmpty() ? '\0' : text[0];
  // Quote data opened by the shell must not run as a spreadsheet formula.
  if ((first == '=' || first == '+' || first == '-' || first == '@') && !VeskCsvIsNumber(text)) text = "'" + text;
  const bool quote = text.FindOneOf(",\"\r\n") >= 0;
  if (quote) {
    text.Replace("\"", "\"\"");
    line += '"';
    line += text;
    line += '"';
  } else {
    line += text;
  }
  line += ',';
}
