// links: VeskUtilityLib
// The settings-file parser on any bytes, in both forms and the file-order load. Beyond not
// crashing: whatever was read, saving and reading back once more must be a fixed point.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "CVeskSetting.h"

namespace {

// A memory-backed folder when there is one: the saves sync their files.
std::string TempPath(const char* name) {
  static const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/fuzz_settings_" + std::to_string(::getpid()) + "_" + name;
}

void WriteAll(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Removes this process's files when the fuzzer ends.
struct Cleanup {
  ~Cleanup() {
    for (const char* name : {"in.ini", "first.ini", "second.ini", "third.ini"}) std::remove(TempPath(name).c_str());
  }
} cleanup;

std::string ReadAll(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return out;
}

void Walk(const CVeskSetting& s) {
  const char* sections[64];
  const uint32_t n = s.GetSectionList(sections, 64);
  for (uint32_t i = 0; i < n; ++i) {
    const char* keys[64];
    const uint32_t k = s.GetKeyList(sections[i], keys, 64);
    for (uint32_t j = 0; j < k; ++j) {
      (void)s.QueryInteger(sections[i], keys[j], 0);
      (void)s.QueryDouble(sections[i], keys[j], 0.0);
      uint32_t size = 0;
      (void)s.QueryBinary(sections[i], keys[j], nullptr, size);
    }
    const char* ordered[64];
    (void)s.GetKeyListByFileOrder(sections[i], ordered, 64);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  const std::string input = TempPath("in.ini"), first = TempPath("first.ini"), second = TempPath("second.ini");
  WriteAll(input, data + 1, size - 1);

  CVeskSetting setting(mode == 1 ? 1 : 0);
  const BOOL loaded = mode == 2 ? setting.LoadFileByFileOrder(input.c_str()) : setting.LoadFile(input.c_str());
  if (!loaded) __builtin_trap();
  Walk(setting);

  if (!setting.SaveFile(first.c_str())) __builtin_trap();
  CVeskSetting again(setting.IsStoreUCS2LE());
  if (!again.LoadFile(first.c_str())) __builtin_trap();
  if (!again.SaveFile(second.c_str())) __builtin_trap();
  CVeskSetting third(setting.IsStoreUCS2LE());
  third.LoadFile(second.c_str());
  std::string thirdPath = TempPath("third.ini");
  third.SaveFile(thirdPath.c_str());
  if (ReadAll(second) != ReadAll(thirdPath)) __builtin_trap();
  return 0;
}
