// Small helpers shared by the record tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseData.h"
#include "TestSupport.h"
#include "platform/File.h"

namespace RecordTest {

using VeskTest::FromHex;

inline std::vector<uint8_t> Contents(CMemFile& file) {
  const uint8_t* p = file.GetBufferPtrForRead();
  return std::vector<uint8_t>(p, p + file.GetLength());
}

inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline __timeb64 Stamp(int64_t seconds, uint16_t ms) {
  __timeb64 t{};
  t.time = seconds;
  t.millitm = ms;
  t.timezone = -480;
  t.dstflag = 0;
  return t;
}

inline int32_t Packed(int h, int m, int s) { return h << 16 | m << 8 | s; }

}  // namespace RecordTest
