// links: platform
// Add-on packages are RAR archives from outside: any bytes must be read entry by entry or
// refused (damaged header, CRC mismatch), never crash or read past their end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/RarArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz-rar-archive-" + std::to_string(::getpid()) + ".rar";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  Platform::RarArchiveReader reader;
  if (reader.Open(path)) {
    Platform::RarEntry entry;
    for (int i = 0; i < 10000 && reader.Next(entry) == 1; ++i)
      if (!reader.ReadData([](const void*, size_t) { return true; })) break;
  }
  ::unlink(path.c_str());
  return 0;
}
