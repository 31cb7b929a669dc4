#include "VeskCsvText.h"

namespace {
// A number as the lists show one: an optional sign, digits that may carry thousands separators, a
// fraction, a trailing percent. A spreadsheet reads these as values, never as formulas.
bool VeskCsvIsNumber(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  for (; (*p >= '0' && *p <= '9') || (*p == ',' && digits); ++p) digits |= *p != ',';
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p) digits = true;
  if (*p == '%') ++p;
  return digits && *p == '\0';
}
}  // namespace

void AppendVeskCsvField(CString& line, const CString& field) {
  CString text = field;
  const char first = text.IsEmpty() ? '\0' : text[0];
  // Quote data opened by the shell must not run as a spreadsheet formula; a number or the lone
  // dash of an empty figure is data, written as it is. A leading tab or carriage return is
  // passed over by spreadsheets before they look for a formula.
  const bool formula = first == '=' || first == '@' || first == '\t' || first == '\r' ||
                       ((first == '+' || first == '-') && text != "-" && !VeskCsvIsNumber(text.GetString()));
  if (formula) text = "'" + text;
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
