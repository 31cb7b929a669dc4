#include "CVeskMemFile.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

#include <cstdint>
#include <numeric>
#include <vector>

TEST(CVeskMemFile, BlocksAreAlignedAndKeepTheirBytesWhenResized) {
  CVeskMemFile file;
  for (SIZE_T size : {1u, 15u, 100u, 5000u}) {
    BYTE* block = file.Alloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    for (SIZE_T i = 0; i < size; ++i) block[i] = static_cast<BYTE>(i * 7);
    BYTE* bigger = file.Realloc(block, size * 3);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bigger) % 16, 0u);
    for (SIZE_T i = 0; i < size; ++i) ASSERT_EQ(bigger[i], static_cast<BYTE>(i * 7));
    file.Free(bigger);
  }
  file.Free(nullptr);
}

TEST(CVeskMemFile, CopiesExactlyAroundTheTunedLimit) {
  CVeskMemFile file;
  for (SIZE_T count : {0u, 3u, 2047u, 2048u, 2049u, 10001u}) {
    std::vector<BYTE> source(count + 8), target(count + 8, 0xEE);
    std::iota(source.begin(), source.end(), 1);
    EXPECT_EQ(file.Memcpy(target.data() + 1, source.data() + 3, count), target.data() + 1);
    for (SIZE_T i = 0; i < count; ++i) ASSERT_EQ(target[i + 1], source[i + 3]) << count;
    EXPECT_EQ(target[0], 0xEE);
    EXPECT_EQ(target[count + 1], 0xEE);  // nothing past the count
  }
}

TEST(CVeskMemFile, GrowsAsAFileAndAFixedBufferRefusesToGrow) {
  CVeskMemFile file(64);
  std::vector<BYTE> data(3000);
  std::iota(data.begin(), data.end(), 0);
  file.Write(data.data(), static_cast<UINT>(data.size()));
  EXPECT_EQ(file.GetLength(), 3000u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(file.GetBufferPtrForRead()) % 16, 0u);
  file.SeekToBegin();
  std::vector<BYTE> back(3000);
  EXPECT_EQ(file.Read(back.data(), 3000), 3000u);
  EXPECT_EQ(back, data);

  BYTE buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  CVeskMemFile fixed(buffer, sizeof buffer, 0);
  EXPECT_EQ(fixed.GetLength(), 8u);
  fixed.SeekToEnd();
  bool refused = false;
  try {
    fixed.Write(buffer, 1);
  } catch (CException* e) {
    refused = true;
    e->Delete();
  }
  EXPECT_TRUE(refused);
}
