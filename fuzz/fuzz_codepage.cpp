// links: platform
// Arbitrary bytes through every code-page converter, as Big5, UTF-8 and UTF-16 input, with
// size queries, short buffers and the default-character paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t count = 0;

  const std::string utf8 = Platform::Big5ToUtf8(bytes, &count);
  const std::string big5 = Platform::Utf8ToBig5(bytes, &count);
  // What Big5 produced from UTF-8 must read back without bad bytes, and its width is its size.
  Platform::Big5ToUtf8(big5, &count);
  if (count != 0) __builtin_trap();
  if (Platform::Big5Width(bytes) != big5.size()) __builtin_trap();
  Platform::Big5Width(utf8);

  std::u16string wide(size / 2, u'\0');
  for (size_t i = 0; i + 1 < size; i += 2) wide[i / 2] = static_cast<char16_t>(data[i] | data[i + 1] << 8);
  Platform::Utf16ToBig5(wide, &count);

  const UINT pages[] = {950, CP_UTF8, CP_ACP};
  for (UINT page : pages) {
    for (DWORD flags : {DWORD{0}, DWORD{MB_ERR_INVALID_CHARS}}) {
      if (size == 0) break;
      const int need = MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(size), nullptr, 0);
      std::vector<WCHAR> out(static_cast<size_t>(need > 0 ? need : 1));
      MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(size), out.data(), need);
      MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(size), out.data(),
                          need > 1 ? need - 1 : 1);
    }
    if (wide.empty()) continue;
    const int need = WideCharToMultiByte(page, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::vector<char> out(static_cast<size_t>(need > 0 ? need : 1));
    BOOL used = FALSE;
    WideCharToMultiByte(page, page == 950 ? 0 : WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                        out.data(), need, page == 950 ? "#" : nullptr, page == 950 ? &used : nullptr);
  }
  // A terminated copy exercises the -1 lengths.
  std::string terminated = bytes;
  terminated += '\0';
  WCHAR small[4];
  MultiByteToWideChar(950, 0, terminated.c_str(), -1, small, 4);
  std::u16string wideTerminated = wide + u'\0';
  char narrow[4];
  WideCharToMultiByte(950, 0, wideTerminated.c_str(), -1, narrow, 4, nullptr, nullptr);
  return 0;
}
