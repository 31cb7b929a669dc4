#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Heap.h"

namespace {

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(heap, nullptr); }
  void TearDown() override { EXPECT_TRUE(HeapDestroy(heap)); }
  static bool AllZero(const void* block, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < bytes; ++i)
      if (p[i]) return false;
    return true;
  }
  HANDLE heap = HeapCreate(0, 0, 0);
};

TEST_F(HeapTest, FreedBlocksAreHandedOutAgainZeroFilledWhenAsked) {
  for (size_t bytes : {size_t{1}, size_t{100}, size_t{5000}, size_t{3u << 20}}) {
    SCOPED_TRACE(bytes);
    auto* first = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AllZero(first, bytes));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(HeapSize(heap, 0, first), bytes);
    std::memset(first, 0xAB, bytes);
    EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 1u);
    ASSERT_TRUE(HeapFree(heap, 0, first));
    EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 0u);
    auto* again = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, first);  // the kept block of its size, or the kept large one
    EXPECT_TRUE(AllZero(again, bytes));
    EXPECT_TRUE(HeapFree(heap, 0, again));
  }
}

TEST_F(HeapTest, ResizingKeepsTheContentAndZeroFillsTheGrowth) {
  auto* block = static_cast<unsigned char*>(HeapAlloc(heap, 0, 10));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 10; ++i) block[i] = static_cast<unsigned char>(i + 1);
  // Inside the block's room it stays; past it, it moves.
  auto* same = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 20));
  EXPECT_EQ(same, block);
  EXPECT_TRUE(AllZero(same + 10, 10));
  auto* moved = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, same, 100000));
  ASSERT_NE(moved, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(moved[i], i + 1);
  EXPECT_TRUE(AllZero(moved + 10, 100000 - 10));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 1u);
  EXPECT_FALSE(HeapValidate(heap, 0, same));
  EXPECT_TRUE(HeapValidate(heap, 0, moved));
  EXPECT_TRUE(HeapFree(heap, 0, moved));
}

// Blocks of one size are carved side by side with at most a quarter of their size as room.
TEST_F(HeapTest, BlocksTakeLittleMoreThanTheyAsk) {
  for (size_t bytes : {size_t{65}, size_t{100}, size_t{1100}, size_t{5000}, size_t{70000}, size_t{300000}}) {
    SCOPED_TRACE(bytes);
    HANDLE fresh = HeapCreate(0, 0, 0);
    auto* first = static_cast<unsigned char*>(HeapAlloc(fresh, 0, bytes));
    auto* second = static_cast<unsigned char*>(HeapAlloc(fresh, 0, bytes));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const size_t apart = second > first ? second - first : first - second;
    EXPECT_GE(apart, bytes);
    EXPECT_LE(apart, bytes + bytes / 4 + 32);
    EXPECT_TRUE(HeapDestroy(fresh));
  }
}

// A block past the largest size class, grown a page at a time as a long tick list grows: its
// memory is not copied to a new place on every step, and every step reads as zeros past the old
// size while the content before it stays.
TEST_F(HeapTest, ALargeBlockGrownInSmallStepsSeldomMoves) {
  size_t bytes = 2u << 20;
  auto* block = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x5A, bytes);
  int moves = 0;
  for (int step = 0; step < 512; ++step) {
    const size_t grown = bytes + 4096;
    auto* next = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, grown));
    ASSERT_NE(next, nullptr);
    if (next != block) ++moves;
    ASSERT_EQ(next[0], 0x5A);
    ASSERT_EQ(next[bytes - 1], 0x5A);
    ASSERT_TRUE(AllZero(next + bytes, grown - bytes));
    std::memset(next + bytes, 0x5A, grown - bytes);
    block = next;
    bytes = grown;
  }
  EXPECT_LE(moves, 4);
  EXPECT_EQ(HeapSize(heap, 0, block), bytes);
  EXPECT_TRUE(HeapValidate(heap, 0, block));
  // Shrunk, then grown inside its room and past it: what was cut off reads as zeros.
  for (size_t regrown : {bytes, size_t{16u << 20}}) {
    SCOPED_TRACE(regrown);
    block = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 3u << 20));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 3u << 20);
    block = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, regrown));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[(3u << 20) - 1], 0x5A);
    EXPECT_TRUE(AllZero(block + (3u << 20), regrown - (3u << 20)));
    std::memset(block, 0x5A, regrown);
  }
  bytes = 16u << 20;
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 1u);
  EXPECT_TRUE(HeapFree(heap, 0, block));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 0u);
}

// A freed large block stays mapped for the next one of its size until the heap is compacted; a
// block in use is never touched by it.
TEST_F(HeapTest, CompactingGivesBackTheKeptLargeBlocksOnly) {
  auto* live = static_cast<unsigned char*>(HeapAlloc(heap, 0, 5u << 20));
  void* freed = HeapAlloc(heap, 0, 3u << 20);
  void* small = HeapAlloc(heap, 0, 5000);
  ASSERT_NE(live, nullptr);
  ASSERT_NE(freed, nullptr);
  ASSERT_NE(small, nullptr);
  std::memset(live, 0x5A, 5u << 20);
  EXPECT_EQ(Platform::HeapKeptBytes(heap), 0u);
  ASSERT_TRUE(HeapFree(heap, 0, freed));
  ASSERT_TRUE(HeapFree(heap, 0, small));
  EXPECT_GE(Platform::HeapKeptBytes(heap), 3u << 20);
  EXPECT_GE(HeapCompact(heap, 0), 5000u) << "the small freed block is still held for reuse";
  EXPECT_EQ(Platform::HeapKeptBytes(heap), 0u);
  EXPECT_TRUE(HeapValidate(heap, 0, live));
  EXPECT_EQ(live[(5u << 20) - 1], 0x5A);
  auto* again = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 3u << 20));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(AllZero(again, 3u << 20));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 2u);
  EXPECT_TRUE(HeapFree(heap, 0, again));
  EXPECT_TRUE(HeapFree(heap, 0, live));
  EXPECT_EQ(HeapCompact(nullptr, 0), 0u);
}

// Many chunks of memory: each block is still known as the heap's own, and a freed one is not.
TEST_F(HeapTest, BlocksAcrossManyChunksAreKnown) {
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) {
    blocks.push_back(HeapAlloc(heap, 0, 300000 + (i % 3) * 100000));
    ASSERT_NE(blocks.back(), nullptr);
  }
  for (void* block : blocks) EXPECT_TRUE(HeapValidate(heap, 0, block));
  for (size_t i = 0; i < blocks.size(); i += 2) EXPECT_TRUE(HeapFree(heap, 0, blocks[i]));
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(HeapValidate(heap, 0, blocks[i]), i % 2 == 1);
  for (size_t i = 1; i < blocks.size(); i += 2) EXPECT_TRUE(HeapFree(heap, 0, blocks[i]));
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 0u);
}

TEST_F(HeapTest, BlocksOfOtherHeapsAndFreedOnesAreRefused) {
  HANDLE other = HeapCreate(0, 0, 0);
  void* ours = HeapAlloc(heap, 0, 64);
  void* theirs = HeapAlloc(other, 0, 64);
  void* process = std::malloc(64);
  EXPECT_FALSE(HeapFree(heap, 0, theirs));
  EXPECT_FALSE(HeapFree(heap, 0, process));
  EXPECT_FALSE(HeapValidate(heap, 0, process));
  EXPECT_EQ(HeapSize(heap, 0, theirs), static_cast<SIZE_T>(-1));
  EXPECT_EQ(HeapReAlloc(heap, 0, theirs, 128), nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, ours));
  EXPECT_FALSE(HeapFree(heap, 0, ours));
  std::free(process);
  // Destroying a heap gives back what is still in it.
  EXPECT_TRUE(HeapDestroy(other));
  EXPECT_FALSE(HeapFree(nullptr, 0, ours));
  EXPECT_EQ(HeapAlloc(nullptr, 0, 8), nullptr);
  bool raised = false;
  try {
    HeapAlloc(nullptr, HEAP_GENERATE_EXCEPTIONS, 8);
  } catch (CMemoryException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
}

TEST_F(HeapTest, ThreadsAllocateAndFreeAtOnce) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 2000; ++i) {
        auto* block = static_cast<int*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(int) * (1 + (i + t) % 300)));
        ASSERT_NE(block, nullptr);
        block[0] = i;
        EXPECT_EQ(block[0], i);
        EXPECT_TRUE(HeapFree(heap, 0, block));
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(Platform::HeapLiveBlockCount(heap), 0u);
}

}  // namespace
