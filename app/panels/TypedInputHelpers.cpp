#include "TypedInputHelpers.h"

namespace {

// The Windows string-to-integer reading: an optional minus sign, then decimal digits up to the
// first other character; 0 when there are none.
int TypedLeadingInteger(const CString& text) {
  int i = 0;
  bool negative = false;
  if (i < text.GetLength() && text[i] == '-') {
    negative = true;
    ++i;
  }
  long long value = 0;
  for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;  // an overlong number stays in range
  }
  return static_cast<int>(negative ? -value : value);
}

bool TypedEndsWith(const CString& text, const char* suffix) {
  const CString tail(suffix);
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

}  // namespace

CString NormalizeMarketSymbol(const CString& text) {
  const int length = text.GetLength();
  CString out;
  if (TypedEndsWith(text, ".SH") && length < 9) {
    out.Format("%06d.SH", TypedLeadingInteger(text.Left(length - 3)));
    return out;
  }
  if (TypedEndsWith(text, ".SZ") && length < 9) {
    out.Format("%06d.SZ", TypedLeadingInteger(text.Left(length - 3)));
    return out;
  }
  if (TypedEndsWith(text, ".HK") && length == 8 && text.Left(5).FindOneOf("0123456789") >= 0) {
    out.Format("%d.HK", TypedLeadingInteger(text.Left(5)));
    return out;
  }
  return text;
}

bool ParseTypedPanelPosition(const CString& text, PanelId& panel) {
  if (text.IsEmpty() || text[0] != '@' || text == kManualClearServiceCode) return false;
  const int length = text.GetLength();
  if (length < 3 || length > 6) return false;
  const unsigned x = static_cast<unsigned>(TypedLeadingInteger(text.Mid(1, 1))) & 0xFFu;
  const unsigned y = static_cast<unsigned>(TypedLeadingInteger(text.Mid(2, 1))) & 0xFFu;
  const unsigned z = length == 3 ? 0u : static_cast<unsigned>(TypedLeadingInteger(text.Mid(3))) & 0xFFu;
  panel = MakePanelId(x, y, z);
  return true;
}
