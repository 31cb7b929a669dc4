// The keys of a panel kind's settings that carry numbers ("Layout%d_%d"): the format filled in.
#pragma once

#include "platform/CString.h"

inline CString FormatSettingKey(const char* format, int a) {
  CString key;
  key.Format(format, a);
  return key;
}

inline CString FormatSettingKey(const char* format, int a, int b) {
  CString key;
  key.Format(format, a, b);
  return key;
}
