// links: VeskFieldsLib
// Saving strings of field lists on any bytes. Beyond not crashing: every recognised field is
// written back, so reading, writing and reading again must give the same list.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VeskFieldsClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at the first NUL by the parser
  std::vector<CVeskFieldsClass::enumFieldType> first;
  if (CVeskFieldsClass::DisposeSavingString(text.c_str(), first) != 1) std::abort();
  CString saved;
  CVeskFieldsClass::ComposeSavingString(first, saved);
  std::vector<CVeskFieldsClass::enumFieldType> second;
  if (CVeskFieldsClass::DisposeSavingString(saved, second) != 1) std::abort();
  if (first != second) std::abort();
  for (CVeskFieldsClass::enumFieldType type : first) {
    CString key;
    CVeskFieldsClass::enumFieldType back = 0;
    if (!CVeskFieldsClass::IndexToKey(type, key) || !CVeskFieldsClass::KeyToIndex(key, back) || back != type)
      std::abort();
  }
  return 0;
}
