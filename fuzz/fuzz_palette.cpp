// links: VeskLib VeskConfig VeskUtilityLib platform
// The colour files (palette entries and indicator lines) and the colour texts on any bytes.
// Beyond not crashing: every entry stays a valid colour with its ARGB form in step (an entry
// without a default that no file named stays unset: both forms zero).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CVeskPalette.h"

namespace {

std::string TempPath(const char* name) {
  static const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/fuzz_palette_" + std::to_string(::getpid()) + "_" + name;
}

struct Cleanup {
  ~Cleanup() { std::remove(TempPath("in.ini").c_str()); }
} cleanup;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const COLORREF c = CVeskPalette::ConvertColor(text.c_str());
  if (c != 0xFFFFFFFFu && c > 0xFFFFFFu) std::abort();

  const std::string path = TempPath("in.ini");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  static CVeskPalette& palette = *[] {
    auto* p = new CVeskPalette;
    p->Initialize();
    return p;
  }();
  palette.LoadFile(path.c_str());
  palette.LoadTAPersonalFile(path.c_str());
  for (uint32_t i = 0; i < CVeskPalette::GetCount(); ++i) {
    if (palette.GetColor(i) > 0xFFFFFFu) std::abort();
    const uint32_t argb = palette.GetARGB(i);
    const bool unset = argb == 0 && palette.GetColor(i) == 0;
    if (!unset && argb != CVeskPalette::ToARGB(palette.GetColor(i))) std::abort();
  }
  return 0;
}
