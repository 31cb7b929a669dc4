#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CCPUEnhancement.h"

namespace {

// The processor's flags as the kernel lists them (an independent reading of CPUID).
std::set<std::string> KernelCpuFlags() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream words(line.substr(line.find(':') + 1));
    std::set<std::string> flags;
    for (std::string w; words >> w;) flags.insert(w);
    return flags;
  }
  return {};
}

TEST(CCPUEnhancement, CapabilitiesMatchTheKernelsFlags) {
  const auto flags = KernelCpuFlags();
  if (flags.empty()) GTEST_SKIP() << "no /proc/cpuinfo flags";
  const unsigned caps = CCPUEnhancement::CPUCapabilities;
  EXPECT_EQ((caps & CCPUEnhancement::CPU_MMX) != 0, flags.count("mmx") == 1);
  EXPECT_EQ((caps & CCPUEnhancement::CPU_SSE) != 0, flags.count("sse") == 1);
  EXPECT_EQ((caps & CCPUEnhancement::CPU_SSE2) != 0, flags.count("sse2") == 1);
  EXPECT_EQ((caps & CCPUEnhancement::CPU_3DNOW) != 0, flags.count("3dnow") == 1);
}

// Copies and clears of every size class around the 2048-byte switch, at aligned and unaligned
// addresses, leave exactly the expected bytes and touch nothing outside the block.
TEST(CCPUEnhancement, CopyAndZeroAcrossSizesAndAlignments) {
  const int sizes[] = {0, 1, 3, 4, 63, 64, 2047, 2048, 2049, 3000, 4096, 10007};
  const int offsets[] = {0, 4, 8, 16, 1};
  for (int size : sizes) {
    for (int destinationOffset : offsets) {
      for (int sourceOffset : offsets) {
        void* rawDestination = CCPUEnhancement::AllocMemory(static_cast<unsigned>(size + 64));
        void* rawSource = CCPUEnhancement::AllocMemory(static_cast<unsigned>(size + 64));
        ASSERT_NE(rawDestination, nullptr);
        ASSERT_NE(rawSource, nullptr);
        auto* d = static_cast<unsigned char*>(rawDestination);
        auto* s = static_cast<unsigned char*>(rawSource);
        for (int i = 0; i < size + 64; ++i) s[i] = static_cast<unsigned char>(i * 7 + 3), d[i] = 0xEE;
        CCPUEnhancement::FastMemoryCopy(d + destinationOffset, s + sourceOffset, size);
        EXPECT_EQ(std::memcmp(d + destinationOffset, s + sourceOffset, static_cast<size_t>(size)), 0)
            << size << " " << destinationOffset << " " << sourceOffset;
        for (int i = 0; i < destinationOffset; ++i) ASSERT_EQ(d[i], 0xEE);
        for (int i = destinationOffset + size; i < size + 64; ++i) ASSERT_EQ(d[i], 0xEE);

        CCPUEnhancement::FastZeroMemory(d + destinationOffset, size);
        for (int i = 0; i < size; ++i) ASSERT_EQ(d[destinationOffset + i], 0) << size << " at " << i;
        for (int i = destinationOffset + size; i < size + 64; ++i) ASSERT_EQ(d[i], 0xEE);
        CCPUEnhancement::FreeMemory(rawDestination);
        CCPUEnhancement::FreeMemory(rawSource);
      }
    }
  }
}

TEST(CCPUEnhancement, AlignedHeap) {
  void* block = CCPUEnhancement::AllocMemory(100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  std::memset(block, 0x5A, 100);
  block = CCPUEnhancement::ReAllocMemory(block, 100000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  EXPECT_EQ(static_cast<unsigned char*>(block)[99], 0x5A);  // contents kept
  CCPUEnhancement::FreeMemory(block);
  EXPECT_EQ(block, nullptr);
  CCPUEnhancement::FreeMemory(block);  // null: nothing happens
  EXPECT_EQ(block, nullptr);
}

}  // namespace
